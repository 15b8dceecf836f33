// The result-file menus driven from the menus, with the file dialogs answered.
#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/testing/gui/gestures.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/tests/started_form_main_test.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/shell/ui/run_commands.h"
#include "kavro/shell/ui/result_file_menus.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/modal_closer.h"

namespace kavro::shell {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;

class ResultFileMenusTest : public StartedFormMainTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartWindow("kavro_result_menus_", false));
    // The result pages, which the program builds, are recorded by the test's double; "Open
    // &File..." of the secondary window goes on as the program sends it in a probabilistic
    // analysis, to the simulation results file.
    window_->Panels().ResultFiles();
    programWindows_.actions["open result file"] = [this] {
      window_->Panels().ResultFiles().OpenMcsFile(false);
    };
    QApplication::processEvents();
  }
  void Click(ui::MenuItem* item) { ::common::testing::Choose(item); }
  ui::MenuItem* Main(const std::string& name, int index = -1) {
    return index < 0 ? window_->menus().Item(name) : window_->menus().Find(name, index);
  }
  ui::MenuItem* Secondary(const std::string& name) { return window_->Show().menus().Item(name); }

  int AnPages() const { return programWindows_.Count("a-N page"); }
  int McsPages() const { return programWindows_.Count("Monte Carlo page"); }
  int LifeLists() const { return programWindows_.Count("life list"); }
};

TEST_F(ResultFileMenusTest, OpenAnFileSetsThePathAndFolder) {
  const fs::path file = folder_ / "curve.pro";
  std::ofstream(file) << "x\n";
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AnswerWith("Cancel"));
    Click(Main("mnu_aN_op"));
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].nameFilters, (std::vector<std::string>{"a-N Results (*.pro)"}));
  }
  EXPECT_EQ(state_->resultFiles.anFilePath, "");
  EXPECT_EQ(AnPages(), 0);
  EXPECT_TRUE(window_->isVisible());
  EXPECT_FALSE(window_->Show().isVisible());
  state_->resultFiles.anDataWarned = 1;
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(file.string()));
    Click(Main("mnu_aN_op"));
  }
  EXPECT_EQ(fs::path(state_->resultFiles.anFilePath), file);
  EXPECT_EQ(fs::path(state_->resultFiles.anFolder), folder_);
  EXPECT_EQ(state_->resultFiles.anDataWarned, 0);
  EXPECT_EQ(AnPages(), 1);
}

TEST_F(ResultFileMenusTest, McsFilterByTargetAndWindow) {
  struct Case {
    std::int16_t target;
    bool mainWindow;
    const char* filter;
  };
  const Case cases[] = {{1, true, "MCS-Results (*.ppr)"},
                        {3, true, "MCS-Results (*.kpr)"},
                        {3, false, "MCS-Results (*.kpr)"}};
  state_->problem.analysisKind = engine::analysis_kind::kProbabilistic;
  for (const Case& c : cases) {
    state_->problem.target = c.target;
    ui::ModalCloser closer;
    closer.Expect(ui::AnswerWith("Cancel"));
    Click(c.mainWindow ? Main("mnu_MCSres_LO", 1) : Secondary("mnu_an_show"));
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].nameFilters, (std::vector<std::string>{c.filter}));
  }
  EXPECT_EQ(McsPages(), 0);
}

// Opened from the main window's Result menu, or from the secondary window with a page on show.
TEST_F(ResultFileMenusTest, UnreadableMcsFileShowsNoPage) {
  const fs::path file = folder_ / "few.ppr";
  std::ofstream(file) << "not a result file\n";
  state_->problem.analysisKind = engine::analysis_kind::kProbabilistic;
  for (const bool mainWindow : {true, false}) {
    SCOPED_TRACE(mainWindow ? "main window" : "secondary window");
    Main("mnu_MCSres_LO", 0)->SetEnabled(true);  // a page was shown before
    if (!mainWindow) window_->Show().show();
    const std::size_t asked = prompter_.asked().size();
    {
      ui::ModalCloser closer;
      closer.Expect(ui::AcceptFile(file.string()));
      Click(mainWindow ? Main("mnu_MCSres_LO", 1) : Secondary("mnu_an_show"));
    }
    // The refused file is now the results file: "Show Last", or the page left on show, would
    // draw it beside the last page's statistics.
    EXPECT_FALSE(Main("mnu_MCSres_LO", 0)->Enabled());
    EXPECT_FALSE(window_->Show().isVisible());
    EXPECT_EQ(state_->mcs.resultFilePath, file.string());
    EXPECT_EQ(state_->mcs.sortedFlag, 1);
    EXPECT_EQ(state_->mcs.fitType, simulation::fit::kNone);
    EXPECT_GT(prompter_.asked().size(), asked);  // the evaluation told why
    EXPECT_EQ(McsPages(), 0);
  }
}

TEST_F(ResultFileMenusTest, NumericOnAnAnDiagramListsLives) {
  state_->showMode.mode = show_mode::kAnResults;
  Click(Secondary("mnu_an_list"));
  EXPECT_EQ(LifeLists(), 1);
  EXPECT_FALSE(Secondary("mnu_an_show")->Visible());
  EXPECT_FALSE(Secondary("mnu_an_list")->Visible());
  EXPECT_FALSE(Secondary("mnu_prt")->Visible()) << "Print Screen";
  EXPECT_FALSE(Secondary("sepbar1")->Visible()) << "the separator";
  EXPECT_TRUE(Secondary("mnu_prt_res")->Enabled());
}

TEST_F(ResultFileMenusTest, BusyMainItemsOnlyBeep) {
  state_->ui.ready = 0;
  Click(Main("mnu_aN_op"));
  Click(Main("mnu_MCSres_LO", 0));
  EXPECT_EQ(prompter_.beeps(), 2u);
  EXPECT_EQ(McsPages(), 0);
}

}  // namespace
}  // namespace kavro::shell
