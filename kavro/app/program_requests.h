// The program's answer to what its windows ask of one another. Each answer is carried out by
// the window or panel that owns the controls it touches: the main window's panels and pictures
// (the data box its result lines and crack boxes, the loading windows the loading drawings and
// pictures, the material windows the material drawings and marks, Data Services its wizard
// button and options, the Material Database panel its tags and Exit; the main window itself
// only its own menus, frames and caption), and the windows composed around the main window
// (the result pages, the random-variable panel, "MCS Options" and the point-table editor).
#pragma once

#include <string>

#include "kavro/app/program_windows.h"
#include "kavro/crackload/ui/point_table_editor.h"
#include "kavro/requests/window_requests.h"
#include "kavro/shell/ui/main_window_panels.h"

namespace platform::runtime {
class Prompter;
}

namespace kavro::app {

class ProgramRequests : public requests::InputWindows,
                        public requests::ProblemSteps,
                        public requests::MaterialSelection,
                        public requests::LoadingSelection,
                        public requests::RunInputWindows,
                        public requests::RandomVariableInputs,
                        public requests::MaterialEntry,
                        public requests::ResultPages,
                        public requests::SecondaryWindowPages,
                        public crackload::PointTableEditorHost {
 public:
  // `windows` are filled once the rest of the program is built; the main window's panels are
  // bound as soon as the window is made (it takes these requests when it is built, and fills
  // its panels as it builds them).
  ProgramRequests(const ProgramWindows& windows, State& state,
                  platform::runtime::Prompter& prompter);
  virtual ~ProgramRequests() = default;
  ProgramRequests(const ProgramRequests&) = delete;
  ProgramRequests& operator=(const ProgramRequests&) = delete;

  // The main window's panels, and its menus (which it answers itself).
  void Bind(shell::FormMain& main);
  requests::MainWindowRequests ForMainWindow() {
    return {*this, *this, geometryPage, dataServices, *this, *this, secondaryWindow, *this,
            *this, *this, crackLoadingFiles, *this, randomVariable, *this, mcsOptions, calculation,
            dataServicesSteps, anResults, mcsResults, loadingDatabase};
  }

  // The windows that answer their requests themselves, built after the main window's panels
  // that ask them: the geometry picker, Data Services, the secondary window, the point-table
  // editor and the random-variable panel.
  requests::Late<requests::GeometryPage> geometryPage;
  requests::Late<requests::DataServicesPage> dataServices;
  requests::Late<requests::SecondaryWindow> secondaryWindow;
  requests::Late<requests::CrackLoadingFiles> crackLoadingFiles;
  requests::Late<requests::RandomVariablePage> randomVariable;
  // "MCS Options", built around the main window, and the run commands, built after the panels
  // that start them.
  requests::Late<requests::SimulationOptions> mcsOptions;
  requests::Late<requests::CalculationCommands> calculation;
  // Data Services as the Analysis Options' Next opens it (the panel's own openers).
  requests::Late<requests::DataServicesSteps> dataServicesSteps;
  // The result pages of the secondary window, built around the main window.
  requests::Late<requests::CrackGrowthResultsPage> anResults;
  requests::Late<requests::SimulationResultsPage> mcsResults;
  // The Loading Database panel, built after the geometry panel that asks it.
  requests::Late<requests::LoadingDatabasePage> loadingDatabase;

  // requests::InputWindows
  void DrawCrackGeometry() override;
  void DrawCrackGrowthRateCurve() override;
  void DrawCyclicCurve() override;
  void DrawCrackLoading() override;
  void DrawLoadingSpectrum() override;
  void RedrawLoadingWindows() override;
  void ShowLoadingWindow() override;
  void ShowDataBox() override;
  void FocusDataBox() override;
  void SetLoadingPictureClicks(requests::LoadingPictureClicks clicks, bool tip) override;
  void DrawMaterialWindow() override;
  bool CyclicCurveWindowShown() override;
  void SetMaterialWindowShown(requests::MaterialWindow window, bool shown) override;
  void ShowHistoryExtremes() override;
  bool CrackLoadingWindowShown() override;
  void ShowCrackLoadingWindow(bool crackLoading) override;
  void ShowCrackSizes(const std::string& initial, const std::string& final) override;
  void HideResultLine() override;
  void HideTolerableCrackSizes() override;
  void HideRunResults(bool tolerableSizes) override;
  void ShowFinalCrack() override;
  void EnableMeanStressNeglect(bool enabled) override;
  // Also of MaterialSelection, LoadingSelection and the point-table editor's host.
  void UpdateCalculate() override;
  void HoldCalculate() override;
  // requests::MaterialEntry
  void ShowMaterialTitle() override;
  void FocusMaterialPicture() override;
  // requests::ProblemSteps
  void HidePanels(std::initializer_list<requests::MainPanel> panels) override;
  void DefineProblem() override;
  void UpdateWizardButtons() override;
  void EnableAnalysisOption(requests::AnalysisOption option, bool enabled) override;
  void TickAnalysisOption(requests::AnalysisOption option) override;
  // requests::MaterialSelection (the query and the marks also of InputWindows)
  bool GrowthRateWindowShown() override;
  void MaterialSelected() override;
  void SetAnalysisMark(int mark, const std::string& caption) override;
  // requests::LoadingSelection
  void LoadingSelected() override;
  void DrawLoadingWindow() override;
  void ShowSelectedLoadingWindow() override;
  // requests::RunInputWindows
  void SetWindowCaption(const std::string& caption) override;
  void ShowRunLoadingWindow() override;
  void RedrawChangedCrackLoading() override;
  bool CheckGrowthSegments() override;
  // requests::RandomVariableInputs
  std::string DistributionTag(requests::TagGroup group, int index) override;
  void SetDistributionTag(requests::TagGroup group, int index,
                          const std::string& caption) override;
  void HideInputPanels() override;
  void ShowGrowthConstant(const std::string& text, bool locked) override;

  // The point-table editor's (requests::CrackLoadingFiles, which the editor answers).
  void SetRelativeCoordinate(const std::string& suffix) override;
  // requests::ResultPages
  void RunAnalysisPass() override;
  void ListSifVersusCrack() override;
  void ListMaxSifVersusCrack() override;
  void ListLifeVersusCrack() override;
  // requests::SecondaryWindowPages
  void DrawResultDiagram() override;
  void OpenResultFile() override;
  void ResultDiagramMouseDown(int button) override;
  void ChooseResultDisplay(int index) override;
  // The point-table editor's host: the redraws after "&Select" and the main window's menu
  // items.
  void AfterSelect() override;
  void EnableMenu(requests::MainMenuItem item, bool enabled) override;
  void ReleaseRunMenu() override;
  bool MaterialWindowShown() override;
  void ResidualTableSelected() override;

 protected:
  // The windows that answer; each throws a std::logic_error naming its window when the
  // request comes before the composition built it.
  const shell::MainWindowPanels& Panels() const;
  results::AnResultsPage& AnResults() const;
  simulation::ui::McsResultsPage& McsResults() const;
  crackload::PointTableEditor& PointTable() const;
  requests::MainWindowMenus& MainMenus() const;

 private:
  const ProgramWindows& windows_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  const shell::MainWindowPanels* panels_ = nullptr;
  requests::MainWindowMenus* mainMenus_ = nullptr;
};

// "&Numeric" of an a-N results page: the life-versus-crack (maxSif false) or maximum-SIF-
// versus-crack list of the file in AnFilePath in the list view of the secondary window. A
// refused file gives its message and leaves the window as it was.
void ListAnReport(const shell::MainWindowPanels& panels, State& state,
                  platform::runtime::Prompter& prompter, bool maxSif);

}  // namespace kavro::app
