// The recording doubles of tiven's window requests, in one place. RecordingRequests: the
// program's requests as a test of the main window's panels watches them. Each request set here (a
// hook) replaces the answer; one not set goes to the panel of the main window that answers it, or
// to the window around the main window that the test composed (in `windows`), else does nothing and
// reads as an empty panel. The windows around the main window are those the test builds: MCS
// Options is still the program's (a request for it before it is built throws, naming it).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/controls.h"
#include "tiven/app/program_requests.h"
#include "tiven/databases/ui/data_services_panel.h"
#include "tiven/databases/ui/database_windows.h"
#include "tiven/shell/ui/input_pictures.h"
#include "tiven/shell/ui/loading_inputs.h"
#include "tiven/shell/ui/main_window_panels.h"
#include "tiven/shell/ui/notch_inputs.h"
#include "tiven/shell/ui/result_commands.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/simulation/ui/mcs_results_window.h"
#include "tiven/simulation/ui/random_variable_panel.h"
#include "tiven/simulation/ui/simulation_run_windows.h"

namespace tiven::app::testing {

class RecordingRequests : public ProgramRequests,
                          public requests::ResultsDisplay,
                          public requests::AnalysisSteps,
                          public requests::InputWindows,
                          public requests::LoadingInputRequests,
                          public requests::NotchInputFocus,
                          public requests::DisplayPopup,
                          public requests::ResultReports,
                          public requests::DistributionPanel,
                          public requests::MaterialDatabaseView,
                          public requests::SimulationRun,
                          public requests::DataServices,
                          public requests::JobFile,
                          public requests::McsResultsPage {
 public:
  explicit RecordingRequests(const ProgramWindows& windows = kNoWindows)
      : ProgramRequests(windows) {
    results.Reroute([this]() -> requests::ResultsDisplay* { return this; });
    steps.Reroute([this]() -> requests::AnalysisSteps* { return this; });
    pictures.Reroute([this]() -> requests::InputWindows* { return this; });
    loadingInputs.Reroute([this]() -> requests::LoadingInputRequests* { return this; });
    notchInputs.Reroute([this]() -> requests::NotchInputFocus* { return this; });
    popup.Reroute([this]() -> requests::DisplayPopup* { return this; });
    reports.Reroute([this]() -> requests::ResultReports* { return this; });
    distributions.Reroute([this]() -> requests::DistributionPanel* { return this; });
    materialDatabase.Reroute([this]() -> requests::MaterialDatabaseView* { return this; });
    simulation.Reroute([this]() -> requests::SimulationRun* { return this; });
    dataServices.Reroute([this]() -> requests::DataServices* { return this; });
    jobFile.Reroute([this]() -> requests::JobFile* { return this; });
    mcsResults.Reroute([this]() -> requests::McsResultsPage* { return this; });
  }

  // ---- The main window's panels: the hook when set, else the panel.
  void ClearResultsDisplay() override {
    clearResults ? clearResults() : P().runCommands->ClearResultsDisplay();
  }
  void ShowInputDataForCheck() override {
    showInputDataForCheck ? showInputDataForCheck() : P().runCommands->ShowInputDataForCheck();
  }
  void StartCalculation() override {
    startCalculation ? startCalculation() : P().runCommands->StartCalculation();
  }
  void ShowDataBox() override { showDataBox ? showDataBox() : P().inputPictures->ShowDataBox(); }
  void DrawCyclicCurve() override { P().inputPictures->DrawCyclicCurve(); }
  void DrawStrainLifeCurve() override {
    drawStrainLifeCurve ? drawStrainLifeCurve() : P().inputPictures->DrawStrainLifeCurve();
  }
  void ShowLoadingWindow() override { P().inputPictures->ShowLoadingWindow(); }
  void DrawLoadingHistory() override {
    drawLoadingHistory ? drawLoadingHistory() : P().inputPictures->DrawLoadingHistory();
  }
  void DrawLoadingSpectrum() override {
    drawLoadingSpectrum ? drawLoadingSpectrum() : P().inputPictures->DrawLoadingSpectrum();
  }
  void DrawLoadingDistribution() override { P().inputPictures->DrawLoadingDistribution(); }
  void ShowUnscaledHistoryCaption() override { P().loadingInputs->ShowUnscaledHistoryCaption(); }
  void RefreshHistoryScalingCaption() override {
    refreshHistoryScalingCaption ? refreshHistoryScalingCaption()
                                 : P().loadingInputs->RefreshHistoryScalingCaption();
  }
  void FocusSpectrumRangeInput(int index) override {
    focusSpectrumRangeInput ? focusSpectrumRangeInput(index)
                            : P().loadingInputs->FocusSpectrumRangeInput(index);
  }
  void FocusDistributionRangeInput(int index) override {
    P().loadingInputs->FocusDistributionRangeInput(index);
  }
  void FocusKtInput(int index) override {
    focusKtInput ? focusKtInput(index) : P().notchInputs->FocusKtInput(index);
  }
  void ShowDisplayPopup(const requests::DisplayPopupItems& items) override {
    if (showDisplayPopup) showDisplayPopup(items);
  }
  void DrawMainScreen(platform::draw::DrawTarget& target) override {
    drawMainScreen ? drawMainScreen(target) : P().resultCommands->DrawMainScreen(target);
  }
  void PrintSummary(platform::draw::DrawTarget& printer) override {
    P().resultCommands->PrintSummary(printer);
  }
  void WriteSummaryFile(const std::string& path) override {
    P().resultCommands->WriteSummaryFile(path);
  }

  // ---- The windows around the main window: the hook when set, else the window the test
  // composed, else nothing (an empty panel).
  void ShowDistributionPanel(const std::string& group, int index) override {
    if (showDistributionPanel) return showDistributionPanel(group, index);
    if (windows().randomVariables) windows().randomVariables->ShowDistributionPanel(group, index);
  }
  void EnableDistributionOk(bool enabled) override {
    if (enableDistributionOk) return enableDistributionOk(enabled);
    if (windows().randomVariables) windows().randomVariables->EnableDistributionOk(enabled);
  }
  const databases::StrainLifeMaterialSet* SelectedMaterialSet() override {
    return materialSet ? materialSet() : nullptr;
  }
  int ShownBatch() override { return databaseBatch ? databaseBatch() : 0; }
  int MarkedColumn() override { return databaseMarkedColumn ? databaseMarkedColumn() : 0; }
  int CurrentColumn() override { return databaseCurrentColumn ? databaseCurrentColumn() : -1; }
  std::string ValueText(const std::string& box) override {
    return databaseValueText ? databaseValueText(box) : std::string();
  }
  void PlaceTags() override {}
  std::string ScatterTag(int) const override { return {}; }
  void SetScatterTag(int, const std::string&) override {}
  void ShowStressUnit(const std::string&) override {}
  bool PanelShown() const override { return false; }
  bool Browsing() const override { return databaseBrowsing ? databaseBrowsing() : false; }
  bool Editing() const override { return databaseEditing ? databaseEditing() : false; }
  void OfferExit() override {}
  // The data steps are Data Services': counted, then the hook.
  void OpenLoadingDataStep() override {
    ++loadingDataSteps;
    if (openLoadingDataStep) openLoadingDataStep();
  }
  void OpenMaterialDataServices() override { ++materialDataSteps; }
  void CloseDataServices() override {
    if (windows().databases) windows().databases->dataServices().CloseDataServices();
  }
  void OpenJob() override {}
  bool SaveJob() override { return false; }
  void ReturnForSimulation() override {
    if (windows().simulationRun) windows().simulationRun->ReturnForSimulation();
  }
  void RunSimulation() override {
    if (runSimulation) return runSimulation();
    if (windows().simulationRun) windows().simulationRun->RunSimulation();
  }
  void ShowMcsResults() override {
    if (showMcsResults) return showMcsResults();
    if (windows().mcsResults) windows().mcsResults->ShowMcsResults();
  }
  // Without the Monte Carlo results page there is no fit caption.
  std::string FitCaption() override {
    return windows().mcsResults ? windows().mcsResults->FitCaption() : std::string();
  }
  void ResetFitCaption() override {
    if (windows().mcsResults) windows().mcsResults->ResetFitCaption();
  }

  std::function<void()> clearResults;
  std::function<void()> showInputDataForCheck;
  std::function<void()> startCalculation;
  std::function<void()> showDataBox;
  std::function<void()> drawStrainLifeCurve;
  std::function<void()> drawLoadingHistory;
  std::function<void()> drawLoadingSpectrum;
  std::function<void()> refreshHistoryScalingCaption;
  std::function<void(int index)> focusSpectrumRangeInput;
  std::function<void(int index)> focusKtInput;
  std::function<void(const std::string& group, int index)> showDistributionPanel;
  std::function<void(bool enabled)> enableDistributionOk;  // the panel's "&OK"
  std::function<void(const requests::DisplayPopupItems& items)> showDisplayPopup;
  std::function<const databases::StrainLifeMaterialSet*()> materialSet;
  std::function<int()> databaseBatch;
  std::function<int()> databaseMarkedColumn;
  std::function<int()> databaseCurrentColumn;
  std::function<std::string(const std::string& box)> databaseValueText;
  std::function<bool()> databaseBrowsing;  // Data Services' Browse and Edit chosen
  std::function<bool()> databaseEditing;
  std::function<void()> openLoadingDataStep;
  std::function<void()> runSimulation;
  std::function<void()> showMcsResults;
  std::function<void(platform::draw::DrawTarget& target)> drawMainScreen;
  int loadingDataSteps = 0;
  int materialDataSteps = 0;
  static inline const ProgramWindows kNoWindows{};

 private:
  const shell::MainWindowPanels& P() const { return *panels(); }
};

// The doubles of single interfaces, for a window built over bare controls.

// The menus as the panel sets them: every command set, in order; "Calculate" and the units
// counted.
struct RecordingMenus : requests::MainWindowMenus {
  void EnableCommand(requests::MainWindowCommand command, bool enabled) override {
    commands.emplace_back(command, enabled);
  }
  void HoldRunMenu() override { runMenu.push_back("hold"); }
  void ReleaseRunMenu() override { runMenu.push_back("release"); }
  void UpdateCalculate() override { ++calculateUpdates; }
  void TickUnits(bool) override { ++unitTicks; }
  std::vector<std::pair<requests::MainWindowCommand, bool>> commands;
  std::vector<std::string> runMenu;  // the input steps held and released, in order
  int calculateUpdates = 0;
  int unitTicks = 0;
};

// The simulation road: the runs asked for and the main window given back, counted.
struct RecordingSimulation : requests::SimulationRun {
  void ReturnForSimulation() override { ++returned; }
  void RunSimulation() override { ++runs; }
  int returned = 0;
  int runs = 0;
};

// The tags a test builds, by group and index; a tag not built answers null.
struct FakeTags : requests::DistributionTags {
  platform::ui::Label* DistributionTag(const std::string& group, int index) override {
    const auto found = labels.find({group, index});
    return found != labels.end() ? found->second : nullptr;
  }
  std::map<std::pair<std::string, int>, platform::ui::Label*> labels;
};

}  // namespace tiven::app::testing
