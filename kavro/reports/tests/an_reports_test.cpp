// The life and maximum-SIF reports of an a-N results file, line for line against golden files
// laid out by hand from the documented columns, masks and texts (see tests/data), and their
// refusal of a file they cannot read whole.
#include "kavro/reports/an_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kavro/engine/an_results_file.h"
#include "kavro/reports/tests/report_setup.h"
#include "kavro/shell/units.h"
#include "platform/draw/recording_target.h"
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

// On a printer page the report is set in 11-point Courier, the fixed pitch its columns are
// counted in, from the vertical position 30.
TEST(AnReports, OnAPrinterTheReportIsSetInCourier) {
  Fixture f;
  platform::draw::RecordingTarget page(platform::draw::TargetKind::PrinterPage, 11906, 16838);
  std::string message;
  ASSERT_TRUE(PrintAnReportOnPrinter(page, AnReport::kLife, f.pro, f.Context(), 500, message))
      << message;
  const auto texts = page.texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().y, 30);
  for (const auto& t : texts) {
    EXPECT_EQ(t.font.name, "Courier") << t.text;
    EXPECT_EQ(t.font.size, 11) << t.text;
    EXPECT_FALSE(t.font.bold || t.font.italic || t.font.underline) << t.text;
  }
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

// An edge crack in a plate (one-point table, crack length), written by the built writer: a
// two-segment two-parameter law, a history of 1234 points, a residual stress of Sref 150 MPa, a
// K table, a stiffener Kt typed as 2.5, the front edge constrained; shown in US units.
State EdgeCrackJob() {
  State s;
  geometry::ComponentGeometry& g = s.geometry;
  g.category = 1;
  g.crackCase = 2;
  g.twoPointCrack = 0;
  g.corner = 1;
  g.constraint = 1;
  g.joint = 4;
  g.weldKt[4] = 2.5f;
  g.weldKtMark[4] = " (A)";
  g.committedThickness = 20;
  g.committedWidth = 200;
  s.dataBox.subject = "Edge, US";
  s.problem.growthLaw = 3;
  s.problem.loadingKind = 1;
  s.problem.residualStress = 2;
  s.problem.loadingOptionTag = "RNF/";
  s.problem.growthModeTag = "B-B";
  s.problem.meanStressTag = "MSE";
  s.material.title = "Al 7075";
  s.material.segmentCount = 2;
  s.material.segmentC = {0, 1e-11, 2e-11, 0, 0};
  s.material.segmentN = {0, 3.0f, 2.5f, 0, 0};
  s.material.segmentK = {0, 3.0f, 6.0f, 0, 0};
  s.material.segmentGamma[1] = 0.7f;
  s.material.toughness = 60;
  s.material.stressRatio = 0.1f;
  s.loading.title = "Flight, A";
  s.loading.smax = 200;
  s.loading.smin = -20;
  s.loading.record = 3;
  s.loading.recordPoints[3] = 1234;
  s.tables.crackLoadingCount = 2;
  s.tables.crackLoadingS[1] = 1;
  s.tables.crackLoadingS[2] = 0.5f;
  s.tables.crackLoadingType = 2;
  s.tables.crackLoadingName = "Table, T1";
  s.tables.residualStressMode = crackload::mode::kRelative;
  s.tables.residualSref = 150;
  s.tables.residualName = "Weld res";
  s.tables.kTableFlag = 1;
  s.run.writeFrequency = 1000;
  s.mcs.nominalInitialCrack = 1.0;
  shell::SetUnitSystem(s.display, shell::unit_system::kUs);
  return s;
}

std::string EdgeCrackFile(State s) {
  std::string text = engine::AnResultsHeader(s, s.dataBox.subject);
  engine::IntegratorState& it = s.run.integrator;
  it.pointA.ktot = 10.5;
  text += engine::AnResultsPreRow(s);
  it.resultsFile.writeFrequency = 1000;
  const struct {
    double a;
    std::int64_t cycles;
    double ka;
  } rows[] = {{2.5, 150000, 20.25}, {7.75, 1234567, 40.5}};
  for (const auto& row : rows) {
    s.result.crackDepth = row.a;
    s.run.cycleCounter = row.cycles;
    it.pointA.ktot = row.ka;
    text += engine::AnResultsRow(s);
  }
  return text + engine::AnResultsTerminatingRow();
}

TEST(AnReports, EdgeCrackInUsUnitsMatchesItsGoldenFiles) {
  testing::ScratchFolder folder;
  const State job = EdgeCrackJob();
  const auto pro = folder / "edge.pro";
  testing::WriteBytes(pro, EdgeCrackFile(job));
  ASSERT_NE(job.tables.residualStressMode, crackload::mode::kAbsolute);
  const ReportContext context{job.display, job.geometry, "Vemla", "12-14-2026"};
  const struct {
    AnReport report;
    const char* file;
    const char* printer;
  } cases[] = {{AnReport::kLife, "life_edge_us.txt", "life_edge_us_printer.txt"},
               {AnReport::kMaxSif, "maxsif_edge_us.txt", "maxsif_edge_us_printer.txt"}};
  for (const auto& c : cases) {
    const auto out = folder / "report.txt";
    std::string message;
    ASSERT_TRUE(WriteAnReportFile(c.report, pro, out, context, 500, message)) << message;
    EXPECT_EQ(testing::ReadBytes(out), testing::ReadBytes(DataFile(c.file)));
    ExpectSameLines(testing::Lines(testing::ReadBytes(out)), c.file);

    platform::runtime::StringPrintLine printer;
    ASSERT_TRUE(PrintAnReport(printer, c.report, pro, context, 500, message)) << message;
    EXPECT_EQ(printer.currentLine(), "");
    ExpectSameLines(printer.lines(), c.printer);
  }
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

namespace kavro::reports {
namespace {

TEST(AnReports, DrawButtonOfTheLists) {
  const auto file = [](std::vector<double> sizes) {
    AnResultsFile f;
    f.accepted = true;
    for (const double a : sizes) f.rows.push_back({a, 1, 0, 0, 1, 1});
    return f;
  };
  shell::DisplaySettings d;
  struct Case {
    std::vector<double> sizes;
    bool visible;
    bool enabled;
  };
  const Case cases[] = {
      {{}, false, false},
      {{1, 2, 3, 4}, false, true},
      {{1, 2, 3, 4, 5}, true, true},
      {{2, 2, 2, 2, 2}, true, false},  // a crack that did not grow cannot be drawn
  };
  for (const Case& c : cases) {
    const AnResultsFile f = file(c.sizes);
    EXPECT_EQ(LifeVersusCrackList(f, d).drawVisible, c.visible) << c.sizes.size();
    const ReportList sif = MaxSifVersusCrackList(f, d);
    EXPECT_EQ(sif.drawVisible, c.visible) << c.sizes.size();
    EXPECT_EQ(sif.drawEnabled, c.enabled) << c.sizes.size();
  }
}

}  // namespace
}  // namespace kavro::reports
