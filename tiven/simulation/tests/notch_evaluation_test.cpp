// Evaluation, histogram and fits of the simulated lives. The expected counts, cut-off,
// statistics, bins and fit parameters of the 60-sample fixture were worked out by a scratch
// computation that follows the steps of the evaluation and the histogram on the fixture's
// lives (sorted, 4 one-cycle lives, 50 failures 800 x 1.03^i rounded to 0.1, 6 run-outs).
#include "tiven/simulation/notch_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/draw/tests/op_log_target.h"
#include "platform/runtime/text_file.h"
#include "tiven/simulation/notch_results_file.h"
#include "tiven/simulation/target_reliability.h"
#include "tiven/simulation/tests/test_support.h"
#include "tiven/state.h"

namespace tiven::simulation {
namespace {

using platform::runtime::Icon;
using platform::runtime::ScriptedPrompter;
using platform::runtime::TextFileReader;
using platform::runtime::TextFileWriter;
using testing::CrLfLines;
using testing::ReadBytes;
using testing::ScratchFolder;

// A results file of a run with the given lives (N = their number unless `announced` is given);
// `edit` may change the header before it is written.
std::string WriteRunFile(const ScratchFolder& folder, const std::vector<float>& lives,
                         std::int32_t announced = -1, float to = 1500.5f,
                         const std::function<void(NotchResultsHeader&)>& edit = {}) {
  const std::string path = folder.File("zp2pl.res");
  NotchResultsHeader h;
  h.subject = "test";
  h.sampleCount = announced >= 0 ? announced : static_cast<std::int32_t>(lives.size());
  if (edit) edit(h);
  TextFileWriter out(path);
  WriteNotchResultsHeader(out, h, ResultsLayout::kRun);
  for (const float life : lives) WriteNotchLife(out, life);
  WriteNotchLife(out, to);
  out.Close();
  return path;
}

// The state of a run that has just finished: nothing sorted or summarised yet.
State AfterRun(const std::string& path) {
  State state;
  state.simulation.resultsPath = path;
  state.simulation.livesSorted = 0;
  state.simulation.summaryShown = 0;
  state.simulation.sampleCounter = 0;
  state.simulation.targetReliability = 0.999;
  return state;
}

State Opened(const std::string& path) {
  State state;
  PrepareOpenedResultsNotch(state, path);
  return state;
}

const platform::runtime::Question& OnlyMessage(const ScriptedPrompter& prompter) {
  EXPECT_EQ(prompter.asked().size(), 1u);
  return prompter.asked().front();
}

TEST(EvaluateMcsResultsNotch, CountsSortsRewritesAndFixesTheCutOff) {
  ScratchFolder folder;
  State state = AfterRun(folder.Copy("results_v3_run.res"));
  ScriptedPrompter prompter;
  EvaluateMcsResultsNotch(state, prompter);
  const auto& sim = state.simulation;

  const auto& summary = OnlyMessage(prompter);
  EXPECT_EQ(summary.text,
            " - No of Simulations: 60\r - 1 cycle Life:      4\r - Infinite Life:     6");
  EXPECT_EQ(summary.title, "MCS Simulation Results");
  EXPECT_EQ(summary.icon, Icon::Information);

  EXPECT_EQ(sim.status, 0);
  EXPECT_EQ(sim.sampleCounter, 60);
  EXPECT_EQ(sim.runSize, 50);  // nf
  EXPECT_EQ(sim.oneCycleCount, 4);
  EXPECT_EQ(sim.failuresAndOneCycle, 54);
  EXPECT_EQ(sim.largestFinite, 3405.0f);
  EXPECT_EQ(sim.fitCutOff, 3405.0f);
  EXPECT_EQ(sim.cutOffLife, 3405.0f);
  EXPECT_EQ(sim.cutOffCount, 54);
  EXPECT_EQ(sim.smallestPositive, 800.0f);
  EXPECT_NEAR(sim.mean, 1671.0629826298466, 1e-9);
  EXPECT_NEAR(sim.standardDeviation, 867.8162086610113, 1e-9);
  EXPECT_FLOAT_EQ(sim.oneCycleFraction, 4.0f / 60);
  EXPECT_FLOAT_EQ(sim.runOutFraction, 0.1f);
  EXPECT_FLOAT_EQ(sim.failureFraction, 50.0f / 60);
  // 1 - 0.999 is below 1/60: R becomes 1 - 1/60 when the file is read.
  EXPECT_DOUBLE_EQ(sim.targetReliability, 1 - 1.0 / 60);
  EXPECT_EQ(state.result.referenceLife, 1500.5f);
  EXPECT_EQ(sim.livesSorted, 1);
  EXPECT_EQ(sim.summaryShown, 1);

  // The file now holds the same lives in ascending order, then To.
  const auto lines = CrLfLines(sim.resultsPath);
  ASSERT_EQ(lines.size(), 16u + 60 + 1);
  EXPECT_EQ(lines[0], "-3 \"Notch, test subject\"");
  EXPECT_EQ(lines[16], " 0 ");
  EXPECT_EQ(lines[20], " 800 ");
  EXPECT_EQ(lines[21], " 824 ");
  EXPECT_EQ(lines[69], " 3405 ");
  EXPECT_EQ(lines[70], " 1E+30 ");
  EXPECT_EQ(lines[76], " 1500.5 ");
  for (int i = 1; i < 60; ++i) EXPECT_LE(sim.lives[i], sim.lives[i + 1]) << i;

  // A second evaluation of the same results reads nothing and shows no summary.
  EvaluateMcsResultsNotch(state, prompter);
  EXPECT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(sim.cutOffCount, 54);
}

TEST(EvaluateMcsResultsNotch, AnOpenedCopyIsNeitherSummarisedNorRewritten) {
  ScratchFolder folder;
  const std::string path = folder.Copy("results_v3_copy.pin");
  const std::string before = ReadBytes(path);
  State state = Opened(path);
  ScriptedPrompter prompter;
  EvaluateMcsResultsNotch(state, prompter);
  const auto& sim = state.simulation;
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(sim.status, 0);
  EXPECT_EQ(sim.sampleCounter, 12);
  EXPECT_EQ(sim.oneCycleCount, 1);
  EXPECT_EQ(sim.runSize, 10);
  EXPECT_EQ(sim.cutOffLife, 3116.0f);
  EXPECT_EQ(sim.cutOffCount, 11);
  EXPECT_NEAR(sim.mean, 1330.6363636363637, 1e-9);
  EXPECT_NEAR(sim.standardDeviation, 761.6729084725978, 1e-9);
  EXPECT_EQ(state.result.referenceLife, 700.25f);
  EXPECT_EQ(sim.loadingKind, 2);
  EXPECT_EQ(sim.blockDuration, 90.0f);
  EXPECT_EQ(state.randomVariables.fileType[6], 5);
  EXPECT_EQ(state.randomVariables.fileCov[6], 0.05f);
}

// A results file opened by name whose lives stand in run order (a stopped run's file, or one
// whose sorted copy could not be written) is evaluated as the run evaluates the same lives:
// the order is checked, not taken from the file's kind. The file stays as it is.
TEST(EvaluateMcsResultsNotch, AnOpenedFileInRunOrderGivesTheReadoutsOfItsLivesSorted) {
  ScratchFolder folder;
  // 14 lives in run order: a 1-cycle life, two run-outs, the rest failures.
  const std::vector<float> lives{2400, 900, 0, 1700, 1e30f, 3100, 1200, 2050,
                                 800,  1450, 2650, 1e30f, 1000, 1900};
  const std::string path = WriteRunFile(folder, lives);
  const std::string before = ReadBytes(path);
  State opened = Opened(path);
  ScriptedPrompter quiet;
  EvaluateMcsResultsNotch(opened, quiet);
  EXPECT_EQ(ReadBytes(path), before) << "an opened file is not rewritten";

  // The run's own evaluation of a copy of the same file: it sorts them itself.
  ScratchFolder other;
  const std::string copy = WriteRunFile(other, lives);
  State run = AfterRun(copy);
  run.simulation.targetReliability = opened.simulation.targetReliability;
  ScriptedPrompter told;
  EvaluateMcsResultsNotch(run, told);

  const auto& o = opened.simulation;
  const auto& r = run.simulation;
  ASSERT_EQ(o.status, 0);
  ASSERT_EQ(r.status, 0);
  std::vector<float> sorted = lives;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::vector<float>(o.lives.begin() + 1, o.lives.end()), sorted);
  EXPECT_EQ(o.cutOffLife, r.cutOffLife);
  EXPECT_EQ(o.cutOffCount, r.cutOffCount);
  EXPECT_EQ(o.smallestPositive, 800.0f);
  EXPECT_EQ(o.mean, r.mean);
  EXPECT_EQ(o.standardDeviation, r.standardDeviation);
  EXPECT_EQ(o.targetLife, r.targetLife);
  // The mean of the lives up to the cut-off, worked out here: the 1-cycle life (0) and the 11
  // lives of 800 to 3100, the run-outs left out.
  double sum = 0;
  int count = 0;
  for (const float life : sorted) {
    if (life <= o.cutOffLife) {
      sum += life;
      ++count;
    }
  }
  EXPECT_EQ(o.cutOffLife, 3100.0f);
  EXPECT_NEAR(o.mean, sum / count, 1e-3);
}

TEST(EvaluateMcsResultsNotch, ReadsTheLivesAfterEveryHeaderVersion) {
  for (const char* fixture : {"results_v2.res", "results_v1.res"}) {
    SCOPED_TRACE(fixture);
    ScratchFolder folder;
    State state = Opened(folder.Copy(fixture));
    ScriptedPrompter prompter;
    EvaluateMcsResultsNotch(state, prompter);
    const auto& sim = state.simulation;
    EXPECT_EQ(sim.status, 0);
    EXPECT_EQ(sim.sampleCounter, 12);
    EXPECT_EQ(sim.runSize, 12);
    EXPECT_EQ(sim.lives[1], 800.0f);
    EXPECT_EQ(sim.lives[12], 3512.5f);
    EXPECT_EQ(sim.cutOffCount, 12);
    EXPECT_NEAR(sim.mean, 1787.4583333333333, 1e-9);
    EXPECT_NEAR(sim.standardDeviation, 946.2951881867293, 1e-9);
    EXPECT_EQ(state.result.referenceLife, 700.25f);
  }
}

TEST(EvaluateMcsResultsNotch, ASmallOpenedFileGivesALifeOfTheSample) {
  // Twelve lives and R = 0.999: N (1 - R) would round to 0 and read no life. R is raised to
  // 1 - 1/12 and the life at R is the smallest life.
  ScratchFolder folder;
  State state = Opened(folder.Copy("results_v1.res"));
  ScriptedPrompter prompter;
  EvaluateMcsResultsNotch(state, prompter);
  EXPECT_DOUBLE_EQ(state.simulation.targetReliability, 1 - 1.0 / 12);
  BuildResultHistogramNotch(state, prompter);
  SolveTargetReliability(state);
  EXPECT_EQ(state.simulation.targetLife, 800.0f);
}

TEST(EvaluateMcsResultsNotch, AStoppedRunIsReadUpToItsLastLife) {
  // N 60 announced, 15 lives and To written: the lives it holds, To the last value.
  ScratchFolder folder;
  State state = AfterRun(folder.Copy("results_stopped.res"));
  ScriptedPrompter prompter;
  EvaluateMcsResultsNotch(state, prompter);
  const auto& sim = state.simulation;
  EXPECT_EQ(sim.sampleCounter, 15);
  EXPECT_EQ(sim.oneCycleCount, 2);
  EXPECT_EQ(sim.runSize, 12);
  EXPECT_EQ(state.result.referenceLife, 1500.5f);
  EXPECT_EQ(OnlyMessage(prompter).text,
            " - No of Simulations: 15\r - 1 cycle Life:      2\r - Infinite Life:     1");
  EXPECT_EQ(CrLfLines(sim.resultsPath).size(), 16u + 15 + 1);
}

// Evaluates the file with the address space held to 1 GB more than the process uses, and
// exits with 0 when its 12 lives (100 to 1200) were read.
[[noreturn]] void EvaluateWithinOneMoreGigabyte(const std::string& path) {
  std::ifstream statm("/proc/self/statm");
  rlim_t pages = 0;
  statm >> pages;
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{1} << 30);
  setrlimit(RLIMIT_AS, &limit);
  State state = AfterRun(path);
  ScriptedPrompter prompter;
  EvaluateMcsResultsNotch(state, prompter);
  const bool read = state.simulation.status == 0 && state.simulation.sampleCounter == 12 &&
                    state.simulation.lives[12] == 1200.0f;
  std::exit(read ? 0 : 1);
}

TEST(EvaluateMcsResultsNotchDeathTest, AHugeAnnouncedCountReadsOnlyTheLivesThere) {
  // A damaged header announces 2147483646 samples; the file holds 12 lives and To. With the
  // address space held to 1 GB more than the process uses, room for the announced lives
  // cannot be had: the lives there are read, as after a stopped run.
  ScratchFolder folder;
  std::vector<float> lives;
  for (int i = 1; i <= 12; ++i) lives.push_back(100.0f * i);
  const std::string path =
      WriteRunFile(folder, lives, std::numeric_limits<std::int32_t>::max() - 1);
  EXPECT_EXIT(EvaluateWithinOneMoreGigabyte(path), ::testing::ExitedWithCode(0), "");
}

// Evaluates the file of a finished run with files held to half its size, as on a disk that
// fills up (SIGXFSZ ignored: a write past the limit fails with "Disk full"), and exits with 0
// when the evaluation went on (status 0) and the rewrite of the sorted lives that failed is the
// run's failure, the file named.
[[noreturn]] void EvaluateOnAFullDisk(const std::string& path) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(std::filesystem::file_size(path) / 2);
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &limit);
  State state = AfterRun(path);
  ScriptedPrompter prompter;
  EvaluateMcsResultsNotch(state, prompter);
  const auto& failure = state.run.failure;
  const bool told = state.simulation.status == 0 &&
                    failure.kind == engine::RunFailure::Kind::kUnwritable &&
                    failure.message == "Disk full" && failure.file == path;
  std::exit(told ? 0 : 1);
}

// The sorted lives cannot be written back (a full disk): the evaluation goes on with them, the
// file of the run stays as it was written, no temporary file is left, and the run has failed
// to leave the file it should.
TEST(EvaluateMcsResultsNotchDeathTest, ARewriteThatFailsIsAFailureOfTheRun) {
  ScratchFolder folder;
  const std::string path = folder.Copy("results_v3_run.res");
  const std::string before = ReadBytes(path);
  EXPECT_EXIT(EvaluateOnAFullDisk(path), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(EvaluateMcsResultsNotch, RefusesAHeaderOutsideWhatTheProgramCanHold) {
  struct Row {
    const char* name;
    std::function<void(NotchResultsHeader&)> edit;
  };
  const Row rows[] = {
      // Lives 1 to N need N + 1 entries with a 32-bit index.
      {"N beyond a 32-bit index", [](NotchResultsHeader& h) { h.sampleCount = 2147483647; }},
      {"negative count of levels", [](NotchResultsHeader& h) { h.count = -4; }},
      {"negative cycles per block", [](NotchResultsHeader& h) { h.cyclesPerBlock = -1; }},
      {"negative block duration", [](NotchResultsHeader& h) { h.blockDuration = -90; }},
      {"loading kind 7", [](NotchResultsHeader& h) { h.loadingKind = 7; }},
      {"range option 3", [](NotchResultsHeader& h) { h.rangeOption = 3; }},
      {"stress state 0", [](NotchResultsHeader& h) { h.stressState = 0; }},
      {"correlation flag 2", [](NotchResultsHeader& h) { h.correlated = 2; }},
      {"loading mode 5", [](NotchResultsHeader& h) { h.loadingMode = 5; }},
      {"negative Kt", [](NotchResultsHeader& h) { h.kt = -2.5f; }},
      {"negative E", [](NotchResultsHeader& h) { h.e = -206000; }},
      {"negative K'", [](NotchResultsHeader& h) { h.kPrime = -1100; }},
      {"negative Sf'", [](NotchResultsHeader& h) { h.sf = -900; }},
      {"negative ef'", [](NotchResultsHeader& h) { h.ef = -0.3f; }},
      {"slot type 9", [](NotchResultsHeader& h) { h.slotType[5] = 9; }},
      {"negative C.O.V.", [](NotchResultsHeader& h) { h.slotCov[1] = -0.1f; }},
  };
  std::vector<float> lives;
  for (int i = 1; i <= 12; ++i) lives.push_back(100.0f * i);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchFolder folder;
    const std::string path = WriteRunFile(folder, lives, -1, 1500.5f, row.edit);
    const std::string before = ReadBytes(path);
    State state = AfterRun(path);
    ScriptedPrompter prompter;
    EvaluateMcsResultsNotch(state, prompter);
    EXPECT_EQ(state.simulation.status, -3);
    const auto& q = OnlyMessage(prompter);
    EXPECT_NE(q.text.find("results file"), std::string::npos) << q.text;
    EXPECT_EQ(q.title, "MCS Simulation Results");
    EXPECT_EQ(q.icon, Icon::Exclamation);
    EXPECT_EQ(state.simulation.sampleCounter, 0);
    EXPECT_TRUE(state.simulation.lives.empty());
    EXPECT_EQ(ReadBytes(path), before) << "the file is not rewritten";
    // The run that wrote it failed: its file cannot be read back.
    EXPECT_EQ(state.run.failure.kind, engine::RunFailure::Kind::kFailed);
    EXPECT_EQ(state.run.failure.message, q.text);
    EXPECT_EQ(state.run.failure.file, path);
  }
}

TEST(EvaluateMcsResultsNotch, RefusesAMultichannelFile) {
  ScratchFolder folder;
  State state = AfterRun(folder.Copy("results_multichannel.res"));
  ScriptedPrompter prompter;
  EvaluateMcsResultsNotch(state, prompter);
  EXPECT_EQ(state.simulation.status, -1);
  const auto& q = OnlyMessage(prompter);
  EXPECT_EQ(q.text, "Can't read multichannel results. ");
  EXPECT_EQ(q.title, "MCS Simulation Results");
  EXPECT_EQ(q.icon, Icon::Question);
  EXPECT_EQ(state.run.failure.kind, engine::RunFailure::Kind::kFailed);
  EXPECT_EQ(state.run.failure.message, q.text);
}

TEST(EvaluateMcsResultsNotch, StopsWithAMessageWhereNoDistributionCanBeBuilt) {
  struct Row {
    const char* name;
    std::vector<float> lives;
    std::int32_t announced;
    const char* lastMessage;
    float targetLife;  // -1: not checked
  };
  std::vector<float> twoFailures(1000, 1e30f);
  twoFailures[10] = 500;
  twoFailures[500] = 700;
  std::vector<float> noFailure(15, 1e30f);
  noFailure.insert(noFailure.end(), 5, 0.0f);
  const Row rows[] = {
      {"nine samples", std::vector<float>(9, 100.0f), -1, " Insufficient Number of Simulations! ",
       -1},
      {"all one cycle", std::vector<float>(20, 0.0f), -1, "Fatigue Life = 1 cycle!", 1},
      {"all run-outs", std::vector<float>(20, 1e30f), -1, "No Fatigue Failure!", 1e30f},
      // Two failures in 1000: fewer than 10 lives below the cut-off.
      {"two failures", twoFailures, -1, " Insufficient Number of Simulations! ", -1},
      // One-cycle lives and run-outs but no finite failure: no cut-off exists.
      {"no finite failure", noFailure, -1, " Insufficient Number of Simulations! ", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchFolder folder;
    State state = AfterRun(WriteRunFile(folder, row.lives, row.announced));
    ScriptedPrompter prompter;
    EvaluateMcsResultsNotch(state, prompter);
    EXPECT_EQ(state.simulation.status, -3);
    ASSERT_FALSE(prompter.asked().empty());
    EXPECT_EQ(prompter.asked().back().text, row.lastMessage);
    EXPECT_EQ(prompter.asked().back().title, "MCS Simulation");
    if (row.targetLife >= 0) {
      EXPECT_EQ(state.simulation.targetLife, row.targetLife);
    }
    // An outcome of the run, not a failure: the lives are there.
    EXPECT_FALSE(state.run.failure.failed());
  }
}

TEST(EvaluateMcsResultsNotch, NineSamplesAreRefusedBeforeAnyLifeIsRead) {
  ScratchFolder folder;
  State state = AfterRun(WriteRunFile(folder, std::vector<float>(9, 100.0f)));
  ScriptedPrompter prompter;
  EvaluateMcsResultsNotch(state, prompter);
  EXPECT_TRUE(state.simulation.lives.empty());
  EXPECT_EQ(OnlyMessage(prompter).icon, Icon::Information);
}

TEST(EvaluateMcsResultsNotch, TwoFailuresInAThousandKeepTheTargetReliability) {
  // 1 - R (0.001) is not above nf/N (0.002): R stays 0.999.
  ScratchFolder folder;
  std::vector<float> lives(1000, 1e30f);
  lives[3] = 500;
  lives[700] = 650;
  State state = AfterRun(WriteRunFile(folder, lives));
  ScriptedPrompter prompter;
  EvaluateMcsResultsNotch(state, prompter);
  EXPECT_EQ(prompter.asked().front().text,
            " - No of Simulations: 1000\r - 1 cycle Life:      0\r - Infinite Life:     998");
  EXPECT_DOUBLE_EQ(state.simulation.targetReliability, 0.999);
}

TEST(EvaluateMcsResultsNotch, FewFailuresRaiseTheTargetReliability) {
  // 5 failures in 10000 and R = 0.999: 1 - R (0.001) is above nf/N (0.0005), R := 0.9995.
  ScratchFolder folder;
  std::vector<float> lives(10000, 1e30f);
  for (int i = 0; i < 5; ++i) lives[100 * i] = 100.0f + i;
  State state = AfterRun(WriteRunFile(folder, lives));
  ScriptedPrompter prompter;
  EvaluateMcsResultsNotch(state, prompter);
  EXPECT_DOUBLE_EQ(state.simulation.targetReliability, 1 - 5.0 / 10000);
}

TEST(EvaluateMcsResultsNotch, CutOffSearch) {
  struct Row {
    const char* name;
    int oneCycle, failures, runOuts;
    float tc;
    std::int32_t m;
  };
  // Failures 100, 200, 300, ... after the 1-cycle lives.
  const Row rows[] = {
      // The largest failure, found once the smallest positive life is known.
      {"plain", 0, 40, 5, 4000, 40},
      // Half the sample 1-cycle: the walk passes the largest failure before it knows the
      // smallest positive life, and the forced step at j = N - nc - 29 lowers Tc to the 30th
      // failure.
      {"many one-cycle lives", 50, 45, 5, 3000, 80},
      // Twenty failures and 80 run-outs: the forced step would take a run-out; the cut-off
      // stays the largest failure.
      {"forced step at a run-out", 0, 20, 80, 2000, 20},
      // A few 1-cycle lives and no run-out: the largest failure is taken at j = 1 while the
      // smallest positive life is still unknown, so the walk goes on to the forced step at
      // j = 100 - 4 - 29 = 67, which lowers Tc to life 34, the 30th failure.
      {"few one-cycle lives", 4, 96, 0, 3000, 34},
      // 100 samples with 5 run-outs: the largest failure (j = 6) comes before the first
      // positive life, so the forced step (j = 37 and 36) always decides, and one more 1-cycle
      // life moves m by one: m - nc stays 30.
      {"34 one-cycle lives", 34, 61, 5, 3000, 64},
      {"35 one-cycle lives", 35, 60, 5, 3000, 65},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<float> lives;
    for (int i = 0; i < row.runOuts; ++i) lives.push_back(1e30f);
    for (int i = row.failures; i >= 1; --i) lives.push_back(100.0f * i);
    for (int i = 0; i < row.oneCycle; ++i) lives.push_back(0.0f);
    ScratchFolder folder;
    State state = AfterRun(WriteRunFile(folder, lives));
    ScriptedPrompter prompter;
    EvaluateMcsResultsNotch(state, prompter);
    EXPECT_EQ(state.simulation.status, 0);
    EXPECT_EQ(state.simulation.cutOffLife, row.tc);
    EXPECT_EQ(state.simulation.cutOffCount, row.m);
  }
}

TEST(EvaluateMcsResultsNotch, AFitCutOffBelowEveryLife) {
  struct Row {
    const char* name;
    int failures;  // 100, 200, ...
    std::int16_t status;
    float tc;
    std::int32_t m;
    double tf;
  };
  const Row rows[] = {
      // 20 lives: Tf grows by 10 % per pass (50 x 1.1^8 = 107.18) until it passes the
      // smallest life, with still fewer than ten lives below it: insufficient.
      {"small sample", 20, -3, 100, 1, 50 * std::pow(1.1, 8)},
      // 60 lives: the forced step takes the 30th life as the cut-off at once.
      {"forced step", 60, 0, 3000, 30, 50},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchFolder folder;
    std::vector<float> lives;
    for (int i = 1; i <= row.failures; ++i) lives.push_back(100.0f * i);
    State state = AfterRun(WriteRunFile(folder, lives));
    ScriptedPrompter prompter;
    EvaluateMcsResultsNotch(state, prompter);  // reads and sorts
    state.simulation.fitCutOff = 50;
    EvaluateMcsResultsNotch(state, prompter);
    EXPECT_EQ(state.simulation.status, row.status);
    EXPECT_EQ(state.simulation.cutOffLife, row.tc);
    EXPECT_EQ(state.simulation.cutOffCount, row.m);
    EXPECT_NEAR(state.simulation.fitCutOff, row.tf, 1e-3);
    if (row.status < 0) {
      EXPECT_EQ(prompter.asked().back().text, " Insufficient Number of Simulations! ");
    }
  }
}

State EvaluatedCase(const ScratchFolder& folder, std::int16_t fitType) {
  State state = AfterRun(folder.Copy("results_v3_run.res"));
  ScriptedPrompter prompter;
  EvaluateMcsResultsNotch(state, prompter);
  state.simulation.fitType = fitType;
  return state;
}

TEST(BuildResultHistogramNotch, BinsTheLivesUpToTheCutOff) {
  ScratchFolder folder;
  State state = EvaluatedCase(folder, fit::kNone);
  ScriptedPrompter prompter;
  const NotchHistogram h = BuildResultHistogramNotch(state, prompter);
  const auto& sim = state.simulation;
  EXPECT_TRUE(prompter.asked().empty());
  // sd of the 50 failures 867.8..., h = 1.05 sd 50^-0.2 = 363.18: Tc/h = 9.4, raised to 15.
  EXPECT_EQ(h.bins, 15);
  EXPECT_FLOAT_EQ(h.binWidth, 173.6666717529297f);  // (Tc - smallest) / 15
  EXPECT_EQ(h.total, 50);
  EXPECT_FLOAT_EQ(h.meanLife, 1804.7480212402343f);
  EXPECT_EQ(h.largestBinCount, 10.0f);
  const float counts[] = {1, 2, 2, 2, 2, 3, 2, 3, 3, 3, 3, 4, 5, 5, 10};
  const float centres[] = {3405.0f, 3231.333251953125f, 3057.666748046875f,
                           2884.0f, 2710.333251953125f, 2536.666748046875f,
                           2363.0f, 2189.333251953125f, 2015.6666259765625f,
                           1842.0f, 1668.333251953125f, 1494.6666259765625f,
                           1321.0f, 1147.333251953125f, 973.6666259765625f};
  float cumulative = 1.0f;
  for (int l = 1; l <= 15; ++l) {
    EXPECT_EQ(sim.binCount[l], counts[l - 1]) << l;
    EXPECT_FLOAT_EQ(sim.binValue[l], centres[l - 1]) << l;
    EXPECT_NEAR(sim.binCumulative[l], cumulative, 1e-6) << l;
    cumulative -= counts[l - 1] / 50.0f;
  }
  EXPECT_FLOAT_EQ(sim.runOutFraction, 50.0f / 60);  // now the share inside the histogram
}

TEST(BuildResultHistogramNotch, FitParameters) {
  struct Row {
    std::int16_t fitType;
    float a, b;
  };
  const Row rows[] = {
      // No fit: beta shape from the moments of the lower bin edges.
      {fit::kNone, 2.192521810531616f, 2.1293628215789795f},
      // Log-normal: mean and sd of ln(T/Tc) of the 50 failures.
      {fit::kLogNormal, -0.7241999506950378f, 0.42656224966049194f},
      // Weibull by median-rank regression of ln(-ln(1 - F)) on ln x over lives 1 to 54; the
      // four 1-cycle lives count in the ranks but are not regressed.
      {fit::kWeibull, 0.5661786841f, 2.1779791931f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fitType);
    ScratchFolder folder;
    State state = EvaluatedCase(folder, row.fitType);
    ScriptedPrompter prompter;
    BuildResultHistogramNotch(state, prompter);
    EXPECT_NEAR(state.simulation.fitA, row.a, 2e-5 * std::fabs(row.a));
    EXPECT_NEAR(state.simulation.fitB, row.b, 2e-5 * std::fabs(row.b));
    EXPECT_EQ(state.simulation.status, 0);
  }
}

TEST(BuildResultHistogramNotch, ADeterministicLifeHasNoScatterToFit) {
  // Without a fit the moments of the bins have no variance; a Weibull fit has no variance of
  // ln x (every life is Tc), so its shape would be 0 / 0.
  for (const std::int16_t fitType : {fit::kNone, fit::kWeibull}) {
    SCOPED_TRACE(fitType);
    ScratchFolder folder;
    State state = AfterRun(WriteRunFile(folder, std::vector<float>(20, 500.0f), -1, 1500.5f,
                                        [](NotchResultsHeader& h) { h.cyclesPerBlock = 10; }));
    state.result.life = 500;
    state.result.cyclesPerBlock = 10;
    ScriptedPrompter prompter;
    EvaluateMcsResultsNotch(state, prompter);
    ASSERT_EQ(state.simulation.status, 0);
    state.simulation.fitType = fitType;
    const NotchHistogram h = BuildResultHistogramNotch(state, prompter);
    EXPECT_EQ(h.bins, 30);
    EXPECT_EQ(state.simulation.status, -3);
    EXPECT_EQ(prompter.asked().back().text, "Deterministic Fatigue Life!\rT = 5.0E+3  [cyc]");
    EXPECT_EQ(prompter.asked().back().title, "MCS Simulation");
  }
}

// An opened results file whose 20 lives are all 500 blocks of 10 cycles (its header) states
// the life it holds, 500 x 10 = 5000 cycles, not the life of the problem in memory (7 blocks of
// 3 cycles), nor a last sample of a run that did not fail (1E+30).
TEST(BuildResultHistogramNotch, ADeterministicLifeIsTheOneTheFileHolds) {
  struct Case {
    const char* what;
    bool opened;
    float lifeInMemory;
  };
  for (const Case& c : {Case{"opened file", true, 7.0f}, Case{"run-out last sample", false, 1e30f}}) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    const std::string path =
        WriteRunFile(folder, std::vector<float>(20, 500.0f), -1, 1500.5f,
                     [](NotchResultsHeader& h) { h.cyclesPerBlock = 10; });
    State state = c.opened ? Opened(path) : AfterRun(path);
    state.result.life = c.lifeInMemory;
    state.result.cyclesPerBlock = 3;
    ScriptedPrompter prompter;
    EvaluateMcsResultsNotch(state, prompter);
    ASSERT_EQ(state.simulation.status, 0);
    BuildResultHistogramNotch(state, prompter);
    EXPECT_EQ(state.simulation.status, -3);
    EXPECT_EQ(prompter.asked().back().text, "Deterministic Fatigue Life!\rT = 5.0E+3  [cyc]");
  }
}

TEST(BuildResultHistogramNotch, StaysBetweenFifteenAndThirtyBins) {
  // Widely scattered lives (ratio 1e4) and tightly scattered ones (within 1 %).
  for (const float spread : {10000.0f, 1.01f}) {
    SCOPED_TRACE(spread);
    std::vector<float> lives;
    for (int i = 0; i < 500; ++i) lives.push_back(100.0f * std::pow(spread, i / 499.0f));
    ScratchFolder folder;
    State state = AfterRun(WriteRunFile(folder, lives));
    ScriptedPrompter prompter;
    EvaluateMcsResultsNotch(state, prompter);
    const NotchHistogram h = BuildResultHistogramNotch(state, prompter);
    EXPECT_GE(h.bins, 15);
    EXPECT_LE(h.bins, 30);
    EXPECT_EQ(h.total, 500);
  }
}

// Every histogram and fit as built when the routine was one: the example run and samples of
// wide, tight and equal lives under each fit, kept as the fingerprint of every number it sets,
// bit for bit (see platform/draw/tests/op_log_target.h).
const std::vector<platform::draw::testing::RecordedDrawing> kRecordedNotchHistograms = {
#include "tiven/simulation/tests/data/notch_histogram_recorded.inc"
};

TEST(BuildResultHistogramNotch, EveryHistogramIsBuiltAsRecorded) {
  std::vector<float> wide, tight, equal(20, 500.0f);
  for (int i = 0; i < 500; ++i) {
    wide.push_back(100.0f * std::pow(10000.0f, i / 499.0f));
    tight.push_back(100.0f * std::pow(1.01f, i / 499.0f));
  }
  platform::draw::testing::DrawingBook book;
  for (int sample = 0; sample < 4; ++sample) {
    for (const std::int16_t fitType : {fit::kNone, fit::kLogNormal, fit::kWeibull}) {
      ScratchFolder folder;
      const std::vector<float>* lives[] = {nullptr, &wide, &tight, &equal};
      State state = sample == 0 ? AfterRun(folder.Copy("results_v3_run.res"))
                                : AfterRun(WriteRunFile(folder, *lives[sample]));
      ScriptedPrompter prompter;
      EvaluateMcsResultsNotch(state, prompter);
      state.simulation.fitType = fitType;
      const NotchHistogram h = BuildResultHistogramNotch(state, prompter);
      const NotchSimulationState& sim = state.simulation;
      char line[200];
      std::snprintf(line, sizeof line, "%a %d %d %a %a %d %zu %a %a %a\n", h.largestBinCount,
                    h.bins, h.total, h.binWidth, h.meanLife, sim.status, prompter.asked().size(),
                    sim.runOutFraction, sim.fitA, sim.fitB);
      std::string log = line;
      for (std::size_t l = 0; l < sim.binValue.size(); ++l) {
        std::snprintf(line, sizeof line, "%a %a %a\n", sim.binValue[l], sim.binCount[l],
                      sim.binCumulative[l]);
        log += line;
      }
      book.Add(std::to_string(sample) + " " + std::to_string(fitType), log);
    }
  }
  book.ExpectAsRecorded(kRecordedNotchHistograms);
}

TEST(ComputeFitMisfitNotch, ComparesTheFittedDensityBelowTheCut) {
  struct Row {
    std::int16_t fitType;
    double misfit;
  };
  // Log-normal over the 15 bins, Weibull over the 54 lives; cut = the mean life 1804.748.
  const Row rows[] = {{fit::kLogNormal, 8.792411671148368}, {fit::kWeibull, 20.326133981233315}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fitType);
    ScratchFolder folder;
    State state = EvaluatedCase(folder, row.fitType);
    ScriptedPrompter prompter;
    const NotchHistogram h = BuildResultHistogramNotch(state, prompter);
    const std::int32_t n = row.fitType == fit::kLogNormal ? h.bins : state.simulation.cutOffCount;
    EXPECT_NEAR(ComputeFitMisfitNotch(state, n, h.meanLife), row.misfit, 1e-4 * row.misfit);
  }
}

TEST(FitResultDistributionNotch, LowersTheCutOffWhileTheMisfitImproves) {
  // Scratch search on the fixture: log-normal from Tf = 3405 ends after 7 passes at Tf
  // 1815.95 (Tc 1885.3, the 30th failure kept by the forced step); Weibull from the mean life
  // 1804.748 ends after its second pass, one step (100.47, then 10.05 near 2.5 x 800) lower.
  struct Row {
    std::int16_t fitType;
    float start, tf, tc, a, b;
  };
  const Row rows[] = {
      {fit::kLogNormal, 3405.0f, 1815.949951171875f, 1885.300048828125f, -0.42863214015960693f,
       0.2558475732803345f},
      {fit::kWeibull, 1804.748046875f, 1694.2257080078125f, 1885.300048828125f, 0.7016659132f,
       3.2896928345f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fitType);
    ScratchFolder folder;
    State state = EvaluatedCase(folder, row.fitType);
    state.simulation.fitCutOff = row.start;
    ScriptedPrompter prompter;
    FitResultDistributionNotch(state, prompter);
    const auto& sim = state.simulation;
    EXPECT_TRUE(prompter.asked().empty());
    EXPECT_NEAR(sim.fitCutOff, row.tf, 0.01);
    EXPECT_EQ(sim.cutOffLife, row.tc);
    EXPECT_EQ(sim.cutOffCount, 34);
    EXPECT_NEAR(sim.fitA, row.a, 2e-5 * std::fabs(row.a));
    EXPECT_NEAR(sim.fitB, row.b, 2e-5 * std::fabs(row.b));
  }
}

TEST(FitResultDistributionNotch, TwoLevelsAfterOneCycleLivesFitAndTheSearchEnds) {
  // 9 one-cycle lives, 15 lives of 500 and 6 of 1000 (Tc). The regression on Weibull paper of
  // the two levels, at ranks 10 to 24 and 25 to 30 of 30, passes through their mean
  // y = ln(-ln(1 - F)): -0.2434489 at ln 0.5 and 0.8591763 at ln 1, so the shape is
  // 1.1026252 / ln 2 = 1.5907519 and the scale exp(-0.8591763 / 1.5907519) = 0.5826859: a
  // finite fit (the earlier regression of ln(-ln F) made the shape 0.0036 and the scale
  // overflow). The second pass, one step (50, cut to 5 near 2.5 x 500) down at Tf = 945, has
  // Tc = 500: the positive lives up to it are all 500, no scatter to fit, and the search ends
  // with the deterministic life.
  std::vector<float> lives(9, 0.0f);
  lives.insert(lives.end(), 15, 500.0f);
  lives.insert(lives.end(), 6, 1000.0f);
  ScratchFolder folder;
  State state = AfterRun(WriteRunFile(folder, lives));
  ScriptedPrompter prompter;
  EvaluateMcsResultsNotch(state, prompter);
  ASSERT_EQ(state.simulation.status, 0);
  auto& sim = state.simulation;
  sim.fitType = fit::kWeibull;
  BuildResultHistogramNotch(state, prompter);
  EXPECT_NEAR(sim.fitA, 0.5826858788, 1e-6);
  EXPECT_NEAR(sim.fitB, 1.5907519078, 2e-6);
  const std::size_t asked = prompter.asked().size();
  sim.fitCutOff = 1000;
  FitResultDistributionNotch(state, prompter);
  EXPECT_NEAR(sim.fitCutOff, 945.0f, 1e-3);
  EXPECT_EQ(sim.cutOffLife, 500.0f);
  EXPECT_EQ(sim.cutOffCount, 24);
  EXPECT_EQ(sim.status, -3);
  ASSERT_EQ(prompter.asked().size(), asked + 1);
  EXPECT_EQ(prompter.asked().back().text.rfind("Deterministic Fatigue Life!", 0), 0u)
      << prompter.asked().back().text;
}

TEST(SolveTargetReliability, ReadsTheFittedWeibullOfTheFixture) {
  // A = 0.566179, B = 2.177979; S = 0.968316 (trapezoid integral of the fitted density),
  // g = 50/60, f1 = 4/60.
  ScratchFolder folder;
  State state = EvaluatedCase(folder, fit::kWeibull);
  ScriptedPrompter prompter;
  BuildResultHistogramNotch(state, prompter);
  auto& sim = state.simulation;
  sim.targetMode = target_mode::kReliabilityAtLife;
  sim.targetLife = 2000;
  SolveTargetReliability(state);
  EXPECT_NEAR(sim.targetReliability, 0.36401819010276604, 1e-5);
  sim.targetMode = target_mode::kLifeAtReliability;
  sim.targetReliability = 0.9;
  SolveTargetReliability(state);
  EXPECT_NEAR(sim.targetLife, 437.24420166015625, 0.01);
}

TEST(SolveTargetReliability, ReadsTheSortedLivesWithoutAFit) {
  ScratchFolder folder;
  State state = EvaluatedCase(folder, fit::kNone);
  auto& sim = state.simulation;
  struct Row {
    float tr;
    double reliability;
  };
  const Row rows[] = {
      {5000, 0},              // above every finite life
      {500, 1 - 4.0 / 60},    // below the smallest positive life: only the 1-cycle lives failed
      {1000, 1 - 12.0 / 60},  // 12 lives below 1000 (4 zeros and 800 ... 983.9)
      {800, 1 - 4.0 / 60},    // 800 itself is the first life not below it
  };
  for (const Row& row : rows) {
    sim.targetMode = target_mode::kReliabilityAtLife;
    sim.targetLife = row.tr;
    SolveTargetReliability(state);
    EXPECT_NEAR(sim.targetReliability, row.reliability, 1e-7) << row.tr;
  }
  // R 0.9: the life of rank 60 x 0.1 = 6, the second failure.
  sim.targetMode = target_mode::kLifeAtReliability;
  sim.targetReliability = 0.9;
  SolveTargetReliability(state);
  EXPECT_EQ(sim.targetLife, 824.0f);
}

}  // namespace
}  // namespace tiven::simulation
