#include "kavro/layout/main_window_layout.h"

#include "kavro/layout/material_database_layout.h"
#include "common/layout/loading_panels_layout.h"
#include "common/layout/main_window_parts.h"
#include "common/layout/start_screen_layout.h"
#include "kavro/layout/material_windows_layout.h"
#include "kavro/layout/control_scaling.h"

namespace kavro::layout {

using common::layout::AddBannerDesign;
using common::layout::AddColoursButtonsDesign;
using common::layout::AddLoadingDatabaseDesign;
using common::layout::AddLoadingPanelsDesign;
using common::layout::AddLoadingWindowsDesign;
using common::layout::AddMcsOptionsDesign;
using common::layout::ScaleLoadingPreviewFonts;
using common::layout::ScaleMcsOptions;
using common::layout::AddWarrantyDialogDesign;
using common::layout::ScaleWarrantyDialog;

namespace {

constexpr auto G = platform::runtime::FrameGeometry;
using platform::runtime::MulHeight;
using platform::runtime::MulLeft;
using platform::runtime::MulTop;
using platform::runtime::MulWidth;
using platform::runtime::Single;

}  // namespace

const std::vector<FrameInfo>& MainWindowFrames() {
  static const std::vector<FrameInfo> frames{
      // Quarter windows (frames of the input windows).
      {"frm_dN", "Material:  Fatigue  Data", ""},
      {"frm_Cyc", "Material:  Cyclic Curve", ""},
      {"frm_Spectr", "Loading:  Spectrum", ""},
      {"frm_Distr", "Loading:  Distribution", ""},
      {"frm_Hist", "Loading:  History", ""},
      {"frm_CLO", "Loading:  Crack Loading", ""},
      {"frm_Geom", "Geometry:  Crack Case", ""},
      {"frm_DBox", "Miscellanea", ""},
      // Panels.
      {"frm_analysis", "Analysis Options", ""},
      {"frm_Load_Dbase", "Loading Database", ""},
      {"frm_Fatigue_Dbase", "Material Database", ""},
      {"frm_data_serv", "Data Services", ""},
      {"frm_geometry", "Component and Crack Geometry", ""},
      {"frm_settings", "Colors", ""},
      {"Frm_MCS_opt", "MCS Options", ""},
      {"frm_wrt_freq", "Crack Growth Results", ""},
      // Loading previews of the loading database.
      {"frm_DistrSH", "Distribution", ""},
      {"frm_HistSH", "History", ""},
      {"frm_SpectrSH", "Spectrum", ""},
      // Groups of the Analysis Options panel.
      {"frm_anal_target", "Target", "frm_analysis"},
      {"frm_anal_mean", "Mean Stress", "frm_analysis"},
      {"frm_anal_loadopt", "Loading Opt.", "frm_analysis"},
      {"frm_anal_loading", "Loading", "frm_analysis"},
      {"frm_anal_CG", "Crack Growth", "frm_analysis"},
      {"frm_anal_probab", "Analysis", "frm_analysis"},
      {"frm_anal_resid", "Resid.Stress", "frm_analysis"},
      {"frm_anal_law", "FCG Eqn.", "frm_analysis"},
      // Groups of the Data Services panel.
      {"frm_cr_do", "Action", "frm_data_serv"},
      {"frm_cr_type", "Type", "frm_data_serv"},
      {"frm_data_do", "Action", "frm_data_serv"},
      {"frm_data_path", "Path", "frm_data_serv"},
      // Groups of the geometry panel.
      {"frm_cyl", "Crack", "frm_geometry"},
      {"frm_cyl1", "", "frm_geometry"},
      {"frm_embed", "Crack", "frm_geometry"},
      {"frm_plate", "Crack", "frm_geometry"},
      {"frm_corner(0)", "", "frm_geometry"},
      {"frm_corner(1)", "", "frm_geometry"},
      {"frm_geom1", "", "frm_geometry"},
      {"frm_stand", "Crack", "frm_geometry"},
      {"frm_weld", "Crack", "frm_geometry"},
      {"frm_weld1", "", "frm_geometry"},
      // Group of the Colors panel.
      {"frm_set_graphics", "Windows", "frm_settings"},
  };
  return frames;
}

LayoutModel MainWindowDesign() {
  LayoutModel m;
  const double sh = kDesignScaleHeight;
  const double sw = kDesignScaleWidth;
  const double panelTop = Single(0.14 * sh);

  // Quarter windows: material top left, loading top right, geometry bottom left, data box
  // bottom right.
  for (const char* name : {"frm_dN", "frm_Cyc"}) m.Set(name, G(120, 120, 5820, 3960, 9));
  AddLoadingWindowsDesign(m);
  m.Set("frm_CLO", G(6410, 120, 5380, 3960, 9));
  m.Set("frm_Geom", G(120, 4200, 5820, 3960, 9));
  // The picture of each quarter window fills it below its caption.
  for (const char* name : {"Pic_dN", "Pic_Cyc", "Pic_Geom"}) m.Set(name, G(60, 240, 5700, 3660, 0));
  m.Set("Pic_CLO", G(60, 240, 5260, 3660, 0));

  // Panels: the design values are the places ArrangeWindows gives them at the design size.
  m.Set("frm_analysis", G(1250, panelTop, 9550, 5125));
  AddLoadingDatabaseDesign(m, sw, panelTop);
  m.Set("frm_Fatigue_Dbase", G(Single((sw - 9500) / 2), panelTop, 9500, 5500));
  m.Set("frm_data_serv", G(Single((sw - 7510) / 2), panelTop, 7500, 4695));
  m.Set("frm_geometry", G(Single((sw - 9060) / 2), panelTop, 9060, 5652));
  m.Set("frm_settings", G(Single(sw / 2 - 2708), 1360, 5415, 4545));
  AddMcsOptionsDesign(m, sw);
  m.Set("frm_wrt_freq", G(4010, 3000, 3975, 2055));
  m.Set("txt_wrt", G(2160, 480, 1200, 285, 8.25));    // write frequency of the a-N file
  m.Set("No_simult", G(2160, 480, 1200, 285, 8.25));  // sample size of the simulation

  // Analysis Options groups.
  m.Set("frm_anal_target", G(130, 240, 1935, 1455));
  m.Set("frm_anal_mean", G(7890, 240, 1535, 975));
  m.Set("frm_anal_loadopt", G(3885, 240, 1700, 1455));
  m.Set("frm_anal_loading", G(2185, 240, 1580, 1455));
  m.Set("frm_anal_CG", G(5695, 240, 1955, 1455));
  m.Set("frm_anal_probab", G(2555, 1800, 5695 + 1955 - 2555 - 500, 975));
  m.Set("frm_anal_resid", G(7890, 1320, 1535, 975));
  m.Set("frm_anal_law", G(130, 1800, 2300, 1935));
  m.Set("select_option(2)", G(9550 / 2 - 2050, 3960, 4100, 255, 8.25));
  m.Set("cmd_analysis_next", G(9550 / 2 - 1850, 4560, 1095, 375, 8.25));
  m.Set("cmd_analysis_done", G(9550 / 2 - 550, 4560, 1095, 375, 8.25));
  m.Set("cmd_analysis_cancel", G(9550 / 2 + 750, 4560, 1095, 375, 8.25));

  // Data Services groups.
  m.Set("frm_data_path", G(240, 360, 7020, 1095));
  m.Set("frm_data_do", G(240, 1560, 1575, 1455));
  m.Set("frm_cr_type", G(1920, 1560, 1815, 1455));
  m.Set("frm_cr_do", G(3840, 1560, 1695, 1455));
  m.Set("select_option(1)", G((7500 - 3495) / 2.0, 3240, 3495, 255, 8.25));
  m.Set("cmd_data_next", G(7500 / 2 - 1770, 4080, 1095, 375, 8.25));
  m.Set("cmd_data_do", G(7500 / 2 - 520, 4080, 1095, 375, 8.25));
  m.Set("cmd_data_cancel", G(7500 / 2 + 750, 4080, 1095, 375, 8.25));

  // Geometry groups: the component choice on the left, the crack choice of the shown
  // component in the middle, its variant on the right.
  m.Set("frm_geom1", G(240, 360, 2175, 2295));
  for (const char* name : {"frm_cyl", "frm_embed", "frm_plate", "frm_stand", "frm_weld"}) {
    m.Set(name, G(2535, 360, 2655, 2295));
  }
  m.Set("frm_cyl1", G(5310, 360, 1695, 1095));
  m.Set("frm_corner(0)", G(5310, 360, 1695, 1095));
  m.Set("frm_corner(1)", G(5310, 1560, 1695, 1095));
  m.Set("frm_weld1", G(5310, 360, 3495, 2295));
  m.Set("select_geometry", G(2880, 4920, 3255, 255, 8.25));

  // Colors panel: the hint, the group of six colour labels, OK and Cancel.
  m.Set("select_option(0)", G(240, 360, 4935, 255, 8.25));
  m.Set("frm_set_graphics", G(240, 720, 4935, 2895));
  const double labelW = 1455, labelH = 1095;
  const int order[6] = {1, 2, 3, 4, 6, 5};  // two rows of three; the reset label last
  for (int i = 0; i < 6; ++i) {
    const double left = 150 + (i % 3) * (labelW + 120);
    const double top = 360 + (i / 3) * (labelH + 240);
    m.Set("Graphics(" + std::to_string(order[i]) + ")", G(left, top, labelW, labelH, 8.25));
  }
  AddColoursButtonsDesign(m);

  // Banner of the start screen, centred by the resize event.
  AddBannerDesign(m, sw);

  // Warranty dialog: design values as drawn; ArrangeWindows places it.
  AddWarrantyDialogDesign(m, 8.4);
  AddScaledControlsDesign(m);  // panels' own values below take precedence
  AddAnalysisOptionsDesign(m);
  AddGeometryPanelDesign(m);
  AddMaterialDatabaseDesign(m);
  AddLoadingPanelsDesign(m);
  AddDataBoxDesign(m);
  AddMaterialWindowsDesign(m);
  return m;
}

void ArrangeWindows(LayoutModel& m, const ScaleFactors& f, double sw, double sh) {
  const double x = f.x, y = f.y, font = f.font;

  // Analysis Options.
  ControlGeometry& analysis = m["frm_analysis"];
  analysis.top = Single(0.14 * sh * y);
  analysis.height = Single(5125 * y);
  analysis.width = Single(9550 * x);
  analysis.left = Single(1250 * x);

  // Its option groups, then the crack-loading window.
  const struct {
    const char* name;
    double left;
  } groups[] = {{"frm_anal_target", 130},  {"frm_anal_mean", 7890}, {"frm_anal_loadopt", 3885},
                {"frm_anal_loading", 2185}, {"frm_anal_CG", 5695},   {"frm_anal_probab", 2555},
                {"frm_anal_resid", 7890},   {"frm_anal_law", 130},   {"frm_CLO", 6410}};
  for (const auto& g : groups) {
    ControlGeometry& c = m[g.name];
    c.left = Single(g.left * x);
    MulHeight(c, y);
    if (std::string(g.name) == "frm_anal_probab") {
      const ControlGeometry& cg = m["frm_anal_CG"];
      c.width = Single(cg.left + cg.width - c.left - 500 * x);
    } else {
      MulWidth(c, x);
    }
    MulTop(c, y);
  }

  // Crack-loading groups of Data Services: Left stays.
  for (const char* name : {"frm_cr_do", "frm_cr_type"}) {
    ControlGeometry& c = m[name];
    MulHeight(c, y);
    MulWidth(c, x);
    MulTop(c, y);
  }

  // Groups of the geometry panel.
  for (const char* name : {"frm_cyl", "frm_cyl1", "frm_embed", "frm_plate", "frm_corner(0)",
                           "frm_corner(1)", "frm_geom1", "frm_stand", "frm_weld", "frm_weld1"}) {
    ControlGeometry& c = m[name];
    MulLeft(c, x);
    MulHeight(c, y);
    MulWidth(c, x);
    MulTop(c, y);
  }

  // Write-frequency panel.
  ControlGeometry& wrt = m["frm_wrt_freq"];
  wrt.left = Single(4010 * x);
  MulHeight(wrt, y);
  MulWidth(wrt, x);
  wrt.top = Single(3000 * y);

  // Prompt of the geometry panel.
  MulLeft(m["select_geometry"], x);

  // Prompt and buttons of Analysis Options, from its width A.
  const double a = analysis.width;
  m["select_option(2)"].left = Single(a / 2 - 2050 * x);
  m["cmd_analysis_cancel"].left = Single(a / 2 + 750 * x);
  m["cmd_analysis_done"].left = Single(a / 2 - 550 * x);
  m["cmd_analysis_next"].left = Single(a / 2 - 1850 * x);

  // Database and service panels.
  const struct {
    const char* name;
    double height, width, leftWidth;
  } panels[] = {{"frm_Load_Dbase", 6250, 7500, 7500},
                {"frm_Fatigue_Dbase", 5500, 9500, 9500},
                {"frm_data_serv", 4695, 7500, 7510}};
  for (const auto& p : panels) {
    ControlGeometry& c = m[p.name];
    c.top = Single(0.14 * sh * y);
    c.height = Single(p.height * y);
    c.width = Single(p.width * x);
    c.left = Single((sw - p.leftWidth * x) / 2);
  }

  ScaleLoadingPreviewFonts(m, f);

  // File groups of Data Services: Left stays.
  for (const char* name : {"frm_data_do", "frm_data_path"}) {
    ControlGeometry& c = m[name];
    MulHeight(c, y);
    MulWidth(c, x);
    MulTop(c, y);
  }

  // Prompt and buttons of Data Services, from its width D.
  const double d = m["frm_data_serv"].width;
  ControlGeometry& prompt = m["select_option(1)"];
  prompt.left = Single((d - prompt.width * x) / 2);
  m["cmd_data_cancel"].left = Single(d / 2 + 750 * x);
  m["cmd_data_do"].left = Single(d / 2 - 520 * x);
  m["cmd_data_next"].left = Single(d / 2 - 1770 * x);

  // Geometry panel.
  ControlGeometry& geometry = m["frm_geometry"];
  geometry.top = Single(0.14 * sh * y);
  geometry.height = Single(5652 * y);
  geometry.width = Single(9060 * x);
  geometry.left = Single((sw - geometry.width) / 2);

  // Caption fonts of the input windows.
  for (const char* name :
       {"frm_Geom", "frm_Distr", "frm_Hist", "frm_DBox", "frm_dN", "frm_CLO", "frm_Spectr"}) {
    m[name].fontSize = Single(9 * font);
  }

  // Colors panel.
  ControlGeometry& colours = m["frm_settings"];
  colours.top = Single(1360 * y);
  colours.height = Single(4545 * y);
  colours.left = Single(sw / 2 - 2708 * x);
  colours.width = Single(5415 * x);

  // MCS Options panel.
  ScaleMcsOptions(m, f, sw);

  // The "Windows" group of the Colors panel.
  ControlGeometry& windows = m["frm_set_graphics"];
  MulHeight(windows, y);
  MulWidth(windows, x);
  MulTop(windows, y);
  MulLeft(windows, x);

  // Warranty dialog.
  ScaleWarrantyDialog(m, f);
  ControlGeometry& dialog = m["Dialog"];
  dialog.left = Single((sw - dialog.width) / 2);
}

LayoutModel AboutBoxDesign() {
  LayoutModel m;
  m.Set("form_about", G(0, 0, 5556, 4176, 7.8));
  m.Set("picIcon", G(120, 240, 432, 432, 0));
  m.Set("info_about(0)", G(840, 240, 3855, 615, 9));
  m.Set("info_about(5)", G(960, 840, 3375, 225, 7.8));
  m.Set("info_about(1)", G(1080, 1230, 3375, 225, 7.8));
  m.Set("info_about(2)", G(960, 1440, 3495, 255, 7.8));
  m.Set("info_about(3)", G(960, 2340, 3495, 615, 7.8));
  m.Set("info_about(4)", G(1185, 1755, 2895, 495, 7.8));
  m.Set("cmd_about", G(3840, 3120, 1095, 375, 7.8));
  return m;
}

void ScaleAboutBox(LayoutModel& m, const ScaleFactors& f) {
  auto scale = [&](const std::string& name) {
    ControlGeometry& c = m[name];
    c.fontSize = Single(c.fontSize * f.font);
    MulWidth(c, f.x);
    MulTop(c, f.y);
    MulLeft(c, f.x);
    MulHeight(c, f.y);
  };
  for (int i = 0; i <= 5; ++i) scale("info_about(" + std::to_string(i) + ")");
  scale("cmd_about");
}

ControlGeometry AboutBoxPlace(const ScaleFactors& f, double mainWidth, double mainHeight) {
  ControlGeometry g;
  g.width = Single(5300 * f.x);
  g.height = Single(4155 * f.y);
  g.top = Single(mainHeight * 0.17 * f.y);
  g.left = Single((mainWidth - g.width) / 2);
  return g;
}

}  // namespace kavro::layout
