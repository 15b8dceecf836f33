// The program's answer to what its windows ask of one another: the main window's panels and
// pictures carry out most requests, and the main window itself what the windows around it ask
// of its menus, distribution tags and frames; Calculate's probabilistic road and the
// random-variable panel go to the Monte Carlo windows; Data Services, the Material Database
// panel and Exit's question to the database windows.
#pragma once

#include "tiven/app/program_windows.h"
#include "tiven/requests/main_window_views.h"
#include "tiven/requests/window_requests.h"

namespace tiven::shell {
class FormMain;
}

namespace tiven::app {

class ProgramRequests : public requests::ResultsDisplay,
                        public requests::InputWindows,
                        public requests::InputFocus,
                        public requests::AnalysisSteps,
                        public requests::DisplayPopup,
                        public requests::DistributionPanel,
                        public requests::MaterialDatabaseView,
                        public requests::SimulationRun,
                        public requests::DataServices,
                        public requests::JobFile,
                        public requests::ProblemGuard,
                        public requests::McsResultsPage,
                        public requests::ResultReports,
                        public requests::MainWindowMenus,
                        public requests::DistributionTags,
                        public requests::MainWindowPanels {
 public:
  // `windows` are filled once the rest of the program is built; the main window is bound as
  // soon as it is made (it takes these requests when it is built).
  explicit ProgramRequests(const ProgramWindows& windows) : windows_(windows) {}
  virtual ~ProgramRequests() = default;
  void Bind(shell::FormMain& main) { main_ = &main; }
  requests::MainWindowRequests ForMainWindow() {
    return {*this, *this, *this, *this, *this, *this, *this,
            *this, *this, *this, *this, *this, *this};
  }

  void ClearResultsDisplay() override;
  void ShowDataBox() override;
  void DrawCyclicCurve() override;
  void DrawStrainLifeCurve() override;
  void ShowLoadingWindow() override;
  void RefreshHistoryScalingCaption() override;
  void DrawLoadingHistory() override;
  void DrawLoadingSpectrum() override;
  void DrawLoadingDistribution() override;
  void ShowDatabaseMaterial(const std::string& name,
                            const std::array<std::string, 3>& scatterTags) override;
  void FocusKtInput(int index) override;
  void FocusSpectrumRangeInput(int index) override;
  void FocusDistributionRangeInput(int index) override;
  void OpenLoadingDataStep() override;
  void ShowInputDataForCheck() override;
  void StartCalculation() override;
  void ShowDisplayPopup(const requests::DisplayPopupItems& items) override;
  void ShowDistributionPanel(const std::string& group, int index) override;
  void EnableDistributionOk(bool enabled) override;
  const databases::StrainLifeMaterialSet* SelectedMaterialSet() override;
  int ShownBatch() override;
  int MarkedColumn() override;
  int CurrentColumn() override;
  std::string ValueText(const std::string& box) override;
  void PlaceTags() override;
  std::string ScatterTag(int index) override;
  void SetScatterTag(int index, const std::string& tag) override;
  void ShowStressUnit(const std::string& unit) override;
  bool PanelShown() override;
  bool BrowseMode() override;
  bool EditMode() override;
  void OfferExit() override;
  void OpenMcsOptions() override;
  void ReturnForSimulation() override;
  void RunSimulation() override;
  void OpenMaterialDataServices() override;
  void CloseDataServices() override;
  void OpenJobFile() override;
  void SaveJobFile() override;
  platform::runtime::LeaveAnswer LeaveProblem() override;
  platform::runtime::SavedProblem* SavedJob() override;
  void ShowMcsResults() override;
  std::string FitCaption() override;
  void ResetFitCaption() override;
  void DrawMainScreen(platform::draw::DrawTarget& target) override;
  void PrintSummary(platform::draw::DrawTarget& printer) override;
  void WriteSummaryFile(const std::string& path) override;
  void EnableCommand(requests::MainWindowCommand command, bool enabled) override;
  void UpdateCalculate() override;
  void TickUnits(bool us) override;
  platform::ui::Label* DistributionTag(const std::string& group, int index) override;
  void HidePanels() override;
  void HidePanelsForDataServices() override;
  bool InputWindowsShown() override;
  bool SpectrumWindowShown() override;
  void FocusDataBox() override;
  void FocusDataBoxWhenShown() override;
  void SetCrossPointer(requests::InputPicture picture) override;
  void ShowReferenceLife(const std::string& caption) override;
  void SetDataWizardRun(bool run) override;
  bool DataWizardRuns() const override;

 private:
  // The windows that answer; each throws a std::logic_error naming its window when the
  // request comes before the composition built it.
  shell::FormMain& Main() const;
  simulation::ui::RandomVariablePanel& RandomVariables() const;
  simulation::ui::McsResultsWindow& McsResults() const;
  simulation::ui::McsOptionsPanel& McsOptions() const;
  simulation::ui::SimulationRunWindows& SimulationRuns() const;
  databases::ui::DatabaseWindows& Databases() const;

  const ProgramWindows& windows_;
  shell::FormMain* main_ = nullptr;
};

}  // namespace tiven::app
