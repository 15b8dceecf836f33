#include "tiven/app/program_windows.h"

#include "common/app/composed_program_members.h"
#include "platform/ui/application.h"
#include "platform/ui/deferred_start.h"
#include "tiven/app/program_requests.h"
#include "tiven/databases/ui/database_windows.h"
#include "tiven/shell/ui/analysis_options_panel.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/input_pictures.h"
#include "tiven/shell/ui/loading_database_panel.h"
#include "tiven/shell/ui/loading_inputs.h"
#include "tiven/shell/ui/material_inputs.h"
#include "tiven/shell/ui/panel_frames.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/simulation/ui/mcs_options_panel.h"
#include "tiven/simulation/ui/mcs_results_window.h"
#include "tiven/simulation/ui/random_variable_panel.h"
#include "tiven/simulation/ui/simulation_run_windows.h"

namespace tiven::app {

namespace {

// Builds the windows around `window` and starts it (FormMain::Start). Each window is handed
// the main window's panels and controls it works on, and each request it makes goes to the
// window or panel that answers it: the main window's panels (its menus, frames, input pictures
// and distribution tags, its material and loading inputs, its run commands) as the request
// interface each answers, a window built after its caller through the handle `requests` holds
// for it; the windows of the secondary window take its views.
ProgramWindows StartProgramWindows(shell::FormMain& window, State& state,
                                   platform::runtime::Prompter& prompter,
                                   platform::runtime::Chooser& chooser,
                                   ProgramRequests& requests) {
  ProgramWindows w;
  const shell::MainWindowPanels& panels = window.Panels();
  shell::PanelFrames& frames = *panels.frames;
  requests::MainWindowMenus& menus = *panels.menus;
  requests::DistributionTags& tags = *panels.inputPictures;
  requests::InputPictureViews& views = *panels.inputPictures;
  // Calculate opens "MCS Options", whose OK asks for the simulation run.
  w.mcsOptions = new simulation::ui::McsOptionsPanel(
      frames.McsOptionsFrame(), frames.SampleSizeBox(), frames.SampleSizeCaption(), state, prompter,
      menus, requests.simulation);
  window.Start();
  // After the start-up: the panel loads the secondary window, whose pictures take the colours
  // of the settings.
  shell::FormShow& secondary = window.Show();
  w.randomVariables = new simulation::ui::RandomVariablePanel(
      window, secondary, state, prompter, requests.materialDatabase, menus, frames, views, tags,
      *panels.materialInputs, *panels.loadingInputs);
  w.mcsResults =
      new simulation::ui::McsResultsWindow(window, secondary, menus, state, prompter);
  w.simulationRun = new simulation::ui::SimulationRunWindows(
      window, secondary, state, prompter, menus, views, requests, *panels.runCommands,
      *panels.runCommands, *w.mcsOptions, *w.mcsResults);
  const databases::ui::MainWindowParts parts{window,
                                             *window.centralWidget(),
                                             frames.DataServicesViews(),
                                             frames.MaterialDatabaseFrame(),
                                             window.layoutModel(),
                                             frames.SampleSizeBox(),
                                             *panels.materialInputs,
                                             *panels.loadingDatabase,
                                             *panels.analysisOptions};
  w.databases =
      new databases::ui::DatabaseWindows(parts, secondary, state, prompter, chooser,
                                         requests.ForMainWindow(), {menus, frames, views, tags});
  return w;
}

}  // namespace


Program ComposeProgram(State& state, platform::runtime::Prompter& prompter,
                       platform::runtime::Chooser& chooser, const shell::FormMainOptions& options) {
  Program program;
  program.windows = std::make_unique<ProgramWindows>();
  program.requests = std::make_unique<ProgramRequests>(*program.windows);
  program.main = std::make_unique<shell::FormMain>(
      state, prompter, options, shell::FormMain::kStartScreenOnly,
      program.requests->ForMainWindow());
  program.requests->Bind(program.main->Panels());
  shell::FormMain* main = program.main.get();
  ProgramWindows* windows = program.windows.get();
  ProgramRequests* requests = program.requests.get();
  State* s = &state;
  platform::runtime::Prompter* p = &prompter;
  platform::runtime::Chooser* c = &chooser;
  // Only the main window's close ends the program.
  platform::ui::Application::SetMainWindow(main);
  // The deferred start is a child of the window: it dies with it, built or not.
  // A job named on the command line opens once the window is shown, as File > Open opens it.
  new platform::ui::DeferredStart(*main, [main, s, p, c, windows, requests,
                                          job = options.startJob] {
    main->BuildRest();
    *windows = StartProgramWindows(*main, *s, *p, *c, *requests);
    if (!job.empty()) windows->databases->OpenJob(job.string());
  });
  main->ShowStartScreen();
  return program;
}

void FinishStart(Program& program) {
  if (program.main != nullptr) platform::ui::FinishDeferredStart(*program.main);
}

}  // namespace tiven::app

template struct common::app::ComposedProgram<tiven::app::ProgramWindows,
                                             tiven::app::ProgramRequests, tiven::shell::FormMain>;
