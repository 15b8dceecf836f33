// How the notch analyses reach the user while they run: messages through a Prompter, the
// control output's destination and display units, the two rows of the screen control output
// with its "&Next"/"&Continue" buttons, the printed document and the control-output file, and
// Yield, which lets pending window events run while the screen output waits for the step flag.
// The program passes an implementation bound to its analysis window and settings; tests and
// benchmarks pass NullNotchHooks or RecordingNotchHooks, so the same engine runs everywhere.
// Every hook must be implemented: a run without windows derives from WindowlessNotchHooks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/draw_target.h"
#include "platform/runtime/print_line.h"
#include "platform/runtime/prompter.h"
#include "tiven/records/engine_records.h"

namespace tiven::engine {

// Control-output destinations.
namespace control_output {
inline constexpr std::int16_t kNone = 0;
inline constexpr std::int16_t kScreen = 1;
inline constexpr std::int16_t kPrinter = 2;
inline constexpr std::int16_t kFile = 3;
}  // namespace control_output

// The two rows of the screen control output: the point row (picture pic_CO_0) and the cycle
// row (pic_CO_1).
enum class ScreenRow { kPoint, kCycle };

// The unit settings of the display that the control output needs.
struct ControlOutputUnits {
  // Stress display factor: 1 in SI units, 1/6.895 in US units. Every printed local stress is
  // multiplied by it.
  float stressFactor = 1.0f;
};

// The column captions of the screen control output, lab_CO(0..3): the point columns (0, 1)
// and the cycle columns (2, 3).
using ControlOutputCaptions = std::array<std::string, 4>;

// Where the "Please wait ..." label `wait` of the analysis window goes. The label lies on the
// analysis plot; its position is in the plot's user coordinates (0..500 across, 0..200
// upwards).
struct WaitLabelPlacement {
  double left = 0;
  double top = 0;
  double fontSize = 0;         // points; 0 keeps the label's font size
  bool opaqueMagenta = false;  // opaque on a magenta back colour; false keeps the back style
  bool operator==(const WaitLabelPlacement&) const = default;
};

// The life-unit items pop_dispR(0..2) of the pop-up menu pop_rand as the analysis window
// offers them.
struct LifeUnitsMenu {
  std::array<std::string, 3> captions;
  std::array<bool, 3> checked{};
  std::array<bool, 3> visible{};
};

// What the analysis needs of the window system and the settings around it. The program binds it
// to the analysis window and the control-output and display settings; tests record the calls.
class NotchHooks {
 public:
  virtual ~NotchHooks() = default;

  // Messages and questions.
  virtual platform::runtime::Prompter& prompter() = 0;

  // Lets pending window events run. While the screen control output waits, "&Next" and
  // "&Continue" set the step flag of NotchRunState; "&Continue" also sets the destination to 0.
  virtual void Yield() = 0;

  // The control-output destination (0 none, 1 screen, 2 printer, 3 file), read before every
  // row; the analysis sets it to 0 after an output error.
  virtual std::int16_t ControlOutputDestination() const = 0;
  virtual void SetControlOutputDestination(std::int16_t destination) = 0;

  // The unit settings of the display that the rows need.
  virtual ControlOutputUnits displayUnits() const = 0;

  // Screen control output: clears the row's picture, puts the print position at (100, 20)
  // twips and returns the line the row is printed on.
  virtual platform::runtime::PrintLine& BeginScreenRow(ScreenRow row) = 0;
  // "&Continue" is disabled while point 0 is shown and enabled for every other point.
  virtual void SetContinueEnabled(bool enabled) = 0;
  // The last cycle has been shown: "&Next" (cmd_CO) is hidden.
  virtual void HideNextButton() = 0;

  // Printer: the last cycle row has been printed; the document is ended (the page goes to the
  // printer).
  virtual void EndPrintedDocument() = 0;
  // Closes the control-output file (channel 1); nothing when it is not open.
  virtual void CloseControlOutputFile() = 0;

  // Makes the analysis window visible, owned by the main window, before the fatigue-strength
  // message of a deterministic run.
  virtual void ShowAnalysisWindow() = 0;
  // The end of the stress-driven analysis: the "Please wait ..." label of the analysis window
  // gets a transparent back style.
  virtual void ClearWaitLabelBackground() = 0;
  // The local stress (MPa) and strain the walk has reached at point `point` of the sequence as
  // the analysis holds it (its reversals; a history that is walked twice reports the points of
  // its repetition after those of the first block, numbered on). Not called for a closure short
  // of the point, nor in the scaling pass. The notch solve of the Python module reads the local
  // states here.
  virtual void PointReached(std::int32_t point, double stress, double strain) = 0;

  // --- The analysis pass and the analysis window. Window code implements these; a run without
  // windows takes WindowlessNotchHooks, which does nothing. ("&Continue" reaches the window
  // through the run driver's events, run::RunEvents, not through these.)

  // The data box picture pic_DBox of the main window, where the pass shows its wait box;
  // null when there is none.
  virtual platform::draw::DrawTarget* DataBoxPicture() = 0;
  // The main window's mouse pointer: the hourglass (true) or the default pointer.
  virtual void SetBusyPointer(bool busy) = 0;
  // The menu "Print &Screen" (mnu_prt) of the analysis window.
  virtual void SetPrintScreenEnabled(bool enabled) = 0;
  // The screen set-up of the analysis window before its pictures are drawn: the label
  // Life_inf hidden, frm_master captioned "Local Stress-Strain", the window's back colour the
  // system colour of inactive title bars, "Print Su&mmary" hidden, and the frames, pictures,
  // control-output labels and pictures, "&Next", "&Continue" and the five section rules
  // DMline(0..4) placed.
  virtual void PrepareAnalysisWindow() = 0;
  // The step-through control output starts on the screen: the analysis window shown and the
  // main window hidden, frm_master, frm_master1 and pic_master visible, lab_CO(0..3)
  // captioned and, with pic_CO_0, pic_CO_1 and "&Next" (cmd_CO), made visible.
  virtual void ShowScreenControlOutput(const ControlOutputCaptions& captions) = 0;
  // The "Please wait ..." label `wait` placed and made visible; HideWaitLabel hides it.
  virtual void ShowWaitLabel(const WaitLabelPlacement& placement) = 0;
  virtual void HideWaitLabel() = 0;
  // The "&Continue" button Cmd_Cont shown or hidden.
  virtual void SetContinueVisible(bool visible) = 0;
  // Pops up the life-unit menu pop_rand at the mouse.
  virtual void PopUpLifeUnits(const LifeUnitsMenu& menu) = 0;
};

// The hooks of a run without windows (the batch command, the worker threads of a simulation,
// the Python module, the tests): every window step is a no-op, stated once here.
class WindowlessNotchHooks : public NotchHooks {
 public:
  // No window to take display units from: SI units, the stress factor 1.
  ControlOutputUnits displayUnits() const override { return {}; }
  // There is no "&Continue" button to enable.
  void SetContinueEnabled(bool) override {}
  // There is no "&Next" button to hide.
  void HideNextButton() override {}
  // No printed document is open without a window's printer.
  void EndPrintedDocument() override {}
  // No control-output file is opened here; a run that opens one closes it in its own override.
  void CloseControlOutputFile() override {}
  // There is no analysis window to show.
  void ShowAnalysisWindow() override {}
  // There is no "Please wait ..." label.
  void ClearWaitLabelBackground() override {}
  // Nobody reads the local states unless a caller overrides this (the Python notch solve does).
  void PointReached(std::int32_t, double, double) override {}
  // There is no data box picture to draw the wait box on.
  platform::draw::DrawTarget* DataBoxPicture() override { return nullptr; }
  // There is no mouse pointer.
  void SetBusyPointer(bool) override {}
  // There is no "Print &Screen" menu.
  void SetPrintScreenEnabled(bool) override {}
  // There is no analysis window to lay out.
  void PrepareAnalysisWindow() override {}
  // There is no screen for the control output (its rows go to BeginScreenRow's line).
  void ShowScreenControlOutput(const ControlOutputCaptions&) override {}
  // There is no "Please wait ..." label to place or hide.
  void ShowWaitLabel(const WaitLabelPlacement&) override {}
  void HideWaitLabel() override {}
  // There is no "&Continue" button to show.
  void SetContinueVisible(bool) override {}
  // There is no pop-up menu and no mouse.
  void PopUpLifeUnits(const LifeUnitsMenu&) override {}
};

// Hooks with no control output that answer every question with its default button.
class NullNotchHooks : public WindowlessNotchHooks {
 public:
  platform::runtime::Prompter& prompter() override { return prompter_; }
  void Yield() override {}
  std::int16_t ControlOutputDestination() const override { return control_output::kNone; }
  void SetControlOutputDestination(std::int16_t) override {}
  platform::runtime::PrintLine& BeginScreenRow(ScreenRow) override { return line_; }

 private:
  platform::runtime::ScriptedPrompter prompter_;
  platform::runtime::StringPrintLine line_;
};

// Hooks that record what the analysis shows. Every Yield presses "&Next" (sets the step flag
// of `run`) after `onYield` has run with the count of yields so far: a test presses
// "&Continue" there (PressContinue). The screen rows go to two string lines, cleared for each
// row as the pictures are.
class RecordingNotchHooks : public WindowlessNotchHooks {
 public:
  explicit RecordingNotchHooks(NotchRunState& run, std::int16_t destination = control_output::kNone)
      : run_(run), destination_(destination) {}

  platform::runtime::Prompter& prompter() override { return prompter_; }
  void Yield() override {
    ++yields;
    events.push_back("yield");
    if (onYield) onYield(yields);
    run_.stepFlag = true;
  }
  std::int16_t ControlOutputDestination() const override { return destination_; }
  void SetControlOutputDestination(std::int16_t destination) override {
    destination_ = destination;
    events.push_back("destination " + std::to_string(destination));
  }
  ControlOutputUnits displayUnits() const override { return units; }
  platform::runtime::PrintLine& BeginScreenRow(ScreenRow row) override {
    events.push_back(row == ScreenRow::kPoint ? "point row" : "cycle row");
    auto& line = row == ScreenRow::kPoint ? pointPicture : cyclePicture;
    line = platform::runtime::StringPrintLine();
    return line;
  }
  void SetContinueEnabled(bool enabled) override {
    events.push_back(enabled ? "continue on" : "continue off");
  }
  void HideNextButton() override { events.push_back("hide next"); }
  void EndPrintedDocument() override { events.push_back("end document"); }
  void CloseControlOutputFile() override { events.push_back("close file"); }
  void ShowAnalysisWindow() override { events.push_back("show window"); }
  void ClearWaitLabelBackground() override { events.push_back("wait label"); }

  platform::draw::DrawTarget* DataBoxPicture() override { return dataBox; }
  void SetBusyPointer(bool busy) override { events.push_back(busy ? "busy" : "default pointer"); }
  void SetPrintScreenEnabled(bool enabled) override {
    events.push_back(enabled ? "print screen on" : "print screen off");
  }
  void PrepareAnalysisWindow() override { events.push_back("prepare window"); }
  void ShowScreenControlOutput(const ControlOutputCaptions& shown) override {
    captions = shown;
    events.push_back("show control output");
  }
  void ShowWaitLabel(const WaitLabelPlacement& placement) override {
    waitLabels.push_back(placement);
    events.push_back("show wait");
  }
  void HideWaitLabel() override { events.push_back("hide wait"); }
  void SetContinueVisible(bool visible) override {
    events.push_back(visible ? "continue shown" : "continue hidden");
  }
  void PopUpLifeUnits(const LifeUnitsMenu& menu) override {
    popups.push_back(menu);
    events.push_back("pop up life units");
  }

  // "&Continue" during the step-through output: no further rows (the step flag follows).
  void PressContinue() { destination_ = control_output::kNone; }

  platform::runtime::ScriptedPrompter& scripted() { return prompter_; }

  ControlOutputUnits units;
  std::vector<std::string> events;
  std::int64_t yields = 0;
  std::function<void(std::int64_t yieldCount)> onYield;
  platform::runtime::StringPrintLine pointPicture;  // pic_CO_0
  platform::runtime::StringPrintLine cyclePicture;  // pic_CO_1
  platform::draw::DrawTarget* dataBox = nullptr;    // pic_DBox, when a test gives one
  ControlOutputCaptions captions;                   // the last captions shown
  std::vector<WaitLabelPlacement> waitLabels;       // every placement, in order
  std::vector<LifeUnitsMenu> popups;                // every pop-up, in order

 private:
  NotchRunState& run_;
  std::int16_t destination_;
  platform::runtime::ScriptedPrompter prompter_;
};

}  // namespace tiven::engine
