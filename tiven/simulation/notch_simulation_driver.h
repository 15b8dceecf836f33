// The two-phase driver of a probabilistic notch run. The first call (from "O&K" of "MCS
// Options") prepares the run, opens the results file "zp2pl.res" in the start folder and writes
// its header, analyses sample 0 with the nominal inputs, shows the reference life To and
// returns with the file open. The second call (from "&Continue" of the analysis window)
// analyses samples 1 to N-1 with Sf', ef', K', k, Kt and Sr drawn from their distributions,
// writes one life per sample, then To; a complete run is evaluated, its histogram and fit
// built and the results page opened.
//
// The analysis pass is passed in: the program passes the notch-analysis pass of the engine
// bound to its windows (tiven/run/simulation_run.h), tests a fake that sets the life.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "common/parallel/sample_share.h"
#include "tiven/simulation/notch_results_file.h"
#include "tiven/simulation/notch_simulation_hooks.h"

namespace tiven {
struct State;
}

namespace tiven::simulation {

// The values (doubles) a sample of a split run hands to the first process: its life as the
// pass left it, and the table scale it started from and left.
inline constexpr int kSplitSampleWords = 3;

// One analysis pass of the current sample: reads the working inputs (Sf', ef', K' of the
// material, Kt and Sr of the notch, kMCS), the run kind, the sample counter and the options, and
// leaves the life of the sample in blocks in NotchLifeResult (at sample 0 also the full and
// quick reference lives and To; 1E+30 and the infinite flag for no damage). Returns false when
// the pass could not analyse (the user has been told); the run then ends as a stopped run.
using NotchAnalysisPass = std::function<bool(State&)>;

// The analysis pass of a sample on a worker thread, on the worker's own copy of the state,
// touching no window. Returns false when the sample must be analysed again on the run's own
// thread with the NotchAnalysisPass (it failed, asked or told the user something, or drew).
using NotchWorkerPass = std::function<bool(State&)>;
// Makes the pass of one worker thread (called on that thread); empty when the samples of the
// run must all run on the run's own thread.
using NotchWorkerPasses = std::function<NotchWorkerPass()>;

// Call 1 (sample counter not 1) runs phase 1; call 2 (sample counter 1) runs phase 2. The
// caller of phase 1 has set the load factor of NotchRunState to 1.
//
// A draw whose truncation limits Xmin and Xmax no value meets stops the run before the pass of
// that sample, with "Sorry, no value of the random variable <name> lies within its limits
// <Xmin> and <Xmax>." (exclamation icon, title "MCS Simulation"); the run then ends as a run
// stopped with "&Break" (the lives so far and To written, "Show &Last" disabled). A run that
// ends at sample 1 (stopped, or its pass failed) leaves the sample counter at 0, so that the
// next call starts a new run.
//
// With `threads` above 1 and worker passes given, the samples of phase 2 run on that many
// worker threads: this thread draws every sample's inputs in sample order from the streams,
// each worker analyses its samples on its own copy of the state, and the samples are taken
// back, shown and written here in sample order, so that the results file, the records and
// what the windows show are those of a run on one thread. "&Break" ends the run after the
// sample in progress, as on one thread; the samples computed ahead of it are dropped.
//
// With `split` (common/parallel/sample_share.h) over more than one process, phase 2 runs only
// the chunks of samples dealt to this process as it asks for them, on `threads` worker threads
// (worker passes must be given): every process runs phase 1 (sample 0) and draws every sample
// in order up to each sample dealt to it; each hands its lives (with the table scale each
// sample started from and left) to split->gather once in phase 2, and the first process takes
// every sample in order, analysing again a sample whose table scale differs from the one the
// sample before it left, and writes the results file and evaluates the run as one process does.
// A process after the first opens no results file (phase 1) and ends after the gather. A run
// stopped on some process keeps the samples before the first sample that no process finished.
// Without worker passes phase 2 gathers nothing and runs on the first process alone.
void RunSimulationNotch(State& state, NotchSimulationHooks& hooks, const NotchAnalysisPass& pass,
                        const NotchWorkerPasses& workerPasses = {}, int threads = 1,
                        const common::parallel::SplitRun* split = nullptr);

// The samples of phase 2 that a worker thread takes at once, of a run on `threads` threads as
// the state stands at the start of phase 2: as many as make some 16000 points of the load
// sequence (1 to 512), and no more than leave each thread eight chunks of the samples to run, so
// that the threads end together.
int SamplesPerChunk(const State& state, int threads);

// The most points of load sequences (history points, local stresses and strains, cycle damage
// and counts) that the samples of the last phase 2 on worker threads held at once on their way
// from a worker to the run's own thread (in this process): only the sample the run ends with
// hands its points over, so one sample's at most, whatever the count of samples and threads.
std::size_t MostPointsHandedOver();

// The header that phase 1 writes, from the current records: the loading summary (Smax, Smin,
// count, cycles per block) as the run uses it, the notch, material and random-variable settings.
NotchResultsHeader RunResultsHeader(const State& state, const std::string& subject,
                                    const std::string& meanStressRemark);

// The mean-stress remark the results file writes (RunResultsHeader): the selected loading's
// (such as "DMSE(-)  ") for a spectrum whose record also has a history, else empty.
std::string RunMeanStressRemark(const State& state);

// The caption of the Result label after sample 0: "Reference Life   To = " and the life in the
// current life unit (format "0.0###E+##") with the unit's text, or
// "Reference Life   To = Infinite..." for an infinite life.
std::string ReferenceLifeCaption(const State& state, float blockDuration);

}  // namespace tiven::simulation
