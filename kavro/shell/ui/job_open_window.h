// The window's part of File > "&Open...": once a job was taken over, the main window shows it
// as if its data had been entered again: the loading of a re-selected record in the data box,
// the loading window drawn and shown for the loading kind, the crack loading drawn, the
// sample-size box and the distribution tags, the sketch of the committed geometry, the unit
// menu's check mark, then the input check and the menus for the problem.
#pragma once

#include "kavro/loading/job_file.h"
#include "kavro/requests/window_requests.h"

namespace kavro {
struct State;
}

namespace kavro::shell {

struct MainWindowPanels;

// `requests` answers for the main window's `panels` (the loading selection, marks and tags).
void ShowOpenedJob(const MainWindowPanels& panels, const requests::MainWindowRequests& requests,
                   State& state, const loading::JobOpenOutcome& outcome);

}  // namespace kavro::shell
