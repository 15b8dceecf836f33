/*
 * Puts the program together in two stages and passes requests between its windows. ComposeProgram
 * makes the request router, then the main window that refers to it, and shows the start screen; a
 * deferred step later builds the rest. WireWindows then creates the pages around the main window,
 * hands them to WindowsAroundMain::Wire and ties the print menu items to their commands. From then
 * on a request from one window goes through WindowsAroundMain to the panel or page that carries it
 * out. Requests that need a window throw std::logic_error until Wire has run.
 */
#include "kavro/state.h"
#include "kavro/app/window_wiring.h"

#include <QApplication>
#include <chrono>
#include <stdexcept>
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
#include "kavro/shell/ui/panel_requests.h"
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

// Defaulted in this file, where the headers of the held types are included: destroying or moving a
// unique_ptr member may delete its object, which needs the complete type.
WiredWindows::WiredWindows() = default;
WiredWindows::~WiredWindows() = default;
WiredWindows::WiredWindows(WiredWindows&&) noexcept = default;
WiredWindows& WiredWindows::operator=(WiredWindows&&) noexcept = default;
// WiredWindows sits on the heap so that its address stays the same when the Program is moved; the
// deferred start in ComposeProgram keeps a raw pointer to it.
Program::Program() : wired(std::make_unique<WiredWindows>()) {}
// The order matters: the point-table editor and the print commands were made with references to
// the main window, so they go first, while it still exists. In a moved-from Program both pointers
// are null and the resets do nothing.
Program::~Program() {
  wired.reset();
  main.reset();
}
Program::Program(Program&&) noexcept = default;
// Keeps the destructor's order for the program being replaced: its wired windows go first, then
// the assignment to `main` deletes its main window, and only then are the new wired windows taken
// over.
Program& Program::operator=(Program&& other) noexcept {
  wired.reset();
  main = std::move(other.main);
  wired = std::move(other.wired);
  return *this;
}

namespace {

// Builds the windows around `main` into `wired`.
void WireWindows(shell::FormMain& main, State& state, rt::Prompter& prompter, WiredWindows& wired);

}  // namespace

// `state` and `prompter` must outlive the returned Program, since the router and the deferred
// start keep references or pointers to them. On return only the start screen is up; the pages and
// print commands come with the deferred start, or at once through FinishStart.
Program ComposeProgram(State& state, rt::Prompter& prompter, rt::Chooser& chooser,
                       const shell::FormMainOptions& options) {
  Program program;
  // Each object is built on the one before: the panel requests refer to the router, and the main
  // window to the panel requests. The router can't be given the main window here, as that doesn't
  // exist yet; Wire supplies it later.
  program.wired->around = std::make_unique<WindowsAroundMain>(state, prompter);
  program.wired->panelRequests = std::make_unique<shell::PanelRequests>(*program.wired->around);
  program.main =
      std::make_unique<shell::FormMain>(state, prompter, chooser, *program.wired->panelRequests,
                                        options, shell::FormMain::kStartScreenOnly);
  shell::FormMain* main = program.main.get();
  // Only the main window's close ends the program.
  ui::Application::SetMainWindow(main);
  // The deferred start captures these pointers to the objects themselves, not a reference to the
  // local `program`, which is gone by the time the step runs.
  WiredWindows* wired = program.wired.get();
  State* s = &state;
  rt::Prompter* p = &prompter;
  // The deferred start is a child of the main window: it dies with it, built or not.
  new ui::DeferredStart(*main, [main, wired, s, p] {
    // The three calls depend on their order. WireWindows uses the main window's menus, its
    // secondary window and its options frame, so the main window is completed first. Start comes
    // last so that requests made from it find the router wired; before Wire they would throw.
    main->BuildRest();
    WireWindows(*main, *s, *p, *wired);
    main->Start();
  });
  // Shown only after the deferred start is in place, because the window's first paint is what sets
  // off the rest of the program.
  main->ShowStartScreen();
  return program;
}

// Builds the rest without waiting for the first paint, for callers such as tests that need the
// pages straight after ComposeProgram. It does nothing for a Program whose main window has been
// moved out.
void FinishStart(Program& program) {
  if (program.main != nullptr) ui::FinishDeferredStart(*program.main);
}

WindowsAroundMain::WindowsAroundMain(State& state, rt::Prompter& prompter)
    : state_(state), prompter_(prompter) {}

// Copies the page pointers, so every page must be set in `pages` before the call; one added to the
// caller's struct afterwards stays unknown here, and its accessor keeps throwing.
void WindowsAroundMain::Wire(shell::FormMain& main, const ShowPages& pages,
                             simulation::ui::McsOptionsPanel& mcsOptions) {
  main_ = &main;
  pages_ = pages;
  mcsOptions_ = &mcsOptions;
}

// Turns a request that comes too early into an exception that names the cause, instead of a null
// dereference. The page accessors below do the same, each for its own pointer.
shell::FormMain& WindowsAroundMain::Main() const {
  if (main_ == nullptr) throw std::logic_error("The windows around the main window are not built");
  return *main_;
}

crackload::PointTableEditor& WindowsAroundMain::Editor() const {
  if (pages_.pointTable == nullptr) throw std::logic_error("The point-table editor is not built");
  return *pages_.pointTable;
}

simulation::ui::McsResultsPage& WindowsAroundMain::McsPage() const {
  if (pages_.mcsResults == nullptr) {
    throw std::logic_error("The Monte Carlo results page is not built");
  }
  return *pages_.mcsResults;
}

simulation::ui::RandomVariablePanel& WindowsAroundMain::RandomVariable() const {
  if (pages_.randomVariable == nullptr) {
    throw std::logic_error("The random-variable panel is not built");
  }
  return *pages_.randomVariable;
}

results::AnResultsPage& WindowsAroundMain::AnPage() const {
  if (pages_.anResults == nullptr) throw std::logic_error("The a-N results page is not built");
  return *pages_.anResults;
}

requests::DistributionChoice WindowsAroundMain::ShownDistribution() {
  return RandomVariable().ShownDistribution();
}

// The picker's OK runs SelectDistributionType for the stored type.
void WindowsAroundMain::SelectDistributionType(int option) {
  RandomVariable().SelectDistributionType(option);
}

void WindowsAroundMain::OpenFromDistributionTag(requests::TagGroup group, int index) {
  RandomVariable().OpenFromTag(group, index);
}

void WindowsAroundMain::RandomVariableClosed(bool accepted) {
  RandomVariable().MaterialPanelClosed(accepted);
}

// The window's ways out ask as the editor's Exit does; the editor is the one page with a guard.
bool WindowsAroundMain::MayLeaveSecondaryWindow() { return Editor().MayLeaveWindow(); }

void WindowsAroundMain::DrawRandomVariable() { RandomVariable().Draw(); }

// Hands over the a-N page whatever the kind of analysis, unlike the three requests that follow,
// which choose by analysisKind.
void WindowsAroundMain::DrawResultDiagram() {
  shell::FormMain& main = Main();
  results::DrawResultDiagram(main.Show(), &main, state_, AnPage());
}

// The page on show follows the kind of analysis: the a-N page of a deterministic analysis, the
// Monte Carlo page of a probabilistic one.
void WindowsAroundMain::OpenResultFile() {
  shell::FormMain& main = Main();
  if (state_.problem.analysisKind == engine::analysis_kind::kDeterministic) {
    AnPage().OpenFile();
  } else {
    main.ResultFiles().OpenMcsFile(false);
  }
}

void WindowsAroundMain::ResultDiagramMouseDown(int button) {
  shell::FormMain& main = Main();
  if (state_.problem.analysisKind == engine::analysis_kind::kDeterministic) {
    AnPage().DiagMouseDown(button);
  } else {
    McsPage().DiagramMouseDown(button);
  }
}

// A probabilistic analysis passes the index on unchanged. For a deterministic one, 1 shows a-K and
// any other value shows a-N, so index 0 ends in DisplayAn.
void WindowsAroundMain::ChooseResultDisplay(int index) {
  if (state_.problem.analysisKind != engine::analysis_kind::kDeterministic) {
    McsPage().DisplayClick(index);
    return;
  }
  results::AnResultsPage& page = AnPage();
  if (index == 1) page.DisplayAk();
  else page.DisplayAn();
}

// The path is read from the state at the time of the call, so it must be stored there before this
// request is made.
void WindowsAroundMain::ShowCrackGrowthResults() { AnPage().ShowFile(state_.resultFiles.anFilePath); }

void WindowsAroundMain::ShowMcsResults() { McsPage().ShowMcsResults(); }

// Kept apart from the pages because the panel is a child of the main window's simulation options
// frame, not a page of the secondary window.
simulation::ui::McsOptionsPanel& WindowsAroundMain::McsOptions() const {
  if (mcsOptions_ == nullptr) throw std::logic_error("The MCS Options panel is not built");
  return *mcsOptions_;
}

void WindowsAroundMain::PrepareMcsOptions() { McsOptions().PrepareForRun(); }
requests::McsOptionBoxes WindowsAroundMain::McsOptionBoxesShown() { return McsOptions().Boxes(); }
void WindowsAroundMain::SetMcsOptionBoxes(const requests::McsOptionBoxes& boxes) {
  McsOptions().SetBoxes(boxes);
}

void WindowsAroundMain::SetFitCaption(const std::string& caption) {
  McsPage().Label(1)->SetCaption(caption);
}

// "&Numeric" of the K-a table of the last run: the pass again, through the run's own engine
// requests.
void WindowsAroundMain::RunAnalysisPass() { engine::RunAnalysisPass(state_, Main().Run()); }

// The K-a table listed at the end of a K-a run.
void WindowsAroundMain::ListSifVersusCrack() {
  shell::FormMain& main = Main();
  using Command = shell::FormShow::Command;
  main.Show().ApplyCommands({
      {Command::kFileSeparator, false, {}, {}},
      {Command::kNumeric, false, {}, {}},
      {Command::kOpenFile, false, {}, {}},
      {Command::kPrintMenu, {}, {}, "&Results"},
  });
  // This item belongs to the main window's menus; the commands applied above reach only the
  // secondary window.
  ui::DisableControl(*main.menus().Item("mnu_prnsum"));
  reports::ListSifVersusCrackTable(main.Show(), &main, state_, prompter_);
}

void WindowsAroundMain::ListMaxSifVersusCrack() { ListAnReport(Main(), state_, prompter_, true); }
void WindowsAroundMain::ListLifeVersusCrack() { ListAnReport(Main(), state_, prompter_, false); }

crackload::PointTableType WindowsAroundMain::ChosenType() {
  return Main().DataServices().ChosenTableType();
}

crackload::FileAction WindowsAroundMain::ChosenAction() {
  return Main().DataServices().ChosenFileAction();
}

void WindowsAroundMain::SelectAction(crackload::FileAction action) {
  Main().DataServices().SelectFileAction(action);
}

void WindowsAroundMain::AfterSelect() {
  shell::FormMain& main = Main();
  main.LoadingWindows().DrawCrackLoading();
  main.DataBox().ShowDataBox();
  main.AnalysisOptions().UpdateWizardButtons();
}

// A negative index means a plain item found by name alone; 0 and above pick an element of an
// indexed item, 0 being a valid one. For example, ("mnu_pbmp", 1, false) disables the element that
// WireWindows ties to MainToFile.
void WindowsAroundMain::EnableMenu(const std::string& name, int index, bool enabled) {
  ui::Menus& menus = Main().menus();
  ui::MenuItem& item = index < 0 ? *menus.Item(name) : *menus.Item(name, index);
  if (enabled) ui::EnableControl(item);
  else ui::DisableControl(item);
}

void WindowsAroundMain::UpdateCalculate() { Main().UpdateCalculate(); }
bool WindowsAroundMain::MaterialWindowShown() { return Main().GrowthRateWindowUp(); }
void WindowsAroundMain::ResidualTableSelected() { Main().CrossPointerOnCrackLoading(); }

// The drive list follows only when the folder list accepted the folder, so the two don't drift
// apart. An empty or refused folder leaves the drive list alone. The result is the path the folder
// list now holds, which may differ from the one asked for, so callers should go on with the
// returned value.
std::string WindowsAroundMain::ShowFolderInLists(const std::string& folder) {
  loading::ui::DataServicesPanel& services = Main().DataServices();
  if (!folder.empty() && services.folderList().SetPath(folder)) {
    services.driveList().SetDriveOf(folder);
  }
  return services.folderList().Path();
}

void WindowsAroundMain::EnableTableSave() { Main().DataServices().EnableTableSave(); }
bool WindowsAroundMain::WizardOffersRun() { return Main().DataServices().WizardOffersRun(); }

void WindowsAroundMain::SetWizardStep(bool run, const std::string& tip) {
  Main().DataServices().SetWizardStep(run, tip);
}

void WindowsAroundMain::EnableWizardButton(bool enabled) {
  Main().DataServices().EnableWizardButton(enabled);
}

void WindowsAroundMain::FocusDataServicesCancel() { Main().DataServices().FocusCancel(); }
void WindowsAroundMain::HideDataServices() { Main().DataServices().HidePanel(); }

void WindowsAroundMain::ManageCrackLoadingFile() { Editor().ManageCrackLoadingFile(); }

void WindowsAroundMain::SetRelativeCoordinate(const std::string& suffix) {
  Editor().SetRelativeCoordinate(suffix);
}

// The table type isn't passed in but read from the current choice in Data Services, so that choice
// must still stand when the file is written. Residual tables get their own title; every other type
// goes under "Crack Loading".
bool WindowsAroundMain::WritePointTable(const std::string& path) {
  const crackload::PointTableType type = Main().DataServices().ChosenTableType();
  const char* title =
      type == crackload::PointTableType::kResidual ? "Residual Stress" : "Crack Loading";
  return crackload::WritePointTable(path, type, state_.tables, prompter_, title);
}

// The one place where the flag becomes a report: true lists kMaxSif, false kLife. It takes all it
// needs as arguments, so it works without a WindowsAroundMain.
void ListAnReport(shell::FormMain& main, State& state, rt::Prompter& prompter, bool maxSif) {
  reports::ListAnReport(main.Show(), &main, state, prompter,
                        maxSif ? reports::AnReport::kMaxSif : reports::AnReport::kLife);
}

namespace {

// Connects the windows that build on the main window. The returned windows must live as long
// as `main`.
void WireWindows(shell::FormMain& main, State& state, rt::Prompter& prompter, WiredWindows& wired) {
  // The result-file menus take the Click of their menu items when they are made.
  main.ResultFiles();

  // "MCS Options" of the probabilistic run (a child of the form).
  auto* mcsOptions = new simulation::ui::McsOptionsPanel(
      main.SimulationOptionsFrame(), *wired.panelRequests, state, prompter);
  // The pages of the secondary window, once each; the window owns them (they are its
  // children) and the program hands them on.
  shell::FormShow& show = main.Show();
  // A reference into `wired`, so the pages set below are also the ones the program keeps after
  // this function returns.
  ShowPages& pages = wired.pages;
  pages.randomVariable =
      new simulation::ui::RandomVariablePanel(show, main, *wired.panelRequests, state, prompter);
  main.Picker();  // the geometry picker, a page the main window's geometry panel opens
  pages.anResults = new results::AnResultsPage(show, &main, state, prompter);
  pages.mcsResults =
      new simulation::ui::McsResultsPage(show, main, *wired.panelRequests, state, prompter);
  // The point-table editor, opened by Data Services.
  wired.pointTableEditor =
      std::make_unique<crackload::PointTableEditor>(state, show, &main, prompter, *wired.around);
  // Unlike the other three pages, the editor is owned by `wired` and not by the secondary window;
  // the page list only borrows it. It sends its requests to the router, which in turn reaches the
  // editor through that list.
  crackload::PointTableEditor* editor = wired.pointTableEditor.get();
  pages.pointTable = editor;
  // Comes after all four pages are set, because Wire copies the list.
  wired.around->Wire(main, pages, *mcsOptions);
  // Printing.
  wired.print = std::make_unique<PrintCommands>(main, state, prompter, pages);
  // The Click handlers capture this raw pointer by value. The commands belong to `wired`, so no
  // menu item may be chosen once that is destroyed.
  PrintCommands* print = wired.print.get();
  ui::Menus& menus = main.menus();
  // A misspelt name throws (Item): every print command has its menu item.
  menus.Item("mnu_pbmp", 0)->Click = [print] { print->MainToPrinter(); };
  // In both indexed print items of the main window, element 0 goes to the printer and element 1 to
  // a file.
  menus.Item("mnu_pbmp", 1)->Click = [print] { print->MainToFile(); };
  menus.Item("mnu_pdoc", 0)->Click = [print] { print->PrintSummaryToPrinter(); };
  menus.Item("mnu_pdoc", 1)->Click = [print] { print->PrintSummaryToFile(); };
  // The secondary window has menus of its own in which some names recur: its "mnu_pbmp" is a
  // single item that prints to a file, not an indexed pair.
  ui::Menus& second = main.Show().menus();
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

}  // namespace kavro::app
