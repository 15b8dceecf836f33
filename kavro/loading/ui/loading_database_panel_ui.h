// The Loading Database panel `frm_Load_Dbase` of the main window and its three preview frames
// (`frm_HistSH`, `frm_SpectrSH`, `frm_DistrSH`): shows one record of the loading database at
// a time, steps through the records, opens the previews and selects the record for the
// analysis. It fills the frames the main window made (found by name under `root`).
#pragma once

#include <QObject>
#include <functional>

#include "common/loadingdb/stress_history.h"
#include "common/loadingdb/ui/loading_database_controls.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"
#include "kavro/requests/window_requests.h"

namespace kavro {
struct State;
}

namespace kavro::loading::ui {

class LoadingDatabasePanelUi : public QObject {
  Q_OBJECT

 public:
  // A selection tells `selection`, hides the data box's result lines through `results` and
  // puts Data Services away through `dataServices`.
  LoadingDatabasePanelUi(State& state, platform::runtime::Prompter& prompter, QWidget* root,
                         platform::ui::Menus& menus, requests::LoadingSelection& selection,
                         requests::RunResultLines& results,
                         requests::DataServicesPage& dataServices);

  // Fills the panel with record r; loadingPanel.shownRecord is the caller's to set.
  void ShowLoadingDbBatch(int record);

  // The buttons and the record box.
  void NextClick();
  void PreviousClick();
  void ShowClick();
  void CloseClick();
  void SelectClick();  // ApplyLoadingDbBatch with the window's part of it
  void RecordBoxLostFocus();

  platform::ui::CommandButton* closeButton() const { return close_; }

 private:
  void Build();
  void HidePreviews();
  QWidget* Find(const char* name) const;
  bool MaterialWindowShown() const;

  State& state_;
  platform::runtime::Prompter& prompter_;
  QWidget* root_;
  platform::ui::Menus& menus_;
  requests::LoadingSelection& selection_;
  requests::RunResultLines& results_;
  requests::DataServicesPage& dataServices_;
  common::loadingdb::ui::LoadingDatabaseControls controls_;
  // The panel's own names for its controls.
  QWidget*& panel_ = controls_.panel;
  platform::ui::TextBox*& recordBox_ = controls_.recordBox;
  platform::ui::CommandButton*& next_ = controls_.next;
  platform::ui::CommandButton*& previous_ = controls_.previous;
  platform::ui::CommandButton*& select_ = controls_.select;
  platform::ui::CommandButton*& close_ = controls_.close;
  platform::ui::CommandButton*& show_ = controls_.show;
  platform::ui::PictureBox*& historyPicture_ = controls_.historyPicture;
  platform::ui::PictureBox*& spectrumPicture_ = controls_.spectrumPicture;
  platform::ui::PictureBox*& distributionPicture_ = controls_.distributionPicture;
  common::loadingdb::StressHistory previewHistory_;  // the history the history preview shows
};

}  // namespace kavro::loading::ui
