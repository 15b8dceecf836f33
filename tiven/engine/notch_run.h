// One call of a notch analysis: the walk that counts, in stages sharing one working state: the
// frame (set-up, residual-stress start, point loop, end, table restart), the local walk along
// the curve table, and the closure test with loop removal. It reports the points it reaches,
// the cycles it closes and counts and the path it follows to those who record them
// (notch_recording.h): the damage sum, the control output and the path drawing.
// Internal to the engine; the entry points are in notch_analysis.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/loadingdb/loading_database.h"
#include "platform/draw/draw_target.h"
#include "platform/runtime/print_line.h"
#include "tiven/engine/cyclic_curve.h"
#include "tiven/engine/local_response.h"
#include "tiven/engine/notch_analysis.h"
#include "tiven/engine/notch_recording.h"
#include "tiven/engine/notch_records.h"
#include "tiven/engine/strain_life.h"
#include "tiven/records/display_settings.h"
#include "tiven/records/engine_records.h"
#include "tiven/records/notch_random_variables.h"
#include "tiven/records/notch_selected_loading.h"
#include "tiven/records/notch_simulation_state.h"
#include "tiven/records/strain_life_material.h"

namespace tiven::engine {

class NotchRun {
 public:
  NotchRun(NotchRecords state, platform::draw::DrawTarget& surface,
           platform::runtime::PrintLine* controlOutput, NotchHooks& hooks, bool strainDriven);
  ~NotchRun();
  NotchRun(const NotchRun&) = delete;
  NotchRun& operator=(const NotchRun&) = delete;

  NotchAnalysisStatus Run();

 private:
  // Where the frame goes next.
  enum class Flow {
    kNextPoint,         // the next point
    kClosureTest,       // the closure test for the current point
    kNormalExcursion,   // the normal excursion from point j-1 to point j
    kWalk,              // the excursion set is walked (and, from Walk, the walk is done)
    kEvaluateCycle,     // the closed cycle is evaluated
    kEnd,               // the life is stored
    kReturn,            // the scaling pass is done: return without storing a life
    kRestart,           // the walk needs a segment beyond the table: enlarge and start again
    kRestartSameTable,  // the local solution enlarged the table: start again on it
    kTableFailed,       // the table cannot be enlarged any further
  };

  // Frame.
  void SetUp();
  Flow Start();
  bool WalkToResidualStress(bool draw);
  bool FirstPointReverses() const;
  Flow PointLoop();
  void End();
  bool EnlargeTable();
  NotchAnalysisStatus Failed();
  void RestoreEntrySequence();
  void ResetWorkingState();
  void ShowFatigueStrengthMessage(bool onlyInDeterministicRun);
  double Excursion(std::int32_t from, std::int32_t to) const;
  bool ReversalBranch() const;
  // Without a residual stress, the current point's excursion from the point on the
  // first-loading curve goes on along that curve when it passes the curve's mirror image of the
  // point (or goes on in the direction of the first loading): the point leaves the live part.
  void RejoinFirstLoadingCurveBeyondTheMirror();
  // The stress up to which the first-loading curve of the current walk from the start is not
  // drawn: the path reached it at the mirror image on a branch drawn before. 0: all drawn.
  double drawnFirstLoadingStress_ = 0;

  // Local walk along the curve table.
  Flow Walk();
  Flow StartBranch(bool reversal);
  Flow WalkAlongSegments(double target, bool rejoinPossible, bool nextSegment);
  Flow SetTarget(bool reversal);

  void TakeBack(double over);
  void SolveInSegment(double target);
  bool RejoinTest(double target);
  bool PathDotted() const;
  void DrawPathTo(double x, double y);
  // DrawPathTo each of the first `count` points of pathX_, pathY_ in turn.
  void DrawPathThrough(std::size_t count);

  // Closure test, cycle evaluation and loop removal.
  Flow ClosureTest();
  Flow EvaluateCycle();
  void RecordCycle(const ClosedCycle& cycle);
  Flow RemoveLoop();
  // The sequence value of the point just reached, copied to where the live part reads it.
  void TakeInNextPoint();
  // sig and eps hold position `at` of the live part.
  void HoldLocalState(std::int32_t at);
  // Where position p of the live part of the sequence is held (positions j-2 .. j).
  std::int32_t At(std::int32_t p) const { return p - gap_; }
  // The cycles of the built level in `slot` (0 beyond the built levels).
  std::int32_t LevelCycles(std::int32_t slot) const;
  // The built level of a spectrum whose loop the points at `upper` and `lower` close, marked
  // as closed; 0 for a sequence without level ranges, -1 when every level has closed its loop.
  std::int32_t LevelOfLoop(std::int32_t upper, std::int32_t lower);

  // The points reached, to the control output.
  bool WritePointRows();
  bool WritePointRow(std::int32_t point);
  void AfterOutput();
  bool LastCycle() const;

  float PointCount() const { return state_.sequence.pointCount; }
  // The current point lies past the last point of the sequence: only loops close there.
  bool BeyondLastPoint() const { return static_cast<float>(ws_.j) > PointCount(); }

  NotchRecords state_;
  NotchHooks& hooks_;
  const bool strainDriven_;
  // Those who record what the walk reports.
  NotchDamageSum damage_;
  NotchOutputRows output_;
  NotchPathDrawing drawing_;

  NotchWorkingState ws_;
  // The sequence as it stood on entry, for the restart after a table enlargement. Its buffer is
  // the thread's (taken over from the analysis before on this thread and handed back at the
  // end): a Monte Carlo run makes an analysis a sample and allocates none for it.
  std::vector<float> entrySeq_;
  // entrySeq_ holds the start slot and the room after the points (n0 + 1 .. n0 + 4) only. The
  // points on entry (1 .. n0) are read-only input to the walk but for the positions the live
  // part and the reductions of the sequence write: entryHead_ keeps the entry values of
  // positions 1 .. headKept_ (KeepEntryPoints) before the first write there, and positions
  // beyond it still hold their entry values. A long history whose loops close keeps a few
  // hundred points, not a second copy of all of them.
  std::vector<float> entryHead_;
  std::int32_t headKept_ = 0;
  std::int32_t entryPoints_ = 0;
  // Positions 1 .. p (at most the points on entry) are kept before a write there.
  void KeepEntryPoints(std::int32_t p);
  // seq(i) := v, keeping the entry value of a point first (a write of the same bits keeps
  // nothing).
  void WriteSequence(std::int32_t i, float v);
  // The points the saved copy does not restore (beyond it, up to headKept_) are given their
  // entry values again at the end of the run: the caller restores the rest from the copy.
  void RestoreHeadBeyondSavedCopy();
  float entryPointCount_ = 0;
  float entrySmax_ = 0, entrySmin_ = 0;
  double entryX_ = 0, entryY_ = 0;  // the plot origin on entry

  // Constant over one call.
  std::int16_t runMode_ = 0;
  // The input kind is "Strain ": read at the set-up and after a step of the control output,
  // not compared as text on every excursion.
  bool strainInput_ = false;
  bool referenceSample_ = false;
  bool drawLines_ = false;
  // Damage per cycle and the end-of-run damage are stored (sample 0, not the quick pass).
  bool storeResults_ = false;
  CurveTableStatus tableStatus_ = CurveTableStatus::kBuilt;
  double excursionFactor_ = 0;  // input units to MPa or strain, with k and kMCS
  double lastDW_ = 0;  // the energy increment of the last pass (ESED), for the rejoin
  // Loops removed after the first one leave the live part where it is and hold the points from
  // the current one up two places lower per loop: the positions read are p - gap_.
  std::int32_t gap_ = 0;
  // The built levels of a spectrum that have closed their loop since the start (see
  // LevelOfLoop).
  std::vector<char> levelTaken_;
  // A history that does not start and end on the same one of its extremes is walked twice: the
  // points of the first block (1 .. repeatedFrom_) only bring the path to its repeated state.
  // 0: walked once.
  std::int32_t repeatedFrom_ = 0;
  std::int32_t HistoryPointsWalked() const;
  void RepeatBlockUnlessItReturnsToItsExtreme();
  // A history is walked as the sequence of its reversals: its points on the way between two
  // reversals, and repeated points, are left out of the walked sequence.
  void WalkOnlyTheReversals();
  // The current point's excursion goes along the first-loading curve from the start: closed
  // loops left only the start below a point they fell short of (see RemoveLoop).
  bool firstLoadingFromStart_ = false;
  // What W is along the branch: strain (strain-driven), local stress (level 3), strain-energy
  // density (ESED) or the Neuber product.
  enum class WalkRule { kStrain, kLocalStress, kEsed, kNeuber };
  // W after a segment with increments dS, de was passed; dW is set to the energy increment
  // (ESED).
  static double UpdatedW(WalkRule rule, double w, double s, double e, double s0, double e0,
                         double direction, double dS, double de, double& dW);
  WalkRule walkRule_ = WalkRule::kNeuber;
  template <WalkRule kRule>
  Flow WalkSegments(double target, bool rejoinPossible, bool nextSegment);

  // A reversal branch starts at zero and passes every segment twice (Masing), so the state
  // after each pass is the same for every branch of one direction: it is worked out once per
  // direction, as far as a walk has needed it (the same additions in the same order), and
  // later branches look up the pass at which they reach their target. Cleared whenever the
  // table changes.
  struct BranchPasses {
    double direction = 0;
    std::int32_t count = 0;  // passes worked out (pass p passes segment (p + 1) / 2)
    // After pass p; W as compared with the target, and the energy increment of the pass
    // (ESED). Left unset beyond count.
    std::array<double, 2 * kTableSize> stress, strain, w, absW, dW;
  };
  BranchPasses branchPasses_[2];
  // The points of a looked-up reversal branch, drawn as one path.
  std::array<double, 2 * kTableSize> pathX_, pathY_;
  // The sums of the local solution's walk, for the same table.
  LocalWalkSums localSums_;
  void TableChanged();
  // The passed fractions of the segments (table.m) from fractionsHeld_ + 1 to fractionsEnd_
  // are unpassedFraction_ without having been written (see SegmentsFromHoldUnpassed).
  std::int32_t fractionsHeld_ = kTableSize;
  std::int32_t fractionsEnd_ = 0;
  double unpassedFraction_ = 0;
  void SegmentsFromHoldUnpassed(std::int32_t held, double unpassed);
  void FractionReached(std::int32_t segment);
  void SegmentsHoldTheirFractions();
  void AllFractionsWritten();
  void WorkOutPasses(BranchPasses& passes, std::int32_t through);
  Flow WalkReversalBranch(double reach);
};

}  // namespace tiven::engine
