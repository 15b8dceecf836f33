/*
 * Drives the fatigue test data view of the secondary window: header fields, a scrolling grid over
 * 1-based point arrays, and charts whose points can be switched in and out of the fits. Focus-loss
 * handlers move typed text into state_.testData, and DrawView writes that data back to the fields,
 * the grid and the charts. The buttons change meaning between an edit state and a browse state, so
 * a click runs the routine named by the stored action. Fit validates, fits and draws in that
 * order; Ok stores the set and hands control back to the material panel.
 */
#include "tiven/testdata/ui/test_data_editor.h"

#include <QApplication>
#include <QMainWindow>
#include <cmath>
#include <stdexcept>

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/events.h"
#include "platform/runtime/screen_scale.h"
#include "platform/ui/layout_binder.h"
#include "platform/ui/twips.h"
#include "tiven/databases/test_data_store.h"
#include "tiven/layout/test_data_editor_layout.h"
#include "tiven/layout/scaling.h"
#include "tiven/state.h"
#include "tiven/testdata/cyclic_data_sheet.h"
#include "tiven/testdata/test_data_file.h"
#include "tiven/testdata/test_data_fits.h"
#include "tiven/testdata/validation.h"

namespace tiven::testdata {

namespace ui = platform::ui;
namespace rt = platform::runtime;
using ShowCommand = requests::ShowWindowCommand;
using platform::draw::Color;
using platform::draw::Rgb;

namespace {

// The *.SN1 pattern appears here because Open can also import a cyclic data sheet; the start
// filter leaves it out.
constexpr char kOpenFilter[] = "TIVEN Fatigue Test Data (*.txt;*.lft;*.SN1)|*.txt;*.lft;*.SN1";
constexpr char kStartFilter[] = "TIVEN Fatigue Test Data (*.txt;*.lft)|*.txt;*.lft";
constexpr char kSaveFilter[] = "TIVEN Fatigue Test Data (*.lft)|*.lft";
constexpr int kSaveFlags = 6;  // ask before overwriting, hide the read-only box
constexpr Color kFocusText = 0x000FFF;  // the text colour of the field with the focus
constexpr Color kButtonFace = 0x8000000F;
constexpr Color kSecondaryBack = 808080;  // the colour value 808080 (red 144, green 84, blue 12)
// CellLostFocus reads back the text these masks produce, so they also set the precision a cell
// keeps when it is left: a strain mask of five decimals turns 0.0015 into 0.00150.
constexpr const char* kStrainMask = "0.00000";
constexpr const char* kStressMask = "###0.00";
constexpr const char* kLifeMask = "0.000E+##";
constexpr const char* kViewCaption = "Fatigue Test Data";
constexpr int kRows = layout::kTestDataGridRows;

// The three grid columns: strain, stress, life.
enum Column { kStrain = 0, kStress = 1, kLife = 2 };

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Whole(double v) { return static_cast<int>(rt::RoundHalfEven(v)); }

// Returns the last three characters with their case unchanged, which is why Open compares them
// with both SN1 and sn1. A shorter text comes back whole.
std::string Lower3(const std::string& s) { return s.size() < 3 ? s : s.substr(s.size() - 3); }

}  // namespace

// The window is the QObject parent and therefore owns the editor. The other arguments are kept by
// reference or pointer, so they must outlive it.
TestDataEditor::TestDataEditor(requests::SecondaryWindowViews& window, QWidget* mainWindow,
                               State& state, rt::Prompter& prompter,
                               MaterialPanelRequests& materialPanel)
    : QObject(&window.Window()),
      window_(window),
      showWindow_(window.Window()),
      main_(mainWindow),
      state_(state),
      prompter_(prompter),
      materialPanel_(materialPanel) {
  // These widgets belong to the window and are only borrowed. They must be set before Build, which
  // creates its controls inside frame_.
  frame_ = &window_.EditorFrame();
  chartFrame_ = &window_.DiagramFrame();
  picture_ = &window_.DiagramPicture();
  Build();
  BuildPopupMenu();
  // The test-data view of the window's drawings (display mode 4).
  window_.SetViewDrawing(4, [this](platform::draw::DrawTarget& target) { DrawView(target); });
}

// ---- Controls ----------------------------------------------------------------------------------

void TestDataEditor::Build() {
  // The design places come from the layout model at the end (the screen layout moves the
  // buttons and the row labels again, DrawView).
  const char* captions[] = {"Material:", "No of Points:", "Young's Modulus [MPa]:",
                            "Yield Strength [MPa]:"};
  // Labels 1 to 3 name the fields points_ 0 to 2; PointsLostFocus relies on that shift of one when
  // it titles a message.
  for (int i = 0; i < 4; ++i) {
    labels_.Add(i, new ui::Label(frame_, "", captions[i]));
  }
  name_ = new ui::TextBox(frame_, "txt_Name");
  // Index 0 is the point count, 1 Young's modulus and 2 the yield strength. The focus handlers
  // choose their work by this index.
  for (int i = 0; i < 3; ++i) points_.Add(i, new ui::TextBox(frame_));
  header_ = new ui::PictureBox("pic_CLO", frame_);
  header_->SetBorder(ui::PictureBox::Border::None);
  // A fixed set of row widgets serves every scroll position; scrolling changes their text, not the
  // widgets.
  for (int r = 0; r < kRows; ++r) {
    rowLabels_.Add(r, new ui::Label(frame_));
    for (int c = 0; c < 3; ++c) cells_[c].Add(r, new ui::TextBox(frame_));
  }
  scroll_ = new ui::ScrollBar(Qt::Vertical, frame_, "scroll_CLO");
  scroll_->SetSmallChange(1);
  scroll_->SetLargeChange(10);
  // Both scroll events refill the grid, and the refill also updates firstShownRow, which maps a
  // grid row to its point.
  scroll_->Change = [this] { RefreshTestDataGrid(); };
  scroll_->Scroll = [this] { RefreshTestDataGrid(); };
  scroll_->GotFocus = [this] {
    // Delete and Insert act on the point whose cell last had the focus. While editing, both are
    // switched off once the focus moves to the scroll bar, and CellGotFocus switches them on
    // again.
    if (cancelAction_ == CancelAction::kClose) {
      ui::DisableControl(*Button("cmd_CLO_Del"));
      ui::DisableControl(*Button("cmd_CLO_open"));
    }
  };

  auto* del = new ui::CommandButton(frame_, "cmd_CLO_Del", "&New");
  auto* open = new ui::CommandButton(frame_, "cmd_CLO_open", "O&pen");
  auto* ok = new ui::CommandButton(frame_, "cmd_CLO_OK", "&OK");
  // Cancel is the window's own button. It joins the array so that Button can find it by its object
  // name like the other three.
  auto* canc = &window_.EditorCancel();
  buttons_[0] = del;
  buttons_[1] = open;
  buttons_[2] = ok;
  buttons_[3] = canc;
  rt::LayoutModel design;
  layout::AddTestDataEditorDesign(design);
  // Placement comes after all the controls exist. The design places go on first, and a scaled
  // window then lays its own places over them.
  ui::ApplyLayout(frame_, design);
  // On a window other than the design size, as the secondary window's scaling left them.
  const platform::runtime::ScaleFactors f{state_.display.horizontalFactor,
                                          state_.display.verticalFactor, state_.display.fontFactor};
  if (platform::runtime::ScalesControls(f)) ui::ApplyLayout(frame_, window_.Layout().controls);
  // The handlers stay the same for the life of the editor; what a click does is decided later by
  // delAction_, openAction_, okAction_ and cancelAction_.
  del->Click = [this] { DelClick(); };
  open->Click = [this] { OpenClick(); };
  ok->Click = [this] { OkClick(); };
  canc->Click = [this] { CancClick(); };

  // The column is captured by value and the row arrives as the event's index, so one handler per
  // event serves the whole grid.
  for (int c = 0; c < 3; ++c) {
    cells_[c].Connect(&ui::TextBox::Click, [this](int) { CellClick(); });
    cells_[c].Connect(&ui::TextBox::GotFocus, [this, c](int r) { CellGotFocus(c, r); });
    cells_[c].Connect(&ui::TextBox::LostFocus, [this, c](int r) { CellLostFocus(c, r); });
    cells_[c].Connect(&ui::TextBox::KeyDown,
                      [this, c](int r, int key, int) { CellKeyDown(c, r, key); });
  }
  points_.Connect(&ui::TextBox::GotFocus, [this](int i) { PointsGotFocus(i); });
  points_.Connect(&ui::TextBox::KeyDown, [this](int i, int key, int) { PointsKeyDown(i, key); });
  points_.Connect(&ui::TextBox::LostFocus, [this](int i) { PointsLostFocus(i); });
  name_->GotFocus = [this] { ui::SetForeColor(name_, kFocusText); };
  // Up and Down run in a ring through the name, count, modulus and yield fields; PointsKeyDown
  // handles the other three links.
  name_->KeyDown = [this](int key, int) {
    if (key == ui::kKeyUp) points_[2]->setFocus();
    if (key == ui::kKeyDown) points_[0]->setFocus();
  };
  // The shared name rule: a non-empty text becomes the base name, an emptied field shows it.
  name_->LostFocus = [this] {
    if (name_->Text().empty()) {
      name_->SetText(state_.testData.baseName);
    } else {
      state_.testData.baseName = name_->Text();
    }
    ui::SetForeColor(name_, platform::draw::kBlack);
  };
}

void TestDataEditor::BuildPopupMenu() {
  // The diagram picture and its display pop-up pop_disp belong to the secondary window, which
  // hands their events to this editor while its view is shown (mode 4).
  requests::DiagramView view;
  view.mouseDown = [this](const ui::PictureMouseEvent& e) { MouseDown(e.button, e.x, e.y); };
  view.mouseMove = [this](const ui::PictureMouseEvent& e) { MouseMove(e.x, e.y); };
  view.displayClick = [this](int i) {
    // A display choice counts only while the grid frame is shown, since it redraws this view.
    if (EditorVisible()) ChooseDisplay(i);
  };
  view.zoomClick = [this](int i) { ChooseZoom(i); };
  window_.SetDiagramView(4, std::move(view));
}

ui::TextBox* TestDataEditor::Cell(int column, int row) const { return cells_[column][row]; }

// Looks a button up by object name. A misspelt name throws at once instead of leading to a null
// pointer in the caller.
ui::CommandButton* TestDataEditor::Button(const char* name) const {
  for (ui::CommandButton* button : buttons_) {
    if (button != nullptr && button->objectName() == QLatin1String(name)) return button;
  }
  throw std::logic_error(std::string("The test-data editor has no button ") + name);
}

// Asks whether the frame would be visible if the window were, so the answer does not depend on the
// window being shown. LeaveView hides the frame itself, which makes the next opening count as a
// fresh one.
bool TestDataEditor::EditorVisible() const { return frame_->isVisibleTo(&showWindow_); }

void TestDataEditor::Message(const std::string& text, const std::string& title, rt::Icon icon) {
  // The window is raised first, so that the message appears over the view it concerns.
  ShowWindow();
  prompter_.Ask({text, title, rt::Buttons::Ok, icon, 1});
}

void TestDataEditor::ShowWindow() {
  showWindow_.show();
  showWindow_.raise();
}

// Switches all four buttons together. The edit state reads Delete, Insert, Fit and Close, the
// browse state New, Open, OK and Cancel, and the stored actions change along with the captions.
void TestDataEditor::SetCaptions(bool edit) {
  SetDelAction(edit ? DelAction::kDelete : DelAction::kNew);
  SetOpenAction(edit ? OpenAction::kInsert : OpenAction::kOpen);
  SetOkAction(edit ? OkAction::kFit : OkAction::kOk);
  SetCancelAction(edit ? CancelAction::kClose : CancelAction::kCancel);
}

void TestDataEditor::SetDelAction(DelAction action) {
  delAction_ = action;
  Button("cmd_CLO_Del")->SetCaption(action == DelAction::kDelete ? "&Delete" : "&New");
}

void TestDataEditor::SetOpenAction(OpenAction action) {
  openAction_ = action;
  Button("cmd_CLO_open")->SetCaption(action == OpenAction::kInsert ? "&Insert" : "O&pen");
}

// There are three captions but two behaviours: OkClick fits only for kFit, while kOk and
// kOkCurveDrawn both store the data.
void TestDataEditor::SetOkAction(OkAction action) {
  okAction_ = action;
  const char* caption = action == OkAction::kFit ? "&Fit"
                        : action == OkAction::kOk ? "&OK"
                                                  : "O&K";
  Button("cmd_CLO_OK")->SetCaption(caption);
}

void TestDataEditor::SetCancelAction(CancelAction action) {
  cancelAction_ = action;
  Button("cmd_CLO_canc")->SetCaption(action == CancelAction::kClose ? "&Close" : "&Cancel");
}

void TestDataEditor::SetScrollMaximum() {
  // The grid shows ten rows, so 25 points give a maximum of 15 and a last page of points 16 to 25.
  // With 7 points the difference is -3, and the bar is held at 0.
  const int max = Whole(state_.testData.count - 10);
  if (max < 0) {
    scroll_->SetMax(0);
    scroll_->setValue(0);
  } else {
    scroll_->SetMax(max);
  }
}

void TestDataEditor::ResetScroll() {
  // Back to the top before the range is recomputed, so that a position from the previous set does
  // not carry over.
  scroll_->setValue(0);
  SetScrollMaximum();
}

std::string TestDataEditor::AskFile(const std::string& filter, bool save, int flags) {
  ui::CommonDialog& dlg = window_.PrintDlg();
  dlg.Filter = filter;
  dlg.FileName.clear();
  // Zero leaves the dialog's flags as they were, and clearing the name beforehand lets callers
  // take an empty result as no file chosen.
  if (flags != 0) dlg.Flags = flags;
  if (save) {
    dlg.ShowSave();
  } else {
    dlg.ShowOpen();
  }
  return dlg.FileName;
}

// Yes: save to a chosen file and stop; Cancel: stop; No: go on (returns true).
bool TestDataEditor::AskSaveFirst(const std::string& question) {
  ShowWindow();
  const rt::Answer answer = prompter_.Ask(
      {question, kFatigueTestDataTitle, rt::Buttons::YesNoCancel, rt::Icon::Question, 2});
  // Only No lets the caller go on. After Yes the caller stops as well, even when a file was
  // written, and the user has to start the action again.
  if (answer == rt::Answer::No) return true;
  if (answer == rt::Answer::Yes) {
    const std::string file = AskFile(kSaveFilter, true, kSaveFlags);
    if (!file.empty()) WriteTestDataFile(state_.testData, file, prompter_, kViewCaption);
    ui::DoEvents();
  }
  return false;
}

void TestDataEditor::BackToPanel() {
  LeaveView();
  ui::DoEvents();
}

// The main window back; the secondary window hidden with every frame the view showed (the chart
// frame and its picture, the grid's frame), so that none stays behind the next page shown there.
void TestDataEditor::LeaveView() {
  // The main window comes back before the other one is hidden, so there is a window on the screen
  // throughout.
  if (main_ != nullptr) main_->show();
  showWindow_.setWindowState(Qt::WindowNoState);
  showWindow_.hide();
  frame_->hide();
  chartFrame_->hide();
  picture_->hide();
}

// ---- Opening -----------------------------------------------------------------------------------

void TestDataEditor::OpenTestDataWindow() {
  // There are three ways in: a fresh view for an unstored set, a stored set read from its file,
  // and an unstored set while the view is already open, which is the path New takes from inside
  // the editor.
  FatigueTestData& data = state_.testData;
  ui::CommonDialog& dlg = window_.PrintDlg();
  dlg.Filter = kStartFilter;
  dlg.InitDir = state_.folders.dataFolder;
  dlg.FileName.clear();
  window_.EnableCommand(ShowCommand::kPrintScreen, false);
  // The first opening for an unstored set shows the browse buttons, so that the user can choose
  // between New and Open.
  if (!EditorVisible() && !data.isStored) {
    showWindow_.setWindowState(Qt::WindowNoState);
    SetCaptions(false);
    ShowWindow();
    if (main_ != nullptr) main_->hide();
    data.firstShownRow = 1;
    ResetScroll();
    DrawView();
    // Cleared after the drawing, so that nothing done while the view was being built counts as a
    // user's change.
    data.changed = 0;
    ui::DoEvents();
    return;
  }
  if (data.isStored) {
    // The batch index is used as it is, but the set index is moved up by one: markedSet 0 reads
    // entry 1.
    const auto& set = state_.materialDatabase.batches[batch].sets[markedSet + 1];
    ReadNamedTestData(data, state_.folders.dataFolder, set.testDataName, prompter_, kViewCaption);
    // A set that gave no points leaves the windows as they were.
    if (PointCount(data) == 0) return;
    window_.TickDisplayItem(0, true);
    SetCaptions(false);
    data.firstShownRow = 1;
    ResetScroll();
    // The fit comes before DrawView below, because the drawing uses the fitted constants to decide
    // whether OK may be enabled.
    FitTestData(data);
  } else {
    showWindow_.setWindowState(Qt::WindowNoState);
    ResetScroll();
    // With no points there is nothing to insert before, delete or fit. Once a count has been typed
    // and a cell takes the focus, CellGotFocus enables Insert, and Delete from three points on.
    if (PointCount(data) == 0) {
      for (const char* b : {"cmd_CLO_open", "cmd_CLO_Del", "cmd_CLO_OK"}) {
        ui::DisableControl(*Button(b));
      }
    }
    SetCaptions(true);
  }
  ShowWindow();
  if (main_ != nullptr) main_->hide();
  DrawView();
}

// Only ever enables OK; disabling is left to the steps that make the data incomplete.
void TestDataEditor::EnableTestDataOk() {
  const FatigueTestData& data = state_.testData;
  const int n = PointCount(data);
  int positive = 0;
  for (int i = 1; i <= n; ++i) {
    positive += (data.strain[i] > 0) + (data.stress[i] > 0) + (data.life[i] > 0);
  }
  // Each point must have a positive strain, stress and life, so 5 points need 15 positive values,
  // and the modulus must be positive as well.
  if (positive == 3 * n && data.youngsModulus > 0) ui::EnableControl(*Button("cmd_CLO_OK"));
}

// ---- Buttons -----------------------------------------------------------------------------------

void TestDataEditor::DelClick() {
  if (delAction_ == DelAction::kDelete) {
    Delete();
  } else {
    New();
  }
}

void TestDataEditor::OpenClick() {
  if (openAction_ == OpenAction::kOpen) {
    Open();
  } else {
    Insert();
  }
}

void TestDataEditor::OkClick() {
  // A caption changed to OK by DrawView changes this choice too, because SetOkAction sets both.
  if (okAction_ == OkAction::kFit) {
    Fit();
  } else {
    Ok();
  }
}

// Leaving takes two clicks from the edit state: the first returns to New, Open and Cancel and
// keeps the view open, and the second closes it.
void TestDataEditor::CancClick() {
  if (cancelAction_ == CancelAction::kClose) {
    SetDelAction(DelAction::kNew);
    SetOpenAction(OpenAction::kOpen);
    SetCancelAction(CancelAction::kCancel);
    ui::EnableControl(*Button("cmd_CLO_Del"));
    ui::EnableControl(*Button("cmd_CLO_open"));
    return;
  }
  FatigueTestData& data = state_.testData;
  // Cancelling drops the change mark of an unstored set, so the next New or Open does not ask to
  // save it.
  if (!data.isStored && data.changed == 1) data.changed = 0;
  LeaveView();
  // The batch is shown before the set is activated and given the focus, since both later calls
  // refer to a set within that batch.
  materialPanel_.ShowBatch(batch);
  materialPanel_.ActivateSet(markedSet);
  materialPanel_.FocusSetName(markedSet);
  ui::DoEvents();
}

void TestDataEditor::New() {
  FatigueTestData& data = state_.testData;
  // A set changed since it was opened is offered for saving first, and any answer but No ends the
  // command with the data intact.
  if (data.changed == 1 && !AskSaveFirst("Save the current Fatigue Test Data to file?")) return;
  // Setting the count to zero empties the set, since the loops over the points run from 1 to the
  // count.
  data.count = 0;
  data.yieldStrength = 0;
  data.youngsModulus = 0;
  data.baseName = kNewTestDataName;
  data.firstShownRow = 1;
  data.isStored = false;
  OpenTestDataWindow();
}

void TestDataEditor::Delete() {
  FatigueTestData& data = state_.testData;
  // Both buttons go off at once, because the point they refer to may be gone afterwards; focusing
  // a cell brings them back.
  ui::DisableControl(*Button("cmd_CLO_Del"));
  ui::DisableControl(*Button("cmd_CLO_open"));
  const int n = PointCount(data);
  // Refusing below three points leaves at least two after any deletion.
  if (n < 3) {
    Message("Sorry, can't delete more data points...", "Number of Data Points",
            rt::Icon::Information);
    return;
  }
  const int c = data.currentPoint;
  ShowWindow();
  if (prompter_.Ask({"Do you want to delete data #" + std::to_string(c), "Delete data",
                     rt::Buttons::OkCancel, rt::Icon::Exclamation, 2}) != rt::Answer::Ok) {
    return;
  }
  // The later points close the gap. With 5 points and point 2 deleted, points 3, 4 and 5 move to
  // 2, 3 and 4, and slot 5 becomes free.
  if (c >= 1 && c < n) {
    for (int i = c; i < n; ++i) {
      data.strain[i] = data.strain[i + 1];
      data.stress[i] = data.stress[i + 1];
      data.life[i] = data.life[i + 1];
      data.elasticStrain[i] = data.elasticStrain[i + 1];
      data.plasticStrain[i] = data.plasticStrain[i + 1];
      data.useElastic[i] = data.useElastic[i + 1];
      data.usePlastic[i] = data.usePlastic[i + 1];
      data.useCyclic[i] = data.useCyclic[i + 1];
    }
  } else if (c == n) {
    data.elasticStrain[n] = 0;
    data.plasticStrain[n] = 0;
  }
  // The freed slot loses its typed values and flags, so that a count raised later brings in a
  // blank row instead of an old point.
  if (c >= 1 && c <= n) {
    data.strain[n] = 0;
    data.stress[n] = 0;
    data.life[n] = 0;
    data.useElastic[n] = data.usePlastic[n] = data.useCyclic[n] = 0;
  }
  data.count = static_cast<float>(n - 1);
  points_[0]->SetText(rt::NumberText(data.count));
  // The scroll range must fit the new count before the grid is refilled, because the refill takes
  // its first point from the scroll position.
  SetScrollMaximum();
  RefreshTestDataGrid();
  ValidationView view;
  view.editorVisible = EditorVisible();
  view.scrollValue = scroll_->Value();
  view.caption = kViewCaption;
  // Fitting and drawing are skipped when the remaining points do not pass validation.
  if (ValidateFatigueTestData(data, prompter_, view).refused) return;
  FitTestData(data);
  DrawView();
  data.changed = 1;
  ui::DoEvents();
}

void TestDataEditor::Open() {
  FatigueTestData& data = state_.testData;
  if (PointCount(data) > 0 && data.changed == 1) {
    prompter_.Beep();
    // This question comes only when there are points to lose and they have been changed.
    if (!AskSaveFirst("Save the current Test Data to file?")) return;
  }
  window_.PrintDlg().InitDir = state_.folders.dataFolder;
  const std::string file = AskFile(kOpenFilter, false, 0);
  // Nothing in the data has been touched up to here, so closing the dialog without a file keeps
  // the current set.
  if (file.empty()) return;
  const std::string last = Lower3(file);
  bool read;
  // The ending selects the reader: a cyclic data sheet goes through the import, everything else
  // through the test data reader.
  if (last == "SN1" || last == "sn1") {
    read = ImportCyclicDataSheet(data, file, prompter_, kViewCaption);
  } else {
    read = ReadTestDataFile(data, file, prompter_, kViewCaption);
  }
  if (read) window_.TickDisplayItem(0, true);
  // These fitted values belong to the previous set and must not stand for the new one.
  data.fittedSf = data.fittedEf = data.fittedK = 0;
  data.chartChoice = chart_choice::kFatigueCurves;
  if (PointCount(data) == 0) return;
  data.firstShownRow = 1;
  showWindow_.setWindowState(Qt::WindowNoState);
  // The buttons start disabled and are released by later steps: Delete and Insert by the cell
  // focus below, OK by DrawView when the fit is sound.
  for (const char* b : {"cmd_CLO_Del", "cmd_CLO_OK", "cmd_CLO_open"}) {
    ui::DisableControl(*Button(b));
  }
  // The edit state is set before the drawing, so that DrawView can still turn Fit into OK when it
  // draws a valid cyclic curve.
  SetCaptions(true);
  ShowWindow();
  if (main_ != nullptr) main_->hide();
  ResetScroll();
  DrawView();
  Cell(kStrain, 0)->setFocus();
  // This must follow the focus call, since CellGotFocus marks the data as changed and a file just
  // opened would otherwise ask to be saved.
  data.changed = 0;
  ui::DoEvents();
}

void TestDataEditor::Insert() {
  FatigueTestData& data = state_.testData;
  const int n = PointCount(data);
  // Inserting writes slot n + 1, so a full set has to be refused before any value moves.
  if (n >= kMaxTestPoints) {
    prompter_.Beep();
    Message("Sorry, Can't edit more than 51 Data Points...", "Crack Loading",
            rt::Icon::Information);
    return;
  }
  // The current point is held between 1 and n + 1, which covers both a set where no cell has had
  // the focus and a place just past the end.
  const int c = data.currentPoint < 1 ? 1 : (data.currentPoint > n + 1 ? n + 1 : data.currentPoint);
  // The loop runs from the end so that no value is overwritten before it is copied. With 4 points
  // and an insertion at 2, point 4 goes to 5, 3 to 4 and 2 to 3.
  for (int i = n; i >= c; --i) {
    data.strain[i + 1] = data.strain[i];
    data.stress[i + 1] = data.stress[i];
    data.life[i + 1] = data.life[i];
    data.useElastic[i + 1] = data.useElastic[i];
    data.usePlastic[i + 1] = data.usePlastic[i];
    data.useCyclic[i + 1] = data.useCyclic[i];
  }
  // A new first point has no neighbour before it, so it takes half the strain of the old first
  // point, 0.01 giving 0.005, along with its stress and life.
  if (c == 1) {
    data.strain[1] = data.strain[2] / 2;
    data.stress[1] = data.stress[2];
    data.life[1] = data.life[2];
  } else {
    data.strain[c] = (data.strain[c - 1] + data.strain[c + 1]) / 2;
    // Stress and life are left for the user to type. OK stays off until EnableTestDataOk finds
    // every value positive.
    data.stress[c] = 0;
    data.life[c] = 0;
    ui::DisableControl(*Button("cmd_CLO_OK"));
  }
  // A new point takes part in all three fits until it is clicked out of them.
  data.useElastic[c] = data.usePlastic[c] = data.useCyclic[c] = 1;
  data.count = static_cast<float>(n + 1);
  points_[0]->SetText(rt::NumberText(data.count));
  SetScrollMaximum();
  RefreshTestDataGrid();
  const float sf = state_.display.stressFactor;
  // RefreshTestDataGrid leaves zeros blank; this pass writes them as numbers, so the new row shows
  // what is still to be filled in.
  for (int i = data.firstShownRow; i <= data.firstShownRow + 9 && i <= n + 1; ++i) {
    const int r = i - data.firstShownRow;
    rowLabels_[r]->SetCaption(std::to_string(i));
    Cell(kStrain, r)->SetText(rt::Format(data.strain[i], kStrainMask));
    Cell(kStress, r)->SetText(rt::Format(data.stress[i] * sf, kStressMask));
    Cell(kLife, r)->SetText(rt::Format(data.life[i], kLifeMask));
  }
  const int row = c - data.firstShownRow;
  // The focus moves only if the new point is among the shown rows; the grid is not scrolled to it.
  if (row >= 0 && row < kRows) Cell(kStrain, row)->setFocus();
  data.changed = 1;
}

// Validates, then fits and draws. On a refusal nothing is fitted, and the focus goes to the field
// that failed.
void TestDataEditor::Fit() {
  FatigueTestData& data = state_.testData;
  ValidationView view;
  view.editorVisible = EditorVisible();
  view.scrollValue = scroll_->Value();
  view.caption = kViewCaption;
  const ValidationResult result = ValidateFatigueTestData(data, prompter_, view);
  if (result.disableOk) ui::DisableControl(*Button("cmd_CLO_OK"));
  if (result.refused) {
    // The scroll bar moves before the focus, because gridRow refers to the rows at the new
    // position. A refused point 3 seen from scroll value 10 gives scroll value 2 and row 0.
    if (result.scrollValue != scroll_->Value()) scroll_->setValue(result.scrollValue);
    if (result.gridRow >= 0) {
      // A refusal without a stress or life focus goes to the strain column, the first of the
      // three.
      const int column = result.focus == ValidationFocus::kStress ? kStress
                         : result.focus == ValidationFocus::kLife ? kLife
                                                                   : kStrain;
      Cell(column, result.gridRow)->setFocus();
    } else if (result.focus == ValidationFocus::kYoungsModulus) {
      points_[1]->setFocus();
    } else if (result.focus == ValidationFocus::kYieldStrength) {
      points_[2]->setFocus();
    }
    return;
  }
  FitTestData(data);
  DrawView();
  // The browse state returns only with a usable fit: both exponents b and c negative, the other
  // four constants positive. Otherwise the edit state remains and the user can correct the points.
  if (data.fittedSf > 0 && data.fittedEf > 0 && data.fittedK > 0 && data.fittedB < 0 &&
      data.fittedC < 0 && data.fittedN > 0) {
    SetCaptions(false);
  }
}

void TestDataEditor::Ok() {
  FatigueTestData& data = state_.testData;
  const std::string name = name_->Text();
  // The store checks the name against the test data of every set of the database (the files
  // of all sets share the data folder), for stored sets too, except the marked set itself.
  const auto outcome = databases::StoreTestDataInMaterialSet(
      data, name, state_.materialDatabase, batch, markedSet, state_.folders, prompter_,
      kViewCaption);
  // A rejected name keeps the view open with the focus on the field to be corrected.
  if (outcome == databases::StoreTestDataOutcome::kInvalidName ||
      outcome == databases::StoreTestDataOutcome::kNameInUse) {
    name_->setFocus();
    return;
  }
  // Without a written file the panel is not told of any change, and the view stays open for
  // another try.
  if (outcome == databases::StoreTestDataOutcome::kNotWritten) return;
  materialPanel_.ShowBatch(batch);
  materialPanel_.TestDataStored();
  BackToPanel();
}

// ---- Grid --------------------------------------------------------------------------------------

void TestDataEditor::RefreshTestDataGrid() {
  FatigueTestData& data = state_.testData;
  // Scroll value 0 shows point 1 at the top, and the value is always one less than the first point
  // shown.
  const int first = scroll_->Value() + 1;
  const int n = PointCount(data);
  const float sf = state_.display.stressFactor;
  for (int r = 0; r < kRows; ++r) {
    const int i = first + r;
    rowLabels_[r]->SetCaption(std::to_string(i));
    // Zero or negative values appear as empty cells; a life needs at least 1 to be shown.
    Cell(kStrain, r)->SetText(data.strain[i] > 0 ? rt::Format(data.strain[i], kStrainMask) : "");
    Cell(kStress, r)->SetText(data.stress[i] > 0 ? rt::Format(data.stress[i] * sf, kStressMask)
                                                 : "");
    Cell(kLife, r)->SetText(data.life[i] >= 1 ? rt::Format(data.life[i], kLifeMask) : "");
    for (int c = 0; c < 3; ++c) {
      ui::SetBackColor(Cell(c, r), platform::draw::kWhite);
      ui::EnableControl(*Cell(c, r));
    }
  }
  // The count itself can serve as the first row to disable: with fewer than ten points the scroll
  // value is held at 0, so 7 points leave rows 7 to 9, and from ten points on no row lies past the
  // end.
  DisableRowsFrom(n);
  // Updated together with the text, because the cell handlers add this value to the row to find
  // the point.
  data.firstShownRow = static_cast<std::int16_t>(first);
}

// Rows `first` to 9 lie past the last point: grey, empty and disabled. They are disabled from
// the last row back, so that a focus pushed out of a disabled cell never lands in a cell that is
// about to be disabled (its GotFocus would enable Insert and Delete again).
void TestDataEditor::DisableRowsFrom(int first) {
  for (int r = kRows - 1; r >= 0 && r >= first; --r) {
    for (int c = 2; c >= 0; --c) {
      ui::SetBackColor(Cell(c, r), kButtonFace);
      Cell(c, r)->SetText("");
      ui::DisableControl(*Cell(c, r));
    }
  }
}

// A click opens the edit state and marks the material database as changed, before anything has
// been typed.
void TestDataEditor::CellClick() {
  ui::EnableControl(*Button("cmd_CLO_Del"));
  ui::EnableControl(*Button("cmd_CLO_open"));
  SetCaptions(true);
  state_.materialDatabase.changed = 1;
}

void TestDataEditor::CellGotFocus(int column, int row) {
  FatigueTestData& data = state_.testData;
  const int n = PointCount(data);
  // Insert needs a free slot and Delete more than two points, the same limits that the two
  // commands check themselves.
  if (n < kMaxTestPoints) ui::EnableControl(*Button("cmd_CLO_open"));
  if (n > 2) ui::EnableControl(*Button("cmd_CLO_Del"));
  ui::SetForeColor(Cell(column, row), kFocusText);
  // Remembers the point for Delete and Insert, as clicking either button takes the focus away from
  // the cell. Row 2 with first shown row 16 is point 18.
  data.currentPoint = static_cast<std::int16_t>(row + data.firstShownRow);
  data.changed = 1;
}

// Moves the cell's text into the point it shows. The point is worked out from firstShownRow, so
// this must run before any scrolling changes that value.
void TestDataEditor::CellLostFocus(int column, int row) {
  FatigueTestData& data = state_.testData;
  ui::TextBox* cell = Cell(column, row);
  const rt::TypedNumber read = rt::ReadTypedNumber(cell->Text());
  const double typed = read.value;
  const int i = row + data.firstShownRow;
  ui::SetForeColor(cell, platform::draw::kBlack);
  const float sf = state_.display.stressFactor;
  // A text without a number, numbers beyond single precision, or lives beyond 32 bits, are
  // refused: the cell keeps its old value.
  const bool tooLarge = !read.ok() || !(std::fabs(typed) <= 3.4e38) ||
                        (column == kLife && !(std::fabs(typed) < 2147483647.0));
  // Keeps the index within the 1-based arrays before anything is written.
  if (i < 1 || i > kMaxTestPoints) return;
  if (tooLarge) {
    Message(kDataIncorrect, kViewCaption, rt::Icon::Critical);
  } else if (column == kStrain) {
    data.strain[i] = static_cast<float>(typed);
  } else if (column == kStress) {
    // Stress is typed in the display's unit and stored without the factor; the factor is applied
    // again wherever the value is shown.
    data.stress[i] = static_cast<float>(typed / sf);
  } else {
    // The range check above has already ruled out anything that would overflow the 32-bit integer
    // after rounding.
    data.life[i] = static_cast<std::int32_t>(rt::RoundHalfEven(typed));
  }
  // Puts the stored value back into the cell, which restores the old one after a refusal. An
  // accepted life shows the typed number, not the rounded one.
  const double shown = column == kStrain   ? data.strain[i]
                       : column == kStress ? data.stress[i] * sf
                       : tooLarge          ? data.life[i]
                                           : typed;
  cell->SetText(rt::Format(shown, column == kStrain   ? kStrainMask
                                  : column == kStress ? kStressMask
                                                      : kLifeMask));
  data.changed = 1;
  EnableTestDataOk();
}

// Up and Down stay in their column. At the edge of the grid the focus stays in its cell and the
// points move beneath it.
void TestDataEditor::CellKeyDown(int column, int row, int key) {
  FatigueTestData& data = state_.testData;
  if (key == ui::kKeyUp) {
    if (row > 0) {
      Cell(column, row - 1)->setFocus();
      return;
    }
    // No focus event occurs when the focus stays put, so both handlers are called by hand: the
    // first stores the text for the old point before the scroll, the second makes the newly shown
    // point current.
    CellLostFocus(column, row);
    if (scroll_->Value() > 0) scroll_->setValue(scroll_->Value() - 1);
    CellGotFocus(column, row);
  } else if (key == ui::kKeyDown) {
    // The next row must hold a point and lie within the ten rows. With 7 points row 5 moves to 6,
    // and row 6 goes to the scrolling branch, where the maximum of 0 leaves it in place.
    if (PointCount(data) - 1 > row && row < 9) {
      Cell(column, row + 1)->setFocus();
      return;
    }
    CellLostFocus(column, row);
    if (scroll_->Value() < scroll_->maximum()) scroll_->setValue(scroll_->Value() + 1);
    CellGotFocus(column, row);
  }
}

void TestDataEditor::PointsGotFocus(int index) {
  ui::SetForeColor(points_[index], kFocusText);
  // A header field has no current point, so Delete and Insert are switched off while editing, as
  // they are for the scroll bar.
  if (delAction_ == DelAction::kDelete) {
    ui::DisableControl(*Button("cmd_CLO_Del"));
    ui::DisableControl(*Button("cmd_CLO_open"));
  }
}

// Covers the count, modulus and yield fields of the ring: Up from the count and Down from the
// yield strength both lead to the name.
void TestDataEditor::PointsKeyDown(int index, int key) {
  if (key == ui::kKeyUp) {
    if (index == 0) {
      name_->setFocus();
    } else {
      points_[index - 1]->setFocus();
    }
  } else if (key == ui::kKeyDown) {
    if (index == 2) {
      name_->setFocus();
    } else {
      points_[index + 1]->setFocus();
    }
  }
}

void TestDataEditor::PointsLostFocus(int index) {
  FatigueTestData& data = state_.testData;
  const rt::TypedNumber read = rt::ReadTypedNumber(points_[index]->Text());
  const double typed = read.value;
  // A text without a number, or a number beyond single precision, is refused.
  if (!read.ok() || !(std::fabs(typed) <= 3.4e38)) {
    ShowWindow();
    prompter_.Ask({kDataIncorrect, labels_[index + 1]->Caption(), rt::Buttons::Ok,
                   rt::Icon::Critical, 1});
    return;
  }
  // Modulus and yield strength follow the stress rule: divided by the display factor here and
  // multiplied by it in LayOutScreenView.
  if (index == 1) data.youngsModulus = static_cast<float>(typed / state_.display.stressFactor);
  if (index == 2) data.yieldStrength = static_cast<float>(typed / state_.display.stressFactor);
  // The count has rules of its own and may ask the user, so it is handled apart.
  if (index == 0) CountLostFocus();
  ui::SetForeColor(points_[index], platform::draw::kBlack);
  // The grid is refilled only once both material values are positive.
  if (data.youngsModulus > 0 && data.yieldStrength > 0) RefreshTestDataGrid();
  state_.materialDatabase.changed = 1;
}

// A count at or above the present one is accepted up to 51, a lower one of at least 2 after a
// question, and the rest is turned down with the old count put back.
void TestDataEditor::CountLostFocus() {
  FatigueTestData& data = state_.testData;
  // Reached after PointsLostFocus passed the text.
  const double v = rt::ReadTypedNumber(points_[0]->Text()).value;
  const int n = PointCount(data);
  // A count typed with a fraction is taken to the nearest whole number.
  const int whole = Whole(v);
  // With 7 points a typed 10 adds three rows, and a typed 7 leaves the number as it is.
  if (whole < 52 && whole >= n) {
    data.count = static_cast<float>(whole);
    SetScrollMaximum();
    RefreshTestDataGrid();
    // Rows added by a higher count are still to be filled, so OK waits for EnableTestDataOk.
    ui::DisableControl(*Button("cmd_CLO_OK"));
    return;
  }
  if (whole >= 52) {
    Message("Max. number of data points is 51!", "Number of Data Points", rt::Icon::Information);
    points_[0]->SetText(std::to_string(n));
    return;
  }
  // With 7 points a typed 4 asks to delete the last 3. After No the field returns to 7, because
  // the text is taken from the data and not from the entry.
  if (whole >= 2) {
    ShowWindow();
    prompter_.Beep();
    const std::string dropped = rt::Str(n - whole);
    if (prompter_.Ask({"Delete the last " + dropped + " data points?", "Number of Data Points",
                       rt::Buttons::YesNo, rt::Icon::Question, 1}) == rt::Answer::Yes) {
      data.count = static_cast<float>(whole);
    }
    points_[0]->SetText(std::to_string(PointCount(data)));
    SetScrollMaximum();
    RefreshTestDataGrid();
  } else {
    Message("Min. number of data points is 2!", "Number of Data Points", rt::Icon::Information);
    points_[0]->SetText(std::to_string(n));
  }
  const int count = PointCount(data);
  // Continues in the last shown row that holds a point: row 6 for 7 points, row 9 for ten or more.
  Cell(kStrain, count > 9 ? 9 : (count > 0 ? count - 1 : 0))->setFocus();
}

// ---- The view ----------------------------------------------------------------------------------

void TestDataEditor::DrawView() { DrawView(*picture_); }

void TestDataEditor::DrawView(platform::draw::DrawTarget& target) {
  // One routine draws to the picture on the screen and to other targets such as pages; the address
  // of the target decides between the two layouts.
  FatigueTestData& data = state_.testData;
  const shell::DisplaySettings& display = state_.display;
  const bool screen = &target == picture_;
  ShowTestDataWindow();

  // Every pen, font and fill setting is put back to a known value, so the result does not depend
  // on what was drawn on the target before.
  target.SetFontName("Arial");
  target.SetForeColor(platform::draw::kBlack);
  target.SetFontBold(false);
  target.SetFontItalic(false);
  target.SetDrawWidth(1);
  target.SetDrawStyle(platform::draw::DrawStyle::Solid);
  target.SetFillStyle(platform::draw::FillStyle::Transparent);

  TestDataChartLayout layout;
  ChartBox box;
  const float sf = display.stressFactor;
  // Both branches fill the font base and the chart's frame colour before anything below uses them.
  if (screen) {
    LayOutScreenView(target, layout);
  } else {
    // Pages and the hidden picture: frame box, caption and point table.
    const TestDataPageGeometry g = PageGeometryFor(target, data.chartChoice, display.fontFactor);
    layout.fontBase = g.fontBase;
    layout.curveWidth = g.curveWidth;
    layout.frameColour = platform::draw::kBlack;
    box = g.box;
    DrawTestDataPageFrame(target, data, g, ChartUnits{sf, display.stressUnit,
                          display.stressLabel}, kViewCaption);
  }
  DrawGridHeader(screen, layout.fontBase);
  scroll_->show();

  // An empty set still gets its window, header fields and grid headings, but no charts.
  if (PointCount(data) == 0) return;
  // The scales used for the charts are kept in chart_, where MouseMove needs them to find the
  // point under the pointer.
  const bool validCyclic = DrawTestDataCharts(target, data, layout, ChartUnits{sf,
                                              display.stressUnit, display.stressLabel},
                                              chart_, box, window_.DisplayItemTicked(0),
                                              window_.DisplayItemTicked(1));
  // A valid cyclic curve turns the button from Fit into OK, so callers that want another state set
  // their captions after the drawing.
  if (validCyclic) {
    SetOkAction(OkAction::kOkCurveDrawn);
    window_.EnableCommand(ShowCommand::kPrintScreen, true);
  }
  // Other targets stop here: the grid, the OK button and the message about an unsound fit concern
  // the screen alone.
  if (!screen) return;
  ShowShownRows();
}

// The secondary window for the test-data view: its other pages hidden (the readouts the Monte
// Carlo results page puts on the shared diagram go with that page), its menus and colours.
void TestDataEditor::ShowTestDataWindow() {
  // The page is chosen first, and the commands and colours are then set for it.
  window_.ShowPage(requests::ShowWindowPage::kTestData);
  window_.EnableCommand(ShowCommand::kPrintScreen, true);
  window_.EnableCommand(ShowCommand::kPrintSummary, false);
  window_.ShowResultsFileCommands(false);
  window_.SetPrintMenuCaption("&Print");
  window_.EnableCommand(ShowCommand::kPrintScreenToPrinter, true);
  // The same number under which the constructor and BuildPopupMenu registered this view's drawing
  // and mouse handlers.
  state_.ui.secondaryMode = 4;
  if (QWidget* client = showWindow_.centralWidget()) ui::SetBackColor(client, kSecondaryBack);
  // The header fields are text boxes in the window colour, as the grid's cells: the window's
  // brown would leave the red text of the field with the focus unreadable.
  ui::SetBackColor(name_, platform::draw::kWhite);
  for (int i = 0; i < 3; ++i) ui::SetBackColor(points_[i], platform::draw::kWhite);
  if (main_ != nullptr) showWindow_.resize(main_->size());
}

// On the screen: the chart frame and the point panel placed in the window, the header fields
// filled, the grid emptied, and the picture scaled; `layout` takes the screen's font base.
void TestDataEditor::LayOutScreenView(platform::draw::DrawTarget& target,
                                      TestDataChartLayout& layout) {
  FatigueTestData& data = state_.testData;
  const shell::DisplaySettings& display = state_.display;
  const float sf = display.stressFactor;
  target.Cls();
  target.SetFillStyle(platform::draw::FillStyle::Solid);
  target.SetFillColor(platform::draw::kWhite);
  QWidget* client = showWindow_.centralWidget();
  // The layout works in twips while Qt reports pixels, so the size is converted before the places
  // are computed.
  const double innerW = ui::PixelsToTwips(client->width());
  const double innerH = ui::PixelsToTwips(client->height());
  // Choices 0 and 1 show a pair of charts; the others enlarge a single one.
  const bool overview = data.chartChoice == 0 || data.chartChoice == 1;
  const layout::TestDataViewPlaces places = layout::TestDataViewPlacesFor(
      innerW, innerH, overview, display.fontFactor, display.verticalFactor);
  ui::ApplyGeometry(chartFrame_, places.chartFrame);
  const double fh = places.chart.height;
  const double fw = places.chart.width;
  // MouseDown compares this title to tell whether the shared chart frame is showing test data.
  static_cast<ui::Frame*>(chartFrame_)->SetCaption(kViewCaption);
  chartFrame_->show();
  picture_->show();
  ui::ApplyGeometry(frame_, places.panelFrame);
  frame_->show();
  ui::ApplyGeometry(picture_, places.chart);
  // The picture takes on its new size before it is cleared and, further down, scaled.
  picture_->SyncToWidgetSize();
  picture_->Cls();
  header_->show();
  name_->SetText(data.baseName);
  points_[0]->SetText(rt::NumberText(data.count));
  // Stored values are multiplied by the stress factor for display, the reverse of what
  // PointsLostFocus does.
  points_[1]->SetText(rt::Format(data.youngsModulus * sf, "######0"));
  points_[2]->SetText(rt::Format(data.yieldStrength * sf, "###0.# "));
  labels_[2]->SetCaption("Young's Modulus " + display.stressLabel + ":");
  labels_[3]->SetCaption("Yield Strength " + display.stressLabel + ":");
  const double panelW = ui::Width(frame_);
  for (const char* b : {"cmd_CLO_open", "cmd_CLO_OK"}) {
    ui::SetLeft(Button(b), layout::TestDataLeftButtonsLeft(panelW, display.horizontalFactor));
  }
  for (const char* b : {"cmd_CLO_canc", "cmd_CLO_Del"}) {
    ui::SetLeft(Button(b), layout::TestDataRightButtonsLeft(panelW, display.horizontalFactor));
  }
  window_.ShowCommand(ShowCommand::kPrintScreenToPrinter, true);
  window_.ShowCommand(ShowCommand::kPrintSummary, false);
  window_.ShowCommand(ShowCommand::kBack, true);
  const int n = PointCount(data);
  // All rows are emptied and enabled first, and the unused ones are then disabled; ShowShownRows
  // fills in the points after the charts are drawn.
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < 3; ++c) {
      ui::TextBox* cell = Cell(c, r);
      cell->show();
      cell->SetText("");
      ui::EnableControl(*cell);
      ui::SetBackColor(cell, platform::draw::kWhite);
    }
    ui::SetLeft(rowLabels_[r], layout::TestDataPointNumberLeft(display.fontFactor));
  }
  // Counts the points from the first shown one to the end: 25 points from row 16 give 10, which
  // disables nothing, and an empty set gives 0, which disables all rows.
  DisableRowsFrom(n - data.firstShownRow + 1);
  // Puts the origin at the lower left, with y growing upwards.
  target.Scale(0, fh, fw, 0);
  layout.fontBase = display.fontFactor;
  layout.curveWidth = 2;
  layout.frameColour = Rgb(128, 128, 128);
}

// The headings of the point grid's columns.
void TestDataEditor::DrawGridHeader(bool screen, double fontBase) {
  const shell::DisplaySettings& display = state_.display;
  if (screen) {
    header_->SyncToWidgetSize();
    header_->Scale(0, ui::Height(header_), ui::Width(header_), 0);
  }
  header_->SetFontSize(8 * fontBase);
  header_->SetFontName("Microsoft Sans Serif");
  header_->Cls();
  // The font is set before this measurement, because the width of a zero serves as the unit for
  // the tab stops.
  const double column = header_->TextWidth("0");
  const std::string parts[] = {"No", "EpsT   ", "Sig " + display.stressLabel + "  ",
                               "2N [rev]  "};
  const int tabs[] = {1, 11, 23, 39};
  for (int k = 0; k < 4; ++k) {
    // Tab stops count from 1, so the stop at 1 stands at 50 and the one at 11 stands ten
    // characters further on.
    double x = 50 + column * (tabs[k] - 1);
    // On the screen the headings of the three value columns stand over their own columns,
    // however the scaled layout has placed them (tab stops in characters drift from them on
    // small screens): a character in from the column's left edge.
    if (screen && k > 0) {
      const QWidget* under = cells_[k - 1][0];
      // Both positions are taken relative to frame_, so their difference is the column's place
      // inside the header, which is then converted to the header's own units.
      x = header_->FromDeviceX(under->mapTo(frame_, QPoint(0, 0)).x() -
                               header_->mapTo(frame_, QPoint(0, 0)).x()) +
          column;
    }
    header_->MoveTo(x, 300);
    header_->Print(parts[k], k == 3);
  }
}

// The points from the first shown row in the grid, and OK enabled when the fit is sound.
void TestDataEditor::ShowShownRows() {
  const FatigueTestData& data = state_.testData;
  const float sf = state_.display.stressFactor;
  const int n = PointCount(data);
  // Stops at the tenth row or the last point: from row 15 of 25 points it ends at 24, and from row
  // 16 at 25.
  const int last = data.firstShownRow + 10 > n ? n : data.firstShownRow + 9;
  for (int i = data.firstShownRow; i <= last; ++i) {
    const int r = i - data.firstShownRow;
    rowLabels_[r]->SetCaption(std::to_string(i));
    Cell(kStrain, r)->SetText(rt::Format(data.strain[i], kStrainMask));
    Cell(kStress, r)->SetText(rt::Format(data.stress[i] * sf, kStressMask));
    Cell(kLife, r)->SetText(rt::Format(data.life[i], kLifeMask));
  }
  // Runs on every screen drawing of a set with points, so an unsound fit is reported each time the
  // view is redrawn.
  if (data.fittedC < 0 && data.fittedB < 0 && data.fittedN > 0) {
    ui::EnableControl(*Button("cmd_CLO_OK"));
  } else {
    Message(kDataIncorrect, "Fatigue test data", rt::Icon::Critical);
  }
}

// ---- Chart interaction -------------------------------------------------------------------------

void TestDataEditor::MouseMove(double x, double y) {
  FatigueTestData& data = state_.testData;
  // There is nothing to point at without a first strain, and a validationState above zero keeps
  // the pointer silent.
  if (!EditorVisible() || data.strain[1] == 0 || data.validationState > 0) return;
  const bool showTips = state_.display.tipTextChoice == 0;
  // Pointer and tip are reset before the area tests, so that leaving a point also removes its text
  // when one of the early returns is taken.
  ui::SetMousePointer(picture_, ui::MousePointer::Default);
  ui::SetToolTipText(picture_, showTips ? kRightClickHint : "");
  const std::int16_t choice = data.chartChoice;
  // A pair uses two bands of y, 0 to 145 and -190 to -45, each 145 high; a single chart uses -160
  // to 285.
  const double w0 = choice < 2 ? 0 : -160;
  const double t = choice < 2 ? 145 : 285;
  // Zero stands for no point, so a click that follows a miss does not act on the point hovered
  // before.
  chart_.hoveredPoint = 0;
  // The plot area starts at x = 80, the offset subtracted again when distances are measured.
  if (!(x > 80 && x < 750)) return;

  enum class Series { kElastic, kPlastic, kTotal, kCurve, kStressPlastic };
  double w = w0;
  Series series;
  const char* hint = kLeftClickHint;
  const std::int64_t colour = picture_->Point(x, y);
  // The family on show is the family the view draws: fatigue while "Display Fatigue Curves" is
  // ticked and the chart choice is not 1 (the cyclic pair), cyclic otherwise. Where no item is
  // ticked yet (a set typed in or read from a file) the view shows the fatigue pair, and the
  // pointer follows the view there too.
  const ChartPieces pieces =
      ChooseChartPieces(choice, window_.DisplayItemTicked(0), window_.DisplayItemTicked(1));
  const bool fatigueFamily = pieces == ChartPieces::kFatiguePair ||
                             pieces == ChartPieces::kElasticPlasticAlone ||
                             pieces == ChartPieces::kTotalAlone;
  // Elastic and plastic points share this chart, so the pixel's colour separates them. Any other
  // colour counts as plastic for now and is sorted out by the hit test below.
  if (fatigueFamily && y > w0 && y < t && (choice == 0 || choice == 2)) {
    series = (colour == kElasticIncluded || colour == kElasticOmitted) ? Series::kElastic
                                                                        : Series::kPlastic;
  } else if (fatigueFamily && ((y > -190 && y < -45 && choice == 0) ||
                               (y > w0 && y < t && choice == 3))) {
    series = Series::kTotal;
    // The base of the band the pointer is in. At y = -100 with choice 0 the height within the
    // chart is -100 + 190 = 90.
    w = choice == 0 ? -190 : -160;
    hint = kRightClickHint;
  } else if (!fatigueFamily && y > w0 && y < t && (choice == 1 || choice == 2)) {
    series = Series::kCurve;
  } else if (!fatigueFamily && ((y > -190 && y < -45 && choice == 1) ||
                                (y > w0 && y < t && choice == 3))) {
    series = Series::kStressPlastic;
    w = choice == 1 ? -190 : -160;
  } else {
    return;
  }
  bool hit = false;
  // The pixel must have one of the marker colours of its series; over the background or the axes
  // only the hint is shown.
  switch (series) {
    case Series::kElastic:
    case Series::kPlastic:
      hit = colour == kElasticIncluded || colour == kElasticOmitted ||
            colour == kPlasticIncluded || colour == kPlasticOmitted;
      break;
    case Series::kTotal:
      hit = colour == Rgb(0, 0, 255) || colour == Rgb(192, 192, 255) ||
            colour == Rgb(255, 192, 255) || colour == Rgb(192, 255, 255);
      break;
    case Series::kCurve:
    case Series::kStressPlastic:
      hit = colour == kCyclicIncluded || colour == kCyclicOmitted;
      break;
  }
  if (!hit) {
    ui::SetToolTipText(picture_, showTips ? hint : "");
    ui::SetMousePointer(picture_, ui::MousePointer::Default);
    return;
  }
  const float sf = state_.display.stressFactor;
  // Gives the place of a point in the chart's own units, using the scales saved by the last
  // drawing. These formulas must match the drawing, or the wrong point is named.
  const auto position = [&](int i, double& px, double& py) {
    const double lx = (std::log10(static_cast<double>(data.life[i])) - chart_.lifeLowDecade) *
                      chart_.lifeDecadeWidth;
    switch (series) {
      case Series::kElastic:
        px = lx;
        py = (std::log10(data.elasticStrain[i]) - chart_.elPlLowDecade) * chart_.elPlDecadeHeight;
        break;
      case Series::kPlastic:
        px = lx;
        py = (std::log10(data.plasticStrain[i]) - chart_.elPlLowDecade) * chart_.elPlDecadeHeight;
        break;
      case Series::kTotal:
        px = lx;
        py = (std::log10(data.strain[i]) - chart_.totalLowDecade) * chart_.totalDecadeHeight;
        break;
      case Series::kCurve:
        px = chart_.curveStrainScale * 10000 * data.strain[i];
        // The display factor is included because the chart's axis is in the display's stress unit.
        py = chart_.curveStressScale * sf * data.stress[i];
        break;
      case Series::kStressPlastic:
        px = (std::log10(data.plasticStrain[i]) - chart_.plasticDecadeMin) * chart_.plasticScale;
        py = (std::log10(sf * data.stress[i]) - chart_.stressDecadeMin) * chart_.stressLogScale;
        break;
    }
  };
  int best = 1;
  // The largest area is 670 wide and 445 high, with a diagonal of about 804, so every point inside
  // the plot lies closer than this start value.
  double bestDistance = 1000;
  double bestHeight = 0;
  for (int i = 1, n = PointCount(data); i <= n; ++i) {
    double px = 0, py = 0;
    position(i, px, py);
    // The logarithm of a zero strain gives an infinite distance and that of a negative one no
    // number at all, so such points do not win the comparison.
    const double d = std::sqrt(std::pow((x - 80) - px, 2) + std::pow((y - w) - py, 2));
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
      bestHeight = py;
    } else if (d == bestDistance && std::fabs((y - w) - py) < std::fabs((y - w) - bestHeight)) {
      best = i;
    }
  }
  ui::SetMousePointer(picture_, ui::MousePointer::Cross);
  // The total strain chart leaves hoveredPoint at 0, since a total strain point combines two flags
  // and its hint names the right click instead.
  if (series != Series::kTotal) chart_.hoveredPoint = static_cast<std::int16_t>(best);
  const int i = best;
  std::string suffix;
  std::string text = "Data #" + std::to_string(i);
  const std::string life = ", N = " + rt::Format(data.life[i], "0.000E+## ");
  switch (series) {
    case Series::kElastic:
      suffix = data.useElastic[i] == 0 ? " (omitted)" : "";
      text += suffix + ": EpsE = " + rt::Format(data.elasticStrain[i], "0.00E+## ") + life;
      break;
    case Series::kPlastic:
      suffix = data.usePlastic[i] == 0 ? " (omitted)" : "";
      text += suffix + ": EpsP = " + rt::Format(data.plasticStrain[i], "0.00E+## ") + life;
      break;
    case Series::kTotal:
      // A total strain point counts as omitted only when both of its parts are; with one part out,
      // the text says which.
      suffix = data.useElastic[i] == 0 && data.usePlastic[i] == 0 ? " (omitted)"
               : data.useElastic[i] == 0                          ? " (EpsE omitted)"
               : data.usePlastic[i] == 0                          ? " (EpsP omitted)"
                                                                  : "";
      text += suffix + ": EpsT = " + rt::Format(data.strain[i], "0.00E+## ") + life;
      break;
    case Series::kCurve:
      suffix = data.useCyclic[i] == 0 ? " (omitted)" : "";
      text += suffix + ": EpsT = " + rt::Format(data.strain[i], "0.00E+## ") + ", Sig = " +
              rt::Format(data.stress[i], "####.00 ");
      break;
    case Series::kStressPlastic:
      suffix = data.useCyclic[i] == 0 ? " (omitted)" : "";
      text += suffix + ": EpsP = " + rt::Format(data.plasticStrain[i], "0.00E+## ") +
              ", Sig = " + rt::Format(data.stress[i], "####.00 ");
      break;
  }
  // The point's values are shown whatever the tip setting is; that setting governs only the hints.
  ui::SetToolTipText(picture_, text);
}

void TestDataEditor::MouseDown(int button, double x, double y) {
  const bool testDataView =
      static_cast<ui::Frame*>(chartFrame_)->title().toStdString() == kViewCaption;
  if (!testDataView) return;  // the results page handles its own clicks
  FatigueTestData& data = state_.testData;
  if (button == 1) {
    // Uses the point found by the last mouse move together with the colour under the click, and
    // when no flag was changed there is nothing to redraw.
    if (!ToggleIncludeFlagAtClick(data, chart_.hoveredPoint, picture_->Point(x, y))) return;
    DrawView();
    // Set after DrawView, which may itself have changed the OK button, so that the refit has the
    // last word on the button state.
    SetCaptions(!RefitGivesBrowseState(data));
  } else if (button == 2) {
    window_.ShowDisplayPopupWithZooms(data.chartChoice);
  }
}

// Picks the curve family. The ticks change before the drawing because DrawView reads them to
// choose the charts.
void TestDataEditor::ChooseDisplay(int index) {
  state_.testData.chartChoice = static_cast<std::int16_t>(index);
  for (int i = 0; i < 3; ++i) {
    window_.TickDisplayItem(i, i == index);
  }
  DrawView();
}

void TestDataEditor::ChooseZoom(int index) {
  // Zoom item 0 becomes choice 2 and item 1 choice 3. The ticks are left alone, so the enlarged
  // chart comes from the family already on show.
  state_.testData.chartChoice = static_cast<std::int16_t>(index + 2);
  DrawView();
}

}  // namespace tiven::testdata
