// "Save Picture..." and "Save Table (CSV)..." of both windows, chosen as a user chooses them
// (the save dialog answered with a file name): the a-N page of a run saved as PNG, SVG and PDF
// by the name's extension, and its a-N curve as the a-N file's numbers.
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "common/testing/csv_reading.h"
#include "kavro/app/tests/an_file_run.h"
#include "kavro/app/tests/wired_main_test.h"
#include "kavro/engine/an_results_file.h"
#include "kavro/reports/an_results_reader.h"

namespace kavro::app {
namespace {

class SavePictureTest : public WiredMainTest {
 protected:
  // A run writing the a-N file, then its a-N page opened from the file as "&Open File ..."
  // opens it.
  void ShowAnPage() {
    CalculateWritingAnFile(*state_, *main_, anFile_);
    ASSERT_TRUE(fs::exists(anFile_));
    ThroughFileDialog(main_->menus().Item("mnu_aN_op"), anFile_);
    ASSERT_TRUE(main_->Show().isVisible());
    ASSERT_EQ(state_->showMode.mode, shell::show_mode::kAnResults);
  }
  static std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path anFile_ = fs::path();
  void SetUp() override {
    WiredMainTest::SetUp();
    anFile_ = folder_ / "run.pro";
  }
};

TEST_F(SavePictureTest, TheAnPageSavedAsPngSvgAndPdfByTheNamesExtension) {
  ShowAnPage();
  shell::FormShow& show = main_->Show();
  ui::MenuItem* item = show.menus().Item("actionSavePicture");
  EXPECT_EQ(item->action()->objectName(), "actionSavePicture");

  const fs::path png = folder_ / "page.png";
  ThroughFileDialog(item, png);
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(png.string()), "PNG")) << "no PNG written";
  EXPECT_EQ(image.width(), show.frameGeometry().width());
  EXPECT_EQ(image.height(), show.frameGeometry().height());
  // The page's curves and texts: many pixels that are not the white of the page.
  int ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ink += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  }
  EXPECT_GT(ink, 1000) << "the picture is blank";

  const fs::path svg = folder_ / "page.svg";
  ThroughFileDialog(item, svg);
  QFile in(QString::fromStdString(svg.string()));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "no SVG written";
  QXmlStreamReader xml(&in);
  std::set<QString> elements;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement) elements.insert(xml.name().toString());
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_TRUE(elements.count("svg") && elements.count("text") &&
              (elements.count("path") || elements.count("polyline")))
      << "an SVG without the diagram's lines and texts";

  const fs::path pdf = folder_ / "page.pdf";
  ThroughFileDialog(item, pdf);
  const std::string bytes = Bytes(pdf);
  EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u) << "no PDF written";
  EXPECT_NE(bytes.find("/Type /Page\n"), std::string::npos);
  EXPECT_TRUE(prompter_.asked().empty());
}

TEST_F(SavePictureTest, TheAnPagesTableIsTheAnFilesCurve) {
  ShowAnPage();
  const fs::path csv = folder_ / "curve.csv";
  ThroughFileDialog(main_->Show().menus().Item("actionSaveCsv"), csv);
  const common::testing::CsvRead table = common::testing::ReadCsv(csv);
  EXPECT_EQ(table.error, "");
  reports::AnReadOptions options;
  options.rowLimit = engine::kAnResultsRowLimit + 1;
  const reports::AnResultsFile file = reports::ReadAnResultsFile(anFile_, options);
  ASSERT_TRUE(file.accepted);
  ASSERT_FALSE(table.header.empty());
  EXPECT_EQ(table.header[0], "a [mm]");
  EXPECT_EQ(table.header[1], "N [cycles]");
  std::size_t rows = 0;
  while (rows < file.rows.size() && file.rows[rows].crackSize > 0) ++rows;
  ASSERT_EQ(table.rows.size(), rows);
  for (std::size_t i = 0; i < rows; ++i) {
    EXPECT_EQ(table.rows[i][0], file.rows[i].crackSize);
    EXPECT_EQ(table.rows[i][1], std::nearbyint(file.rows[i].storedCycles * 200000));
  }
  // The main window's item gives the run's own table: the same curve.
  const fs::path mainCsv = folder_ / "main.csv";
  ThroughFileDialog(main_->menus().Item("actionSaveCsv"), mainCsv);
  EXPECT_EQ(Bytes(mainCsv), Bytes(csv));
}

// Each "Save Table (CSV)..." is the table of what its window shows: the main window's that of
// the run on hand, whatever a-N file was opened last; the secondary window's that of the file it
// shows. Two runs of different loadings (their curves differ) and an Open File between them.
TEST_F(SavePictureTest, EachSavedTableIsItsOwnRunsFile) {
  const auto expectCurveOf = [](const fs::path& csv, const fs::path& pro) {
    SCOPED_TRACE(csv.filename().string() + " from " + pro.filename().string());
    const common::testing::CsvRead table = common::testing::ReadCsv(csv);
    ASSERT_EQ(table.error, "");
    reports::AnReadOptions options;
    options.rowLimit = engine::kAnResultsRowLimit + 1;
    const reports::AnResultsFile file = reports::ReadAnResultsFile(pro, options);
    ASSERT_TRUE(file.accepted);
    std::size_t rows = 0;
    while (rows < file.rows.size() && file.rows[rows].crackSize > 0) ++rows;
    ASSERT_EQ(table.rows.size(), rows);
    for (std::size_t i = 0; i < rows; ++i) {
      EXPECT_EQ(table.rows[i][0], file.rows[i].crackSize);
      EXPECT_EQ(table.rows[i][1], std::nearbyint(file.rows[i].storedCycles * 200000));
    }
  };
  ui::MenuItem* mainItem = main_->menus().Item("actionSaveCsv");

  // The first run, no file opened: its own table, not "no results".
  const fs::path first = folder_ / "first.pro";
  CalculateWritingAnFile(*state_, *main_, first);
  ASSERT_TRUE(fs::exists(first));
  ThroughFileDialog(mainItem, folder_ / "first.csv");
  ASSERT_TRUE(fs::exists(folder_ / "first.csv")) << "the run's table was not saved";
  expectCurveOf(folder_ / "first.csv", first);

  // Its file opened, then a second run at a higher loading.
  ThroughFileDialog(main_->menus().Item("mnu_aN_op"), first);
  ASSERT_EQ(state_->showMode.mode, shell::show_mode::kAnResults);
  main_->Show().hide();
  const fs::path second = folder_ / "second.pro";
  CalculateWritingAnFile(*state_, *main_, second, 300);
  ASSERT_TRUE(fs::exists(second));
  ThroughFileDialog(mainItem, folder_ / "second.csv");
  expectCurveOf(folder_ / "second.csv", second);
  EXPECT_NE(Bytes(folder_ / "second.csv"), Bytes(folder_ / "first.csv"));

  // The secondary window, opened on the first file, saves that file's table.
  ThroughFileDialog(main_->menus().Item("mnu_aN_op"), first);
  ThroughFileDialog(main_->Show().menus().Item("actionSaveCsv"), folder_ / "opened.csv");
  expectCurveOf(folder_ / "opened.csv", first);
}

// Before any run there is no table: the item says so and asks for no file name (a dialog
// would be a file the user then waits for in vain).
TEST_F(SavePictureTest, SaveTableWithoutAResultSaysSoBeforeAskingAName) {
  ui::ModalCloser closer;  // any dialog the item opened would be counted as unexpected
  Trigger(main_->menus().Item("actionSaveCsv"));
  EXPECT_EQ(closer.unexpected(), 0) << "a file dialog was opened for nothing to save";
  ASSERT_FALSE(prompter_.asked().empty());
  EXPECT_EQ(prompter_.asked().back().text, "There are no results to save as a table.");
}

}  // namespace
}  // namespace kavro::app
