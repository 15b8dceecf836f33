// The Analysis Options panel of the main window (frame `frm_analysis`): its option buttons and
// their rules, the opening that copies the committed options into the pending copy, OK (the
// commit and everything that follows from it), Cancel, the input wizard (`cmd_analysis_next`,
// the captions of both wizard buttons) and the menus of a committed problem after a job file
// was opened (UpdateMenusForProblem).
//
// The panel lives in the frames FormMain builds; FormMain creates one and routes "Define
// &Problem..." and the warranty's Accept to ShowAnalysisOptions. What belongs to other windows
// (drawing the input windows, the data box, the data services, the run) is reached through
// the request interfaces the panel is built with.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "kavro/records/engine_records.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "kavro/requests/window_requests.h"
#include "kavro/run/menu_states.h"

namespace kavro {
struct State;
}
namespace platform::runtime {
class SavedProblem;
}

namespace kavro::shell {

struct WizardButtons;

class AnalysisOptionsPanel : public QObject {
  Q_OBJECT

 public:
  // Builds the option buttons into the group frames of `frm_analysis` found under `window`
  // and takes over the Click of its three command buttons. OK redraws the input windows on
  // screen through `redraws`; Next opens the step still missing through `steps`, or runs
  // through `calculation` or opens Data Services through `dataServicesSteps`; the commit reads
  // and sets the boxes of `mcsOptions` and Data Services' wizard button (`dataServices`).
  AnalysisOptionsPanel(QWidget* window, platform::ui::Menus& menus, run::MenuStates& runMenu,
                       State& state,
                       platform::runtime::Prompter& prompter, requests::InputWindows& redraws,
                       requests::ProblemSteps& steps,
                       requests::Answer<requests::SimulationOptions> mcsOptions,
                       requests::Answer<requests::CalculationCommands> calculation,
                       requests::Answer<requests::DataServicesPage> dataServices,
                       requests::Answer<requests::DataServicesSteps> dataServicesSteps);

  // The problem Exit and File > Open compare with: OK or Next with the options just as the
  // panel offered them commits the program's own defaults, no change of the problem.
  void TrackSavedProblem(platform::runtime::SavedProblem& problem) { savedProblem_ = &problem; }
  // Opens the panel from the committed options (beeps only while not ready).
  void ShowAnalysisOptions();
  // The panel put away without a commit (a job opened over it).
  void Hide();
  void Ok();
  void Cancel();
  void Next();
  // Captions and tips of the two wizard buttons from the pending or the committed options.
  void UpdateWizardButtonsPending();
  void UpdateWizardButtons();
  // The menu and display steps of OK for a definition restored from a job file.
  void UpdateMenusForProblem();
  // The mean-stress option "Neglect" chk_neglect enabled or not (the da/dN window's law).
  void EnableMeanStressNeglect(bool enabled);
  // An option the geometry panel's category click sets: enabled or disabled, or ticked.
  void EnableOption(requests::AnalysisOption option, bool enabled);
  void TickOption(requests::AnalysisOption option);

 private:
  // Data Services' wizard button as the options decide it (Data Services owns the button).
  void ApplyDataWizardStep(const WizardButtons& b);
  void BuildControls();
  void ConnectRules();
  // Rules of the options.
  void TargetRule(int target);
  void LoadingOptionRule(int option);
  void LoadingKindRule(int kind);
  void KqRule();
  void LawRule(int law);
  void ProbabilisticRule(int index);
  // OK's and Next's steps, the problem counted as saved through them when the options are
  // committed as offered (see TrackSavedProblem).
  void Confirm(const std::function<void()>& steps);
  void Commit();
  void NextSteps();
  // Steps shared by OK and UpdateMenusForProblem.
  void RunMenuRule();
  void ApplyCommittedMenus(bool fromJob);

  // A control of the panel's frames: a missing one throws a RuntimeError naming it.
  QWidget* Find(const std::string& name) const;
  // The control the caller uses at once; a missing one throws a RuntimeError naming it.
  QWidget& Need(const std::string& name) const;
  template <class T>
  T& Need(const std::string& name) const {
    return platform::ui::RequireControl<T>(*window_, name);
  }
  // The panel's own option buttons, always there.
  platform::ui::OptionButton* B(const std::string& name) const {
    return &Need<platform::ui::OptionButton>(name);
  }
  platform::ui::OptionButton* Law(int i) const;
  platform::ui::OptionButton* Analysis(int i) const;
  void Enable(const std::string& name, bool enabled);
  void Enable(QWidget* control, bool enabled);
  void Select(platform::ui::OptionButton* button);
  void MenuEnabled(const std::string& name, bool enabled, int index = -1);
  void MenuVisible(const std::string& name, bool visible, int index = -1);
  bool Beep();

  QWidget* window_;
  platform::ui::Menus& menus_;
  run::MenuStates& runMenu_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  requests::InputWindows& redraws_;
  requests::ProblemSteps& steps_;
  requests::Answer<requests::SimulationOptions> mcsOptions_;
  requests::Answer<requests::CalculationCommands> calculation_;
  requests::Answer<requests::DataServicesPage> dataServices_;
  requests::Answer<requests::DataServicesSteps> dataServicesSteps_;
  platform::runtime::SavedProblem* savedProblem_ = nullptr;
  // The pending options as the panel was opened with them.
  engine::PendingOptions offered_;
};

}  // namespace kavro::shell
