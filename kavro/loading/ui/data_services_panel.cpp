/*
 * Drives one panel that serves the loading database, the material database and the crack-loading
 * tables, and turns its option buttons into browsing, reading, editing and saving. Open() records
 * the guise in state_.folders.mode, and the folder lists, the click rules and the OK action branch
 * on that mode later. The folder list feeds folders.dataFolder, the place the next database action
 * works on, while separate folders per kind of data let the lists return to the data in memory. OK
 * acts on the options chosen at that moment, and Next goes on to the input check or, with the
 * growth-rate window shown, to the calculation. Reads, writes and editing are done by the database
 * readers and the request interfaces passed to the constructor.
 */
#include "kavro/loading/ui/data_services_panel.h"

#include <QDir>
#include <QFileInfo>
#include <initializer_list>
#include <string>

#include "kavro/loading/read_loading_database.h"
#include "kavro/loading/ui/loading_database_panel_ui.h"
#include "kavro/material/fcg_material_database_file.h"
#include "kavro/state.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/events.h"

namespace kavro::loading::ui {

using common::loadingdb::LoadingDatabase;

namespace ui = platform::ui;
namespace rt = platform::runtime;

namespace {

constexpr char kSaveFirst[] = "Sorry, first you have to save the Database. ";
constexpr char kOverwriteQuestion[] = "Material Database already exists. Overwrite?  ";
constexpr char kNewOverEdits[] = "Changes in Material Database will be lost.";
constexpr char kCrackLoadingFilter[] = "KAVRO Crack Loading (*.clo)|*.clo";

}  // namespace

// Build() runs in the body, after the members are bound, because the handlers it attaches reach
// the state, the menus and the other windows through them.
DataServicesPanel::DataServicesPanel(State& state, rt::Prompter& prompter, QObject* parent,
                                     const DataServicesFrames& frames,
                                     requests::MainWindowMenus& menus,
                                     LoadingDatabasePanelUi& loadingPanel,
                                     requests::InputWindows& redraws,
                                     requests::ProblemSteps& steps,
                                     requests::Answer<requests::SecondaryWindow> secondary,
                                     requests::Answer<requests::CrackLoadingFiles> files,
                                     requests::Answer<requests::CalculationCommands> calculation,
                                     requests::MaterialDatabasePage& materialDatabase)
    : QObject(parent),
      state_(state),
      prompter_(prompter),
      frames_(frames),
      menus_(menus),
      loadingPanel_(loadingPanel),
      redraws_(redraws),
      steps_(steps),
      secondary_(secondary),
      files_(files),
      calculation_(calculation),
      materialDatabase_(materialDatabase) {
  Build();
}

// The growth-rate window decides how far the user has come: while it is shown, Next means Run, and
// the run menu is released when the panel is left by Next or by the linear loading.
bool DataServicesPanel::MaterialWindowShown() const {
  return redraws_.GrowthRateWindowShown();
}

// A null control is skipped, so the rules can pass frames and buttons without testing each one.
void DataServicesPanel::Enable(QWidget* control, bool on) {
  if (control == nullptr) return;
  if (on) {
    ui::EnableControl(*control);
  } else {
    ui::DisableControl(*control);
  }
}

void DataServicesPanel::EnableMenu(requests::MainMenuItem item, bool on) {
  menus_.EnableMainMenuItem(item, on);
}

// Creates the option buttons, check box and lists in the frames handed in; the panel itself and
// the OK, Cancel and Next buttons are taken from those frames and not created here.
void DataServicesPanel::Build() {
  panel_ = frames_.panel;
  QWidget* dataDo = frames_.dataDo;
  browse_ = new ui::OptionButton(dataDo, "chk_Input_Dbase", "Browse the Data-Base");
  open_ = new ui::OptionButton(dataDo, "chk_Read_Dbase", "Open the Data-Base");
  edit_ = new ui::OptionButton(dataDo, "chk_Edit_Dbase", "Edit the Data-Base");
  save_ = new ui::OptionButton(dataDo, "chk_Save_Dbase", "Save the Data-Base");
  new_ = new ui::CheckBox(dataDo, "chk_new_Dbase", "New");
  open_->SetValue(true);
  // Nothing has been read yet, so Open is the one database option left usable; Open() and the
  // actions switch on the others as the data in memory allows.
  Enable(browse_, false);
  Enable(edit_, false);
  Enable(save_, false);

  QWidget* crDo = frames_.crackDo;
  crOpen_ = new ui::OptionButton(crDo, "chk_input", "Open");
  crEdit_ = new ui::OptionButton(crDo, "chk_edit", "Edit");
  crSave_ = new ui::OptionButton(crDo, "chk_save", "Save");
  crOpen_->SetValue(true);
  // Linear is the starting type, and it has no file to open, edit or save; this is the same state
  // LinearRule produces.
  for (ui::OptionButton* o : {crOpen_, crEdit_, crSave_}) Enable(o, false);
  QWidget* crType = frames_.crackType;
  linear_ = new ui::OptionButton(crType, "chk_linear", "Linear");
  nonlinear_ = new ui::OptionButton(crType, "chk_nonlin", "Non-linear");
  residual_ = new ui::OptionButton(crType, "chk_resid", "Residual");
  linear_->SetValue(true);
  crDo->hide();
  crType->hide();

  QWidget* path = frames_.path;
  drive_ = new common::files::DriveList(path, "Drive1");
  dir_ = new common::files::FolderList(path, "Dir1");

  ok_ = frames_.ok;
  cancel_ = frames_.cancel;
  next_ = frames_.next;

  // The handlers are attached last, when the controls they touch exist. The starting values set
  // above therefore cannot set off a rule on a half-built panel.
  browse_->Click = [this] { BrowseRule(); };
  open_->Click = [this] {
    // Reading an existing file contradicts New, so New is cleared. With no batches in memory it
    // stays as the opener left it, ticked and locked.
    if (state_.folders.mode == data_mode::kMaterialDatabase &&
        state_.materialDatabase.batchCount > 0) {
      new_->SetValue(0);
    }
  };
  save_->Click = [this] { new_->SetValue(0); };
  new_->Click = [this] { NewRule(); };
  linear_->Click = [this] { LinearRule(); };
  nonlinear_->Click = [this] { NonLinearRule(); };
  residual_->Click = [this] { ResidualRule(); };
  dir_->Change = [this] { FolderChange(); };
  drive_->Change = [this] { DriveChange(); };
  ok_->Click = [this] { RunDataServicesAction(); };
  cancel_->Click = [this] { CloseDataServices(); };
  next_->Click = [this] { NextClick(); };
}

// ---- Folder lists --------------------------------------------------------------------------

// The folder list on `folder`, the drive list on its drive. A folder that no longer exists
// cannot be shown (nor one never set): the lists then stay where they are, and with them the
// data folder.
void DataServicesPanel::PresetLists(const std::string& folder) {
  if (folder.empty() || !dir_->SetPath(folder)) return;
  drive_->SetDriveOf(folder);
}

void DataServicesPanel::ShowStartFolder() { PresetLists(state_.folders.dataFolder); }

void DataServicesPanel::FolderChange() {
  // The data folder follows the list in every mode. Once it leaves the folder of the database in
  // memory, Browse would show records that do not belong to the folder on view, so Open is chosen
  // instead. The folders are compared as text, so two spellings of one folder count as different.
  DataFolders& f = state_.folders;
  f.dataFolder = dir_->Path();
  if (f.mode == data_mode::kLoadingDatabase && state_.loadingDatabase.recordCount > 0 &&
      f.dataFolder != f.loadingFolder) {
    browse_->SetValue(false);
    Choose(open_);
  }
  if (f.mode == data_mode::kMaterialDatabase && state_.materialDatabase.batchCount > 0 &&
      f.dataFolder != f.materialFolder) {
    browse_->SetValue(false);
    // Edit survives a change of folder in the material guise, since a new database may be started
    // in another folder; EditMaterial sorts out whether that is allowed.
    if (!edit_->Value()) Choose(open_);
  }
}

// The folder list goes to the chosen drive: to its root, unless it already shows a folder on
// that drive (so the presets, which set the folder list first, keep their folder).
void DataServicesPanel::DriveChange() {
  const std::string drive = drive_->Drive();
  if (common::files::DriveList::DriveOf(dir_->Path()) != drive) {
    if (!dir_->SetPath(drive)) {
      prompter_.Beep();
      prompter_.Message("Drive " + drive + " cannot be read", "", rt::Icon::Exclamation);
      // dataFolder has not been reassigned at this point, so it still names the drive to go back
      // to.
      drive_->SetDriveOf(state_.folders.dataFolder);
      return;
    }
  }
  state_.folders.dataFolder = dir_->Path();
}

void DataServicesPanel::Choose(ui::OptionButton* option) { option->SetValue(true); }

// ---- Click rules -----------------------------------------------------------------------------

void DataServicesPanel::BrowseRule() {
  // Browsing concerns the data in memory, so the lists return to the folder of that data. The
  // default branch covers crack loading both with and without a K-table.
  const DataFolders& f = state_.folders;
  switch (f.mode) {
    case data_mode::kLoadingDatabase:
      PresetLists(f.loadingFolder);
      break;
    case data_mode::kMaterialDatabase:
      PresetLists(f.materialFolder);
      if (state_.materialDatabase.batchCount > 0) new_->SetValue(0);
      break;
    default:
      PresetLists(f.crackLoadingFolder);
      break;
  }
}

void DataServicesPanel::NewRule() {
  // Ticking New selects Edit, because a new database is begun by EditMaterial, which reads this
  // box. Clearing it takes the lists back to the folder of the current mode, provided there are
  // material batches in memory.
  if (new_->Value() == 0) {
    if (state_.materialDatabase.batchCount > 0) {
      const DataFolders& f = state_.folders;
      PresetLists(f.mode == data_mode::kLoadingDatabase    ? f.loadingFolder
                  : f.mode == data_mode::kMaterialDatabase ? f.materialFolder
                                                           : f.crackLoadingFolder);
    }
  } else {
    Choose(edit_);
  }
}

// The linear loading is written straight into the table by ActionCrackLoading, so the file actions
// and the folder lists have no use and are closed.
void DataServicesPanel::LinearRule() {
  for (QWidget* w : {static_cast<QWidget*>(crOpen_), static_cast<QWidget*>(crEdit_),
                     static_cast<QWidget*>(crSave_), frames_.crackDo, frames_.path}) {
    Enable(w, false);
  }
}

void DataServicesPanel::NonLinearRule() {
  for (QWidget* w : {static_cast<QWidget*>(crOpen_), static_cast<QWidget*>(crEdit_),
                     frames_.crackDo, frames_.path}) {
    Enable(w, true);
  }
  const crackload::PointTable& t = state_.tables;
  // Type 2 stands for a non-linear table in memory; ActionCrackLoading sets 1 for the linear one.
  // With any value but 2 there is nothing to save, so Save is closed and the choice falls back to
  // Open.
  if (t.crackLoadingType == 2) {
    PresetLists(t.loadFolder);  // a folder that no longer exists is skipped
    Enable(crSave_, true);
    // Preselecting Save for an unsaved table means that a plain OK writes it and does not open
    // another file over it.
    if (t.loadUnsaved == 1) Choose(crSave_);
  } else {
    Enable(crSave_, false);
    Choose(crOpen_);
  }
}

void DataServicesPanel::ResidualRule() {
  for (QWidget* w : {static_cast<QWidget*>(crOpen_), static_cast<QWidget*>(crEdit_),
                     frames_.crackDo, frames_.path}) {
    Enable(w, true);
  }
  const crackload::PointTable& t = state_.tables;
  // residSelected plays the part here that type 2 plays for the non-linear loading: it tells
  // whether a residual table exists that could be saved.
  if (t.residSelected) {
    PresetLists(t.residFolder);
    Enable(crSave_, true);
    if (t.residUnsaved == 1) Choose(crSave_);
  } else {
    Enable(crSave_, false);
  }
}

// ---- Opening and closing ----------------------------------------------------------------------

void DataServicesPanel::SetNextRule() {
  // A constant loading is complete without a database record, so it counts as ready even when
  // loadingReady is false.
  const bool ready = state_.problem.loadingKind == engine::loading_kind::kConstant ||
                     state_.ui.loadingReady;
  if (ready) {
    Enable(next_, true);
    const bool run = MaterialWindowShown();
    SetWizardStep(run, state_.display.tipTexts == 1 ? ""
                       : run ? "Perform calculations for the current data"
                             : "Check the input parameters");
  } else {
    Enable(next_, false);
  }
  // This test comes after the one above so that it can override it: a calculation that accounts
  // for residual stress cannot go on without a residual table, however ready the loading is.
  if (state_.problem.residualStress == engine::option::kAccount && !state_.tables.residSelected) {
    Enable(next_, false);
  }
}

// Sets up the panel for one of three guises: the mode is stored first, then options are enabled
// and preselected from what is in memory, and the panel is shown last. Callers never pass the
// K-table mode; it is derived below from kTableFlag.
void DataServicesPanel::Open(std::int16_t guise) {
  // Nothing opens before the program is ready.
  if (state_.ui.ready != 1) {
    prompter_.Beep();
    return;
  }
  const bool crack = guise == data_mode::kCrackLoading;
  // The crack-loading tables are shown in the main window.
  if (crack) secondary_->ShowMainWindow();
  // The frames of the guise shown, the others hidden.
  frames_.dataDo->setVisible(!crack);
  frames_.crackDo->setVisible(crack);
  frames_.crackType->setVisible(crack);
  // An earlier crack-loading visit with the linear type leaves the folder frame disabled, so the
  // database guises must enable it again.
  if (!crack) Enable(frames_.path, true);
  redraws_.HideRunResults(true);
  cancel_->SetDefault(true);

  // The lists, captions and controls of the guise.
  DataFolders& f = state_.folders;
  const double s = state_.display.horizontalFactor;
  const double w = ui::Width(panel_);
  std::string caption;
  if (guise == data_mode::kLoadingDatabase) {
    f.mode = data_mode::kLoadingDatabase;
    PresetLists(f.dataFolder);
    new_->SetValue(0);
    for (QWidget* c : {static_cast<QWidget*>(new_), static_cast<QWidget*>(edit_),
                       static_cast<QWidget*>(save_)}) {
      Enable(c, false);
    }
    // With records in memory Browse is the likely next step and is preselected; with none there is
    // nothing to browse and Open is the starting choice.
    if (state_.loadingDatabase.recordCount < 1) {
      Enable(browse_, false);
      Choose(open_);
    } else {
      Enable(browse_, true);
      Choose(browse_);
    }
    caption = "Loading Data";
  } else if (guise == data_mode::kMaterialDatabase) {
    f.mode = data_mode::kMaterialDatabase;
    Enable(edit_, true);
    // The settings for an empty database come first: New ticked and locked, so that Edit can begin
    // nothing but a new one. If there are batches, the block below unlocks and clears New and
    // opens Browse and Save.
    new_->SetValue(1);
    Enable(new_, false);
    Enable(open_, true);
    Choose(open_);
    Enable(browse_, false);
    if (state_.materialDatabase.batchCount >= 1) {
      Enable(new_, true);
      new_->SetValue(0);
      Enable(browse_, true);
      Choose(browse_);
      Enable(save_, true);
      PresetLists(f.materialFolder);
    }
    caption = "Material Data";
  } else {
    crackload::PointTable& t = state_.tables;
    f.mode = t.kTableFlag == 1 ? data_mode::kCrackLoadingKTable : data_mode::kCrackLoading;
    // With Linear chosen neither line applies, and the crack-loading folder stays as it was.
    if (nonlinear_->Value()) f.crackLoadingFolder = t.loadFolder;
    if (residual_->Value()) f.crackLoadingFolder = t.residFolder;
    PresetLists(f.crackLoadingFolder);
    secondary_->SetFileDialogFolder(f.crackLoadingFolder);
    // Without a non-linear table in memory the guise falls back to Linear, whatever type was
    // chosen at the last visit.
    if (t.crackLoadingType != 2) {
      Choose(linear_);
      Enable(frames_.crackDo, false);
      Enable(frames_.path, false);
    } else {
      Enable(frames_.crackDo, true);
      Enable(frames_.path, true);
      if (nonlinear_->Value() || residual_->Value()) {
        Enable(crSave_, true);
        if (t.loadUnsaved == 1 || t.residUnsaved == 1) Choose(crSave_);
      }
      if (linear_->Value()) Enable(crSave_, false);
    }
    // Residual can be chosen unless the job neglects residual stress.
    Enable(residual_, state_.problem.residualStress != engine::option::kNeglect);
    // With kTableFlag 0 the caption is "Crack Loading". With any other value it is "K-Table" while
    // residual stress is neglected, and "CLO/K-Table" otherwise, since a crack-loading file can
    // then be wanted too.
    caption = t.kTableFlag == 0 ? "Crack Loading"
              : state_.problem.residualStress == engine::option::kNeglect ? "K-Table"
                                                                           : "CLO/K-Table";
  }
  // Next (or Run) once the loading is ready; the Run and print menus closed meanwhile.
  SetNextRule();
  // The hold must be ended on the way out: CloseDataServices releases it, and so do NextClick and
  // the linear loading action while the growth-rate window is shown.
  menus_.HoldRunMenu();
  EnableMenu(requests::MainMenuItem::kPrintScreen, false);
  EnableMenu(requests::MainMenuItem::kPrintSummary, false);
  // The caption, and the frames placed about the middle of the panel.
  static_cast<ui::Frame*>(panel_)->SetCaption(caption);
  if (crack) {
    // The offsets are scaled by the display factor and counted from the middle of the panel. For w
    // = 10000 and s = 1 the type frame starts at 1740, the action frame at 3810 and the folder
    // frame at 5690.
    ui::SetLeft(frames_.crackType, w / 2 - 3260 * s);
    ui::SetLeft(frames_.crackDo, w / 2 - 1190 * s);
    ui::SetLeft(frames_.path, w / 2 + 690 * s);
  } else {
    // There are two frames in this guise, not three; for w = 10000 and s = 1 they start at 1990
    // and 5395.
    ui::SetLeft(frames_.dataDo, w / 2 - 3010 * s);
    ui::SetLeft(frames_.path, w / 2 + 395 * s);
  }
  // The other panels hidden, this one shown.
  using requests::MainPanel;
  steps_.HidePanels({MainPanel::kColours, MainPanel::kAnalysisOptions,
                     MainPanel::kLoadingDatabase, MainPanel::kMaterialDatabase});
  // Pending events are handled here so that the hiding of the other panels can take effect before
  // this one is shown and raised.
  ui::DoEvents();
  panel_->show();
  panel_->raise();
  if (MaterialWindowShown()) {
    redraws_.FocusDataBox();
  }
}

// Save is preselected, so the next OK in the material guise goes to SaveFcgMaterialDatabase. Open,
// Edit and New keep their state.
void DataServicesPanel::OfferDatabaseSave() {
  for (ui::OptionButton* option : {browse_, save_}) option->setEnabled(true);
  save_->SetValue(true);
}

void DataServicesPanel::DisableDatabaseOptions() {
  for (QWidget* control : std::initializer_list<QWidget*>{save_, browse_, new_}) {
    control->setEnabled(false);
  }
}

// Linear is the answer when neither of the other two types is on, so there is a valid type at any
// time.
crackload::PointTableType DataServicesPanel::ChosenTableType() const {
  if (nonlinear_->Value()) return crackload::PointTableType::kNonLinear;
  if (residual_->Value()) return crackload::PointTableType::kResidual;
  return crackload::PointTableType::kLinear;
}

crackload::FileAction DataServicesPanel::ChosenFileAction() const {
  if (crEdit_->Value()) return crackload::FileAction::kEdit;
  if (crSave_->Value()) return crackload::FileAction::kSave;
  return crackload::FileAction::kOpen;
}

void DataServicesPanel::SelectFileAction(crackload::FileAction action) {
  ui::OptionButton* option = action == crackload::FileAction::kEdit   ? crEdit_
                             : action == crackload::FileAction::kSave ? crSave_
                                                                      : crOpen_;
  option->SetValue(true);
}

bool DataServicesPanel::DatabaseEditChosen() const { return edit_->Value(); }

void DataServicesPanel::EnableTableSave() { ui::EnableControl(*crSave_); }
// The caption and wizardOffersRun_ are changed together, so the flag tells what the button
// currently offers.
void DataServicesPanel::SetWizardStep(bool run, const std::string& tip) {
  wizardOffersRun_ = run;
  next_->SetCaption(run ? "&Run" : "&Next");
  ui::SetToolTipText(next_, tip);
}

void DataServicesPanel::EnableWizardButton(bool enabled) {
  if (enabled) ui::EnableControl(*next_);
  else ui::DisableControl(*next_);
}

void DataServicesPanel::FocusCancel() {
  cancel_->SetDefault(true);
  cancel_->setFocus();
}

void DataServicesPanel::HidePanel() { panel_->hide(); }
void DataServicesPanel::ShowDataServices() { panel_->show(); }
bool DataServicesPanel::PanelShown() const { return panel_->isVisible(); }
void DataServicesPanel::DefaultToDataServicesCancel() { cancel_->SetDefault(true); }

// Next is enabled directly, without SetNextRule and its residual-stress condition; NextClick tests
// that condition again before it starts a calculation.
void DataServicesPanel::LoadingRecordTaken() {
  HidePanel();
  EnableWizardButton(true);
  DefaultToDataServicesCancel();
}

void DataServicesPanel::OpenLoadingDataServices() { Open(data_mode::kLoadingDatabase); }
void DataServicesPanel::OpenMaterialDataServices() { Open(data_mode::kMaterialDatabase); }
void DataServicesPanel::OpenCrackLoadingServices() { Open(data_mode::kCrackLoading); }

void DataServicesPanel::CloseDataServices() {
  panel_->hide();
  // The check command is switched off first and comes back only if the loading is ready or the
  // target is above 2, and the growth-rate window is not shown.
  EnableMenu(requests::MainMenuItem::kCheckInputData, false);
  menus_.ReleaseRunMenu();
  if ((state_.problem.target > 2 || state_.ui.loadingReady) && !MaterialWindowShown()) {
    EnableMenu(requests::MainMenuItem::kCheckInputData, true);
  }
  redraws_.UpdateCalculate();
}

// Without the growth-rate window this is the step to the input check and nothing more. With it,
// the click means Run: missing data reopens the matching guise, and the calculation starts only
// when both the loading and any required residual table are there.
void DataServicesPanel::NextClick() {
  const bool materialShown = MaterialWindowShown();
  if (materialShown) menus_.ReleaseRunMenu();
  panel_->hide();
  if (!materialShown) {
    calculation_->CheckChangeInputData();
    return;
  }
  redraws_.UpdateCalculate();
  const bool residualMissing = state_.problem.residualStress == engine::option::kAccount &&
                               !state_.tables.residSelected;
  if (!state_.ui.loadingReady || residualMissing) {
    // A missing residual table is dealt with before a missing loading; the next click finds the
    // loading if that is missing as well.
    if (residualMissing) {
      OpenCrackLoadingServices();
      // This has to follow the opening, which chooses Linear when no non-linear table is in
      // memory.
      Choose(residual_);
    } else {
      OpenLoadingDataServices();
    }
    return;
  }
  redraws_.ShowDataBox();
  // Only the window belonging to the guise just used is redrawn or shown.
  if (state_.folders.mode == data_mode::kMaterialDatabase) redraws_.DrawMaterialWindow();
  if (state_.folders.mode == data_mode::kLoadingDatabase && state_.problem.target < 3) {
    redraws_.ShowLoadingWindow();
  }
  redraws_.FocusDataBox();
  calculation_->StartCalculation();
}

// ---- The action --------------------------------------------------------------------------------

void DataServicesPanel::RunDataServicesAction() {
  loadingPanel_.closeButton().SetCaption("&Cancel");
  cancel_->setFocus();
  switch (state_.folders.mode) {
    case data_mode::kLoadingDatabase:
      ActionLoading();
      break;
    case data_mode::kMaterialDatabase:
      ActionMaterial();
      break;
    default:
      ActionCrackLoading();
      break;
  }
}

void DataServicesPanel::ActionLoading() {
  DataFolders& f = state_.folders;
  if (browse_->Value()) {
    PresetLists(f.dataFolder);
    LoadingDatabasePanel& panel = state_.loadingPanel;
    // Browsing starts at the selected record. Record numbers begin at 1, so a record of 0, meaning
    // none selected, starts at the first one.
    panel.shownRecord = state_.loading.record > 0 ? state_.loading.record : 1;
    loadingPanel_.ShowLoadingDbBatch(panel.shownRecord);
    loadingPanel_.ShowPanel(LoadingDatabasePanelUi::Focus::kClose);
    return;
  }
  if (!open_->Value()) return;
  // The database is read into copies and taken over only when the file was read (whole, or
  // up to a complete record): a folder without "zebdt.dat", or with a file that cannot be read,
  // shows the reader's message and leaves the database, the selection and the folder in place.
  LoadingDatabase database = state_.loadingDatabase;
  SelectedLoading selected = state_.loading;
  std::string loadingFolder = f.loadingFolder;
  const LoadingDatabaseOutcome outcome = ReadLoadingDatabase(
      database, selected, f.dataFolder, loadingFolder, prompter_);
  if (!outcome.databaseRead) return;
  state_.loadingDatabase = database;
  state_.loading = selected;
  f.loadingFolder = loadingFolder;
  // The new database no longer backs the selected record, so the loading stops being ready and
  // Next is closed until another is taken.
  if (outcome.selectionDropped) {
    state_.ui.loadingReady = false;
    Enable(next_, false);
  }
  // Browse is chosen next, so a second OK goes straight on to picking a record.
  if (state_.loadingDatabase.recordCount >= 1) {
    Enable(browse_, true);
    Choose(browse_);
  }
}

// Carries out the one option that is on. Browse and Edit hand over to the material database page,
// while Open and Save work on the folder shown in the lists.
void DataServicesPanel::ActionMaterial() {
  DataFolders& f = state_.folders;
  material::FcgMaterialDatabase& db = state_.materialDatabase;
  if (browse_->Value()) {
    materialDatabase_.CaptionClose(requests::MaterialDatabaseMode::kBrowse);
    material::FcgMaterialData& m = state_.material;
    // With no batch selected, the page opens on batch 1 and a stale set number is cleared, so no
    // set is marked. With batch 3 and set 2 selected, batch 3 is shown and 3 and 2 are marked.
    if (m.selectedBatch == 0) {
      m.selectedSet = 0;
      db.shownBatch = 1;
    } else {
      db.shownBatch = m.selectedBatch;
    }
    db.markedBatch = db.shownBatch;
    db.markedSet = m.selectedSet;
    materialDatabase_.Open(requests::MaterialDatabaseMode::kBrowse);
    materialDatabase_.ShowPanel();
    materialDatabase_.FocusBrowsed();
    return;
  }
  if (open_->Value()) {
    if (db.changed == 1 && db.batchCount > 0) {
      prompter_.Beep();
      const rt::Answer a = prompter_.Ask({"Changes in the Material Database will be lost.",
                                          "Edit Material Database", rt::Buttons::OkCancel,
                                          rt::Icon::Exclamation, 2});
      if (a != rt::Answer::Ok) {
        // A refusal puts lists and option back on the database in memory, whose edits are kept.
        PresetLists(f.materialFolder);
        Choose(browse_);
        return;
      }
    }
    material::ReadFcgMaterialDatabase(db, f.dataFolder, f.materialFolder, prompter_);
    // The outcome is judged by the batches now in memory, not by a result of the reader.
    if (db.batchCount > 0) {
      // "New" may now begin a fresh database again, as the opener allows with batches.
      Enable(new_, true);
      Enable(browse_, true);
      Choose(browse_);
      Enable(save_, true);
      // Editing in the folder of this database then asks no overwrite question; EditMaterial
      // withdraws the consent for another folder or a new database.
      db.overwriteConfirmed = 1;
    }
    return;
  }
  if (edit_->Value()) {
    EditMaterial();
    return;
  }
  if (save_->Value()) {
    material::SaveFcgMaterialDatabase(db, f.dataFolder, f.materialFolder, prompter_);
    Choose(browse_);
  }
}

// Puts its questions before it touches any batch, so each refusal returns with the batches as they
// were. New ticked empties the database first; otherwise the batches in memory are edited.
void DataServicesPanel::EditMaterial() {
  DataFolders& f = state_.folders;
  material::FcgMaterialDatabase& db = state_.materialDatabase;
  // Cancel reads Exit while editing.
  materialDatabase_.CaptionClose(requests::MaterialDatabaseMode::kEdit);
  const bool fresh = new_->Value() == 1;
  // A database of another folder is saved before it is edited.
  if (!fresh && db.batchCount > 0 && f.dataFolder != f.materialFolder) {
    prompter_.Message(kSaveFirst, "Material Database", rt::Icon::Information);
    Choose(save_);
    edit_->SetValue(false);
    return;
  }
  // An overwrite is asked again for another folder or a new database; the file's path.
  if (f.dataFolder != f.materialFolder || fresh) db.overwriteConfirmed = 0;
  // The separator is added only where the folder does not end in one: "/data" and "/data/" lead to
  // the same path.
  const std::string file = f.dataFolder + (!f.dataFolder.empty() && (f.dataFolder.back() == '/' ||
                                                                      f.dataFolder.back() == '\\')
                                               ? ""
                                               : "/") +
                           material::kMaterialDatabaseFileName;
  // A file that cannot be opened for reading counts as not existing.
  while (db.overwriteConfirmed == 0) {
    if (!QFileInfo(QString::fromStdString(file)).isReadable()) break;
    const rt::Answer a = prompter_.Ask(
        {kOverwriteQuestion, "Material Database", rt::Buttons::OkCancel, rt::Icon::Exclamation, 2});
    if (a == rt::Answer::Ok) {
      db.overwriteConfirmed = 1;
    } else {
      edit_->SetValue(false);
      // Browse needs at least one batch, so with an empty database the choice goes to Open.
      Choose(db.batchCount == 0 ? open_ : browse_);
      dir_->SetPath(f.materialFolder);
      return;
    }
  }
  // A new database over unsaved edits only when the user agrees.
  if (fresh && db.changed == 1 && db.batchCount > 0) {
    const rt::Answer a = prompter_.Ask(
        {kNewOverEdits, "Edit Material Database", rt::Buttons::OkCancel, rt::Icon::Exclamation, 2});
    if (a != rt::Answer::Ok) {
      PresetLists(f.materialFolder);
      return;
    }
  }
  // The batches are emptied from the last to the first.
  if (fresh && db.batchCount > 0) {
    // Batches are numbered from 1, so the loop ends at 1 and slot 0 is not touched.
    for (int b = db.batchCount; b >= 1; --b) db.batches[static_cast<std::size_t>(b)] = {};
    db.batchCount = 0;
    db.changed = 0;
    db.shownBatch = 0;
    // The new database belongs to the folder on view from here on. Without this, the next Edit
    // would take it for a database of another folder and demand a save first.
    f.materialFolder = f.dataFolder;
    db.overwriteConfirmed = 1;
    // The old batches are gone, so there is nothing to browse or save until the new database has
    // content.
    Enable(browse_, false);
    Enable(save_, false);
  }
  // At least one batch, and one shown.
  if (db.batchCount == 0) db.batchCount = 1;
  if (db.shownBatch == 0) db.shownBatch = 1;
  // The database panel shown on its first column.
  materialDatabase_.ShowPanel();
  db.currentColumn = -1;
  materialDatabase_.Open(requests::MaterialDatabaseMode::kEdit);
}

// Returns false only for Cancel, which tells the caller to stop. No returns true, and so does Yes
// when the file dialog gives back an empty path, so the caller then goes on without a file
// written.
bool DataServicesPanel::SaveQuestion(const char* text, const char* title, const char* filter) {
  prompter_.Beep();
  const rt::Answer a =
      prompter_.Ask({text, title, rt::Buttons::YesNoCancel, rt::Icon::Question, 2});
  if (a == rt::Answer::Cancel) return false;
  if (a == rt::Answer::Yes) {
    const std::string path = secondary_->SaveDialog(filter);
    if (!path.empty()) files_->WritePointTable(path);
  }
  return true;
}

void DataServicesPanel::ActionCrackLoading() {
  crackload::PointTable& t = state_.tables;
  // The action comes from this panel: an Edit starts from the stored set of the chosen kind
  // (the editor's own buttons clear the flag). It stays set after a cancelled question too.
  t.loadStoredSet = true;
  if (state_.folders.mode == data_mode::kCrackLoadingKTable) {
    // Only Open would replace the table in memory, so Edit and Save go ahead without the question.
    if (crOpen_->Value() && t.kTableUnsaved == 1 &&
        !SaveQuestion("Save the current K-Table to file?", "K-Table",
                      "KAVRO K-Table (*.sif)|*.sif")) {
      return;
    }
    files_->ManageCrackLoadingFile();
    return;
  }
  // The unsaved flag that counts is that of the chosen type: opening a residual table does not ask
  // about an unsaved crack loading, nor the reverse.
  if (crOpen_->Value()) {
    if (nonlinear_->Value() && t.loadUnsaved == 1) {
      if (!SaveQuestion("Save the current Crack Loading to file?", "Crack Loading",
                        kCrackLoadingFilter)) {
        return;
      }
    } else if (residual_->Value() && t.residUnsaved == 1) {
      if (!SaveQuestion("Save the current Residual Stress to file?", "Residual Stress",
                        kCrackLoadingFilter)) {
        return;
      }
    }
  }
  // Non-linear and residual tables are left to the file manager; what follows applies to Linear
  // alone, which needs no file.
  if (!linear_->Value()) {
    files_->ManageCrackLoadingFile();
    return;
  }
  // The linear loading overwrites the crack-loading table below, so unsaved points in it are
  // offered for saving first, whichever file action is chosen.
  if (t.loadUnsaved == 1 && !SaveQuestion("Save the current Crack Loading to file?",
                                          "Crack Loading", kCrackLoadingFilter)) {
    return;
  }
  panel_->hide();
  const bool materialShown = MaterialWindowShown();
  if (materialShown) menus_.ReleaseRunMenu();
  redraws_.UpdateCalculate();
  // The linear crack loading: relative co-ordinates and stresses, S/Sref = 1 over x/t = 0..1.
  t.editorCoordinateMode = t.editorStressMode = crackload::mode::kRelative;
  t.crackLoadingCoordinateMode = t.crackLoadingStressMode = crackload::mode::kRelative;
  // The linear loading can be rebuilt here at any time, so it never counts as unsaved.
  t.loadUnsaved = 0;
  t.displayChoice = 1;
  t.crackLoadingType = 1;
  // Points are stored from index 1. The two points (0, 1) and (1, 1) give the reference stress
  // unchanged over the whole thickness, and the count below must match them.
  t.crackLoadingX[1] = 0.0;
  t.crackLoadingS[1] = 1.0;
  t.crackLoadingX[2] = 1.0;
  t.crackLoadingS[2] = 1.0;
  t.crackLoadingCount = 2;
  t.crackLoadingName = "Linear";
  redraws_.DrawCrackLoading();
  redraws_.ShowDataBox();
}

// Returns the folder actually on view, which is the previous one when the folder asked for is
// empty or cannot be shown; a caller can tell from this whether the request took effect.
std::string DataServicesPanel::ShowFolderInLists(const std::string& folder) {
  if (!folder.empty() && dir_->SetPath(folder)) drive_->SetDriveOf(folder);
  return dir_->Path();
}

}  // namespace kavro::loading::ui
