#include "kavro/shell/ui/job_open_window.h"

#include <string>

#include "kavro/diagrams/ui/material_windows.h"
#include "kavro/geometry/ui/geometry_panel.h"
#include "kavro/inputs/ui/loading_windows.h"
#include "kavro/inputs/ui/value_field.h"
#include "kavro/loading/ui/data_services_panel.h"
#include "kavro/loading/ui/loading_database_panel_ui.h"
#include "kavro/shell/problem_commit.h"
#include "kavro/shell/ui/analysis_options_panel.h"
#include "kavro/shell/ui/data_box_panel.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/shell/ui/main_window_panels.h"
#include "kavro/shell/ui/run_commands.h"
#include "kavro/simulation/mcs_distribution_tag.h"
#include "kavro/state.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"

namespace kavro::shell {

namespace ui = platform::ui;

namespace {

std::string TagOf(const simulation::RandomVariableSlot& slot) {
  return simulation::DistributionTag(slot.type, slot.cov);
}

}  // namespace

void ShowOpenedJob(const MainWindowPanels& panels, const requests::MainWindowRequests& requests,
                   State& state, const loading::JobOpenOutcome& outcome) {
  // The opened job is the problem now: a panel left open over it would commit its own ticks
  // (the geometry ticks below run the category rules, which tick "Critical Crack" in the
  // Analysis Options). Both panels show the job's values when they are opened again.
  panels.analysisOptions->Hide();
  panels.geometry->Close();
  // The material window's segment count: "of" and the count with its sign place.
  panels.growthRate->ShowSegmentTotal(SegmentCountCaption(state.material.segmentCount));
  // A re-selected loading record: its title in the data box and the wizard buttons, the
  // database panels put away as a selection does.
  if (outcome.loadingSelection == loading::LoadingSelectionStatus::kSelected) {
    requests.loadingSelection.LoadingSelected();
    panels.loadingDatabase->HidePanel();
    panels.dataBox->HideRunResults(false);
    panels.dataServices->HidePanel();
  }
  // The loading window of the loading kind, drawn for the selected record. A record the job
  // names that could not be taken again leaves no loading to draw: no loading window is up
  // (neither another loading nor the picture of the one before).
  inputs::LoadingWindows& loadingWindows = *panels.loadingWindows;
  const bool unrestored = outcome.status == loading::JobOpenStatus::kLoadingNotRestored;
  const bool history = state.problem.loadingKind == engine::loading_kind::kHistory;
  if (unrestored) {
    const inputs::LoadingWindowViews& views = loadingWindows.views();
    for (QWidget* window : {views.history, views.spectrum, views.distribution}) window->hide();
  } else {
    if (history) {
      loadingWindows.DrawHistory();
    } else {
      loadingWindows.DrawSpectrum();
    }
    loadingWindows.ShowHistoryOrSpectrum(history);
  }
  // The crack loading (a point table) or the residual stress of the job.
  if (state.tables.crackLoadingType == 2 ||
      state.problem.residualStress == engine::option::kAccount) {
    loadingWindows.DrawCrackLoading();
  }
  // The sample size in plain digits and the distribution tags of the random variables.
  inputs::SetShownText(panels.sampleSizeBox, std::to_string(state.mcs.requestedSampleCount));
  const auto& slots = state.mcs.slots;
  // The material windows' marks: C, n, Kc and Kth of the da/dN window, K' of the cyclic curve.
  for (int i = 0; i <= 4; ++i) {
    requests.pictures.SetAnalysisMark(
        i, simulation::DistributionTag(slots[1 + i].type, slots[1 + i].cov));
  }
  using requests::TagGroup;
  for (int i = 0; i <= 2; ++i) {
    requests.randomVariableInputs.SetDistributionTag(TagGroup::kLoading, i, TagOf(slots[9]));
  }
  requests.randomVariableInputs.SetDistributionTag(TagGroup::kCrack, 0, TagOf(slots[7]));
  requests.randomVariableInputs.SetDistributionTag(TagGroup::kCrack, 1, TagOf(slots[8]));
  panels.Secondary().DistributionTag().SetCaption(TagOf(slots[6]));
  // The geometry panel's option buttons on the committed codes; the job keeps the mean- and
  // residual-stress options it was saved with.
  panels.geometry->TickCommittedGeometry();
  // The sketch of the committed geometry in the main window's layout.
  state.geometry.shownCrackCase = state.geometry.crackCase;
  panels.geometry->DrawMainWindowSketch();
  // The unit menu's check mark.
  const bool si = state.display.unitSystem == unit_system::kSi;
  panels.menus->Item(ui::ControlName("mnu_UN", 0))->SetChecked(si);
  panels.menus->Item(ui::ControlName("mnu_UN", 1))->SetChecked(!si);
  // The input check, then the menus for the problem.
  panels.run->CheckChangeInputData();
  panels.analysisOptions->UpdateMenusForProblem();
  // The input check stops at "Sorry, Data Incomplete!" before it shows the data box: for a
  // record that could not be taken again the box is shown, its loading title saying what is
  // missing.
  if (unrestored) {
    panels.dataBox->ShowDataBox();
    panels.dataBox->Need("frm_DBox").show();
  }
}

}  // namespace kavro::shell
