// The scaling routines of the main and secondary windows at three window sizes: the design size
// (factors 1), 1.25 times it (x = y = 1.25, font 0.9 x 1.25 = 1.125) and 0.8 times it (x = y =
// font = 0.8). Each table gives controls with design values chosen for the test and, per
// property, the rule the routine applies to it (Left, Top, Width, Height, font size):
//   "x", "y", "f"  the design value times x, y or the font factor;   "1"  left as designed;
//   "y<"           times y only on a window lower than the design;
//   "=N", "=Nx", "=Ny", "=Nf"   set to N (times the factor) whatever the design value.
#include "tiven/layout/scaling.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "tiven/layout/main_window_layout.h"

namespace tiven::layout {
namespace {

const ScaleFactors kSizes[] = {{1.0f, 1.0f, 1.0f}, {1.25f, 1.25f, 1.125f}, {0.8f, 0.8f, 0.8f}};

struct Row {
  const char* name;
  ControlGeometry design;
  const char* rule;  // five words: Left Top Width Height font
};

double Expected(const std::string& word, double design, const ScaleFactors& f) {
  auto factor = [&](char c) -> double {
    switch (c) {
      case 'x':
        return f.x;
      case 'y':
        return f.y;
      case 'f':
        return f.font;
      default:
        return 1.0;
    }
  };
  if (word == "y<") return f.y < 1 ? design * f.y : design;
  if (word[0] == '=') {
    const char last = word.back();
    const bool scaled = last == 'x' || last == 'y' || last == 'f';
    const double n = std::stod(word.substr(1, word.size() - 1 - (scaled ? 1 : 0)));
    return n * factor(scaled ? last : '1');
  }
  return design * factor(word[0]);
}

void ExpectRule(const LayoutModel& m, const Row& row, const ScaleFactors& f) {
  std::istringstream words(row.rule);
  std::string w[5];
  for (std::string& word : w) words >> word;
  const ControlGeometry& d = row.design;
  const ControlGeometry& g = m[row.name];
  const std::string where = std::string(row.name) + " at x " + std::to_string(f.x);
  const double tol = 0.02;  // positions are stored as singles
  EXPECT_NEAR(g.left, Expected(w[0], d.left, f), tol) << where << " Left";
  EXPECT_NEAR(g.top, Expected(w[1], d.top, f), tol) << where << " Top";
  EXPECT_NEAR(g.width, Expected(w[2], d.width, f), tol) << where << " Width";
  EXPECT_NEAR(g.height, Expected(w[3], d.height, f), tol) << where << " Height";
  EXPECT_NEAR(g.fontSize, Expected(w[4], d.fontSize, f), 1e-5) << where << " font";
}

// Runs `routine` on the window's design with the rows' design values put in, at each size.
template <class Routine>
void CheckMainWindowRoutine(const std::vector<Row>& rows, Routine routine) {
  for (const ScaleFactors& f : kSizes) {
    LayoutModel m = MainWindowDesign();
    for (const Row& row : rows) m.Set(row.name, row.design);
    routine(m, f);
    for (const Row& row : rows) ExpectRule(m, row, f);
  }
}

ControlGeometry G(double l, double t, double w, double h, double font) {
  return {l, t, w, h, font};
}

TEST(ScaleMcsAndDistributionControls, FollowsItsTable) {
  CheckMainWindowRoutine(
      {
          {"chk_StartNo(0)", G(840, 480, 2535, 330, 9), "x y x 1 f"},
          {"chk_StartNo(3)", G(840, 1200, 2415, 330, 9), "x y x 1 f"},
          {"No_simul", G(840, 1680, 1296, 216, 9), "x y x 1 f"},
          {"No_simult", G(2520, 1680, 735, 315, 9), "x y x y< f"},
          {"dN_distr(0)", G(3000, 120, 795, 255, 9), "1 1 1 1 f"},
          {"dN_distr(5)", G(2280, 720, 520, 250, 9), "1 1 1 1 f"},
          {"load_distr(2)", G(4800, 60, 525, 255, 9), "1 1 1 1 f"},
          {"SCF_distr", G(4005, 1425, 600, 255, 9), "1 1 1 1 f"},
          {"Sr_distr", G(4005, 1995, 600, 255, 9), "1 1 1 1 f"},
          {"SHscal(3)", G(120, 3360, 2295, 255, 9), "1 1 1 1 f"},
          {"SHscalt(0)", G(2520, 600, 495, 255, 9), "1 1 x 1 f"},
          {"SHscalt(1)", G(2520, 840, 495, 255, 9), "1 1 x 1 f"},
          {"refer_txt", G(3000, 360, 4092, 855, 7.8), "1 1 x y f"},
      },
      ScaleMcsAndDistributionControls);
  // The worked cases: at 1.2 (font 1.08) a 9-point tag gets 9.72 points and the 495 twips of
  // SHscalt(0) become 594; at 0.8 the sample-size box of 315 twips becomes 252 high.
  LayoutModel m = MainWindowDesign();
  m.Set("dN_distr(2)", G(0, 0, 100, 100, 9));
  m.Set("SHscalt(0)", G(0, 0, 495, 255, 9));
  ScaleMcsAndDistributionControls(m, {1.2f, 1.2f, 1.08f});
  EXPECT_NEAR(m["dN_distr(2)"].fontSize, 9.72, 1e-5);
  EXPECT_NEAR(m["SHscalt(0)"].width, 594, 1e-3);
  m = MainWindowDesign();
  m.Set("No_simult", G(2520, 1680, 735, 315, 9));
  ScaleMcsAndDistributionControls(m, {0.8f, 0.8f, 0.8f});
  EXPECT_NEAR(m["No_simult"].height, 252, 1e-3);
}

TEST(ScaleTextBoxes, LowerRowsTakeTheTopCellsColumn) {
  CheckMainWindowRoutine(
      {
          {"Text2(0)", G(3480, 720, 960, 315, 8.25), "x y x y f"},
          // Designed elsewhere and narrower: takes the Left and Width of Text2(0).
          {"Text3(0)", G(3000, 1110, 800, 300, 8.25), "=3480x y =960x y f"},
          {"Text2(5)", G(8580, 720, 960, 315, 8.25), "x y x y f"},
          {"Text10(5)", G(0, 3840, 0, 315, 9), "=8580x y =960x y f"},
          {"txt_Fatigue_Db", G(1020, 255, 480, 315, 8.25), "x y x y f"},
          {"Txt1_Fatigue_DB", G(3960, 255, 4200, 315, 8.25), "x y x y f"},
          {"txt_Load_Db", G(1290, 375, 615, 315, 8.25), "x y x y f"},
          {"txt_passwd", G(360, 480, 1575, 315, 8.25), "x y x y f"},
          {"cmd_passwd", G(2040, 450, 1095, 375, 8.25), "x y x y f"},
          {"frm_Paswd", G(3240, 1800, 3255, 1335, 8.25), "x y x y f"},
      },
      ScaleTextBoxes);
}

TEST(ScaleLabels, LabelsLinesAndTheInfiniteLifeNotice) {
  for (const ScaleFactors& f : kSizes) {
    LayoutModel m = MainWindowDesign();
    const std::vector<Row> rows = {
        {"Label1", G(2940, 1800, 6000, 1335, 48), "x y x y f"},
        {"Label10(3)", G(6795, 1980, 600, 255, 8.25), "x y x y f"},
        {"Label20(3)", G(1060, 300, 400, 250, 8.25), "x y x y f"},
        {"Label28(4)", G(120, 3870, 2300, 250, 8.25), "x y x y f"},
        {"Label17(2)", G(6795, 2580, 600, 255, 8.25), "x y x y f"},
        {"Lab1_fatigue_DB", G(3480, 300, 6000, 250, 8.25), "x y x y f"},
        // Lines: both ends move, X by x and Y by y; a horizontal line stays horizontal.
        {"Line1", G(360, 1200, 6780, 0, 0), "x y x y 1"},
        {"Line5(0)", G(3420, 690, 0, 3510, 0), "x y x y 1"},
        {"Line3(9)", G(120, 4200, 9470, 0, 0), "x y x y 1"},
    };
    for (const Row& row : rows) m.Set(row.name, row.design);
    LayoutModel show = ShowWindowDesign().controls;
    show.Set("Life_inf", G(1200, 1920, 3255, 255, 9.6));
    int loads = 0;
    ScaleLabels(m, f, [&]() -> LayoutModel& {
      // The secondary window is reached after the last label and before the lines.
      ++loads;
      EXPECT_NEAR(m["Lab1_fatigue_DB"].width, 6000 * f.x, 0.01);
      EXPECT_EQ(m["Line1"].left, 360);
      return show;
    });
    EXPECT_EQ(loads, 1);
    for (const Row& row : rows) ExpectRule(m, row, f);
    // Life_inf: 10 points times the font factor, its Width as designed.
    ExpectRule(show, {"Life_inf", G(1200, 1920, 3255, 255, 9.6), "x y 1 y =10f"}, f);
  }
}

TEST(ScaleCyclicAndSpectrumControls, FollowsItsTable) {
  CheckMainWindowRoutine(
      {
          {"SHSmax", G(120, 60, 4500, 255, 8.25), "x y x y f"},
          {"SSmax(1)", G(120, 345, 1800, 255, 8.25), "x y x y f"},
          {"SSmaxt(0)", G(1200, 60, 795, 255, 8.25), "x y x 1 f"},
          {"SSmaxt(1)", G(1200, 345, 795, 255, 8.25), "x y x 1 f"},
          {"SSrng(0)", G(3105, 60, 705, 255, 8.25), "x y 1 1 f"},
          {"SSrng(1)", G(3105, 345, 705, 255, 8.25), "x y 1 1 f"},
          {"SSmean", G(120, 630, 3000, 255, 8.25), "x y x y f"},
          {"SSmeant", G(1500, 630, 795, 255, 8.25), "x y x 1 f"},
          {"SSmse", G(120, 915, 1500, 255, 8.25), "x y x y f"},
          {"CycE", G(120, 120, 1305, 195, 8), "x y x y f"},
          {"CycEt", G(705, 120, 900, 255, 8), "x y x y f"},
          {"Cycni", G(120, 1260, 555, 195, 8), "x y x y f"},
          {"Cycnit", G(705, 1260, 900, 255, 8), "x y x y f"},
      },
      ScaleCyclicAndSpectrumControls);
}

TEST(ScaleMiscellaneaControls, FollowsItsTable) {
  CheckMainWindowRoutine(
      {
          {"Subj", G(120, 0, 1290, 195, 8), "x y x y f"},
          {"Subjt", G(3000, 0, 900, 255, 8), "x y x y f"},
          {"Result", G(120, 120, 1260, 300, 8.25), "x y x y f"},
          {"DTFft(1)", G(3000, 1140, 900, 255, 8), "x y x y f"},
          {"SCF(0)", G(120, 1425, 345, 195, 8), "x y x y f"},
          {"cmd_MCS_opt(1)", G(2180, 2490, 1400, 375, 8.25), "x y x y f"},
          {"REsStrt(1)", G(3000, 2280, 900, 255, 8), "x y x y f"},
          {"info_about(0)", G(240, 360, 4815, 495, 9.75), "x y x y f"},
          {"info_about(5)", G(240, 900, 4815, 255, 8.25), "x y x y f"},
          {"Graphics(1)", G(75, 270, 840, 675, 8.25), "x y x y f"},
          {"Graphics(6)", G(975, 1065, 840, 675, 8.25), "x y x y f"},
      },
      ScaleMiscellaneaControls);
}

TEST(ScaleButtons, PanelButtonsPlacedByTheArrangementKeepTheirLeft) {
  CheckMainWindowRoutine(
      {
          {"cmd_about", G(2102, 3600, 1095, 375, 8.25), "x y x y f"},
          {"cmd_analysis_cancel", G(5240, 4320, 1095, 375, 8.25), "1 y x y f"},
          {"Cmd_analysis_Next", G(2640, 4320, 1095, 375, 8.25), "1 y x y f"},
          {"cmd_data_do", G(3200, 4080, 1095, 375, 8.25), "1 y x y f"},
          {"cmd_data_next", G(1900, 4080, 1095, 375, 8.25), "1 y x y f"},
          {"Cmd_Load_Db_Show", G(3202, 5400, 1095, 375, 8.25), "x y x y f"},
          {"cmd_fatigue_Db_Test", G(4785, 5160, 1095, 375, 8.25), "x y x y f"},
          {"cmd_settings_cancel", G(2827, 3840, 1095, 375, 8.25), "x y x y f"},
          {"cmd_CO_Cancel", G(2160, 1320, 1095, 375, 8.25), "x y x y f"},
      },
      ScaleButtons);
}

TEST(ScaleOptionButtons, PromptsKeepTheirLeftAndTheDriveListItsHeight) {
  CheckMainWindowRoutine(
      {
          {"chk_single", G(180, 330, 1515, 255, 8.25), "x y x y f"},
          {"chk_Loc_EPn", G(180, 1320, 1995, 255, 8.25), "x y x y f"},
          {"chk_NoMSE", G(180, 1320, 1755, 255, 8.25), "x y x y f"},
          {"chk_new_Dbase", G(480, 2100, 1095, 315, 8.25), "x y x y f"},
          {"chk_Read_Dbase", G(240, 780, 2175, 315, 8.25), "x y x y f"},
          {"chk_CO_None", G(240, 360, 1700, 300, 8.25), "x y x y f"},
          {"Select_data_option", G(1401, 3360, 3495, 255, 8.25), "1 y x y f"},
          {"Select_anal_option", G(1990, 3840, 4935, 255, 8.25), "1 y x y f"},
          {"Select_settings_option", G(957, 360, 3495, 255, 8.25), "1 y x y f"},
          {"Dir1", G(120, 720, 2655, 1815, 8.25), "x y x y f"},
          {"Drive1", G(120, 300, 2655, 315, 8.25), "x y x 1 f"},
      },
      ScaleOptionButtons);
}

TEST(ScaleDistributionAndStrainLifeControls, RangeCaptionsGetSixAndAHalfPoints) {
  CheckMainWindowRoutine(
      {
          {"DTSmax(0)", G(1200, 345, 1800, 255, 8.25), "x y x y f"},
          {"DTSmaxt(1)", G(1200, 60, 795, 255, 8.25), "x y x y f"},
          {"DTrng(0)", G(3105, 345, 1500, 255, 9), "x y x y =6.5f"},
          {"DTrng(1)", G(3105, 60, 1500, 255, 7), "x y x y =6.5f"},
          {"DTmse", G(120, 915, 1500, 255, 8.25), "x y x y f"},
          {"DTmean", G(120, 630, 3000, 255, 8.25), "x y x y f"},
          {"DTmeant", G(1500, 630, 795, 255, 8.25), "x y x y f"},
          {"SNSf", G(120, 120, 1335, 195, 8), "x y x y f"},
          {"SNct", G(705, 975, 900, 255, 8), "x y x y f"},
          {"SNNo", G(120, 1260, 885, 195, 8), "x y x y f"},
          {"SNNot", G(705, 1260, 900, 255, 8), "x y x y f"},
      },
      ScaleDistributionAndStrainLifeControls);
  // At 0.8 the range captions get 5.2 points.
  LayoutModel m = MainWindowDesign();
  ScaleDistributionAndStrainLifeControls(m, {0.8f, 0.8f, 0.8f});
  EXPECT_NEAR(m["DTrng(1)"].fontSize, 5.2, 1e-5);
}

TEST(ScaleFrameFonts, EighteenPanelFramesOnly) {
  CheckMainWindowRoutine(
      {
          {"frm_about", G(3172, 1172, 5300, 4215, 8.25), "1 1 1 1 f"},
          {"frm_data_path", G(4145, 630, 2535, 2535, 8.25), "1 1 1 1 f"},
          {"frm_anal_parameter", G(275, 1920, 1815, 1695, 8.25), "1 1 1 1 f"},
          {"frm_PSS", G(4145, 2280, 2295, 1335, 8.25), "1 1 1 1 f"},
          {"frm_CO", G(4254, 3060, 3492, 2292, 8.25), "1 1 1 1 f"},
          {"frm_set_graphics", G(1320, 735, 2775, 1905, 8.25), "1 1 1 1 f"},
          // Fonts set by the arrangement or by the text-box scaling: left alone.
          {"Frm_MCS_opt", G(3897, 2860, 4085, 3035, 10), "1 1 1 1 1"},
          {"frm_SN", G(120, 120, 5820, 3960, 9), "1 1 1 1 1"},
          {"frm_HistSH", G(5880, 2400, 3480, 2400, 8), "1 1 1 1 1"},
          {"frm_Paswd", G(3240, 1800, 3255, 1335, 8.25), "1 1 1 1 1"},
      },
      ScaleFrameFonts);
}

TEST(ScaleShowWindowControls, FollowsItsTable) {
  const std::vector<Row> rows = {
      {"frm_master", G(120, 120, 11640, 8000, 8.25), "1 1 1 1 f"},
      {"frm_rand", G(120, 120, 11640, 8000, 8.25), "1 1 1 1 f"},
      {"frm_diag2", G(120, 120, 11640, 8000, 8.25), "1 1 1 1 1"},
      {"Cmd_Cont", G(10320, 240, 1095, 375, 8.25), "x y x y f"},
      {"Lifelab(0)", G(240, 300, 1500, 255, 7.8), "x y 1 1 =8f"},
      {"lab_CO(2)", G(240, 1320, 3495, 255, 8.25), "1 1 1 y 1"},
      {"DMline(3)", G(0, 5100, 11400, 0, 0), "x y x y 1"},
      {"cmd_draw", G(8160, 8220, 1095, 375, 8.25), "x y x y f"},
      {"chk_corr", G(240, 3360, 2415, 255, 8.25), "x y x y f"},
      {"chk_distr(6)", G(240, 2880, 2415, 255, 8.25), "x y x y f"},
      {"Distr_Type(2)", G(3000, 1440, 1500, 255, 8.25), "x y 1 1 f"},
      {"Distr_par(4)", G(3000, 3360, 1200, 255, 8.25), "x y 1 1 f"},
      {"txt_distr(0)", G(4320, 1890, 1095, 315, 8.25), "x y 1 1 f"},
      {"Distr_Var", G(240, 300, 3000, 255, 8.25), "x y 1 1 f"},
      {"Res_prob(1)", G(240, 540, 2000, 255, 8.25), "1 1 1 1 f"},
      {"Res_probT(2)", G(2400, 960, 1000, 285, 8.25), "1 1 x y f"},
      {"txt_Name", G(2300, 300, 1100, 315, 8.25), "x y x y< f"},
      {"txt_label(3)", G(120, 1410, 2150, 285, 8.25), "x y x y< f"},
      {"txt_points(2)", G(2300, 1380, 1100, 315, 8.25), "x y x y< f"},
      {"pic_CLO", G(120, 1860, 3100, 330, 8.25), "x y x y f"},
      {"scroll_CLO", G(3180, 2220, 255, 3360, 0), "x y x y 1"},
      {"lbl_CLOn(9)", G(160, 5244, 420, 336, 8.25), "x y x y f"},
      // A grid box takes the new height of its row number: 336 y, not its own 330.
      {"txt_CLOs(9)", G(1400, 5244, 760, 330, 8.25), "x y x =336y f"},
      {"txt_CLOx(0)", G(560, 2220, 820, 330, 8.25), "x y x =336y f"},
      {"cmd_CLO_open", G(600, 5760, 1095, 375, 8.25), "x y x y f"},
  };
  // The line width of the separators, 10 at design: a whole number, an exact half to even.
  const int lineWidths[3] = {10, 12, 8};  // 12.5 rounds to 12
  for (int s = 0; s < 3; ++s) {
    const ScaleFactors& f = kSizes[s];
    ShowWindowLayout layout = ShowWindowDesign();
    for (const Row& row : rows) layout.controls.Set(row.name, row.design);
    layout.lineWidths["DMline(3)"] = 10;
    ScaleShowWindowControls(layout, f);
    for (const Row& row : rows) ExpectRule(layout.controls, row, f);
    EXPECT_EQ(layout.lineWidths.at("DMline(3)"), lineWidths[s]) << f.y;
  }
  // With y = 1.2 the grid boxes become 336 x 1.2 twips high and the lines 12 wide.
  ShowWindowLayout layout = ShowWindowDesign();
  ScaleShowWindowControls(layout, {1.2f, 1.2f, 1.08f});
  EXPECT_NEAR(layout.controls["txt_CLOn(4)"].height, 403.2, 1e-3);
  EXPECT_EQ(layout.lineWidths.at("DMline(0)"), 12);
}

// The design of the secondary window holds the values its description gives.
TEST(ShowWindowDesign, GivenDesignValues) {
  const ShowWindowLayout d = ShowWindowDesign();
  EXPECT_EQ(d.controls["Lifelab(0)"].fontSize, 7.8);
  EXPECT_EQ(d.controls["Life_inf"], G(1200, 1920, 3255, 255, 9.6));
  for (int i = 0; i <= 9; ++i) {
    const std::string n = "(" + std::to_string(i) + ")";
    EXPECT_EQ(d.controls["lbl_CLOn" + n].height, 336);
    for (const char* box : {"txt_CLOs", "txt_CLOx", "txt_CLOn"}) {
      EXPECT_EQ(d.controls[box + n].height, 330);
    }
  }
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(d.lineWidths.at("DMline(" + std::to_string(i) + ")"), 10);
}

// The main window's design holds the values its description gives for the MCS options, the
// sample size, the History scaling boxes and the 9-point tags.
TEST(MainWindowDesign, GivenDesignValuesOfScaledControls) {
  const LayoutModel m = MainWindowDesign();
  const Row rows[] = {
      {"chk_StartNo(0)", G(840, 480, 2535, 330, 9), ""},
      {"chk_StartNo(1)", G(840, 840, 2535, 330, 9), ""},
      {"chk_StartNo(2)", G(840, 240, 2415, 330, 9), ""},
      {"chk_StartNo(3)", G(840, 1200, 2415, 330, 9), ""},
      {"No_simul", G(840, 1680, 1296, 216, 9), ""},
      {"No_simult", G(2520, 1680, 735, 315, 9), ""},
      {"SHscalt(0)", G(2520, 600, 495, 255, 9), ""},
      {"SHscalt(1)", G(2520, 840, 495, 255, 9), ""},
  };
  for (const Row& r : rows) EXPECT_EQ(m[r.name], r.design) << r.name;
  for (const char* tag : {"dN_distr(0)", "dN_distr(3)", "dN_distr(5)", "load_distr(0)",
                          "load_distr(2)", "SCF_distr", "Sr_distr", "SHscal(0)", "SHscal(3)"}) {
    EXPECT_EQ(m[tag].fontSize, 9) << tag;
  }
}

// The start-up step: nothing unless both factors differ from 1; then all nine routines, each
// once, on a window where every control they name exists.
TEST(ScaleMainWindowControls, RunsOnlyWhenBothFactorsDifferFromOne) {
  for (const ScaleFactors& f : {ScaleFactors{1.0f, 1.25f, 1.0f}, ScaleFactors{1.25f, 1.0f, 1.125f},
                                ScaleFactors{1.0f, 1.0f, 1.0f}}) {
    LayoutModel m = MainWindowDesign();
    int loads = 0;
    LayoutModel show;
    EXPECT_FALSE(ScaleMainWindowControls(m, f, [&]() -> LayoutModel& {
      ++loads;
      return show;
    }));
    EXPECT_EQ(m, MainWindowDesign());
    EXPECT_EQ(loads, 0);
  }
}

TEST(ScaleMainWindowControls, AfterTheArrangementAtOneAndAQuarter) {
  const ScaleFactors f{1.25f, 1.25f, 1.125f};
  const double sw = 14880, sh = 10620;
  LayoutModel m = MainWindowDesign();
  ArrangeWindows(m, f, sw, sh, 15000, 11250);
  ShowWindowLayout show = ShowWindowDesign();
  ASSERT_TRUE(ScaleMainWindowControls(m, f, [&]() -> LayoutModel& { return show.controls; }));
  // The prompts and panel buttons keep the Left of the arrangement, the rest of them scales.
  EXPECT_NEAR(m["Select_anal_option"].left, 8980 * 1.25 / 2 - 2500 * 1.25, 0.01);
  EXPECT_NEAR(m["Select_anal_option"].width, 4935 * 1.25, 0.01);
  EXPECT_NEAR(m["cmd_analysis_cancel"].left, 8980 * 1.25 / 2 + 750 * 1.25, 0.01);
  EXPECT_NEAR(m["cmd_analysis_cancel"].top, 4320 * 1.25, 0.01);
  EXPECT_NEAR(m["cmd_data_next"].left, 7500 * 1.25 / 2 - 1850 * 1.25, 0.01);
  // Captions sized by the arrangement are not scaled again; the eighteen panel frames are.
  EXPECT_NEAR(m["frm_SN"].fontSize, 9 * 1.125, 1e-5);
  EXPECT_NEAR(m["Frm_MCS_opt"].fontSize, 10 * 1.125, 1e-5);
  EXPECT_NEAR(m["frm_HistSH"].fontSize, 8 * 1.125, 1e-5);
  EXPECT_NEAR(m["frm_analysis"].fontSize, 8.25 * 1.125, 1e-5);
  // Every routine reached its last control.
  EXPECT_NEAR(m["SHscal(3)"].fontSize, 9 * 1.125, 1e-5);
  EXPECT_NEAR(m["frm_Paswd"].width, 3255 * 1.25, 0.01);
  EXPECT_NEAR(m["Line3(9)"].width, 9470 * 1.25, 0.01);
  EXPECT_NEAR(show.controls["Life_inf"].fontSize, 10 * 1.125, 1e-5);
  EXPECT_NEAR(m["Cycnit"].height, 255 * 1.25, 0.01);
  EXPECT_NEAR(m["Graphics(6)"].width, 840 * 1.25, 0.01);
  EXPECT_NEAR(m["cmd_CO_Cancel"].width, 1095 * 1.25, 0.01);
  EXPECT_NEAR(m["Drive1"].height, 315, 0.01);
  EXPECT_NEAR(m["SNNot"].fontSize, 8 * 1.125, 1e-5);
  EXPECT_NEAR(m["frm_set_graphics"].fontSize, 8.25 * 1.125, 1e-5);
}

// A control missing from the window ends its routine there; the next routine still runs.
TEST(ScaleMainWindowControls, AMissingControlEndsOnlyItsRoutine) {
  const ScaleFactors f{0.8f, 0.8f, 0.8f};
  LayoutModel full = MainWindowDesign();
  LayoutModel m;
  for (const auto& [name, g] : full.controls()) {
    if (name != "Text5(2)") m.Set(name, g);
  }
  LayoutModel show = ShowWindowDesign().controls;
  ScaleMainWindowControls(m, f, [&]() -> LayoutModel& { return show; });
  // Column 2 up to Text4 was treated, the rest of the grid and the boxes after it were not.
  EXPECT_NEAR(m["Text2(2)"].top, full["Text2(2)"].top * 0.8, 0.01);
  EXPECT_NEAR(m["Text4(2)"].top, full["Text4(2)"].top * 0.8, 0.01);
  EXPECT_EQ(m["Text6(2)"], full["Text6(2)"]);
  EXPECT_EQ(m["Text2(3)"], full["Text2(3)"]);
  EXPECT_EQ(m["txt_Load_Db"], full["txt_Load_Db"]);
  // The labels routine ran in full after it.
  EXPECT_NEAR(m["Label1"].fontSize, full["Label1"].fontSize * 0.8, 1e-5);
  EXPECT_NEAR(m["Line3(9)"].top, full["Line3(9)"].top * 0.8, 0.01);
}

}  // namespace
}  // namespace tiven::layout
