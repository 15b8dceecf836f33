// What tiven's windows ask of one another, as small interfaces each window is given when it is
// built: a window that compiles is a window that is wired. tiven::app answers them (most by
// the main window's own panels and pictures, the rest by the windows composed around it).
#pragma once

#include <array>
#include <string>

#include "platform/runtime/leave_question.h"
#include "tiven/requests/display_popup.h"

namespace platform::draw {
class DrawTarget;
}

namespace tiven::databases {
struct StrainLifeMaterialSet;
}

namespace tiven::requests {

// The life on show taken off the screen: a changed input (the options, Kt, a material
// constant, an amplitude or the scaling, the loading record) makes it stale.
class ResultsDisplay {
 public:
  virtual void ClearResultsDisplay() = 0;

 protected:
  ~ResultsDisplay() = default;
};

// The input windows of the main window drawn again with the current values.
class InputWindows {
 public:
  // The data box with the notch boxes of the committed problem.
  virtual void ShowDataBox() = 0;
  // The cyclic curve with its material boxes, and the strain-life curve.
  virtual void DrawCyclicCurve() = 0;
  virtual void DrawStrainLifeCurve() = 0;
  // The loading window of the loading kind (history, spectrum or distribution).
  virtual void ShowLoadingWindow() = 0;
  // The scaling caption of the history window after a new history.
  virtual void RefreshHistoryScalingCaption() = 0;
  // The history, spectrum and distribution pictures of the loading windows.
  virtual void DrawLoadingHistory() = 0;
  virtual void DrawLoadingSpectrum() = 0;
  virtual void DrawLoadingDistribution() = 0;
  // A set taken from the material database: its name in the material box of the data box
  // (locked), the scatter tags of its Sf', ef' and K' beside those constants, and the modified
  // strain-life curve off.
  virtual void ShowDatabaseMaterial(const std::string& name,
                                    const std::array<std::string, 3>& scatterTags) = 0;

 protected:
  ~InputWindows() = default;
};

// The focus into an input box of the main window, box `index` of its row.
class InputFocus {
 public:
  virtual void FocusKtInput(int index) = 0;
  virtual void FocusSpectrumRangeInput(int index) = 0;
  virtual void FocusDistributionRangeInput(int index) = 0;

 protected:
  ~InputFocus() = default;
};

// The commands of the Analysis and Run menus that the wizard's steps lead to.
class AnalysisSteps {
 public:
  virtual void OpenLoadingDataStep() = 0;    // "&Loading Data..."
  virtual void ShowInputDataForCheck() = 0;  // "Check/Change &Input Data... "
  virtual void StartCalculation() = 0;       // "&Calculate"

 protected:
  ~AnalysisSteps() = default;
};

// The probabilistic road of Calculate: "MCS Options" opened, the main window given back for a
// simulation, and one call of the simulation driver.
class SimulationRun {
 public:
  virtual void OpenMcsOptions() = 0;
  virtual void ReturnForSimulation() = 0;
  virtual void RunSimulation() = 0;

 protected:
  ~SimulationRun() = default;
};

// Data Services opened on the material database (Analysis > "&Material Data..."), and closed
// once its step is done (the Loading Database panel selected a record). Its loading step is
// AnalysisSteps::OpenLoadingDataStep.
class DataServices {
 public:
  virtual void OpenMaterialDataServices() = 0;
  virtual void CloseDataServices() = 0;

 protected:
  ~DataServices() = default;
};

// File > "&Open..." and "&Save..." of the job file.
class JobFile {
 public:
  virtual void OpenJobFile() = 0;
  virtual void SaveJobFile() = 0;

 protected:
  ~JobFile() = default;
};

// Asked at shut-down after the database question: how the question about a problem changed
// since it was last saved, opened or started with was settled (unchanged, saved now, dropped by
// the user, or kStay: the program stays). The saved problem is the one a run keeps counted as
// saved (what the run rewrites by itself is no change); nothing before the job-file commands
// are built.
class ProblemGuard {
 public:
  virtual platform::runtime::LeaveAnswer LeaveProblem() = 0;
  virtual platform::runtime::SavedProblem* SavedJob() = 0;

 protected:
  ~ProblemGuard() = default;
};

// The random-variable panel opened on slot `index` of the variable group `group` ("Material
// Data", "Component Geometry", "Residual Stress"); its "&OK" enabled for a distribution the user
// may change, disabled for one that is only shown.
class DistributionPanel {
 public:
  virtual void ShowDistributionPanel(const std::string& group, int index) = 0;
  virtual void EnableDistributionOk(bool enabled) = 0;

 protected:
  ~DistributionPanel() = default;
};

// The Material Database panel as the material inputs read it: the set the material was taken
// from (none when there is none), the batch shown, the column marked in browse mode and the
// column current in edit mode (0 to 5, the set less 1), the text of value box `box` ("Text7"
// Sf', "Text9" ef', "Text5" K') in the current column, whether it is on show, whether Data
// Services has it browsed or edited (its Browse or Edit action chosen); its labels
// dN_distr(3..5) placed beside their columns again, their captions (the distribution tags,
// `index` 3 to 5) read and written, and its "&Cancel" made to read "E&xit".
class MaterialDatabaseView {
 public:
  virtual bool PanelShown() = 0;
  virtual bool BrowseMode() = 0;
  virtual bool EditMode() = 0;
  virtual void OfferExit() = 0;
  virtual const databases::StrainLifeMaterialSet* SelectedMaterialSet() = 0;
  virtual int ShownBatch() = 0;
  virtual int MarkedColumn() = 0;
  virtual int CurrentColumn() = 0;
  virtual std::string ValueText(const std::string& box) = 0;
  virtual void PlaceTags() = 0;
  virtual std::string ScatterTag(int index) = 0;
  virtual void SetScatterTag(int index, const std::string& tag) = 0;
  // The stress unit of the unit captions on the E, Sf', Sy and K' rows.
  virtual void ShowStressUnit(const std::string& unit) = 0;

 protected:
  ~MaterialDatabaseView() = default;
};

// The Monte Carlo results page of the evaluated results shown (Results > Monte Carlo > Show
// Last and Open File of both windows); its fit caption (Res_prob(1)) as the summary report
// quotes it, and set back to "Fit:  No Fit" before a results file is evaluated.
class McsResultsPage {
 public:
  virtual void ShowMcsResults() = 0;
  virtual std::string FitCaption() = 0;
  virtual void ResetFitCaption() = 0;

 protected:
  ~McsResultsPage() = default;
};

// The main window's reports as the secondary window prints them: its input windows drawn as
// the second page of a Monte Carlo Print Screen, and the summary report, once per copy on the
// printer or into a text file.
class ResultReports {
 public:
  virtual void DrawMainScreen(platform::draw::DrawTarget& target) = 0;
  virtual void PrintSummary(platform::draw::DrawTarget& printer) = 0;
  virtual void WriteSummaryFile(const std::string& path) = 0;

 protected:
  ~ResultReports() = default;
};

// Every request the main window and its panels make, as the program answers them.
struct MainWindowRequests {
  ResultsDisplay& results;
  InputWindows& pictures;
  InputFocus& focus;
  AnalysisSteps& steps;
  DisplayPopup& popup;
  DistributionPanel& distributions;
  MaterialDatabaseView& materialDatabase;
  SimulationRun& simulation;
  DataServices& dataServices;
  JobFile& jobFile;
  ProblemGuard& problem;
  McsResultsPage& mcsResults;
  ResultReports& reports;
};

}  // namespace tiven::requests
