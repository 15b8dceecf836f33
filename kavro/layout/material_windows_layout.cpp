#include "kavro/layout/material_windows_layout.h"

#include <string>

namespace kavro::layout {

namespace {

constexpr double kFont = 8.25;
// A value box: one line of the 8-point font with its frame, a little less than the 250 twips
// between two rows so that neighbouring boxes do not overlap.
constexpr double kRowHeight = 240;

platform::runtime::ControlGeometry G(double left, double top, double width, double height) {
  return {left, top, width, height, kFont};
}

std::string At(const char* name, int index) {
  return std::string(name) + "(" + std::to_string(index) + ")";
}

}  // namespace

void AddMaterialWindowsDesign(platform::runtime::LayoutModel& m) {
  // Fatigue data: the value rows stand right of the sketch, labels at 0.88 w - 1300 and boxes
  // at 0.88 w - 870 of the 5700-twip picture; the rows 250 twips apart from the law row down
  // to gamma/p, and E below them.
  const double labelLeft = 3716, boxLeft = 4146;
  const double lawTop = 511;
  const struct {
    const char* label;
    int index;
    const char* box;
    double top;
  } rows[] = {{"dN", 0, "dNCt", 811},    {"dN", 1, "dNnt", 1061},   {"dN", 2, "dNrt", 1311},
              {"dN", 3, "dNktht", 1561}, {"dN", 4, "dNKct", 1811},  {"dN", 7, "dnGamt", 2061}};
  for (const auto& r : rows) {
    m.Set(At(r.label, r.index), G(labelLeft, r.top, 435, 255));
    m.Set(r.box, G(boxLeft, r.top, 870, kRowHeight));
  }
  m.Set(At("dN", 5), G(labelLeft, 2411, 435, 255));
  m.Set("dnEt", G(labelLeft + 435, 2411, 660, kRowHeight));
  m.Set(At("dN", 6), G(labelLeft, lawTop, 855, 255));
  m.Set(At("dN_CGlaw", 0), G(labelLeft + 855, lawTop, 135, 255));
  m.Set(At("dN_CGlaw", 1), G(labelLeft + 990, lawTop, 375, 255));
  // The distribution tags right of the C, n, Kc and Kth rows, and the one of the cyclic window.
  const double tagTops[] = {811, 1061, 1811, 1561};
  for (int i = 0; i < 4; ++i) m.Set(At("dN_distr", i), G(5016, tagTops[i], 495, 255));
  m.Set(At("dN_distr", 4), G(5016, 811, 495, 255));

  // Cyclic curve: six value lines, each a self-sizing label with its box right of it.
  for (int i = 0; i < 6; ++i) {
    const double top = 811 + 250 * i;
    m.Set(At("Cyc_lab", i), G(3416, top, 495, 255));
    m.Set(At("Cyc_par", i), G(3911, top, 735, kRowHeight));
  }
}

platform::runtime::LayoutModel MaterialWindowsDesign() {
  platform::runtime::LayoutModel m;
  AddMaterialWindowsDesign(m);
  return m;
}

}  // namespace kavro::layout
