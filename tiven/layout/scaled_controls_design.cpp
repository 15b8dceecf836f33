// Design values of the main window's controls that the scaling routines treat and that the
// panels' designs in the main window's model leave out: twips in their containers, points.
// The values the window's description gives are taken as given (the MCS options, the sample
// size, the History scaling boxes, the 9-point tags); the rest are the places the windows'
// drawing starts from. A control already in the model keeps its values.
#include <algorithm>

#include "tiven/layout/main_window_layout.h"
#include "tiven/layout/material_database_layout.h"
#include "tiven/layout/scaling.h"
#include "tiven/layout/scaling_statements.h"

namespace tiven::layout {

namespace {

constexpr double kFont = 8.25;

class Adder {
 public:
  explicit Adder(LayoutModel& m) : m_(m) {}
  void operator()(const std::string& name, double left, double top, double width, double height,
                  double font = kFont) {
    if (!m_.Has(name)) m_.Set(name, ControlGeometry{left, top, width, height, font});
  }

 private:
  LayoutModel& m_;
};

}  // namespace

void AddScaledControlsDesign(LayoutModel& m) {
  using scaling::Idx;
  Adder add(m);

  // MCS Options panel: the four options, the sample size, OK and Cancel.
  add("chk_StartNo(0)", 840, 480, 2535, 330, 9);
  add("chk_StartNo(1)", 840, 840, 2535, 330, 9);
  add("chk_StartNo(2)", 840, 240, 2415, 330, 9);
  add("chk_StartNo(3)", 840, 1200, 2415, 330, 9);
  add("No_simul", 840, 1680, 1296, 216, 9);
  add("No_simult", 2520, 1680, 735, 315, 9);
  for (int i = 0; i <= 1; ++i) add(Idx("cmd_MCS_opt", i), 480 + 1700 * i, 2490, 1400, 375);

  // Distribution tags (9 points): beside the constants of the Fatigue Data and Cyclic Curve
  // windows, in the three loading windows and the data box.
  add("dN_distr(0)", 3000, 120, 795, 255, 9);
  add("dN_distr(1)", 3000, 690, 795, 255, 9);
  add("dN_distr(2)", 3000, 405, 795, 255, 9);
  for (int i = 0; i <= 2; ++i) add(Idx("load_distr", i), 4800, 60, 525, 255, 9);
  add("SCF_distr", 4005, 1425, 600, 255, 9);
  add("Sr_distr", 4005, 1995, 600, 255, 9);
  // Scaling captions of the loading windows and the History window's scaling boxes.
  // The two History captions end where their boxes begin.
  add("SHscal(0)", 120, 600, 2400, 255, 9);
  add("SHscal(1)", 120, 840, 2400, 255, 9);
  add("SHscal(2)", 120, 3360, 2295, 255, 9);
  add("SHscal(3)", 120, 3360, 2295, 255, 9);
  add("SHscalt(0)", 2520, 600, 495, 255, 9);
  add("SHscalt(1)", 2520, 840, 495, 255, 9);

  // Material Database and Data Services: the panels' own designs (they replace the loading
  // database's Data Services values that tiven's panel does not use). The distribution tags
  // of the material database are 9-point like every tag.
  {
    LayoutModel panels;
    AddMaterialDatabaseDesign(panels);
    AddDataServicesDesign(panels);
    for (const auto& [name, geometry] : panels.controls()) m.Set(name, geometry);
    for (int i = 3; i <= 5; ++i) m[Idx("dN_distr", i)].fontSize = 9;
  }
  // The material database's ruling lines: one above each of the nine rows and one under the
  // last, the line between the captions and the sets, under the batch line and above the
  // buttons.
  const double gridTop = 720, rowPitch = 390;
  for (int i = 0; i <= 9; ++i) {
    add(Idx("Line3", i), 120, gridTop - 30 + i * rowPitch, 9470, 0, 0);
  }
  add("Line5(0)", 3420, gridTop - 30, 0, 9 * rowPitch, 0);
  add("Line7", 120, 630, 9470, 0, 0);
  add("Line6", 120, 5040, 9470, 0, 0);
  // The password panel over it: the frame, the entry box and Accept.
  add("frm_Paswd", 3240, 1800, 3255, 1335);
  add("txt_passwd", 360, 480, 1575, 315);
  add("cmd_passwd", 2040, 450, 1095, 375);

  // Loading Database panel: the lines under the record title and above the remarks.
  add("Line1", 360, 1200, 6780, 0, 0);
  add("Line2", 360, 4140, 6780, 0, 0);

  // History and Spectrum windows (on their pictures).
  add("SHSmax", 120, 60, 4500, 255);
  for (int i = 0; i <= 1; ++i) {
    add(Idx("SSmax", i), 120, 60 + 285 * i, 1800, 255);
    add(Idx("SSmaxt", i), 1200, 60 + 285 * i, 795, 255);
    add(Idx("SSrng", i), 3105, 60 + 285 * i, 705, 255);
  }
  add("SSmean", 120, 630, 3000, 255);
  add("SSmeant", 1500, 630, 795, 255);
  add("SSmse", 120, 915, 1500, 255);
  // Cyclic Curve window: five captions, each with its box.
  const struct {
    const char* name;
    double width;
  } cyclic[5] = {{"CycE", 1305}, {"CycK", 1290}, {"Cycn", 600}, {"CycSy", 1290}, {"Cycni", 555}};
  for (int i = 0; i < 5; ++i) {
    add(cyclic[i].name, 120, 120 + 285 * i, cyclic[i].width, 195, 8);
    add(std::string(cyclic[i].name) + "t", 705, 120 + 285 * i, 900, 255, 8);
  }

  // Data box (on pic_DBox): captions at the left, value boxes at 3000.
  const struct {
    const char* caption;
    const char* box;
    double width;
  } rows[] = {{"Subj", "Subjt", 1290}, {"Load", "Loadt", 1275}, {"Material", "Materialt", 1275},
              {"DTFf(0)", "DTFft(0)", 2190}, {"DTFf(1)", "DTFft(1)", 2175},
              {"SCF(0)", "SCFt(0)", 345}, {"SCF(1)", "SCFt(1)", 660},
              {"ResStr(0)", "REsStrt(0)", 360}, {"ResStr(1)", "REsStrt(1)", 720}};
  for (int i = 0; i < 9; ++i) {
    add(rows[i].caption, 120, 285 * i, rows[i].width, 195, 8);
    add(rows[i].box, 3000, 285 * i, 900, 255, 8);
  }
  add("End_limit_mod", 120, 2565, 5295, 255);
  add("AnalOpt", 120, 2850, 5295, 255);
  add("Result", 120, 120, 1260, 300);

  // Control Output panel (3492 x 2292): the four destinations on the left, OK and Cancel on
  // the right, where the panel builds them.
  const char* outputs[4] = {"chk_CO_None", "chk_CO_Screen", "chk_CO_Printer", "chk_CO_File"};
  for (int i = 0; i < 4; ++i) add(outputs[i], 240, 360 + 420 * i, 1700, 300);
  add("cmd_CO_OK", 2160, 600, 1095, 375);
  add("cmd_CO_Cancel", 2160, 1320, 1095, 375);

  // Distribution window (on Pic_Distr).
  for (int i = 0; i <= 1; ++i) {
    add(Idx("DTSmax", i), 1200, 345 - 285 * i, 1800, 255);
    add(Idx("DTSmaxt", i), 1200, 345 - 285 * i, 795, 255);
    add(Idx("DTrng", i), 3105, 345 - 285 * i, 1500, 255);
  }
  add("DTmse", 120, 915, 1500, 255);
  add("DTmean", 120, 630, 3000, 255);
  add("DTmeant", 1500, 630, 795, 255);
  // Fatigue Data window (on Pic_SN): five captions, each with its box.
  const struct {
    const char* name;
    double top, width;
  } strainLife[5] = {{"SNSf", 120, 1335}, {"SNb", 405, 750}, {"SNef", 690, 825},
                     {"SNc", 975, 750},   {"SNNo", 1260, 885}};
  for (const auto& s : strainLife) {
    add(s.name, 120, s.top, s.width, 195, 8);
    add(std::string(s.name) + "t", 705, s.top, 900, 255, 8);
  }
}

double DataBoxTitleWidth(double horizontalFactor, double pictureWidth, double boxLeft,
                         double margin) {
  constexpr double kTitleWidth = 3000;
  return std::max(0.0, std::min(kTitleWidth * horizontalFactor, pictureWidth - boxLeft - margin));
}

}  // namespace tiven::layout
