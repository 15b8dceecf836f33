#include "tiven/state.h"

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
#include "tiven/shell/ui/analysis_options_panel.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/loading_database_panel.h"
#include "tiven/shell/ui/loading_inputs.h"
#include "tiven/shell/ui/material_inputs.h"
#include "tiven/shell/ui/notch_inputs.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/shell/startup.h"
#include "tiven/shell/units.h"
#include "tiven/simulation/ui/random_data_command.h"
#include "tiven/testdata/ui/test_data_editor.h"

namespace tiven::databases::ui {

namespace rt = platform::runtime;
namespace pui = platform::ui;

namespace {
const char* const kMicrostrain = "\u00B5str";
}

DatabaseWindows::DatabaseWindows(shell::FormMain& form, State& state, rt::Prompter& prompter,
                                 const requests::MainWindowRequests& requests)
    : QObject(&form),
      form_(form),
      state_(state),
      prompter_(prompter),
      requests_(requests),
      savedJob_([this]() -> std::optional<std::string> { return JobText(state_); }) {
  QWidget* client = form_.findChild<QWidget*>("form_main_client");
  password_ = new PasswordFrame(state_.databaseLock, prompter_, client);
  materials_ = new MaterialDatabasePanel(form_, state_, prompter_, *password_, requests_.results,
                                         requests_.pictures, *this);
  services_ = new DataServicesPanel(form_, state_, prompter_, *materials_, *password_,
                                    requests_.pictures, requests_.focus, requests_.steps);
  // The two panels take the main window's layout, scaled at start-up for the window size.
  for (const char* name : {"frm_Fatigue_Dbase", "frm_data_serv"}) {
    pui::ApplyLayout(form_.findChild<QWidget*>(name), form_.layoutModel());
  }
  pui::ApplyLayout(password_, form_.layoutModel());

  // The scatter labels of the panel open the random-variable panel through the material inputs
  // of the main window, for the set the grid shows: the marked column while browsing, else the
  // current one, of the batch shown.
  for (int i = 3; i <= 5; ++i) {
    pui::RequireControl<pui::Label>(*materials_->frame(), pui::ControlName("dN_distr", i)).Click =
        [this, i] { form_.materialInputs().ScatterLabelClick(i); };
  }

  // Exit asks before it drops a problem changed since it was last saved, opened or started with.
  savedJob_.Remember();
  askJobFile = [this](bool save) {
    pui::CommonDialog& dlg = form_.Show().PrintDlg();
    dlg.Filter = kJobFileFilter;
    dlg.Flags = 6;
    dlg.FileName.clear();
    if (save) {
      dlg.ShowSave();
    } else {
      dlg.ShowOpen();
    }
    return dlg.FileName;
  };
}

int DatabaseWindows::ShownBatch() { return materials_->panel.shownBatch; }
int DatabaseWindows::MarkedColumn() { return materials_->panel.markedSet; }
int DatabaseWindows::CurrentColumn() { return materials_->panel.currentColumn; }

std::string DatabaseWindows::ValueText(const std::string& box) {
  const int column = materials_->panel.currentColumn;
  const QString name = QString::fromStdString(pui::ControlName(box, column));
  auto* cell = materials_->frame()->findChild<pui::TextBox*>(name);
  return cell != nullptr ? cell->Text() : std::string();
}

void DatabaseWindows::PlaceTags() { materials_->PlaceTags(); }

// The set a material selected from the database came from (its batch and column).
const StrainLifeMaterialSet* DatabaseWindows::SelectedMaterialSet() {
  const StrainLifeMaterialData& m = state_.material;
  if (m.selectedBatch < 1 || m.selectedBatch > kMaxMaterialBatches || m.selectedSet < 0 ||
      m.selectedSet >= kMaxMaterialSets) {
    return nullptr;
  }
  return &state_.materialDatabase.batches[static_cast<std::size_t>(m.selectedBatch)]
              .sets[static_cast<std::size_t>(m.selectedSet + 1)];
}

void DatabaseWindows::CloseDataServices() { services_->CloseDataServices(); }

void DatabaseWindows::OpenTestData() {
  testdata::TestDataEditor& editor = testDataEditor();
  editor.batch = materials_->panel.shownBatch;
  editor.markedSet = materials_->panel.currentColumn;
  editor.OpenTestDataWindow();
  shell::FormShow& show = form_.Show();
  show.MasterPicture().hide();
  show.DiagramPicture().show();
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
    editor_ = new testdata::TestDataEditor(form_.Show(), &form_, state_, prompter_, *this);
  }
  return *editor_;
}

// ---- The job file ------------------------------------------------------------------------------

bool DatabaseWindows::SaveJob() {
  const std::string file = askJobFile ? askJobFile(true) : std::string();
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

void DatabaseWindows::OpenJob() {
  // Another job replaces the problem: a changed one is not dropped unasked.
  if (savedJob_.Ask(prompter_, [this] { return SaveJob(); }, kOpeningJobTitle) ==
      rt::LeaveAnswer::kStay) {
    return;
  }
  const std::string file = askJobFile ? askJobFile(false) : std::string();
  if (file.empty()) return;
  try {
    ReadJobFile(file, state_);
  } catch (const std::exception& e) {
    // A file that cannot be read whole is refused, and every record stays as it was.
    prompter_.Message(e.what(), kOpeningJobTitle, rt::Icon::Exclamation);
    return;
  }
  if (state_.material.source == 1) RestoreMaterial();
  // The loading before its re-selection: the sweep's first range limit about a zero mean.
  state_.sequence.smax = state_.loading.rangeMin / 2;
  state_.sequence.smin = -state_.sequence.smax;
  form_.loadingDatabase().browsedRecord = state_.loading.record;
  if (state_.loading.source == 1) RestoreLoading();
  RefreshAfterOpen();
  savedJob_.Remember();
}

// The material set of the job, taken again from the database in its folder. The database in
// memory is replaced only by one read whole; a job whose batch or set the database no longer
// holds keeps the values of the file, as a keyboard material.
void DatabaseWindows::RestoreMaterial() {
  StrainLifeMaterialData& m = state_.material;
  MaterialPanelState& p = materials_->panel;
  p.markedBatch = m.selectedBatch;
  p.markedSet = m.selectedSet;
  // Reading the database again would drop edits not saved: asked first. Cancel keeps the
  // database in memory and the job's material values, as a keyboard material.
  if (shell::MaterialDatabaseUnsaved(state_) &&
      prompter_.Ask({"Changes in Material Database will be lost.", kOpeningJobTitle,
                     rt::Buttons::OkCancel, rt::Icon::Exclamation, 2}) != rt::Answer::Ok) {
    m.source = 2;
    return;
  }
  state_.folders.dataFolder = state_.folders.databaseFolder[kMaterialDatabaseFolder];
  const bool read = ReadStrainLifeMaterialDatabase(state_.materialDatabase, state_.folders, prompter_);
  const StrainLifeMaterialDatabase& db = state_.materialDatabase;
  const bool found = read && db.batchCount > 0 && m.selectedBatch >= 1 &&
                     m.selectedBatch <= db.batchCount && m.selectedSet >= 0 &&
                     m.selectedSet < static_cast<int>(db.batches[m.selectedBatch].setCount);
  if (!found) {
    prompter_.Message(kCantRestoreMaterial, kOpeningJobTitle, rt::Icon::Exclamation);
    m.source = 2;
    return;
  }
  materials_->ShowStrainLifeMaterialBatch(m.selectedBatch);
  materials_->ApplyStrainLifeMaterialSet();
}

void DatabaseWindows::RestoreLoading() {
  NotchSelectedLoading& l = state_.loading;
  const std::int16_t record = l.record;
  state_.folders.dataFolder = state_.folders.databaseFolder[kLoadingDatabaseFolder];
  const bool read =
      ReadLoadingDatabaseNotch(state_.loadingDatabase, l, state_.folders, prompter_).databaseRead;
  const auto& db = state_.loadingDatabase;
  if (!read || db.recordCount == 0 || record < 1 || record > db.recordCount) {
    prompter_.Message(kCantRestoreLoading, kOpeningJobTitle, rt::Icon::Exclamation);
    l.source = 2;
    l.record = 0;
    state_.problem.loadingKind = engine::loading_kind::kConstant;
    state_.problem.pending.loadingKind = engine::loading_kind::kConstant;
    return;
  }
  form_.loadingDatabase().browsedRecord = record;
  form_.loadingDatabase().ShowLoadingDbBatch(record);
  // The selection brings back the record's levels and history; the range, mean and scaling the
  // job was saved with (typed after the selection) stand over the record's defaults.
  const NotchSelectedLoading saved = l;
  if (!form_.loadingDatabase().SelectLoadingRecord()) return;
  l.range = saved.range;
  l.base = saved.base;
  l.rangeMin = saved.rangeMin;
  l.rangeMax = saved.rangeMax;
  l.scale = saved.scale;
  l.scaleMin = saved.scaleMin;
  l.scaleMax = saved.scaleMax;
  engine::NotchLoadSequence& q = state_.sequence;
  const float d = l.rangeCode == range_code::kAboutMean ? 2.0f : 1.0f;
  q.smax = l.range / d + l.base;
  q.smin = l.base + (l.range / d) * (1 - d);
  if (q.smax < q.smin) std::swap(q.smax, q.smin);
}

void DatabaseWindows::RefreshAfterOpen() {
  pui::RequireControl<pui::TextBox>(form_, "No_simult")
      .SetText(std::to_string(state_.simulation.samplesRequested));
  simulation::ui::RefreshDistributionTags(form_, state_);
  // The unit system of the job.
  shell::DisplaySettings& d = state_.display;
  const bool us = d.lengthFactor != 1.0f;
  shell::SetUnitSystem(d, us);
  form_.TickUnits(us);
  for (int i = 0; i <= 3; ++i) {
    pui::RequireControl<pui::Label>(form_, pui::ControlName("Label28", i))
        .SetCaption(d.stressLabel);
  }
  // The loading's factors and captions follow its quantity and the units.
  NotchSelectedLoading& l = state_.loading;
  if (l.kindText == engine::kStressInput) {
    l.inputDisplayFactor = d.stressFactor;
    l.inputLabel = d.stressLabel;
    l.inputUnit = d.stressUnit;
  } else {
    const int r = l.record;
    const bool history = r >= 1 && r <= common::loadingdb::kMaxRecords &&
                         state_.loadingDatabase.historyPoints[r] != 0;
    if (history) {
      l.inputDisplayFactor = 1;
      l.inputConversionFactor = 1e-6f;
    } else {
      l.inputDisplayFactor = 1e6f / state_.material.modulus;
      l.inputConversionFactor = 1 / state_.material.modulus;
    }
    l.inputLabel = std::string("[") + kMicrostrain + "]";
    l.inputUnit = kMicrostrain;
  }
  form_.analysisOptions().UpdateMenusForProblem();
  requests_.steps.ShowInputDataForCheck();
}

}  // namespace tiven::databases::ui
