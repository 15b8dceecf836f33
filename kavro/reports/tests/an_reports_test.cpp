// The life and maximum-SIF reports of an a-N results file, line for line against golden files
// laid out by hand from the documented columns, masks and texts (see tests/data), and their
// refusal of a file they cannot read whole.
#include "kavro/reports/an_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kavro/reports/tests/report_setup.h"
#include "platform/runtime/print_line.h"

namespace kavro::reports {
namespace {

std::filesystem::path DataFile(const std::string& name) {
  return std::filesystem::path(FS_TEST_DATA_DIR) / name;
}

struct Fixture {
  testing::ScratchFolder folder;
  std::filesystem::path pro = folder / "startup.pro";
  State state;
  // The start-up example (semi-elliptical crack of 0.5 mm, a/c 1, in a 10 mm plate, grown to
  // 8 mm) under 0 to 250 MPa, where it grows (its own -50 to 50 MPa stays below the threshold),
  // with a row every 4 million cycles; deterministic, or the reference sample 0 of a simulation.
  explicit Fixture(std::int32_t samples = 0) {
    state = testing::RunStartupExample(folder, pro, 4000000, 250, 0, samples);
  }
  ReportContext Context() const { return {state.display, state.geometry, "Vemla", "12-14-2026"}; }
};

void ExpectSameLines(const std::vector<std::string>& got, const std::string& goldenName) {
  const std::vector<std::string> golden = testing::Lines(testing::ReadBytes(DataFile(goldenName)));
  ASSERT_FALSE(golden.empty()) << goldenName;
  for (std::size_t i = 0; i < std::max(got.size(), golden.size()); ++i) {
    EXPECT_EQ(i < got.size() ? got[i] : "<none>", i < golden.size() ? golden[i] : "<none>")
        << goldenName << " line " << i + 1;
  }
}

TEST(AnReports, TextFilesOfAStartupRunMatchTheirGoldenFiles) {
  const struct {
    std::int32_t samples;
    AnReport report;
    const char* golden;
  } cases[] = {
      {0, AnReport::kLife, "life_startup.txt"},
      {0, AnReport::kMaxSif, "maxsif_startup.txt"},
      {3, AnReport::kLife, "life_sample0.txt"},  // the reference sample of a simulation
  };
  for (const auto& c : cases) {
    Fixture f(c.samples);
    const auto out = f.folder / "report.txt";
    std::string message;
    ASSERT_TRUE(WriteAnReportFile(c.report, f.pro, out, f.Context(), 500, message)) << message;
    const std::string bytes = testing::ReadBytes(out);
    ExpectSameLines(testing::Lines(bytes), c.golden);
    EXPECT_EQ(bytes, testing::ReadBytes(DataFile(c.golden))) << "line ends CR LF, nothing else";
  }
}

TEST(AnReports, PrinterLinesOfAStartupRunMatchTheGoldenFile) {
  Fixture f;
  platform::runtime::StringPrintLine printer;
  std::string message;
  ASSERT_TRUE(PrintAnReport(printer, AnReport::kLife, f.pro, f.Context(), 500, message));
  EXPECT_EQ(printer.currentLine(), "");
  ExpectSameLines(printer.lines(), "life_startup_printer.txt");
}

TEST(AnReports, ListsOfAStartupRun) {
  Fixture f;
  const AnResultsFile file = ReadAnResultsFile(f.pro, LifeReadOptions(ReportDestination::kPrinter, 500));
  ASSERT_TRUE(file.accepted);
  const ReportList life = LifeVersusCrackList(file, f.state.display);
  EXPECT_EQ(life.frameCaption, "LIFE versus Crack Depth");
  EXPECT_EQ(life.caption, "         a [mm]       a/c         N [cyc]");
  ASSERT_EQ(life.rows.size(), 7u);
  // a = 0.5: integer text " 0", ten blanks; N with "0.##0E+##".
  EXPECT_EQ(life.rows[0], std::string(10, ' ') + "0.500" + std::string(8, ' ') + "1.000" +
                              std::string(7, ' ') + "0.000E+0");
  EXPECT_EQ(life.rows[6], std::string(10, ' ') + "8.000" + std::string(8, ' ') + "0.782" +
                              std::string(7, ' ') + "2.265E+7");

  const ReportList sif = MaxSifVersusCrackList(file, f.state.display);
  EXPECT_EQ(sif.frameCaption, "Max SIF versus Crack Depth");
  EXPECT_EQ(sif.caption, "         a [mm]       a/c         Ka [MPaVm]         Kb [MPaVm]");
  ASSERT_EQ(sif.rows.size(), 7u);
  // Ka 6.874 (integer text " 6"): padding 2 x (6 + 2 - 2) = 12; Kb: 2 x (12 + 2 - 2) = 24.
  EXPECT_EQ(sif.rows[6], std::string(10, ' ') + "8.0000" + std::string(8, ' ') + "0.782" +
                             std::string(5, ' ') + std::string(12, ' ') + "6.874" +
                             std::string(24, ' ') + "8.047");
}

TEST(AnReports, ARefusedFileWritesNothing) {
  testing::ScratchFolder folder;
  State state;
  const ReportContext context{state.display, state.geometry, "Vemla", "12-14-2026"};
  const auto pro = folder / "cut.pro";
  Fixture f;
  const std::string whole = testing::ReadBytes(f.pro);
  const std::string cases[] = {
      whole.substr(0, whole.size() / 2),                      // cut short
      whole.substr(0, whole.rfind(" 0  0  1  1  1")),         // without its terminating row
      "\"Old\"\r\n-1\r\n" + whole.substr(whole.find("\r\n", 8)),  // a version it does not know
  };
  for (const std::string& text : cases) {
    testing::WriteBytes(pro, text);
    for (const AnReport report : {AnReport::kLife, AnReport::kMaxSif}) {
      const auto out = folder / "report.txt";
      testing::WriteBytes(out, "previous report");
      std::string message;
      EXPECT_FALSE(WriteAnReportFile(report, pro, out, context, 500, message));
      EXPECT_NE(message.find("Sorry, can't read the data... "), std::string::npos);
      EXPECT_EQ(testing::ReadBytes(out), "previous report");

      platform::runtime::StringPrintLine printer;
      message.clear();
      EXPECT_FALSE(PrintAnReport(printer, report, pro, context, 500, message));
      EXPECT_FALSE(message.empty());
      EXPECT_TRUE(printer.lines().empty());
      EXPECT_EQ(printer.currentLine(), "");
    }
  }
}

}  // namespace
}  // namespace kavro::reports
