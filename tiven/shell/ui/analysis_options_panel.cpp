/*
 * Fills the analysis options panel of the main window with its option buttons and turns clicks on
 * them into a committed notch problem. ShowAnalysisOptions ticks the buttons from state_.problem,
 * fills its pending options and keeps a copy in offered_; clicks then go through ClickOf, which
 * writes the pending options and leaves the committed ones alone. Ok and Next both pass through
 * Confirm, which compares the pending options with offered_, so the panel has to be opened before
 * either is meaningful. Commit makes the pending options the problem and brings menus, windows and
 * loading values into line; Next then moves on to the loading step, the check step or the
 * calculation. Cancel closes the panel without a commit, and state_.ui.inputComplete carries the
 * verdict on the loading between these steps.
 */
#include "tiven/shell/ui/analysis_options_panel.h"

#include "platform/runtime/format.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/events.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/loading_database_panel.h"
#include "tiven/shell/ui/panel_frames.h"
#include "tiven/state.h"

namespace tiven::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace ek = engine;

namespace {

// The option buttons: group frame, name, caption.
struct ButtonInfo {
  // Looked up by name in Build to become the button's parent, so the form must already hold a
  // widget of this name.
  const char* frame;
  // Serves both as the Qt object name that Button searches for and as the key ClickOf branches on;
  // a name changed here has to change there too.
  const char* name;
  // Only the starting text: chk_load and chk_SCF are given other captions as the user switches
  // between Single Case and Master Curve.
  const char* caption;
};
const ButtonInfo kButtons[] = {
    {"frm_anal_target", "chk_single", "Single Case"},
    {"frm_anal_target", "chk_master", "Master Curve"},
    {"frm_anal_parameter", "chk_load", "Load Level"},
    {"frm_anal_parameter", "chk_SCF", "S-C. Factor"},
    {"frm_anal_parameter", "Chk_Resid", "Residual Strs"},
    {"frm_anal_loading", "chk_history", "History"},
    {"frm_anal_loading", "chk_spectrum", "Spectrum"},
    {"frm_anal_loading", "chk_constant", "Constant"},
    {"frm_Load_Inp", "chk_Nom_Str", "Nominal Strs/Strn"},
    {"frm_Load_Inp", "chk_Loc_Str", "Local El. Strs/Strn"},
    {"frm_Load_Inp", "chk_Loc_EP", "Local E-P. Strs/Strn"},
    {"frm_Load_Inp", "chk_Loc_EPn", "Local E-P Strain"},
    {"frm_Local", "chk_Neuber", "Neuber"},
    {"frm_Local", "chk_ESED", "ESED"},
    {"frm_SC_Load", "chk_Tens", "Tension"},
    {"frm_SC_Load", "chk_Bend", "Bending"},
    {"frm_PSS", "chk_PSS", "Plane Stress"},
    {"frm_PSS", "chk_PSN", "Plane Strain"},
    {"frm_Str_Life", "chk_Morrow", "Morrow"},
    {"frm_Str_Life", "chk_Manson", "Manson-Halford"},
    {"frm_Str_Life", "chk_Topper", "Sm.-Wat.-Topper"},
    {"frm_Str_Life", "chk_NoMSE", "No MS Effect"},
};

const char* const kTipCalculate = "Calculate fatigue life";
const char* const kTipCheck = "Check the input parameters";
const char* const kTipLoading = "Input the loading data";

}  // namespace

// Parented to the form, so Qt destroys the panel together with it.
AnalysisOptionsPanel::AnalysisOptionsPanel(
    FormMain& form, State& state, rt::Prompter& prompter,
    requests::Answer<requests::ResultsDisplay> results,
    requests::Answer<requests::InputWindows> pictures,
    requests::Answer<requests::LoadingInputRequests> loadingInputs,
    requests::Answer<requests::NotchInputFocus> notchInputs,
    requests::Answer<requests::AnalysisSteps> steps,
    requests::Answer<requests::DataServices> dataServices)
    : QObject(&form),
      form_(form),
      state_(state),
      prompter_(prompter),
      results_(results),
      pictures_(pictures),
      loadingInputs_(loadingInputs),
      notchInputs_(notchInputs),
      steps_(steps),
      dataServices_(dataServices) {
  // The form's frames and its three command buttons must exist by now, because Build finds them by
  // name and uses the results at once.
  Build();
}

// Gives null when the form has no option button of that name. The tick helper in ClickOf tests for
// this; the other callers dereference the result directly, so they must pass a name from kButtons.
ui::OptionButton* AnalysisOptionsPanel::Button(const std::string& name) const {
  return form_.findChild<ui::OptionButton*>(QString::fromStdString(name));
}

bool AnalysisOptionsPanel::Shown(const char* name) const {
  // The Visible property of a panel or quarter window of the main window.
  const QWidget* w = form_.findChild<QWidget*>(name);
  // isHidden looks at the widget's own hide state, so a window counts as shown even while a parent
  // of it is not on screen. A name that is not found counts as not shown.
  return w != nullptr && !w->isHidden();
}

void AnalysisOptionsPanel::Beep() {
  prompter_.Beep();
}

// Qt disables the children of a disabled frame, but a child disabled by its own name stays off
// when the frame comes back. That is why callers that reopen a group name the frame and its
// buttons together.
void AnalysisOptionsPanel::EnableNamed(std::initializer_list<const char*> names, bool enabled) {
  for (const char* name : names) {
    ui::RequireControl<QWidget>(form_, name).setEnabled(enabled);
  }
}

// Top and height are unscaled layout units, multiplied here by the display's vertical factor. Both
// placements in use keep the same bottom edge: 2280 + 1335 and 1920 + 1695 are both 3615, so the
// master curve's third button gains its room upwards.
void AnalysisOptionsPanel::PlaceParameterFrame(double top, double height) {
  QWidget* frame = form_.findChild<QWidget*>("frm_anal_parameter");
  const double v = state_.display.verticalFactor;
  ui::SetTop(frame, top * v);
  ui::SetHeight(frame, height * v);
}

// A button already on is left untouched, so ticking it again does not set its value a second time.
void AnalysisOptionsPanel::SetOptionChecked(ui::OptionButton& button) {
  if (!button.Value()) button.SetValue(true);
}

void AnalysisOptionsPanel::Build() {
  for (const ButtonInfo& b : kButtons) {
    QWidget* frame = form_.findChild<QWidget*>(b.frame);
    auto* button = new ui::OptionButton(frame, b.name, b.caption);
    // The handler captures its own copy of the name, since the loop variable is gone by the time a
    // click arrives.
    const std::string name = b.name;
    button->Click = [this, name] { ClickOf(name); };
  }
  // The buttons the form made with the panel.
  form_.findChild<ui::CommandButton*>("cmd_analysis_done")->Click = [this] { Ok(); };
  form_.findChild<ui::CommandButton*>("cmd_analysis_cancel")->Click = [this] { Cancel(); };
  form_.findChild<ui::CommandButton*>("Cmd_analysis_Next")->Click = [this] { Next(); };
}

// ---- The option buttons ---------------------------------------------------------------------

void AnalysisOptionsPanel::ClickOf(const std::string& name) {
  ek::NotchPendingOptions& p = state_.problem.pending;
  // Taken before any branch runs, so it holds the case kind as it was when the click came in. The
  // masterToLoadLevel helper reads the pending kind afresh instead.
  const bool master = [&] { return p.caseKind == ek::case_kind::kMasterCurve; }();
  auto tick = [this](const char* target) {
    if (ui::OptionButton* b = Button(target)) SetOptionChecked(*b);
  };
  // Puts the section loading back to tension in both places that hold it, the button and the
  // pending option, so that the two cannot disagree after a rule or level that closes the section
  // choice.
  auto tension = [&] {
    tick("chk_Tens");
    p.sectionLoading = ek::section_loading::kTension;
  };
  // The local-rule frame back on; the cross-section frame too when ESED is the rule.
  auto enableLocalRule = [&] {
    EnableNamed({"frm_Local", "chk_Neuber", "chk_ESED"}, true);
    if (Button("chk_ESED")->Value()) EnableNamed({"frm_SC_Load", "chk_Bend", "chk_Tens"}, true);
  };
  // With local input a master curve may not sweep the S-C. Factor, so that button is closed and
  // the sweep falls back to the load level. A single case is left as it is.
  auto masterToLoadLevel = [&] {
    if (p.caseKind == ek::case_kind::kMasterCurve) {
      EnableNamed({"chk_SCF"}, false);
      tick("chk_load");
    }
  };

  if (name == "chk_single") {
    p.caseKind = ek::case_kind::kSingleCase;
    EnableNamed({"chk_Loc_Str", "chk_Loc_EP"}, true);
    form_.findChild<ui::Frame*>("frm_anal_parameter")->SetCaption("Analysis");
    // The same two buttons serve both case kinds: choice 1 is Deterministic or Load Level, choice
    // 2 is Probabilistic or S-C. Factor. Captions and case kind therefore have to change together.
    Button("chk_load")->SetCaption("Deterministic");
    Button("chk_SCF")->SetCaption("Probabilistic");
    PlaceParameterFrame(2280, 1335);
    Button("Chk_Resid")->hide();
    Button("chk_load")->SetValue(true);
  } else if (name == "chk_master") {
    p.caseKind = ek::case_kind::kMasterCurve;
    form_.findChild<ui::Frame*>("frm_anal_parameter")->SetCaption("Parameter");
    Button("chk_load")->SetCaption("Load Level");
    Button("chk_SCF")->SetCaption("S-C. Factor");
    PlaceParameterFrame(1920, 1695);
    Button("Chk_Resid")->show();
    EnableNamed({"chk_SCF"}, true);
  } else if (name == "chk_load") {
    p.choice = 1;
    // Undoes what the chk_SCF and Chk_Resid branch closes: the two local input levels for a master
    // curve, the Master Curve button for a single case.
    EnableNamed({"chk_Loc_Str", "chk_Loc_EP", "chk_master"}, true);
  } else if (name == "chk_SCF" || name == "Chk_Resid") {
    p.choice = name == "chk_SCF" ? 2 : 3;
    // A master curve over the S-C. Factor or the residual stress works from nominal input only, so
    // the local levels are closed and the nominal one is picked. In a single case the choice means
    // a probabilistic run, which rules out switching to a master curve until Deterministic is
    // chosen.
    if (master) {
      EnableNamed({"chk_Loc_Str", "chk_Loc_EP"}, false);
      Button("chk_Nom_Str")->SetValue(true);
    } else {
      EnableNamed({"chk_master"}, false);
    }
  } else if (name == "chk_history" || name == "chk_spectrum" || name == "chk_constant") {
    p.loadingKind = name == "chk_history"    ? ek::loading_kind::kHistory
                    : name == "chk_spectrum" ? ek::loading_kind::kSpectrum
                                             : ek::loading_kind::kConstant;
    // Has to follow the assignment above, because it judges the loading by the pending kind to
    // decide what the Next button offers.
    UpdateWizardButtonsPending();
  } else if (name == "chk_Nom_Str") {
    p.analysisLevel = ek::analysis_level::kNominal;
    enableLocalRule();
    // The S-C. Factor button that a local level closed is reopened only while the whole parameter
    // frame is usable.
    if (form_.findChild<QWidget*>("frm_anal_parameter")->isEnabled()) {
      EnableNamed({"chk_SCF"}, true);
    }
  } else if (name == "chk_Loc_Str") {
    p.analysisLevel = ek::analysis_level::kLocalElastic;
    enableLocalRule();
    tension();
    masterToLoadLevel();
  } else if (name == "chk_Loc_EP" || name == "chk_Loc_EPn") {
    p.analysisLevel = name == "chk_Loc_EP" ? ek::analysis_level::kLocalElasticPlastic
                                           : ek::analysis_level::kLocalElasticPlasticStrain;
    // Closes the local rule and the section choice for both elastic-plastic levels. The tension
    // and bending buttons are not named, as their disabled frame covers them; enableLocalRule
    // opens the groups again when another level is picked.
    EnableNamed({"frm_Local", "chk_Neuber", "chk_ESED", "frm_SC_Load"}, false);
    tension();
    masterToLoadLevel();
  } else if (name == "chk_Neuber") {
    p.localRule = ek::local_rule::kNeuber;
    EnableNamed({"frm_SC_Load"}, false);
    tension();
    EnableNamed({"chk_Tens", "chk_Bend"}, false);
  } else if (name == "chk_ESED") {
    p.localRule = ek::local_rule::kEsed;
    // The section choice belongs to ESED, and only at the nominal and local elastic levels; at the
    // elastic-plastic levels the frame stays closed as their own branch left it.
    if (p.analysisLevel == ek::analysis_level::kNominal ||
        p.analysisLevel == ek::analysis_level::kLocalElastic) {
      EnableNamed({"frm_SC_Load", "chk_Tens", "chk_Bend"}, true);
    }
  } else if (name == "chk_Tens" || name == "chk_Bend") {
    p.sectionLoading =
        name == "chk_Tens" ? ek::section_loading::kTension : ek::section_loading::kBending;
  } else if (name == "chk_PSS" || name == "chk_PSN") {
    p.planeCode = name == "chk_PSS" ? ek::plane_code::kPlaneStress : ek::plane_code::kPlaneStrain;
  } else if (name == "chk_Morrow") {
    p.meanStressModel = ek::mean_stress_model::kMorrow;
  } else if (name == "chk_Manson") {
    p.meanStressModel = ek::mean_stress_model::kMansonHalford;
  } else if (name == "chk_Topper") {
    p.meanStressModel = ek::mean_stress_model::kSmithWatsonTopper;
  } else if (name == "chk_NoMSE") {
    p.meanStressModel = ek::mean_stress_model::kNone;
  }
}

// ---- Opening and Cancel ------------------------------------------------------------------------

void AnalysisOptionsPanel::SetNextButton(const std::string& caption, const std::string& tip) {
  auto* next = form_.findChild<ui::CommandButton*>("Cmd_analysis_Next");
  next->SetCaption(caption);
  ui::SetToolTipText(next, tip);
}

void AnalysisOptionsPanel::ShowAnalysisOptions() {
  if (state_.ui.ready != 1) {
    Beep();
    return;
  }
  ek::NotchProblemDefinition& c = state_.problem;
  ek::NotchPendingOptions& p = c.pending;
  // What "&Next / Run" will do.
  if (c.loadingKind == ek::loading_kind::kConstant || state_.ui.inputComplete) {
    // Mirrors the decision in NextSteps: with the S-N window open the next step is the
    // calculation, without it the input check.
    if (Shown("frm_SN")) {
      SetNextButton("&Run", kTipCalculate);
    } else {
      SetNextButton("&Next", kTipCheck);
    }
  } else {
    SetNextButton("&Next", kTipLoading);
  }
  // A loading given as stress cannot serve the local strain level, even when it is otherwise
  // complete, so this overrides the caption chosen above. NextSteps sends the same combination to
  // the loading step.
  if (state_.loading.kindText == ek::kStressInput &&
      c.analysisLevel == ek::analysis_level::kLocalElasticPlasticStrain) {
    SetNextButton("&Next", kTipLoading);
  }
  // A tip choice of 1 means no tips. The test comes after every SetNextButton call above, as each
  // of them writes a tip.
  if (state_.display.tipTextChoice == 1) {
    ui::SetToolTipText(form_.findChild<QWidget*>("Cmd_analysis_Next"), "");
  }
  // Target.
  if (c.caseKind == ek::case_kind::kSingleCase) {
    p.caseKind = ek::case_kind::kSingleCase;
    SetOptionChecked(*Button("chk_single"));
    PlaceParameterFrame(2280, 1335);
    Button("Chk_Resid")->hide();
  } else {
    p.caseKind = ek::case_kind::kMasterCurve;
    SetOptionChecked(*Button("chk_master"));
    PlaceParameterFrame(1920, 1695);
    Button("Chk_Resid")->show();
  }
  // Parameter: the run kind of a single case, the swept parameter of a master curve.
  const char* parameterButtons[] = {"chk_load", "chk_SCF", "Chk_Resid"};
  if (c.caseKind == ek::case_kind::kSingleCase) {
    // Maps the committed problem to a button number. A single case that is not deterministic gives
    // 2, which ticks chk_SCF under its Probabilistic caption; a master curve uses its swept
    // parameter code as the number directly.
    p.choice = c.runKind == ek::run_kind::kDeterministic ? 1 : 2;
  } else {
    p.choice = c.variedParameter;
  }
  if (p.choice >= 1 && p.choice <= 3) SetOptionChecked(*Button(parameterButtons[p.choice - 1]));
  // The committed choices ticked and held as pending.
  auto pick = [this](std::int16_t code, std::int16_t& pending,
                     std::initializer_list<const char*> names) {
    // Codes count from 1 and index the list of names, so each list must stay in the order of the
    // engine's codes. Mean-stress code 3 ticks chk_Topper; code 0 or 5 is outside that list of
    // four and leaves both button and pending option as they were.
    if (code < 1 || code > static_cast<std::int16_t>(names.size())) return;
    pending = code;
    SetOptionChecked(*Button(names.begin()[code - 1]));
  };
  pick(c.loadingKind, p.loadingKind, {"chk_history", "chk_spectrum", "chk_constant"});
  pick(c.planeCode, p.planeCode, {"chk_PSS", "chk_PSN"});
  pick(c.sectionLoading, p.sectionLoading, {"chk_Tens", "chk_Bend"});
  pick(c.localRule, p.localRule, {"chk_Neuber", "chk_ESED"});
  pick(c.analysisLevel, p.analysisLevel,
       {"chk_Nom_Str", "chk_Loc_Str", "chk_Loc_EP", "chk_Loc_EPn"});
  pick(c.meanStressModel, p.meanStressModel,
       {"chk_Morrow", "chk_Manson", "chk_Topper", "chk_NoMSE"});
  // The other panels hidden, this one shown on top.
  for (const char* name : {"frm_settings", "frm_data_serv", "frm_Fatigue_Dbase", "frm_Load_Dbase"}) {
    form_.findChild<QWidget*>(name)->hide();
  }
  QWidget* panel = form_.findChild<QWidget*>("frm_analysis");
  panel->show();
  panel->raise();
  // The default button: Cancel beside the S-N window, Next otherwise.
  auto* target = form_.findChild<ui::CommandButton*>(Shown("frm_SN") ? "cmd_analysis_cancel"
                                                                     : "Cmd_analysis_Next");
  target->SetDefault(true);
  target->setFocus();
  // The menus that would leave the panel disabled.
  ui::Menus& m = form_.menus();
  for (const char* name : {"mnu_form", "mnu_result"}) m.Item(name)->SetEnabled(false);
  // Paired with ReleaseRun, which Cancel and both ways out of a loading check in Commit call. A
  // new way of closing the panel needs the same call, or Run stays held.
  form_.RunMenu().HoldRun();
  // Copied last, once every pending option has been filled in, because Confirm takes any
  // difference from this copy as a change made by the user.
  offered_ = p;
}

// The clicks made so far stay in the pending options but are not committed; the next opening
// refills those options from the committed problem. For that reason the loading is judged here by
// the committed kind, not the pending one.
void AnalysisOptionsPanel::Cancel() {
  form_.findChild<QWidget*>("frm_analysis")->hide();
  // The panel closed: Run by its rule, which a loading incomplete keeps off.
  state_.ui.inputComplete = LoadingComplete(state_, state_.problem.loadingKind);
  form_.RunMenu().ReleaseRun();
  if (state_.ui.inputComplete) {
    // Without the S-N window only the input check can follow, so it is opened; with the window
    // there the check is closed and the focus goes to the data box.
    if (!Shown("frm_SN")) {
      form_.RunMenu().EnableCheckInput(true);
      return;
    }
    form_.RunMenu().EnableCheckInput(false);
    form_.findChild<QWidget*>("pic_DBox")->setFocus();
  } else {
    form_.RunMenu().EnableCheckInput(false);
    form_.findChild<QWidget*>("cmd_data_next")->setEnabled(false);
    if (Shown("frm_SN")) form_.findChild<QWidget*>("pic_DBox")->setFocus();
  }
}

// ---- The commit --------------------------------------------------------------------------------

void AnalysisOptionsPanel::ApplyMenuSet() {
  const ek::NotchProblemDefinition& c = state_.problem;
  ui::Menus& m = form_.menus();
  auto visible = [&m](const char* name, bool shown) {
    m.Item(name)->SetVisible(shown);
  };
  auto control = [this](const char* name, bool shown) {
    ui::RequireControl<QWidget>(form_, name).setVisible(shown);
  };
  const bool deterministic = c.runKind == ek::run_kind::kDeterministic;
  const bool single = c.caseKind == ek::case_kind::kSingleCase;
  if (deterministic) {
    // A deterministic master curve leaves the visibility of mnu_form as it finds it; only a single
    // case shows it and only a simulation hides it.
    if (single) visible("mnu_form", true);
    visible("mnu_results", single);
  } else {
    visible("mnu_form", false);
    visible("mnu_results", true);
  }
  // mnu_result is a different item from mnu_results above: the first follows the deterministic run
  // alone, the second is hidden just for a deterministic master curve.
  for (const char* name : {"mnu_prnopt", "mnu_result"}) visible(name, deterministic);
  for (const char* name : {"mnu_MCSres_O", "mnu_MCSres_L"}) visible(name, !deterministic);
  form_.Panels().frames->SampleSizeCaption().setVisible(!deterministic);
  control("No_simult", !deterministic);
  for (int i = 0; i <= 2; ++i) {
    control(ui::ControlName("dN_distr", i).c_str(), !deterministic);
  }
  // These items sit in the menu of the separate show window. A simulation leaves them as they are
  // here.
  if (deterministic) {
    ui::Menus& s = form_.Show().menus();
    for (const char* name : {"mnu_prt_res", "sepbar1", "mnu_an_show", "mnu_an_list"}) {
      s.Item(name)->SetVisible(false);
    }
    s.Item("mnu_prt1")->SetCaption("&Print");
  }
}

// The options committed just as the panel offered them (nothing clicked, or clicked back) are
// the program's own: the commit fills in what follows from them (the tag line, the loading
// quantity, the nominal values), which leaves a problem saved, opened or started with as it was.
void AnalysisOptionsPanel::Confirm(const std::function<void()>& steps) {
  rt::SavedProblem* saved = guard_ != nullptr ? guard_->SavedJob() : nullptr;
  // With no guard, or no saved problem behind it, there is nothing to protect and the steps run
  // directly. They also run directly when a pending option differs from the offered set, so that
  // the change counts as the user's.
  if (saved == nullptr || state_.problem.pending != offered_) return steps();
  saved->ProgramRewrite(steps);
}

void AnalysisOptionsPanel::Ok() {
  Confirm([this] { Commit(); });
}

void AnalysisOptionsPanel::Commit() {
  ui::DoEvents();
  results_->ClearResultsDisplay();
  ui::Menus& m = form_.menus();
  // Menus, the K' box, the data menus.
  m.Item("mnu_MCSres_L")->SetEnabled(false);
  m.Item("mnu_MCSres_O")->SetEnabled(true);
  m.Find("mnu_start", 1)->SetEnabled(true);
  m.Item("mnu_form")->SetEnabled(false);
  m.Item("mnu_result")->SetEnabled(false);
  auto& kPrime = ui::RequireControl<ui::TextBox>(form_, "CycKt");
  kPrime.SetLocked(false);
  // Shows the nominal K', the same value that the deterministic branch below copies back into the
  // material.
  kPrime.SetText(rt::Format(state_.randomVariables.nominalKPrime, "###0.0"));
  ui::EnableControl(*m.Item("mnu_fatigue"));
  ui::EnableControl(*m.Item("mnu_loading"));
  // The quarter windows now draw a problem: Save Picture has a drawing to save.
  ui::EnableControl(*m.Item("actionSavePicture"));
  // The commit with the tag line in the commit wording.
  ek::NotchProblemDefinition& c = state_.problem;
  // Everything further down reads the committed fields, so no decision on case, run or loading
  // kind may move above this call.
  ek::CommitPendingOptions(c);
  // The problem committed again is the user's: the loading is judged by it from now on.
  state_.ui.loadingNotRestored = false;
  if (c.caseKind == ek::case_kind::kSingleCase) form_.Show().setWindowState(Qt::WindowNoState);
  state_.result.largestCycleDamage = 0;
  // The loading quantity.
  databases::NotchSelectedLoading& l = state_.loading;
  // Record 0 means that no database record stands behind the loading; the tests of r > 0 below
  // rely on this.
  const int r = l.record;
  SetLoadingInputUnits(state_);
  // The run kind: a deterministic problem undoes what a simulation left and lets the
  // fatigue limit act again (a run-out is a result of a deterministic analysis).
  if (c.runKind == ek::run_kind::kDeterministic) {
    state_.randomVariables.loadMultiplier = state_.randomVariables.nominalScale;
    state_.material.cyclicCoefficient = state_.randomVariables.nominalKPrime;
    ApplyMenuSet();
    state_.simulation.neglectFatigueLimit = 0;
  } else {
    ApplyMenuSet();
  }
  // The data box and the cyclic curve redrawn.
  pictures_->ShowDataBox();
  // Drawn after the run-kind branch, which may just have put the nominal K' back into the
  // material.
  pictures_->DrawCyclicCurve();
  // A loading incomplete for the committed kind keeps Run closed and the input unfinished.
  QWidget* panel = form_.findChild<QWidget*>("frm_analysis");
  // This way out leaves the scaling, the extremes and the mean stress untouched, since there is no
  // complete loading to derive them from. The flag is cleared before ReleaseRun, which reopens Run
  // by its rule.
  if (!LoadingComplete(state_, c.loadingKind)) {
    state_.ui.inputComplete = false;
    form_.RunMenu().ReleaseRun();
    form_.RunMenu().EnableCheckInput(false);
    form_.findChild<QWidget*>("cmd_data_next")->setEnabled(false);
    form_.UpdateCalculate();
    panel->hide();
    if (Shown("frm_SN")) form_.findChild<QWidget*>("pic_DBox")->setFocus();
    return;
  }
  panel->hide();
  state_.ui.inputComplete = true;
  form_.UpdateCalculate();
  form_.RunMenu().ReleaseRun();
  // Without the S-N window the commit ends here, with only the input check opened. The rest
  // adjusts windows and values needed for a calculation.
  if (!Shown("frm_SN")) {
    form_.RunMenu().EnableCheckInput(true);
    return;
  }
  // The control output opens with Calculate.
  m.Item("mnu_CO")->SetEnabled(true);
  // The history multiplier back to its lower limit, except where the sweep varies it.
  if (c.caseKind == ek::case_kind::kSingleCase ||
      c.variedParameter == ek::varied_parameter::kStressConcentration) {
    // Both limits and the current factor become the lower limit, so no sweep of the factor
    // remains. Limits of 1 and 2, for example, leave all three at 1.
    l.scaleMax = l.scaleMin;
    l.scale = l.scaleMin;
    const float k = l.scale;
    ui::RequireControl<ui::Label>(form_, "SHscal(0)")
        .SetCaption("Scaling Factor = " + rt::Format(k, "##0.0##"));
    ui::RequireControl<ui::TextBox>(form_, "SHscalt(0)").SetText(rt::Format(k, "##0.0##"));
    float smax = k * state_.loadingDatabase.historyMax[r];
    float smin = k * state_.loadingDatabase.historyMin[r];
    // A negative factor turns the extremes round: 130 and -20 times -1 give -130 and 20, which are
    // swapped to a maximum of 20 and a minimum of -130.
    if (smax < smin) std::swap(smax, smin);
    state_.sequence.smax = smax;
    state_.sequence.smin = smin;
    // The display factor is applied to the caption only; state_.sequence keeps the extremes
    // without it.
    ui::RequireControl<ui::Label>(form_, "SHSmax")
        .SetCaption("Smax = " + rt::Format(smax * l.inputDisplayFactor, "####0.0# ") +
                    l.inputUnit + ",  Smin = " +
                    rt::Format(smin * l.inputDisplayFactor, "####0.0# ") + l.inputUnit);
  }
  // A history record analysed as a spectrum or constant loading takes its extremes, also
  // in a master curve over the load level or Sr, where they are the ones the history window
  // last set.
  if (r > 0 && state_.loadingDatabase.historyPoints[r] > 0 &&
      (c.loadingKind == ek::loading_kind::kSpectrum ||
       c.loadingKind == ek::loading_kind::kConstant)) {
    const float smax = state_.sequence.smax;
    const float smin = state_.sequence.smin;
    // Extremes of 130 and -20 give a range of 150. The base is then their mean, 55, when the range
    // is taken about the mean, and otherwise the minimum, -20.
    l.range = smax - smin;
    l.rangeMax = l.range;
    l.base = l.rangeCode == databases::range_code::kAboutMean ? (smax + smin) / 2 : smin;
  }
  // No mean-stress effect: the mean is 0 and cannot be edited.
  const bool noMean = c.meanStressModel == ek::mean_stress_model::kNone;
  // Must come after the block above, which may just have set the base from the extremes of a
  // history; a mean of 55 found there is replaced by 0.
  if (noMean) l.base = 0;
  EnableNamed({"SSmeant", "DTmeant"}, !noMean);
  // The loading window, and the cycles frame in place of the damage results.
  pictures_->ShowLoadingWindow();
  auto& damage = ui::RequireControl<ui::Frame>(form_, "frm_Dam");
  damage.hide();
  damage.SetCaption("Results:  Damage");
  form_.findChild<QWidget*>("frm_Cyc")->show();
  state_.ui.damageDisplay = -1;
  form_.RunMenu().EnableCheckInput(false);
  form_.findChild<QWidget*>("pic_DBox")->setFocus();
  // The master-curve prompt.
  if (c.variedParameter == ek::varied_parameter::kLoadLevel) {
    // A load-level sweep varies the scaling factor of a history but the range of the other
    // loadings, so the user is led to a different input for each.
    if (c.loadingKind == ek::loading_kind::kHistory) {
      loadingInputs_->RefreshHistoryScalingCaption();
    } else if (Shown("frm_Spectr")) {
      loadingInputs_->FocusSpectrumRangeInput(0);
    } else {
      loadingInputs_->FocusDistributionRangeInput(0);
    }
  } else if (c.variedParameter == ek::varied_parameter::kStressConcentration) {
    notchInputs_->FocusKtInput(0);
  }
}

void AnalysisOptionsPanel::UpdateWizardButtonsPending() {
  auto* next = form_.findChild<ui::CommandButton*>("Cmd_analysis_Next");
  auto* dataNext = form_.findChild<ui::CommandButton*>("cmd_data_next");
  // Asks for the quantity of the record being browsed in the database panel, which need not be the
  // one already taken into state_.loading.
  const std::string quantity = form_.Panels().loadingDatabase->BrowsedRecordQuantity();
  const bool complete = LoadingComplete(state_, state_.problem.pending.loadingKind);
  // The same bar as in NextSteps: a stress record cannot feed the local strain level, so a loading
  // that is complete by its kind still leads back to the loading step.
  const bool strainOfStress = Button("chk_Loc_EPn")->Value() && quantity == ek::kStressInput;
  if (complete && !strainOfStress) {
    const bool run = Shown("frm_SN");
    next->SetCaption(run ? "&Run" : "&Next");
    form_.Panels().frames->SetDataWizardRun(run);
    for (ui::CommandButton* b : {next, dataNext}) {
      ui::SetToolTipText(b, state_.display.tipTextChoice == 1 ? "" : (run ? kTipCalculate
                                                                           : kTipCheck));
    }
    return;
  }
  // Reached with a complete loading only when its quantity is the obstacle. An incomplete loading
  // leaves the enabled state of this button alone.
  if (complete) dataNext->setEnabled(false);
  next->SetCaption("&Next");
  ui::SetToolTipText(next, kTipLoading);
  form_.Panels().frames->SetDataWizardRun(true);
  ui::SetToolTipText(dataNext, "");
}

// Does the menu and results part of a commit for a problem that is already set. It neither commits
// pending options nor clears loadingNotRestored, so a loading held back on opening still counts as
// incomplete here, whatever its kind.
void AnalysisOptionsPanel::UpdateMenusForProblem() {
  ui::Menus& m = form_.menus();
  m.Item("mnu_MCSres_L")->SetEnabled(false);
  m.Item("mnu_MCSres_O")->SetEnabled(true);
  m.Find("mnu_start", 1)->SetEnabled(true);
  m.Item("mnu_form")->SetEnabled(false);
  m.Item("mnu_result")->SetEnabled(false);
  auto& kPrime = ui::RequireControl<ui::TextBox>(form_, "CycKt");
  kPrime.SetLocked(false);
  kPrime.SetText(rt::Format(state_.randomVariables.nominalKPrime, "###0.0"));
  ui::EnableControl(*m.Item("mnu_fatigue"));
  ui::EnableControl(*m.Item("mnu_loading"));
  // The quarter windows now draw a problem: Save Picture has a drawing to save.
  ui::EnableControl(*m.Item("actionSavePicture"));
  SetJobFileOptionTags(state_);
  ApplyMenuSet();
  const ek::NotchProblemDefinition& c = state_.problem;
  // The control output is offered for a single deterministic case only; a master curve or a
  // simulation closes it.
  m.Item("mnu_CO")->SetEnabled(c.caseKind == ek::case_kind::kSingleCase &&
                               c.runKind == ek::run_kind::kDeterministic);
  auto& damage = ui::RequireControl<ui::Frame>(form_, "frm_Dam");
  damage.hide();
  damage.SetCaption("Results:  Damage");
  form_.findChild<QWidget*>("frm_Cyc")->show();
  // A job whose loading waits for a record keeps Run closed, as a commit does.
  state_.ui.inputComplete = LoadingComplete(state_, c.loadingKind);
  form_.RunMenu().ReleaseRun();
}

// ---- The input wizard --------------------------------------------------------------------------

void AnalysisOptionsPanel::Next() {
  Confirm([this] { NextSteps(); });
}

void AnalysisOptionsPanel::NextSteps() {
  form_.RunMenu().EnableCheckInput(false);
  // The commit comes first because the choice of step depends on its outcome: it returns nothing,
  // but leaves its verdict in inputComplete. It has also hidden the panel by the time another step
  // opens.
  Commit();
  // The loading step.
  if ((Button("chk_Loc_EPn")->Value() && state_.loading.kindText == ek::kStressInput) ||
      !state_.ui.inputComplete) {
    dataServices_->OpenLoadingDataStep();
    return;
  }
  // The check step.
  if (!Shown("frm_SN")) {
    steps_->ShowInputDataForCheck();
    ui::SetBackColor(&ui::RequireControl(form_, "Loadt"),
                     static_cast<platform::draw::Color>(state_.display.miscColour));
    return;
  }
  // The calculation, after a refresh.
  const ek::NotchProblemDefinition& c = state_.problem;
  const databases::NotchSelectedLoading& l = state_.loading;
  if (c.loadingKind == ek::loading_kind::kHistory) pictures_->ShowDataBox();
  pictures_->ShowLoadingWindow();
  // A sweep needs two different limits.
  if (c.caseKind == ek::case_kind::kMasterCurve &&
      c.variedParameter == ek::varied_parameter::kLoadLevel) {
    if (c.loadingKind == ek::loading_kind::kHistory) {
      loadingInputs_->RefreshHistoryScalingCaption();
      // Equal limits leave nothing to sweep, so no calculation starts. The comparison is exact,
      // and limits that differ at all let the run go on.
      if (l.scaleMax == l.scaleMin) return;
    } else if (l.rangeMax == l.rangeMin) {
      // A minimum and maximum range of 100 each, for example, stop the run and put the focus on
      // the first range input of whichever loading window is in use.
      if (Shown("frm_Spectr")) {
        loadingInputs_->FocusSpectrumRangeInput(0);
      } else {
        loadingInputs_->FocusDistributionRangeInput(0);
      }
      return;
    }
  }
  if (c.variedParameter == ek::varied_parameter::kStressConcentration &&
      state_.notch.ktMin == state_.notch.ktMax) {
    // The sweep over Kt has the same need for two different limits, and the focus goes to the
    // first Kt input instead of starting a run.
    notchInputs_->FocusKtInput(0);
    return;
  }
  // The focus to the data box, and the calculation started.
  QWidget* dataBox = form_.findChild<QWidget*>("pic_DBox");
  // isVisibleTo asks whether the box would be seen once the form itself is shown, so a box hidden
  // within the form does not take the focus.
  if (dataBox->isVisibleTo(&form_)) dataBox->setFocus();
  // Reached only with a complete loading, the S-N window open and, where the load level or Kt is
  // swept, two different limits.
  steps_->StartCalculation();
}

}  // namespace tiven::shell
