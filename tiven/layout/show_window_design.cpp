// Design values of the secondary window's controls (twips in their containers, points), for a
// window of 12000 x 9000 twips. Where the windows that fill a view place a control themselves,
// its design value is the place they start from.
#include "tiven/layout/scaling.h"
#include "tiven/layout/scaling_statements.h"
#include "tiven/layout/test_data_editor_layout.h"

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
  // Test-data editor: its own design, with the heights its description gives to the grid
  // (row numbers 336 twips, boxes 330) and the fonts of the controls scaled here.
  AddTestDataEditorDesign(m);
  for (int r = 0; r < kTestDataGridRows; ++r) {
    m[Idx("lbl_CLOn", r)].height = 336;
    for (const char* box : {"txt_CLOx", "txt_CLOs", "txt_CLOn"}) {
      m[Idx(box, r)].height = 330;
      m[Idx(box, r)].fontSize = kFont;
    }
    m[Idx("lbl_CLOn", r)].fontSize = kFont;
  }
  for (int i = 0; i <= 3; ++i) m[Idx("txt_label", i)].fontSize = kFont;
  for (int i = 0; i <= 2; ++i) m[Idx("txt_points", i)].fontSize = kFont;
  for (const char* name :
       {"txt_Name", "pic_CLO", "cmd_CLO_OK", "cmd_CLO_canc", "cmd_CLO_Del", "cmd_CLO_open"}) {
    m[name].fontSize = kFont;
  }
  return layout;
}

}  // namespace tiven::layout
