// The scaling routine of the secondary window.
#include <cmath>

#include "tiven/layout/scaling.h"
#include "tiven/layout/scaling_statements.h"

namespace tiven::layout {

using namespace scaling;

void ScaleShowWindowControls(ShowWindowLayout& layout, const ScaleFactors& f) {
  LayoutModel& m = layout.controls;
  const bool lower = f.y < 1;  // some boxes are made lower only, never taller
  // Of the frames only the caption font; frm_diag2 is not touched.
  for (const char* name : {"frm_master", "frm_master1", "frm_diag", "frm_rand"}) {
    MulFont(m[name], f);
  }
  // Analysis view.
  for (const char* name : {"Cmd_Cont", "cmd_CO"}) FontFirst(m[name], f);
  ControlGeometry& life = m["Lifelab(0)"];  // sizes itself to its text
  life.fontSize = 8.0 * f.font;
  MulTop(life, f.y);
  MulLeft(life, f.x);
  for (int i = 0; i <= 3; ++i) MulHeight(m[Idx("lab_CO", i)], f.y);
  // Input summary: the separator lines, their width a whole number (half to even).
  for (int i = 0; i <= 4; ++i) {
    const std::string name = Idx("DMline", i);
    MulLineEnds(m[name], f);
    int& width = layout.lineWidths.at(name);
    width = static_cast<int>(std::nearbyint(static_cast<double>(width) * f.y));
  }
  // Window buttons.
  for (const char* name : {"cmd_cancel", "cmd_ok", "cmd_draw"}) FontFirst(m[name], f);
  // Random-variable panel.
  FontFirst(m["chk_corr"], f);
  for (int i = 0; i <= 6; ++i) FontLast(m[Idx("chk_distr", i)], f);
  const struct {
    const char* name;
    int last;
  } texts[] = {{"Distr_Type", 2}, {"Distr_par", 4}, {"txt_distr", 2}};
  for (const auto& t : texts) {
    for (int i = 0; i <= t.last; ++i) {
      ControlGeometry& g = m[Idx(t.name, i)];
      MulTop(g, f.y);
      MulLeft(g, f.x);
      MulFont(g, f);
    }
  }
  ControlGeometry& variable = m["Distr_Var"];
  MulFont(variable, f);
  MulTop(variable, f.y);
  MulLeft(variable, f.x);
  // Results display: the readout boxes keep their place.
  for (int i = 0; i <= 2; ++i) {
    if (i < 2) MulFont(m[Idx("Res_prob", i)], f);
    ControlGeometry& box = m[Idx("Res_probT", i)];
    MulFont(box, f);
    MulWidth(box, f.x);
    MulHeight(box, f.y);
  }
  // Test-data editor.
  auto boxLowerOnly = [&](ControlGeometry& g) {
    MulFont(g, f);
    MulWidth(g, f.x);
    MulTop(g, f.y);
    MulLeft(g, f.x);
    if (lower) MulHeight(g, f.y);
  };
  boxLowerOnly(m["txt_Name"]);
  FontFirst(m["pic_CLO"], f);
  ControlGeometry& scroll = m["scroll_CLO"];
  MulWidth(scroll, f.x);
  MulTop(scroll, f.y);
  MulLeft(scroll, f.x);
  MulHeight(scroll, f.y);
  for (int i = 0; i <= 3; ++i) {
    boxLowerOnly(m[Idx("txt_label", i)]);
    if (i < 3) boxLowerOnly(m[Idx("txt_points", i)]);
  }
  // The grid: each box of a row as tall as the row's number.
  for (int i = 0; i <= 9; ++i) {
    ControlGeometry& number = m[Idx("lbl_CLOn", i)];
    FontFirst(number, f);
    for (const char* name : {"txt_CLOs", "txt_CLOx", "txt_CLOn"}) {
      ControlGeometry& g = m[Idx(name, i)];
      MulFont(g, f);
      MulWidth(g, f.x);
      MulTop(g, f.y);
      MulLeft(g, f.x);
      g.height = number.height;
    }
  }
  for (const char* name : {"cmd_CLO_OK", "cmd_CLO_canc", "cmd_CLO_Del", "cmd_CLO_open"}) {
    FontFirst(m[name], f);
  }
}

}  // namespace tiven::layout
