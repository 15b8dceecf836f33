#include "kavro/layout/control_scaling.h"

#include <cstring>
#include <stdexcept>

#include "platform/runtime/rounding.h"

namespace kavro::layout {

namespace {

using platform::runtime::MulHeight;
using platform::runtime::MulLeft;
using platform::runtime::MulTop;
using platform::runtime::MulWidth;

std::string At(const char* name, int index) {
  return std::string(name) + "(" + std::to_string(index) + ")";
}

using platform::runtime::Single;

}  // namespace

double FontObjectSize(double points) {
  return platform::runtime::RoundHalfEven(points * 10000.0) / 10000.0;
}

void ScaleControl(LayoutModel& m, const std::string& name, const char* writes,
                  const ScaleFactors& f) {
  ControlGeometry& g = m[name];
  for (const char* w = writes; *w != '\0'; ++w) {
    switch (*w) {
      case 'L': MulLeft(g, f.x); break;
      case 'T': MulTop(g, f.y); break;
      case 'W': MulWidth(g, f.x); break;
      case 'H': MulHeight(g, f.y); break;
      case 'h':
        if (f.y < 1.0f) MulHeight(g, f.y);
        break;
      case 'F': g.fontSize = Single(g.fontSize * f.font); break;
      case 'S': g.fontSize = FontObjectSize(g.fontSize * static_cast<double>(f.font)); break;
      default: throw std::logic_error(std::string("unknown scaling write ") + *w);
    }
  }
}

RuleEnds RuleEndsOf(const ControlGeometry& rule) {
  return {rule.left, rule.top, rule.left + rule.width, rule.top};
}

void SetRuleEnds(ControlGeometry& rule, const RuleEnds& e) {
  rule.left = e.x1;
  rule.width = Single(e.x2 - e.x1);
  rule.top = e.y1;
}

// Text boxes: the simulation options, the material database grid and batch boxes, the batch
// box of the loading database, the write frequency, and the distribution tags of the material
// windows and the material database.
void ScaleTextBoxes(LayoutModel& m, const ScaleFactors& f) {
  for (int i = 0; i <= 3; ++i) ScaleControl(m, At("chk_StartNo", i), "WFLT", f);
  ScaleControl(m, "No_simul", "WFLT", f);
  ScaleControl(m, "No_simult", "WFhLT", f);
  // The panel places the references box itself when it shows it.
  ScaleControl(m, "refer_txt", "FWH", f);
  for (int i = 0; i <= 9; ++i) ScaleControl(m, At("dN_distr", i), "TLS", f);
  // The grid column by column; its cells scale their Height at any factor.
  const char* rows[] = {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"};
  for (int i = 0; i <= 5; ++i) {
    for (const char* row : rows) ScaleControl(m, At(row, i), "WTLHS", f);
  }
  for (const char* box : {"txt_Fatigue_Db", "Txt1_Fatigue_DB", "txt_Load_Db", "txt_wrt"}) {
    ScaleControl(m, box, "SWTLh", f);
  }
}

// Labels: the banner, the captions of the database panels and of the write frequency, the
// captions and boxes of the crack-loading window, and the rules of the database panels.
void ScaleLabels(LayoutModel& m, const ScaleFactors& f) {
  for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
    ScaleControl(m, name, "SWTLH", f);
  }
  for (const char* name : {"Label6", "Label7", "Label11", "Label18", "Label19", "Label21"}) {
    ScaleControl(m, name, "FWTLH", f);
  }
  for (int i = 0; i <= 7; ++i) ScaleControl(m, At("Label22", i), "FWTLH", f);
  ScaleControl(m, "Label40", "FWTLH", f);
  for (int i = 0; i <= 3; ++i) {
    for (const char* name : {"Label8", "Label9", "Label10", "Label20"}) {
      ScaleControl(m, At(name, i), "FWTLH", f);
    }
  }
  for (int i = 0; i <= 1; ++i) {
    for (const char* name : {"Label14", "Label16", "DB_CGlaw"}) {
      ScaleControl(m, At(name, i), "FWTLH", f);
    }
  }
  for (int i = 0; i <= 2; ++i) {
    for (const char* name : {"Label28", "Label5", "Label15", "Label17", "CLO"}) {
      ScaleControl(m, At(name, i), "FWTLH", f);
    }
    ScaleControl(m, At("CLOt", i), "FWTLh", f);
  }
  for (int i = 0; i <= 4; ++i) {
    ScaleControl(m, At("Label12", i), "FWTLH", f);
    ScaleControl(m, At("Label13", i), "FWTLH", f);
  }
  auto scaleRule = [&](const std::string& name) {
    ControlGeometry& rule = m[name];
    RuleEnds e = RuleEndsOf(rule);
    e.x1 = Single(e.x1 * f.x);
    e.y1 = Single(e.y1 * f.y);
    e.x2 = Single(e.x2 * f.x);
    e.y2 = Single(e.y2 * f.y);
    SetRuleEnds(rule, e);
  };
  for (const char* name : {"Line1", "Line2", "Line6", "Line7"}) scaleRule(name);
  // The rules of the grid stand on the rows that ScaleTextBoxes has scaled: their heights are
  // copied from the cells, not multiplied again.
  const char* rows[] = {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"};
  double y1[9];
  for (int k = 0; k <= 7; ++k) y1[k] = m[At(rows[k], 0)].top;
  const ControlGeometry& bottom = m["Text9(0)"];
  y1[8] = Single(bottom.top + bottom.height - 15);
  for (int k = 0; k <= 8; ++k) {
    ControlGeometry& rule = m[At("Line3", k)];
    RuleEnds e = RuleEndsOf(rule);
    e.y1 = y1[k];
    e.x1 = Single(e.x1 * f.x);
    e.x2 = Single(e.x2 * f.x);
    e.y2 = e.y1;
    SetRuleEnds(rule, e);
  }
  scaleRule("Line5(0)");
}

// The captions and boxes of the history, spectrum, distribution and crack-loading windows.
void ScaleLoadingWindowControls(LayoutModel& m, const ScaleFactors& f) {
  for (int i = 0; i <= 3; ++i) {
    ScaleControl(m, At("SHscal", i), "SWTLH", f);
    ScaleControl(m, At("load_distr", i), "S", f);
    if (i == 0) ScaleControl(m, "SHscalt(0)", "WTLhS", f);
  }
  ScaleControl(m, "SHSmax", "SWTLH", f);
  for (int i = 0; i <= 1; ++i) {
    ScaleControl(m, At("SSmax", i), "SWTLH", f);
    ScaleControl(m, At("SSmaxt", i), "TLhSW", f);
    ScaleControl(m, At("SSrng", i), "FTLh", f);  // its Width is never written
  }
  for (int i = 0; i <= 1; ++i) {
    ScaleControl(m, At("SSmean", i), "SWTLH", f);
    ScaleControl(m, At("SSmeant", i), "WhTLS", f);
    ScaleControl(m, At("SSmse", i), "SWTLH", f);
  }
  ScaleControl(m, "SSNt", "WTLhS", f);
}

// The data box (widths, some heights and the fonts; the data box places its controls itself)
// and the six choice labels of the Colors panel.
void ScaleMiscellaneaControls(LayoutModel& m, const ScaleFactors& f) {
  ScaleControl(m, "Subj", "WHS", f);
  ScaleControl(m, "Subjt", "WhS", f);
  ScaleControl(m, "Load", "WS", f);
  ScaleControl(m, "Loadt", "WhS", f);
  ScaleControl(m, "Material", "WS", f);
  ScaleControl(m, "Materialt", "WhS", f);
  ScaleControl(m, "Crack_acT", "WhS", f);
  ScaleControl(m, "CrLO", "WHS", f);
  ScaleControl(m, "AnalOpt", "WS", f);
  ScaleControl(m, "Result", "WS", f);
  ScaleControl(m, "CrackSt", "WS", f);
  ScaleControl(m, "CrackStT", "WhS", f);
  for (int i = 0; i <= 1; ++i) {
    ScaleControl(m, At("Crack_a", i), "WS", f);
    ScaleControl(m, At("Crack_aT", i), "WhS", f);
    ScaleControl(m, At("Crack_ac", i), "WS", f);
    ScaleControl(m, At("CrackACR", i), "WHS", f);
    ScaleControl(m, At("Crack_distr", i), "WS", f);
  }
  for (int i = 1; i <= 6; ++i) ScaleControl(m, At("Graphics", i), "SWTLH", f);
}

// The command buttons of every panel and the run display of the data box. The Lefts of the
// buttons of Analysis Options and Data Services are ArrangeWindows's.
void ScaleButtons(LayoutModel& m, const ScaleFactors& f) {
  for (const char* name : {"cmd_analysis_cancel", "cmd_analysis_done", "cmd_analysis_next",
                           "cmd_data_cancel", "cmd_data_do", "cmd_data_next"}) {
    ScaleControl(m, name, "SWTH", f);
  }
  for (const char* name : {"Cmd_Load_Db_Cancel", "Cmd_Load_Db_Next", "Cmd_Load_Db_Prev",
                           "Cmd_Load_Db_Show", "Cmd_Load_Db_OK", "importHistoryButton",
                           "cmd_Fatigue_Db_Cancel",
                           "cmd_fatigue_Db_Next", "cmd_Fatigue_Db_Prev", "cmd_Fatigue_Db_Del",
                           "cmd_fatigue_Db_OK", "cmd_Fatigue_Db_More", "cmd_settings_done",
                           "cmd_settings_cancel"}) {
    ScaleControl(m, name, "SWTLH", f);
  }
  for (int i = 0; i <= 1; ++i) {
    ScaleControl(m, At("cmd_MCS_opt", i), "FWTLH", f);
    ScaleControl(m, At("cmd_wrt", i), "FWTLH", f);
    ScaleControl(m, At("pic_CRshow", i), "FWTLH", f);
  }
  ScaleControl(m, "CRshow", "FWTLH", f);
  for (const char* name : {"cmd_CRbreak", "cmd_CRpause", "cmd_geom_cancel", "cmd_geom_done",
                           "cmd_geom_show"}) {
    ScaleControl(m, name, "SWTLH", f);
  }
}

// The option buttons and check boxes of Analysis Options, the geometry panel and Data
// Services, the prompt labels and the drive and folder lists.
void ScaleOptionButtons(LayoutModel& m, const ScaleFactors& f) {
  auto array = [&](const char* name, int first, int last) {
    for (int i = first; i <= last; ++i) ScaleControl(m, At(name, i), "SWTLH", f);
  };
  auto singles = [&](std::initializer_list<const char*> names) {
    for (const char* name : names) ScaleControl(m, name, "SWTLH", f);
  };
  array("chk_law", 0, 4);
  array("chk_probabil", 0, 1);
  singles({"chk_life", "chk_toler_crack", "chk_crit_crack", "chk_Ka_diagr"});
  singles({"chk_equ_stress", "chk_rnf_cyc", "chk_rev_rev"});
  singles({"Chk_KQ", "chk_cyc_cyc", "chk_blk_rep", "chk_da_incr"});
  singles({"chk_history", "chk_spectrum", "chk_constant"});
  singles({"chk_neglect", "chk_account"});
  singles({"chk_resid_negl", "chk_resid_acc"});
  array("chk_der1", 0, 4);
  array("chk_szc", 0, 4);
  array("chk_der", 0, 4);
  array("chk_weld", 0, 1);
  array("chk_der2", 0, 1);
  array("chk_der3", 0, 3);
  array("chk_ct", 0, 1);
  array("chk_corn", 0, 4);
  array("chk_emb", 0, 1);
  singles({"chk_new_Dbase", "chk_Input_Dbase", "chk_Read_Dbase", "chk_Edit_Dbase",
           "chk_Save_Dbase"});
  singles({"chk_input", "chk_edit", "chk_save"});
  singles({"chk_linear", "chk_nonlin", "chk_resid"});
  // Prompts: ArrangeWindows places three of them; the one of the Colors panel moves here.
  for (int i = 0; i <= 2; ++i) ScaleControl(m, At("select_option", i), "SWTH", f);
  ScaleControl(m, "select_option(0)", "L", f);
  ScaleControl(m, "select_geometry", "SWTH", f);
  ScaleControl(m, "Dir1", "HSWTL", f);
  ScaleControl(m, "Drive1", "SWTL", f);  // its Height is the list's own
}

// The captions and boxes of the da/dN window and the cyclic-curve window: sizes and fonts only;
// the windows place them when they draw.
void ScaleMaterialWindowControls(LayoutModel& m, const ScaleFactors& f) {
  for (int i = 0; i <= 5; ++i) {
    ScaleControl(m, At("Cyc_lab", i), "SWH", f);
    ScaleControl(m, At("Cyc_par", i), "SWH", f);
  }
  for (int i = 0; i <= 7; ++i) ScaleControl(m, At("dN", i), "SWH", f);
  ScaleControl(m, "dNCt", "WS", f);
  for (const char* name : {"dNKct", "dNktht", "dNnt", "dNrt", "dnEt"}) {
    ScaleControl(m, name, "WhS", f);
  }
  // gamma takes the width of the Kc box as scaled.
  m["dnGamt"].width = m["dNKct"].width;
  ScaleControl(m, "dnGamt", "hS", f);
  for (int i = 0; i <= 1; ++i) ScaleControl(m, At("dN_CGlaw", i), "WhS", f);
}

// The caption fonts of the six panels and their group frames.
void ScaleFrameFonts(LayoutModel& m, const ScaleFactors& f) {
  for (const char* name :
       {"frm_Load_Dbase", "frm_Fatigue_Dbase", "frm_data_serv", "frm_data_path", "frm_data_do",
        "frm_cr_do", "frm_cr_type", "frm_geometry", "frm_geom1", "frm_plate", "frm_embed",
        "frm_corner(0)", "frm_corner(1)", "frm_weld", "frm_weld1", "frm_cyl", "frm_cyl1",
        "frm_stand", "frm_analysis", "frm_anal_loading", "frm_anal_loadopt", "frm_anal_target",
        "frm_anal_mean", "frm_anal_law", "frm_anal_resid", "frm_anal_CG", "frm_anal_probab",
        "frm_settings", "frm_set_graphics"}) {
    ScaleControl(m, name, "F", f);
  }
}

bool ScaleMainWindowControls(LayoutModel& m, const ScaleFactors& f) {
  if (!ScalesControls(f)) return false;
  // An unknown control ends that routine there; the start-up goes on with the next, as it
  // does after any failed step of the layout.
  using Routine = void (*)(LayoutModel&, const ScaleFactors&);
  for (Routine r : {ScaleTextBoxes, ScaleLabels, ScaleLoadingWindowControls,
                    ScaleMiscellaneaControls, ScaleButtons, ScaleOptionButtons,
                    ScaleMaterialWindowControls, ScaleFrameFonts}) {
    try {
      r(m, f);
    } catch (const std::out_of_range&) {
    }
  }
  return true;
}

}  // namespace kavro::layout
