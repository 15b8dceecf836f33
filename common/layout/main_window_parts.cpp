/*
 * Enters design places into a layout model by control name and rescales some of them. The Add
 * functions run first, since the Scale functions adjust the entries they set. Scaling starts from
 * the design numbers, not the stored values, so a repeated call does not compound.
 */
#include "common/layout/main_window_parts.h"

namespace common::layout {

namespace rt = platform::runtime;

namespace {
constexpr auto G = rt::FrameGeometry;
constexpr const char* kPreviewFrames[] = {"frm_DistrSH", "frm_HistSH", "frm_SpectrSH"};
}  // namespace

void AddLoadingWindowsDesign(rt::LayoutModel& m) {
  for (const char* name : {"frm_Spectr", "frm_Distr", "frm_Hist"}) {
    m.Set(name, G(6090, 120, 5700, 3960, 9));
  }
  // Starts 120 twips below the frames above, which end at 120 + 3960 = 4080.
  m.Set("frm_DBox", G(6090, 4200, 5700, 3960, 9));
  for (const char* name : {"Pic_Spectr", "Pic_Distr", "Pic_Hist", "pic_DBox"}) {
    m.Set(name, G(60, 240, 5580, 3660, 0));
  }
}

void AddLoadingDatabaseDesign(rt::LayoutModel& m, double sw, double panelTop) {
  m.Set("frm_Load_Dbase", G(rt::Single((sw - 7500) / 2), panelTop, 7500, 6250));
  for (const char* name : kPreviewFrames) m.Set(name, G(5880, 2400, 3480, 2400, 8));
}

void ScaleLoadingPreviewFonts(rt::LayoutModel& m, const rt::ScaleFactors& f) {
  const double font = f.font;
  for (const char* name : kPreviewFrames) m[name].fontSize = rt::Single(8 * font);
}

void AddMcsOptionsDesign(rt::LayoutModel& m, double sw) {
  m.Set("Frm_MCS_opt", G(rt::Single((sw - 4085) / 2), 2860, 4085, 3035, 10));
}

void ScaleMcsOptions(rt::LayoutModel& m, const rt::ScaleFactors& f, double sw) {
  const double x = f.x, y = f.y, font = f.font;
  rt::ControlGeometry& mcs = m["Frm_MCS_opt"];
  mcs.fontSize = rt::Single(10 * font);
  mcs.top = rt::Single(2860 * y);
  mcs.height = rt::Single(3035 * y);
  mcs.width = rt::Single(4085 * x);
  // Needs the width just scaled: with sw = 12000 and x = 1.2, a width of 4902 gives a left of
  // 3549.
  mcs.left = rt::Single((sw - mcs.width) / 2);
}

void AddColoursButtonsDesign(rt::LayoutModel& m) {
  // 5415 / 2 is an integer division, 2707: Done ends at 2587 and Cancel starts at 2827, each 120
  // twips from it.
  m.Set("cmd_settings_done", G(5415 / 2 - 1215, 3840, 1095, 375, 8.25));
  m.Set("cmd_settings_cancel", G(5415 / 2 + 120, 3840, 1095, 375, 8.25));
}

}  // namespace common::layout
