#include "kavro/shell/ui/run_commands.h"

#include <QApplication>
#include <QWidget>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "kavro/engine/analysis_pass.h"
#include "kavro/engine/an_results_file.h"
#include "kavro/engine/end_of_growth.h"
#include "kavro/engine/growth_law_table.h"
#include "kavro/engine/growth_rate.h"
#include "kavro/engine/ka_table.h"
#include "kavro/engine/run_control.h"
#include "kavro/inputs/life_result.h"
#include "kavro/layout/main_window_layout.h"
#include "kavro/run/calculate_allowed.h"
#include "kavro/run/prepare_run.h"
#include "kavro/run/run_simulation.h"
#include "kavro/run/write_frequency.h"
#include "kavro/shell/ui/data_box_panel.h"
#include "kavro/simulation/mcs_evaluation.h"
#include "kavro/simulation/mcs_result_file.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/sample_size.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/twips.h"
#include "platform/ui/control_lookup.h"

namespace kavro::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace fs = std::filesystem;

namespace {

// Whether a file may be written under `name` as the run's writers write it: nothing there, or a
// file that may be written (a folder in the way or a read-only file is refused by the writer,
// which then says so at the run's start as it always has).
bool NameFree(const std::string& name) {
  struct stat existing {};
  if (name.empty() || ::stat(name.c_str(), &existing) != 0) return true;
  return S_ISREG(existing.st_mode) && ::access(name.c_str(), W_OK) == 0;
}

// The write frequency typed into txt_wrt: a number of cycles from 50 up to the largest 32-bit
// count; nothing for any other text (letters, a number beyond the range).
std::optional<std::int32_t> TypedWriteFrequency(const std::string& text) {
  const std::optional<double> typed =
      rt::TypedValue(text, rt::NumberForm::kLeading, rt::NumberPrecision::kSingle);
  if (!typed || !(*typed >= 50.0 && *typed < 2147483647.0)) return std::nullopt;
  return static_cast<std::int32_t>(rt::RoundHalfEven(*typed));
}

// The hooks of the pass that finds the write frequency: quiet, and stopped by the window's
// Break (the events of the window handled as the run's own Yield handles them).
class FrequencyProbeHooks final : public engine::NullEngineHooks {
 public:
  FrequencyProbeHooks(State& probe, const State& window) : probe_(probe), window_(window) {}
  void Yield() override {
    QApplication::processEvents();
    if (window_.run.breakFlag) probe_.run.breakFlag = true;
  }

 private:
  State& probe_;
  const State& window_;
};

}  // namespace

RunCommands::RunCommands(QWidget* client, ui::Menus& menus, run::MenuStates& runMenu, State& state, rt::Prompter& prompter,
                         DataBoxPanel& dataBox, std::function<ui::CommonDialog&()> dialog,
                         requests::InputWindows& redraws, requests::RunInputWindows& inputs,
                         requests::ResultPages& results,
                         requests::Answer<requests::SimulationOptions> mcsOptions,
                         requests::Answer<requests::SimulationResultsPage> mcsResults,
                         requests::Answer<requests::LoadingDatabasePage> loadingDatabase)
    : QObject(client),
      client_(client),
      menus_(menus),
      runMenu_(runMenu),
      state_(state),
      prompter_(prompter),
      dataBox_(dataBox),
      dialog_(std::move(dialog)),
      redraws_(redraws),
      inputs_(inputs),
      results_(results),
      mcsOptions_(mcsOptions),
      mcsResults_(mcsResults),
      loadingDatabase_(loadingDatabase) {
  menus_.Item("mnu_calculate")->Click = [this] { StartCalculation(); };
  menus_.Item("mnu_calculations")->Click = [this] { CheckChangeInputData(); };
  for (int i : {0, 1}) menus_.Find("mnu_aN_write", i)->Click = [this, i] { WriteAnMenuClick(i); };
  Need<ui::CommandButton>("cmd_CRpause").Click = [this] { PauseOrContinue(); };
  Need<ui::CommandButton>("cmd_CRbreak").Click = [this] { Break(); };
  BuildFrequencyPanel();
}

QWidget* RunCommands::Find(const std::string& name) const {
  return client_->findChild<QWidget*>(QString::fromStdString(name));
}

QWidget& RunCommands::Need(const std::string& name) const {
  return ui::RequireControl(static_cast<const QObject&>(*client_), name);
}

bool RunCommands::Beep() {
  prompter_.Beep();
  return false;
}

// ---- Commands ----------------------------------------------------------------------------

void RunCommands::StartCalculation() {
  State& s = state_;
  // Busy, or a run still active (paused and waiting for Continue): one run at a time.
  if (s.ui.ready != 1 || runActive_) return static_cast<void>(Beep());
  // A history too long for the memory of the machine: refused before anything of the run is
  // hidden or prepared, with its size and the memory its analysis needs.
  const std::string tooLong =
      run::HistoryMemoryRefusal(s, run::SimulationThreadCount(), rt::AvailableMemoryBytes());
  if (!tooLong.empty()) {
    prompter_.Message(tooLong, engine::kGrowthAnalysisTitle, rt::Icon::Critical);
    return;
  }

  // An edited crack loading not yet redrawn: the display choice back to its saved copy and
  // the window redrawn.
  inputs_.RedrawChangedCrackLoading();
  // A curve of several segments is checked; a refused one stops here (the focus is then in
  // its C box).
  if (engine::GrowthLaw(s.problem.growthLaw).segmented && inputs_.CheckGrowthSegments()) {
    return;
  }

  // The last run's result displays hidden.
  s.showMode.anFileShown = false;
  for (const char* name : {"frm_analysis", "Result", "Crack_ac(1)"}) {
    Need(name).hide();
  }
  // The final box from the stored value (a typed text not yet stored is dropped).
  auto* finalBox = &Need<ui::TextBox>("Crack_aT(1)");
  if (s.problem.finalLifeMode != 0) {
    finalBox->SetText(rt::Format(s.problem.givenLife, "0.0##E+##"));
  } else {
    finalBox->SetText(rt::Format(s.display.lengthFactor * s.crack.finalCrack,
                                 s.display.lengthFormat));
  }
  // A field still being edited is tested and stored first.
  QApplication::processEvents();
  ui::FocusEvents::SettlePendingLostFocus();
  if (s.ui.ready != 1 || runActive_) return;  // a command that ran meanwhile took over
  // The input is the user's from here; what the run sets from now on is its own.
  if (savedProblem_ != nullptr) savedProblem_->RunInputSettled();

  // Every value the run derives before the engine starts (run::PrepareRun: the effective growth
  // constants, the final crack, the cycles per block), the first level kept to be put back
  // after the run.
  savedLevel_ = run::PrepareRun(s);
  // The focus back to the data box.
  Need("pic_DBox").setFocus();

  // A probabilistic run starts from "MCS Options", whose Run starts the simulation.
  if (s.problem.analysisKind == engine::analysis_kind::kProbabilistic) {
    // The panel's buttons are its own, built by the program around the main window.
    mcsOptions_->PrepareForRun();
    Need("Frm_MCS_opt").show();
    if (savedProblem_ != nullptr) savedProblem_->RunPrepared();
    return;
  }
  // A deterministic run goes straight to the engine.
  Need("Frm_MCS_opt").hide();
  runActive_ = true;
  s.run.integrator.resultsFile.path.clear();  // set again only when this run creates the file
  events_.Restart();
  TakeReachingWriteFrequency();
  StageRunOutputs();
  run::RunSimulation(s, *this, *this, run::EngineAnalysisPass(), run::SimulationThreadCount());
  SetBusyPointer(false);
  if (s.run.pauseFlag && engine::CrackGrowthPaused(s.run)) {
    // Paused: the run stays active until Continue or Break has ended it.
    runMenu_.SetBusy(true);
    return;
  }
  run::RestoreFirstLevel(s, savedLevel_);
  EndOfRun();
}

void RunCommands::RunProbabilisticSimulation() {
  State& s = state_;
  if (runActive_) return;
  runActive_ = true;
  if (savedProblem_ != nullptr) savedProblem_->RunBegins();
  events_.Restart();
  TakeReachingWriteFrequency();
  s.run.integrator.resultsFile.path.clear();  // set again only when this run creates the file
  StageRunOutputs();
  run::RunSimulation(s, *this, *this, run::EngineAnalysisPass(), run::SimulationThreadCount());
  SetBusyPointer(false);
  if (!s.run.pauseFlag) {
    run::RestoreFirstLevel(s, savedLevel_);
  }
  EndOfRun();
}

// A growth run that writes the a-N file, with no frequency the user gave, writes its rows at the
// frequency that lets them reach the end of growth, as the batch command does. The user gave
// one when it was typed into the "Write frequency" box, or when the records hold another one
// than this window last put there itself (the start-up default, or the frequency a run took).
void RunCommands::TakeReachingWriteFrequency() {
  State& s = state_;
  const bool given = frequencyTyped_ || s.run.writeFrequency != ownWriteFrequency_;
  if (given || s.run.resultsFileFlag != 1 || s.problem.target != engine::target::kCrackGrowth) {
    return;
  }
  SetBusyPointer(true);
  const std::int32_t frequency =
      run::ReachingWriteFrequency(s, run::EngineAnalysisPass(), [&s](State& probe) {
        return std::unique_ptr<engine::EngineHooks>(
            std::make_unique<FrequencyProbeHooks>(probe, s));
      });
  if (frequency > 0) s.run.writeFrequency = frequency;
  ownWriteFrequency_ = s.run.writeFrequency;
}

// The run's life stays in the data box. The a-N results file it wrote is shown only when the
// user opens it (the Open commands of both windows), never by itself.
void RunCommands::EndOfRun() {
  PlaceRunOutputs();
  runActive_ = false;
  runMenu_.SetBusy(false);
  if (savedProblem_ != nullptr) savedProblem_->RunEnded();
}

// The results file and the K-a table are written in the run's work folder: for the run, its
// staging folder. A name in the way of one of them is left to its writer, which refuses it
// before anything is written; an a-N file whose name is in the way is left to the run's own
// question (Retry or Cancel, without the file).
void RunCommands::StageRunOutputs() {
  State& s = state_;
  staged_.reset();  // (a stage that a run left without its end goes)
  anFileBegun_ = false;
  anFile_.clear();
  stagedAnFile_.clear();
  const bool probabilistic = s.problem.analysisKind == engine::analysis_kind::kProbabilistic;
  const std::string results = s.run.workFolderPrefix + simulation::kResultFileName;
  const fs::path kaTable = engine::KaTablePath(s.run);
  if ((probabilistic && !NameFree(results)) ||
      (s.problem.target == engine::target::kKaDiagram && !NameFree(kaTable.string()))) {
    return;
  }
  staged_.emplace(".kavro");
  workFolderPrefix_ = s.run.workFolderPrefix;
  resultsFile_ = results;
  stagedResults_ = staged_->Stage(results).string();
  staged_->Stage(kaTable);
  s.run.workFolderPrefix = fs::path(stagedResults_).parent_path().string() + "/";
  if (s.run.resultsFileFlag == 1 && s.problem.target == engine::target::kCrackGrowth &&
      !s.run.resultsFilePath.empty() && NameFree(s.run.resultsFilePath)) {
    anFile_ = s.run.resultsFilePath;
    stagedAnFile_ = staged_->Stage(anFile_).string();
    s.run.resultsFilePath = stagedAnFile_;
  }
}

// The end of the run: a run whose file could not be written (it said why) leaves every old
// file as it was; any other run's files are given their names together, as the run left them
// (a stopped simulation's results file sorted first, with the count of the lives it holds, as
// a finished run's evaluation sorts it). A results file that is not this run's complete one
// does not serve "Show &Last".
void RunCommands::PlaceRunOutputs() {
  if (!staged_) return;
  State& s = state_;
  const bool probabilistic = s.problem.analysisKind == engine::analysis_kind::kProbabilistic;
  const char* title = probabilistic ? simulation::kMcsTitle : engine::kGrowthErrorTitle;
  const auto discard = [&] {
    staged_->Discard();
    UnstagedNames();
    staged_.reset();
    if (probabilistic) DisableShowLastMenu();
  };
  if (s.run.failure.kind == engine::RunFailureKind::kUnwritable) return discard();
  std::error_code ec;
  // The a-N file the run began and deleted again at its end (a crack that barely grew): the
  // old one does not stay beside the new results.
  if (!anFile_.empty() && !fs::exists(stagedAnFile_, ec) &&
      (anFileBegun_ || !s.run.integrator.resultsFile.path.empty())) {
    staged_->Drop(anFile_);
  }
  // A simulation that was not evaluated (stopped by Break, or ended before its samples) left
  // its file of the finished samples in the order they ran. (A refused one keeps the header it
  // was closed with.)
  if (probabilistic && s.mcs.summaryShown == 0 &&
      s.run.failure.kind != engine::RunFailureKind::kRefused &&
      fs::is_regular_file(stagedResults_, ec)) {
    try {
      simulation::CompleteStoppedResultsFile(stagedResults_,
                                             simulation::IsFinalLifeCrackResult(s.problem));
    } catch (const rt::RuntimeError& error) {
      prompter_.Message(error.message(), title, rt::Icon::Exclamation);
      return discard();
    }
  }
  const std::optional<std::string> why = staged_->Commit();
  UnstagedNames();
  staged_.reset();
  if (why) {
    prompter_.Message(*why, title, rt::Icon::Exclamation);
    if (probabilistic) DisableShowLastMenu();
  }
}

// The records' names of the run's files back from their staged names to their own.
void RunCommands::UnstagedNames() {
  State& s = state_;
  s.run.workFolderPrefix = workFolderPrefix_;
  if (s.mcs.resultFilePath == stagedResults_) s.mcs.resultFilePath = resultsFile_;
  if (s.mcs.copyPath == stagedResults_) s.mcs.copyPath = resultsFile_;
  if (!stagedAnFile_.empty()) {
    if (s.run.resultsFilePath == stagedAnFile_) s.run.resultsFilePath = anFile_;
    if (s.run.integrator.resultsFile.path == stagedAnFile_) {
      s.run.integrator.resultsFile.path = anFile_;
    }
  }
}

void RunCommands::StopForClose(bool keepResults) {
  if (!runActive_) return;
  if (!keepResults) state_.ui.dropRunResults = true;
  closing_ = true;
  Break();
}

void RunCommands::PauseOrContinue() {
  State& s = state_;
  auto* button = &Need<ui::CommandButton>("cmd_CRpause");
  // The focus back to the data box, where Calculate put it: the clicked button goes with the
  // run display, and the focus must not pass on to an input box, whose edit the next click
  // would end (and with it the result just shown).
  Need("pic_DBox").setFocus();
  if (!s.run.pauseFlag) {
    engine::PauseCrackGrowth(s.run);
    button->SetCaption(engine::kContinueCaption);
    continueOffered_ = true;
    SetBusyPointer(false);
    return;
  }
  button->SetCaption(engine::kPauseCaption);
  continueOffered_ = false;
  const bool waiting = engine::CrackGrowthPaused(s.run);
  engine::ContinueCrackGrowth(s, *this);
  if (!waiting) return;  // a pause taken back inside the running step
  if (engine::CrackGrowthPaused(s.run)) return;  // paused again
  EndOfRun();
}

void RunCommands::Break() {
  state_.run.breakFlag = true;
  // The focus back to the data box, as for Pause and Continue.
  Need("pic_DBox").setFocus();
  if (continueOffered_) PauseOrContinue();
}

void RunCommands::CheckChangeInputData() {
  State& s = state_;
  if (s.ui.ready != 1 || runActive_) return static_cast<void>(Beep());
  inputs_.SetWindowCaption("KAVRO  -  Fatigue Life Analysis Program");
  runMenu_.ReleaseRunMenu();
  menus_.Item("mnu_aN_wrt")->SetEnabled(s.problem.target == engine::target::kCrackGrowth);
  runMenu_.EnableCheckInputData(false);
  for (const char* name : {"Result", "Crack_ac(1)", "CrackACR(0)", "CrackACR(1)"}) {
    Need(name).hide();
  }
  redraws_.DrawCrackGeometry();
  for (const char* name : {"frm_Geom", "Pic_Geom"}) Need(name).show();
  redraws_.DrawCrackGrowthRateCurve();
  Need("frm_dN").show();
  redraws_.UpdateCalculate();

  if (!run::InputComplete(s)) {
    Beep();
    prompter_.Message(run::kDataIncomplete, run::kDataIncompleteTitle, rt::Icon::Critical);
    if (s.loading.record > 0) {
      loadingDatabase_->ShowRecordForNext(s.loading.record);
    }
    ui::SetScreenMousePointer(ui::MousePointer::Default);
    return;
  }
  HideRunningDisplay();
  dataBox_.ShowDataBox();
  Need("frm_DBox").show();
  dataBox_.ShowDataBox();
  inputs_.ShowRunLoadingWindow();
}

// ---- a-N results writing -------------------------------------------------------------------

void RunCommands::BuildFrequencyPanel() {
  QWidget* panel = Find("frm_wrt_freq");
  if (panel == nullptr) return;
  if (Get<ui::Label>("Label40") == nullptr) new ui::Label(panel, "Label40", "Write frequency [cyc]:");
  auto* ok = new ui::CommandButton(panel, "cmd_wrt(0)", "O&K");
  auto* cancel = new ui::CommandButton(panel, "cmd_wrt(1)", "&Cancel");
  ok->Click = [this] { WriteFrequencyButton(0); };
  cancel->Click = [this] { WriteFrequencyButton(1); };
  auto* box = &Need<ui::TextBox>("txt_wrt");
  box->LostFocus = [this, box] {
    // A text that is not a number, or one too large for a count, is refused like a number
    // below 50. The focus stays where the user sent it.
    if (TypedWriteFrequency(box->Text())) return;
    Beep();
    prompter_.Message("Sorry, Data Incorrect!(n<50)", "Write Frequency", rt::Icon::Critical);
    box->SetText(std::to_string(state_.run.writeFrequency));
  };
}

void RunCommands::WriteAnMenuClick(int index) {
  State& s = state_;
  if (s.ui.ready != 1 || runActive_) return static_cast<void>(Beep());
  if (index == 1) {
    Need<ui::TextBox>("txt_wrt").SetText(std::to_string(s.run.writeFrequency));
    Need("frm_wrt_freq").show();
    Need("frm_wrt_freq").raise();
    Need<ui::CommandButton>("cmd_wrt(1)").SetDefault(true);
    return;
  }
  ui::MenuItem* toFile = menus_.Find("mnu_aN_write", 0);
  ui::CommonDialog& dlg = dialog_();
  dlg.Filter = "a-N Results(*.pro)|*.pro";
  dlg.Flags = ui::kOverwritePrompt;
  // The tick shows the flag (a click may already have toggled the tick itself). The dialog
  // proposes the armed file, never a name another dialog left behind.
  dlg.FileName = s.run.resultsFileFlag == 1 ? s.run.resultsFilePath : std::string();
  const std::string proposed = dlg.FileName;
  dlg.ShowSave();
  // A cancelled dialog gives back the name it was opened with.
  const std::string chosen = dlg.FileName.empty() ? proposed : dlg.FileName;
  s.run.resultsFileFlag = 1;
  toFile->SetChecked(true);
  if (!chosen.empty()) {
    s.run.resultsFilePath = chosen;
  } else {
    s.run.resultsFileFlag = 0;
    toFile->SetChecked(false);
  }
}

void RunCommands::WriteFrequencyButton(int index) {
  if (index == 0) {
    // A value the box refused does not become the frequency.
    if (const auto frequency = TypedWriteFrequency(Need<ui::TextBox>("txt_wrt").Text())) {
      state_.run.writeFrequency = *frequency;
      frequencyTyped_ = true;
    }
  }
  Need("frm_wrt_freq").hide();
}

// ---- Engine hooks ----------------------------------------------------------------------

engine::RunningDisplayUnits RunCommands::displayUnits() const {
  return {state_.display.lengthFactor, state_.display.lengthCaption, state_.display.fontFactor,
          state_.display.lengthFormat, state_.display.stressCaptionBracketed};
}

std::string RunCommands::JobSubject() const { return state_.dataBox.subject; }

std::int16_t RunCommands::LifeUnit() const { return state_.dataBox.lifeUnit; }

void RunCommands::SetLifeUnit(std::int16_t unit) { state_.dataBox.lifeUnit = unit; }

void RunCommands::ShowRunningCaption(const std::string& caption) {
  Need<ui::Label>("CRshow").SetCaption(caption);
}

void RunCommands::ShowRunningLine(const std::string& line) {
  if (runningLine_.isNull()) runningLine_ = &Need<ui::PictureBox>("pic_CRshow(0)");
  ui::PictureBox* pic = runningLine_;
  pic->Cls();
  pic->MoveTo(pic->ScaleLeft(), pic->ScaleTop());
  pic->Print(line);
}

void RunCommands::DrawGrowthProgress(float kmaxA, float kmaxB) {
  inputs::DrawGrowthProgressBar(Need<ui::PictureBox>("pic_CRshow(1)"), kmaxA, kmaxB,
                                state_.constants.kc);
}

void RunCommands::ShowResultCaption(const std::string& caption) {
  Need<ui::Label>("Result").SetCaption(caption);
  if (state_.mcs.sampleCounter == 0 && !state_.run.integrator.resultsFile.path.empty()) {
    anFileBegun_ = true;
  }
}

void RunCommands::ProcessEvents() { events_.Pump(); }

// By elapsed time: the engine yields after every cycle, far more often than the window needs
// to answer a click.
void RunCommands::Yield() {
  events_.Yield();
  // Once the program is closing, nothing the events do (the sample box of "MCS Options" taking
  // the focus clears the flag) lets the run go on.
  if (closing_) state_.run.breakFlag = true;
}

void RunCommands::Working(bool working) { SetBusyPointer(working); }

void RunCommands::SetBusyPointer(bool busy) {
  ui::SetScreenMousePointer(busy ? ui::MousePointer::Hourglass : ui::MousePointer::Default);
}

void RunCommands::ShowRunningDisplay(bool withButtons) {
  // The running display placed for the data-box picture's present size (the header keeps its
  // own size).
  QWidget* pic = &Need("pic_DBox");
  rt::LayoutModel places;
  layout::AddRunningDisplay(places, ui::PixelsToTwips(pic->width()),
                            ui::PixelsToTwips(pic->height()));
  const rt::ControlGeometry& header = places["CRshow"];
  Need("CRshow").move(ui::TwipsToPixels(header.left), ui::TwipsToPixels(header.top));
  for (const char* name : {"pic_CRshow(0)", "pic_CRshow(1)", "cmd_CRbreak", "cmd_CRpause"}) {
    const rt::ControlGeometry& g = places[name];
    Need(name).setGeometry(ui::TwipsToPixels(g.left), ui::TwipsToPixels(g.top),
                           ui::TwipsToPixels(g.width), ui::TwipsToPixels(g.height));
  }
  for (const char* name : {"CRshow", "pic_CRshow(0)", "pic_CRshow(1)"}) {
    Need(name).show();
    Need(name).raise();
  }
  for (const char* name : {"pic_CRshow(0)", "pic_CRshow(1)"}) {
    auto* p = &Need<ui::PictureBox>(name);
    p->SyncToWidgetSize();
    p->Cls();
  }
  auto* pause = &Need<ui::CommandButton>("cmd_CRpause");
  auto* brk = &Need<ui::CommandButton>("cmd_CRbreak");
  pause->SetCaption(engine::kPauseCaption);
  continueOffered_ = false;
  brk->SetCaption(engine::kBreakCaption);
  pause->setVisible(withButtons);
  brk->setVisible(withButtons);
  pause->raise();
  brk->raise();
}

void RunCommands::HideRunningDisplay() {
  for (const char* name : {"pic_CRshow(0)", "pic_CRshow(1)", "CRshow", "cmd_CRbreak",
                           "cmd_CRpause"}) {
    Need(name).hide();
  }
}

void RunCommands::ShowLifeResult(std::int16_t /*lifeUnit*/) {
  if (const std::optional<std::string> caption = inputs::LifeResultCaption(state_)) {
    ShowResultCaption(*caption);
  }
  ui::EnableControl(*menus_.Item("mnu_form"));
  ui::EnableControl(*menus_.Item("mnu_prnsum"));
  if (state_.run.outcome == 0) return;
  QWidget* result = &Need("Result");
  if (state_.problem.loadingKind == engine::loading_kind::kConstant) {
    ui::SetMousePointer(result, ui::MousePointer::Default);
    ui::SetToolTipText(result, "");
  }
  if (state_.display.tipTexts == 1) ui::SetToolTipText(result, "");
  ProcessEvents();
}

void RunCommands::ShowGrowthResult(const engine::GrowthResultView& view) {
  if (view.resultCaption) ShowResultCaption(*view.resultCaption);
  QWidget* result = &Need("Result");
  result->show();
  result->raise();
  if (view.resultsFileUnchecked) menus_.Find("mnu_aN_write", 0)->SetChecked(false);
  if (view.resultTooltipCleared) ui::SetToolTipText(result, "");
  auto* ac1 = &Need<ui::Label>("Crack_ac(1)");
  if (view.aspectRatioShown) {
    ac1->SetCaption(view.aspectRatioCaption);
    ac1->show();
  } else {
    ac1->hide();
  }
  if (view.finalBoxSet) {
    auto* box = &Need<ui::TextBox>("Crack_aT(1)");
    box->SetText(view.finalBoxText);
    const float width =
        layout::FinalCrackBoxWidth(view.finalBoxText.size(), displayUnits().fontFactor);
    box->resize(ui::TwipsToPixels(width), box->height());
  }
  // The armed a-N file served this run.
  if (state_.run.resultsFileFlag == 0) menus_.Find("mnu_aN_write", 0)->SetChecked(false);
}

void RunCommands::ShowCrackSizeResult(const engine::CrackSizeResultView& view) {
  auto* size = &Need<ui::Label>("CrackACR(0)");
  auto* value = &Need<ui::Label>("CrackACR(1)");
  if (view.captionsSet) {
    size->SetCaption(view.sizeCaption);
    value->SetCaption(view.valueCaption);
    const double frameWidth = ui::PixelsToTwips(Need("frm_DBox").width());
    value->move(ui::TwipsToPixels(frameWidth / 15) + size->width(), size->y());
  }
  size->show();
  value->show();
  ui::EnableControl(*menus_.Find("mnu_main", 4));
  ui::EnableControl(*menus_.Item("mnu_form"));
  ui::EnableControl(*menus_.Item("mnu_prnsum"));
}

void RunCommands::ClearCrackSizeCaptions() {
  Need<ui::Label>("CrackACR(0)").SetCaption("");
  Need<ui::Label>("CrackACR(1)").SetCaption("");
}

void RunCommands::ClearDataBoxPicture() {
  Need("Result").show();
  Need<ui::PictureBox>("pic_DBox").Cls();
}

void RunCommands::HideMcsOptions() {
  Need("Frm_MCS_opt").hide();
}

void RunCommands::ShowRemainingSamples(std::int32_t count) {
  Need<ui::TextBox>("No_simult").SetText(std::to_string(count));
}

// The data box's Break during a simulation: on the right of the box, below the result
// caption, for the rest of the run (the samples after the reference one show no running
// display). Its Click is the Break of every run: the flag, seen after the sample in progress.
void RunCommands::PlaceSimulationBreakButton() {
  auto* brk = &Need<ui::CommandButton>("cmd_CRbreak");
  brk->move(static_cast<int>(std::lround(0.75 * Need("pic_DBox").width())),
            static_cast<int>(std::lround(0.75 * Need("frm_DBox").height())));
  brk->SetCaption(engine::kBreakCaption);
  brk->setEnabled(true);
  brk->show();
  brk->raise();
}

void RunCommands::HideSimulationBreakButton() {
  Need("cmd_CRbreak").hide();
}

void RunCommands::DisableShowLastMenu() {
  menus_.Item(ui::ControlName("mnu_MCSres_LO", 0))->SetEnabled(false);
}

// ---- Run events ----------------------------------------------------------------------------

// Every run starts busy, without the crack sizes and the fit of the last one.
void RunCommands::Started() {
  SetBusyPointer(true);
  ClearCrackSizeCaptions();
  mcsResults_->SetFitCaption("Fit:  No Fit");
}

void RunCommands::SampleDone(std::int32_t remaining) { ShowRemainingSamples(remaining); }

// The reference result in the data box, and the simulation's Break beside it.
void RunCommands::ReferenceTaken(const run::ReferenceResult& reference) {
  if (reference.life) ClearDataBoxPicture();
  ShowResultCaption(reference.caption);
  PlaceSimulationBreakButton();
}

void RunCommands::SamplesEnded() { HideSimulationBreakButton(); }

// A run refused before its first sample: the MCS options it came from are closed, the Run
// menu set again by its rule (the pointer goes when the run returns, after its message). A
// simulation's end: its sample count back, the pointer and the ready flag back, the MCS options
// closed; one without results to show leaves "Show &Last" to the last complete run's file no
// more. (A deterministic run's end leaves the pointer to the return of the run.)
void RunCommands::Ended(run::RunEnd outcome) {
  if (outcome == run::RunEnd::kRefused) {
    HideMcsOptions();
    runMenu_.ReleaseRunMenu();
    return;
  }
  if (state_.problem.analysisKind == engine::analysis_kind::kDeterministic) return;
  ShowRemainingSamples(state_.mcs.runSampleCount);
  SetBusyPointer(false);
  runMenu_.SetBusy(false);
  HideMcsOptions();
  if (outcome != run::RunEnd::kCompleted) DisableShowLastMenu();
}

// The results page of a simulation whose evaluation found results; else "Show &Last" off: its
// file has replaced the last one, whose page would draw this file's counts.
void RunCommands::ResultsEvaluated(bool shown) {
  if (shown) {
    mcsResults_->ShowMcsResults();
  } else {
    DisableShowLastMenu();
  }
  SetBusyPointer(false);
}

void RunCommands::ShowLastLifeResult() {
  if (state_.problem.analysisKind != engine::analysis_kind::kProbabilistic) {
    engine::ShowCrackGrowthResult(state_, *this);
  } else if (simulation::IsFinalLifeCrackResult(state_.problem)) {
    ShowResultCaption(run::ReferenceCrackCaption(state_, state_.mcs.referenceCrack));
  }
}

void RunCommands::ListSifVersusCrack() {
  results_.ListSifVersusCrack();
}

}  // namespace kavro::shell
