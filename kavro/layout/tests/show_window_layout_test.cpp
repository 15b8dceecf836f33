#include "kavro/layout/show_window_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace kavro::layout {
namespace {

struct Values {
  double left, top, width, height, font;
};
// One control at the design window, at 1.25 times it (x = y = 1.25, font 1.125) and at 0.8
// times it (x = y = font = 0.8); expected values worked out by hand from the design values.
struct Row {
  const char* name;
  Values design, big, small;
};

ShowWindowLayout Loaded(float width, float height) {
  ShowWindowLayout layout = ShowWindowDesign();
  ScaleShowWindow(layout, ComputeScaleFactors(width, height));
  return layout;
}

void CheckTable(const std::vector<Row>& rows) {
  const struct {
    const char* what;
    ShowWindowLayout layout;
    double fontTolerance;
  } sizes[] = {{"design", Loaded(12000, 9000), 1e-9},
               {"1.25", Loaded(15000, 11250), 1e-9},
               {"0.8", Loaded(9600, 7200), 1e-5}};
  for (const Row& r : rows) {
    for (int s = 0; s < 3; ++s) {
      const Values& v = s == 0 ? r.design : s == 1 ? r.big : r.small;
      const platform::runtime::ControlGeometry& g = sizes[s].layout.controls[r.name];
      const char* at = sizes[s].what;
      EXPECT_NEAR(g.left, v.left, 1e-3) << r.name << " Left at " << at;
      EXPECT_NEAR(g.top, v.top, 1e-3) << r.name << " Top at " << at;
      EXPECT_NEAR(g.width, v.width, 1e-3) << r.name << " Width at " << at;
      EXPECT_NEAR(g.height, v.height, 1e-3) << r.name << " Height at " << at;
      EXPECT_NEAR(g.fontSize, v.font, sizes[s].fontTolerance) << r.name << " font at " << at;
    }
  }
}

TEST(ScaleRandomPanelControls, PlacesSizesAndFontsAtThreeSizes) {
  CheckTable({
      // Options: the whole rule.
      {"chk_distr(6)", {360, 2250, 2200, 240, 8.25}, {450, 2812.5, 2750, 300, 9.28125},
       {288, 1800, 1760, 192, 6.6}},
      // Headings, captions and the tag: Top, Left, font; their size stays.
      {"Distr_Type(1)", {3000, 540, 2400, 255, 8.25}, {3750, 675, 2400, 255, 9.28125},
       {2400, 432, 2400, 255, 6.6}},
      {"Distr_par(4)", {3000, 2100, 2600, 285, 8.25}, {3750, 2625, 2600, 285, 9.28125},
       {2400, 1680, 2600, 285, 6.6}},
      {"geom_distr", {9000, 480, 600, 240, 8.25}, {11250, 600, 600, 240, 9.28125},
       {7200, 384, 600, 240, 6.6}},
      // Parameter boxes: Height only below 1, Width never.
      {"txt_distr(2)", {4100, 2100, 1000, 285, 8.25}, {5125, 2625, 1000, 285, 9.28125},
       {3280, 1680, 1000, 228, 6.6}},
      // The variable's name: Height at any factor, Width never.
      {"Distr_Var", {240, 250, 8000, 285, 9.75}, {300, 312.5, 8000, 356.25, 10.96875},
       {192, 200, 8000, 228, 7.8}},
      // The frame: its caption font only.
      {"frm_rand", {120, 120, 11640, 8000, 8.25}, {120, 120, 11640, 8000, 9.28125},
       {120, 120, 11640, 8000, 6.6}},
      {"lab_corr(2)", {3620, 2535, 400, 285, 8.25}, {4525, 3168.75, 400, 285, 9.28125},
       {2896, 2028, 400, 285, 6.6}},
      {"txt_corr(1)", {4100, 2535, 1000, 285, 8.25}, {5125, 3168.75, 1000, 285, 9.28125},
       {3280, 2028, 1000, 228, 6.6}},
  });
}

TEST(ScaleShowWindowControls, PlacesSizesAndFontsAtThreeSizes) {
  CheckTable({
      // Geometry picker: 9 points times the font factor.
      {"lab_geom(6)", {240, 2640, 1800, 255, 9}, {300, 3300, 2250, 318.75, 10.125},
       {192, 2112, 1440, 204, 7.2}},
      {"txt_geom(6)", {2100, 2610, 1200, 285, 9}, {2625, 3262.5, 1500, 285, 10.125},
       {1680, 2088, 960, 228, 7.2}},
      {"Comb_geom", {2100, 3060, 1200, 315, 8.25}, {2625, 3825, 1500, 315, 9.28125},
       {1680, 2448, 960, 315, 6.6}},
      {"Label1", {120, 240, 11400, 240, 8.25}, {150, 300, 14250, 300, 9.28125},
       {96, 192, 9120, 192, 6.6}},
      {"List1", {120, 480, 11400, 7400, 8.25}, {150, 600, 14250, 9250, 9.28125},
       {96, 384, 9120, 5920, 6.6}},
      // Point-table editor: row numbers (Height always), boxes (Height below 1 only).
      {"lbl_CLOn(9)", {160, 5490, 400, 255, 8.25}, {200, 6862.5, 500, 318.75, 9.28125},
       {128, 4392, 320, 204, 6.6}},
      {"txt_CLOs(9)", {1600, 5460, 840, 315, 8.25}, {2000, 6825, 1050, 315, 9.28125},
       {1280, 4368, 672, 252, 6.6}},
      {"txt_CLOx(0)", {620, 2220, 860, 315, 8.25}, {775, 2775, 1075, 315, 9.28125},
       {496, 1776, 688, 252, 6.6}},
      {"txt_Name", {1340, 820, 1320, 315, 8.25}, {1675, 1025, 1650, 315, 9.28125},
       {1072, 656, 1056, 252, 6.6}},
      {"txt_label(1)", {180, 1260, 1150, 285, 8.25}, {225, 1575, 1437.5, 285, 9.28125},
       {144, 1008, 920, 228, 6.6}},
      {"chk_Strs(1)", {0, 420, 2500, 315, 8.25}, {0, 525, 3125, 393.75, 9.28125},
       {0, 336, 2000, 252, 6.6}},
      // The tab strip: 8 points times the font factor; the scroll bar has no font.
      {"TabStrip1", {60, 300, 2760, 360, 8}, {75, 375, 3450, 450, 9}, {48, 240, 2208, 288, 6.4}},
      {"scroll_CLO", {2460, 2220, 255, 3555, 0}, {3075, 2775, 318.75, 4443.75, 0},
       {1968, 1776, 204, 2844, 0}},
      {"pic_CLO", {120, 1800, 2330, 360, 8.25}, {150, 2250, 2912.5, 450, 9.28125},
       {96, 1440, 1864, 288, 6.6}},
      {"cmd_draw", {1800, 8160, 1095, 375, 8.25}, {2250, 10200, 1368.75, 468.75, 9.28125},
       {1440, 6528, 876, 300, 6.6}},
      {"cmd_CLO_Insert", {275, 6000, 1100, 375, 8.25}, {343.75, 7500, 1375, 468.75, 9.28125},
       {220, 4800, 880, 300, 6.6}},
      {"frm_diag2", {120, 120, 11640, 8000, 8.25}, {120, 120, 11640, 8000, 9.28125},
       {120, 120, 11640, 8000, 6.6}},
  });
}

// The geometry picker's fonts are set, not multiplied: whatever they were, 9 x font.
TEST(ScaleShowWindowControls, PickerFontsAreSetOutright) {
  ShowWindowLayout layout = ShowWindowDesign();
  layout.controls["lab_geom(0)"].fontSize = 12;
  layout.controls["txt_geom(3)"].fontSize = 7;
  layout.controls["TabStrip1"].fontSize = 11;
  ScaleShowWindowControls(layout, ComputeScaleFactors(15000, 11250));
  EXPECT_EQ(layout.controls["lab_geom(0)"].fontSize, 10.125);
  EXPECT_EQ(layout.controls["txt_geom(3)"].fontSize, 10.125);
  EXPECT_EQ(layout.controls["TabStrip1"].fontSize, 9);
}

// The lines of the input picture: end points by the factors, the width of 10 pixels by y to a
// whole number, halves to even: 12.5 -> 12 at 1.25, 7.5 -> 8 at 0.75, 8 at 0.8.
TEST(ScaleShowWindowControls, LinesOfTheInputPicture) {
  EXPECT_EQ(Loaded(12000, 9000).lines.at("DMline(1)"), (LineGeometry{600, 6600, 10800, 6600, 10}));
  EXPECT_EQ(Loaded(15000, 11250).lines.at("DMline(1)"),
            (LineGeometry{750, 8250, 13500, 8250, 12}));
  EXPECT_EQ(Loaded(9000, 6750).lines.at("DMline(3)"), (LineGeometry{4275, 450, 4275, 4950, 8}));
  const LineGeometry small = Loaded(9600, 7200).lines.at("DMline(0)");
  EXPECT_NEAR(small.x1, 480, 1e-3);
  EXPECT_NEAR(small.y2, 5280, 1e-3);
  EXPECT_EQ(small.width, 8);
}

// A main window exactly 12000 twips wide or 9000 twips high: nothing of the window scaled.
TEST(ScaleShowWindow, NothingWhenAFactorIsExactlyOne) {
  for (const auto& [w, h] : {std::pair{12000.0f, 9500.0f}, std::pair{13000.0f, 9000.0f}}) {
    ShowWindowLayout layout = ShowWindowDesign();
    EXPECT_FALSE(ScaleShowWindow(layout, ComputeScaleFactors(w, h)));
    EXPECT_EQ(layout, ShowWindowDesign());
  }
}

}  // namespace
}  // namespace kavro::layout
