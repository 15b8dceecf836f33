// The main and secondary windows of tiven driven as a user drives them: start-up, the Settings
// menu with the Colors panel, the settings file, the Help menu with the about frame, the
// secondary window's shell commands and shut-down.
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QPrinter>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "common/warranty/warranty_dialog.h"
#include "platform/runtime/chooser.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/printer_target.h"
#include "tiven/app/program_windows.h"
#include "tiven/layout/main_window_layout.h"
#include "tiven/shell/colours.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/startup.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/tests/started_form_main_test.h"
#include "tiven/state.h"

namespace tiven::shell {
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
    folder_ = ::common::testing::FreshWorkFolder("tiven_form_main_");
  }
  void TearDown() override {
    window_.reset();
    fs::remove_all(folder_);
  }

  FormMain& StartWindow(float screenWidth = kDesignScreenWidth,
                        float screenHeight = kDesignScreenHeight, bool warranty = false) {
    window_.reset();
    state_ = std::make_unique<State>();
    program_ = app::ComposeProgram(*state_, prompter_, chooser_, Options(screenWidth, screenHeight, warranty));
    app::FinishStart(program_);
    QApplication::processEvents();
    return *window_;
  }
  // The main window alone on the design screen, its requests recorded (the secondary window's
  // requests for the main screen's page and the results page watched by the test).
  FormMain& StartMainWindowRecorded() {
    window_.reset();
    state_ = std::make_unique<State>();
    StartMainWindowOnly(program_, *state_, prompter_,
                        Options(kDesignScreenWidth, kDesignScreenHeight, false),
                        std::make_unique<RecordedRequests>());
    QApplication::processEvents();
    return *window_;
  }
  RecordedRequests& Requests() { return static_cast<RecordedRequests&>(*program_.requests); }
  FormMainOptions Options(float screenWidth, float screenHeight, bool warranty) const {
    FormMainOptions options;
    options.screenWidthTwips = screenWidth;
    options.screenHeightTwips = screenHeight;
    options.settingsFile = folder_ / kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = warranty;
    return options;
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
  void Press(const std::string& name) { Control<ui::CommandButton>(name)->Press(); }
  void WriteSettings(const std::string& text) {
    std::ofstream(folder_ / kSettingsFileName, std::ios::binary) << text;
  }
  static int HelpWindows() {
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->isVisible() && top->windowTitle() == "tiven.hlp") ++count;
    }
    return count;
  }
  static void CloseHelpWindows() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->windowTitle() == "tiven.hlp") top->close();
    }
    QApplication::processEvents();
  }

  fs::path folder_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  std::unique_ptr<State> state_;
  app::Program program_;
  std::unique_ptr<FormMain>& window_ = program_.main;
};

// Start-up without a settings file: the start records, the caption, the menus that need data
// disabled, the design ticks, the start screen and the hidden secondary window.
TEST_F(FormMainTest, StartUpLeavesTheDocumentedRecordsCaptionAndMenus) {
  FormMain& w = StartWindow();
  State expected;
  ApplyStartupDefaults(expected, {folder_.string(), -1});
  EXPECT_EQ(state_->material.strengthCoefficient, 1000.0f);
  EXPECT_EQ(state_->material.modulus, expected.material.modulus);
  EXPECT_EQ(state_->loading.inputUnit, "MPa");
  EXPECT_EQ(state_->simulation.startFolder, folder_.string() + "/");
  EXPECT_EQ(state_->ui.ready, 1);
  EXPECT_EQ(state_->display.tipTextChoice, 1);
  EXPECT_EQ(ColoursOf(state_->display), StartupColours(-1));
  EXPECT_EQ(state_->display.horizontalFactor, 1.0f);
  EXPECT_EQ(state_->display.verticalFactor, 1.0f);
  EXPECT_EQ(state_->display.fontFactor, 1.0f);

  EXPECT_EQ(w.windowTitle().toStdString(), "TIVEN");
  EXPECT_TRUE(w.isVisible());
  const char* titles[][2] = {{"mnu_file", "&File"},      {"mnu_analysis", "&Analysis"},
                             {"mnu_Run", "&Run"},        {"mnu_results", "Resul&ts"},
                             {"mnu_scrn", "Scree&n"},    {"mnu_sett", "&Settings"},
                             {"mnu_help", "&Help"}};
  for (const auto& t : titles) EXPECT_EQ(Menu(t[0])->Caption(), t[1]) << t[0];
  EXPECT_EQ(Menu("mnu_about")->Caption(), "About TIVEN...");
  EXPECT_EQ(Menu("mnu_hlp_ind")->Caption(), "&Contents");
  EXPECT_EQ(Menu("mnu_Settings_save")->Caption(), "&Save Settings");
  EXPECT_EQ(Menu("mnu_CO")->Caption(), "Local Strs/Strn Ctrl &Output...");
  for (const char* name : {"mnu_form", "mnu_result", "mnu_calculations", "mnu_fatigue",
                           "mnu_loading", "mnu_calculate", "mnu_CO"}) {
    EXPECT_FALSE(Menu(name)->Enabled()) << name;
  }
  for (const char* name : {"mnu_target", "mnu_settings", "mnu_Settings_save", "mnu_about",
                           "mnu_hlp_ind", "mnu_units", "mnu_SI", "mnu_US"}) {
    EXPECT_TRUE(Menu(name)->Enabled()) << name;
  }
  EXPECT_TRUE(Menu("mnu_SI")->Checked());
  EXPECT_FALSE(Menu("mnu_US")->Checked());
  EXPECT_FALSE(Menu("mnu_tool", 0)->Checked());
  EXPECT_TRUE(Menu("mnu_tool", 1)->Checked());
  // The start screen: the banner shows, every panel and quarter window waits hidden.
  EXPECT_TRUE(Control("Label1")->isVisible());
  EXPECT_EQ(Control<ui::Label>("Label1")->Caption(), "TIVEN");
  for (const auto& frame : layout::MainWindowFrames()) {
    if (frame.container.empty()) {
      EXPECT_FALSE(Control(frame.name)->isVisible()) << frame.name;
    }
  }
  EXPECT_EQ(Control<ui::Frame>("frm_anal_parameter")->Caption(), "Analysis");
  EXPECT_EQ(Control<ui::CommandButton>("Cmd_analysis_Next")->text().toStdString(), "&Run");
  EXPECT_EQ(Control<ui::CommandButton>("cmd_data_next")->text().toStdString(), "&Next");
  EXPECT_EQ(ui::ToolTipText(Control("Cmd_analysis_Next")), "");
  EXPECT_EQ(Control<ui::TextBox>("No_simult")->Text(), "10000");
  // The window colours, the colour labels and the secondary window, loaded hidden.
  EXPECT_EQ(ui::BackColor(Control("Pic_SN")), 8454143u);
  EXPECT_EQ(ui::BackColor(Control("Pic_Dam")), 8454016u);
  EXPECT_EQ(ui::BackColor(Control("pic_DBox")), 16777088u);
  EXPECT_EQ(ui::BackColor(Control("Graphics(3)")), 16777215u);
  FormShow& show = w.Show();
  EXPECT_TRUE(show.IsLoaded());
  EXPECT_FALSE(show.isVisible());
  EXPECT_EQ(show.windowTitle().toStdString(), "TIVEN  -  Fatigue Life Analysis Program");
  EXPECT_EQ(ui::BackColor(show.findChild<QWidget*>("pic_master")), 16777088u);
  EXPECT_FALSE(show.menus().Item("mnu_prt_res")->Enabled());
}

// The window and its panels on two screens: 800 x 600 (factors 0.96) and 1920 x 1080
// (factors 1.5, font 1.25), the panels where ArrangeWindows puts them.
TEST_F(FormMainTest, PanelsFollowTheScreenSize) {
  const struct {
    float screenWidth, screenHeight;
    float factor, font;
  } cases[] = {{12000, 9000, 0.96f, 0.96f}, {28800, 16200, 1.5f, 1.25f}};
  for (const auto& c : cases) {
    FormMain& w = StartWindow(c.screenWidth, c.screenHeight);
    EXPECT_NEAR(state_->display.horizontalFactor, c.factor, 0.002) << c.screenWidth;
    EXPECT_NEAR(state_->display.verticalFactor, c.factor, 0.002) << c.screenWidth;
    EXPECT_NEAR(state_->display.fontFactor, c.font, 0.002) << c.screenWidth;
    const double sw = w.ScaleWidth(), sh = w.ScaleHeight();
    const double x = state_->display.horizontalFactor, y = state_->display.verticalFactor;
    // frm_analysis: Left (SW - 8650 x) / 2, Top 0.14 SH y, 8980 x wide; within a pixel.
    QWidget* analysis = Control("frm_analysis");
    EXPECT_NEAR(ui::PixelsToTwips(analysis->x()), (sw - 8650 * x) / 2, 15) << c.screenWidth;
    EXPECT_NEAR(ui::PixelsToTwips(analysis->y()), 0.14 * sh * y, 15) << c.screenWidth;
    EXPECT_NEAR(ui::PixelsToTwips(analysis->width()), 8980 * x, 15) << c.screenWidth;
    QWidget* colours = Control("frm_settings");
    EXPECT_NEAR(ui::PixelsToTwips(colours->x()), sw / 2 - 2708 * x, 15) << c.screenWidth;
    EXPECT_NEAR(ui::PixelsToTwips(colours->height()), 4545 * y, 15) << c.screenWidth;
    EXPECT_NEAR(ui::FontSize(Control("frm_SN")), 9 * c.font, 0.01) << c.screenWidth;
    // The banner is centred.
    QWidget* banner = Control("Label1");
    EXPECT_NEAR(banner->x() + banner->width() / 2.0, w.centralWidget()->width() / 2.0, 1);
  }
}

// Save Settings, then a new start: units, the five colours and the tip choice come back.
TEST_F(FormMainTest, SaveSettingsThenStartUpRestoresUnitsColoursAndTips) {
  StartWindow();
  Click(Menu("mnu_US"));
  Click(Menu("mnu_tool", 0));
  Click(Menu("mnu_settings"));
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptColor(0x00336699));
    Control<ui::Label>("Graphics(1)")->Click();
    EXPECT_EQ(closer.pending(), 0u);
  }
  Press("cmd_settings_done");
  Click(Menu("mnu_Settings_save"));
  ASSERT_TRUE(fs::exists(folder_ / kSettingsFileName));

  StartWindow();
  EXPECT_EQ(state_->display.stressUnit, "ksi");
  EXPECT_EQ(state_->display.lengthUnit, "in");
  EXPECT_EQ(state_->loading.inputLabel, "[ksi]");
  EXPECT_TRUE(Menu("mnu_US")->Checked());
  EXPECT_FALSE(Menu("mnu_SI")->Checked());
  EXPECT_EQ(state_->display.tipTextChoice, 0);
  EXPECT_TRUE(Menu("mnu_tool", 0)->Checked());
  EXPECT_FALSE(Menu("mnu_tool", 1)->Checked());
  EXPECT_EQ(state_->display.fatigueColour, 0x00336699);
  EXPECT_EQ(ui::BackColor(Control("Graphics(1)")), 0x00336699u);
  EXPECT_EQ(ui::BackColor(Control("Pic_SN")), 0x00336699u);
}

// A damaged file is refused: the program starts in SI with the start colours, tips hidden.
TEST_F(FormMainTest, DamagedSettingsFileStartsWithTheDefaults) {
  for (const char* text : {" 0  65280  65535 \r\n",
                           " 0  65280  999999999  16777215  16776960  16776960  1  0 \r\n",
                           " 0  65280  65535  16777215  16776960  16776960  7  0 \r\n",
                           "US units please\r\n"}) {
    WriteSettings(text);
    StartWindow();
    EXPECT_EQ(state_->display.stressUnit, "MPa") << text;
    EXPECT_EQ(state_->display.lengthFactor, 1.0f) << text;
    EXPECT_TRUE(Menu("mnu_SI")->Checked()) << text;
    EXPECT_FALSE(Menu("mnu_US")->Checked()) << text;
    EXPECT_EQ(ColoursOf(state_->display), StartupColours(-1)) << text;
    EXPECT_EQ(state_->display.tipTextChoice, 1) << text;
    EXPECT_TRUE(Menu("mnu_tool", 1)->Checked()) << text;
  }
}

// Units: factors and captions follow, stored values stay, the ticks move; while busy or with
// a database panel open the items only beep and the ticks stay.
TEST_F(FormMainTest, UnitsSwitchAndRefusal) {
  StartWindow();
  const float radius = state_->notch.notchRadius;
  Click(Menu("mnu_US"));
  EXPECT_EQ(state_->display.stressFactor, 1.0f / 6.895f);
  EXPECT_EQ(state_->display.lengthFactor, 1.0f / 25.4f);
  EXPECT_EQ(state_->display.stressLabel, "[ksi]");
  EXPECT_EQ(state_->loading.inputDisplayFactor, 1.0f / 6.895f);
  EXPECT_EQ(state_->notch.notchRadius, radius);
  EXPECT_TRUE(Menu("mnu_US")->Checked());
  EXPECT_FALSE(Menu("mnu_SI")->Checked());
  Click(Menu("mnu_SI"));
  EXPECT_EQ(state_->display.stressFactor, 1.0f);
  EXPECT_TRUE(Menu("mnu_SI")->Checked());
  EXPECT_FALSE(Menu("mnu_US")->Checked());

  const std::size_t beeps = prompter_.beeps();
  Control("frm_Fatigue_Dbase")->show();
  Click(Menu("mnu_US"));
  EXPECT_EQ(state_->display.stressUnit, "MPa");
  EXPECT_TRUE(Menu("mnu_SI")->Checked());
  EXPECT_FALSE(Menu("mnu_US")->Checked());
  Control("frm_Fatigue_Dbase")->hide();
  state_->ui.ready = 0;
  Click(Menu("mnu_US"));
  EXPECT_EQ(state_->display.stressUnit, "MPa");
  EXPECT_FALSE(Menu("mnu_US")->Checked());
  EXPECT_EQ(prompter_.beeps(), beeps + 2);
}

// The Colors frame: busy while open, panels hidden, factory colours, black and cancelled
// dialogs keep the colour, Cancel restores, OK paints the windows.
TEST_F(FormMainTest, ColoursFrame) {
  FormMain& w = StartWindow();
  Control("frm_analysis")->show();
  Click(Menu("mnu_settings"));
  EXPECT_EQ(state_->ui.ready, 0);
  EXPECT_TRUE(Control("frm_settings")->isVisible());
  EXPECT_FALSE(Control("frm_analysis")->isVisible());
  EXPECT_EQ(Control<ui::Label>("Graphics(1)")->Caption(), "Fatigue");
  EXPECT_EQ(Control<ui::Label>("Graphics(5)")->Caption(), "Restore Factory Colors");
  EXPECT_EQ(Control<ui::Label>("Select_settings_option")->Caption(),
            "Click a symbolic window ...");
  // A second Colors... while busy only beeps.
  const std::size_t beeps = prompter_.beeps();
  Click(Menu("mnu_settings"));
  EXPECT_EQ(prompter_.beeps(), beeps + 1);

  Control<ui::Label>("Graphics(5)")->Click();
  EXPECT_EQ(state_->display.diagramColour, 192 + 256 * 192 + 65536 * 255);
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptColor(0)).Expect(ui::Cancel());
    Control<ui::Label>("Graphics(2)")->Click();
    Control<ui::Label>("Graphics(3)")->Click();
    EXPECT_EQ(closer.pending(), 0u);
  }
  EXPECT_EQ(state_->display.cyclicColour, 8454016);
  EXPECT_EQ(state_->display.loadingColour, 16777215);
  // Tip text and Save Settings are accepted while the frame is open.
  Click(Menu("mnu_tool", 0));
  EXPECT_EQ(state_->display.tipTextChoice, 0);
  Press("cmd_settings_cancel");
  EXPECT_EQ(state_->ui.ready, 1);
  EXPECT_FALSE(Control("frm_settings")->isVisible());
  EXPECT_EQ(ColoursOf(state_->display), StartupColours(-1));
  EXPECT_EQ(ui::BackColor(Control("Graphics(6)")), 16777088u);

  Click(Menu("mnu_settings"));
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptColor(0x000000FF)).Expect(ui::AcceptColor(0x00FF00FF));
    Control<ui::Label>("Graphics(2)")->Click();
    Control<ui::Label>("Graphics(6)")->Click();
  }
  Press("cmd_settings_done");
  EXPECT_EQ(state_->ui.ready, 1);
  EXPECT_EQ(ui::BackColor(Control("Pic_Cyc")), 0x000000FFu);
  EXPECT_EQ(ui::BackColor(Control("Pic_Dam")), 0x000000FFu);
  EXPECT_EQ(ui::BackColor(w.Show().findChild<QWidget*>("pic_diag")), 0x00FF00FFu);
}

// The about frame hides the open panel and its OK shows it again; during a run it leaves the
// busy flag to the run.
TEST_F(FormMainTest, AboutFrameRemembersThePanelItHid) {
  StartWindow();
  // Analysis Options open: OK shows it again and the program is ready.
  Control("frm_analysis")->show();
  Click(Menu("mnu_about"));
  EXPECT_TRUE(Control("frm_about")->isVisible());
  EXPECT_FALSE(Control("frm_analysis")->isVisible());
  EXPECT_EQ(state_->ui.ready, 2);
  EXPECT_EQ(Control<ui::Frame>("frm_about")->Caption(), "About TIVEN");
  Press("cmd_about");
  EXPECT_FALSE(Control("frm_about")->isVisible());
  EXPECT_TRUE(Control("frm_analysis")->isVisible());
  EXPECT_EQ(state_->ui.ready, 1);
  Control("frm_analysis")->hide();

  // The Loading Database panel comes back without its loading windows.
  Control("frm_Load_Dbase")->show();
  Control("frm_Hist")->show();
  Click(Menu("mnu_about"));
  EXPECT_EQ(state_->ui.ready, 5);
  EXPECT_FALSE(Control("frm_Hist")->isVisible());
  Press("cmd_about");
  EXPECT_TRUE(Control("frm_Load_Dbase")->isVisible());
  EXPECT_FALSE(Control("frm_Hist")->isVisible());
  Control("frm_Load_Dbase")->hide();

  // The Colors frame: back on screen, the program stays busy until Colors closes.
  Click(Menu("mnu_settings"));
  Click(Menu("mnu_about"));
  EXPECT_EQ(state_->ui.ready, 3);
  Press("cmd_about");
  EXPECT_TRUE(Control("frm_settings")->isVisible());
  EXPECT_EQ(state_->ui.ready, 3);
  Press("cmd_settings_done");
  EXPECT_EQ(state_->ui.ready, 1);

  // About twice: the second call finds no panel and stores 0; OK shows nothing, ready 1.
  Control("frm_data_serv")->show();
  Click(Menu("mnu_about"));
  Click(Menu("mnu_about"));
  EXPECT_EQ(state_->ui.ready, 0);
  Press("cmd_about");
  EXPECT_FALSE(Control("frm_data_serv")->isVisible());
  EXPECT_EQ(state_->ui.ready, 1);

  // During a run (busy, no panel of the shell open) OK leaves the flag to the run.
  state_->ui.ready = 0;
  Click(Menu("mnu_about"));
  EXPECT_TRUE(Control("frm_about")->isVisible());
  EXPECT_EQ(state_->ui.ready, 0);
  Press("cmd_about");
  EXPECT_FALSE(Control("frm_about")->isVisible());
  EXPECT_EQ(state_->ui.ready, 0);
}

// Help > "&Contents" points to the manual: the program's own help, then README.md and docs/ where
// an installation puts them (this program, run from the build, has none beside it).
TEST_F(FormMainTest, HelpPointsToTheInstalledManual) {
  StartWindow();
  CloseHelpWindows();
  state_->ui.ready = 1;
  Click(Menu("mnu_hlp_ind"));
  QApplication::processEvents();
  QString text;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowTitle() != "tiven.hlp" || !top->isVisible()) continue;
    text = top->findChild<QTextBrowser*>("helpText")->toPlainText();
  }
  CloseHelpWindows();
  EXPECT_TRUE(text.startsWith("TIVEN  -  Fatigue Life Analysis Program")) << text.toStdString();
  for (const char* said : {"The manual", "README.md and docs/", "/usr/share/doc/kavro-tiven",
                           "/usr/local/share/doc/kavro-tiven", "man tiven-batch"}) {
    EXPECT_TRUE(text.contains(said)) << said << "\n" << text.toStdString();
  }
}

// Help from either window opens the help; while busy it does nothing, without a beep.
TEST_F(FormMainTest, HelpOpensOnlyWhenReady) {
  FormMain& w = StartWindow();
  CloseHelpWindows();
  const std::size_t beeps = prompter_.beeps();
  state_->ui.ready = 0;
  Click(Menu("mnu_hlp_ind"));
  QApplication::processEvents();
  EXPECT_EQ(HelpWindows(), 0);
  EXPECT_EQ(prompter_.beeps(), beeps);
  state_->ui.ready = 1;
  Click(Menu("mnu_hlp_ind"));
  QApplication::processEvents();
  EXPECT_EQ(HelpWindows(), 1);
  w.Show().menus().Item("mnu_hlp_ind")->action()->trigger();
  QApplication::processEvents();
  EXPECT_EQ(HelpWindows(), 1);  // the same window brought forward
  CloseHelpWindows();
  // The Analysis menu title beeps when opened while busy.
  state_->ui.ready = 0;
  Menu("mnu_analysis")->Click();
  EXPECT_EQ(prompter_.beeps(), beeps + 1);
}

// A settings file that cannot be written is reported; the settings in memory stay.
TEST_F(FormMainTest, SaveSettingsIntoAMissingFolderIsReported) {
  window_.reset();
  state_ = std::make_unique<State>();
  FormMainOptions options;
  options.screenWidthTwips = kDesignScreenWidth;
  options.screenHeightTwips = kDesignScreenHeight;
  options.settingsFile = folder_ / "missing" / kSettingsFileName;
  options.currentFolder = folder_.string();
  options.showWarranty = false;
  program_ = app::ComposeProgram(*state_, prompter_, chooser_, options);
  app::FinishStart(program_);
  Click(Menu("mnu_US"));
  Click(Menu("mnu_Settings_save"));
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].title, "Save Settings");
  EXPECT_EQ(state_->display.stressUnit, "ksi");
}

// Shut-down asks only for a changed database that holds batches; Cancel keeps the window.
TEST_F(FormMainTest, ExitWarnsAboutAChangedMaterialDatabase) {
  FormMain& w = StartWindow();
  state_->materialDatabase.changed = 1;
  state_->materialDatabase.batchCount = 0;
  EXPECT_TRUE(w.close());
  EXPECT_TRUE(prompter_.asked().empty());

  FormMain& w2 = StartWindow();
  state_->materialDatabase.changed = 1;
  state_->materialDatabase.batchCount = 2;
  prompter_.AddAnswer(rt::Answer::Cancel);
  EXPECT_FALSE(w2.close());
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].text, "Changes in the Material Datbase will be lost!  ");
  EXPECT_EQ(prompter_.asked()[0].title, "Exit Program");
  EXPECT_EQ(prompter_.asked()[0].buttons, rt::Buttons::OkCancel);
  EXPECT_EQ(prompter_.asked()[0].defaultButton, 2);
  EXPECT_TRUE(w2.isVisible());
  EXPECT_FALSE(w2.Show().isVisible());  // loaded again on use, hidden
  prompter_.AddAnswer(rt::Answer::Ok);
  EXPECT_TRUE(w2.close());
}

// The secondary window: Cancel hides it and enables Run; closing unloads it, enables the Run
// menus when the input is complete and makes the program ready; the next use loads it again.
TEST_F(FormMainTest, SecondaryWindowCancelAndClose) {
  FormMain& w = StartWindow();
  FormShow& show = w.Show();
  ui::DisableControl(*Menu("mnu_Run"));
  show.show();
  show.findChild<ui::CommandButton*>("cmd_cancel")->Press();
  EXPECT_FALSE(show.isVisible());
  EXPECT_TRUE(show.IsLoaded());
  EXPECT_TRUE(Menu("mnu_Run")->Enabled());
  EXPECT_FALSE(Menu("mnu_calculate")->Enabled());

  // A complete input with its windows on screen (Calculate is offered with them only).
  state_->ui.inputComplete = true;
  w.findChild<QWidget*>("frm_SN")->show();
  state_->ui.ready = 0;
  bool editorCancelled = false;
  // The editor, which sets the Click of its Cancel, is not in this window's test.
  show.findChild<ui::CommandButton*>("cmd_CLO_canc")->Click = [&] { editorCancelled = true; };
  show.show();
  show.findChild<QWidget*>("frm_diag2")->show();
  show.menus().Item("mnu_back")->action()->trigger();
  EXPECT_TRUE(editorCancelled);
  EXPECT_FALSE(show.isVisible());
  EXPECT_FALSE(show.IsLoaded());
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(state_->ui.ready, 1);
  for (const char* name : {"mnu_Run", "mnu_calculate", "mnu_CO"}) {
    EXPECT_TRUE(Menu(name)->Enabled()) << name;
  }
  state_->display.diagramColour = 0x00123456;
  EXPECT_TRUE(w.Show().IsLoaded());
  EXPECT_EQ(ui::BackColor(show.findChild<QWidget*>("pic_diag")), 0x00123456u);
}

// Print Screen to a file: the stress-strain analysis view becomes a bitmap of the window's
// size; on the Monte Carlo page with the main screen wanted, "_m.bmp" replaces the last four
// characters of the name; an empty name does nothing.
TEST_F(FormMainTest, SecondaryWindowPrintScreenToFile) {
  FormMain& w = StartMainWindowRecorded();
  FormShow& show = w.Show();
  show.show();
  state_->ui.secondaryMode = 0;
  const std::string first = (folder_ / "analysis.bmp").string();
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(first));
    show.menus().Item("mnu_pbmp")->action()->trigger();
    EXPECT_EQ(closer.pending(), 0u);
  }
  QImage image(QString::fromStdString(first), "BMP");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), show.size());

  state_->ui.secondaryMode = 5;
  ui::EnableControl(*show.menus().Item("mnu_prt_res"));
  int pages = 0, mainPages = 0;
  show.SetViewDrawing(5, [&](platform::draw::DrawTarget&) { ++pages; });
  Requests().drawMainScreen = [&](platform::draw::DrawTarget&) { ++mainPages; };
  prompter_.AddAnswer(rt::Answer::Yes);
  const std::string results = (folder_ / "results").string();
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(results));
    show.menus().Item("mnu_pbmp")->action()->trigger();
  }
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(mainPages, 1);
  ASSERT_EQ(prompter_.asked().size(), 2u);
  EXPECT_EQ(prompter_.asked()[0].text, "Would you like to print also the main screen?  ");
  // The name typed without an extension is saved with the filter's ".bmp", which then gives
  // way to "_m.bmp" for the main screen.
  const std::string second = (folder_ / "results_m.bmp").string();
  EXPECT_EQ(prompter_.asked()[1].text, "The main screen will be printed to file: " + second);
  EXPECT_TRUE(fs::exists(results + ".bmp"));
  EXPECT_FALSE(fs::exists(results));
  QImage mainImage(QString::fromStdString(second), "BMP");
  ASSERT_FALSE(mainImage.isNull());
  EXPECT_EQ(mainImage.size(), w.size());

  // An empty name ends the command.
  state_->ui.secondaryMode = 0;
  {
    ui::ModalCloser closer;
    closer.Expect(ui::Cancel());
    show.menus().Item("mnu_pbmp")->action()->trigger();
  }
  EXPECT_EQ(pages, 1);
}

// Print Screen to the printer: a count of 0 copies prints one; with 3 copies and the main
// screen wanted on the Monte Carlo page the question comes once and six pages are drawn.
TEST_F(FormMainTest, SecondaryWindowPrintScreenToPrinter) {
  FormMain& w = StartMainWindowRecorded();
  FormShow& show = w.Show();
  const std::string pdf = (folder_ / "page.pdf").string();
  show.SetPrinter(ui::PrinterTarget::MakePdfPrinter(pdf, 150));
  show.show();
  state_->ui.secondaryMode = 0;
  show.menus().Item("mnu_prt_form")->action()->trigger();
  EXPECT_EQ(show.PrintDlg().Copies, 1);
  // Without a printer the job's file is named to the user.
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].text, ui::PrintedToFileText(pdf));
  EXPECT_EQ(prompter_.asked()[0].icon, rt::Icon::Information);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(fs::file_size(pdf), 1000u);

  state_->ui.secondaryMode = 5;
  ui::EnableControl(*show.menus().Item("mnu_prt_res"));
  show.PrintDlg().Copies = 3;
  int pages = 0, mainPages = 0;
  show.SetViewDrawing(5, [&](platform::draw::DrawTarget& target) {
    ++pages;
    target.Line(0, 0, 1000, 1000);
  });
  Requests().drawMainScreen = [&](platform::draw::DrawTarget& target) {
    ++mainPages;
    target.Line(0, 0, 1000, 1000);
  };
  prompter_.AddAnswer(rt::Answer::Yes);
  show.menus().Item("mnu_prt_form")->action()->trigger();
  ASSERT_EQ(prompter_.asked().size(), 3u);
  EXPECT_EQ(prompter_.asked()[1].text, "Would you like to print also the main screen?  ");
  EXPECT_EQ(pages, 3);
  EXPECT_EQ(mainPages, 3);
  // One job, one file of all six pages, beside the first job's file, which stays.
  const std::string second = (folder_ / "page (2).pdf").string();
  EXPECT_EQ(prompter_.asked()[2].text, ui::PrintedToFileText(second));
  std::ifstream in(second, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int written = 0;
  for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
       at = bytes.find("/Type /Page", at + 1)) {
    if (bytes.compare(at + 11, 1, "s") != 0) ++written;
  }
  EXPECT_EQ(written, 6);
  EXPECT_TRUE(fs::exists(pdf));
}

// Open File of stored Monte Carlo results: the readouts reset, the file evaluated, the page
// shown and Print Summary disabled in both windows; Save to File copies the results. A file
// the evaluation refuses (a multichannel file) leaves the page unshown.
TEST_F(FormMainTest, SecondaryWindowOpensAndSavesMonteCarloResults) {
  FormMain& w = StartMainWindowRecorded();
  FormShow& show = w.Show();
  const fs::path data = TIVEN_RESULTS_DATA_DIR;
  fs::copy_file(data / "results_v3_copy.pin", folder_ / "stored.pin");
  fs::copy_file(data / "results_multichannel.res", folder_ / "multi.pin");
  int shown = 0;
  Requests().showMcsResults = [&] { ++shown; };
  ui::EnableControl(*show.menus().Item("mnu_prt_res"));
  ui::EnableControl(*Menu("mnu_result"));
  state_->simulation.targetReliability = 0.9;
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "multi.pin").string()));
    show.menus().Item("mnu_an_show")->action()->trigger();
  }
  EXPECT_EQ(shown, 0);
  EXPECT_LT(state_->simulation.status, 0);
  EXPECT_EQ(state_->simulation.targetReliability, 0.999);
  EXPECT_TRUE(show.menus().Item("mnu_prt_res")->Enabled());

  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "stored.pin").string()));
    show.menus().Item("mnu_an_show")->action()->trigger();
  }
  EXPECT_EQ(state_->simulation.status, 0);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(state_->simulation.resultsPath, (folder_ / "stored.pin").string());
  EXPECT_EQ(state_->simulation.resultsFromFile, 1);
  EXPECT_FALSE(show.menus().Item("mnu_prt_res")->Enabled());
  EXPECT_FALSE(Menu("mnu_result")->Enabled());

  const fs::path copy = folder_ / "copy.pin";
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile(copy.string()));
    show.menus().Item("mnu_an_list")->action()->trigger();
  }
  EXPECT_EQ(state_->simulation.savePath, copy.string());
  EXPECT_TRUE(fs::exists(copy));
}

// Start-up leaves every distribution tag without a scatter: "{", an en dash and "}".
TEST_F(FormMainTest, StartUpTagsShowNoScatter) {
  StartWindow();
  for (const char* name : {"load_distr(0)", "load_distr(1)", "load_distr(2)", "dN_distr(0)",
                           "dN_distr(1)", "dN_distr(2)", "SCF_distr", "Sr_distr"}) {
    auto* tag = Control<ui::Label>(name);
    ASSERT_NE(tag, nullptr) << name;
    EXPECT_EQ(tag->Caption(), "{\u2013}") << name;
  }
}

// The warranty dialog of start-up: tiven's title, text and fonts on the shared terms, placed as
// the panel arrangement lays it out for the design window (12000 x 9000 twips, client 11880
// wide).
TEST_F(FormMainTest, WarrantyAcceptOpensTheAnalysisOptions) {
  FormMain& w = StartWindow(kDesignScreenWidth, kDesignScreenHeight, true);
  common::warranty::WarrantyDialog* dialog = w.Warranty();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle().toStdString(), "TIVEN Limited Warranty");
  auto* text = dialog->findChild<QPlainTextEdit*>("Dialog_Text");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isReadOnly());
  // tiven's own terms: its name and subject, never kavro's, with the disclaimer both share.
  const std::string terms = text->toPlainText().toStdString();
  for (const char* named : {"TIVEN ", "crack initiation", "local strain approach",
                            "without warranty of any kind", "By pressing Accept you agree"}) {
    EXPECT_NE(terms.find(named), std::string::npos) << named;
  }
  for (const char* foreign : {"KAVRO", "crack growth", "fracture mechanics", "crack sizes"}) {
    EXPECT_EQ(terms.find(foreign), std::string::npos) << foreign;
  }
  // Designed in Microsoft Sans Serif 7.8 (text) and 8.4 (buttons); the arrangement sets all
  // three to 7.5 points times the font factor, 1 at the design size.
  EXPECT_EQ(ui::FontName(text), "Microsoft Sans Serif");
  EXPECT_NEAR(ui::FontSize(text), 7.5, 0.01);
  auto* accept = dialog->findChild<ui::CommandButton*>("Dialog_OKButton");
  auto* decline = dialog->findChild<ui::CommandButton*>("Dialog_CancelButton");
  EXPECT_EQ(accept->text().toStdString(), "Accept");
  EXPECT_EQ(decline->text().toStdString(), "Don't accept");
  EXPECT_EQ(ui::FontName(accept), "Microsoft Sans Serif");
  EXPECT_NEAR(ui::FontSize(accept), 7.5, 0.01);
  // Text box 0.89 x 5020 wide; Accept at 5020 / 2 - 1.2 x 1335, Don't accept at
  // 5020 / 2 + 0.2 x 1335, both 0.78 x 4300 down (twips, to the pixel).
  EXPECT_NEAR(ui::Width(text), 0.89 * 5020, 15);
  EXPECT_NEAR(ui::Left(accept), 5020 / 2.0 - 1.2 * 1335, 15);
  EXPECT_NEAR(ui::Left(decline), 5020 / 2.0 + 0.2 * 1335, 15);
  EXPECT_NEAR(ui::Top(accept), 0.78 * 4300, 15);
  accept->Press();
  QApplication::processEvents();
  EXPECT_FALSE(dialog != nullptr && dialog->isVisible());
  EXPECT_TRUE(Control("frm_analysis")->isVisible());
  EXPECT_TRUE(w.isVisible());
}

TEST_F(FormMainTest, WarrantyDeclineEndsTheProgram) {
  FormMain& w = StartWindow(kDesignScreenWidth, kDesignScreenHeight, true);
  w.Warranty()->findChild<ui::CommandButton*>("Dialog_CancelButton")->Press();
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(Control("frm_analysis")->isVisible());
  EXPECT_TRUE(prompter_.asked().empty());
}

#ifdef FS_SCREENSHOTS  // built only into the screenshot programs (tools/screenshots)
// Pictures of both windows for a person to look at (written only when TIVEN_SHOT_DIR is set).
TEST_F(FormMainTest, Screenshots) {
  const char* dir = std::getenv("TIVEN_SHOT_DIR");
  ASSERT_NE(dir, nullptr) << "TIVEN_SHOT_DIR not set";
  const std::string d = dir;
  auto save = [&d](QWidget* w, const char* name) {
    w->grab().save(QString::fromStdString(d + "/" + name));
  };
  FormMain& w = StartWindow();
  save(&w, "tiven_main.png");
  Menu("mnu_sett")->SubMenu()->grab().save(QString::fromStdString(d + "/tiven_menu_settings.png"));
  Control("frm_analysis")->show();
  save(&w, "tiven_main_analysis.png");
  Click(Menu("mnu_about"));
  save(&w, "tiven_main_about.png");
  Press("cmd_about");
  Control("frm_analysis")->hide();
  Click(Menu("mnu_settings"));
  save(&w, "tiven_main_colours.png");
  Press("cmd_settings_cancel");
  for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) Control(name)->hide();
  for (const char* name : {"frm_SN", "frm_Hist", "frm_Cyc", "frm_DBox"}) Control(name)->show();
  save(&w, "tiven_main_quarters.png");
  for (const char* name : {"frm_SN", "frm_Hist", "frm_Cyc", "frm_DBox"}) Control(name)->hide();
  FormShow& show = w.Show();
  show.findChild<QWidget*>("frm_diag")->show();
  show.show();
  QApplication::processEvents();
  save(&show, "tiven_show.png");
  StartWindow(28800, 16200);
  save(window_.get(), "tiven_main_1080.png");
  StartWindow(kDesignScreenWidth, kDesignScreenHeight, true);
  save(window_->Warranty(), "tiven_warranty.png");
}
#endif  // FS_SCREENSHOTS

}  // namespace
}  // namespace tiven::shell
