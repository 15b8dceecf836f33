// The state of the main window's Run menu and the busy flag, kept in one place: the Run menu
// itself (mnu_main(3)), its "Check/Change &Input Data..." (mnu_calculations) and "&Calculate"
// (mnu_calculate), and ui.ready, which is 0 while a run or a modal panel is active. Every
// panel, page and the run driver asks this class to change them; it alone switches the items
// and writes the flag.
//
// The Run menu follows one rule (run::RunMenuAllowed) after every input step and run event.
// Calculate follows one rule (run::CalculateAllowed) after every change of the input;
// HoldCalculate greys it until the next change (Extremes of the history window asks for a
// scaling factor), UpdateCalculate sets it again by the rule.
#pragma once

#include <memory>

#include "kavro/run/calculate_allowed.h"
#include "kavro/state.h"

namespace kavro::run {

enum class RunMenuItem {
  kRunMenu,         // the Run menu (mnu_main(3))
  kCheckInputData,  // Run > "Check/Change &Input Data..." (mnu_calculations)
  kCalculate,       // Run > "&Calculate" (mnu_calculate)
};

// The items as the window that holds them shows them. No window (the batch command, the run
// driver's own view) holds none.
class RunMenuItems {
 public:
  virtual ~RunMenuItems() = default;
  virtual void SetItemEnabled(RunMenuItem item, bool enabled) = 0;
  // The input windows are on screen (the da/dN window frm_dN is up): Calculate's rule reads
  // it; false before they are built.
  virtual bool InputWindowsShown() const = 0;
};

class MenuStates {
 public:
  // Without `items` only the busy flag is kept.
  explicit MenuStates(State& state, std::unique_ptr<RunMenuItems> items = nullptr);

  // ui.ready: 0 while busy (a run, paused or going, or a modal panel), 1 when commands may run.
  void SetBusy(bool busy);

  // The Run menu set by its rule (run::RunMenuAllowed); Hold and Release first note that an
  // input step opened or closed (ui.inputStepOpen).
  void RefreshRunMenu();
  void HoldRunMenu();
  void ReleaseRunMenu();
  void EnableCheckInputData(bool enabled);
  void UpdateCalculate();
  void HoldCalculate();

 private:
  void ApplyCalculateRule();
  void Set(RunMenuItem item, bool enabled);

  State& state_;
  std::unique_ptr<RunMenuItems> items_;
  // Extremes of the history window asked for a scaling factor: Calculate waits for the next
  // change of the input.
  bool scaleFactorAsked_ = false;
};

}  // namespace kavro::run
