// The "Analysis Options" panel of tiven's main window (frame `frm_analysis`) and the problem
// definition it commits: opening the panel (ShowAnalysisOptions), the cascades of its 22 option
// buttons, Cancel, OK (the commit into the records, the option tag line, the loading quantity,
// the menu sets of deterministic and probabilistic work), the input wizard of "&Next / Run",
// UpdateWizardButtonsPending and UpdateMenusForProblem for the job-file reader.
//
// The panel edits the pending options of NotchProblemDefinition only; OK copies them into the
// committed ones. Work that belongs to other windows (the data box, the cyclic curve, the
// loading windows, the check step, Calculate) is reached through the request interfaces the
// panel is built with, which the program's composition answers.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "tiven/records/engine_records.h"
#include "tiven/requests/input_panel_requests.h"
#include "tiven/requests/window_requests.h"
#include "tiven/shell/open_job.h"  // SetJobFileOptionTags, LoadingComplete

namespace tiven {
struct State;
}

namespace tiven::shell {

class FormMain;

class AnalysisOptionsPanel : public QObject, public requests::AnalysisOptionsRequests {
  Q_OBJECT

 public:
  // Builds the option buttons into the panel's group frames (which the form has made) and
  // takes over the Click of its OK, Cancel and "&Next / Run" buttons.
  // A committed change clears the life shown (`results`); the wizard draws the input windows
  // (`pictures`), renews the history's scaling caption and puts the focus into an open
  // master-curve range (`loadingInputs`, `notchInputs`) and leads to the loading step
  // (`dataServices`), the check or the run (`steps`).
  AnalysisOptionsPanel(FormMain& form, State& state, platform::runtime::Prompter& prompter,
                       requests::Answer<requests::ResultsDisplay> results,
                       requests::Answer<requests::InputWindows> pictures,
                       requests::Answer<requests::LoadingInputRequests> loadingInputs,
                       requests::Answer<requests::NotchInputFocus> notchInputs,
                       requests::Answer<requests::AnalysisSteps> steps,
                       requests::Answer<requests::DataServices> dataServices);

  void ShowAnalysisOptions();
  void SetOptionChecked(platform::ui::OptionButton& button);
  void Ok();      // cmd_analysis_done
  void Cancel();  // cmd_analysis_cancel
  void Next();    // Cmd_analysis_Next
  // The problem Exit and File > Open compare with: OK or Next with the options just as the
  // panel offered them commits the program's own defaults, no change of the problem.
  void TrackSavedProblem(requests::ProblemGuard& guard) { guard_ = &guard; }
  void UpdateWizardButtonsPending();
  void UpdateMenusForProblem() override;

  platform::ui::OptionButton* Button(const std::string& name) const;


 private:
  void Build();
  void ClickOf(const std::string& name);
  void PlaceParameterFrame(double top, double height);
  void EnableNamed(std::initializer_list<const char*> names, bool enabled);
  bool Shown(const char* name) const;
  void SetNextButton(const std::string& caption, const std::string& tip);
  void ApplyMenuSet();
  void Beep();
  // OK's and Next's steps, the problem counted as saved through them when the options are
  // committed as offered (see TrackSavedProblem).
  void Confirm(const std::function<void()>& steps);
  void Commit();
  void NextSteps();

  FormMain& form_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  requests::Answer<requests::ResultsDisplay> results_;
  requests::Answer<requests::InputWindows> pictures_;
  requests::Answer<requests::LoadingInputRequests> loadingInputs_;
  requests::Answer<requests::NotchInputFocus> notchInputs_;
  requests::Answer<requests::AnalysisSteps> steps_;
  requests::Answer<requests::DataServices> dataServices_;
  requests::ProblemGuard* guard_ = nullptr;
  // The pending options as the panel was opened with them.
  engine::NotchPendingOptions offered_;
};

}  // namespace tiven::shell
