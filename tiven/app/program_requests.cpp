#include "tiven/app/program_requests.h"

#include <stdexcept>

#include "tiven/databases/ui/data_services_panel.h"
#include "tiven/databases/ui/database_windows.h"
#include "tiven/shell/ui/input_pictures.h"
#include "tiven/shell/ui/loading_inputs.h"
#include "tiven/shell/ui/main_window_panels.h"
#include "tiven/shell/ui/material_inputs.h"
#include "tiven/shell/ui/notch_inputs.h"
#include "tiven/shell/ui/panel_frames.h"
#include "tiven/shell/ui/result_commands.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/simulation/ui/mcs_options_panel.h"
#include "tiven/simulation/ui/mcs_results_window.h"
#include "tiven/simulation/ui/random_variable_panel.h"
#include "tiven/simulation/ui/simulation_run_windows.h"

namespace tiven::app {

// A request that comes before the window that answers it is a fault of the composition: it
// throws, naming the window, instead of reaching through a null pointer.
const shell::MainWindowPanels& ProgramRequests::Panels() const {
  if (panels_ == nullptr) throw std::logic_error("The main window is not built");
  return *panels_;
}

template <class Panel>
Panel& ProgramRequests::PanelOf(Panel* shell::MainWindowPanels::*panel) const {
  Panel* built = Panels().*panel;
  if (built == nullptr) throw std::logic_error("The main window's panels are not built");
  return *built;
}

namespace {
using P = shell::MainWindowPanels;
}  // namespace

simulation::ui::RandomVariablePanel& ProgramRequests::RandomVariables() const {
  if (windows_.randomVariables == nullptr) {
    throw std::logic_error("The random-variable panel is not built");
  }
  return *windows_.randomVariables;
}

simulation::ui::McsResultsWindow& ProgramRequests::McsResults() const {
  if (windows_.mcsResults == nullptr) {
    throw std::logic_error("The Monte Carlo results page is not built");
  }
  return *windows_.mcsResults;
}

simulation::ui::McsOptionsPanel& ProgramRequests::McsOptions() const {
  if (windows_.mcsOptions == nullptr) throw std::logic_error("The MCS Options panel is not built");
  return *windows_.mcsOptions;
}

simulation::ui::SimulationRunWindows& ProgramRequests::SimulationRuns() const {
  if (windows_.simulationRun == nullptr) {
    throw std::logic_error("The Monte Carlo run windows are not built");
  }
  return *windows_.simulationRun;
}

databases::ui::DatabaseWindows& ProgramRequests::Databases() const {
  if (windows_.databases == nullptr) throw std::logic_error("The database windows are not built");
  return *windows_.databases;
}

// The panels of the main window, which make these requests, come with the window's panels.
void ProgramRequests::ClearResultsDisplay() { PanelOf(&P::runCommands).ClearResultsDisplay(); }
void ProgramRequests::ShowDataBox() { PanelOf(&P::inputPictures).ShowDataBox(); }
void ProgramRequests::DrawCyclicCurve() { PanelOf(&P::inputPictures).DrawCyclicCurve(); }
void ProgramRequests::DrawStrainLifeCurve() { PanelOf(&P::inputPictures).DrawStrainLifeCurve(); }
void ProgramRequests::ShowLoadingWindow() { PanelOf(&P::inputPictures).ShowLoadingWindow(); }
void ProgramRequests::RefreshHistoryScalingCaption() {
  PanelOf(&P::loadingInputs).RefreshHistoryScalingCaption();
}
void ProgramRequests::DrawLoadingHistory() { PanelOf(&P::inputPictures).DrawLoadingHistory(); }
void ProgramRequests::DrawLoadingSpectrum() { PanelOf(&P::inputPictures).DrawLoadingSpectrum(); }
void ProgramRequests::DrawLoadingDistribution() {
  PanelOf(&P::inputPictures).DrawLoadingDistribution();
}
void ProgramRequests::ShowDatabaseMaterial(const std::string& name,
                                           const std::array<std::string, 3>& scatterTags) {
  PanelOf(&P::materialInputs).ShowDatabaseMaterial(name, scatterTags);
}
void ProgramRequests::FocusKtInput(int index) { PanelOf(&P::notchInputs).FocusKtInput(index); }
void ProgramRequests::FocusSpectrumRangeInput(int index) {
  PanelOf(&P::loadingInputs).FocusSpectrumRangeInput(index);
}
void ProgramRequests::FocusDistributionRangeInput(int index) {
  PanelOf(&P::loadingInputs).FocusDistributionRangeInput(index);
}
void ProgramRequests::ShowInputDataForCheck() { PanelOf(&P::runCommands).ShowInputDataForCheck(); }
void ProgramRequests::StartCalculation() { PanelOf(&P::runCommands).StartCalculation(); }
void ProgramRequests::ShowDisplayPopup(const requests::DisplayPopupItems& items) {
  PanelOf(&P::resultCommands).OpenDisplayPopup(items);
}

// The run commands, the scatter labels and the Loading Database panel are reached only by input, and the rest of
// the program is built before the first input: the windows around the main window are there.
void ProgramRequests::ShowDistributionPanel(const std::string& group, int index) {
  RandomVariables().ShowDistributionPanelNotch(group, index);
}
void ProgramRequests::EnableDistributionOk(bool enabled) {
  RandomVariables().EnableOk(enabled);
}
const databases::StrainLifeMaterialSet* ProgramRequests::SelectedMaterialSet() {
  return Databases().SelectedMaterialSet();
}
int ProgramRequests::ShownBatch() { return Databases().ShownBatch(); }
int ProgramRequests::MarkedColumn() { return Databases().MarkedColumn(); }
int ProgramRequests::CurrentColumn() { return Databases().CurrentColumn(); }
std::string ProgramRequests::ValueText(const std::string& box) {
  return Databases().ValueText(box);
}
void ProgramRequests::PlaceTags() { Databases().PlaceTags(); }
void ProgramRequests::ShowStressUnit(const std::string& unit) {
  Databases().materials().ShowStressUnit(unit);
}
std::string ProgramRequests::ScatterTag(int index) {
  return Databases().materials().ScatterTag(index);
}
void ProgramRequests::SetScatterTag(int index, const std::string& tag) {
  Databases().materials().SetScatterTag(index, tag);
}
bool ProgramRequests::PanelShown() { return Databases().materials().frame()->isVisible(); }
bool ProgramRequests::BrowseMode() { return Databases().materials().Browsing(); }
bool ProgramRequests::EditMode() { return Databases().materials().Editing(); }
void ProgramRequests::OfferExit() { Databases().materials().OfferExit(); }
void ProgramRequests::OpenMcsOptions() { McsOptions().Open(); }
void ProgramRequests::ReturnForSimulation() { SimulationRuns().ReturnToMainWindow(); }
void ProgramRequests::RunSimulation() {
  // The sample count typed into "MCS Options" since Calculate is the user's change.
  if (platform::runtime::SavedProblem* saved = SavedJob()) saved->RunBegins();
  SimulationRuns().Run();
}
// Analysis > "&Loading Data..." and "&Material Data..." and the wizard's steps to them are
// Data Services' own.
void ProgramRequests::OpenLoadingDataStep() {
  Databases().dataServices().OpenLoadingDataStep();
}
void ProgramRequests::OpenMaterialDataServices() {
  Databases().dataServices().OpenMaterialDataServices();
}
void ProgramRequests::CloseDataServices() { Databases().CloseDataServices(); }
// The job-file commands are the database windows'.
void ProgramRequests::OpenJobFile() { Databases().OpenJob(); }
void ProgramRequests::SaveJobFile() { Databases().SaveJob(); }

// A window closed on its start screen has no problem to lose: the job-file commands, which
// keep the problem last saved, come with the rest of the program.
platform::runtime::LeaveAnswer ProgramRequests::LeaveProblem() {
  return windows_.databases == nullptr ? platform::runtime::LeaveAnswer::kUnchanged
                                       : windows_.databases->LeaveProblem();
}
platform::runtime::SavedProblem* ProgramRequests::SavedJob() {
  return windows_.databases == nullptr ? nullptr : &windows_.databases->savedJob();
}

// The reports the secondary window prints are the main window's result commands'.
void ProgramRequests::DrawMainScreen(platform::draw::DrawTarget& target) {
  PanelOf(&P::resultCommands).DrawMainScreen(target);
}
void ProgramRequests::PrintSummary(platform::draw::DrawTarget& printer) {
  PanelOf(&P::resultCommands).PrintSummary(printer);
}
void ProgramRequests::WriteSummaryFile(const std::string& path) {
  PanelOf(&P::resultCommands).WriteSummaryFile(path);
}
// The main window's menus, distribution tags and frames, which the windows around it set.
void ProgramRequests::EnableCommand(requests::MainWindowCommand command, bool enabled) {
  PanelOf(&P::menus).EnableCommand(command, enabled);
}
void ProgramRequests::HoldRunMenu() { PanelOf(&P::menus).HoldRunMenu(); }
void ProgramRequests::ReleaseRunMenu() { PanelOf(&P::menus).ReleaseRunMenu(); }
void ProgramRequests::UpdateCalculate() { PanelOf(&P::menus).UpdateCalculate(); }
void ProgramRequests::TickUnits(bool us) { PanelOf(&P::menus).TickUnits(us); }
platform::ui::Label* ProgramRequests::DistributionTag(const std::string& group, int index) {
  return PanelOf(&P::inputPictures).DistributionTag(group, index);
}
void ProgramRequests::HidePanels() { PanelOf(&P::frames).HidePanels(); }
void ProgramRequests::HidePanelsForDataServices() {
  PanelOf(&P::frames).HidePanelsForDataServices();
}
bool ProgramRequests::InputWindowsShown() { return PanelOf(&P::inputPictures).InputWindowsShown(); }
bool ProgramRequests::SpectrumWindowShown() {
  return PanelOf(&P::inputPictures).SpectrumWindowShown();
}
void ProgramRequests::FocusDataBox() { PanelOf(&P::inputPictures).FocusDataBox(); }
void ProgramRequests::FocusDataBoxWhenShown() {
  PanelOf(&P::inputPictures).FocusDataBoxWhenShown();
}
void ProgramRequests::SetCrossPointer(requests::InputPicture picture) {
  PanelOf(&P::inputPictures).SetPicturePointer(picture, platform::ui::MousePointer::Cross);
}
void ProgramRequests::SetDataWizardRun(bool run) { PanelOf(&P::frames).SetDataWizardRun(run); }

bool ProgramRequests::DataWizardRuns() const { return PanelOf(&P::frames).DataWizardRuns(); }

void ProgramRequests::ShowReferenceLife(const std::string& caption) {
  PanelOf(&P::inputPictures).ShowReferenceLife(caption);
}

void ProgramRequests::ShowMcsResults() { McsResults().ShowMcsResultsNotch(); }
std::string ProgramRequests::FitCaption() { return McsResults().Label(1)->Caption(); }
void ProgramRequests::ResetFitCaption() { McsResults().ResetFitCaption(); }

}  // namespace tiven::app
