// The report lists of the secondary window: the a-N results file of a run of the start-up
// example listed as life versus crack and as maximum SIF versus crack, the K-a table of a K-a
// run, and a refused file. The window and its controls take the places the lists give them.
#include "kavro/reports/ui/report_list.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/testing/gui/gui_support.h"
#include "kavro/engine/hooks.h"
#include "kavro/engine/ka_table.h"
#include "kavro/reports/an_results_reader.h"
#include "kavro/run/prepare_run.h"
#include "kavro/run/run_simulation.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/state.h"
#include "kavro/requests/testing/recording_requests.h"
#include "kavro/app/testing/main_window_alone.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/chooser.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/testmain/test_shots.h"

namespace shots = platform::ui::testing;

namespace kavro::reports {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;

class ReportListTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::common::testing::FreshWorkFolder("kavro_report_list_");
    state_ = std::make_unique<State>();
    shell::FormMainOptions options;
    options.settingsFile = folder_ / "kavro.ini";
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    panelRequests_ = std::make_unique<app::testing::MainWindowAloneRequests>(
        *state_, prompter_, programWindows_);
    main_ =
        app::testing::MakeMainWindowAlone(*state_, prompter_, chooser_, *panelRequests_, options);
    main_->Start();
    main_->setGeometry(30, 40, 800, 600);
    QApplication::processEvents();
  }
  void TearDown() override {
    main_.reset();
    fs::remove_all(folder_);
  }

  // A run of the start-up example (loading raised so that the crack grows) writing its a-N
  // results file, named as the Open commands name it.
  fs::path RunStartupExample() {
    const fs::path file = folder_ / "startup.pro";
    state_->loading.smax = 250;
    state_->loading.smin = 0;
    state_->run.resultsFileFlag = 1;
    state_->run.resultsFilePath = file.string();
    state_->run.writeFrequency = 200000;
    engine::RecordingEngineHooks hooks;
    run::PrepareRun(*state_);  // as Calculate prepares the run
    run::RunSimulation(*state_, hooks);
    state_->resultFiles.anFilePath = file.string();
    return file;
  }

  template <class T = QWidget>
  T* Control(const char* name) {
    return main_->Show().findChild<T*>(name);
  }

  // The place of `w` in twips, within one pixel.
  static void ExpectPlace(const QWidget* w, double left, double top, double width, double height,
                          const char* what) {
    EXPECT_LE(std::abs(w->geometry().x() - left / 15), 1) << what << " " << w->geometry().x();
    EXPECT_LE(std::abs(w->geometry().y() - top / 15), 1) << what << " " << w->geometry().y();
    if (width >= 0) { EXPECT_LE(std::abs(w->width() - width / 15), 1) << what; }
    if (height >= 0) { EXPECT_LE(std::abs(w->height() - height / 15), 1) << what; }
  }

  fs::path folder_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  std::unique_ptr<State> state_;
  requests::testing::RecordingRequests programWindows_;  // the windows around the main window
  // The main window's requests, the windows around it answered by programWindows_.
  std::unique_ptr<app::testing::MainWindowAloneRequests> panelRequests_;
  std::unique_ptr<shell::FormMain> main_;
};

TEST_F(ReportListTest, LifeListLaysOutTheWindowAndListsEveryRow) {
  const fs::path file = RunStartupExample();
  const AnResultsFile read = ReadAnResultsFile(file, {});
  ASSERT_TRUE(read.accepted);
  ASSERT_GT(read.rows.size(), 4u);
  shell::FormShow& show = main_->Show();
  ASSERT_TRUE(ListAnReport(show, main_.get(), *state_, prompter_, AnReport::kLife));
  QApplication::processEvents();

  EXPECT_EQ(state_->showMode.mode, shell::show_mode::kAnResults);
  EXPECT_EQ(state_->run.anFileVersion, -10.0f);
  EXPECT_TRUE(show.isVisible());
  EXPECT_TRUE(main_->isVisible()) << "the main window stays visible under the list";
  EXPECT_FALSE(show.menus().Item("mnu_prt")->Enabled());

  // The window over the main window (800 x 600 pixels = 12000 x 9000 twips): at 0.2 of its
  // width and height, 0.6 of them in size; the frame at 0.1 of the window, 0.8 wide, 0.6 high.
  ExpectPlace(&show, 2400, 1800, 7200, 5400, "window");
  auto* frame = Control<ui::Frame>("frm_list");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->Caption(), "LIFE versus Crack Depth");  // a plate semi-elliptical crack
  ExpectPlace(frame, 720, 540, 5760, 3240, "frame");
  // In the frame (5760 x 3240): Label1 at 0.05 / 0.15, List1 at 0.05 / 0.25, 0.9 wide, the list
  // 0.65 high. cmd_draw at 0.76 of the window's width and 0.75 of its height.
  auto* label = Control<ui::Label>("Label1");
  auto* list = Control<ui::ListBox>("List1");
  ExpectPlace(label, 288, 486, 5184, -1, "Label1");
  ExpectPlace(list, 288, 810, 5184, 2106, "List1");
  auto* draw = Control("cmd_draw");
  ASSERT_NE(draw, nullptr);
  ExpectPlace(draw, 5472, 4050, -1, -1, "cmd_draw");
  EXPECT_TRUE(draw->isVisible()) << "more than four rows can be drawn";
  for (const char* hidden : {"frm_diag", "frm_diag1", "frm_geom", "cmd_ok"}) {
    if (QWidget* w = Control(hidden)) { EXPECT_FALSE(w->isVisible()) << hidden; }
  }
  EXPECT_EQ(ui::BackColor(list), state_->display.materialColour);
  EXPECT_EQ(ui::BackColor(label), state_->display.materialColour);

  // Two-point table: 9 blanks, "a [mm]", 7 blanks, "a/c", 9 blanks, "N [cyc]"; one entry per
  // row, the first the initial crack 0.5 mm after 2 x 5 blanks of padding, in "###0.#00" (the
  // zero placeholder last: three decimals).
  EXPECT_EQ(label->Caption(), "         a [mm]       a/c         N [cyc]");
  ASSERT_EQ(list->ListCount(), static_cast<int>(read.rows.size()));
  EXPECT_EQ(list->item(0)->text().toStdString().rfind(std::string(10, ' ') + "0.500" +
                                                          std::string(8, ' '),
                                                      0),
            0u)
      << list->item(0)->text().toStdString();
  // The life list keeps the two-point flag for itself.
  EXPECT_EQ(state_->geometry.shownTwoPointCrack, 1);

  // For a person to look at (outside the repository).
  shots::KavroShot("life_list.png", show.grab());
}

TEST_F(ReportListTest, MaxSifListAndKaTableList) {
  RunStartupExample();
  shell::FormShow& show = main_->Show();
  ASSERT_TRUE(ListAnReport(show, main_.get(), *state_, prompter_, AnReport::kMaxSif));
  EXPECT_EQ(state_->showMode.mode, shell::show_mode::kSifResults);
  EXPECT_EQ(Control<ui::Frame>("frm_list")->Caption(), "Max SIF versus Crack Depth");
  EXPECT_TRUE(show.menus().Item("mnu_prt_res")->Enabled());
  EXPECT_GT(Control<ui::ListBox>("List1")->ListCount(), 4);

  // The K-a table of a K-a run with crack steps of 0.5 mm from 0.5 to 8 mm: 15 steps, 16 rows.
  state_->crack.kaCrackStep = 0.5f;
  engine::RecordingEngineHooks hooks;
  ASSERT_TRUE(engine::WriteKaDiagram(*state_, hooks));
  ASSERT_TRUE(ListSifVersusCrackTable(show, main_.get(), *state_, prompter_));
  EXPECT_EQ(state_->showMode.mode, shell::show_mode::kSifResults);
  EXPECT_EQ(Control<ui::Frame>("frm_list")->Caption(), "SIF versus Crack Depth");
  EXPECT_EQ(Control<ui::ListBox>("List1")->ListCount(), state_->run.resultRowCount + 1);
  EXPECT_TRUE(Control("cmd_draw")->isVisible());
  EXPECT_FALSE(show.menus().Item("mnu_prt")->Visible());
  EXPECT_TRUE(show.menus().Item("mnu_prt_res")->Visible());
}

TEST_F(ReportListTest, RefusedFileListsNothing) {
  const fs::path file = folder_ / "old.pro";
  {
    std::ofstream out(file, std::ios::binary);
    out << "\"Old job\"\r\n -1\r\n";
  }
  state_->resultFiles.anFilePath = file.string();
  shell::FormShow& show = main_->Show();
  EXPECT_FALSE(ListAnReport(show, main_.get(), *state_, prompter_, AnReport::kLife));
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].title, "  a-N Results");
  EXPECT_EQ(prompter_.asked()[0].text, "Sorry, can't read the data... ");
  EXPECT_FALSE(show.isVisible());
  EXPECT_EQ(state_->showMode.mode, shell::show_mode::kNone);
  EXPECT_EQ(state_->run.anFileVersion, -1.0f);
}

}  // namespace
}  // namespace kavro::reports
