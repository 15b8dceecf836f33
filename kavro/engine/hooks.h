// How the crack-growth engine reports to the user while it runs: messages and questions through
// a Prompter, the running display (a caption and a one-line list of block, cycle and crack), the
// progress bar with the maximum SIF at both crack-front points, the result caption, and Yield,
// which the engine calls after every step so that pending window events can run. The pause and
// break flags are fields of RunState; the window's buttons set them while Yield runs and the
// engine polls them. The program passes an implementation that draws on its windows; tests and
// benchmarks pass NullEngineHooks or RecordingEngineHooks, so the same engine runs everywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/prompter.h"

namespace kavro::engine {

// The unit settings of the display that the running display needs.
struct RunningDisplayUnits {
  float lengthFactor = 1.0f;  // 1, or 1 / 25.4 in US units
  std::string lengthUnit = "mm";
  float fontFactor = 1.0f;  // below 1 the narrow captions are used
};

class EngineHooks {
 public:
  virtual ~EngineHooks() = default;

  virtual platform::runtime::Prompter& prompter() = 0;
  virtual RunningDisplayUnits displayUnits() const { return {}; }

  // The caption above the running display (`CRshow`).
  virtual void ShowRunningCaption(const std::string& caption) = 0;
  // Clears the running display's line (`pic_CRshow`(0)) and writes `line` into it.
  virtual void ShowRunningLine(const std::string& line) = 0;
  // Clears the progress bar (`pic_CRshow`(1)) and fills it to GrowthProgressFraction of its
  // width; the arguments are the total maximum SIF at A and at B, MPa*sqrt(m).
  virtual void DrawGrowthProgress(float kmaxA, float kmaxB) = 0;
  // The caption of the result label of the data box.
  virtual void ShowResultCaption(const std::string& caption) = 0;
  // Lets pending window events run (an implementation may do so only every so often).
  virtual void Yield() = 0;
};

// The filled share of the progress bar: max(kmaxA, kmaxB) / kc, held to 0 to 1. A toughness
// that is not positive, or a value that is not a number, fills nothing.
float GrowthProgressFraction(float kmaxA, float kmaxB, float kc);

// Hooks that show nothing and answer every question with its default button.
class NullEngineHooks : public EngineHooks {
 public:
  platform::runtime::Prompter& prompter() override { return prompter_; }
  void ShowRunningCaption(const std::string&) override {}
  void ShowRunningLine(const std::string&) override {}
  void DrawGrowthProgress(float, float) override {}
  void ShowResultCaption(const std::string&) override {}
  void Yield() override {}

 private:
  platform::runtime::ScriptedPrompter prompter_;
};

// Hooks that record everything the engine shows. `onYield` runs inside every Yield, after the
// count has grown: a test sets the pause or break flag there, as a button would.
class RecordingEngineHooks : public EngineHooks {
 public:
  struct Progress {
    float kmaxA;
    float kmaxB;
  };

  platform::runtime::Prompter& prompter() override { return prompter_; }
  RunningDisplayUnits displayUnits() const override { return units; }
  void ShowRunningCaption(const std::string& caption) override { captions.push_back(caption); }
  void ShowRunningLine(const std::string& line) override { lines.push_back(line); }
  void DrawGrowthProgress(float kmaxA, float kmaxB) override { progress.push_back({kmaxA, kmaxB}); }
  void ShowResultCaption(const std::string& caption) override { resultCaptions.push_back(caption); }
  void Yield() override {
    ++yields;
    if (onYield) onYield(yields);
  }

  platform::runtime::ScriptedPrompter& scripted() { return prompter_; }

  RunningDisplayUnits units;
  std::vector<std::string> captions;
  std::vector<std::string> lines;
  std::vector<Progress> progress;
  std::vector<std::string> resultCaptions;
  std::int64_t yields = 0;
  std::function<void(std::int64_t yieldCount)> onYield;

 private:
  platform::runtime::ScriptedPrompter prompter_;
};

}  // namespace kavro::engine
