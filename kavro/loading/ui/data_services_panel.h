// The Data Services panel `frm_data_serv` of the main window: the folder choice (drive and
// folder lists) and the action on one kind of input data, in the guise the Data menu opened it
// in: the loading database (mode 1), the material database (mode 2) or the crack-loading tables
// (mode 3, or 4 with a K-table). "&OK" runs the chosen action, "&Cancel" closes the panel and
// the third button is the input wizard's step. It fills the frame the main window made.
#pragma once

#include <QObject>
#include <functional>

#include "kavro/loading/ui/folder_lists.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"

namespace kavro {
struct State;
}

namespace kavro::loading::ui {

class LoadingDatabasePanelUi;

// What the panel asks of the other parts of the window (each may be empty).
struct DataServicesHooks {
  // Hides the secondary window and shows the main window (the crack-loading guise).
  std::function<void()> showMainWindow;
  // The Material Database panel: show the batch state.materialDatabase.shownBatch to browse
  // (edit false) or edit it (edit true).
  std::function<void(bool edit)> showMaterialPanel;
  // The point-table action of the crack-loading guise (open, edit or save of the chosen type).
  std::function<void()> manageCrackLoadingFile;
  // Writes the point table of the chosen type (1 linear / crack loading, 3 residual, 4 K-table)
  // to the file; false when it could not.
  std::function<bool(const std::string& path)> writePointTable;
  // The save dialog: the chosen file or empty when cancelled.
  std::function<std::string(const std::string& filter)> saveDialog;
  std::function<void()> drawCrackLoading;
  std::function<void()> showDataBox;
  std::function<void()> checkChangeInputData;
  std::function<void()> startCalculation;
  std::function<void()> showLoadingWindow;
  std::function<void()> drawMaterialWindow;
  // The folder the secondary window's file dialog opens in first (the crack-loading guise puts
  // it on the crack-loading folder).
  std::function<void(const std::string& folder)> setFileDialogFolder;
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

  FolderList& folderList() const { return *dir_; }
  DriveList& driveList() const { return *drive_; }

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
  QWidget* Find(const char* name) const;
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
  DriveList* drive_ = nullptr;
  FolderList* dir_ = nullptr;
  platform::ui::CommandButton* ok_ = nullptr;
  platform::ui::CommandButton* cancel_ = nullptr;
  platform::ui::CommandButton* next_ = nullptr;
};

}  // namespace kavro::loading::ui
