// tiven's command line and version, driven as main() starts the program: `tiven JOB.ins` opens
// the job as File > Open does once the window is shown; --help and --version print and end
// without a window or a display; the window and the batch command show the one version of the
// build. Also the Results menu: its Monte Carlo items only for a probabilistic problem, and
// "Show Last" bringing back the page of the last run.
#include "tiven/app/tests/composed_tiven_test.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/testing/batch_process.h"
#include "common/version/project_version.h"
#include "platform/ui/control_labels.h"
#include "platform/ui/control_text.h"
#include "platform/ui/modal_closer.h"

namespace tiven::app {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;

class ProgramCommandsTest : public ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_command_line_", true);
    CopyExamples();
  }
};

TEST_F(ProgramCommandsTest, TheJobNamedOnTheCommandLineIsOpened) {
  shell::FormMainOptions options = DesignScreenOptions();
  options.startJob = folder_ / "notch_s355_mcs.ins";
  StartProgram(options, false);
  for (const auto& q : prompter().asked()) ADD_FAILURE() << q.title << ": " << q.text;
  EXPECT_EQ(state().problem.subject, "Example: notch of Kt 3 in S355, Monte Carlo");
  EXPECT_EQ(state().problem.runKind, 2);
  EXPECT_EQ(Control<pui::TextBox>("Subjt")->Text(), "Example: notch of Kt 3 in S355, Monte Carlo");
}

TEST_F(ProgramCommandsTest, HelpAndVersionNeedNoWindowAndEveryProgramShowsTheOneVersion) {
  const std::string version = FS_PROJECT_VERSION;
  ASSERT_EQ(version, "2.4") << "the project version of the top CMakeLists.txt";
  std::optional<std::string> platform;
  if (const char* p = std::getenv("QT_QPA_PLATFORM")) platform = p;
  ::unsetenv("QT_QPA_PLATFORM");
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  using common::batch::testing::RunBatchProcess;
  const auto versionRun = RunBatchProcess(TIVEN_EXE, {"--version"}, folder_);
  const auto helpRun = RunBatchProcess(TIVEN_EXE, {"--help"}, folder_);
  const auto batchRun = RunBatchProcess(TIVEN_BATCH_EXE, {"--version"}, folder_);
  if (platform) ::setenv("QT_QPA_PLATFORM", platform->c_str(), 1);
  EXPECT_EQ(versionRun.status, 0) << versionRun.err;
  EXPECT_EQ(versionRun.out, "tiven " + version + "\n");
  EXPECT_EQ(helpRun.status, 0) << helpRun.err;
  EXPECT_NE(helpRun.out.find("[JOB.ins]"), std::string::npos) << helpRun.out;
  EXPECT_NE(helpRun.out.find("--version"), std::string::npos) << helpRun.out;
  EXPECT_EQ(batchRun.status, 0) << batchRun.err;
  EXPECT_EQ(batchRun.out, "tiven-batch " + version + "\n");

  StartProgram(DesignScreenOptions(), false);
  const std::string line = "Version " + version + "   (2026)";
  EXPECT_EQ(Control<pui::Label>("Label2")->Caption(), line);
  EXPECT_EQ(Control<pui::Label>("info_about(5)")->Caption(), line);
}

// After each switch between a deterministic and a probabilistic single case, the Results menu
// shows its Monte Carlo items ("Show Last", "Open File") for the probabilistic one only.
TEST_F(ProgramCommandsTest, TheResultsMenuOffersTheMonteCarloItemsToAProbabilisticProblemOnly) {
  StartProgram(DesignScreenOptions(), true);
  for (bool probabilistic : {true, false, true, false}) {
    SCOPED_TRACE(probabilistic ? "probabilistic" : "deterministic");
    Menu("mnu_target");
    Click("chk_single");
    Click(probabilistic ? "chk_SCF" : "chk_load");
    Click("cmd_analysis_done");
    ASSERT_EQ(state().problem.runKind, probabilistic ? 2 : 1);
    EXPECT_EQ(window().menus().Item("mnu_MCSres_O")->Visible(), probabilistic);
    EXPECT_EQ(window().menus().Item("mnu_MCSres_L")->Visible(), probabilistic);
  }
}

// The pixels of `image` other than its most common colour (the paper): what is drawn on it.
int InkPixels(const QImage& image) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  }
  int most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  return image.width() * image.height() - most;
}
int DifferentPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  }
  return n;
}

// Results > "Show Last" after "Back" brings up the page the example Monte Carlo run left: the
// same diagram with its curve, the same readouts, not an empty page.
TEST_F(ProgramCommandsTest, ShowLastBringsBackThePageOfTheLastRun) {
  StartProgram(DesignScreenOptions(), true);
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile((folder_ / "notch_s355_mcs.ins").string()));
    Menu(window().menus().Find("mnu_start", 0), "mnu_start(0)");
    ASSERT_EQ(closer.pending(), 0u);
  }
  Menu("mnu_calculate");
  ASSERT_TRUE(Visible("Frm_MCS_opt"));
  Click("cmd_MCS_opt(0)");
  ClickShow("Cmd_Cont");  // the run's last look, then its results page
  ASSERT_TRUE(Show().isVisible());
  ASSERT_EQ(state().ui.secondaryMode, 5) << "the Monte Carlo results page";
  const QImage page = ShowControl("pic_diag")->grab().toImage();
  std::vector<std::string> readouts;
  for (int i = 0; i < 2; ++i) {
    readouts.push_back(ShowControl<pui::TextBox>(pui::ControlName("Res_probT", i))->Text());
  }
  ASSERT_GT(InkPixels(page), page.width() * page.height() / 100) << "the run's page is empty";

  ShowMenu("mnu_back");
  ASSERT_TRUE(window().isVisible());
  Menu("mnu_MCSres_L");
  ASSERT_TRUE(Show().isVisible());
  ASSERT_EQ(state().ui.secondaryMode, 5);
  const QImage again = ShowControl("pic_diag")->grab().toImage();
  EXPECT_GT(InkPixels(again), page.width() * page.height() / 100) << "Show Last: an empty page";
  EXPECT_LT(DifferentPixels(page, again), page.width() * page.height() / 200)
      << "Show Last drew another page than the run's";
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(ShowControl<pui::TextBox>(pui::ControlName("Res_probT", i))->Text(), readouts[i]);
  }
}

}  // namespace
}  // namespace tiven::app
