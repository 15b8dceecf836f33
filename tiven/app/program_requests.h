// The program's answer to what its windows ask of one another: the main window's panels,
// pictures and frames carry out most requests, and the main window's menus what the windows
// around it ask of them; Calculate's probabilistic road and the
// random-variable panel go to the Monte Carlo windows; Data Services, the Material Database
// panel and Exit's question to the database windows.
#pragma once

#include "tiven/app/program_windows.h"
#include "tiven/requests/main_window_views.h"
#include "tiven/requests/window_requests.h"

namespace tiven::shell {
struct MainWindowPanels;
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
  // `windows` are filled once the rest of the program is built; the main window's panels are
  // bound as soon as the window is made (it takes these requests when it is built, and fills
  // the panels as it builds them).
  explicit ProgramRequests(const ProgramWindows& windows) : windows_(windows) {}
  virtual ~ProgramRequests() = default;
  void Bind(const shell::MainWindowPanels& panels) { panels_ = &panels; }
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
  void HoldRunMenu() override;
  void ReleaseRunMenu() override;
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
  // The main window's panels: each throws a std::logic_error when the window is not bound or
  // has not built it yet.
  const shell::MainWindowPanels& Panels() const;
  template <class Panel>
  Panel& PanelOf(Panel* shell::MainWindowPanels::*panel) const;
  simulation::ui::RandomVariablePanel& RandomVariables() const;
  simulation::ui::McsResultsWindow& McsResults() const;
  simulation::ui::McsOptionsPanel& McsOptions() const;
  simulation::ui::SimulationRunWindows& SimulationRuns() const;
  databases::ui::DatabaseWindows& Databases() const;

  const ProgramWindows& windows_;
  const shell::MainWindowPanels* panels_ = nullptr;
};

}  // namespace tiven::app
