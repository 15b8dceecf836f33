// The wired windows driven as a user drives them: Calculate with an armed a-N results file
// opens the results page, "&Numeric" lists the file, Data Services opens the Material Database
// panel and the point-table editor, and the print commands write bitmaps, PDF pages and the
// summary, reporting a write that fails.
#include "kavro/app/program_requests.h"
#include "kavro/app/program_windows.h"
#include "kavro/app/tests/an_file_run.h"
#include "kavro/app/tests/pdf_pages.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "kavro/app/print_commands.h"
#include "kavro/app/print_names.h"
#include "kavro/engine/an_results_file.h"
#include "kavro/crackload/ui/point_table_editor.h"
#include "kavro/records/engine_records.h"
#include "kavro/records/component_geometry.h"
#include "kavro/inputs/ui/display_popup.h"
#include "kavro/inputs/ui/loading_windows.h"
#include "kavro/loading/job_file.h"
#include "kavro/loading/tests/batch_switching_panel.h"
#include "kavro/material/ui/material_database_panel.h"
#include "kavro/results/ui/an_results_page.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/shell/ui/run_commands.h"
#include "kavro/state.h"
#include "platform/draw/recording_target.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/chooser.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/menus.h"
#include "platform/ui/bitmap_target.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/printer_target.h"
#include "platform/ui/twips.h"
#include "platform/ui/testmain/test_shots.h"

namespace shots = platform::ui::testing;

namespace kavro::app {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;

class WindowWiringTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::common::testing::FreshWorkFolder("kavro_wiring_");
    ::common::testing::CopyExamples(KAVRO_EXAMPLES_DIR, folder_,
                                    {"zebdt.dat", "zebhs.2", "kavro.dat", "bending_gradient.clo"});
    state_ = std::make_unique<State>();
    shell::FormMainOptions options;
    options.screenWidthTwips = 12500;
    options.screenHeightTwips = 9375;
    options.settingsFile = folder_ / shell::kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    Program program = ComposeProgram(*state_, prompter_, chooser_, options);
    FinishStart(program);
    main_ = std::move(program.main);
    windows_ = std::move(program.windows);
    requests_ = std::move(program.requests);
    windows_->print->pdfPath = (folder_ / "page.pdf").string();
    for (const char* name : {"mnu_loading", "mnu_fatigue", "mnu_crack_load"}) {
      main_->menus().Item(name)->SetEnabled(true);
    }
    QApplication::processEvents();
  }
  void TearDown() override {
    main_.reset();
    requests_.reset();
    windows_.reset();
    fs::remove_all(folder_);
  }

  template <class T = QWidget>
  T* Control(const std::string& name) {
    T* c = main_->findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  template <class T = QWidget>
  T* ShowControl(const std::string& name) {
    return main_->Show().findChild<T*>(QString::fromStdString(name));
  }
  void Trigger(ui::MenuItem* item) {
    ASSERT_NE(item, nullptr);
    ::common::testing::Choose(item);
    QApplication::processEvents();
  }
  void Menu(const char* name) { Trigger(main_->menus().Item(name)); }
  void Press(const std::string& button) {
    QTest::mouseClick(Control<ui::CommandButton>(button), Qt::LeftButton);
    QApplication::processEvents();
  }
  void Tick(const std::string& option) {
    QTest::mouseClick(Control<ui::OptionButton>(option), Qt::LeftButton);
    QApplication::processEvents();
  }

  // Arms the a-N results file for the next run as "to &File..." does, with the start-up loading
  // raised so that the crack grows, runs Calculate and opens the written file through the main
  // window's "&Open File ..." (the run itself stays in the main window).
  fs::path CalculateWithAnFile() { return OpenAnFile(CalculateWritingAnFile()); }
  fs::path OpenAnFile(const fs::path& file) {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(file.string()));
    Menu("mnu_aN_op");
    EXPECT_EQ(closer.unexpected(), 0);
    QApplication::processEvents();
    return file;
  }
  fs::path CalculateWritingAnFile() {
    const fs::path file = folder_ / "run.pro";
    app::CalculateWritingAnFile(*state_, *main_, file);
    for (const auto& q : prompter_.asked()) ADD_FAILURE() << q.title << ": " << q.text;
    return file;
  }

  // Reads the bitmap back and counts its dark pixels.
  static int DarkPixels(const fs::path& bmp) {
    QImage image(QString::fromStdString(bmp.string()), "BMP");
    EXPECT_FALSE(image.isNull()) << bmp;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
  }
  static bool IsPdfWithAPage(const fs::path& pdf) {
    std::ifstream in(pdf, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str().rfind("%PDF", 0) == 0 && text.str().find("/Type /Page") != std::string::npos;
  }
  void SecondaryToFile(const fs::path& bmp) {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(bmp.string()));
    Trigger(main_->Show().menus().Item("mnu_pbmp"));
  }
  static void SaveForViewing(const fs::path& bmp, const std::string& name) {
    shots::KavroShot(QString::fromStdString(name),
                     QImage(QString::fromStdString(bmp.string()), "BMP"));
  }

  fs::path folder_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  std::unique_ptr<State> state_;
  std::unique_ptr<shell::FormMain> main_;
  std::unique_ptr<ProgramWindows> windows_;
  std::unique_ptr<ProgramRequests> requests_;
};

// ---- a-N results page and lists -------------------------------------------------------------

TEST_F(WindowWiringTest, CalculateWithAnArmedFileStaysInTheMainWindowAndOpenShowsThePage) {
  const fs::path written = CalculateWritingAnFile();
  ASSERT_TRUE(fs::exists(written));
  EXPECT_TRUE(main_->isVisible());
  EXPECT_FALSE(main_->Show().isVisible());
  EXPECT_NE(state_->showMode.mode, shell::show_mode::kAnResults);
  const fs::path file = OpenAnFile(written);
  shell::FormShow& show = main_->Show();
  EXPECT_TRUE(show.isVisible());
  EXPECT_FALSE(main_->isVisible());
  EXPECT_EQ(state_->showMode.mode, shell::show_mode::kAnResults);
  EXPECT_EQ(state_->resultFiles.anFilePath, file.string());
  EXPECT_TRUE(ShowControl("pic_diag")->isVisible());

  Trigger(show.menus().Item("mnu_an_list"));
  auto* list = ShowControl<ui::ListBox>("List1");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_GT(list->ListCount(), 1);
  EXPECT_FALSE(ShowControl<ui::Label>("Label1")->Caption().empty());
  EXPECT_FALSE(show.menus().Item("mnu_prt")->Enabled());
}

TEST_F(WindowWiringTest, CalculateWithoutAnArmedFileStaysInTheMainWindow) {
  state_->loading.smax = 250;
  state_->loading.smin = 0;
  state_->ui.ready = 1;
  state_->ui.loadingReady = true;
  main_->menus().Item("mnu_calculate")->SetEnabled(true);
  Menu("mnu_calculate");
  EXPECT_GT(state_->run.outcome, 0);  // the run ended with a failure
  EXPECT_FALSE(main_->Show().isVisible());
  EXPECT_TRUE(main_->isVisible());
  EXPECT_NE(state_->showMode.mode, shell::show_mode::kAnResults);
}

// ---- Data Services --------------------------------------------------------------------------

TEST_F(WindowWiringTest, MaterialBrowseAndEditOpenTheMaterialDatabasePanel) {
  auto& panel = *main_->Panels().materialDatabase;
  struct Case {
    const char* option;
    material::ui::MaterialDatabasePanel::Mode mode;
  };
  for (const Case& c : {Case{"chk_Input_Dbase", material::ui::MaterialDatabasePanel::Mode::kBrowse},
                        Case{"chk_Edit_Dbase", material::ui::MaterialDatabasePanel::Mode::kEdit}}) {
    SCOPED_TRACE(c.option);
    Menu("mnu_fatigue");
    if (state_->materialDatabase.batchCount == 0) Press("cmd_data_do");  // Open the database
    if (!Control("frm_data_serv")->isVisible()) Menu("mnu_fatigue");
    Tick(c.option);
    Press("cmd_data_do");
    EXPECT_TRUE(Control("frm_Fatigue_Dbase")->isVisible());
    EXPECT_EQ(panel.mode(), c.mode);
    Control("frm_Fatigue_Dbase")->hide();
  }
}

TEST_F(WindowWiringTest, MaterialPanelRequestsSetTheDataServicesOptions) {
  Menu("mnu_fatigue");
  Press("cmd_data_do");  // the database is read
  // As the Material Database panel asks it.
  requests::DataServicesPage& host = *requests_->dataServices;
  host.DisableDatabaseOptions();
  for (const char* name : {"chk_Save_Dbase", "chk_Input_Dbase", "chk_new_Dbase"}) {
    EXPECT_FALSE(Control(name)->isEnabled()) << name;
  }
  host.OfferDatabaseSave();
  EXPECT_TRUE(Control("chk_Input_Dbase")->isEnabled());
  EXPECT_TRUE(Control("chk_Save_Dbase")->isEnabled());
  EXPECT_TRUE(Control<ui::OptionButton>("chk_Save_Dbase")->Value());
}

TEST_F(WindowWiringTest, CrackLoadingOpenShowsTheFileInThePointTableEditor) {
  Menu("mnu_crack_load");
  Tick("chk_nonlin");
  Tick("chk_input");
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "bending_gradient.clo").string()));
    Press("cmd_data_do");
    EXPECT_EQ(closer.seen().size(), 1u);
  }
  QApplication::processEvents();
  EXPECT_TRUE(main_->Show().isVisible());
  EXPECT_EQ(state_->showMode.mode, shell::show_mode::kPointTableEditor);
  EXPECT_GT(state_->tables.editorCount, 1);
}

// ---- run commands and data box -------------------------------------------------------------

class WiredRunTest : public WindowWiringTest {
 protected:
  // The example job (a surface crack in a 10 mm plate, constant amplitude, Paris law), its
  // problem committed with Define Problem and OK.
  void OpenExample() {
    loading::BatchSwitchingPanel panel;
    loading::OpenJobFile(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack.prs", *state_,
                         prompter_, panel);
    Menu("mnu_target");
    Press("cmd_analysis_done");
  }
  // Clears a picture and gives back the colour it was cleared to.
  QRgb Clear(const std::string& name) {
    auto* picture = Control<ui::PictureBox>(name);
    picture->Cls();
    return picture->Image().pixel(0, 0);
  }
  int Drawn(const std::string& name, QRgb background) {
    const QImage& image = Control<ui::PictureBox>(name)->Image();
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != background) ++drawn;
    return drawn;
  }
  bool WasAsked(const std::string& text) const {
    for (const rt::Question& q : prompter_.asked()) {
      if (q.text == text) return true;
    }
    return false;
  }
};

// Check/Change Input Data draws the geometry, material and loading windows and shows them.
TEST_F(WiredRunTest, CheckChangeInputDataDrawsTheQuarterWindows) {
  OpenExample();
  const struct {
    const char* picture;
    const char* frame;
  } windows[] = {{"Pic_Geom", "frm_Geom"}, {"Pic_dN", "frm_dN"}, {"Pic_Spectr", "frm_Spectr"}};
  QRgb background[3];
  for (int i = 0; i < 3; ++i) {
    Control(windows[i].frame)->hide();
    background[i] = Clear(windows[i].picture);
  }
  Menu("mnu_calculations");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(windows[i].picture);
    EXPECT_TRUE(Control(windows[i].frame)->isVisible());
    EXPECT_GT(Drawn(windows[i].picture, background[i]), 100);
  }
  EXPECT_TRUE(main_->menus().Item("mnu_calculate")->Enabled());

  // The K-a diagram of the plate shows its crack loading in the loading quarter.
  ASSERT_EQ(state_->geometry.category, geometry::category::kPlate);
  state_->problem.target = engine::target::kKaDiagram;
  Control("frm_CLO")->hide();
  const QRgb clo = Clear("Pic_CLO");
  main_->menus().Item("mnu_calculations")->SetEnabled(true);  // as a change of the problem does
  Menu("mnu_calculations");
  EXPECT_TRUE(Control("frm_CLO")->isVisible());
  EXPECT_GT(Drawn("Pic_CLO", clo), 100);
}

// A custom da/dN curve whose transitions fall is refused by Calculate with the curve's message;
// no run starts and the focus waits in the C box.
TEST_F(WiredRunTest, CalculateStopsOnARefusedDaDnCurve) {
  OpenExample();
  Menu("mnu_calculations");
  state_->problem.growthLaw = engine::growth_law::kCustom;
  state_->material.law = engine::growth_law::kCustom;
  state_->material.segmentCount = 3;  // the example's three segments
  // Segment 3 meets segment 2 where 4.07E-12 dK^3.2 = 4.0E-12 dK^3.3, at dK = 1.19, below the
  // transition 14 of segments 1 and 2.
  state_->material.segmentC[3] = 4.0e-12;
  const std::size_t asked = prompter_.asked().size();
  Menu("mnu_calculate");
  ASSERT_GT(prompter_.asked().size(), asked);
  EXPECT_EQ(prompter_.asked()[asked].text,
            "Check/change parameters C & n for all segments.\rNext transition Ktr should be "
            "greater than the previous Ktr (or Kth).");
  EXPECT_EQ(prompter_.asked()[asked].title, "da/dN Data");
  EXPECT_EQ(state_->run.cycleCounter, 0);
  EXPECT_EQ(state_->ui.ready, 1);
  EXPECT_FALSE(main_->Panels().run->RunActive());
  EXPECT_FALSE(Control("Result")->isVisible());
  EXPECT_EQ(main_->focusWidget(), Control("dNCt"));

  // Segment 3 with the slope of segment 2 is dropped; the run goes on, and as segment 3 was on
  // show the user is told that the curve lost a segment.
  state_->material.segmentC[3] = 2.96e-12;
  state_->material.segmentN[3] = 3.2f;
  state_->material.shownSegment = 3;
  // From 3 mm the crack grows (the example's 0.5 mm lies below the threshold).
  state_->mcs.nominalInitialCrack = state_->crack.initialCrack = 3.0;
  Menu("mnu_calculate");
  EXPECT_TRUE(WasAsked("Reuced number of segments of da/dN curve."));
  EXPECT_EQ(state_->material.segmentCount, 2);
  EXPECT_EQ(state_->material.shownSegment, 2);
  EXPECT_GT(state_->run.cycleCounter, 0);
  EXPECT_TRUE(Control("Result")->isVisible());
}

// Calculate first makes the deferred redraw of a crack loading edited in its window.
TEST_F(WiredRunTest, CalculateRedrawsAnEditedCrackLoading) {
  OpenExample();
  Menu("mnu_calculations");
  auto& windows = *main_->Panels().loadingWindows;
  state_->tables.savedDisplayChoice = 1;
  state_->tables.displayChoice = 1;
  auto* s1 = Control<ui::TextBox>("CLOt(0)");
  // The K-a diagram offers S1/Sref of the linear loading for editing; the growth run follows.
  state_->problem.target = engine::target::kKaDiagram;
  Control("frm_CLO")->show();
  windows.DrawCrackLoading();
  ASSERT_TRUE(s1->isVisible());
  main_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
  QTest::mouseClick(s1, Qt::LeftButton);
  QApplication::processEvents();
  s1->selectAll();
  QTest::keyClick(s1, Qt::Key_Delete);
  QTest::keyClicks(s1, "50");
  QTest::keyClick(s1, Qt::Key_Tab);
  QApplication::processEvents();
  // The user clicks on the picture: the Tab went on to the S2/Sref box.
  s1->parentWidget()->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  ui::FocusEvents::SettlePendingLostFocus();
  QApplication::processEvents();
  ASSERT_EQ(state_->tables.crackLoadingS[1], 50.0);
  ASSERT_TRUE(windows.crackLoadingChanged());
  // The data box shows the new first stress of the linear loading at once.
  EXPECT_EQ(Control<ui::Label>("CrLO")->Caption(), "Crack Loading:       Linear (50.0,1.0)");
  state_->problem.target = engine::target::kCrackGrowth;
  state_->tables.displayChoice = 3;  // the residual stress on show meanwhile
  Menu("mnu_calculations");  // the edit took the Run menu back: the data checked again
  ASSERT_TRUE(windows.crackLoadingChanged());
  // The redraw of Pic_CLO writes the window's caption again.
  Control<ui::Frame>("frm_CLO")->SetCaption("");
  Menu("mnu_calculate");
  EXPECT_EQ(Control<ui::Frame>("frm_CLO")->Caption(), "Crack Loading");
  EXPECT_FALSE(windows.crackLoadingChanged());
  EXPECT_EQ(state_->tables.displayChoice, 1);
}

// Check/Change Input Data on a history record without points: the message, then the Loading
// Database panel on that record with its Next button focused.
TEST_F(WiredRunTest, IncompleteLoadingOpensTheDatabasePanelOnItsRecord) {
  OpenExample();
  state_->problem.loadingKind = engine::loading_kind::kHistory;
  state_->loading.record = 2;
  state_->loading.recordPoints[2] = 0;
  const std::size_t asked = prompter_.asked().size();
  Menu("mnu_calculations");
  ASSERT_EQ(prompter_.asked().size(), asked + 1);
  EXPECT_EQ(prompter_.asked().back().text, "Sorry, Data Incomplete!");
  EXPECT_EQ(prompter_.asked().back().title, "Current Data Batch");
  EXPECT_TRUE(Control("frm_Load_Dbase")->isVisible());
  EXPECT_EQ(state_->loadingPanel.shownRecord, 2);
  EXPECT_EQ(main_->focusWidget(), Control("Cmd_Load_Db_Next"));
}

// The geometry panel's OK redraws the data box from the records.
TEST_F(WiredRunTest, GeometryOkRedrawsTheDataBox) {
  OpenExample();
  Menu("mnu_calculations");
  state_->dataBox.subject = "Plate with a deeper crack";
  Menu("mnu_geometry");
  ASSERT_TRUE(Control("frm_geometry")->isVisible());
  Press("cmd_geom_done");
  EXPECT_FALSE(Control("frm_geometry")->isVisible());
  EXPECT_EQ(Control<ui::TextBox>("Subjt")->Text(), "Plate with a deeper crack");
}

// The geometry panel and Data Services, opened after a run, take its result line and final a/c
// off the data box; the tolerable crack sizes were not shown by this run.
TEST_F(WiredRunTest, OpenedInputPanelsTakeTheRunResultsOffTheDataBox) {
  OpenExample();
  const struct {
    const char* menu;
    const char* close;
  } cases[] = {{"mnu_geometry", "cmd_geom_cancel"}, {"mnu_loading", "cmd_data_cancel"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    Menu("mnu_calculations");
    Menu("mnu_calculate");
    ASSERT_TRUE(Control("Result")->isVisible());
    ASSERT_TRUE(Control("Crack_ac(1)")->isVisible());
    Menu(c.menu);
    EXPECT_FALSE(Control("Result")->isVisible());
    EXPECT_FALSE(Control("Crack_ac(1)")->isVisible());
    Press(c.close);
  }
}

// An accepted value of another window writes the final crack of the records into the data box
// again (the records' af changed behind the box: 7.5 mm against the example's 8 mm).
TEST_F(WiredRunTest, AcceptedValueRewritesTheFinalCrack) {
  OpenExample();
  Menu("mnu_calculations");
  state_->ui.materialEntry = shell::material_entry::kTyped;
  ASSERT_EQ(Control<ui::TextBox>("Crack_aT(1)")->Text(), "8.0");
  state_->crack.finalCrack = 7.5;
  auto* kc = Control<ui::TextBox>("dNKct");
  main_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
  const std::size_t asked = prompter_.asked().size();
  QTest::mouseClick(kc, Qt::LeftButton);
  QApplication::processEvents();
  ::common::testing::TypeOver(kc, "60", Qt::Key_Tab, Qt::Key_Backspace);
  QApplication::processEvents();
  ui::FocusEvents::SettlePendingLostFocus();
  QApplication::processEvents();
  ASSERT_EQ(prompter_.asked().size(), asked);
  ASSERT_EQ(state_->material.toughness, 60.0f);
  EXPECT_EQ(Control<ui::TextBox>("Crack_aT(1)")->Text(), "7.5");
}

// Walker chosen from the law label's pop-up: the da/dN window names it and the Analysis
// Options can no longer neglect the mean stress; Paris makes Neglect choosable again.
TEST_F(WiredRunTest, LawChosenInTheDaDnWindowSetsTheMeanStressOptions) {
  OpenExample();
  Menu("mnu_calculations");
  state_->ui.materialEntry = shell::material_entry::kTyped;
  auto* law = Control<ui::Label>("dN(6)");
  ASSERT_TRUE(law->isVisible());
  const struct {
    const char* item;
    int index;  // in the pop-up
    const char* caption;
    bool neglect;
  } cases[] = {{"Walker", 2, "( Walker ) ", false}, {"Paris", 0, "( Paris ) ", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    const std::size_t offered = chooser_.popupQuestions().size();
    chooser_.AddPopupItem(c.index);
    QTest::mouseClick(law, Qt::LeftButton);
    ASSERT_EQ(chooser_.popupQuestions().size(), offered + 1);
    EXPECT_EQ(chooser_.popupQuestions().back().items[c.index].caption, c.item);
    QApplication::processEvents();
    EXPECT_EQ(law->Caption(), c.caption);
    EXPECT_EQ(Control("chk_neglect")->isEnabled(), c.neglect);
  }
}

// A right click on the final-crack caption offers "Final crack" and "Final life"; the choice
// switches the row of the data box.
TEST_F(WiredRunTest, FinalCrackCaptionSwitchesToTheFinalLife) {
  OpenExample();
  Menu("mnu_calculations");
  state_->problem.givenLife = 100000;
  auto* caption = Control<ui::Label>("Crack_a(1)");
  ASSERT_TRUE(caption->isVisible());
  {
    ui::ModalCloser closer;
    closer.Expect(ui::ChooseMenuItem("Final life"));
    QTest::mousePress(caption, Qt::RightButton);
    EXPECT_EQ(closer.seen().size(), 1u);
  }
  QApplication::processEvents();
  ui::MenuItem* items[4];
  for (int i = 0; i < 4; ++i) items[i] = main_->menus().Find("pop_disp1", i);
  EXPECT_EQ(items[0]->Caption(), "Final crack");
  EXPECT_EQ(items[1]->Caption(), "Final life");
  EXPECT_FALSE(items[2]->Visible());
  EXPECT_FALSE(items[3]->Visible());
  EXPECT_EQ(state_->problem.finalLifeMode, 1);
  EXPECT_EQ(caption->Caption(), "Final Life:       Nf  [cyc] =  ");
  EXPECT_EQ(Control<ui::TextBox>("Crack_aT(1)")->Text(), "1.0E+5");

  // The pop-up ticks the mode in force; a left click opens nothing.
  {
    ui::ModalCloser closer;
    closer.Expect(ui::ChooseMenuItem("Final crack"));
    QTest::mousePress(caption, Qt::RightButton);
    EXPECT_EQ(closer.seen().size(), 1u);
  }
  EXPECT_EQ(state_->problem.finalLifeMode, 0);
  EXPECT_EQ(caption->Caption(), "Final Crack:      af  [mm] =  ");
  EXPECT_EQ(Control<ui::TextBox>("Crack_aT(1)")->Text(), "8.0");
  ASSERT_TRUE(main_->Panels().displayPopup->PrepareFinalTarget(2));
  EXPECT_TRUE(items[0]->Checked());
  EXPECT_FALSE(items[1]->Checked());
  state_->problem.finalLifeMode = 1;
  ASSERT_TRUE(main_->Panels().displayPopup->PrepareFinalTarget(2));
  EXPECT_FALSE(items[0]->Checked());
  EXPECT_TRUE(items[1]->Checked());
  EXPECT_FALSE(main_->Panels().displayPopup->PrepareFinalTarget(1));
}

#ifdef FS_SCREENSHOTS  // built only into the screenshot programs (tools/screenshots)
// The main window after Check/Change Input Data and in final-life mode, for looking at.
TEST_F(WiredRunTest, Screenshots) {
  const char* dir = std::getenv("KAVRO_SHOT_DIR");
  ASSERT_NE(dir, nullptr) << "KAVRO_SHOT_DIR not set";
  OpenExample();
  Menu("mnu_calculations");
  main_->grab().save(QString::fromStdString(std::string(dir) + "/kavro_checked.png"));
  {
    ui::ModalCloser closer;
    closer.Expect(ui::ChooseMenuItem("Final life"));
    QTest::mousePress(Control("Crack_a(1)"), Qt::RightButton);
  }
  QApplication::processEvents();
  main_->grab().save(QString::fromStdString(std::string(dir) + "/kavro_final_life.png"));
}
#endif  // FS_SCREENSHOTS

// ---- printing -------------------------------------------------------------------------------

TEST(MainScreenBitmapNameTest, KeepsTheStemOfEveryName) {
  struct Case {
    const char* chosen;
    const char* expected;
  };
  for (const Case& c : {Case{"/w/case1.bmp", "/w/case1_m.bmp"},
                        Case{"/w/case1.bitmap", "/w/case1.bi_m.bmp"},
                        Case{"/w/case1", "/w/case1_m.bmp"},
                        Case{"/w/a", "/w/a_m.bmp"},
                        Case{"ab", "ab_m.bmp"},
                        Case{"/w/a.bm", "/w/a_m.bmp"},
                        Case{"/w.d/abc", "/w.d/abc_m.bmp"},
                        Case{"/w/.bmp", "/w/.bmp_m.bmp"}}) {
    EXPECT_EQ(MainScreenBitmapName(c.chosen), c.expected) << c.chosen;
  }
}

TEST_F(WindowWiringTest, PrintScreenOfTheMainWindowToAFileWritesTheDrawnPicture) {
  state_->ui.ready = 1;
  const fs::path bmp = folder_ / "main.bmp";
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(bmp.string()));
    Trigger(main_->menus().Find("mnu_pbmp", 1));
  }
  ASSERT_TRUE(fs::exists(bmp));
  QImage image(QString::fromStdString(bmp.string()));
  ASSERT_FALSE(image.isNull());
  // The picture is the outer size of the main window.
  EXPECT_EQ(image.width(), main_->frameGeometry().width());
  EXPECT_EQ(image.height(), main_->frameGeometry().height());
  // The data box frame of the lower-right quarter and the material diagram of the upper-left
  // quarter leave dark pixels there; the bitmap is not blank.
  auto darkIn = [&](int x0, int y0, int x1, int y1) {
    int dark = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (qGray(image.pixel(x, y)) < 128) ++dark;
    return dark;
  };
  const int w = image.width(), h = image.height();
  EXPECT_GT(darkIn(0, 0, w / 2, h / 2), 20);
  EXPECT_GT(darkIn(w / 2, h / 2, w, h), 20);
  EXPECT_EQ(image.pixel(w - 1, 0) & 0xFFFFFF, 0xFFFFFFu);  // a corner outside every diagram
  EXPECT_TRUE(prompter_.asked().empty());
  SaveForViewing(bmp, "print_main.png");
}

TEST_F(WindowWiringTest, PrintScreenToThePrinterWritesAPdfPage) {
  state_->ui.ready = 1;
  Trigger(main_->menus().Find("mnu_pbmp", 0));
  const fs::path pdf = folder_ / "page.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  std::ifstream in(pdf, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().rfind("%PDF", 0), 0u);
  EXPECT_NE(text.str().find("/Type /Page"), std::string::npos);
}

TEST_F(WindowWiringTest, PrintScreenOfTheAnPageToAFileDrawsTheDiagram) {
  CalculateWithAnFile();
  ASSERT_EQ(state_->showMode.mode, shell::show_mode::kAnResults);
  // Typed without an extension: saved with the filter's ".bmp".
  const fs::path bmp = folder_ / "an.bmp";
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "an").string()));
    Trigger(main_->Show().menus().Item("mnu_pbmp"));
  }
  ASSERT_TRUE(fs::exists(bmp));
  EXPECT_FALSE(fs::exists(folder_ / "an"));
  EXPECT_FALSE(fs::exists(folder_ / "an_m.bmp"));  // no question in Mode 2
  QImage image(QString::fromStdString(bmp.string()), "BMP");
  ASSERT_FALSE(image.isNull());
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++dark;
  EXPECT_GT(dark, 200);
}

TEST_F(WindowWiringTest, PrintSummaryToAFileWritesTheSummaryReport) {
  state_->ui.ready = 1;
  const fs::path txt = folder_ / "summary.txt";
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(txt.string()));
    Trigger(main_->menus().Find("mnu_pdoc", 1));
  }
  ASSERT_TRUE(fs::exists(txt));
  EXPECT_GT(fs::file_size(txt), 200u);
  EXPECT_TRUE(prompter_.asked().empty());
}

TEST_F(WindowWiringTest, AWriteToAReadOnlyFolderIsReported) {
  state_->ui.ready = 1;
  const fs::path locked = folder_ / "locked";
  fs::create_directories(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  // The superuser writes into read-only folders: a folder that is a file refuses it as well.
  const fs::path target =
      ::geteuid() == 0 ? folder_ / "kavro.dat" / "main.bmp" : locked / "main.bmp";
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(target.string()));
    Trigger(main_->menus().Find("mnu_pbmp", 1));
  }
  fs::permissions(locked, fs::perms::owner_all);
  std::error_code ignored;
  EXPECT_FALSE(fs::exists(target, ignored));
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].title, kPrintingTitle);
  EXPECT_EQ(prompter_.asked()[0].icon, rt::Icon::Exclamation);
  EXPECT_FALSE(prompter_.asked()[0].text.empty());
}


TEST_F(WindowWiringTest, PrintScreenOfTheAkViewAndOfThePointTableEditorToFiles) {
  CalculateWithAnFile();
  ASSERT_EQ(state_->showMode.mode, shell::show_mode::kAnResults);
  // The a-K view of the a-N file: no question about the main screen, one file.
  windows_->anResults->DisplayAk();
  ASSERT_EQ(state_->showMode.mode, shell::show_mode::kSifResults);
  const std::size_t asked = prompter_.asked().size();
  SecondaryToFile(folder_ / "ak.bmp");
  EXPECT_EQ(prompter_.asked().size(), asked);
  EXPECT_GT(DarkPixels(folder_ / "ak.bmp"), 200);
  EXPECT_FALSE(fs::exists(folder_ / "ak_m.bmp"));
  SaveForViewing(folder_ / "ak.bmp", "print_ak.png");

  // The point-table editor with a crack loading opened.
  main_->Show().hide();
  main_->show();
  Menu("mnu_crack_load");
  Tick("chk_nonlin");
  Tick("chk_input");
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "bending_gradient.clo").string()));
    Press("cmd_data_do");
  }
  ASSERT_EQ(state_->showMode.mode, shell::show_mode::kPointTableEditor);
  SecondaryToFile(folder_ / "table.bmp");
  EXPECT_GT(DarkPixels(folder_ / "table.bmp"), 200);
  SaveForViewing(folder_ / "table.bmp", "print_point_table.png");
}

TEST_F(WindowWiringTest, YesToTheMainScreenQuestionWritesTheSecondBitmapBesideTheFirst) {
  main_->Show();
  state_->showMode.mode = shell::show_mode::kSifResults;  // the K-a table of the last run
  state_->showMode.anFileShown = false;
  struct Case {
    const char* typed;
    const char* chosen;  // a name typed without an extension gets the filter's ".bmp"
    const char* second;
  };
  for (const Case& c : {Case{"ka.bmp", "ka.bmp", "ka_m.bmp"}, Case{"k", "k.bmp", "k_m.bmp"}}) {
    SCOPED_TRACE(c.typed);
    prompter_.AddAnswer(rt::Answer::Yes);
    const std::size_t before = prompter_.asked().size();
    SecondaryToFile(folder_ / c.typed);
    ASSERT_EQ(prompter_.asked().size(), before + 2);
    EXPECT_EQ(prompter_.asked()[before].text, "Would you like to print also the main screen?  ");
    EXPECT_EQ(prompter_.asked()[before + 1].text,
              "The main screen will be printed to file: " + (folder_ / c.second).string());
    EXPECT_TRUE(fs::exists(folder_ / c.chosen));
    ASSERT_TRUE(fs::exists(folder_ / c.second));
    EXPECT_GT(DarkPixels(folder_ / c.second), 200);
    EXPECT_EQ(main_->Show().PrintDlg().FileName, (folder_ / c.second).string());
  }
}

TEST_F(WindowWiringTest, CopyScreenAndPrintSummaryGoToThePrinter) {
  state_->ui.ready = 1;
  Trigger(main_->menus().Item("mnu_CopyScreen"));
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
  ASSERT_TRUE(fs::exists(folder_ / "page.pdf"));
  EXPECT_TRUE(IsPdfWithAPage(folder_ / "page.pdf"));
  fs::remove(folder_ / "page.pdf");
  Trigger(main_->menus().Find("mnu_pdoc", 0));
  ASSERT_TRUE(fs::exists(folder_ / "page.pdf"));
  EXPECT_TRUE(IsPdfWithAPage(folder_ / "page.pdf"));
  // Without a printer each job names the file its pages went to.
  const rt::Question told{ui::PrintedToFileText((folder_ / "page.pdf").string()), kPrintingTitle,
                          rt::Buttons::Ok, rt::Icon::Information, 1};
  EXPECT_EQ(prompter_.asked(), (std::vector<rt::Question>{told, told}));
}

// Print Screen of the secondary window with "also the main screen" and no printer: one job,
// one PDF file holding the page and the main screen, named to the user; the next job goes to
// a file of its own beside it.
TEST_F(WindowWiringTest, PrintScreenWithTheMainScreenGivesOneFileOfBothPages) {
  main_->Show();
  state_->showMode.mode = shell::show_mode::kSifResults;  // the K-a table of the last run
  state_->showMode.anFileShown = false;
  const auto pages = &PdfPageCount;
  ui::EnableControl(*main_->Show().menus().Item("mnu_prt_form"));  // as the end of a run does
  const fs::path first = folder_ / "page.pdf";
  const fs::path second = folder_ / "page (2).pdf";
  for (const fs::path& expected : {first, second}) {
    SCOPED_TRACE(expected.string());
    prompter_.AddAnswer(rt::Answer::Yes);
    const std::size_t before = prompter_.asked().size();
    Trigger(main_->Show().menus().Item("mnu_prt_form"));
    ASSERT_EQ(prompter_.asked().size(), before + 2);
    EXPECT_EQ(prompter_.asked()[before].text, "Would you like to print also the main screen?  ");
    EXPECT_EQ(prompter_.asked()[before + 1],
              (rt::Question{ui::PrintedToFileText(expected.string()), kPrintingTitle,
                            rt::Buttons::Ok, rt::Icon::Information, 1}));
    EXPECT_EQ(pages(expected), 2);
  }
  EXPECT_EQ(pages(first), 2);  // the first job's file stays as it was
}


TEST_F(WindowWiringTest, APdfPageThatCannotBeWrittenIsReported) {
  state_->ui.ready = 1;
  windows_->print->pdfPath = (folder_ / "kavro.dat" / "page.pdf").string();  // a file as folder
  Trigger(main_->menus().Find("mnu_pbmp", 0));
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].title, kPrintingTitle);
  EXPECT_NE(prompter_.asked()[0].text.find("page.pdf"), std::string::npos);
}

}  // namespace
}  // namespace kavro::app

namespace kavro::app {
namespace {

// Print Screen to a file draws the material window and one loading window: the crack loading
// when it is shown, else by the loading kind the history, or the spectrum or the distribution,
// whichever is shown. The saved bitmap is the composition with that loading window.
TEST_F(WindowWiringTest, PrintScreenToAFileDrawsTheShownLoadingWindow) {
  state_->ui.ready = 1;
  struct Case {
    const char* shown;
    std::int16_t kind;  // 1 history, 3 constant amplitude
    int drawn;          // 1 history, 2 spectrum, 3 distribution, 4 crack loading
  };
  const Case cases[] = {{"frm_Spectr", 3, 2}, {"frm_Distr", 3, 3}, {"frm_Distr", 1, 1},
                        {"frm_CLO", 3, 4}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    for (const char* f : {"frm_Spectr", "frm_Distr", "frm_Hist", "frm_CLO"})
      Control(f)->setVisible(std::string(f) == c.shown);
    state_->problem.loadingKind = c.kind;
    QApplication::processEvents();
    const fs::path bmp = folder_ / ("loading" + std::to_string(++n) + ".bmp");
    {
      ui::ModalCloser closer;
      closer.Expect(ui::AcceptFile(bmp.string()));
      Trigger(main_->menus().Find("mnu_pbmp", 1));
    }
    const QImage saved(QString::fromStdString(bmp.string()));
    ASSERT_FALSE(saved.isNull());
    ui::BitmapTarget expected(1, 1);
    expected.SetSizeTwips(ui::PixelsToTwips(main_->frameGeometry().width()),
                          ui::PixelsToTwips(main_->frameGeometry().height()));
    expected.Cls();
    windows_->print->DrawMainComposition(expected, c.drawn);
    const fs::path reference = folder_ / "reference.bmp";
    ASSERT_TRUE(expected.Save(reference.string()));
    const QImage drawn(QString::fromStdString(reference.string()));
    EXPECT_TRUE(saved == drawn);
    // The loading window of the top-right quarter is on the picture.
    int dark = 0;
    for (int y = 0; y < saved.height() / 2; ++y)
      for (int x = saved.width() / 2; x < saved.width(); ++x)
        if (qGray(saved.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 20);
  }
}

// The page and the bitmap carry the material window that is shown: the fatigue data while
// frm_dN is visible, otherwise the cyclic curve (also when neither window is shown).
TEST_F(WindowWiringTest, PrintScreenDrawsTheShownMaterialWindow) {
  struct Case {
    bool dnShown;
    bool cycShown;
    const char* caption;
  };
  for (const Case& c : {Case{true, false, "Material:  Fatigue  Data"},
                        Case{false, true, "Material:  Cyclic Curve"},
                        Case{false, false, "Material:  Cyclic Curve"}}) {
    SCOPED_TRACE(c.caption);
    Control("frm_dN")->setVisible(c.dnShown);
    Control("frm_Cyc")->setVisible(c.cycShown);
    QApplication::processEvents();
    using platform::draw::TargetKind;
    for (TargetKind kind : {TargetKind::PrinterPage, TargetKind::Bitmap}) {
      platform::draw::RecordingTarget page(kind, 16838, 11906);
      windows_->print->DrawMainComposition(page, 2);
      int found = 0;
      for (const auto& t : page.texts()) {
        if (t.text == "Material:  Fatigue  Data" || t.text == "Material:  Cyclic Curve") {
          EXPECT_EQ(t.text, c.caption);
          ++found;
        }
      }
      EXPECT_GT(found, 0);
    }
  }
}

// A three-row a-N results file of a plate semi-elliptical crack (2, 5 and 10 mm deep).
fs::path WriteShortAnFile(const fs::path& file) {
  State s;
  s.run.writeFrequency = 1000;
  s.run.integrator.resultsFile.writeFrequency = 1000;
  s.mcs.nominalInitialCrack = 2;
  s.mcs.nominalInitialAspectRatio = 0.5;
  std::string text = engine::AnResultsHeader(s, s.dataBox.subject) + engine::AnResultsPreRow(s);
  const struct {
    std::int32_t cycles;
    double a, c;
  } rows[] = {{25000, 5, 8}, {50000, 10, 12.5}};
  for (const auto& r : rows) {
    s.run.cycleCounter = r.cycles;
    s.result.crackDepth = r.a;
    s.result.crackLength = r.c;
    text += engine::AnResultsRow(s);
  }
  std::ofstream(file, std::ios::binary) << text << engine::AnResultsTerminatingRow();
  return file;
}

void SaveWindowForViewing(QWidget& window, const std::string& name) {
  shots::KavroShot(QString::fromStdString(name), window.grab());
}

// "&Open File ..." of the main window's Resul&t menu: the chosen file's page, and the numbers
// of that file under "&Numeric".
TEST_F(WindowWiringTest, MainWindowOpenFileShowsTheChosenFilesPage) {
  CalculateWithAnFile();
  const fs::path chosen = WriteShortAnFile(folder_ / "short.pro");
  main_->Show().hide();
  main_->show();
  state_->ui.ready = 1;
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(chosen.string()));
    Menu("mnu_aN_op");
    EXPECT_EQ(closer.unexpected(), 0);
  }
  QApplication::processEvents();
  shell::FormShow& show = main_->Show();
  EXPECT_TRUE(show.isVisible());
  EXPECT_FALSE(main_->isVisible());
  EXPECT_TRUE(ShowControl("pic_diag")->isVisible());
  EXPECT_EQ(state_->showMode.mode, shell::show_mode::kAnResults);
  EXPECT_EQ(windows_->anResults->file(), chosen);
  Trigger(show.menus().Item("mnu_an_list"));
  EXPECT_EQ(ShowControl<ui::ListBox>("List1")->ListCount(), 3);
  EXPECT_TRUE(prompter_.asked().empty());
}

// "&Open File..." of the page itself: "&Numeric" then lists the file the page shows, not the
// one shown before it.
TEST_F(WindowWiringTest, PageOpenFileThenNumericListsTheNewFile) {
  CalculateWithAnFile();
  const fs::path chosen = WriteShortAnFile(folder_ / "short.pro");
  shell::FormShow& show = main_->Show();
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(chosen.string()));
    Trigger(show.menus().Item("mnu_an_show"));
  }
  Trigger(show.menus().Item("mnu_an_list"));
  EXPECT_EQ(ShowControl<ui::ListBox>("List1")->ListCount(), 3);
  EXPECT_EQ(fs::path(state_->resultFiles.anFilePath), chosen);
}

// Calculate with the K-a target lists the table; "&Draw" then draws the SIF-versus-crack
// diagram in the geometry picture, the window over 0.8 of the main window.
TEST_F(WindowWiringTest, KaCalculateListsTheTableAndDrawShowsTheDiagram) {
  state_->problem.target = engine::target::kKaDiagram;
  state_->crack.kaCrackStep = 0.5f;
  state_->ui.ready = 1;
  state_->ui.loadingReady = true;
  main_->menus().Item("mnu_calculate")->SetEnabled(true);
  Menu("mnu_calculate");
  for (const auto& q : prompter_.asked()) ADD_FAILURE() << q.title << ": " << q.text;
  shell::FormShow& show = main_->Show();
  ASSERT_TRUE(show.isVisible());
  EXPECT_EQ(state_->showMode.mode, shell::show_mode::kSifResults);
  auto* list = ShowControl<ui::ListBox>("List1");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->ListCount(), state_->run.resultRowCount + 1);
  EXPECT_EQ(ShowControl<ui::Frame>("frm_list")->Caption(), "SIF versus Crack Depth");
  // The menus of the K-a list: Print Summary of this window, not that of the main window.
  EXPECT_TRUE(show.menus().Item("mnu_prt_res")->Visible());
  for (const char* hidden : {"sepbar1", "mnu_an_list", "mnu_an_show"}) {
    EXPECT_FALSE(show.menus().Item(hidden)->Visible()) << hidden;
  }
  EXPECT_EQ(show.menus().Item("mnu_prt1")->Caption(), "&Results");
  EXPECT_FALSE(main_->menus().Item("mnu_prnsum")->Enabled());
  SaveWindowForViewing(show, "ka_list.png");

  auto* draw = ShowControl<ui::CommandButton>("cmd_draw");
  ASSERT_NE(draw, nullptr);
  ASSERT_TRUE(draw->isVisible());
  QTest::mouseClick(draw, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(show.isVisible());
  EXPECT_FALSE(list->isVisible());
  EXPECT_FALSE(draw->isVisible());
  EXPECT_TRUE(ShowControl("frm_geom")->isVisible());
  EXPECT_TRUE(ShowControl("pic_geom")->isVisible());
  EXPECT_EQ(ShowControl<ui::Frame>("frm_geom")->Caption(), "SIF versus Crack Depth");
  EXPECT_TRUE(show.menus().Item("mnu_an_list")->Visible());
  EXPECT_FALSE(show.menus().Item("mnu_an_show")->Visible());
  EXPECT_FALSE(show.menus().Item("mnu_prt_res")->Visible());
  EXPECT_TRUE(show.menus().Item("mnu_prt_form")->Enabled());
  // The window at 0.1 of the main window's width and height, 0.8 of them in size.
  const QRect mainRect = main_->geometry();
  EXPECT_NEAR(show.geometry().width(), 0.8 * mainRect.width(), 1);
  EXPECT_NEAR(show.geometry().height(), 0.8 * mainRect.height(), 1);
  EXPECT_NEAR(show.geometry().x(), 0.1 * mainRect.width(), 1);
  EXPECT_NEAR(show.geometry().y(), 0.1 * mainRect.height(), 1);
  // The frame fills the client area; the picture is 0.975 of the frame's width.
  QWidget* client = show.centralWidget();
  QWidget* frame = ShowControl("frm_geom");
  EXPECT_NEAR(frame->width(), client->width(), 1);
  EXPECT_NEAR(ShowControl("pic_geom")->width(), 0.975 * frame->width(), 1);
  SaveWindowForViewing(show, "ka_diagram.png");
}

}  // namespace
}  // namespace kavro::app

namespace kavro::app {
namespace {

// "Print Su&mmary" > "to &File..." of the a-N page writes the life report and, as every view of
// the file, leaves the file's geometry for the sketches.
TEST_F(WindowWiringTest, LifeReportToAFileLeavesTheFilesGeometry) {
  CalculateWithAnFile();
  shell::FormShow& show = main_->Show();
  state_->geometry.shownCategory = 3;
  state_->geometry.shownTwoPointCrack = 0;
  state_->run.anFileVersion = 0;
  const fs::path txt = folder_ / "life.txt";
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(txt.string()));
    Trigger(show.menus().Item("mnu_prt_file"));
  }
  ASSERT_TRUE(fs::exists(txt));
  EXPECT_EQ(state_->geometry.shownCategory, 1);  // the start-up plate
  EXPECT_EQ(state_->geometry.shownTwoPointCrack, 1);
  EXPECT_EQ(state_->run.anFileVersion, -10.0f);
  EXPECT_TRUE(prompter_.asked().empty());
}

}  // namespace
}  // namespace kavro::app

namespace kavro::app {
namespace {

// "&Numeric" of the a-N page lists the lives; "&Draw" of that list goes back to the diagram,
// and the list's frame and button go with it.
TEST_F(WindowWiringTest, DrawOfTheLifeListShowsTheAnPageAgain) {
  CalculateWithAnFile();
  shell::FormShow& show = main_->Show();
  Trigger(show.menus().Item("mnu_an_list"));
  auto* draw = ShowControl<ui::CommandButton>("cmd_draw");
  ASSERT_NE(draw, nullptr);
  ASSERT_TRUE(draw->isVisible());
  EXPECT_TRUE(ShowControl("frm_list")->isVisible());
  EXPECT_FALSE(ShowControl("pic_diag")->isVisible());
  QTest::mouseClick(draw, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(ShowControl("pic_diag")->isVisible());
  EXPECT_TRUE(ShowControl("frm_diag")->isVisible());
  EXPECT_FALSE(ShowControl("frm_list")->isVisible());
  EXPECT_FALSE(draw->isVisible());
  EXPECT_EQ(state_->showMode.mode, shell::show_mode::kAnResults);
}

}  // namespace
}  // namespace kavro::app
