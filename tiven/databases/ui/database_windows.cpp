#include "tiven/databases/ui/database_windows.h"

#include <utility>

#include <exception>

#include "platform/ui/control_lookup.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/layout_binder.h"
#include "platform/runtime/leave_question.h"
#include "tiven/databases/job_file.h"
#include "tiven/databases/notch_loading_readers.h"
#include "tiven/databases/strain_life_material_file.h"
#include "tiven/databases/ui/data_services_panel.h"
#include "tiven/databases/ui/material_database_panel.h"
#include "tiven/databases/ui/password_frame.h"
#include "tiven/shell/startup.h"
#include "tiven/shell/units.h"
#include "tiven/simulation/ui/random_data_command.h"
#include "tiven/state.h"
#include "tiven/testdata/ui/test_data_editor.h"

namespace tiven::databases::ui {

namespace rt = platform::runtime;
namespace pui = platform::ui;

DatabaseWindows::DatabaseWindows(const MainWindowParts& main,
                                 requests::SecondaryWindowViews& secondary, State& state,
                                 rt::Prompter& prompter, rt::Chooser& chooser,
                                 const requests::MainWindowRequests& requests,
                                 const MainWindowServices& services)
    : QObject(&main.window),
      main_(main),
      secondary_(secondary),
      state_(state),
      prompter_(prompter),
      chooser_(chooser),
      requests_(requests),
      mainServices_(services),
      savedJob_([this]() -> std::optional<std::string> { return JobText(state_); }) {
  password_ = new PasswordFrame(state_.databaseLock, prompter_, &main_.client);
  materials_ = new MaterialDatabasePanel(main_.materialDatabaseFrame, main_.dataServices.frame,
                                         state_, prompter_, *password_, requests_.results,
                                         requests_.pictures, main_.materialInputs, *this);
  services_ = new DataServicesPanel(
      main_.dataServices, state_, prompter_, *materials_, *password_, requests_.pictures,
      requests_.loadingInputs, requests_.notchInputs, requests_.steps, mainServices_.menus,
      mainServices_.frames, mainServices_.views, main_.loadingDatabase);
  // The two panels take the main window's layout, scaled at start-up for the window size.
  for (QWidget* frame : {&main_.materialDatabaseFrame, &main_.dataServices.frame}) {
    pui::ApplyLayout(frame, main_.layout);
  }
  pui::ApplyLayout(password_, main_.layout);

  // The scatter labels of the panel open the random-variable panel through the material inputs
  // of the main window, for the set the grid shows: the marked column while browsing, else the
  // current one, of the batch shown.
  for (int i = 3; i <= 5; ++i) {
    pui::RequireControl<pui::Label>(*materials_->frame(), pui::ControlName("dN_distr", i)).Click =
        [this, i] { main_.materialInputs.ScatterLabelClick(i); };
  }

  // Exit asks before it drops a problem changed since it was last saved, opened or started with.
  savedJob_.Remember();
}

std::string DatabaseWindows::ChooseJobFile(bool save) {
  secondary_.EnsureLoaded();
  pui::CommonDialog& dlg = secondary_.PrintDlg();
  dlg.Filter = kJobFileFilter;
  dlg.Flags = 6;
  dlg.FileName.clear();
  dlg.FileName = chooser_.ChooseFile({save, dlg.Filter, dlg.FilterIndex, dlg.FileName, dlg.InitDir,
                                      dlg.DefaultExt, dlg.DialogTitle, dlg.Flags});
  return dlg.FileName;
}

void DatabaseWindows::CloseDataServices() { services_->CloseDataServices(); }

// Data Services' options, which it builds after the Material Database panel: before them no
// action is chosen.
bool DatabaseWindows::BrowseChosen() {
  return services_ != nullptr && services_->browse()->Value();
}

bool DatabaseWindows::EditChosen() { return services_ != nullptr && services_->edit()->Value(); }

void DatabaseWindows::DatabaseEmptied() {
  for (QWidget* option : {static_cast<QWidget*>(services_->save()),
                          static_cast<QWidget*>(services_->browse()),
                          static_cast<QWidget*>(services_->newDatabase())}) {
    pui::DisableControl(*option);
  }
}

void DatabaseWindows::EditsEnded(bool holdsBatch) {
  if (holdsBatch) {
    pui::EnableControl(*services_->browse());
    pui::EnableControl(*services_->newDatabase());
    services_->newDatabase()->SetValue(0);
    pui::EnableControl(*services_->save());
  } else {
    pui::DisableControl(*services_->save());
  }
}

void DatabaseWindows::OpenTestData() {
  testdata::TestDataEditor& editor = testDataEditor();
  editor.batch = materials_->panel.shownBatch;
  editor.markedSet = materials_->panel.currentColumn;
  editor.OpenTestDataWindow();
}

void DatabaseWindows::ShowBatch(int batch) {
  materials_->panel.shownBatch = static_cast<std::int16_t>(batch);
  materials_->ShowStrainLifeMaterialBatch(materials_->panel.shownBatch);
}

void DatabaseWindows::ActivateSet(int column) { materials_->ActivateStrainLifeMaterialSet(column); }

void DatabaseWindows::FocusSetName(int column) {
  if (QWidget* cell = materials_->Cell(0, column); cell != nullptr && cell->isVisible()) {
    cell->setFocus();
  }
}

void DatabaseWindows::TestDataStored() {
  QWidget* f = materials_->frame();
  materials_->OfferExit();
  pui::DisableControl(pui::RequireControl<QWidget>(*f, "cmd_fatigue_Db_Test"));
}

rt::LeaveAnswer DatabaseWindows::LeaveProblem() {
  return savedJob_.Ask(prompter_, [this] { return SaveJob(); });
}

testdata::TestDataEditor& DatabaseWindows::testDataEditor() {
  if (editor_ == nullptr) {
    secondary_.EnsureLoaded();
    editor_ = new testdata::TestDataEditor(secondary_, &main_.window, state_, prompter_, *this);
  }
  return *editor_;
}

// ---- The job file ------------------------------------------------------------------------------

bool DatabaseWindows::SaveJob() {
  const std::string file = ChooseJobFile(true);
  if (file.empty()) return false;
  try {
    WriteJobFile(file, state_);
  } catch (const std::exception& e) {
    // The previous file stays whole; the records are not touched.
    prompter_.Message(e.what(), " Saving the Job", rt::Icon::Exclamation);
    return false;
  }
  savedJob_.Remember();
  return true;
}

// File > Open's steps that need the panels: the Material Database panel shows the job's batch
// and "&Select" takes its set; the Loading Database panel browses the job's record and its
// "&OK" takes it.
class DatabaseWindows::PanelOpenHooks final : public shell::OpenJobHooks {
 public:
  explicit PanelOpenHooks(DatabaseWindows& windows) : w_(windows) {}
  void MarkMaterialSet(std::int16_t batch, std::int16_t set) override {
    MaterialPanelState& p = w_.materials_->panel;
    p.markedBatch = batch;
    p.markedSet = set;
  }
  void SelectMaterialSet(State& state, rt::Prompter&) override {
    w_.materials_->ShowStrainLifeMaterialBatch(state.material.selectedBatch);
    w_.materials_->ApplyStrainLifeMaterialSet();
  }
  void BrowseLoadingRecord(std::int16_t record) override {
    w_.main_.loadingDatabase.BrowseLoadingRecord(record);
  }
  bool SelectLoadingRecord(State&, std::int16_t record, rt::Prompter&) override {
    requests::LoadingDatabaseRequests& panel = w_.main_.loadingDatabase;
    panel.BrowseLoadingRecord(record);
    panel.ShowLoadingDbBatch(record);
    return panel.SelectLoadingRecord();
  }

 private:
  DatabaseWindows& w_;
};

void DatabaseWindows::OpenJob() { OpenJob(std::string()); }

void DatabaseWindows::OpenJob(const std::string& named) {
  // Another job replaces the problem: a changed one is not dropped unasked.
  if (savedJob_.Ask(prompter_, [this] { return SaveJob(); }, kOpeningJobTitle) ==
      rt::LeaveAnswer::kStay) {
    return;
  }
  const std::string file = named.empty() ? ChooseJobFile(false) : named;
  if (file.empty()) return;
  PanelOpenHooks hooks(*this);
  // A job whose loading record could not be taken again is shown too, its loading waiting for
  // a record.
  if (shell::OpenJobFile(file, state_, prompter_, hooks) == shell::OpenJobStatus::kRefused) {
    return;
  }
  RefreshAfterOpen();
  savedJob_.Remember();
}

void DatabaseWindows::RefreshAfterOpen() {
  main_.sampleSizeBox.SetText(std::to_string(state_.simulation.samplesRequested));
  simulation::ui::RefreshDistributionTags(mainServices_.tags, state_);
  // The unit system of the job (the records took it on opening).
  const shell::DisplaySettings& d = state_.display;
  mainServices_.menus.TickUnits(d.lengthFactor != 1.0f);
  materials_->SetStressUnitCaption(d.stressLabel);
  main_.analysisOptions.UpdateMenusForProblem();
  requests_.steps->ShowInputDataForCheck();
}

}  // namespace tiven::databases::ui
