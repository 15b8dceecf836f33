/*
 * Fills the caller's layout model with fixed places and font sizes for the point-table editor,
 * keyed by control name, with array members written as name(index). ShowWindowDesign calls this
 * first and then sets the mode options again with places relative to their group.
 */
#include "kavro/layout/point_table_editor_layout.h"

#include <string>

namespace kavro::layout {

namespace {
std::string Indexed(const char* name, int index) {
  return std::string(name) + "(" + std::to_string(index) + ")";
}
}  // namespace

void AddPointTableEditorDesign(platform::runtime::LayoutModel& model) {
  using platform::runtime::ControlGeometry;
  model.Set("TabStrip1", ControlGeometry{60, 300, 2760, 360, 8});
  // The General page: labels and boxes; the Co-ordinate and Stress pages: two options each.
  model.Set(Indexed("txt_label", 0), ControlGeometry{180, 840, 1150, 285, 8.25});
  model.Set(Indexed("txt_label", 1), ControlGeometry{180, 1260, 1150, 285, 8.25});
  model.Set("txt_Name", ControlGeometry{1340, 820, 1320, 315, 8.25});
  model.Set("txt_points", ControlGeometry{1340, 1240, 700, 315, 8.25});
  for (int i = 0; i <= 1; ++i) {
    // Both pairs share the same two places, at 820 and 1240, which are the option group's corner
    // plus the offsets from PointTableOptionPlace.
    model.Set(Indexed("chk_Coor", i), ControlGeometry{180, 820 + 420.0 * i, 2500, 315, 8.25});
    model.Set(Indexed("chk_Strs", i), ControlGeometry{180, 820 + 420.0 * i, 2500, 315, 8.25});
  }
  model.Set("pic_CLO", ControlGeometry{120, 1800, 2330, 360, 8.25});
  for (int i = 0; i <= 9; ++i) {
    const double top = 2220 + 360.0 * i;
    // The label is 60 twips shorter than its boxes, so starting 30 lower centres it on the row.
    model.Set(Indexed("lbl_CLOn", i), ControlGeometry{160, top + 30, 400, 255, 8.25});
    model.Set(Indexed("txt_CLOx", i), ControlGeometry{620, top, 860, 315, 8.25});
    model.Set(Indexed("txt_CLOs", i), ControlGeometry{1600, top, 840, 315, 8.25});
  }
  // Spans the ten rows exactly: row 9 starts at 5460 and ends at 5775, which is 2220 + 3555.
  model.Set("scroll_CLO", ControlGeometry{2460, 2220, 255, 3555, 0});
  model.Set("cmd_CLO_Insert", ControlGeometry{275, 6000, 1100, 375, 8.25});
  model.Set("cmd_CLO_del", ControlGeometry{1455, 6000, 1100, 375, 8.25});
  model.Set("cmd_CLO_OK", ControlGeometry{275, 6480, 1100, 375, 8.25});
  model.Set("cmd_CLO_canc", ControlGeometry{1455, 6480, 1100, 375, 8.25});
}

}  // namespace kavro::layout
