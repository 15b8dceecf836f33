// The simulation's samples on four worker threads against the same run on one: the results file
// byte for byte, the lives, statistics and fit of the evaluation, the streams and the records
// the run leaves, and what was drawn on the analysis plot. The problem: a history of 200 local
// stresses (level "Local E-P Stress", the stress-driven analysis) of the steel of the pass
// tests, whose peaks reach 780 MPa of a table that ends at 897 MPa, with Sf', K' and the load
// multiplier k drawn. With a C.O.V. of 0.15 on k (truncated at 0.5 and 1.5) some samples load
// the notch beyond the table, which is then enlarged; that scale stays for the samples after it
// on one thread, so those samples must come out the same on four.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>
#include <unistd.h>

#include "common/parallel/sample_share.h"
#include "tiven/engine/tests/pass_test_support.h"
#include "tiven/run/simulation_run.h"

namespace tiven::run {
namespace {

namespace fs = std::filesystem;
namespace slot = simulation::slot;

constexpr int kThreads = 4;

// A history of 200 points between -780 and 780 MPa: a fixed linear-congruential sequence, so
// that the loops nest in many ways.
std::vector<float> History() {
  std::vector<float> points;
  std::uint32_t x = 12345;
  for (int i = 0; i < 200; ++i) {
    x = x * 1103515245u + 12345u;
    const float magnitude = 100.0f + static_cast<float>((x >> 8) % 681u);  // 100..780
    points.push_back(i % 2 == 0 ? magnitude : -magnitude);
  }
  return points;
}

void Draw(simulation::NotchRandomVariables& rv, std::int16_t s, float cov, float low, float high) {
  rv.type[s] = simulation::distribution::kNormal;
  rv.a[s] = 1.0f;
  rv.b[s] = cov;
  rv.cov[s] = cov;
  rv.xMin[s] = low;
  rv.xMax[s] = high;
}

// `loadCov` is the C.O.V. of the load multiplier k (0.15 makes some samples enlarge the table).
State Problem(std::int16_t fast, std::int32_t samples, float loadCov = 0.15f,
              const char* inputKind = engine::kStressInput) {
  State s = engine::testing::HistoryState(History());
  s.problem.inputKind = inputKind;
  s.problem.runKind = engine::run_kind::kProbabilistic;
  auto& rv = s.randomVariables;
  rv.nominalKPrime = s.material.cyclicCoefficient;
  rv.nominalKt = s.notch.kt;
  rv.nominalScale = 1.0f;
  Draw(rv, slot::kStrengthCoefficient, 0.05f, 0.8f, 1.2f);
  Draw(rv, slot::kCyclicCoefficient, 0.05f, 0.8f, 1.2f);
  Draw(rv, slot::kLoadMultiplier, loadCov, 0.5f, 1.5f);
  rv.cyclicCoefficientType = rv.type[slot::kCyclicCoefficient];
  s.simulation.fastSimulation = fast;
  s.simulation.samplesRequested = samples;
  s.simulation.randomStart = 0;
  s.run.quickPassFactor = 1.0f;
  return s;
}

// Hooks that press "&Break" in the event pass after the progress of sample `breakAt` (never
// when negative), and count the progress shown.
class BreakingHooks final : public simulation::WindowlessNotchSimulationHooks {
 public:
  BreakingHooks(State& state, std::int32_t breakAt) : state_(state), breakAt_(breakAt) {}
  platform::runtime::Prompter& prompter() override { return prompter_; }
  void ShowSampleCount(std::int32_t count) override {
    due_ = breakAt_ >= 0 && state_.simulation.runSize - count - 1 == breakAt_;
  }
  void Yield() override {
    if (due_) state_.run.stopFlag = -1;
    due_ = false;
  }
  void DisableShowLast() override { showLastDisabled = true; }
  bool showLastDisabled = false;

 private:
  State& state_;
  std::int32_t breakAt_;
  bool due_ = false;
  platform::runtime::ScriptedPrompter prompter_;
};

// The engine's hooks of the run's own thread, counting its passes (each pass disables and
// enables "Print &Screen" once).
class CountingNotchHooks final : public engine::NullNotchHooks {
 public:
  void SetPrintScreenEnabled(bool enabled) override { passes += enabled ? 1 : 0; }
  int passes = 0;
};

struct RunTrace {
  State state;
  std::string file;
  bool showLastDisabled = false;
  int passesHere = 0;  // passes on the run's own thread
  // The analysis plot: every point and segment drawn, with its colour, and the pen, font and
  // current point it is left with.
  std::vector<std::array<double, 5>> plotDrawn;
  platform::draw::Font plotFont;
  platform::draw::PenState plotPen;
  double plotX = 0, plotY = 0;
};

// `split`: the run is one process of a split run.
RunTrace RunOn(State s, int threads, std::int32_t breakAt = -1,
               const common::parallel::SplitRun* split = nullptr) {
  const fs::path folder = fs::temp_directory_path() /
                          ("tiven_parallel_" + std::to_string(::getpid()) + "_" +
                           std::to_string(threads) + "_" +
                           std::to_string(split != nullptr ? split->share.part : 0));
  fs::remove_all(folder);
  fs::create_directories(folder);
  s.simulation.startFolder = folder.string() + "/";
  engine::testing::PassSurfaces surfaces;
  CountingNotchHooks engineHooks;
  BreakingHooks hooks(s, breakAt);
  RunSimulationNotch(s, hooks, surfaces.plot, surfaces.panel, nullptr, engineHooks, threads,
                     split);
  EXPECT_EQ(s.simulation.sampleCounter, 1);
  // Whatever drew on the plot between the phases left another pen and font; the samples of
  // phase 2 set theirs again.
  surfaces.plot.SetFontSize(12);
  surfaces.plot.SetDrawWidth(3);
  RunSimulationNotch(s, hooks, surfaces.plot, surfaces.panel, nullptr, engineHooks, threads,
                     split);
  RunTrace trace;
  trace.state = s;
  trace.showLastDisabled = hooks.showLastDisabled;
  trace.passesHere = engineHooks.passes;
  for (const auto& p : surfaces.plot.points()) {
    trace.plotDrawn.push_back({p.x, p.y, p.x, p.y, static_cast<double>(p.color)});
  }
  for (const auto& l : surfaces.plot.lines()) {
    trace.plotDrawn.push_back({l.x1, l.y1, l.x2, l.y2, static_cast<double>(l.color)});
  }
  trace.plotFont = surfaces.plot.GetFont();
  trace.plotPen = surfaces.plot.Pen();
  trace.plotX = surfaces.plot.CurrentX();
  trace.plotY = surfaces.plot.CurrentY();
  std::ifstream in(folder / simulation::kResultsFileName, std::ios::binary);
  trace.file.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove_all(folder);
  return trace;
}

// Every record a pass writes, as the sample shown last left it: the life and its figures, the
// curve table with its plot scales, the load sequence (its points: the local stresses and strains
// the plots draw, the damage of its cycles; and its figures), the loading and the run's figures.
// The samples before the last one hand over less than this; what the run ends with must still be
// the one-thread run's, field by field.
void ExpectSameRecordsOfThePass(const State& one, const State& four) {
  const auto& r1 = one.result;
  const auto& r4 = four.result;
  EXPECT_EQ(r4.life, r1.life);
  EXPECT_EQ(r4.infiniteFlag, r1.infiniteFlag);
  EXPECT_EQ(r4.lifeUnit, r1.lifeUnit);
  EXPECT_EQ(r4.cyclesPerBlock, r1.cyclesPerBlock);
  EXPECT_EQ(r4.largestCycleDamage, r1.largestCycleDamage);
  EXPECT_EQ(r4.damagePerBlock, r1.damagePerBlock);
  EXPECT_EQ(r4.referenceLife, r1.referenceLife);
  EXPECT_EQ(r4.fullReferenceLife, r1.fullReferenceLife);
  EXPECT_EQ(r4.quickReferenceLife, r1.quickReferenceLife);
  EXPECT_EQ(r4.masterLives, r1.masterLives);
  EXPECT_EQ(r4.masterParams, r1.masterParams);

  const auto& t1 = one.table;
  const auto& t4 = four.table;
  EXPECT_EQ(t4.workingModulus, t1.workingModulus);
  EXPECT_EQ(t4.workingCoefficient, t1.workingCoefficient);
  EXPECT_EQ(t4.st, t1.st);
  EXPECT_EQ(t4.et, t1.et);
  EXPECT_EQ(t4.dS, t1.dS);
  EXPECT_EQ(t4.de, t1.de);
  EXPECT_EQ(t4.c, t1.c);
  EXPECT_EQ(t4.m, t1.m);
  EXPECT_EQ(t4.n, t1.n);
  EXPECT_EQ(t4.tableScale, t1.tableScale);
  EXPECT_EQ(t4.deltaSt, t1.deltaSt);
  EXPECT_EQ(t4.branchYieldStress, t1.branchYieldStress);
  EXPECT_EQ(t4.sx, t1.sx);
  EXPECT_EQ(t4.sy, t1.sy);
  // Not the plot point x, y: each pass starts from where the pass before it left it, so on one
  // thread it wanders from sample to sample, and a worker's from its own samples. The passes of
  // the later samples draw nothing (the plots are compared above), and no analysis after the run
  // draws from it: each sets the origin again first.

  const auto& q1 = one.sequence;
  const auto& q4 = four.sequence;
  EXPECT_EQ(q4.seq, q1.seq);
  EXPECT_EQ(q4.savedHistory, q1.savedHistory);
  EXPECT_EQ(q4.sig, q1.sig);
  EXPECT_EQ(q4.eps, q1.eps);
  EXPECT_EQ(q4.dmg, q1.dmg);
  EXPECT_EQ(q4.cyc, q1.cyc);
  EXPECT_EQ(q4.pointCount, q1.pointCount);
  EXPECT_EQ(q4.savedPointCount, q1.savedPointCount);
  EXPECT_EQ(q4.sequenceCycles, q1.sequenceCycles);
  EXPECT_EQ(q4.countedCycles, q1.countedCycles);
  EXPECT_EQ(q4.smax, q1.smax);
  EXPECT_EQ(q4.smin, q1.smin);
  EXPECT_EQ(q4.levelsInUse, q1.levelsInUse);
  EXPECT_EQ(q4.firstLevelValue, q1.firstLevelValue);
  EXPECT_EQ(q4.firstLevelCycles, q1.firstLevelCycles);
  EXPECT_EQ(q4.dX, q1.dX);
  EXPECT_EQ(q4.direction, q1.direction);
  EXPECT_EQ(q4.target, q1.target);
  EXPECT_EQ(q4.excursionStress, q1.excursionStress);

  const auto& l1 = one.loading;
  const auto& l4 = four.loading;
  EXPECT_EQ(l4.scale, l1.scale);
  EXPECT_EQ(l4.range, l1.range);
  EXPECT_EQ(l4.base, l1.base);
  EXPECT_EQ(l4.rangeCode, l1.rangeCode);
  EXPECT_EQ(l4.levelCount, l1.levelCount);
  EXPECT_EQ(l4.levelValues, l1.levelValues);
  EXPECT_EQ(l4.levelCycles, l1.levelCycles);
  EXPECT_EQ(l4.historyPointsLoaded, l1.historyPointsLoaded);

  EXPECT_EQ(four.run.runMode, one.run.runMode);
  EXPECT_EQ(four.run.stepFlag, one.run.stepFlag);
  EXPECT_EQ(four.run.redrawFlag, one.run.redrawFlag);
  EXPECT_EQ(four.run.quickPassFactor, one.run.quickPassFactor);
  EXPECT_EQ(four.run.failure.failed(), one.run.failure.failed());
}

void ExpectSameRun(const RunTrace& one, const RunTrace& four) {
  EXPECT_FALSE(one.file.empty());
  EXPECT_EQ(four.file, one.file);
  const auto& a = one.state.simulation;
  const auto& b = four.state.simulation;
  EXPECT_EQ(b.sampleCounter, a.sampleCounter);
  EXPECT_EQ(b.lives, a.lives);
  EXPECT_EQ(b.status, a.status);
  EXPECT_EQ(b.mean, a.mean);
  EXPECT_EQ(b.standardDeviation, a.standardDeviation);
  EXPECT_EQ(b.cutOffLife, a.cutOffLife);
  EXPECT_EQ(b.cutOffCount, a.cutOffCount);
  EXPECT_EQ(b.fitA, a.fitA);
  EXPECT_EQ(b.fitB, a.fitB);
  EXPECT_EQ(b.binValue, a.binValue);
  EXPECT_EQ(b.binCount, a.binCount);
  EXPECT_EQ(b.binCumulative, a.binCumulative);
  EXPECT_EQ(four.showLastDisabled, one.showLastDisabled);
  EXPECT_FALSE(one.plotDrawn.empty());
  EXPECT_EQ(four.plotDrawn, one.plotDrawn);
  EXPECT_EQ(four.plotFont, one.plotFont);
  EXPECT_EQ(four.plotPen, one.plotPen);
  EXPECT_EQ(four.plotX, one.plotX);
  EXPECT_EQ(four.plotY, one.plotY);
  // The streams and the working inputs as the last sample left them.
  const auto& ra = one.state.randomVariables;
  const auto& rb = four.state.randomVariables;
  EXPECT_EQ(rb.seeds, ra.seeds);
  EXPECT_EQ(rb.storedUniform, ra.storedUniform);
  EXPECT_EQ(rb.lastUniform, ra.lastUniform);
  EXPECT_EQ(rb.loadMultiplier, ra.loadMultiplier);
  EXPECT_EQ(four.state.material.strengthCoefficient, one.state.material.strengthCoefficient);
  EXPECT_EQ(four.state.material.cyclicCoefficient, one.state.material.cyclicCoefficient);
  EXPECT_EQ(four.state.material.ductilityCoefficient, one.state.material.ductilityCoefficient);
  EXPECT_EQ(four.state.notch.kt, one.state.notch.kt);
  EXPECT_EQ(four.state.notch.residualStress, one.state.notch.residualStress);
  EXPECT_EQ(rb.currentSlot, ra.currentSlot);
  ExpectSameRecordsOfThePass(one.state, four.state);
}

// The points of a load sequence: what a sample's outputs hold of it when handed over.
std::size_t PointsOf(const engine::NotchLoadSequence& q) {
  return q.seq.size() + q.savedHistory.size() + q.sig.size() + q.eps.size() + q.dmg.size() +
         q.cyc.size();
}

TEST(ParallelSamples, FourThreadsWriteWhatOneThreadWrites) {
  struct Case {
    const char* name;
    std::int16_t fast;
    float loadCov;
    bool enlarged;     // the table scale above 1 at the end of the run on one thread
    int passesHere;    // on the run's own thread with four; -1: some
    const char* inputKind = engine::kStressInput;
  };
  const Case cases[] = {
      // Every sample after sample 0 on the workers.
      {"full analysis", 0, 0.02f, false, 1},
      // The samples that start from a table enlarged meanwhile are analysed again here.
      {"full analysis, the table enlarged", 0, 0.15f, true, -1},
      // The quick pass of every sample here: not worth handing over.
      {"Fast Simulation Algorithm", 1, 0.15f, true, 120},
      // The strain-driven analysis marks points on the plot in every sample, where the sample
      // before it ended: every sample here.
      {"strain-driven", 0, 0.02f, false, 120, engine::kStrainInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const State problem = Problem(c.fast, 120, c.loadCov, c.inputKind);
    const RunTrace one = RunOn(problem, 1);
    const RunTrace four = RunOn(problem, kThreads);
    EXPECT_EQ(one.state.simulation.sampleCounter, 120);
    EXPECT_EQ(one.state.simulation.status, 0);
    EXPECT_EQ(one.state.table.tableScale > 1.0f, c.enlarged);
    ExpectSameRun(one, four);
    EXPECT_EQ(one.passesHere, 120);
    if (c.passesHere >= 0) {
      EXPECT_EQ(four.passesHere, c.passesHere);
    }
  }
}

// "&Break" after the progress of sample 40, or of 41: the run ends with samples 0 to 40 (or 41),
// as on one thread; the samples the workers computed beyond it are dropped. Its file is the one a
// complete run of those samples leaves (N 41 or 42, the lives sorted, To), byte for byte. The
// workers take the samples in chunks of 3 (1-3, 4-6, ..., 40-42): the Break comes after the
// first sample of a chunk (40) or in its middle (41), and the run ends there all the same, the
// rest of the chunk dropped.
TEST(ParallelSamples, BreakKeepsTheFinishedSamplesInOrder) {
  const State problem = Problem(0, 120);
  State atPhaseTwo = problem;
  atPhaseTwo.simulation.runSize = 120;
  atPhaseTwo.simulation.sampleCounter = 1;
  ASSERT_EQ(simulation::SamplesPerChunk(atPhaseTwo, kThreads), 3);
  for (const std::int32_t breakAt : {40, 41}) {
    SCOPED_TRACE("Break after sample " + std::to_string(breakAt));
    const RunTrace one = RunOn(problem, 1, breakAt);
    const RunTrace four = RunOn(problem, kThreads, breakAt);
    EXPECT_EQ(one.state.simulation.sampleCounter, breakAt + 1);
    EXPECT_TRUE(one.showLastDisabled);
    ExpectSameRun(one, four);
    const RunTrace complete = RunOn(Problem(0, breakAt + 1), 1, -1);
    ASSERT_EQ(complete.state.simulation.sampleCounter, breakAt + 1);
    EXPECT_FALSE(four.file.empty());
    EXPECT_TRUE(four.file == complete.file)
        << "the stopped file is not the file of a complete run of its samples";
  }
}

// The problem run as the `parts` processes of a split run, one after the other in this
// process: processes parts - 1 to 1 first (their gather keeps what they hand over and returns
// nothing; they write no file), then process 0, whose gather returns them all and whose run is
// returned. Process `breakPart` presses "&Break" after the progress of its sample `breakAt`. The
// samples are dealt in chunks of `chunk` in turn from the last chunk.
RunTrace RunSplit(const State& problem, int parts, int threads, int breakPart = -1,
                  std::int32_t breakAt = -1, std::int32_t chunk = 1) {
  std::vector<common::parallel::ShareOutcome> outcomes(static_cast<std::size_t>(parts));
  RunTrace first;
  for (int part = parts - 1; part >= 0; --part) {
    SCOPED_TRACE("process " + std::to_string(part));
    int gathers = 0;
    const common::parallel::SplitRun split{
        {part, parts}, [&](const common::parallel::ShareOutcome& mine) {
          ++gathers;
          outcomes[static_cast<std::size_t>(part)] = mine;
          return part == 0 ? outcomes : std::vector<common::parallel::ShareOutcome>{};
        },
        [part, parts, chunk](std::int32_t first, std::int32_t end) {
          return std::make_unique<common::parallel::DealtInTurn>(
              common::parallel::SampleShare{part, parts}, first, end, chunk);
        }};
    RunTrace trace = RunOn(problem, threads, part == breakPart ? breakAt : -1, &split);
    EXPECT_EQ(gathers, 1);
    if (part > 0) {
      EXPECT_TRUE(trace.file.empty());
    } else {
      first = std::move(trace);
    }
  }
  return first;
}

// Split over two and three processes of one and two threads, the first process writes the
// results file of the run on one process and is left with its lives, statistics, streams and
// records; where some samples enlarge the table, a sample whose process had not analysed the
// sample before it is analysed again on the first process from the scale that sample left. The
// samples dealt one at a time, and in chunks of 7 (a chunk's samples follow one another on one
// process; the sample after a chunk's last does not).
TEST(SplitSamples, TheFirstProcessWritesAndLeavesWhatOneProcessDoes) {
  for (const float loadCov : {0.02f, 0.15f}) {
    SCOPED_TRACE(loadCov);
    const State problem = Problem(0, 60, loadCov);
    const RunTrace one = RunOn(problem, 1);
    EXPECT_EQ(one.state.simulation.sampleCounter, 60);
    EXPECT_EQ(one.state.table.tableScale > 1.0f, loadCov > 0.1f);
    for (const int parts : {2, 3}) {
      for (const int threads : {1, 2}) {
        for (const std::int32_t chunk : {1, 7}) {
          SCOPED_TRACE(std::to_string(parts) + " processes of " + std::to_string(threads) +
                       " threads, chunks of " + std::to_string(chunk));
          ExpectSameRun(one, RunSplit(problem, parts, threads, -1, -1, chunk));
        }
      }
    }
  }
}

// Of three processes over 120 samples, process 1 (samples 1, 4, ..., 118) is stopped after its
// sample 40: its first unfinished sample is 43, and the first process writes samples 0 to 42,
// the file and records of a one-process run broken after sample 42.
TEST(SplitSamples, AProcessStoppedEndsTheFileBeforeItsFirstUnfinishedSample) {
  const State problem = Problem(0, 120);
  const RunTrace one = RunOn(problem, 1, 42);
  const RunTrace split = RunSplit(problem, 3, 2, 1, 40);
  EXPECT_EQ(one.state.simulation.sampleCounter, 43);
  ExpectSameRun(one, split);
}

// Chunks of 7 over three processes and 120 samples: process 1 has samples 1-7, 22-28, 43-49,
// ... and is stopped after sample 45, in the middle of a chunk; the others finish theirs (the
// chunks after 45 too). The first process writes samples 0 to 45, as a one-process run broken
// after sample 45.
TEST(SplitSamples, AProcessStoppedInAChunkEndsTheFileAtItsFirstUnfinishedSample) {
  const State problem = Problem(0, 120);
  const RunTrace one = RunOn(problem, 1, 45);
  const RunTrace split = RunSplit(problem, 3, 2, 1, 45, 7);
  EXPECT_EQ(one.state.simulation.sampleCounter, 46);
  ExpectSameRun(one, split);
}

// The samples on four threads hand over the points of the sample the run ends with only (the one
// shown): the most points on their way from the workers at once are one sample's, however many
// samples (120) the ring holds ahead (all of them here), in a complete run and in one broken
// after sample 40 (whose last sample taken is analysed again for its points, as the records
// compared with one thread's show).
TEST(ParallelSamples, OnlyTheSampleShownHandsItsPointsOver) {
  for (const std::int32_t breakAt : {-1, 40}) {
    SCOPED_TRACE(breakAt < 0 ? "complete run" : "broken after sample 40");
    const State problem = Problem(0, 120, 0.02f);
    const RunTrace one = RunOn(problem, 1, breakAt);
    const RunTrace four = RunOn(problem, kThreads, breakAt);
    const std::size_t most = simulation::MostPointsHandedOver();
    const std::size_t sample = PointsOf(four.state.sequence);
    ASSERT_GT(sample, 400u) << "a sample of a 200-point history holds too few points";
    EXPECT_LE(most, sample) << "more than one sample's points were held on their way over";
    if (breakAt < 0) {
      EXPECT_EQ(most, sample) << "the last sample did not hand its points over";
    }
    ExpectSameRun(one, four);
  }
}

// TIVEN_THREADS sets the count; without it, one thread per processor of the affinity mask.
TEST(ParallelSamples, ThreadCountFromTheEnvironment) {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
  const int cores = CPU_COUNT(&mask);
  const char* saved = std::getenv("TIVEN_THREADS");
  const std::string kept = saved != nullptr ? saved : "";
  setenv("TIVEN_THREADS", "3", 1);
  EXPECT_EQ(SimulationThreadCount(), 3);
  unsetenv("TIVEN_THREADS");
  EXPECT_EQ(SimulationThreadCount(), cores);
  if (saved != nullptr) setenv("TIVEN_THREADS", kept.c_str(), 1);
}

}  // namespace
}  // namespace tiven::run
