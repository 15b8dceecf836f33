// The panels built around the start-up, as the program builds them (the MCS Options panel
// before it, the database windows after it), laid out on three screens: the main window at its
// design size (factors 1), at 1.25 times it (font factor 1.125) and at 0.8 times it (font 0.8).
// The controls stand where the scaling routines put them, within a pixel. With TIVEN_SHOT_DIR
// set, each panel is saved as a picture at each size for looking at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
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
#include "tiven/databases/ui/database_windows.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/state.h"

namespace tiven::databases::ui {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

struct Size {
  const char* name;
  float screenWidth, screenHeight;  // twips, giving 12000 x 9000, 15000 x 11250, 9600 x 7200
  float x, font;                    // x = y
};
const Size kSizes[] = {{"design", 12500, 9375, 1.0f, 1.0f},
                       {"1.25", 16500, 12375, 1.25f, 1.125f},
                       {"0.8", 10000, 7500, 0.8f, 0.8f}};

// Design value of a control and the factor of each property: "x", "y", "f" times that
// factor, "1" as designed, "y<" times y only below 1.
struct Row {
  const char* name;
  double left, top, width, height, font;
  const char* rule;
};

double Expected(const std::string& w, double design, double factor) {
  if (w == "1") return design;
  if (w == "y<") return factor < 1 ? design * factor : design;
  return design * factor;
}

class ScaledPanelsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("tiven_scaled_panels_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ::common::testing::CopyExamples(TIVEN_EXAMPLES_DIR, folder_, {"tiven.dat"});
  }
  void TearDown() override {
    window_.reset();
    fs::remove_all(folder_);
  }
  shell::FormMain& Start(const Size& s) {
    window_.reset();
    state_ = std::make_unique<State>();
    shell::FormMainOptions options;
    options.screenWidthTwips = s.screenWidth;
    options.screenHeightTwips = s.screenHeight;
    options.settingsFile = folder_ / shell::kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    program_ = app::ComposeProgram(*state_, prompter_, chooser_, options);
    app::FinishStart(program_);
    windows_ = program_.windows->databases;
    QApplication::processEvents();
    return *window_;
  }

  fs::path folder_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  std::unique_ptr<State> state_;
  app::Program program_;
  std::unique_ptr<shell::FormMain>& window_ = program_.main;
  DatabaseWindows* windows_ = nullptr;
};

void ExpectPlaced(QWidget* c, const Row& r, const Size& s) {
  ASSERT_NE(c, nullptr) << r.name;
  std::istringstream words(r.rule);
  std::string rule[5];
  for (auto& word : rule) words >> word;
  const std::string where = std::string(r.name) + " at " + s.name;
  const double pixel = pui::kTwipsPerPixel;
  EXPECT_NEAR(pui::PixelsToTwips(c->x()), Expected(rule[0], r.left, s.x), pixel) << where;
  EXPECT_NEAR(pui::PixelsToTwips(c->y()), Expected(rule[1], r.top, s.x), pixel) << where;
  EXPECT_NEAR(pui::PixelsToTwips(c->width()), Expected(rule[2], r.width, s.x), pixel) << where;
  EXPECT_NEAR(pui::PixelsToTwips(c->height()), Expected(rule[3], r.height, s.x), pixel)
      << where;
  EXPECT_NEAR(pui::FontSize(c), Expected(rule[4], r.font, s.font), 1e-4) << where;
}

TEST_F(ScaledPanelsTest, McsOptionsAndDatabasePanelsAtThreeSizes) {
  const Row rows[] = {
      // MCS Options: the options and the sample size keep their heights above the design
      // size; the box is made lower below it.
      {"chk_StartNo(0)", 840, 480, 2535, 330, 9, "x y x 1 f"},
      {"chk_StartNo(2)", 840, 240, 2415, 330, 9, "x y x 1 f"},
      {"No_simul", 840, 1680, 1296, 216, 9, "x y x 1 f"},
      {"No_simult", 2520, 1680, 735, 315, 9, "x y x y< f"},
      {"cmd_MCS_opt(1)", 2180, 2490, 1400, 375, 8.25, "x y x y f"},
      // Material Database: the top cell of a column, a cell below it, a caption, a button.
      {"Text2(0)", 3000, 720, 1040, 315, 8.25, "x y x y f"},
      {"Text5(3)", 6270, 1890, 1040, 315, 8.25, "x y x y f"},
      {"Label23", 120, 1140, 1800, 250, 8.25, "x y x y f"},
      {"cmd_fatigue_Db_Test", 4785, 5160, 1095, 375, 8.25, "x y x y f"},
      // Data Services: an action, the folder list, the drive list (height from its font).
      {"chk_Edit_Dbase", 240, 1320, 2055, 255, 8.25, "x y x y f"},
      {"Dir1", 120, 780, 2295, 1635, 8.25, "x y x y f"},
      {"Drive1", 120, 360, 2295, 315, 8.25, "x y x 1 f"},
      // The password panel over the material grid, and its box and button in it.
      {"frm_Paswd", 3240, 1800, 3255, 1335, 8.25, "x y x y f"},
      {"txt_passwd", 360, 480, 1575, 315, 8.25, "x y x y f"},
      {"cmd_passwd", 2040, 450, 1095, 375, 8.25, "x y x y f"},
  };
  for (const Size& s : kSizes) {
    shell::FormMain& w = Start(s);
    ASSERT_FLOAT_EQ(state_->display.horizontalFactor, s.x) << s.name;
    ASSERT_FLOAT_EQ(state_->display.fontFactor, s.font) << s.name;
    for (const Row& r : rows) ExpectPlaced(w.findChild<QWidget*>(r.name), r, s);
    if (const char* dir = std::getenv("TIVEN_SHOT_DIR")) {
      const std::string d = std::string(dir) + "/tiven_scaled_" + s.name;
      for (const char* panel : {"Frm_MCS_opt", "frm_data_serv", "frm_Fatigue_Dbase"}) {
        QWidget* p = w.findChild<QWidget*>(panel);
        p->show();
        p->raise();
        QApplication::processEvents();
        w.grab().save(QString::fromStdString(d + "_" + panel + ".png"));
        p->hide();
      }
      // The password panel over the material database, where the layout puts it.
      QWidget* materials = w.findChild<QWidget*>("frm_Fatigue_Dbase");
      QWidget* password = w.findChild<QWidget*>("frm_Paswd");
      materials->show();
      password->show();
      password->raise();
      QApplication::processEvents();
      w.grab().save(QString::fromStdString(d + "_frm_Paswd.png"));
      password->hide();
      materials->hide();
    }
  }
}

// The test-data editor of the secondary window, built when first opened: off the design size
// its controls take the scaling of that window. The header boxes are made lower only, and each
// grid box is as tall as its row number (336 twips at design, the boxes 330); at the design size
// the editor keeps its own design.
TEST_F(ScaledPanelsTest, TestDataEditorTakesTheSecondaryWindowsScaling) {
  const Row scaled[] = {
      {"txt_Name", 2300, 300, 1100, 315, 8.25, "x y x y< f"},
      {"txt_points(2)", 2300, 1380, 1100, 315, 8.25, "x y x y< f"},
      {"txt_CLOs(0)", 1400, 2220, 760, 336, 8.25, "x y x y f"},
      {"txt_CLOn(9)", 2180, 5190, 980, 336, 8.25, "x y x y f"},
      {"lbl_CLOn(4)", 160, 1 * 2220 + 4 * 330 + 30, 380, 336, 8.25, "x y x y f"},
      {"scroll_CLO", 3180, 2220, 255, 3300, 8.25, "x y x y 1"},
  };
  for (const Size& s : kSizes) {
    shell::FormMain& w = Start(s);
    windows_->testDataEditor();
    QWidget* frame = w.Show().findChild<QWidget*>("frm_diag2");
    ASSERT_NE(frame, nullptr);
    if (const char* dir = std::getenv("TIVEN_SHOT_DIR")) {
      pui::Move(frame, 0, 0, 3600 * s.x, 7000 * s.x);
      frame->show();
      for (QWidget* c : frame->findChildren<QWidget*>()) c->show();
      frame->grab().save(QString::fromStdString(std::string(dir) + "/tiven_scaled_" + s.name +
                                                "_frm_diag2.png"));
    }
    if (s.x == 1.0f) {
      // Its own design: the grid boxes 315 twips high.
      EXPECT_EQ(pui::PixelsToTwips(frame->findChild<QWidget*>("txt_CLOs(0)")->height()), 315);
      continue;
    }
    for (const Row& r : scaled) ExpectPlaced(frame->findChild<QWidget*>(r.name), r, s);
  }
}

// The random-variable panel of the secondary window places its controls itself each time it
// opens; what stays of the window's scaling are the fonts and the sizes of its buttons.
TEST_F(ScaledPanelsTest, RandomVariablePanelKeepsTheScaledFontsAndButtons) {
  for (const Size& s : kSizes) {
    shell::FormMain& w = Start(s);
    shell::FormShow& show = w.Show();
    for (const char* name : {"chk_distr(3)", "chk_corr", "Distr_Var", "Distr_Type(0)",
                             "Distr_par(4)", "txt_distr(1)", "frm_rand"}) {
      EXPECT_NEAR(pui::FontSize(show.findChild<QWidget*>(name)), 8.25 * s.font, 1e-4)
          << name << " at " << s.name;
    }
    QWidget* draw = show.findChild<QWidget*>("cmd_draw");
    EXPECT_NEAR(pui::PixelsToTwips(draw->width()), 1095 * s.x, pui::kTwipsPerPixel) << s.name;
    EXPECT_NEAR(pui::PixelsToTwips(draw->height()), 375 * s.x, pui::kTwipsPerPixel) << s.name;
    EXPECT_NEAR(pui::FontSize(draw), 8.25 * s.font, 1e-4) << s.name;
  }
}

}  // namespace
}  // namespace tiven::databases::ui
