#include "kavro/app/program_windows.h"

#include "common/app/composed_program_members.h"

#include <utility>

#include "kavro/app/print_commands.h"
#include "kavro/app/program_requests.h"
#include "kavro/crackload/ui/point_table_editor.h"
#include "kavro/loading/ui/data_services_panel.h"
#include "kavro/material/ui/material_database_panel.h"
#include "kavro/results/ui/an_results_page.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/shell/ui/run_commands.h"
#include "kavro/simulation/ui/mcs_options_panel.h"
#include "kavro/simulation/ui/mcs_results_page.h"
#include "kavro/simulation/ui/random_variable_panel.h"
#include "platform/ui/application.h"
#include "platform/ui/deferred_start.h"
#include "platform/ui/menus.h"

namespace kavro::app {

namespace ui = platform::ui;
namespace rt = platform::runtime;

namespace {

// Builds the windows around `main` into `w`, once the main window's own panels are built.
void BuildProgramWindows(shell::FormMain& main, State& state, rt::Prompter& prompter,
                         ProgramRequests& requests, ProgramWindows& w) {
  // "MCS Options" of the probabilistic run, in its frame of the main window.
  const shell::MainWindowPanels& panels = main.Panels();
  w.mcsOptions = new simulation::ui::McsOptionsPanel(
      *panels.simulationOptionsFrame, *panels.sampleSizeBox, *panels.run, main, state, prompter);
  // The pages of the secondary window, once each; the window owns them (they are its
  // children).
  shell::FormShow& show = main.Show();
  w.randomVariable =
      new simulation::ui::RandomVariablePanel(show, main, requests, *panels.materialDatabase,
                                              *panels.dataServices, state, prompter);
  w.anResults = new results::AnResultsPage(show, &main, state, prompter);
  w.mcsResults = new simulation::ui::McsResultsPage(show, main, main, state, prompter);
  // The point-table editor, opened by Data Services.
  w.pointTable = new crackload::PointTableEditor(state, show, &main, prompter, requests,
                                              *panels.dataServices);
  // Printing, the main window's.
  auto* print = new PrintCommands(main, state, prompter, w);
  w.print = print;
  ui::Menus& menus = main.menus();
  // A misspelt name throws (Item): every print command has its menu item.
  menus.Item("mnu_pbmp", 0)->Click = [print] { print->MainToPrinter(); };
  menus.Item("mnu_pbmp", 1)->Click = [print] { print->MainToFile(); };
  menus.Item("mnu_pdoc", 0)->Click = [print] { print->PrintSummaryToPrinter(); };
  menus.Item("mnu_pdoc", 1)->Click = [print] { print->PrintSummaryToFile(); };
  menus.Item("actionSavePicture")->Click = [print] { print->MainSavePicture(); };
  menus.Item("actionSaveCsv")->Click = [print] { print->MainSaveTable(); };
  ui::Menus& second = show.menus();
  second.Item("actionSavePicture")->Click = [print] { print->ShowSavePicture(); };
  second.Item("actionSaveCsv")->Click = [print] { print->ShowSaveTable(); };
  second.Item("mnu_prt_form")->Click = [print] { print->ShowToPrinter(); };
  second.Item("mnu_pbmp")->Click = [print] { print->ShowToFile(); };
  second.Item("mnu_prt_doc")->Click = [print] { print->ShowSummaryToPrinter(); };
  second.Item("mnu_prt_file")->Click = [print] { print->ShowSummaryToFile(); };
  second.Item("mnu_prtopt")->Click = [print] { print->ShowPrintSetup(); };
  second.Item("mnu_CopyScreen")->Click = [print] { print->CopyScreen(); };
  menus.Item("mnu_prnopt")->Click = [print] { print->PrintSetup(); };
  menus.Item("mnu_CopyScreen")->Click = [print] { print->CopyScreen(); };
}

}  // namespace


Program ComposeProgram(State& state, rt::Prompter& prompter, rt::Chooser& chooser,
                       const shell::FormMainOptions& options) {
  Program program;
  program.windows = std::make_unique<ProgramWindows>();
  program.requests = std::make_unique<ProgramRequests>(*program.windows, state, prompter);
  program.main = std::make_unique<shell::FormMain>(state, prompter, chooser, options,
                                                   shell::FormMain::kStartScreenOnly,
                                                   program.requests->ForMainWindow());
  program.requests->Bind(*program.main);
  shell::FormMain* main = program.main.get();
  ProgramWindows* windows = program.windows.get();
  ProgramRequests* requests = program.requests.get();
  State* s = &state;
  rt::Prompter* p = &prompter;
  // Only the main window's close ends the program.
  ui::Application::SetMainWindow(main);
  // The deferred start is a child of the main window: it dies with it, built or not.
  // A job named on the command line opens once the window is shown, as File > Open opens it.
  new ui::DeferredStart(*main, [main, windows, requests, s, p, job = options.startJob] {
    main->BuildRest();
    BuildProgramWindows(*main, *s, *p, *requests, *windows);
    main->Start();
    if (!job.empty()) main->OpenJob(job);
  });
  main->ShowStartScreen();
  return program;
}

void FinishStart(Program& program) {
  if (program.main != nullptr) ui::FinishDeferredStart(*program.main);
}

}  // namespace kavro::app

template struct common::app::ComposedProgram<kavro::app::ProgramWindows,
                                             kavro::app::ProgramRequests, kavro::shell::FormMain>;
