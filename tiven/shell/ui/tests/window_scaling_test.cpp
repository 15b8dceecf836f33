// The main and secondary windows laid out at start-up on three screens: one that gives the
// main window its design size (factors 1), one that gives it 1.25 times that (x = y = 1.25,
// font 0.9 x 1.25 = 1.125) and one that gives it 0.8 times (x = y = font = 0.8). The controls
// of the table stand where the arrangement and the scaling routines put them, within a pixel.
// With TIVEN_SHOT_DIR set, each size is also saved as a picture for looking at.
#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "common/testing/gui/gui_support.h"
#include "platform/runtime/chooser.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/twips.h"
#include "tiven/app/program_windows.h"
#include "tiven/diagrams/ui/quarter_windows.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/state.h"

namespace tiven::shell {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;

struct Size {
  const char* name;
  float screenWidth, screenHeight;  // twips
  float x, font;                    // x = y
};
// 12500 x 9375: 0.96 of it is 12000 x 9000. 16500 x 12375: 1.375 design heights high, so
// the window is 12375 / 1.1 = 11250 high and 15000 wide. 10000 x 7500: 9600 x 7200.
const Size kSizes[] = {{"design", 12500, 9375, 1.0f, 1.0f},
                       {"1.25", 16500, 12375, 1.25f, 1.125f},
                       {"0.8", 10000, 7500, 0.8f, 0.8f}};

// A control, its design value and what the layout makes of each property (as in the layout
// tests): "x", "y", "f" times that factor, "1" as designed, "y<" times y only below 1, "c"
// centred on the client width by the banner rule, "a..." the arrangement's Left (W the
// Analysis Options panel's width 8980 x, plus N x).
struct Row {
  const char* name;
  double left, top, width, height, font;
  const char* rule;
};

double Expected(const std::string& w, double design, double x) {
  if (w == "x" || w == "y" || w == "f") return design * x;
  if (w == "y<") return x < 1 ? design * x : design;
  if (w == "aw") return 8980 * x / 2 + design * x;  // W / 2 + N x
  if (w == "dw") return 7500 * x / 2 + design * x;  // Data Services: W / 2 + N x
  return design;
}

class WindowScalingTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::common::testing::FreshWorkFolder("tiven_window_scaling_");
  }
  void TearDown() override {
    window_.reset();
    fs::remove_all(folder_);
  }
  FormMain& StartWindow(const Size& s) {
    window_.reset();
    state_ = std::make_unique<State>();
    FormMainOptions options;
    options.screenWidthTwips = s.screenWidth;
    options.screenHeightTwips = s.screenHeight;
    options.settingsFile = folder_ / kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    program_ = app::ComposeProgram(*state_, prompter_, chooser_, options);
    app::FinishStart(program_);
    QApplication::processEvents();
    return *window_;
  }

  fs::path folder_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  std::unique_ptr<State> state_;
  app::Program program_;
  std::unique_ptr<FormMain>& window_ = program_.main;
};

void ExpectPlaced(QWidget* w, const Row& r, const Size& s) {
  ASSERT_NE(w, nullptr) << r.name;
  std::string rule[5];
  std::istringstream words(r.rule);
  for (auto& word : rule) words >> word;
  const double x = s.x, font = s.font;
  const std::string where = std::string(r.name) + " at " + s.name;
  const double pixel = ui::kTwipsPerPixel;
  EXPECT_NEAR(ui::PixelsToTwips(w->x()), Expected(rule[0], r.left, x), pixel) << where;
  EXPECT_NEAR(ui::PixelsToTwips(w->y()), Expected(rule[1], r.top, x), pixel) << where;
  EXPECT_NEAR(ui::PixelsToTwips(w->width()), Expected(rule[2], r.width, x), pixel) << where;
  EXPECT_NEAR(ui::PixelsToTwips(w->height()), Expected(rule[3], r.height, x), pixel) << where;
  EXPECT_NEAR(ui::FontSize(w), Expected(rule[4], r.font, font), 1e-4) << where;
}

TEST_F(WindowScalingTest, ControlsAtThreeWindowSizes) {
  const Row main[] = {
      // Analysis Options: a group's option, the prompt and Cancel placed by the panel width.
      {"chk_single", 180, 330, 1515, 255, 8.25, "x y x y f"},
      {"Select_anal_option", -2500, 3840, 4935, 255, 8.25, "aw y x y f"},
      {"cmd_analysis_cancel", 750, 4320, 1095, 375, 8.25, "aw y x y f"},
      {"Cmd_analysis_Next", -1850, 4320, 1095, 375, 8.25, "aw y x y f"},
      // Data Services' buttons by its width.
      {"cmd_data_do", -550, 4080, 1095, 375, 8.25, "dw y x y f"},
      // Loading Database: a label and a button.
      {"Label8(0)", 360, 1680, 1935, 255, 8.25, "x y x y f"},
      {"Cmd_Load_Db_OK", 4537, 5400, 1095, 375, 8.25, "x y x y f"},
      {"importHistoryButton", 4867, 345, 1965, 375, 8.25, "x y x y f"},
      // The sample-size box: lower only on the smaller window.
      {"No_simult", 2520, 1680, 735, 315, 9, "x y x y< f"},
      // About texts and its button; a colour label.
      {"info_about(0)", 240, 360, 4815, 495, 9.75, "x y x y f"},
      {"cmd_about", 2102, 3600, 1095, 375, 8.25, "x y x y f"},
      {"Graphics(1)", 75, 270, 840, 675, 8.25, "x y x y f"},
      // Control Output: a destination and OK.
      {"chk_CO_File", 240, 1620, 1700, 300, 8.25, "x y x y f"},
      {"cmd_CO_OK", 2160, 600, 1095, 375, 8.25, "x y x y f"},
  };
  for (const Size& s : kSizes) {
    FormMain& w = StartWindow(s);
    ASSERT_FLOAT_EQ(state_->display.horizontalFactor, s.x) << s.name;
    ASSERT_FLOAT_EQ(state_->display.verticalFactor, s.x) << s.name;
    ASSERT_FLOAT_EQ(state_->display.fontFactor, s.font) << s.name;
    for (const Row& r : main) {
      ExpectPlaced(w.findChild<QWidget*>(r.name), r, s);
    }
    // Caption fonts: the panel frames by the frame routine, the quarter windows by the
    // arrangement (9 points times the font factor, once).
    EXPECT_NEAR(ui::FontSize(w.findChild<QWidget*>("frm_analysis")), 8.25 * s.font, 1e-4);
    EXPECT_NEAR(ui::FontSize(w.findChild<QWidget*>("frm_anal_target")), 8.25 * s.font, 1e-4);
    EXPECT_NEAR(ui::FontSize(w.findChild<QWidget*>("frm_SN")), 9 * s.font, 1e-4);
    // The banner: 48 points times the font factor, 6000 x wide, centred.
    QWidget* banner = w.findChild<QWidget*>("Label1");
    EXPECT_NEAR(ui::FontSize(banner), 48 * s.font, 1e-4) << s.name;
    EXPECT_NEAR(ui::PixelsToTwips(banner->width()), 6000 * s.x, 15) << s.name;
    EXPECT_NEAR(banner->x() + banner->width() / 2.0, w.centralWidget()->width() / 2.0, 1);
    // The secondary window: its Cancel button scaled on its load.
    FormShow& show = w.Show();
    ExpectPlaced(show.findChild<QWidget*>("cmd_cancel"),
                 {"cmd_cancel", 10560, 8220, 1095, 375, 8.25, "x y x y f"}, s);
    EXPECT_NEAR(ui::FontSize(show.findChild<QWidget*>("frm_diag")), 8.25 * s.font, 1e-4);
    EXPECT_NEAR(show.Layout().controls["Life_inf"].fontSize, s.x == 1 ? 9.6 : 10 * s.font, 1e-4);
    // The infinite-life notice: a hidden label of the master-curve picture, white on dark
    // blue, its text centred; 10 points times the font factor off the design size, its Left,
    // Top and Height scaled, its Width as designed.
    auto* notice = show.findChild<ui::Label*>("Life_inf");
    ASSERT_NE(notice, nullptr) << s.name;
    EXPECT_EQ(notice->parentWidget()->objectName(), "pic_master");
    EXPECT_EQ(notice->text(), "Fatigue Life  =  Infinite...");
    EXPECT_FALSE(notice->isVisibleTo(&show));
    EXPECT_TRUE(notice->font().bold());
    EXPECT_EQ(notice->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(notice->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(notice->palette().color(QPalette::Window), QColor(0, 0, 128));
    ExpectPlaced(notice,
                 {"Life_inf", 1200, 1920, 3255, 255, s.x == 1 ? 9.6 : 10.0, "x y 1 y f"}, s);

    if (const char* dir = std::getenv("TIVEN_SHOT_DIR")) {
      const std::string d = std::string(dir) + "/tiven_scaled_" + s.name;
      w.menus().Item("mnu_target")->action()->trigger();  // the panel places its groups
      w.grab().save(QString::fromStdString(d + "_analysis.png"));
      w.findChild<QWidget*>("frm_analysis")->hide();
      w.findChild<QWidget*>("frm_Load_Dbase")->show();
      w.grab().save(QString::fromStdString(d + "_loading.png"));
      w.findChild<QWidget*>("frm_Load_Dbase")->hide();
      w.grab().save(QString::fromStdString(d + "_start.png"));
      for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
        w.findChild<QWidget*>(name)->hide();
      }
      diagrams::ui::ShowInputWindows(w, *state_);
      diagrams::ui::ShowLoadingWindow(w, *state_);
      QApplication::processEvents();
      w.grab().save(QString::fromStdString(d + "_inputs.png"));
      show.setGeometry(w.geometry());  // as the views open it
      show.findChild<QWidget*>("frm_diag")->show();
      show.findChild<QWidget*>("frm_master")->show();
      notice->show();
      show.show();
      QApplication::processEvents();
      show.grab().save(QString::fromStdString(d + "_show.png"));
      show.hide();
    }
  }
}

}  // namespace
}  // namespace tiven::shell
