// The notch simulation driven with the engine's analysis pass: what "O&K" of "MCS Options"
// (phase 1) and "&Continue" of the analysis window (phase 2) call in the program.
//
// The driver itself (tiven/simulation) takes the pass as a callable so that it does not link
// the engine, which links the simulation; this folder links both.
#pragma once

#include "platform/draw/draw_target.h"
#include "platform/runtime/print_line.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/simulation/notch_simulation_driver.h"
#include "tiven/state.h"

namespace tiven::run {

// The analysis pass of one sample: RunNotchAnalysis on the analysis plot `plot` (pic_master)
// and the input panel `panel` (pic_master1), with the control output `controlOutput` (null
// when there is none) and the engine's window hooks. A pass whose cyclic curve cannot be
// tabulated reports false (the user has been told) and the run ends as a stopped run. The
// targets and hooks must outlive the returned callable.
simulation::NotchAnalysisPass EngineAnalysisPass(platform::draw::DrawTarget& plot,
                                                 platform::draw::DrawTarget& panel,
                                                 platform::runtime::PrintLine* controlOutput,
                                                 engine::NotchHooks& engineHooks);

// RunSimulationNotch with the engine's pass.
void RunSimulationNotch(State& state, simulation::NotchSimulationHooks& hooks,
                        platform::draw::DrawTarget& plot, platform::draw::DrawTarget& panel,
                        platform::runtime::PrintLine* controlOutput,
                        engine::NotchHooks& engineHooks);

}  // namespace tiven::run
