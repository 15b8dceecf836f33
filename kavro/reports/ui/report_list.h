// The list view of the reports in the secondary window: the life-versus-crack and maximum-SIF
// reports of an a-N results file and the SIF-versus-crack table of the K-a target. The numbers
// only (no page head): one entry of List1 per row, the column header in Label1, the report's
// title on the frame that holds them, and the "&Draw" button (cmd_draw) when the rows are
// enough for a diagram.
//
// The list and its label sit in the frame "frm_list" of the secondary window (the frame of the
// geometry picker stays as it is); the window is laid out over the main window as the lists
// lay it out. The window is shown, not shown modally: the commands of the window keep working
// while it is up, and a test can drive it.
#pragma once

#include <cstddef>
#include <string>

#include "kavro/reports/an_reports.h"
#include "kavro/requests/secondary_window_views.h"
#include "platform/runtime/prompter.h"

class QWidget;

namespace kavro {
struct State;
}
namespace kavro::shell {
struct DisplaySettings;
}  // namespace kavro::shell

namespace kavro::reports {

// Lays out the secondary window for a list of `rowCount` rows titled `title`: the window at
// 0.2 of the main window's height and width from the screen's top left, 0.6 of them in size;
// the frame at 0.1 of the window's height and width, 0.6 high and 0.8 wide; Label1 and List1
// in the frame (top 0.15 and 0.25, left 0.05 and width 0.9 of the frame; the list 0.65 of its
// height); cmd_draw at 0.76 of the window's width and 0.75 of its height, visible when
// `drawVisible`. The diagrams, the geometry picture and OK / Cancel are hidden, Label1 and
// List1 take the material window colour, List1 is emptied. The main window stays visible.
void PrepareReportList(requests::SecondaryWindowViews& show, QWidget* formMain,
                       const shell::DisplaySettings& display, const std::string& title,
                       bool drawVisible);

// The life-versus-crack or maximum-SIF list of the a-N results file named in the state. A
// refused file gives its message (with a beep when beeps are on) and leaves the windows as
// they were; returns whether the list was shown.
bool ListAnReport(requests::SecondaryWindowViews& show, QWidget* formMain, State& state,
                  platform::runtime::Prompter& prompter, AnReport report);

// The SIF-versus-crack list of the K-a table "kvera.res" in the work folder, right after a
// K-a run (or again from "&Numeric"). A table that cannot be read whole gives its message and
// no list.
bool ListSifVersusCrackTable(requests::SecondaryWindowViews& show, QWidget* formMain, State& state,
                             platform::runtime::Prompter& prompter);

}  // namespace kavro::reports
