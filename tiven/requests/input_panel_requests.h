// What the main window's other panels and the pages below it (the Monte Carlo panels, the
// database windows) ask of the main window's material and loading inputs and its Loading
// Database and analysis options panels. Each panel answers its interface itself, and the
// composition (tiven/app) hands the panel over as it: the pages include no header of the main
// window.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tiven::requests {

// The material inputs of the main window (shell::MaterialInputs).
class MaterialInputRequests {
 public:
  virtual ~MaterialInputRequests() = default;
  // A click on scatter label `dN_distr(index)`: 0 Sf', 1 ef', 2 K' of the main window, 3 Sf',
  // 4 ef', 5 K' of the Material Database panel.
  virtual void ScatterLabelClick(int index) = 0;
  // The random-variable panel has closed (OK or Cancel): a database label's scatter goes back
  // into its set.
  virtual void DistributionPanelClosed() = 0;
  // The cyclic coefficient box K' shows `text`, locked or open (the accepted distribution of
  // the random-variable panel).
  virtual void SetCyclicCoefficientBox(const std::string& text, bool locked) = 0;
  // A set taken from the material database: its name in the material box of the data box
  // (locked), the scatter tags of its Sf', ef' and K' beside those constants, and the modified
  // strain-life curve off.
  virtual void ShowDatabaseMaterial(const std::string& name,
                                    const std::array<std::string, 3>& scatterTags) = 0;
};

// The loading inputs of the main window (shell::LoadingInputs).
class LoadingInputRequests {
 public:
  virtual ~LoadingInputRequests() = default;
  // The Smax/Smin caption (SHSmax) of the history as drawn unscaled.
  virtual void ShowUnscaledHistoryCaption() = 0;
  // The scaling caption of the history window after a new history.
  virtual void RefreshHistoryScalingCaption() = 0;
  // The focus into range box `index` of the spectrum window, or of the distribution window.
  virtual void FocusSpectrumRangeInput(int index) = 0;
  virtual void FocusDistributionRangeInput(int index) = 0;
};

// The Loading Database panel (shell::LoadingDatabasePanel).
class LoadingDatabaseRequests {
 public:
  virtual ~LoadingDatabaseRequests() = default;
  // The record the panel browses (an opened job's record).
  virtual void BrowseLoadingRecord(std::int16_t record) = 0;
  // Fills the panel with record `record` (1 to the record count).
  virtual void ShowLoadingDbBatch(int record) = 0;
  // The panel's OK on the browsed record: true when the record was selected; a refusal has
  // shown its message.
  virtual bool SelectLoadingRecord() = 0;
  // "Browse the Database" of Data Services in loading mode: the panel shown on the selected
  // record, or on the first.
  virtual void OpenOnSelectedRecord() = 0;
  // The panel's "&Cancel" reading "&Cancel" again, as Data Services' OK leaves it.
  virtual void ResetCancelCaption() = 0;
};

// The analysis options panel (shell::AnalysisOptionsPanel).
class AnalysisOptionsRequests {
 public:
  virtual ~AnalysisOptionsRequests() = default;
  // The menus set for the problem (an opened job's).
  virtual void UpdateMenusForProblem() = 0;
};

// The run commands of the main window (shell::RunCommands) as a simulation run from the
// windows uses them.
class RunCommandRequests {
 public:
  virtual ~RunCommandRequests() = default;
  // The next Yield runs the window events at once (a run or a phase of one starts).
  virtual void RestartEventPasses() = 0;
  // The window events run, every so often.
  virtual void Yield() = 0;
  // A run has ended: what it rewrote of the problem by itself is no change.
  virtual void RunOver() = 0;
};

}  // namespace tiven::requests
