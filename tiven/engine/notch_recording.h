// What the notch walk reports, and those who record it. The walk (NotchRun) counts: it follows
// the local path point by point, closes the hysteresis loops and decides which closed cycle
// counts, as the rainflow counting of a stress history reports each cycle it closes
// (kavro/engine/rainflow.h). It reports
// - each point it reaches (ReachedPoint) to the control output (NotchOutputRows: its point row),
// - each cycle it closes and counts (ClosedCycle) to the damage sum (NotchDamageSum: the life of
//   the cycle from the strain-life curve, its damage and the sum over the block) and then, with
//   the damage, to the control output (its cycle row),
// - each stretch of the local path to the path drawing (NotchPathDrawing).
// Internal to the engine.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/loadingdb/loading_database.h"
#include "platform/draw/draw_target.h"
#include "platform/runtime/print_line.h"
#include "tiven/engine/control_output.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/engine/notch_records.h"
#include "tiven/engine/strain_life.h"
#include "tiven/records/display_settings.h"
#include "tiven/records/engine_records.h"
#include "tiven/records/notch_random_variables.h"
#include "tiven/records/notch_selected_loading.h"
#include "tiven/records/notch_simulation_state.h"
#include "tiven/records/strain_life_material.h"

namespace tiven::engine {

// A point of the sequence the local path has reached: its number, its input value as held in
// the sequence and the local stress and strain there.
struct ReachedPoint {
  std::int32_t point = 0;
  float input = 0;
  double stress = 0;
  double strain = 0;
};

// A closed cycle that counts: its two reversal points in the order of the sequence (the loop
// starts at `from` and turns at `to`), its number among the counted cycles, how often it occurs
// in the block, and how the walk counts it.
struct ClosedCycle {
  std::int32_t number = 0;  // closed cycles less those counted without a row, before this one
  double fromStress = 0, fromStrain = 0;
  double toStress = 0, toStrain = 0;
  // A cycle of a spectrum or constant-amplitude level stands for the level's cycles in the block:
  // its damage is that of one cycle times levelCycles.
  bool perLevel = false;
  std::int32_t levelCycles = 0;
  // The built level of a spectrum whose loop this is (1..), 0 when not known. The damage per
  // cycle is kept in its slot, where the damage chart looks for the level's damage; otherwise
  // under the cycle's number.
  std::int32_t level = 0;
  bool lastOfSequence = false;  // no later cycle of the sequence follows it
  // The cycle repeats the history's first loop: counted once, without damage or row.
  bool repeatsFirstLoop = false;
  // The cycle has a control-output row (a level without cycles and a repeat of the first loop
  // have none).
  bool HasRow() const { return !repeatsFirstLoop && !(perLevel && levelCycles == 0); }
};

// The damage sum of one analysis: the life of each closed cycle from the strain-life curve and
// the damage it adds to the block, Palmgren-Miner.
class NotchDamageSum {
 public:
  NotchDamageSum(NotchRecords state, bool strainDriven);

  // The set-up of the call: the strain-life powers of the material, and whether the damage of
  // each cycle is stored (sample 0, not the quick pass).
  void SetUp(bool storeResults);
  // Nothing summed yet (each start of the walk).
  void Clear();
  // The damage of the cycle, added to the sum (and stored per cycle); 0 for a cycle counted
  // without damage.
  float Add(const ClosedCycle& cycle);
  // The fatigue strength was reached: the damage sum is the whole life (one block).
  void SetWholeLife() {
    sum_ = 1;
    wholeLife_ = true;
  }
  // ... by a point beyond Sf' or ef': also a run-out as the last cycle clears nothing.
  void SetWholeLifeAboveFatigueLimit() {
    SetWholeLife();
    aboveFatigueLimit_ = true;
  }
  // Whether the sum stands at the whole life set by the fatigue strength, which ends the walk.
  // A Miner sum that passes through exactly 1 on its way (a block of more damage than 1, a
  // life under one block) is no such end: the walk goes on to the block's whole damage.
  bool WholeLife() const { return wholeLife_ && sum_ == 1.0f; }
  float Sum() const { return sum_; }
  float Largest() const { return largest_; }

 private:
  void Store(std::int32_t cycle, float damage);

  NotchRecords state_;
  const bool strainDriven_;
  bool storeResults_ = false;
  StrainLifeConstants constants_;
  float sum_ = 0;      // D
  float largest_ = 0;  // dmax
  // A cycle at or above the fatigue limit has added damage (or the fatigue strength was
  // reached): a run-out as the last cycle no longer clears the damage sum.
  bool aboveFatigueLimit_ = false;
  // The sum was last set to the whole life by the fatigue strength (not summed up to it).
  bool wholeLife_ = false;
};

// The rows of the control output, on the screen (one row at a time, the analysis waiting for
// "&Next"), on paper or in the file.
class NotchOutputRows {
 public:
  NotchOutputRows(NotchRecords state, platform::runtime::PrintLine* line, NotchHooks& hooks,
                  bool strainDriven);

  // Input values to the unit printed on paper and in the file, and on the screen.
  void SetScales(double inputDisplay, double screenInputDisplay) {
    inputDisplay_ = inputDisplay;
    screenInputDisplay_ = screenInputDisplay;
  }
  bool Active() const { return hooks_.ControlOutputDestination() != control_output::kNone; }
  // The point's row; point 0 on paper and in the file has the header above it. True when the
  // row went to paper or the file (or failed to).
  bool PointRow(const ReachedPoint& point);
  // The cycle's row with its damage; `lastCycle`: no cycle row follows it.
  void CycleRow(const ClosedCycle& cycle, float damage, bool lastCycle);
  // The analysis waited for a step of the screen output since the last call: window events ran
  // meanwhile.
  bool TakeWaited() {
    const bool waited = waited_;
    waited_ = false;
    return waited;
  }

 private:
  bool ToPaperOrFile(std::int16_t destination) const;
  void WaitForStep();
  void HandleOutputError(const std::string& description);
  template <typename Write>
  void GuardedOutput(Write&& write);

  NotchRecords state_;
  platform::runtime::PrintLine* line_;
  NotchHooks& hooks_;
  const RowStyle rowStyle_;
  double inputDisplay_ = 0;
  double screenInputDisplay_ = 0;
  bool waited_ = false;
};

// The local path drawn into the analysis plot: red along the branches (dotted on the first
// loading and after a rejoin), blue up to the residual stress, a black dot at the origin and a
// white one at each branch start.
class NotchPathDrawing {
 public:
  explicit NotchPathDrawing(platform::draw::DrawTarget& surface) : surface_(surface) {}

  // `lines`: the path is drawn; `points`: the origin and branch starts are marked; `styled`:
  // the surface gets the font, colours and pen width of the path.
  void SetUp(bool lines, bool points, bool styled);
  bool DrawsLines() const { return lines_; }

  void MarkOrigin(double x, double y) {
    if (points_) surface_.PSet(x, y, platform::draw::kBlack);
  }
  void MarkBranchStart(double x, double y) {
    if (points_) surface_.PSet(x, y, platform::draw::kWhite);
  }
  void LineTo(double x, double y, bool dotted);
  // Through the points (xs[k], ys[k]) in turn, in one style.
  void PathThrough(std::span<const double> xs, std::span<const double> ys, bool dotted);
  void ResidualLineTo(double x, double y);

 private:
  platform::draw::DrawTarget& surface_;
  bool lines_ = false;
  bool points_ = false;
  platform::draw::Color red_ = platform::draw::kBlack;
  platform::draw::Color blue_ = platform::draw::kBlack;
};

}  // namespace tiven::engine
