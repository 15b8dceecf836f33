#include "kavro/layout/show_window_layout.h"

#include "kavro/layout/control_scaling.h"
#include "kavro/layout/point_table_editor_layout.h"
#include "platform/runtime/rounding.h"

namespace kavro::layout {

namespace {

std::string At(const char* name, int index) {
  return std::string(name) + "(" + std::to_string(index) + ")";
}

using platform::runtime::Single;

constexpr double kFont = 8.25;

}  // namespace

ShowWindowLayout ShowWindowDesign() {
  ShowWindowLayout layout;
  LayoutModel& m = layout.controls;
  auto set = [&](const std::string& name, double left, double top, double width, double height,
                 double font = kFont) {
    m.Set(name, ControlGeometry{left, top, width, height, font});
  };

  // The frames fill the window below its menu.
  for (const char* frame : {"frm_diag", "frm_diag1", "frm_diag2", "frm_geom", "frm_rand"}) {
    set(frame, 120, 120, 11640, 8000);
  }

  // Random-variable panel (frm_rand). The panel sizes its frame to about 0.45 x 0.58 of the
  // main window (5412 x 5200 twips at the design size) and its density plot pic_rand fills the
  // frame from 0.56 of its height down (from about 2880 twips): the variable's name on top, the
  // distribution types in a column on the left, the parameters with their three boxes on the
  // right, and the correlation of a dependent C with n in one row under both, clear of the plot.
  set("Distr_Var", 240, 250, 8000, 285, 9.75);
  set("Distr_Type(0)", 240, 540, 2400, 255);
  for (int i = 0; i <= 6; ++i) set(At("chk_distr", i), 360, 810 + 240 * i, 2200, 240);
  set("Distr_Type(1)", 3000, 540, 2400, 255);
  const double parameterTops[] = {870, 1200, 1440, 1800, 2100};
  for (int i = 0; i <= 4; ++i) set(At("Distr_par", i), 3000, parameterTops[i], 2600, 285);
  const double boxTops[] = {870, 1800, 2100};  // C.O.V., Xmin, Xmax
  for (int i = 0; i <= 2; ++i) set(At("txt_distr", i), 4100, boxTops[i], 1000, 285);
  set("lab_corr(0)", 240, 2535, 1900, 285);
  set("lab_corr(1)", 2160, 2535, 360, 285);
  set("txt_corr(0)", 2520, 2535, 1000, 285);
  set("lab_corr(2)", 3620, 2535, 400, 285);
  set("txt_corr(1)", 4100, 2535, 1000, 285);

  // Geometry picker (frm_geom, its sketch pic_geom): the dimension captions and boxes in rows
  // on the left, the t/Ri list under them, the distribution tag at the top right; the result
  // list with its title beside the sketch.
  for (int i = 0; i <= 6; ++i) {
    set(At("lab_geom", i), 240, 480 + 360 * i, 1800, 255, 9);
    set(At("txt_geom", i), 2100, 450 + 360 * i, 1200, 285, 9);
  }
  set("Comb_geom", 2100, 3060, 1200, 315);
  set("geom_distr", 9000, 480, 600, 240);
  set("Label1", 120, 240, 11400, 240);
  set("List1", 120, 480, 11400, 7400);

  // Point-table editor (frm_diag2); its mode options stand in their option groups.
  AddPointTableEditorDesign(m);
  for (int i = 0; i <= 1; ++i) {
    set(At("chk_Coor", i), 0, 420 * i, 2500, 315);
    set(At("chk_Strs", i), 0, 420 * i, 2500, 315);
  }

  // The window's buttons, under the frames.
  set("cmd_draw", 1800, 8160, 1095, 375);
  set("cmd_ok", 4080, 8160, 1095, 375);
  set("cmd_cancel", 6360, 8160, 1095, 375);

  // The lines of the input picture (pic_diag1, 11400 x 7600): two axes and two guides.
  layout.lines["DMline(0)"] = {600, 600, 600, 6600, 10};
  layout.lines["DMline(1)"] = {600, 6600, 10800, 6600, 10};
  layout.lines["DMline(2)"] = {600, 3600, 10800, 3600, 10};
  layout.lines["DMline(3)"] = {5700, 600, 5700, 6600, 10};
  return layout;
}

void ScaleRandomPanelControls(ShowWindowLayout& layout, const ScaleFactors& f) {
  LayoutModel& m = layout.controls;
  for (int i = 0; i <= 6; ++i) ScaleControl(m, At("chk_distr", i), "FWTLH", f);
  for (int i = 0; i <= 1; ++i) ScaleControl(m, At("Distr_Type", i), "TLF", f);
  for (int i = 0; i <= 4; ++i) ScaleControl(m, At("Distr_par", i), "TLF", f);
  for (int i = 0; i <= 2; ++i) ScaleControl(m, At("txt_distr", i), "ThLF", f);
  ScaleControl(m, "geom_distr", "TLF", f);
  ScaleControl(m, "Distr_Var", "TLHF", f);
  ScaleControl(m, "frm_rand", "F", f);
  for (int i = 0; i <= 2; ++i) {
    ScaleControl(m, At("lab_corr", i), "LTF", f);
    if (i <= 1) ScaleControl(m, At("txt_corr", i), "LThF", f);
  }
}

void ScaleShowWindowControls(ShowWindowLayout& layout, const ScaleFactors& f) {
  LayoutModel& m = layout.controls;
  // The geometry picker's captions and boxes take 9 points times the font factor outright.
  for (int i = 0; i <= 6; ++i) {
    m[At("lab_geom", i)].fontSize = Single(9 * f.font);
    ScaleControl(m, At("lab_geom", i), "WTLH", f);
    m[At("txt_geom", i)].fontSize = Single(9 * f.font);
    ScaleControl(m, At("txt_geom", i), "WTLh", f);
  }
  for (int i = 0; i <= 9; ++i) {
    ScaleControl(m, At("lbl_CLOn", i), "FWTLH", f);
    ScaleControl(m, At("txt_CLOs", i), "FWTLh", f);
    ScaleControl(m, At("txt_CLOx", i), "FWTLh", f);
  }
  ScaleControl(m, "txt_Name", "FWTLh", f);
  ScaleControl(m, "txt_points", "FWTLh", f);
  for (int i = 0; i <= 1; ++i) {
    ScaleControl(m, At("txt_label", i), "FWTLh", f);
    ScaleControl(m, At("chk_Coor", i), "FWTLH", f);
    ScaleControl(m, At("chk_Strs", i), "FWTLH", f);
  }
  ScaleControl(m, "Label1", "FWTLH", f);
  ScaleControl(m, "List1", "FWTLH", f);
  ScaleControl(m, "Comb_geom", "FWTL", f);  // the list keeps its own height
  for (int i = 0; i <= 3; ++i) {
    LineGeometry& line = layout.lines.at(At("DMline", i));
    line.x1 = Single(line.x1 * f.x);
    line.y1 = Single(line.y1 * f.y);
    line.x2 = Single(line.x2 * f.x);
    line.y2 = Single(line.y2 * f.y);
    // A whole number of pixels, halves to the even neighbour.
    line.width = platform::runtime::CInt(line.width * static_cast<double>(f.y));
  }
  m["TabStrip1"].fontSize = Single(8 * f.font);
  ScaleControl(m, "TabStrip1", "WTLH", f);
  ScaleControl(m, "scroll_CLO", "WTLH", f);
  ScaleControl(m, "pic_CLO", "FWTLH", f);
  for (const char* name : {"cmd_cancel", "cmd_ok", "cmd_draw", "cmd_CLO_OK", "cmd_CLO_canc",
                           "cmd_CLO_del", "cmd_CLO_Insert"}) {
    ScaleControl(m, name, "FWTLH", f);
  }
  for (const char* frame : {"frm_diag", "frm_diag1", "frm_diag2", "frm_geom"}) {
    ScaleControl(m, frame, "F", f);
  }
}

bool ScaleShowWindow(ShowWindowLayout& layout, const ScaleFactors& f) {
  if (!ScalesControls(f)) return false;
  ScaleRandomPanelControls(layout, f);
  ScaleShowWindowControls(layout, f);
  return true;
}

}  // namespace kavro::layout
