// The database windows of tiven, put into the main window in one call: the Password frame,
// the Material Database panel, Data Services and the test-data editor of the secondary window,
// connected to one another and to the main window; and the job-file items of the File menu
// ("&Open...", "&Save...").
#pragma once

#include <QObject>
#include <cstdint>
#include <string>

#include "platform/runtime/chooser.h"
#include "platform/runtime/layout_model.h"
#include "platform/runtime/leave_question.h"
#include "platform/runtime/prompter.h"
#include "tiven/databases/ui/material_database_panel.h"
#include "tiven/requests/input_panel_requests.h"
#include "tiven/requests/main_window_views.h"
#include "tiven/requests/secondary_window_views.h"
#include "tiven/requests/window_requests.h"
#include "tiven/shell/open_job.h"
#include "tiven/testdata/ui/test_data_editor.h"

namespace tiven {
struct State;
}
namespace platform::ui {
class TextBox;
}

namespace tiven::databases::ui {

class PasswordFrame;
class DataServicesPanel;

using shell::kCantRestoreLoading;
using shell::kCantRestoreMaterial;

// The main window's parts the database windows are built into and work with, as the
// composition hands them over.
struct MainWindowParts {
  QWidget& window;  // the main window: the windows' owner, which the test-data editor replaces
  QWidget& client;  // its client area, which hosts the Password frame
  requests::DataServicesFrameViews dataServices;  // frm_data_serv with its frames and buttons
  QWidget& materialDatabaseFrame;  // frm_Fatigue_Dbase
  const platform::runtime::LayoutModel& layout;  // the window's layout, scaled at start-up
  platform::ui::TextBox& sampleSizeBox;          // No_simult, which an opened job fills
  requests::MaterialInputRequests& materialInputs;    // the scatter labels' opener
  requests::LoadingDatabaseRequests& loadingDatabase;  // the loading record of an opened job
  requests::AnalysisOptionsRequests& analysisOptions;  // its menus set for an opened job's problem
};

// What the main window does for the database windows beyond MainWindowRequests: its menus, its
// frames, its input pictures and its distribution tags.
struct MainWindowServices {
  requests::MainWindowMenus& menus;
  requests::MainWindowFrames& frames;
  requests::InputPictureViews& views;
  requests::DistributionTags& tags;
};

// The windows answer the requests of the Material Database panel and of the test-data editor
// themselves: they build all three, the panel first (Data Services takes it).
class DatabaseWindows : public QObject,
                        public MaterialDatabaseRequests,
                        public testdata::MaterialPanelRequests,
                        public requests::JobFile {
  Q_OBJECT

 public:
  // Builds the windows into the main window's parts `main` (before or after its Start);
  // `requests` and `services` carry what the panels ask of the main window; the test-data
  // editor and the job-file dialog are the secondary window's (`secondary`); `chooser` gives
  // the file the job commands open or save.
  DatabaseWindows(const MainWindowParts& main, requests::SecondaryWindowViews& secondary,
                  State& state, platform::runtime::Prompter& prompter,
                  platform::runtime::Chooser& chooser,
                  const requests::MainWindowRequests& requests,
                  const MainWindowServices& services);

  PasswordFrame& password() { return *password_; }
  MaterialDatabasePanel& materials() { return *materials_; }
  DataServicesPanel& dataServices() { return *services_; }
  testdata::TestDataEditor& testDataEditor();

  // MaterialDatabaseRequests.
  void CloseDataServices() override;
  void OpenTestData() override;
  bool BrowseChosen() override;
  bool EditChosen() override;
  void DatabaseEmptied() override;
  void EditsEnded(bool holdsBatch) override;
  // testdata::MaterialPanelRequests.
  void ShowBatch(int batch) override;
  void ActivateSet(int column) override;
  void FocusSetName(int column) override;
  void TestDataStored() override;

  // File > "&Open..." and "&Save..." (requests::JobFile).
  // True when the job was saved. A job saved or opened, like the problem as it stands when
  // these windows are built (after the start-up), is the one Exit compares the problem with.
  // Open first asks, as Exit does, before it replaces a changed problem.
  bool SaveJob() override;
  void OpenJob() override;
  // The same with `file` in place of the file dialog's choice (the job named on the command
  // line): the same question before a changed problem is replaced, the same messages.
  void OpenJob(const std::string& file);
  // The job file chosen in the open (or save) panel, empty when cancelled. The panel keeps the
  // settings of the secondary window's common dialog, as the other file commands leave them.
  std::string ChooseJobFile(bool save);
  // Asked by Exit: the problem unchanged since it was last saved, opened or started with,
  // saved now, dropped by the user, or kept (the program stays).
  platform::runtime::LeaveAnswer LeaveProblem();
  platform::runtime::SavedProblem& savedJob() { return savedJob_; }

 private:
  class PanelOpenHooks;
  void RefreshAfterOpen();

  MainWindowParts main_;
  requests::SecondaryWindowViews& secondary_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  platform::runtime::Chooser& chooser_;
  requests::MainWindowRequests requests_;
  MainWindowServices mainServices_;
  PasswordFrame* password_ = nullptr;
  MaterialDatabasePanel* materials_ = nullptr;
  DataServicesPanel* services_ = nullptr;
  testdata::TestDataEditor* editor_ = nullptr;
  // The job text last saved, opened or started with, and whether a run rewrote it by itself.
  platform::runtime::SavedProblem savedJob_;
};

}  // namespace tiven::databases::ui
