// One notch-analysis pass of tiven and the stages that follow it.
//
// RunNotchAnalysis is the whole deterministic run, or one sample of a Monte Carlo run: it sizes
// the work arrays, tabulates the cyclic curve, builds the load sequence, lays out the
// stress-strain analysis window with its scaling pass, and runs the stress-driven or the
// strain-driven analysis. With the Fast Simulation Algorithm a probabilistic run also makes a
// quick constant-amplitude pass, and every sample after the reference sample takes its life
// from the quick pass alone, scaled by the ratio of the full and quick lives of sample 0.
//
// ContinueDue and ContinueSweep are what the engine computes of the "&Continue" button of the
// analysis window: what the click is to do, and the master-curve sweep over the load level, Kt
// or the residual stress (21 lives, the first that of the run already made). The run driver
// (run::ContinueRun) sequences them and reports the run's events to the window.
//
// The pass's window effects (its analysis window, the step-through control output) go through
// NotchHooks; drawing goes to the targets passed in.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/draw/draw_target.h"
#include "platform/runtime/print_line.h"
#include "tiven/engine/notch_analysis.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/engine/notch_records.h"
#include "tiven/records/display_settings.h"

namespace tiven::engine {

// What the pass reads of the selected record r of the loading database; all zero when no
// record (r outside 1..20) is selected.
struct SelectedRecordFacts {
  std::int32_t historyPoints = 0;  // c(r)
  float historyMax = 0;            // max(r)
  float historyMin = 0;            // min(r)
  float levels = 0;                // L(r), spectrum levels
  float blockDuration = 0;         // t(r), minutes; 0 when none
};
SelectedRecordFacts SelectedRecord(const databases::NotchSelectedLoading& loading,
                                   const common::loadingdb::LoadingDatabase& loadingDatabase);
SelectedRecordFacts SelectedRecord(NotchRecordsView state);

// The memory the analysis of a history of `points` points takes, in bytes, at the most. Once:
// the points as the job holds them (the sequence, 4 bytes; its saved copy holds the first
// kSavedHistoryPoints only) and the damage of each rainflow cycle (a single every two points):
// 6 bytes a point, and 4 more for the entry values of the points the analysis writes (a few
// hundred for a measured history; all of them when a residual stress opposite to the first
// point reorders the history, or when no loop closes). The import of a signal holds 8 for a
// moment (measured at 10^7 points: 8). 10 counted. A Monte Carlo run on a pool of threads
// copies the sequence and the damage, with the entry values, for the pool (the state its
// workers start from) and for each worker: 10 bytes a point, (workers + 1) times. The local
// stresses and strains are held for the loops still open only and are not counted.
// `workers`: the analyses running at once (the threads of a Monte Carlo run; 1, or 0, for one
// analysis on the run's own thread).
std::uint64_t HistoryAnalysisBytes(std::int64_t points, int workers);

// seq(1..count) := the saved copy of the history, bounded by the copy: entries the copy does
// not hold are left as they are. seq grows to hold count + 1 entries. Returns the number of
// entries copied.
std::int32_t CopySavedHistory(NotchLoadSequence& sequence, std::int32_t count);

// The points of a history the saved copy holds at the most. Only a pass over another sequence
// (the quick constant-amplitude pass, a spectrum: at most 2 x 8 levels + 4 points and the
// room after them) writes the sequence of a history job outside its analysis, and only at its
// start; the analysis of the history gives every point it wrote its value again
// (NotchRun::KeepEntryPoints). A long history is thus held once, not twice.
inline constexpr std::int32_t kSavedHistoryPoints = 1024;

// The saved copy of the history of `points` points in seq(1..points): entries 0 .. points + 2
// as seq has them (zero beyond it), of its first kSavedHistoryPoints points at the most.
void SaveHistory(NotchLoadSequence& sequence, std::int32_t points);

// True when the analysis level takes the stress-driven analysis: levels 1 and 2, and level 3
// with the input kind "Stress "; levels 3 ("Strain ") and 4 take the strain-driven one.
bool StressDrivenAnalysis(const NotchProblemDefinition& problem);

// The stress-driven or the strain-driven analysis, as StressDrivenAnalysis chooses.
NotchAnalysisStatus AnalyseSelectedSequence(NotchRecords state, platform::draw::DrawTarget& surface,
                                            platform::runtime::PrintLine* controlOutput,
                                            NotchHooks& hooks);

// The column captions of the screen control output for the input kind ("Stress " or
// "Strain "): the wide set when the horizontal scale factor is at least 1, the narrow set
// otherwise; the stress unit is the bracketed stress label of the display.
ControlOutputCaptions ControlOutputColumnCaptions(const std::string& inputKind,
                                                  const shell::DisplaySettings& display);

// One notch-analysis pass. `plot` and `panel` are the analysis plot pic_master and the input
// panel pic_master1; `controlOutput` is the line the printed or filed control output goes to
// (null when there is none).
//
// Before the call the caller (Calculate, or the simulation for each sample) has set the table
// scale to 1.0, Kt, k and the range Rc to their starting values, the cycles per block, the
// number of levels of the record, saved R(1) and n(1) in NotchLoadSequence (firstLevelValue,
// firstLevelCycles), and for a simulation the sample counter and the sampled variables. A
// history is in seq(1..c(r)) and in the saved copy, with N = c(r).
//
// Leaves the life in blocks in NotchLifeResult (1e30 when there is no damage), the references
// of the Fast Simulation Algorithm (full reference on every full pass; quick reference and To
// on sample 0), the restored sequence, R(1) and n(1), and run mode 2 (3 after a quick pass).
// kTableFailed when the cyclic curve cannot be tabulated or enlarged, kInvalidInput when an
// input cannot be computed with (InvalidNotchInputMessage, tested first): the user has been
// told, the life is 0 and the sequence, R(1), n(1) and the menus are restored as after a run.
NotchAnalysisStatus RunNotchAnalysis(NotchRecords state, platform::draw::DrawTarget& plot,
                                     platform::draw::DrawTarget& panel,
                                     platform::runtime::PrintLine* controlOutput,
                                     NotchHooks& hooks);

// What "&Continue" is to do, and what it did.
enum class ContinueOutcome {
  kSimulationDue,      // a probabilistic run: the caller runs the simulation's second phase
  kRefused,            // not ready: a beep (when beeps are on), nothing else
  kIgnored,            // a silent redraw is running: nothing
  kOutputStopped,      // the step-through output stops; the waiting analysis runs to its end
  kLifeShown,          // a single case: the life is shown and the main window returns
  kMasterCurveSwept,   // the master curve was swept (21 lives) and is shown
};

// The main window's readiness as the caller reads it (UiState::ready).
struct CommandReadiness {
  std::int16_t ready;
};

// What the Click of "&Continue" (Cmd_Cont) is to do with the run as it stands: a probabilistic
// run answers kSimulationDue (the run driver returns to the main window and runs the
// simulation's second phase); a run not ready (ready != 1) kRefused; a silent redraw kIgnored;
// a control output to the screen (`destination`) kOutputStopped: the waiting analysis goes on
// to its end without output (StopStepThrough). Otherwise the run ends: kLifeShown, or
// kMasterCurveSwept once ContinueSweep has swept a master curve.
ContinueOutcome ContinueDue(NotchRecordsView state, CommandReadiness ui, std::int16_t destination);

// The step-through output stops: the analysis waiting for "&Next" is released and runs on.
void StopStepThrough(NotchRecords state);

// The end of a deterministic run at "&Continue": a single case, or the master-curve sweep.
// `plot` is the analysis plot pic_master, which shows the progress of the sweep; the sweep's
// analyses draw nothing and write no control output. The engine computes only: the run driver
// reports to the window when the sweep starts, after each point and when it has ended.
//
// The sweep steps the varied parameter (k of a history or Rc of a spectrum or constant loading
// under the load level, Kt, or Sr) from its minimum by (maximum - minimum)/20 and stores
// life(1..21) and p(1..21) in NotchLifeResult; an empty range turns the problem into a single
// case. ResetSweptParameter, after the life is shown, sets k := k_min and Sr := Sr_min; Kt and
// Rc keep their last values.
class ContinueSweep {
 public:
  // Chooses the varied parameter and its step; an empty range makes the problem a single case.
  explicit ContinueSweep(NotchRecords state);

  bool MasterCurve() const { return masterCurve_; }
  // The steps of a sweep (result.masterCurveSteps within 1..31: Steps() + 1 points); 0 for a
  // single case.
  std::int16_t Steps() const { return masterCurve_ ? steps_ : 0; }

  // A master curve: the progress frame drawn on `plot`, the run mode that of the sweep.
  void Begin(platform::draw::DrawTarget& plot);
  // The sweep (nothing more for a single case) and the history restored. `pointDone(i)` runs
  // before point i (1 .. Steps() + 1) is stored, while the life of the point before is the
  // run's: the caller lets window events run there. Returns kMasterCurveSwept or kLifeShown.
  ContinueOutcome Run(platform::draw::DrawTarget& plot, NotchHooks& hooks,
                      const std::function<void(int point)>& pointDone);
  // After the life is shown: a sweep leaves its parameter at its last step; k (when the sweep
  // ran over the history's k) and Sr go back to the start of their ranges.
  void ResetSweptParameter();

 private:
  NotchRecords state_;
  float* value_ = nullptr;  // the varied parameter; null when nothing is varied
  double decimalStep_ = 0;
  std::int16_t steps_ = 0;
  bool masterCurve_ = false;
};

// The Click of "&Next" (cmd_CO): releases the analysis that waits after a page of the
// step-through control output.
void NextControlOutputPage(NotchRecords state);

// The MouseDown of the "Fatigue Life" label (Lifelab) with the pressed button (1 left,
// 2 right): a right click offers the life units in the pop-up menu (not for constant-amplitude
// loading; hours only when the record has a block duration). The caller records where the
// pop-up was opened (the analysis window's life label) and the pop-up's mode (life units)
// before the call.
void ShowLifeUnitsPopup(NotchRecords state, std::int16_t button, NotchHooks& hooks);

}  // namespace tiven::engine
