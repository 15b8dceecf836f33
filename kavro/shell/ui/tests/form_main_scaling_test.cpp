// The main window as the start-up lays it out on three screens: the design window, 1.25 times
// and 0.8 times it. The controls stand where the scaling of the layout puts them, worked out
// by hand from their design values.
#include "kavro/requests/testing/recording_requests.h"
#include "kavro/app/testing/main_window_alone.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "common/testing/gui/gui_support.h"
#include "kavro/inputs/ui/loading_windows.h"
#include "kavro/layout/main_window_layout.h"
#include "kavro/shell/startup.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/chooser.h"
#include "platform/ui/controls.h"

namespace kavro::shell {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

// Screens that give main windows of 12000 x 9000, 15000 x 11250 and 9600 x 7200 twips.
struct Screen {
  const char* what;
  float width, height;
};
constexpr Screen kDesign{"design", 12500, 9375};
constexpr Screen kBig{"1.25", 16500, 12375};
constexpr Screen kSmall{"0.8", 10000, 7500};

class FormMainScalingTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::common::testing::FreshWorkFolder("kavro_form_main_scaling_");
  }
  void TearDown() override {
    window_.reset();
    fs::remove_all(folder_);
  }
  FormMain& Start(const Screen& screen) {
    window_.reset();
    state_ = std::make_unique<State>();
    FormMainOptions options;
    options.screenWidthTwips = screen.width;
    options.screenHeightTwips = screen.height;
    options.settingsFile = folder_ / kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    panelRequests_ = std::make_unique<app::testing::MainWindowAloneRequests>(
        *state_, prompter_, programWindows_);
    window_ =
        app::testing::MakeMainWindowAlone(*state_, prompter_, chooser_, *panelRequests_, options);
    window_->Start();
    QApplication::processEvents();
    return *window_;
  }
  QWidget* Control(const std::string& name) {
    return window_->findChild<QWidget*>(QString::fromStdString(name));
  }

  fs::path folder_;
  std::unique_ptr<State> state_;
  platform::runtime::ScriptedPrompter prompter_;
  platform::runtime::ScriptedChooser chooser_;
  requests::testing::RecordingRequests programWindows_;  // the windows around the main window
  // The main window's requests, the windows around it answered by programWindows_.
  std::unique_ptr<app::testing::MainWindowAloneRequests> panelRequests_;
  std::unique_ptr<FormMain> window_;
};

struct Values {
  double left, top, width, height, font;
};
struct Row {
  const char* name;
  Values design, big, small;
};

// One control of each kind of write list, in its place in the real window (whole pixels of
// 15 twips). At 1.25 the font-size property 8.25 x 1.125 is 9.28125, a font object keeps
// 9.2812.
TEST_F(FormMainScalingTest, ControlsStandWhereTheScalingPutsThem) {
  const Row rows[] = {
      {"No_simult", {2160, 480, 1200, 285, 8.25}, {2700, 600, 1500, 285, 9.28125},
       {1728, 384, 960, 228, 6.6}},
      {"txt_wrt", {2160, 480, 1200, 285, 8.25}, {2700, 600, 1500, 285, 9.2812},
       {1728, 384, 960, 228, 6.6}},
      {"Label40", {240, 510, 1875, 255, 8.25}, {300, 637.5, 2343.75, 318.75, 9.28125},
       {192, 408, 1500, 204, 6.6}},
      {"cmd_wrt(0)", {600, 1320, 1095, 375, 8.25}, {750, 1650, 1368.75, 468.75, 9.28125},
       {480, 1056, 876, 300, 6.6}},
      {"Text9(5)", {8250, 3030, 1050, 300, 8.25}, {10312.5, 3787.5, 1312.5, 375, 9.2812},
       {6600, 2424, 840, 240, 6.6}},
      {"Graphics(6)", {1725, 1695, 1455, 1095, 8.25},
       {2156.25, 2118.75, 1818.75, 1368.75, 9.2812}, {1380, 1356, 1164, 876, 6.6}},
      {"Cmd_Load_Db_Show", {3202, 5400, 1095, 375, 8.25},
       {4002.5, 6750, 1368.75, 468.75, 9.2812}, {2561.6, 4320, 876, 300, 6.6}},
      {"cmd_analysis_next", {2925, 4560, 1095, 375, 8.25},
       {3656.25, 5700, 1368.75, 468.75, 9.2812}, {2340, 3648, 876, 300, 6.6}},
      {"chk_law(4)", {120, 1320, 2060, 255, 8.25}, {150, 1650, 2575, 318.75, 9.2812},
       {96, 1056, 1648, 204, 6.6}},
      {"select_option(0)", {240, 360, 4935, 255, 8.25}, {300, 450, 6168.75, 318.75, 9.2812},
       {192, 288, 3948, 204, 6.6}},
      {"Dir1", {120, 720, 2655, 1815, 8.25}, {150, 900, 3318.75, 2268.75, 9.2812},
       {96, 576, 2124, 1452, 6.6}},
      {"cmd_geom_done", {3960, 3960, 1095, 375, 8.25}, {4950, 4950, 1368.75, 468.75, 9.2812},
       {3168, 3168, 876, 300, 6.6}},
  };
  for (const Screen* screen : {&kDesign, &kBig, &kSmall}) {
    Start(*screen);
    for (const Row& r : rows) {
      const Values& v = screen == &kDesign ? r.design : screen == &kBig ? r.big : r.small;
      QWidget* c = Control(r.name);
      ASSERT_NE(c, nullptr) << r.name;
      EXPECT_EQ(c->x(), ui::TwipsToPixels(v.left)) << r.name << " at " << screen->what;
      EXPECT_EQ(c->y(), ui::TwipsToPixels(v.top)) << r.name << " at " << screen->what;
      EXPECT_EQ(c->width(), ui::TwipsToPixels(v.width)) << r.name << " at " << screen->what;
      EXPECT_EQ(c->height(), ui::TwipsToPixels(v.height)) << r.name << " at " << screen->what;
      EXPECT_NEAR(ui::FontSize(c), v.font, 1e-5) << r.name << " at " << screen->what;
    }
    // A panel's caption font: 8.25 by the font factor.
    EXPECT_NEAR(ui::FontSize(Control("frm_analysis")),
                screen == &kDesign ? 8.25 : screen == &kBig ? 9.28125 : 6.6, 1e-5);
  }
}

// On every screen, the small one included, every control of a panel lies inside the frame
// that holds it, so that it can be seen and reached (a pixel or two of a border may be cut).
TEST_F(FormMainScalingTest, EveryPanelControlLiesInsideItsFrame) {
  const platform::runtime::LayoutModel model = layout::MainWindowDesign();
  // Placed when their window draws or their panel opens: the contents of the quarter windows,
  // the references box and its markers, the groups of Data Services.
  const std::set<QString> placedLater{"frm_dN",   "frm_Cyc",  "frm_Spectr", "frm_Distr",
                                      "frm_Hist", "frm_CLO",  "frm_Geom",   "frm_DBox",
                                      "frm_data_serv"};
  for (const Screen* screen : {&kDesign, &kBig, &kSmall}) {
    FormMain& w = Start(*screen);
    int checked = 0;
    for (const auto& [name, g] : model.controls()) {
      QWidget* c = Control(name);
      if (c == nullptr || c->parentWidget() == nullptr || c == w.centralWidget()) continue;
      const QString parent = c->parentWidget()->objectName();
      if (placedLater.count(parent) != 0 || parent.startsWith("Pic_") ||
          parent.startsWith("pic_") || name == "refer_txt" || name.rfind("refer_pic", 0) == 0) {
        continue;
      }
      const QRect inside = c->parentWidget()->rect().adjusted(-2, -2, 2, 2);
      EXPECT_TRUE(inside.contains(c->geometry()))
          << name << " in " << parent.toStdString() << " at " << screen->what;
      ++checked;
    }
    EXPECT_GT(checked, 150);
  }
}

// The secondary window loads with its controls fitted to the screen, from their design values
// at every load: the result list (120, 480, 11400 x 7400 at design; the whole rule) and the
// geometry tag (9000, 480, 600 x 240; Top, Left and font only), fonts 8.25 points.
TEST_F(FormMainScalingTest, SecondaryWindowLoadsFittedToTheScreen) {
  const struct {
    const Screen* screen;
    Values list, tag;
  } cases[] = {
      {&kDesign, {120, 480, 11400, 7400, 8.25}, {9000, 480, 600, 240, 8.25}},
      {&kBig, {150, 600, 14250, 9250, 9.28125}, {11250, 600, 600, 240, 9.28125}},
      {&kSmall, {96, 384, 9120, 5920, 6.6}, {7200, 384, 600, 240, 6.6}},
  };
  for (const auto& c : cases) {
    FormMain& w = Start(*c.screen);
    FormShow& show = w.Show();
    for (int load = 1; load <= 2; ++load) {
      const struct {
        const char* name;
        const Values& v;
      } controls[] = {{"List1", c.list}, {"geom_distr", c.tag}};
      for (const auto& [name, v] : controls) {
        QWidget* control = show.findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name;
        const std::string at = std::string(name) + " at " + c.screen->what + ", load " +
                               std::to_string(load);
        EXPECT_EQ(control->x(), ui::TwipsToPixels(v.left)) << at;
        EXPECT_EQ(control->y(), ui::TwipsToPixels(v.top)) << at;
        EXPECT_EQ(control->width(), ui::TwipsToPixels(v.width)) << at;
        EXPECT_EQ(control->height(), ui::TwipsToPixels(v.height)) << at;
        EXPECT_NEAR(ui::FontSize(control), v.font, 1e-5) << at;
      }
      // Unloaded and loaded again: the same places, not scaled a second time.
      show.Unload();
      show.EnsureLoaded();
    }
  }
}

// The four loading windows fill the top-right quarter as the material windows fill the
// top-left one, on every screen: the frame half the inner width and height of the window at
// the middle, 10 twips down; the picture 0.96 of the frame wide and 0.92 high, 0.02 of the
// width in and 0.07 of the height down (divided by the vertical factor 1, 1.25 or 0.8).
TEST_F(FormMainScalingTest, LoadingWindowsFillTheirQuarter) {
  const struct {
    const Screen* screen;
    double verticalFactor;
  } cases[] = {{&kDesign, 1.0}, {&kBig, 1.25}, {&kSmall, 0.8}};
  const struct {
    const char* frame;
    const char* picture;
    void (inputs::LoadingWindows::*draw)();
  } windows[] = {{"frm_Spectr", "Pic_Spectr", &inputs::LoadingWindows::DrawSpectrum},
                 {"frm_Distr", "Pic_Distr", &inputs::LoadingWindows::DrawDistribution},
                 {"frm_Hist", "Pic_Hist", &inputs::LoadingWindows::DrawHistory},
                 {"frm_CLO", "Pic_CLO", &inputs::LoadingWindows::DrawCrackLoading}};
  for (const auto& c : cases) {
    FormMain& w = Start(*c.screen);
    const double sw = ui::PixelsToTwips(w.centralWidget()->width());
    const double sh = ui::PixelsToTwips(w.centralWidget()->height());
    for (const auto& win : windows) {
      (w.Panels().loadingWindows->*win.draw)();
      QWidget* frame = Control(win.frame);
      QWidget* picture = Control(win.picture);
      ASSERT_NE(frame, nullptr);
      ASSERT_NE(picture, nullptr);
      const std::string at = std::string(win.picture) + " at " + c.screen->what;
      EXPECT_NEAR(frame->x(), ui::TwipsToPixels(sw / 2), 1) << at;
      EXPECT_NEAR(frame->y(), ui::TwipsToPixels(10), 1) << at;
      EXPECT_NEAR(frame->width(), ui::TwipsToPixels(sw / 2), 1) << at;
      EXPECT_NEAR(frame->height(), ui::TwipsToPixels(sh / 2), 1) << at;
      const double fw = ui::PixelsToTwips(frame->width());
      const double fh = ui::PixelsToTwips(frame->height());
      EXPECT_NEAR(picture->x(), ui::TwipsToPixels(0.02 * fw), 1) << at;
      EXPECT_NEAR(picture->y(), ui::TwipsToPixels(0.07 * fh / c.verticalFactor), 1) << at;
      EXPECT_NEAR(picture->width(), ui::TwipsToPixels(0.96 * fw), 1) << at;
      EXPECT_NEAR(picture->height(), ui::TwipsToPixels(0.92 * fh), 1) << at;
      // The picture ends 0.02 of the frame's width short of the frame's right edge, so that
      // its right-hand end (the CYCLES axis) is seen (at 0.8 its foot may pass the frame's
      // lower edge by 0.0075 of the height: 0.07 / 0.8 + 0.92).
      EXPECT_LE(picture->geometry().right(), frame->rect().right()) << at;
    }
  }
}

#ifdef FS_SCREENSHOTS  // built only into the screenshot programs (tools/screenshots)
// Pictures of the main window and its panels at each size, for a person to look at (written
// only when KAVRO_SHOT_DIR is set).
TEST_F(FormMainScalingTest, Screenshots) {
  const char* dir = std::getenv("KAVRO_SHOT_DIR");
  ASSERT_NE(dir, nullptr) << "KAVRO_SHOT_DIR not set";
  for (const Screen* screen : {&kDesign, &kBig, &kSmall}) {
    FormMain& w = Start(*screen);
    const std::string prefix = std::string(dir) + "/kavro_scaled_" + screen->what + "_";
    w.grab().save(QString::fromStdString(prefix + "start.png"));
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) Control(name)->hide();
    for (const char* panel : {"frm_analysis", "frm_Load_Dbase", "frm_Fatigue_Dbase",
                              "frm_data_serv", "frm_geometry", "frm_settings", "Frm_MCS_opt",
                              "frm_wrt_freq"}) {
      QWidget* p = Control(panel);
      p->show();
      p->raise();
      QApplication::processEvents();
      w.grab().save(QString::fromStdString(prefix + panel + ".png"));
      p->hide();
    }
  }
}
#endif  // FS_SCREENSHOTS

}  // namespace
}  // namespace kavro::shell
