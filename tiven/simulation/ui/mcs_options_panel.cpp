#include "tiven/simulation/ui/mcs_options_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/numbers.h"
#include "platform/runtime/sample_size.h"
#include "platform/ui/events.h"
#include "platform/ui/layout_binder.h"
#include "tiven/layout/panel_places.h"
#include "tiven/run/menu_states.h"
#include "tiven/run/prepare_run.h"
#include "tiven/simulation/mcs_options.h"
#include "tiven/state.h"

namespace tiven::simulation::ui {

namespace pui = platform::ui;
using MainCommand = requests::MainWindowCommand;
namespace rt = platform::runtime;

namespace {

const char* const kTitle = "Number of Simulations";
const char* const kIncorrect = "Sorry, Data is Incorrect! ";

}  // namespace

McsOptionsPanel::McsOptionsPanel(QWidget& frame, pui::TextBox& sampleBox, pui::Label& sampleCaption,
                                 State& state, rt::Prompter& prompter,
                                 requests::MainWindowMenus& menus,
                                 requests::Answer<requests::SimulationRun> simulation)
    : QObject(frame.window()),
      state_(state),
      prompter_(prompter),
      menus_(menus),
      simulation_(simulation) {
  frame_ = &frame;
  const char* captions[] = {"Random Start", "Neglect the Fatigue Limit", "N ",
                            "Fast Simulation Algorithm"};
  for (int i = 0; i < 4; ++i) {
    checks_[i] = new pui::CheckBox(frame_, pui::ControlName("chk_StartNo", i), captions[i]);
    pui::ApplyGeometry(checks_[i], layout::McsOptionSwitchPlace(i));
    checks_[i]->Click = [this, i] { CheckClick(i); };
  }
  // The boxes start with the flags they stand for.
  const std::int16_t flags[] = {state_.simulation.randomStart,
                                state_.simulation.neglectFatigueLimit, state_.simulation.nFlag,
                                state_.simulation.fastSimulation};
  for (int i = 0; i < 4; ++i) {
    checks_[i]->SetValue(flags[i]);
  }
  sampleCaption_ = &sampleCaption;
  pui::ApplyGeometry(sampleCaption_, layout::kSampleSizeCaption);
  sampleBox_ = &sampleBox;
  pui::ApplyGeometry(sampleBox_, layout::kSampleSizeBox);
  sampleBox_->SetText(rt::NumberText(state_.simulation.samplesRequested));
  sampleBox_->GotFocus = [this] { SampleGotFocus(); };
  sampleBox_->LostFocus = [this] { SampleLostFocus(); };
  const char* buttonCaptions[] = {"O&K", "&Cancel"};
  for (int i = 0; i < 2; ++i) {
    buttons_[i] = new pui::CommandButton(frame_, pui::ControlName("cmd_MCS_opt", i),
                                         buttonCaptions[i]);
    pui::ApplyGeometry(buttons_[i], layout::McsOptionButtonPlace(i));
    buttons_[i]->Click = [this, i] { ButtonClick(i); };
  }
}

void McsOptionsPanel::OpenMcsOptions() {
  pui::SetMousePointer(frame_->window(), pui::MousePointer::Default);
  McsOptionBoxes boxes{static_cast<std::int16_t>(checks_[0]->Value()),
                       static_cast<std::int16_t>(checks_[1]->Value()),
                       static_cast<std::int16_t>(checks_[3]->Value())};
  run::OpenMcsOptions(state_, boxes);
  ShowRunOver();
  frame_->show();
  frame_->raise();
  KeepClearOfTheCaption();
  // The sample-size caption keeps its designed height, which the font of a larger window
  // outgrows: at least one line of its font high, so that no descender is cut.
  sampleCaption_->resize(sampleCaption_->width(),
                         std::max(sampleCaption_->height(), sampleCaption_->sizeHint().height()));
  const bool constant = state_.problem.loadingKind == engine::loading_kind::kConstant;
  checks_[2]->setEnabled(!constant);
  checks_[3]->setEnabled(!constant);
  // The boxes take the values the options were given above (their Click takes them again).
  checks_[0]->SetValue(boxes.randomStart);
  checks_[1]->SetValue(boxes.neglectFatigueLimit);
  checks_[3]->SetValue(boxes.fastSimulation);
  sampleBox_->SetText(rt::NumberText(state_.simulation.samplesRequested));
}

void McsOptionsPanel::KeepClearOfTheCaption() {
  // The window's design puts N 240 twips below the frame's top, where the 10-point caption
  // and the border of the frame are drawn (about 400 twips); the options and the sample size
  // move down together, keeping their designed spacing, until N stands inside the border.
  const int inside = frame_->contentsRect().top() + 1;
  int top = frame_->height();
  for (pui::CheckBox* check : checks_) top = std::min(top, check->y());
  const int shift = inside - top;
  if (shift <= 0) return;
  for (QWidget* w : {static_cast<QWidget*>(checks_[0]), static_cast<QWidget*>(checks_[1]),
                     static_cast<QWidget*>(checks_[2]), static_cast<QWidget*>(checks_[3]),
                     static_cast<QWidget*>(sampleCaption_), static_cast<QWidget*>(sampleBox_)}) {
    w->move(w->x(), w->y() + shift);
  }
}

void McsOptionsPanel::CheckClick(int index) {
  TakeMcsOption(state_.simulation, index, static_cast<std::int16_t>(checks_[index]->Value()));
}

void McsOptionsPanel::ButtonClick(int index) {
  if (index == 0) {
    // A second OK while the run waits for "&Continue" does nothing.
    if (running_) return;
    running_ = true;
    buttons_[1]->SetCaption("&Break");
    buttons_[1]->SetDefault(true);
    pui::DoEvents();
    run::StartMcsRun(state_);
    simulation_->RunSimulation();
    if (state_.simulation.sampleCounter > 1) frame_->hide();
    return;
  }
  if (running_) {
    state_.run.stopFlag = -1;  // ends the run after the current sample
    return;
  }
  frame_->hide();
  run::MenuStates(state_.ui).MarkReady();
  // Calculate disabled "&Run" when it opened the panel, and a refused sample count leaves it
  // so: no run and no box under edit now, so it comes back.
  RestoreRunMenu();
}

void McsOptionsPanel::Hide() { frame_->hide(); }

void McsOptionsPanel::ShowRunOver() {
  running_ = false;
  buttons_[1]->SetCaption("&Cancel");
}

void McsOptionsPanel::RestoreRunMenu() {
  if (!state_.ui.inputComplete || sampleBox_->hasFocus()) return;
  menus_.ReleaseRunMenu();
}

void McsOptionsPanel::SampleGotFocus() {
  menus_.HoldRunMenu();
  sampleBox_->SetText(rt::NumberText(state_.simulation.samplesRequested));
  state_.run.stopFlag = 0;
}

void McsOptionsPanel::SampleLostFocus() {
  const std::string text = sampleBox_->Text();
  const rt::SampleSizeEntry entry = rt::ReadSampleSize(text);
  const std::uint64_t needed = rt::SampleRunBytes(entry.count);
  const std::uint64_t available = rt::AvailableMemoryBytes();
  if (entry.accepted && available > 0 && needed > available) {
    // A run of this many samples could not keep its results: refused now, not near its end.
    rt::Question q;
    q.text = rt::SampleRunTooLargeText(entry.count, needed, available);
    q.title = kTitle;
    q.icon = rt::Icon::Critical;
    prompter_.Ask(q);
    sampleBox_->SetText(rt::NumberText(state_.simulation.samplesRequested));
    return;
  }
  if (entry.accepted) {
    state_.simulation.samplesRequested = entry.count;
    sampleBox_->SetSelStart(0);
    if (state_.ui.inputComplete) menus_.ReleaseRunMenu();
    return;
  }
  std::string message = kIncorrect;
  if (entry.belowMinimum) message += "(No<100)";
  rt::Question q;
  q.text = message;
  q.title = kTitle;
  q.icon = rt::Icon::Critical;
  prompter_.Ask(q);
  sampleBox_->SetText(rt::NumberText(state_.simulation.samplesRequested));
}

}  // namespace tiven::simulation::ui
