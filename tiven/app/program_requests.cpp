/*
 * Connects windows that ask things of one another while the program is still being put together.
 * The constructor gives the request handles small lookup functions that read the bound panels or
 * the window record at call time, so a handle can be passed on before its target exists. Bind
 * supplies the main window's panels; the other windows appear as their pointers in the shared
 * record are filled. Because the lookups capture this object and read that record by reference,
 * both must outlive the users of the handles. Leaving a problem and finding the saved job bypass
 * the handles and have an answer even without the database windows.
 */
#include "tiven/app/program_requests.h"

#include "tiven/databases/ui/data_services_panel.h"
#include "tiven/databases/ui/database_windows.h"
#include "tiven/shell/ui/input_pictures.h"
#include "tiven/shell/ui/loading_inputs.h"
#include "tiven/shell/ui/main_window_panels.h"
#include "tiven/shell/ui/material_inputs.h"
#include "tiven/shell/ui/notch_inputs.h"
#include "tiven/shell/ui/result_commands.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/simulation/ui/mcs_options_panel.h"
#include "tiven/simulation/ui/mcs_results_window.h"
#include "tiven/simulation/ui/random_variable_panel.h"
#include "tiven/simulation/ui/simulation_run_windows.h"

namespace tiven::app {

namespace {

// Shared by the eight handles that look through the bound panels, so the text does not tell which
// panel was absent.
constexpr char kNoPanels[] = "The main window's panels are not built";
constexpr char kNoDatabases[] = "The database windows are not built";

}  // namespace

// Takes a pointer to a member of MainWindowPanels and reads that member afresh on every call, so a
// panel filled in after Bind is still found. The result is null both before Bind and while the
// member itself is null.
template <class P>
P* ProgramRequests::Panel(P* shell::MainWindowPanels::*panel) const {
  return panels_ != nullptr ? panels_->*panel : nullptr;
}

// Each handle finds its window when a request comes: a main window's panel once the window is
// bound and has built it, a window around the main window once the composition has built it.
ProgramRequests::ProgramRequests(const ProgramWindows& windows)
    : results([this] { return Panel(&shell::MainWindowPanels::runCommands); }, kNoPanels),
      steps([this] { return Panel(&shell::MainWindowPanels::runCommands); }, kNoPanels),
      pictures([this] { return Panel(&shell::MainWindowPanels::inputPictures); }, kNoPanels),
      loadingInputs([this] { return Panel(&shell::MainWindowPanels::loadingInputs); }, kNoPanels),
      materialInputs([this] { return Panel(&shell::MainWindowPanels::materialInputs); }, kNoPanels),
      notchInputs([this] { return Panel(&shell::MainWindowPanels::notchInputs); }, kNoPanels),
      popup([this] { return Panel(&shell::MainWindowPanels::resultCommands); }, kNoPanels),
      reports([this] { return Panel(&shell::MainWindowPanels::resultCommands); }, kNoPanels),
      distributions([this] { return windows_.randomVariables; },
                    "The random-variable panel is not built"),
      materialDatabase(
          [this]() -> requests::MaterialDatabaseView* {
            // The null test must come first, since materials() is called through the pointer.
            return windows_.databases != nullptr ? &windows_.databases->materials() : nullptr;
          },
          kNoDatabases),
      mcsOptions([this] { return windows_.mcsOptions; }, "The MCS Options panel is not built"),
      simulation([this] { return windows_.simulationRun; },
                 "The Monte Carlo run windows are not built"),
      dataServices(
          [this]() -> requests::DataServices* {
            return windows_.databases != nullptr ? &windows_.databases->dataServices() : nullptr;
          },
          kNoDatabases),
      jobFile([this] { return windows_.databases; }, kNoDatabases),
      mcsResults([this] { return windows_.mcsResults; },
                 "The Monte Carlo results page is not built"),
      windows_(windows) {}

requests::MainWindowRequests ProgramRequests::ForMainWindow() {
  // The list is positional, so its order must match MainWindowRequests; *this takes the place of
  // the problem guard.
  return {results,      steps,   pictures,      loadingInputs,    materialInputs, notchInputs,
          popup,        reports, distributions, materialDatabase, mcsOptions,     simulation,
          dataServices, jobFile, *this,         mcsResults};
}

platform::runtime::LeaveAnswer ProgramRequests::LeaveProblem() {
  return windows_.databases == nullptr ? platform::runtime::LeaveAnswer::kUnchanged
                                       : windows_.databases->LeaveProblem();
}

// Null until the database windows exist, so a caller must test the result before using it.
platform::runtime::SavedProblem* ProgramRequests::SavedJob() {
  return windows_.databases == nullptr ? nullptr : &windows_.databases->savedJob();
}

}  // namespace tiven::app
