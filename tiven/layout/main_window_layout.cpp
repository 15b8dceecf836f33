#include "tiven/layout/main_window_layout.h"

#include "common/layout/loading_panels_layout.h"
#include "common/layout/main_window_parts.h"
#include "tiven/layout/scaling.h"
#include "common/layout/start_screen_layout.h"

namespace tiven::layout {

namespace {

constexpr auto G = platform::runtime::FrameGeometry;
using platform::runtime::MulHeight;
using platform::runtime::MulLeft;
using platform::runtime::MulTop;
using platform::runtime::MulWidth;
using platform::runtime::Single;
// Height x y, Width x x, Top x y: the relative rule of a group frame.
void MulHeightWidthTop(ControlGeometry& g, const ScaleFactors& f) {
  MulHeight(g, f.y);
  MulWidth(g, f.x);
  MulTop(g, f.y);
}

}  // namespace

const std::vector<FrameInfo>& MainWindowFrames() {
  static const std::vector<FrameInfo> frames{
      // Quarter windows: material top left, loading top right, cyclic curve or damage bottom
      // left, data box bottom right.
      {"frm_SN", "Material:  Fatigue Data", ""},
      {"frm_Cyc", "Material:  Cyclic Curve", ""},
      {"frm_Dam", "Results:  Damage", ""},
      {"frm_Spectr", "Loading:  Spectrum", ""},
      {"frm_Distr", "Loading:  Distribution", ""},
      {"frm_Hist", "Loading:  History", ""},
      {"frm_DBox", "Miscellanea", ""},
      // Panels.
      {"frm_analysis", "Analysis Options", ""},
      {"frm_Load_Dbase", "Loading Database", ""},
      {"frm_Fatigue_Dbase", "Material Database", ""},
      {"frm_data_serv", "Data Services", ""},
      {"frm_settings", "Colors", ""},
      {"Frm_MCS_opt", "MCS Options", ""},
      {"frm_about", "About TIVEN", ""},
      {"frm_CO", "Control Output", ""},
      // Loading previews of the loading database.
      {"frm_DistrSH", "Distribution", ""},
      {"frm_HistSH", "History", ""},
      {"frm_SpectrSH", "Spectrum", ""},
      // Groups of the Analysis Options panel.
      {"frm_anal_target", "Target", "frm_analysis"},
      {"frm_anal_parameter", "Parameter", "frm_analysis"},
      {"frm_anal_loading", "Loading", "frm_analysis"},
      {"frm_PSS", "Stress State", "frm_analysis"},
      {"frm_SC_Load", "X.-S. Loading", "frm_analysis"},
      {"frm_Load_Inp", "Loading Param.", "frm_analysis"},
      {"frm_Local", "Local  S-S.", "frm_analysis"},
      {"frm_Str_Life", "Strain-Life Eq.", "frm_analysis"},
      // Groups of the Data Services panel.
      {"frm_data_do", "Action", "frm_data_serv"},
      {"frm_data_path", "Path", "frm_data_serv"},
      // Group of the Colors panel.
      {"frm_set_graphics", "Windows", "frm_settings"},
  };
  return frames;
}

LayoutModel MainWindowDesign() {
  LayoutModel m;
  const double sw = platform::runtime::kDesignScaleWidth;
  const double sh = platform::runtime::kDesignScaleHeight;
  const double panelTop = Single(0.14 * sh);

  // Quarter windows.
  m.Set("frm_SN", G(120, 120, 5820, 3960, 9));
  common::layout::AddLoadingWindowsDesign(m);
  for (const char* name : {"frm_Cyc", "frm_Dam"}) m.Set(name, G(120, 4200, 5820, 3960, 9));
  // The picture of each quarter window fills it below its caption.
  for (const char* name : {"Pic_SN", "Pic_Cyc", "Pic_Dam"}) m.Set(name, G(60, 240, 5700, 3660, 0));

  // Panels: the design values are the places ArrangeWindows gives them at the design size.
  m.Set("frm_analysis", G(Single((sw - 8650) / 2), panelTop, 8980, 4895));
  common::layout::AddLoadingDatabaseDesign(m, sw, panelTop);
  m.Set("frm_Fatigue_Dbase", G(Single((sw - 9500) / 2), panelTop, 9710, 5850));
  m.Set("frm_data_serv", G(Single((sw - 7500) / 2), panelTop, 7500, 4695));
  m.Set("frm_settings", G(Single(sw / 2 - 2708), panelTop, 5415, 4545));
  common::layout::AddMcsOptionsDesign(m, sw);
  m.Set("frm_about", G(Single(sw / 2 - 2768), panelTop, 5300, 4215));
  m.Set("frm_CO", G(3960, 2640, 3492, 2292));
  m.Set("No_simult", G(2520, 1680, 735, 315, 9));  // sample size of the simulation

  // Analysis Options groups, prompt and buttons.
  m.Set("frm_anal_target", G(240, 480, 1815, 1245));
  m.Set("frm_anal_parameter", G(240, 1920, 1815, 1695));
  m.Set("frm_anal_loading", G(2400, 480, 1575, 1575));
  m.Set("frm_PSS", G(4320, 2280, 2295, 1335));
  m.Set("frm_SC_Load", G(2400, 2280, 1575, 1335));
  m.Set("frm_Load_Inp", G(4320, 480, 2295, 1575));
  m.Set("frm_Local", G(6840, 480, 2055, 1125));
  m.Set("frm_Str_Life", G(6840, 1800, 2055, 1850));
  m.Set("Select_anal_option", G(8980 / 2 - 2500, 3840, 4935, 255, 8.25));
  m.Set("Cmd_analysis_Next", G(8980 / 2 - 1850, 4320, 1095, 375, 8.25));
  m.Set("cmd_analysis_done", G(8980 / 2 - 550, 4320, 1095, 375, 8.25));
  m.Set("cmd_analysis_cancel", G(8980 / 2 + 750, 4320, 1095, 375, 8.25));
  AddAnalysisOptionsDesign(m);
  // The Loading Database panel has the same frame in both programs: its labels, record box and
  // buttons take the places kavro gives them, where this window has no design of its own.
  {
    LayoutModel loading;
    common::layout::AddLoadingPanelsDesign(loading);
    for (const auto& [name, geometry] : loading.controls()) {
      if (!m.Has(name)) m.Set(name, geometry);
    }
  }

  // Data Services groups, prompt and buttons.
  m.Set("frm_data_do", G(1500, 630, 3135, 2535));
  m.Set("frm_data_path", G(4920, 630, 2535, 2535));
  m.Set("Select_data_option", G(7500 / 2 - 2349, 3360, 3495, 255, 8.25));
  m.Set("cmd_data_next", G(7500 / 2 - 1850, 4080, 1095, 375, 8.25));
  m.Set("cmd_data_do", G(7500 / 2 - 550, 4080, 1095, 375, 8.25));
  m.Set("cmd_data_cancel", G(7500 / 2 + 750, 4080, 1095, 375, 8.25));

  // Colors panel: the hint, the group of six colour labels, OK and Cancel.
  m.Set("Select_settings_option", G((5415 - 3500) / 2.0, 360, 3495, 255, 8.25));
  m.Set("frm_set_graphics", G(1320, 735, 2775, 1905));
  const double labelW = 840, labelH = 675;
  const int order[6] = {1, 2, 3, 4, 6, 5};  // two rows of three; the reset label last
  for (int i = 0; i < 6; ++i) {
    const double left = 75 + (i % 3) * (labelW + 60);
    const double top = 270 + (i / 3) * (labelH + 120);
    m.Set("Graphics(" + std::to_string(order[i]) + ")", G(left, top, labelW, labelH, 8.25));
  }
  common::layout::AddColoursButtonsDesign(m);

  // About frame: the description, the version and the notices, and its OK.
  m.Set("info_about(0)", G(240, 360, 4815, 495, 9.75));
  m.Set("info_about(5)", G(240, 900, 4815, 255, 8.25));
  for (int i = 1; i <= 4; ++i) {
    m.Set("info_about(" + std::to_string(i) + ")", G(240, 1260 + (i - 1) * 540, 4815, 495, 8.25));
  }
  m.Set("cmd_about", G(5300 / 2 - 548, 3600, 1095, 375, 8.25));

  // Banner of the start screen, centred by the resize event.
  common::layout::AddBannerDesign(m, sw);

  // Warranty dialog: design values as drawn (inner area 4848 x 3864); ArrangeWindows places it.
  common::layout::AddWarrantyDialogDesign(m, 7.8);
  AddScaledControlsDesign(m);
  return m;
}

void ArrangeWindows(LayoutModel& m, const ScaleFactors& f, double sw, double sh,
                    double outerWidth, double outerHeight) {
  const double x = f.x, y = f.y, font = f.font;

  // Analysis Options: 8650, not the width, centres it 165 x twips right of the middle.
  ControlGeometry& analysis = m["frm_analysis"];
  analysis.top = Single(0.14 * sh * y);
  analysis.height = Single(4895 * y);
  analysis.width = Single(8980 * x);
  analysis.left = Single((sw - 8650 * x) / 2);

  // Its groups: a fixed Left, then the relative sizes. The Parameter group keeps its Top
  // and Height, which the panel sets each time it opens.
  const struct {
    const char* name;
    double left;
  } groups[] = {{"frm_anal_target", 275}, {"frm_anal_parameter", 275}, {"frm_anal_loading", 2330},
                {"frm_PSS", 4145},         {"frm_SC_Load", 2330},        {"frm_Load_Inp", 4145},
                {"frm_Local", 6665},       {"frm_Str_Life", 6665}};
  for (const auto& g : groups) {
    ControlGeometry& c = m[g.name];
    c.left = Single(g.left * x);
    if (std::string(g.name) == "frm_anal_parameter") {
      MulWidth(c, x);
    } else {
      MulHeightWidthTop(c, f);
    }
  }

  // MCS Options, centred with the width just set.
  common::layout::ScaleMcsOptions(m, f, sw);

  // Prompt and buttons of the Analysis Options panel.
  const double wa = analysis.width;
  m["Select_anal_option"].left = Single(wa / 2 - 2500 * x);
  m["cmd_analysis_cancel"].left = Single(wa / 2 + 750 * x);
  m["cmd_analysis_done"].left = Single(wa / 2 - 550 * x);
  m["Cmd_analysis_Next"].left = Single(wa / 2 - 1850 * x);

  // Databases, About and Data Services.
  ControlGeometry& load = m["frm_Load_Dbase"];
  load.top = Single(0.14 * sh * y);
  load.height = Single(6250 * y);
  load.width = Single(7500 * x);
  load.left = Single((sw - 7500 * x) / 2);
  common::layout::ScaleLoadingPreviewFonts(m, f);
  ControlGeometry& fatigue = m["frm_Fatigue_Dbase"];
  fatigue.top = Single(0.14 * sh * y);
  fatigue.height = Single(5850 * y);
  fatigue.width = Single(9710 * x);
  fatigue.left = Single((sw - 9500 * x) / 2);  // 105 x right of the centre
  ControlGeometry& about = m["frm_about"];
  about.width = Single(5300 * x);
  about.height = Single(4215 * y);
  about.top = Single(0.14 * sh * y);
  about.left = Single(sw / 2 - 2768 * x);  // 118 x left of the centre
  ControlGeometry& data = m["frm_data_serv"];
  data.top = Single(0.14 * sh * y);
  data.height = Single(4695 * y);
  data.width = Single(7500 * x);
  data.left = Single((sw - 7500 * x) / 2);

  // Inside Data Services.
  const double wd = data.width;
  ControlGeometry& dataDo = m["frm_data_do"];
  dataDo.left = Single(wd / 2 - 3010 * x);
  MulHeightWidthTop(dataDo, f);
  ControlGeometry& dataPath = m["frm_data_path"];
  dataPath.left = Single(wd / 2 + 395 * x);
  MulHeightWidthTop(dataPath, f);
  m["Select_data_option"].left = Single(wd / 2 - 2349 * x);
  m["cmd_data_cancel"].left = Single(wd / 2 + 750 * x);
  m["cmd_data_do"].left = Single(wd / 2 - 550 * x);
  m["cmd_data_next"].left = Single(wd / 2 - 1850 * x);

  // Caption font of the input and result windows.
  for (const char* name :
       {"frm_Dam", "frm_Distr", "frm_Hist", "frm_DBox", "frm_SN", "frm_Cyc", "frm_Spectr"}) {
    m[name].fontSize = Single(9 * font);
  }

  // Colors panel, its prompt and its group of colour labels.
  ControlGeometry& colours = m["frm_settings"];
  colours.top = Single(0.14 * sh * y);
  colours.height = Single(4545 * y);
  colours.left = Single(sw / 2 - 2708 * x);
  colours.width = Single(5415 * x);
  m["Select_settings_option"].left = Single((colours.width - 3500 * x) / 2);
  ControlGeometry& graphics = m["frm_set_graphics"];
  MulHeightWidthTop(graphics, f);
  MulLeft(graphics, x);

  // Control Output: by the window's outer size; its Top takes no factor.
  ControlGeometry& co = m["frm_CO"];
  MulWidth(co, x);
  MulHeight(co, y);
  co.left = Single((outerWidth - co.width) / 2);
  co.top = Single(0.34 * outerHeight);

  // Warranty dialog: centred on the client width, measured from the screen's left edge.
  common::layout::ScaleWarrantyDialog(m, f);
  ControlGeometry& dialog = m["Dialog"];
  dialog.left = Single(sw / 2 - 2510 * x);
}

}  // namespace tiven::layout
