// What tiven's windows ask of one another, as small interfaces each window is given when it is
// built: a window that compiles is a window that is wired. Each interface is answered by the
// one window or panel that owns the controls it touches (named with it), which the composition
// (tiven::app) hands to its callers: itself when it is built before them, else a handle it
// points at the window once built (Answer, Late).
#pragma once

#include <string>

#include "common/requests/answer.h"
#include "platform/runtime/leave_question.h"
#include "tiven/requests/display_popup.h"
#include "tiven/requests/input_panel_requests.h"

namespace platform::draw {
class DrawTarget;
}

namespace tiven::databases {
struct StrainLifeMaterialSet;
}

namespace tiven::requests {

using common::requests::Answer;
using common::requests::Late;

// The life on show taken off the screen: a changed input (the options, Kt, a material
// constant, an amplitude or the scaling, the loading record) makes it stale.
class ResultsDisplay {
 public:
  virtual void ClearResultsDisplay() = 0;

 protected:
  ~ResultsDisplay() = default;
};

// The input windows of the main window (shell::InputPictures) drawn again with the current
// values; the scaling caption of the history window and a set taken from the material database
// are the loading and material inputs' (LoadingInputRequests, MaterialInputRequests).
class InputWindows {
 public:
  // The data box with the notch boxes of the committed problem.
  virtual void ShowDataBox() = 0;
  // The cyclic curve with its material boxes, and the strain-life curve.
  virtual void DrawCyclicCurve() = 0;
  virtual void DrawStrainLifeCurve() = 0;
  // The loading window of the loading kind (history, spectrum or distribution).
  virtual void ShowLoadingWindow() = 0;
  // The history, spectrum and distribution pictures of the loading windows.
  virtual void DrawLoadingHistory() = 0;
  virtual void DrawLoadingSpectrum() = 0;
  virtual void DrawLoadingDistribution() = 0;

 protected:
  ~InputWindows() = default;
};

// The commands of the Run menu that the wizard's steps lead to (shell::RunCommands).
class AnalysisSteps {
 public:
  virtual void ShowInputDataForCheck() = 0;  // "Check/Change &Input Data... "
  virtual void StartCalculation() = 0;       // "&Calculate"

 protected:
  ~AnalysisSteps() = default;
};

// Calculate's probabilistic road opens "MCS Options" (simulation::ui::McsOptionsPanel).
class McsOptionsPage {
 public:
  virtual void OpenMcsOptions() = 0;

 protected:
  ~McsOptionsPage() = default;
};

// The rest of the probabilistic road (simulation::ui::SimulationRunWindows): the main window
// given back for a simulation, and one call of the simulation driver (phase 1 from the OK of
// "MCS Options", phase 2 from "&Continue").
class SimulationRun {
 public:
  virtual void ReturnForSimulation() = 0;
  virtual void RunSimulation() = 0;

 protected:
  ~SimulationRun() = default;
};

// Data Services (databases::ui::DataServicesPanel) opened on the loading database (Analysis >
// "&Loading Data...", the wizard's step to it) or on the material database (Analysis >
// "&Material Data..."), and closed once its step is done (the Loading Database panel selected
// a record).
class DataServices {
 public:
  virtual void OpenLoadingDataStep() = 0;
  virtual void OpenMaterialDataServices() = 0;
  virtual void CloseDataServices() = 0;

 protected:
  ~DataServices() = default;
};

// File > "&Open..." and "&Save..." of the job file (databases::ui::DatabaseWindows); Save says
// whether the job was saved.
class JobFile {
 public:
  virtual void OpenJob() = 0;
  virtual bool SaveJob() = 0;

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

// The random-variable panel (simulation::ui::RandomVariablePanel) opened on slot `index` of the
// variable group `group` ("Material Data", "Component Geometry", "Residual Stress"); its "&OK"
// enabled for a distribution the user may change, disabled for one that is only shown.
class DistributionPanel {
 public:
  virtual void ShowDistributionPanel(const std::string& group, int index) = 0;
  virtual void EnableDistributionOk(bool enabled) = 0;

 protected:
  ~DistributionPanel() = default;
};

// The Material Database panel (databases::ui::MaterialDatabasePanel) as the material inputs
// read it: the set the material was taken
// from (none when there is none), the batch shown, the column marked in browse mode and the
// column current in edit mode (0 to 5, the set less 1), the text of value box `box` ("Text7"
// Sf', "Text9" ef', "Text5" K') in the current column, whether it is on show, whether Data
// Services has it browsed or edited (its Browse or Edit action chosen); its labels
// dN_distr(3..5) placed beside their columns again, their captions (the distribution tags,
// `index` 3 to 5) read and written, and its "&Cancel" made to read "E&xit".
class MaterialDatabaseView {
 public:
  virtual bool PanelShown() const = 0;
  virtual bool Browsing() const = 0;
  virtual bool Editing() const = 0;
  virtual void OfferExit() = 0;
  virtual const databases::StrainLifeMaterialSet* SelectedMaterialSet() = 0;
  virtual int ShownBatch() = 0;
  virtual int MarkedColumn() = 0;
  virtual int CurrentColumn() = 0;
  virtual std::string ValueText(const std::string& box) = 0;
  virtual void PlaceTags() = 0;
  virtual std::string ScatterTag(int index) const = 0;
  virtual void SetScatterTag(int index, const std::string& tag) = 0;
  // The stress unit of the unit captions on the E, Sf', Sy and K' rows.
  virtual void ShowStressUnit(const std::string& unit) = 0;

 protected:
  ~MaterialDatabaseView() = default;
};

// The Monte Carlo results page (simulation::ui::McsResultsWindow) of the evaluated results shown
// (Results > Monte Carlo > Show Last and Open File of both windows); its fit caption (Res_prob(1))
// as the summary report quotes it, and set back to "Fit:  No Fit" before a results file is
// evaluated.
class McsResultsPage {
 public:
  virtual void ShowMcsResults() = 0;
  virtual std::string FitCaption() = 0;
  virtual void ResetFitCaption() = 0;

 protected:
  ~McsResultsPage() = default;
};

// The main window's reports (shell::ResultCommands) as the secondary window prints them: its input
// windows drawn as the second page of a Monte Carlo Print Screen, and the summary report, once per
// copy on the printer or into a text file.
class ResultReports {
 public:
  virtual void DrawMainScreen(platform::draw::DrawTarget& target) = 0;
  virtual void PrintSummary(platform::draw::DrawTarget& printer) = 0;
  virtual void WriteSummaryFile(const std::string& path) = 0;

 protected:
  ~ResultReports() = default;
};

// The focus into the Kt box of the main window's notch inputs (shell::NotchInputs), box
// `index` of its row.
class NotchInputFocus {
 public:
  virtual void FocusKtInput(int index) = 0;

 protected:
  ~NotchInputFocus() = default;
};

// Every request the main window and its panels make, each to the window or panel that answers
// it; most are built after the panels that ask them, and are reached through the
// composition's handles.
struct MainWindowRequests {
  Answer<ResultsDisplay> results;  // the run commands
  Answer<AnalysisSteps> steps;     // the run commands
  Answer<InputWindows> pictures;   // the input pictures
  Answer<LoadingInputRequests> loadingInputs;
  Answer<MaterialInputRequests> materialInputs;
  Answer<NotchInputFocus> notchInputs;
  Answer<DisplayPopup> popup;               // the result commands
  Answer<ResultReports> reports;            // the result commands
  Answer<DistributionPanel> distributions;  // the random-variable panel
  Answer<MaterialDatabaseView> materialDatabase;
  Answer<McsOptionsPage> mcsOptions;
  Answer<SimulationRun> simulation;  // the Monte Carlo run windows
  Answer<DataServices> dataServices;
  Answer<JobFile> jobFile;  // the database windows
  ProblemGuard& problem;    // the program (before the job files are built)
  Answer<McsResultsPage> mcsResults;
};

}  // namespace tiven::requests
