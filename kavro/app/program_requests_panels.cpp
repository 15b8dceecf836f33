// What the main window's panels and pictures ask of one another, and what the secondary window
// asks of the main window: each request carried out by the panel that owns the controls.
#include "kavro/app/program_requests.h"

#include "kavro/diagrams/ui/material_windows.h"
#include "kavro/geometry/ui/geometry_panel.h"
#include "kavro/geometry/ui/geometry_picker.h"
#include "kavro/inputs/ui/loading_windows.h"
#include "kavro/loading/ui/data_services_panel.h"
#include "kavro/loading/ui/loading_database_panel_ui.h"
#include "kavro/material/ui/material_database_panel.h"
#include "kavro/shell/ui/analysis_options_panel.h"
#include "kavro/shell/ui/data_box_panel.h"
#include "kavro/shell/ui/form_about.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/shell/ui/run_commands.h"
#include "kavro/simulation/ui/mcs_options_panel.h"
#include "kavro/state.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/menus.h"

namespace kavro::app {

namespace ui = platform::ui;
using requests::TagGroup;

// ---- The pictures and the data box ------------------------------------------------------------

void ProgramRequests::DrawCrackGeometry() { Main().Geometry().DrawMainWindowSketch(); }
void ProgramRequests::DrawCrackGrowthRateCurve() { Main().GrowthRate().Redraw(); }
void ProgramRequests::DrawCyclicCurve() { Main().CyclicCurve().Redraw(); }
void ProgramRequests::DrawCrackLoading() { Main().LoadingWindows().DrawCrackLoading(); }
void ProgramRequests::DrawLoadingSpectrum() { Main().LoadingWindows().DrawSpectrum(); }
void ProgramRequests::RedrawLoadingWindows() {
  Main().LoadingWindows().RedrawAfterGeometryCommit();
}
void ProgramRequests::ShowLoadingWindow() { Main().LoadingWindows().ShowLoadingWindow(); }
void ProgramRequests::ShowHistoryExtremes() { Main().LoadingWindows().ShowHistoryExtremes(); }
void ProgramRequests::DrawLoadingWindow() { Main().LoadingWindows().DrawSelectedLoading(); }
void ProgramRequests::ShowSelectedLoadingWindow() {
  inputs::LoadingWindows& windows = Main().LoadingWindows();
  windows.ShowHistoryOrSpectrum(state_.problem.loadingKind == engine::loading_kind::kHistory);
  windows.HideDistributionWindow();
}
void ProgramRequests::ShowRunLoadingWindow() { Main().LoadingWindows().ShowRunLoadingWindow(); }
void ProgramRequests::RedrawChangedCrackLoading() {
  Main().LoadingWindows().CrackLoadingPictureClick();
}
bool ProgramRequests::CrackLoadingWindowShown() {
  return Main().LoadingWindows().CrackLoadingShown();
}
void ProgramRequests::ShowCrackLoadingWindow(bool crackLoading) {
  Main().LoadingWindows().ShowCrackLoading(crackLoading);
}
void ProgramRequests::SetLoadingPictureClicks(requests::LoadingPictureClicks clicks, bool tip) {
  Main().LoadingWindows().SetPictureClicks(clicks, tip);
}

void ProgramRequests::ShowDataBox() { Main().DataBox().ShowDataBox(); }
void ProgramRequests::FocusDataBox() { Main().FocusDataBox(); }
void ProgramRequests::ShowCrackSizes(const std::string& initial, const std::string& final) {
  Main().DataBox().ShowCrackSizes(initial, final);
}
void ProgramRequests::HideResultLine() { Main().DataBox().HideResultLine(); }
void ProgramRequests::HideTolerableCrackSizes() { Main().DataBox().HideTolerableCrackSizes(); }
void ProgramRequests::HideRunResults(bool tolerableSizes) {
  Main().DataBox().HideRunResults(tolerableSizes);
}
void ProgramRequests::ShowFinalCrack() { Main().DataBox().ShowFinalCrack(); }

// ---- The material windows -----------------------------------------------------------------------

bool ProgramRequests::GrowthRateWindowShown() { return Main().GrowthRate().Shown(); }
bool ProgramRequests::CyclicCurveWindowShown() { return Main().CyclicCurve().Shown(); }

void ProgramRequests::SetMaterialWindowShown(requests::MaterialWindow window, bool shown) {
  if (window == requests::MaterialWindow::kGrowthRate) Main().GrowthRate().SetShown(shown);
  else Main().CyclicCurve().SetShown(shown);
}

void ProgramRequests::DrawMaterialWindow() {
  if (Main().GrowthRate().Shown()) Main().GrowthRate().Redraw();
  else Main().CyclicCurve().Redraw();
}

// After Select: the material window and the data box drawn again.
void ProgramRequests::MaterialSelected() {
  DrawMaterialWindow();
  Main().DataBox().ShowDataBox();
}

void ProgramRequests::SetAnalysisMark(int mark, const std::string& caption) {
  if (mark == 4) Main().CyclicCurve().SetDistributionTag(caption);
  else Main().GrowthRate().SetDistributionTag(mark, caption);
}

void ProgramRequests::ShowGrowthConstant(const std::string& text, bool locked) {
  Main().GrowthRate().ShowGrowthConstant(text, locked);
}

bool ProgramRequests::CheckGrowthSegments() { return Main().GrowthRate().CheckSegmentsForRun(); }

// The answers to the question of a material box whether the database's material set is left.
void ProgramRequests::ShowMaterialTitle() { Main().DataBox().ShowMaterialTitle(); }
void ProgramRequests::FocusMaterialPicture() {
  if (Main().GrowthRate().Shown()) Main().GrowthRate().FocusPicture();
  else Main().CyclicCurve().FocusPicture();
}

// ---- The panels of the main window ------------------------------------------------------------

void ProgramRequests::EnableMeanStressNeglect(bool enabled) {
  Main().AnalysisOptions().EnableMeanStressNeglect(enabled);
}
void ProgramRequests::UpdateWizardButtons() { Main().AnalysisOptions().UpdateWizardButtons(); }
void ProgramRequests::EnableAnalysisOption(requests::AnalysisOption option, bool enabled) {
  Main().AnalysisOptions().EnableOption(option, enabled);
}
void ProgramRequests::TickAnalysisOption(requests::AnalysisOption option) {
  Main().AnalysisOptions().TickOption(option);
}

void ProgramRequests::LoadingSelected() {
  Main().AnalysisOptions().UpdateWizardButtons();
  Main().DataBox().ShowLoadingTitle();
}

// Next of the Analysis Options with the loading (or a residual stress to account for) still
// missing: Data Services opens on the loading database, or on the crack-loading files.
void ProgramRequests::OpenLoadingDataServices() { Main().DataServices().OpenLoadingDataServices(); }
void ProgramRequests::OpenCrackLoadingServices() {
  Main().DataServices().OpenCrackLoadingServices();
}
void ProgramRequests::SetDataWizardStep(bool run, const std::string& tip) {
  Main().DataServices().SetWizardStep(run, tip);
}
void ProgramRequests::EnableDataWizardButton() { Main().DataServices().EnableWizardButton(true); }
void ProgramRequests::ShowDataServices() { Main().DataServices().ShowPanel(); }
// "&Select" closes Data Services as its Cancel does: the Run menu comes back.
void ProgramRequests::CloseDataServices() { Main().DataServices().CloseDataServices(); }
void ProgramRequests::OfferDatabaseSave() { Main().DataServices().OfferDatabaseSave(); }
void ProgramRequests::DisableDatabaseOptions() { Main().DataServices().DisableDatabaseOptions(); }
void ProgramRequests::DefaultToDataServicesCancel() { Main().DataServices().DefaultToCancel(); }
void ProgramRequests::LoadingRecordTaken() { Main().DataServices().LoadingRecordTaken(); }
bool ProgramRequests::DatabaseEditChosen() { return Main().DataServices().DatabaseEditChosen(); }
bool ProgramRequests::DataServicesShown() { return Main().DataServices().PanelShown(); }
void ProgramRequests::ShowDataServicesPanel() { Main().DataServices().ShowPanel(); }

void ProgramRequests::OpenMaterialDatabase(bool edit) {
  Main().MaterialDatabase().Open(edit ? material::ui::MaterialDatabasePanel::Mode::kEdit
                                      : material::ui::MaterialDatabasePanel::Mode::kBrowse);
}
void ProgramRequests::CaptionMaterialDatabaseClose(bool edit) {
  Main().MaterialDatabase().CaptionClose(edit ? material::ui::MaterialDatabasePanel::Mode::kEdit
                                              : material::ui::MaterialDatabasePanel::Mode::kBrowse);
}
void ProgramRequests::ShowMaterialDatabaseFrame() { Main().MaterialDatabase().frame()->show(); }
void ProgramRequests::FocusBrowsedMaterialDatabase() { Main().MaterialDatabase().FocusBrowsed(); }
bool ProgramRequests::MaterialDatabaseShown() {
  return Main().MaterialDatabase().frame()->isVisible();
}
void ProgramRequests::PlaceMaterialDatabaseTags() {
  Main().MaterialDatabase().PlaceDistributionTags();
}
void ProgramRequests::OfferMaterialDatabaseExit() {
  if (MaterialDatabaseShown()) Main().MaterialDatabase().OfferExit();
}

void ProgramRequests::DefaultToLoadingDatabaseClose() {
  Main().LoadingDatabasePanel().closeButton().SetDefault(true);
}

void ProgramRequests::ShowLoadingRecord(int record) {
  shell::FormMain& main = Main();
  state_.loadingPanel.shownRecord = static_cast<std::int16_t>(record);
  main.LoadingDatabasePanel().ShowLoadingDbBatch(record);
  main.LoadingDatabasePanel().ShowPanel(loading::ui::LoadingDatabasePanelUi::Focus::kNext);
}

void ProgramRequests::CheckChangeInputData() { Main().Run().CheckChangeInputData(); }
void ProgramRequests::StartCalculation() { Main().Run().StartCalculation(); }

void ProgramRequests::ShowGeometryWindow() { Main().Picker().ShowGeometryWindow(); }

// The position in the picker's t/Ri list, read by the panel's OK; -1 while nothing in it is
// chosen.
int ProgramRequests::TRiListIndex() { return Main().Picker().TRiListIndex(); }

// A panel that opens puts these away; the Loading Database panel's preview frames stay as they
// are.
void ProgramRequests::HidePanels(std::initializer_list<requests::MainPanel> panels) {
  using requests::MainPanel;
  shell::FormMain& main = Main();
  for (MainPanel panel : panels) {
    switch (panel) {
      case MainPanel::kColours: main.ColoursFrame().hide(); break;
      case MainPanel::kAnalysisOptions: main.AnalysisOptions().Hide(); break;
      case MainPanel::kGeometry: main.Geometry().Close(); break;
      case MainPanel::kDataServices: main.DataServices().HidePanel(); break;
      case MainPanel::kMaterialDatabase: main.MaterialDatabase().frame()->hide(); break;
      case MainPanel::kLoadingDatabase: main.LoadingDatabasePanel().frame().hide(); break;
    }
  }
}

// The MCS Options panel is built around the main window, by the program.
requests::McsOptionBoxes ProgramRequests::ShownMcsOptionBoxes() {
  return McsOptions().Boxes();
}
void ProgramRequests::ShowMcsOptionBoxes(const requests::McsOptionBoxes& boxes) {
  McsOptions().SetBoxes(boxes);
}

// The main window's panels and result lines hidden while the random-variable panel is up.
void ProgramRequests::HideInputPanels() {
  Main().DataBox().HideRunResults(true);
  using requests::MainPanel;
  HidePanels({MainPanel::kColours, MainPanel::kAnalysisOptions, MainPanel::kGeometry,
              MainPanel::kDataServices});
  Main().RunMenu().EnableRunMenu(false);
}

// ---- The main window's menus, caption and the secondary window ---------------------------------

void ProgramRequests::UpdateCalculate() { Main().RunMenu().UpdateCalculate(); }
void ProgramRequests::HoldCalculate() { Main().RunMenu().HoldCalculate(); }
void ProgramRequests::DefineProblem() { Main().menus().Item("mnu_target")->Click(); }

void ProgramRequests::EnableMainMenuItem(requests::MainMenuItem item, bool enabled) {
  switch (item) {
    case requests::MainMenuItem::kRunMenu: Main().RunMenu().EnableRunMenu(enabled); return;
    case requests::MainMenuItem::kCheckInputData:
      Main().RunMenu().EnableCheckInputData(enabled);
      return;
    default: Main().MenuItemOf(item).SetEnabled(enabled); return;
  }
}

void ProgramRequests::EnableCrackLoadingMenu(bool enabled) {
  Main().menus().Item("mnu_crack_load")->SetEnabled(enabled);
}
void ProgramRequests::CaptionCrackLoadingMenu(const std::string& caption) {
  Main().menus().Item("mnu_crack_load")->SetCaption(caption);
}
void ProgramRequests::EnableDefineProblem() {
  ui::EnableControl(*Main().menus().Item("mnu_target"));
}
void ProgramRequests::DisableResultPrints() {
  for (const char* name : {"mnu_form", "mnu_prnsum"}) {
    Main().menus().Item(name)->SetEnabled(false);
  }
}
void ProgramRequests::EnableRunMenu() { Main().RunMenu().EnableRunMenu(true); }
void ProgramRequests::UntickLoadingDisplayItems() {
  for (int i : {2, 3}) Main().menus().Item("pop_disp1", i)->SetChecked(false);
}

void ProgramRequests::EnableShowLastSimulation() { Main().EnableShowLastSimulation(); }
void ProgramRequests::RunProbabilisticSimulation() { Main().Run().RunProbabilisticSimulation(); }
void ProgramRequests::SetRunMenuEnabled(bool enabled) {
  Main().RunMenu().EnableRunMenu(enabled);
}

void ProgramRequests::SetWindowCaption(const std::string& caption) {
  Main().setWindowTitle(QString::fromStdString(caption));
}

void ProgramRequests::HideAbout() {
  if (shell::FormAbout* about = Main().About()) about->hide();
}
void ProgramRequests::ShowHelp() { Main().ShowHelp(); }
void ProgramRequests::ShowMainWindow() { Main().ShowOverSecondaryWindow(); }

std::string ProgramRequests::SaveDialog(const std::string& filter) {
  ui::CommonDialog& dlg = Main().Show().PrintDlg();
  dlg.Filter = filter;
  dlg.Flags = ui::kOverwritePrompt | ui::kHideReadOnly;
  dlg.FileName.clear();
  dlg.ShowSave();
  return dlg.FileName;
}

void ProgramRequests::SetFileDialogFolder(const std::string& folder) {
  Main().Show().PrintDlg().InitDir = folder;
}

void ProgramRequests::HideSecondaryWindow() {
  shell::FormMain& main = Main();
  main.Show().hide();
  main.show();
}

// ---- The distribution tags -------------------------------------------------------------------

std::string ProgramRequests::DistributionTag(TagGroup group, int index) {
  return Main().DistributionTagLabel(group, index).Caption();
}

void ProgramRequests::SetDistributionTag(TagGroup group, int index, const std::string& caption) {
  Main().DistributionTagLabel(group, index).SetCaption(caption);
}

}  // namespace kavro::app
