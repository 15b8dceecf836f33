/*
 * Runs the analysis options panel: it builds the option buttons, keeps their combinations
 * consistent and turns the choice into the program's problem. Opening copies the committed options
 * into the pending ones and selects the matching buttons. Clicks then change only the pending
 * options, through rules that may select, open or close other buttons and so run further rules. OK
 * and Next commit the pending options and then bring menus, labels and input windows into line,
 * while Cancel leaves the committed problem alone. A problem read from a job file takes a separate
 * path that updates the menus without the panel.
 */
#include "kavro/shell/ui/analysis_options_panel.h"

#include "kavro/engine/growth_law_table.h"
#include "kavro/shell/problem_commit.h"
#include "platform/runtime/leave_question.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/control_lookup.h"

namespace kavro::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace tgt = engine::target;

namespace {

// The option buttons of the panel: name, caption, group frame.
struct OptionInfo {
  const char* name;
  const char* caption;
  // Name of a control that must already be in the window when BuildControls runs, because it
  // becomes the button's parent.
  const char* frame;
};
// The growth-law and analysis-kind buttons are not listed here; BuildControls names them by index,
// which lets Law and Analysis find them by number.
const OptionInfo kOptions[] = {
    {"chk_life", "Crack Growth", "frm_anal_target"},
    {"chk_toler_crack", "Tolerable Crack", "frm_anal_target"},
    {"chk_crit_crack", "Critical Crack", "frm_anal_target"},
    {"chk_Ka_diagr", "K-a Diagram", "frm_anal_target"},
    {"chk_rev_rev", "Rev. - Rev.", "frm_anal_loadopt"},
    {"chk_rnf_cyc", "RNF Cycles", "frm_anal_loadopt"},
    {"chk_equ_stress", "Equiv. Stress", "frm_anal_loadopt"},
    {"chk_cyc_cyc", "Cyc. by Cyc.", "frm_anal_CG"},
    {"chk_blk_rep", "Blk Repet.", "frm_anal_CG"},
    {"chk_da_incr", "da Increment", "frm_anal_CG"},
    {"chk_history", "History", "frm_anal_loading"},
    {"chk_spectrum", "Spectrum", "frm_anal_loading"},
    {"chk_constant", "Constant", "frm_anal_loading"},
    {"chk_neglect", "Neglect", "frm_anal_mean"},
    {"chk_account", "Account", "frm_anal_mean"},
    {"chk_resid_negl", "Neglect", "frm_anal_resid"},
    {"chk_resid_acc", "Account", "frm_anal_resid"},
};
// The index is the option code stored in the problem, so target 3 gives "chk_crit_crack". Codes
// start at 1 and entry 0 is only a filler, so a code has to be range-checked before it is used as
// an index.
const char* const kTargetButtons[] = {"", "chk_life", "chk_toler_crack", "chk_crit_crack",
                                      "chk_Ka_diagr"};
const char* const kLoadingOptionButtons[] = {"", "chk_rev_rev", "chk_rnf_cyc", "chk_equ_stress"};
const char* const kGrowthModeButtons[] = {"", "chk_cyc_cyc", "chk_blk_rep", "chk_da_incr"};

// Embedded geometry counts only on request: the OK path asks for it, the job-file path does not.
bool InputCategory(std::int16_t category, bool withEmbedded) {
  return category == geometry::category::kPlate || category == geometry::category::kCylinder ||
         (withEmbedded && category == geometry::category::kEmbedded);
}

}  // namespace

AnalysisOptionsPanel::AnalysisOptionsPanel(QWidget* window, ui::Menus& menus,
                                           run::MenuStates& runMenu, State& state,
                                           rt::Prompter& prompter,
                                           requests::InputWindows& redraws,
                                           requests::ProblemSteps& steps,
                                           requests::Answer<requests::SimulationOptions> mcsOptions,
                                           requests::Answer<requests::CalculationCommands> calculation,
                                           requests::Answer<requests::DataServicesPage> dataServices,
                                           requests::Answer<requests::DataServicesSteps> dataServicesSteps)
    : QObject(window),
      window_(window),
      menus_(menus),
      runMenu_(runMenu),
      state_(state),
      prompter_(prompter),
      redraws_(redraws),
      steps_(steps),
      mcsOptions_(mcsOptions),
      calculation_(calculation),
      dataServices_(dataServices),
      dataServicesSteps_(dataServicesSteps) {
  // The buttons must exist before ConnectRules looks them up by name. The starting selection is
  // also made before any handler is attached, so it runs no rule and leaves the pending options
  // alone.
  BuildControls();
  ConnectRules();
}

QWidget* AnalysisOptionsPanel::Find(const std::string& name) const { return &Need(name); }

QWidget& AnalysisOptionsPanel::Need(const std::string& name) const {
  return ui::RequireControl(static_cast<const QObject&>(*window_), name);
}
// The number is the growth-law code, the same one BuildControls puts into the control's name.
ui::OptionButton* AnalysisOptionsPanel::Law(int i) const {
  return B(ui::ControlName("chk_law", i));
}
ui::OptionButton* AnalysisOptionsPanel::Analysis(int i) const {
  return B(ui::ControlName("chk_probabil", i));
}

// A null control is ignored here, whereas the overload by name goes through Need and expects the
// control to exist.
void AnalysisOptionsPanel::Enable(QWidget* control, bool enabled) {
  if (control == nullptr) return;
  if (enabled) {
    ui::EnableControl(*control);
  } else {
    ui::DisableControl(*control);
  }
}
void AnalysisOptionsPanel::Enable(const std::string& name, bool enabled) {
  Enable(&Need(name), enabled);
}
namespace {
const char* OptionName(requests::AnalysisOption option) {
  switch (option) {
    case requests::AnalysisOption::kMeanStressAccount: return "chk_account";
    case requests::AnalysisOption::kResidualStressAccount: return "chk_resid_acc";
    case requests::AnalysisOption::kCriticalCrack: return "chk_crit_crack";
    case requests::AnalysisOption::kResidualStressNeglect: return "chk_resid_negl";
  }
  // Reached only by a value outside the enumeration; it falls back to the mean-stress button.
  return "chk_account";
}
}  // namespace

void AnalysisOptionsPanel::EnableOption(requests::AnalysisOption option, bool enabled) {
  Enable(OptionName(option), enabled);
}
// This goes through SetValue like a selection made by the panel itself, so the option's rules run
// if the selection changes.
void AnalysisOptionsPanel::TickOption(requests::AnalysisOption option) {
  ui::RequireControl<ui::OptionButton>(*window_, OptionName(option)).SetValue(true);
}

// Uses Qt's own setEnabled directly instead of the EnableControl and DisableControl pair behind
// Enable.
void AnalysisOptionsPanel::EnableMeanStressNeglect(bool enabled) {
  ui::RequireControl(*window_, "chk_neglect").setEnabled(enabled);
}
// Selecting in code runs the option's rules when the selection changes.
void AnalysisOptionsPanel::Select(ui::OptionButton* button) {
  if (button != nullptr) button->SetValue(true);
}
// A negative index means a menu item that stands alone; zero or more picks one member of an
// indexed group, as with "mnu_MCSres_LO" 0 and 1.
void AnalysisOptionsPanel::MenuEnabled(const std::string& name, bool enabled, int index) {
  (index < 0 ? menus_.Item(name) : menus_.Item(name, index))->SetEnabled(enabled);
}
void AnalysisOptionsPanel::MenuVisible(const std::string& name, bool visible, int index) {
  (index < 0 ? menus_.Item(name) : menus_.Item(name, index))->SetVisible(visible);
}
// The result is always false, so a caller can beep and report failure in one statement.
bool AnalysisOptionsPanel::Beep() {
  prompter_.Beep();
  return false;
}

// ---- Building --------------------------------------------------------------------------------

void AnalysisOptionsPanel::BuildControls() {
  for (const OptionInfo& o : kOptions) new ui::OptionButton(Find(o.frame), o.name, o.caption);
  auto* kq = new ui::CheckBox(Find("frm_anal_CG"), "Chk_KQ", "KQ");
  kq->hide();  // never shown; a job file may tick it
  // Names come from the law codes, while the loops elsewhere run from 0 to kGrowthLawCount - 1.
  // The codes in the table must therefore be contiguous from 0, or Law(i) would look for a button
  // that was not built.
  for (const engine::GrowthLawEntry& law : engine::kGrowthLaws) {
    new ui::OptionButton(Find("frm_anal_law"), ui::ControlName("chk_law", law.code),
                         law.optionsCaption);
  }
  new ui::OptionButton(Find("frm_anal_probab"), ui::ControlName("chk_probabil", 0),
                       "Deterministic");
  new ui::OptionButton(Find("frm_anal_probab"), ui::ControlName("chk_probabil", 1),
                       "Probabilistic");
  // The design state before the first opening.
  for (const char* name : {"chk_life", "chk_rev_rev", "chk_cyc_cyc", "chk_constant", "chk_neglect",
                           "chk_resid_negl"}) {
    B(name)->setChecked(true);
  }
  Analysis(0)->setChecked(true);
  Law(0)->setChecked(true);
}

void AnalysisOptionsPanel::ConnectRules() {
  // The handlers keep a reference to the pending options inside the program state, so the state
  // has to outlive this panel's buttons.
  engine::PendingOptions& p = state_.problem.pending;
  for (int t = 1; t <= 4; ++t) B(kTargetButtons[t])->Click = [this, t] { TargetRule(t); };
  for (int o = 1; o <= 3; ++o)
    B(kLoadingOptionButtons[o])->Click = [this, o] { LoadingOptionRule(o); };
  // KQ goes only with cycle-by-cycle growth, so this handler opens the box and the two other
  // growth modes close it.
  B("chk_cyc_cyc")->Click = [this, &p] {
    p.growthMode = 1;
    Enable("Chk_KQ", true);
  };
  B("chk_blk_rep")->Click = [this, &p] {
    p.growthMode = 2;
    Enable("Chk_KQ", false);
  };
  B("chk_da_incr")->Click = [this, &p] {
    p.growthMode = 3;
    Enable("Chk_KQ", false);
  };
  Need<ui::CheckBox>("Chk_KQ").Click = [this] { KqRule(); };
  B("chk_history")->Click = [this] { LoadingKindRule(1); };
  B("chk_spectrum")->Click = [this] { LoadingKindRule(2); };
  B("chk_constant")->Click = [this] { LoadingKindRule(3); };
  B("chk_neglect")->Click = [&p] { p.meanStress = 1; };
  B("chk_account")->Click = [&p] { p.meanStress = 2; };
  B("chk_resid_negl")->Click = [this, &p] {
    p.residualStress = 1;
    UpdateWizardButtonsPending();
  };
  // The residual-stress "Account" takes effect when it receives the focus (a click gives it).
  B("chk_resid_acc")->GotFocus = [this, &p] {
    p.residualStress = 2;
    UpdateWizardButtonsPending();
  };
  for (int i = 0; i < 2; ++i) Analysis(i)->Click = [this, i] { ProbabilisticRule(i); };
  for (int i = 0; i < engine::kGrowthLawCount; ++i) Law(i)->Click = [this, i] { LawRule(i); };
  Need<ui::CommandButton>("cmd_analysis_done").Click = [this] { Ok(); };
  Need<ui::CommandButton>("cmd_analysis_cancel").Click = [this] { Cancel(); };
  Need<ui::CommandButton>("cmd_analysis_next").Click = [this] { Next(); };
}

// ---- Option rules ----------------------------------------------------------------------------

void AnalysisOptionsPanel::TargetRule(int target) {
  // Targets 1 and 2 use the loading, growth, mean-stress and law frames. Targets 3 and 4 close
  // those frames and fall back to constant loading.
  engine::PendingOptions& p = state_.problem.pending;
  p.target = static_cast<std::int16_t>(target);
  if (target <= 2) {
    for (const char* f : {"frm_anal_loading", "frm_anal_loadopt", "frm_anal_CG"}) Enable(f, true);
    // Selected before the KQ box is set below, because the handler of this button opens the box,
    // which target 2 has to close again.
    Select(B("chk_cyc_cyc"));
    Enable("chk_blk_rep", target == 1);
    Enable("chk_da_incr", false);
    Enable("chk_equ_stress", false);
    // Open for a history, loading kind 1, and closed for a spectrum or constant loading, kinds 2
    // and 3.
    Enable("chk_rnf_cyc", p.loadingKind < 2);
    auto* kq = &Need<ui::CheckBox>("Chk_KQ");
    if (target == 1) {
      Enable(kq, true);
    } else {
      Enable(kq, false);
      kq->SetValue(0);
    }
    Enable("frm_anal_mean", true);
    Enable("frm_anal_law", true);
    if (target == 1) {
      // Accounting for residual stress requires accounting for mean stress, so a pending residual
      // choice of 2 pulls "Account" along.
      if (p.residualStress == 2) Select(B("chk_account"));
      Enable(Analysis(0), true);
      Enable(Analysis(1), true);
      UpdateWizardButtonsPending();
    } else {
      UpdateWizardButtonsPending();
      if (p.residualStress == 2) Select(B("chk_account"));
    }
    return;
  }
  for (const char* f :
       {"frm_anal_loading", "frm_anal_loadopt", "frm_anal_CG", "frm_anal_mean", "frm_anal_law"}) {
    Enable(f, false);
  }
  // Stored directly as well, because the selection below runs LoadingKindRule only if "Constant"
  // was not selected already.
  p.loadingKind = 3;
  Select(B("chk_constant"));
  // A critical crack may be deterministic or probabilistic. The K-a diagram is deterministic only,
  // so that kind is selected before the other closes; ProbabilisticRule keeps the same rule from
  // the other side.
  if (target == 3) {
    Enable(Analysis(0), true);
    Enable(Analysis(1), true);
  } else {
    Select(Analysis(0));
    Enable(Analysis(1), false);
  }
  UpdateWizardButtonsPending();
}

void AnalysisOptionsPanel::LoadingOptionRule(int option) {
  // Each loading option limits the growth modes: 1 returns to cycle by cycle, 2 does so only for a
  // history, and 3 works with da increments alone.
  engine::PendingOptions& p = state_.problem.pending;
  auto* kq = &Need<ui::CheckBox>("Chk_KQ");
  switch (option) {
    case 1:
      Enable("chk_cyc_cyc", true);
      Select(B("chk_cyc_cyc"));
      Enable("chk_blk_rep", true);
      Enable("chk_resid_acc", true);
      if (p.growthMode == 1) Enable(kq, true);
      p.loadingOption = 1;
      // With a history or a spectrum, da increments need the equivalent stress, so this option
      // closes them. For constant loading the button stays as it was.
      if (B("chk_history")->Value() || B("chk_spectrum")->Value()) Enable("chk_da_incr", false);
      break;
    case 2:
      Enable("chk_cyc_cyc", true);
      Enable("chk_blk_rep", true);
      Enable("chk_resid_acc", true);
      p.loadingOption = 2;
      // RNF cycles of a history cannot be combined with da increments, so the selection moves to
      // cycle by cycle whatever growth mode was chosen before.
      if (B("chk_history")->Value()) {
        Enable("chk_da_incr", false);
        Select(B("chk_cyc_cyc"));
      }
      Enable(kq, false);
      break;
    case 3:
      p.loadingOption = 3;
      Enable("chk_da_incr", true);
      Enable("chk_cyc_cyc", false);
      Enable("chk_blk_rep", false);
      kq->SetValue(0);
      Enable(kq, false);
      // Growth modes 1 and 2 have just been closed, so the selection moves on to da increments.
      // For example, pending mode 1 is below 3, the button is selected, and its handler stores 3.
      if (p.growthMode < 3) Select(B("chk_da_incr"));
      break;
  }
}

void AnalysisOptionsPanel::KqRule() {
  engine::PendingOptions& p = state_.problem.pending;
  // Ticking KQ locks the panel to cycle-by-cycle growth, mean stress accounted for and one growth
  // law. Unticking opens the choices again.
  if (Need<ui::CheckBox>("Chk_KQ").Value() == 1) {
    p.kqOption = 1;
    Select(B("chk_cyc_cyc"));
    for (const char* n :
         {"chk_equ_stress", "chk_blk_rep", "chk_da_incr", "chk_rnf_cyc", "chk_neglect"}) {
      Enable(n, false);
    }
    Select(B("chk_account"));
    // Closing all the laws and then opening one leaves the KQ law as the only choice, whatever was
    // open before.
    for (int i = 0; i < engine::kGrowthLawCount; ++i) Enable(Law(i), false);
    Enable(Law(engine::KqGrowthLaw()), true);
    Select(Law(engine::KqGrowthLaw()));
    // Stored here too, because the selection above runs LawRule only when the law button changes.
    p.growthLaw = engine::KqGrowthLaw();
    return;
  }
  p.kqOption = 0;
  for (int i = 0; i < engine::kGrowthLawCount; ++i) Enable(Law(i), true);
  // What opens again follows the pending loading kind: RNF cycles and equivalent stress for a
  // history, da increments for constant loading, equivalent stress for a spectrum.
  if (p.loadingKind == 1) {
    Enable("chk_rnf_cyc", true);
    Enable("chk_equ_stress", true);
  }
  Enable("chk_blk_rep", true);
  if (p.loadingKind == 3) Enable("chk_da_incr", true);
  if (p.loadingKind == 2) Enable("chk_equ_stress", true);
}

void AnalysisOptionsPanel::LoadingKindRule(int kind) {
  engine::PendingOptions& p = state_.problem.pending;
  // Read once at the start, because a ticked KQ box holds back several buttons that the loading
  // kind would otherwise open.
  const bool kqTicked = Need<ui::CheckBox>("Chk_KQ").Value() == 1;
  p.loadingKind = static_cast<std::int16_t>(kind);
  switch (kind) {
    case 1:
      if (!kqTicked) {
        Enable("frm_anal_loadopt", true);
        Enable("chk_rnf_cyc", true);
        if (p.target == 1) Enable("chk_equ_stress", true);
      }
      // Without the equivalent stress a history has no da increments. A selected "da Increment"
      // first moves to "Blk Repet.", so pending growth mode 3 becomes 2, and only then does the
      // button close; the other order would leave a closed button selected.
      if (p.loadingOption < 3) {
        if (B("chk_da_incr")->Value()) Select(B("chk_blk_rep"));
        Enable("chk_da_incr", false);
      }
      UpdateWizardButtonsPending();
      break;
    case 2:
      Enable("frm_anal_loadopt", true);
      if (!kqTicked) Enable("chk_equ_stress", true);
      // The order matters, as this line closes what the one before may have opened: a tolerable
      // crack, target 2, has no equivalent stress for a spectrum.
      if (p.target == 2) Enable("chk_equ_stress", false);
      if (p.target == 1) Enable("chk_equ_stress", true);
      Enable("chk_blk_rep", true);
      Enable("chk_da_incr", false);
      Select(B("chk_cyc_cyc"));
      UpdateWizardButtonsPending();
      // Selected before "RNF Cycles" closes, so the selection does not stay on a closed button. If
      // it changes, LoadingOptionRule stores loading option 1.
      Select(B("chk_rev_rev"));
      Enable("chk_rnf_cyc", false);
      break;
    case 3:
      Enable("frm_anal_CG", true);
      if (!kqTicked && p.target == 1) Enable("chk_da_incr", true);
      Enable("chk_rnf_cyc", false);
      UpdateWizardButtonsPending();
      // Moves away from equivalent stress before that button closes. If the pending options were
      // loading option 3 with growth mode 3, LoadingOptionRule(1) runs here, stores option 1 and
      // selects cycle by cycle, so both values end at 1.
      Select(B("chk_rev_rev"));
      Enable("chk_equ_stress", false);
      break;
  }
}

void AnalysisOptionsPanel::ProbabilisticRule(int index) {
  // The stored kind is the button index plus one: "Deterministic" is button 0 and kind 1,
  // "Probabilistic" is button 1 and kind 2. The K-a diagram opens only for the first.
  state_.problem.pending.analysisKind = static_cast<std::int16_t>(index + 1);
  Enable("chk_Ka_diagr", index == 0);
}

void AnalysisOptionsPanel::LawRule(int law) {
  // A law marked carriesRatio cannot neglect mean stress, so "Account" is selected before
  // "Neglect" closes. With the other laws "Neglect" opens and the present choice stays.
  if (engine::GrowthLaw(law).carriesRatio) {
    Select(B("chk_account"));
    Enable("chk_neglect", false);
  } else {
    Enable("chk_neglect", true);
  }
  state_.problem.pending.growthLaw = static_cast<std::int16_t>(law);
}

// ---- Opening ---------------------------------------------------------------------------------

void AnalysisOptionsPanel::ShowAnalysisOptions() {
  // Only while no run or panel is active.
  if (state_.ui.ready != 1) {
    Beep();
    return;
  }
  // Here c holds the committed options and p the ones the buttons edit. The steps below copy c
  // into p one option at a time; a committed code outside its range leaves both the pending value
  // and the button as they were.
  engine::ProblemDefinition& c = state_.problem;
  engine::PendingOptions& p = c.pending;
  // The result labels of the data box.
  for (const char* n : {"Result", "Crack_ac(1)", "CrackACR(0)", "CrackACR(1)"}) {
    Need(n).hide();
  }
  // KQ (ticking or unticking the box runs its rules).
  auto* kq = &Need<ui::CheckBox>("Chk_KQ");
  if (c.kqOption == 1) {
    // Set apart from the tick, because the rule of the box runs only when its value changes.
    p.kqOption = 1;
    kq->SetValue(1);
  } else {
    p.kqOption = 0;
    kq->SetValue(0);
  }
  // A Kq option allows only the Kq law, cycle by cycle.
  if (p.kqOption != 0) {
    // Repeats the locks of KqRule, which does not run if the box was ticked already. Here "Rev. -
    // Rev." is selected as well.
    for (int i = 0; i < engine::kGrowthLawCount; ++i) Enable(Law(i), false);
    Enable(Law(engine::KqGrowthLaw()), true);
    p.growthLaw = engine::KqGrowthLaw();
    for (const char* n : {"chk_neglect", "chk_da_incr", "chk_blk_rep"}) Enable(n, false);
    Enable("chk_cyc_cyc", true);
    Select(B("chk_cyc_cyc"));
    Enable("chk_equ_stress", false);
    Enable("chk_rnf_cyc", false);
    Enable("chk_rev_rev", true);
    Select(B("chk_rev_rev"));
  } else {
    for (int i = 0; i < engine::kGrowthLawCount; ++i) Enable(Law(i), true);
    Enable("chk_neglect", true);
  }
  // Target (SetOptionChecked: an option already selected runs nothing).
  if (c.target >= 1 && c.target <= 4) {
    // The pending value is stored before the button is selected, and the same holds for the
    // options below. An already selected button runs no rule, so relying on the rule alone could
    // leave an older pending value in place.
    p.target = c.target;
    Select(B(kTargetButtons[c.target]));
  }
  // Loading option.
  if (c.loadingOption >= 1 && c.loadingOption <= 3) {
    p.loadingOption = c.loadingOption;
    Select(B(kLoadingOptionButtons[c.loadingOption]));
    // Equivalent stress needs da increments, so their button must be open before the growth mode
    // is selected, unless KQ holds the panel to cycle by cycle.
    if (p.loadingOption == 3 && p.kqOption == 0) Enable("chk_da_incr", true);
  }
  // Growth mode.
  if (c.growthMode >= 1 && c.growthMode <= 3) {
    p.growthMode = c.growthMode;
    Select(B(kGrowthModeButtons[c.growthMode]));
  }
  // Loading kind (4 has no button).
  switch (c.loadingKind) {
    case 1:
    case 2:
      p.loadingKind = c.loadingKind;
      Select(B(c.loadingKind == 1 ? "chk_history" : "chk_spectrum"));
      if (p.kqOption == 0) Enable("chk_equ_stress", true);
      break;
    case 3:
      p.loadingKind = 3;
      Select(B("chk_constant"));
      if (p.kqOption == 0) Enable("chk_da_incr", true);
      break;
    case 4:
      // The pending value takes 4 while the loading buttons keep showing their earlier selection.
      p.loadingKind = 4;
      break;
    default:
      break;
  }
  // The loading kind's rule, run when its button changes (a fresh program starts at
  // "Constant"), ticks "Rev. - Rev." and "Cyc. by Cyc." for a spectrum and may move "da
  // Increment" of a history: the committed loading option and growth mode are ticked again
  // (with their own rules), so the panel shows the problem's own options and OK keeps them.
  if (c.loadingOption >= 1 && c.loadingOption <= 3) {
    p.loadingOption = c.loadingOption;
    Select(B(kLoadingOptionButtons[c.loadingOption]));
  }
  if (c.growthMode >= 1 && c.growthMode <= 3) {
    // For example, a committed spectrum with growth mode 2: if "Spectrum" was newly selected, its
    // rule has moved the pending mode to 1, and this puts it back to 2.
    p.growthMode = c.growthMode;
    Select(B(kGrowthModeButtons[c.growthMode]));
  }
  // Residual-stress and mean-stress options.
  if (c.residualStress == 1 || c.residualStress == 2) {
    // "Account" has a focus rule but no Click rule, so selecting it in code is not enough to store
    // 2; this assignment does it.
    p.residualStress = c.residualStress;
    Select(B(c.residualStress == 1 ? "chk_resid_negl" : "chk_resid_acc"));
  }
  if (c.meanStress == 1 || c.meanStress == 2) {
    p.meanStress = c.meanStress;
    Select(B(c.meanStress == 1 ? "chk_neglect" : "chk_account"));
  }
  // Analysis kind.
  if (c.analysisKind == 1 || c.analysisKind == 2) {
    p.analysisKind = c.analysisKind;
    Select(Analysis(c.analysisKind - 1));
  }
  // Growth law.
  if (engine::IsGrowthLawCode(c.growthLaw)) {
    p.growthLaw = c.growthLaw;
    Select(Law(c.growthLaw));
    // Does the same as LawRule, because that rule does not run when the committed law was selected
    // already.
    Enable("chk_neglect", !engine::GrowthLaw(c.growthLaw).carriesRatio);
  }
  // The other panels hidden, this one shown.
  using requests::MainPanel;
  steps_.HidePanels({MainPanel::kColours, MainPanel::kDataServices, MainPanel::kMaterialDatabase,
                     MainPanel::kLoadingDatabase, MainPanel::kGeometry});
  QWidget* panel = &Need("frm_analysis");
  panel->show();
  panel->raise();
  // No run while the options are open.
  runMenu_.HoldRunMenu();
  // The default button.
  Need<ui::CommandButton>(redraws_.GrowthRateWindowShown() ? "cmd_analysis_cancel"
                                                            : "cmd_analysis_next")
      .SetDefault(true);
  // The wizard buttons of the page shown.
  UpdateWizardButtons();
  // Taken last, after all the rules have run, because they change the pending options. Confirm
  // compares against this copy to tell whether the user changed anything.
  offered_ = p;
}

// ---- Wizard ----------------------------------------------------------------------------------

namespace {
void ApplyButton(ui::CommandButton& button, const WizardButton& b) {
  button.SetCaption(b.caption);
  ui::SetToolTipText(&button, b.tip);
}
}  // namespace

// Called from the rules while the user is still choosing. The Data Services button is touched only
// when dataNextChanged is set, whereas UpdateWizardButtons always applies it.
void AnalysisOptionsPanel::UpdateWizardButtonsPending() {
  const WizardButtons b = WizardButtonsFor(state_, true, redraws_.GrowthRateWindowShown());
  ApplyButton(Need<ui::CommandButton>("cmd_analysis_next"), b.analysisNext);
  if (b.dataNextChanged) ApplyDataWizardStep(b);
}

void AnalysisOptionsPanel::UpdateWizardButtons() {
  const WizardButtons b = WizardButtonsFor(state_, false, redraws_.GrowthRateWindowShown());
  ApplyButton(Need<ui::CommandButton>("cmd_analysis_next"), b.analysisNext);
  ApplyDataWizardStep(b);
}

void AnalysisOptionsPanel::ApplyDataWizardStep(const WizardButtons& b) {
  // This only ever opens the button; a false flag leaves its present state alone.
  if (b.dataNextEnabled) dataServices_->EnableWizardButton(true);
  dataServices_->SetWizardStep(b.dataNext.offersRun, b.dataNext.tip);
}

// The options committed just as the panel offered them (nothing clicked, or clicked back) are
// the program's own: the commit fills in what follows from them (tags, law name, loading
// quantity, simulation flags), which leaves a problem saved, opened or started with as it was.
void AnalysisOptionsPanel::Confirm(const std::function<void()>& steps) {
  // The steps run directly when there is no saved problem to inform or when a pending option
  // differs from the offer. Otherwise they run inside ProgramRewrite.
  if (savedProblem_ == nullptr || state_.problem.pending != offered_) return steps();
  savedProblem_->ProgramRewrite(steps);
}

void AnalysisOptionsPanel::Next() {
  Confirm([this] { NextSteps(); });
}

void AnalysisOptionsPanel::NextSteps() {
  runMenu_.EnableCheckInputData(false);
  // Must come before the checks below, which read the committed residual-stress option and the
  // loading-ready flag that Commit updates.
  Commit();
  const bool residualMissing =
      state_.problem.residualStress == engine::option::kAccount && !state_.tables.residSelected;
  if (residualMissing || !state_.ui.loadingReady) {
    // Missing residual stress is handled first, even if the loading is not ready either, so the
    // user is led to one input at a time.
    if (residualMissing) {
      dataServicesSteps_->OpenCrackLoadingServices();
      Select(B("chk_resid"));
      Select(B("chk_input"));
    } else {
      dataServicesSteps_->OpenLoadingDataServices();
    }
    return;
  }
  // With the growth-rate window on screen the calculation starts at once; without it the user is
  // taken to the input data first.
  if (redraws_.GrowthRateWindowShown()) {
    Need("pic_DBox").setFocus(Qt::OtherFocusReason);
    calculation_->StartCalculation();
  } else {
    calculation_->CheckChangeInputData();
  }
}

// ---- OK and Cancel ---------------------------------------------------------------------------

void AnalysisOptionsPanel::RunMenuRule() {
  // OK, Cancel and the job-file path all come through here, so the hold that ShowAnalysisOptions
  // put on the run menu is released however the panel is left.
  runMenu_.EnableCheckInputData(false);
  runMenu_.ReleaseRunMenu();
  redraws_.UpdateCalculate();
}

// The menu steps that OK and UpdateMenusForProblem share, with the differences of the job file.
void AnalysisOptionsPanel::ApplyCommittedMenus(bool fromJob) {
  const engine::ProblemDefinition& c = state_.problem;
  // OK calls this before CommitProblem, when the new choice is still only in the pending options.
  // A job file has already filled the committed ones, so they are read instead.
  const std::int16_t target = fromJob ? c.target : c.pending.target;
  const std::int16_t kind = fromJob ? c.analysisKind : c.pending.analysisKind;
  // The growth constant in its field, unlocked.
  auto& dnc = Need<ui::TextBox>("dNCt");
  // The coefficient is kept in the program's own units and multiplied only for display; in SI the
  // factor is 1 and the stored number appears unchanged.
  dnc.SetText(rt::Format(state_.material.coefficient * state_.display.cFactor, "0.0##E+##"));
  dnc.SetLocked(false);
  MenuVisible("mnu_aN_wrt", target == 1 && kind == 1);
  MenuEnabled("mnu_prnsum", false);
  MenuEnabled("mnu_form", false);
  MenuVisible("mnu_prnopt", true);
  if (kind == engine::analysis_kind::kDeterministic) {
    MenuEnabled("mnu_aN_wrt", target == 1);
    MenuVisible("mnu_aN_op", target == 1);
    MenuVisible("sep4", target == 1);
    // The Monte Carlo results items of a probabilistic problem before go: only the a-N
    // results' "Open File" belongs to a deterministic one.
    MenuVisible("mnu_MCSres_LO", false, 0);
    MenuVisible("mnu_MCSres_LO", false, 1);
    MenuVisible("mnu_prnsum", true);
    MenuVisible("mnu_form", true);
    MenuVisible("sep3", true);
  } else {
    // Both Monte Carlo results items appear, but item 0 stays disabled here.
    MenuVisible("mnu_MCSres_LO", true, 0);
    MenuVisible("mnu_MCSres_LO", true, 1);
    MenuEnabled("mnu_MCSres_LO", false, 0);
    // This also hides "mnu_prnopt", which was made visible above for both analysis kinds.
    for (const char* n : {"mnu_prnsum", "mnu_form", "mnu_prnopt", "sep3", "sep4", "mnu_aN_op"}) {
      MenuVisible(n, false);
    }
    MenuEnabled("mnu_aN_wrt", true);
  }
}

void AnalysisOptionsPanel::Hide() { Need("frm_analysis").hide(); }

void AnalysisOptionsPanel::Ok() {
  Confirm([this] { Commit(); });
}

// The order matters: menus are set from the pending options, CommitProblem then updates the
// records, and everything after it reads the committed problem. It returns early when no results
// window is shown, as there is nothing to redraw.
void AnalysisOptionsPanel::Commit() {
  engine::ProblemDefinition& c = state_.problem;
  // The fatigue and loading menus open again.
  MenuEnabled("mnu_fatigue", true);
  MenuEnabled("mnu_loading", true);
  // The menus that follow the committed target and analysis kind; then the records (CommitProblem).
  ApplyCommittedMenus(false);
  // The simulation boxes belong to the MCS Options panel, which the program builds around the
  // main window.
  const requests::McsOptionBoxes shown = mcsOptions_->Boxes();
  SimulationBoxes boxes{shown.enabled, shown.value};
  // Read before CommitProblem, which may replace the kind. The boxes go back to the MCS panel only
  // if the problem was probabilistic before this commit.
  const std::int16_t previousKind = c.analysisKind;
  QWidget* loadopt = &Need("frm_anal_loadopt");
  // The enabled state of the loading-option frame is passed along because TargetRule closes that
  // frame for targets 3 and 4.
  CommitProblem(state_, loadopt->isEnabled(), &boxes);
  if (previousKind == engine::analysis_kind::kProbabilistic) {
    mcsOptions_->SetBoxes({boxes.enabled, boxes.value});
  }
  // "&Cyclic" of the material database shows with the (never shown) KQ box.
  Need("cmd_Fatigue_Db_More").setVisible(Need<ui::CheckBox>("Chk_KQ").isVisible());
  // The law label.
  Need<ui::Label>("dN_CGlaw(1)").SetCaption(SegmentCountCaption(state_.material.segmentCount));
  // The panel closed.
  Need("frm_analysis").hide();
  // The menus, pointers and tips that follow the new target and geometry.
  const std::int16_t category = state_.geometry.category;
  MenuEnabled("mnu_crack_load", InputCategory(category, true));
  {
    auto* law = &Need<ui::Label>("dN(6)");
    // Targets 1 to 3 make the law label clickable after OK; the K-a diagram, target 4, does not.
    const bool clickable = c.target <= 3;
    ui::SetMousePointer(law, clickable ? ui::MousePointer::Cross : ui::MousePointer::Default);
    ui::SetToolTipText(law, TipText(state_.display, clickable ? "Click to change" : ""));
  }
  if (c.target == tgt::kKaDiagram) state_.showMode.anFileShown = false;
  // Targets 1 to 3 with plate, cylinder or embedded geometry take all clicks. Otherwise residual
  // stress decides: the K-a diagram with "Account" still takes clicks for the crack loading, and
  // with "Neglect" none.
  redraws_.SetLoadingPictureClicks(
      c.target < 4 && InputCategory(category, true) ? requests::LoadingPictureClicks::kAll
      : c.residualStress == engine::option::kAccount ? requests::LoadingPictureClicks::kCrackLoading
                                                     : requests::LoadingPictureClicks::kNone,
      false);
  // The trailing space is part of the stored quantity name, and the comparison fails without it.
  const bool strain = state_.loading.quantity == "Strain " && c.target <= 2;
  for (const char* n : {"dN(5)", "dnEt"}) {
    Need(n).setVisible(strain);
  }
  // Whether the loading is ready; the wizard buttons.
  UpdateLoadingReadyFlag(state_);
  UpdateWizardButtons();
  Need("frm_data_serv").hide();
  // Run and Calculate open once the loading is ready and any residual stress chosen.
  RunMenuRule();
  // Calculate only while a results frame is shown.
  const bool dnShown = redraws_.GrowthRateWindowShown();
  const bool cycShown = redraws_.CyclicCurveWindowShown();
  if (!dnShown && !cycShown) {
    runMenu_.EnableCheckInputData(true);
    return;
  }
  // The input windows are on screen: redraw them.
  crackload::PointTable& tables = state_.tables;
  // Display choice 3 does not go with neglected residual stress, so the choice saved earlier
  // returns and the crack loading is drawn again.
  if (c.residualStress == engine::option::kNeglect && tables.displayChoice == 3) {
    tables.displayChoice = tables.savedDisplayChoice;
    redraws_.DrawCrackLoading();
  }
  state_.geometry.sketchMode = 1;
  redraws_.DrawCrackGeometry();
  ui::SetToolTipText(&Need("Pic_Geom"), TipText(state_.display, "DblClick to edit geometry"));
  using requests::MaterialWindow;
  // An open growth-rate window is redrawn and the cyclic curve hidden. If only the cyclic curve
  // was open, the KQ option decides: 0 switches to the growth-rate window, otherwise the cyclic
  // curve is redrawn and stays.
  if (dnShown) {
    redraws_.DrawCrackGrowthRateCurve();
    redraws_.SetMaterialWindowShown(MaterialWindow::kCyclicCurve, false);
  } else if (c.kqOption == 0) {
    redraws_.DrawCrackGrowthRateCurve();
    redraws_.SetMaterialWindowShown(MaterialWindow::kGrowthRate, true);
  } else {
    redraws_.DrawCyclicCurve();
    redraws_.SetMaterialWindowShown(MaterialWindow::kCyclicCurve, true);
  }
  redraws_.UpdateCalculate();
  redraws_.ShowDataBox();
  Need("frm_DBox").show();
  loading::SelectedLoading& sel = state_.loading;
  // Skipped for a record without points and for a history, loading kind 1.
  if (sel.recordPoints[loading::RecordIndex(sel)] > 0 && c.loadingKind > 1) {
    sel.range = sel.smax - sel.smin;
    sel.rangeHigh = sel.range;  // the typed top-level range
    // With smax 200 and smin 50 the range is 150. In kMean mode the mean is 125; in the other
    // modes this field holds smin, here 50.
    sel.mean = sel.rangeMode == loading::range_mode::kMean ? (sel.smax + sel.smin) / 2 : sel.smin;
  }
  // The K-a diagram shows the crack-loading frame in place of the spectrum and history frames.
  // Other cases hide it and show the loading window only once the loading is ready.
  if (c.target == tgt::kKaDiagram && InputCategory(category, true)) {
    for (const char* n : {"frm_Spectr", "frm_Hist"}) {
      Need(n).hide();
    }
    redraws_.DrawCrackLoading();
    Need("frm_CLO").show();
  } else {
    if (state_.ui.loadingReady) redraws_.ShowLoadingWindow();
    Need("frm_CLO").hide();
  }
  Need("pic_DBox").setFocus(Qt::OtherFocusReason);
}

// The committed problem is not touched, and the clicked pending values stay until the next opening
// copies the committed ones over them. UpdateWizardButtons restores the wizard texts that the
// rules changed during the visit.
void AnalysisOptionsPanel::Cancel() {
  Need("frm_analysis").hide();
  UpdateWizardButtons();
  Need("frm_data_serv").hide();
  RunMenuRule();
  // RunMenuRule has just closed this item, so it is opened again only when no growth-rate window
  // is shown.
  if (!redraws_.GrowthRateWindowShown()) runMenu_.EnableCheckInputData(true);
}

// ---- Job file ----------------------------------------------------------------------------------

void AnalysisOptionsPanel::UpdateMenusForProblem() {
  // Follows the menu and label steps of Commit but reads only committed options. It commits
  // nothing and does not redraw the input windows.
  const engine::ProblemDefinition& c = state_.problem;
  MenuEnabled("mnu_fatigue", true);
  MenuEnabled("mnu_loading", true);
  ApplyCommittedMenus(true);
  const std::int16_t category = state_.geometry.category;
  // Embedded geometry does not open this menu here, although it does after OK.
  MenuEnabled("mnu_crack_load", InputCategory(category, false));
  {
    auto* law = &Need<ui::Label>("dN(6)");
    const bool clickable = c.target <= 2;
    ui::SetMousePointer(law, clickable ? ui::MousePointer::Cross : ui::MousePointer::Default);
    ui::SetToolTipText(law, TipText(state_.display, clickable ? "Click to change" : ""));
  }
  if (c.target == tgt::kKaDiagram) state_.showMode.anFileShown = false;
  // Narrower than after OK: only targets 1 and 2 with a plate or a cylinder take all clicks. For
  // target 3 the residual-stress option decides.
  redraws_.SetLoadingPictureClicks(
      c.target <= 2 && InputCategory(category, false) ? requests::LoadingPictureClicks::kAll
      : c.residualStress == engine::option::kAccount ? requests::LoadingPictureClicks::kCrackLoading
                                                     : requests::LoadingPictureClicks::kNone,
      false);
  const bool strain = state_.loading.quantity == "Strain " && c.target <= 2;
  for (const char* n : {"dN(5)", "dnEt"}) {
    Need(n).setVisible(strain);
  }
  UpdateLoadingReadyFlag(state_);
  UpdateWizardButtons();
  RunMenuRule();
  // Comes after RunMenuRule, which closes this item; the reverse order would leave it closed.
  if (!redraws_.GrowthRateWindowShown()) runMenu_.EnableCheckInputData(true);
}

}  // namespace kavro::shell
