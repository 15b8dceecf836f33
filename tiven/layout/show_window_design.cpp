// Design values of the secondary window's controls (twips in their containers, points), for a
// window of 12000 x 9000 twips. Where the windows that fill a view place a control themselves,
// its design value is the place they start from.
#include "tiven/layout/scaling.h"
#include "tiven/layout/scaling_statements.h"

namespace tiven::layout {

namespace {
constexpr double kFont = 8.25;
ControlGeometry G(double left, double top, double width, double height, double font = kFont) {
  return {left, top, width, height, font};
}
}  // namespace

ShowWindowLayout ShowWindowDesign() {
  using scaling::Idx;
  ShowWindowLayout layout;
  LayoutModel& m = layout.controls;
  // The five views fill the window above its buttons.
  for (const char* name : {"frm_master", "frm_master1", "frm_diag", "frm_rand", "frm_diag2"}) {
    m.Set(name, G(120, 120, 11640, 8000));
  }
  for (const char* name : {"pic_master", "pic_master1", "pic_diag"}) {
    m.Set(name, G(120, 240, 11400, 7600, 0));
  }
  // Analysis view: the two buttons at its top right, the life label at its top left, the
  // control-output labels under it; the infinite-life notice on the picture.
  m.Set("Cmd_Cont", G(10320, 240, 1095, 375));
  m.Set("cmd_CO", G(9120, 240, 1095, 375));
  m.Set("Lifelab(0)", G(240, 300, 1500, 255, 7.8));
  for (int i = 0; i <= 3; ++i) m.Set(Idx("lab_CO", i), G(240, 720 + 300 * i, 3495, 255));
  m.Set("Life_inf", G(1200, 1920, 3255, 255, 9.6));
  // Input summary: five horizontal separators across its picture, 10 wide.
  for (int i = 0; i <= 4; ++i) {
    const std::string name = Idx("DMline", i);
    m.Set(name, G(0, 1500 + 1200 * i, 11400, 0, 0));
    layout.lineWidths[name] = 10;
  }
  // Window buttons below the views.
  m.Set("cmd_draw", G(8160, 8220, 1095, 375));
  m.Set("cmd_ok", G(9360, 8220, 1095, 375));
  m.Set("cmd_cancel", G(10560, 8220, 1095, 375));
  // Random-variable panel: the kinds of distribution in a column, the parameters beside them.
  m.Set("Distr_Var", G(240, 300, 3000, 255));
  for (int i = 0; i <= 6; ++i) m.Set(Idx("chk_distr", i), G(240, 720 + 360 * i, 2415, 255));
  m.Set("chk_corr", G(240, 3360, 2415, 255));
  for (int i = 0; i <= 2; ++i) m.Set(Idx("Distr_Type", i), G(3000, 720 + 360 * i, 1500, 255));
  for (int i = 0; i <= 4; ++i) m.Set(Idx("Distr_par", i), G(3000, 1920 + 360 * i, 1200, 255));
  for (int i = 0; i <= 2; ++i) m.Set(Idx("txt_distr", i), G(4320, 1890 + 360 * i, 1095, 315));
  // Results display: the readout labels and boxes on the chart picture.
  for (int i = 0; i <= 1; ++i) m.Set(Idx("Res_prob", i), G(240, 240 + 300 * i, 2000, 255));
  for (int i = 0; i <= 2; ++i) m.Set(Idx("Res_probT", i), G(2400, 240 + 360 * i, 1000, 285));
  // Test-data editor: header captions and boxes, the header picture, the grid of ten rows
  // (row numbers 336 twips high, boxes 330) with its scroll bar, and the buttons.
  for (int i = 0; i <= 3; ++i) m.Set(Idx("txt_label", i), G(120, 330 + 360 * i, 2150, 285));
  m.Set("txt_Name", G(2300, 300, 1100, 315));
  for (int i = 0; i <= 2; ++i) m.Set(Idx("txt_points", i), G(2300, 660 + 360 * i, 1100, 315));
  m.Set("pic_CLO", G(120, 1860, 3100, 330));
  for (int r = 0; r <= 9; ++r) {
    const double top = 2220 + 336 * r;
    m.Set(Idx("lbl_CLOn", r), G(160, top, 420, 336));
    m.Set(Idx("txt_CLOx", r), G(560, top, 820, 330));
    m.Set(Idx("txt_CLOs", r), G(1400, top, 760, 330));
    m.Set(Idx("txt_CLOn", r), G(2180, top, 980, 330));
  }
  m.Set("scroll_CLO", G(3180, 2220, 255, 3360, 0));
  m.Set("cmd_CLO_open", G(600, 5760, 1095, 375));
  m.Set("cmd_CLO_Del", G(1800, 5760, 1095, 375));
  m.Set("cmd_CLO_OK", G(600, 6240, 1095, 375));
  m.Set("cmd_CLO_canc", G(1800, 6240, 1095, 375));
  return layout;
}

}  // namespace tiven::layout
