// tiven's Loading Database panel (`frm_Load_Dbase`). The Loading Data step that leads to it is
// Data Services in loading mode (tiven/databases/ui/data_services_panel.h), whose Browse shows
// this panel on a record. The panel shows one record of the loading database at a time,
// browses with "&Next", "&Previous" or a typed record number, draws or hides the three preview
// frames and leaves with its Exit button. Its selection checks the browsed record against the
// committed problem, reads the history of a history record and makes the record the loading
// of the analysis (`NotchSelectedLoading` and the load sequence).
#pragma once

#include <QObject>
#include <cstdint>

#include "common/loadingdb/ui/loading_database_panel.h"
#include "platform/ui/qt_chooser.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"
#include "tiven/requests/input_panel_requests.h"
#include "tiven/requests/window_requests.h"

namespace tiven {
struct State;
}

namespace tiven::shell {

class FormMain;

class LoadingDatabasePanel : public QObject,
                             public requests::LoadingDatabaseRequests,
                             private common::loadingdb::ui::LoadingDatabaseHost {
  Q_OBJECT

 public:
  // A selected record clears the life shown (`results`), draws the loading window and the data
  // box (`pictures`) and closes Data Services (`dataServices`).
  LoadingDatabasePanel(FormMain& form, State& state, platform::runtime::Prompter& prompter,
                       requests::Answer<requests::ResultsDisplay> results,
                       requests::Answer<requests::InputWindows> pictures,
                       requests::Answer<requests::DataServices> dataServices);

  // The record shown in the panel (0 at start-up, 1..20 when one is browsed).
  std::int16_t browsedRecord = 0;
  // 1 while the three preview frames are shown.
  std::int16_t previewsShown = 0;

  // Fills the panel with record `record` (1 to the record count) and clears the previews flag.
  void ShowLoadingDbBatch(int record) override { panel_.ShowRecord(record); }
  void BrowseLoadingRecord(std::int16_t record) override { browsedRecord = record; }
  // The preview toggle back to "S&how" when it offers "&Hide" (the About box closed).
  void RelabelPreviewsHide() { panel_.RelabelHideAsShow(); }
  // The quantity word ("Stress " or "Strain ") of the record the panel shows, empty when it
  // shows none.
  std::string BrowsedRecordQuantity() const;
  // "Browse the Database" of Data Services in loading mode: the panel shown on the selected
  // record, or on the first, with the focus on its Cancel.
  void OpenOnSelectedRecord() override;
  // The panel's "&Cancel" (Cmd_Load_Db_Cancel) reading "&Cancel" again, as Data Services' OK
  // leaves it.
  void ResetCancelCaption() override;
  // "&Next" and "&Previous" (wrapping round), the LostFocus of the record box, the preview
  // toggle and Exit.
  void NextClick() { panel_.NextClick(); }
  void PreviousClick() { panel_.PreviousClick(); }
  void RecordBoxLostFocus() { panel_.RecordBoxLostFocus(); }
  void ShowClick() { panel_.ShowClick(); }
  void ExitClick() { panel_.CloseClick(); }

  // The Click of `Cmd_Load_Db_OK`, and the job-file reader after it has browsed the stored
  // record. Returns true when the record was selected; a refusal has shown its message.
  bool SelectLoadingRecord() override;

 private:
  // common::loadingdb::ui::LoadingDatabaseHost: the texts in stress or micro-strain wording,
  // the history read into the selected loading's sequence for its preview, tiven's own
  // history and spectrum previews, the selection and the return to Data Services.
  common::loadingdb::ui::LoadingRecordTexts RecordTexts(int record) override;
  bool ReadPreviewHistory(int record) override;
  void DrawHistoryPreview(platform::ui::PictureBox& picture, int record) override;
  void DrawSpectrumPreview(platform::ui::PictureBox& picture, int record) override;
  void SelectShownRecord() override { SelectLoadingRecord(); }
  void LoadingDatabaseClosed() override;
  // "Import History...": the database of the loading-database folder; the appended record
  // read into the database.
  std::string LoadingDatabaseFolder() override;
  bool TakeImportedRecord(int record) override;
  // A history that does not start at its largest or smallest value: "&Select" would refuse
  // its record ("Sorry, Wrong History Data!"), so it is not appended.
  std::string ImportedHistoryRefusal(const common::loadingdb::ImportedHistory& history) override;
  // A signal that starts between its extremes is begun at its largest magnitude, as the block
  // the analysis repeats (databases::StartAtLargestMagnitude).
  std::string AdjustImportedHistory(common::loadingdb::ImportedHistory& history) override;

  void Refuse(const std::string& text);

  FormMain& form_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  requests::Answer<requests::ResultsDisplay> results_;
  requests::Answer<requests::InputWindows> pictures_;
  requests::Answer<requests::DataServices> dataServices_;
  platform::ui::QtChooser chooser_;  // the open panel of "Import History..."
  common::loadingdb::ui::LoadingDatabasePanel panel_;
};

}  // namespace tiven::shell
