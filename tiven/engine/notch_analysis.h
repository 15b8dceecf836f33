// The notch analysis: one pass over the load sequence that turns every point into the local
// stress and strain at the notch root, closes the hysteresis loops as they form (rainflow
// counting on the live part of the sequence, with Masing's material memory), sums the damage of
// the closed cycles from the strain-life curve and leaves the life in blocks in the records.
//
// AnalyseStressHistory takes nominal, local elastic or local elastic-plastic stress (or nominal
// strain) input and reaches each local state through Neuber's rule, the strain-energy density
// rule or the local stress itself; AnalyseLocalStrainHistory takes the local strain itself.
// Both walk the tabulated cyclic curve, doubled on reversal branches (Masing), draw the local
// path into the analysis plot and write the control-output rows.
#pragma once

#include <cstdint>
#include <string>

#include "platform/draw/draw_target.h"
#include "platform/runtime/print_line.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/engine/notch_records.h"

namespace tiven::engine {

enum class NotchAnalysisStatus {
  kCompleted,  // the life (or, in the scaling pass, the local states) is in the records
  // The cyclic-curve table could not be enlarged for an excursion (its stress step would leave
  // the 16-bit range, or the material cannot be tabulated). The user has been told; the life
  // fields are left as they were.
  kTableFailed,
  // An input the analysis cannot compute with (InvalidNotchInputMessage). The user has been
  // told; nothing was analysed and the life fields are left as they were.
  kInvalidInput,
};

// The message for an input the analysis cannot compute with, naming the value: a material
// constant (E, Sy, K', n', Poisson's ratio, Sf', b, ef', c, 2No) or the residual stress, the
// load scaling factor or the load multiplier that is not a finite number, or, at the nominal
// level where it is used, a stress concentration factor Kt that is not a positive finite
// number. Empty when the input can be analysed.
std::string InvalidNotchInputMessage(NotchRecordsView state);

// The working state of the walk of one notch analysis, shared by its stages: the local walk
// along the curve table, the closure test, the cycle evaluation and loop removal. (The damage
// sum is kept by the one who records the cycles, NotchDamageSum.)
// The current excursion dX, its direction s and the target T are held in NotchLoadSequence,
// where the local solution reads and writes them; the segment memory in NotchCurveTable.
struct NotchWorkingState {
  std::int32_t n0 = 0;           // N rounded on entry
  std::int32_t j = 0;            // current point
  std::int32_t removed = 0;      // positions given up by closed loops (2 per loop)
  std::int32_t cycleNumber = 0;  // closed cycles
  // Closed cycles without a control-output row (32 bits: a long history may hold more zero
  // loops than 16 bits count).
  std::int32_t skipped = 0;
  double s = 0, e = 0;              // stress and strain of the current branch
  double s0 = 0, e0 = 0;            // where the branch started (0 on a reversal branch)
  double eRes = 0;                  // local strain at the residual stress
  double w = 0;                     // quantity compared with the target along the branch
  std::int32_t i = 0;               // current segment of the curve table
  bool closing = false;             // the excursion closes a loop
  bool exactClosure = false;        // the closing excursion ends exactly on the current point
  bool skipClosureTest = false;     // the next closure test is not made
  bool rejoined = false;            // the path has rejoined the first-loading curve (this start)
  bool rejoinedForClosure = false;  // ... at any start of this call
  bool historyClosureDone = false;  // the repeat of a history's first loop has been counted
  bool dottedRest = false;          // the rest of the excursion is drawn dotted
  double x0 = 0, y0 = 0;            // plot origin
  double branchX = 0, branchY = 0;  // plot position of the branch start
};

// The stress-driven analysis over the current load sequence. `surface` is the analysis plot,
// the printer page or a hidden picture; `controlOutput` is the line the printed (destination 2)
// or filed (destination 3) rows go to, null when there is none.
//
// Before the call the caller has built the curve table and the load sequence (with N, Smax,
// Smin, L and the cycles per level), set the run mode, the plot scales and origin, and for
// control output the destination with the report head already written. The sequence arrays
// are rearranged in place; the caller restores the sequence for its next call.
//
// A restart after a table enlargement begins again from the sequence as it stood on entry.
NotchAnalysisStatus AnalyseStressHistory(NotchRecords state, platform::draw::DrawTarget& surface,
                                         platform::runtime::PrintLine* controlOutput,
                                         NotchHooks& hooks);

// The strain-driven analysis: every excursion is a local strain excursion, walked along the
// cyclic curve without a notch rule. The same frame, closure, damage and output as above, with
// the strain-driven rules of the strain-life solution (a mean stress above Sf' is capped at
// 0.95 Sf'; only the last cycle of the sequence can be a run-out).
NotchAnalysisStatus AnalyseLocalStrainHistory(NotchRecords state,
                                              platform::draw::DrawTarget& surface,
                                              platform::runtime::PrintLine* controlOutput,
                                              NotchHooks& hooks);

}  // namespace tiven::engine
