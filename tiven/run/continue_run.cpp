/*
 * Asks the engine what is due, then either settles the request at once or runs the computation
 * between a start and an end event. The early outcomes return from inside the switch; the two life
 * outcomes leave it and reach the sweep. The busy flag is raised before the sweep begins and
 * dropped once it has run.
 */
#include "tiven/run/continue_run.h"

#include "tiven/engine/notch_records.h"
#include "tiven/run/menu_states.h"
#include "tiven/run/prepare_run.h"

namespace tiven::run {

using engine::ContinueOutcome;

engine::ContinueOutcome ContinueRun(State& state, platform::draw::DrawTarget& plot,
                                    engine::NotchHooks& hooks, RunEvents& events,
                                    const SecondPhase& secondPhase) {
  const engine::NotchRecords records = engine::NotchRecordsOf(state);
  const shell::DisplaySettings& display = state.display;
  // Built from the UI record alone, so it moves the busy flag and no menu item.
  MenuStates menu(state.ui);
  const ContinueOutcome due =
      engine::ContinueDue(records, {state.ui.ready}, hooks.ControlOutputDestination());
  switch (due) {
    case ContinueOutcome::kSimulationDue:
      events.SecondPhaseDue();
      if (secondPhase.runSamples) secondPhase.runSamples();
      return due;
    case ContinueOutcome::kRefused:
      events.Ended({due, state.result.lifeUnit});
      return due;
    case ContinueOutcome::kIgnored:
      return due;
    case ContinueOutcome::kOutputStopped:
      // The analysis waiting for "&Next" goes on without output; the window's events between
      // its steps find the program busy.
      hooks.SetControlOutputDestination(engine::control_output::kNone);
      engine::StopStepThrough(records);
      menu.SetBusy(true);
      events.OutputStopped(
          {178.0 * display.horizontalFactor, 15.0 * display.verticalFactor, 0, true});
      return due;
    case ContinueOutcome::kLifeShown:
    case ContinueOutcome::kMasterCurveSwept:
      break;
  }
  engine::ContinueSweep sweep(records);
  menu.SetBusy(true);
  sweep.Begin(plot);
  events.Started({sweep.MasterCurve(),
                  {30.0 * display.horizontalFactor + 200, 13, 9.0 * display.fontFactor, false}});
  // A sweep has one more point than steps: 10 steps are reported as 11 points.
  const int points = sweep.Steps() + 1;
  const ContinueOutcome outcome =
      sweep.Run(plot, hooks, [&](int point) { events.PointDone(point, points); });
  menu.SetBusy(false);
  // The life must be in the state before Ended is raised, because the event carries just the
  // outcome and the life unit.
  TakeFatigueLife(state);
  events.Ended({outcome, state.result.lifeUnit});
  sweep.ResetSweptParameter();
  return outcome;
}

}  // namespace tiven::run
