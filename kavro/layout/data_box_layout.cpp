// Design values of the controls of the data box (frame frm_DBox, picture pic_DBox), in twips
// from the top-left corner of the picture, for the 12000 x 9000 design of the main window: the
// rows where the data box places them in its 5700 x 3960 frame for a crack-growth problem (left
// margin W / 15, title rows at H / 16, 0.16 H and 0.26 H, the crack-loading and option lines at
// 0.36 H and 0.46 H, the crack rows at H / 10 x 5.6 and 6.6, the step row below them), the
// title boxes 1560 twips right of their captions, and the run display in the bottom left with
// its two buttons at the right. Every control has the 8.25-point font of the form.
#include "kavro/layout/main_window_layout.h"

#include <string>

namespace kavro::layout {

void AddRunningDisplay(LayoutModel& m, double pictureWidth, double pictureHeight) {
  constexpr double kFont = 8.25;
  const double left = pictureWidth / 15;
  const double top = 0.8 * pictureHeight;
  auto set = [&](const std::string& name, double l, double t, double width, double height) {
    m.Set(name, ControlGeometry{l, t, width, height, kFont});
  };
  set("CRshow", left, top, 3000, 195);
  set("pic_CRshow(0)", left, top + 220, 0.55 * pictureWidth, 300);
  set("pic_CRshow(1)", left, top + 560, 0.55 * pictureWidth, 90);
  set("cmd_CRbreak", 0.64 * pictureWidth, top + 200, 0.15 * pictureWidth, 360);
  set("cmd_CRpause", 0.80 * pictureWidth, top + 200, 0.15 * pictureWidth, 360);
}

float FinalCrackBoxWidth(std::size_t characters, float fontFactor) {
  return fontFactor * (110.0f * static_cast<float>(characters) + 110.0f);
}

void AddDataBoxDesign(LayoutModel& m) {
  constexpr double kFont = 8.25;
  constexpr double kW = 5700, kH = 3960;  // the design frame
  constexpr double kLeft = kW / 15;
  constexpr double kBoxLeft = kLeft + 1560;
  constexpr double kLabel = 195;  // one line of the 8.25-point font
  constexpr double kBox = 285;
  const double row = kH / 10;
  auto set = [&](const std::string& name, double left, double top, double width, double height) {
    m.Set(name, ControlGeometry{left, top, width, height, kFont});
  };
  // Titles.
  set("Subj", kLeft, kH / 16, 1500, kLabel);
  set("Subjt", kBoxLeft, kH / 16, 3400, kBox);
  set("Load", kLeft, 0.16 * kH, 1500, kLabel);
  set("Loadt", kBoxLeft, 0.16 * kH, 3400, kBox);
  set("Material", kLeft, 0.26 * kH, 1500, kLabel);
  set("Materialt", kBoxLeft, 0.26 * kH, 3400, kBox);
  // Crack loading and analysis option.
  set("CrLO", kLeft, 0.36 * kH, 4800, kLabel);
  set("AnalOpt", kLeft, 0.46 * kH, 4800, kLabel);
  // Crack rows: initial crack with a/c, final crack or life, step (K-a diagram).
  set("Crack_a(0)", kLeft, row * 5.6, 2100, kLabel);
  set("Crack_aT(0)", kLeft + 2100, row * 5.6, 1500, kBox);
  set("Crack_distr(0)", kLeft + 3600, row * 5.6, 600, kLabel);
  set("Crack_ac(0)", kLeft + 3340, row * 5.6, 600, kLabel);
  set("Crack_acT", kLeft + 3940, row * 5.6, 700, kBox);
  set("Crack_distr(1)", kLeft + 4640, row * 5.6, 600, kLabel);
  set("Crack_a(1)", kLeft, row * 6.6, 2100, kLabel);
  set("Crack_aT(1)", kLeft + 2100, row * 6.6, 1500, kBox);
  set("Crack_ac(1)", kLeft + 3340, row * 6.6, 1500, kLabel);
  set("CrackSt", kLeft, row * 7.6, 2100, kLabel);
  set("CrackStT", kLeft + 2100, row * 7.6, 1500, kBox);
  // Results: the crack size of a tolerable or critical crack run, the life of a growth run.
  set("CrackACR(0)", kLeft, 0.7 * kH, 2500, kLabel);
  set("CrackACR(1)", kLeft + 2500, 0.7 * kH, 1500, kLabel);
  set("Result", kLeft, 0.75 * kH, 4800, kLabel);
  // Run display of a growth run, in the picture's own size (5580 x 3660).
  AddRunningDisplay(m, 5580, 3660);
}

}  // namespace kavro::layout
