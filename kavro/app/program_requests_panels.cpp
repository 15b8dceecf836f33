// What the main window's panels and pictures ask of one another, and what the secondary window
// asks of the main window: each request carried out by the panel that owns the controls.
#include "kavro/app/program_requests.h"

#include <QMainWindow>
#include <stdexcept>

#include "kavro/diagrams/ui/material_windows.h"
#include "kavro/geometry/ui/geometry_panel.h"
#include "kavro/geometry/ui/geometry_picker.h"
#include "kavro/inputs/ui/loading_windows.h"
#include "kavro/loading/ui/data_services_panel.h"
#include "kavro/loading/ui/loading_database_panel_ui.h"
#include "kavro/material/ui/material_database_panel.h"
#include "kavro/shell/ui/analysis_options_panel.h"
#include "kavro/shell/ui/data_box_panel.h"
#include "kavro/run/menu_states.h"
#include "kavro/shell/ui/about_box.h"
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

void ProgramRequests::DrawCrackGeometry() { Panels().geometry->DrawMainWindowSketch(); }
// Asks for the redraw without testing whether the window is up. DrawMaterialWindow is the request
// that first looks at which curve is shown.
void ProgramRequests::DrawCrackGrowthRateCurve() { Panels().growthRate->Redraw(); }
void ProgramRequests::DrawCyclicCurve() { Panels().cyclicCurve->Redraw(); }
void ProgramRequests::DrawCrackLoading() { Panels().loadingWindows->DrawCrackLoading(); }
void ProgramRequests::DrawLoadingSpectrum() { Panels().loadingWindows->DrawSpectrum(); }
// Uses the loading windows' own entry for a committed geometry change, not the single drawings
// requested by DrawCrackLoading or DrawLoadingSpectrum.
void ProgramRequests::RedrawLoadingWindows() {
  Panels().loadingWindows->RedrawAfterGeometryCommit();
}
void ProgramRequests::ShowLoadingWindow() { Panels().loadingWindows->ShowLoadingWindow(); }
void ProgramRequests::ShowHistoryExtremes() { Panels().loadingWindows->ShowHistoryExtremes(); }
void ProgramRequests::DrawLoadingWindow() { Panels().loadingWindows->DrawSelectedLoading(); }
void ProgramRequests::ShowSelectedLoadingWindow() {
  inputs::LoadingWindows& windows = *Panels().loadingWindows;
  // The flag is true for a history only. Every other loading kind gives false, which asks for the
  // spectrum side.
  windows.ShowHistoryOrSpectrum(state_.problem.loadingKind == engine::loading_kind::kHistory);
  // Put away whatever the loading kind, so the distribution window does not stay up beside the one
  // just chosen.
  windows.HideDistributionWindow();
}
void ProgramRequests::ShowRunLoadingWindow() { Panels().loadingWindows->ShowRunLoadingWindow(); }
// Runs the handler of a click on the crack-loading picture, so a change to that handler also
// changes what this request does.
void ProgramRequests::RedrawChangedCrackLoading() {
  Panels().loadingWindows->CrackLoadingPictureClick();
}
bool ProgramRequests::CrackLoadingWindowShown() {
  return Panels().loadingWindows->CrackLoadingShown();
}
void ProgramRequests::ShowCrackLoadingWindow(bool crackLoading) {
  Panels().loadingWindows->ShowCrackLoading(crackLoading);
}
// The click setting and the tip travel in one call, so a caller has to state both each time.
void ProgramRequests::SetLoadingPictureClicks(requests::LoadingPictureClicks clicks, bool tip) {
  Panels().loadingWindows->SetPictureClicks(clicks, tip);
}

void ProgramRequests::ShowDataBox() { Panels().dataBox->ShowDataBox(); }
// The keyboard focus goes to the picture widget, not to the data box object that draws it. Qt
// gives it the focus at once only if its window is active, otherwise when the window becomes
// active.
void ProgramRequests::FocusDataBox() { Panels().dataBoxPicture->setFocus(); }
// Both sizes arrive as finished text; no number is formatted or checked on the way.
void ProgramRequests::ShowCrackSizes(const std::string& initial, const std::string& final) {
  Panels().dataBox->ShowCrackSizes(initial, final);
}
void ProgramRequests::HideResultLine() { Panels().dataBox->HideResultLine(); }
void ProgramRequests::HideTolerableCrackSizes() { Panels().dataBox->HideTolerableCrackSizes(); }
// The flag says whether the tolerable crack sizes go too; HideInputPanels passes true.
void ProgramRequests::HideRunResults(bool tolerableSizes) {
  Panels().dataBox->HideRunResults(tolerableSizes);
}
void ProgramRequests::ShowFinalCrack() { Panels().dataBox->ShowFinalCrack(); }

// ---- The material windows -----------------------------------------------------------------------

bool ProgramRequests::GrowthRateWindowShown() { return Panels().growthRate->Shown(); }
bool ProgramRequests::CyclicCurveWindowShown() { return Panels().cyclicCurve->Shown(); }

void ProgramRequests::SetMaterialWindowShown(requests::MaterialWindow window, bool shown) {
  // Only kGrowthRate is tested, so any other value reaches the cyclic curve. One call addresses
  // one window, and the other gets no call from here.
  if (window == requests::MaterialWindow::kGrowthRate) Panels().growthRate->SetShown(shown);
  else Panels().cyclicCurve->SetShown(shown);
}

void ProgramRequests::DrawMaterialWindow() {
  const shell::MainWindowPanels& panels = Panels();
  // The growth-rate window wins if both are up, and the cyclic curve is redrawn when neither is.
  // FocusMaterialPicture chooses in the same way, so drawing and focus go to the same window; keep
  // the two tests alike.
  if (panels.growthRate->Shown()) panels.growthRate->Redraw();
  else panels.cyclicCurve->Redraw();
}

// After Select: the material window and the data box drawn again.
void ProgramRequests::MaterialSelected() {
  DrawMaterialWindow();
  // The whole data box is asked for here, whereas LoadingSelected renews only the loading title.
  Panels().dataBox->ShowDataBox();
}

void ProgramRequests::SetAnalysisMark(int mark, const std::string& caption) {
  // Mark 4 is the cyclic curve's single tag, so the number is dropped there. Any other mark goes
  // on with its number: 2 becomes SetDistributionTag(2, caption) on the growth-rate window. No
  // range is checked here.
  if (mark == 4) Panels().cyclicCurve->SetDistributionTag(caption);
  else Panels().growthRate->SetDistributionTag(mark, caption);
}

void ProgramRequests::ShowGrowthConstant(const std::string& text, bool locked) {
  Panels().growthRate->ShowGrowthConstant(text, locked);
}

// The growth-rate window does the check and its answer is returned unchanged, so the caller
// decides what follows from false.
bool ProgramRequests::CheckGrowthSegments() { return Panels().growthRate->CheckSegmentsForRun(); }

// The answers to the question of a material box whether the database's material set is left.
void ProgramRequests::ShowMaterialTitle() { Panels().dataBox->ShowMaterialTitle(); }
void ProgramRequests::FocusMaterialPicture() {
  const shell::MainWindowPanels& panels = Panels();
  // Same order of choice as DrawMaterialWindow, with the cyclic curve as the fallback.
  if (panels.growthRate->Shown()) panels.growthRate->FocusPicture();
  else panels.cyclicCurve->FocusPicture();
}

// ---- The panels of the main window ------------------------------------------------------------

void ProgramRequests::EnableMeanStressNeglect(bool enabled) {
  Panels().analysisOptions->EnableMeanStressNeglect(enabled);
}
void ProgramRequests::UpdateWizardButtons() { Panels().analysisOptions->UpdateWizardButtons(); }
void ProgramRequests::EnableAnalysisOption(requests::AnalysisOption option, bool enabled) {
  Panels().analysisOptions->EnableOption(option, enabled);
}
void ProgramRequests::TickAnalysisOption(requests::AnalysisOption option) {
  Panels().analysisOptions->TickOption(option);
}

// Renews the wizard buttons and the title only. Drawing the loading and switching its windows are
// separate requests, DrawLoadingWindow and ShowSelectedLoadingWindow.
void ProgramRequests::LoadingSelected() {
  Panels().analysisOptions->UpdateWizardButtons();
  Panels().dataBox->ShowLoadingTitle();
}

// A panel that opens puts these away; the Loading Database panel's preview frames stay as they
// are.
void ProgramRequests::HidePanels(std::initializer_list<requests::MainPanel> panels) {
  using requests::MainPanel;
  const shell::MainWindowPanels& p = Panels();
  // The panels are put away in the order of the list. A repeated entry just repeats its call, and
  // an empty list changes nothing, though the main window must already be bound.
  for (MainPanel panel : panels) {
    // Each panel is put away through what its owner offers: a bare frame is hidden, while others
    // have a method of their own, such as Close() for the geometry panel. There is no default, so
    // a new MainPanel value does nothing until it gets a case here.
    switch (panel) {
      case MainPanel::kColours: p.coloursFrame->hide(); break;
      case MainPanel::kAnalysisOptions: p.analysisOptions->Hide(); break;
      case MainPanel::kGeometry: p.geometry->Close(); break;
      case MainPanel::kDataServices: p.dataServices->HidePanel(); break;
      case MainPanel::kMaterialDatabase: p.materialDatabase->frame()->hide(); break;
      case MainPanel::kLoadingDatabase: p.loadingDatabase->frame().hide(); break;
    }
  }
}

// The main window's panels and result lines hidden while the random-variable panel is up.
void ProgramRequests::HideInputPanels() {
  // True takes the tolerable crack sizes away together with the other run results.
  Panels().dataBox->HideRunResults(true);
  using requests::MainPanel;
  // The two database panels are not in this list, so this request leaves them as they are.
  HidePanels({MainPanel::kColours, MainPanel::kAnalysisOptions, MainPanel::kGeometry,
              MainPanel::kDataServices});
  // The run menu is held through the panels' runMenu, while ReleaseRunMenu goes to the main
  // window's menu interface. A change to one route should be checked against the other.
  Panels().runMenu->HoldRunMenu();
}

// ---- The main window's menus, caption and the secondary window ---------------------------------

void ProgramRequests::UpdateCalculate() { Panels().runMenu->UpdateCalculate(); }
void ProgramRequests::HoldCalculate() { Panels().runMenu->HoldCalculate(); }
// Clicks the menu item in code, so the request follows the same path as the user's own choice. The
// item is found by name and dereferenced at once, so renaming it in the menu breaks this line.
void ProgramRequests::DefineProblem() { Panels().menus->Item("mnu_target")->Click(); }


void ProgramRequests::SetWindowCaption(const std::string& caption) {
  // fromStdString reads the bytes as UTF-8, so a caption in another encoding would show wrong
  // characters.
  Panels().window->setWindowTitle(QString::fromStdString(caption));
}

// ---- The distribution tags -------------------------------------------------------------------

std::string ProgramRequests::DistributionTag(TagGroup group, int index) {
  // The text is read from the control itself, so the caption on the window is the value returned,
  // not a copy kept in this class.
  return Panels().DistributionTag(group, index).Caption();
}

void ProgramRequests::SetDistributionTag(TagGroup group, int index, const std::string& caption) {
  // Writes to the control that DistributionTag reads for the same group and index, so a caption
  // set here is what the next query finds. Neither method checks the index.
  Panels().DistributionTag(group, index).SetCaption(caption);
}

}  // namespace kavro::app
