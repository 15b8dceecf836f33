// What the notch simulation needs of the windows around it: messages through a Prompter, the
// window steps of the two-phase run (progress box, reference-life caption, results page, menus),
// Yield (lets pending window events run, where "&Break" sets the stop flag), two texts that the
// records do not hold, and the clock and platform uniform of "Random Start". The windows implement
// every step; a run without windows takes WindowlessNotchSimulationHooks; tests record them.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/prompter.h"

namespace tiven::simulation {

// The seconds of the time of day (0 to 59) on the system clock.
inline int SystemTimeOfDaySeconds() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_sec;
}

// The next number in [0, 1) of a generator that is seeded once per program start and never
// reseeded.
inline double ProgramUniform() {
  static std::mt19937 generator(std::random_device{}());
  return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

// Every hook must be implemented: a run without windows derives from
// WindowlessNotchSimulationHooks.
class NotchSimulationHooks {
 public:
  virtual ~NotchSimulationHooks() = default;

  virtual platform::runtime::Prompter& prompter() = 0;

  // Lets pending window events run.
  virtual void Yield() = 0;

  // The fit label Res_prob(1) of the results page.
  virtual void SetFitCaption(const std::string& caption) = 0;
  // Sample 0: the secondary window (the analysis window) is shown, the main window hidden.
  virtual void ShowAnalysisWindow() = 0;
  // The progress box No_simult shows the samples still to run (or, at the end, N requested).
  virtual void ShowSampleCount(std::int32_t count) = 0;
  // Sample 0: the Result label of the main window is made visible, pic_DBox cleared and the
  // label captioned with the reference life.
  virtual void ShowReferenceLife(const std::string& caption) = 0;
  // A probabilistic run without a random variable was refused: "MCS Options" hidden, "&Run"
  // enabled, the main window's pointer reset, the secondary window at normal size, ready 1.
  virtual void RunRefused() = 0;
  // The end of phase 2: No_simult shows N requested, the main pointer is reset, ready 1,
  // "MCS Options" hidden.
  virtual void RunEnded() = 0;
  // A stopped run: "Show &Last" disabled.
  virtual void DisableShowLast() = 0;
  // A complete, evaluated run: the results page is opened (ShowMcsResults), "Print
  // Su&mmary" shown and enabled, the cyclic-curve picture gets the cross-hair pointer.
  virtual void ShowResults() = 0;
  // The last step of phase 2: ready 1 and the default pointer in both windows.
  virtual void RunFinished() = 0;
  // Whether a run that fails (RunFailure of the run records: no random variable, a draw that
  // no limits allow) leaves its results file as the windows leave it, in place of the last
  // run's: the header alone, or the lives before the failure and To as "&Break" leaves them.
  // A program that reports such a run as failed (the batch command) answers false: the
  // unfinished file is dropped and the last run's stays whole.
  virtual bool KeepsFailedRunFile() const = 0;

  // The subject of the problem (line 1 of the results file).
  virtual std::string Subject() const = 0;
  // The mean-stress remark of the selected loading (such as "DMSE(-)  "), written for a
  // spectrum whose record also has a history.
  virtual std::string MeanStressRemark() const = 0;

  // "Random Start": the seconds of the time of day (0 to 59), and the next number in [0, 1) of
  // a generator that is seeded once per program start and never reseeded
  // (SystemTimeOfDaySeconds and ProgramUniform, unless a test fixes them).
  virtual int TimeOfDaySeconds() = 0;
  virtual double PlatformUniform() = 0;
};

// The hooks of a run without windows (the batch command, the tests): every window step is a
// no-op, stated once here.
class WindowlessNotchSimulationHooks : public NotchSimulationHooks {
 public:
  // No window events to run; a caller that polls a stop signal overrides this.
  void Yield() override {}
  // There is no results page with a fit label.
  void SetFitCaption(const std::string&) override {}
  // There is no analysis window to show.
  void ShowAnalysisWindow() override {}
  // There is no progress box.
  void ShowSampleCount(std::int32_t) override {}
  // There is no Result label.
  void ShowReferenceLife(const std::string&) override {}
  // No "MCS Options", Run menu or pointers to reset after a refusal.
  void RunRefused() override {}
  // No progress box, pointer or "MCS Options" to reset at the end.
  void RunEnded() override {}
  // There is no "Show &Last" menu.
  void DisableShowLast() override {}
  // There is no results page to open.
  void ShowResults() override {}
  // No ready flag or pointers to reset.
  void RunFinished() override {}
  // The results file is left as the windows leave it, unless the caller says otherwise.
  bool KeepsFailedRunFile() const override { return true; }
  // No data box to take a subject or a loading's remark from.
  std::string Subject() const override { return {}; }
  std::string MeanStressRemark() const override { return {}; }
  // "Random Start" takes the system clock and the program's generator, as in the windows.
  int TimeOfDaySeconds() override { return SystemTimeOfDaySeconds(); }
  double PlatformUniform() override { return ProgramUniform(); }
};

// Hooks that answer every question with its default button and do nothing else.
class NullNotchSimulationHooks : public WindowlessNotchSimulationHooks {
 public:
  platform::runtime::Prompter& prompter() override { return prompter_; }

 private:
  platform::runtime::ScriptedPrompter prompter_;
};

}  // namespace tiven::simulation
