// The run driver's "&Continue": the engine computes and reports, the driver sequences the
// phases. The first pass has ended and waits in the analysis window; "&Continue" either goes
// on with the deterministic run (the engine shows its life or sweeps the master curve) or,
// for a probabilistic run, returns to the main window and starts the simulation's second
// phase, which the engine never starts itself.
#pragma once

#include <functional>

#include "platform/draw/draw_target.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/state.h"

namespace tiven::run {

// The simulation's second phase as the program runs it: `returnToMainWindow` first (the
// window program shows its main window again; nothing without windows), then `runSamples`
// (the remaining samples).
struct SecondPhase {
  std::function<void()> returnToMainWindow;
  std::function<void()> runSamples;
};

// "&Continue" on the analysis plot `plot`; returns what the engine answered.
engine::ContinueOutcome ContinueRun(State& state, platform::draw::DrawTarget& plot,
                                    engine::NotchHooks& hooks, const SecondPhase& secondPhase);

}  // namespace tiven::run
