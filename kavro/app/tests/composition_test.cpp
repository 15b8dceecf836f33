// The program as main() composes it (that every request one window makes of another is answered
// is the compiler's check: each window takes its requests at construction): the result diagram
// keeps its own right-click menu beside the point-table editor, and Next of the
// Analysis Options leads on to the input windows.
#include "kavro/app/tests/wired_main_test.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kavro/crackload/ui/point_table_editor.h"
#include "kavro/geometry/ui/geometry_picker.h"
#include "kavro/loading/ui/data_services_panel.h"
#include "kavro/records/data_folders.h"
#include "kavro/records/secondary_window_mode.h"
#include "kavro/shell/ui/form_show.h"
#include "platform/ui/application.h"
#include "kavro/simulation/ui/random_variable_panel.h"
#include "platform/ui/control_lists.h"
#include "platform/ui/deferred_start.h"
#include "platform/ui/picture_box.h"

namespace kavro::app {
namespace {

class ComposedProgramTest : public WiredMainTest {
 protected:
  QWidget* Control(const char* name) {
    QWidget* w = main_->findChild<QWidget*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  bool Visible(const char* name) {
    QWidget* w = Control(name);
    return w != nullptr && w->isVisible();
  }
};

// The controls carry the fonts their windows and the layout give them on the design screen
// (12500 x 9375 twips, font factor 1): "MS Sans Serif", "Microsoft Sans Serif" and "Arial" show
// as Liberation Sans; 8 pt is 10.67 px at 96 dpi, shown as 11, 8.25 pt 11, 9 pt 12 and 10 pt
// 13.33, shown as 13.
TEST_F(ComposedProgramTest, ControlsShowTheFontsTheirWindowsGive) {
  struct Case {
    const char* name;
    int pixels;
  };
  for (const Case& c : {Case{"frm_dN", 12},        // input window caption, 9 pt
                        Case{"Frm_MCS_opt", 13},   // MCS Options panel, 10 pt
                        Case{"No_simult", 11},     // its sample size box, 8.25 pt
                        Case{"frm_DistrSH", 11},   // loading preview caption, 8 pt
                        Case{"dN(0)", 11},         // growth-rate window label, 8.25 pt
                        Case{"dN_CGlaw(1)", 11},   // its "of 4"
                        Case{"SHSmax", 12},        // loading window label, 9 pt
                        Case{"SHscalt(0)", 12}}) { // and a box of it
    QWidget* w = Control(c.name);
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(w->font().family().toStdString(), "Liberation Sans") << c.name;
    EXPECT_EQ(w->font().pixelSize(), c.pixels) << c.name;
    EXPECT_FALSE(w->font().bold()) << c.name;
  }
}

// The point-table editor is built on the secondary window after the results pages; the right
// button on the a-N diagram still opens the diagram's view menu, and its a-K display is reached.
TEST_F(ComposedProgramTest, ResultDiagramRightClickOpensItsViewMenu) {
  state_->loading.smax = 250;
  state_->loading.smin = 0;
  state_->run.resultsFileFlag = 1;
  state_->run.resultsFilePath = (folder_ / "run.pro").string();
  state_->run.writeFrequency = 200000;
  state_->ui.ready = 1;
  state_->ui.loadingReady = true;
  main_->menus().Item("mnu_calculate")->SetEnabled(true);
  Menu("mnu_calculate");
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "run.pro").string()));
    Menu("mnu_aN_op");
  }
  ASSERT_EQ(state_->showMode.mode, shell::show_mode::kAnResults);
  auto* diag = main_->Show().findChild<ui::PictureBox*>("pic_diag");
  ASSERT_NE(diag, nullptr);
  ASSERT_TRUE(diag->isVisible());
  {
    ui::ModalCloser closer;
    closer.Expect(ui::ChooseMenuItem("Display a-K"));
    QTest::mouseClick(diag, Qt::RightButton, {}, diag->rect().center());
    ASSERT_EQ(closer.seen().size(), 1u);
    EXPECT_EQ(closer.seen()[0].text, "Display a-N|Display a-K");
  }
  EXPECT_EQ(state_->showMode.mode, shell::show_mode::kSifResults);
  EXPECT_FALSE(diag->isVisible());
}

// Next of the Analysis Options with the loading still missing (the start-up record is no
// spectrum) opens Data Services on the loading database; with residual stress to account for and no residual table, on the crack
// loading files with "Residual" and "Open" ticked.
TEST_F(ComposedProgramTest, AnalysisOptionsNextOpensTheMissingInput) {
  struct Case {
    const char* what;
    const char* loadingKind;
    bool accountResidual;
    std::int16_t mode;
    std::vector<const char*> ticked;
  };
  const Case cases[] = {
      {"loading missing", "chk_spectrum", false, loading::data_mode::kLoadingDatabase, {}},
      {"residual table missing", "chk_constant", true, loading::data_mode::kCrackLoading,
       {"chk_resid", "chk_input"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (QWidget* services = main_->findChild<QWidget*>("frm_data_serv")) services->hide();
    Menu("mnu_target");
    ASSERT_TRUE(Visible("cmd_analysis_next"));
    Tick(c.loadingKind);
    if (c.accountResidual) Tick("chk_resid_acc");
    Press("cmd_analysis_next");
    EXPECT_TRUE(Visible("frm_data_serv"));
    EXPECT_EQ(state_->folders.mode, c.mode);
    for (const char* name : c.ticked) {
      auto* option = main_->findChild<ui::OptionButton*>(name);
      ASSERT_NE(option, nullptr) << name;
      EXPECT_TRUE(option->Value()) << name;
    }
  }
}

// A control the program needs but cannot find (here the write-frequency panel under another
// name) is reported by name in the failure message, and the program goes on; it is never used
// through a null pointer.
TEST_F(ComposedProgramTest, AMissingControlIsReportedByName) {
  std::vector<std::string> reports;
  ui::Application::SetFailureReporter([&](const std::string& t) { reports.push_back(t); });
  main_->menus().Find("mnu_aN_write", 1)->action()->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(Visible("frm_wrt_freq"));
  Control("frm_wrt_freq")->setObjectName("frm_wrt_freq_renamed");
  Press("cmd_wrt(1)");
  ui::Application::SetFailureReporter(
      [](const std::string& text) { ADD_FAILURE() << "event handler failed: " << text; });
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], ui::Application::FailureText(
                            "Control not found: frm_wrt_freq (in form_main_client)"));
  // The window is still usable: the panel under its own name again closes.
  main_->findChild<QWidget*>("frm_wrt_freq_renamed")->setObjectName("frm_wrt_freq");
  Press("cmd_wrt(1)");
  EXPECT_FALSE(Visible("frm_wrt_freq"));
}

// The preview frames of the Loading Database panel and the list of the secondary window are
// held by the panel and the report lists that use them (the frames found once when the panel
// is built, where a missing one is reported by name; the list handed by reference): whatever
// their names later, Show shows the previews and a K-a run lists its table, with no report and
// nothing used through a null pointer.
TEST_F(ComposedProgramTest, PreviewFramesAndTheListAreUsedWhateverTheirNames) {
  struct Case {
    const char* control;
    QWidget* window;
    std::function<void()> steps;
    std::function<bool(QWidget*)> used;
  };
  const Case cases[] = {
      {"frm_HistSH", main_.get(),
       [this] {
         Menu("mnu_target");
         Tick("chk_spectrum");
         Press("cmd_analysis_done");
         Menu("mnu_loading");
         Press("cmd_data_do");  // Open: the database of the start folder is read
         Press("cmd_data_do");  // Browse
         Press("Cmd_Load_Db_Show");
       },
       [](QWidget* frame) { return frame->isVisible(); }},
      {"List1", &main_->Show(),
       [this] {
         Menu("mnu_target");
         Tick("chk_Ka_diagr");
         Press("cmd_analysis_done");
         Menu("mnu_calculations");
         // Chosen as the menu bar delivers it, through the application's event dispatch.
         QMetaObject::invokeMethod(main_->menus().Item("mnu_calculate")->action(), "trigger",
                                   Qt::QueuedConnection);
         Settle();
       },
       [](QWidget* list) { return static_cast<ui::ListBox*>(list)->ListCount() > 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    QWidget* control = c.window->findChild<QWidget*>(c.control);
    ASSERT_NE(control, nullptr);
    control->setObjectName("renamed");
    std::vector<std::string> reports;
    ui::Application::SetFailureReporter([&](const std::string& t) { reports.push_back(t); });
    c.steps();
    ui::Application::SetFailureReporter(
        [](const std::string& text) { ADD_FAILURE() << "event handler failed: " << text; });
    control->setObjectName(c.control);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(c.used(control));
  }
}

// A committed geometry names the relative coordinate of the point-table editor, which the
// program builds around the main window: a centre crack grows across the width, so the option
// reads "Relative  (x/W)" after the geometry panel's O&K, and " (x/w)" after the picker's OK
// (the picker has always written the width in lower case).
TEST_F(ComposedProgramTest, CommittedGeometryNamesTheEditorsRelativeCoordinate) {
  auto* relative = main_->Show().findChild<ui::OptionButton*>("chk_Coor(1)");
  ASSERT_NE(relative, nullptr);
  relative->SetCaption("old");
  Menu("mnu_geometry");
  ClickOn("chk_der1(0)");
  ClickOn("chk_szc(2)");
  Press("cmd_geom_done");
  EXPECT_EQ(relative->Caption(), "Relative  (x/W)");

  relative->SetCaption("old");
  Menu("mnu_geometry");
  ClickOn("chk_der1(0)");
  ClickOn("chk_szc(2)");
  Press("cmd_geom_show");
  shell::FormShow& show = main_->Show();
  ASSERT_TRUE(show.isVisible());
  // The picker's OK also writes the crack sizes into the data box again: the start-up
  // example's 0.5 mm and 8 mm in the data box's one-decimal format.
  auto* initial = main_->findChild<ui::TextBox*>("Crack_aT(0)");
  auto* final = main_->findChild<ui::TextBox*>("Crack_aT(1)");
  ASSERT_NE(initial, nullptr);
  ASSERT_NE(final, nullptr);
  initial->SetText("old");
  final->SetText("old");
  QTest::mouseClick(show.findChild<QWidget*>("cmd_ok"), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(show.isVisible());
  EXPECT_EQ(relative->Caption(), "Relative   (x/w)");
  EXPECT_EQ(initial->Text(), "0.5");
  EXPECT_EQ(final->Text(), "8.0");
}

// The windows that answer their own requests, built after the main window's panels that ask
// them, are reached through the composition's handles: a request before its window is built
// throws, naming the window, instead of reaching through a null pointer; once the rest of the
// program is built the same handle is the window itself, with nothing in between.
class LateAnswersTest : public WiredMainTest {
 protected:
  void SetUp() override {
    finishStartAtOnce_ = false;
    WiredMainTest::SetUp();
  }
};

TEST_F(LateAnswersTest, ARequestBeforeItsWindowNamesItAndTheBuiltWindowAnswersItself) {
  ASSERT_EQ(main_->Panels().dataServices, nullptr) << "the rest of the program was built at once";
  ProgramRequests& r = *requests_;
  const struct {
    const char* request;
    std::function<void()> make;
    const char* message;
  } cases[] = {
      {"t/Ri list", [&] { (void)r.geometryPage->TRiListIndex(); },
       "The geometry picker is not built"},
      {"offer save", [&] { r.dataServices->OfferDatabaseSave(); },
       "The Data Services panel is not built"},
      {"dialog folder", [&] { r.secondaryWindow->SetFileDialogFolder("x"); },
       "The secondary window is not built"},
      {"crack-loading file", [&] { r.crackLoadingFiles->ManageCrackLoadingFile(); },
       "The point-table editor is not built"},
      {"shown distribution", [&] { (void)r.randomVariable->ShownDistribution(); },
       "The random-variable panel is not built"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    try {
      c.make();
      ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
  platform::ui::FinishDeferredStart(*main_);
  Settle();
  const shell::MainWindowPanels& panels = main_->Panels();
  ASSERT_NE(windows_->pointTable, nullptr);
  EXPECT_EQ(&*r.geometryPage, static_cast<requests::GeometryPage*>(panels.picker));
  EXPECT_EQ(&*r.dataServices, static_cast<requests::DataServicesPage*>(panels.dataServices));
  EXPECT_EQ(&*r.secondaryWindow, static_cast<requests::SecondaryWindow*>(panels.secondary));
  EXPECT_EQ(&*r.crackLoadingFiles,
            static_cast<requests::CrackLoadingFiles*>(windows_->pointTable));
  EXPECT_EQ(&*r.randomVariable,
            static_cast<requests::RandomVariablePage*>(windows_->randomVariable));
  EXPECT_EQ(r.geometryPage->TRiListIndex(), panels.picker->TRiListIndex());
}

}  // namespace
}  // namespace kavro::app
