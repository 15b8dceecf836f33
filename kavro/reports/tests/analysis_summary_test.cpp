// The analysis summary of the start-up example, against golden files laid out by hand from the
// documented lines (tests/data): a deterministic crack-growth run, and the K-a target with its
// SIF-versus-crack table. Printer and text file give the same lines for these problems.
#include "kavro/reports/analysis_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kavro/engine/ka_table.h"
#include "kavro/reports/tests/report_setup.h"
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
