/*
 * Ties the option boxes, the sample size field and the two run buttons to the McsState of the job.
 * A click on a box goes through CheckClick into the state and may tick or untick other boxes,
 * whose own clicks run the same way. ShowFlags takes the opposite path, from the flags to the
 * boxes, with the clicks muted. The sample size field holds the Run menu from the moment it gets
 * the focus until a count is accepted. The first button starts a run, and from then on the second
 * one breaks it until PrepareForRun is called.
 */
#include "kavro/simulation/ui/mcs_options_panel.h"

#include <QEvent>
#include <cmath>
#include <string>

#include "kavro/layout/panel_places.h"
#include "kavro/run/menu_states.h"
#include "kavro/state.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/sample_size.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/menus.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/layout_binder.h"

namespace kavro::simulation::ui {

namespace pui = platform::ui;
namespace rt = platform::runtime;

namespace {

constexpr char kCancel[] = "&Cancel";
constexpr char kBrake[] = "&Brake";

}  // namespace

McsOptionsPanel::McsOptionsPanel(QWidget& frame, pui::TextBox& sampleBox,
                                 requests::SimulationStart& start,
                                 requests::MainWindowMenus& mainMenus, State& state,
                                 rt::Prompter& prompter)
    : QObject(&frame),
      start_(start),
      mainMenus_(mainMenus),
      state_(state),
      prompter_(prompter),
      frame_(&frame) {
  setObjectName("mcs_options_panel");
  sampleBox_ = &sampleBox;
  auto* label = new pui::Label(frame_, "No_simul", "Sample Size  =  ");
  pui::ApplyGeometry(label, layout::kSampleSizeCaption);
  const char* captions[] = {"Random Start", "Neglect the Threshold (Kth)",
                            "Fast Simulation Algorithm", "Neglect the Toughness (KIc)"};
  for (int i = 0; i < 4; ++i) {
    checks_[i] = new pui::CheckBox(frame_, pui::ControlName("chk_StartNo", i), captions[i]);
    pui::ApplyGeometry(checks_[i], layout::McsOptionSwitchPlace(i));
    checks_[i]->Click = [this, i] { CheckClick(i); };
  }
  ShowFlags();  // the start ticks set nothing
  // The panel shows the flags of the job in memory each time it comes up.
  frame_->installEventFilter(this);
  const char* buttonCaptions[] = {"O&K", kCancel};
  for (int i = 0; i < 2; ++i) {
    buttons_[i] = new pui::CommandButton(frame_, pui::ControlName("cmd_MCS_opt", i),
                                         buttonCaptions[i]);
    pui::ApplyGeometry(buttons_[i], layout::McsOptionButtonPlace(i));
    buttons_[i]->Click = [this, i] { ButtonClick(i); };
  }
  // The window made this box; here it only gets its focus handlers, which call back into this
  // object.
  sampleBox_->GotFocus = [this] { SampleGotFocus(); };
  sampleBox_->LostFocus = [this] { SampleLostFocus(); };
}

// The base class returns false, so the show event still reaches the frame after the boxes were
// set.
bool McsOptionsPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == frame_ && event->type() == QEvent::Show) ShowFlags();
  return QObject::eventFilter(watched, event);
}

void McsOptionsPanel::ShowFlags() {
  const McsState& mcs = state_.mcs;
  const std::int16_t flags[] = {mcs.randomStart, mcs.neglectThreshold, mcs.fastSimulation,
                                mcs.neglectToughness};
  // Setting a value from code runs the click of the box. Without this guard, showing a job with
  // neglectThreshold 0 and fastSimulation 1 could rewrite its flags through the couplings.
  showingFlags_ = true;
  for (int i = 0; i < 4; ++i) checks_[i]->SetValue(flags[i]);
  showingFlags_ = false;
}

// Fast Simulation goes with both Neglect options: ticking box 2 ticks 1 and 3, and unticking 1 or
// 3 unticks 2. The calls nest through SetValue but end there, since ticking 1 or 3 and unticking 2
// set no other box.
void McsOptionsPanel::CheckClick(int index) {
  if (showingFlags_) return;
  McsState& mcs = state_.mcs;
  const auto v = static_cast<std::int16_t>(checks_[index]->Value());
  switch (index) {
    case 0:
      mcs.randomStart = v;
      break;
    case 1:
      mcs.neglectThreshold = v;
      mcs.savedNeglectThreshold = v;
      if (v == 1) {
        mcs.thresholdTag = "/NoKth";
      } else {
        mcs.thresholdTag = "/Kth";
        checks_[2]->SetValue(0);
      }
      break;
    case 2:
      mcs.fastSimulation = v;
      if (v == 0) {
        mcs.algorithmTag = "/SSA";
      } else {
        mcs.algorithmTag = "/FSA";
        // A disabled box keeps its tick, so Fast Simulation can be on while that option is off.
        if (checks_[1]->isEnabled()) checks_[1]->SetValue(1);
        if (checks_[3]->isEnabled()) checks_[3]->SetValue(1);
      }
      break;
    case 3:
      mcs.neglectToughness = v;
      if (v == 1) {
        mcs.toughnessTag = "/NoKc";
      } else {
        mcs.toughnessTag = "/Kc";
        checks_[2]->SetValue(0);
      }
      break;
    default:
      break;
  }
}

void McsOptionsPanel::PrepareForRun() {
  brakeOffered_ = false;
  buttons_[1]->SetCaption(kCancel);
}

requests::McsOptionBoxes McsOptionsPanel::Boxes() {
  requests::McsOptionBoxes b;
  for (std::size_t i = 0; i < b.value.size(); ++i) {
    b.enabled[i] = checks_[i]->isEnabled();
    b.value[i] = static_cast<std::int16_t>(checks_[i]->Value());
  }
  return b;
}

// Each box is enabled or disabled before its tick is set, because the click of box 2 asks whether
// box 1 is enabled. The order also decides conflicts: with both boxes enabled, 1 for box 2 and 0
// for box 3 leave Fast Simulation unticked, as box 3 comes last.
void McsOptionsPanel::SetBoxes(const requests::McsOptionBoxes& boxes) {
  for (std::size_t i = 0; i < boxes.value.size(); ++i) {
    if (boxes.enabled[i]) pui::EnableControl(*checks_[i]);
    else pui::DisableControl(*checks_[i]);
    checks_[i]->SetValue(boxes.value[i]);
  }
}

void McsOptionsPanel::ButtonClick(int index) {
  const bool running = brakeOffered_;
  if (index == 0) {
    if (running) return;  // a run is going
    // Flag and caption change before the start call, so a click handled during the run already
    // finds the brake. The flag stays set when the call returns; PrepareForRun clears it.
    brakeOffered_ = true;
    buttons_[1]->SetCaption(kBrake);
    start_.RunProbabilisticSimulation();
    return;
  }
  if (!running) {
    frame_->hide();
    run::MenuStates(state_).SetBusy(false);
    return;
  }
  state_.run.breakFlag = true;  // the run ends after the sample in progress
}

// Rewrites the field from the stored count, so an edit starts from the count in force, and
// withdraws a pending break.
void McsOptionsPanel::SampleGotFocus() {
  mainMenus_.HoldRunMenu();
  sampleBox_->SetText(std::to_string(state_.mcs.requestedSampleCount));
  state_.run.breakFlag = false;
}

// Both refusals put the stored count back and leave the Run menu held, since only the accepted
// path releases it.
void McsOptionsPanel::SampleLostFocus() {
  const std::string text = sampleBox_->Text();
  const rt::SampleSizeEntry entry = rt::ReadSampleSize(text);
  const std::uint64_t needed = rt::SampleRunBytes(entry.count);
  const std::uint64_t available = rt::AvailableMemoryBytes();
  // An available amount of 0 skips the memory check.
  if (entry.accepted && available > 0 && needed > available) {
    // A run of this many samples could not keep its results: refused now, not near its end.
    prompter_.Beep();
    prompter_.Message(rt::SampleRunTooLargeText(entry.count, needed, available), kSampleSizeTitle,
                      rt::Icon::Critical);
    sampleBox_->SetText(std::to_string(state_.mcs.requestedSampleCount));
    return;
  }
  if (entry.accepted) {
    state_.mcs.requestedSampleCount = entry.count;
    sampleBox_->SetSelStart(0);
    mainMenus_.ReleaseRunMenu();
    return;
  }
  std::string message = kSampleSizeIncorrect;
  if (entry.belowMinimum) message += "(No<100)";
  prompter_.Beep();
  prompter_.Message(message, kSampleSizeTitle, rt::Icon::Critical);
  sampleBox_->SetText(std::to_string(state_.mcs.requestedSampleCount));
}

}  // namespace kavro::simulation::ui
