// The secondary window as its pages see it: the pages it shows one at a time and the menu
// commands a page sets when it shows. The window keeps one table of the views each page uses;
// a page names itself and its commands, never another page's controls.
#pragma once

class QWidget;

namespace tiven::requests {

enum class ShowWindowPage {
  kAnalysis,        // a run's stress-strain analysis: the plot frm_master, the panel frm_master1
  kMasterCurve,     // the master curve a run ends with, in the same two frames
  kTestData,        // the test-data editor frm_diag2 beside its chart frm_diag
  kMcsResults,      // the Monte Carlo results: the diagram frm_diag, the panel frm_master1
  kRandomVariable,  // the random-variable panel frm_rand with its OK, Cancel and Draw
};

// The print commands of the window's menus the pages set: they name the command, the window
// keeps its items.
enum class ShowWindowCommand {
  kBack,                  // "&Back"
  kPrintScreen,           // "Print &Screen"
  kPrintScreenToPrinter,  // its "to &Printer"
  kPrintSummary,          // "Print Su&mmary"
};

class PageWindow {
 public:
  // Shows the views `page` uses and hides every other page's views and every control another
  // page registered as its own; what the page does inside its views stays the page's.
  virtual void ShowPage(ShowWindowPage page) = 0;
  // A control a page built outside its frames, or inside a view it shares with other pages:
  // hidden whenever another page is shown.
  virtual void AddPageControl(ShowWindowPage page, QWidget* control) = 0;

 protected:
  ~PageWindow() = default;
};

}  // namespace tiven::requests
