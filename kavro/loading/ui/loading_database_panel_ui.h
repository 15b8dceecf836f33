// kavro's Loading Database panel `frm_Load_Dbase` with its three preview frames (`frm_HistSH`,
// `frm_SpectrSH`, `frm_DistrSH`): the panel both programs share
// (common/loadingdb/ui/loading_database_panel.h) with kavro's texts of a record, its preview
// history, and what a selection and the close change in the main window.
#pragma once

#include <QObject>

#include "common/loadingdb/stress_history.h"
#include "common/loadingdb/ui/loading_database_panel.h"
#include "platform/runtime/chooser.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"
#include "kavro/requests/window_requests.h"

namespace kavro {
struct State;
}

namespace kavro::loading::ui {

class LoadingDatabasePanelUi : public QObject,
                               public requests::LoadingDatabasePage,
                               private common::loadingdb::ui::LoadingDatabaseHost {
  Q_OBJECT

 public:
  // Fills the empty frames the main window made under `root`. `chooser` offers the signal file
  // of "Import History...". A selection tells `selection`,
  // hides the data box's result lines through `results` and puts Data Services away through
  // `dataServices`.
  LoadingDatabasePanelUi(State& state, platform::runtime::Prompter& prompter,
                         platform::runtime::Chooser& chooser, QWidget* root,
                         requests::MainWindowMenus& menus, requests::LoadingSelection& selection,
                         requests::RunResultLines& results,
                         requests::Answer<requests::DataServicesPage> dataServices);

  // Fills the panel with record r; loadingPanel.shownRecord is the caller's to set.
  void ShowLoadingDbBatch(int record) { panel_.ShowRecord(record); }
  // The panel shown on top with `focus` focused (its Close, or Next when the record is incomplete).
  enum class Focus { kClose, kNext };
  void ShowPanel(Focus focus);
  // The panel and its previews hidden (a job opened over them).
  void HidePanel();

  // The buttons and the record box.
  void NextClick() { panel_.NextClick(); }
  void PreviousClick() { panel_.PreviousClick(); }
  void ShowClick() { panel_.ShowClick(); }
  void CloseClick() { panel_.CloseClick(); }
  void SelectClick();  // ApplyLoadingDbBatch with the window's part of it
  void RecordBoxLostFocus() { panel_.RecordBoxLostFocus(); }

  platform::ui::CommandButton& closeButton() const { return *panel_.controls().close; }
  // requests::LoadingDatabasePage: Close the default button; the panel on `record` (stored as
  // the shown record) with Next focused.
  void DefaultToClose() override;
  void ShowRecordForNext(int record) override;
  // The panel's frame frm_Load_Dbase (its preview frames are apart).
  QWidget& frame() const { return *panel_.controls().panel; }

 private:
  // common::loadingdb::ui::LoadingDatabaseHost: the texts in kavro's wording and display
  // units, the preview history read into a history of the preview's own, the selection and
  // the return to Data Services.
  common::loadingdb::ui::LoadingRecordTexts RecordTexts(int record) override;
  bool ReadPreviewHistory(int record) override;
  void DrawHistoryPreview(platform::ui::PictureBox& picture, int record) override;
  void DrawSpectrumPreview(platform::ui::PictureBox& picture, int record) override;
  void SelectShownRecord() override { SelectClick(); }
  void LoadingDatabaseClosed() override;
  // "Import History...": the database of the loading folder; the appended record read into
  // the database and copied to the loading's record figures.
  std::string LoadingDatabaseFolder() override;
  bool TakeImportedRecord(int record) override;
  // Any history: rainflow counting and the cycle-by-cycle growth take a history that starts
  // anywhere.
  std::string ImportedHistoryRefusal(const common::loadingdb::ImportedHistory&) override {
    return {};
  }

  State& state_;
  platform::runtime::Prompter& prompter_;
  requests::MainWindowMenus& menus_;
  requests::LoadingSelection& selection_;
  requests::RunResultLines& results_;
  requests::Answer<requests::DataServicesPage> dataServices_;
  common::loadingdb::StressHistory previewHistory_;  // the history the history preview shows
  common::loadingdb::ui::LoadingDatabasePanel panel_;
};

}  // namespace kavro::loading::ui
