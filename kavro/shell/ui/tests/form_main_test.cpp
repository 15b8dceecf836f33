#include "kavro/requests/testing/recording_requests.h"
#include "kavro/app/testing/main_window_alone.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "kavro/layout/main_window_layout.h"
#include "kavro/shell/colours.h"
#include "kavro/shell/startup.h"
#include "kavro/shell/ui/form_about.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "common/warranty/warranty_dialog.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/chooser.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_closer.h"

namespace kavro::shell {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;

// A screen that gives the main window its design size of 12000 x 9000 twips (0.96 of it).
constexpr float kDesignScreenWidth = 12500;
constexpr float kDesignScreenHeight = 9375;

class FormMainTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::common::testing::FreshWorkFolder("kavro_form_main_");
  }
  void TearDown() override {
    window_.reset();
    fs::remove_all(folder_);
  }

  FormMain& StartWindow(float screenWidth = kDesignScreenWidth,
                        float screenHeight = kDesignScreenHeight, bool warranty = false) {
    window_.reset();
    state_ = std::make_unique<State>();
    FormMainOptions options;
    options.screenWidthTwips = screenWidth;
    options.screenHeightTwips = screenHeight;
    options.settingsFile = folder_ / kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = warranty;
    panelRequests_ = std::make_unique<app::testing::MainWindowAloneRequests>(
        *state_, prompter_, programWindows_);
    window_ =
        app::testing::MakeMainWindowAlone(*state_, prompter_, chooser_, *panelRequests_, options);
    window_->Start();
    QApplication::processEvents();
    return *window_;
  }

  ui::MenuItem* Menu(const std::string& name) { return window_->menus().Item(name); }
  ui::MenuItem* Menu(const std::string& name, int index) {
    return window_->menus().Find(name, index);
  }
  void Click(ui::MenuItem* item) { ::common::testing::Choose(item); }
  template <class T = QWidget>
  T* Control(const std::string& name) {
    return window_->findChild<T*>(QString::fromStdString(name));
  }
  void WriteSettings(const std::string& text) {
    std::ofstream(folder_ / kSettingsFileName, std::ios::binary) << text;
  }

  fs::path folder_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  std::unique_ptr<State> state_;
  requests::testing::RecordingRequests programWindows_;  // the windows around the main window
  // The main window's requests, the windows around it answered by programWindows_.
  std::unique_ptr<app::testing::MainWindowAloneRequests> panelRequests_;
  std::unique_ptr<FormMain> window_;
};

// Start-up without a settings file leaves the records as the start-up table gives them, the
// caption "KAVRO", the menus that need data disabled and the start screen showing.
TEST_F(FormMainTest, StartUpLeavesTheDocumentedRecordsCaptionAndMenus) {
  FormMain& w = StartWindow();
  State expected;
  ApplyStartupDefaults(expected, {folder_.string(), folder_.string(), -1});
  EXPECT_EQ(state_->problem.target, expected.problem.target);
  EXPECT_EQ(state_->problem.growthMode, 3);
  EXPECT_EQ(state_->folders.dataFolder, folder_.string());
  EXPECT_EQ(state_->run.workFolderPrefix, folder_.string() + "/");
  EXPECT_EQ(state_->material.segmentCount, 3);
  EXPECT_EQ(state_->ui.ready, 1);
  EXPECT_EQ(state_->display.unitSystem, unit_system::kSi);
  EXPECT_EQ(ColoursOf(state_->display), StartupColours(-1));
  EXPECT_EQ(state_->display.horizontalFactor, 1.0f);
  EXPECT_EQ(state_->display.verticalFactor, 1.0f);

  EXPECT_EQ(w.windowTitle().toStdString(), "KAVRO");
  EXPECT_TRUE(w.isVisible());
  // The menu bar.
  const char* titles[] = {"&File", "&Problem", "&Data", "&Run", "Resul&t", "S&creen",
                          "&Settings", "&Help"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Menu("mnu_main", i)->Caption(), titles[i]);
  // Disabled until data exists.
  for (const char* name : {"mnu_form", "mnu_prnsum", "mnu_calculate", "mnu_calculations",
                           "mnu_fatigue", "mnu_loading", "mnu_crack_load", "mnu_aN_wrt"}) {
    EXPECT_FALSE(Menu(name)->Enabled()) << name;
  }
  EXPECT_FALSE(Menu("mnu_main", 3)->Enabled());
  for (const char* name : {"mnu_target", "mnu_settings", "mnu_save_settings", "mnu_about",
                           "mnu_hlp_cont", "mnu_units"}) {
    EXPECT_TRUE(Menu(name)->Enabled()) << name;
  }
  EXPECT_TRUE(Menu("mnu_main", 0)->Enabled());
  EXPECT_TRUE(Menu("mnu_UN", 0)->Checked());
  EXPECT_FALSE(Menu("mnu_UN", 1)->Checked());
  EXPECT_TRUE(Menu("mnu_tool", 0)->Checked());
  EXPECT_FALSE(Menu("mnu_tool", 1)->Checked());
  EXPECT_FALSE(Menu("mnu_MCSres_LO", 0)->Visible());
  // The start screen: the banner shows, every panel and quarter window waits hidden.
  EXPECT_TRUE(Control("Label1")->isVisible());
  EXPECT_EQ(Control<ui::Label>("Label1")->Caption(), "KAVRO");
  for (const auto& frame : layout::MainWindowFrames()) {
    if (frame.container.empty()) { EXPECT_FALSE(Control(frame.name)->isVisible()) << frame.name; }
  }
  EXPECT_EQ(Control<ui::TextBox>("txt_wrt")->Text(), "10000");
  EXPECT_EQ(Control<ui::TextBox>("No_simult")->Text(), "10000");
  EXPECT_EQ(ui::ToolTipText(Control("cmd_analysis_next")), "Check the Input Parameters");
  // The secondary window is loaded but hidden, its "to &Printer" disabled.
  FormShow& show = w.Show();
  EXPECT_TRUE(show.IsLoaded());
  EXPECT_FALSE(show.isVisible());
  EXPECT_FALSE(show.menus().Item("mnu_prt_form")->Enabled());
  EXPECT_EQ(show.findChild<ui::Label*>("geom_distr")->Caption(), "{\u2013}");
  EXPECT_EQ(state_->geometry.weldKtMark[4], " (C)");
}

// Save Settings, then a new start: units, the five colours and the tip choice come back.
TEST_F(FormMainTest, SaveSettingsThenStartUpRestoresUnitsColoursAndTips) {
  StartWindow();
  Click(Menu("mnu_UN", 1));
  Click(Menu("mnu_tool", 1));
  // A new material colour through the Colors panel.
  Click(Menu("mnu_settings"));
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptColor(0x00336699));
    Control<ui::Label>("Graphics(1)")->Click();
    EXPECT_EQ(closer.pending(), 0u);
  }
  Control<ui::CommandButton>("cmd_settings_done")->Press();
  Click(Menu("mnu_save_settings"));
  ASSERT_TRUE(fs::exists(folder_ / kSettingsFileName));

  StartWindow();
  EXPECT_EQ(state_->display.unitSystem, unit_system::kUs);
  EXPECT_EQ(state_->display.lengthCaption, "in");
  EXPECT_TRUE(Menu("mnu_UN", 1)->Checked());
  EXPECT_FALSE(Menu("mnu_UN", 0)->Checked());
  EXPECT_EQ(state_->display.tipTexts, 1);
  EXPECT_TRUE(Menu("mnu_tool", 1)->Checked());
  EXPECT_EQ(state_->display.materialColour, 0x00336699);
  EXPECT_EQ(ui::BackColor(Control("Graphics(1)")), 0x00336699u);
  EXPECT_EQ(ui::BackColor(Control("Pic_dN")), 0x00336699u);
}

// A damaged settings file starts in SI units with tips shown; the colours it holds before the
// damage are taken (geometry, then material), the others keep their start-up values.
TEST_F(FormMainTest, DamagedSettingsFileStartsWithTheDefaults) {
  const struct {
    const char* text;
    int taken;  // colours read before the damage
  } cases[] = {{" 0  65280  65535 \r\n", 2},
               {" 0  65280  999999999  16777215  16776960  16776960  1  0 \r\n", 1},
               {"US units please\r\n", 0}};
  for (const auto& c : cases) {
    WriteSettings(c.text);
    StartWindow();
    EXPECT_EQ(state_->display.unitSystem, unit_system::kSi) << c.text;
    EXPECT_TRUE(Menu("mnu_UN", 0)->Checked()) << c.text;
    WindowColours expected = StartupColours(-1);
    if (c.taken >= 1) expected.geometry = 65280;
    if (c.taken >= 2) expected.material = 65535;
    EXPECT_EQ(ColoursOf(state_->display), expected) << c.text;
    EXPECT_EQ(state_->display.tipTexts, 0) << c.text;
    EXPECT_TRUE(Menu("mnu_tool", 0)->Checked()) << c.text;
  }
}

// Units: every factor and caption follows, stored values stay, the ticks move; with a
// database panel open the items only beep.
TEST_F(FormMainTest, UnitsSwitchFactorsAndCaptions) {
  StartWindow();
  const float range = state_->loading.range;
  Click(Menu("mnu_UN", 1));
  const DisplaySettings& d = state_->display;
  EXPECT_EQ(d.unitSystem, unit_system::kUs);
  EXPECT_EQ(d.stressFactor, 1.0f / 6.895f);
  EXPECT_EQ(d.lengthFactor, 1.0f / 25.4f);
  EXPECT_EQ(d.sifFactor, 0.9101f);
  EXPECT_EQ(d.loadFactor, 1.0f / 9.81f);
  EXPECT_EQ(d.stressCaption, "ksi");
  EXPECT_EQ(d.lengthCaption, "in");
  EXPECT_EQ(state_->loading.unitCaption, "ksi");
  EXPECT_EQ(state_->loading.displayFactor, 1.0f / 6.895f);
  EXPECT_EQ(state_->loading.range, range);
  EXPECT_TRUE(Menu("mnu_UN", 1)->Checked());
  EXPECT_FALSE(Menu("mnu_UN", 0)->Checked());

  Click(Menu("mnu_UN", 0));
  EXPECT_EQ(d.unitSystem, unit_system::kSi);
  EXPECT_EQ(d.stressFactor, 1.0f);
  EXPECT_EQ(d.lengthCaption, "mm");
  EXPECT_EQ(state_->loading.unitCaption, "MPa");

  Control("frm_Fatigue_Dbase")->show();
  const std::size_t beeps = prompter_.beeps();
  Click(Menu("mnu_UN", 1));
  EXPECT_EQ(prompter_.beeps(), beeps + 1);
  EXPECT_EQ(d.unitSystem, unit_system::kSi);
  EXPECT_TRUE(Menu("mnu_UN", 0)->Checked());
  EXPECT_FALSE(Menu("mnu_UN", 1)->Checked());
}

// Colors: a chosen colour shows on its label at once and on the windows at OK; Cancel gives
// the colours at opening back; the factory reset gives the light-blue diagram colour.
TEST_F(FormMainTest, ColoursPanelChangesAndRestoresColours) {
  StartWindow();
  const ColourValue material = state_->display.materialColour;
  Click(Menu("mnu_settings"));
  EXPECT_TRUE(Control("frm_settings")->isVisible());
  EXPECT_EQ(state_->ui.ready, 0);
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptColor(0x00102030));
    Control<ui::Label>("Graphics(1)")->Click();
  }
  EXPECT_EQ(state_->display.materialColour, 0x00102030);
  EXPECT_EQ(ui::BackColor(Control("Graphics(1)")), 0x00102030u);
  EXPECT_EQ(ui::BackColor(Control("Pic_dN")), static_cast<unsigned>(material));
  Control<ui::CommandButton>("cmd_settings_cancel")->Press();
  EXPECT_FALSE(Control("frm_settings")->isVisible());
  EXPECT_EQ(state_->ui.ready, 1);
  EXPECT_EQ(state_->display.materialColour, material);
  EXPECT_EQ(ui::BackColor(Control("Graphics(1)")), static_cast<unsigned>(material));

  // Black is refused silently.
  Click(Menu("mnu_settings"));
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptColor(0));
    Control<ui::Label>("Graphics(2)")->Click();
  }
  EXPECT_EQ(state_->display.geometryColour, StartupColours(-1).geometry);
  // Factory colours, then OK paints the windows.
  Control<ui::Label>("Graphics(5)")->Click();
  EXPECT_EQ(state_->display.diagramColour, 0x00FFC0C0);
  EXPECT_EQ(ui::ForeColor(Control("Graphics(5)")), 0x00FFFFFFu);
  Control<ui::CommandButton>("cmd_settings_done")->Press();
  EXPECT_EQ(state_->ui.ready, 1);
  EXPECT_EQ(ui::BackColor(window_->Show().findChild<QWidget*>("pic_diag")), 0x00FFC0C0u);

  // The panel beeps while a run holds the ready flag.
  state_->ui.ready = 0;
  const std::size_t beeps = prompter_.beeps();
  Click(Menu("mnu_settings"));
  EXPECT_EQ(prompter_.beeps(), beeps + 1);
  EXPECT_FALSE(Control("frm_settings")->isVisible());
}

TEST_F(FormMainTest, TipTextHideAndShow) {
  StartWindow();
  Click(Menu("mnu_tool", 1));
  EXPECT_EQ(state_->display.tipTexts, 1);
  EXPECT_TRUE(Menu("mnu_tool", 1)->Checked());
  EXPECT_FALSE(Menu("mnu_tool", 0)->Checked());
  EXPECT_EQ(ui::ToolTipText(Control("Pic_Geom")), "");
  Click(Menu("mnu_tool", 0));
  EXPECT_EQ(ui::ToolTipText(Control("Pic_Geom")), "DblClick to edit geometry");
}

// The answers to the material question of a material box: a left set's title in the data box,
// a kept set's focus on the picture of the material window that is up.
TEST_F(FormMainTest, MaterialQuestionAnswersReachTheDataBoxAndTheMaterialWindowUp) {
  FormMain& window = StartWindow();
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  requests::MaterialEntry& entry = *panelRequests_;  // as the material boxes ask it
  state_->material.title = "AlCu4Mg1";
  entry.ShowMaterialTitle();
  EXPECT_EQ(Control<ui::TextBox>("Materialt")->Text(), "AlCu4Mg1");
  for (const bool growthRateUp : {true, false}) {
    SCOPED_TRACE(growthRateUp);
    panelRequests_->SetMaterialWindowShown(requests::MaterialWindow::kGrowthRate, growthRateUp);
    panelRequests_->SetMaterialWindowShown(requests::MaterialWindow::kCyclicCurve, !growthRateUp);
    entry.FocusMaterialPicture();
    QApplication::processEvents();
    EXPECT_TRUE(Control(growthRateUp ? "Pic_dN" : "Pic_Cyc")->hasFocus());
  }
}

// Closing with unsaved changes asks first; Cancel keeps the program and its data.
TEST_F(FormMainTest, ClosingWithUnsavedChangesAsksFirst) {
  FormMain& w = StartWindow();
  state_->tables.loadUnsaved = 1;
  state_->tables.residUnsaved = 1;
  prompter_.AddAnswer(rt::Answer::Cancel);
  EXPECT_FALSE(w.close());
  ASSERT_EQ(prompter_.asked().size(), 1u);
  const rt::Question& q = prompter_.asked()[0];
  EXPECT_EQ(q.text, "Changes in the Crack Loading will be lost!  ");
  EXPECT_EQ(q.title, "Exit Program");
  EXPECT_EQ(q.buttons, rt::Buttons::OkCancel);
  EXPECT_EQ(q.icon, rt::Icon::Exclamation);
  EXPECT_EQ(q.defaultButton, 2);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(state_->tables.loadUnsaved, 1);
  EXPECT_FALSE(w.Show().isVisible());

  prompter_.AddAnswer(rt::Answer::Ok);
  EXPECT_TRUE(w.close());
}

TEST_F(FormMainTest, ClosingWithNothingUnsavedAsksNothing) {
  FormMain& w = StartWindow();
  EXPECT_TRUE(w.close());
  EXPECT_TRUE(prompter_.asked().empty());
}

// A click on "&OK" of the about box during a run must leave the run's ready flag alone: with
// the flag back at 1 a second Calculate could start while the first run is still going.
TEST_F(FormMainTest, AboutBoxKeepsTheReadyFlagOfARun) {
  FormMain& w = StartWindow();
  state_->ui.ready = 0;  // a run in progress
  Click(Menu("mnu_about"));
  FormAbout* about = w.About();
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  EXPECT_EQ(about->windowTitle().toStdString(), "About Kavro");
  about->findChild<ui::CommandButton*>("cmd_about")->Press();
  QApplication::processEvents();
  EXPECT_EQ(state_->ui.ready, 0);
  // Closing by the title bar, too.
  Click(Menu("mnu_about"));
  w.About()->close();
  EXPECT_EQ(state_->ui.ready, 0);
}

// At scale factors 1 the about box is 5300 x 4155 twips with its labels at their design places.
TEST_F(FormMainTest, AboutBoxAtTheDesignSize) {
  FormMain& w = StartWindow();
  Click(Menu("mnu_about"));
  FormAbout* about = w.About();
  EXPECT_EQ(ui::Width(about), 5295);  // 5300 twips to whole pixels
  EXPECT_EQ(ui::Left(about->findChild<QWidget*>("info_about(0)")), 840);
  EXPECT_EQ(ui::Top(about->findChild<QWidget*>("info_about(0)")), 240);
}

TEST_F(FormMainTest, WarrantyAcceptOpensTheAnalysisOptions) {
  FormMain& w = StartWindow(kDesignScreenWidth, kDesignScreenHeight, true);
  common::warranty::WarrantyDialog* dialog = w.Warranty();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle().toStdString(), "KAVRO Limited Warranty");
  auto* text = dialog->findChild<QPlainTextEdit*>("Dialog_Text");
  EXPECT_TRUE(text->isReadOnly());
  EXPECT_EQ(text->toPlainText().toStdString(), common::warranty::WarrantyText());
  dialog->findChild<ui::CommandButton*>("Dialog_OKButton")->Press();
  EXPECT_TRUE(Control("frm_analysis")->isVisible());
  EXPECT_TRUE(w.isVisible());
}

TEST_F(FormMainTest, WarrantyDeclineEndsTheProgram) {
  FormMain& w = StartWindow(kDesignScreenWidth, kDesignScreenHeight, true);
  w.Warranty()->findChild<ui::CommandButton*>("Dialog_CancelButton")->Press();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(prompter_.asked().empty());
}

// The secondary window: caption, "&Back" and the close box bring the main window back; a
// closed window loads afresh on its next use.
TEST_F(FormMainTest, SecondaryWindowBackAndClose) {
  FormMain& w = StartWindow();
  FormShow& show = w.Show();
  EXPECT_EQ(show.windowTitle().toStdString(), "KAVRO  -  Fatigue Life Analysis Program");
  for (const char* name : {"mnu_prt", "mnu_back", "mnu_hlp_cont", "mnu_an_list"}) {
    EXPECT_NE(show.menus().Find(name), nullptr) << name;
  }
  show.show();
  w.hide();
  show.menus().Item("mnu_back")->action()->trigger();
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(show.isVisible());
  EXPECT_TRUE(show.IsLoaded());

  state_->geometry.weldKtMark[3] = " (A)";
  show.show();
  show.close();
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(show.IsLoaded());
  w.Show();
  EXPECT_EQ(state_->geometry.weldKtMark[3], " (C)");
}

// A window made smaller than it was at start-up scrolls: the client keeps its start-up size and
// the data box in the lower-right quarter can still be scrolled into view.
TEST_F(FormMainTest, AWindowMadeSmallerScrollsToEveryControl) {
  FormMain& w = StartWindow();
  auto* client = w.findChild<QWidget*>("form_main_client");
  auto* scroll = w.findChild<QScrollArea*>("form_main_scroll");
  ASSERT_NE(client, nullptr);
  ASSERT_NE(scroll, nullptr);
  const QSize startSize = client->size();
  w.resize(w.width() * 6 / 10, w.height() * 6 / 10);
  QApplication::processEvents();
  EXPECT_EQ(client->size(), startSize);
  QWidget* dataBox = w.findChild<QWidget*>("frm_DBox");
  ASSERT_NE(dataBox, nullptr);
  scroll->ensureWidgetVisible(dataBox, 0, 0);
  QApplication::processEvents();
  // The client lies in the viewport at minus the scrolled distance.
  const QRect shown(-client->pos(), scroll->viewport()->size());
  // Scrolled to the data box: its top-left corner is in view, and the client's far corner can
  // be reached (the scroll range covers the whole start-up client).
  EXPECT_TRUE(shown.contains(dataBox->geometry().topLeft() + QPoint(4, 4)))
      << "viewport " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
      << shown.height();
  scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  QApplication::processEvents();
  const QRect end(-client->pos(), scroll->viewport()->size());
  EXPECT_EQ(end.bottomRight(), client->rect().bottomRight());
}

// Layout: at a window of 12000 x 9000 twips no control moves from its design place; at 1.25
// times that size every frame stands where ArrangeWindows puts it.
TEST_F(FormMainTest, LayoutAtTheDesignSizeAndAtOnePointTwoFive) {
  FormMain& w = StartWindow();
  ASSERT_EQ(ui::PixelsToTwips(w.width()), 12000);
  const platform::runtime::LayoutModel design = layout::MainWindowDesign();
  for (const char* name : {"frm_CLO", "frm_anal_target",
                           "frm_anal_probab", "frm_cr_do", "frm_weld1", "frm_set_graphics",
                           "frm_wrt_freq", "Graphics(1)", "cmd_data_do"}) {
    const auto& g = design[name];
    QWidget* c = Control(name);
    EXPECT_EQ(ui::Left(c), ui::PixelsToTwips(ui::TwipsToPixels(g.left))) << name;
    EXPECT_EQ(ui::Top(c), ui::PixelsToTwips(ui::TwipsToPixels(g.top))) << name;
    EXPECT_EQ(ui::Width(c), ui::PixelsToTwips(ui::TwipsToPixels(g.width))) << name;
    EXPECT_EQ(ui::Height(c), ui::PixelsToTwips(ui::TwipsToPixels(g.height))) << name;
  }
  // The quarter windows stand in their quarters of the 12000 twips wide inner area from the
  // start, as their drawings place them: half of it wide and half of the inner height high,
  // the upper ones 10 twips down.
  const double half = ui::PixelsToTwips(ui::TwipsToPixels(w.ScaleHeight() / 2));
  const struct {
    const char* name;
    double left, top;
  } startQuarters[] = {{"frm_dN", 0, 10}, {"frm_Geom", 0, w.ScaleHeight() / 2},
                  {"frm_DBox", 6000, w.ScaleHeight() / 2}};
  for (const auto& q : startQuarters) {
    QWidget* c = Control(q.name);
    EXPECT_EQ(ui::Left(c), q.left) << q.name;
    EXPECT_EQ(ui::Top(c), ui::PixelsToTwips(ui::TwipsToPixels(q.top))) << q.name;
    EXPECT_EQ(ui::Width(c), 6000) << q.name;
    EXPECT_EQ(ui::Height(c), half) << q.name;
  }

  // A screen of 16500 x 12375 twips: 1.375 design heights, so H = SH / 1.1 = 11250, W = 15000.
  FormMain& big = StartWindow(16500, 12375);
  EXPECT_EQ(ui::PixelsToTwips(big.width()), 15000);
  EXPECT_EQ(state_->display.horizontalFactor, 1.25f);
  EXPECT_EQ(state_->display.verticalFactor, 1.25f);
  EXPECT_EQ(state_->display.fontFactor, 1.125f);
  platform::runtime::LayoutModel expected = layout::MainWindowDesign();
  layout::ArrangeWindows(expected, layout::ScaleFactors{1.25f, 1.25f, 1.125f}, big.ScaleWidth(),
                         big.ScaleHeight());
  // The quarter windows other than the crack-loading one are not placed by ArrangeWindows.
  const std::set<std::string> quarters{"frm_dN",   "frm_Cyc",  "frm_Spectr", "frm_Distr",
                                       "frm_Hist", "frm_Geom", "frm_DBox"};
  for (const auto& frame : layout::MainWindowFrames()) {
    if (quarters.count(frame.name) != 0) continue;
    const auto& g = expected[frame.name];
    QWidget* c = Control(frame.name);
    EXPECT_EQ(ui::Left(c), ui::PixelsToTwips(ui::TwipsToPixels(g.left))) << frame.name;
    EXPECT_EQ(ui::Width(c), ui::PixelsToTwips(ui::TwipsToPixels(g.width))) << frame.name;
  }
  // The Analysis Options panel, by hand: 1250 x 1.25 at 0.14 x ScaleHeight x 1.25.
  EXPECT_EQ(ui::Left(Control("frm_analysis")), 1560);
  EXPECT_EQ(ui::Width(Control("frm_analysis")), 11940);
  EXPECT_EQ(ui::FontSize(Control("frm_dN")), 9 * 1.125);
}

#ifdef FS_SCREENSHOTS  // built only into the screenshot programs (tools/screenshots)
// Pictures of both windows for a person to look at (written only when KAVRO_SHOT_DIR is set).
TEST_F(FormMainTest, Screenshots) {
  const char* dir = std::getenv("KAVRO_SHOT_DIR");
  ASSERT_NE(dir, nullptr) << "KAVRO_SHOT_DIR not set";
  FormMain& w = StartWindow(kDesignScreenWidth, kDesignScreenHeight, true);
  QApplication::processEvents();
  w.grab().save(QString::fromStdString(std::string(dir) + "/kavro_main.png"));
  w.Warranty()->grab().save(QString::fromStdString(std::string(dir) + "/kavro_warranty.png"));
  w.Warranty()->findChild<ui::CommandButton*>("Dialog_OKButton")->Press();
  w.grab().save(QString::fromStdString(std::string(dir) + "/kavro_main_analysis.png"));
  Control("frm_analysis")->hide();
  state_->ui.ready = 1;
  Click(Menu("mnu_settings"));
  w.grab().save(QString::fromStdString(std::string(dir) + "/kavro_main_colours.png"));
  Control<ui::CommandButton>("cmd_settings_cancel")->Press();
  // The four quarter windows as the input check will show them.
  for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) Control(name)->hide();
  for (const char* name : {"frm_dN", "frm_Spectr", "frm_Geom", "frm_DBox"}) Control(name)->show();
  w.grab().save(QString::fromStdString(std::string(dir) + "/kavro_main_quarters.png"));
  for (const char* name : {"frm_dN", "frm_Spectr", "frm_Geom", "frm_DBox"}) Control(name)->hide();
  Click(Menu("mnu_about"));
  w.About()->grab().save(QString::fromStdString(std::string(dir) + "/kavro_about.png"));
  FormShow& show = w.Show();
  show.findChild<QWidget*>("frm_diag")->show();
  show.show();
  QApplication::processEvents();
  show.grab().save(QString::fromStdString(std::string(dir) + "/kavro_show.png"));
}
#endif  // FS_SCREENSHOTS

}  // namespace
}  // namespace kavro::shell

namespace kavro::shell {
namespace {

// Activation copies the committed geometry codes to the shown ones and works out the
// two-point crack flag: a welded joint with a semi-elliptical crack has two crack-front
// points, a standard specimen never.
TEST_F(FormMainTest, ActivationCopiesTheCommittedGeometry) {
  FormMain& w = StartWindow();
  const struct {
    std::int16_t category, crackCase, cylinderCrack, twoPoint;
  } cases[] = {{2, 1, 1, 1}, {4, 1, 1, 0}, {1, 5, 1, 1}, {1, 2, 1, 0}, {3, 2, 3, 1}, {5, 6, 1, 1}};
  for (const auto& c : cases) {
    state_->geometry.category = c.category;
    state_->geometry.crackCase = c.crackCase;
    state_->geometry.cylinderCrack = c.cylinderCrack;
    state_->geometry.shownCategory = 9;
    w.Activate();
    EXPECT_EQ(state_->geometry.twoPointCrack, c.twoPoint) << c.category << " " << c.crackCase;
    EXPECT_EQ(state_->geometry.shownCategory, c.category);
    EXPECT_EQ(state_->geometry.shownCrackCase, c.crackCase);
  }
}

// A click on the main window's background hides the about box and the secondary window.
TEST_F(FormMainTest, ClickOnTheBackgroundHidesTheOtherWindows) {
  FormMain& w = StartWindow();
  Click(Menu("mnu_about"));
  w.Show().show();
  QTest::mouseClick(Control("form_main_client"), Qt::LeftButton, {}, QPoint(5, 300));
  EXPECT_FALSE(w.About()->isVisible());
  EXPECT_FALSE(w.Show().isVisible());
  EXPECT_TRUE(w.isVisible());
}

}  // namespace
}  // namespace kavro::shell

namespace kavro::shell {
namespace {

// Help > "&Contents..." of both windows makes the same request: the program's help window.
TEST_F(FormMainTest, HelpOfBothWindowsOpensTheSameHelp) {
  FormMain& w = StartWindow();
  Click(Menu("mnu_hlp_cont"));
  QApplication::processEvents();
  auto helpWindows = [] {
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && top->windowTitle() == "kavro.hlp") ++count;
    }
    return count;
  };
  EXPECT_EQ(helpWindows(), 1);
  w.Show().menus().Item("mnu_hlp_cont")->action()->trigger();
  QApplication::processEvents();
  EXPECT_EQ(helpWindows(), 1);  // the same window brought forward
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowTitle() == "kavro.hlp") top->close();
  }
}

// Help > "&Contents..." points to the manual: the program's own help, then README.md and docs/
// where an installation puts them (this program, run from the build, has none beside it).
TEST_F(FormMainTest, HelpPointsToTheInstalledManual) {
  StartWindow();
  Click(Menu("mnu_hlp_cont"));
  QApplication::processEvents();
  QString text;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowTitle() != "kavro.hlp") continue;
    text = top->findChild<QTextBrowser*>("helpText")->toPlainText();
    top->close();
  }
  EXPECT_TRUE(text.startsWith("KAVRO  -  Fatigue Life Analysis Program")) << text.toStdString();
  for (const char* said : {"The manual", "README.md and docs/", "/usr/share/doc/kavro-tiven",
                           "/usr/local/share/doc/kavro-tiven", "man kavro-batch"}) {
    EXPECT_TRUE(text.contains(said)) << said << "\n" << text.toStdString();
  }
}

// A settings file that cannot be written is reported; the program goes on.
TEST_F(FormMainTest, SaveSettingsIntoAMissingFolderIsReported) {
  window_.reset();
  state_ = std::make_unique<State>();
  FormMainOptions options;
  options.screenWidthTwips = kDesignScreenWidth;
  options.screenHeightTwips = kDesignScreenHeight;
  options.settingsFile = folder_ / "no such folder" / kSettingsFileName;
  options.showWarranty = false;
  panelRequests_ = std::make_unique<app::testing::MainWindowAloneRequests>(
      *state_, prompter_, programWindows_);
  window_ =
      app::testing::MakeMainWindowAlone(*state_, prompter_, chooser_, *panelRequests_, options);
  window_->Start();
  Click(Menu("mnu_save_settings"));
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].title, "Save Settings");
  EXPECT_TRUE(window_->isVisible());
}

}  // namespace
}  // namespace kavro::shell
