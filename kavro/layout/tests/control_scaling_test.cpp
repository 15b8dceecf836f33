#include "kavro/layout/control_scaling.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kavro/layout/main_window_layout.h"

namespace kavro::layout {
namespace {

// Place, size and font of one control: Left, Top, Width, Height in twips, font in points.
struct Values {
  double left, top, width, height, font;
};

// One control at the three window sizes: the design window (12000 x 9000), 1.25 times it
// (15000 x 11250: x = y = 1.25, font factor 0.9 x 1.25 = 1.125) and 0.8 times it (9600 x 7200:
// x = y = font = 0.8). The expected values are worked out by hand from the design values.
struct Row {
  const char* name;
  Values design, big, small;
};

// The main window as the start-up leaves it for an outer size of width x height twips: the
// design, the panels placed, then the eight scaling routines.
LayoutModel Started(float width, float height) {
  const ScaleFactors f = ComputeScaleFactors(width, height);
  LayoutModel m = MainWindowDesign();
  ArrangeWindows(m, f, kDesignScaleWidth * f.x, kDesignScaleHeight * f.y);
  ScaleMainWindowControls(m, f);
  return m;
}

void Expect(const LayoutModel& m, const char* name, const Values& v, double fontTolerance,
            const char* size) {
  const ControlGeometry& g = m[name];
  EXPECT_NEAR(g.left, v.left, 1e-3) << name << " Left at " << size;
  EXPECT_NEAR(g.top, v.top, 1e-3) << name << " Top at " << size;
  EXPECT_NEAR(g.width, v.width, 1e-3) << name << " Width at " << size;
  EXPECT_NEAR(g.height, v.height, 1e-3) << name << " Height at " << size;
  EXPECT_NEAR(g.fontSize, v.font, fontTolerance) << name << " font at " << size;
}

// At 1.25 the products are exact: a font-size property of 8.25 x 1.125 keeps 9.28125 in
// single precision, a font object keeps four decimals, 9.2812 (half to even), so the table
// tells the two apart. At 0.8 the factor 0.8 is itself rounded to single precision.
void CheckTable(const std::vector<Row>& rows) {
  const LayoutModel design = Started(12000, 9000);
  const LayoutModel big = Started(15000, 11250);
  const LayoutModel small = Started(9600, 7200);
  for (const Row& r : rows) {
    Expect(design, r.name, r.design, 1e-9, "design");
    Expect(big, r.name, r.big, 1e-9, "1.25");
    Expect(small, r.name, r.small, 1e-5, "0.8");
  }
}

constexpr double kProp = 9.28125;  // font-size property 8.25 at 1.25
constexpr double kObj = 9.2812;    // font object 8.25 at 1.25

TEST(ScaleTextBoxes, PlacesSizesAndFontsAtThreeSizes) {
  CheckTable({
      // Check boxes and caption of MCS Options: Width, font, Left, Top; never Height.
      {"chk_StartNo(2)", {240, 1710, 3600, 315, 8.25}, {300, 2137.5, 4500, 315, kProp},
       {192, 1368, 2880, 315, 6.6}},
      {"No_simul", {240, 510, 1875, 255, 8.25}, {300, 637.5, 2343.75, 255, kProp},
       {192, 408, 1500, 255, 6.6}},
      // Value boxes: Height only below 1.
      {"No_simult", {2160, 480, 1200, 285, 8.25}, {2700, 600, 1500, 285, kProp},
       {1728, 384, 960, 228, 6.6}},
      {"txt_Fatigue_Db", {920, 255, 480, 300, 8.25}, {1150, 318.75, 600, 300, kObj},
       {736, 204, 384, 240, 6.6}},
      {"Txt1_Fatigue_DB", {2900, 255, 4200, 300, 8.25}, {3625, 318.75, 5250, 300, kObj},
       {2320, 204, 3360, 240, 6.6}},
      {"txt_Load_Db", {1290, 375, 615, 315, 8.25}, {1612.5, 468.75, 768.75, 315, kObj},
       {1032, 300, 492, 252, 6.6}},
      {"txt_wrt", {2160, 480, 1200, 285, 8.25}, {2700, 600, 1500, 285, kObj},
       {1728, 384, 960, 228, 6.6}},
      // References box: font, Width, Height; the panel places it.
      {"refer_txt", {1000, 3700, 7500, 900, 8.25}, {1000, 3700, 9375, 1125, kProp},
       {1000, 3700, 6000, 720, 6.6}},
      // Distribution tags: Top, Left, font object; their size stays.
      {"dN_distr(0)", {5016, 811, 495, 255, 8.25}, {6270, 1013.75, 495, 255, kObj},
       {4012.8, 648.8, 495, 255, 6.6}},
      {"dN_distr(9)", {1500, 720, 520, 250, 8.25}, {1875, 900, 520, 250, kObj},
       {1200, 576, 520, 250, 6.6}},
      // Grid cells: Height at any factor; first and last cell of the grid.
      {"Text2(0)", {2900, 720, 1050, 300, 8.25}, {3625, 900, 1312.5, 375, kObj},
       {2320, 576, 840, 240, 6.6}},
      {"Text9(5)", {8250, 3030, 1050, 300, 8.25}, {10312.5, 3787.5, 1312.5, 375, kObj},
       {6600, 2424, 840, 240, 6.6}},
  });
}

TEST(ScaleLabels, PlacesSizesAndFontsAtThreeSizes) {
  CheckTable({
      // Banner: font object of 48 points; Left as scaled (the resize centres it later).
      {"Label1", {2940, 1800, 6000, 1335, 48}, {3675, 2250, 7500, 1668.75, 54},
       {2352, 1440, 4800, 1068, 38.4}},
      {"Label21", {2300, 300, 6900, 250, 8.25}, {2875, 375, 8625, 312.5, kProp},
       {1840, 240, 5520, 200, 6.6}},
      {"Label22(3)", {120, 1740, 2700, 250, 8.25}, {150, 2175, 3375, 312.5, kProp},
       {96, 1392, 2160, 200, 6.6}},
      {"Label40", {240, 510, 1875, 255, 8.25}, {300, 637.5, 2343.75, 318.75, kProp},
       {192, 408, 1500, 204, 6.6}},
      {"Label13(4)", {6030, 2880, 735, 255, 8.25}, {7537.5, 3600, 918.75, 318.75, kProp},
       {4824, 2304, 588, 204, 6.6}},
      {"Label5(2)", {2010, 420, 300, 255, 8.25}, {2512.5, 525, 375, 318.75, kProp},
       {1608, 336, 240, 204, 6.6}},
      // Crack-loading captions and value boxes (9 points); the boxes keep Height above 1.
      {"CLO(1)", {120, 2700, 1095, 255, 9}, {150, 3375, 1368.75, 318.75, 10.125},
       {96, 2160, 876, 204, 7.2}},
      {"CLOt(2)", {1260, 3000, 900, 255, 9}, {1575, 3750, 1125, 255, 10.125},
       {1008, 2400, 720, 204, 7.2}},
      // A rule: X1, X2 by x, Y by y; the pen keeps its 15 twips.
      {"Line1", {360, 1200, 6780, 15, 8.25}, {450, 1500, 8475, 15, 8.25},
       {288, 960, 5424, 15, 8.25}},
      {"Line5(0)", {120, 4740, 9260, 15, 8.25}, {150, 5925, 11575, 15, 8.25},
       {96, 3792, 7408, 15, 8.25}},
      // Grid rules: the top one on the scaled Top of Text2(0) (900, 576), the bottom one on
      // Top + Height - 15 of Text9(0): 3787.5 + 375 - 15 and 2424 + 240 - 15.
      {"Line3(0)", {120, 705, 9260, 15, 8.25}, {150, 900, 11575, 15, 8.25},
       {96, 576, 7408, 15, 8.25}},
      {"Line3(8)", {120, 3345, 9260, 15, 8.25}, {150, 4147.5, 11575, 15, 8.25},
       {96, 2649, 7408, 15, 8.25}},
  });
}

TEST(ScaleLoadingWindowControls, PlacesSizesAndFontsAtThreeSizes) {
  CheckTable({
      {"SHscal(0)", {2040, 3360, 1200, 255, 9}, {2550, 4200, 1500, 318.75, 10.125},
       {1632, 2688, 960, 204, 7.2}},
      // Tags: font only.
      {"load_distr(3)", {4380, 3360, 495, 255, 9}, {4380, 3360, 495, 255, 10.125},
       {4380, 3360, 495, 255, 7.2}},
      {"SHscalt(0)", {3300, 3360, 900, 255, 9}, {4125, 4200, 1125, 255, 10.125},
       {2640, 2688, 720, 204, 7.2}},
      {"SHSmax", {120, 3360, 1800, 255, 9}, {150, 4200, 2250, 318.75, 10.125},
       {96, 2688, 1440, 204, 7.2}},
      {"SSmaxt(0)", {1080, 2760, 900, 255, 9}, {1350, 3450, 1125, 255, 10.125},
       {864, 2208, 720, 204, 7.2}},
      // Range caption: never a new Width, Height only below 1.
      {"SSrng(1)", {2040, 2760, 600, 255, 9}, {2550, 3450, 600, 255, 10.125},
       {1632, 2208, 600, 204, 7.2}},
      {"SSmeant(1)", {1080, 3060, 900, 255, 9}, {1350, 3825, 1125, 255, 10.125},
       {864, 2448, 720, 204, 7.2}},
      {"SSmse(0)", {2040, 3060, 900, 255, 9}, {2550, 3825, 1125, 318.75, 10.125},
       {1632, 2448, 720, 204, 7.2}},
      {"SSNt", {3120, 2760, 900, 255, 9}, {3900, 3450, 1125, 255, 10.125},
       {2496, 2208, 720, 204, 7.2}},
  });
}

TEST(ScaleMiscellaneaControls, PlacesSizesAndFontsAtThreeSizes) {
  // Data box: W = 5700, H = 3960, left margin W / 15 = 380, boxes at 380 + 1560.
  CheckTable({
      {"Subj", {380, 247.5, 1500, 195, 8.25}, {380, 247.5, 1875, 243.75, kObj},
       {380, 247.5, 1200, 156, 6.6}},
      {"Subjt", {1940, 247.5, 3400, 285, 8.25}, {1940, 247.5, 4250, 285, kObj},
       {1940, 247.5, 2720, 228, 6.6}},
      // Labels without a new Height.
      {"Load", {380, 633.6, 1500, 195, 8.25}, {380, 633.6, 1875, 195, kObj},
       {380, 633.6, 1200, 195, 6.6}},
      {"Crack_distr(1)", {5020, 2217.6, 600, 195, 8.25}, {5020, 2217.6, 750, 195, kObj},
       {5020, 2217.6, 480, 195, 6.6}},
      {"CrackACR(1)", {2880, 2772, 1500, 195, 8.25}, {2880, 2772, 1875, 243.75, kObj},
       {2880, 2772, 1200, 156, 6.6}},
      {"Crack_aT(1)", {2480, 2613.6, 1500, 285, 8.25}, {2480, 2613.6, 1875, 285, kObj},
       {2480, 2613.6, 1200, 228, 6.6}},
      {"CrackStT", {2480, 3009.6, 1500, 285, 8.25}, {2480, 3009.6, 1875, 285, kObj},
       {2480, 3009.6, 1200, 228, 6.6}},
      // Colour labels: the whole rule.
      {"Graphics(1)", {150, 360, 1455, 1095, 8.25}, {187.5, 450, 1818.75, 1368.75, kObj},
       {120, 288, 1164, 876, 6.6}},
      {"Graphics(6)", {1725, 1695, 1455, 1095, 8.25}, {2156.25, 2118.75, 1818.75, 1368.75, kObj},
       {1380, 1356, 1164, 876, 6.6}},
  });
}

TEST(ScaleButtons, PlacesSizesAndFontsAtThreeSizes) {
  CheckTable({
      // Left from ArrangeWindows: half the panel width (9550 x) less 1850 x.
      {"cmd_analysis_next", {2925, 4560, 1095, 375, 8.25}, {3656.25, 5700, 1368.75, 468.75, kObj},
       {2340, 3648, 876, 300, 6.6}},
      // Half of 7500 x less 1770 x.
      {"cmd_data_next", {1980, 4080, 1095, 375, 8.25}, {2475, 5100, 1368.75, 468.75, kObj},
       {1584, 3264, 876, 300, 6.6}},
      {"Cmd_Load_Db_Show", {3202, 5400, 1095, 375, 8.25}, {4002.5, 6750, 1368.75, 468.75, kObj},
       {2561.6, 4320, 876, 300, 6.6}},
      {"importHistoryButton", {4867, 345, 1965, 375, 8.25},
       {6083.75, 431.25, 2456.25, 468.75, kObj}, {3893.6, 276, 1572, 300, 6.6}},
      {"cmd_Fatigue_Db_More", {120, 4850, 1100, 375, 8.25}, {150, 6062.5, 1375, 468.75, kObj},
       {96, 3880, 880, 300, 6.6}},
      {"cmd_settings_cancel", {2827, 3840, 1095, 375, 8.25},
       {3533.75, 4800, 1368.75, 468.75, kObj}, {2261.6, 3072, 876, 300, 6.6}},
      // Members of button arrays and the run display take the font-size property.
      {"cmd_MCS_opt(1)", {2280, 2520, 1095, 375, 8.25}, {2850, 3150, 1368.75, 468.75, kProp},
       {1824, 2016, 876, 300, 6.6}},
      {"cmd_wrt(0)", {600, 1320, 1095, 375, 8.25}, {750, 1650, 1368.75, 468.75, kProp},
       {480, 1056, 876, 300, 6.6}},
      {"pic_CRshow(1)", {372, 3488, 3069, 90, 8.25}, {465, 4360, 3836.25, 112.5, kProp},
       {297.6, 2790.4, 2455.2, 72, 6.6}},
      {"CRshow", {372, 2928, 3000, 195, 8.25}, {465, 3660, 3750, 243.75, kProp},
       {297.6, 2342.4, 2400, 156, 6.6}},
      {"cmd_CRpause", {4464, 3128, 837, 360, 8.25}, {5580, 3910, 1046.25, 450, kObj},
       {3571.2, 2502.4, 669.6, 288, 6.6}},
      {"cmd_geom_done", {3960, 3960, 1095, 375, 8.25}, {4950, 4950, 1368.75, 468.75, kObj},
       {3168, 3168, 876, 300, 6.6}},
  });
}

TEST(ScaleOptionButtons, PlacesSizesAndFontsAtThreeSizes) {
  CheckTable({
      {"chk_law(4)", {120, 1320, 2060, 255, 8.25}, {150, 1650, 2575, 318.75, kObj},
       {96, 1056, 1648, 204, 6.6}},
      {"chk_probabil(1)", {2400, 420, 1900, 255, 8.25}, {3000, 525, 2375, 318.75, kObj},
       {1920, 336, 1520, 204, 6.6}},
      {"Chk_KQ", {120, 1060, 1715, 255, 8.25}, {150, 1325, 2143.75, 318.75, kObj},
       {96, 848, 1372, 204, 6.6}},
      {"chk_corn(4)", {120, 720, 1500, 255, 8.25}, {150, 900, 1875, 318.75, kObj},
       {96, 576, 1200, 204, 6.6}},
      {"chk_der3(3)", {120, 860, 1500, 255, 8.25}, {150, 1075, 1875, 318.75, kObj},
       {96, 688, 1200, 204, 6.6}},
      {"chk_new_Dbase", {480, 2100, 1095, 315, 8.25}, {600, 2625, 1368.75, 393.75, kObj},
       {384, 1680, 876, 252, 6.6}},
      {"chk_resid", {240, 1020, 1455, 285, 8.25}, {300, 1275, 1818.75, 356.25, kObj},
       {192, 816, 1164, 228, 6.6}},
      // Prompts: the one of Colors moves here; Data Services centres its own from its width
      // 7500 x and the prompt's 3495 x; the geometry prompt's Left is ArrangeWindows's.
      {"select_option(0)", {240, 360, 4935, 255, 8.25}, {300, 450, 6168.75, 318.75, kObj},
       {192, 288, 3948, 204, 6.6}},
      {"select_option(1)", {2002.5, 3240, 3495, 255, 8.25},
       {2503.125, 4050, 4368.75, 318.75, kObj}, {1602, 2592, 2796, 204, 6.6}},
      {"select_option(2)", {2725, 3960, 4100, 255, 8.25}, {3406.25, 4950, 5125, 318.75, kObj},
       {2180, 3168, 3280, 204, 6.6}},
      {"select_geometry", {2880, 4920, 3255, 255, 8.25}, {3600, 6150, 4068.75, 318.75, kObj},
       {2304, 3936, 2604, 204, 6.6}},
      // Folder list: Height at any factor; drive list: never.
      {"Dir1", {120, 720, 2655, 1815, 8.25}, {150, 900, 3318.75, 2268.75, kObj},
       {96, 576, 2124, 1452, 6.6}},
      {"Drive1", {120, 300, 2655, 315, 8.25}, {150, 375, 3318.75, 315, kObj},
       {96, 240, 2124, 315, 6.6}},
  });
}

TEST(ScaleMaterialWindowControls, SizesAndFontsAtThreeSizes) {
  // No Left or Top moves here.
  CheckTable({
      {"Cyc_lab(0)", {3416, 811, 495, 255, 8.25}, {3416, 811, 618.75, 318.75, kObj},
       {3416, 811, 396, 204, 6.6}},
      // Value boxes of the cyclic curve: Height at any factor.
      {"Cyc_par(5)", {3911, 2061, 735, 240, 8.25}, {3911, 2061, 918.75, 300, kObj},
       {3911, 2061, 588, 192, 6.6}},
      {"dN(6)", {3716, 511, 855, 255, 8.25}, {3716, 511, 1068.75, 318.75, kObj},
       {3716, 511, 684, 204, 6.6}},
      // C never gets a new Height.
      {"dNCt", {4146, 811, 870, 240, 8.25}, {4146, 811, 1087.5, 240, kObj},
       {4146, 811, 696, 240, 6.6}},
      {"dNKct", {4146, 1811, 870, 240, 8.25}, {4146, 1811, 1087.5, 240, kObj},
       {4146, 1811, 696, 192, 6.6}},
      {"dnEt", {4151, 2411, 660, 240, 8.25}, {4151, 2411, 825, 240, kObj},
       {4151, 2411, 528, 192, 6.6}},
      {"dnGamt", {4146, 2061, 870, 240, 8.25}, {4146, 2061, 1087.5, 240, kObj},
       {4146, 2061, 696, 192, 6.6}},
      // Segment stepper: Height only below 1.
      {"dN_CGlaw(1)", {4706, 511, 375, 255, 8.25}, {4706, 511, 468.75, 255, kObj},
       {4706, 511, 300, 204, 6.6}},
  });
}

// gamma takes over the scaled width of Kc, whatever its own width was.
TEST(ScaleMaterialWindowControls, GammaTakesTheWidthOfKc) {
  LayoutModel m = MainWindowDesign();
  m["dnGamt"].width = 500;
  m["dNKct"].width = 1000;
  ScaleMaterialWindowControls(m, ComputeScaleFactors(15000, 11250));
  EXPECT_EQ(m["dNKct"].width, 1250);
  EXPECT_EQ(m["dnGamt"].width, 1250);
}

TEST(ScaleFrameFonts, CaptionFontsOnlyAtThreeSizes) {
  // The panels and their groups: the font of 8.25 points by the font factor; the place is
  // ArrangeWindows's (frm_corner(1), frm_set_graphics: see its own tests).
  CheckTable({
      {"frm_corner(1)", {5310, 1560, 1695, 1095, 8.25}, {6637.5, 1950, 2118.75, 1368.75, kProp},
       {4248, 1248, 1356, 876, 6.6}},
      {"frm_set_graphics", {240, 720, 4935, 2895, 8.25}, {300, 900, 6168.75, 3618.75, kProp},
       {192, 576, 3948, 2316, 6.6}},
  });
  const LayoutModel big = Started(15000, 11250);
  const LayoutModel small = Started(9600, 7200);
  for (const char* name :
       {"frm_Load_Dbase", "frm_Fatigue_Dbase", "frm_data_serv", "frm_data_path", "frm_data_do",
        "frm_cr_do", "frm_cr_type", "frm_geometry", "frm_geom1", "frm_plate", "frm_embed",
        "frm_corner(0)", "frm_weld", "frm_weld1", "frm_cyl", "frm_cyl1", "frm_stand",
        "frm_analysis", "frm_anal_loading", "frm_anal_loadopt", "frm_anal_target",
        "frm_anal_mean", "frm_anal_law", "frm_anal_resid", "frm_anal_CG", "frm_anal_probab",
        "frm_settings"}) {
    EXPECT_EQ(big[name].fontSize, kProp) << name;
    EXPECT_NEAR(small[name].fontSize, 6.6, 1e-5) << name;
  }
  // Frames outside the routine keep the font ArrangeWindows gave them: the quarter windows
  // 9 x font, MCS Options 10 x font, the loading previews 8 x font; Crack Growth Results its
  // design font.
  const struct {
    const char* name;
    double big, small;
  } outside[] = {{"frm_dN", 10.125, 7.2},
                 {"Frm_MCS_opt", 11.25, 8},
                 {"frm_SpectrSH", 9, 6.4},
                 {"frm_wrt_freq", 8.25, 8.25}};
  for (const auto& o : outside) {
    EXPECT_EQ(big[o.name].fontSize, o.big) << o.name;
    EXPECT_NEAR(small[o.name].fontSize, o.small, 1e-5) << o.name;
  }
}

// Each routine treats exactly the controls of its list, every member of each array in its
// index range and no other: run alone on the design at 1.25, it changes those and nothing else.
TEST(ScaleMainWindowControls, EachRoutineTreatsExactlyItsControls) {
  using Names = std::set<std::string>;
  auto add = [](Names& n, const char* name, int first, int last) {
    for (int i = first; i <= last; ++i) n.insert(std::string(name) + "(" + std::to_string(i) + ")");
  };
  Names text, labels, loading, misc, buttons, options, material, frames;
  add(text, "chk_StartNo", 0, 3);
  add(text, "dN_distr", 0, 9);
  for (const char* row : {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"})
    add(text, row, 0, 5);
  text.insert({"No_simul", "No_simult", "refer_txt", "txt_Fatigue_Db", "Txt1_Fatigue_DB",
               "txt_Load_Db", "txt_wrt"});
  labels.insert({"Label1", "Label2", "Label3", "Label4", "Label6", "Label7", "Label11", "Label18",
                 "Label19", "Label21", "Label40", "Line1", "Line2", "Line6", "Line7", "Line5(0)"});
  add(labels, "Label22", 0, 7);
  for (const char* a : {"Label8", "Label9", "Label10", "Label20"}) add(labels, a, 0, 3);
  for (const char* a : {"Label14", "Label16", "DB_CGlaw"}) add(labels, a, 0, 1);
  for (const char* a : {"Label28", "Label5", "Label15", "Label17", "CLO", "CLOt"})
    add(labels, a, 0, 2);
  add(labels, "Label12", 0, 4);
  add(labels, "Label13", 0, 4);
  add(labels, "Line3", 0, 8);
  add(loading, "SHscal", 0, 3);
  add(loading, "load_distr", 0, 3);
  for (const char* a : {"SSmax", "SSmaxt", "SSrng", "SSmean", "SSmeant", "SSmse"})
    add(loading, a, 0, 1);
  loading.insert({"SHscalt(0)", "SHSmax", "SSNt"});
  misc.insert({"Subj", "Subjt", "Load", "Loadt", "Material", "Materialt", "Crack_acT", "CrLO",
               "AnalOpt", "Result", "CrackSt", "CrackStT"});
  for (const char* a : {"Crack_a", "Crack_aT", "Crack_ac", "CrackACR", "Crack_distr"})
    add(misc, a, 0, 1);
  add(misc, "Graphics", 1, 6);
  buttons.insert({"cmd_analysis_cancel", "cmd_analysis_done", "cmd_analysis_next",
                  "cmd_data_cancel", "cmd_data_do", "cmd_data_next", "Cmd_Load_Db_Cancel",
                  "Cmd_Load_Db_Next", "Cmd_Load_Db_Prev", "Cmd_Load_Db_Show", "Cmd_Load_Db_OK",
                  "importHistoryButton", "cmd_Fatigue_Db_Cancel", "cmd_fatigue_Db_Next", "cmd_Fatigue_Db_Prev",
                  "cmd_Fatigue_Db_Del", "cmd_fatigue_Db_OK", "cmd_Fatigue_Db_More",
                  "cmd_settings_done", "cmd_settings_cancel", "CRshow", "cmd_CRbreak",
                  "cmd_CRpause", "cmd_geom_cancel", "cmd_geom_done", "cmd_geom_show"});
  for (const char* a : {"cmd_MCS_opt", "cmd_wrt", "pic_CRshow"}) add(buttons, a, 0, 1);
  add(options, "chk_law", 0, 4);
  add(options, "chk_probabil", 0, 1);
  for (const char* a : {"chk_der1", "chk_szc", "chk_der", "chk_corn"}) add(options, a, 0, 4);
  for (const char* a : {"chk_weld", "chk_der2", "chk_ct", "chk_emb"}) add(options, a, 0, 1);
  add(options, "chk_der3", 0, 3);
  add(options, "select_option", 0, 2);
  options.insert({"chk_life", "chk_toler_crack", "chk_crit_crack", "chk_Ka_diagr",
                  "chk_equ_stress", "chk_rnf_cyc", "chk_rev_rev", "Chk_KQ", "chk_cyc_cyc",
                  "chk_blk_rep", "chk_da_incr", "chk_history", "chk_spectrum", "chk_constant",
                  "chk_neglect", "chk_account", "chk_resid_negl", "chk_resid_acc",
                  "chk_new_Dbase", "chk_Input_Dbase", "chk_Read_Dbase", "chk_Edit_Dbase",
                  "chk_Save_Dbase", "chk_input", "chk_edit", "chk_save", "chk_linear",
                  "chk_nonlin", "chk_resid", "select_geometry", "Dir1", "Drive1"});
  add(material, "Cyc_lab", 0, 5);
  add(material, "Cyc_par", 0, 5);
  add(material, "dN", 0, 7);
  add(material, "dN_CGlaw", 0, 1);
  material.insert({"dNCt", "dNKct", "dNktht", "dNnt", "dNrt", "dnEt", "dnGamt"});
  frames.insert({"frm_Load_Dbase", "frm_Fatigue_Dbase", "frm_data_serv", "frm_data_path",
                 "frm_data_do", "frm_cr_do", "frm_cr_type", "frm_geometry", "frm_geom1",
                 "frm_plate", "frm_embed", "frm_corner(0)", "frm_corner(1)", "frm_weld",
                 "frm_weld1", "frm_cyl", "frm_cyl1", "frm_stand", "frm_analysis",
                 "frm_anal_loading", "frm_anal_loadopt", "frm_anal_target", "frm_anal_mean",
                 "frm_anal_law", "frm_anal_resid", "frm_anal_CG", "frm_anal_probab",
                 "frm_settings", "frm_set_graphics"});
  const struct {
    const char* what;
    void (*routine)(LayoutModel&, const ScaleFactors&);
    const Names& names;
    std::size_t count;
  } routines[] = {{"text boxes", ScaleTextBoxes, text, 69},
                  {"labels", ScaleLabels, labels, 83},
                  {"loading windows", ScaleLoadingWindowControls, loading, 23},
                  {"miscellanea", ScaleMiscellaneaControls, misc, 28},
                  {"buttons", ScaleButtons, buttons, 32},
                  {"option buttons", ScaleOptionButtons, options, 74},
                  {"material windows", ScaleMaterialWindowControls, material, 29},
                  {"frame fonts", ScaleFrameFonts, frames, 29}};
  const ScaleFactors f = ComputeScaleFactors(15000, 11250);
  for (const auto& r : routines) {
    const LayoutModel design = MainWindowDesign();
    LayoutModel m = design;
    ASSERT_NO_THROW(r.routine(m, f)) << r.what;
    Names changed;
    for (const auto& [name, g] : m.controls()) {
      if (!(g == design[name])) changed.insert(name);
    }
    EXPECT_EQ(changed, r.names) << r.what;
    EXPECT_EQ(r.names.size(), r.count) << r.what;
  }
}

// A window exactly 12000 twips wide or 9000 twips high scales no control, whatever the other
// factor; the panels are still placed.
TEST(ScaleMainWindowControls, NoControlScaledWhenAFactorIsExactlyOne) {
  for (const auto& [w, h] : {std::pair{12000.0f, 9500.0f}, std::pair{13000.0f, 9000.0f}}) {
    const LayoutModel design = MainWindowDesign();
    LayoutModel m = design;
    EXPECT_FALSE(ScaleMainWindowControls(m, ComputeScaleFactors(w, h)));
    EXPECT_EQ(m, design);
  }
  LayoutModel m = MainWindowDesign();
  EXPECT_TRUE(ScaleMainWindowControls(m, ComputeScaleFactors(15000, 11250)));
}

// The rule on one control: 1200 x 300 twips at Left 600, Top 900 with a font of 8 points
// becomes, at factors 1.5 (font factor 1.25), 1800 x 450 at 900, 1350 with 10 points; a value
// box keeps its Height at a vertical factor of 1.2 and takes 0.8 of it at 0.8.
TEST(ScaleControl, TheRuleOnOneControl) {
  const struct {
    const char* writes;
    float x, y, font;
    ControlGeometry expected;
  } cases[] = {
      {"FWTLH", 1.5f, 1.5f, 1.25f, {900, 1350, 1800, 450, 10}},
      {"SWTLH", 1.5f, 1.5f, 1.25f, {900, 1350, 1800, 450, 10}},
      {"WFhLT", 1.2f, 1.2f, 1.08f, {720, 1080, 1440, 300, 8.64f}},
      {"WFhLT", 0.8f, 0.8f, 0.8f, {480, 720, 960, 240, 6.4f}},
      {"TLS", 1.25f, 1.2f, 1.125f, {750, 1080, 1200, 300, 9}},
  };
  for (const auto& c : cases) {
    LayoutModel m;
    m.Set("c", ControlGeometry{600, 900, 1200, 300, 8});
    ScaleControl(m, "c", c.writes, ScaleFactors{c.x, c.y, c.font});
    const ControlGeometry& g = m["c"];
    EXPECT_NEAR(g.left, c.expected.left, 1e-3) << c.writes << " at " << c.x;
    EXPECT_NEAR(g.top, c.expected.top, 1e-3) << c.writes << " at " << c.x;
    EXPECT_NEAR(g.width, c.expected.width, 1e-3) << c.writes << " at " << c.x;
    EXPECT_NEAR(g.height, c.expected.height, 1e-3) << c.writes << " at " << c.x;
    EXPECT_NEAR(g.fontSize, c.expected.fontSize, 1e-5) << c.writes << " at " << c.x;
  }
}

TEST(FontObjectSize, KeepsFourDecimalsHalvesToEven) {
  const struct {
    double in, out;
  } cases[] = {{9.28125, 9.2812}, {9.34375, 9.3438}, {6.6000000983, 6.6}, {54, 54}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(FontObjectSize(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace kavro::layout
