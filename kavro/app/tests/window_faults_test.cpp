// Window faults a user met in kavro, each driven through the program as main() composes it: the
// Result menu after a switch between a deterministic and a probabilistic problem, the set names
// of the Material Database panel on a 1280 x 1024 screen, the job named on the command line, and
// the one version of the build that the About box, --version and the batch command show.
#include "kavro/app/tests/wired_main_test.h"

#include <QAction>
#include <QFontMetricsF>
#include <QMenu>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/testing/batch_process.h"
#include "common/version/project_version.h"
#include "platform/ui/control_labels.h"
#include "platform/ui/control_text.h"

namespace kavro::app {
namespace {

class WindowFaultsTest : public WiredMainTest {
 protected:
  // The captions of the Result menu's items on show, without their '&'.
  std::vector<std::string> ShownResultItems() {
    std::vector<std::string> shown;
    QMenu* result = main_->menus().Item("mnu_main", 4)->SubMenu();
    for (QAction* a : result->actions()) {
      if (a->isVisible() && !a->isSeparator()) shown.push_back(a->text().remove('&').toStdString());
    }
    return shown;
  }
  static int Count(const std::vector<std::string>& items, const std::string& caption) {
    int n = 0;
    for (const std::string& i : items) n += i.rfind(caption, 0) == 0 ? 1 : 0;
    return n;
  }
  // Define Problem with the analysis kind ticked (0 deterministic, 1 probabilistic), OK.
  void AnalysisKind(int kind) {
    Menu("mnu_target");
    ClickOn(ui::ControlName("chk_probabil", kind));
    Press("cmd_analysis_done");
  }
};

// After each switch the Result menu offers one "Open File": the a-N results' for a
// deterministic problem, the Monte Carlo results' (with "Show Last") for a probabilistic one.
TEST_F(WindowFaultsTest, TheResultMenuOffersTheOpenFileOfTheAnalysisKindOnly) {
  for (int kind : {1, 0, 1, 0}) {
    SCOPED_TRACE(kind == 1 ? "probabilistic" : "deterministic");
    AnalysisKind(kind);
    ASSERT_EQ(state_->problem.analysisKind, kind + 1);
    const std::vector<std::string> items = ShownResultItems();
    EXPECT_EQ(Count(items, "Open File"), 1) << "the Open File items on show";
    EXPECT_EQ(main_->menus().Item("mnu_aN_op")->Visible(), kind == 0);
    EXPECT_EQ(main_->menus().Find("mnu_MCSres_LO", 1)->Visible(), kind == 1);
    EXPECT_EQ(main_->menus().Find("mnu_MCSres_LO", 0)->Visible(), kind == 1);
  }
  ExpectNoQuestion();
}

// On a 1280 x 1024 screen the example database's set names are wider than their cells: each
// ends in "..." within the cell instead of being cut in a letter, and the focus shows it whole.
// The references button of the marked set at the left end of its name cell is a picture, not a
// character cut in the cell's small square.
TEST_F(WindowFaultsTest, TheMaterialSetNamesAreElidedAndTheReferencesButtonIsAPicture) {
  StartOnScreen(1280 * 15, 1024 * 15);
  Menu("mnu_target");  // the material data serve a defined problem
  Press("cmd_analysis_done");
  Menu("mnu_fatigue");
  Press("cmd_data_do");  // Open
  if (!Control("frm_data_serv")->isVisible()) Menu("mnu_fatigue");
  ClickOn("chk_Input_Dbase");
  Press("cmd_data_do");  // Browse
  ASSERT_TRUE(Control("frm_Fatigue_Dbase")->isVisible());
  const std::vector<std::string> names = {"Ferrite-pearlite steels", "Martensitic steels",
                                          "Austenitic stainless steels"};
  int elided = 0;
  for (int c = 0; c < static_cast<int>(names.size()); ++c) {
    auto* cell = Control<ui::TextBox>(ui::ControlName("Text2", c));
    ASSERT_NE(cell, nullptr);
    SCOPED_TRACE(names[c]);
    ASSERT_EQ(cell->Text(), names[c]);
    const QString shown = cell->ShownText();
    const QFontMetricsF metrics(cell->font());
    EXPECT_LE(metrics.horizontalAdvance(shown), cell->TextRoom()) << shown.toStdString();
    if (metrics.horizontalAdvance(QString::fromStdString(names[c])) > cell->TextRoom()) {
      ++elided;
      EXPECT_TRUE(shown.endsWith("...")) << shown.toStdString();
      EXPECT_TRUE(names[c].rfind(shown.chopped(3).toStdString(), 0) == 0) << shown.toStdString();
    } else {
      EXPECT_EQ(shown.toStdString(), names[c]);
    }
  }
  EXPECT_GE(elided, 2) << "names wider than their cells at this size";
  // The focus shows the name whole.
  auto* first = Control<ui::TextBox>("Text2(0)");
  first->setFocus();
  Settle();
  ASSERT_TRUE(first->hasFocus());
  EXPECT_EQ(first->ShownText().toStdString(), names[0]);

  auto* marker = Control<ui::Label>("refer_pic(0)");
  ASSERT_NE(marker, nullptr);
  ASSERT_TRUE(marker->isVisible()) << "the marked set's references button";
  EXPECT_EQ(marker->Caption(), "") << "a character in a square of "
                                   << marker->width() << " x " << marker->height() << " pixels";
  EXPECT_FALSE(marker->pixmap().isNull());
  ExpectNoQuestion();
}

// `kavro JOB.prs` opens the job as File > Open does once the window is shown: its values in
// the boxes, no question.
TEST_F(WindowFaultsTest, TheJobNamedOnTheCommandLineIsOpened) {
  startJob_ = folder_ / "named.prs";
  fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack.prs", startJob_);
  StartOnScreen(12500, 9375);
  ExpectNoQuestion();
  EXPECT_EQ(state_->folders.jobFolder, folder_.string());
  EXPECT_EQ(Control<ui::TextBox>("Subjt")->Text(), "Example: surface crack in a 10 mm plate");
  EXPECT_EQ(Control<ui::TextBox>("Materialt")->Text(), "Ferrite-pearlite steel");
}

// The programs run as processes without a display: --version prints the project's version and
// --help the usage, each with exit status 0 and no window; the batch command and the About box
// show the same version.
TEST_F(WindowFaultsTest, HelpAndVersionNeedNoWindowAndEveryProgramShowsTheOneVersion) {
  const std::string version = FS_PROJECT_VERSION;
  ASSERT_EQ(version, "2.4") << "the project version of the top CMakeLists.txt";
  // No display for the processes.
  std::optional<std::string> platform;
  if (const char* p = std::getenv("QT_QPA_PLATFORM")) platform = p;
  ::unsetenv("QT_QPA_PLATFORM");
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  using common::batch::testing::RunBatchProcess;
  const auto versionRun = RunBatchProcess(KAVRO_EXE, {"--version"}, folder_);
  const auto helpRun = RunBatchProcess(KAVRO_EXE, {"--help"}, folder_);
  const auto batchRun = RunBatchProcess(KAVRO_BATCH_EXE, {"--version"}, folder_);
  if (platform) ::setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
  EXPECT_EQ(versionRun.status, 0) << versionRun.err;
  EXPECT_EQ(versionRun.out, "kavro " + version + "\n");
  EXPECT_EQ(helpRun.status, 0) << helpRun.err;
  EXPECT_NE(helpRun.out.find("[JOB.prs]"), std::string::npos) << helpRun.out;
  EXPECT_NE(helpRun.out.find("--version"), std::string::npos) << helpRun.out;
  EXPECT_EQ(batchRun.status, 0) << batchRun.err;
  EXPECT_EQ(batchRun.out, "kavro-batch " + version + "\n");

  Menu("mnu_about");
  auto* about = main_->findChild<QWidget*>("form_about");
  ASSERT_NE(about, nullptr);
  auto* line = about->findChild<ui::Label*>("info_about(5)");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Caption(), "Version " + version + "   (2026)");
  EXPECT_EQ(Control<ui::Label>("Label2")->Caption(), "Version " + version + "   (2026)");
}

}  // namespace
}  // namespace kavro::app
