// The composed program used as an engineer uses it, for what the windows must not do behind the
// user's back: options that do not apply are off from the start, the colour panel keeps the
// input pictures, the a-N page opens only when asked for, a job name gets the job extension,
// Data Services starts in the current folder and lets Save be chosen again, the simulation page
// keeps its own controls, pages follow the size their window takes, tip texts follow the choice,
// the material database keeps the focus in counted sets and its names readable, a long subject
// stays inside the a-N panel, menu separators carry no text, the simulation page and the
// point-table editor take the size of their window, and an a-N file cut at the row limit shows
// its life as a lower bound.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/testing/gui/gestures.h"
#include "kavro/app/tests/wired_main_test.h"
#include "kavro/loading/ui/data_services_panel.h"
#include "common/files/folder_lists.h"
#include "kavro/records/secondary_window_mode.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/state.h"
#include "platform/ui/modal_closer.h"
#include "platform/draw/recording_target.h"
#include "platform/ui/picture_box.h"

namespace kavro::app {
namespace {

class WindowsInUseTest : public WiredMainTest {
 protected:
  // A click on the round mark or the box of an option, where a user clicks it.
  static void ClickOption(QWidget* option) {
    ASSERT_NE(option, nullptr);
    ::common::testing::ClickAt(option);
    Settle();
  }
  void ClickOn(const std::string& name) { ClickOption(Control(name)); }
  void ClickOnShown(const std::string& name) {
    QWidget* w = ShowControl(name);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton);
    Settle();
  }
  void Type(QWidget* window, ui::TextBox* box, const std::string& text) {
    ASSERT_NE(box, nullptr);
    window->activateWindow();
    box->setFocus();
    Settle();
    ::common::testing::TypeOver(box, text);
    Settle();
  }
  // File > Open of the example job (a surface crack in a 10 mm plate, constant amplitude,
  // Paris law): the input windows come up drawn.
  void OpenExampleJob() {
    const fs::path job = folder_ / "plate_surface_crack.prs";
    fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack.prs", job);
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(job.string()));
    Trigger(main_->menus().Find("mnu_start", 0));
    ASSERT_EQ(closer.pending(), 0u);
    Settle();
    ExpectNoQuestion();
    ASSERT_TRUE(Control("frm_dN")->isVisible());
  }
  // The opened example made a probabilistic problem ("Define Problem", probabilistic, OK).
  void ProbabilisticExample() {
    OpenExampleJob();
    Menu("mnu_target");
    ClickOn("chk_probabil(1)");
    Press("cmd_analysis_done");
    ExpectNoQuestion();
    ASSERT_EQ(state_->problem.analysisKind, 2);
  }
  // A click on the initial crack's distribution tag opens the random-variable panel.
  void OpenInitialCrackPanel() {
    auto* tag = Control<ui::Label>("Crack_distr(0)");
    ASSERT_TRUE(tag != nullptr && tag->isVisible());
    QTest::mouseClick(tag, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(ShowControl("frm_rand")->isVisible());
  }
  // The initial crack given a distribution in the panel, then Calculate, 100 samples in MCS
  // Options and its OK: the simulation runs and its results page comes up.
  void SimulateHundredSamples() {
    OpenInitialCrackPanel();
    ClickOption(ShowControl("chk_distr(2)"));
    ClickOnShown("cmd_ok");
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    Menu("mnu_calculate");
    ASSERT_TRUE(Control("Frm_MCS_opt")->isVisible());
    Type(main_.get(), Control<ui::TextBox>("No_simult"), "100");
    ClickOn("chk_StartNo(0)");
    ClickOn("chk_StartNo(2)");
    QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton);
    Settle();
    ASSERT_EQ(state_->showMode.mode, shell::show_mode::kMcsResults);
    ASSERT_TRUE(main_->Show().isVisible());
  }
  // A spectrum problem without a loading record and with the residual stress accounted, the
  // example residual-stress table in the work folder: Crack Loading offers the tables, and the
  // panel stays up after Select.
  void ResidualTableProblem() {
    fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / "weld_residual.clo",
                  folder_ / "weld_residual.clo");
    state_->problem.target = 1;
    state_->problem.loadingKind = 2;
    state_->problem.residualStress = 0;
    state_->ui.loadingReady = false;
    main_->menus().Item("mnu_crack_load")->SetEnabled(true);
  }
  // In the Crack Loading panel: Open, then the example table chosen in the file dialog; the
  // point-table editor shows it.
  void OpenResidualTableInEditor() {
    Tick("chk_input");
    {
      ui::ModalCloser closer;
      closer.Expect(ui::AcceptFile((folder_ / "weld_residual.clo").string()));
      Press("cmd_data_do");
      ASSERT_EQ(closer.seen().size(), 1u);
    }
    ASSERT_EQ(state_->showMode.mode, shell::show_mode::kPointTableEditor);
  }
  // The editor's "Select": the table taken, Data Services back.
  void SelectTheTableInTheEditor() {
    auto* select = main_->Show().findChild<ui::CommandButton*>("cmd_CLO_OK");
    ASSERT_NE(select, nullptr);
    QTest::mouseClick(select, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(Control("frm_data_serv")->isVisible());
  }
  // Calculate of the opened example with "Write a-N > to &File..." armed: the example's 100 MPa
  // range stays below the threshold, a maximum of 250 MPa typed into its box grows the crack to
  // failure. Gives the a-N results file.
  fs::path CalculateWritingAnFile() {
    const fs::path an = folder_ / "growth.pro";
    {
      ui::ModalCloser closer;
      closer.Expect(ui::AcceptFile(an.string()));
      Trigger(main_->menus().Find("mnu_aN_write", 0));
    }
    Type(main_.get(), Control<ui::TextBox>("SSmaxt(0)"), "250");
    ExpectNoQuestion();
    Menu("mnu_calculate");
    ExpectNoQuestion();
    EXPECT_EQ(state_->run.outcome, 1) << Control<ui::Label>("Result")->Caption();
    return an;
  }
  // The main window's a-N "&Open File ...", the file chosen in its dialog.
  void OpenAnFile(const fs::path& an) {
    {
      ui::ModalCloser closer;
      closer.Expect(ui::AcceptFile(an.string()));
      Menu("mnu_aN_op");
    }
    Settle();
  }
  // The pixels of a picture that differ from its back colour (its top-left corner).
  int Drawn(const std::string& name) {
    auto* picture = Control<ui::PictureBox>(name);
    if (picture == nullptr) return 0;
    const QImage& image = picture->Image();
    if (image.isNull()) return 0;
    const QRgb background = image.pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != background) ++drawn;
    return drawn;
  }
  // True when the widget lies wholly inside the client area of its window.
  static bool InsideClientArea(QWidget* w, QWidget* client) {
    const QRect r(w->mapTo(client, QPoint(0, 0)), w->size());
    return client->rect().contains(r);
  }
};

// The rainflow and equivalent-stress options are off at start: the start-up constant loading
// cannot be committed with either, and the committed loading option stays Rev.-Rev.
TEST_F(WindowsInUseTest, RainflowAndEquivalentStressStartDisabled) {
  Menu("mnu_target");
  ASSERT_TRUE(Control("frm_analysis")->isVisible());
  for (const char* option : {"chk_rnf_cyc", "chk_equ_stress"}) {
    SCOPED_TRACE(option);
    auto* o = Control<ui::OptionButton>(option);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->isEnabled());
    ClickOption(o);
    EXPECT_FALSE(o->Value());
  }
  Press("cmd_analysis_done");
  ExpectNoQuestion();
  EXPECT_EQ(state_->problem.loadingKind, engine::loading_kind::kConstant);
  EXPECT_EQ(state_->problem.loadingOption, 1);
}

// Colors > OK recolours the windows and draws the input pictures again with the current data:
// the material, loading and geometry pictures are not left blank.
TEST_F(WindowsInUseTest, ColoursOkDrawsTheInputWindowsAgain) {
  OpenExampleJob();
  const char* pictures[] = {"Pic_dN", "Pic_Spectr", "Pic_Geom"};
  for (const char* p : pictures) ASSERT_GT(Drawn(p), 100) << p;
  Menu("mnu_settings");
  ASSERT_TRUE(Control("frm_settings")->isVisible());
  Press("cmd_settings_done");
  EXPECT_FALSE(Control("frm_settings")->isVisible());
  for (const char* p : pictures) EXPECT_GT(Drawn(p), 100) << p;
  EXPECT_EQ(main_->focusWidget(), Control("pic_DBox"));
  ExpectNoQuestion();
}

// A job name typed without an extension is saved with the job extension, so that the Open
// dialog, which lists job files only, finds it again.
TEST_F(WindowsInUseTest, AJobNameWithoutExtensionIsSavedAsAJobFile) {
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "bracket").string()));
    Trigger(main_->menus().Find("mnu_start", 1));
    EXPECT_EQ(closer.pending(), 0u);
  }
  EXPECT_TRUE(fs::exists(folder_ / "bracket.prs"));
  EXPECT_FALSE(fs::exists(folder_ / "bracket"));
  ExpectNoQuestion();
}

// Material Data opened first shows the current folder in the folder list, as every guise does.
TEST_F(WindowsInUseTest, MaterialDataOpenedFirstShowsTheCurrentFolder) {
  Menu("mnu_target");
  Press("cmd_analysis_done");
  Menu("mnu_fatigue");
  ASSERT_TRUE(Control("frm_data_serv")->isVisible());
  const auto& dir = main_->Panels().dataServices->folderList();
  EXPECT_EQ(fs::canonical(dir.Path()), fs::canonical(folder_));
  EXPECT_GT(dir.ListCount(), 0);
  EXPECT_EQ(fs::canonical(state_->folders.dataFolder), fs::canonical(folder_));
  // Open reads the example database from there.
  Press("cmd_data_do");
  ExpectNoQuestion();
  EXPECT_GT(state_->materialDatabase.batchCount, 0);
}

// A run with "Write a-N > to File" ends in the main window with its life in the data box; the
// a-N page shows the file when the user opens it.
TEST_F(WindowsInUseTest, TheAnPageOpensOnlyWhenAskedFor) {
  OpenExampleJob();
  const fs::path an = CalculateWritingAnFile();
  ASSERT_EQ(state_->run.outcome, 1);
  ASSERT_TRUE(fs::exists(an));
  EXPECT_TRUE(main_->isVisible());
  EXPECT_FALSE(main_->Show().isVisible());
  EXPECT_NE(state_->showMode.mode, shell::show_mode::kAnResults);
  EXPECT_EQ(Control<ui::Label>("Result")->Caption().rfind("Fatigue life:", 0), 0u);

  OpenAnFile(an);
  EXPECT_TRUE(main_->Show().isVisible());
  EXPECT_EQ(state_->showMode.mode, shell::show_mode::kAnResults);
  EXPECT_TRUE(ShowControl("pic_diag")->isVisible());
}

// Every menu separator of both windows is a bare line: no text is drawn in it.
TEST_F(WindowsInUseTest, MenuSeparatorsCarryNoText) {
  int separators = 0;
  std::function<void(QMenu*)> visit = [&](QMenu* menu) {
    for (QAction* action : menu->actions()) {
      if (action->menu() != nullptr) visit(action->menu());
      if (!action->isSeparator()) continue;
      ++separators;
      EXPECT_TRUE(action->text().isEmpty())
          << menu->title().toStdString() << ": " << action->text().toStdString();
    }
  };
  for (QMainWindow* window : {static_cast<QMainWindow*>(main_.get()),
                              static_cast<QMainWindow*>(&main_->Show())}) {
    for (QAction* action : window->menuBar()->actions()) {
      if (action->menu() != nullptr) visit(action->menu());
    }
  }
  EXPECT_GT(separators, 0);
}

// A probabilistic run: the results page has no "&Draw" of the random-variable panel over its
// diagram, and the panel opened again afterwards shows its OK, Cancel and Draw inside the
// window it now has.
TEST_F(WindowsInUseTest, SimulationPageAndTheRandomVariablePanelAfterIt) {
  ASSERT_NO_FATAL_FAILURE(ProbabilisticExample());
  ASSERT_NO_FATAL_FAILURE(SimulateHundredSamples());
  shell::FormShow& show = main_->Show();
  EXPECT_FALSE(ShowControl("cmd_draw")->isVisible());
  EXPECT_FALSE(ShowControl("cmd_ok")->isVisible());

  // Back to the main window, the panel again.
  Trigger(show.menus().Item("mnu_back"));
  ASSERT_TRUE(main_->isVisible());
  ASSERT_NO_FATAL_FAILURE(OpenInitialCrackPanel());
  QWidget* client = show.centralWidget();
  for (const char* button : {"cmd_ok", "cmd_cancel", "cmd_draw"}) {
    SCOPED_TRACE(button);
    QWidget* b = ShowControl(button);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(InsideClientArea(b, client));
  }
  EXPECT_TRUE(InsideClientArea(ShowControl("frm_rand"), client));
}

}  // namespace
}  // namespace kavro::app

namespace kavro::app {
namespace {

// A page laid out and then given another size by the window system (which applies the size of
// a shown window when it gets to it) is laid out again for the size the window has.
TEST_F(WindowsInUseTest, SecondaryPagesFollowTheSizeTheWindowTakes) {
  OpenExampleJob();
  OpenAnFile(CalculateWritingAnFile());
  shell::FormShow& show = main_->Show();
  ASSERT_EQ(state_->showMode.mode, shell::show_mode::kAnResults);
  QWidget* client = show.centralWidget();
  const struct {
    double width, height;
  } sizes[] = {{0.8, 0.8}, {1.0, 1.0}, {0.6, 0.9}};
  const QSize full = show.size();
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.width);
    show.resize(static_cast<int>(s.width * full.width()), static_cast<int>(s.height * full.height()));
    Settle();
    QWidget* frame = ShowControl("frm_diag");
    QWidget* panel = ShowControl("frm_diag1");
    EXPECT_NEAR(frame->width(), 0.76 * client->width(), 2);
    EXPECT_NEAR(panel->width(), 0.24 * client->width(), 2);
    EXPECT_NEAR(frame->height(), client->height(), 2);
    EXPECT_TRUE(InsideClientArea(ShowControl("pic_diag"), client));
  }
}

// The random-variable panel keeps OK, Cancel and Draw inside its window at whatever size the
// window system gives it.
TEST_F(WindowsInUseTest, TheRandomVariablePanelFollowsTheSizeTheWindowTakes) {
  ASSERT_NO_FATAL_FAILURE(ProbabilisticExample());
  ASSERT_NO_FATAL_FAILURE(OpenInitialCrackPanel());
  shell::FormShow& show = main_->Show();
  QWidget* client = show.centralWidget();
  const QSize laidOut = show.size();
  for (double f : {0.7, 1.3}) {
    SCOPED_TRACE(f);
    show.resize(static_cast<int>(f * laidOut.width()), static_cast<int>(f * laidOut.height()));
    Settle();
    for (const char* name : {"frm_rand", "cmd_ok", "cmd_cancel", "cmd_draw"}) {
      SCOPED_TRACE(name);
      EXPECT_TRUE(InsideClientArea(ShowControl(name), client));
    }
    EXPECT_NEAR(ShowControl("frm_rand")->width(), 0.82 * client->width(), 2);
  }
}

// Tip Text > Hide takes the tips off every shown input window, the loading picture's too, and
// Show puts them back.
TEST_F(WindowsInUseTest, TipTextsFollowTheChoiceOnEveryShownWindow) {
  OpenExampleJob();
  const char* pictures[] = {"Pic_dN", "Pic_Spectr", "Pic_Geom"};
  for (const char* p : pictures) ASSERT_TRUE(Control(p)->isVisible()) << p;
  Trigger(main_->menus().Find("mnu_tool", 1));
  for (const char* p : pictures) EXPECT_TRUE(Control(p)->toolTip().isEmpty()) << p;
  Trigger(main_->menus().Find("mnu_tool", 0));
  EXPECT_EQ(Control("Pic_Spectr")->toolTip().toStdString(), "Right click to change the display");
  EXPECT_EQ(Control("Pic_Geom")->toolTip().toStdString(), "DblClick to edit geometry");
}

}  // namespace
}  // namespace kavro::app

namespace kavro::app {
namespace {

// The material database in Edit: a click on a cell right of the first free column (the batch
// has three sets, column 3 is free) sends the focus back to the current column, in every row,
// so nothing typed can go into a set the batch does not count.
TEST_F(WindowsInUseTest, AMaterialCellBeyondTheFreeColumnSendsTheFocusBack) {
  Menu("mnu_target");
  Press("cmd_analysis_done");
  Menu("mnu_fatigue");
  Press("cmd_data_do");  // Open: the example database of the start folder
  ASSERT_GT(state_->materialDatabase.batchCount, 0);
  if (!Control("frm_data_serv")->isVisible()) Menu("mnu_fatigue");
  ClickOn("chk_Edit_Dbase");
  Press("cmd_data_do");
  ASSERT_TRUE(Control("frm_Fatigue_Dbase")->isVisible());
  ASSERT_EQ(state_->materialDatabase.shownSetCount, 3);
  main_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
  auto cell = [&](const char* row, int column) {
    return Control<ui::TextBox>(std::string(row) + "(" + std::to_string(column) + ")");
  };
  // Rows: name, Kc, Kth, R, C, n.
  for (const char* row : {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7"}) {
    for (int far : {4, 5}) {
      SCOPED_TRACE(std::string(row) + " column " + std::to_string(far));
      QTest::mouseClick(cell("Text2", 1), Qt::LeftButton);
      Settle();
      ASSERT_EQ(state_->materialDatabase.currentColumn, 1);
      QTest::mouseClick(cell(row, far), Qt::LeftButton);
      Settle();
      QWidget* focus = QApplication::focusWidget();
      EXPECT_NE(focus, cell(row, far));
      ASSERT_NE(focus, nullptr);
      EXPECT_TRUE(focus->objectName().endsWith("(1)")) << focus->objectName().toStdString();
    }
  }
  ExpectNoQuestion();
}

}  // namespace
}  // namespace kavro::app

namespace kavro::app {
namespace {

// A residual-stress table opened into the editor and selected: back in Data Services, "Save"
// can be chosen, also after "Open" was touched.
TEST_F(WindowsInUseTest, SaveCanBeChosenAgainAfterATableIsSelected) {
  ResidualTableProblem();
  Menu("mnu_crack_load");
  Tick("chk_resid");
  EXPECT_FALSE(Control("chk_save")->isEnabled());  // nothing selected yet to save
  ASSERT_NO_FATAL_FAILURE(OpenResidualTableInEditor());
  EXPECT_TRUE(Control("chk_save")->isEnabled());
  ASSERT_NO_FATAL_FAILURE(SelectTheTableInTheEditor());
  ClickOn("chk_input");
  EXPECT_TRUE(Control<ui::OptionButton>("chk_input")->Value());
  ClickOn("chk_save");
  EXPECT_TRUE(Control<ui::OptionButton>("chk_save")->Value());
  ExpectNoQuestion();
}

// The selected table saved from Data Services under a name typed without an extension is
// written with the filter's ".clo", so that the Open dialog of the panel lists it.
TEST_F(WindowsInUseTest, ATableSavedWithoutAnExtensionGetsTheFiltersOne) {
  ResidualTableProblem();
  Menu("mnu_crack_load");
  Tick("chk_resid");
  ASSERT_NO_FATAL_FAILURE(OpenResidualTableInEditor());
  ASSERT_NO_FATAL_FAILURE(SelectTheTableInTheEditor());
  ClickOn("chk_save");
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "residual").string()));
    Press("cmd_data_do");
    EXPECT_EQ(closer.pending(), 0u);
  }
  EXPECT_TRUE(fs::exists(folder_ / "residual.clo"));
  EXPECT_FALSE(fs::exists(folder_ / "residual"));
}

}  // namespace
}  // namespace kavro::app

namespace kavro::app {
namespace {

// A long subject ends inside the a-N page's input panel: nothing of it is drawn in the last
// strip of the panel's picture.
TEST_F(WindowsInUseTest, ALongSubjectEndsInsideTheAnInputPanel) {
  OpenExampleJob();
  Type(main_.get(), Control<ui::TextBox>("Subjt"),
       "Fatigue crack growth of the surface crack at the toe of the longitudinal stiffener, "
       "load case 7, inspection interval study WWWWWWWWWWWWWWWWWWWW");
  const fs::path an = CalculateWritingAnFile();
  ASSERT_EQ(state_->run.outcome, 1);
  OpenAnFile(an);
  auto* panel = ShowControl<ui::PictureBox>("pic_diag1");
  ASSERT_NE(panel, nullptr);
  const QImage& image = panel->Image();
  ASSERT_FALSE(image.isNull());
  // The subject's line (its top at 0.06 of the picture's height above the bottom) and the
  // last 10 pixels of the picture, where the panel ends.
  const int top = static_cast<int>(0.94 * image.height()) + 1;
  const int bottom = std::min(image.height() - 3, top + 14);
  int dark = 0, darkLeft = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = 0; x < image.width() - 3; ++x) {
      if (qGray(image.pixel(x, y)) >= 100) continue;
      if (x >= image.width() - 10) ++dark;
      else ++darkLeft;
    }
  }
  EXPECT_GT(darkLeft, 50);  // the subject is there
  EXPECT_EQ(dark, 0);
}

}  // namespace
}  // namespace kavro::app

namespace kavro::app {
namespace {

// The reference marker "?" of the marked set stands on the left end of its name cell; the name
// begins right of it, so none of the name is hidden.
TEST_F(WindowsInUseTest, TheReferenceMarkerLeavesTheSetNameReadable) {
  Menu("mnu_target");
  Press("cmd_analysis_done");
  Menu("mnu_fatigue");
  Press("cmd_data_do");  // Open
  ASSERT_GT(state_->materialDatabase.batchCount, 0);
  if (!Control("frm_data_serv")->isVisible()) Menu("mnu_fatigue");
  ClickOn("chk_Input_Dbase");
  Press("cmd_data_do");  // Browse
  ASSERT_TRUE(Control("frm_Fatigue_Dbase")->isVisible());
  for (int column : {0, 1, 2}) {
    SCOPED_TRACE(column);
    const std::string index = "(" + std::to_string(column) + ")";
    auto* name = Control<ui::TextBox>("Text2" + index);
    QTest::mouseClick(name, Qt::LeftButton);
    Settle();
    QWidget* marker = Control("refer_pic" + index);
    ASSERT_TRUE(marker->isVisible());
    ASSERT_FALSE(name->Text().empty());
    // The marker stands on no name cell (its text begins at the cell's left edge plus its left
    // text margin, clear of the marker), and it is a square as tall as a line of the cells'
    // text, not a mark of a few pixels on the cell's edge.
    for (int c = 0; c < 6; ++c) {
      QWidget* cell = Control("Text2(" + std::to_string(c) + ")");
      EXPECT_FALSE(marker->geometry().intersects(cell->geometry())) << c;
    }
    const int textLeft = name->geometry().left() + name->textMargins().left();
    EXPECT_TRUE(textLeft > marker->geometry().right() ||
                name->geometry().top() > marker->geometry().bottom())
        << name->Text();
    EXPECT_EQ(marker->width(), marker->height());
    EXPECT_GE(marker->height(), name->fontMetrics().height());
  }
}

}  // namespace
}  // namespace kavro::app

namespace kavro::app {
namespace {

// The window's pages at the size it has: laid out when shown over a main window of another size,
// and again when the window system gives the shown window another size. Each size: the two
// frames share the client area 76 : 24, and the listed controls lie inside the client area
// without overlapping one another.
class PageSizeTest : public WindowsInUseTest {
 protected:
  // Inside the client area; a frame set 10 twips below the top with the client area's full
  // height may end within a pixel past it.
  static bool Inside(QWidget* w, QWidget* client) {
    const QRect r(w->mapTo(client, QPoint(0, 0)), w->size());
    return client->rect().adjusted(-1, -1, 1, 1).contains(r);
  }
  void ExpectLaidOut(const char* rightFrame, std::initializer_list<const char*> controls) {
    QWidget* client = main_->Show().centralWidget();
    EXPECT_NEAR(ShowControl("frm_diag")->width(), 0.76 * client->width(), 2);
    EXPECT_NEAR(ShowControl(rightFrame)->width(), 0.24 * client->width(), 2);
    EXPECT_NEAR(ShowControl("frm_diag")->height(), client->height(), 2);
    std::vector<std::pair<std::string, QRect>> placed;
    for (const char* name : controls) {
      SCOPED_TRACE(name);
      QWidget* w = ShowControl(name);
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(w->isVisible());
      EXPECT_TRUE(Inside(w, client));
      const QRect r(w->mapTo(client, QPoint(0, 0)), w->size());
      for (const auto& [other, rect] : placed) {
        EXPECT_FALSE(r.intersects(rect)) << "over " << other;
      }
      placed.emplace_back(name, r);
    }
  }
  // The main window at `f` times the size it started with.
  void ResizeMain(double f) {
    main_->resize(static_cast<int>(f * started_.width()), static_cast<int>(f * started_.height()));
    Settle();
  }
  // The shown window given `f` times the size it has now, as a window system may do.
  void ResizeShown(double f) {
    shell::FormShow& show = main_->Show();
    const QSize now = show.size();
    show.resize(static_cast<int>(f * now.width()), static_cast<int>(f * now.height()));
    Settle();
  }
  QSize started_;
};

TEST_F(PageSizeTest, TheSimulationResultsPageTakesTheWindowsSize) {
  started_ = main_->size();
  ASSERT_NO_FATAL_FAILURE(ProbabilisticExample());
  ResizeMain(0.7);
  ASSERT_NO_FATAL_FAILURE(SimulateHundredSamples());
  // The run's summary, answered with OK.
  ASSERT_EQ(prompter_.asked().size(), acknowledged_ + 1);
  EXPECT_EQ(prompter_.asked().back().title, "MCS Simulation Results");
  acknowledged_ = prompter_.asked().size();
  const auto controls = {"frm_diag", "frm_diag1"};
  {
    SCOPED_TRACE("shown over the smaller main window");
    ExpectLaidOut("frm_diag1", controls);
    for (const char* picture : {"pic_diag", "pic_diag1"})
      EXPECT_TRUE(Inside(ShowControl(picture), main_->Show().centralWidget()));
  }
  for (double f : {1.3, 0.6}) {
    SCOPED_TRACE(f);
    ResizeShown(f);
    ExpectLaidOut("frm_diag1", controls);
    for (const char* picture : {"pic_diag", "pic_diag1"})
      EXPECT_TRUE(Inside(ShowControl(picture), main_->Show().centralWidget()));
  }
  ExpectNoQuestion();
}

TEST_F(PageSizeTest, ThePointTableEditorTakesTheWindowsSize) {
  started_ = main_->size();
  ResidualTableProblem();
  ResizeMain(1.25);
  Menu("mnu_crack_load");
  Tick("chk_resid");
  ASSERT_NO_FATAL_FAILURE(OpenResidualTableInEditor());
  const auto controls = {"frm_diag", "cmd_CLO_Insert", "cmd_CLO_del", "cmd_CLO_OK",
                         "cmd_CLO_canc"};
  {
    SCOPED_TRACE("shown over the larger main window");
    ExpectLaidOut("frm_diag2", controls);
    EXPECT_TRUE(Inside(ShowControl("frm_diag2"), main_->Show().centralWidget()));
    EXPECT_TRUE(Inside(ShowControl("pic_diag"), main_->Show().centralWidget()));
  }
  for (double f : {0.7, 1.2}) {
    SCOPED_TRACE(f);
    ResizeShown(f);
    ExpectLaidOut("frm_diag2", controls);
    EXPECT_TRUE(Inside(ShowControl("frm_diag2"), main_->Show().centralWidget()));
    EXPECT_TRUE(Inside(ShowControl("pic_diag"), main_->Show().centralWidget()));
  }
  ExpectNoQuestion();
}

}  // namespace
}  // namespace kavro::app

namespace kavro::app {
namespace {

// The life text of the a-N page of `an` as the page draws it (its printed copy).
std::string PageLifeText(ProgramWindows& windows) {
  platform::draw::RecordingTarget page(platform::draw::TargetKind::PrinterPage, 16838, 11906);
  windows.print->DrawShowPage(page);
  for (const auto& t : page.texts()) {
    if (t.text.rfind("Nf ", 0) == 0) return t.text;
  }
  return {};
}

// A run that writes more rows than a results file holds: the file stops at the row limit with
// the message, and the a-N page of that file shows its last life as a lower bound ("Nf >="),
// below the run's life; a file that holds its whole run shows "Nf =" with the run's life.
TEST_F(WindowsInUseTest, AnAnFileCutAtTheRowLimitShowsItsLifeAsALowerBound) {
  OpenExampleJob();
  struct Case {
    const char* what;
    const char* frequency;  // cycles between two rows
    bool cut;
  };
  const Case cases[] = {{"every 50 cycles", "50", true}, {"every 10000 cycles", "10000", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path an = folder_ / (std::string("growth_") + c.frequency + ".pro");
    {
      ui::ModalCloser closer;
      closer.Expect(ui::AcceptFile(an.string()));
      Trigger(main_->menus().Find("mnu_aN_write", 0));
    }
    Menu("mnu_aN_write", 1);
    ASSERT_TRUE(Control("frm_wrt_freq")->isVisible());
    Type(main_.get(), Control<ui::TextBox>("txt_wrt"), c.frequency);
    Press("cmd_wrt(0)");
    Type(main_.get(), Control<ui::TextBox>("SSmaxt(0)"), "250");
    ExpectNoQuestion();
    Menu("mnu_calculate");
    const auto& asked = prompter_.asked();
    if (c.cut) {
      ASSERT_EQ(asked.size(), acknowledged_ + 1);
      EXPECT_EQ(asked.back().text,
                "Can't write more results to file.\r\n   Set the new write frequency...");
      acknowledged_ = asked.size();
    }
    ExpectNoQuestion();
    ASSERT_EQ(state_->run.outcome, 1);
    const double life = state_->result.lives[1];
    ASSERT_TRUE(fs::exists(an));

    OpenAnFile(an);
    ExpectNoQuestion();
    ASSERT_EQ(state_->showMode.mode, shell::show_mode::kAnResults);
    const std::string text = PageLifeText(*windows_);
    if (c.cut) {
      ASSERT_EQ(text.rfind("Nf >= ", 0), 0u) << text;
      EXPECT_LT(std::stod(text.substr(6)), 0.9 * life) << text;
    } else {
      ASSERT_EQ(text.rfind("Nf =  ", 0), 0u) << text;
      EXPECT_NEAR(std::stod(text.substr(6)), life, 0.001 * life) << text;
    }
    Trigger(main_->Show().menus().Item("mnu_back"));
  }
}

}  // namespace
}  // namespace kavro::app

namespace kavro::app {
namespace {

class UnitSwitchTest : public WindowsInUseTest {
 public:
  using WindowsInUseTest::Control;
  using WindowsInUseTest::Menu;
  using WindowsInUseTest::state_;
  // The example's life run at 250 MPa with its a-N file; with `page`, the a-N page of that file
  // opened and left again by Back > to Main menu; then Settings > Units > US. Returns the
  // result caption before the switch.
  std::string RunThenSwitch(bool page) {
    OpenExampleJob();
    const fs::path an = CalculateWritingAnFile();
    EXPECT_TRUE(Control("Result")->isVisible());
    const std::string caption = Control<ui::Label>("Result")->Caption();
    if (page) {
      OpenAnFile(an);
      EXPECT_TRUE(main_->Show().isVisible());
      Trigger(main_->Show().menus().Item("mnu_back"));
      EXPECT_TRUE(main_->isVisible());
    }
    Menu("mnu_UN", 1);
    ExpectNoQuestion();
    return caption;
  }
  // The number a box or label shows (its leading number after `after`, when given).
  double Shown(const std::string& name, const std::string& after = {}) {
    auto* box = Control<ui::TextBox>(name);
    std::string text;
    if (box != nullptr) {
      text = box->Text();
    } else if (auto* label = Control<ui::Label>(name)) {
      text = label->Caption();
    }
    if (!after.empty()) text = text.substr(text.find(after) + after.size());
    return std::stod(text);
  }
};

// Units switched after an a-N page was shown and left: the data box and the loading window
// show and read the new units (the example: ai 0.5 mm, af 8 mm, 250 MPa typed as the range of
// the constant amplitude; 1 in = 25.4 mm, 1 ksi = 6.895 MPa).
TEST_F(UnitSwitchTest, UnitsSwitchedAfterAResultsPageRedrawTheInputWindows) {
  RunThenSwitch(true);
  EXPECT_NE(Control<ui::Label>("Crack_a(0)")->Caption().find("[in]"), std::string::npos)
      << Control<ui::Label>("Crack_a(0)")->Caption();
  EXPECT_NE(Control<ui::Label>("Crack_a(1)")->Caption().find("[in]"), std::string::npos)
      << Control<ui::Label>("Crack_a(1)")->Caption();
  // 0.5 / 25.4 = 0.019685 in.
  EXPECT_NEAR(Shown("Crack_aT(0)"), 0.019685, 0.000001);
  // 250 / 6.895 = 36.258 ksi, shown through "####0.0#".
  EXPECT_NEAR(Shown("SSmaxt(0)"), 36.26, 1e-9);
  EXPECT_NE(Control<ui::Label>("SSmax(0)")->Caption().find("ksi"), std::string::npos);
  // 0.02 typed under "[in]" is 0.02 x 25.4 = 0.508 mm, inside 0.002 .. 8 mm: accepted.
  Type(main_.get(), Control<ui::TextBox>("Crack_aT(0)"), "0.02");
  ExpectNoQuestion();
  EXPECT_NEAR(state_->crack.initialCrack, 0.508, 1e-6);
}

// A life run's result stays shown through a unit switch, from the main window or after the
// a-N page: the life in cycles is the same text, the final crack the run reached (8 mm and the
// last step's overshoot) reads in inches, crack / 25.4, and in millimetres again after SI.
void ExpectTheResultThroughUnitSwitches(UnitSwitchTest& test, bool page) {
  const std::string caption = test.RunThenSwitch(page);
  ASSERT_EQ(caption.rfind("Fatigue life:", 0), 0u) << caption;
  const double crack = test.state_->result.crackDepth;
  ASSERT_NEAR(crack, 8.0, 0.01);
  EXPECT_TRUE(test.Control("Result")->isVisible());
  EXPECT_EQ(test.Control<ui::Label>("Result")->Caption(), caption);
  EXPECT_NEAR(test.Shown("Crack_aT(1)"), crack / 25.4, 1e-6);
  test.Menu("mnu_UN", 0);
  EXPECT_TRUE(test.Control("Result")->isVisible());
  EXPECT_EQ(test.Control<ui::Label>("Result")->Caption(), caption);
  EXPECT_NEAR(test.Shown("Crack_aT(1)"), crack, 1e-4);
}

TEST_F(UnitSwitchTest, ALifeResultStaysShownThroughAUnitSwitch) {
  ExpectTheResultThroughUnitSwitches(*this, false);
}

TEST_F(UnitSwitchTest, ALifeResultStaysShownThroughAUnitSwitchAfterTheAnPage) {
  ExpectTheResultThroughUnitSwitches(*this, true);
}

}  // namespace
}  // namespace kavro::app

namespace kavro::app {
namespace {

// Each refusal names the reason that applies, in the example (a crack of 0.002 mm <= a < 8 mm
// in its 10 mm plate, a stress amplitude): an empty box is 0; letters, "nan" and numbers beyond
// every range get the box's range. The largest amplitude is the largest single-precision range
// 3.4028235E+38 MPa halved: 1.701E+38.
TEST_F(WindowsInUseTest, RefusalsNameTheReasonThatApplies) {
  OpenExampleJob();
  ASSERT_EQ(state_->loading.rangeMode, 2);
  const std::string digits300(300, '7');
  const std::string amplitude = "Sorry, Data Incorrect!  (0 < SS <= 1.701E+38)";
  const std::string crack = "Sorry, Data Incorrect! (0.002mm <= a < 8.0mm)";
  struct Case {
    const char* box;
    std::string typed;
    std::string message;
    const char* title;
  };
  const Case cases[] = {
      {"SSmaxt(0)", "1e999", amplitude, "Stress Amplitude"},
      {"SSmaxt(0)", digits300, amplitude, "Stress Amplitude"},
      {"SSmaxt(0)", "abc", amplitude, "Stress Amplitude"},
      {"SSmaxt(0)", "", "Sorry, Data Incorrect!  (SS = 0)", "Stress Amplitude"},
      {"SSmaxt(0)", "-5", "Sorry, Data Incorrect!  (SS < 0)", "Stress Amplitude"},
      {"Crack_aT(0)", "nan", crack, "Crack Size"},
      {"Crack_aT(0)", "1e999", crack, "Crack Size"},
      {"Crack_aT(0)", "", "Sorry, Data Incorrect! (a < 0.002mm)", "Crack Size"},
      {"Crack_aT(0)", "9", "Sorry, Data Incorrect! (a >= 8.0mm)", "Crack Size"},
  };
  const float range = state_->loading.range;
  const double initial = state_->crack.initialCrack;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed.substr(0, 8));
    auto* box = Control<ui::TextBox>(c.box);
    main_->activateWindow();
    box->setFocus();
    Settle();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QString::fromStdString(c.typed));
    QTest::keyClick(box, Qt::Key_Tab);
    Settle();
    const auto& asked = prompter_.asked();
    ASSERT_EQ(asked.size(), acknowledged_ + 1);
    EXPECT_EQ(asked.back().text, c.message);
    EXPECT_EQ(asked.back().title, c.title);
    acknowledged_ = asked.size();
    EXPECT_EQ(state_->loading.range, range);
    EXPECT_EQ(state_->crack.initialCrack, initial);
    Control("pic_DBox")->setFocus();
    Settle();
    acknowledged_ = prompter_.asked().size();
  }
}

}  // namespace
}  // namespace kavro::app

namespace kavro::app {
namespace {

// The random-variable panel shows a slot's C.O.V. and limits as its fields write them: a
// normal initial crack of C.O.V. 0.3 truncated at 0.5 and 2 reads "0.30", "0.5" and "2.0" on
// opening, not ".3" and ".5".
TEST_F(WindowsInUseTest, TheRandomVariablePanelShowsTheCovWithTwoDecimals) {
  ASSERT_NO_FATAL_FAILURE(ProbabilisticExample());
  simulation::RandomVariableSlot& slot = state_->mcs.slots[simulation::slot::kInitialCrack];
  slot.type = 1;
  slot.cov = 0.3f;
  slot.xMin = 0.5f;
  slot.xMax = 2.0f;
  ASSERT_NO_FATAL_FAILURE(OpenInitialCrackPanel());
  EXPECT_EQ(ShowControl<ui::TextBox>("txt_distr(0)")->Text(), "0.30");
  EXPECT_EQ(ShowControl<ui::TextBox>("txt_distr(1)")->Text(), "0.5");
  EXPECT_EQ(ShowControl<ui::TextBox>("txt_distr(2)")->Text(), "2.0");
  ExpectNoQuestion();
}

}  // namespace
}  // namespace kavro::app
