// The database windows of tiven, put into the main window in one call: the Password frame,
// the Material Database panel, Data Services and the test-data editor of the secondary window,
// connected to one another and to the main window; and the job-file items of the File menu
// ("&Open...", "&Save...").
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/prompter.h"

namespace tiven {
struct State;
}
namespace tiven::shell {
class FormMain;
}
namespace tiven::testdata {
class TestDataEditor;
}

namespace tiven::databases::ui {

class PasswordFrame;
class MaterialDatabasePanel;
class DataServicesPanel;

inline constexpr char kCantRestoreMaterial[] = "Can't restore the Fatigue Data";
inline constexpr char kCantRestoreLoading[] = "Can't restore the Loading Data";

class DatabaseWindows : public QObject {
  Q_OBJECT

 public:
  // Builds the windows into `form` (before or after its Start).
  DatabaseWindows(shell::FormMain& form, State& state, platform::runtime::Prompter& prompter);

  PasswordFrame& password() { return *password_; }
  MaterialDatabasePanel& materials() { return *materials_; }
  DataServicesPanel& dataServices() { return *services_; }
  testdata::TestDataEditor& testDataEditor();

  // The file dialog of the job commands: the chosen file, empty when cancelled. The program's
  // own shows the secondary window's common dialog; tests put in their own choice.
  std::function<std::string(bool save)> askJobFile;

  // The Click of mnu_start(index): 0 "&Open...", 1 "&Save...", 2 "E&xit".
  void JobFileMenuNotch(int index);
  // True when the job was saved. A job saved or opened, like the problem as it stands when
  // these windows are built (after the start-up), is the one Exit compares the problem with.
  bool SaveJob();
  void OpenJob();

 private:
  void RestoreMaterial();
  void RestoreLoading();
  void RefreshAfterOpen();

  shell::FormMain& form_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  PasswordFrame* password_ = nullptr;
  MaterialDatabasePanel* materials_ = nullptr;
  DataServicesPanel* services_ = nullptr;
  testdata::TestDataEditor* editor_ = nullptr;
  std::string savedJob_;  // the job text last saved, opened or started with
};

}  // namespace tiven::databases::ui
