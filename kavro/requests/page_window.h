// The secondary window as its pages see it: the pages it shows one at a time, the menu commands
// a page sets when it shows, and the window's part in showing a page. The window keeps one
// table of the views each page uses; a page names itself and its commands, never another
// page's controls.
#pragma once

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kavro::requests {

enum class ShowWindowPage {
  kAnResults,       // a-N curves (frm_diag) and the input-data panel (frm_diag1)
  kAkView,          // the a-K diagram of an a-N file in the geometry picture
  kSifDiagram,      // the SIF-versus-crack diagram of the K-a table in the geometry picture
  kReportList,      // the numeric lists (frm_list)
  kMcsResults,      // the Monte Carlo results: the diagram and the input-data panel
  kGeometryPicker,  // the geometry picker (frm_geom) with OK and Cancel
  kPointTable,      // the point-table editor (frm_diag2) and its plot (frm_diag)
  kRandomVariable,  // the random-variable panel (frm_rand) with OK, Cancel and Draw
};

// The menu commands of the window the pages set: they name the command, the window keeps its
// items.
enum class ShowWindowCommand {
  kPrintMenu,             // "&Print" / "&Results", the menu of the commands below
  kPrintScreen,           // "Print &Screen"
  kPrintScreenToPrinter,  // its "to &Printer"
  kPrintSummary,          // "Print Su&mmary"
  kFileSeparator,         // the bar above the file commands
  kOpenFile,              // "&Open File..."
  kNumeric,               // "&Numeric" / "&Save to File..."
  kBack,                  // "&Back"
};

// What a page makes of one command when it shows: an unset part leaves the command as it is.
struct ShowCommandState {
  ShowWindowCommand command;
  std::optional<bool> visible;
  std::optional<bool> enabled;
  std::optional<std::string> caption;
};
using PageCommands = std::vector<ShowCommandState>;

class PageWindow {
 public:
  // Shows the views `page` uses and hides every other page's views and every control another
  // page registered as its own; what the page does inside its views stays the page's.
  virtual void ShowPage(ShowWindowPage page) = 0;
  // A control a page built outside its frames, or inside a view it shares with other pages:
  // hidden whenever another page is shown.
  virtual void AddPageControl(ShowWindowPage page, QWidget* control) = 0;
  virtual void ApplyCommands(const PageCommands& commands) = 0;

 protected:
  ~PageWindow() = default;
};

}  // namespace kavro::requests
