// The selection of tiven's Loading Database panel (`frm_Load_Dbase`): the browsed record is
// checked against the committed problem, a history record has its history read, and the record
// becomes the loading of the analysis (`NotchSelectedLoading` and the load sequence).
//
// Browsing, the previews and the Loading Data step belong to the panel's owner; this class
// keeps the browsed record number and the "&Select" button.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"

namespace tiven {
struct State;
}

namespace tiven::shell {

class FormMain;

class LoadingDatabasePanel : public QObject {
  Q_OBJECT

 public:
  LoadingDatabasePanel(FormMain& form, State& state, platform::runtime::Prompter& prompter);

  // The record shown in the panel (0 at start-up, 1..20 when one is browsed).
  std::int16_t browsedRecord = 0;

  // The Click of `Cmd_Load_Db_OK`, and the job-file reader after it has browsed the stored
  // record. Returns true when the record was selected; a refusal has shown its message.
  bool SelectLoadingRecord();

  struct Hooks {
    std::function<void()> clearResults;            // ClearResultsDisplay
    std::function<void()> updateWizardButtons;     // UpdateWizardButtonsPending
    std::function<void()> showLoadingWindow;       // ShowLoadingWindow
    std::function<void()> showDataBox;             // ShowDataBoxNotch
    std::function<void()> closeDataServices;       // CloseDataServices
  } hooks;

 private:
  void Refuse(const std::string& text);

  FormMain& form_;
  State& state_;
  platform::runtime::Prompter& prompter_;
};

}  // namespace tiven::shell
