// The Run menu of the main window and the run display: Check/Change Input Data, Calculate,
// Pause / Continue and Break, the engine hooks that show a run in the data box (running
// display, progress bar, result caption, pointer) and let the window's events run while it
// goes, and the a-N results writing settings ("&Write a-N ": "to &File...", "set
// Fre&quency..." with the panel "Crack Growth Results").
//
// A run is active from Calculate until its result is shown, also while it waits paused for
// Continue: during that time the ready flag stays 0, so a second Calculate (or any guarded
// command or field) only beeps instead of starting a second run over the paused one. Pause,
// Continue and Break are the run's own buttons and work throughout.
//
// The files a run writes (the Monte Carlo results file zp4pl.res and the K-a table kvera.res in
// the work folder, the a-N results file) are written to a staging folder beside their names and
// given their names together when the run has ended (a stopped run's as Break leaves them, the
// results file of its finished samples sorted): a run whose file could not be written, or whose
// files cannot all be given their names, leaves every old file as it was, and says why.
//
// Window events run from Yield at most every kYieldIntervalMs milliseconds: the engine calls
// Yield after every cycle, and one event pass costs more than a cycle.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "common/staging/staged_outputs.h"
#include "kavro/engine/hooks.h"
#include "kavro/records/engine_records.h"
#include "kavro/run/menu_states.h"
#include "kavro/run/prepare_run.h"
#include "kavro/run/run_events.h"
#include "platform/runtime/leave_question.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_throttle.h"
#include "platform/ui/menus.h"
#include "platform/ui/picture_box.h"
#include "kavro/requests/window_requests.h"

namespace kavro {
struct State;
}

namespace kavro::shell {

class DataBoxPanel;

class RunCommands : public QObject,
                    public engine::EngineHooks,
                    public run::RunEvents,
                    public requests::CalculationCommands,
                    public requests::SimulationStart {
  Q_OBJECT

 public:
  static constexpr int kYieldIntervalMs = 30;

  // `dialog` is the shared common dialog of the secondary window, asked for when needed. The
  // run redraws the main window's windows through `redraws` and `inputs`, opens the result
  // pages through `results` and readies "MCS Options" through `mcsOptions`.
  RunCommands(QWidget* client, platform::ui::Menus& menus, run::MenuStates& runMenu, State& state,
              platform::runtime::Prompter& prompter, DataBoxPanel& dataBox,
              std::function<platform::ui::CommonDialog&()> dialog,
              requests::InputWindows& redraws, requests::RunInputWindows& inputs,
              requests::ResultPages& results, requests::Answer<requests::SimulationOptions> mcsOptions,
              requests::Answer<requests::SimulationResultsPage> mcsResults,
              requests::Answer<requests::LoadingDatabasePage> loadingDatabase);

  // Commands.
  // requests::CalculationCommands.
  void StartCalculation() override;
  void CheckChangeInputData() override;
  // "O&K" of "MCS Options": the probabilistic run that Calculate prepared, then level 1 of the
  // loading restored from what Calculate saved (not after a pause).
  void RunProbabilisticSimulation() override;
  void PauseOrContinue();
  void Break();
  void WriteAnMenuClick(int index);
  void WriteFrequencyButton(int index);
  void TakeReachingWriteFrequency();

  // The program is closing while a run is active: the run stops as Break stops it; with
  // `keepResults` false its results file is not committed (the last one stays).
  void StopForClose(bool keepResults);
  // The saved problem that a run from it keeps counted as saved (what the run rewrites by
  // itself is no change the user made).
  void TrackSavedProblem(platform::runtime::SavedProblem& problem) { savedProblem_ = &problem; }

  // True from Calculate until the run's result is shown (also while paused).
  bool RunActive() const { return runActive_; }
  // The number of times window events were let run during runs (for tests of the interval).
  long long EventPasses() const { return events_.Passes(); }

  // EngineHooks.
  platform::runtime::Prompter& prompter() override { return prompter_; }
  engine::RunningDisplayUnits displayUnits() const override;
  std::string JobSubject() const override;
  std::int16_t LifeUnit() const override;
  void SetLifeUnit(std::int16_t unit) override;
  void ShowRunningCaption(const std::string& caption) override;
  void ShowRunningLine(const std::string& line) override;
  // The window shows every running line it is given.
  bool ShowsRunningLine() const override { return true; }
  // Due when the next Yield runs the window's events, the only time a painted line reaches the
  // screen.
  bool RunningLineDue() const override { return events_.Due(); }
  void DrawGrowthProgress(float kmaxA, float kmaxB) override;
  void Yield() override;
  // The hourglass while the engine works.
  void Working(bool working) override;
  void ShowRunningDisplay(bool withButtons) override;
  void HideRunningDisplay() override;
  void ShowLifeResult(std::int16_t lifeUnit) override;
  void ShowGrowthResult(const engine::GrowthResultView& view) override;
  void ShowCrackSizeResult(const engine::CrackSizeResultView& view) override;
  void ListSifVersusCrack() override;

  // run::RunEvents: what the window shows of the run's start, samples and end.
  void Started() override;
  void SampleDone(std::int32_t remaining) override;
  void ReferenceTaken(const run::ReferenceResult& reference) override;
  void SamplesEnded() override;
  void Ended(run::RunEnd outcome) override;
  void ResultsEvaluated(bool shown) override;

  // The life result of the last crack-growth run shown again in the data box, every length in
  // the display units in force (after a unit switch): a deterministic run's life, final crack
  // and final aspect ratio; a simulation's reference life as it stands, or its reference crack
  // in the new length unit.
  void ShowLastLifeResult();

 private:
  // The window's own commands, which the run's events and the engine's reports call for.
  //
  // The mouse pointer of the main window: the hourglass while busy, else the default pointer.
  void SetBusyPointer(bool busy);
  // The caption of the result label of the data box.
  void ShowResultCaption(const std::string& caption);
  // Clears the captions of the data box's labels `CrackACR`(0) and (1) (start of every run).
  void ClearCrackSizeCaptions();
  // Sample 0 of a crack-growth life: `Result` made visible and `pic_DBox` cleared.
  void ClearDataBoxPicture();
  // Hides the frame "MCS Options" (`Frm_MCS_opt`).
  void HideMcsOptions();
  // The text box `No_simult` of "MCS Options": the samples still to go during a simulation,
  // the requested count again at its end.
  void ShowRemainingSamples(std::int32_t count);
  // After sample 0: `cmd_CRbreak` moved to Left = 0.75 x the width of `pic_DBox`, Top = 0.75 x
  // the height of `frm_DBox`, and shown for the rest of the simulation.
  void PlaceSimulationBreakButton();
  // End of a simulation: `cmd_CRbreak` hidden.
  void HideSimulationBreakButton();
  // Disables "Show &Last" (`mnu_MCSres_LO`(0)): a simulation without results has none to show.
  void DisableShowLastMenu();

  void BuildFrequencyPanel();
  void ProcessEvents();
  void EndOfRun();
  // The run's files to their staging folder (before the engine starts), and given their names
  // together once the run has ended; the records' names back to the files' own.
  void StageRunOutputs();
  void PlaceRunOutputs();
  void UnstagedNames();
  bool Beep();
  // Null when absent, for callers that test for it.
  QWidget* Find(const std::string& name) const;
  // The control the caller uses at once; a missing one throws a RuntimeError naming it.
  QWidget& Need(const std::string& name) const;
  template <class T>
  T& Need(const std::string& name) const {
    return platform::ui::RequireControl<T>(*client_, name);
  }
  // Null when absent, for callers that test for it.
  template <class T>
  T* Get(const std::string& name) const {
    return client_->findChild<T*>(QString::fromStdString(name));
  }

  QWidget* client_;
  platform::ui::Menus& menus_;
  run::MenuStates& runMenu_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  DataBoxPanel& dataBox_;
  std::function<platform::ui::CommonDialog&()> dialog_;
  requests::InputWindows& redraws_;
  requests::RunInputWindows& inputs_;
  requests::ResultPages& results_;
  requests::Answer<requests::SimulationOptions> mcsOptions_;
  requests::Answer<requests::SimulationResultsPage> mcsResults_;
  requests::Answer<requests::LoadingDatabasePage> loadingDatabase_;
  platform::ui::EventThrottle events_{kYieldIntervalMs};
  bool runActive_ = false;
  // The pause button offers "&Continue": the user paused the run (its caption follows).
  bool continueOffered_ = false;
  // The a-N write frequency: typed by the user into the "Write frequency" box, or else the one
  // this window last put into the records (the records' default at start); a run takes the
  // frequency whose rows reach the end of growth unless the user gave one.
  bool frequencyTyped_ = false;
  std::int32_t ownWriteFrequency_ = engine::RunState{}.writeFrequency;
  bool closing_ = false;  // the program is closing: a run stops at once
  platform::runtime::SavedProblem* savedProblem_ = nullptr;
  QPointer<platform::ui::PictureBox> runningLine_;  // `pic_CRshow`(0), looked up once
  run::SavedFirstLevel savedLevel_;  // level 1 of the loading as Calculate found it
  // The files of the run in progress, staged until it ends; the names they will take.
  std::optional<common::staging::StagedOutputs> staged_;
  std::string workFolderPrefix_;
  std::string resultsFile_, stagedResults_;
  std::string anFile_, stagedAnFile_;
  bool anFileBegun_ = false;  // the run of sample 0 began its a-N file
};

}  // namespace kavro::shell
