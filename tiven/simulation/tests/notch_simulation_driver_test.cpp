// The two-phase driver with a fake analysis pass that records the inputs of every sample and
// gives a life from the sample's Sf'. The expected Sf' of the first samples were worked out by
// hand from the Sf' stream (seed constant 16653435, Random Start off) and the uniform transform
// over the slot's limits.
#include "tiven/simulation/notch_simulation_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tiven/simulation/notch_evaluation.h"
#include "tiven/simulation/notch_results_file.h"
#include "tiven/simulation/target_reliability.h"
#include "tiven/simulation/tests/test_support.h"
#include "tiven/state.h"

namespace tiven::simulation {
namespace {

using platform::runtime::ScriptedPrompter;
using testing::CrLfLines;
using testing::ReadBytes;
using testing::ScratchFolder;

struct SampleInputs {
  std::int32_t counter;
  float sf, ef, kPrime, kt, k, sr;
};

// Records the inputs of each pass; the life is Sf' - 820 blocks, 1 below 821 (written as 0).
struct FakePass {
  std::vector<SampleInputs> seen;
  bool infiniteReference = false;
  bool allInfinite = false;  // every sample a run-out
  int failAt = -1;  // the pass number that reports a failure

  NotchAnalysisPass Bind() {
    return [this](State& s) {
      seen.push_back({s.simulation.sampleCounter, s.material.strengthCoefficient,
                      s.material.ductilityCoefficient, s.material.cyclicCoefficient, s.notch.kt,
                      s.randomVariables.loadMultiplier, s.notch.residualStress});
      if (static_cast<int>(seen.size()) - 1 == failAt) return false;
      auto& r = s.result;
      if ((s.simulation.sampleCounter == 0 && infiniteReference) || allInfinite) {
        r.life = 1e30f;
        r.infiniteFlag = 1;
        return true;
      }
      r.infiniteFlag = 0;
      r.life = std::max(1.0f, s.material.strengthCoefficient - 820.0f);
      if (s.simulation.sampleCounter == 0) {
        r.fullReferenceLife = r.life;
        r.quickReferenceLife = 0.9f * r.life;
      }
      return true;
    };
  }
};

class RecordingHooks : public WindowlessNotchSimulationHooks {
 public:
  platform::runtime::Prompter& prompter() override { return prompter_; }
  void Yield() override {
    ++yields;
    if (onYield) onYield();
  }
  void SetFitCaption(const std::string& caption) override { events.push_back("fit " + caption); }
  void ShowAnalysisWindow() override { events.push_back("analysis window"); }
  void ShowSampleCount(std::int32_t count) override { counts.push_back(count); }
  void ShowReferenceLife(const std::string& caption) override { events.push_back(caption); }
  void RunRefused() override { events.push_back("refused"); }
  void RunEnded() override { events.push_back("ended"); }
  void DisableShowLast() override { events.push_back("show last off"); }
  void ShowResults() override { events.push_back("results"); }
  void RunFinished() override { events.push_back("finished"); }
  std::string Subject() const override { return "Driver, subject"; }
  bool KeepsFailedRunFile() const override { return keepsFailedRunFile; }
  int TimeOfDaySeconds() override { return 42; }
  double PlatformUniform() override { return 0.25; }

  ScriptedPrompter& scripted() { return prompter_; }
  std::vector<std::string> events;
  std::vector<std::int32_t> counts;
  int yields = 0;
  std::function<void()> onYield;
  bool keepsFailedRunFile = true;  // as the windows keep it

 private:
  ScriptedPrompter prompter_;
};

// A probabilistic single case, constant amplitude, with Sf' uniform over 0.8 to 1.2 of its
// nominal 1000 and everything else at its nominal value.
State SimulationState(const ScratchFolder& folder, std::int32_t samples = 100) {
  State state;
  state.problem.runKind = engine::run_kind::kProbabilistic;
  state.problem.loadingKind = engine::loading_kind::kConstant;
  state.problem.levelTag = "Nom-SS/";
  state.problem.planeTag = "PSS/";
  state.problem.localRuleTag = "Neuber/";
  state.problem.meanStressTag = "Morrow";
  state.loading.title = "Constant amplitude";
  state.loading.range = 200;
  state.loading.base = 10;
  state.loading.rangeCode = databases::range_code::kAboutMean;
  state.material.name = "Steel";
  state.material.cyclicExponent = 0.2f;
  auto& rv = state.randomVariables;
  rv.nominalStrengthCoefficient = 1000;
  rv.nominalDuctilityCoefficient = 0.25f;
  rv.nominalKPrime = 1100;
  rv.nominalKt = 2.5f;
  rv.nominalScale = 1.0f;
  rv.nominalResidualStress = 0;
  rv.type[slot::kStrengthCoefficient] = distribution::kUniform;
  rv.xMin[slot::kStrengthCoefficient] = 0.8f;
  rv.xMax[slot::kStrengthCoefficient] = 1.2f;
  auto& sim = state.simulation;
  sim.samplesRequested = samples;
  sim.randomStart = 0;
  sim.startFolder = folder.Prefix();
  state.result.lifeUnit = engine::life_unit::kBlocks;
  state.result.referenceLife = 123;  // left by an earlier run
  return state;
}

TEST(RunSimulationNotch, PhaseOneAnalysesTheReferenceSampleAndStops) {
  ScratchFolder folder;
  State state = SimulationState(folder);
  FakePass pass;
  RecordingHooks hooks;
  RunSimulationNotch(state, hooks, pass.Bind());

  ASSERT_EQ(pass.seen.size(), 1u);
  const SampleInputs& s0 = pass.seen[0];
  EXPECT_EQ(s0.counter, 0);
  EXPECT_EQ(s0.sf, 1000.0f);  // nominal values at sample 0
  EXPECT_EQ(s0.ef, 0.25f);
  EXPECT_EQ(s0.kPrime, 1100.0f);
  EXPECT_EQ(s0.kt, 2.5f);
  EXPECT_EQ(s0.k, 1.0f);
  EXPECT_EQ(state.simulation.sampleCounter, 1);
  EXPECT_EQ(state.simulation.randomVariableCount, 1);
  EXPECT_EQ(state.result.referenceLife, 180.0f);        // To := the full reference life
  EXPECT_EQ(state.simulation.targetReliability, 0.99);  // N 100
  EXPECT_EQ(state.simulation.runSize, 100);
  EXPECT_EQ(state.simulation.resultsPath, folder.File("zp2pl.res"));
  EXPECT_TRUE(state.simulation.resultsWriter) << "the results file stays open";
  EXPECT_FALSE(std::filesystem::exists(folder.File("zp2pl.res")))
      << "the file takes its name when the run closes it";
  const std::vector<std::string> events = {"fit Fit:  No Fit", "analysis window",
                                           "Reference Life   To = 1.8E+2 [blk] "};
  EXPECT_EQ(hooks.events, events);
  EXPECT_EQ(hooks.counts, std::vector<std::int32_t>{99});
  // Constant amplitude with range 200 about the mean 10.
  EXPECT_EQ(state.sequence.smax, 110.0f);
  EXPECT_EQ(state.sequence.smin, -90.0f);
  EXPECT_EQ(state.result.cyclesPerBlock, 1);
}

TEST(RunSimulationNotch, PhaseTwoRunsTheSamplesWritesEvaluatesAndShows) {
  ScratchFolder folder;
  State state = SimulationState(folder);
  FakePass pass;
  RecordingHooks hooks;
  RunSimulationNotch(state, hooks, pass.Bind());
  hooks.events.clear();
  RunSimulationNotch(state, hooks, pass.Bind());

  ASSERT_EQ(pass.seen.size(), 100u);
  // Sf' from the stream: u1, 1 - u1, u2, 1 - u2 over 0.8 to 1.2.
  const float sf[] = {934.3727416992188f, 1065.6273193359375f, 801.9544067382812f,
                      1198.045654296875f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(pass.seen[i + 1].counter, i + 1);
    EXPECT_FLOAT_EQ(pass.seen[i + 1].sf, sf[i]) << i;
    EXPECT_EQ(pass.seen[i + 1].ef, 0.25f) << "ef' is not random";
  }

  // The lives the fake pass gave, a life of exactly 1 block counted as a 1-cycle life.
  std::vector<float> lives;
  int oneCycle = 0;
  for (const SampleInputs& s : pass.seen) {
    const float life = std::max(1.0f, s.sf - 820.0f);
    if (life == 1.0f) {
      ++oneCycle;
      lives.push_back(0.0f);
    } else {
      lives.push_back(life);
    }
  }
  EXPECT_EQ(oneCycle, 4);
  std::sort(lives.begin(), lives.end());
  double sum = 0;
  for (const float l : lives) sum += l;
  const double mean = sum / lives.size();
  double squares = 0;
  for (const float l : lives) squares += (l - mean) * (l - mean);

  const auto& sim = state.simulation;
  EXPECT_EQ(sim.status, 0);
  EXPECT_EQ(sim.sampleCounter, 100);
  EXPECT_EQ(sim.oneCycleCount, 4);
  EXPECT_EQ(sim.runSize, 96);  // the failures
  // The lives pass through the file with 7 significant digits.
  EXPECT_NEAR(sim.mean, mean, 1e-6 * mean);
  EXPECT_NEAR(sim.standardDeviation, std::sqrt(squares / lives.size()), 1e-4);
  EXPECT_FLOAT_EQ(sim.largestFinite, lives.back());
  EXPECT_GE(sim.cutOffCount, 10);
  EXPECT_NE(sim.binCount[1] + sim.binCount[15], 0.0f) << "the histogram is built";
  EXPECT_EQ(sim.resultsFromFile, 0);

  // 17 header lines, the lives sorted by the evaluation, To.
  const auto lines = CrLfLines(sim.resultsPath);
  ASSERT_EQ(lines.size(), 16u + 100 + 1);  // the rewritten copy joins lines 6 and 7
  EXPECT_EQ(lines[0], "-3 \"Driver, subject\"");
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(lines[16 + i], platform::runtime::PrintNumber(lives[i])) << i;
  }
  EXPECT_EQ(lines[116], " 180 ");
  const std::vector<std::string> events = {"ended", "results", "finished"};
  EXPECT_EQ(hooks.events, events);
  EXPECT_EQ(hooks.counts.back(), 100) << "No_simult shows N requested again";
  ASSERT_EQ(hooks.scripted().asked().size(), 1u);
  EXPECT_EQ(hooks.scripted().asked()[0].text,
            " - No of Simulations: 100\r - 1 cycle Life:      4\r - Infinite Life:     0");
}

TEST(RunSimulationNotch, TheRunFileBeforeEvaluationHoldsTheLivesInSampleOrder) {
  // A run of 3 samples: too few to evaluate, so the file stays as the run wrote it: line 1
  // comma-separated, 17 header lines, the lives in sample order, To.
  ScratchFolder folder;
  State state = SimulationState(folder);
  FakePass pass;
  RecordingHooks hooks;
  RunSimulationNotch(state, hooks, pass.Bind());
  state.simulation.runSize = 3;  // stop after samples 1 and 2 (a smaller run)
  RunSimulationNotch(state, hooks, pass.Bind());
  const auto lines = CrLfLines(folder.File("zp2pl.res"));
  ASSERT_EQ(lines.size(), 17u + 3 + 1);
  EXPECT_EQ(lines[0], "-3,\"Driver, subject\"");
  EXPECT_EQ(lines[1], "\"Constant amplitude\"\r 3 \"Steel\"");
  EXPECT_EQ(lines[2], " 100  10  2  1 \"1\"\r 1  1  0 ");
  EXPECT_EQ(lines[5], "\"Nom-SS/PSS/Neuber/Morrow\"");
  EXPECT_EQ(lines[6], "\"/FSA/NoFL\"");
  EXPECT_EQ(lines[8], " 5  .1 ");
  EXPECT_EQ(lines[16], " 100  1  0 ");
  EXPECT_EQ(lines[17], " 180 ");
  EXPECT_EQ(lines[18], platform::runtime::PrintNumber(934.3727416992188f - 820.0f));
  EXPECT_EQ(lines[19], platform::runtime::PrintNumber(1065.6273193359375f - 820.0f));
  EXPECT_EQ(lines[20], " 180 ");
}

TEST(RunSimulationNotch, ABreakBetweenThePhasesRunsOneMoreSampleAndEvaluatesNothing) {
  ScratchFolder folder;
  State state = SimulationState(folder);
  FakePass pass;
  RecordingHooks hooks;
  RunSimulationNotch(state, hooks, pass.Bind());
  state.run.stopFlag = -1;  // "&Break" while waiting
  hooks.events.clear();
  RunSimulationNotch(state, hooks, pass.Bind());
  EXPECT_EQ(pass.seen.size(), 2u);
  EXPECT_EQ(state.simulation.sampleCounter, 2);
  const std::vector<std::string> events = {"ended", "show last off", "finished"};
  EXPECT_EQ(hooks.events, events);
  // A file of its own: the two lives it holds as its N, sorted, in the layout of an evaluated
  // run (lines 6 and 7 joined), then To.
  const auto lines = CrLfLines(folder.File("zp2pl.res"));
  ASSERT_EQ(lines.size(), 16u + 2 + 1);
  EXPECT_EQ(lines[15], " 2  1  0 ");
  EXPECT_EQ(lines[16], platform::runtime::PrintNumber(934.3727416992188f - 820.0f));
  EXPECT_EQ(lines[17], " 180 ");
  EXPECT_EQ(lines[18], " 180 ");
  EXPECT_TRUE(hooks.scripted().asked().empty());
}

// What Open File reads from a results file: the counts, mean and standard deviation, the
// cut-off, the log-normal fit and the lives at Pf 1E-2 and 5E-2 of the sorted lives.
struct OpenedReadouts {
  std::int32_t n = 0, failures = 0, oneCycle = 0;
  double mean = 0, sd = 0;
  float cutOff = 0, fitA = 0, fitB = 0;
  float lifeAtPf[2] = {0, 0};
  float referenceLife = 0;
};

OpenedReadouts OpenAndRead(const std::string& path) {
  State state;
  PrepareOpenedResultsNotch(state, path);
  ScriptedPrompter prompter;
  EvaluateMcsResultsNotch(state, prompter);
  auto& sim = state.simulation;
  EXPECT_GE(sim.status, 0) << "the file was not evaluated";
  OpenedReadouts r;
  r.n = sim.sampleCounter;
  r.failures = sim.runSize;
  r.oneCycle = sim.oneCycleCount;
  r.mean = sim.mean;
  r.sd = sim.standardDeviation;
  r.cutOff = sim.cutOffLife;
  r.referenceLife = state.result.referenceLife;
  sim.fitType = fit::kLogNormal;
  BuildResultHistogramNotch(state, prompter);
  r.fitA = sim.fitA;
  r.fitB = sim.fitB;
  sim.fitType = fit::kNone;
  BuildResultHistogramNotch(state, prompter);
  const double pf[] = {0.01, 0.05};
  for (int i = 0; i < 2; ++i) {
    sim.targetMode = target_mode::kLifeAtReliability;
    sim.targetReliability = 1 - pf[i];
    SolveTargetReliability(state);
    r.lifeAtPf[i] = sim.targetLife;
  }
  return r;
}

// A run stopped by "&Break" after k samples (here 157 of 1000) leaves a file of its own: its N
// the k lives it holds, the lives sorted, To; byte for byte the file of a complete run of k
// samples with the same streams. Opened, it gives the readouts of those k lives: the counts,
// mean and standard deviation, fit and lives at Pf that a plain evaluation of the lives the
// fake pass gave works out (ranks N Pf rounded half to even, mean and standard deviation of
// the 1-cycle lives (0) and failures). Before, the file kept N = 1000 and the lives in sample
// order, which Open File took as sorted.
TEST(RunSimulationNotch, AStoppedRunLeavesAWholeFileThatReadsBackAsACompleteRunOfItsLives) {
  constexpr std::int32_t kStopAt = 157;
  ScratchFolder folder;
  State state = SimulationState(folder, 1000);
  FakePass pass;
  RecordingHooks hooks;
  RunSimulationNotch(state, hooks, pass.Bind());
  hooks.onYield = [&state] {
    if (state.simulation.sampleCounter + 1 >= kStopAt) state.run.stopFlag = -1;
  };
  RunSimulationNotch(state, hooks, pass.Bind());
  ASSERT_EQ(state.simulation.sampleCounter, kStopAt) << "the run did not stop where asked";
  ASSERT_EQ(pass.seen.size(), static_cast<std::size_t>(kStopAt));
  const std::string stopped = folder.File("stopped.res");
  std::filesystem::rename(folder.File("zp2pl.res"), stopped);

  // A complete run of k samples.
  State complete = SimulationState(folder, kStopAt);
  FakePass again;
  RecordingHooks quiet;
  RunSimulationNotch(complete, quiet, again.Bind());
  RunSimulationNotch(complete, quiet, again.Bind());
  ASSERT_EQ(complete.simulation.sampleCounter, kStopAt);
  EXPECT_TRUE(ReadBytes(stopped) == ReadBytes(folder.File("zp2pl.res")))
      << "the stopped file is not the file of a complete run of its samples";

  // The plain evaluation of the lives that ran, as the file holds them (7 digits), with the
  // cut-off life Tc that the file's evaluation chose (one of the lives, at least 10 failures
  // below it).
  const OpenedReadouts fromStopped = OpenAndRead(stopped);
  std::vector<float> lives;
  for (const SampleInputs& s : pass.seen) {
    const float life = std::max(1.0f, s.sf - 820.0f);
    lives.push_back(life == 1.0f ? 0.0f
                                 : std::stof(platform::runtime::PrintNumber(life)));
  }
  std::sort(lives.begin(), lives.end());
  const auto oneCycle = std::count(lives.begin(), lives.end(), 0.0f);
  double sum = 0;
  for (const float l : lives) sum += l;
  const double mean = sum / kStopAt;
  double squares = 0;
  for (const float l : lives) squares += (l - mean) * (l - mean);
  // The log-normal fit: mean and standard deviation of ln(T / Tc) of the positive lives up to
  // the cut-off Tc.
  const float tc = fromStopped.cutOff;
  ASSERT_NE(std::find(lives.begin(), lives.end(), tc), lives.end());
  ASSERT_GE(std::count_if(lives.begin(), lives.end(), [tc](float l) { return l > 0 && l <= tc; }),
            10);
  double logSum = 0;
  int positive = 0;
  for (const float l : lives) {
    if (l > 0 && l <= tc) {
      logSum += std::log(static_cast<double>(l) / tc);
      ++positive;
    }
  }
  const double logMean = logSum / positive;
  double logSquares = 0;
  for (const float l : lives) {
    if (l > 0 && l <= tc) logSquares += std::pow(std::log(static_cast<double>(l) / tc) - logMean, 2);
  }

  for (const std::string& path : {stopped, folder.File("zp2pl.res")}) {
    SCOPED_TRACE(path);
    const OpenedReadouts r = OpenAndRead(path);
    EXPECT_EQ(r.n, kStopAt) << "the missing samples were counted";
    EXPECT_EQ(r.oneCycle, oneCycle);
    EXPECT_EQ(r.failures, kStopAt - oneCycle);
    EXPECT_NEAR(r.mean, mean, 1e-9 * mean);
    EXPECT_NEAR(r.sd, std::sqrt(squares / kStopAt), 1e-6);
    EXPECT_NEAR(r.fitA, logMean, 1e-5);
    EXPECT_NEAR(r.fitB, std::sqrt(logSquares / positive), 1e-5);
    // Ranks 157 x 0.01 = 1.57 -> 2 and 157 x 0.05 = 7.85 -> 8.
    EXPECT_EQ(r.lifeAtPf[0], lives[1]);
    EXPECT_EQ(r.lifeAtPf[1], lives[7]);
    EXPECT_EQ(r.referenceLife, 180.0f);
  }
}

TEST(RunSimulationNotch, RefusesARunWithoutARandomVariable) {
  struct Row {
    const char* name;
    std::int16_t sfType, srType;
    float nominalSr;
  };
  const Row rows[] = {
      {"nothing random", 0, 0, 0},
      // A random Sr about a nominal 0 varies nothing.
      {"random Sr about 0", 0, 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchFolder folder;
    State state = SimulationState(folder);
    state.randomVariables.type[slot::kStrengthCoefficient] = row.sfType;
    state.randomVariables.type[slot::kResidualStress] = row.srType;
    state.randomVariables.nominalResidualStress = row.nominalSr;
    FakePass pass;
    RecordingHooks hooks;
    RunSimulationNotch(state, hooks, pass.Bind());
    EXPECT_TRUE(pass.seen.empty());
    ASSERT_EQ(hooks.scripted().asked().size(), 1u);
    EXPECT_EQ(hooks.scripted().asked()[0].text, "Sorry, Insufficient number of random variables.");
    EXPECT_EQ(hooks.scripted().asked()[0].title, "MCS Simulation");
    EXPECT_EQ(hooks.events.back(), "refused");
    // The header-only file replaced the last run's: "Show Last" has nothing to show.
    EXPECT_EQ(hooks.events.end()[-2], "show last off");
    EXPECT_EQ(CrLfLines(folder.File("zp2pl.res")).size(), 17u) << "only the header";
    EXPECT_FALSE(state.simulation.resultsWriter);
    EXPECT_EQ(state.run.failure.kind, engine::RunFailure::Kind::kRefused);
    EXPECT_EQ(state.run.failure.message, "Sorry, Insufficient number of random variables.");
  }
}

TEST(RunSimulationNotch, SetsTheWorkingInputsOfEachSample) {
  ScratchFolder folder;
  State state = SimulationState(folder);
  auto& rv = state.randomVariables;
  // K' dependent on this sample's Sf' and ef'.
  rv.type[slot::kCyclicCoefficient] = distribution::kDependent;
  // Kt drawn between 0.1 and 0.2 of its nominal 2.5: always below 1, used as 1.
  rv.type[slot::kStressConcentration] = distribution::kUniform;
  rv.xMin[slot::kStressConcentration] = 0.1f;
  rv.xMax[slot::kStressConcentration] = 0.2f;
  // A random Sr about -50.
  rv.nominalResidualStress = -50;
  rv.type[slot::kResidualStress] = distribution::kUniform;
  rv.xMin[slot::kResidualStress] = 0.5f;
  rv.xMax[slot::kResidualStress] = 1.5f;
  FakePass pass;
  RecordingHooks hooks;
  RunSimulationNotch(state, hooks, pass.Bind());
  RunSimulationNotch(state, hooks, pass.Bind());
  ASSERT_EQ(pass.seen.size(), 100u);
  EXPECT_EQ(state.simulation.randomVariableCount, 3);  // Sf', Kt, Sr; not the dependent K'
  // Sample 0: K' = nominal Sf' / nominal ef'^n' = 1000 / 0.25^0.2.
  EXPECT_FLOAT_EQ(pass.seen[0].kPrime, 1000 / std::pow(0.25f, 0.2f));
  EXPECT_EQ(pass.seen[0].kt, 2.5f);
  EXPECT_EQ(pass.seen[0].sr, -50.0f);
  for (std::size_t i = 1; i < pass.seen.size(); ++i) {
    const SampleInputs& s = pass.seen[i];
    EXPECT_FLOAT_EQ(s.kPrime, s.sf / std::pow(0.25f, 0.2f)) << i;
    EXPECT_EQ(s.kt, 1.0f) << i;
    EXPECT_GE(s.sr, -75.0f) << i;
    EXPECT_LE(s.sr, -25.0f) << i;
  }
  EXPECT_EQ(rv.currentSlot, slot::kResidualStress);
}

TEST(RunSimulationNotch, CorrelatedSfAndEfTakeOneUniform) {
  ScratchFolder folder;
  State state = SimulationState(folder);
  auto& rv = state.randomVariables;
  rv.correlated = 1;
  rv.type[slot::kDuctilityCoefficient] = distribution::kUniform;
  rv.xMin[slot::kDuctilityCoefficient] = 0.5f;
  rv.xMax[slot::kDuctilityCoefficient] = 1.5f;
  FakePass pass;
  RecordingHooks hooks;
  RunSimulationNotch(state, hooks, pass.Bind());
  RunSimulationNotch(state, hooks, pass.Bind());
  ASSERT_EQ(pass.seen.size(), 100u);
  for (std::size_t i = 1; i < pass.seen.size(); ++i) {
    // Sf' = 1000 (0.8 + 0.4 u), ef' = 0.25 (0.5 + u): the same u.
    const double u = (pass.seen[i].sf / 1000.0 - 0.8) / 0.4;
    EXPECT_NEAR(pass.seen[i].ef, 0.25 * (0.5 + u), 1e-6) << i;
  }
  EXPECT_EQ(rv.seeds[slot::kDuctilityCoefficient], 3413432.0) << "ef' draws nothing itself";
}

TEST(RunSimulationNotch, RandomStartOffRepeatsTheRunAndOnMovesTheSeeds) {
  ScratchFolder folder;
  std::vector<std::vector<float>> runs;
  for (int run = 0; run < 2; ++run) {
    State state = SimulationState(folder);
    FakePass pass;
    RecordingHooks hooks;
    RunSimulationNotch(state, hooks, pass.Bind());
    RunSimulationNotch(state, hooks, pass.Bind());
    std::vector<float> sf;
    for (const SampleInputs& s : pass.seen) sf.push_back(s.sf);
    runs.push_back(sf);
  }
  EXPECT_EQ(runs[0], runs[1]);

  State state = SimulationState(folder);
  state.simulation.randomStart = 1;
  FakePass pass;
  RecordingHooks hooks;  // 42 seconds, platform uniform 0.25: offset 42 x 0.25 x 10 = 105
  RunSimulationNotch(state, hooks, pass.Bind());
  EXPECT_EQ(state.randomVariables.seeds[1], 16653435.0 + 105);
  EXPECT_EQ(state.randomVariables.seeds[4], 17423431.453546 + 105);
}

TEST(RunSimulationNotch, TargetReliabilityAtTheStartOfARun) {
  const struct {
    std::int32_t samples;
    double reliability;
  } rows[] = {{100, 0.99}, {500, 1 - 1.0 / 500}, {1000, 0.999}, {5000, 0.999}};
  for (const auto& row : rows) {
    ScratchFolder folder;
    State state = SimulationState(folder, row.samples);
    state.simulation.targetReliability = 0.5;
    FakePass pass;
    RecordingHooks hooks;
    RunSimulationNotch(state, hooks, pass.Bind());
    EXPECT_DOUBLE_EQ(state.simulation.targetReliability, row.reliability) << row.samples;
  }
}

TEST(RunSimulationNotch, AnInfiniteReferenceLifeIsShownAndBecomesTo) {
  ScratchFolder folder;
  State state = SimulationState(folder);
  FakePass pass;
  pass.infiniteReference = true;
  RecordingHooks hooks;
  RunSimulationNotch(state, hooks, pass.Bind());
  EXPECT_EQ(hooks.events.back(), "Reference Life   To = Infinite...");
  EXPECT_EQ(state.result.referenceLife, 1e30f) << "not the 123 of an earlier run";
}

// A run whose evaluation fails (every sample a run-out: "No Fatigue Failure!") shows no page,
// and its file has replaced the last one: "Show Last" is disabled.
TEST(RunSimulationNotch, AnEvaluationThatFailsDisablesShowLast) {
  ScratchFolder folder;
  State state = SimulationState(folder);
  FakePass pass;
  pass.allInfinite = true;
  RecordingHooks hooks;
  RunSimulationNotch(state, hooks, pass.Bind());
  hooks.events.clear();
  RunSimulationNotch(state, hooks, pass.Bind());
  ASSERT_LT(state.simulation.status, 0);
  const std::vector<std::string> events = {"ended", "show last off", "finished"};
  EXPECT_EQ(hooks.events, events);
}

TEST(RunSimulationNotch, ProgressEveryThousandthOfALargeRun) {
  // 3000 samples with the Fast Simulation Algorithm: the box is updated every 3 samples.
  ScratchFolder folder;
  State state = SimulationState(folder, 3000);
  FakePass pass;
  RecordingHooks hooks;
  RunSimulationNotch(state, hooks, pass.Bind());
  EXPECT_TRUE(hooks.counts.empty()) << "sample 0: (0 + 1) is no multiple of 3";
  RunSimulationNotch(state, hooks, pass.Bind());
  ASSERT_GE(hooks.counts.size(), 3u);
  EXPECT_EQ(hooks.counts[0], 3000 - 2 - 1);  // after sample 2
  EXPECT_EQ(hooks.counts[1], 3000 - 5 - 1);
}

TEST(RunSimulationNotch, AFailedPassEndsTheRunAndKeepsAnEarlierFile) {
  ScratchFolder folder;
  testing::WriteBytes(folder.File("zp2pl.res"), "earlier results");
  State state = SimulationState(folder);
  FakePass pass;
  pass.failAt = 5;
  RecordingHooks hooks;
  RunSimulationNotch(state, hooks, pass.Bind());
  RunSimulationNotch(state, hooks, pass.Bind());
  EXPECT_EQ(pass.seen.size(), 6u);
  EXPECT_EQ(testing::ReadBytes(folder.File("zp2pl.res")), "earlier results");
  EXPECT_EQ(hooks.events.back(), "finished");
  EXPECT_NE(std::find(hooks.events.begin(), hooks.events.end(), "show last off"),
            hooks.events.end());
  EXPECT_FALSE(state.simulation.resultsWriter);
}

TEST(RunSimulationNotch, AFailedFirstSampleOfPhaseTwoLeavesNoPhaseTwoPending) {
  // The pass fails at sample 1, the first of phase 2: the run ends, and the next "O&K" starts
  // a run of its own (phase 1 with sample 0) instead of taking up the abandoned phase 2.
  ScratchFolder folder;
  State state = SimulationState(folder);
  FakePass pass;
  pass.failAt = 1;
  RecordingHooks hooks;
  RunSimulationNotch(state, hooks, pass.Bind());
  RunSimulationNotch(state, hooks, pass.Bind());
  ASSERT_EQ(pass.seen.size(), 2u);
  EXPECT_NE(state.simulation.sampleCounter, 1);

  pass.failAt = -1;
  hooks.events.clear();
  RunSimulationNotch(state, hooks, pass.Bind());
  ASSERT_EQ(pass.seen.size(), 3u);
  EXPECT_EQ(pass.seen.back().counter, 0) << "sample 0 of a new run";
  EXPECT_EQ(pass.seen.back().sf, 1000.0f);
  ASSERT_FALSE(hooks.events.empty());
  EXPECT_EQ(hooks.events.front(), "fit Fit:  No Fit");
  EXPECT_TRUE(state.simulation.resultsWriter) << "phase 1 left the new file open";
}

TEST(RunSimulationNotch, LimitsThatNoDrawCanMeetStopTheRun) {
  // Sf' normal about 1 with a standard deviation of 0.1, truncated to 3 to 3.5: no draw lies
  // within the limits. The run stops at sample 1 before its pass, with the message naming the
  // variable and its limits, and ends as a stopped run: the file keeps the life of sample 0 and
  // To, "Show &Last" is disabled, nothing is evaluated, and the next "O&K" starts anew.
  ScratchFolder folder;
  State state = SimulationState(folder);
  auto& rv = state.randomVariables;
  rv.type[slot::kStrengthCoefficient] = distribution::kNormal;
  rv.a[slot::kStrengthCoefficient] = 1;
  rv.b[slot::kStrengthCoefficient] = 0.1f;
  rv.cov[slot::kStrengthCoefficient] = 0.1f;
  rv.xMin[slot::kStrengthCoefficient] = 3.0f;
  rv.xMax[slot::kStrengthCoefficient] = 3.5f;
  FakePass pass;
  RecordingHooks hooks;
  RunSimulationNotch(state, hooks, pass.Bind());
  hooks.events.clear();
  RunSimulationNotch(state, hooks, pass.Bind());
  EXPECT_EQ(pass.seen.size(), 1u) << "no pass with a value held at a limit";
  ASSERT_EQ(hooks.scripted().asked().size(), 1u);
  EXPECT_EQ(hooks.scripted().asked()[0].text,
            "Sorry, no value of the random variable Sf' lies within its limits 3 and 3.5.");
  EXPECT_EQ(hooks.scripted().asked()[0].title, "MCS Simulation");
  EXPECT_EQ(hooks.scripted().asked()[0].icon, platform::runtime::Icon::Exclamation);
  const std::vector<std::string> events = {"ended", "show last off", "finished"};
  EXPECT_EQ(hooks.events, events);
  // The file of a stopped run, whole: N 1 (sample 0), its life, To.
  const auto lines = CrLfLines(folder.File("zp2pl.res"));
  ASSERT_EQ(lines.size(), 16u + 1 + 1);
  EXPECT_EQ(lines[15], " 1  1  0 ");
  EXPECT_EQ(lines[16], " 180 ");
  EXPECT_EQ(lines[17], " 180 ");
  EXPECT_FALSE(state.simulation.resultsWriter);
  EXPECT_NE(state.simulation.sampleCounter, 1);
}

// The failure of a run, in the run records: none for a run with its result (a failure an
// earlier run left is cleared when the run starts); the kind and the message where the driver
// gives up: no random variable and a draw that no limits allow refuse the run, a results file
// that cannot be opened is unwritable and named. The file of a refused run is kept as the
// windows keep it (the header; the life of sample 0 and To) or, for a program that reports the
// run as failed, dropped: the file of the last run stays whole.
TEST(RunSimulationNotch, TheFailureOfARunIsRecordedAndItsFileKeptOrDropped) {
  using Kind = engine::RunFailure::Kind;
  const std::string limits =
      "Sorry, no value of the random variable Sf' lies within its limits 3 and 3.5.";
  const struct {
    const char* name;
    void (*set)(State&);
    Kind kind;
    std::string message;
    std::size_t keptLines;  // of the file kept as the windows keep it; 0: none
  } cases[] = {
      {"a run with its result", [](State&) {}, Kind::kNone, "", 0},
      {"no random variable",
       [](State& s) { s.randomVariables.type[slot::kStrengthCoefficient] = 0; }, Kind::kRefused,
       "Sorry, Insufficient number of random variables.", 17},
      {"no draw within the limits",
       [](State& s) {
         auto& rv = s.randomVariables;
         rv.type[slot::kStrengthCoefficient] = distribution::kNormal;
         rv.a[slot::kStrengthCoefficient] = 1;
         rv.b[slot::kStrengthCoefficient] = 0.1f;
         rv.cov[slot::kStrengthCoefficient] = 0.1f;
         rv.xMin[slot::kStrengthCoefficient] = 3.0f;
         rv.xMax[slot::kStrengthCoefficient] = 3.5f;
       },
       Kind::kRefused, limits, 18},  // stopped: sample 0 in a whole file
  };
  for (const auto& c : cases) {
    for (const bool keeps : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (keeps ? ", file kept" : ", file dropped"));
      ScratchFolder folder;
      testing::WriteBytes(folder.File("zp2pl.res"), "earlier results");
      State state = SimulationState(folder);
      state.run.failure.Set(Kind::kFailed, "left by an earlier run");
      c.set(state);
      FakePass pass;
      RecordingHooks hooks;
      hooks.keepsFailedRunFile = keeps;
      RunSimulationNotch(state, hooks, pass.Bind());
      if (state.simulation.sampleCounter == 1) RunSimulationNotch(state, hooks, pass.Bind());
      EXPECT_EQ(state.run.failure.kind, c.kind);
      EXPECT_EQ(state.run.failure.message, c.message);
      EXPECT_EQ(state.run.failure.file, "");
      EXPECT_FALSE(state.simulation.resultsWriter);
      if (c.kind == Kind::kNone) {
        EXPECT_EQ(state.simulation.status, 0) << "evaluated";
      } else if (keeps) {
        EXPECT_EQ(CrLfLines(folder.File("zp2pl.res")).size(), c.keptLines);
      } else {
        EXPECT_EQ(testing::ReadBytes(folder.File("zp2pl.res")), "earlier results");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                                std::filesystem::directory_iterator()),
                  1)
            << "no temporary file left";
      }
    }
  }

  // A results file that cannot be opened (its folder is missing): unwritable, the file named.
  ScratchFolder folder;
  State state = SimulationState(folder);
  state.simulation.startFolder = folder.Prefix() + "missing/";
  FakePass pass;
  RecordingHooks hooks;
  RunSimulationNotch(state, hooks, pass.Bind());
  EXPECT_TRUE(pass.seen.empty());
  EXPECT_EQ(state.run.failure.kind, Kind::kUnwritable);
  EXPECT_EQ(state.run.failure.message, "Path not found");
  EXPECT_EQ(state.run.failure.file, folder.Prefix() + "missing/zp2pl.res");
}

// A worker pass that throws leaves the sample to the run's own thread, as one that reports a
// failure does: the file is the one-thread run's, byte for byte, and the run ends as usual.
TEST(RunSimulationNotch, AWorkerPassThatThrowsIsAnalysedAgainOnTheRunsThread) {
  auto runFile = [](int threads) {
    ScratchFolder folder;
    State state = SimulationState(folder, 40);
    FakePass pass;
    RecordingHooks hooks;
    RunSimulationNotch(state, hooks, pass.Bind());
    // The lives of the samples the workers finish, from a fake pass of each worker's own.
    NotchWorkerPasses workers = []() -> NotchWorkerPass {
      auto own = std::make_shared<FakePass>();
      NotchAnalysisPass life = own->Bind();
      return [own, life](State& s) {
        if (s.simulation.sampleCounter % 7 == 3) throw std::runtime_error("worker fault");
        return life(s);
      };
    };
    RunSimulationNotch(state, hooks, pass.Bind(), threads > 1 ? workers : NotchWorkerPasses{},
                       threads);
    EXPECT_EQ(hooks.events.back(), "finished");
    std::ifstream in(folder.File("zp2pl.res"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string one = runFile(1);
  ASSERT_FALSE(one.empty());
  EXPECT_EQ(runFile(4), one);
}

// A sample hands over the life and its figures, not the life result's tables (the master
// curve's lives and parameters, the lives per unit), which no pass of a sample writes. A pass
// that writes them anyway (here every sample 2, 7, 12, ... its life as master life 1) is
// analysed again on the run's own thread: the run ends with the tables of the one-thread run,
// and the same file.
TEST(RunSimulationNotch, AWorkerPassThatWritesTheLifeTablesIsAnalysedAgainOnTheRunsThread) {
  const auto tableWriting = [](FakePass& fake) -> NotchAnalysisPass {
    NotchAnalysisPass life = fake.Bind();
    return [life](State& s) {
      if (!life(s)) return false;
      if (s.simulation.sampleCounter % 5 == 2) s.result.masterLives[1] = s.result.life;
      return true;
    };
  };
  auto run = [&](int threads) {
    ScratchFolder folder;
    State state = SimulationState(folder, 40);
    FakePass pass;
    RecordingHooks hooks;
    RunSimulationNotch(state, hooks, tableWriting(pass));
    NotchWorkerPasses workers = [&]() -> NotchWorkerPass {
      auto own = std::make_shared<FakePass>();
      NotchAnalysisPass writing = tableWriting(*own);
      return [own, writing](State& s) { return writing(s); };
    };
    RunSimulationNotch(state, hooks, tableWriting(pass),
                       threads > 1 ? workers : NotchWorkerPasses{}, threads);
    EXPECT_EQ(hooks.events.back(), "finished");
    std::ifstream in(folder.File("zp2pl.res"), std::ios::binary);
    return std::make_pair(state.result.masterLives,
                          std::string(std::istreambuf_iterator<char>(in), {}));
  };
  const auto one = run(1);
  ASSERT_FALSE(one.second.empty());
  ASSERT_GT(one.first[1], 0.0f) << "no sample wrote master life 1";
  const auto four = run(4);
  EXPECT_EQ(four.first, one.first);
  EXPECT_EQ(four.second, one.second);
}

// The samples a worker thread takes at once: 16000 points' worth (1 to 512), and no more than
// leave each thread eight chunks of phase 2 (samples 1 to N-1). Worked by hand: 16000 / 40 =
// 400; 1999 / (8 x 8) = 31; 119 / (8 x 4) = 3; 16000 / 10 = 1600, held to 512; 16000 / 20000
// = 0, held to 1; without the points in use, the room for them: 16000 / 81 = 197.
TEST(RunSimulationNotch, AWorkerTakesSomeSixteenThousandPointsOfSamplesAtOnce) {
  struct Case {
    float points;           // in use (N); 0: none set
    std::size_t room;       // of the sequence
    std::int32_t runSize;
    int threads;
    int chunk;
  };
  const Case cases[] = {
      {40, 81, 100000, 8, 400}, {40, 81, 100000, 1, 400},   {40, 81, 2000, 8, 31},
      {200, 401, 120, 4, 3},    {10, 21, 1000000, 8, 512}, {20000, 40001, 100000, 8, 1},
      {40, 81, 100, 8, 1},      {0, 81, 100000, 8, 197},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + " points, " + std::to_string(c.runSize) +
                 " samples on " + std::to_string(c.threads) + " threads");
    State s;
    s.sequence.pointCount = c.points;
    s.sequence.seq.assign(c.room, 0.0f);
    s.simulation.runSize = c.runSize;
    s.simulation.sampleCounter = 1;
    EXPECT_EQ(SamplesPerChunk(s, c.threads), c.chunk);
  }
}

}  // namespace
}  // namespace tiven::simulation
