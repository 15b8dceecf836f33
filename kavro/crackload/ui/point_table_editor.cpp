/*
 * Runs the page on which a table of co-ordinate and stress rows is browsed, edited, saved and
 * chosen for the calculation. Rows enter an editing buffer in the shared state from a file or a
 * stored set, appear in ten cells multiplied by the display scales, and are divided by them again
 * when a cell is accepted. Select copies the buffer into the stored set of the chosen kind. The
 * chosen file action leads into the browse or edit set-up, and the button set then decides what
 * the four buttons do. Each plot leaves a mapping that later markers and captions draw with, so a
 * plot must come before them.
 */
#include "kavro/crackload/ui/point_table_editor.h"

#include <QMainWindow>
#include <QLayout>
#include <QWidget>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "kavro/geometry/arrows.h"
#include "kavro/layout/point_table_editor_layout.h"
#include "kavro/layout/show_window_places.h"
#include "kavro/shell/problem_commit.h"
#include "kavro/records/secondary_window_mode.h"
#include "kavro/state.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/picture_box.h"
#include "platform/draw/target_print_line.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/events.h"
#include "platform/ui/layout_binder.h"
#include "platform/ui/twips.h"

namespace kavro::crackload {

namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace draw = platform::draw;

namespace {

// Answers every message with OK and shows nothing: a page laid out again for a new window size
// does not repeat what its first drawing reported.
class QuietPrompter : public rt::Prompter {
 public:
  rt::Answer Ask(const rt::Question&) override { return rt::Answer::Ok; }
  void Sound() override {}
};

constexpr draw::Color kEditingText = 4095;  // red 255, green 15, blue 0
// Colours hold red in the lowest byte and blue in the third, so 0xFF0000 is blue and 255 is red.
constexpr draw::Color kMarkerBlue = 0xFF0000;
constexpr draw::Color kPointRed = 255;
constexpr draw::Color kButtonFace = 0x8000000F;
constexpr char kCountTitle[] = "Number of Data Points";
// The masks show at least one decimal and at most five for a co-ordinate and four for a stress, so
// a cell may show fewer digits than the buffer holds.
constexpr char kXGridMask[] = "###0.0####";
constexpr char kSGridMask[] = "###0.0###";
constexpr char kXCellMask[] = "###0.0######";  // a co-ordinate just typed shows seven decimals

// The classic window colour 808080 (decimal) of the editor page.
constexpr draw::Color kPageBackColour = 808080;

// A co-ordinate cell reads its whole text as one number (blanks at either end allowed);
// nothing when the text is not one number in the double range.
std::optional<double> WholeNumber(const std::string& text) {
  return rt::TypedValue(text, rt::NumberForm::kWhole);
}

// Accepted values are narrowed to float, and converting a double outside the float range is
// undefined. This test therefore comes before the narrowing, and it also turns away infinities and
// NaN.
bool FitsSingle(double v) {
  return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}

}  // namespace

// The secondary window is the QObject parent, so the editor is destroyed with it. The other
// arguments are kept as references or a pointer and must outlive the editor. A null main window is
// accepted, and the steps that need one are then skipped.
PointTableEditor::PointTableEditor(State& state, requests::SecondaryWindowViews& show,
                                   QWidget* mainWindow, rt::Prompter& prompter,
                                   PointTableEditorHost& host,
                                   requests::PointTableServices& services)
    : QObject(&show.Window()),
      state_(state),
      show_(show),
      mainWindow_(mainWindow),
      prompter_(prompter),
      host_(host),
      services_(services) {
  BuildControls();
}

// The kind and the file action are asked of the services on each call and not kept here, so a
// SelectFileAction made by a button handler already counts in the call that follows it.
PointTableType PointTableEditor::Type() const {
  return services_.ChosenTableType();
}

FileAction PointTableEditor::Action() const {
  return services_.ChosenFileAction();
}

void PointTableEditor::SetRelativeCoordinate(const std::string& suffix) {
  coor_[1]->SetCaption("Relative  " + suffix);
}

// Creates the controls first, then applies the layout to them, and connects the events last. The
// Qt parents own the controls, so the editor keeps plain pointers to them and deletes none.
void PointTableEditor::BuildControls() {
  frmDiag_ = &show_.DiagramFrame();
  frmDiag2_ = &show_.EditorFrame();
  picDiag_ = &show_.DiagramPicture();
  QWidget* f = frmDiag2_;

  tabs_ = new ui::TabStrip(f, "TabStrip1");
  // Tab numbers count from 1 throughout the editor: 1 General, 2 Co-ordinate, 3 Stress.
  // ShowPointTableTab and the caption change of tab 3 rely on this order.
  tabs_->AddTab("General");
  tabs_->AddTab("Co-ordinate");
  tabs_->AddTab("Stress");
  // The three captions fit the narrow editing frame without scroll arrows.
  tabs_->setUsesScrollButtons(false);
  tabs_->setStyleSheet("QTabBar::tab { padding: 3px 5px; }");
  labels_.Add(0, new ui::TextBox(f))->SetText("Name:");
  labels_.Add(1, new ui::TextBox(f))->SetText("No of Points:");
  // The two labels are text boxes made to behave like labels: locked, without a frame, and out of
  // the focus chain so that the Tab key does not stop on them.
  for (const auto& [i, label] : labels_) {
    label->SetLocked(true);
    label->setFrame(false);
    label->setFocusPolicy(Qt::NoFocus);
  }
  name_ = new ui::TextBox(f, "txt_Name");
  points_ = new ui::TextBox(f, "txt_points");
  // The two pairs of options exclude each other only within their own pair.
  auto* coorGroup = new QWidget(f);
  coorGroup->setObjectName("grp_Coor");
  auto* strsGroup = new QWidget(f);
  strsGroup->setObjectName("grp_Strs");
  // Index 0 is the absolute option and index 1 the relative one. The click handlers store the
  // index itself as the mode, so this order must agree with the mode constants.
  for (int i = 0; i <= 1; ++i) {
    coor_.Add(i, new ui::OptionButton(coorGroup));
    strs_.Add(i, new ui::OptionButton(strsGroup));
  }
  picClo_ = new ui::PictureBox("pic_CLO", f);
  // The grid shows ten rows at a time. Cell i stands for table row topRow + i, and the arithmetic
  // on 9 and 10 further down depends on this number.
  for (int i = 0; i <= 9; ++i) {
    rowLabels_.Add(i, new ui::Label(f));
    cellsX_.Add(i, new ui::TextBox(f));
    cellsS_.Add(i, new ui::TextBox(f));
  }
  scroll_ = new ui::ScrollBar(Qt::Vertical, f, "scroll_CLO");
  scroll_->SetMax(100);
  scroll_->SetLargeChange(10);
  scroll_->SetSmallChange(1);
  insert_ = new ui::CommandButton(f, "cmd_CLO_Insert", "O&pen");
  del_ = new ui::CommandButton(f, "cmd_CLO_del", "&Edit");
  ok_ = new ui::CommandButton(f, "cmd_CLO_OK", "&Select");
  cancel_ = new ui::CommandButton(f, "cmd_CLO_canc", "&Cancel");

  rt::LayoutModel model;
  layout::AddPointTableEditorDesign(model);
  ui::ApplyLayout(f, model);
  ui::ApplyGeometry(coorGroup, layout::kPointTableOptionGroup);
  ui::ApplyGeometry(strsGroup, layout::kPointTableOptionGroup);
  // The options are children of their group widgets, so the places given here count from the
  // group's corner and not from the frame's.
  for (int i = 0; i <= 1; ++i) {
    ui::ApplyGeometry(coor_[i], layout::PointTableOptionPlace(i));
    ui::ApplyGeometry(strs_[i], layout::PointTableOptionPlace(i));
  }
  picClo_->SetBorder(ui::PictureBox::Border::None);

  // Events.
  insert_->Click = [this] { InsertClick(); };
  del_->Click = [this] { DeleteClick(); };
  ok_->Click = [this] { OkClick(); };
  cancel_->Click = [this] { CancelClick(); };
  tabs_->Click = [this] {
    InsertDeleteGuard();
    // The tab is remembered because each screen drawing shows the tab in editTab again. Without
    // this line an accepted cell value would throw the user back to an earlier tab.
    state_.tables.editTab = static_cast<std::int16_t>(tabs_->SelectedIndex());
    ShowPointTableTab(state_.tables.editTab);
  };
  // CellKeyDown changes just the scroll value. The cell texts and topRow follow through
  // RowRefresh, which this handler calls.
  scroll_->Change = [this] { RowRefresh(); };
  scroll_->Scroll = [this] { RowRefresh(); };
  scroll_->GotFocus = [this] { InsertDeleteGuard(); };
  picClo_->SetMouseDownHandler([this](const ui::PictureMouseEvent&) { InsertDeleteGuard(); });
  // The plot picture belongs to the secondary window, whose results pages own its MouseDown
  // (the view pop-up): the editor takes the picture's click (a left button released) beside it.
  connect(picDiag_, &ui::PictureBox::mouseUp, this, [this](int button, int, double, double) {
    if (button == 1 && frmDiag2_->isVisible()) InsertDeleteGuard();
  });
  name_->GotFocus = [this] {
    if (BrowseState()) return;
    InsertDeleteGuard();
    ui::SetForeColor(name_, kEditingText);
  };
  name_->LostFocus = [this] { NameLostFocus(); };
  points_->GotFocus = [this] {
    if (BrowseState()) return;
    InsertDeleteGuard();
    ui::SetForeColor(points_, kEditingText);
  };
  points_->LostFocus = [this] { CountLostFocus(); };
  // Setting an option from code also reaches these handlers. Code that does so raises drawingPage_
  // first, and the click then counts as the page's own and does not mark the table as changed.
  coor_.Connect(&ui::OptionButton::Click, [this](int i) { CoordinateModeClick(i, !drawingPage_); });
  strs_.Connect(&ui::OptionButton::Click, [this](int i) { StressModeClick(i, !drawingPage_); });
  // A cell passes through three steps: gaining the focus selects its row and draws it blue, the
  // validator tests the text without storing it, and losing the focus stores the value. The check
  // and the store are kept apart so that a refused text leaves the buffer as it was.
  for (int i = 0; i <= 9; ++i) {
    cellsX_[i]->GotFocus = [this, i] { CellGotFocus(i, true); };
    cellsS_[i]->GotFocus = [this, i] { CellGotFocus(i, false); };
    cellsX_[i]->KeyDown = [this, i](int key, int) { CellKeyDown(i, key, true); };
    cellsS_[i]->KeyDown = [this, i](int key, int) { CellKeyDown(i, key, false); };
    cellsX_[i]->SetValidator(&prompter_,
                             [this, i](const std::string&) { return CheckCoordinate(i); });
    cellsS_[i]->SetValidator(&prompter_,
                             [this, i](const std::string&) { return CheckValue(i); });
    cellsX_[i]->LostFocus = [this, i] { AcceptCoordinate(i); };
    cellsS_[i]->LostFocus = [this, i] { AcceptValue(i); };
  }
}

// ---- State and choices ---------------------------------------------------------------------

void PointTableEditor::DisableOpenAndEdit() {
  insert_->setEnabled(false);
  del_->setEnabled(false);
}

// This asks about the button set, while BrowseState asks about the file action. They are not
// opposites: after CloseEdit with unsaved changes the action is kSave, and both return false.
bool PointTableEditor::InEditState() const { return buttons_ == ButtonSet::kEdit; }

// Captions and meaning change together, since the click handlers branch on the stored set. The two
// browse sets differ in the last caption, Cancel before any editing and Exit after it, and
// CancelOrExit reads that difference. Enabling the buttons is left to the caller.
void PointTableEditor::SetButtons(ButtonSet set) {
  buttons_ = set;
  const bool edit = set == ButtonSet::kEdit;
  insert_->SetCaption(edit ? "&Insert" : "O&pen");
  del_->SetCaption(edit ? "&Delete" : "&Edit");
  ok_->SetCaption(edit ? "&New" : "&Select");
  cancel_->SetCaption(edit ? "&Close" : set == ButtonSet::kBrowse ? "&Cancel" : "E&xit");
}

bool PointTableEditor::BrowseState() const { return Action() == FileAction::kOpen; }

// Insert and Delete work on the selected point, so they are disabled when the focus goes anywhere
// but a cell, and CellGotFocus enables them again. Outside the edit state the same two buttons
// mean Open and Edit and are left alone.
void PointTableEditor::InsertDeleteGuard() {
  if (!InEditState()) return;
  ui::DisableControl(*insert_);
  ui::DisableControl(*del_);
}

std::string PointTableEditor::FrameCaption() const {
  // The flag is tested before the kind, so a SIF table keeps its own caption whatever kind is
  // chosen.
  if (state_.tables.kTableFlag == 1) return "SIF Distribution";
  return Type() == PointTableType::kResidual ? "Residual Stress" : "Crack Loading";
}

PlotInputs PointTableEditor::Inputs() const {
  PlotInputs in;
  in.lengthFactor = state_.display.lengthFactor;
  in.fontFactor = state_.display.fontFactor;
  in.loadingUnitBracketed = state_.loading.unitCaptionBracketed;
  in.loadingUnitFactor = state_.loading.displayFactor;
  in.nonLinearChosen = Type() == PointTableType::kNonLinear;
  in.residualChosen = Type() == PointTableType::kResidual;
  in.frameCaption = FrameCaption();
  return in;
}

// A SIF table raises both its own flag and the crack-loading flag, and AskToSave therefore tests
// the SIF flag first. The linear kind has no file and raises nothing.
void PointTableEditor::MarkChanged() {
  PointTable& t = state_.tables;
  if (Type() == PointTableType::kNonLinear) {
    t.loadUnsaved = 1;
    if (t.kTableFlag == 1) t.kTableUnsaved = 1;
  } else if (Type() == PointTableType::kResidual) {
    t.residUnsaved = 1;
  }
}

// ---- File manager ----------------------------------------------------------------------------

bool PointTableEditor::WritePointTable(const std::string& path) {
  const PointTableType type = services_.ChosenTableType();
  const char* title = type == PointTableType::kResidual ? "Residual Stress" : "Crack Loading";
  // Passing the chosen kind makes the writer take the stored set of that kind. SaveEditedTable
  // passes kLinear instead, to write the editing buffer.
  return crackload::WritePointTable(path, type, state_.tables, prompter_, title);
}

// Entry to the page for all file actions. Open reads a file into the buffer and ends in the browse
// state, Save writes without changing the page, and any other action loads the buffer and ends in
// the edit state. The linear kind returns early, as it has neither a file nor rows to edit.
void PointTableEditor::ManageCrackLoadingFile() {
  PointTable& t = state_.tables;
  ui::CommonDialog& dlg = show_.PrintDlg();
  const PointTableType type = Type();
  if (type == PointTableType::kNonLinear && t.kTableFlag == 1) {
    dlg.Filter = "KAVRO K-Table (*.sif)|*.sif";
  } else if (type == PointTableType::kNonLinear) {
    dlg.Filter = "KAVRO Crack Loading (*.clo)|*.clo";
  } else {
    dlg.Filter = "KAVRO Residual Stress (*.clo)|*.clo";
  }
  dlg.InitDir = state_.folders.dataFolder;
  if (type == PointTableType::kLinear) {
    if (Action() == FileAction::kOpen) {
      t.editorCoordinateMode = mode::kRelative;
      t.editorStressMode = mode::kRelative;
    }
    return;
  }
  // Cleared so that an empty name after the dialog means it was cancelled. A name left from an
  // earlier dialog would pass for a new choice.
  dlg.FileName.clear();

  if (Action() == FileAction::kOpen) {
    dlg.ShowOpen();
    if (dlg.FileName.empty()) {
      state_.folders.dataFolder = t.lastOpenFolder;
      return;
    }
    // The file is read into a copy: a file that cannot be read whole leaves the table being
    // edited as it was (the reader has said why), instead of showing the rows read before the
    // failure as if they were the file.
    PointTable read = t;
    if (!ReadPointTable(dlg.FileName, read, prompter_, FrameCaption())) return;
    if (read.editorCount == 0) return;
    // Only the name, the count and the rows are taken from the copy. The modes are set afterwards
    // by SetUpBrowseState.
    t.editorName = read.editorName;
    t.editorCount = read.editorCount;
    t.editorX = read.editorX;
    t.editorS = read.editorS;
    fileName_ = dlg.FileName;
    const std::size_t slash = fileName_.find_last_of('/');
    // The folder keeps its closing slash: "/data/a.clo" gives "/data/". A name without a slash
    // gives an empty folder.
    t.editFolder = slash == std::string::npos ? std::string() : fileName_.substr(0, slash + 1);
    t.lastOpenFolder = t.editFolder;
    SetUpBrowseState();
    return;
  }

  if (Action() == FileAction::kSave) {
    dlg.Flags = ui::kOverwritePrompt | ui::kHideReadOnly;
    dlg.ShowSave();
    if (!dlg.FileName.empty()) {
      // Data Services' Save writes the stored set of the chosen kind.
      if (crackload::WritePointTable(dlg.FileName, type, t, prompter_, FrameCaption())) {
        fileName_ = dlg.FileName;
      }
    }
    return;
  }

  // Edit.
  if (type == PointTableType::kResidual) {
    t.editorCoordinateMode = t.residualCoordinateMode;
    t.editorStressMode = t.residualStressMode;
  } else {
    t.editorCoordinateMode = t.crackLoadingCoordinateMode;
    t.editorStressMode = t.crackLoadingStressMode;
  }
  // When the flag is off, the rows already in the buffer are edited. The Edit button uses this to
  // go on with the table being browsed, and New to keep its two start rows. When it is on, the
  // buffer is filled again from the stored set.
  if (t.loadStoredSet) {
    if (type == PointTableType::kResidual) {
      // A residual set without points is first given a constant table, 1 at x = 0 and at x = 1. It
      // goes into the stored set, not just the buffer, because SetUpEditState tests the stored
      // count for at least two points.
      if (t.residualCount == 0) {
        t.residualX[1] = 0.0, t.residualS[1] = 1.0;
        t.residualX[2] = 1.0, t.residualS[2] = 1.0;
        t.residualCount = 2;
      }
      t.editorCount = t.residualCount;
      for (int i = 1; i <= t.residualCount; ++i) {
        t.editorX[i] = t.residualX[i];
        t.editorS[i] = t.residualS[i];
      }
      t.editorName = t.residualName;
    } else {
      t.editorCount = t.crackLoadingCount;
      for (int i = 1; i <= t.crackLoadingCount; ++i) {
        t.editorX[i] = t.crackLoadingX[i];
        t.editorS[i] = t.crackLoadingS[i];
      }
      t.editorName = t.crackLoadingName;
    }
  }
  SetUpEditState();
}

// The scroll value is the top row less 1, so 12 points give a maximum of 2 and the last page shows
// rows 3 to 12. With fewer than ten points the bar is held at 0.
void PointTableEditor::SetScrollMaximum() {
  const int max = state_.tables.editorCount - 10;
  if (max < 0) {
    scroll_->SetMax(0);
    scroll_->SetValue(0);
  } else {
    scroll_->SetMax(max);
  }
}

void PointTableEditor::SelectCoordinateOptionByRule(bool editRule) {
  PointTable& t = state_.tables;
  // The last co-ordinate is judged as displayed. With scale 1, a table ending at 0.8 is taken as
  // absolute when browsing, since 0.8 is not 1, but stays relative when editing, since 0.8 does
  // not exceed 1.
  const double last = t.editorX[t.editorCount] * t.xScale;
  // Browse: a table whose last x is not exactly 1 is taken as absolute; edit: one whose last
  // x exceeds 1.
  const bool absolute =
      t.editorCoordinateMode == mode::kAbsolute || (editRule ? last > 1 : last != 1);
  const int index = absolute ? 0 : 1;
  drawingPage_ = true;
  // Setting an option that is already on gives no click, so the handler is called directly in that
  // case. Otherwise the scale and heading of the previous table would remain.
  if (coor_[index]->Value()) {
    CoordinateModeClick(index, false);
  } else {
    coor_[index]->SetValue(true);
  }
  drawingPage_ = false;
}

void PointTableEditor::UpdateRelativeStressOption() {
  const PlotRange r = GetPointTableRange(state_.tables);
  const float s = state_.tables.sScale;
  // Both ends are tested because the range includes zero: a table of -1, -3 and -2 has maximum 0
  // and minimum -3. The limit of 20 is the one beyond which the plot turns a relative column
  // absolute.
  strs_[1]->setEnabled(std::fabs(r.max * s) <= 20 && std::fabs(r.min * s) <= 20);
}

// Shows a table just read from a file with the cells, name and count locked. The modes are set
// before the first drawing and the stress option after it, because the drawing can change the
// stress mode.
void PointTableEditor::SetUpBrowseState() {
  PointTable& t = state_.tables;
  show_.Window().setWindowState(Qt::WindowNoState);
  for (QWidget* w : {static_cast<QWidget*>(insert_), static_cast<QWidget*>(del_),
                     static_cast<QWidget*>(ok_), static_cast<QWidget*>(cancel_)}) {
    w->show();
  }
  ui::EnableControl(*insert_);
  ui::EnableControl(*del_);
  SetButtons(ButtonSet::kBrowse);
  for (int i = 0; i <= 9; ++i) {
    cellsX_[i]->SetLocked(true);
    cellsS_[i]->SetLocked(true);
  }
  name_->SetLocked(true);
  points_->SetLocked(true);
  state_.showMode.mode = 4;
  show_.Window().show();
  if (mainWindow_ != nullptr) mainWindow_->hide();
  // The top row and the scroll value must agree, top row = scroll value + 1, so both go back to
  // the start together.
  t.topRow = 1;
  scroll_->SetMax(t.editorCount - 10 < 0 ? 0 : t.editorCount - 10);
  scroll_->SetValue(0);
  t.editorStressMode = mode::kRelative;
  // Starting from relative lets the rule below decide by the last co-ordinate alone. An absolute
  // mode left from the previous table would settle the choice at once.
  t.editorCoordinateMode = mode::kRelative;
  SelectCoordinateOptionByRule(false);
  DrawPointTableEditor(*picDiag_);
  cancel_->setFocus();
  if (Type() == PointTableType::kNonLinear) {
    // A table just read has nothing to save, so the flags left by the previous table are dropped
    // and AskToSave stays silent.
    t.loadUnsaved = 0;
    t.kTableUnsaved = 0;
  } else if (Type() == PointTableType::kResidual) {
    t.residUnsaved = 0;
  }
  UpdateRelativeStressOption();
  drawingPage_ = true;
  // Read after the drawing on purpose: the plot turns a relative column with a value such as 25
  // into an absolute one, and the option must show the mode that results.
  const int s = t.editorStressMode == mode::kAbsolute ? 0 : 1;
  if (strs_[s]->Value()) {
    StressModeClick(s, false);
  } else {
    strs_[s]->SetValue(true);
  }
  drawingPage_ = false;
  if (tabs_->SelectedIndex() != 1) {
    tabs_->SetSelectedIndex(1);
  }
  t.editTab = 1;
  ShowPointTableTab(1);
  ui::DoEvents();
}

// Unlocks the cells, name and count and shows the buffer under the modes loaded by
// ManageCrackLoadingFile. Both options are settled before the drawing, so that the grid and the
// axes use the right scales and headings.
void PointTableEditor::SetUpEditState() {
  PointTable& t = state_.tables;
  show_.Window().setWindowState(Qt::WindowNoState);
  state_.showMode.mode = 4;
  SetScrollMaximum();
  scroll_->SetValue(0);
  for (QWidget* w : {static_cast<QWidget*>(insert_), static_cast<QWidget*>(del_),
                     static_cast<QWidget*>(ok_), static_cast<QWidget*>(cancel_)}) {
    w->show();
  }
  // No cell has been entered yet, so there is no point to insert at or delete. CellGotFocus
  // enables the two buttons.
  ui::DisableControl(*insert_);
  ui::DisableControl(*del_);
  SetButtons(ButtonSet::kEdit);
  for (int i = 0; i <= 9; ++i) {
    cellsX_[i]->SetLocked(false);
    cellsS_[i]->SetLocked(false);
  }
  name_->SetLocked(false);
  points_->SetLocked(false);
  show_.Window().show();
  if (mainWindow_ != nullptr) mainWindow_->hide();
  // The stored counts are tested here, not the buffer's. With fewer than two stored points of the
  // chosen kind the options are left as they are. The linear kind is not tested.
  const bool tooShort = (Type() == PointTableType::kResidual && t.residualCount < 2) ||
                        (Type() == PointTableType::kNonLinear && t.crackLoadingCount < 2);
  if (!tooShort) {
    SelectCoordinateOptionByRule(true);
    UpdateRelativeStressOption();
    drawingPage_ = true;
    const int s = t.editorStressMode == mode::kAbsolute ? 0 : 1;
    if (strs_[s]->Value()) {
      StressModeClick(s, false);
    } else {
      strs_[s]->SetValue(true);
    }
    drawingPage_ = false;
  }
  DrawPointTableEditor(*picDiag_);
}

// ---- Page ------------------------------------------------------------------------------------

void PointTableEditor::ShowPointTableTab(int tab) {
  PointTable& t = state_.tables;
  const bool general = tab == 1, coordinate = tab == 2, value = !general && !coordinate;
  for (int i = 0; i <= 1; ++i) {
    labels_[i]->setVisible(general);
    coor_[i]->setVisible(coordinate);
    strs_[i]->setVisible(value);
  }
  // Both option groups occupy the same place in the frame, so the group that is not wanted is
  // hidden along with its options.
  coor_[0]->parentWidget()->setVisible(coordinate);
  strs_[0]->parentWidget()->setVisible(value);
  name_->setVisible(general);
  points_->setVisible(general);
  // The option follows the stored mode. The flag tells the click handler that no user made the
  // change, and an option already on is left alone to avoid a needless click.
  drawingPage_ = true;
  if (coordinate) {
    const int i = t.editorCoordinateMode == mode::kAbsolute ? 0 : 1;
    if (!coor_[i]->Value()) coor_[i]->SetValue(true);
  } else if (value) {
    const int i = t.editorStressMode == mode::kAbsolute ? 0 : 1;
    if (!strs_[i]->Value()) strs_[i]->SetValue(true);
  }
  drawingPage_ = false;
}

void PointTableEditor::DrawHeadingStrip() {
  PointTable& t = state_.tables;
  picClo_->SetScaleMode(draw::ScaleMode::Twip);
  // The strip is scaled with y counted upward from its bottom edge, so the headings at y = 300
  // stand 300 units above that edge.
  picClo_->Scale(0, ui::PixelsToTwips(picClo_->height()), ui::PixelsToTwips(picClo_->width()), 0);
  picClo_->Cls();
  picClo_->SetFontName("MS Sans Serif");
  // The strip's font follows the screen like every control of the editor, so that the tab
  // columns, counted in its digit width, keep the headings inside the scaled strip.
  picClo_->SetFontSize(7 * state_.display.fontFactor);
  draw::TargetPrintLine line(*picClo_);
  picClo_->MoveTo(50, 300);
  line.Print("No");
  line.Tab(10);
  picClo_->SetCurrentY(300);
  line.Print(t.xHeading + "  ");
  line.Tab(24);
  picClo_->SetCurrentY(300);
  line.Print(t.sHeading + "  ");
  line.EndLine();
}

// Redraws the whole page from the buffer and is called after every change to it. A printer or
// bitmap target gets the page layout and returns early. The screen path lays out the controls,
// plots into the diagram picture and fills the grid.
void PointTableEditor::DrawPointTableEditor(draw::DrawTarget& target) {
  PointTable& t = state_.tables;
  const bool printer = target.Kind() == draw::TargetKind::PrinterPage;
  // The second printer target is recognised by its address and treated as a bitmap whatever kind
  // it reports.
  const bool bitmap = &target == static_cast<draw::DrawTarget*>(show_.Printer2()) ||
                      target.Kind() == draw::TargetKind::Bitmap;
  const bool screen = !printer && !bitmap;
  const std::string caption = FrameCaption();

  // Common start.
  ui::SetBackColor(&show_.Client(), kPageBackColour);
  if (mainWindow_ != nullptr) show_.Window().setGeometry(mainWindow_->geometry());
  // The table shown here can be saved from Data Services whatever was chosen there before.
  if (mainWindow_ != nullptr) services_.EnableTableSave();
  using Command = requests::ShowWindowCommand;
  show_.ApplyCommands({
      {Command::kOpenFile, false, {}, {}},
      {Command::kNumeric, false, {}, {}},
      {Command::kFileSeparator, false, {}, {}},
      {Command::kPrintMenu, {}, {}, "&Print"},
  });
  if (state_.geometry.category == 4) {
    tabs_->SetTabCaption(3, "Load");
  } else if (t.kTableFlag != 0 && Type() == PointTableType::kNonLinear) {
    tabs_->SetTabCaption(3, "SIF");
  } else {
    // Crack loading and also residual stress (a stress table like the crack loading).
    tabs_->SetTabCaption(3, "Stress");
  }
  show_.EnableCommand(Command::kPrintScreenToPrinter, true);

  if (!screen) {
    SetPlotPen(target);
    PlotInputs inputs = Inputs();
    inputs.kind = printer ? draw::TargetKind::PrinterPage : draw::TargetKind::Bitmap;
    DrawPointTablePage(target, t, inputs, prompter_, mapping_, [this] { DrawHeadingStrip(); });
    scroll_->show();
    // The span reaches from the zero line to the values, so a table of equal values such as 1 and
    // 1 still has span 1. It is 0 only when all values are 0, and such a table cannot be selected.
    ok_->setEnabled(GetPointTableRange(t).span != 0);
    return;
  }

  // The editor's frame and the plot; every other page's views put away.
  show_.ShowPage(requests::ShowWindowPage::kPointTable);
  frmDiag_->SetCaption(caption);
  const bool kTable = t.kTableFlag == 1;
  coor_[0]->SetCaption(kTable ? "Absolute,  a" : "Absolute,  x");
  coor_[1]->SetCaption(kTable ? "Relative,  a / W" : "Relative,  x / W");
  strs_[0]->SetCaption(kTable ? "Relative,  K / Sref" : "Absolute,  S");
  strs_[1]->SetCaption(kTable ? "Corr. Factor,  F(a / W)" : "Relative,  S / Sref");
  strs_[0]->setEnabled(!kTable);
  ShowPointTableTab(t.editTab);
  picClo_->show();
  name_->SetText(t.editorName);
  points_->SetText(rt::NumberText(t.editorCount));
  show_.ApplyCommands({{Command::kPrintSummary, false, {}, {}}, {Command::kBack, true, {}, {}}});
  for (int i = 0; i <= 9; ++i) {
    rowLabels_[i]->show();
    cellsX_[i]->show();
    cellsS_[i]->show();
    // The cells are emptied first because the fill at the end writes only rows that exist. A
    // shortened table would otherwise keep the old text in its last cells.
    cellsX_[i]->SetText("");
    cellsS_[i]->SetText("");
    // Rows past the end are greyed and disabled. With 4 points and top row 1, cells 0 to 3 are
    // open and cells 4 to 9 are closed.
    const bool beyond = t.topRow + i > t.editorCount;
    for (ui::TextBox* cell : {cellsX_[i], cellsS_[i]}) {
      cell->setEnabled(!beyond);
      ui::SetBackColor(cell, beyond ? kButtonFace : draw::kWhite);
    }
    ui::SetLeft(rowLabels_[i], layout::PointTableRowNumberLeft(state_.display.horizontalFactor));
  }
  // The client area follows the window's new size at once; the page is laid out over it now and
  // again whenever the window takes another size (the window system applies the size of a shown
  // window later). Only the first drawing reports a table of zeros.
  if (show_.Window().layout() != nullptr) show_.Window().layout()->activate();
  // The callback stays with the window and runs again at later size changes, so it captures the
  // editor and builds its quiet prompter on each call. It must not capture locals of this function
  // by reference.
  show_.SetReportingPageLayout(shell::show_mode::kPointTableEditor, [this](bool report) {
    QuietPrompter quiet;
    LayOutScreenPage(report ? prompter_ : quiet);
  });
  scroll_->show();

  // Grid fill.
  name_->SetText(t.editorName);
  int n = 9;
  // Limits the fill to rows that exist: 4 points from row 1 give n = 3 and rows 1 to 4, while 12
  // points from row 3 give n = 9 and rows 3 to 12. The cell index therefore stays within 0 to 9. A
  // top row beyond the end makes n negative and the loop does not run.
  if (t.topRow + 10 > t.editorCount) n = t.editorCount - t.topRow;
  for (int r = t.topRow; r <= t.topRow + n; ++r) {
    const int g = r - t.topRow;
    rowLabels_[g]->SetCaption(rt::NumberText(static_cast<std::int16_t>(r)));
    cellsX_[g]->SetText(rt::Format(t.xScale * t.editorX[r], kXGridMask));
    cellsS_[g]->SetText(rt::Format(t.sScale * t.editorS[r], kSGridMask));
  }
}

// Pen settings persist on a target between drawings. DrawMarker leaves the line width at 2, for
// example, so the pen is put back to its base state before each plot.
void PointTableEditor::SetPlotPen(draw::DrawTarget& target) {
  target.SetFontName("Arial");
  target.SetForeColor(draw::kBlack);
  target.SetFontBold(false);
  target.SetFontItalic(false);
  target.SetDrawWidth(1);
  target.SetDrawStyle(draw::DrawStyle::Solid);
  target.SetFillStyle(draw::FillStyle::Transparent);
}

// Places the frames, the picture and the buttons for the present window size and then plots. The
// places depend on one another: the frame's width decides where the picture and the editing frame
// go, and the editing frame's width decides where the buttons go.
void PointTableEditor::LayOutScreenPage(rt::Prompter& prompter) {
  PointTable& t = state_.tables;
  QWidget* client = show_.Window().centralWidget();
  const double innerW = ui::PixelsToTwips(client->width());
  const double innerH = ui::PixelsToTwips(client->height());
  const double fy = state_.display.verticalFactor;
  const double fx = state_.display.horizontalFactor;
  const rt::ControlGeometry framePlace = layout::DiagramFramePlace(innerW, innerH);
  ui::ApplyGeometry(frmDiag_, framePlace);
  ui::ApplyGeometry(picDiag_, layout::PointTablePlotPlace(innerW, innerH, ui::Width(frmDiag_),
                                                          state_.display.fontFactor, fy));
  // The picture takes over its new size before anything is drawn, since the plot scales itself to
  // the target and records that scale in the mapping.
  picDiag_->SyncToWidgetSize();
  ui::ApplyGeometry(frmDiag2_, layout::InputDataFramePlace(framePlace.width, innerW, innerH));
  // The buttons stand in two columns on either side of the frame's middle, Select and Open on the
  // left, Cancel and Edit on the right.
  const double half = ui::PixelsToTwips(frmDiag2_->width()) / 2;
  ui::SetLeft(ok_, layout::PointTableLeftButtonsLeft(half, fx));
  ui::SetLeft(insert_, layout::PointTableLeftButtonsLeft(half, fx));
  ui::SetLeft(cancel_, layout::PointTableRightButtonsLeft(half, fx));
  ui::SetLeft(del_, layout::PointTableRightButtonsLeft(half, fx));

  draw::DrawTarget& target = *picDiag_;
  SetPlotPen(target);
  target.SetBackColor(static_cast<draw::Color>(state_.display.diagramColour));
  target.Cls();
  target.SetFillStyle(draw::FillStyle::Solid);
  target.SetFillColor(draw::kWhite);
  // The call fills mapping_, which DrawMarker and PrintCaptions use until the next plot, and may
  // change modes, scales and headings in the table. It returns false for a table of zeros, which
  // then cannot be selected.
  const bool notAllZero =
      DrawPointTablePlot(target, t, Inputs(), prompter, mapping_, [this] { DrawHeadingStrip(); });
  ok_->setEnabled(notAllZero);
}

void PointTableEditor::RowRefresh() {
  PointTable& t = state_.tables;
  // A scroll value of 4 shows rows 5 to 14. The top row is stored at the end, so that the cell
  // handlers work on the rows now on show.
  const int a = scroll_->Value() + 1;
  for (int i = 0; i <= 9; ++i) {
    const int r = a + i;
    rowLabels_[i]->SetCaption(rt::NumberText(static_cast<std::int16_t>(r)));
    // A row number at or past the array size is still shown as a label, but no value is read for
    // it, which keeps the index inside the arrays.
    if (r >= kTableSize) continue;
    cellsX_[i]->SetText(rt::Format(t.xScale * t.editorX[r], kXGridMask));
    cellsS_[i]->SetText(rt::Format(t.sScale * t.editorS[r], kSGridMask));
  }
  t.topRow = static_cast<std::int16_t>(a);
}

// ---- Grid ------------------------------------------------------------------------------------

void PointTableEditor::DrawMarker(int row, draw::Color colour) {
  const PointTable& t = state_.tables;
  // The grid can ask for a row outside the table, because the row number is simply the top row
  // plus the cell index.
  if (row < 1 || row > t.editorCount) return;
  // With x0 = 50 and xf = 370, a co-ordinate of 0.5 lies at 235. With yf = 220, a value of 0.6
  // gives a stem 132 units long.
  const float X = mapping_.x0 + mapping_.xf * static_cast<float>(t.editorX[row]);
  const float h = mapping_.yf * static_cast<float>(t.editorS[row]);
  picDiag_->SetDrawWidth(2);
  picDiag_->Line(X, mapping_.y0, X, mapping_.y0 + h, colour);
  // A stem of 2 units or less is too short for a head and is drawn as a plain line. Otherwise the
  // sign of the value picks the head, which sits at the value end.
  if (std::fabs(h) > 2) {
    if (t.editorS[row] > 0) {
      geometry::DrawArrowDown(*picDiag_, X, mapping_.y0 + h, colour, 2);
    } else {
      geometry::DrawArrowUp(*picDiag_, X, mapping_.y0 + h, colour, 2);
    }
  }
}

void PointTableEditor::CellGotFocus(int i, bool xColumn) {
  if (BrowseState()) return;
  PointTable& t = state_.tables;
  // The limits keep the button handlers within range: inserting is offered up to 50 points, which
  // ends at 51, and deleting from 3 points on, which leaves at least 2.
  if (t.editorCount <= 50) ui::EnableControl(*insert_);
  if (t.editorCount > 2) ui::EnableControl(*del_);
  ui::SetForeColor(xColumn ? cellsX_[i] : cellsS_[i], kEditingText);
  // This is the row that Insert and Delete act on and that is repainted red when the cell is left
  // without a change.
  t.selectedPoint = static_cast<std::int16_t>(t.topRow + i);
  DrawMarker(t.selectedPoint, kMarkerBlue);
  // Entering a cell marks the table as changed, whether a value is then altered or not.
  MarkChanged();
}

// Inside the grid the arrow keys just move the focus, and the focus events test and store the
// cell. At the edge the focus stays in the same box while the table scrolls beneath it, so the
// cell is tested and stored here first, and a refused text stops the scrolling.
void PointTableEditor::CellKeyDown(int i, int key, bool xColumn) {
  auto& column = xColumn ? cellsX_ : cellsS_;
  const int n = state_.tables.editorCount;
  if (key == ui::kKeyUp) {
    if (i > 0) {
      column[i - 1]->setFocus();
      return;
    }
    if (!ValidateCell(i, xColumn)) return;
    if (scroll_->Value() > 0) scroll_->SetValue(scroll_->Value() - 1);
  } else if (key == ui::kKeyDown) {
    // The second condition keeps the focus off the disabled cells of a short table: with 4 points,
    // Down from cell 3 does not move to cell 4.
    if (i < 9 && i < n - 1) {
      column[i + 1]->setFocus();
      return;
    }
    if (!ValidateCell(i, xColumn)) return;
    if (scroll_->Value() < scroll_->Max()) scroll_->SetValue(scroll_->Value() + 1);
  } else {
    return;
  }
  // The box now stands for another row without having lost the focus, so the entry steps are
  // repeated to select that row and mark its stem.
  CellGotFocus(i, xColumn);
}

// Tests a stress cell without changing the buffer and returns nothing when the text is acceptable.
// The typed number is divided by the display scale first, so the limits apply to stored values.
// The relative limits are upper ones only, and a negative value is held back just by the float
// range.
std::optional<ui::Refusal> PointTableEditor::CheckValue(int i) {
  if (BrowseState()) return std::nullopt;
  PointTable& t = state_.tables;
  const int r = t.topRow + i;
  if (r < 1 || r > t.editorCount) return std::nullopt;
  // A stress cell reads its leading number; letters name no value, and refuse with the bare
  // message.
  const rt::TypedNumber read = rt::ReadTypedNumber(cellsS_[i]->Text());
  const double typed = read.value / t.sScale;
  const float v = static_cast<float>(typed);
  std::string why;
  // Text without a number sets only this flag and leaves the reason empty, which gives the bare
  // message. The limits below supply a reason, and a reason alone is enough to refuse.
  bool refused = !read.ok();
  if (read.fault == rt::TypedNumberFault::kOverflow || (read.ok() && !FitsSingle(typed))) {
    why = "The value is too large.";
  } else if (t.editorStressMode == mode::kRelative && t.kTableFlag == 0 && v > 50) {
    why = "Relative stress values must not exceed 50.";
  } else if (t.editorStressMode == mode::kRelative && t.kTableFlag == 1 && v > 100) {
    why = "Relative K values must not exceed 100.";
  }
  if (why.empty() && !refused) return std::nullopt;
  show_.Window().show();
  show_.Window().raise();
  const std::string text = why.empty() ? "Sorry, Data incorrect" : "Sorry, Data incorrect\r" + why;
  // The refusal carries the stored value in the grid's format along with the message.
  return ui::Refusal{rt::Question{text, FrameCaption(),
                                  rt::Buttons::Ok, rt::Icon::Critical, 1},
                     false, rt::Format(t.sScale * t.editorS[r], kSGridMask)};
}

void PointTableEditor::AcceptValue(int i) {
  if (BrowseState()) return;
  PointTable& t = state_.tables;
  const int r = t.topRow + i;
  if (r < 1 || r > t.editorCount) return;
  ui::TextBox* cell = cellsS_[i];
  // Reached only after CheckValue passed the text.
  const float v = static_cast<float>(rt::ReadTypedNumber(cell->Text()).value / t.sScale);
  ui::SetForeColor(cell, draw::kBlack);
  cell->SetText(rt::Format(v * t.sScale, kSGridMask));
  // Compared as floats, because the typed value is a float. A stored double of 0.1 and a typed
  // 0.1f differ as doubles and would count as a change each time the cell is left.
  if (v != static_cast<float>(t.editorS[r])) {
    t.editorS[r] = v;
    MarkChanged();
    DrawPointTableEditor(*picDiag_);
    // The new value may have crossed the limit of 20 in either direction, so the relative option
    // is opened or closed again.
    UpdateRelativeStressOption();
  } else {
    DrawMarker(t.selectedPoint, kPointRed);
  }
}

// The co-ordinate a cell holds, in stored units; nothing when the text is not one number that
// a single can hold.
static std::optional<float> TypedCoordinate(const std::string& text, float xScale) {
  const std::optional<double> typed = WholeNumber(text);
  if (!typed || !FitsSingle(*typed / xScale)) return std::nullopt;
  return static_cast<float>(*typed / xScale);
}

// Tests a co-ordinate cell against the table's order without changing the buffer. A number, its
// range and its sign come first. The row is then compared with its direct neighbours only, which
// is enough because the rest of the table is already in order.
std::optional<ui::Refusal> PointTableEditor::CheckCoordinate(int i) {
  if (BrowseState()) return std::nullopt;
  PointTable& t = state_.tables;
  const int r = t.topRow + i;
  const int n = t.editorCount;
  if (r < 1 || r > n) return std::nullopt;
  // This text stands for a breach of the order. In absolute mode with rows 0, 1, 1, a 2 typed in
  // the second row is refused until the third row has been raised to 2 or more, which is why input
  // starts from the last row.
  std::string why =
      "Input the stress data in descending order of co-ordinate 'x'.\rStart from the last row, "
      "i.e. input the largest 'x' value first.";
  bool accepted = true;
  const std::optional<float> typed = TypedCoordinate(cellsX_[i]->Text(), t.xScale);
  if (!typed) {
    // Not one number: refused like any other value the cell cannot take.
    why = "The co-ordinate must be a number.";
    accepted = false;
  } else {
    const float g = *typed;
    // The neighbours are narrowed to float like the typed value. Compared with a double of 0.1, a
    // typed 0.1f would come out slightly larger and equal co-ordinates would be refused.
    const auto x = [&t](int row) { return static_cast<float>(t.editorX[row]); };
    if (t.editorCoordinateMode == mode::kRelative && g > 1) {
      why = "Relative coordinate values must not exceed 1.";
      accepted = false;
    } else if (g < 0) {
      // The point-table files begin at x = 0 or above: a negative co-ordinate would give a
      // table that can be neither stored nor saved.
      why = "Co-ordinate values must not be negative.";
      accepted = false;
    } else if (r == n) {
      // The last row has no upper neighbour. It must reach the row before it and, as displayed, a
      // small positive minimum, so that the table does not end at x = 0. Equal co-ordinates are
      // allowed.
      const float below = n > 1 ? x(n - 1) : 0.0f;
      const float least = t.editorCoordinateMode == mode::kRelative ? 0.001f : 0.00001f;
      accepted = below <= g && g * t.xScale >= least;
    } else if (r == 1) {
      // The first row has only an upper neighbour, and the sign test above already gives its lower
      // limit. Row 2 exists here, since a table of one row is handled as the last row.
      accepted = g <= x(2);
    } else {
      accepted = x(r - 1) <= g && g <= x(r + 1);
    }
  }
  if (accepted) return std::nullopt;
  show_.Window().show();
  show_.Window().raise();
  return ui::Refusal{rt::Question{"Sorry, Data Incorrect!\r" + why, FrameCaption(),
                                  rt::Buttons::Ok, rt::Icon::Critical, 1},
                     true, rt::Format(t.xScale * t.editorX[r], kXCellMask)};
}

void PointTableEditor::AcceptCoordinate(int i) {
  if (BrowseState()) return;
  PointTable& t = state_.tables;
  const int r = t.topRow + i;
  if (r < 1 || r > t.editorCount) return;
  ui::TextBox* cell = cellsX_[i];
  // Read by the same function as in CheckCoordinate, so the number stored is the number that was
  // tested.
  const std::optional<float> typed = TypedCoordinate(cell->Text(), t.xScale);
  if (!typed) return;
  const float g = *typed;
  ui::SetForeColor(cell, draw::kBlack);
  cell->SetText(rt::Format(g * t.xScale, kXCellMask));
  if (g != static_cast<float>(t.editorX[r])) {
    t.editorX[r] = g;
    MarkChanged();
    DrawPointTableEditor(*picDiag_);
  } else {
    DrawMarker(t.selectedPoint, kPointRed);
  }
}

// Does by hand what the focus events do when a cell is left: test, then refuse or store.
// CellKeyDown needs it for keys that scroll without moving the focus, and false tells it to stay
// on the row.
bool PointTableEditor::ValidateCell(int i, bool xColumn) {
  ui::TextBox* cell = xColumn ? cellsX_[i] : cellsS_[i];
  if (std::optional<ui::Refusal> refusal = xColumn ? CheckCoordinate(i) : CheckValue(i)) {
    cell->Refuse(&prompter_, *refusal);
    return false;
  }
  if (xColumn) {
    AcceptCoordinate(i);
  } else {
    AcceptValue(i);
  }
  return true;
}

// ---- Name, count and modes -------------------------------------------------------------------

void PointTableEditor::NameLostFocus() {
  PointTable& t = state_.tables;
  const std::string text = name_->Text();
  // An empty name is not stored, and the box goes back to the name in the buffer.
  if (text.empty()) {
    name_->SetText(t.editorName);
  } else {
    if (!BrowseState() && text != t.editorName) MarkChanged();
    t.editorName = text;
  }
  ui::SetForeColor(name_, draw::kBlack);
}

// Takes the typed count in three ways: a number at or above the present one lengthens the table up
// to the maximum, a smaller one of at least 2 shortens it after a question, and anything else is
// refused with the old number put back.
void PointTableEditor::CountLostFocus() {
  if (BrowseState()) return;
  PointTable& t = state_.tables;
  const int n = t.editorCount;
  // The count typed; letters read 0 (below the minimum), a number beyond the range an infinity
  // of its sign (beyond the maximum, or below the minimum).
  const float p = static_cast<float>(
      rt::ReadTypedNumber(points_->Text(), rt::NumberForm::kLeading, rt::NumberPrecision::kSingle)
          .value);
  // Halves round to the even number, so with 12 points a typed 12.5 gives 12 and changes nothing,
  // while 13.5 gives 14.
  const double rounded = rt::RoundHalfEven(p);
  const auto refresh = [this, &t] {
    // The scroll range is set first, because RowRefresh takes the top row from the scroll value
    // and the drawing then fills the grid from that top row.
    SetScrollMaximum();
    RowRefresh();
    DrawPointTableEditor(*picDiag_);
    ui::EnableControl(*del_);
    if (t.editorCount == 51) ui::DisableControl(*insert_);
  };
  if (p >= n && rounded <= kMaxPoints) {
    const int N = static_cast<int>(rounded);
    // New rows repeat the last one, so the co-ordinates still do not decrease and the lengthened
    // table is valid before anything is typed into it.
    for (int r = n + 1; r <= N; ++r) {
      t.editorX[r] = t.editorX[n];
      t.editorS[r] = t.editorS[n];
    }
    if (N != n) MarkChanged();
    t.editorCount = static_cast<std::int16_t>(N);
    refresh();
  } else if (p >= n) {
    show_.Window().show();
    show_.Window().raise();
    prompter_.Message("Max. number of data points is 150.", kCountTitle, rt::Icon::Information);
    points_->SetText(rt::NumberText(t.editorCount));
  } else {
    prompter_.Beep();
    if (p >= 2) {
      show_.Window().show();
      show_.Window().raise();
      // With 12 points and 10 typed, the question offers to delete the last 2. When it is declined
      // the count stays, and the box is set back to it below.
      const rt::Answer a = prompter_.Ask(rt::Question{
          "Delete the last " + rt::Str(static_cast<float>(n) - p) + " data points?", kCountTitle,
          rt::Buttons::YesNo, rt::Icon::Question, 2});
      if (a == rt::Answer::Yes) {
        t.editorCount = static_cast<std::int16_t>(rounded);
        MarkChanged();
      }
      points_->SetText(rt::NumberText(t.editorCount));
      refresh();
    } else {
      show_.Window().show();
      show_.Window().raise();
      prompter_.Message("Min. No of data points is 2.", kCountTitle, rt::Icon::Information);
      points_->SetText(rt::NumberText(t.editorCount));
    }
    // The focus goes to the last row when the table fits the grid, and otherwise to the tenth
    // cell. With nine points or fewer the scroll range is 0, so the count less 1 is the right
    // cell.
    if (t.editorCount <= 9) {
      cellsX_[t.editorCount - 1]->setFocus();
      if (t.editorCount == 2) ui::DisableControl(*del_);
    } else {
      cellsX_[9]->setFocus();
    }
  }
  ui::SetForeColor(points_, draw::kBlack);
}

void PointTableEditor::PrintCaptions(bool coordinate) {
  const PointTable& t = state_.tables;
  DrawHeadingStrip();
  const double X = coordinate ? mapping_.xTitleX : mapping_.sTitleX;
  const double Y = coordinate ? mapping_.xTitleY : mapping_.sTitleY;
  const double fx = state_.display.horizontalFactor;
  const double fy = state_.display.verticalFactor;
  // A box in the diagram's own colour covers the old title first, since the new one is written
  // over the existing plot. The place comes from the last plot's mapping.
  picDiag_->Line(X, Y, X + 30 * fx, Y - 10 * fy,
                 static_cast<draw::Color>(state_.display.diagramColour), draw::LineKind::FilledBox);
  picDiag_->MoveTo(X, Y);
  picDiag_->Print(coordinate ? t.xHeading : t.sHeading, true);
}

// Sets the mode, the display scale and the heading of the co-ordinates. Going to relative also
// rewrites the points when the last one exceeds 1, and asks first because the absolute values are
// lost. A table ending at 1 or below keeps its numbers and only changes its mode.
void PointTableEditor::CoordinateModeClick(int i, bool byUser) {
  PointTable& t = state_.tables;
  InsertDeleteGuard();
  const bool changed = t.editorCoordinateMode != i;
  t.editorCoordinateMode = static_cast<std::int16_t>(i);
  const std::string& unit = state_.display.lengthCaption;
  if (i == 0) {
    t.xScale = state_.display.lengthFactor;
    t.xHeading = (t.kTableFlag == 1 ? "a [" : "x [") + unit + "] ";
  } else {
    const int n = t.editorCount;
    if (t.editorX[n] > 1) {
      show_.Window().show();
      show_.Window().raise();
      const rt::Answer a = prompter_.Ask(rt::Question{
          "The absolute co-ordinate will be \rirreversibly converted to the relative one...",
          FrameCaption(), rt::Buttons::OkCancel, rt::Icon::Question, 2});
      if (a != rt::Answer::Ok) {
        // Mode, scale and heading go back to absolute before the option button follows. The option
        // is set under the flag so that its click does not count as the user's, and the flag's old
        // value is restored because a drawing may already be under way.
        CoordinateModeClick(0, false);
        const bool wasDrawing = drawingPage_;
        drawingPage_ = true;
        coor_[0]->SetValue(true);
        drawingPage_ = wasDrawing;
        return;
      }
      const double last = t.editorX[n];
      // Co-ordinates 0, 5 and 10 become 0, 0.5 and 1.
      for (int k = 1; k <= n; ++k) t.editorX[k] = t.editorX[k] / last;
      // The conversion changes the points themselves.
      MarkChanged();
      DrawPointTableEditor(*picDiag_);
    }
    t.xScale = 1.0f;
    if (t.kTableFlag == 1 && t.displayChoice != 3) {
      t.xHeading = "a / W ";
    } else {
      t.xHeading = t.relativeCoordinate;
    }
  }
  // A mode the user changes is stored with the table when it is selected.
  if (byUser && changed && !BrowseState()) MarkChanged();
  PrintCaptions(true);
}

// Unlike the co-ordinate mode, this converts no stored value. It changes the mode, the display
// scale and the heading, and the numbers keep their meaning in the buffer.
void PointTableEditor::StressModeClick(int i, bool byUser) {
  PointTable& t = state_.tables;
  InsertDeleteGuard();
  const bool changed = t.editorStressMode != i;
  t.editorStressMode = static_cast<std::int16_t>(i);
  if (i == 0) {
    if (t.kTableFlag == 1) {
      t.sScale = 1.0f;
      t.sHeading = "K / Sref ";
    } else {
      t.sScale = state_.loading.displayFactor;
      t.sHeading = "S " + state_.loading.unitCaptionBracketed + "  ";
    }
  } else {
    t.sScale = 1.0f;
    t.sHeading = t.kTableFlag == 1 ? "F(a / W)  " : "S / Sref ";
  }
  if (byUser && changed && !BrowseState()) MarkChanged();
  PrintCaptions(false);
}

// ---- Buttons ---------------------------------------------------------------------------------

rt::Answer PointTableEditor::AskToSave() {
  const PointTable& t = state_.tables;
  const char* text = nullptr;
  const char* title = nullptr;
  const PointTableType type = Type();
  // Tested before the crack-loading flag because editing a SIF table raises both, and the question
  // should name the K-Table.
  if (type == PointTableType::kNonLinear && t.kTableUnsaved == 1) {
    text = "Save the current K-Table to file?", title = "K-Table";
  } else if (type == PointTableType::kNonLinear && t.loadUnsaved == 1) {
    text = "Save the current Crack Loading to file?", title = "Crack Loading";
  } else if (type == PointTableType::kResidual && t.residUnsaved == 1) {
    text = "Save the current Residual Stress to file?", title = "Residual Stress";
  }
  if (text == nullptr) return rt::Answer::No;
  prompter_.Beep();
  return prompter_.Ask(
      rt::Question{text, title, rt::Buttons::YesNoCancel, rt::Icon::Question, 2});
}

// Returns false both when the dialog is cancelled and when the writer fails. Callers that leave
// the page stop on false, so the edits remain in the buffer.
bool PointTableEditor::SaveEditedTable() {
  PointTable& t = state_.tables;
  ui::CommonDialog& dlg = show_.PrintDlg();
  const PointTableType type = Type();
  if (type == PointTableType::kNonLinear && t.kTableFlag == 1) {
    dlg.Filter = "KAVRO K-Table (*.sif)|*.sif";
  } else if (type == PointTableType::kNonLinear) {
    dlg.Filter = "KAVRO Crack Loading (*.clo)|*.clo";
  } else {
    dlg.Filter = "KAVRO Residual Stress (*.clo)|*.clo";
  }
  dlg.Flags = ui::kOverwritePrompt | ui::kHideReadOnly;
  dlg.FileName.clear();
  dlg.ShowSave();
  if (dlg.FileName.empty()) return false;
  // The table being edited is written, as it stands in the buffer (the writer refuses a table
  // that breaks the rule of the files and says so).
  if (!crackload::WritePointTable(dlg.FileName, PointTableType::kLinear, t, prompter_,
                                 FrameCaption())) {
    return false;
  }
  fileName_ = dlg.FileName;
  if (type == PointTableType::kNonLinear) {
    // Only a flag of 1 is cleared. A negative flag has another meaning, which CloseEdit tests, and
    // stays as it is.
    if (t.loadUnsaved == 1) t.loadUnsaved = 0;
    if (t.kTableUnsaved == 1) t.kTableUnsaved = 0;
  } else if (type == PointTableType::kResidual) {
    t.residUnsaved = 0;
  }
  return true;
}

void PointTableEditor::InsertClick() {
  if (!InEditState()) {
    OpenAnother();
  } else {
    Insert();
  }
}

void PointTableEditor::DeleteClick() {
  if (!InEditState()) {
    services_.SelectFileAction(FileAction::kEdit);
    // The rows being browsed stay in the buffer and become the ones edited. With the flag on, the
    // stored set would replace the table just opened.
    state_.tables.loadStoredSet = false;
    ManageCrackLoadingFile();
  } else {
    Delete();
  }
}

void PointTableEditor::OkClick() {
  if (!InEditState()) {
    Select();
  } else {
    NewTable();
  }
}

void PointTableEditor::CancelClick() {
  if (InEditState()) {
    CloseEdit();
  } else {
    CancelOrExit();
  }
}

// Yes saves the table and ends there, so opening another needs a second click. No goes straight on
// to the file dialog, and Cancel leaves everything as it is.
void PointTableEditor::OpenAnother() {
  const rt::Answer a = AskToSave();
  if (a == rt::Answer::Cancel) return;
  if (a == rt::Answer::Yes) {
    SaveEditedTable();
    return;
  }
  services_.SelectFileAction(FileAction::kOpen);
  ManageCrackLoadingFile();
}

void PointTableEditor::Insert() {
  PointTable& t = state_.tables;
  if (t.editorCount >= 51) {
    prompter_.Beep();
    prompter_.Message("Sorry, Can't edit more than 51 Data Points...", "Crack Loading",
                      rt::Icon::Information);
    return;
  }
  const int sel = t.selectedPoint;
  // Runs from the end towards the selected row so that each row is copied before it is
  // overwritten. The old selected row ends up one place further down.
  for (int r = t.editorCount; r >= sel; --r) {
    t.editorX[r + 1] = t.editorX[r];
    t.editorS[r + 1] = t.editorS[r];
  }
  if (sel == 1) {
    // The first row has no row before it: its co-ordinate is halved and its stress is kept. A
    // table starting at 0 gets a second row at 0, which the order rule allows.
    t.editorX[1] = t.editorX[1] / 2;
  } else {
    // The new row is the mean of its neighbours. Inserting at row 2 of (0, 1) and (1, 0.4) gives
    // (0.5, 0.7), which lies on the line between them.
    t.editorX[sel] = (t.editorX[sel - 1] + t.editorX[sel + 1]) / 2;
    t.editorS[sel] = (t.editorS[sel - 1] + t.editorS[sel + 1]) / 2;
  }
  ++t.editorCount;
  points_->SetText(rt::NumberText(t.editorCount));
  MarkChanged();
  SetScrollMaximum();
  RowRefresh();
  DrawPointTableEditor(*picDiag_);
  if (t.editorCount == 51) ui::DisableControl(*insert_);
  // Returning the focus to the new row brings CellGotFocus, which selects it and enables the
  // buttons for the new count.
  const int cell = sel - t.topRow;
  if (cell >= 0 && cell <= 9) cellsX_[cell]->setFocus();
}

void PointTableEditor::Delete() {
  PointTable& t = state_.tables;
  // Disabled at once and enabled again only through CellGotFocus at the end, when more than two
  // points remain.
  ui::DisableControl(*del_);
  if (t.editorCount < 3) {
    prompter_.Beep();
    prompter_.Message("Sorry, can't delete more data points...", kCountTitle,
                      rt::Icon::Information);
    return;
  }
  const int sel = t.selectedPoint;
  if (sel == t.editorCount) {
    t.editorX[sel] = 0;
    t.editorS[sel] = 0;
  } else {
    // The rows after the selected one move up in ascending order, each read before it is
    // overwritten.
    for (int r = sel; r < t.editorCount; ++r) {
      t.editorX[r] = t.editorX[r + 1];
      t.editorS[r] = t.editorS[r + 1];
    }
  }
  --t.editorCount;
  points_->SetText(rt::NumberText(t.editorCount));
  MarkChanged();
  SetScrollMaximum();
  RowRefresh();
  DrawPointTableEditor(*picDiag_);
  if (t.editorCount == 2) ui::DisableControl(*del_);
  // Keeps the selection on a row that exists: with top row 1, deleting row 4 of 4 leaves 3 points
  // and moves the selection to row 3. The next test keeps it among the ten visible cells.
  if (t.selectedPoint - t.topRow > t.editorCount - 1) {
    t.selectedPoint = static_cast<std::int16_t>(t.topRow + t.editorCount - 1);
  }
  if (t.selectedPoint - t.topRow > 9) t.selectedPoint = static_cast<std::int16_t>(t.topRow + 9);
  const int cell = t.selectedPoint - t.topRow;
  if (cell >= 0 && cell <= 9) cellsX_[cell]->setFocus();
  ui::DoEvents();
}

// Replaces the buffer with a constant table of two points. As in OpenAnother, Yes saves and goes
// no further, so the edited table stays on the page.
void PointTableEditor::NewTable() {
  PointTable& t = state_.tables;
  const rt::Answer a = AskToSave();
  if (a == rt::Answer::Cancel) return;
  if (a == rt::Answer::Yes) {
    SaveEditedTable();
    return;
  }
  t.editorCoordinateMode = mode::kRelative;
  t.editorStressMode = mode::kRelative;
  t.xHeading = (t.kTableFlag == 0 && t.displayChoice < 3) || t.displayChoice == 3 ? "x / t"
                                                                                 : "a / W";
  t.sHeading = "S / Sref";
  t.editorName = "???";
  t.topRow = 1;
  t.editorCount = 2;
  t.editorX[1] = 0.0, t.editorS[1] = 1.0;
  t.editorX[2] = 1.0, t.editorS[2] = 1.0;
  // Keeps the two rows just written. With the flag on, ManageCrackLoadingFile would fill the
  // buffer from the stored set again.
  t.loadStoredSet = false;
  ManageCrackLoadingFile();
}

// Ends editing without leaving the page: the buffer stays, the cells are locked and the buttons go
// back to their browsing meaning, with Exit in place of Cancel. Nothing is stored until Select.
void PointTableEditor::CloseEdit() {
  PointTable& t = state_.tables;
  services_.SelectFileAction(FileAction::kOpen);
  SetButtons(ButtonSet::kBrowseAfterEdit);
  ui::EnableControl(*del_);
  ui::EnableControl(*insert_);
  const PointTableType type = Type();
  // A negative flag is the mark the plot leaves for a table of zeros, and such a table may not be
  // selected. A flag of 1 moves the file action to Save, so that the pending save is already
  // chosen.
  if ((type == PointTableType::kNonLinear && t.loadUnsaved < 0) ||
      (type == PointTableType::kResidual && t.residUnsaved < 0)) {
    ui::DisableControl(*ok_);
  } else if ((type == PointTableType::kNonLinear && t.loadUnsaved == 1) ||
             (type == PointTableType::kResidual && t.residUnsaved == 1)) {
    services_.SelectFileAction(FileAction::kSave);
  }
  for (int i = 0; i <= 9; ++i) {
    cellsX_[i]->SetLocked(true);
    cellsS_[i]->SetLocked(true);
  }
  name_->SetLocked(true);
  points_->SetLocked(true);
}

// Copies the buffer into the stored set of the chosen kind, with its modes, name, file and folder,
// and then returns to the main window. The order rule is tested before anything is written, so a
// refused table leaves the stored set unchanged.
void PointTableEditor::Select() {
  PointTable& t = state_.tables;
  // A table that breaks the rule of the point-table files cannot be stored.
  if (!EditorTableKeepsRule(t)) {
    prompter_.Beep();
    prompter_.Message(kDataCorruptedMessage, FrameCaption(), rt::Icon::Exclamation);
    return;
  }
  SetFolderListsToEditFolder();
  const int n = t.editorCount;
  if (Type() == PointTableType::kResidual) {
    t.residFile = fileName_;
    t.displayChoice = 3;
    for (int i = 1; i <= n; ++i) {
      t.residualX[i] = t.editorX[i];
      t.residualS[i] = t.editorS[i];
    }
    t.residualCoordinateMode = t.editorCoordinateMode;
    t.residualStressMode = t.editorStressMode;
    t.residualCount = t.editorCount;
    t.residualName = t.editorName;
    t.residSelected = true;
    host_.ResidualTableSelected();
    state_.problem.residualStress = 2;
    t.residFolder = t.editFolder;
    // The flag must be brought up to date before SetWizardButtonForResidual, which reads it to
    // decide what the wizard button offers.
    shell::UpdateLoadingReadyFlag(state_);
    if (t.residUnsaved == 1) services_.SelectFileAction(FileAction::kSave);
    SetWizardButtonForResidual();
  } else {
    // Each sort of table is judged by its own flag, as editing a SIF table raises the
    // crack-loading flag too.
    const bool unsaved = (t.loadUnsaved == 1 && t.kTableFlag == 0) ||
                         (t.kTableUnsaved == 1 && t.kTableFlag == 1);
    if (unsaved) services_.SelectFileAction(FileAction::kSave);
    t.loadFile = fileName_;
    t.displayChoice = 2;
    t.crackLoadingType = 2;
    for (int i = 1; i <= n; ++i) {
      t.crackLoadingX[i] = t.editorX[i];
      t.crackLoadingS[i] = t.editorS[i];
    }
    t.crackLoadingCount = t.editorCount;
    t.crackLoadingName = t.editorName;
    t.crackLoadingStressMode = t.editorStressMode;
    t.crackLoadingCoordinateMode = t.editorCoordinateMode;
    t.loadFolder = t.editFolder;
  }
  // The main window is shown again before the host is told and Data Services takes the focus,
  // since the steps after this act on the main window's controls.
  Leave();
  host_.AfterSelect();
  ReturnToDataServices();
}

// The main window's folder lists show the edit folder, and the crack-loading folder follows
// them (the folder list's Change keeps the data folder).
void PointTableEditor::SetFolderListsToEditFolder() {
  state_.folders.crackLoadingFolder = services_.ShowFolderInLists(state_.tables.editFolder);
}

bool PointTableEditor::MaterialWindowVisible() const { return host_.MaterialWindowShown(); }

void PointTableEditor::EnableMenu(requests::MainMenuItem item, bool enabled) {
  host_.EnableMenu(item, enabled);
}

// A residual table selected: the wizard button of Data Services offers the run when the
// loading is complete (the tooltip is written as this step has it, "Perform Calculations").
void PointTableEditor::SetWizardButtonForResidual() {
  const bool dataServices = mainWindow_ != nullptr;
  const bool ready = state_.ui.loadingReady;
  if (state_.problem.target > 2 || ready) {
    if (dataServices) {
      const bool run = MaterialWindowVisible();
      services_.SetWizardStep(run, state_.display.tipTexts == 1 ? ""
                                                  : run ? "Perform Calculations"
                                                        : "Check the Input Parameters");
    }
  }
  // The button is enabled first and disabled again below when the loading is not complete, so in
  // the end it is enabled only when the loading is ready.
  if (dataServices) services_.EnableWizardButton(true);
  if (ready) {
    EnableMenu(requests::MainMenuItem::kCheckInputData, true);
  } else if (dataServices) {
    services_.EnableWizardButton(false);
  }
}

// Back in the main window after Select: without a run to offer, Data Services keeps the
// default and the focus on its Cancel; with "&Run" offered the panel closes (unless a save is
// still to be made there) and the Run menu opens.
void PointTableEditor::ReturnToDataServices() {
  if (mainWindow_ == nullptr) return;
  if (!services_.WizardOffersRun()) {
    services_.FocusCancel();
    return;
  }
  if (Action() != FileAction::kSave) services_.HidePanel();
  host_.ReleaseRunMenu();
  if (state_.problem.target > 2 || state_.ui.loadingReady) {
    if (!MaterialWindowVisible()) EnableMenu(requests::MainMenuItem::kCheckInputData, true);
    host_.UpdateCalculate();
  }
}

// Leaves the page without storing the buffer. A cancelled question or a save that did not succeed
// keeps the page open, so edits are dropped only when the user declines to save them.
void PointTableEditor::CancelOrExit() {
  PointTable& t = state_.tables;
  // The button set tells whether the button read Cancel or Exit, which decides below whether the
  // panel closes.
  const bool wasCancel = buttons_ == ButtonSet::kBrowse;
  // Leaving drops the buffer: edits not yet saved are offered for saving first.
  const rt::Answer a = AskToSave();
  if (a == rt::Answer::Cancel) return;
  if (a == rt::Answer::Yes && !SaveEditedTable()) return;
  if (mainWindow_ != nullptr) mainWindow_->show();
  if (Type() == PointTableType::kResidual) {
    if (t.residUnsaved == 1) t.residUnsaved = 0;
  } else if (Type() == PointTableType::kNonLinear) {
    if (t.kTableFlag == 1) {
      if (t.kTableUnsaved == 1) t.kTableUnsaved = 0;
    }
    if (t.loadUnsaved == 1) t.loadUnsaved = 0;
  }
  // The Data Services panel closes after Cancel, and after Exit from a crack loading that
  // has nothing left to save (a residual table keeps the panel, as the text has it).
  if (wasCancel || (Type() == PointTableType::kNonLinear && t.loadUnsaved == 0)) {
    if (mainWindow_ != nullptr) services_.HidePanel();
  }
  // The edit folder goes back to the crack-loading folder, because the file opened here was not
  // selected.
  t.editFolder = state_.folders.crackLoadingFolder;
  Leave();
}

// Asked before the window closes. False means that it has to stay, either because the user
// cancelled or because the save did not succeed.
bool PointTableEditor::MayLeaveWindow() {
  if (frmDiag2_->isHidden()) return true;  // another view is on show
  // A cell still being edited is tested and stored first.
  ui::FocusEvents::SettlePendingLostFocus();
  const rt::Answer a = AskToSave();
  if (a == rt::Answer::Cancel) return false;
  if (a == rt::Answer::Yes && !SaveEditedTable()) return false;
  // Declined edits are dropped with the window, as Exit drops them.
  PointTable& t = state_.tables;
  if (Type() == PointTableType::kResidual) {
    if (t.residUnsaved == 1) t.residUnsaved = 0;
  } else if (Type() == PointTableType::kNonLinear) {
    if (t.kTableFlag == 1 && t.kTableUnsaved == 1) t.kTableUnsaved = 0;
    if (t.loadUnsaved == 1) t.loadUnsaved = 0;
  }
  return true;
}

// The main window is shown before this one is hidden, so that the user is not left without a
// window in between.
void PointTableEditor::Leave() {
  if (mainWindow_ != nullptr) mainWindow_->show();
  show_.Window().setWindowState(Qt::WindowNoState);
  show_.Window().hide();
  if (mainWindow_ != nullptr) mainWindow_->show();
  ui::DoEvents();
}

}  // namespace kavro::crackload
