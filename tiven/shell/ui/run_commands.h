// The Run menu of tiven's main window and the end of a run: "&Calculate", the results display
// reset, the end-of-run life display, and the hooks through which the notch analysis, its
// "&Continue" stages and the master-curve sweep reach the two windows while they run.
//
// A run is active from Calculate until "&Continue" has shown its life, or until the analysis
// window is closed: a second Calculate in that time only beeps instead of starting a run over
// the one whose window still waits.
//
// Window events run from Yield at most every kYieldIntervalMs milliseconds: the analysis
// yields after every reversal, far more often than a user can click.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/draw/target_print_line.h"
#include "platform/runtime/print_line.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/text_file.h"
#include "platform/ui/event_throttle.h"
#include "platform/ui/printer_target.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/requests/input_panel_requests.h"
#include "tiven/requests/window_requests.h"
#include "tiven/run/run_events.h"

class QWidget;

namespace platform::ui {
class Label;
}

namespace tiven {
struct State;
}

namespace tiven::shell {

class FormMain;
class FormShow;

class RunCommands : public QObject,
                    public engine::NotchHooks,
                    public run::RunEvents,
                    public requests::RunCommandRequests,
                    public requests::ResultsDisplay,
                    public requests::AnalysisSteps {
 public:
  static constexpr int kYieldIntervalMs = 30;

  // `mcsOptions` and `simulation` carry the probabilistic road of Calculate.
  // `problem` keeps what a run rewrites by itself from counting as a change of the problem.
  RunCommands(FormMain& form, State& state, platform::runtime::Prompter& prompter,
              requests::Answer<requests::McsOptionsPage> mcsOptions,
              requests::Answer<requests::SimulationRun> simulation,
              requests::ProblemGuard& problem);
  // The clicks of the analysis view's controls in the secondary window (its "&Continue",
  // "&Next" and life label), set once when the window is made.
  void ConnectShow(FormShow& show);

  // Commands.
  void StartCalculation() override;
  void ContinueClick();
  // The analysis window closed (its close box, "to &Main menu") while a run waits in it: the
  // run ends without its life, so that the next Calculate runs. An analysis still running
  // goes on to its end without output first; a sweep of "&Continue" ends the run itself.
  void EndWaitingRun();
  // Run > "Check/Change &Input Data... ": the main window back in its input state.
  void ShowInputDataForCheck() override;
  // Hides the shown result as soon as an input changes.
  void ClearResultsDisplay() override;
  // A run has ended (its life shown, its sweep done, a simulation ended, stopped or refused):
  // what it rewrote of the problem by itself is no change.
  void RunOver() override;
  // The program is closing: a simulation in progress stops as "&Break" stops it, after the
  // sample in progress; with `keepResults` false its results file is not committed (the last
  // one stays). A simulation waiting between its phases commits none.
  void StopForClose(bool keepResults);

  bool RunActive() const { return runActive_; }
  long long EventPasses() const { return events_.Passes(); }
  // The destination the control-output settings hand Calculate (0 none, 1 screen, 2 printer,
  // 3 file), kept in the UI state record.
  void SetRequestedDestination(std::int16_t destination) { SetControlOutputDestination(destination); }
  // The file (channel 1) or the printed document that the control-output settings opened with
  // the report head; the analysis appends its rows. The file is closed at the end of the
  // analysis pass, the document ended after the last cycle row (or at the end of the run).
  void SetControlOutputFile(std::unique_ptr<platform::runtime::TextFileWriter> file);
  void SetControlOutputPrinter(std::unique_ptr<platform::ui::PrinterTarget> printer);
  bool ControlOutputFileOpen() const { return coFile_ != nullptr; }
  platform::ui::PrinterTarget* ControlOutputPrinter() { return coPrinter_.get(); }
  // The master-curve diagram and its legend on the secondary window's two pictures.
  void DrawMasterCurveView();
  // The end-of-run life display in the given unit (1 cycles, 2 blocks, 3 hours): the life
  // label, or the master-curve diagram of a master curve (also again when the tip texts
  // change).
  void ShowFatigueLife(std::int16_t lifeUnit);
  // lab_CO(0..3), pic_CO_0, pic_CO_1 and "&Next" hidden.
  void HideScreenControlOutput();

  // run::RunEvents: the run driver's "&Continue" as the windows show it.
  void OutputStopped(const engine::WaitLabelPlacement& wait) override;
  void SecondPhaseDue() override;
  void Started(const run::ContinueStarted& started) override;
  void PointDone(int point, int points) override;
  void Ended(const run::ContinueEnded& ended) override;

  // NotchHooks.
  platform::runtime::Prompter& prompter() override { return prompter_; }
  void Yield() override;
  // The next Yield runs the window events at once (a run or a phase of one starts).
  void RestartEventPasses() override { events_.Restart(); }
  std::int16_t ControlOutputDestination() const override;
  void SetControlOutputDestination(std::int16_t destination) override;
  engine::ControlOutputUnits displayUnits() const override;
  platform::runtime::PrintLine& BeginScreenRow(engine::ScreenRow row) override;
  void SetContinueEnabled(bool enabled) override;
  void HideNextButton() override;
  void EndPrintedDocument() override;
  void CloseControlOutputFile() override;
  void ShowScreenControlOutput(const engine::ControlOutputCaptions& captions) override;
  void ShowWaitLabel(const engine::WaitLabelPlacement& placement) override;
  void PopUpLifeUnits(const engine::LifeUnitsMenu& menu) override;
  void SetBusyPointer(bool busy) override;
  void SetPrintScreenEnabled(bool enabled) override;
  void SetContinueVisible(bool visible) override;
  void PrepareAnalysisWindow() override;
  void HideWaitLabel() override;
  // The hooks below are deliberately empty in the windows; run_commands.cpp says why for each.
  void ShowAnalysisWindow() override;
  void ClearWaitLabelBackground() override;
  void PointReached(std::int32_t point, double stress, double strain) override;
  platform::draw::DrawTarget* DataBoxPicture() override;

 private:
  void LayoutControlOutputBand();
  // The end of "&Continue": a single case back to the main window; a master curve's "&Back"
  // menu shown; the secondary window's "Print Su&mmary".
  void ReturnToMainWindow();
  void ShowBackMenu();
  void ShowPrintSummary();
  // Calculate's checks: the master-curve range of the varied parameter (a refusal is shown
  // and the focus put into the offending box) and the gross-yield warning at the nominal
  // level (false when the user cancels).
  bool MasterCurveRangeUsable();
  // Calculate in its parts: the panels closed and the input checked (false: the run does not
  // start); the secondary window made ready for the run; the deterministic analysis (the
  // engine); the windows after it.
  bool RunInputAccepted();
  void ShowRunWindows();
  void RunAnalysis();
  void ShowAnalysisEnd(platform::runtime::SavedProblem* saved);
  bool GrossYieldAccepted();
  void FocusControl(const std::string& name);
  platform::runtime::PrintLine* ControlOutputLine();
  // A control of the main window that is always there once its panels are built: a missing
  // one throws a RuntimeError naming it.
  QWidget& NeedMain(const std::string& name) const;
  // The control `name` under `root`: the one found last time while it is still there under
  // that name, else looked up (and kept in `found`). A run asks for the same few controls at
  // each Calculate and from its hooks; a search goes through every control of the window.
  static QWidget* FindKept(QWidget& root, std::map<std::string, QPointer<QWidget>>& found,
                           const std::string& name);

  FormMain& form_;
  mutable std::map<std::string, QPointer<QWidget>> foundMain_;
  platform::ui::Label* result_ = nullptr;  // Result, on the data box
  State& state_;
  platform::runtime::Prompter& prompter_;
  requests::Answer<requests::McsOptionsPage> mcsOptions_;
  requests::Answer<requests::SimulationRun> simulation_;
  requests::ProblemGuard& problem_;
  platform::ui::EventThrottle events_{kYieldIntervalMs};
  bool runActive_ = false;
  bool analysing_ = false;             // inside Calculate's analysis pass
  bool continuing_ = false;            // inside "&Continue"
  bool closedDuringAnalysis_ = false;  // the window closed while the pass ran
  bool closing_ = false;               // the program is closing: a run stops at once
  std::unique_ptr<platform::draw::TargetPrintLine> screenRow_;
  std::unique_ptr<platform::runtime::TextFileWriter> coFile_;
  std::unique_ptr<platform::ui::PrinterTarget> coPrinter_;
  std::unique_ptr<platform::draw::TargetPrintLine> coPrinterLine_;
};

}  // namespace tiven::shell
