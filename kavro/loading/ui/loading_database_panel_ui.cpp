#include "kavro/state.h"
#include "kavro/loading/ui/loading_database_panel_ui.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/loadingdb/loading_previews.h"
#include "kavro/loading/loading_record_view.h"
#include "kavro/loading/loading_selection.h"
#include "kavro/loading/stress_history_file.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/events.h"
#include "platform/ui/twips.h"
#include "platform/ui/control_lookup.h"

namespace kavro::loading::ui {

using common::loadingdb::StressHistory;

namespace ui = platform::ui;
namespace rt = platform::runtime;

namespace {

template <class T>
T* Child(QWidget* root, const std::string& name) {
  return root->findChild<T*>(QString::fromStdString(name));
}

}  // namespace

LoadingDatabasePanelUi::LoadingDatabasePanelUi(State& state, rt::Prompter& prompter, QWidget* root,
                                               ui::Menus& menus,
                                               requests::LoadingSelection& selection,
                                               requests::RunResultLines& results,
                                               requests::DataServicesPage& dataServices)
    : QObject(root),
      state_(state),
      prompter_(prompter),
      root_(root),
      menus_(menus),
      selection_(selection),
      results_(results),
      dataServices_(dataServices),
      panel_(root, state.loadingDatabase, state.loadingPanel.shownRecord,
             state.loadingPanel.previewsShown,
             {.historyExtremeCaptions = {"Maximum Stress:", "Minimum Stress:"},
              .closeDefaultWhenShown = true,
              .focusCloseAfterPreviews = true},
             prompter, *this) {}

QWidget* LoadingDatabasePanelUi::Find(const char* name) const {
  return Child<QWidget>(root_, name);
}

bool LoadingDatabasePanelUi::MaterialWindowShown() const {
  return selection_.GrowthRateWindowShown();
}

common::loadingdb::ui::LoadingRecordTexts LoadingDatabasePanelUi::RecordTexts(int record) {
  const LoadingRecordView v = ViewLoadingRecord(state_, record);
  common::loadingdb::ui::LoadingRecordTexts t = common::loadingdb::ui::TextsOfView(v);
  std::copy(v.historyCaptions.begin(), v.historyCaptions.end(), t.historyCaptions.begin());
  std::copy(v.spectrumCaptions.begin(), v.spectrumCaptions.end(), t.spectrumCaptions.begin());
  return t;
}

bool LoadingDatabasePanelUi::ReadPreviewHistory(int record) {
  // Read into a history of the preview's own: the history of the selected loading, which the
  // run uses, stays as it is while other records are browsed.
  previewHistory_ = StressHistory{};
  ReadStressHistory(record, state_.loadingDatabase, state_.loading, previewHistory_,
                    state_.folders.loadingFolder, prompter_);
  return previewHistory_.pointCount != 0;
}

void LoadingDatabasePanelUi::DrawHistoryPreview(ui::PictureBox& picture, int record) {
  common::loadingdb::DrawHistoryPreview(picture, state_.loadingDatabase, previewHistory_, record);
}

void LoadingDatabasePanelUi::DrawSpectrumPreview(ui::PictureBox& picture, int record) {
  common::loadingdb::DrawSpectrumPreview(picture, state_.loadingDatabase, record);
}

void LoadingDatabasePanelUi::LoadingDatabaseClosed() {
  if (QWidget* services = Find("frm_data_serv")) services->show();
  if ((state_.problem.target > 2 || state_.ui.loadingReady) && MaterialWindowShown()) {
    if (ui::MenuItem* calculate = menus_.Find("mnu_calculate")) ui::EnableControl(*calculate);
  }
  if (auto* cancel = Child<ui::CommandButton>(root_, "cmd_data_cancel")) cancel->SetDefault(true);
}

void LoadingDatabasePanelUi::SelectClick() {
  const LoadingSelectionStatus status = ApplyLoadingDbBatch(state_, prompter_);
  if (status == LoadingSelectionStatus::kHistoryUnreadable) return;
  if (status != LoadingSelectionStatus::kSelected) {
    panel_.controls().next->setFocus();
    return;
  }
  // The window's part of the selection.
  selection_.LoadingSelected();
  panel_.controls().panel->hide();
  panel_.HidePreviews();
  state_.loadingPanel.previewsShown = 0;
  results_.HideRunResults(false);
  if (QWidget* w = Find("frm_data_serv")) w->hide();
  const bool materialShown = MaterialWindowShown();
  if (!materialShown) {
    if (ui::MenuItem* item = menus_.Find("mnu_calculations")) ui::EnableControl(*item);
  }
  if (QWidget* next = Find("cmd_data_next")) ui::EnableControl(*next);
  if (auto* cancel = Child<ui::CommandButton>(root_, "cmd_data_cancel")) cancel->SetDefault(true);
  if (!materialShown) {
    // The input windows are hidden: Data Services closes as its Cancel does, so that the Run
    // menu, which its opening disabled, offers "Check/Change Input Data..." again.
    dataServices_.CloseDataServices();
    return;
  }
  if (ui::MenuItem* item = menus_.Find("mnu_calculate")) ui::EnableControl(*item);
  selection_.DrawLoadingWindow();
  if (state_.problem.target == 3 || state_.problem.target == 4) return;
  const bool history = state_.problem.loadingKind == engine::loading_kind::kHistory;
  if (QWidget* w = Find(history ? "frm_Hist" : "frm_Spectr")) w->show();
  if (QWidget* w = Find(history ? "frm_Spectr" : "frm_Hist")) w->hide();
  if (QWidget* w = Find("frm_Distr")) w->hide();
  dataServices_.CloseDataServices();
}

}  // namespace kavro::loading::ui
