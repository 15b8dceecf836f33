// The requests that reach the windows composed around the main window: the result pages, the
// random-variable panel, "MCS Options" and the point-table editor, and what the editor asks of
// the main window's Data Services panel and menus.
#include "kavro/app/program_requests.h"

#include <stdexcept>

#include "kavro/crackload/point_table_file.h"
#include "kavro/crackload/ui/point_table_editor.h"
#include "kavro/engine/analysis_pass.h"
#include "kavro/inputs/ui/loading_windows.h"
#include "kavro/loading/ui/data_services_panel.h"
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

namespace kavro::app {

namespace ui = platform::ui;
namespace rt = platform::runtime;

// A request that comes before the window that answers it is a fault of the composition: it
// throws, naming the window, instead of reaching through a null pointer.
shell::FormMain& ProgramRequests::Main() const {
  if (main_ == nullptr) throw std::logic_error("The main window is not built");
  return *main_;
}

simulation::ui::McsOptionsPanel& ProgramRequests::McsOptions() const {
  if (windows_.mcsOptions == nullptr) throw std::logic_error("The MCS Options panel is not built");
  return *windows_.mcsOptions;
}

simulation::ui::RandomVariablePanel& ProgramRequests::RandomVariable() const {
  if (windows_.randomVariable == nullptr) {
    throw std::logic_error("The random-variable panel is not built");
  }
  return *windows_.randomVariable;
}

results::AnResultsPage& ProgramRequests::AnResults() const {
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

requests::DistributionChoice ProgramRequests::ShownDistribution() {
  return RandomVariable().ShownDistribution();
}

// The picker's OK runs SelectDistributionType for the stored type.
void ProgramRequests::SelectDistributionType(int option) {
  RandomVariable().SelectDistributionType(option);
}

void ProgramRequests::OpenFromDistributionTag(requests::TagGroup group, int index) {
  RandomVariable().OpenFromTag(group, index);
}

void ProgramRequests::RandomVariableClosed(bool accepted) {
  RandomVariable().MaterialPanelClosed(accepted);
}

// The window's ways out ask as the editor's Exit does; the editor is the one page with a guard.
bool ProgramRequests::MayLeaveSecondaryWindow() { return PointTable().MayLeaveWindow(); }

void ProgramRequests::DrawRandomVariable() { RandomVariable().Draw(); }

void ProgramRequests::DrawResultDiagram() {
  shell::FormMain& main = Main();
  results::DrawResultDiagram(main.Show(), &main, state_, AnResults());
}

// The page on show follows the kind of analysis: the a-N page of a deterministic analysis, the
// Monte Carlo page of a probabilistic one.
void ProgramRequests::OpenResultFile() {
  shell::FormMain& main = Main();
  if (state_.problem.analysisKind == engine::analysis_kind::kDeterministic) {
    AnResults().OpenFile();
  } else {
    main.ResultFiles().OpenMcsFile(false);
  }
}

void ProgramRequests::ResultDiagramMouseDown(int button) {
  if (state_.problem.analysisKind == engine::analysis_kind::kDeterministic) {
    AnResults().DiagMouseDown(button);
  } else {
    McsResults().DiagramMouseDown(button);
  }
}

void ProgramRequests::ChooseResultDisplay(int index) {
  if (state_.problem.analysisKind != engine::analysis_kind::kDeterministic) {
    McsResults().DisplayClick(index);
    return;
  }
  results::AnResultsPage& page = AnResults();
  if (index == 1) page.DisplayAk();
  else page.DisplayAn();
}

void ProgramRequests::ShowCrackGrowthResults() {
  AnResults().ShowFile(state_.resultFiles.anFilePath);
}

void ProgramRequests::ShowMcsResults() { McsResults().ShowMcsResults(); }

void ProgramRequests::PrepareMcsOptions() { McsOptions().PrepareForRun(); }
requests::McsOptionBoxes ProgramRequests::McsOptionBoxesShown() { return McsOptions().Boxes(); }
void ProgramRequests::SetMcsOptionBoxes(const requests::McsOptionBoxes& boxes) {
  McsOptions().SetBoxes(boxes);
}

void ProgramRequests::SetFitCaption(const std::string& caption) {
  McsResults().Label(1)->SetCaption(caption);
}

// "&Numeric" of the K-a table of the last run: the pass again, through the run's own engine
// requests.
void ProgramRequests::RunAnalysisPass() { engine::RunAnalysisPass(state_, Main().Run()); }

// The K-a table listed at the end of a K-a run.
void ProgramRequests::ListSifVersusCrack() {
  shell::FormMain& main = Main();
  using Command = shell::FormShow::Command;
  main.Show().ApplyCommands({
      {Command::kFileSeparator, false, {}, {}},
      {Command::kNumeric, false, {}, {}},
      {Command::kOpenFile, false, {}, {}},
      {Command::kPrintMenu, {}, {}, "&Results"},
  });
  ui::DisableControl(*main.menus().Item("mnu_prnsum"));
  reports::ListSifVersusCrackTable(main.Show(), &main, state_, prompter_);
}

void ProgramRequests::ListMaxSifVersusCrack() { ListAnReport(Main(), state_, prompter_, true); }
void ProgramRequests::ListLifeVersusCrack() { ListAnReport(Main(), state_, prompter_, false); }

crackload::PointTableType ProgramRequests::ChosenType() {
  return Main().DataServices().ChosenTableType();
}

crackload::FileAction ProgramRequests::ChosenAction() {
  return Main().DataServices().ChosenFileAction();
}

void ProgramRequests::SelectAction(crackload::FileAction action) {
  Main().DataServices().SelectFileAction(action);
}

void ProgramRequests::AfterSelect() {
  shell::FormMain& main = Main();
  main.LoadingWindows().DrawCrackLoading();
  main.DataBox().ShowDataBox();
  main.AnalysisOptions().UpdateWizardButtons();
}

void ProgramRequests::EnableMenu(requests::MainMenuItem item, bool enabled) {
  EnableMainMenuItem(item, enabled);
}

bool ProgramRequests::MaterialWindowShown() { return Main().GrowthRateWindowUp(); }
void ProgramRequests::ResidualTableSelected() { Main().CrossPointerOnCrackLoading(); }

std::string ProgramRequests::ShowFolderInLists(const std::string& folder) {
  loading::ui::DataServicesPanel& services = Main().DataServices();
  if (!folder.empty() && services.folderList().SetPath(folder)) {
    services.driveList().SetDriveOf(folder);
  }
  return services.folderList().Path();
}

void ProgramRequests::EnableTableSave() { Main().DataServices().EnableTableSave(); }
bool ProgramRequests::WizardOffersRun() { return Main().DataServices().WizardOffersRun(); }

void ProgramRequests::SetWizardStep(bool run, const std::string& tip) {
  Main().DataServices().SetWizardStep(run, tip);
}

void ProgramRequests::EnableWizardButton(bool enabled) {
  Main().DataServices().EnableWizardButton(enabled);
}

void ProgramRequests::FocusDataServicesCancel() { Main().DataServices().FocusCancel(); }
void ProgramRequests::HideDataServices() { Main().DataServices().HidePanel(); }

void ProgramRequests::ManageCrackLoadingFile() { PointTable().ManageCrackLoadingFile(); }

void ProgramRequests::SetRelativeCoordinate(const std::string& suffix) {
  PointTable().SetRelativeCoordinate(suffix);
}

bool ProgramRequests::WritePointTable(const std::string& path) {
  const crackload::PointTableType type = Main().DataServices().ChosenTableType();
  const char* title =
      type == crackload::PointTableType::kResidual ? "Residual Stress" : "Crack Loading";
  return crackload::WritePointTable(path, type, state_.tables, prompter_, title);
}

void ListAnReport(shell::FormMain& main, State& state, rt::Prompter& prompter, bool maxSif) {
  reports::ListAnReport(main.Show(), &main, state, prompter,
                        maxSif ? reports::AnReport::kMaxSif : reports::AnReport::kLife);
}

}  // namespace kavro::app
