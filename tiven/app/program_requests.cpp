#include "tiven/state.h"
#include "tiven/app/program_requests.h"

#include "tiven/databases/ui/data_services_panel.h"
#include "tiven/databases/ui/database_windows.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/material_inputs.h"
#include "tiven/shell/ui/result_commands.h"
#include "tiven/simulation/ui/mcs_results_window.h"
#include "tiven/simulation/ui/random_variable_panel.h"
#include "tiven/simulation/ui/simulation_run_windows.h"

namespace tiven::app {

// The panels of the main window, which make these requests, come with the window.
void ProgramRequests::ClearResultsDisplay() { main_->ClearResultsDisplay(); }
void ProgramRequests::ShowDataBox() { main_->ShowDataBox(); }
void ProgramRequests::DrawCyclicCurve() { main_->DrawCyclicCurve(); }
void ProgramRequests::DrawStrainLifeCurve() { main_->DrawStrainLifeCurve(); }
void ProgramRequests::ShowLoadingWindow() { main_->ShowLoadingWindow(); }
void ProgramRequests::RefreshHistoryScalingCaption() { main_->RefreshHistoryScalingCaption(); }
void ProgramRequests::DrawLoadingHistory() { main_->DrawLoadingHistory(); }
void ProgramRequests::DrawLoadingSpectrum() { main_->DrawLoadingSpectrum(); }
void ProgramRequests::DrawLoadingDistribution() { main_->DrawLoadingDistribution(); }
void ProgramRequests::ShowDatabaseMaterial(const std::string& name,
                                           const std::array<std::string, 3>& scatterTags) {
  main_->materialInputs().ShowDatabaseMaterial(name, scatterTags);
}
void ProgramRequests::FocusKtInput(int index) { main_->FocusKtInput(index); }
void ProgramRequests::FocusSpectrumRangeInput(int index) { main_->FocusSpectrumRangeInput(index); }
void ProgramRequests::FocusDistributionRangeInput(int index) {
  main_->FocusDistributionRangeInput(index);
}
void ProgramRequests::ShowInputDataForCheck() { main_->ShowInputDataForCheck(); }
void ProgramRequests::StartCalculation() { main_->StartCalculation(); }
void ProgramRequests::ShowDisplayPopup(const requests::DisplayPopupItems& items) {
  main_->ShowDisplayPopup(items);
}

// The run commands, the scatter labels and the Loading Database panel are reached only by input, and the rest of
// the program is built before the first input: the windows around the main window are there.
void ProgramRequests::ShowDistributionPanel(const std::string& group, int index) {
  windows_.randomVariables->ShowDistributionPanelNotch(group, index);
}
void ProgramRequests::EnableDistributionOk(bool enabled) {
  windows_.randomVariables->EnableOk(enabled);
}
const databases::StrainLifeMaterialSet* ProgramRequests::SelectedMaterialSet() {
  return windows_.databases->SelectedMaterialSet();
}
int ProgramRequests::ShownBatch() { return windows_.databases->ShownBatch(); }
int ProgramRequests::MarkedColumn() { return windows_.databases->MarkedColumn(); }
int ProgramRequests::CurrentColumn() { return windows_.databases->CurrentColumn(); }
std::string ProgramRequests::ValueText(const std::string& box) {
  return windows_.databases->ValueText(box);
}
void ProgramRequests::PlaceTags() { windows_.databases->PlaceTags(); }
std::string ProgramRequests::ScatterTag(int index) {
  return windows_.databases->materials().ScatterTag(index);
}
void ProgramRequests::SetScatterTag(int index, const std::string& tag) {
  windows_.databases->materials().SetScatterTag(index, tag);
}
bool ProgramRequests::PanelShown() { return windows_.databases->materials().frame()->isVisible(); }
bool ProgramRequests::BrowseMode() { return windows_.databases->materials().Browsing(); }
bool ProgramRequests::EditMode() { return windows_.databases->materials().Editing(); }
void ProgramRequests::OfferExit() { windows_.databases->materials().OfferExit(); }
void ProgramRequests::OpenMcsOptions() { windows_.simulationRun->OpenMcsOptions(); }
void ProgramRequests::ReturnForSimulation() { windows_.simulationRun->ReturnToMainWindow(); }
void ProgramRequests::RunSimulation() {
  // The sample count typed into "MCS Options" since Calculate is the user's change.
  if (platform::runtime::SavedProblem* saved = SavedJob()) saved->RunBegins();
  windows_.simulationRun->Run();
}
// Analysis > "&Loading Data..." and "&Material Data..." and the wizard's steps to them are
// Data Services' own.
void ProgramRequests::OpenLoadingDataStep() {
  windows_.databases->dataServices().OpenLoadingDataStep();
}
void ProgramRequests::OpenMaterialDataServices() {
  windows_.databases->dataServices().OpenMaterialDataServices();
}
void ProgramRequests::CloseDataServices() { windows_.databases->CloseDataServices(); }
// The job-file commands are the database windows'.
void ProgramRequests::OpenJobFile() { windows_.databases->OpenJob(); }
void ProgramRequests::SaveJobFile() { windows_.databases->SaveJob(); }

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
  main_->resultCommands().DrawMainScreen(target);
}
void ProgramRequests::PrintSummary(platform::draw::DrawTarget& printer) {
  main_->resultCommands().PrintSummary(printer);
}
void ProgramRequests::WriteSummaryFile(const std::string& path) {
  main_->resultCommands().WriteSummaryFile(path);
}
void ProgramRequests::ShowMcsResults() { windows_.mcsResults->ShowMcsResultsNotch(); }
std::string ProgramRequests::FitCaption() { return windows_.mcsResults->Label(1)->Caption(); }
void ProgramRequests::ResetFitCaption() { windows_.mcsResults->ResetFitCaption(); }

}  // namespace tiven::app
