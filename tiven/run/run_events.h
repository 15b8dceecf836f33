// What a deterministic run's "&Continue" tells the window that started it, as it happens: the
// run driver (run::ContinueRun) reports its events here and issues no window command of its
// own; the window answers each with its own commands (the Run menu by its rule,
// run::RunMenuAllowed). A run without windows (the batch command, the Python module) takes
// NoRunEvents.
#pragma once

#include <cstdint>

#include "tiven/engine/notch_hooks.h"
#include "tiven/engine/notch_pass.h"

namespace tiven::run {

// The end of the run has begun: a single case, or a master curve whose sweep starts (the
// "Please wait ..." label then goes to `wait`; no other run may start over the sweep).
struct ContinueStarted {
  bool masterCurve = false;
  engine::WaitLabelPlacement wait;
};

// How "&Continue" ended: kRefused (not ready: the window beeps), kLifeShown (a single case:
// the life shown, the main window back) or kMasterCurveSwept (the master curve shown, with the
// "&Back" menu); the life in `lifeUnit` (1 cycles, 2 blocks, 3 hours), taken in every unit.
struct ContinueEnded {
  engine::ContinueOutcome outcome = engine::ContinueOutcome::kRefused;
  std::int16_t lifeUnit = 1;
};

class RunEvents {
 public:
  // The step-through control output stopped: the analysis waiting for "&Next" runs on to its
  // end without output, the program busy; the "Please wait ..." label goes to `wait` and
  // "&Continue" is hidden.
  virtual void OutputStopped(const engine::WaitLabelPlacement& wait) = 0;
  // A probabilistic run's first phase is over: the main window is to be back before the
  // simulation's second phase runs.
  virtual void SecondPhaseDue() = 0;
  virtual void Started(const ContinueStarted& started) = 0;
  // Point `point` of `points` of the sweep is due: the window events run here (the program is
  // busy meanwhile).
  virtual void PointDone(int point, int points) = 0;
  virtual void Ended(const ContinueEnded& ended) = 0;

 protected:
  ~RunEvents() = default;
};

// A run without windows: nobody answers its events.
class NoRunEvents final : public RunEvents {
 public:
  void OutputStopped(const engine::WaitLabelPlacement&) override {}
  void SecondPhaseDue() override {}
  void Started(const ContinueStarted&) override {}
  void PointDone(int, int) override {}
  void Ended(const ContinueEnded&) override {}
};

}  // namespace tiven::run
