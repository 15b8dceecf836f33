// Design values of the option buttons of the Analysis Options panel, each in its group frame
// (twips from the frame's top-left corner): one button per 300 twips below the caption.
#include "tiven/layout/main_window_layout.h"

namespace tiven::layout {

void AddAnalysisOptionsDesign(LayoutModel& m) {
  const struct {
    const char* frame;
    double width;  // of the frame
    std::vector<const char*> buttons;
  } groups[] = {
      {"frm_anal_target", 1815, {"chk_single", "chk_master"}},
      {"frm_anal_parameter", 1815, {"chk_load", "chk_SCF", "Chk_Resid"}},
      {"frm_anal_loading", 1575, {"chk_history", "chk_spectrum", "chk_constant"}},
      {"frm_Load_Inp", 2295, {"chk_Nom_Str", "chk_Loc_Str", "chk_Loc_EP", "chk_Loc_EPn"}},
      {"frm_Local", 2055, {"chk_Neuber", "chk_ESED"}},
      {"frm_SC_Load", 1575, {"chk_Tens", "chk_Bend"}},
      {"frm_PSS", 2295, {"chk_PSS", "chk_PSN"}},
      {"frm_Str_Life", 2055, {"chk_Morrow", "chk_Manson", "chk_Topper", "chk_NoMSE"}},
  };
  for (const auto& g : groups) {
    // Four buttons of 255 twips end at 1485, inside the 1575 twips of the lowest frames.
    double top = 330;
    for (const char* name : g.buttons) {
      m.Set(name, ControlGeometry{180, top, g.width - 300, 255, 8.25});
      top += 300;
    }
  }
}

}  // namespace tiven::layout
