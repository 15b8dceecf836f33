// How the notch analyses reach the user while they run: messages through a Prompter, the
// control output's destination and display units, the two rows of the screen control output
// with its "&Next"/"&Continue" buttons, the printed document and the control-output file, and
// Yield, which lets pending window events run while the screen output waits for the step flag.
// The program passes an implementation bound to its analysis window and settings; tests and
// benchmarks pass NullNotchHooks or RecordingNotchHooks, so the same engine runs everywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/print_line.h"
#include "platform/runtime/prompter.h"
#include "tiven/engine/records.h"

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
  virtual ControlOutputUnits displayUnits() const { return {}; }

  // Screen control output: clears the row's picture, puts the print position at (100, 20)
  // twips and returns the line the row is printed on.
  virtual platform::runtime::PrintLine& BeginScreenRow(ScreenRow row) = 0;
  // "&Continue" is disabled while point 0 is shown and enabled for every other point.
  virtual void SetContinueEnabled(bool /*enabled*/) {}
  // The last cycle has been shown: "&Next" (cmd_CO) is hidden.
  virtual void HideNextButton() {}

  // Printer: the last cycle row has been printed; the document is ended (the page goes to the
  // printer).
  virtual void EndPrintedDocument() {}
  // Closes the control-output file (channel 1); nothing when it is not open.
  virtual void CloseControlOutputFile() {}

  // Makes the analysis window visible, owned by the main window, before the fatigue-strength
  // message of a deterministic run.
  virtual void ShowAnalysisWindow() {}
  // The end of the stress-driven analysis: the "Please wait ..." label of the analysis window
  // gets a transparent back style.
  virtual void ClearWaitLabelBackground() {}
};

// Hooks with no control output that answer every question with its default button.
class NullNotchHooks : public NotchHooks {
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
class RecordingNotchHooks : public NotchHooks {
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

  // "&Continue" during the step-through output: no further rows (the step flag follows).
  void PressContinue() { destination_ = control_output::kNone; }

  platform::runtime::ScriptedPrompter& scripted() { return prompter_; }

  ControlOutputUnits units;
  std::vector<std::string> events;
  std::int64_t yields = 0;
  std::function<void(std::int64_t yieldCount)> onYield;
  platform::runtime::StringPrintLine pointPicture;  // pic_CO_0
  platform::runtime::StringPrintLine cyclePicture;  // pic_CO_1

 private:
  NotchRunState& run_;
  std::int16_t destination_;
  platform::runtime::ScriptedPrompter prompter_;
};

}  // namespace tiven::engine
