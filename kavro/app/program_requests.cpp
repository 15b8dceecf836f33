// The requests that reach the windows composed around the main window: the result pages, the
// random-variable panel, "MCS Options" and the point-table editor, and what the editor asks of
// the main window's Data Services panel and menus.
#include "kavro/app/program_requests.h"

#include <stdexcept>

#include <QMainWindow>

#include "kavro/crackload/ui/point_table_editor.h"
#include "kavro/engine/analysis_pass.h"
#include "kavro/geometry/ui/geometry_picker.h"
#include "kavro/inputs/ui/loading_windows.h"
#include "kavro/loading/ui/data_services_panel.h"
#include "kavro/loading/ui/loading_database_panel_ui.h"
#include "kavro/reports/an_reports.h"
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
#include "kavro/state.h"
#include "platform/ui/controls.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/menus.h"
#include "platform/ui/control_base.h"

namespace kavro::app {

namespace ui = platform::ui;
namespace rt = platform::runtime;

// Passes requests between windows to whichever object answers them. Two routes exist: the Late
// members hand out a window that answers for itself, while the overridden methods look the window
// up and call it. Both read windows_ and panels_ at the moment of the call, so this object can be
// built first and the windows filled in later. Bind must run before a request that needs the main
// window. Result requests then branch on the analysis kind in state_. The lambdas hold this and
// windows_ is a reference, so both objects must stay in place while requests can arrive.
ProgramRequests::ProgramRequests(const ProgramWindows& windows, State& state,
                                 rt::Prompter& prompter)
    : geometryPage(
          [this]() -> requests::GeometryPage* {
            return panels_ != nullptr ? panels_->picker : nullptr;
          },
          "The geometry picker is not built"),
      dataServices(
          [this]() -> requests::DataServicesPage* {
            return panels_ != nullptr ? panels_->dataServices : nullptr;
          },
          "The Data Services panel is not built"),
      anResults([this]() -> requests::CrackGrowthResultsPage* { return windows_.anResults; },
                "The a-N results page is not built"),
      mcsResults([this]() -> requests::SimulationResultsPage* { return windows_.mcsResults; },
                 "The Monte Carlo results page is not built"),
      loadingDatabase(
          [this]() -> requests::LoadingDatabasePage* {
            return panels_ != nullptr ? panels_->loadingDatabase : nullptr;
          },
          "The Loading Database panel is not built"),
      secondaryWindow(
          [this]() -> requests::SecondaryWindow* {
            return panels_ != nullptr ? panels_->secondary : nullptr;
          },
          "The secondary window is not built"),
      crackLoadingFiles(
          [this]() -> requests::CrackLoadingFiles* { return windows_.pointTable; },
          "The point-table editor is not built"),
      randomVariable(
          [this]() -> requests::RandomVariablePage* { return windows_.randomVariable; },
          "The random-variable panel is not built"),
      mcsOptions([this]() -> requests::SimulationOptions* { return windows_.mcsOptions; },
                 "The MCS Options panel is not built"),
      calculation(
          [this]() -> requests::CalculationCommands* {
            return panels_ != nullptr ? panels_->run : nullptr;
          },
          "The run commands are not built"),
      dataServicesSteps(
          [this]() -> requests::DataServicesSteps* {
            return panels_ != nullptr ? panels_->dataServices : nullptr;
          },
          "The Data Services panel is not built"),
      windows_(windows),
      state_(state),
      prompter_(prompter) {}

// Keeps addresses, not copies, so panels that the main window fills in after this call are seen by
// later requests. The main window must therefore outlive every request made through this object.
void ProgramRequests::Bind(shell::FormMain& main) {
  panels_ = &main.Panels();
  // The main window itself implements the menu requests, so the same object is kept a second time
  // under that interface.
  mainMenus_ = &main;
}

// A request that comes before the window that answers it is a fault of the composition: it
// throws, naming the window, instead of reaching through a null pointer.
const shell::MainWindowPanels& ProgramRequests::Panels() const {
  // The test covers the binding alone. After Bind, a single panel pointer inside the struct may
  // still be unfilled, and this check does not catch that.
  if (panels_ == nullptr) throw std::logic_error("The main window is not built");
  return *panels_;
}

requests::MainWindowMenus& ProgramRequests::MainMenus() const {
  // Bind sets this pointer right after panels_, so the two checks pass or throw together.
  if (mainMenus_ == nullptr) throw std::logic_error("The main window is not built");
  return *mainMenus_;
}

results::AnResultsPage& ProgramRequests::AnResults() const {
  // Looked up on each call, because the page is entered in windows_ only after this object exists.
  if (windows_.anResults == nullptr) throw std::logic_error("The a-N results page is not built");
  return *windows_.anResults;
}

simulation::ui::McsResultsPage& ProgramRequests::McsResults() const {
  if (windows_.mcsResults == nullptr) {
    throw std::logic_error("The Monte Carlo results page is not built");
  }
  return *windows_.mcsResults;
}

crackload::PointTableEditor& ProgramRequests::PointTable() const {
  if (windows_.pointTable == nullptr) {
    throw std::logic_error("The point-table editor is not built");
  }
  return *windows_.pointTable;
}

void ProgramRequests::DrawResultDiagram() {
  const shell::MainWindowPanels& panels = Panels();
  // The qualified name is needed: inside the class the plain name would find this method again.
  // The drawing goes to the secondary window, with the a-N page as the source whatever the
  // analysis kind.
  results::DrawResultDiagram(panels.Secondary(), panels.window, state_, AnResults());
}

// The page on show follows the kind of analysis: the a-N page of a deterministic analysis, the
// Monte Carlo page of a probabilistic one.
void ProgramRequests::OpenResultFile() {
  // Each page is looked up only in its own branch, so a deterministic analysis never needs the
  // Monte Carlo side to be built, and the other way round.
  if (state_.problem.analysisKind == engine::analysis_kind::kDeterministic) {
    AnResults().OpenFile();
  } else {
    Panels().ResultFiles().OpenMcsFile(false);
  }
}

void ProgramRequests::ResultDiagramMouseDown(int button) {
  // Same choice of page as in OpenResultFile; the button number passes through unchanged.
  if (state_.problem.analysisKind == engine::analysis_kind::kDeterministic) {
    AnResults().DiagMouseDown(button);
  } else {
    McsResults().DiagramMouseDown(button);
  }
}

void ProgramRequests::ChooseResultDisplay(int index) {
  // Each kind other than deterministic takes this path. The index goes on as it is, and the early
  // return keeps the a-N page from being looked up.
  if (state_.problem.analysisKind != engine::analysis_kind::kDeterministic) {
    McsResults().DisplayClick(index);
    return;
  }
  results::AnResultsPage& page = AnResults();
  // Of the indexes only 1 selects DisplayAk; 0, 2 or a negative value all end in DisplayAn, so no
  // index is refused here.
  if (index == 1) page.DisplayAk();
  else page.DisplayAn();
}


// "&Numeric" of the K-a table of the last run: the pass again, through the run's own engine
// requests.
void ProgramRequests::RunAnalysisPass() { engine::RunAnalysisPass(state_, *Panels().run); }

// The K-a table listed at the end of a K-a run.
void ProgramRequests::ListSifVersusCrack() {
  const shell::MainWindowPanels& panels = Panels();
  using Command = shell::FormShow::Command;
  // The secondary window's commands are set before the list is made. The first three entries pass
  // false, while the print menu leaves that field empty and carries only its text, "&Results".
  panels.Secondary().ApplyCommands({
      {Command::kFileSeparator, false, {}, {}},
      {Command::kNumeric, false, {}, {}},
      {Command::kOpenFile, false, {}, {}},
      {Command::kPrintMenu, {}, {}, "&Results"},
  });
  // This item belongs to the main window's menus, not to the secondary window's commands set
  // above. The lookup result is dereferenced at once, so the name must match an existing item.
  ui::DisableControl(*panels.menus->Item("mnu_prnsum"));
  reports::ListSifVersusCrackTable(panels.Secondary(), panels.window, state_, prompter_);
}

// The last argument picks the list: true for maximum SIF versus crack, false in the next method
// for life versus crack. Both share the free function at the end of the file.
void ProgramRequests::ListMaxSifVersusCrack() { ListAnReport(Panels(), state_, prompter_, true); }
void ProgramRequests::ListLifeVersusCrack() { ListAnReport(Panels(), state_, prompter_, false); }

void ProgramRequests::AfterSelect() {
  const shell::MainWindowPanels& panels = Panels();
  // The loading picture, the data box and the wizard buttons are refreshed here, but Calculate is
  // not: its state is a request of its own, UpdateCalculate.
  panels.loadingWindows->DrawCrackLoading();
  panels.dataBox->ShowDataBox();
  panels.analysisOptions->UpdateWizardButtons();
}

void ProgramRequests::EnableMenu(requests::MainMenuItem item, bool enabled) {
  // Goes to the main window through its menu interface rather than to an item looked up by name,
  // so the caller needs no item names.
  MainMenus().EnableMainMenuItem(item, enabled);
}
void ProgramRequests::ReleaseRunMenu() { MainMenus().ReleaseRunMenu(); }

// The da/dN window is up, counted even while the main window itself is hidden behind the
// secondary window.
bool ProgramRequests::MaterialWindowShown() {
  const shell::MainWindowPanels& panels = Panels();
  // Plain isVisible() would be false for every child of a hidden window. isVisibleTo() asks
  // whether the frame would show if the main window did, so only a hide of the frame, or of a
  // parent between the two, counts.
  return panels.growthRateFrame->isVisibleTo(panels.window);
}
// The crack-loading picture takes the cross pointer.
void ProgramRequests::ResidualTableSelected() {
  ui::SetMousePointer(Panels().crackLoadingPicture, ui::MousePointer::Cross);
}

void ProgramRequests::SetRelativeCoordinate(const std::string& suffix) {
  // Throws when the editor has not been built yet; the suffix reaches it unchanged.
  PointTable().SetRelativeCoordinate(suffix);
}

void ListAnReport(const shell::MainWindowPanels& panels, State& state, rt::Prompter& prompter,
                  bool maxSif) {
  // Turns the flag into the report kind, so maxSif true gives kMaxSif and false gives kLife. The
  // secondary window takes the list, and the main window is passed along with it.
  reports::ListAnReport(panels.Secondary(), panels.window, state, prompter,
                        maxSif ? reports::AnReport::kMaxSif : reports::AnReport::kLife);
}

}  // namespace kavro::app
