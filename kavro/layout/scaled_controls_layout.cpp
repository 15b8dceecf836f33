// Design values, for the 12000 x 9000 design of the main window, of the controls that the
// control scaling writes and that no panel's own layout gives. Places are twips from the
// top-left corner of the container named with each group.
#include <string>

#include "kavro/layout/control_scaling.h"

namespace kavro::layout {

namespace {

constexpr double kFont = 8.25;  // the form's font

std::string At(const char* name, int index) {
  return std::string(name) + "(" + std::to_string(index) + ")";
}

}  // namespace

void AddScaledControlsDesign(LayoutModel& m) {
  auto set = [&](const std::string& name, double left, double top, double width, double height,
                 double font = kFont) {
    m.Set(name, ControlGeometry{left, top, width, height, font});
  };

  // MCS Options (Frm_MCS_opt, 4085 x 3035): the sample-size line beside its box (No_simult at
  // 2160, 480), the four option check boxes below it, OK and Cancel at the bottom.
  set("No_simul", 240, 510, 1875, 255);
  for (int i = 0; i <= 3; ++i) set(At("chk_StartNo", i), 240, 960 + 375 * i, 3600, 315);
  set("cmd_MCS_opt(0)", 720, 2520, 1095, 375);
  set("cmd_MCS_opt(1)", 2280, 2520, 1095, 375);

  // Crack Growth Results (frm_wrt_freq, 3975 x 2055): the caption beside the write-frequency
  // box (txt_wrt at 2160, 480), OK and Cancel below.
  set("Label40", 240, 510, 1875, 255);
  set("cmd_wrt(0)", 600, 1320, 1095, 375);
  set("cmd_wrt(1)", 2280, 1320, 1095, 375);

  // Loading windows (pictures Pic_Hist, Pic_Spectr, Pic_Distr, 5580 x 3660, and Pic_CLO,
  // 5260 x 3660): the windows place these captions and boxes each time they draw; these are
  // their sizes and fonts (Microsoft Sans Serif 9, value boxes one line of 255 twips), placed
  // in a strip along the bottom of each picture.
  constexpr double kFontLoading = 9;
  constexpr double kRow = 3360;
  auto loading = [&](const std::string& name, double left, double width) {
    set(name, left, kRow, width, 255, kFontLoading);
  };
  // History: Smax/Smin caption, scaling factor caption, its box and tag.
  loading("SHSmax", 120, 1800);
  loading("SHscal(0)", 2040, 1200);
  loading("SHscalt(0)", 3300, 900);
  loading("load_distr(0)", 4260, 495);
  // Spectrum (index 0) and distribution (index 1): value caption and box, range caption, mean
  // caption and box, the caption "DMSE(-)", and the block volume of the spectrum.
  for (int i = 0; i <= 1; ++i) {
    set(At("SSmax", i), 120, 2760, 900, 255, kFontLoading);
    set(At("SSmaxt", i), 1080, 2760, 900, 255, kFontLoading);
    set(At("SSrng", i), 2040, 2760, 600, 255, kFontLoading);
    set(At("SSmean", i), 120, 3060, 900, 255, kFontLoading);
    set(At("SSmeant", i), 1080, 3060, 900, 255, kFontLoading);
    set(At("SSmse", i), 2040, 3060, 900, 255, kFontLoading);
  }
  set("SSNt", 3120, 2760, 900, 255, kFontLoading);
  for (int i = 1; i <= 3; ++i) {
    set(At("SHscal", i), 3120, kRow, 1200, 255, kFontLoading);
    set(At("load_distr", i), 4380, kRow, 495, 255, kFontLoading);
  }
  // Crack loading: the two stress ratios and the reference stress, each caption with its box.
  for (int i = 0; i <= 2; ++i) {
    set(At("CLO", i), 120, 2400 + 300 * i, 1095, 255, kFontLoading);
    set(At("CLOt", i), 1260, 2400 + 300 * i, 900, 255, kFontLoading);
  }

  // Rules of the Loading Database panel (frm_Load_Dbase, 7500 x 6250): under the batch line
  // and above the remarks.
  set("Line1", 360, 1200, 6780, 15);
  set("Line2", 360, 4200, 6780, 15);
  // Rules of the Material Database panel (frm_Fatigue_Dbase, 9500 x 5500): under the batch
  // line, and above the buttons.
  set("Line7", 120, 630, 9260, 15);
  set("Line5(0)", 120, 4740, 9260, 15);
}

}  // namespace kavro::layout
