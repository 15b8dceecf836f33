/*
 * Shows records of the loading database and turns the browsed one into the loading of the
 * analysis. The shared panel drives the display and calls back here for texts, previews, imports
 * and selection, while browsedRecord and the program state carry the data between the calls. A
 * selection takes the record into the state first, and only a record that was taken leads on to
 * clearing old results, releasing Run and redrawing. How much is redrawn depends on whether the
 * input windows are already up or the input wizard is still running.
 */
#include "tiven/shell/ui/loading_database_panel.h"

#include <QApplication>
#include <cmath>
#include <utility>

#include "common/loadingdb/loading_database_append.h"
#include "common/loadingdb/loading_previews.h"
#include "common/loadingdb/ui/history_import_dialog.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/events.h"
#include "platform/ui/twips.h"
#include "tiven/databases/loading_record_view_notch.h"
#include "tiven/databases/notch_loading_readers.h"
#include "tiven/databases/spectrum_preview.h"
#include "tiven/diagrams/loading_windows.h"
#include "tiven/shell/open_job.h"
#include "tiven/shell/ui/analysis_options_panel.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/panel_frames.h"
#include "tiven/state.h"

namespace tiven::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace ek = engine;

namespace {
const char* const kBatchTitle = "  Current Data Batch";
}  // namespace

// browsedRecord, previewsShown and chooser_ are declared before panel_ in the class, so they are
// initialised by the time panel_ receives them; keep that order. The object hands itself over as
// the host while it is still being constructed.
LoadingDatabasePanel::LoadingDatabasePanel(FormMain& form, State& state, rt::Prompter& prompter,
                                           requests::Answer<requests::ResultsDisplay> results,
                                           requests::Answer<requests::InputWindows> pictures,
                                           requests::Answer<requests::DataServices> dataServices)
    : QObject(&form),
      form_(form),
      state_(state),
      prompter_(prompter),
      results_(results),
      pictures_(pictures),
      dataServices_(dataServices),
      chooser_(&form),
      panel_(form.findChild<QWidget*>("form_main_client"), state.loadingDatabase, browsedRecord,
             previewsShown,
             {.historyExtremeCaptions = {"Maximum Stress :", "Minimum Stress :"},
              .focusCloseAfterHiding = true,
              .historyPreviewOnTop = true},
             prompter, chooser_, *this) {}

std::string LoadingDatabasePanel::LoadingDatabaseFolder() {
  return state_.folders.databaseFolder[databases::kLoadingDatabaseFolder];
}

bool LoadingDatabasePanel::TakeImportedRecord(int record) {
  const std::string error = common::loadingdb::TakeAppendedRecord(
      state_.folders.databaseFolder[databases::kLoadingDatabaseFolder], record,
      state_.loadingDatabase);
  // An empty text from the append step means success. Any other text is shown to the user as it
  // is, and false reports that the record was not taken.
  if (error.empty()) return true;
  prompter_.Message(error, common::loadingdb::ui::kImportHistoryTitle, rt::Icon::Exclamation);
  return false;
}

std::string LoadingDatabasePanel::AdjustImportedHistory(common::loadingdb::ImportedHistory& history) {
  return databases::StartAtLargestMagnitude(history);
}

std::string LoadingDatabasePanel::ImportedHistoryRefusal(
    const common::loadingdb::ImportedHistory& history) {
  // The first point is judged against the extremes of the whole history, so the history needs at
  // least one point.
  return databases::HistoryStartRefusal(history.points.front(), history.max, history.min);
}

std::string LoadingDatabasePanel::BrowsedRecordQuantity() const {
  // Record numbers are checked before the lookup, so the start-up value 0 yields an empty word.
  const int r = browsedRecord;
  return r >= 1 && r <= common::loadingdb::kMaxRecords ? state_.loadingDatabase.quantity[r]
                                                     : std::string();
}

void LoadingDatabasePanel::OpenOnSelectedRecord() {
  // A selected record 7 opens the panel on 7; with 0 or less nothing is selected and record 1 is
  // opened.
  const std::int16_t selected = state_.loading.record;
  browsedRecord = selected > 0 ? selected : std::int16_t{1};
  ShowLoadingDbBatch(browsedRecord);
  QWidget& panel = ui::RequireControl(form_, "frm_Load_Dbase");
  panel.show();
  panel.raise();
  ui::RequireControl(panel, "Cmd_Load_Db_Cancel").setFocus();
}

void LoadingDatabasePanel::ResetCancelCaption() {
  ui::RequireControl<ui::CommandButton>(form_, "Cmd_Load_Db_Cancel").SetCaption("&Cancel");
}

common::loadingdb::ui::LoadingRecordTexts LoadingDatabasePanel::RecordTexts(int record) {
  const databases::NotchLoadingRecordView v = databases::ViewLoadingRecordNotch(
      state_.loadingDatabase, record, state_.display.stressFactor, state_.display.stressUnit,
      state_.material.modulus);
  common::loadingdb::ui::LoadingRecordTexts t = common::loadingdb::ui::TextsOfView(v);
  // Only the extremes and the range limits change their wording; the other captions stay.
  t.historyCaptions[1] = v.historyMaxCaption;
  t.historyCaptions[2] = v.historyMinCaption;
  t.spectrumCaptions[0] = v.rangeMaxCaption;
  t.spectrumCaptions[1] = v.rangeMinCaption;
  return t;
}

bool LoadingDatabasePanel::ReadPreviewHistory(int record) {
  // The points go into the sequence of the analysis; there is no separate buffer for the preview.
  return databases::ReadStressHistoryNotch(record, state_.loadingDatabase, state_.loading,
                                           state_.sequence, state_.folders, prompter_);
}

void LoadingDatabasePanel::DrawHistoryPreview(ui::PictureBox& picture, int record) {
  QWidget* frame = &ui::RequireControl(form_, "frm_HistSH");
  diagrams::DrawHistoryPreview(picture, state_, static_cast<std::int16_t>(record), ui::Width(frame),
                               ui::Height(frame));
}

void LoadingDatabasePanel::DrawSpectrumPreview(ui::PictureBox& picture, int record) {
  databases::DrawSpectrumPreviewNotch(picture, state_.loadingDatabase,
                                      static_cast<std::int16_t>(record));
}

void LoadingDatabasePanel::LoadingDatabaseClosed() {
  form_.Panels().frames->DataServicesFrame().show();
}

void LoadingDatabasePanel::Refuse(const std::string& text) {
  prompter_.Ask(rt::Question{text, kBatchTitle, rt::Buttons::Ok, rt::Icon::Critical, 1});
  ui::RequireControl(form_, "Cmd_Load_Db_Next").setFocus(Qt::OtherFocusReason);
}

bool LoadingDatabasePanel::SelectLoadingRecord() {
  const int r = browsedRecord;
  // A number outside the record range must not reach the array. It counts as no history here and
  // is left for TakeLoadingRecord to judge.
  const bool history = r >= 1 && r <= common::loadingdb::kMaxRecords &&
                       state_.loadingDatabase.historyPoints[r] != 0;
  // Qt stacks override cursors, so the restore below must match this call exactly, which is why
  // both test the same flag. DoEvents lets the wait cursor appear before the read keeps the window
  // busy.
  if (history) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui::DoEvents();
  }
  const LoadingRecordTake take = TakeLoadingRecord(state_, r, prompter_);
  if (history) QApplication::restoreOverrideCursor();
  if (!take.taken) {
    // A record can be turned down without a refusal text; then nothing is shown here and the
    // caller only sees false.
    if (!take.refusal.empty()) Refuse(take.refusal);
    return false;
  }
  form_.Panels().analysisOptions->UpdateWizardButtonsPending();
  auto& title = ui::RequireControl<ui::TextBox>(form_, "Loadt");
  title.SetText(state_.loading.title);
  title.SetSelStart(0);  // a title longer than the box shows its start

  ui::RequireControl(form_, "frm_Load_Dbase").hide();
  panel_.HidePreviews();
  results_->ClearResultsDisplay();
  ui::Menus& menus = form_.menus();
  // This one answer decides both the menu step and the early return: with the windows hidden the
  // wizard continues and no picture is redrawn, with them shown the new loading must reach the
  // pictures at once.
  const bool windowsShown = ui::RequireControl(form_, "frm_SN").isVisible();
  if (!windowsShown) form_.RunMenu().EnableCheckInput(true);
  form_.RunMenu().ReleaseRun();
  ui::RequireControl(form_, "cmd_data_next").setEnabled(true);
  if (!windowsShown) return true;  // the input wizard goes on

  form_.UpdateCalculate();
  menus.Item("mnu_CO")->SetEnabled(true);
  pictures_->ShowLoadingWindow();
  pictures_->ShowDataBox();
  // The damage on show belongs to the previous loading, so its picture is hidden, the display
  // choice is reset to -1 and the caption returns to its general wording.
  ui::RequireControl(form_, "Pic_Dam").hide();
  state_.ui.damageDisplay = -1;
  ui::RequireControl<ui::Frame>(form_, "frm_Dam").SetCaption("Results:  Damage");
  dataServices_->CloseDataServices();
  return true;
}

}  // namespace tiven::shell
