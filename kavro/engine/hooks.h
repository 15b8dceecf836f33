// How the crack-growth engine reports to the user while it runs: messages and questions through
// a Prompter, whether it is at work, the running display (a caption and a one-line list of block,
// cycle and crack), the progress bar with the maximum SIF at both crack-front points, the result
// of a pass, and Yield,
// which the engine calls after every step so that pending window events can run. The pause and
// break flags are fields of RunState; the window's buttons set them while Yield runs and the
// engine polls them. The program passes an implementation that draws on its windows; tests and
// benchmarks pass NullEngineHooks or RecordingEngineHooks, so the same engine runs everywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/prompter.h"

namespace kavro::engine {

// The unit settings of the display that the running display, the captions of the result and
// the K-a table need.
struct RunningDisplayUnits {
  float lengthFactor = 1.0f;  // 1, or 1 / 25.4 in US units
  std::string lengthUnit = "mm";
  float fontFactor = 1.0f;  // below 1 the narrow captions are used
  std::string lengthFormat = "####0.0####";  // number mask of lengths: "###0.0#####" in US units
  std::string stressUnitBracketed = "[MPa]";  // or "[ksi]"
};

// What the end of a crack-growth pass shows in the data box beside the life; the result label
// `Result` is made visible in every case.
struct GrowthResultView {
  // The caption of the result label, when the pass sets one over the life's (a simulation's
  // sample 0, or a crack that did not grow): "Fatigue life:   ...", "Final crack:    ...".
  std::optional<std::string> resultCaption;
  // Outcome nonzero: the results-file output is switched off, so its menu item "to &File..."
  // is unticked.
  bool resultsFileUnchecked = false;
  // Outcome 0: the tooltip of `Result` is cleared.
  bool resultTooltipCleared = false;
  // `Crack_ac`(1): shown with this caption (the final aspect ratio) for a crack with two front
  // points, else hidden.
  bool aspectRatioShown = false;
  std::string aspectRatioCaption;
  // `Crack_aT`(1), outcome nonzero: its text (the window fits the box to it), when it is set.
  bool finalBoxSet = false;
  std::string finalBoxText;
};

// The tolerable or critical crack of targets 2 and 3. The two labels `CrackACR`(0) and
// `CrackACR`(1) are shown and the menu items "Resul&t", "Print Su&mmary" and "Print &Screen"
// enabled in every run; a deterministic run also sets their captions (`captionsSet`), and the
// second label then starts one fifteenth of the data-box frame's width plus the first label's
// width from the left.
struct CrackSizeResultView {
  bool captionsSet = false;
  std::string sizeCaption;   // "Critical Crack Size:   a [mm] "
  std::string valueCaption;  // "= 3.25 (BF)"
};

// Every hook must be implemented: a run without windows derives from WindowlessEngineHooks.
class EngineHooks {
 public:
  virtual ~EngineHooks() = default;

  virtual platform::runtime::Prompter& prompter() = 0;
  virtual RunningDisplayUnits displayUnits() const = 0;
  // The subject of the job (the data box): the first line of the a-N results file and of the
  // K-a table.
  virtual std::string JobSubject() const = 0;
  // The life unit of the data box (1 cycles, 2 blocks, 3 hours): a crack-growth pass fits it to
  // the loading and shows the life in it.
  virtual std::int16_t LifeUnit() const = 0;
  virtual void SetLifeUnit(std::int16_t unit) = 0;

  // The caption above the running display (`CRshow`).
  virtual void ShowRunningCaption(const std::string& caption) = 0;
  // Clears the running display's line (`pic_CRshow`(0)) and writes `line` into it.
  virtual void ShowRunningLine(const std::string& line) = 0;
  // False when ShowRunningLine shows nothing: the engine then does not build the line of every
  // step, which costs about as much as the rest of a cycle. Asked once at the start of a run.
  virtual bool ShowsRunningLine() const = 0;
  // Whether a running line shown now would reach the screen before the next one. A window
  // repaints only when its events run, so a window answers true when its next Yield will run
  // them. A line that is not due is not shown; the engine shows the last such line at the end
  // of the block, a Pause or the run.
  virtual bool RunningLineDue() const = 0;
  // Clears the progress bar (`pic_CRshow`(1)) and fills it to GrowthProgressFraction of its
  // width; the arguments are the total maximum SIF at A and at B, MPa*sqrt(m).
  virtual void DrawGrowthProgress(float kmaxA, float kmaxB) = 0;
  // Lets pending window events run (an implementation may do so only every so often).
  virtual void Yield() = 0;
  // The cycles a run may make between two Yields: 1, every cycle, unless Yield does nothing
  // but look for a Break, which a few thousand cycles later (a fraction of a millisecond) comes
  // as soon to the user. Above 1, the quiet cycles of a run go through the lane of
  // cycle_lane.h, which yields once every that many cycles.
  virtual std::int32_t YieldInterval() const { return 1; }

  // The analysis pass. These report to the windows and have no effect of their own on the
  // records; a run without windows takes WindowlessEngineHooks, which does nothing here.
  //
  // The engine is at work (true: a pass begins, a paused growth continues) or waits (false: the
  // pass ended, paused, or refused its inputs); a window shows the hourglass while it works.
  virtual void Working(bool working) = 0;
  // Lays out and shows the running display of a crack-growth pass in the bottom left of the data
  // box (`pic_CRshow`(0), `CRshow`, the progress bar `pic_CRshow`(1)); with `withButtons` also
  // `cmd_CRbreak` ("&Break") and `cmd_CRpause` ("&Pause") (a deterministic run).
  virtual void ShowRunningDisplay(bool withButtons) = 0;
  // Hides the running display and the two buttons.
  virtual void HideRunningDisplay() = 0;
  // `ShowLifeResult`: the life of a crack-growth pass in the data box in the life unit (1
  // cycles, 2 blocks, 3 hours; CrackGrowthResult::lives is filled), with the focus moved to the
  // data box.
  virtual void ShowLifeResult(std::int16_t lifeUnit) = 0;
  // The rest of the data box after a crack-growth pass (GrowthResultView).
  virtual void ShowGrowthResult(const GrowthResultView& view) = 0;
  // The tolerable or critical crack (CrackSizeResultView).
  virtual void ShowCrackSizeResult(const CrackSizeResultView& view) = 0;
  // Target "K-a Diagram": the secondary window in its SIF mode (`SecondaryWindowMode` 1, "Print
  // Su&mmary" shown, the separator, "&Numeric" and "Open &File..." hidden, the main window's
  // "Print Su&mmary" disabled, its "&Print" menu captioned "&Results"), the K-a table of
  // "kvera.res" listed in its list (`ListSifVersusCrack` to the screen), and the window shown
  // modally when it is not visible.
  virtual void ListSifVersusCrack() = 0;
  // (The run driver reports the run's own events, its start, samples and end, to the window
  // through run::RunEvents, kavro/run/run_events.h.)
};

// The YieldInterval of hooks whose Yield only looks for a Break.
inline constexpr std::int32_t kBreakOnlyYieldInterval = 4096;

// The filled share of the progress bar: max(kmaxA, kmaxB) / kc, held to 0 to 1. A toughness
// that is not positive, or a value that is not a number, fills nothing.
float GrowthProgressFraction(float kmaxA, float kmaxB, float kc);

// The hooks of a run without windows (the batch command, the worker threads of a simulation,
// the Python module, the tests): every window step is a no-op, stated once here.
class WindowlessEngineHooks : public EngineHooks {
 public:
  // No window to take display units from: millimetres and MPa, the normal font.
  RunningDisplayUnits displayUnits() const override { return {}; }
  // No data box to take a subject from.
  std::string JobSubject() const override { return "???"; }
  // No data box to hold a life unit: blocks, and a unit set is not kept.
  std::int16_t LifeUnit() const override { return 2; }
  void SetLifeUnit(std::int16_t) override {}
  // The running line is built as for a window unless the caller says it shows nothing.
  bool ShowsRunningLine() const override { return true; }
  // No window repaint to wait for: every line is due.
  bool RunningLineDue() const override { return true; }
  // There is no mouse pointer to show the work with.
  void Working(bool) override {}
  // There is no running display to show or hide.
  void ShowRunningDisplay(bool) override {}
  void HideRunningDisplay() override {}
  // There is no data box to show the life, the growth result or the crack size in.
  void ShowLifeResult(std::int16_t) override {}
  void ShowGrowthResult(const GrowthResultView&) override {}
  void ShowCrackSizeResult(const CrackSizeResultView&) override {}
  // There is no secondary window to list the K-a table in (the file is written all the same).
  void ListSifVersusCrack() override {}
};

// Hooks that show nothing and answer every question with its default button.
class NullEngineHooks : public WindowlessEngineHooks {
 public:
  platform::runtime::Prompter& prompter() override { return prompter_; }
  void ShowRunningCaption(const std::string&) override {}
  void ShowRunningLine(const std::string&) override {}
  bool ShowsRunningLine() const override { return false; }
  void DrawGrowthProgress(float, float) override {}
  void Yield() override {}
  // Yield does nothing. (Hooks derived from these that act in Yield say 1 again.)
  std::int32_t YieldInterval() const override { return kBreakOnlyYieldInterval; }

 private:
  platform::runtime::ScriptedPrompter prompter_;
};

// Hooks that record everything the engine shows. `onYield` runs inside every Yield, after the
// count has grown: a test sets the pause or break flag there, as a button would.
class RecordingEngineHooks : public WindowlessEngineHooks {
 public:
  struct Progress {
    float kmaxA;
    float kmaxB;
  };

  platform::runtime::Prompter& prompter() override { return prompter_; }
  RunningDisplayUnits displayUnits() const override { return units; }
  std::string JobSubject() const override { return subject; }
  std::int16_t LifeUnit() const override { return lifeUnit; }
  void SetLifeUnit(std::int16_t unit) override { lifeUnit = unit; }
  void ShowRunningCaption(const std::string& caption) override { captions.push_back(caption); }
  void ShowRunningLine(const std::string& line) override { lines.push_back(line); }
  void DrawGrowthProgress(float kmaxA, float kmaxB) override { progress.push_back({kmaxA, kmaxB}); }
  void Yield() override {
    ++yields;
    if (onYield) onYield(yields);
  }
  void Working(bool working) override { this->working.push_back(working); }
  void ShowRunningDisplay(bool withButtons) override {
    runningDisplayShown.push_back(withButtons);
  }
  void HideRunningDisplay() override { ++runningDisplayHidden; }
  void ShowLifeResult(std::int16_t lifeUnit) override { lifeResults.push_back(lifeUnit); }
  void ShowGrowthResult(const GrowthResultView& view) override {
    if (view.resultCaption) resultCaptions.push_back(*view.resultCaption);
    growthResults.push_back(view);
  }
  void ShowCrackSizeResult(const CrackSizeResultView& view) override {
    crackSizeResults.push_back(view);
  }
  void ListSifVersusCrack() override { ++sifLists; }

  platform::runtime::ScriptedPrompter& scripted() { return prompter_; }

  // The values of the windows that the engine reads (and the life unit it sets).
  RunningDisplayUnits units;
  std::string subject = "???";
  std::int16_t lifeUnit = 2;
  std::vector<std::string> captions;
  std::vector<std::string> lines;
  std::vector<Progress> progress;
  std::vector<std::string> resultCaptions;  // GrowthResultView::resultCaption, when set
  std::vector<bool> working;              // Working reports in order
  std::vector<bool> runningDisplayShown;  // ShowRunningDisplay calls (withButtons)
  int runningDisplayHidden = 0;
  std::vector<std::int16_t> lifeResults;  // ShowLifeResult calls (life unit)
  std::vector<GrowthResultView> growthResults;
  std::vector<CrackSizeResultView> crackSizeResults;
  int sifLists = 0;  // ListSifVersusCrack calls
  std::int64_t yields = 0;
  std::function<void(std::int64_t yieldCount)> onYield;

 private:
  platform::runtime::ScriptedPrompter prompter_;
};

}  // namespace kavro::engine
