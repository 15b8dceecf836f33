// The records first: their field names must not meet the keywords that Qt defines as macros.
#include "tiven/state.h"
#include "tiven/shell/ui/run_commands.h"

#include <QWidget>

#include "platform/runtime/rounding.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/picture_box.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/shell/life_caption.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"

namespace tiven::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;

RunCommands::RunCommands(FormMain& form, State& state, rt::Prompter& prompter)
    : QObject(&form), form_(form), state_(state), prompter_(prompter) {
  form_.menus().Item("mnu_calculate")->Click = [this] { StartCalculation(); };
  form_.menus().Item("mnu_calculations")->Click = [this] { ShowInputDataForCheck(); };
  form_.checkChangeInputData = [this] { ShowInputDataForCheck(); };
  // The result label lies in the data-box picture; hidden until a run has shown a life.
  if (FindMain("Result") == nullptr) {
    if (QWidget* dataBox = FindMain("pic_DBox")) {
      auto* result = new ui::Label(dataBox, "Result", "");
      result->setGeometry(8, 8, dataBox->width() > 16 ? dataBox->width() - 16 : 400, 20);
      result->hide();
    }
  }
}

QWidget* RunCommands::FindMain(const std::string& name) const {
  return form_.findChild<QWidget*>(QString::fromStdString(name));
}

QWidget* RunCommands::FindShow(const std::string& name) const {
  return form_.Show().findChild<QWidget*>(QString::fromStdString(name));
}

// The run's own controls of the secondary window: "&Continue", "&Next", the "Please wait ..."
// label and the "Fatigue Life" label, made once on the analysis frame.
void RunCommands::EnsureShowControls() {
  if (FindShow("Cmd_Cont") != nullptr) return;
  QWidget* frame = FindShow("frm_master");
  auto* cont = new ui::CommandButton(frame, "Cmd_Cont", "&Continue");
  cont->setGeometry(frame->width() - 120, 8, 100, 24);
  cont->Click = [this] { ContinueClick(); };
  auto* next = new ui::CommandButton(frame, "cmd_CO", "&Next");
  next->setGeometry(frame->width() - 230, 8, 100, 24);
  next->Click = [this] { engine::NextControlOutputPage(state_); };
  next->hide();
  auto* wait = new ui::Label(frame, "wait", "Please wait ...");
  wait->setGeometry(frame->width() / 2 - 60, 8, 120, 20);
  wait->hide();
  auto* life = new ui::Label(frame, "Lifelab(0)", "Fatigue Life");
  life->setGeometry(8, 8, 200, 20);
  life->hide();
}

// ---- Commands ----------------------------------------------------------------------------

void RunCommands::ClearResultsDisplay() {
  if (QWidget* result = FindMain("Result")) result->hide();
  if (QWidget* damage = FindMain("frm_Dam")) damage->hide();
  QWidget* sn = FindMain("frm_SN");
  if (sn != nullptr && sn->isVisible()) {
    if (QWidget* cyc = FindMain("frm_Cyc")) cyc->show();
  }
  if (QWidget* pic = FindMain("Pic_Cyc")) {
    ui::SetToolTipText(pic, "");
    ui::SetMousePointer(pic, ui::MousePointer::Default);
  }
  for (const char* name : {"mnu_an_show", "mnu_an_list"}) {
    if (ui::MenuItem* item = form_.Show().menus().Find(name)) item->SetVisible(false);
  }
}

void RunCommands::ShowInputDataForCheck() {
  State& s = state_;
  if (s.ui.ready != 1) {
    if (s.ui.beep == 1) prompter_.Beep();
    return;
  }
  form_.setWindowTitle("TIVEN  -  Fatigue Life Analysis Program");
  SetBusyPointer(true);
  events_.Pump();
  for (const char* name : {"frm_data_serv", "frm_analysis"}) {
    if (QWidget* w = FindMain(name)) w->hide();
  }
  for (const char* name : {"frm_master", "frm_master1"}) {
    if (QWidget* w = FindShow(name)) w->hide();
  }
  events_.Pump();
  ui::Menus& m = form_.menus();
  m.Item("mnu_calculate")->SetEnabled(true);
  for (const char* name : {"mnu_calculations", "mnu_form", "mnu_result"}) {
    m.Item(name)->SetEnabled(false);
  }
  ClearResultsDisplay();
  for (const char* name : {"lab_CO(0)", "lab_CO(1)", "lab_CO(2)", "lab_CO(3)", "pic_CO_0",
                           "pic_CO_1", "cmd_CO"}) {
    if (QWidget* w = FindShow(name)) w->hide();
  }
  // Control output steps through one analysis: a deterministic single case only.
  m.Item("mnu_CO")->SetEnabled(s.problem.caseKind != engine::case_kind::kMasterCurve &&
                               s.problem.runKind != engine::run_kind::kProbabilistic);
  if (drawInputWindows) drawInputWindows();
  for (const char* name : {"frm_DBox", "frm_SN", "frm_Cyc"}) {
    if (QWidget* w = FindMain(name)) w->show();
  }
  events_.Pump();
  const bool history = s.problem.loadingKind == engine::loading_kind::kHistory;
  if (QWidget* w = FindMain(history ? "frm_Hist" : "frm_Spectr")) w->show();
  if (QWidget* dataBox = FindMain("pic_DBox")) dataBox->setFocus();
  SetBusyPointer(false);
}

void RunCommands::StartCalculation() {
  State& s = state_;
  // 1. Busy, or a run whose window still waits for "&Continue": one run at a time.
  if (s.ui.ready != 1 || runActive_) {
    if (s.ui.beep == 1) prompter_.Beep();
    return;
  }
  // 2.
  for (const char* name : {"frm_data_serv", "frm_analysis"}) {
    if (QWidget* w = FindMain(name)) w->hide();
  }
  FormShow& show = form_.Show();
  EnsureShowControls();
  auto* cont = show.findChild<ui::CommandButton*>("Cmd_Cont");
  // 4.
  if (destination_ == engine::control_output::kScreen) {
    cont->SetCaption("&Finish");
    cont->show();
  } else {
    cont->hide();
  }
  // 7. Preparation.
  s.ui.secondaryMode = 0;
  form_.menus().Item("mnu_Run")->SetEnabled(false);
  ClearResultsDisplay();
  if (QWidget* co = FindMain("frm_CO")) co->hide();
  if (auto* wait = show.findChild<ui::Label*>("wait")) wait->SetBackStyle(0);
  s.table.tableScale = 1.0f;
  s.notch.kt = s.notch.ktMax;
  s.loading.range = s.loading.rangeMax;
  s.loading.scale = s.loading.scaleMax;
  s.simulation.sampleCounter = 0;
  s.sequence.firstLevelCycles = s.loading.levelCycles[1];
  s.sequence.firstLevelValue = s.loading.levelValues[1];
  const int r = s.loading.record;
  const bool haveRecord = r >= 1 && r <= kavro::loading::kMaxRecords;
  switch (s.problem.loadingKind) {
    case engine::loading_kind::kHistory:
      s.result.cyclesPerBlock = static_cast<std::int32_t>(rt::RoundHalfEven(
          haveRecord ? (s.loadingDatabase.historyPoints[r] - 1) / 2.0 : 0.0));
      break;
    case engine::loading_kind::kSpectrum:
      s.result.cyclesPerBlock = static_cast<std::int32_t>(
          rt::RoundHalfEven(haveRecord ? s.loadingDatabase.volume[r] : 0));
      s.loading.levelCount = static_cast<std::int16_t>(
          rt::RoundHalfEven(haveRecord ? s.loadingDatabase.levelCount[r] : 0.0f));
      break;
    default:
      s.result.cyclesPerBlock = 1;
      s.loading.levelCycles[1] = 1;
      s.loading.levelCount = 1;
      break;
  }
  SetBusyPointer(destination_ != engine::control_output::kScreen);
  events_.Pump();
  if (auto* life = show.findChild<QWidget*>("Lifelab(0)")) life->hide();
  show.setGeometry(form_.geometry());
  if (ui::MenuItem* back = show.menus().Find("mnu_return")) back->SetVisible(false);
  for (const char* name : {"frm_master", "frm_master1", "pic_master"}) {
    if (QWidget* w = show.findChild<QWidget*>(name)) w->show();
  }
  if (QWidget* diag2 = show.findChild<QWidget*>("frm_diag2")) diag2->hide();
  s.simulation.status = 0;
  cont->show();
  cont->SetDefault(true);

  if (s.problem.runKind != engine::run_kind::kDeterministic) {
    // 9. The simulation starts from the "MCS Options" frame.
    SetBusyPointer(false);
    s.ui.ready = 0;
    if (openMcsOptions) {
      openMcsOptions();
    } else if (QWidget* mcs = FindMain("Frm_MCS_opt")) {
      mcs->show();
    }
    return;
  }
  // 8. Deterministic road.
  s.material.strengthCoefficient = s.randomVariables.nominalStrengthCoefficient;
  s.material.ductilityCoefficient = s.randomVariables.nominalDuctilityCoefficient;
  s.material.cyclicCoefficient = s.randomVariables.nominalKPrime;
  auto* plot = show.findChild<ui::PictureBox*>("pic_master");
  auto* panel = show.findChild<ui::PictureBox*>("pic_master1");
  runActive_ = true;
  events_.Restart();
  engine::RunNotchAnalysis(s, *plot, *panel, nullptr, *this);
  cont->SetCaption("&Continue");
  if (QWidget* next = show.findChild<QWidget*>("cmd_CO")) next->hide();
  cont->show();
  cont->SetDefault(true);
  destination_ = engine::control_output::kNone;
  s.ui.ready = 1;
  ui::SetMousePointer(&show, ui::MousePointer::Default);
  HideWaitLabel();
  if (auto* dataBox = form_.findChild<ui::PictureBox*>("pic_DBox")) dataBox->Cls();
  show.show();
  form_.hide();
}

void RunCommands::ContinueClick() {
  auto* plot = form_.Show().findChild<ui::PictureBox*>("pic_master");
  const engine::ContinueOutcome outcome = engine::ContinueNotchRun(state_, *plot, *this);
  // A resumed simulation has ended (complete or stopped) when the call returns.
  if (outcome == engine::ContinueOutcome::kLifeShown ||
      outcome == engine::ContinueOutcome::kMasterCurveSwept ||
      outcome == engine::ContinueOutcome::kSimulationResumed) {
    runActive_ = false;
  }
}

// ---- NotchHooks --------------------------------------------------------------------------

void RunCommands::Yield() { events_.Yield(); }

rt::PrintLine& RunCommands::BeginScreenRow(engine::ScreenRow) {
  rowLine_ = rt::StringPrintLine();
  return rowLine_;
}

void RunCommands::SetBusyPointer(bool busy) {
  ui::SetMousePointer(&form_, busy ? ui::MousePointer::Hourglass : ui::MousePointer::Default);
}

void RunCommands::SetPrintScreenEnabled(bool enabled) {
  if (ui::MenuItem* item = form_.Show().menus().Find("mnu_prt")) item->SetEnabled(enabled);
}

void RunCommands::SetContinueVisible(bool visible) {
  if (QWidget* cont = FindShow("Cmd_Cont")) cont->setVisible(visible);
}

void RunCommands::SetRunMenuEnabled(bool enabled) {
  form_.menus().Item("mnu_Run")->SetEnabled(enabled);
}

void RunCommands::HideWaitLabel() {
  if (QWidget* wait = FindShow("wait")) wait->hide();
}

void RunCommands::ShowFatigueLife(std::int16_t) {
  State& s = state_;
  ui::Menus& m = form_.menus();
  for (const char* name : {"mnu_sett", "mnu_Run", "mnu_analysis"}) {
    if (ui::MenuItem* item = m.Find(name)) item->SetEnabled(true);
  }
  destination_ = engine::control_output::kNone;
  s.ui.secondaryMode = 1;
  s.ui.ready = 1;
  if (s.problem.caseKind == engine::case_kind::kMasterCurve) {
    // The master-curve diagram itself belongs to the sweep's drawing (not built here).
    s.ui.secondaryMode = 2;
    m.Item("mnu_calculate")->SetEnabled(false);
    m.Item("mnu_calculations")->SetEnabled(true);
    SetBusyPointer(false);
    return;
  }
  auto* result = form_.findChild<ui::Label*>("Result");
  if (s.result.infiniteFlag != 1) {
    // The cyclic-curve picture's right-click menu now offers the damage displays.
    if (QWidget* cyc = FindMain("Pic_Cyc")) {
      ui::SetToolTipText(cyc, "Right click to change the display");
      ui::SetMousePointer(cyc, ui::MousePointer::Cross);
    }
    if (result != nullptr) ui::SetToolTipText(result, "");
  }
  if (result != nullptr) {
    // Across the foot of the data box, below its input rows (placed here: the box is laid
    // out after the label was made).
    if (QWidget* box = result->parentWidget()) {
      result->setGeometry(8, box->height() - 28, box->width() - 16, 20);
    }
    result->SetCaption(FatigueLifeCaption(s));
    result->show();
    result->raise();
  }
  for (const char* name : {"mnu_result", "mnu_form"}) m.Item(name)->SetEnabled(true);
  SetBusyPointer(false);
}

// The plot on the left two thirds of the window, the input panel on the right third, so that
// the panel drawn next takes its own rectangle.
void RunCommands::PrepareAnalysisWindow() {
  QWidget* plotFrame = FindShow("frm_master");
  QWidget* panelFrame = FindShow("frm_master1");
  // The window's own size: its client area is laid out only once the window is shown.
  QWidget* window = plotFrame->window();
  const int w = window->width(), h = window->height() - 30;
  const int margin = 8, top = 40, bottom = 50;
  const int plotWidth = (w - 3 * margin) * 2 / 3;
  plotFrame->setGeometry(margin, top, plotWidth, h - top - bottom);
  panelFrame->setGeometry(2 * margin + plotWidth, top, w - 3 * margin - plotWidth,
                          h - top - bottom);
  for (QWidget* frame : {plotFrame, panelFrame}) {
    if (auto* picture = frame->findChild<ui::PictureBox*>()) {
      picture->setGeometry(margin, 20, frame->width() - 2 * margin, frame->height() - 28);
    }
  }
  // "&Next" and "&Continue" at the top right of the plot, above its picture.
  if (QWidget* cont = FindShow("Cmd_Cont")) cont->setGeometry(plotFrame->width() - 110, 0, 100, 20);
  if (QWidget* next = FindShow("cmd_CO")) next->setGeometry(plotFrame->width() - 220, 0, 100, 20);
  if (auto* frame = dynamic_cast<ui::Frame*>(plotFrame)) frame->SetCaption("Local Stress-Strain");
}

void RunCommands::ReturnToMainWindow() {
  form_.Show().hide();
  form_.show();
  if (QWidget* dataBox = FindMain("pic_DBox")) dataBox->setFocus();
}

void RunCommands::ShowBackMenu() {
  if (ui::MenuItem* back = form_.Show().menus().Find("mnu_return")) back->SetVisible(true);
}

}  // namespace tiven::shell
