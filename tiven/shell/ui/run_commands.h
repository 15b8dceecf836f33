// The Run menu of tiven's main window and the end of a run: "&Calculate", the results display
// reset, the end-of-run life display, and the hooks through which the notch analysis, its
// "&Continue" stages and the master-curve sweep reach the two windows while they run.
//
// A run is active from Calculate until "&Continue" has shown its life: a second Calculate in
// that time only beeps instead of starting a run over the one whose window still waits.
//
// Window events run from Yield at most every kYieldIntervalMs milliseconds: the analysis
// yields after every reversal, far more often than a user can click.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/print_line.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/event_throttle.h"
#include "tiven/engine/notch_hooks.h"

class QWidget;

namespace tiven {
struct State;
}

namespace tiven::shell {

class FormMain;

class RunCommands : public QObject, public engine::NotchHooks {
 public:
  static constexpr int kYieldIntervalMs = 30;

  RunCommands(FormMain& form, State& state, platform::runtime::Prompter& prompter);

  // Commands.
  void StartCalculation();
  void ContinueClick();
  // Run > "Check/Change &Input Data... ": the main window back in its input state.
  void ShowInputDataForCheck();
  // Draws the data box and the material and loading windows before they are shown; plugged
  // in by the owners of those windows (nothing is drawn while it is empty).
  std::function<void()> drawInputWindows;
  // Hides the shown result as soon as an input changes.
  void ClearResultsDisplay();
  // The Monte Carlo windows plug in the probabilistic road: Calculate opens "MCS Options"
  // (empty: the frame is only shown), "&Continue" returns to the main window and runs the
  // second phase of the simulation.
  std::function<void()> openMcsOptions;
  std::function<void()> returnForSimulation;
  std::function<void()> runSimulation;

  bool RunActive() const { return runActive_; }
  long long EventPasses() const { return events_.Passes(); }
  // The destination the control-output settings hand Calculate (0 none, 1 screen, 2 printer,
  // 3 file).
  void SetRequestedDestination(std::int16_t destination) { destination_ = destination; }

  // NotchHooks.
  platform::runtime::Prompter& prompter() override { return prompter_; }
  void Yield() override;
  std::int16_t ControlOutputDestination() const override { return destination_; }
  void SetControlOutputDestination(std::int16_t destination) override {
    destination_ = destination;
  }
  platform::runtime::PrintLine& BeginScreenRow(engine::ScreenRow row) override;
  void SetBusyPointer(bool busy) override;
  void SetPrintScreenEnabled(bool enabled) override;
  void SetContinueVisible(bool visible) override;
  void SetRunMenuEnabled(bool enabled) override;
  void ShowFatigueLife(std::int16_t lifeUnit) override;
  void PrepareAnalysisWindow() override;
  void ReturnToMainWindow() override;
  void ShowBackMenu() override;
  void HideWaitLabel() override;
  void ReturnToMainWindowForSimulation() override {
    if (returnForSimulation) returnForSimulation();
  }
  void RunSimulationNotch() override {
    if (runSimulation) runSimulation();
  }

 private:
  void EnsureShowControls();
  QWidget* FindMain(const std::string& name) const;
  QWidget* FindShow(const std::string& name) const;

  FormMain& form_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  platform::ui::EventThrottle events_{kYieldIntervalMs};
  std::int16_t destination_ = 0;
  bool runActive_ = false;
  platform::runtime::StringPrintLine rowLine_;
};

}  // namespace tiven::shell
