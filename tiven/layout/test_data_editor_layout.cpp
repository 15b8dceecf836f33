#include "tiven/layout/test_data_editor_layout.h"

#include <string>

namespace tiven::layout {

namespace {

using platform::runtime::ControlGeometry;

std::string Indexed(const char* name, int index) {
  return std::string(name) + "(" + std::to_string(index) + ")";
}

// Fonts stay as the controls have them (font size 0: not set by the layout).
ControlGeometry G(double left, double top, double width, double height) {
  return ControlGeometry{left, top, width, height, 0};
}

}  // namespace

TestDataViewPlaces TestDataViewPlacesFor(double innerW, double innerH, bool overview,
                                         double fontFactor, double verticalFactor) {
  constexpr double kGap = 10;
  const double frameW = overview ? 0.705 * innerW : innerW;
  TestDataViewPlaces p;
  p.chartFrame = {0, kGap, frameW, innerH};
  p.panelFrame = {frameW + kGap, kGap, 0.295 * innerW, innerH};
  p.chart = {0.013 * frameW, 0.04 * innerH / fontFactor, 0.975 * frameW,
             innerH * (0.87 + 0.06 * verticalFactor)};
  return p;
}

double TestDataLeftButtonsLeft(double panelW, float x) { return panelW / 2 - 1170 * x; }
double TestDataRightButtonsLeft(double panelW, float x) { return panelW / 2 + 50 * x; }
double TestDataPointNumberLeft(float fontFactor) { return 160 * fontFactor; }

void AddTestDataEditorDesign(platform::runtime::LayoutModel& m) {
  // Captions and fields: name, count, E, Sy.
  for (int i = 0; i < 4; ++i) m.Set(Indexed("txt_label", i), G(120, 330 + 360 * i, 2150, 285));
  m.Set("txt_Name", G(2300, 300, 1100, 315));
  for (int i = 0; i < 3; ++i) m.Set(Indexed("txt_points", i), G(2300, 660 + 360 * i, 1100, 315));
  // The column header across the grid and its scroll bar.
  m.Set("pic_CLO", G(120, 1860, 3315, 330));
  // Ten rows: point number, strain, stress, life.
  for (int r = 0; r < kTestDataGridRows; ++r) {
    const double top = 2220 + 330 * r;
    m.Set(Indexed("lbl_CLOn", r), G(160, top + 30, 380, 285));  // up to "51", clear of the cells
    m.Set(Indexed("txt_CLOx", r), G(560, top, 820, 315));
    m.Set(Indexed("txt_CLOs", r), G(1400, top, 760, 315));
    m.Set(Indexed("txt_CLOn", r), G(2180, top, 980, 315));
  }
  m.Set("scroll_CLO", G(3180, 2220, 255, 3300));
  // Buttons: Open/Insert and New/Delete, then OK/Fit and Cancel/Close.
  m.Set("cmd_CLO_open", G(600, 5760, 1095, 375));
  m.Set("cmd_CLO_Del", G(1800, 5760, 1095, 375));
  m.Set("cmd_CLO_OK", G(600, 6240, 1095, 375));
  m.Set("cmd_CLO_canc", G(1800, 6240, 1095, 375));
}

}  // namespace tiven::layout
