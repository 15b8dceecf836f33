// The Data Services panel `frm_data_serv` of the main window: the folder choice (drive and
// folder lists) and the action on one kind of input data, in the guise the Data menu opened it
// in: the loading database (mode 1), the material database (mode 2) or the crack-loading tables
// (mode 3, or 4 with a K-table). "&OK" runs the chosen action, "&Cancel" closes the panel and
// the third button is the input wizard's step. It fills the frame the main window made.
#pragma once

#include <QObject>
#include <functional>

#include "common/files/folder_lists.h"
#include "kavro/crackload/point_table_file.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "kavro/requests/point_table_services.h"
#include "kavro/requests/window_requests.h"

namespace kavro {
struct State;
}

namespace kavro::loading::ui {

class LoadingDatabasePanelUi;

// The frames and buttons of Data Services that the main window builds (its layout places them),
// handed to the panel, which builds its options and lists inside them.
struct DataServicesFrames {
  QWidget* panel = nullptr;     // frm_data_serv
  QWidget* dataDo = nullptr;    // frm_data_do, the database operations
  QWidget* crackDo = nullptr;   // frm_cr_do, the crack-loading operations
  QWidget* crackType = nullptr;  // frm_cr_type, the crack-loading table types
  QWidget* path = nullptr;      // frm_data_path, the drive and folder lists
  platform::ui::CommandButton* ok = nullptr;      // cmd_data_do
  platform::ui::CommandButton* cancel = nullptr;  // cmd_data_cancel
  platform::ui::CommandButton* next = nullptr;    // cmd_data_next
};

class DataServicesPanel : public QObject,
                          public requests::DataServicesPage,
                          public requests::DataServicesSteps,
                          public requests::PointTableServices {
  Q_OBJECT

 public:
  // The panel redraws the main window's windows through `redraws`, puts the other panels away
  // through `steps`, goes on to the run through `calculation` or to `materialDatabase`, uses
  // the secondary window's file dialog through `secondary` and leaves the point tables to
  // `files`.
  // `frames` are the panel's frames and buttons (none null); `menus` the main window's items
  // the panel enables and disables.
  DataServicesPanel(State& state, platform::runtime::Prompter& prompter, QObject* parent,
                    const DataServicesFrames& frames, requests::MainWindowMenus& menus,
                    LoadingDatabasePanelUi& loadingPanel,
                    requests::InputWindows& redraws, requests::ProblemSteps& steps,
                    requests::Answer<requests::SecondaryWindow> secondary,
                    requests::Answer<requests::CrackLoadingFiles> files,
                    requests::Answer<requests::CalculationCommands> calculation,
                    requests::MaterialDatabasePage& materialDatabase);

  // The three openers (the Data menu).
  void OpenLoadingDataServices() override;
  void OpenMaterialDataServices();
  void OpenCrackLoadingServices() override;
  // "&Cancel", also run by the selections of the database panels.
  void CloseDataServices() override;
  // "&OK".
  void RunDataServicesAction();
  // The wizard button.
  void NextClick();
  // Start-up: the drive and folder lists start at the data folder (the current folder), so that
  // the first guise opened shows it, whichever it is.
  void ShowStartFolder();
  // Close of the Material Database panel in edit mode with a database of at least one batch:
  // "Browse the Data-Base" and "Save the Data-Base" enabled and the latter ticked.
  void OfferDatabaseSave() override;
  // The database lost its last batch: "Save the Data-Base", "Browse the Data-Base" and "New"
  // disabled.
  void DisableDatabaseOptions() override;
  // The crack-loading guise's choice: the Type options (the table a file action takes) and the
  // Operation options, which the point-table editor also ticks (requests::PointTableServices,
  // as the rest the editor asks below).
  crackload::PointTableType ChosenTableType() const override;
  crackload::FileAction ChosenFileAction() const override;
  void SelectFileAction(crackload::FileAction action) override;
  // The database guises' choice "Edit the Data-Base" (chk_Edit_Dbase) is ticked.
  bool DatabaseEditChosen() const override;
  // What the point-table editor does of the panel after its "&Select": "Save" of the
  // crack-loading guise enabled; the wizard button's caption read, set with its tip text,
  // enabled or disabled; "&Cancel" the default with the focus; the panel hidden (shown again,
  // and whether it is up, for the random-variable panel that covers it).
  void EnableTableSave() override;
  bool WizardOffersRun() const override { return wizardOffersRun_; }
  void SetWizardStep(bool run, const std::string& tip) override;
  void EnableWizardButton(bool enabled) override;
  void FocusCancel() override;
  void HidePanel() override;
  // The folder lists show `folder` (kept as they were when it is empty or cannot be shown);
  // the folder they show afterwards.
  std::string ShowFolderInLists(const std::string& folder) override;
  void ShowDataServices() override;
  bool PanelShown() const override;
  // Back from the Loading Database panel: "&Cancel" the default button.
  void DefaultToDataServicesCancel() override;
  // A loading record selected in the Loading Database panel: the panel hidden, the wizard button
  // enabled and "&Cancel" the default button.
  void LoadingRecordTaken() override;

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
  bool MaterialWindowShown() const;
  void Enable(QWidget* control, bool on);
  void EnableMenu(requests::MainMenuItem item, bool on);

  State& state_;
  platform::runtime::Prompter& prompter_;
  DataServicesFrames frames_;
  requests::MainWindowMenus& menus_;
  LoadingDatabasePanelUi& loadingPanel_;
  requests::InputWindows& redraws_;
  requests::ProblemSteps& steps_;
  requests::Answer<requests::SecondaryWindow> secondary_;
  requests::Answer<requests::CrackLoadingFiles> files_;
  requests::Answer<requests::CalculationCommands> calculation_;
  requests::MaterialDatabasePage& materialDatabase_;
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
  bool wizardOffersRun_ = false;  // next_ offers the run ("&Run"), not the next step
};

}  // namespace kavro::loading::ui
