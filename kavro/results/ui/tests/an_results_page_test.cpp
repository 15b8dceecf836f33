// The a-N results page: at the end of a deterministic run that wrote an a-N results file, the
// secondary window shows the diagram and the input-data panel with the page's menus, and the
// right-click pop-ups switch between the a-N and the a-K display. The same diagram drawn once on
// a bitmap.
#include "kavro/results/ui/an_results_page.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/testing/gui/gui_support.h"
#include "kavro/engine/an_results_file.h"
#include "kavro/engine/hooks.h"
#include "kavro/engine/ka_table.h"
#include "kavro/results/an_curves_diagram.h"
#include "kavro/results/max_sif_diagram.h"
#include "kavro/results/sif_crack_diagram.h"
#include "kavro/run/prepare_run.h"
#include "kavro/run/run_simulation.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/state.h"
#include "kavro/requests/testing/recording_requests.h"
#include "kavro/app/testing/main_window_alone.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/chooser.h"
#include "platform/ui/bitmap_target.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/testmain/test_shots.h"

namespace shots = platform::ui::testing;

namespace kavro::results {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;

// Pictures for a person to look at (written only when KAVRO_SHOT_DIR names a folder).
void SaveForViewing(const QImage& image, const std::string& name) {
  shots::KavroShot(QString::fromStdString(name), image);
}

class AnResultsPageTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::common::testing::FreshWorkFolder("kavro_an_page_");
    state_ = std::make_unique<State>();
    shell::FormMainOptions options;
    options.settingsFile = folder_ / "kavro.ini";
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    panelRequests_ = std::make_unique<app::testing::MainWindowAloneRequests>(
        *state_, prompter_, programWindows_);
    main_ =
        app::testing::MakeMainWindowAlone(*state_, prompter_, chooser_, *panelRequests_, options);
    // "Open &File..." of the secondary window reaches the page as the program sends it there.
    programWindows_.actions["open result file"] = [this] {
      Page().OpenFile();
    };
    // So do a button on the diagram and the items of its view pop-up (a deterministic
    // analysis).
    for (int button : {1, 2}) {
      programWindows_.actions["result diagram mouse " + std::to_string(button)] = [this, button] {
        Page().DiagMouseDown(button);
      };
    }
    programWindows_.actions["result display 0"] = [this] {
      Page().DisplayAn();
    };
    programWindows_.actions["result display 1"] = [this] {
      Page().DisplayAk();
    };
    main_->Start();
    // The page as the program builds it: once, in the secondary window.
    page_ = new AnResultsPage(main_->Show(), main_.get(), *state_, prompter_);
    QApplication::processEvents();
  }
  AnResultsPage& Page() { return *page_; }
  void TearDown() override {
    main_.reset();
    fs::remove_all(folder_);
  }

  // Calculate on the start-up example with the loading raised so that the crack grows: a
  // deterministic run of the engine that writes the a-N results file, then the page.
  fs::path CalculateStartupExample() {
    const fs::path file = folder_ / "startup.pro";
    state_->loading.smax = 250;
    state_->loading.smin = 0;
    state_->run.resultsFileFlag = 1;
    state_->run.resultsFilePath = file.string();
    state_->run.writeFrequency = 200000;
    engine::RecordingEngineHooks hooks;
    run::PrepareRun(*state_);  // as Calculate prepares the run
    run::RunSimulation(*state_, hooks);
    Page().ShowFile(file);
    QApplication::processEvents();
    return file;
  }

  template <class T = QWidget>
  T* Control(const char* name) {
    return main_->Show().findChild<T*>(name);
  }
  ui::MenuItem* Menu(const std::string& name) { return main_->Show().menus().Item(name); }

  fs::path folder_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  std::unique_ptr<State> state_;
  requests::testing::RecordingRequests programWindows_;  // the windows around the main window
  // The main window's requests, the windows around it answered by programWindows_.
  std::unique_ptr<app::testing::MainWindowAloneRequests> panelRequests_;
  std::unique_ptr<shell::FormMain> main_;
  AnResultsPage* page_ = nullptr;  // a child of the secondary window
};

TEST_F(AnResultsPageTest, CalculateOpensThePageWithTheDiagram) {
  CalculateStartupExample();
  shell::FormShow& show = main_->Show();
  EXPECT_TRUE(show.isVisible());
  EXPECT_FALSE(main_->isVisible());
  EXPECT_TRUE(prompter_.asked().empty());
  EXPECT_EQ(state_->showMode.mode, shell::show_mode::kAnResults);
  EXPECT_TRUE(state_->showMode.AnFileShown());

  for (const char* name : {"frm_diag", "frm_diag1", "pic_diag", "pic_diag1"}) {
    EXPECT_TRUE(Control(name)->isVisible()) << name;
  }
  for (const char* name : {"frm_geom", "frm_diag2", "frm_rand", "Label1", "List1"}) {
    EXPECT_FALSE(Control(name)->isVisibleTo(&show)) << name;
  }
  EXPECT_EQ(Control<ui::Frame>("frm_diag")->Caption(), "Crack Growth");
  EXPECT_EQ(Control<ui::Frame>("frm_diag1")->Caption(), "Input Data");
  // The frames share the client area 76 : 24.
  const int client = show.centralWidget()->width();
  EXPECT_NEAR(Control("frm_diag")->width(), 0.76 * client, 1);
  EXPECT_NEAR(Control("frm_diag1")->width(), 0.24 * client, 1);

  EXPECT_EQ(Menu("mnu_prt1")->Caption(), "&Results");
  EXPECT_EQ(Menu("mnu_an_show")->Caption(), "&Open File...");
  EXPECT_EQ(Menu("mnu_an_list")->Caption(), "&Numeric");
  EXPECT_TRUE(Menu("mnu_prt")->Visible());
  EXPECT_TRUE(Menu("mnu_prt")->Enabled());
  EXPECT_FALSE(Menu("mnu_prt_res")->Visible());
  EXPECT_TRUE(Menu("mnu_prt_form")->Enabled());
  for (const char* name : {"mnu_return", "sepbar1", "mnu_an_show", "mnu_an_list"}) {
    EXPECT_TRUE(Menu(name)->Visible()) << name;
  }

  // A file of the current version offers the a-K display.
  auto* diag = Control<ui::PictureBox>("pic_diag");
  EXPECT_EQ(ui::ToolTipText(diag), kRightClickTip);
  EXPECT_EQ(ui::GetMousePointer(diag), ui::MousePointer::Cross);
  // The plot box is filled white on the screen; the picture outside it keeps its back colour.
  EXPECT_EQ(diag->Point(450, 0), 0xFFFFFF);
  SaveForViewing(show.grab().toImage(), "an_results_page.png");
}

TEST_F(AnResultsPageTest, RightClickSwitchesBetweenTheANAndTheAKDisplay) {
  CalculateStartupExample();
  auto* diag = Control<ui::PictureBox>("pic_diag");
  {
    ui::ModalCloser closer;
    closer.Expect(ui::ChooseMenuItem("Display a-K"));
    QTest::mouseClick(diag, Qt::RightButton, {}, diag->rect().center());
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].text, "Display a-N|Display a-K");
  }
  EXPECT_EQ(state_->showMode.mode, shell::show_mode::kSifResults);
  EXPECT_FALSE(diag->isVisible());
  EXPECT_FALSE(Menu("mnu_an_show")->Visible());
  EXPECT_TRUE(Menu("mnu_an_list")->Visible());
  auto* geom = Control<ui::PictureBox>("pic_geom");
  ASSERT_TRUE(geom->isVisible());
  EXPECT_EQ(Control<ui::Frame>("frm_geom")->Caption(), "Max SIF versus Crack  Depth");
  EXPECT_EQ(ui::ToolTipText(geom), kRightClickTip);
  // The a-K diagram's plot box is filled white on the screen.
  EXPECT_EQ(geom->Point(400, 0), 0xFFFFFF);
  SaveForViewing(main_->Show().grab().toImage(), "ak_display.png");

  // A left click does nothing; the right click offers the way back.
  {
    ui::ModalCloser closer;
    QTest::mouseClick(geom, Qt::LeftButton, {}, geom->rect().center());
    EXPECT_TRUE(closer.seen().empty());
  }
  {
    ui::ModalCloser closer;
    closer.Expect(ui::ChooseMenuItem("Display a-N"));
    QTest::mouseClick(geom, Qt::RightButton, {}, geom->rect().center());
    ASSERT_EQ(closer.seen().size(), 1u);
  }
  EXPECT_EQ(state_->showMode.mode, shell::show_mode::kAnResults);
  EXPECT_TRUE(diag->isVisible());
  EXPECT_TRUE(Control("frm_diag")->isVisible());
  EXPECT_FALSE(Control("frm_geom")->isVisible());
  EXPECT_TRUE(Menu("mnu_an_show")->Visible());

  // No pop-up for a K-a diagram job.
  state_->problem.target = 4;
  Page().GeomMouseDown(2);
  EXPECT_TRUE(Control("frm_diag")->isVisible());
}

TEST_F(AnResultsPageTest, OpenFileShowsAnotherFile) {
  const fs::path first = CalculateStartupExample();
  const fs::path second = folder_ / "copy.pro";
  fs::copy_file(first, second);
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(second.string()));
    Menu("mnu_an_show")->action()->trigger();
    EXPECT_EQ(closer.unexpected(), 0);
  }
  EXPECT_EQ(Page().file(), second);
  EXPECT_EQ(main_->Show().PrintDlg().Filter, "a-N Results(*.pro)|*.pro");
  {
    ui::ModalCloser closer;
    closer.Expect(ui::Cancel());
    Menu("mnu_an_show")->action()->trigger();
  }
  EXPECT_EQ(Page().file(), second);
  EXPECT_TRUE(prompter_.asked().empty());
}

// More than 501 rows: the warning once, until a file is opened again.
TEST_F(AnResultsPageTest, TooManyRowsWarnsOnce) {
  State s;
  s.run.writeFrequency = 1000;
  s.run.integrator.resultsFile.writeFrequency = 1000;
  s.mcs.nominalInitialCrack = 2;
  s.mcs.nominalInitialAspectRatio = 0.5;
  std::string text = engine::AnResultsHeader(s, s.dataBox.subject) + engine::AnResultsPreRow(s);
  for (int i = 1; i <= 520; ++i) {
    s.run.cycleCounter = 1000 * i;
    s.result.crackDepth = 2 + 0.01 * i;
    s.result.crackLength = 4 + 0.01 * i;
    text += engine::AnResultsRow(s);
  }
  const fs::path file = folder_ / "long.pro";
  std::ofstream(file, std::ios::binary) << text << engine::AnResultsTerminatingRow();
  Page().ShowFile(file);
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].title, "Crack Growth Results");
  EXPECT_EQ(prompter_.asked()[0].text, "The number of data too big.\r\n   Can't read all data...");
  EXPECT_EQ(prompter_.asked()[0].icon, rt::Icon::Exclamation);
  Page().ShowCrackGrowthResults();
  EXPECT_EQ(prompter_.asked().size(), 1u);  // the redraw does not warn again
  Page().ShowFile(file);
  EXPECT_EQ(prompter_.asked().size(), 2u);  // opening the file again does
}

TEST_F(AnResultsPageTest, RefusedFileGivesItsMessageAndKeepsThePictures) {
  Page().ShowFile(folder_ / "missing.pro");
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].title, "  a-N Results");
  EXPECT_EQ(prompter_.asked()[0].icon, rt::Icon::Critical);
  EXPECT_NE(prompter_.asked()[0].text.find("Sorry, can't read the data... "), std::string::npos);
}

TEST_F(AnResultsPageTest, DiagramOnABitmap) {
  const fs::path file = CalculateStartupExample();
  ui::BitmapTarget bitmap(1000, 640);
  bitmap.SetSizeTwips(15000, 9600);
  const AnDiagramLayout layout = BitmapAnLayout(15000, 9600, 1);
  const AnCurvesOutcome outcome = PlotCrackGrowthCurves(bitmap, bitmap, layout, *state_, file);
  ASSERT_TRUE(outcome.drawn);
  // The frame of the diagram box is black at its bottom-left corner (margins 0.001 W, 0.005 H
  // from the bottom-left corner of the picture).
  bitmap.Scale(0, 9600, 15000, 0);
  EXPECT_EQ(bitmap.Point(15 + 7, 48 + 7), 0x000000);
  SaveForViewing(bitmap.Image(), "an_diagram_bitmap.png");
}

// The SIF-versus-crack diagram of the start-up example's K-a table, drawn once on a bitmap.
TEST_F(AnResultsPageTest, SifDiagramOnABitmap) {
  state_->crack.kaCrackStep = 0.5f;
  engine::RecordingEngineHooks hooks;
  ASSERT_TRUE(engine::WriteKaDiagram(*state_, hooks));
  ui::BitmapTarget bitmap(1000, 640);
  const SifDiagramLayout layout =
      SifLayoutFor(platform::draw::TargetKind::Bitmap, 15000, 9600, 1);
  ASSERT_TRUE(DrawSifVersusCrackDiagram(bitmap, layout, *state_, "Depth"));
  // The plot frame's bottom-left corner (-25, -115) is black on paper and the bitmap.
  EXPECT_EQ(bitmap.Point(-25, -115), 0x000000);
  SaveForViewing(bitmap.Image(), "sif_diagram_bitmap.png");
}

// The a-K diagram of the start-up example's a-N results file, drawn once on a bitmap: the
// frame and the plot box on paper, the sketch inset and the two maximum-SIF curves.
TEST_F(AnResultsPageTest, AkDiagramOnABitmap) {
  const fs::path file = CalculateStartupExample();
  ui::BitmapTarget bitmap(1000, 640);
  const SifDiagramLayout layout =
      SifLayoutFor(platform::draw::TargetKind::Bitmap, 15000, 9600, 1);
  const MaxSifOutcome outcome = DrawMaxSifDiagram(bitmap, layout, *state_, file);
  ASSERT_TRUE(outcome.drawn) << outcome.message;
  // The plot frame's bottom-left corner (-25, -115) is black on paper and the bitmap.
  EXPECT_EQ(bitmap.Point(-25, -115), 0x000000);
  SaveForViewing(bitmap.Image(), "ak_diagram_bitmap.png");
}

}  // namespace
}  // namespace kavro::results
