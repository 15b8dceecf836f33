// The nine scaling routines of the main window and the step of its start-up that runs them.
#include <exception>

#include "tiven/layout/scaling.h"
#include "tiven/layout/scaling_statements.h"

namespace tiven::layout {

using namespace scaling;

// Most controls here keep some of their geometry, so the properties are multiplied one by one;
// FontFirst and FontLast would change the height as well.
void ScaleMcsAndDistributionControls(LayoutModel& m, const ScaleFactors& f) {
  // The MCS options and the sample-size caption keep their heights; the box is made lower on a
  // smaller window only.
  for (int i = 0; i <= 3; ++i) {
    ControlGeometry& g = m[Idx("chk_StartNo", i)];
    MulWidth(g, f.x);
    MulFont(g, f);
    MulLeft(g, f.x);
    MulTop(g, f.y);
  }
  ControlGeometry& caption = m["No_simul"];
  MulWidth(caption, f.x);
  MulFont(caption, f);
  MulLeft(caption, f.x);
  MulTop(caption, f.y);
  ControlGeometry& box = m["No_simult"];
  MulWidth(box, f.x);
  MulFont(box, f);
  // A box 315 twips high becomes 252 at f.y = 0.8 but stays 315 at 1.25, while its Top follows f.y
  // in both cases.
  if (f.y < 1) MulHeight(box, f.y);
  MulLeft(box, f.x);
  MulTop(box, f.y);
  // Distribution tags: only their fonts; the windows place them.
  for (int i = 0; i <= 5; ++i) {
    MulFont(m[Idx("dN_distr", i)], f);
    // The design adds load_distr 0 to 2 only. Without the test, index 3 would throw and leave the
    // last two dN_distr tags and everything below unscaled.
    if (i < 3) MulFont(m[Idx("load_distr", i)], f);
  }
  MulFont(m["SCF_distr"], f);
  MulFont(m["Sr_distr"], f);
  // Scaling captions of the loading windows and the two scaling boxes of the History window.
  for (int i = 0; i <= 3; ++i) {
    MulFont(m[Idx("SHscal", i)], f);
    // Captions 2 and 3 have no box of their own. The two boxes change in width and font only;
    // their Left, Top and Height stay as they are.
    if (i < 2) {
      ControlGeometry& g = m[Idx("SHscalt", i)];
      MulWidth(g, f.x);
      MulFont(g, f);
    }
  }
  // The reference text is placed each time it shows.
  ControlGeometry& refer = m["refer_txt"];
  MulFont(refer, f);
  MulWidth(refer, f.x);
  MulHeight(refer, f.y);
}

void ScaleTextBoxes(LayoutModel& m, const ScaleFactors& f) {
  // The grid, column by column: the cell of Text2 sets the column's Left and Width, which the
  // cells below copy.
  for (int i = 0; i <= 5; ++i) {
    // This cell must be scaled before the inner loop reads it, because the rows below take its
    // finished Left and Width. At f.x = 0.8 a width of 900 becomes 720 here and is copied as 720;
    // multiplying the copy again would give 576.
    ControlGeometry& top = m[Idx("Text2", i)];
    FontLast(top, f);
    for (int row = 3; row <= 10; ++row) {
      ControlGeometry& g = m[Idx(("Text" + std::to_string(row)).c_str(), i)];
      g.width = top.width;
      MulTop(g, f.y);
      g.left = top.left;
      MulHeight(g, f.y);
      MulFont(g, f);
    }
  }
  // The password frame is scaled whole here, font included, which is why ScaleFrameFonts does not
  // list it; adding it there would multiply its font twice.
  for (const char* name :
       {"txt_Fatigue_Db", "Txt1_Fatigue_DB", "txt_Load_Db", "txt_passwd", "cmd_passwd",
        "frm_Paswd"}) {
    FontLast(m[name], f);
  }
}

void ScaleLabels(LayoutModel& m, const ScaleFactors& f,
                 const std::function<LayoutModel&()>& showWindow) {
  for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) FontFirst(m[name], f);
  // The loops are grouped by the last index of each control array. A bound set too high would
  // throw and end the routine before it reaches Life_inf and the ruling lines.
  for (int i = 0; i <= 3; ++i) {
    for (const char* name : {"Label8", "Label9", "Label10", "Label20"}) {
      FontFirst(m[Idx(name, i)], f);
    }
  }
  for (int i = 0; i <= 1; ++i) {
    for (const char* name : {"Label14", "Label16"}) FontFirst(m[Idx(name, i)], f);
  }
  for (int i = 0; i <= 2; ++i) {
    for (const char* name : {"Label5", "Label17", "Label15"}) FontFirst(m[Idx(name, i)], f);
  }
  for (int i = 0; i <= 4; ++i) {
    for (const char* name : {"Label12", "Label13", "Label28"}) FontFirst(m[Idx(name, i)], f);
  }
  for (const char* name : {"Label11", "Label18", "Label19", "Label22", "Label23", "Label24",
                           "Label25", "Label26", "Label27", "Label29", "Label30", "Label6",
                           "Label7", "Lab1_fatigue_DB"}) {
    FontFirst(m[name], f);
  }
  // The first reach of the secondary window loads it (with its own scaling).
  ControlGeometry& life = showWindow()["Life_inf"];
  // ScaleShowWindowControls leaves Life_inf alone, so its place is scaled only here. The font is
  // set outright: at a font factor of 0.8 it becomes 8 points, whatever it held. The width is left
  // as it was.
  life.fontSize = 10.0 * f.font;
  MulTop(life, f.y);
  MulLeft(life, f.x);
  MulHeight(life, f.y);
  // These lines come after the call to showWindow, so an exception from it leaves them unscaled.
  // Both ends are multiplied: a line from 120 with width 9470 runs at f.x = 0.8 from 96 to 7672, a
  // width of 7576.
  for (const char* name : {"Line1", "Line2", "Line6", "Line7"}) MulLineEnds(m[name], f);
  for (int i = 0; i <= 9; ++i) {
    MulLineEnds(m[Idx("Line3", i)], f);
    // Line5 has the single element 0, handled in the first pass.
    if (i < 1) MulLineEnds(m[Idx("Line5", i)], f);
  }
}

void ScaleCyclicAndSpectrumControls(LayoutModel& m, const ScaleFactors& f) {
  FontFirst(m["SHSmax"], f);
  for (int i = 0; i <= 1; ++i) {
    FontFirst(m[Idx("SSmax", i)], f);
    ControlGeometry& box = m[Idx("SSmaxt", i)];  // keeps its height
    MulWidth(box, f.x);
    MulTop(box, f.y);
    MulLeft(box, f.x);
    MulFont(box, f);
    ControlGeometry& range = m[Idx("SSrng", i)];  // keeps its width and height
    MulFont(range, f);
    MulTop(range, f.y);
    MulLeft(range, f.x);
  }
  FontFirst(m["SSmean"], f);
  ControlGeometry& mean = m["SSmeant"];  // keeps its height
  MulWidth(mean, f.x);
  MulTop(mean, f.y);
  MulLeft(mean, f.x);
  MulFont(mean, f);
  FontFirst(m["SSmse"], f);
  for (const char* name : {"CycE", "CycK", "Cycn", "CycSy", "Cycni"}) {
    FontFirst(m[name], f);
    // A box is named after its caption with a "t" added, so a new caption in this list needs a
    // matching box in the model.
    FontLast(m[std::string(name) + "t"], f);
  }
}

void ScaleMiscellaneaControls(LayoutModel& m, const ScaleFactors& f) {
  for (const char* name : {"Subj", "Load", "Material"}) {
    FontFirst(m[name], f);
    FontLast(m[std::string(name) + "t"], f);
  }
  for (const char* name : {"End_limit_mod", "AnalOpt", "Result"}) FontFirst(m[name], f);
  for (int i = 0; i <= 1; ++i) {
    FontFirst(m[Idx("DTFf", i)], f);
    FontLast(m[Idx("DTFft", i)], f);
    FontFirst(m[Idx("SCF", i)], f);
    FontLast(m[Idx("SCFt", i)], f);
    // The MCS Options buttons are scaled here and not in ScaleButtons; listing them there too
    // would apply the factors twice.
    FontFirst(m[Idx("cmd_MCS_opt", i)], f);
    FontFirst(m[Idx("ResStr", i)], f);
    // REsStrt, with its capital E, is spelled as AddScaledControlsDesign registers it; keep the
    // two in step.
    FontFirst(m[Idx("REsStrt", i)], f);
  }
  for (int i = 0; i <= 5; ++i) {
    FontFirst(m[Idx("info_about", i)], f);
    // Graphics is numbered from 1 to 6 while info_about runs from 0 to 5, hence the offset.
    FontFirst(m[Idx("Graphics", i + 1)], f);
  }
}

void ScaleButtons(LayoutModel& m, const ScaleFactors& f) {
  FontFirst(m["cmd_about"], f);
  // The panel buttons that ArrangeWindows placed keep their Left.
  for (const char* name : {"cmd_analysis_cancel", "cmd_analysis_done", "Cmd_analysis_Next",
                           "cmd_data_cancel", "cmd_data_do", "cmd_data_next"}) {
    // Multiplying Left by f.x would move these buttons away from the place they were just given.
    ControlGeometry& g = m[name];
    MulFont(g, f);
    MulWidth(g, f.x);
    MulTop(g, f.y);
    MulHeight(g, f.y);
  }
  for (const char* name :
       {"Cmd_Load_Db_Cancel", "Cmd_Load_Db_Next", "Cmd_Load_Db_Prev", "Cmd_Load_Db_Show",
        "Cmd_Load_Db_OK", "importHistoryButton", "cmd_Fatigue_Db_Cancel", "cmd_fatigue_Db_Next",
        "cmd_Fatigue_Db_Prev",
        "cmd_Fatigue_Db_Del", "cmd_fatigue_Db_OK", "cmd_fatigue_Db_Test", "cmd_settings_done",
        "cmd_settings_cancel", "cmd_CO_OK", "cmd_CO_Cancel"}) {
    FontFirst(m[name], f);
  }
}

void ScaleOptionButtons(LayoutModel& m, const ScaleFactors& f) {
  for (const char* name :
       {"chk_single", "chk_master", "chk_SCF", "chk_load", "Chk_Resid", "chk_history",
        "chk_spectrum", "chk_constant", "chk_Nom_Str", "chk_Loc_Str", "chk_Loc_EPn",
        "chk_Loc_EP", "chk_Neuber", "chk_ESED", "chk_Bend", "chk_Tens", "chk_PSN", "chk_PSS",
        "chk_Morrow", "chk_Manson", "chk_Topper", "chk_NoMSE", "chk_Edit_Dbase",
        "chk_new_Dbase", "chk_Input_Dbase", "chk_Save_Dbase", "chk_Read_Dbase", "chk_CO_File",
        "chk_CO_None", "chk_CO_Printer", "chk_CO_Screen"}) {
    FontFirst(m[name], f);
  }
  // The prompts keep the Left that ArrangeWindows gave them.
  for (const char* name : {"Select_data_option", "Select_anal_option", "Select_settings_option"}) {
    ControlGeometry& g = m[name];
    MulFont(g, f);
    MulWidth(g, f.x);
    MulTop(g, f.y);
    MulHeight(g, f.y);
  }
  ControlGeometry& folders = m["Dir1"];
  MulHeight(folders, f.y);
  MulFont(folders, f);
  MulWidth(folders, f.x);
  MulTop(folders, f.y);
  MulLeft(folders, f.x);
  ControlGeometry& drives = m["Drive1"];  // its height follows its font
  MulFont(drives, f);
  MulWidth(drives, f.x);
  MulTop(drives, f.y);
  MulLeft(drives, f.x);
}

void ScaleDistributionAndStrainLifeControls(LayoutModel& m, const ScaleFactors& f) {
  for (int i = 0; i <= 1; ++i) {
    FontFirst(m[Idx("DTSmax", i)], f);
    FontLast(m[Idx("DTSmaxt", i)], f);
    ControlGeometry& range = m[Idx("DTrng", i)];
    // At a font factor of 0.8 this gives 5.2 points, where multiplying the design's 8.25 would
    // give 6.6.
    range.fontSize = 6.5 * f.font;  // whatever it held
    MulWidth(range, f.x);
    MulTop(range, f.y);
    MulLeft(range, f.x);
    MulHeight(range, f.y);
  }
  // FontFirst and FontLast multiply the same five properties by the same factors, so choosing one
  // or the other affects the order of the steps, not the resulting values.
  FontLast(m["DTmse"], f);
  FontFirst(m["DTmean"], f);
  FontLast(m["DTmeant"], f);
  for (const char* name : {"SNb", "SNc", "SNef", "SNSf"}) {
    FontFirst(m[name], f);
    FontLast(m[std::string(name) + "t"], f);
  }
  FontFirst(m["SNNo"], f);
  FontFirst(m["SNNot"], f);
}

// Only the caption fonts change, because the frames already have their places and sizes from the
// arranging step; the controls inside them are scaled by the other routines.
void ScaleFrameFonts(LayoutModel& m, const ScaleFactors& f) {
  for (const char* name :
       {"frm_about", "frm_Load_Dbase", "frm_Fatigue_Dbase", "frm_data_serv", "frm_data_path",
        "frm_data_do", "frm_analysis", "frm_anal_loading", "frm_anal_parameter",
        "frm_anal_target", "frm_Load_Inp", "frm_Local", "frm_Str_Life", "frm_SC_Load",
        "frm_PSS", "frm_CO", "frm_settings", "frm_set_graphics"}) {
    MulFont(m[name], f);
  }
}

// The factors are multiplied into the stored values, so a second call on the same model compounds
// them: a 9-point font at 0.8 becomes 7.2, then 5.76.
bool ScaleMainWindowControls(LayoutModel& m, const ScaleFactors& f,
                             const std::function<LayoutModel&()>& showWindow) {
  // One factor of exactly 1 is enough to skip everything: with x = 1 and y = 0.9 the model stays
  // untouched and showWindow is not called.
  if (!platform::runtime::ScalesControls(f)) return false;
  using Routine = std::function<void()>;
  // No control is named in two of these routines, so one run multiplies a property once at most;
  // keep it so when adding a name. The lambdas hold references to the arguments and must not
  // outlive this call.
  const Routine routines[] = {
      [&] { ScaleMcsAndDistributionControls(m, f); },
      [&] { ScaleTextBoxes(m, f); },
      [&] { ScaleLabels(m, f, showWindow); },
      [&] { ScaleCyclicAndSpectrumControls(m, f); },
      [&] { ScaleMiscellaneaControls(m, f); },
      [&] { ScaleButtons(m, f); },
      [&] { ScaleOptionButtons(m, f); },
      [&] { ScaleDistributionAndStrainLifeControls(m, f); },
      [&] { ScaleFrameFonts(m, f); },
  };
  // The start-up goes on after a failed statement: the failing routine ends there and the
  // next one runs.
  for (const Routine& routine : routines) {
    // The try sits inside the loop so that a failure costs only the rest of one routine. Nothing
    // is rolled back, and an exception not derived from std::exception still leaves the function.
    try {
      routine();
    } catch (const std::exception&) {
    }
  }
  // True says that the routines were started, not that each one reached its end.
  return true;
}

}  // namespace tiven::layout
