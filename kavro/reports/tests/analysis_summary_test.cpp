// The analysis summary of the start-up example, against golden files laid out by hand from the
// documented lines (tests/data): a deterministic crack-growth run, and the K-a target with its
// SIF-versus-crack table. Printer and text file give the same lines for these problems.
#include "kavro/reports/analysis_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kavro/engine/ka_table.h"
#include "kavro/reports/tests/report_setup.h"
#include "kavro/run/tests/run_setup.h"
#include "platform/runtime/print_line.h"

namespace kavro::reports {
namespace {

std::filesystem::path DataFile(const std::string& name) {
  return std::filesystem::path(FS_TEST_DATA_DIR) / name;
}

const SummaryContext kContext{"Vemla", "12-14-2026", "Fit:  No Fit"};

void ExpectBothForms(const State& state, const testing::ScratchFolder& folder,
                     const std::string& golden, const std::string& printerGolden = "") {
  const std::string expected = testing::ReadBytes(DataFile(golden));
  const auto out = folder / "summary.txt";
  std::string message;
  ASSERT_TRUE(WriteAnalysisSummary(out, state, kContext, message)) << message;
  EXPECT_EQ(testing::Lines(testing::ReadBytes(out)), testing::Lines(expected)) << golden;
  EXPECT_EQ(testing::ReadBytes(out), expected) << golden;

  platform::runtime::StringPrintLine printer;
  ASSERT_TRUE(PrintAnalysisSummary(printer, state, kContext, message)) << message;
  EXPECT_EQ(printer.currentLine(), "");
  const std::string printed =
      printerGolden.empty() ? expected : testing::ReadBytes(DataFile(printerGolden));
  EXPECT_EQ(printer.lines(), testing::Lines(printed)) << golden;
}

TEST(AnalysisSummary, CrackGrowthRunMatchesTheGoldenFile) {
  testing::ScratchFolder folder;
  State state = testing::RunStartupExample(folder, folder / "run.pro", 4000000, 250, 0);
  state.problem.loadingOptionTag = "R-R";
  state.problem.growthModeTag = "/C-C";
  state.problem.meanStressTag = "MSE(-)";
  ExpectBothForms(state, folder, "summary_startup.txt");
}

TEST(AnalysisSummary, KaTargetAppendsTheSifTable) {
  testing::ScratchFolder folder;
  State state;
  shell::ApplyStartupDefaults(state, {folder.path().string() + "/", folder.path().string() + "/",
                                      -1});
  state.crack.kaCrackStep = 2.5f;
  state.problem.target = engine::target::kKaDiagram;
  engine::RecordingEngineHooks hooks;
  ASSERT_TRUE(engine::WriteKaDiagram(state, hooks));
  ExpectBothForms(state, folder, "summary_ka_startup.txt", "summary_ka_startup_printer.txt");

  // A K-a table that cannot be read whole: no summary at all, the previous file stays.
  std::filesystem::remove(engine::KaTablePath(state.run));
  const auto out = folder / "summary.txt";
  testing::WriteBytes(out, "previous");
  std::string message;
  EXPECT_FALSE(WriteAnalysisSummary(out, state, kContext, message));
  EXPECT_NE(message.find("Sorry, can't read the data... "), std::string::npos);
  EXPECT_EQ(testing::ReadBytes(out), "previous");
  platform::runtime::StringPrintLine printer;
  EXPECT_FALSE(PrintAnalysisSummary(printer, state, kContext, message));
  EXPECT_TRUE(printer.lines().empty());
}

}  // namespace
}  // namespace kavro::reports

namespace kavro::reports {
namespace {

// A probabilistic critical-crack run (results set by hand): no result line of a deterministic
// run, the life section with the simulation counts, and the crack at the chosen reliability.
TEST(AnalysisSummary, ProbabilisticCriticalCrack) {
  State state;
  state.problem.target = engine::target::kCriticalCrack;
  state.problem.analysisKind = engine::analysis_kind::kProbabilistic;
  state.problem.loadingOptionTag = "R-R";
  state.problem.growthModeTag = "/C-C";
  state.problem.meanStressTag = "MSE(-)";
  state.mcs.sampleCounter = 1000;
  state.mcs.failureCount = 37;
  state.mcs.targetQuantile = 4.25f;
  state.run.cyclesPerBlock = 1;
  for (const ReportDestination destination :
       {ReportDestination::kTextFile, ReportDestination::kPrinter}) {
    platform::runtime::StringPrintLine out;
    WriteSummaryLines(out, state, kContext, destination, nullptr);
    const std::vector<std::string>& lines = out.lines();
    const std::string z(14, ' ');
    const auto at = std::find(lines.begin(), lines.end(), z + "CRITICAL CRACK:");
    ASSERT_NE(at, lines.end());
    const std::vector<std::string> tail(at - 1, lines.end());
    const bool file = destination == ReportDestination::kTextFile;
    ASSERT_EQ(tail.size(), 11u);
    EXPECT_EQ(tail[0], "");
    EXPECT_EQ(tail[2], z + std::string(15, '-'));
    EXPECT_EQ(tail[3], z + "ANALYSIS OPTION:  Paris/R-R/C-C/MSE(-)");
    EXPECT_EQ(tail[4], "");
    EXPECT_EQ(tail[5], z + "Sampling:    n = 1000 ");
    EXPECT_EQ(tail[6], z + "Failures:    F = 37 ");
    EXPECT_EQ(tail[7], z + "Suspensions: S = 963 ");
    EXPECT_EQ(tail[8], z + "Fit:  No Fit");
    EXPECT_EQ(tail[9].rfind(z + "Fracture Probability:  Pf = ", 0), 0u);
    // The crack at the reliability: "####0.0### " in the file, "0.0###0E+##" on the printer.
    EXPECT_EQ(tail[10], z + "CRITICAL CRACK:       af = " + (file ? "4.25 mm" : "4.25000E+0mm"));
    // Before it, the line of the deterministic result is missing: E0 follows the specimen.
    EXPECT_EQ(*(at - 2), "");
    EXPECT_NE(*(at - 3), z + std::string(15, '-'));
    // A sampled value carries its distribution tag (no distribution: "{" en dash "}").
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        z + "Fracture Toughness [MPa,m]" + std::string(3, ' ') +
                            "Kc = 80.0 {\u2013}"),
              lines.end());
  }
}

}  // namespace
}  // namespace kavro::reports

namespace kavro::reports {
namespace {

// A result that never reaches its end: a crack-growth run that did not fail leaves the infinite
// life, and a simulated crack at or beyond the largest crack size of the geometry. The life line
// says so instead of printing the sentinel, and a run that did not fail ends the report there.
TEST(AnalysisSummary, InfiniteResultLines) {
  const std::string z(14, ' ');
  struct Case {
    std::int16_t target;
    std::int16_t analysisKind;
    float quantileOrLife;  // the simulated quantile, or the run's life in every unit
    std::string fileLine;
    std::string printerLine;
  };
  const Case cases[] = {
      // No failure: " INFINITE..." in place of the cycle count, nothing after it.
      {engine::target::kCrackGrowth, engine::analysis_kind::kDeterministic, engine::kInfiniteLife,
       "No. of CYCLES:   N =  INFINITE...", "No. of CYCLES:   N =  INFINITE..."},
      // The simulated allowable crack lies at the largest crack size 8 mm: the file gives the
      // limit of the geometry with "####0.0### ", the printer the value with its own mask and
      // the mark of the allowable limit.
      {engine::target::kTolerableCrack, engine::analysis_kind::kProbabilistic, 8.0f,
       "INITIAL CRACK:        ai > 8.0 mm", "INITIAL CRACK:        ai > 8.0  (AL)mm"},
      {engine::target::kCriticalCrack, engine::analysis_kind::kProbabilistic, 9.0f,
       "CRITICAL CRACK:       af > 8.0 mm", "CRITICAL CRACK:       af > 9.00000E+0 (AL)mm"},
  };
  for (const Case& c : cases) {
    State state;
    state.problem.target = c.target;
    state.problem.analysisKind = c.analysisKind;
    state.problem.loadingKind = 2;  // a spectrum: blocks and hours would follow a finite life
    state.loading.recordTime.fill(30);
    state.geometry.maxCrackSize = 8;
    state.result.life = c.quantileOrLife;
    state.result.lives = {0, c.quantileOrLife, c.quantileOrLife, c.quantileOrLife};
    state.mcs.sampleCounter = 10;
    state.mcs.failureCount = 10;
    state.mcs.targetQuantile = c.quantileOrLife;
    state.run.cyclesPerBlock = 1;
    for (const ReportDestination destination :
         {ReportDestination::kTextFile, ReportDestination::kPrinter}) {
      platform::runtime::StringPrintLine out;
      WriteSummaryLines(out, state, kContext, destination, nullptr);
      ASSERT_FALSE(out.lines().empty());
      const bool file = destination == ReportDestination::kTextFile;
      EXPECT_EQ(out.lines().back(), z + (file ? c.fileLine : c.printerLine))
          << "target " << c.target << (file ? " file" : " printer");
    }
  }
}

}  // namespace
}  // namespace kavro::reports

namespace kavro::reports {
namespace {

// The counts of a simulation as its evaluation made them. A run of 30 samples in which every
// third one (samples 2, 5, ..., 29: ten of them) does not fail: n = 30, F = 30 - 10 = 20
// failures, S = 10 suspensions; the run's own summary message gives the same three numbers.
TEST(AnalysisSummary, SimulationCountsOfAnEvaluatedRunWithRunOuts) {
  run::testing::ScratchFolder folder;
  State state = run::testing::FakeProblem(folder.prefix(), 30);
  run::testing::SetRandom(state, simulation::slot::kKc, simulation::distribution::kNormal, 0.1f);
  run::testing::FakePass fake;
  fake.after = [](State& s) {
    if (s.mcs.sampleCounter % 3 == 2) s.result.life = engine::kInfiniteLife;
  };
  run::testing::DriverHooks hooks;
  run::RunSimulation(state, hooks, [&fake](State& s, engine::EngineHooks& h) { fake(s, h); });
  ASSERT_EQ(hooks.Messages().front(),
            " - No of Simulations: 30\r - Failures:      20\r - Suspensions:     10");
  ASSERT_EQ(state.run.outcome, 0);
  for (const ReportDestination destination :
       {ReportDestination::kTextFile, ReportDestination::kPrinter}) {
    platform::runtime::StringPrintLine out;
    WriteSummaryLines(out, state, {"Vemla", "12-14-2026", "Fit:  Weibull "}, destination,
                      nullptr);
    const std::vector<std::string>& lines = out.lines();
    const std::string z(14, ' ');
    const auto at = std::find(lines.begin(), lines.end(), z + "Sampling:    n = 30 ");
    ASSERT_NE(at, lines.end());
    ASSERT_LT(at + 3, lines.end());
    EXPECT_EQ(*(at + 1), z + "Failures:    F = 20 ");
    EXPECT_EQ(*(at + 2), z + "Suspensions: S = 10 ");
    EXPECT_EQ(*(at + 3), z + "Fit:  Weibull ");
  }
}

}  // namespace
}  // namespace kavro::reports
