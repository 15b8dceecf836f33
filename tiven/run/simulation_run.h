// The notch simulation driven with the engine's analysis pass: what "O&K" of "MCS Options"
// (phase 1) and "&Continue" of the analysis window (phase 2) call in the program.
//
// The driver itself (tiven/simulation) takes the pass as a callable so that it does not link
// the engine, which links the simulation; this folder links both.
#pragma once

#include "common/parallel/sample_share.h"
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

// The engine's pass on a worker thread, for the samples of a simulation whose later samples
// draw nothing and write no control output (see SamplesRunOnWorkers), or an empty maker when
// the samples of this run must all run on the run's own thread. Each worker analyses on
// pictures of its own, set up as `plot` and `panel` are now, with hooks that touch no window;
// a pass that draws, asks or tells the user anything, or fails, is analysed again on the run's
// own thread. The pictures must outlive the run.
simulation::NotchWorkerPasses EngineWorkerPasses(const State& state,
                                                 platform::draw::DrawTarget& plot,
                                                 platform::draw::DrawTarget& panel,
                                                 platform::runtime::PrintLine* controlOutput,
                                                 engine::NotchHooks& engineHooks);

// Whether the later samples of the run may run on worker threads: those of the full analysis
// (not the Fast Simulation Algorithm, whose quick constant-amplitude pass takes microseconds,
// less than handing a sample over) of a history or a spectrum, stress-driven (the
// strain-driven analysis marks points on the analysis plot in every sample, at places that
// follow from where the sample before it ended), with no control output.
bool SamplesRunOnWorkers(const State& state, const platform::runtime::PrintLine* controlOutput,
                         const engine::NotchHooks& engineHooks);

// The threads of a simulation: the environment variable TIVEN_THREADS when it holds a whole
// number of at least 1 (TIVEN_THREADS=1 runs every sample on the run's own thread), else one
// per processor the process may run on (its affinity mask: 1 under `taskset -c 0`).
int SimulationThreadCount();

// RunSimulationNotch with the engine's pass, on `threads` threads (SimulationThreadCount()
// when 0). With `split` over more than one process (a batch run under mpirun), phase 2 of a run
// whose samples may run on workers (SamplesRunOnWorkers) is split over the processes as
// simulation::RunSimulationNotch describes, on as many threads each, one too; any other run
// goes on on the first process alone (run it there only). Pass the same split to both phases.
void RunSimulationNotch(State& state, simulation::NotchSimulationHooks& hooks,
                        platform::draw::DrawTarget& plot, platform::draw::DrawTarget& panel,
                        platform::runtime::PrintLine* controlOutput,
                        engine::NotchHooks& engineHooks, int threads = 0,
                        const common::parallel::SplitRun* split = nullptr);

}  // namespace tiven::run
