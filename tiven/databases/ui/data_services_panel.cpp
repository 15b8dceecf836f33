/*
 * Runs the panel on which the user picks a folder and one of the actions Browse, Open, Edit or
 * Save, for the loading database (mode 1) or the material database (mode 2). One of the two
 * opening methods sets the mode and enables the options that apply; OK then carries out the ticked
 * option, and Next leads on through the missing input and the input check to the calculation. The
 * folder lists write the data folder into the shared State, and comparing it with the folder each
 * database came from decides when Open, a save or an overwrite question is due. In loading mode
 * the ticked option can also hold back the Run button.
 */
#include "tiven/databases/ui/data_services_panel.h"

#include <filesystem>

#include "platform/ui/control_lookup.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/events.h"
#include "platform/ui/layout_binder.h"
#include "tiven/databases/notch_loading_readers.h"
#include "tiven/databases/strain_life_material_file.h"
#include "tiven/databases/ui/material_database_panel.h"
#include "tiven/databases/ui/password_frame.h"
#include "tiven/records/engine_records.h"
#include "tiven/layout/material_database_layout.h"
#include "tiven/state.h"

namespace tiven::databases::ui {

namespace rt = platform::runtime;
namespace pui = platform::ui;
using Command = requests::MainWindowCommand;
using common::files::DriveList;
using common::files::FolderList;

namespace {

constexpr char kTitle[] = "Material Database";
constexpr char kChangesLost[] = "Changes in Material Database will be lost.";
constexpr char kTipCalculate[] = "Calculate fatigue life";
constexpr char kTipCheck[] = "Check the input parameters";

}  // namespace

// The window of the frame becomes the QObject parent, so Qt deletes this object along with it. The
// state, the prompter and the other panels are kept by reference or pointer and must outlive it.
// Build comes last because it needs panel_ and the three buttons.
DataServicesPanel::DataServicesPanel(const requests::DataServicesFrameViews& frame, State& state,
                                     rt::Prompter& prompter, MaterialDatabasePanel& materials,
                                     PasswordFrame& password,
                                     requests::Answer<requests::InputWindows> pictures,
                                     requests::Answer<requests::LoadingInputRequests> loadingInputs,
                                     requests::Answer<requests::NotchInputFocus> notchInputs,
                                     requests::Answer<requests::AnalysisSteps> steps,
                                     requests::MainWindowMenus& menus,
                                     requests::MainWindowFrames& frames,
                                     requests::InputPictureViews& views,
                                     requests::LoadingDatabaseRequests& loadingDatabase)
    : QObject(frame.frame.window()),
      state_(state),
      prompter_(prompter),
      materials_(materials),
      password_(password),
      pictures_(pictures),
      loadingInputs_(loadingInputs),
      notchInputs_(notchInputs),
      steps_(steps),
      menus_(menus),
      frames_(frames),
      views_(views),
      loadingDatabase_(loadingDatabase),
      panel_(&frame.frame),
      ok_(&frame.ok),
      cancel_(&frame.cancel),
      next_(&frame.next) {
  Build(frame.actions, frame.folders);
}

void DataServicesPanel::Beep() {
  prompter_.Beep();
}

// Creates the options and folder lists, applies the layout and connects the handlers. The handlers
// are assigned at the end, so ticking Open and laying out the controls cannot run them on a
// half-built panel.
void DataServicesPanel::Build(QWidget& actions, QWidget& folders) {
  QWidget* dataDo = &actions;
  browse_ = new pui::OptionButton(dataDo, "chk_Input_Dbase", "Browse the Database");
  open_ = new pui::OptionButton(dataDo, "chk_Read_Dbase", "Open the Database");
  edit_ = new pui::OptionButton(dataDo, "chk_Edit_Dbase", "Edit the Database");
  save_ = new pui::OptionButton(dataDo, "chk_Save_Dbase", "Save the Database");
  new_ = new pui::CheckBox(dataDo, "chk_new_Dbase", "New");
  open_->SetValue(true);
  for (QWidget* w : {static_cast<QWidget*>(browse_), static_cast<QWidget*>(edit_),
                     static_cast<QWidget*>(save_)}) {
    pui::DisableControl(*w);
  }
  QWidget* path = &folders;
  drive_ = new DriveList(path, "Drive1");
  dir_ = new FolderList(path, "Dir1");
  rt::LayoutModel model;
  layout::AddDataServicesDesign(model);
  pui::ApplyLayout(panel_, model);

  browse_->Click = [this] {
    BrowseRule();
    TickedActionChanged();
  };
  open_->Click = [this] {
    // Opening replaces a loaded material database with one from a file, which contradicts a ticked
    // New, so New is cleared.
    if (mode == 2 && state_.materialDatabase.batchCount > 0) new_->SetValue(0);
    TickedActionChanged();
  };
  new_->Click = [this] { NewClick(); };
  dir_->Change = [this] { FolderChange(); };
  drive_->Change = [this] { DriveChange(); };
  ok_->Click = [this] { RunDataServicesAction(); };
  cancel_->Click = [this] { CloseDataServices(); };
  next_->Click = [this] { NextClick(); };
}

// ---- Folder lists ------------------------------------------------------------------------------

// The folder list on `folder` and the drive list on its drive; a folder that no longer exists
// leaves both (and the data folder) where they are.
void DataServicesPanel::PresetLists(const std::string& folder) {
  if (folder.empty() || !dir_->SetPath(folder)) return;
  drive_->SetDriveOf(folder);
}

void DataServicesPanel::FolderChange() {
  DataFolders& f = state_.folders;
  f.dataFolder = dir_->Path();
  // Loading records already read belong to the folder they came from. With records from folder A
  // and the list moved to folder B, Browse would still show those of A, so the choice switches to
  // Open.
  if (mode == 1 && state_.loadingDatabase.recordCount > 0 &&
      f.dataFolder != f.databaseFolder[kLoadingDatabaseFolder]) {
    Choose(browse_, false);
    Choose(open_);
    // The change of option is made in code here, so the hold on Run is worked out again
    // explicitly.
    TickedActionChanged();
  }
}

void DataServicesPanel::DriveChange() {
  const std::string drive = drive_->Drive();
  // When the folder list already stands on the chosen drive it stays in its folder; otherwise it
  // is sent to the drive itself. If that fails, the drive list goes back to the drive of the data
  // folder, which has not been changed yet.
  if (DriveList::DriveOf(dir_->Path()) != drive && !dir_->SetPath(drive)) {
    prompter_.Message("Drive " + drive + " cannot be read", "", rt::Icon::Exclamation);
    drive_->SetDriveOf(state_.folders.dataFolder);
    return;
  }
  state_.folders.dataFolder = dir_->Path();
}

void DataServicesPanel::Choose(pui::OptionButton* option, bool on) { option->SetValue(on); }

void DataServicesPanel::BrowseRule() {
  // Browsing shows the database in memory, so the lists return to the folder that database came
  // from, whatever folder was picked since.
  PresetLists(state_.folders.databaseFolder[mode == 1 ? kLoadingDatabaseFolder
                                                      : kMaterialDatabaseFolder]);
  if (mode == 2 && state_.materialDatabase.batchCount > 0) new_->SetValue(0);
}

void DataServicesPanel::NewClick() {
  StrainLifeMaterialDatabase& db = state_.materialDatabase;
  // Only ticking matters, not unticking. The flag stops a second click from stacking another
  // question while the first is still open.
  if (new_->Value() != 1 || newQuestionRunning_) return;
  // Unsaved changes are the only reason to ask. A database without them is left in place here and
  // cleared later by EditMaterial, when OK is pressed.
  if (db.changed == 1 && db.batchCount > 0) {
    newQuestionRunning_ = true;
    const rt::Answer answer =
        prompter_.Ask({"Changes in the current Material Datbase will be lost!  ",
                       "Edit New Database", rt::Buttons::OkCancel, rt::Icon::Exclamation, 2});
    newQuestionRunning_ = false;
    if (answer != rt::Answer::Ok) {
      new_->SetValue(0);
      return;
    }
    Choose(edit_);
    // Once the loss is accepted the database is emptied at once. With batchCount at 0,
    // EditMaterial does not ask about lost changes a second time.
    ClearStrainLifeMaterialDatabase(db);
    db.batchCount = 0;
    db.changed = 0;
  }
}

// ---- Opening in material mode ------------------------------------------------------------------

void DataServicesPanel::OpenMaterialDataServices() {
  if (state_.ui.ready != 1) {
    Beep();
    return;
  }
  mode = 2;
  runHeldByAction_ = false;  // the material step holds nothing for its ticked action
  // The lists start on the data folder (the start folder until the user chooses another).
  if (dir_->Path().empty()) PresetLists(state_.folders.dataFolder);
  // Browse starts disabled and is enabled again below only if there are batches to show.
  pui::DisableControl(*browse_);
  pui::EnableControl(*edit_);
  pui::EnableControl(*open_);
  Choose(open_);
  cancel_->SetDefault(true);
  pui::EnableControl(*next_);
  StrainLifeMaterialDatabase& db = state_.materialDatabase;
  if (db.batchCount == 0) {
    // With nothing in memory an edit can only start a new database, so New is ticked and locked.
    // Reading a database through OK unlocks it.
    new_->SetValue(1);
    pui::DisableControl(*new_);
  } else {
    pui::EnableControl(*new_);
    new_->SetValue(0);
    pui::EnableControl(*browse_);
    Choose(browse_);
    pui::EnableControl(*save_);
    PresetLists(state_.folders.databaseFolder[kMaterialDatabaseFolder]);
  }
  SetWizardButton();
  OpenPanel("Material Data");
  // The tags of the database panel stand hidden until a set is highlighted; "&Test Data" waits
  // for a click on a set column.
  for (int i = 3; i <= 5; ++i) {
    pui::RequireControl(*materials_.frame(), pui::ControlName("dN_distr", i)).hide();
  }
  pui::DisableControl(pui::RequireControl(*materials_.frame(), "cmd_fatigue_Db_Test"));
}

// The wizard button: enabled for a constant-amplitude loading or once a loading is selected,
// "&Run" while the input windows are on show, "&Next" before.
void DataServicesPanel::SetWizardButton() {
  // A choice of 1 blanks the tool tip; otherwise the tip follows the caption, calculating for Run
  // and checking for Next.
  const bool tipsHidden = state_.display.tipTextChoice == 1;
  if (state_.problem.loadingKind == engine::loading_kind::kConstant ||
      state_.ui.inputComplete) {
    pui::EnableControl(*next_);
    const bool run = views_.InputWindowsShown();
    frames_.SetDataWizardRun(run);
    pui::SetToolTipText(next_, tipsHidden ? "" : (run ? kTipCalculate : kTipCheck));
  } else {
    pui::DisableControl(*next_);
  }
}

// Both steps end here. Printing and the Run menu are shut off while the panel is open, and
// CloseDataServices may release the menu again.
void DataServicesPanel::OpenPanel(const char* caption) {
  for (Command command : {Command::kPrintScreen, Command::kPrintSummary}) {
    menus_.EnableCommand(command, false);
  }
  menus_.HoldRunMenu();
  // panel_ is held as a plain widget, so the caption is set only if it really is a Frame.
  if (auto* frame = qobject_cast<pui::Frame*>(panel_)) frame->SetCaption(caption);
  frames_.HidePanelsForDataServices();
  materials_.frame()->hide();
  // Pending events are handled between hiding the other panels and showing this one, so the window
  // is redrawn without them first.
  pui::DoEvents();
  panel_->show();
  panel_->raise();
  if (views_.InputWindowsShown()) views_.FocusDataBox();
}

void DataServicesPanel::OpenLoadingDataStep() {
  if (state_.ui.ready != 1) {
    Beep();
    return;
  }
  mode = 1;
  PresetLists(state_.folders.databaseFolder[kLoadingDatabaseFolder]);
  // Only Browse and Open serve the loading database: "New" is unticked, not just greyed.
  new_->SetValue(0);
  for (QWidget* w : {static_cast<QWidget*>(edit_), static_cast<QWidget*>(new_),
                     static_cast<QWidget*>(save_)}) {
    pui::DisableControl(*w);
  }
  cancel_->SetDefault(true);
  if (state_.loadingDatabase.recordCount > 0) {
    pui::EnableControl(*browse_);
    Choose(browse_);
  } else {
    pui::DisableControl(*browse_);
    pui::EnableControl(*open_);
    Choose(open_);
  }
  SetWizardButton();
  // A stress loading cannot be analysed at the local elastic-plastic strain level: the wizard
  // waits for a strain record.
  if (state_.loading.kindText == engine::kStressInput &&
      state_.problem.analysisLevel == engine::analysis_level::kLocalElasticPlasticStrain) {
    pui::DisableControl(*next_);
  }
  // This has to follow SetWizardButton and the stress check, because a hold is recorded only when
  // the button is still enabled at this point.
  HoldRunForTickedAction();
  OpenPanel("Loading Data");
}

// Tells whether the ticked action leaves the selected loading in place. The answer is no only in
// loading mode, with the wizard button on Run, Browse not ticked and a record selected: with
// record 3 and Open ticked, OK would read a database and drop the selection that Run needs.
bool DataServicesPanel::TickedActionKeepsRunInput() const {
  if (mode != 1 || !frames_.DataWizardRuns()) return true;
  return browse_->Value() || state_.loading.record == 0;
}

void DataServicesPanel::HoldRunForTickedAction() {
  // The flag means that this method disabled the button. If Next was already disabled for another
  // reason the flag stays false, and TickedActionChanged will not enable it by mistake.
  runHeldByAction_ = false;
  if (next_->isEnabled() && !TickedActionKeepsRunInput()) {
    pui::DisableControl(*next_);
    runHeldByAction_ = true;
  }
}

// Called after each change of option. With record 3 selected and the button on Run, ticking Open
// disables it, and ticking Browse afterwards enables it again.
void DataServicesPanel::TickedActionChanged() {
  if (mode != 1) return;
  if (runHeldByAction_) {
    // Only the hold of the ticked action is lifted: whatever else disabled Run still does.
    if (!TickedActionKeepsRunInput()) return;
    pui::EnableControl(*next_);
    runHeldByAction_ = false;
    return;
  }
  HoldRunForTickedAction();
}

// ---- OK ----------------------------------------------------------------------------------------

void DataServicesPanel::RunDataServicesAction() {
  loadingDatabase_.ResetCancelCaption();
  StrainLifeMaterialDatabase& db = state_.materialDatabase;
  DataFolders& f = state_.folders;
  MaterialPanelState& p = materials_.panel;
  if (browse_->Value()) {
    PresetLists(f.databaseFolder[mode == 1 ? kLoadingDatabaseFolder : kMaterialDatabaseFolder]);
    if (mode == 1) {
      loadingDatabase_.OpenOnSelectedRecord();
      return;
    }
    pui::RequireControl<pui::CommandButton>(*materials_.frame(), "cmd_Fatigue_Db_Cancel")
        .SetCaption("&Cancel");
    // Batch 0 means that no material is selected. The panel then opens on batch 1 with no set
    // marked; otherwise it opens on the selected batch with the selected set marked.
    if (state_.material.selectedBatch == 0) {
      state_.material.selectedSet = 0;
      p.shownBatch = 1;
    } else {
      p.shownBatch = state_.material.selectedBatch;
    }
    p.markedBatch = p.shownBatch;
    p.markedSet = state_.material.selectedSet;
    materials_.ShowStrainLifeMaterialBatch(p.shownBatch);
    materials_.frame()->show();
    materials_.frame()->raise();
    pui::RequireControl(*materials_.frame(), "cmd_Fatigue_Db_Cancel").setFocus();
    pui::EnableControl(pui::RequireControl(*materials_.frame(), "cmd_Fatigue_Db_Del"));
    return;
  }
  if (open_->Value()) {
    // Only unsaved changes in a database with at least one batch are worth a question. A refusal
    // returns to Browse and to the folder of the database still in memory.
    if (mode == 2 && db.changed == 1 && db.batchCount >= 1) {
      if (prompter_.Ask({kChangesLost, "Open Material Database", rt::Buttons::OkCancel,
                         rt::Icon::Exclamation, 2}) != rt::Answer::Ok) {
        PresetLists(f.databaseFolder[kMaterialDatabaseFolder]);
        Choose(browse_);
        return;
      }
    }
    if (mode == 1) {
      ReadLoadingDatabaseNotch(state_.loadingDatabase, state_.loading, f, prompter_);
      // No loading is selected after a reading: the wizard and Run wait for a selection.
      state_.ui.inputComplete = false;
      pui::DisableControl(*next_);
      // The button is now disabled because the input is incomplete, not because of the ticked
      // option. Clearing the flag keeps a later change of option from enabling it.
      runHeldByAction_ = false;
      menus_.HoldRunMenu();
      if (state_.loadingDatabase.recordCount >= 1) {
        pui::EnableControl(*browse_);
        Choose(browse_);
      }
      return;
    }
    ReadStrainLifeMaterialDatabase(db, f, prompter_);
    if (db.batchCount >= 1) {
      // A database read may be replaced by a new one: "New" comes back, unticked (opening
      // Data Services on an empty database disabled it).
      pui::EnableControl(*new_);
      new_->SetValue(0);
      pui::EnableControl(*browse_);
      Choose(browse_);
      pui::EnableControl(*save_);
      // The database now matches the file it was read from, so editing it in the same folder needs
      // no overwrite question.
      db.overwriteConfirmed = 1;
    } else {
      // Nothing was read, so the choice moves on to Edit, which can start a database from scratch.
      Choose(open_, false);
      Choose(edit_);
    }
    return;
  }
  if ((edit_->Value() || save_->Value()) && mode == 2) {
    // Editing changes the database: it asks for the password like Save does (the first time in
    // a run). Once the right one is given, the action chosen at that moment goes on.
    password_.RequireUnlocked([this] { AfterPassword(); }, panel_);
  }
}

void DataServicesPanel::AfterPassword() {
  // The options are read again here because the user may have changed them while the password was
  // being asked for. If neither is ticked any more, nothing happens.
  if (save_->Value()) {
    SaveMaterial();
  } else if (edit_->Value()) {
    EditMaterial();
  }
}

// Goes through its questions before touching any data: first the folder, then the overwriting of a
// file, then the loss of changes. Each refusal returns early with the database as it was.
void DataServicesPanel::EditMaterial() {
  StrainLifeMaterialDatabase& db = state_.materialDatabase;
  DataFolders& f = state_.folders;
  MaterialPanelState& p = materials_.panel;
  auto* exit =
      &pui::RequireControl<pui::CommandButton>(*materials_.frame(), "cmd_Fatigue_Db_Cancel");
  exit->SetCaption("E&xit");
  const bool isNew = new_->Value() == 1;
  const std::string& materialFolder = f.databaseFolder[kMaterialDatabaseFolder];
  // A loaded database may be edited only in its own folder. If it came from folder A and the list
  // stands on B, the option moves to Save, and the user has to store it in B first.
  if (!isNew && db.batchCount > 0 && f.dataFolder != materialFolder) {
    prompter_.Message("Sorry, first you have to save the Database. ", kTitle,
                      rt::Icon::Information);
    Choose(save_);
    Choose(edit_, false);
    return;
  }
  // A confirmation holds for one file only. A new database or another folder means another target,
  // so the question is due again.
  if (isNew || f.dataFolder != materialFolder) db.overwriteConfirmed = 0;
  std::string file = f.dataFolder;
  if (file.empty() || (file.back() != '/' && file.back() != '\\')) file += '/';
  file += kMaterialDatabaseFileName;
  // The body runs at most once: a missing file leaves the loop, OK sets the flag that ends it, and
  // a refusal returns.
  while (db.overwriteConfirmed == 0) {
    // With an error code the check does not throw; a path that cannot be examined counts as having
    // no file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) break;
    if (prompter_.Ask({"Material Database already exists. Overwrite?  ", kTitle,
                       rt::Buttons::OkCancel, rt::Icon::Exclamation, 2}) == rt::Answer::Ok) {
      db.overwriteConfirmed = 1;
    } else {
      Choose(edit_, false);
      // After a refusal the choice falls back to what is still possible: Open when nothing is
      // loaded, otherwise Browse.
      Choose(db.batchCount == 0 ? open_ : browse_);
      PresetLists(materialFolder);
      return;
    }
  }
  if (isNew && db.changed == 1 && db.batchCount > 0) {
    if (prompter_.Ask({kChangesLost, "Edit Material Database", rt::Buttons::OkCancel,
                       rt::Icon::Exclamation, 2}) != rt::Answer::Ok) {
      PresetLists(materialFolder);
      return;
    }
  }
  // The emptied database now belongs to the chosen folder, so the folder check above will not
  // demand a save on the next edit there. The counts of 0 left here are raised to 1 just below.
  if (isNew && db.batchCount > 0) {
    ClearStrainLifeMaterialDatabase(db);
    db.batchCount = 0;
    db.changed = 0;
    p.shownBatch = 0;
    f.databaseFolder[kMaterialDatabaseFolder] = f.dataFolder;
    db.overwriteConfirmed = 1;
  }
  // The editor needs a batch to show, and batches count from 1, so an empty database gets a first
  // batch without sets.
  if (db.batchCount == 0) db.batchCount = 1;
  if (p.shownBatch == 0) p.shownBatch = 1;
  materials_.frame()->show();
  materials_.frame()->raise();
  materials_.ShowStrainLifeMaterialBatch(p.shownBatch);
  p.currentColumn = -1;
  // A batch without sets has no column to work on yet, so the cursor goes to the text box;
  // otherwise the Exit button takes the focus.
  if (db.batches[p.shownBatch].setCount == 0) {
    QWidget* name = &pui::RequireControl(*materials_.frame(), "Txt1_Fatigue_DB");
    name->show();
    name->raise();
    name->setFocus();
  } else {
    exit->setFocus();
  }
}

void DataServicesPanel::SaveMaterial() {
  // The test-data files travel through a scratch record, so the editor's data stay as they are.
  testdata::FatigueTestData transfer;
  SaveStrainLifeMaterialDatabase(state_.materialDatabase, state_.folders, transfer, prompter_);
  Choose(browse_);
}

// ---- Cancel and Next ---------------------------------------------------------------------------

void DataServicesPanel::CloseDataServices() {
  panel_->hide();
  // The step closes with the input complete, and for a strain-driven analysis a strain
  // loading: else Run waits for the step that completes it.
  if (state_.ui.inputComplete &&
      (state_.problem.analysisLevel < 4 || state_.loading.kindText == engine::kStrainInput)) {
    menus_.ReleaseRunMenu();
  }
  views_.FocusDataBoxWhenShown();
  pui::DoEvents();
}

// Each click takes the first step still open: incomplete input leads to the loading step, input
// windows not yet on show are opened for checking, and only then does the calculation start.
void DataServicesPanel::NextClick() {
  menus_.EnableCommand(Command::kCheckInput, false);
  menus_.EnableCommand(Command::kControlOutput, true);
  views_.FocusDataBoxWhenShown();
  pui::DoEvents();
  menus_.UpdateCalculate();
  if (!state_.ui.inputComplete) {
    OpenLoadingDataStep();
    // Takes back the command enabled at the top of this method, since the input is still
    // incomplete.
    menus_.EnableCommand(Command::kControlOutput, false);
    return;
  }
  if (!views_.InputWindowsShown()) {
    steps_->ShowInputDataForCheck();
    return;
  }
  panel_->hide();
  pui::DoEvents();
  // The two material curves are drawn only when coming from the material step; the loading window
  // is shown in both modes.
  if (mode == 2) {
    pictures_->DrawStrainLifeCurve();
    pictures_->DrawCyclicCurve();
  }
  pictures_->ShowLoadingWindow();
  const engine::NotchProblemDefinition& c = state_.problem;
  const databases::NotchSelectedLoading& l = state_.loading;
  // When a parameter is varied its range must have some width. If both limits are equal, say 2 and
  // 2, the calculation does not start and, except for a history, the cursor is put into the first
  // field of that range.
  if (c.caseKind == 2) {
    if (c.variedParameter == 1) {
      // A history is varied through its scale limits, other loadings through their range limits.
      // The caption is refreshed even when the scale limits differ and the calculation goes ahead.
      if (c.loadingKind == engine::loading_kind::kHistory) {
        loadingInputs_->RefreshHistoryScalingCaption();
        if (l.scaleMin == l.scaleMax) return;
      } else if (l.rangeMin == l.rangeMax) {
        if (views_.SpectrumWindowShown()) {
          loadingInputs_->FocusSpectrumRangeInput(0);
        } else {
          loadingInputs_->FocusDistributionRangeInput(0);
        }
        return;
      }
    } else if (c.variedParameter == 2 && state_.notch.ktMin == state_.notch.ktMax) {
      notchInputs_->FocusKtInput(0);
      return;
    }
  }
  views_.FocusDataBoxWhenShown();
  steps_->StartCalculation();
}

}  // namespace tiven::databases::ui
