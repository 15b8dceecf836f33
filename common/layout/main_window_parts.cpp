#include "common/layout/main_window_parts.h"

namespace common::layout {

namespace {
constexpr auto G = platform::runtime::FrameGeometry;
using platform::runtime::ControlGeometry;
using platform::runtime::LayoutModel;
using platform::runtime::ScaleFactors;
using platform::runtime::Single;

constexpr const char* kPreviewFrames[] = {"frm_DistrSH", "frm_HistSH", "frm_SpectrSH"};
}  // namespace

void AddLoadingWindowsDesign(LayoutModel& m) {
  for (const char* name : {"frm_Spectr", "frm_Distr", "frm_Hist"}) {
    m.Set(name, G(6090, 120, 5700, 3960, 9));
  }
  m.Set("frm_DBox", G(6090, 4200, 5700, 3960, 9));
  for (const char* name : {"Pic_Spectr", "Pic_Distr", "Pic_Hist", "pic_DBox"}) {
    m.Set(name, G(60, 240, 5580, 3660, 0));
  }
}

void AddLoadingDatabaseDesign(LayoutModel& m, double sw, double panelTop) {
  m.Set("frm_Load_Dbase", G(Single((sw - 7500) / 2), panelTop, 7500, 6250));
  for (const char* name : kPreviewFrames) m.Set(name, G(5880, 2400, 3480, 2400, 8));
}

void ScaleLoadingDatabase(LayoutModel& m, const ScaleFactors& f, double sw, double sh) {
  ControlGeometry& load = m["frm_Load_Dbase"];
  load.top = Single(0.14 * sh * f.y);
  load.height = Single(6250 * f.y);
  load.width = Single(7500 * f.x);
  load.left = Single((sw - 7500 * f.x) / 2);
  for (const char* name : kPreviewFrames) m[name].fontSize = Single(8 * f.font);
}

void AddMcsOptionsDesign(LayoutModel& m, double sw) {
  m.Set("Frm_MCS_opt", G(Single((sw - 4085) / 2), 2860, 4085, 3035, 10));
}

void ScaleMcsOptions(LayoutModel& m, const ScaleFactors& f, double sw) {
  ControlGeometry& mcs = m["Frm_MCS_opt"];
  mcs.fontSize = Single(10 * f.font);
  mcs.top = Single(2860 * f.y);
  mcs.height = Single(3035 * f.y);
  mcs.width = Single(4085 * f.x);
  mcs.left = Single((sw - mcs.width) / 2);
}

void AddColoursButtonsDesign(LayoutModel& m) {
  m.Set("cmd_settings_done", G(5415 / 2 - 1215, 3840, 1095, 375, 8.25));
  m.Set("cmd_settings_cancel", G(5415 / 2 + 120, 3840, 1095, 375, 8.25));
}

}  // namespace common::layout
