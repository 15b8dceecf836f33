/*
 * Connects the shared loading-database panel to kavro's state and main window. The shared panel
 * calls back through the host overrides for a record's texts, its preview drawings, imported
 * records, the selection and the close. Previews work on a history of their own, while a selection
 * or an import changes the loading held in the shared state. A selection is applied to the state
 * first; only when that succeeds are the panel, the result lines, Data Services and the input
 * windows brought into line with it.
 */
#include "kavro/loading/ui/loading_database_panel_ui.h"

#include <algorithm>

#include "common/loadingdb/loading_database_append.h"
#include "common/loadingdb/loading_previews.h"
#include "common/loadingdb/ui/history_import_dialog.h"
#include "kavro/loading/read_loading_database.h"
#include "kavro/loading/loading_record_view.h"
#include "kavro/loading/loading_selection.h"
#include "kavro/loading/stress_history_file.h"
#include "kavro/state.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/menus.h"

namespace kavro::loading::ui {

using common::loadingdb::StressHistory;

namespace ui = platform::ui;
namespace rt = platform::runtime;

// panel_ receives *this as its host and is declared last, so the references the overrides rely on
// are already bound when it is constructed. Keep it last.
LoadingDatabasePanelUi::LoadingDatabasePanelUi(State& state, rt::Prompter& prompter,
                                               rt::Chooser& chooser, QWidget* root,
                                               requests::MainWindowMenus& menus,
                                               requests::LoadingSelection& selection,
                                               requests::RunResultLines& results,
                                               requests::Answer<requests::DataServicesPage> dataServices)
    : QObject(root),
      state_(state),
      prompter_(prompter),
      menus_(menus),
      selection_(selection),
      results_(results),
      dataServices_(dataServices),
      panel_(root, state.loadingDatabase, state.loadingPanel.shownRecord,
             state.loadingPanel.previewsShown,
             {.historyExtremeCaptions = {"Maximum Stress:", "Minimum Stress:"},
              .closeDefaultWhenShown = true,
              .focusCloseAfterPreviews = true},
             prompter, chooser, *this) {}

void LoadingDatabasePanelUi::ShowPanel(Focus focus) {
  QWidget* panel = panel_.controls().panel;
  panel->show();
  // raise() is needed besides show(), which does not change the stacking order among sibling
  // widgets.
  panel->raise();
  (focus == Focus::kNext ? panel_.controls().next : panel_.controls().close)->setFocus();
}

void LoadingDatabasePanelUi::HidePanel() {
  panel_.controls().panel->hide();
  // The preview frames lie outside the panel's frame, so hiding the panel alone would leave them
  // on screen.
  panel_.HidePreviews();
}

common::loadingdb::ui::LoadingRecordTexts LoadingDatabasePanelUi::RecordTexts(int record) {
  const LoadingRecordView v = ViewLoadingRecord(state_, record);
  common::loadingdb::ui::LoadingRecordTexts t = common::loadingdb::ui::TextsOfView(v);
  // kavro words every caption by the record's quantity.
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
  // The history was emptied before the read, so a read that stores no points gives false instead
  // of the previous record's count.
  return previewHistory_.pointCount != 0;
}

// Draws whatever ReadPreviewHistory stored last, so that must have run for the same record first.
void LoadingDatabasePanelUi::DrawHistoryPreview(ui::PictureBox& picture, int record) {
  common::loadingdb::DrawHistoryPreview(picture, state_.loadingDatabase, previewHistory_, record);
}

void LoadingDatabasePanelUi::DrawSpectrumPreview(ui::PictureBox& picture, int record) {
  common::loadingdb::DrawSpectrumPreview(picture, state_.loadingDatabase, record);
}

void LoadingDatabasePanelUi::LoadingDatabaseClosed() {
  dataServices_->ShowDataServices();
  selection_.UpdateCalculate();
  dataServices_->DefaultToDataServicesCancel();
}

std::string LoadingDatabasePanelUi::LoadingDatabaseFolder() {
  return state_.folders.loadingFolder;
}

bool LoadingDatabasePanelUi::TakeImportedRecord(int record) {
  const std::string error = common::loadingdb::TakeAppendedRecord(
      state_.folders.loadingFolder, record, state_.loadingDatabase);
  if (!error.empty()) {
    prompter_.Message(error, common::loadingdb::ui::kImportHistoryTitle, rt::Icon::Exclamation);
    return false;
  }
  // Reached only when the record was taken: after an error the loading keeps its earlier figures.
  CopyRecordFigures(state_.loadingDatabase, state_.loading);
  return true;
}

// An unreadable history leaves the panel and focus untouched; any other refusal moves the focus to
// Next. Neither reaches the window updates below.
void LoadingDatabasePanelUi::SelectClick() {
  const LoadingSelectionStatus status = ApplyLoadingDbBatch(state_, prompter_);
  if (status == LoadingSelectionStatus::kHistoryUnreadable) return;
  if (status != LoadingSelectionStatus::kSelected) {
    panel_.controls().next->setFocus();
    return;
  }
  // The window's part of the selection.
  selection_.LoadingSelected();
  HidePanel();
  // Matches the previews HidePanel has just hidden; panel_ was constructed with this same field.
  state_.loadingPanel.previewsShown = 0;
  results_.HideRunResults(false);
  dataServices_->LoadingRecordTaken();
  const bool materialShown = selection_.GrowthRateWindowShown();
  if (!materialShown) {
    menus_.EnableMainMenuItem(requests::MainMenuItem::kCheckInputData, true);
    // The input windows are hidden: Data Services closes as its Cancel does, so that the Run
    // menu, which its opening disabled, offers "Check/Change Input Data..." again.
    dataServices_->CloseDataServices();
    return;
  }
  selection_.UpdateCalculate();
  selection_.DrawLoadingWindow();
  // For targets 3 and 4 the loading window is redrawn but not brought up here, and
  // CloseDataServices is not called.
  if (state_.problem.target == 3 || state_.problem.target == 4) return;
  selection_.ShowSelectedLoadingWindow();
  dataServices_->CloseDataServices();
}

void LoadingDatabasePanelUi::DefaultToClose() { closeButton().SetDefault(true); }

void LoadingDatabasePanelUi::ShowRecordForNext(int record) {
  // Set here because ShowLoadingDbBatch leaves it to its caller; the record number must fit in 16
  // bits, at most 32767.
  state_.loadingPanel.shownRecord = static_cast<std::int16_t>(record);
  ShowLoadingDbBatch(record);
  ShowPanel(Focus::kNext);
}

}  // namespace kavro::loading::ui
