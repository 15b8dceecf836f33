// The run driver: the entry of every analysis. A deterministic run is one analysis pass with the
// nominal inputs. A probabilistic run is a Monte Carlo simulation of N samples: sample 0 is the
// nominal reference pass, every later sample draws the random variables, applies them to the
// nominal values, makes one pass and writes one value to the simulation result file
// ("zp4pl.res" in the work folder); a complete run is then evaluated (EvaluateMcsResults,
// BuildResultHistogram) and the results page shown.
//
// Working and nominal values are held apart: the inputs write only the nominal ones
// (FcgMaterialData C, n, Kc, delta Kth and K'; McsState ai, a/c0, af, k; the weld Kt of the
// committed joint), the driver only the working ones (WorkingGrowthConstants, CrackSizeInputs,
// the K' and weld Kt and k in use). Every deterministic run and every sample 0 starts from the
// nominal values, so no run depends on what a previous one left behind.
//
// Slots and the working values they set, in the order they are set: 2 n, 1 C (type -1: C =
// 10^(A + B n) with the working n), 4 delta Kth, then the effective growth constants (targets
// 1 and 2), 3 Kc, 6 weld Kt (welded joints 2 to 5; a drawn Kt below 1 becomes 1), 9 k, 5 K'
// (only with "KQ"), 7 ai, 8 a/c0 (plate cracks 1 and 5 and two-point cylinder cracks; any
// other crack keeps the nominal a/c0).
//
// The driver issues no window command: it reports the run's events (started, each sample done,
// the reference result, the samples over, the end with its outcome, the results evaluated) to
// one RunEvents (run_events.h), which the window answers with its own commands; the pass
// reports through the hooks. Messages go through hooks.prompter(), titled "MCS Simulation":
//  - "Sorry, Insufficient number of random variables." when sample 0 of a simulation finds no
//    random variable that counts for the target (C and n count for target 1 only, a/c for
//    targets 1 and 3, delta Kth never, the dependent C never); no pass is made and the result
//    file is closed with only its header (so that "Show &Last" cannot show the previous
//    problem's results); the run is refused (RunFailureKind::kRefused; RunEnd::kRefused is
//    reported before the message, which a window shows with "MCS Options" closed);
//  - a draw that finds no value within its slot's Xmin and Xmax, or a dependent C that is not a
//    finite number, stops the run with a message naming the variable, the run refused;
//  - a result file that cannot be written: its message, the run's failure kUnwritable.
// Why a run gave no result is kept in RunState::failure (cleared at the start of every run; the
// engine records its own: refused inputs, a results-file write, an error that stopped a pass).
// A simulation that failed (but for the first case above) does not replace the previous
// result file: its unfinished file goes, the last one stays.
// A run broken by "&Brake" or the data box's Break (the break flag, polled after every sample)
// keeps the values of the samples finished and the reference value, disables "Show &Last" and
// is not evaluated. A pass cut short (RunState::passCut: the Break seen inside the pass, its
// inputs refused, an error) is not a finished sample: its crack and cycles are written
// nowhere, and a cut or refused sample 0 takes no reference result (no "Reference Life"
// caption, no Break button, reference value 0).
#pragma once

#include <string>

#include <cstddef>
#include <cstdint>

#include <functional>
#include <string>

#include "common/parallel/sample_share.h"
#include "kavro/run/run_events.h"
#include "kavro/engine/hooks.h"
#include "kavro/records/mcs_state.h"
#include "kavro/state.h"

namespace kavro::run {

inline constexpr char kInsufficientRandomVariables[] =
    "Sorry, Insufficient number of random variables.";

// One analysis pass of the committed problem with the working values (the engine's
// RunAnalysisPass; tests pass their own).
using AnalysisPass = std::function<void(State&, engine::EngineHooks&)>;

// The driver with the pass given. With `threads` above 1 the integrated samples after the
// reference sample of a crack-growth life (without the fast simulation algorithm and without
// "KQ") run on that many worker threads (see SamplePool in the source), each pass on its own
// copy of the state with hooks that touch no window, so the pass must be safe to run on
// several threads at once; the result file and everything shown are those of one thread. On
// one thread those samples run in groups (SampleGroupSize below), each pass too on a copy of
// the state with hooks that touch no window but whose Yield runs the windows' event pass.
// Other simulations, whose samples take microseconds, run on one thread whatever the count.
//
// With `split` (common/parallel/sample_share.h) over more than one process, a simulation whose
// samples run on workers (SplitsSamples) integrates on this process only the samples of its
// share: every process runs the reference sample 0 and draws every sample in order, integrates
// its own samples on `threads` worker threads, and hands their values to split->gather once. The
// first process then takes every sample in order and writes the result file and evaluates the
// run as one process does (the file is that of a one-process run); the others write nothing and
// end there. A run stopped on some process (Break, a cut pass) keeps the samples before the
// first sample a process did not finish. Any other run ignores `split` (run it on the first
// process only).
//
// `events` hears the run's events (run_events.h): the window that started it. Without it no
// one does (the batch command, the Python module, a probe).
void RunSimulation(State& state, engine::EngineHooks& hooks, RunEvents& events,
                   const AnalysisPass& pass, int threads = 1,
                   const common::parallel::SplitRun* split = nullptr);
void RunSimulation(State& state, engine::EngineHooks& hooks, const AnalysisPass& pass,
                   int threads = 1, const common::parallel::SplitRun* split = nullptr);

// Whether RunSimulation splits the samples of the committed problem over processes: a
// probabilistic run whose samples are integrated lives (see above).
bool SplitsSamples(const State& state);

// The values (doubles) a sample of a split run hands to the first process: its value, and
// whether it is a single's.
inline constexpr int kSplitSampleWords = 2;

// The engine's RunAnalysisPass as a pass.
AnalysisPass EngineAnalysisPass();

// The samples a worker thread integrates together (1 to kMostSampleGroupSize): with more than
// one, each worker of the pool above (and a one-thread run on its own thread) claims a share of
// samples at once (one to four groups' worth, so that the threads still end close together)
// and runs their passes on its thread with
// their cycle-by-cycle loops in lockstep (engine/lockstep.h), that many at a time, whose quiet
// cycles go through the lane together (engine/cycle_lane.h), which fills the latency of one
// sample's chain of arithmetic with the others' work; a sample that ends gives its place to the
// next of the share at once. Every sample computes exactly as alone, so the result file is byte
// for byte the same whatever the size and the share (a pass that does not reach the engine's
// cycle-by-cycle loop runs as alone, before the next of its group starts). A one-thread run
// (`threads` 1, not split) integrates its groups on the run's own thread, the windows' event
// pass run from the passes' Yield, so that a Break stops it as it stops one sample at a time: the
// samples finished before the first one the Break cut are written, in order, and no more; with
// a size of 1 its samples run one at a time in the run's loop.
// Process-wide; at start the environment variable KAVRO_SAMPLE_GROUP when it holds 1 to
// kMostSampleGroupSize, else kDefaultSampleGroupSize; SetSampleGroupSize holds the size to
// 1..kMostSampleGroupSize.
inline constexpr int kMostSampleGroupSize = 4;
// Measured on 100 samples of a centre crack under a two-level block (record 3 of examples/),
// cycle by cycle (bench/windowed_run_bench.cpp), at a load of 3.7 to 4.8, in processor time a
// sample against every cycle through CycleStep one sample at a time: with the quiet cycles of a
// group interleaved in the lane (engine/cycle_lane.h), groups of 2 took 0.61 on 2 threads and
// 0.57 on 8, groups of 4 0.56 and 0.51, one sample at a time in the lane 0.94 and 0.87; on 8
// threads groups of 2 and of 4 took the same wall time (0.68 s). On one thread, the run's own
// (load 18 to 26, two runs), groups of 2 took 0.61 and 0.64, of 4 0.54 and 0.56, of one sample
// at a time in the lane.
// (Before the lane the steps of a group alternated whole, and groups gained nothing once the
// cube was formed without pow: a step is some hundreds of instructions, more than the
// processor looks ahead.) By default groups of
// 2: the samples of a group are taken back together, so larger groups show the samples in
// coarser bursts and leave threads idle when a run has few samples, for little more gain.
inline constexpr int kDefaultSampleGroupSize = 2;
int SampleGroupSize();
void SetSampleGroupSize(int size);

// The groups of samples a worker of the pool claims at once at the most (its share, a whole
// number of groups: see SampleGroupSize above).
inline constexpr int kMostGroupsInAShare = 4;

// The memory the analysis of a history of `points` points takes, in bytes, at the most. Each
// copy of the state holds the history four times over, 4 bytes a point each: its points as the
// pass rearranges them, the pristine copy the pass puts back, and the two rainflow cycle tables
// (range and mean), 16 bytes a point, counted 20 with a margin. A single analysis holds two
// copies: the job's state and the copy the reference pass of the default write frequency runs
// on (run/write_frequency.h); the import of a measured signal before it holds no more (its
// turning points and the job's copy). A Monte Carlo run (`simulation`) holds one copy's worth
// more: the history as read and its rainflow count shared by the samples (engine
// ExpandedLoading, 8 bytes a point, and the count's 4 while it counts). On a pool of `threads`
// threads (more than one) each worker holds besides a copy for each sample whose pass it has
// open at once: every sample of its share when `group` (SampleGroupSize()) is more than one
// (kMostGroupsInAShare groups, their passes nested in lockstep, engine/lockstep.h), else one; a
// Monte Carlo run on one thread in groups (`group` above 1) holds one such share.
// Measured (kavro-batch, a history of 10^6 turning points, peak resident set): 48 MB one
// analysis (19 MB for 10^4 points), 60 MB a Monte Carlo run on one thread, 1.06 GB on 8
// threads in groups of 2 with shares of 8 samples (66 copies). Past 2^64 the largest count.
std::uint64_t HistoryAnalysisBytes(std::int64_t points, int threads, int group,
                                   bool simulation);

// Why a run is refused before it starts when its history needs more than `available` bytes
// (0: not known, nothing refused), in the words of platform::runtime::HistoryTooLongText, on
// `threads` threads (those of a Monte Carlo run; 1 for a single analysis); empty when it fits
// or the loading is no history. The history's points are the loading's, or `points` when given
// (a signal counted but not held, MostHistoryPoints).
std::string HistoryMemoryRefusal(const State& state, int threads, std::uint64_t available);
std::string HistoryMemoryRefusal(const State& state, std::int64_t points, int threads,
                                 std::uint64_t available);

// The most points of a history whose analysis fits in `available` bytes on `threads` threads
// (as HistoryMemoryRefusal counts them), so that a signal of more can be refused by its count
// before its points are held; 0 when `available` is not known (0) or the loading is no history:
// no limit.
std::size_t MostHistoryPoints(const State& state, int threads, std::uint64_t available);

// The driver with the engine's RunAnalysisPass on SimulationThreadCount() threads.
void RunSimulation(State& state, engine::EngineHooks& hooks, RunEvents& events);
void RunSimulation(State& state, engine::EngineHooks& hooks);

// The caption of a simulation's reference crack or crack size in the display units in force:
// "Reference Crack:   afo = 1.234 [mm]".
std::string ReferenceCrackCaption(const State& state, double size);

// The threads of a simulation: the environment variable KAVRO_THREADS when it holds a whole
// number of at least 1 (KAVRO_THREADS=1 runs every sample on the run's own thread), else one
// per processor the process may run on (its affinity mask: 1 under `taskset -c 0`).
int SimulationThreadCount();

// The seed offset of "Random Start": s x r x 10 in single precision, with s the seconds of the
// time of day (0 to 59) and r the next number (0 < r < 1) of mcs.randomStartStream.
float RandomStartOffset(simulation::McsState& mcs, int seconds);

// The number of random variables that count for the committed problem (see above).
int CountRandomVariables(const State& state);

}  // namespace kavro::run
