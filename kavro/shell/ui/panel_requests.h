// The answers to what the panels and pictures of kavro's main window ask of one another. Each
// answer is carried out by the panel that owns the controls it touches: the data box its result
// lines and crack boxes, the loading windows the loading drawings and pictures, the material
// windows the material drawings and marks, Data Services its wizard button and options, the
// Material Database panel its tags and Exit; the main window answers only for its own menus,
// frames and caption. This class finds the panel and passes the request on.
#pragma once

#include <string>

#include "kavro/requests/window_requests.h"

namespace platform::ui {
class Label;
}

namespace kavro::shell {

class FormMain;

class PanelRequests : public requests::InputWindows,
                      public requests::ProblemSteps,
                      public requests::GeometryPage,
                      public requests::SecondaryWindowHost,
                      public requests::DataServicesPage,
                      public requests::MaterialSelection,
                      public requests::LoadingSelection,
                      public requests::SecondaryWindow,
                      public requests::RunInputWindows,
                      public requests::RandomVariableInputs,
                      public requests::MainWindowMenus,
                      public requests::MaterialEntry,
                      public requests::SimulationStart {
 public:
  // `program` answers what reaches the windows the program builds around the main window.
  explicit PanelRequests(requests::ProgramWindows& program) : program_(program) {}
  virtual ~PanelRequests() = default;
  PanelRequests(const PanelRequests&) = delete;
  PanelRequests& operator=(const PanelRequests&) = delete;

  // The main window whose panels answer: the window binds itself when it is made, before it
  // builds the panels that ask.
  void Bind(FormMain& main) { main_ = &main; }
  requests::ProgramWindows& program() { return program_; }

  // A click on a distribution tag of the main window opens the random-variable panel on its
  // quantity.
  void BindDistributionTags();

  // requests::InputWindows
  void DrawCrackGeometry() override;
  void DrawCrackGrowthRateCurve() override;
  void DrawCyclicCurve() override;
  void DrawCrackLoading() override;
  void DrawLoadingSpectrum() override;
  void RedrawLoadingWindows() override;
  void ShowLoadingWindow() override;
  void ShowDataBox() override;
  void SetLoadingPictureClicks(requests::LoadingPictureClicks clicks, bool tip) override;
  void DrawMaterialWindow() override;
  bool CyclicCurveWindowShown() override;
  void SetMaterialWindowShown(requests::MaterialWindow window, bool shown) override;
  void DefaultToLoadingDatabaseClose() override;
  void ShowHistoryExtremes() override;
  void SetRelativeCoordinate(const std::string& suffix) override;
  bool CrackLoadingWindowShown() override;
  void ShowCrackLoadingWindow(bool crackLoading) override;
  void ShowCrackSizes(const std::string& initial, const std::string& final) override;
  void HideResultLine() override;
  void HideTolerableCrackSizes() override;
  void HideRunResults(bool tolerableSizes) override;
  void ShowFinalCrack() override;
  void EnableMeanStressNeglect(bool enabled) override;
  void UpdateCalculate() override;
  void HoldCalculate() override;
  // requests::MainWindowMenus
  void EnableCrackLoadingMenu(bool enabled) override;
  void EnableDefineProblem() override;
  void DisableResultPrints() override;
  void EnableRunMenu() override;
  void UntickLoadingDisplayItems() override;
  void EnableShowLastSimulation() override;
  // requests::MaterialEntry
  void ShowMaterialTitle() override;
  void FocusMaterialPicture() override;
  // requests::SimulationStart
  void RunProbabilisticSimulation() override;
  void SetRunMenuEnabled(bool enabled) override;
  // requests::ProblemSteps
  void HidePanels(std::initializer_list<requests::MainPanel> panels) override;
  requests::McsOptionBoxes ShownMcsOptionBoxes() override;
  void ShowMcsOptionBoxes(const requests::McsOptionBoxes& boxes) override;
  void DefineProblem() override;
  void UpdateWizardButtons() override;
  void SetDataWizardStep(bool run, const std::string& tip) override;
  void EnableDataWizardButton() override;
  void OpenLoadingDataServices() override;
  void OpenCrackLoadingServices() override;
  void CheckChangeInputData() override;
  void StartCalculation() override;
  void OpenMaterialDatabase(bool edit) override;
  // requests::GeometryPage
  void ShowGeometryWindow() override;
  int TRiListIndex() override;
  // requests::SecondaryWindowHost
  void HideAbout() override;
  void ShowHelp() override;
  // requests::DataServicesPage
  void ShowDataServices() override;
  void CloseDataServices() override;
  void OfferDatabaseSave() override;
  void DisableDatabaseOptions() override;
  void DefaultToDataServicesCancel() override;
  void LoadingRecordTaken() override;
  // requests::MaterialSelection (the query and the marks also of InputWindows)
  bool GrowthRateWindowShown() override;
  void MaterialSelected() override;
  void SetAnalysisMark(int mark, const std::string& caption) override;
  // requests::LoadingSelection
  void LoadingSelected() override;
  void DrawLoadingWindow() override;
  void ShowSelectedLoadingWindow() override;
  // requests::SecondaryWindow
  void ShowMainWindow() override;
  std::string SaveDialog(const std::string& filter) override;
  void SetFileDialogFolder(const std::string& folder) override;
  void HideSecondaryWindow() override;
  // requests::RunInputWindows
  void SetWindowCaption(const std::string& caption) override;
  void ShowRunLoadingWindow() override;
  void RedrawChangedCrackLoading() override;
  bool CheckGrowthSegments() override;
  void ShowLoadingRecord(int record) override;
  // requests::RandomVariableInputs
  std::string DistributionTag(requests::TagGroup group, int index) override;
  void SetDistributionTag(requests::TagGroup group, int index,
                          const std::string& caption) override;
  bool MaterialDatabaseShown() override;
  bool DatabaseEditChosen() override;
  void PlaceMaterialDatabaseTags() override;
  bool DataServicesShown() override;
  void ShowDataServicesPanel() override;
  void HideInputPanels() override;
  void OfferMaterialDatabaseExit() override;
  void ShowGrowthConstant(const std::string& text, bool locked) override;

 private:
  // The bound main window; a request before the window is made is a fault of the program.
  FormMain& Main() const;
  // The distribution tag of a quantity, from the panel (or the secondary window) that owns it.
  platform::ui::Label& DistributionTagLabel(requests::TagGroup group, int index);

  requests::ProgramWindows& program_;
  FormMain* main_ = nullptr;
};

}  // namespace kavro::shell
