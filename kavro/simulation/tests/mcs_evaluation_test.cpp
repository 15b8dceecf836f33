#include "kavro/simulation/mcs_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kavro/simulation/mcs_result_file.h"
#include "kavro/simulation/tests/mcs_test_support.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text_file.h"

// Expected counts and statistics were worked out by hand (a scratch computation following the
// steps of the evaluation, in double precision), not taken from the code.

namespace kavro::simulation {
namespace {

namespace rt = platform::runtime;
using testing::DataFile;
using testing::FirstLines;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

constexpr float kInf = 1e30f;

const std::vector<float>& kForty = testing::kFortyLives;
using testing::RunFile;

struct Fixture {
  ScratchFolder folder;
  State state;
  rt::ScriptedPrompter prompter;

  explicit Fixture(const std::string& fileText) {
    WriteBytes(folder / "zp4pl.res", fileText);
    state.mcs.resultFilePath = (folder / "zp4pl.res").string();
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& q : prompter.asked()) texts.push_back(q.text);
    return texts;
  }
};

TEST(EvaluateMcsResults, CountsSummarisesSortsAndFindsTheCutOff) {
  Fixture f(RunFile(kForty, 330.5f));
  EvaluateMcsResults(f.state, f.prompter);
  const McsState& m = f.state.mcs;
  EXPECT_EQ(f.state.run.outcome, 0);
  ASSERT_EQ(f.prompter.asked().size(), 1u);
  EXPECT_EQ(f.prompter.asked()[0].text,
            " - No of Simulations: 40\r - Failures:      37\r - Suspensions:     3");
  EXPECT_EQ(f.prompter.asked()[0].title, "MCS Simulation Results");
  EXPECT_EQ(m.sampleCounter, 40);
  EXPECT_EQ(m.runSampleCount, 35);  // finite positive results
  EXPECT_EQ(m.nonPositiveCount, 2);
  EXPECT_EQ(m.failureCount, 37);
  EXPECT_EQ(m.largestFinite, 650.0f);
  EXPECT_EQ(m.cutOff, 650.0f);
  EXPECT_FLOAT_EQ(m.zeroFraction, 0.05f);
  EXPECT_FLOAT_EQ(m.failureFraction, 0.925f);
  EXPECT_EQ(m.smallestPositive, 120.91f);
  EXPECT_EQ(m.histogramMax, 650.0f);
  EXPECT_EQ(m.histogramMaxIndex, 37);
  EXPECT_NEAR(m.mean, 285.1278378, 1e-4);
  EXPECT_NEAR(m.standardDeviation, 139.1159099, 1e-3);
  EXPECT_EQ(m.referenceValue, 330.5f);
  EXPECT_EQ(m.reliability, 0.999);  // 35 / 40 failures is no reason to lower R
  EXPECT_EQ(m.summaryShown, 1);
  EXPECT_EQ(m.sortedFlag, 1);
  EXPECT_TRUE(std::is_sorted(m.results.begin() + 1, m.results.end()));
  EXPECT_EQ(m.results[1], 0.0f);
  EXPECT_EQ(m.results[3], 120.91f);
  EXPECT_EQ(m.results[40], kInf);
  // The header side effects.
  EXPECT_EQ(f.state.geometry.shownJoint, 3);
  EXPECT_EQ(f.state.run.cyclesPerBlock, 1500);

  // The file was rewritten sorted in the copy layout and evaluates to the same counts.
  const std::string copy = ReadBytes(f.folder / "zp4pl.res");
  EXPECT_EQ(copy.substr(0, 3), "-6 ");
  EXPECT_NE(copy.find("\r\n 40  1500  7.5 \r\n 0 \r\n 0 \r\n 120.91 \r\n 135.9 \r\n"),
            std::string::npos);
  EXPECT_NE(copy.find("\r\n 650 \r\n 1E+30 \r\n 1E+30 \r\n 1E+30 \r\n 330.5 \r\n"),
            std::string::npos);

  // Opening the sorted file (Open File resets these) gives the same statistics, no summary.
  State reopened;
  reopened.mcs.resultFilePath = f.state.mcs.resultFilePath;
  reopened.mcs.sortedFlag = 1;
  reopened.mcs.sampleCounter = 0;
  rt::ScriptedPrompter quiet;
  EvaluateMcsResults(reopened, quiet);
  EXPECT_EQ(reopened.run.outcome, 0);
  EXPECT_TRUE(quiet.asked().empty());
  EXPECT_EQ(reopened.mcs.failureCount, 37);
  EXPECT_EQ(reopened.mcs.nonPositiveCount, 2);
  EXPECT_EQ(reopened.mcs.histogramMax, 650.0f);
  EXPECT_EQ(reopened.mcs.results, m.results);
  EXPECT_EQ(ReadBytes(f.folder / "zp4pl.res"), copy);  // not rewritten
}

// Results > Open File of a file whose values stand in run order (a stopped run's file from an
// earlier version, one put together by hand): the flag Open File sets ("sorted already, not
// saved again") is not trusted for the order. The values are sorted as read and give the
// statistics of the run's own evaluation of the same file; the opened file is not rewritten.
TEST(EvaluateMcsResults, AnOpenedFileInRunOrderGivesTheStatisticsOfItsValuesSorted) {
  const std::string text = RunFile(kForty, 330.5f);
  Fixture run(text);
  EvaluateMcsResults(run.state, run.prompter);
  ASSERT_EQ(run.state.run.outcome, 0);

  Fixture opened(text);
  opened.state.mcs.sortedFlag = 1;  // as Open File sets it
  opened.state.mcs.sampleCounter = 0;
  EvaluateMcsResults(opened.state, opened.prompter);
  ASSERT_EQ(opened.state.run.outcome, 0);
  EXPECT_EQ(ReadBytes(opened.folder / "zp4pl.res"), text) << "an opened file is rewritten";
  const McsState& o = opened.state.mcs;
  const McsState& r = run.state.mcs;
  std::vector<float> sorted(kForty.begin(), kForty.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::vector<float>(o.results.begin() + 1, o.results.begin() + 41), sorted);
  EXPECT_EQ(o.results, r.results);
  EXPECT_EQ(o.failureCount, 37);
  EXPECT_EQ(o.histogramMax, 650.0f);  // the largest finite value, found from the sorted end
  EXPECT_EQ(o.histogramMax, r.histogramMax);
  EXPECT_EQ(o.smallestPositive, r.smallestPositive);
}

TEST(EvaluateMcsResults, ASecondEvaluationReadsNothingAndShowsNoSummary) {
  Fixture f(RunFile(kForty, 330.5f));
  EvaluateMcsResults(f.state, f.prompter);
  std::filesystem::remove(f.folder / "zp4pl.res");
  f.state.mcs.cutOff = 300;  // as a typed left-tail value would
  EvaluateMcsResults(f.state, f.prompter);
  EXPECT_EQ(f.state.run.outcome, 0);
  EXPECT_EQ(f.prompter.asked().size(), 1u);
  // Forty values: the walk reaches the 30th smallest (390.55) before any entry up to Tr.
  EXPECT_EQ(f.state.mcs.histogramMax, 390.55f);
  EXPECT_EQ(f.state.mcs.histogramMaxIndex, 30);
  EXPECT_EQ(f.state.mcs.cutOff, 300.0f);
}

TEST(EvaluateMcsResults, CutOffGrowsByTenPerCentUntilTenResultsLieBelow) {
  // Twenty values (too few for the 30th-smallest rule): 0, 0, 100 to 250 by 10, two run-outs.
  const std::vector<float> twenty{120, 170, 140, 130, 220, 250, kInf, 0,   100, 230,
                                  180, 110, 200, 150, 210, 0,   240,  190, 160, kInf};
  Fixture f(RunFile(twenty, 1.0f));
  f.state.mcs.cutOff = 150;
  EvaluateMcsResults(f.state, f.prompter);
  const McsState& m = f.state.mcs;
  EXPECT_EQ(f.state.run.outcome, 0);
  EXPECT_NEAR(m.cutOff, 199.65, 1e-3);  // 150 x 1.1^3
  EXPECT_EQ(m.histogramMax, 190.0f);
  EXPECT_EQ(m.histogramMaxIndex, 12);
  EXPECT_EQ(m.smallestPositive, 100.0f);
  EXPECT_NEAR(m.mean, 155.5555556, 1e-4);
  EXPECT_NEAR(m.standardDeviation, 70.0969346, 1e-3);
}

TEST(EvaluateMcsResults, FewFailuresAmongManyRunOutsKeepAFiniteTmax) {
  // 25 failures 100 to 340 and 15 run-outs: the 30th smallest entry is a run-out.
  std::vector<float> values;
  for (int i = 0; i < 25; ++i) values.push_back(100.0f + 10.0f * i);
  for (int i = 0; i < 15; ++i) values.insert(values.begin() + 2 * i, kInf);
  Fixture f(RunFile(values, 1.0f));
  EvaluateMcsResults(f.state, f.prompter);
  const McsState& m = f.state.mcs;
  EXPECT_EQ(f.state.run.outcome, 0);
  EXPECT_EQ(m.histogramMax, 340.0f);
  EXPECT_EQ(m.histogramMaxIndex, 25);
  EXPECT_NEAR(m.mean, 220.0, 1e-4);
  EXPECT_NEAR(m.standardDeviation, 72.1110255, 1e-3);  // 10 sqrt(52)
}

TEST(EvaluateMcsResults, LowersRWhenFailuresFallShortOfOneMinusR) {
  // 15000 samples with 12 failures: 0.0008 < 1 - 0.999, so R := 1 - 12 / 15000.
  std::vector<float> values(15000, kInf);
  for (int i = 0; i < 12; ++i) values[static_cast<std::size_t>(1250 * i)] = 1000.0f + 50.0f * i;
  Fixture f(RunFile(values, 1.0f));
  EvaluateMcsResults(f.state, f.prompter);
  EXPECT_DOUBLE_EQ(f.state.mcs.reliability, 1.0 - 12.0 / 15000.0);
  EXPECT_EQ(f.messages().front(),
            " - No of Simulations: 15000\r - Failures:      12\r - Suspensions:     14988");
  EXPECT_EQ(f.state.run.outcome, 0);
  EXPECT_EQ(f.state.mcs.histogramMax, 1550.0f);
  EXPECT_EQ(f.state.mcs.histogramMaxIndex, 12);
}

TEST(EvaluateMcsResults, SpecialCasesStopWithTheirMessage) {
  struct Row {
    const char* name;
    std::int16_t target;
    std::int16_t finalLifeMode;
    std::vector<float> values;
    std::string summary;
    std::string message;
    float targetQuantile;  // -5: not set
  };
  const std::string life12 = " - No of Simulations: 12\r - Failures:      ";
  const Row rows[] = {
      {"all run-outs", 1, 0, std::vector<float>(12, kInf), life12 + "0\r - Suspensions:     12",
       "No Fatigue Failure!", kInf},
      {"all immediate failures", 1, 0, std::vector<float>(12, 0.0f),
       life12 + "12\r - Suspensions:     0", "Fatigue Life = 1 cycle!", 1.0f},
      {"tolerable crack, none found", 2, 0, std::vector<float>(12, kInf),
       life12 + "0\r - Suspensions:     12", "No Crack Growth!", -5.0f},
      {"critical crack, none found", 3, 0, std::vector<float>(12, kInf),
       life12 + "0\r - Suspensions:     12", "No Brittle Fracture!", -5.0f},
      {"final life, no crack grew", 1, 1, std::vector<float>(12, -1.0f),
       life12 + "0\r - Suspensions:     12", "No Crack Growth!", 100000.0f},
      {"final life, all failed before", 1, 1, std::vector<float>(12, kInf),
       life12 + "12\r - Suspensions:     0", "All Fatigue Lives < 100000!", 100000.0f},
      {"identical lives", 1, 0, std::vector<float>(12, 5000.0f),
       life12 + "12\r - Suspensions:     0", "Deterministic Result - No Scatter.", -5.0f},
      {"a single failure", 1, 0,
       {kInf, kInf, kInf, kInf, 700, kInf, kInf, kInf, kInf, kInf, kInf, kInf},
       life12 + "1\r - Suspensions:     11", " Insufficient Number of Simulations! ", -5.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Fixture f(RunFile(r.values, 1.0f));
    f.state.problem.target = r.target;
    f.state.problem.finalLifeMode = r.finalLifeMode;
    f.state.mcs.targetQuantile = -5.0f;
    EvaluateMcsResults(f.state, f.prompter);
    EXPECT_EQ(f.state.run.outcome, -3);
    ASSERT_EQ(f.messages().size(), 2u);
    EXPECT_EQ(f.messages()[0], r.summary);
    EXPECT_EQ(f.messages()[1], r.message);
    EXPECT_EQ(f.prompter.asked()[1].title, "MCS Simulation");
    EXPECT_EQ(f.prompter.asked()[1].icon, rt::Icon::Information);
    EXPECT_EQ(f.state.mcs.targetQuantile, r.targetQuantile);
  }
}

// An opened file (read, sorted already, no summary) without a single failure: no entry lies at
// or below the cut-off, so there is no distribution of failures at all ("Zero Probability of
// Brittle Fracture! "), not too few simulations. One failure among the run-outs (a life, or an
// immediate failure) is too few.
TEST(EvaluateMcsResults, OpenedFileWithoutAFailure) {
  struct Row {
    const char* name;
    std::vector<float> values;
    std::string message;
  };
  std::vector<float> oneFailure(40, kInf);
  oneFailure[0] = 700;
  std::vector<float> oneImmediate(40, kInf);
  oneImmediate[7] = 0;
  const Row rows[] = {
      {"12 run-outs", std::vector<float>(12, kInf), "Zero Probability of Brittle Fracture! "},
      {"40 run-outs", std::vector<float>(40, kInf), "Zero Probability of Brittle Fracture! "},
      {"one failure, 39 run-outs", oneFailure, " Insufficient Number of Simulations! "},
      {"one immediate failure, 39 run-outs", oneImmediate, " Insufficient Number of Simulations! "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Fixture f(RunFile(r.values, 1.0f));
    f.state.mcs.sortedFlag = 1;  // as Open File sets it
    f.state.mcs.sampleCounter = 0;
    EvaluateMcsResults(f.state, f.prompter);
    EXPECT_EQ(f.state.run.outcome, -3);
    EXPECT_EQ(f.messages(), std::vector<std::string>{r.message});
    EXPECT_EQ(f.prompter.asked()[0].title, "MCS Simulation");
  }
}

TEST(EvaluateMcsResults, NineValuesAreTooFew) {
  Fixture f(RunFile({1, 2, 3, 4, 5, 6, 7, 8, 9}, 1.0f));
  f.state.mcs.sampleCounter = 77;
  EvaluateMcsResults(f.state, f.prompter);
  EXPECT_EQ(f.state.run.outcome, -3);
  ASSERT_EQ(f.messages().size(), 1u);
  EXPECT_EQ(f.messages()[0], " Insufficient Number of Simulations! ");
  EXPECT_EQ(f.state.mcs.sampleCounter, 77);
  EXPECT_EQ(f.state.geometry.shownJoint, 1);  // nothing taken from the file
}

TEST(EvaluateMcsResults, ABrokenRunIsEvaluatedWithTheValuesPresent) {
  // The header announces 40 values; the run stopped after 20 and wrote its reference value.
  std::vector<float> first20(kForty.begin(), kForty.begin() + 20);
  Fixture f(RunFile(first20, 330.5f, 40));
  f.state.mcs.sortedFlag = 1;  // opened by name
  EvaluateMcsResults(f.state, f.prompter);
  const McsState& m = f.state.mcs;
  EXPECT_EQ(f.state.run.outcome, 0);
  EXPECT_EQ(m.sampleCounter, 20);
  EXPECT_EQ(m.referenceValue, 330.5f);
  EXPECT_EQ(m.runSampleCount, 18);
  EXPECT_EQ(m.nonPositiveCount, 1);
  EXPECT_EQ(m.largestFinite, 275.54f);
  // Sorted although the file was not: the largest finite value is Tmax.
  EXPECT_EQ(m.histogramMax, 275.54f);
  EXPECT_EQ(m.histogramMaxIndex, 19);
  EXPECT_EQ(m.smallestPositive, 120.91f);
  EXPECT_TRUE(std::is_sorted(m.results.begin() + 1, m.results.end()));
}

TEST(EvaluateMcsResults, DamagedFileGivesAMessageAndChangesNothing) {
  std::string text = RunFile(kForty, 1.0f);
  const std::vector<std::pair<std::string, std::string>> damage{
      {"12.5,150", "thick,150"},           // header item
      {"\r\n 245.4 \r\n", "\r\n 24x5 \r\n"},  // a value read as 24 is fine ...
      {"\r\n 245.4 \r\n", "\r\n abc \r\n"},   // ... one without a number is not
  };
  for (std::size_t i = 0; i < damage.size(); ++i) {
    std::string broken = text;
    broken.replace(broken.find(damage[i].first), damage[i].first.size(), damage[i].second);
    Fixture f(broken);
    f.state.mcs.sampleCounter = 5;
    f.state.mcs.results = {0, 1, 2};
    EvaluateMcsResults(f.state, f.prompter);
    if (i == 1) {
      EXPECT_EQ(f.state.run.outcome, 0) << i;
      EXPECT_EQ(f.state.run.failure.kind, engine::RunFailureKind::kNone) << i;
      continue;
    }
    EXPECT_EQ(f.state.run.outcome, -3) << i;
    ASSERT_EQ(f.messages().size(), 1u) << i;
    EXPECT_EQ(f.messages()[0].rfind("The simulation results file can't be read:\r", 0), 0u) << i;
    EXPECT_EQ(f.state.run.failure.kind, engine::RunFailureKind::kFailed) << i;
    EXPECT_EQ(f.state.run.failure.message, f.messages()[0]) << i;
    EXPECT_EQ(f.state.mcs.sampleCounter, 5) << i;
    EXPECT_EQ(f.state.mcs.results, (std::vector<float>{0, 1, 2})) << i;
    EXPECT_EQ(f.state.geometry.shownCategory, 1) << i;
    EXPECT_EQ(ReadBytes(f.folder / "zp4pl.res"), broken) << i;
  }
  // A missing file.
  State state;
  state.mcs.resultFilePath = "/nonexistent/zp4pl.res";
  rt::ScriptedPrompter prompter;
  EvaluateMcsResults(state, prompter);
  EXPECT_EQ(state.run.outcome, -3);
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_NE(prompter.asked()[0].text.find("File not found"), std::string::npos);
}

TEST(EvaluateMcsResults, FinalLifeNoGrowthCountsSurviveTheSortedCopy) {
  // Crack depths at the given life: three "no crack growth" (-1), one 0 (counted nowhere),
  // one failure before the given life (1e30), fifteen crack depths.
  std::vector<float> values{-1, 2.5f, 0, 3.1f, -1, kInf, 2.2f, 2.9f, 4.0f, 3.3f,
                            -1, 2.6f, 2.8f, 3.6f, 3.0f, 2.4f, 3.9f, 2.7f, 3.5f, 3.2f};
  Fixture f(RunFile(values, 2.0f));
  f.state.problem.finalLifeMode = 1;
  EvaluateMcsResults(f.state, f.prompter);
  EXPECT_EQ(f.state.run.outcome, 0);
  EXPECT_EQ(f.messages().front(),
            " - No of Simulations: 20\r - Failures:      17\r - Suspensions:     3");
  EXPECT_EQ(f.state.mcs.nonPositiveCount, 3);
  EXPECT_EQ(f.state.mcs.runSampleCount, 15);
  const std::string copy = ReadBytes(f.folder / "zp4pl.res");
  EXPECT_NE(copy.find("\r\n-1 \r\n-1 \r\n-1 \r\n 0 \r\n 2.2 \r\n"), std::string::npos);

  State reopened;
  reopened.problem.finalLifeMode = 1;
  reopened.mcs.resultFilePath = f.state.mcs.resultFilePath;
  reopened.mcs.sortedFlag = 1;
  rt::ScriptedPrompter quiet;
  EvaluateMcsResults(reopened, quiet);
  EXPECT_EQ(reopened.run.outcome, 0);
  EXPECT_EQ(reopened.mcs.nonPositiveCount, 3);
  EXPECT_EQ(reopened.mcs.runSampleCount, 15);
  EXPECT_EQ(reopened.mcs.failureCount, 18);
}

}  // namespace
}  // namespace kavro::simulation
