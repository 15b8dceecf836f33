// The Data Services panel `frm_data_serv` of the main window: the folder choice (drive and
// folder lists) and the action on one kind of input data, in the guise the Data menu opened it
// in: the loading database (mode 1), the material database (mode 2) or the crack-loading tables
// (mode 3, or 4 with a K-table). "&OK" runs the chosen action, "&Cancel" closes the panel and
// the third button is the input wizard's step. It fills the frame the main window made.
#pragma once

#include <QObject>
#include <functional>

#include "common/files/folder_lists.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/runtime/hook.h"

namespace kavro {
struct State;
}

namespace kavro::loading::ui {

class LoadingDatabasePanelUi;

// What the panel asks of the other parts of the window (each may be empty).
struct DataServicesHooks {
  // Hides the secondary window and shows the main window (the crack-loading guise).
  platform::runtime::Hook<void()> showMainWindow{"DataServicesHooks::showMainWindow"};
  // The Material Database panel: show the batch state.materialDatabase.shownBatch to browse
  // (edit false) or edit it (edit true).
  platform::runtime::Hook<void(bool edit)> showMaterialPanel{
      "DataServicesHooks::showMaterialPanel"};
  // The point-table action of the crack-loading guise (open, edit or save of the chosen type).
  platform::runtime::Hook<void()> manageCrackLoadingFile{
      "DataServicesHooks::manageCrackLoadingFile"};
  // Writes the point table of the chosen type (1 linear / crack loading, 3 residual, 4 K-table)
  // to the file; false when it could not.
  platform::runtime::Hook<bool(const std::string& path)> writePointTable{
      "DataServicesHooks::writePointTable"};
  // The save dialog: the chosen file or empty when cancelled.
  platform::runtime::Hook<std::string(const std::string& filter)> saveDialog{
      "DataServicesHooks::saveDialog"};
  platform::runtime::Hook<void()> drawCrackLoading{"DataServicesHooks::drawCrackLoading"};
  platform::runtime::Hook<void()> showDataBox{"DataServicesHooks::showDataBox"};
  platform::runtime::Hook<void()> checkChangeInputData{"DataServicesHooks::checkChangeInputData"};
  platform::runtime::Hook<void()> startCalculation{"DataServicesHooks::startCalculation"};
  platform::runtime::Hook<void()> showLoadingWindow{"DataServicesHooks::showLoadingWindow"};
  platform::runtime::Hook<void()> drawMaterialWindow{"DataServicesHooks::drawMaterialWindow"};
  // The folder the secondary window's file dialog opens in first (the crack-loading guise puts
  // it on the crack-loading folder).
  platform::runtime::Hook<void(const std::string& folder)> setFileDialogFolder{
      "DataServicesHooks::setFileDialogFolder"};
};

class DataServicesPanel : public QObject {
  Q_OBJECT

 public:
  DataServicesPanel(State& state, platform::runtime::Prompter& prompter, QWidget* root,
                    platform::ui::Menus& menus, LoadingDatabasePanelUi& loadingPanel);

  DataServicesHooks hooks;

  // The three openers (the Data menu).
  void OpenLoadingDataServices();
  void OpenMaterialDataServices();
  void OpenCrackLoadingServices();
  // "&Cancel", also run by the selections of the database panels.
  void CloseDataServices();
  // "&OK".
  void RunDataServicesAction();
  // The wizard button.
  void NextClick();
  // Start-up: the drive and folder lists start at the data folder (the current folder), so that
  // the first guise opened shows it, whichever it is.
  void ShowStartFolder();

  common::files::FolderList& folderList() const { return *dir_; }
  common::files::DriveList& driveList() const { return *drive_; }

 private:
  void Build();
  void SetNextRule();
  void PresetLists(const std::string& folder);
  void Choose(platform::ui::OptionButton* option);
  void FolderChange();
  void DriveChange();
  void BrowseRule();
  void NewRule();
  void NonLinearRule();
  void ResidualRule();
  void LinearRule();
  bool SaveQuestion(const char* text, const char* title, const char* filter);
  void Open(std::int16_t mode);
  void ActionLoading();
  void ActionMaterial();
  void ActionCrackLoading();
  void EditMaterial();
  // Null when absent, for callers that test for it.
  QWidget* Find(const char* name) const;
  // The control the caller uses at once; a missing one throws a RuntimeError naming it.
  QWidget& Need(const char* name) const;
  bool MaterialWindowShown() const;
  void Enable(QWidget* control, bool on);
  void EnableMenu(const char* name, bool on);

  State& state_;
  platform::runtime::Prompter& prompter_;
  QWidget* root_;
  platform::ui::Menus& menus_;
  LoadingDatabasePanelUi& loadingPanel_;
  QWidget* panel_ = nullptr;
  platform::ui::OptionButton* browse_ = nullptr;
  platform::ui::OptionButton* open_ = nullptr;
  platform::ui::OptionButton* edit_ = nullptr;
  platform::ui::OptionButton* save_ = nullptr;
  platform::ui::CheckBox* new_ = nullptr;
  platform::ui::OptionButton* crOpen_ = nullptr;
  platform::ui::OptionButton* crEdit_ = nullptr;
  platform::ui::OptionButton* crSave_ = nullptr;
  platform::ui::OptionButton* linear_ = nullptr;
  platform::ui::OptionButton* nonlinear_ = nullptr;
  platform::ui::OptionButton* residual_ = nullptr;
  common::files::DriveList* drive_ = nullptr;
  common::files::FolderList* dir_ = nullptr;
  platform::ui::CommandButton* ok_ = nullptr;
  platform::ui::CommandButton* cancel_ = nullptr;
  platform::ui::CommandButton* next_ = nullptr;
};

}  // namespace kavro::loading::ui
