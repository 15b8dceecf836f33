#include "kavro/state.h"
#include "kavro/app/window_wiring.h"

#include <QApplication>
#include <chrono>
#include <utility>

#include "kavro/app/print_commands.h"
#include "kavro/crackload/point_table_file.h"
#include "kavro/crackload/ui/point_table_editor.h"
#include "kavro/diagrams/ui/material_windows.h"
#include "kavro/geometry/ui/geometry_panel.h"
#include "kavro/inputs/ui/display_popup.h"
#include "kavro/engine/analysis_pass.h"
#include "kavro/inputs/ui/loading_windows.h"
#include "kavro/loading/ui/data_services_panel.h"
#include "kavro/loading/ui/loading_database_panel_ui.h"
#include "kavro/material/ui/material_database_panel.h"
#include "kavro/reports/an_reports.h"
#include "kavro/reports/an_results_reader.h"
#include "kavro/reports/ui/report_list.h"
#include "kavro/results/ui/an_results_page.h"
#include "kavro/results/ui/sif_diagram_view.h"
#include "kavro/shell/ui/analysis_options_panel.h"
#include "kavro/shell/ui/data_box_panel.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/shell/ui/result_file_menus.h"
#include "kavro/shell/ui/run_commands.h"
#include "kavro/simulation/ui/mcs_options_panel.h"
#include "kavro/simulation/ui/mcs_results_page.h"
#include "kavro/simulation/ui/random_variable_panel.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/deferred_start.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/menus.h"

namespace kavro::app {

namespace ui = platform::ui;
namespace rt = platform::runtime;

WiredWindows::WiredWindows() = default;
WiredWindows::~WiredWindows() = default;
WiredWindows::WiredWindows(WiredWindows&&) noexcept = default;
WiredWindows& WiredWindows::operator=(WiredWindows&&) noexcept = default;
Program::Program() : wired(std::make_unique<WiredWindows>()) {}
Program::~Program() {
  wired.reset();
  main.reset();
}
Program::Program(Program&&) noexcept = default;
Program& Program::operator=(Program&& other) noexcept {
  wired.reset();
  main = std::move(other.main);
  wired = std::move(other.wired);
  return *this;
}

namespace {


bool Ticked(shell::FormMain& main, const char* name) {
  auto* option = main.findChild<ui::OptionButton*>(name);
  return option != nullptr && option->Value();
}

crackload::PointTableType ChosenType(shell::FormMain& main) {
  if (Ticked(main, "chk_nonlin")) return crackload::PointTableType::kNonLinear;
  if (Ticked(main, "chk_resid")) return crackload::PointTableType::kResidual;
  return crackload::PointTableType::kLinear;
}

WiredWindows WireWindows(shell::FormMain& main, State& state, rt::Prompter& prompter);

}  // namespace

Program ComposeProgram(State& state, rt::Prompter& prompter,
                       const shell::FormMainOptions& options) {
  Program program;
  program.main = std::make_unique<shell::FormMain>(state, prompter, options,
                                                   shell::FormMain::kStartScreenOnly);
  shell::FormMain* main = program.main.get();
  // Only the main window's close ends the program.
  ui::Application::SetMainWindow(main);
  WiredWindows* wired = program.wired.get();
  State* s = &state;
  rt::Prompter* p = &prompter;
  // The deferred start is a child of the main window: it dies with it, built or not.
  new ui::DeferredStart(*main, [main, wired, s, p] {
    main->BuildRest();
    *wired = WireWindows(*main, *s, *p);
    main->Start();
  });
  main->ShowStartScreen();
  return program;
}

void FinishStart(Program& program) {
  if (program.main != nullptr) ui::FinishDeferredStart(*program.main);
}

void ListAnReport(shell::FormMain& main, State& state, rt::Prompter& prompter, bool maxSif) {
  reports::ListAnReport(main.Show(), &main, state, prompter,
                        maxSif ? reports::AnReport::kMaxSif : reports::AnReport::kLife);
}

namespace {

// Connects the windows that build on the main window. The returned windows must live as long
// as `main`.
WiredWindows WireWindows(shell::FormMain& main, State& state, rt::Prompter& prompter) {
  WiredWindows wired;
  shell::FormMain* m = &main;
  State* s = &state;
  rt::Prompter* p = &prompter;

  // The a-N results page, from the Open commands.
  shell::ResultFileHooks& files = main.ResultFiles().hooks;
  files.showCrackGrowthResults = [m, s, p] {
    results::ShowAnResultsPage(m->Show(), m, *s, *p, s->resultFiles.anFilePath);
  };
  files.listLifeVersusCrack = [m, s, p] { ListAnReport(*m, *s, *p, false); };
  // "&Numeric" of the K-a table of the last run: the pass again, through the run's own hooks.
  files.runAnalysisPass = [m, s] { engine::RunAnalysisPass(*s, m->Run()); };
  files.listMaxSifVersusCrack = [m, s, p] { ListAnReport(*m, *s, *p, true); };
  // The K-a table listed at the end of a K-a run, and the diagram of a list's rows.
  main.Run().listSifVersusCrack = [m, s, p] {
    ui::Menus& secondary = m->Show().menus();
    for (const char* name : {"sepbar1", "mnu_an_list", "mnu_an_show"}) {
      secondary.Item(name)->SetVisible(false);
    }
    secondary.Item("mnu_prt1")->SetCaption("&Results");
    ui::DisableControl(*m->menus().Item("mnu_prnsum"));
    reports::ListSifVersusCrackTable(m->Show(), m, *s, *p);
  };
  results::ConnectDrawButton(main.Show(), m, state, prompter);

  // The probabilistic run: "MCS Options" and the simulation results page (children of the form).
  new simulation::ui::McsOptionsPanel(main, state, prompter);
  new simulation::ui::RandomVariablePanel(main, state, prompter);
  auto* mcsPage = new simulation::ui::McsResultsPage(main, state, prompter);
  files.showMcsResults = [mcsPage] { mcsPage->ShowMcsResults(); };
  files.setFitCaption = [mcsPage](const std::string& c) { mcsPage->Label(1)->SetCaption(c); };

  // The point-table editor of the secondary window, opened by Data Services.
  wired.pointTableEditor =
      std::make_unique<crackload::PointTableEditor>(state, main.Show(), &main, prompter);
  crackload::PointTableEditor* editor = wired.pointTableEditor.get();
  editor->chosenType = [m] { return ChosenType(*m); };
  editor->chosenAction = [m] {
    if (Ticked(*m, "chk_edit")) return crackload::FileAction::kEdit;
    if (Ticked(*m, "chk_save")) return crackload::FileAction::kSave;
    return crackload::FileAction::kOpen;
  };
  editor->selectAction = [m](crackload::FileAction action) {
    const char* name = action == crackload::FileAction::kEdit   ? "chk_edit"
                       : action == crackload::FileAction::kSave ? "chk_save"
                                                                    : "chk_input";
    if (auto* option = m->findChild<ui::OptionButton*>(name)) option->SetValue(true);
  };
  editor->afterSelect = [m] {
    m->LoadingWindows().DrawCrackLoading();
    m->DataBox().ShowDataBox();
    m->AnalysisOptions().UpdateWizardButtons();
  };
  editor->enableMenu = [m](const std::string& name, int index, bool enabled) {
    ui::MenuItem* item = index < 0 ? m->menus().Find(name) : m->menus().Find(name, index);
    if (item == nullptr) return;
    if (enabled) ui::EnableControl(*item);
    else ui::DisableControl(*item);
  };

  loading::ui::DataServicesHooks& data = main.DataServices().hooks;
  data.manageCrackLoadingFile = [editor] { editor->ManageCrackLoadingFile(); };
  data.writePointTable = [m, s, p](const std::string& path) {
    const crackload::PointTableType type = ChosenType(*m);
    const char* title = type == crackload::PointTableType::kResidual ? "Residual Stress"
                                                                      : "Crack Loading";
    return crackload::WritePointTable(path, type, s->tables, *p, title);
  };
  // Printing.
  wired.print = std::make_unique<PrintCommands>(main, state, prompter, editor);
  PrintCommands* print = wired.print.get();
  ui::Menus& menus = main.menus();
  if (ui::MenuItem* i = menus.Find("mnu_pbmp", 0)) i->Click = [print] { print->MainToPrinter(); };
  if (ui::MenuItem* i = menus.Find("mnu_pbmp", 1)) i->Click = [print] { print->MainToFile(); };
  if (ui::MenuItem* i = menus.Find("mnu_pdoc", 0)) i->Click = [print] { print->PrintSummaryToPrinter(); };
  if (ui::MenuItem* i = menus.Find("mnu_pdoc", 1)) i->Click = [print] { print->PrintSummaryToFile(); };
  ui::Menus& second = main.Show().menus();
  if (ui::MenuItem* i = second.Item("mnu_prt_form")) i->Click = [print] { print->ShowToPrinter(); };
  if (ui::MenuItem* i = second.Item("mnu_pbmp")) i->Click = [print] { print->ShowToFile(); };
  if (ui::MenuItem* i = second.Item("mnu_prt_doc")) i->Click = [print] { print->ShowSummaryToPrinter(); };
  if (ui::MenuItem* i = second.Item("mnu_prt_file")) i->Click = [print] { print->ShowSummaryToFile(); };
  if (ui::MenuItem* i = second.Item("mnu_prtopt")) i->Click = [print] { print->ShowPrintSetup(); };
  if (ui::MenuItem* i = second.Item("mnu_CopyScreen")) i->Click = [print] { print->CopyScreen(); };
  if (ui::MenuItem* i = menus.Item("mnu_prnopt")) i->Click = [print] { print->PrintSetup(); };
  if (ui::MenuItem* i = menus.Item("mnu_CopyScreen")) i->Click = [print] { print->CopyScreen(); };
  print->listAnReport = [m, s, p](bool maxSif) { ListAnReport(*m, *s, *p, maxSif); };
  return wired;
}

}  // namespace

}  // namespace kavro::app
