// The program as main() makes it, and as its window tests make it: the main window, the
// windows that build on it and so cannot be reached from it without a link cycle (the a-N
// results page at the end of a run and from the result-file menus, the report lists of the
// secondary window, the Monte Carlo windows, the point-table editor of Data Services, the
// print commands), every request one window makes of another wired once, and the start-up.
#pragma once

#include <memory>
#include <string>

#include "kavro/app/show_pages.h"
#include "kavro/crackload/ui/point_table_editor.h"
#include "kavro/requests/window_requests.h"
#include "platform/runtime/chooser.h"
#include "platform/runtime/prompter.h"

namespace kavro {
struct State;
}
namespace kavro::shell {
class FormMain;
class PanelRequests;
struct FormMainOptions;
}
namespace kavro::simulation::ui {
class McsOptionsPanel;
}

namespace kavro::app {

class PrintCommands;


// What the main window asks of the windows built around it, answered by them once the rest of
// the program is built (a request before that is a fault of the program and throws).
class WindowsAroundMain final : public requests::ProgramWindows,
                                public crackload::PointTableEditorHost {
 public:
  WindowsAroundMain(State& state, platform::runtime::Prompter& prompter);

  // The windows that answer, built by the composition after the main window.
  void Wire(shell::FormMain& main, const ShowPages& pages,
            simulation::ui::McsOptionsPanel& mcsOptions);

  void ManageCrackLoadingFile() override;
  bool WritePointTable(const std::string& path) override;
  void SetRelativeCoordinate(const std::string& suffix) override;
  void ShowCrackGrowthResults() override;
  void ShowMcsResults() override;
  void SetFitCaption(const std::string& caption) override;
  void RunAnalysisPass() override;
  void ListSifVersusCrack() override;
  void ListMaxSifVersusCrack() override;
  void ListLifeVersusCrack() override;
  void PrepareMcsOptions() override;
  requests::McsOptionBoxes McsOptionBoxesShown() override;
  void SetMcsOptionBoxes(const requests::McsOptionBoxes& boxes) override;
  requests::DistributionChoice ShownDistribution() override;
  void SelectDistributionType(int option) override;
  void RandomVariableClosed(bool accepted) override;
  bool MayLeaveSecondaryWindow() override;
  void DrawRandomVariable() override;
  void DrawResultDiagram() override;
  void OpenResultFile() override;
  void OpenFromDistributionTag(requests::TagGroup group, int index) override;
  void ResultDiagramMouseDown(int button) override;
  void ChooseResultDisplay(int index) override;
  // The point-table editor's host: the choice of the Data Services panel, the redraws after
  // "&Select" and the main window's menu items (a misspelt name throws).
  crackload::PointTableType ChosenType() override;
  crackload::FileAction ChosenAction() override;
  void SelectAction(crackload::FileAction action) override;
  void AfterSelect() override;
  void EnableMenu(const std::string& name, int index, bool enabled) override;
  void UpdateCalculate() override;
  bool MaterialWindowShown() override;
  void ResidualTableSelected() override;
  std::string ShowFolderInLists(const std::string& folder) override;
  void EnableTableSave() override;
  bool WizardOffersRun() override;
  void SetWizardStep(bool run, const std::string& tip) override;
  void EnableWizardButton(bool enabled) override;
  void FocusDataServicesCancel() override;
  void HideDataServices() override;

 private:
  shell::FormMain& Main() const;
  crackload::PointTableEditor& Editor() const;
  simulation::ui::McsResultsPage& McsPage() const;
  simulation::ui::RandomVariablePanel& RandomVariable() const;
  results::AnResultsPage& AnPage() const;
  simulation::ui::McsOptionsPanel& McsOptions() const;

  State& state_;
  platform::runtime::Prompter& prompter_;
  shell::FormMain* main_ = nullptr;
  ShowPages pages_;
  simulation::ui::McsOptionsPanel* mcsOptions_ = nullptr;
};

struct WiredWindows {
  WiredWindows();
  ~WiredWindows();
  WiredWindows(WiredWindows&&) noexcept;
  WiredWindows& operator=(WiredWindows&&) noexcept;

  // Made before the main window, which holds it, and wired with the windows below.
  std::unique_ptr<WindowsAroundMain> around;
  // What the main window's panels ask of one another: made before the main window, which binds
  // it to itself and builds its panels with it.
  std::unique_ptr<shell::PanelRequests> panelRequests;
  std::unique_ptr<crackload::PointTableEditor> pointTableEditor;
  std::unique_ptr<PrintCommands> print;
  ShowPages pages;  // the pages above and those the secondary window owns
};

// The composed program. The wired windows go before the main window they build on; they are
// empty until the rest of the program is built.
struct Program {
  Program();
  ~Program();
  Program(Program&&) noexcept;
  Program& operator=(Program&&) noexcept;

  std::unique_ptr<shell::FormMain> main;
  std::unique_ptr<WiredWindows> wired;
};

// Makes the main window over `state` and shows its start screen; the rest (every panel of the
// main window, the windows wired around it, and Start with the warranty dialog when the
// options ask for it) is built right after the start screen's first paint, or before the
// first input if that comes sooner. `prompter` asks the questions of every window, `chooser`
// offers the files and pop-up items the user chooses; they and `state` must outlive the
// program.
Program ComposeProgram(State& state, platform::runtime::Prompter& prompter,
                       platform::runtime::Chooser& chooser, const shell::FormMainOptions& options);

// Builds the rest of `program` now if it still waits for the first paint.
void FinishStart(Program& program);

// "&Numeric" of an a-N results page: the life-versus-crack (maxSif false) or maximum-SIF-
// versus-crack list of the file in AnFilePath in the list view of the secondary window. A
// refused file gives its message and leaves the window as it was.
void ListAnReport(shell::FormMain& main, State& state, platform::runtime::Prompter& prompter,
                  bool maxSif);

}  // namespace kavro::app
