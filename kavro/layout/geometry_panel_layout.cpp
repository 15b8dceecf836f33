// Design values of the controls of the Component and Crack Geometry panel, in twips from the
// top-left corner of their group frame (the buttons: of the panel), for the 12000 x 9000 design
// of the main window: one option per row below the frame's caption; the four cylinder cracks
// in closer rows to fit their smaller frame.
#include "kavro/layout/main_window_layout.h"

#include <string>

namespace kavro::layout {

void AddGeometryPanelDesign(LayoutModel& m) {
  constexpr double kFont = 8.25;
  constexpr double kHeight = 255;
  auto column = [&](const std::string& name, int first, int count, double top, double row,
                    double width) {
    for (int i = first; i < first + count; ++i) {
      m.Set(name + "(" + std::to_string(i) + ")", ControlGeometry{120, top, width, kHeight, kFont});
      top += row;
    }
  };
  column("chk_der1", 0, 5, 280, 360, 1900);
  column("chk_szc", 0, 5, 280, 360, 2400);
  column("chk_der", 0, 5, 280, 360, 2400);
  column("chk_ct", 0, 2, 280, 360, 2400);
  column("chk_emb", 0, 2, 280, 360, 2400);
  column("chk_der2", 0, 2, 280, 360, 2400);
  column("chk_der3", 0, 4, 200, 220, 1500);
  column("chk_weld", 0, 2, 280, 360, 1500);
  column("chk_corn", 0, 2, 280, 300, 1500);
  // The constraint group is a frame of its own: its rows start again at the top.
  column("chk_corn", 2, 3, 200, 260, 1500);
  m.Set("cmd_geom_show", ControlGeometry{1680, 3960, 1095, 375, kFont});
  m.Set("cmd_geom_done", ControlGeometry{3960, 3960, 1095, 375, kFont});
  m.Set("cmd_geom_cancel", ControlGeometry{6240, 3960, 1095, 375, kFont});
}

}  // namespace kavro::layout
