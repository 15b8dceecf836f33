#include "tiven/shell/ui/run_commands.h"

#include <QAction>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/sample_size.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/controls.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/layout_binder.h"
#include "platform/ui/menus.h"
#include "platform/ui/picture_box.h"
#include "tiven/diagrams/damage_window.h"
#include "tiven/diagrams/loading_windows.h"
#include "tiven/diagrams/master_curve.h"
#include "tiven/diagrams/ui/quarter_windows.h"
#include "tiven/engine/control_output.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/layout/show_window_places.h"
#include "tiven/run/continue_run.h"
#include "tiven/run/prepare_run.h"
#include "tiven/run/simulation_run.h"
#include "tiven/shell/life_caption.h"
#include "tiven/shell/open_job.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/input_pictures.h"
#include "tiven/shell/ui/loading_inputs.h"
#include "tiven/shell/ui/notch_inputs.h"
#include "tiven/shell/ui/show_controls.h"
#include "tiven/state.h"

namespace tiven::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;

namespace {

// The design font of the row pictures, and the smallest the fit below goes to.
constexpr double kRowFontPoints = 9;
constexpr double kSmallestRowFontPoints = 5;
// The print position of a row: 100 twips in, 20 down.
constexpr double kRowLeft = 100;
constexpr double kRowTop = 20;

// A print line on a picture that keeps the right-most point its texts reach.
class ExtentPrintLine : public platform::draw::TargetPrintLine {
 public:
  using TargetPrintLine::TargetPrintLine;
  double Right() const { return right_; }

 protected:
  void Put(std::string_view text) override {
    TargetPrintLine::Put(text);
    right_ = std::max(right_, Target().CurrentX());
  }

 private:
  double right_ = 0;
};

// How far the widest row of `row` reaches on `picture` in its current font, under the tab
// stops of either analysis.
double WidestRowRight(ui::PictureBox& picture, engine::ScreenRow row) {
  double right = 0;
  for (const auto style : {engine::RowStyle::kStressDriven, engine::RowStyle::kStrainDriven}) {
    picture.Cls();
    picture.MoveTo(kRowLeft, kRowTop);
    ExtentPrintLine line(picture);
    if (row == engine::ScreenRow::kPoint) {
      engine::PrintScreenPointRow(line, style, engine::WidestPointRow());
    } else {
      engine::PrintScreenCycleRow(line, style, engine::WidestCycleRow());
    }
    right = std::max(right, line.Right());
  }
  picture.Cls();
  return right;
}

// The row picture's font: the design's 9 points when its widest row fits the picture's width,
// else the largest half-point size that lets it fit (the platform's fonts are not those the
// design was measured with, and the plot's share of a small screen is narrow).
void FitRowFont(ui::PictureBox& picture, engine::ScreenRow row) {
  for (double size = kRowFontPoints;; size -= 0.5) {
    picture.SetFontSize(size);
    if (size <= kSmallestRowFontPoints ||
        WidestRowRight(picture, row) <= picture.ScaleLeft() + picture.ScaleWidth()) {
      return;
    }
  }
}

}  // namespace

RunCommands::RunCommands(FormMain& form, State& state, rt::Prompter& prompter,
                         requests::Answer<requests::McsOptionsPage> mcsOptions,
                         requests::Answer<requests::SimulationRun> simulation,
                         requests::ProblemGuard& problem)
    : QObject(&form),
      form_(form),
      state_(state),
      prompter_(prompter),
      mcsOptions_(mcsOptions),
      simulation_(simulation),
      problem_(problem) {
  form_.menus().Item("mnu_calculate")->Click = [this] { StartCalculation(); };
  form_.menus().Item("mnu_calculations")->Click = [this] { ShowInputDataForCheck(); };
  // The result label lies in the data-box picture; hidden until a run has shown a life.
  QWidget& dataBox = NeedMain("pic_DBox");
  result_ = new ui::Label(&dataBox, "Result", "");
  result_->setGeometry(8, 8, dataBox.width() > 16 ? dataBox.width() - 16 : 400, 20);
  result_->hide();
}

void RunCommands::ConnectShow(FormShow& show) {
  show.ContinueButton().Click = [this] { ContinueClick(); };
  show.NextButton().Click = [this] {
    engine::NextControlOutputPage(engine::NotchRecordsOf(state_));
  };
  show.LifeLabel().MouseDown = [this](int button, int, double, double) {
    state_.ui.popupContext = 2;  // the life-unit pop-up of the analysis window
    state_.simulation.menuMode = 0;
    engine::ShowLifeUnitsPopup(engine::NotchRecordsOf(state_), static_cast<std::int16_t>(button),
                               *this);
  };
}

QWidget* RunCommands::FindKept(QWidget& root, std::map<std::string, QPointer<QWidget>>& found,
                               const std::string& name) {
  auto it = found.find(name);
  const QLatin1StringView wanted(name.data(), static_cast<qsizetype>(name.size()));
  if (it != found.end() && it->second != nullptr && it->second->objectName() == wanted) {
    for (QObject* up = it->second->parent(); up != nullptr; up = up->parent()) {
      if (up == &root) return it->second;
    }
  }
  QWidget* w = root.findChild<QWidget*>(QString::fromStdString(name));
  if (w != nullptr) {
    found[name] = w;
  } else if (it != found.end()) {
    found.erase(it);
  }
  return w;
}

QWidget& RunCommands::NeedMain(const std::string& name) const {
  QWidget* control = FindKept(form_, foundMain_, name);
  if (control == nullptr) {
    throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange,
                           ui::MissingControlText(form_, name));
  }
  return *control;
}

void RunCommands::DrawMasterCurveView() {
  FormShow& show = form_.Show();
  ShowWindowControls controls(show);
  diagrams::DrawMasterCurve(show.MasterPicture(), show.InputDataPicture(), state_, controls);
}

// ---- Commands ----------------------------------------------------------------------------

void RunCommands::ClearResultsDisplay() {
  result_->hide();
  NeedMain("frm_Dam").hide();
  if (NeedMain("frm_SN").isVisible()) NeedMain("frm_Cyc").show();
  QWidget* pic = &NeedMain("Pic_Cyc");
  ui::SetToolTipText(pic, "");
  ui::SetMousePointer(pic, ui::MousePointer::Default);
  for (const char* name : {"mnu_an_show", "mnu_an_list"}) {
    form_.Show().menus().Item(name)->SetVisible(false);
  }
}

void RunCommands::ShowInputDataForCheck() {
  State& s = state_;
  if (s.ui.ready != 1) {
    prompter_.Beep();
    return;
  }
  form_.setWindowTitle("TIVEN  -  Fatigue Life Analysis Program");
  SetBusyPointer(true);
  events_.Pump();
  for (const char* name : {"frm_data_serv", "frm_analysis"}) {
    NeedMain(name).hide();
  }
  FormShow& show = form_.Show();
  show.MasterFrame().hide();
  show.InputDataFrame().hide();
  events_.Pump();
  ui::Menus& m = form_.menus();
  form_.RunMenu().EnableCheckInput(false);
  for (const char* name : {"mnu_form", "mnu_result"}) m.Item(name)->SetEnabled(false);
  ClearResultsDisplay();
  HideScreenControlOutput();
  // Control output steps through one analysis: a deterministic single case only.
  m.Item("mnu_CO")->SetEnabled(s.problem.caseKind != engine::case_kind::kMasterCurve &&
                               s.problem.runKind != engine::run_kind::kProbabilistic);
  form_.Panels().inputPictures->DrawInputWindows();
  for (const char* name : {"frm_DBox", "frm_SN", "frm_Cyc"}) {
    NeedMain(name).show();
  }
  form_.UpdateCalculate();
  events_.Pump();
  // The loading window of the loading kind alone: a job opened over another kind leaves no
  // window of the loading it replaced on show.
  const bool history = s.problem.loadingKind == engine::loading_kind::kHistory;
  const std::string loadingWindow = history ? "frm_Hist" : "frm_Spectr";
  for (const char* name : {"frm_Hist", "frm_Spectr", "frm_Distr"}) {
    NeedMain(name).setVisible(name == loadingWindow);
  }
  const bool master = s.problem.caseKind == engine::case_kind::kMasterCurve;
  auto& l = s.loading;
  // The load-level range of a master curve: the larger magnitude where the sweep starts;
  // limits that coincide leave the focus in their box.
  SettleMasterCurveLoadRange(s);
  if (master && s.problem.variedParameter == engine::varied_parameter::kLoadLevel) {
    if (history) {
      for (const char* name : {"SHscal(0)", "SHscal(1)", "SHscalt(0)", "SHscalt(1)"}) {
        NeedMain(name).show();
      }
      form_.Panels().loadingInputs->RefreshHistoryScalingCaption();
      if (l.scaleMin == l.scaleMax) {
        SetBusyPointer(false);
        return;
      }
    } else {
      if (l.rangeMin == l.rangeMax) {
        if (NeedMain("frm_Spectr").isVisible()) {
          form_.Panels().loadingInputs->FocusSpectrumRangeInput(0);
        } else {
          form_.Panels().loadingInputs->FocusDistributionRangeInput(0);
        }
        SetBusyPointer(false);
        return;
      }
    }
  }
  // The focus back to the data box.
  NeedMain("pic_DBox").setFocus();
  // Kt or Sr limits that coincide: the focus into the box of the upper limit.
  if (master && s.problem.variedParameter == engine::varied_parameter::kStressConcentration &&
      s.notch.ktMin == s.notch.ktMax) {
    form_.Panels().notchInputs->FocusKtInput(0);
  } else if (master && s.problem.variedParameter == engine::varied_parameter::kResidualStress &&
             s.notch.residualStress == s.notch.residualStressMin) {
    form_.Panels().notchInputs->FocusResidualStressInput(1);
  }
  SetBusyPointer(false);
}

void RunCommands::StartCalculation() {
  State& s = state_;
  // Busy, or a run whose window still waits for "&Continue": one run at a time.
  if (s.ui.ready != 1 || runActive_) {
    prompter_.Beep();
    return;
  }
  // A history too long for the memory of the machine: refused before anything of the run is
  // shown or prepared, with its size and the memory its analysis needs.
  const std::string tooLong = run::HistoryMemoryRefusal(
      s, run::SimulationThreadCount(), rt::AvailableMemoryBytes());
  if (!tooLong.empty()) {
    prompter_.Message(tooLong, run::kHistoryMemoryTitle, rt::Icon::Critical);
    return;
  }
  if (!RunInputAccepted()) return;
  // The input is the user's up to here; what the run sets from now on is its own.
  rt::SavedProblem* saved = problem_.SavedJob();
  if (saved != nullptr) saved->RunInputSettled();
  // Every value the run derives before the engine starts: Kt, range and scaling at their
  // largest, the first level kept, the cycles per block, the nominal values of a single run.
  run::PrepareRun(s);
  ShowRunWindows();
  if (s.problem.runKind != engine::run_kind::kDeterministic) {
    // The simulation starts from the "MCS Options" frame.
    SetBusyPointer(false);
    form_.RunMenu().MarkBusy();
    NeedMain("pic_DBox").setFocus();
    // The panel opens with the simulation's options ticked, which writes their tags in its own
    // form ("SSA" for the job's "/SSA", say): that is the preparation's, and what the user
    // changes from here on is the user's.
    mcsOptions_->OpenMcsOptions();
    if (saved != nullptr) saved->RunPrepared();
    return;
  }
  RunAnalysis();
  ShowAnalysisEnd(saved);
}

bool RunCommands::RunInputAccepted() {
  State& s = state_;
  // The panels of the main window hidden.
  for (const char* name : {"frm_data_serv", "frm_analysis"}) {
    NeedMain(name).hide();
  }
  ui::CommandButton* cont = &form_.Show().ContinueButton();
  // A master curve over the load level of a spectrum or constant amplitude: the spectrum
  // window is drawn again, which also sets the range/amplitude option the yield test uses.
  const bool master = s.problem.caseKind == engine::case_kind::kMasterCurve;
  const std::int16_t kind = s.problem.loadingKind;
  if (master && s.problem.variedParameter == engine::varied_parameter::kLoadLevel &&
      (kind == engine::loading_kind::kSpectrum || kind == engine::loading_kind::kConstant)) {
    auto& spectrum = ui::RequireControl<ui::PictureBox>(form_, "Pic_Spectr");
    diagrams::ui::MainWindowControls controls(form_);
    diagrams::DrawLoadingSpectrumStrain(spectrum, s, controls, s.loading.record);
    s.loading.rangeAmplitudeCode = s.loading.rangeCode;
  }
  // Finish shown only when the control output goes to the screen.
  if (s.ui.controlOutputDestination == engine::control_output::kScreen) {
    cont->SetCaption("&Finish");
    cont->show();
  } else {
    cont->hide();
  }
  // The range of a master curve must be usable, and a nominal loading beyond the yield
  // strength accepted.
  if (master && !MasterCurveRangeUsable()) return false;
  return s.problem.analysisLevel != engine::analysis_level::kNominal || GrossYieldAccepted();
}

void RunCommands::ShowRunWindows() {
  State& s = state_;
  FormShow& show = form_.Show();
  ui::CommandButton* cont = &show.ContinueButton();
  s.ui.secondaryMode = 0;
  // The run holds the Run menu until its life is shown or its window closes.
  form_.RunMenu().HoldRun();
  ClearResultsDisplay();
  // The secondary window's summary belongs to the results this run replaces (a master curve
  // left it on); the run's end enables it again.
  ui::DisableControl(*show.menus().Item("mnu_prt_res"));
  NeedMain("frm_CO").hide();
  show.WaitLabel().SetBackStyle(0);
  SetBusyPointer(s.ui.controlOutputDestination != engine::control_output::kScreen);
  events_.Pump();
  show.LifeLabel().hide();
  show.setGeometry(form_.geometry());
  show.menus().Item("mnu_return")->SetVisible(false);
  // The analysis shows its own frames only: the frames of the test-data view and of the
  // results page stay hidden behind it.
  show.ShowPage(FormShow::Page::kAnalysis);
  s.simulation.status = 0;
  cont->show();
  cont->SetDefault(true);
}

void RunCommands::RunAnalysis() {
  FormShow& show = form_.Show();
  runActive_ = true;
  closedDuringAnalysis_ = false;
  events_.Restart();
  analysing_ = true;
  engine::RunNotchAnalysis(engine::NotchRecordsOf(state_), show.MasterPicture(),
                           show.InputDataPicture(), ControlOutputLine(), *this);
  analysing_ = false;
}

void RunCommands::ShowAnalysisEnd(rt::SavedProblem* saved) {
  State& s = state_;
  FormShow& show = form_.Show();
  ui::CommandButton* cont = &show.ContinueButton();
  // A run that stopped before its last cycle row leaves the printed document open: it ends
  // with the run.
  EndPrintedDocument();
  CloseControlOutputFile();
  coPrinterLine_.reset();
  coPrinter_.reset();
  coFile_.reset();
  cont->SetCaption("&Continue");
  show.NextButton().hide();
  cont->show();
  cont->SetDefault(true);
  s.ui.controlOutputDestination = engine::control_output::kNone;
  form_.RunMenu().MarkReady();
  ui::SetMousePointer(&show, ui::MousePointer::Default);
  HideWaitLabel();
  ui::RequireControl<ui::PictureBox>(form_, "pic_DBox").Cls();
  if (closedDuringAnalysis_) {
    // The window was closed while the analysis ran: the run ends here, without its life,
    // and the main window the close brought back stays.
    closedDuringAnalysis_ = false;
    runActive_ = false;
    if (saved != nullptr) saved->RunEnded();
    return;
  }
  show.show();
  form_.hide();
}

void RunCommands::EndWaitingRun() {
  if (!runActive_) return;
  // A sweep of "&Continue" ends the run itself when it has run.
  if (continuing_) return;
  if (!analysing_) {
    // The run waited for "&Continue": it ends without its life, as a new Calculate would
    // replace it.
    runActive_ = false;
    RunOver();
    return;
  }
  // The analysis still runs (or waits for "&Next"): it goes on to its end without output,
  // and the run ends with it.
  closedDuringAnalysis_ = true;
  HideScreenControlOutput();
  SetControlOutputDestination(engine::control_output::kNone);
  state_.run.stepFlag = true;
}

void RunCommands::FocusControl(const std::string& name) {
  NeedMain(name).setFocus(Qt::OtherFocusReason);
}

bool RunCommands::MasterCurveRangeUsable() {
  State& s = state_;
  std::optional<std::pair<double, double>> shownScale;
  if (s.problem.variedParameter == engine::varied_parameter::kLoadLevel &&
      s.problem.loadingKind == engine::loading_kind::kHistory) {
    auto boxValue = [this](const char* name) {
      return rt::ReadTypedNumber(ui::RequireControl<ui::TextBox>(form_, name).Text()).value;
    };
    shownScale = std::pair<double, double>{boxValue("SHscalt(1)"), boxValue("SHscalt(0)")};
  }
  run::RangeRefusal refusal = run::MasterCurveRangeRefusal(s, shownScale);
  if (!refusal.refused()) return true;
  if (refusal.focus == "SSmaxt(0)") {
    if (!NeedMain("frm_Spectr").isVisible()) refusal.focus = "DTSmaxt(1)";
  }
  // Refused: the cyclic-curve window back, the message, the focus to the box.
  NeedMain("frm_Dam").hide();
  NeedMain("frm_Cyc").show();
  prompter_.Message("Sorry, Data Incorrect!  " + refusal.condition, refusal.title,
                    rt::Icon::Critical);
  FocusControl(refusal.focus);
  return false;
}

bool RunCommands::GrossYieldAccepted() {
  State& s = state_;
  const bool history = s.problem.loadingKind == engine::loading_kind::kHistory;
  if (!run::GrossYieldDue(s)) return true;
  const rt::Answer answer = prompter_.Ask(run::kGrossYieldQuestion);
  if (answer == rt::Answer::Ok) return true;
  NeedMain("frm_Dam").hide();
  NeedMain("frm_Cyc").show();
  if (history) {
    form_.Panels().loadingInputs->RefreshHistoryScalingCaption();
  } else {
    if (NeedMain("frm_Spectr").isVisible()) {
      form_.Panels().loadingInputs->FocusSpectrumRangeInput(0);
    } else {
      form_.Panels().loadingInputs->FocusDistributionRangeInput(1);
    }
  }
  return false;
}

void RunCommands::ContinueClick() {
  continuing_ = true;
  const run::SecondPhase secondPhase{[this] { simulation_->RunSimulation(); }};
  const engine::ContinueOutcome outcome =
      run::ContinueRun(state_, form_.Show().MasterPicture(), *this, *this, secondPhase);
  continuing_ = false;
  // A resumed simulation has ended (complete or stopped) when the call returns.
  if (outcome == engine::ContinueOutcome::kLifeShown ||
      outcome == engine::ContinueOutcome::kMasterCurveSwept ||
      outcome == engine::ContinueOutcome::kSimulationDue) {
    runActive_ = false;
    RunOver();
  }
}

void RunCommands::RunOver() {
  if (rt::SavedProblem* saved = problem_.SavedJob()) saved->RunEnded();
}

void RunCommands::StopForClose(bool keepResults) {
  simulation::NotchSimulationState& sim = state_.simulation;
  if (!sim.resultsWriter) return;  // no simulation has its file open
  // As "&Break": the run ends after the sample in progress.
  closing_ = true;
  state_.run.stopFlag = -1;
  // The unfinished file goes (the last one stays); a run between its phases has only To, and
  // its file is never committed.
  const bool betweenPhases = sim.sampleCounter == 1 && !continuing_;
  if (!keepResults || betweenPhases) sim.resultsWriter.reset();
}

// ---- NotchHooks --------------------------------------------------------------------------

void RunCommands::Yield() {
  events_.Yield();
  // Once the program is closing, nothing the events do (a box of "MCS Options" taking the
  // focus clears the flag) lets the run go on.
  if (closing_) state_.run.stopFlag = -1;
}

std::int16_t RunCommands::ControlOutputDestination() const {
  return state_.ui.controlOutputDestination;
}

void RunCommands::SetControlOutputDestination(std::int16_t destination) {
  state_.ui.controlOutputDestination = destination;
}

engine::ControlOutputUnits RunCommands::displayUnits() const {
  engine::ControlOutputUnits units;
  units.stressFactor = state_.display.stressFactor;
  return units;
}

void RunCommands::SetControlOutputFile(std::unique_ptr<rt::TextFileWriter> file) {
  coFile_ = std::move(file);
}

void RunCommands::SetControlOutputPrinter(std::unique_ptr<ui::PrinterTarget> printer) {
  coPrinter_ = std::move(printer);
  coPrinterLine_ =
      coPrinter_ ? std::make_unique<platform::draw::TargetPrintLine>(*coPrinter_) : nullptr;
}

rt::PrintLine* RunCommands::ControlOutputLine() {
  switch (state_.ui.controlOutputDestination) {
    case engine::control_output::kPrinter:
      return coPrinterLine_.get();
    case engine::control_output::kFile:
      return coFile_.get();
    default:
      return nullptr;
  }
}

// The document stays with the run until it returns: the analysis keeps writing through its
// line until then.
void RunCommands::EndPrintedDocument() {
  if (!coPrinter_ || !coPrinter_->DocumentOpen()) return;
  if (!coPrinter_->EndDoc()) {
    prompter_.Message(coPrinter_->LastError(), "Printing Control Output", rt::Icon::Exclamation);
    return;
  }
  platform::ui::TellWrittenFile(*coPrinter_, prompter_, "Printing Control Output");
}

void RunCommands::CloseControlOutputFile() {
  if (!coFile_) return;
  try {
    coFile_->Close();
  } catch (const rt::RuntimeError& error) {
    prompter_.Message(error.message(), "Printing Control Output", rt::Icon::Exclamation);
  }
}

// The control-output band at the window factors, its two columns across the plot: each 0.498
// of its width, the right one from 0.502 of it, so that they follow the plot at every window
// size; each row picture's font fitted to its widest row, and the captions above it in the
// same size.
void RunCommands::LayoutControlOutputBand() {
  FormShow& show = form_.Show();
  const double fx = state_.display.horizontalFactor, fy = state_.display.verticalFactor;
  const int plotWidth = show.MasterPicture().width();
  const int width = static_cast<int>(0.498 * plotWidth);
  const int rightLeft = static_cast<int>(0.502 * plotWidth);
  for (int column = 0; column < 2; ++column) {
    const int left = column == 0 ? 0 : rightLeft;
    ui::PictureBox* picture = &show.ControlOutputRow(column);
    ui::ApplyGeometry(picture, layout::ControlOutputRowPlace(column, fx, fy));
    picture->setGeometry(left, picture->y(), width, picture->height());
    picture->SyncToWidgetSize();
    FitRowFont(*picture, column == 0 ? engine::ScreenRow::kPoint : engine::ScreenRow::kCycle);
    for (int i = 2 * column; i < 2 * column + 2; ++i) {
      ui::Label* label = &show.ControlOutputCaption(i);
      ui::ApplyGeometry(label, layout::ControlOutputCaptionPlace(i, fx, fy));
      label->setGeometry(left, label->y(), width, label->height());
      ui::SetFont(label, "Microsoft Sans Serif", picture->GetFont().size, false);
    }
  }
}

rt::PrintLine& RunCommands::BeginScreenRow(engine::ScreenRow row) {
  ui::PictureBox* picture =
      &form_.Show().ControlOutputRow(row == engine::ScreenRow::kPoint ? 0 : 1);
  picture->Cls();
  picture->MoveTo(kRowLeft, kRowTop);
  screenRow_ = std::make_unique<platform::draw::TargetPrintLine>(*picture);
  return *screenRow_;
}

// The engine's hooks on the run's own buttons and labels of the analysis view.
void RunCommands::SetContinueEnabled(bool enabled) {
  form_.Show().ContinueButton().setEnabled(enabled);
}

void RunCommands::HideNextButton() { form_.Show().NextButton().hide(); }

void RunCommands::ShowScreenControlOutput(const engine::ControlOutputCaptions& captions) {
  LayoutControlOutputBand();
  FormShow& show = form_.Show();
  show.show();
  form_.hide();
  show.ShowPage(FormShow::Page::kAnalysis);
  for (int i = 0; i < 4; ++i) {
    ui::Label& label = show.ControlOutputCaption(i);
    label.SetCaption(captions[i]);
    label.show();
    label.raise();
  }
  for (QWidget* w : {static_cast<QWidget*>(&show.ControlOutputRow(0)),
                     static_cast<QWidget*>(&show.ControlOutputRow(1)),
                     static_cast<QWidget*>(&show.NextButton())}) {
    w->show();
    w->raise();
  }
  events_.Pump();
}

void RunCommands::HideScreenControlOutput() {
  FormShow& show = form_.Show();
  for (int i = 0; i < 4; ++i) show.ControlOutputCaption(i).hide();
  for (int column = 0; column < 2; ++column) show.ControlOutputRow(column).hide();
  show.NextButton().hide();
}

// The life units of the master-curve view in the secondary window's pop-up pop_rand; a chosen
// unit redraws the master curve of a deterministic problem in it.
void RunCommands::PopUpLifeUnits(const engine::LifeUnitsMenu& menu) {
  FormShow& show = form_.Show();
  ui::Menus& m = show.menus();
  ui::MenuItem* pop = m.Find("pop_rand");
  if (pop == nullptr) {
    pop = m.Add("pop_rand", "pop_rand");
    pop->SetVisible(false);
    for (int i = 0; i < 3; ++i) m.Add("pop_dispR", i, "", pop);
  }
  int chosen = -1;
  QObject context;
  for (int i = 0; i < 3; ++i) {
    ui::MenuItem* item = m.Find("pop_dispR", i);
    item->SetCaption(menu.captions[i]);
    item->SetChecked(menu.checked[i]);
    item->SetVisible(menu.visible[i]);
    QObject::connect(item->action(), &QAction::triggered, &context, [&chosen, i] { chosen = i; });
  }
  ui::Menus::PopupMenu(pop);
  if (chosen < 0 || state_.problem.runKind != engine::run_kind::kDeterministic) return;
  state_.result.lifeUnit = static_cast<std::int16_t>(chosen + 1);
  DrawMasterCurveView();
}

void RunCommands::ShowWaitLabel(const engine::WaitLabelPlacement& placement) {
  ui::Label* wait = &form_.Show().WaitLabel();
  if (placement.opaqueMagenta) {
    ui::SetBackColor(wait, 0xFF00FF);
    wait->SetBackStyle(1);
  }
  wait->show();
  wait->raise();
}

void RunCommands::SetBusyPointer(bool busy) {
  ui::SetMousePointer(&form_, busy ? ui::MousePointer::Hourglass : ui::MousePointer::Default);
}

void RunCommands::SetPrintScreenEnabled(bool enabled) {
  form_.Show().menus().Item("mnu_prt")->SetEnabled(enabled);
}

void RunCommands::SetContinueVisible(bool visible) {
  form_.Show().ContinueButton().setVisible(visible);
}

void RunCommands::HideWaitLabel() {
  form_.Show().WaitLabel().hide();
}

// Deliberately empty: Calculate shows the analysis window itself when the pass has ended
// (ShowAnalysisEnd); the fatigue-strength message comes up over the main window, still shown.
void RunCommands::ShowAnalysisWindow() {}

// Deliberately empty: ShowRunWindows gives the wait label its transparent back style at the
// start of every run, and ShowAnalysisEnd hides the label.
void RunCommands::ClearWaitLabelBackground() {}

// Deliberately empty: the windows draw the local states on the analysis plot as the pass goes;
// only the Python notch solve reads them point by point.
void RunCommands::PointReached(std::int32_t, double, double) {}

// Deliberately none: the windows draw no wait box on pic_DBox (the pointer shows the wait), and
// ShowAnalysisEnd clears pic_DBox after the pass.
platform::draw::DrawTarget* RunCommands::DataBoxPicture() { return nullptr; }

// ---- run::RunEvents ---------------------------------------------------------------------

// The step-through output stopped: the rows put away, the hourglass, the wait label on its
// magenta back, "&Continue" hidden while the analysis runs on.
void RunCommands::OutputStopped(const engine::WaitLabelPlacement& wait) {
  HideScreenControlOutput();
  SetBusyPointer(true);
  ShowWaitLabel(wait);
  SetContinueVisible(false);
}

void RunCommands::SecondPhaseDue() { simulation_->ReturnForSimulation(); }

// The master-curve labels of the main window belong to the loading windows, which show or hide
// them each time they are drawn (ShowInputDataForCheck, the spectrum diagram): "&Continue"
// leaves them.
void RunCommands::Started(const run::ContinueStarted& started) {
  HideScreenControlOutput();
  if (!started.masterCurve) return;
  ShowWaitLabel(started.wait);
  // Calculate may not start another run over the sweep.
  form_.RunMenu().HoldRun();
}

void RunCommands::PointDone(int, int) {
  SetBusyPointer(true);
  Yield();
}

void RunCommands::Ended(const run::ContinueEnded& ended) {
  if (ended.outcome == engine::ContinueOutcome::kRefused) {
    prompter_.Beep();
    return;
  }
  SetBusyPointer(false);
  HideWaitLabel();
  ShowFatigueLife(ended.lifeUnit);
  ShowPrintSummary();
  if (ended.outcome == engine::ContinueOutcome::kMasterCurveSwept) {
    ShowBackMenu();
  } else {
    ReturnToMainWindow();
  }
}

void RunCommands::ShowFatigueLife(std::int16_t) {
  State& s = state_;
  ui::Menus& m = form_.menus();
  m.Item("mnu_sett")->SetEnabled(true);
  form_.RunMenu().ReleaseRun();
  m.Item("mnu_analysis")->SetEnabled(true);
  // The life in each unit (cycles, blocks, hours), which the reports read.
  run::TakeFatigueLife(s);
  if (s.problem.caseKind == engine::case_kind::kMasterCurve) {
    FormShow& show = form_.Show();
    show.menus().Item("mnu_prt1")->SetCaption("&Results");
    DrawMasterCurveView();
    show.ShowPage(FormShow::Page::kMasterCurve);
    form_.HoldCalculate();
    form_.RunMenu().EnableCheckInput(true);
    QWidget* life = &show.LifeLabel();
    const bool units = s.problem.loadingKind == engine::loading_kind::kHistory ||
                       s.problem.loadingKind == engine::loading_kind::kSpectrum;
    ui::SetMousePointer(life, units ? ui::MousePointer::Cross : ui::MousePointer::Default);
    ui::SetToolTipText(life, TipText(s.display, units ? "Right click to change units" : ""));
    SetBusyPointer(false);
    return;
  }
  ui::Label* result = result_;
  if (s.result.infiniteFlag != 1) {
    // The cyclic-curve picture's right-click menu now offers the damage displays.
    QWidget* cyc = &NeedMain("Pic_Cyc");
    ui::SetToolTipText(cyc, TipText(s.display, "Right click to change the display"));
    ui::SetMousePointer(cyc, ui::MousePointer::Cross);
    ui::SetToolTipText(result, "");
    // Hidden tip texts also take the hint off the modified strain-life curve switch.
    if (s.display.tipTextChoice == 1) {
      ui::SetToolTipText(&NeedMain("End_limit_mod"), "");
    }
    // A damage window on show takes the new run's damage.
    if (NeedMain("frm_Dam").isVisible()) {
      diagrams::ui::MainWindowControls controls(form_);
      diagrams::DrawDamageChart(ui::RequireControl<ui::PictureBox>(form_, "Pic_Dam"), s,
                                controls);
    }
  }
  // Across the foot of the data box, below its input rows (placed here: the box is laid out
  // after the label was made).
  const QWidget* box = result->parentWidget();
  result->setGeometry(8, box->height() - 28, box->width() - 16, 20);
  result->SetCaption(FatigueLifeCaption(s));
  result->show();
  result->raise();
  for (const char* name : {"mnu_result", "mnu_form"}) m.Item(name)->SetEnabled(true);
  SetBusyPointer(false);
}

// The plot on the left two thirds of the window, the input panel on the right third, so that
// the panel drawn next takes its own rectangle.
void RunCommands::PrepareAnalysisWindow() {
  FormShow& show = form_.Show();
  ui::Frame* plotFrame = &show.MasterFrame();
  ui::Frame* panelFrame = &show.InputDataFrame();
  // The window's own size: its client area is laid out only once the window is shown.
  const QWidget* window = &show;
  const int w = window->width(), h = window->height() - 30;
  const int margin = 8, top = 40, bottom = 50;
  const int plotWidth = (w - 3 * margin) * 2 / 3;
  plotFrame->setGeometry(margin, top, plotWidth, h - top - bottom);
  panelFrame->setGeometry(2 * margin + plotWidth, top, w - 3 * margin - plotWidth,
                          h - top - bottom);
  const struct {
    ui::Frame* frame;
    ui::PictureBox* picture;
  } views[] = {{plotFrame, &show.MasterPicture()}, {panelFrame, &show.InputDataPicture()}};
  for (const auto& v : views) {
    v.picture->setGeometry(margin, 20, v.frame->width() - 2 * margin, v.frame->height() - 28);
  }
  // "&Next" and "&Continue" at the top right of the plot, above its picture.
  show.ContinueButton().setGeometry(plotFrame->width() - 110, 0, 100, 20);
  show.NextButton().setGeometry(plotFrame->width() - 220, 0, 100, 20);
  plotFrame->SetCaption("Local Stress-Strain");
}

void RunCommands::ReturnToMainWindow() {
  form_.Show().hide();
  form_.show();
  NeedMain("pic_DBox").setFocus();
}

void RunCommands::ShowBackMenu() {
  form_.Show().menus().Item("mnu_return")->SetVisible(true);
}

// The summary of the run from the secondary window: after a master curve the window stays up
// with the curve, and its Print Summary writes the table of parameter values and lives. A
// deterministic problem hid the item when the options were committed, so it is shown again.
void RunCommands::ShowPrintSummary() {
  ui::MenuItem* summary = form_.Show().menus().Item("mnu_prt_res");
  summary->SetVisible(true);
  ui::EnableControl(*summary);
}

}  // namespace tiven::shell
