// The placement of the main window's panels and of the warranty dialog, at the design size and
// on a 1920 x 1080 screen (factors 1.5, font 1.25), against values worked out from the rules.
#include "tiven/layout/main_window_layout.h"

#include <gtest/gtest.h>

#include <set>

namespace tiven::layout {
namespace {

struct Expected {
  const char* name;
  double left, top, width, height;
};

void ExpectPlaces(const LayoutModel& m, const std::vector<Expected>& rows) {
  for (const Expected& e : rows) {
    const ControlGeometry& g = m[e.name];
    EXPECT_NEAR(g.left, e.left, 0.01) << e.name;
    EXPECT_NEAR(g.top, e.top, 0.01) << e.name;
    EXPECT_NEAR(g.width, e.width, 0.01) << e.name;
    EXPECT_NEAR(g.height, e.height, 0.01) << e.name;
  }
}

// x = y = 1: the panels take their working sizes, the groups keep their design sizes.
TEST(ArrangeWindows, AtTheDesignSize) {
  LayoutModel m = MainWindowDesign();
  const ScaleFactors f = platform::runtime::ComputeScaleFactors(12000, 9000);
  ASSERT_EQ(f.font, 1.0f);
  const double sw = 11880, sh = 8370;
  ArrangeWindows(m, f, sw, sh, 12000, 9000);
  const double top = 0.14 * 8370;  // 1171.8
  ExpectPlaces(m, {
      {"frm_analysis", (11880 - 8650) / 2.0, top, 8980, 4895},
      {"frm_Fatigue_Dbase", (11880 - 9500) / 2.0, top, 9710, 5850},
      {"frm_Load_Dbase", (11880 - 7500) / 2.0, top, 7500, 6250},
      {"frm_data_serv", (11880 - 7500) / 2.0, top, 7500, 4695},
      {"frm_about", 11880 / 2.0 - 2768, top, 5300, 4215},
      {"frm_settings", 11880 / 2.0 - 2708, top, 5415, 4545},
      {"Frm_MCS_opt", (11880 - 4085) / 2.0, 2860, 4085, 3035},
      {"frm_CO", (12000 - 3492) / 2.0, 0.34 * 9000, 3492, 2292},
      // Groups: fixed Left, design sizes.
      {"frm_anal_target", 275, 480, 1815, 1245},
      {"frm_anal_parameter", 275, 1920, 1815, 1695},
      {"frm_Local", 6665, 480, 2055, 1125},
      {"frm_data_do", 7500 / 2.0 - 3010, 630, 3135, 2535},
      {"frm_data_path", 7500 / 2.0 + 395, 630, 2535, 2535},
      {"frm_set_graphics", 1320, 735, 2775, 1905},
      // The dialog and its text box at their design place.
      {"Dialog", 11880 / 2.0 - 2510, 2860, 5020, 4300},
      {"Dialog_Text", 240, 240, 0.89 * 5020, 0.64 * 4300},
      {"Dialog_OKButton", 5020 / 2.0 - 1.2 * 1335, 0.78 * 4300, 1335, 375},
      {"Dialog_CancelButton", 5020 / 2.0 + 0.2 * 1335, 0.78 * 4300, 1335, 375},
  });
  EXPECT_NEAR(m["Cmd_analysis_Next"].left, 8980 / 2.0 - 1850, 0.01);
  EXPECT_NEAR(m["Select_anal_option"].left, 8980 / 2.0 - 2500, 0.01);
  EXPECT_NEAR(m["Select_data_option"].left, 7500 / 2.0 - 2349, 0.01);
  EXPECT_NEAR(m["Select_settings_option"].left, (5415 - 3500) / 2.0, 0.01);
  EXPECT_NEAR(m["frm_SN"].fontSize, 9, 1e-6);
  EXPECT_NEAR(m["frm_HistSH"].fontSize, 8, 1e-6);
  EXPECT_NEAR(m["Dialog_Text"].fontSize, 7.5, 1e-6);
}

// A 1920 x 1080 screen: the window is 18000 x 13500, x = y = 1.5, font 1.25.
TEST(ArrangeWindows, OnAFullHdScreen) {
  const auto size = platform::runtime::MainWindowSize(28800, 16200);
  ASSERT_FLOAT_EQ(size.width, 18000);
  ASSERT_FLOAT_EQ(size.height, 13500);
  const ScaleFactors f = platform::runtime::ComputeScaleFactors(size.width, size.height);
  ASSERT_FLOAT_EQ(f.x, 1.5f);
  ASSERT_FLOAT_EQ(f.y, 1.5f);
  ASSERT_FLOAT_EQ(f.font, 1.25f);
  LayoutModel m = MainWindowDesign();
  const double sw = 17880, sh = 12870;  // inner size of that window
  ArrangeWindows(m, f, sw, sh, 18000, 13500);
  const double top = 0.14 * 12870 * 1.5;
  ExpectPlaces(m, {
      {"frm_analysis", (17880 - 8650 * 1.5) / 2, top, 8980 * 1.5, 4895 * 1.5},
      {"frm_Fatigue_Dbase", (17880 - 9500 * 1.5) / 2, top, 9710 * 1.5, 5850 * 1.5},
      {"frm_about", 17880 / 2.0 - 2768 * 1.5, top, 5300 * 1.5, 4215 * 1.5},
      {"frm_settings", 17880 / 2.0 - 2708 * 1.5, top, 5415 * 1.5, 4545 * 1.5},
      {"Frm_MCS_opt", (17880 - 4085 * 1.5) / 2, 2860 * 1.5, 4085 * 1.5, 3035 * 1.5},
      // Control Output: outer size, Top without a factor.
      {"frm_CO", (18000 - 3492 * 1.5) / 2, 0.34 * 13500, 3492 * 1.5, 2292 * 1.5},
      {"frm_anal_target", 275 * 1.5, 480 * 1.5, 1815 * 1.5, 1245 * 1.5},
      // The Parameter group is scaled only in width.
      {"frm_anal_parameter", 275 * 1.5, 1920, 1815 * 1.5, 1695},
      {"frm_Str_Life", 6665 * 1.5, 1800 * 1.5, 2055 * 1.5, 1850 * 1.5},
      {"frm_data_do", 7500 * 1.5 / 2 - 3010 * 1.5, 630 * 1.5, 3135 * 1.5, 2535 * 1.5},
      {"frm_set_graphics", 1320 * 1.5, 735 * 1.5, 2775 * 1.5, 1905 * 1.5},
      {"Dialog", 17880 / 2.0 - 2510 * 1.5, 2860 * 1.5, 5020 * 1.5, 4300 * 1.5},
      {"Dialog_Text", 240 * 1.5, 240 * 1.5, 0.89 * 5020 * 1.5, 0.64 * 4300 * 1.5},
      {"Dialog_OKButton", 5020 * 1.5 / 2 - 1.2 * 1335 * 1.5, 0.78 * 4300 * 1.5, 1335 * 1.5, 375},
  });
  EXPECT_NEAR(m["cmd_analysis_cancel"].left, 8980 * 1.5 / 2 + 750 * 1.5, 0.01);
  EXPECT_NEAR(m["cmd_data_next"].left, 7500 * 1.5 / 2 - 1850 * 1.5, 0.01);
  for (const char* name :
       {"frm_Dam", "frm_Distr", "frm_Hist", "frm_DBox", "frm_SN", "frm_Cyc", "frm_Spectr"}) {
    EXPECT_NEAR(m[name].fontSize, 9 * 1.25, 1e-5) << name;
  }
  for (const char* name : {"frm_DistrSH", "frm_HistSH", "frm_SpectrSH"}) {
    EXPECT_NEAR(m[name].fontSize, 8 * 1.25, 1e-5) << name;
  }
  EXPECT_NEAR(m["Frm_MCS_opt"].fontSize, 10 * 1.25, 1e-5);
  EXPECT_NEAR(m["Dialog_OKButton"].fontSize, 7.5 * 1.25, 1e-5);
  // The quarter windows are left to the scaling operations.
  EXPECT_EQ(m["frm_SN"].width, 5820);
}

// Every frame of the list has design values, and no name is listed twice.
TEST(MainWindowDesign, CoversEveryFrame) {
  const LayoutModel m = MainWindowDesign();
  std::set<std::string> names;
  for (const FrameInfo& f : MainWindowFrames()) {
    EXPECT_TRUE(m.Has(f.name)) << f.name;
    EXPECT_TRUE(names.insert(f.name).second) << f.name;
    if (!f.container.empty()) {
      EXPECT_TRUE(names.count(f.container)) << f.name;
    }
  }
}

}  // namespace
}  // namespace tiven::layout
