#include "kavro/shell/ui/result_file_menus.h"

#include <filesystem>

#include "kavro/simulation/mcs_evaluation.h"
#include "kavro/simulation/mcs_result_file.h"
#include "kavro/state.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/enable_control.h"

namespace kavro::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;

namespace {
// The secondary window's "Print &Screen" item and the separator above "Open &File...".
const char* const kPrintScreen = "mnu_prt";
const char* const kSeparator = "sepbar1";
}  // namespace

ResultFileMenus::ResultFileMenus(QObject* parent, ui::Menus& mainMenus, ui::Menus& secondaryMenus,
                                 State& state, rt::Prompter& prompter,
                                 std::function<ui::CommonDialog&()> dialog,
                                 requests::ResultPages& results,
                                 requests::SecondaryWindow& secondaryWindow,
                                 requests::Answer<requests::CrackGrowthResultsPage> anResults,
                                 requests::Answer<requests::SimulationResultsPage> mcsResults)
    : QObject(parent),
      main_(mainMenus),
      secondary_(secondaryMenus),
      state_(state),
      prompter_(prompter),
      dialog_(std::move(dialog)),
      results_(results),
      anResults_(anResults),
      mcsResults_(mcsResults),
      secondaryWindow_(secondaryWindow) {
  main_.Item("mnu_aN_op")->Click = [this] {
    if (!Busy()) OpenAnFile(true);
  };
  main_.Find("mnu_MCSres_LO", 0)->Click = [this] {
    if (!Busy()) ShowLastMcs();
  };
  main_.Find("mnu_MCSres_LO", 1)->Click = [this] {
    if (!Busy()) OpenMcsFile(true);
  };
  // The secondary window's items work without the ready test.
  secondary_.Item("mnu_an_list")->Click = [this] { Numeric(); };
}

bool ResultFileMenus::Busy() {
  if (state_.ui.ready == 1) return false;
  prompter_.Beep();
  return true;
}

void ResultFileMenus::OpenAnFile(bool mainWindow) {
  ui::CommonDialog& dlg = dialog_();
  if (mainWindow) {
    secondaryWindow_.HideSecondaryWindow();
    if (!state_.resultFiles.anFolder.empty()) dlg.InitDir = state_.resultFiles.anFolder;
  }
  dlg.Filter = "a-N Results(*.pro)|*.pro";
  dlg.Flags = ui::kFileMustExist;
  dlg.FileName.clear();
  dlg.ShowOpen();
  if (dlg.FileName.empty()) return;
  state_.resultFiles.anFilePath = dlg.FileName;
  // The folder of the chosen file, where the next a-N open starts.
  state_.resultFiles.anFolder = std::filesystem::path(dlg.FileName).parent_path().string();
  state_.resultFiles.anDataWarned = 0;
  anResults_->ShowAnFile();
}

void ResultFileMenus::OpenMcsFile(bool mainWindow) {
  if (mainWindow) secondaryWindow_.HideSecondaryWindow();
  const bool lives = state_.problem.target == engine::target::kCrackGrowth;
  ui::CommonDialog& dlg = dialog_();
  if (mainWindow) {
    dlg.Filter = lives ? "MCS-Results(*.ppr)|*.ppr" : "MCS-Results(*.kpr)|*.kpr";
  } else {
    dlg.Filter = lives ? "MCS-Results (*.ppr)|*.ppr" : "MCS-Results (*.kpr)|*.kpr";
  }
  dlg.Flags = ui::kFileMustExist;
  dlg.FileName.clear();
  dlg.ShowOpen();
  if (dlg.FileName.empty()) return;
  simulation::McsState& mcs = state_.mcs;
  mcs.resultFilePath = dlg.FileName;
  mcs.reliability = 0.999;
  mcs.readoutMode = 0;
  mcs.fitType = simulation::fit::kNone;
  mcs.cutOff = 1e30f;
  mcs.summaryShown = 0;
  mcsResults_->SetFitCaption("Fit:  No Fit");
  mcs.sortedFlag = 1;  // the file is sorted already and is not saved again
  mcs.sampleCounter = 0;
  simulation::EvaluateMcsResults(state_, prompter_);
  if (state_.run.outcome < 0) {
    // The evaluation has told the user why. It has already taken the file's counts and values
    // in place of the page's: "Show Last" and a page left on show would draw them beside the
    // statistics of the results before, so neither stays.
    ui::DisableControl(*main_.Find("mnu_MCSres_LO", 0));
    if (!mainWindow) secondaryWindow_.HideSecondaryWindow();
    return;
  }
  mcsResults_->ShowMcsResults();
  ui::DisableControl(*secondary_.Item("mnu_prt_res"));
}

void ResultFileMenus::ShowLastMcs() {
  // The results file holds values without saying what they are: under another target or
  // final-life mode the page would show lives as crack sizes (or the reverse). The user is
  // told, and the results stay for when the choice is made again.
  const simulation::McsState& mcs = state_.mcs;
  if (mcs.pageTarget != 0 && (mcs.pageTarget != state_.problem.target ||
                              mcs.pageFinalLifeMode != state_.problem.finalLifeMode)) {
    prompter_.Beep();
    prompter_.Message(kShowLastOtherChoiceText, "Show Last", rt::Icon::Exclamation);
    return;
  }
  mcsResults_->ShowMcsResults();
}

void ResultFileMenus::Numeric() {
  const bool probabilistic =
      state_.problem.analysisKind != engine::analysis_kind::kDeterministic;
  if (probabilistic) {
    ui::CommonDialog& dlg = dialog_();
    dlg.Filter = state_.problem.target == engine::target::kCrackGrowth
                     ? "MCS-Results (*.ppr)|*.ppr"
                     : "MCS-Results (*.kpr)|*.kpr";
    dlg.Flags = ui::kOverwritePrompt | ui::kHideReadOnly;
    dlg.FileName.clear();
    dlg.ShowSave();
    if (dlg.FileName.empty()) return;
    state_.mcs.copyPath = dlg.FileName;
    try {
      simulation::SaveMcsResultsAs(state_);
    } catch (const rt::RuntimeError& error) {
      // A copy that cannot be written is reported; the results file stays as it was.
      prompter_.Beep();
      prompter_.Message(error.message(), "MCS Simulation", rt::Icon::Exclamation);
    }
    return;
  }
  // Every one of these items is built with the secondary window: a misspelt name throws.
  auto set = [this](const char* name, bool visible) {
    secondary_.Item(name)->SetVisible(visible);
  };
  if (state_.showMode.mode == show_mode::kSifResults) {
    set("mnu_an_show", false);
    if (!state_.showMode.AnFileShown()) {
      results_.RunAnalysisPass();
      return;
    }
    set("mnu_an_list", false);
    set(kPrintScreen, false);
    set("mnu_prt_res", true);
    ui::EnableControl(*secondary_.Item("mnu_prt_res"));
    set(kSeparator, false);
    results_.ListMaxSifVersusCrack();
    return;
  }
  for (const char* name : {"mnu_an_show", "mnu_an_list", kSeparator, kPrintScreen}) {
    set(name, false);
  }
  set("mnu_prt_res", true);
  ui::EnableControl(*secondary_.Item("mnu_prt_res"));
  results_.ListLifeVersusCrack();
}

}  // namespace kavro::shell
