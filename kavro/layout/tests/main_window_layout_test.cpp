#include "kavro/layout/main_window_layout.h"

#include <gtest/gtest.h>

#include "kavro/layout/screen_scale.h"

namespace kavro::layout {
namespace {

// Window size on the screen: 0.96 of the screen at 4:3, with the corrections for tall screens.
TEST(ScreenScale, MainWindowSize) {
  const struct {
    float sw, sh, w, h;
    const char* what;
  } cases[] = {
      // Exact 4:3 below 1.3 design heights: 0.96 of both.
      {12000, 9000, 11520, 8640, "4:3"},
      // Wide screen (16:9) 1.8 design heights high: SH / 1.2 at 4:3.
      {28800, 16200, 18000, 13500, "wide, q = 1.8"},
      // Narrow screen (5:4) about 1.7 design heights high: SH / 1.2 at 4:3.
      {19200, 15360, 17066.666f, 12800, "narrow, q = 1.71"},
      // Exactly 1.5 design heights: the second correction, SH / 1.1.
      {18000, 13500, 16363.636f, 12272.727f, "q = 1.5"},
      // Exactly 1.3 design heights: no correction.
      {15600, 11700, 14976, 11232, "q = 1.3"},
      // The screen that gives the design window.
      {12500, 9375, 12000, 9000, "design"},
  };
  for (const auto& c : cases) {
    const WindowSize s = MainWindowSize(c.sw, c.sh);
    EXPECT_NEAR(s.width, c.w, 0.01) << c.what;
    EXPECT_NEAR(s.height, c.h, 0.01) << c.what;
  }
}

TEST(ScreenScale, FontFactor) {
  const struct {
    float x, font;
  } cases[] = {{0.8f, 0.8f},   {1.0f, 1.0f},   {1.05f, 0.945f}, {1.2f, 1.08f},
               {1.3f, 1.17f},  {1.4f, 1.26f},  {1.41f, 1.25f},  {1.5f, 1.25f},
               {2.0f, 1.25f}};
  for (const auto& c : cases) {
    const ScaleFactors f = ComputeScaleFactors(c.x * 12000, 9000);
    EXPECT_NEAR(f.font, c.font, 1e-6) << c.x;
    EXPECT_EQ(f.y, 1.0f);
  }
  // With either factor exactly 1 the controls keep their design values.
  EXPECT_FALSE(ScalesControls(ComputeScaleFactors(12000, 9500)));
  EXPECT_FALSE(ScalesControls(ComputeScaleFactors(13000, 9000)));
  EXPECT_TRUE(ScalesControls(ComputeScaleFactors(15000, 11250)));
}

// At the design window nothing moves: ArrangeWindows gives every control its design place.
TEST(ArrangeWindows, AtTheDesignSizeNoControlMoves) {
  const LayoutModel design = MainWindowDesign();
  LayoutModel m = design;
  ArrangeWindows(m, ComputeScaleFactors(12000, 9000), kDesignScaleWidth, kDesignScaleHeight);
  for (const auto& [name, g] : design.controls()) {
    if (name.rfind("Dialog", 0) == 0) continue;  // the dialog is placed from its drawn size
    EXPECT_EQ(m[name], g) << name;
  }
  // The documented places at factor 1.
  EXPECT_EQ(m["frm_analysis"], (ControlGeometry{1250, static_cast<float>(0.14 * 8370), 9550,
                                                5125, 8.25}));
  EXPECT_EQ(m["Dialog"].width, 5020);
  EXPECT_EQ(m["Dialog"].height, 4300);
  EXPECT_EQ(m["Dialog"].top, 2860);
  EXPECT_FLOAT_EQ(m["Dialog_OKButton"].left, 5020 / 2.0 - 1.2 * 1335);
  EXPECT_FLOAT_EQ(m["Dialog_CancelButton"].left, 5020 / 2.0 + 0.2 * 1335);
  EXPECT_FLOAT_EQ(m["Dialog_OKButton"].top, 0.78 * 4300);
  EXPECT_FLOAT_EQ(m["Dialog_Text"].width, 0.89 * 5020);
  EXPECT_FLOAT_EQ(m["Dialog_Text"].height, 0.64 * 4300);
  EXPECT_EQ(m["Dialog_Text"].fontSize, 7.5);
  EXPECT_EQ(m["select_option(1)"].left, (7500 - 3495) / 2.0);
}

// At 1.25 times the design window (x = y = 1.25, font 0.9 x 1.25 = 1.125) with an inner size
// of 14850 x 10462.5 twips, every frame that ArrangeWindows treats gets the place worked out
// by hand from its design value.
TEST(ArrangeWindows, AtOnePointTwoFiveEveryFrameHasItsDocumentedPlace) {
  const ScaleFactors f = ComputeScaleFactors(15000, 11250);
  ASSERT_EQ(f.x, 1.25f);
  ASSERT_EQ(f.y, 1.25f);
  ASSERT_EQ(f.font, 1.125f);
  const double sw = 14850, sh = 10462.5;
  LayoutModel m = MainWindowDesign();
  ArrangeWindows(m, f, sw, sh);
  const double top = static_cast<float>(0.14 * sh * 1.25);  // 1830.9375
  const struct {
    const char* name;
    ControlGeometry g;
  } expected[] = {
      {"frm_analysis", {1562.5, top, 11937.5, 6406.25, 8.25}},
      {"frm_anal_target", {162.5, 300, 2418.75, 1818.75, 8.25}},
      {"frm_anal_mean", {9862.5, 300, 1918.75, 1218.75, 8.25}},
      {"frm_anal_loadopt", {4856.25, 300, 2125, 1818.75, 8.25}},
      {"frm_anal_loading", {2731.25, 300, 1975, 1818.75, 8.25}},
      {"frm_anal_CG", {7118.75, 300, 2443.75, 1818.75, 8.25}},
      // right edge 500 x left of that of frm_anal_CG: 7118.75 + 2443.75 - 3193.75 - 625
      {"frm_anal_probab", {3193.75, 2250, 5743.75, 1218.75, 8.25}},
      {"frm_anal_resid", {9862.5, 1650, 1918.75, 1218.75, 8.25}},
      {"frm_anal_law", {162.5, 2250, 2875, 2418.75, 8.25}},
      {"frm_CLO", {8012.5, 150, 6725, 4950, 10.125}},
      // Data Services groups side by side, where the openers put them (Left stays).
      {"frm_cr_do", {2560, 450, 2118.75, 1818.75, 8.25}},
      {"frm_cr_type", {490, 450, 2268.75, 1818.75, 8.25}},
      {"frm_data_do", {740, 450, 3131.25, 3318.75, 8.25}},
      {"frm_data_path", {4145, 450, 3618.75, 3318.75, 8.25}},
      {"frm_geom1", {300, 450, 2718.75, 2868.75, 8.25}},
      {"frm_cyl", {3168.75, 450, 3318.75, 2868.75, 8.25}},
      {"frm_cyl1", {6637.5, 450, 2118.75, 1368.75, 8.25}},
      {"frm_embed", {3168.75, 450, 3318.75, 2868.75, 8.25}},
      {"frm_plate", {3168.75, 450, 3318.75, 2868.75, 8.25}},
      {"frm_corner(0)", {6637.5, 450, 2118.75, 1368.75, 8.25}},
      {"frm_corner(1)", {6637.5, 1950, 2118.75, 1368.75, 8.25}},
      {"frm_stand", {3168.75, 450, 3318.75, 2868.75, 8.25}},
      {"frm_weld", {3168.75, 450, 3318.75, 2868.75, 8.25}},
      {"frm_weld1", {6637.5, 450, 4368.75, 2868.75, 8.25}},
      {"frm_wrt_freq", {5012.5, 3750, 4968.75, 2568.75, 8.25}},
      {"frm_Load_Dbase", {(sw - 9375) / 2, top, 9375, 7812.5, 8.25}},
      {"frm_Fatigue_Dbase", {(sw - 11875) / 2, top, 11875, 6875, 8.25}},
      {"frm_data_serv", {(sw - 9387.5) / 2, top, 9375, 5868.75, 8.25}},
      {"frm_geometry", {(sw - 11325) / 2, top, 11325, 7065, 8.25}},
      {"frm_settings", {sw / 2 - 3385, 1700, 6768.75, 5681.25, 8.25}},
      {"Frm_MCS_opt", {(sw - 5106.25) / 2, 3575, 5106.25, 3793.75, 11.25}},
      {"frm_set_graphics", {300, 900, 6168.75, 3618.75, 8.25}},
      {"frm_Geom", {120, 4200, 5820, 3960, 10.125}},
      {"frm_Distr", {6090, 120, 5700, 3960, 10.125}},
      {"frm_Hist", {6090, 120, 5700, 3960, 10.125}},
      {"frm_DBox", {6090, 4200, 5700, 3960, 10.125}},
      {"frm_dN", {120, 120, 5820, 3960, 10.125}},
      {"frm_Spectr", {6090, 120, 5700, 3960, 10.125}},
      {"frm_DistrSH", {5880, 2400, 3480, 2400, 9}},
      {"frm_HistSH", {5880, 2400, 3480, 2400, 9}},
      {"frm_SpectrSH", {5880, 2400, 3480, 2400, 9}},
      // Prompts and buttons: only Left (from the panel widths A = 11937.5, D = 9375).
      {"select_option(2)", {11937.5 / 2 - 2562.5, 3960, 4100, 255, 8.25}},
      {"cmd_analysis_cancel", {11937.5 / 2 + 937.5, 4560, 1095, 375, 8.25}},
      {"cmd_analysis_done", {11937.5 / 2 - 687.5, 4560, 1095, 375, 8.25}},
      {"cmd_analysis_next", {11937.5 / 2 - 2312.5, 4560, 1095, 375, 8.25}},
      {"select_option(1)", {(9375 - 3495 * 1.25) / 2, 3240, 3495, 255, 8.25}},
      {"cmd_data_cancel", {9375 / 2.0 + 937.5, 4080, 1095, 375, 8.25}},
      {"cmd_data_do", {9375 / 2.0 - 650, 4080, 1095, 375, 8.25}},
      {"cmd_data_next", {9375 / 2.0 - 2212.5, 4080, 1095, 375, 8.25}},
      {"select_geometry", {3600, 4920, 3255, 255, 8.25}},
      // The warranty dialog: 6275 x 5375 at Top 3575, centred; buttons 1668.75 wide.
      {"Dialog", {(sw - 6275) / 2, 3575, 6275, 5375, 9.28125}},
      {"Dialog_Text", {300, 300, 0.89 * 6275, 0.64 * 5375, 8.4375}},
      {"Dialog_OKButton", {6275 / 2.0 - 1.2 * 1668.75, 0.78 * 5375, 1668.75, 375, 8.4375}},
      {"Dialog_CancelButton", {6275 / 2.0 + 0.2 * 1668.75, 0.78 * 5375, 1668.75, 375, 8.4375}},
  };
  for (const auto& e : expected) {
    const ControlGeometry& g = m[e.name];
    EXPECT_FLOAT_EQ(g.left, e.g.left) << e.name;
    EXPECT_FLOAT_EQ(g.top, e.g.top) << e.name;
    EXPECT_FLOAT_EQ(g.width, e.g.width) << e.name;
    EXPECT_FLOAT_EQ(g.height, e.g.height) << e.name;
    EXPECT_FLOAT_EQ(g.fontSize, e.g.fontSize) << e.name;
  }
}

// The about box: 5300 x 4155 twips at factor 1, labels scaled once at load.
TEST(AboutBox, PlaceAndScaling) {
  const ControlGeometry one = AboutBoxPlace(ScaleFactors{}, 12000, 9000);
  EXPECT_EQ(one.width, 5300);
  EXPECT_EQ(one.height, 4155);
  EXPECT_EQ(one.top, static_cast<float>(9000 * 0.17));
  EXPECT_EQ(one.left, (12000 - 5300) / 2);
  LayoutModel m = AboutBoxDesign();
  ScaleAboutBox(m, ScaleFactors{1.5f, 1.5f, 1.25f});
  // 840, 240; 3855 x 615; 9 pt
  EXPECT_EQ(m["info_about(0)"], (ControlGeometry{1260, 360, 5782.5, 922.5, 11.25}));
  EXPECT_EQ(m["picIcon"], (ControlGeometry{120, 240, 432, 432, 0}));
  EXPECT_EQ(m["cmd_about"], (ControlGeometry{5760, 4680, 1642.5, 562.5, 9.75}));
}


// The controls on the two material pictures are in the main window's model. Their design rows
// are those the da/dN drawing gives on the 5700 x 3660 picture: yB = 0.15 x 3660 = 549, a row
// at yB + t stands at 3660 - 549 - t from the top; labels at 0.88 x 5700 - 1300 = 3716, boxes
// at 0.88 x 5700 - 870 = 4146.
TEST(MaterialWindowsDesign, EveryControlOfThePicturesIsInTheMainWindowModel) {
  const LayoutModel m = MainWindowDesign();
  for (const char* name : {"dNCt", "dNnt", "dNrt", "dNktht", "dNKct", "dnEt", "dnGamt",
                           "dN_CGlaw(0)", "dN_CGlaw(1)"}) {
    EXPECT_TRUE(m.Has(name)) << name;
  }
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(m.Has("dN(" + std::to_string(i) + ")")) << i;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(m.Has("dN_distr(" + std::to_string(i) + ")")) << i;
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(m.Has("Cyc_lab(" + std::to_string(i) + ")")) << i;
    EXPECT_TRUE(m.Has("Cyc_par(" + std::to_string(i) + ")")) << i;
  }
  const struct {
    const char* name;
    double left;
    double rowAboveAxis;  // t
  } rows[] = {{"dN(6)", 3716, 2600},  {"dNCt", 4146, 2300},   {"dNnt", 4146, 2050},
              {"dNrt", 4146, 1800},   {"dNktht", 4146, 1550}, {"dNKct", 4146, 1300},
              {"dnGamt", 4146, 1050}, {"dN(5)", 3716, 700}};
  for (const auto& r : rows) {
    EXPECT_EQ(m[r.name].left, r.left) << r.name;
    EXPECT_EQ(m[r.name].top, 3660 - 549 - r.rowAboveAxis) << r.name;
    EXPECT_EQ(m[r.name].fontSize, 8.25) << r.name;
  }
}

}  // namespace
}  // namespace kavro::layout

namespace kavro::layout {
namespace {

// The data box's design rows in its 5700 x 3960 frame: left margin 5700 / 15 = 380, title
// boxes 1560 further right, rows at 3960 / 16, 0.16, 0.26, 0.36, 0.46 x 3960 and the crack
// rows at 396 x 5.6 and 6.6; every box one 285-twip line of the 8.25-point font.
TEST(DataBoxDesign, RowsOfACrackGrowthProblem) {
  const LayoutModel m = MainWindowDesign();
  const struct {
    const char* name;
    double left, top;
  } rows[] = {{"Subj", 380, 247.5},          {"Subjt", 1940, 247.5},
              {"Load", 380, 633.6},          {"Loadt", 1940, 633.6},
              {"Material", 380, 1029.6},     {"Materialt", 1940, 1029.6},
              {"CrLO", 380, 1425.6},         {"AnalOpt", 380, 1821.6},
              {"Crack_a(0)", 380, 2217.6},   {"Crack_a(1)", 380, 2613.6},
              {"CrackSt", 380, 3009.6},      {"CrackACR(0)", 380, 2772},
              {"Result", 380, 2970}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(m.Has(r.name));
    EXPECT_NEAR(m[r.name].left, r.left, 1e-9);
    EXPECT_NEAR(m[r.name].top, r.top, 1e-9);
    EXPECT_EQ(m[r.name].fontSize, 8.25);
  }
  for (const char* box : {"Subjt", "Loadt", "Materialt", "Crack_aT(0)", "Crack_aT(1)",
                          "Crack_acT", "CrackStT"}) {
    SCOPED_TRACE(box);
    EXPECT_EQ(m[box].height, 285);
  }
  EXPECT_EQ(m["Subjt"].width, 3400);
  EXPECT_EQ(m["Crack_acT"].width, 700);
  // The run display's buttons side by side at the right of the picture (5580 twips wide).
  EXPECT_NEAR(m["cmd_CRbreak"].left, 0.64 * 5580, 1e-9);
  EXPECT_NEAR(m["cmd_CRpause"].left, 0.80 * 5580, 1e-9);
}

}  // namespace
}  // namespace kavro::layout

namespace kavro::layout {
namespace {

// The final-crack box of the data box after a run: 110 twips a character and one more, scaled
// by the font factor.
TEST(DataBox, FinalCrackBoxWidth) {
  struct Case {
    std::size_t characters;
    float fontFactor;
    float twips;
  } cases[] = {
      {5, 0.5f, 330.0f},    // 0.5 x (550 + 110)
      {7, 1.0f, 880.0f},    // 770 + 110
      {0, 1.0f, 110.0f},    // an empty text keeps one character's margin
      {9, 0.75f, 825.0f},   // 0.75 x (990 + 110)
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FinalCrackBoxWidth(c.characters, c.fontFactor), c.twips) << c.characters;
  }
}

}  // namespace
}  // namespace kavro::layout
