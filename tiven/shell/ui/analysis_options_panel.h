// The "Analysis Options" panel of tiven's main window (frame `frm_analysis`) and the problem
// definition it commits: opening the panel (ShowAnalysisOptions), the cascades of its 22 option
// buttons, Cancel, OK (the commit into the records, the option tag line, the loading quantity,
// the menu sets of deterministic and probabilistic work), the input wizard of "&Next / Run",
// UpdateWizardButtonsPending and UpdateMenusForProblem for the job-file reader.
//
// The panel edits the pending options of NotchProblemDefinition only; OK copies them into the
// committed ones. Work that belongs to other windows (the data box, the cyclic curve, the
// loading windows, the check step, Calculate) is reached through the hooks below, which the
// owners of those windows plug in (the main window and the program's composition set each).
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/hook.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"

namespace tiven {
struct State;
}

namespace tiven::shell {

class FormMain;

// The loading completeness test: constant loading is always complete, a spectrum needs a
// selected record with levels, a history one with points (record 0 has neither).
bool LoadingComplete(const State& state, std::int16_t loadingKind);

// The job-file wording of the option tag line.
void SetJobFileOptionTags(State& state);

class AnalysisOptionsPanel : public QObject {
  Q_OBJECT

 public:
  // Builds the option buttons into the panel's group frames (which the form has made) and
  // takes over the Click of its OK, Cancel and "&Next / Run" buttons.
  AnalysisOptionsPanel(FormMain& form, State& state, platform::runtime::Prompter& prompter);

  void ShowAnalysisOptions();
  void SetOptionChecked(platform::ui::OptionButton& button);
  void Ok();      // cmd_analysis_done
  void Cancel();  // cmd_analysis_cancel
  void Next();    // Cmd_analysis_Next
  void UpdateWizardButtonsPending();
  void UpdateMenusForProblem();

  platform::ui::OptionButton* Button(const std::string& name) const;

  // Work of other windows.
  struct Hooks {
    // ClearResultsDisplay
    platform::runtime::Hook<void()> clearResults{"AnalysisOptionsPanel.clearResults"};
    // ShowDataBoxNotch
    platform::runtime::Hook<void()> showDataBox{"AnalysisOptionsPanel.showDataBox"};
    // DrawCyclicCurveNotch on Pic_Cyc
    platform::runtime::Hook<void()> drawCyclicCurve{"AnalysisOptionsPanel.drawCyclicCurve"};
    // ShowLoadingWindow
    platform::runtime::Hook<void()> showLoadingWindow{"AnalysisOptionsPanel.showLoadingWindow"};
    // the "&Loading Data..." command
    platform::runtime::Hook<void()> openLoadingDataStep{"AnalysisOptionsPanel.openLoadingDataStep"};
    // the "Check/Change &Input Data... " command
    platform::runtime::Hook<void()> showInputDataForCheck{
        "AnalysisOptionsPanel.showInputDataForCheck"};
    // the "&Calculate" command
    platform::runtime::Hook<void()> startCalculation{"AnalysisOptionsPanel.startCalculation"};
    platform::runtime::Hook<void()> refreshHistoryScalingCaption{
        "AnalysisOptionsPanel.refreshHistoryScalingCaption"};
    platform::runtime::Hook<void(int)> focusSpectrumRangeInput{
        "AnalysisOptionsPanel.focusSpectrumRangeInput"};
    platform::runtime::Hook<void(int)> focusDistributionRangeInput{
        "AnalysisOptionsPanel.focusDistributionRangeInput"};
    platform::runtime::Hook<void(int)> focusKtInput{"AnalysisOptionsPanel.focusKtInput"};
    // The quantity word ("Stress " or "Strain ") of the record the Loading Database panel
    // shows.
    platform::runtime::Hook<std::string()> browsedRecordQuantity{
        "AnalysisOptionsPanel.browsedRecordQuantity"};
  } hooks;

 private:
  void Build();
  void ClickOf(const std::string& name);
  void PlaceParameterFrame(double top, double height);
  void EnableNamed(std::initializer_list<const char*> names, bool enabled);
  bool Shown(const char* name) const;
  void SetNextButton(const std::string& caption, const std::string& tip);
  void ApplyMenuSet();
  void Beep();

  FormMain& form_;
  State& state_;
  platform::runtime::Prompter& prompter_;
};

}  // namespace tiven::shell
