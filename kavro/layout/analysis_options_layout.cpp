// Design values of the option buttons of the Analysis Options panel, in twips from the top-left
// corner of their group frame, for the 12000 x 9000 design of the main window: one button per
// row of 260 twips below the frame's caption, the two analysis kinds side by side.
#include "kavro/layout/main_window_layout.h"

namespace kavro::layout {

void AddAnalysisOptionsDesign(LayoutModel& m) {
  constexpr double kFont = 8.25;
  constexpr double kRow = 260;
  constexpr double kFirst = 280;
  constexpr double kHeight = 255;
  auto column = [&](std::initializer_list<const char*> names, double width) {
    double top = kFirst;
    for (const char* name : names) {
      m.Set(name, ControlGeometry{120, top, width, kHeight, kFont});
      top += kRow;
    }
  };
  column({"chk_life", "chk_toler_crack", "chk_crit_crack", "chk_Ka_diagr"}, 1695);
  column({"chk_history", "chk_spectrum", "chk_constant"}, 1340);
  column({"chk_rev_rev", "chk_rnf_cyc", "chk_equ_stress"}, 1460);
  column({"chk_cyc_cyc", "chk_blk_rep", "chk_da_incr", "Chk_KQ"}, 1715);
  column({"chk_neglect", "chk_account"}, 1295);
  column({"chk_resid_negl", "chk_resid_acc"}, 1295);
  column({"chk_law(0)", "chk_law(1)", "chk_law(2)", "chk_law(3)", "chk_law(4)"}, 2060);
  m.Set("chk_probabil(0)", ControlGeometry{240, 420, 1900, kHeight, kFont});
  m.Set("chk_probabil(1)", ControlGeometry{2400, 420, 1900, kHeight, kFont});
}

}  // namespace kavro::layout
