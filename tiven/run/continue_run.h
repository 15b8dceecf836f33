// The run driver's "&Continue": the engine computes, the driver sequences the phases and reports
// the run's events to the window (RunEvents). The first pass has ended and waits in the analysis
// window; "&Continue" either goes on with the deterministic run (the life of a single case, or
// the master-curve sweep) or, for a probabilistic run, has the main window back and starts the
// simulation's second phase, which the engine never starts itself.
#pragma once

#include <functional>

#include "platform/draw/draw_target.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/run/run_events.h"
#include "tiven/state.h"

namespace tiven::run {

// The simulation's second phase as the program runs it: the remaining samples, after
// RunEvents::SecondPhaseDue.
struct SecondPhase {
  std::function<void()> runSamples;
};

// "&Continue" on the analysis plot `plot`; the sweep's analyses take `hooks` (the control
// output's destination, the prompter). Returns what the run did:
// - kSimulationDue: events.SecondPhaseDue(), then the second phase;
// - kRefused (not ready): events.Ended(kRefused);
// - kIgnored (a silent redraw): nothing;
// - kOutputStopped: no control output any more, the waiting analysis released, busy;
//   events.OutputStopped;
// - kLifeShown / kMasterCurveSwept: busy, events.Started, events.PointDone before each point
//   of a sweep, then ready, the life taken in every unit (TakeFatigueLife) and events.Ended;
//   afterwards a sweep's k and Sr go back to the start of their ranges.
engine::ContinueOutcome ContinueRun(State& state, platform::draw::DrawTarget& plot,
                                    engine::NotchHooks& hooks, RunEvents& events,
                                    const SecondPhase& secondPhase);

}  // namespace tiven::run
