// tiven's Data Services panel (`frm_data_serv`): the folder choice and one action on one of the
// two databases, the loading database (mode 1) or the strain-life material database (mode 2):
// browse the database in memory, open it from the chosen folder, edit it (optionally a new one)
// and save it. Edit and Save of the material database pass the password gate first, until the
// password has been given once in this run. "&Next / Run" is the input wizard's step.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

#include "common/files/folder_lists.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "tiven/requests/input_panel_requests.h"
#include "tiven/requests/main_window_views.h"
#include "tiven/requests/window_requests.h"

namespace tiven {
struct State;
}

namespace tiven::databases::ui {

class MaterialDatabasePanel;
class PasswordFrame;

class DataServicesPanel : public QObject, public requests::DataServices {
  Q_OBJECT

 public:
  // Builds the panel into `frame`, which the main window hands over (the panel belongs to that
  // window): the options into its actions frame, the lists into its folders frame, its buttons
  // bound. The wizard's "&Next / Run" draws the input
  // windows (`pictures`), renews the history's scaling caption and puts the focus into an open
  // master-curve range (`loadingInputs`, `notchInputs`) and leads to the check or the run
  // (`steps`). The panel sets the main window's menus (`menus`), puts its other panels away
  // (`frames`), reads and focuses its input windows (`views`), and opens the Loading Database
  // panel (`loadingDatabase`) on the selected record.
  DataServicesPanel(const requests::DataServicesFrameViews& frame, State& state,
                    platform::runtime::Prompter& prompter, MaterialDatabasePanel& materials,
                    PasswordFrame& password, requests::Answer<requests::InputWindows> pictures,
                    requests::Answer<requests::LoadingInputRequests> loadingInputs,
                    requests::Answer<requests::NotchInputFocus> notchInputs,
                    requests::Answer<requests::AnalysisSteps> steps,
                    requests::MainWindowMenus& menus, requests::MainWindowFrames& frames,
                    requests::InputPictureViews& views,
                    requests::LoadingDatabaseRequests& loadingDatabase);

  std::int16_t mode = 1;  // 1 the loading database, 2 the material database


  // Analysis > "&Material Data..." (requests::DataServices).
  void OpenMaterialDataServices() override;
  // Analysis > "&Loading Data..." (requests::DataServices), the only handler of that step: the
  // wizard buttons of the Analysis Options panel and of this frame lead here too.
  void OpenLoadingDataStep() override;
  void RunDataServicesAction();     // "&OK"
  void CloseDataServices() override;  // "&Cancel"
  void NextClick();                 // "&Next / Run"

  platform::ui::OptionButton* browse() const { return browse_; }
  platform::ui::OptionButton* open() const { return open_; }
  platform::ui::OptionButton* edit() const { return edit_; }
  platform::ui::OptionButton* save() const { return save_; }
  platform::ui::CheckBox* newDatabase() const { return new_; }
  common::files::FolderList& folderList() const { return *dir_; }

 private:
  void Build(QWidget& actions, QWidget& folders);
  void PresetLists(const std::string& folder);
  void Choose(platform::ui::OptionButton* option, bool on = true);
  void NewClick();
  void BrowseRule();
  void FolderChange();
  void DriveChange();
  void OpenPanel(const char* caption);
  void SetWizardButton();
  // In the Loading Data step the wizard button captioned "&Run" starts the calculation with the
  // selected loading record. "Open the Database" drops that record (the reader forgets the
  // selection), so while it is ticked over a selected record Run is held off; "Browse the
  // Database" keeps the selection and lets Run go again. "&Next" (checking the input) and the
  // Material Data step are not held.
  bool TickedActionKeepsRunInput() const;
  void HoldRunForTickedAction();
  void TickedActionChanged();
  void AfterPassword();
  void EditMaterial();
  void SaveMaterial();
  void Beep();

  State& state_;
  platform::runtime::Prompter& prompter_;
  MaterialDatabasePanel& materials_;
  PasswordFrame& password_;
  requests::Answer<requests::InputWindows> pictures_;
  requests::Answer<requests::LoadingInputRequests> loadingInputs_;
  requests::Answer<requests::NotchInputFocus> notchInputs_;
  requests::Answer<requests::AnalysisSteps> steps_;
  requests::MainWindowMenus& menus_;
  requests::MainWindowFrames& frames_;
  requests::InputPictureViews& views_;
  requests::LoadingDatabaseRequests& loadingDatabase_;
  QWidget* panel_ = nullptr;
  platform::ui::OptionButton* browse_ = nullptr;
  platform::ui::OptionButton* open_ = nullptr;
  platform::ui::OptionButton* edit_ = nullptr;
  platform::ui::OptionButton* save_ = nullptr;
  platform::ui::CheckBox* new_ = nullptr;
  common::files::DriveList* drive_ = nullptr;
  common::files::FolderList* dir_ = nullptr;
  platform::ui::CommandButton* ok_ = nullptr;
  platform::ui::CommandButton* cancel_ = nullptr;
  platform::ui::CommandButton* next_ = nullptr;
  bool newQuestionRunning_ = false;
  bool runHeldByAction_ = false;  // the wizard's "&Run" disabled only for the ticked action
};

}  // namespace tiven::databases::ui
