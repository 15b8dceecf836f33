/*
 * Shows the material database as a grid of eight rows by six sets, one batch at a time, for
 * browsing and selecting a set or for editing. The data live in state_.materialDatabase, whose
 * shownBatch, currentColumn, markedSet and shownSegment tell the handlers what to read and write.
 * Clicking a cell activates its column, leaving an edited cell checks and stores its text, and the
 * counters choose the da/dN segment. While editing, Next, Previous and Close first run
 * CheckFcgMaterialSets, which recounts the sets and can refuse the step. ShowFcgMaterialBatch
 * redraws the grid from the database.
 */
#include "kavro/material/ui/material_database_panel.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <functional>
#include <cmath>
#include <limits>
#include <string_view>

#include "kavro/engine/growth_law_table.h"
#include "kavro/layout/material_database_layout.h"
#include "kavro/material/fcg_material_database_edit.h"
#include "kavro/simulation/mcs_distribution_tag.h"
#include "kavro/state.h"
#include "platform/runtime/field_rule.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/layout_binder.h"

namespace kavro::material::ui {

namespace rt = platform::runtime;
namespace pui = platform::ui;
using platform::draw::Color;

namespace {

// The growth-law table's entry of a set's law code.
const engine::GrowthLawEntry& LawOf(const FcgMaterialSet& set) {
  // The set keeps its law code as a float, so it is converted to an integer before the table is
  // asked.
  return engine::GrowthLaw(rt::CInt(set.law));
}

// The n box holds another exponent than n (the two-parameter law's Gamma, beside its p): the
// two rows' captions name them.
bool ExponentNotN(const engine::GrowthLawEntry& law) {
  // The string_view makes this a comparison of the characters; comparing two plain character
  // pointers would compare addresses.
  return std::string_view(law.exponentSymbol) != "n";
}
// The two captions are shared by the six columns. Callers therefore put back the plain n and gamma
// wording first and call this only for a law whose exponent box holds something else.
void CaptionExponentRows(platform::ui::Label& exponent, platform::ui::Label& constant) {
  exponent.SetCaption("Exponent (Gamma)");
  constant.SetCaption("Material's const. (p)");
}

constexpr Color kButtonFace = 0x8000000F;
// The byte order is blue, green, red: in 0x00C0FFFF the C0 (192) is blue and the two FF are green
// and red.
constexpr Color kLightYellow = 0x00C0FFFF;  // RGB(255, 255, 192)
constexpr Color kLightGrey = 0x00E0E0E0;    // RGB(224, 224, 224)

// Grid rows.
constexpr int kNameRow = 0;
// These names fit the da/dN view. In the cyclic view the same cells show K', n', Sy', E, v and r
// from row 1 to row 6, so code that stores from a cell must know which view is on.
constexpr int kKcRow = 1;
constexpr int kKthRow = 2;
constexpr int kRRow = 3;
constexpr int kCRow = 4;
constexpr int kNRow = 5;
constexpr int kGammaRow = 6;
constexpr int kLawRow = 7;

// Eight captions, with the name row first. The two tables below leave that row out, so row r takes
// their entry r - 1.
const char* const kInitialRowCaptions[8] = {
    "Material  ",         "Fracture toughn.(Kc)", "Threshold   (Ktho)",        "Stress ratio   (R)",
    "Constant   (C) ",    "Exponent   (n)",       "Material's const. (gamma)", "Crack growth law"};
const char* const kDaDnRowCaptions[7] = {"Fracture Toughn.(KIc)", "Threshold (Ktho)",
                                         "Stress Ratio (R)",      "Constant  (C)",
                                         "Exponent  (n)",         "Material's Const.(gamma)",
                                         "Crack Growth Law"};
// The seventh caption is empty because the cyclic view has nothing to show in the law row.
const char* const kCyclicRowCaptions[7] = {"Cyc. Strength Coeff. (K')", "Cyc. Strain Harden.Exp. (n')",
                                           "Cyc. Yield Stress  (Sy')",  "Young's Modulus  (E)",
                                           "Poisson's Ratio  (v)",      "Material's Const. (r)",
                                           ""};
// Shown in the description box of a set that has no description. StoreDescription compares the box
// with this exact text, blanks included, to tell an untouched box from a typed one.
const std::string kPlaceholder = std::string(kEmptyDescription) + std::string(41, ' ');

// The C factor f(n) of the segment at hand: 1 in SI units, else 1000 L K^-n.
float CFactor(const shell::DisplaySettings& d, float n) {
  // The factor depends on n, so it has to be worked out again for each segment and after each
  // change of n. With L = 2, K = 0.5 and n = 3 it is 1000 * 2 * 0.5^-3 = 16000.
  if (d.lengthFactor == 1.0f) return 1.0f;
  return static_cast<float>(1000.0 * d.lengthFactor * std::pow(static_cast<double>(d.sifFactor), -n));
}

// The leading number of a cell (0 when there is none; a number beyond a double is infinite,
// and so outside every range of the table).
double CellNumber(const std::string& text) { return rt::ReadTypedNumber(text).value; }

// True for an empty text and for one of spaces alone; a tab counts as content.
bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The MouseDown of a law cell: runs before the box takes the press.
class MouseDownFilter : public QObject {
 public:
  // The filter is a child of the object given as parent, the law cell itself, so Qt deletes it
  // together with the cell.
  MouseDownFilter(QObject* parent, std::function<void(int)> handler)
      : QObject(parent), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt reports the second press of a double click as another event type, so a double click calls
    // the handler once.
    if (event->type() == QEvent::MouseButtonPress) {
      handler_(pui::MouseButtonOf(static_cast<QMouseEvent*>(event)->button()));
    }
    // The base class returns false, so the press still goes on to the box once the handler has
    // returned, which for a law cell is after its pop-up menu has closed.
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(int)> handler_;
};

// Brings a stored segment number into 1 to kMaxSegments, so that a set never shown, whose number
// may still be 0, reads segment 1 and not the unused slot 0.
int SegmentIndex(int k) { return k < 1 ? 1 : (k > kMaxSegments ? kMaxSegments : k); }

}  // namespace

// The panel keeps references to the state, the prompter and the selection, so these must outlive
// it. Build comes last because the handlers it installs capture this and use those members.
MaterialDatabasePanel::MaterialDatabasePanel(QWidget* frame, State& state, rt::Prompter& prompter,
                                             requests::Answer<requests::DataServicesPage> dataServices,
                                             requests::MaterialSelection& selection)
    : frame_(frame),
      state_(state),
      prompter_(prompter),
      dataServices_(dataServices),
      selection_(selection) {
  Build();
}

MaterialDatabasePanel::~MaterialDatabasePanel() = default;

// ---- Building ------------------------------------------------------------------------------

void MaterialDatabasePanel::Build() {
  QWidget* f = frame_;
  // Row and column are captured by value in each handler, so one set of member functions serves
  // all 48 cells. What happens on leaving a cell depends on the row: names and numbers have their
  // own handlers, while the law cell stores nothing on leaving and is served by a mouse press.
  for (int r = 0; r < 8; ++r) {
    auto* caption = label22_.Add(r, new Label(f, {}, kInitialRowCaptions[r]));
    caption->SetAlignment(0);
    for (int c = 0; c < 6; ++c) {
      TextBox* cell = rowArrays_[r].Add(c, new TextBox(f));
      pui::SetBackColor(cell, kButtonFace);
      cell->Click = [this, r, c] { CellClick(r, c); };
      cell->KeyDown = [this, r, c](int key, int) { CellKeyDown(r, c, key); };
      if (r == kNameRow) {
        // A set name wider than its cell ends in "..." rather than being cut in a letter; the
        // focus shows it whole, to be read and edited.
        cell->SetEllipsis(true);
        cell->LostFocus = [this, c] { NameCellLostFocus(c); };
      } else if (r != kLawRow) {
        cell->LostFocus = [this, r, c] { NumericCellLostFocus(r, c); };
      } else {
        // The law is chosen from the panel's own pop-up, so the text box must not offer its
        // editing menu here.
        cell->setContextMenuPolicy(Qt::NoContextMenu);
        cell->installEventFilter(
            new MouseDownFilter(cell, [this, c](int button) { LawCellMouseDown(c, button); }));
      }
    }
  }
  // Eight rows need nine rules. The top of rule 8 also gives the height at which PlaceCounter puts
  // the segment counter.
  for (int i = 0; i <= 8; ++i) {
    auto* line = line3_.Add(i, new QFrame(f));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
  }
  // This rule stays hidden and serves as an anchor: ReferenceClick sets the lower edge of the
  // description box on it.
  line6_ = new QFrame(f);
  line6_->setObjectName("Line6");
  line6_->setFrameShape(QFrame::HLine);
  line6_->setFrameShadow(QFrame::Plain);
  line6_->hide();
  for (int i = 0; i <= 2; ++i) label28_.Add(i, new Label(f))->hide();
  // The tag numbers are fixed by their use: 5 is C, 6 is n, 7 is Kc, 8 is Kth and 9 is K'.
  // SelectClick hands tags 5 to 8 on as analysis marks 0 to 3 and tag 9 as mark 4, so renumbering
  // them would mix up the marks.
  for (int i = 5; i <= 9; ++i) {
    auto* tag = distr_.Add(i, new Label(f, {}, "{-}"));
    tag->SetAlignment(1);
    tag->hide();
  }
  for (int c = 0; c < 6; ++c) {
    // The references button of the marked set, at the left end of its name cell: a picture,
    // for a character in the cell's small square is cut to an unreadable mark.
    auto* pic = referPic_.Add(c, new Label(f));
    pic->setPixmap(pic->style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    pic->setScaledContents(true);
    pic->Click = [this, c] { ReferenceClick(c); };
    pic->hide();
  }
  referTxt_ = new TextBox(f, "refer_txt");
  referTxt_->SetText("References");
  referTxt_->LostFocus = [this] { ReferenceLostFocus(); };
  referTxt_->hide();

  // The two empty captions are filled on display: label 3 takes the number of the batch shown,
  // label 1 the batch count. Clicking label 3 opens the box for typing a number.
  const char* batchCaptions[4] = {"Batch No.", "", "of", ""};
  for (int i = 0; i < 4; ++i) label20_.Add(i, new Label(f, {}, batchCaptions[i]));
  label20_[3]->Click = [this] { BatchNumberClick(); };
  batchNumberBox_ = new TextBox(f, "txt_Fatigue_Db");
  batchNumberBox_->LostFocus = [this] { BatchNumberLostFocus(); };
  batchNumberBox_->hide();
  nameLabel_ = new Label(f, "Label21", "Name:  ");
  nameLabel_->Click = [this] { BatchNameClick(); };
  batchNameBox_ = new TextBox(f, "Txt1_Fatigue_DB");
  batchNameBox_->LostFocus = [this] { BatchNameLostFocus(); };
  batchNameBox_->KeyDown = [this](int key, int) {
    if (key == pui::kKeyDown) FocusTo(Cell(kNameRow, 0));
  };
  batchNameBox_->hide();

  // Counter 0 is the segment shown and counter 1 the number of segments of the set; SetCounter
  // keeps their values apart from these captions.
  counter_.Add(0, new Label(f, {}, "1"));
  counter_.Add(1, new Label(f, {}, "of 4"));
  for (int i = 0; i < 2; ++i) {
    counter_[i]->MouseDown = [this, i](int button, int, double, double) { CounterMouseDown(i, button); };
    counter_[i]->hide();
  }

  more_ = new pui::CommandButton(f, "cmd_Fatigue_Db_More", "&Cyclic");
  more_->Click = [this] { MoreClick(); };
  previous_ = new pui::CommandButton(f, "cmd_Fatigue_Db_Prev", "&Previous");
  previous_->Click = [this] { PreviousClick(); };
  next_ = new pui::CommandButton(f, "cmd_fatigue_Db_Next", "&Next");
  next_->Click = [this] { NextClick(); };
  delete_ = new pui::CommandButton(f, "cmd_Fatigue_Db_Del", "&Delete");
  delete_->Click = [this] { DeleteClick(); };
  select_ = new pui::CommandButton(f, "cmd_fatigue_Db_OK", "&Select");
  select_->Click = [this] { SelectClick(); };
  close_ = new pui::CommandButton(f, "cmd_Fatigue_Db_Cancel", "&Close");
  close_->Click = [this] { CloseClick(); };

  lawMenu_ = new QMenu(f);
  lawMenu_->setObjectName("pop_res");

  // The layout is applied after the controls have been made, since it works on the children of the
  // frame.
  rt::LayoutModel model;
  layout::AddMaterialDatabaseDesign(model);
  pui::ApplyLayout(f, model);
  for (QWidget* w : f->findChildren<QWidget*>()) {
    // findChildren also returns the pop-up, which is a child widget of the frame; it is left with
    // its own font.
    if (qobject_cast<QMenu*>(w) == nullptr) pui::SetFont(w, "MS Sans Serif", 8.25);
  }
}

pui::TextBox* MaterialDatabasePanel::Cell(int row, int column) const {
  return rowArrays_[static_cast<std::size_t>(row)][column];
}

bool MaterialDatabasePanel::CyclicView() const { return cyclicView_; }

bool MaterialDatabasePanel::Beep() {
  prompter_.Beep();
  return false;
}

// Cells show the start of their text, as a box filled from code does.
void MaterialDatabasePanel::ShowTextStarts() {
  for (const auto& row : rowArrays_) {
    for (const auto& [index, cell] : row) {
      // The focused cell is left out, so that a redraw does not move the caret of a user who is
      // typing.
      if (!cell->hasFocus()) cell->setCursorPosition(0);
    }
  }
}

// A null, hidden or disabled target is ignored, so callers may pass whatever cell their rules lead
// to. A successful call takes the focus from the cell being edited, and so brings on that cell's
// check and store.
void MaterialDatabasePanel::FocusTo(QWidget* widget) {
  if (widget == nullptr || !widget->isVisible() || !widget->isEnabled()) return;
  widget->activateWindow();
  widget->setFocus(Qt::OtherFocusReason);
}

// ---- Opening -------------------------------------------------------------------------------

void MaterialDatabasePanel::ShowPanel() { frame_->show(); }
bool MaterialDatabasePanel::Shown() const { return frame_->isVisible(); }

// Mode and batch are settled before the redraw, because ShowFcgMaterialBatch branches on the mode
// and draws the mark from markedBatch and markedSet. No column is current at the start, so the
// first click in edit mode has no column to check.
void MaterialDatabasePanel::Open(Mode mode) {
  FcgMaterialDatabase& db = state_.materialDatabase;
  mode_ = mode;
  db.currentColumn = -1;
  if (mode == Mode::kBrowse) {
    close_->SetCaption("&Cancel");
    // Browsing starts with the set last selected marked, or set 1 of batch 1.
    if (state_.material.selectedBatch > 0) {
      // markedSet counts columns from 0 while the sets are numbered from 1: the mark 0 stands for
      // sets[1].
      db.markedBatch = state_.material.selectedBatch;
      db.markedSet = state_.material.selectedSet;
    } else {
      db.markedBatch = 1;
      db.markedSet = 0;
    }
    db.shownBatch = db.markedBatch;
  } else {
    close_->SetCaption(" E&xit");
    // A batch number left outside the table, such as 0 before the first use, falls back to batch
    // 1; otherwise editing resumes at the batch shown last.
    if (db.shownBatch < 1 || db.shownBatch > kMaxBatches) db.shownBatch = 1;
  }
  frame_->show();
  frame_->raise();
  ShowFcgMaterialBatch(db.shownBatch);
}

void MaterialDatabasePanel::FocusBrowsed() {
  close_->setFocus();
  pui::EnableControl(*delete_);
}

// ---- Batch display -------------------------------------------------------------------------

void MaterialDatabasePanel::ColourColumn(int column, Color colour) {
  for (int r = 0; r < 8; ++r) pui::SetBackColor(Cell(r, column), colour);
}

void MaterialDatabasePanel::ClearColumnCells(int column) {
  for (int r = 0; r < 8; ++r) Cell(r, column)->SetText("");
}

// Puts the segment number a third of the way into the name cell and the count directly after it.
// For a cell at 3000 that is 900 wide the number starts at 3300. The second position is read from
// the first label, so the order matters.
void MaterialDatabasePanel::PlaceCounter(int column) {
  TextBox* name = Cell(kNameRow, column);
  const double top = pui::Top(line3_[8]);
  pui::SetTop(counter_[0], top);
  pui::SetTop(counter_[1], top);
  pui::SetLeft(counter_[0], pui::Left(name) + pui::Width(name) / 3.0);
  pui::SetLeft(counter_[1], pui::Left(counter_[0]) + pui::Width(counter_[0]));
}

// The unit labels and distribution tags of the marked or current column.
void MaterialDatabasePanel::PlaceUnitsAndTags() {
  // Lays out what belongs to the view and not to one column: the units beside the captions and the
  // tags beside the units. The captions come first, since the tag position is worked out from the
  // left edge of the units label.
  const shell::DisplaySettings& d = state_.display;
  const double s = d.fontFactor;
  const double captionRight = pui::Left(label22_[0]) + pui::Width(label22_[0]);
  if (!CyclicView()) {
    const std::string units = "[" + d.stressCaption + "V" + d.sifLengthCaption + "]";
    for (int i = 0; i <= 2; ++i) {
      label28_[i]->SetCaption(units);
      pui::SetLeft(label28_[i], layout::UnitsLabelLeft(captionRight, false, s));
    }
    // In this view two rows carry a stress-intensity unit, Kc and Kth, so the third label is
    // hidden.
    pui::SetTop(label28_[0], pui::Top(label22_[1]));
    pui::SetTop(label28_[1], pui::Top(label22_[2]));
    label28_[0]->show();
    label28_[1]->show();
    label28_[2]->hide();
    for (int i = 5; i <= 8; ++i) distr_[i]->show();
  } else {
    const std::string units = "[" + d.stressCaption + "]";
    // The cyclic rows measured in stress units: K' in row 1, Sy' in row 3 and E in row 4.
    const int rowsOf[3] = {1, 3, 4};
    for (int i = 0; i <= 2; ++i) {
      label28_[i]->SetCaption(units);
      pui::SetLeft(label28_[i], layout::UnitsLabelLeft(captionRight, true, s));
      pui::SetTop(label28_[i], pui::Top(label22_[rowsOf[i]]));
      label28_[i]->show();
    }
    // The tags of C, n, Kc and Kth would stand beside cyclic constants here, so they are hidden.
    for (int i = 5; i <= 8; ++i) distr_[i]->hide();
  }
  const double unitsLeft = pui::Left(label28_[0]);
  const double tagLeft = layout::DistributionTagLeft(unitsLeft, pui::Width(distr_[7]), s);
  pui::Move(distr_[7], tagLeft, pui::Top(label28_[0]));
  pui::Move(distr_[8], tagLeft, pui::Top(label28_[1]));
  pui::Move(distr_[5], tagLeft, pui::Top(label22_[4]));
  pui::Move(distr_[6], tagLeft, pui::Top(label22_[5]));
  // Tag 9 belongs to K', which the cyclic view shows in the first row of values. It is placed by
  // its own width, as its text may differ in length from that of tag 7.
  pui::Move(distr_[9], layout::DistributionTagLeft(unitsLeft, pui::Width(distr_[9]), s),
            pui::Top(label28_[0]));
}

// Colours `column` as the marked (browse) or current (edit) one, with its reference button,
// its tags and the unit labels; every other column in the button-face colour.
void MaterialDatabasePanel::MarkColumn(int column, Color colour) {
  // Needs a shown batch and a column within the table, as it indexes the set without a check;
  // callers test both first.
  const FcgMaterialDatabase& db = state_.materialDatabase;
  for (int c = 0; c < 6; ++c) {
    if (c != column) {
      ColourColumn(c, kButtonFace);
      referPic_[c]->hide();
      Cell(kNameRow, c)->setTextMargins(0, 0, 0, 0);
    }
  }
  ColourColumn(column, colour);
  TextBox* name = Cell(kNameRow, column);
  // The marker stands just above the name cell, at its right end, as in tiven's panel: a square
  // picture as tall as a line of the cells' text (in the cell's lower corner, a square of 165
  // twips, it read as a stray "i" on the cell's edge).
  Label* marker = referPic_[column];
  // The side is the larger of the marker's present width and the text height: 11 and 13 give 13. A
  // later call finds 13 and keeps it.
  const int side = std::max(marker->width(), name->fontMetrics().height());
  marker->resize(side, side);
  // Right edges meet and the marker's foot touches the top of the cell. With the cell at x 200, y
  // 40, width 90 and a side of 13 the marker goes to x 277, y 27.
  marker->move(name->x() + name->width() - marker->width(), name->y() - marker->height());
  name->setTextMargins(0, 0, 0, 0);
  marker->show();
  marker->raise();
  const FcgMaterialSet& set = db.batches[db.shownBatch].sets[column + 1];
  // The tags describe the random-variable groups of this set, and SelectClick later reads these
  // captions back, so they must belong to the marked set when Select is pressed.
  distr_[5]->SetCaption(simulation::DistributionTag(rt::CInt(set.randomC.type), set.randomC.cov));
  distr_[6]->SetCaption(simulation::DistributionTag(rt::CInt(set.randomN.type), set.randomN.cov));
  distr_[7]->SetCaption(simulation::DistributionTag(rt::CInt(set.randomKc.type), set.randomKc.cov));
  distr_[8]->SetCaption(simulation::DistributionTag(rt::CInt(set.randomKth.type), set.randomKth.cov));
  distr_[9]->SetCaption(
      simulation::DistributionTag(rt::CInt(set.randomCyclicK.type), set.randomCyclicK.cov));
  PlaceUnitsAndTags();
}

// Redraws the whole grid for batch b. The argument is a reference because editing may turn a 0
// into 1 for the caller too; the calls in this panel pass db.shownBatch itself.
void MaterialDatabasePanel::ShowFcgMaterialBatch(std::int16_t& b) {
  FcgMaterialDatabase& db = state_.materialDatabase;
  const shell::DisplaySettings& d = state_.display;
  // Editing an empty database starts its batch 1.
  if (!Browsing()) {
    if (db.batchCount == 0) db.batchCount = 1;
    if (db.shownBatch == 0) db.shownBatch = 1;
    if (b == 0) b = 1;
  }
  // Batch number and count.
  label20_[3]->SetCaption(rt::NumberText(b));
  label20_[1]->SetCaption(rt::NumberText(db.batchCount));
  // The number is tested once, and the sets below are read only when it is in range; outside it
  // the grid stays empty with a default name.
  const bool inRange = b >= 1 && b <= kMaxBatches;
  // The name, or a default name typed into the visible name box.
  if (inRange && !db.batches[b].sets[1].setName.empty()) {
    // A batch whose first set has no name counts as not yet filled. It gets "Batch 3", for
    // example, in the visible name box, ready to be changed.
    nameLabel_->SetCaption("Name:  " + db.batches[b].batchName);
    batchNameBox_->SetText(db.batches[b].batchName);
  } else {
    const std::string name = "Batch " + rt::NumberText(b);
    nameLabel_->SetCaption("Name:  " + name);
    batchNameBox_->SetText(name);
    batchNameBox_->show();
    batchNameBox_->raise();
  }
  // 5.-6. Empty columns.
  for (int c = 0; c < 6; ++c) {
    // The columns are emptied before the sets are written, so that columns beyond the set count
    // keep nothing of the batch shown before.
    for (int r = 0; r < 8; ++r) {
      TextBox* cell = Cell(r, c);
      cell->SetText("");
      cell->show();
      pui::SetBackColor(cell, kButtonFace);
    }
    referPic_[c]->hide();
    Cell(kNameRow, c)->setTextMargins(0, 0, 0, 0);
  }
  for (int i = 5; i <= 9; ++i) {
    distr_[i]->SetCaption("{-}");
    distr_[i]->hide();
  }
  referTxt_->hide();
  counter_[0]->hide();
  counter_[1]->hide();
  if (inRange) {
    FcgMaterialBatch& batch = db.batches[b];
    // At most six sets.
    if (batch.setCount > kMaxSets) batch.setCount = kMaxSets;
    const int n = rt::CInt(batch.setCount);
    // The sets.
    for (int s = 1; s <= n; ++s) {
      const int c = s - 1;
      const FcgMaterialSet& set = batch.sets[s];
      // A redraw takes each set back to its first segment, whichever one was being looked at; the
      // values written below come from segments[1] to match.
      db.shownSegment[s] = 1;
      // The mark belongs to one batch and one column, so paging through other batches shows no
      // column in yellow until the marked batch comes round again.
      if (Browsing() && b == db.markedBatch && c == db.markedSet) {
        MarkColumn(c, kLightYellow);
        if (CyclicView()) {
          for (int i = 5; i <= 8; ++i) distr_[i]->hide();
        }
        if (LawOf(set).segmented && !CyclicView()) {
          counter_[0]->show();
          counter_[1]->show();
        }
        PlaceCounter(c);
      }
      Cell(kNameRow, c)->SetText(set.setName);
      const DaDnSegment& seg = set.segments[1];
      if (CyclicView()) {
        // K', Sy' and E are converted with the stress factor and r with the length factor; n' and
        // Poisson's ratio have no unit and are shown as stored.
        Cell(kKcRow, c)->SetText(rt::Format(set.cyclicK * d.stressFactor, "###0.0#"));
        Cell(kKthRow, c)->SetText(rt::Format(set.cyclicN, "#0.0#"));
        Cell(kRRow, c)->SetText(rt::Format(set.cyclicSy * d.stressFactor, "###0.0#"));
        Cell(kCRow, c)->SetText(rt::Format(set.cyclicE * d.stressFactor, "0.0##E+#0"));
        Cell(kNRow, c)->SetText(rt::Format(set.cyclicNu, "#0.0#"));
        Cell(kGammaRow, c)->SetText(rt::Format(set.cyclicR * d.lengthFactor, "#0.0#####"));
        Cell(kLawRow, c)->SetText("");
        Cell(kKthRow, c)->setEnabled(true);
      } else {
        Cell(kKcRow, c)->SetText(rt::Format(set.kc * d.sifFactor, "###0.0#"));
        Cell(kKthRow, c)->SetText(rt::Format(seg.kth * d.sifFactor, "#0.0#"));
        Cell(kRRow, c)->SetText(rt::Format(set.r, "#0.0#"));
        // The factor is worked out from this segment's n before C is formatted. It is kept in the
        // shared display settings, where the next set overwrites it.
        state_.display.cFactor = CFactor(d, seg.n);
        Cell(kCRow, c)->SetText(rt::Format(seg.c * d.cFactor, "0.0##E+#0"));
        Cell(kNRow, c)->SetText(rt::Format(seg.n, "##0.0#"));
        label22_[5]->SetCaption("Exponent (n)");
        label22_[6]->SetCaption("Material's const. (Gamma)");
        // ShowDaDnSegments disables this cell from segment 2 on, so it is enabled again now that
        // segment 1 is back on show.
        Cell(kKthRow, c)->setEnabled(true);
        const engine::GrowthLawEntry& law = LawOf(set);
        if (engine::HasShapeConstant(law)) {
          Cell(kGammaRow, c)->SetText(rt::Format(seg.gamma, "#0.0##"));
          if (ExponentNotN(law)) CaptionExponentRows(*label22_[5], *label22_[6]);
        } else {
          // Four dashes mean that the set's law has no such constant, which an empty cell would
          // not tell from a missing value.
          Cell(kGammaRow, c)->SetText("----");
        }
        // A law code outside the table shows as "Custom", as the analysis names it.
        Cell(kLawRow, c)->SetText(law.name);
      }
      db.shownSetCount = static_cast<std::int16_t>(n);
    }
  }
  referTxt_->hide();
  ShowTextStarts();
  // 10.-11. Buttons.
  if (Browsing()) {
    select_->show();
    delete_->hide();
    // With one batch there is nowhere to go, so both paging buttons are off.
    const bool single = db.batchCount == 1;
    next_->setEnabled(!single);
    previous_->setEnabled(!single);
  } else {
    select_->hide();
    delete_->show();
    close_->SetDefault(true);
    // A last batch whose first cell has no name holds nothing to delete, and a further batch may
    // not be started after it, so Delete and Next are both off.
    const bool emptyLast = b == db.batchCount && Cell(kNameRow, 0)->Text().empty();
    delete_->setEnabled(!emptyLast);
    next_->setEnabled(!emptyLast);
    previous_->setEnabled(b != 1);
  }
}

void MaterialDatabasePanel::MoreClick() {
  // The button offers the other view: "&Cyclic" from the da/dN rows, "d&a/dN" from the cyclic.
  cyclicView_ = !cyclicView_;
  if (cyclicView_) {
    // Row 0 keeps its caption in both views; rows 1 to 7 take entries 0 to 6 of the table.
    for (int r = 1; r <= 7; ++r) label22_[r]->SetCaption(kCyclicRowCaptions[r - 1]);
    more_->SetCaption("d&a/dN");
  } else {
    for (int r = 1; r <= 7; ++r) label22_[r]->SetCaption(kDaDnRowCaptions[r - 1]);
    more_->SetCaption("&Cyclic");
  }
  ShowFcgMaterialBatch(state_.materialDatabase.shownBatch);
  // The redraw has removed the colours and the marker, so the current column is activated again.
  // This is the same column, so no leaving check runs; with no current column, -1, the call
  // returns at once.
  ActivateFcgMaterialSet(state_.materialDatabase.currentColumn);
}

// ---- da/dN segment rows and counter --------------------------------------------------------

void MaterialDatabasePanel::ShowDaDnSegments(int s) {
  // Redraws one column for the segment chosen with the counter. Kc, R, the name and the law belong
  // to the whole set, while Kth, C, n and gamma come from the segment.
  FcgMaterialDatabase& db = state_.materialDatabase;
  if (s < 1 || s > kMaxSets || db.shownBatch < 1 || db.shownBatch > kMaxBatches) return;
  const int c = s - 1;
  // A column that is neither current (editing) nor marked (browsing) has no counter to step with,
  // so it goes back to segment 1.
  if (!Browsing() ? c != db.currentColumn : c != db.markedSet) db.shownSegment[s] = 1;
  const int k = SegmentIndex(db.shownSegment[s]);
  const FcgMaterialSet& set = db.batches[db.shownBatch].sets[s];
  const DaDnSegment& seg = set.segments[k];
  const shell::DisplaySettings& d = state_.display;
  Cell(kKthRow, c)->setEnabled(k == 1);
  Cell(kNameRow, c)->SetText(set.setName);
  // Records whether the set holds a value at all. A column without one has its name, gamma and law
  // cells emptied at the end, so that a free column does not look like a Paris set.
  bool hasData = false;
  if (set.kc > 0) {
    Cell(kKcRow, c)->SetText(rt::Format(set.kc * d.sifFactor, "###0.0#"));
    hasData = true;
  }
  if (seg.kth > 0) hasData = true;
  // The same row has two meanings: in segment 1 it is the threshold, in a later one the K at which
  // that segment takes over from the one before.
  label22_[2]->SetCaption(k == 1 ? "Threshold   (Kth)" : "Transition  (Ktr)");
  Cell(kKthRow, c)->SetText(rt::Format(seg.kth * d.sifFactor, "#0.0#"));
  // R may be 0 as a real value, so the number cannot tell whether R was given; the text of the
  // cell is asked instead.
  if (!Cell(kRRow, c)->Text().empty()) {
    Cell(kRRow, c)->SetText(rt::Format(set.r, "#0.0#"));
    hasData = true;
  }
  state_.display.cFactor = CFactor(d, seg.n);
  if (seg.c > 0) {
    Cell(kCRow, c)->SetText(rt::Format(seg.c * d.cFactor, "0.0##E+#0"));
    hasData = true;
  }
  if (seg.n > 0) {
    Cell(kNRow, c)->SetText(rt::Format(seg.n, "##0.0#"));
    hasData = true;
  }
  label22_[5]->SetCaption("Exponent (n)");
  label22_[6]->SetCaption("Material's const. (gamma)");
  Cell(kGammaRow, c)->setEnabled(true);
  const engine::GrowthLawEntry& law = LawOf(set);
  if (engine::HasShapeConstant(law)) {
    // The cell shows the gamma/p of the segment shown, the one its handler stores into.
    Cell(kGammaRow, c)->SetText(rt::Format(seg.gamma, "#0.0##"));
    if (ExponentNotN(law)) CaptionExponentRows(*label22_[5], *label22_[6]);
    // A computed transition (segment 2 on) is shown, not typed.
    if (law.transitionsComputed && k > 1) Cell(kKthRow, c)->setEnabled(false);
  } else {
    Cell(kGammaRow, c)->SetText("----");
  }
  Cell(kLawRow, c)->SetText(law.name);
  if (!hasData) {
    Cell(kNameRow, c)->SetText("");
    Cell(kGammaRow, c)->SetText("");
    Cell(kLawRow, c)->SetText("");
  }
  ShowTextStarts();
}

// The number is kept apart from its caption, so CounterMouseDown can calculate with it without
// reading it back from a text such as the one after "of".
void MaterialDatabasePanel::SetCounter(int index, int value) {
  counterValue_[static_cast<std::size_t>(index)] = value;
  counter_[index]->SetCaption(index == 0 ? rt::NumberText(value) : "of " + rt::Str(value));
}

// Counter 0 steps through the segments and counter 1 changes how many there are; button 1 goes up
// and button 2 goes down. While browsing, counter 0 alone responds, and nothing in the set is
// altered.
void MaterialDatabasePanel::CounterMouseDown(int i, int button) {
  FcgMaterialDatabase& db = state_.materialDatabase;
  const int t = counterValue_[static_cast<std::size_t>(i)];
  if (db.shownBatch < 1 || db.shownBatch > kMaxBatches) return;
  if (!Browsing()) {
    if (db.currentColumn < 0) return;
    // Moving the focus makes the cell being edited store its number, and settling the pending
    // event does so before the segments are read. Without this order the transitions below would
    // be worked out from the old values.
    FocusTo(Cell(kLawRow, db.currentColumn));
    pui::FocusEvents::SettlePendingLostFocus();
    const int s = db.currentColumn + 1;
    FcgMaterialSet& set = db.batches[db.shownBatch].sets[s];
    auto& seg = set.segments;
    const int law = rt::CInt(set.law);
    const bool segmented = engine::GrowthLaw(law).segmented;
    if (i == 0) {
      if (button == 1 && segmented && set.segmentCount > 1) {
        // Before stepping up, the transitions after the segment shown are worked out from the
        // present C and n. The loop stops at the first segment without a C, which has not been
        // filled yet.
        for (int j = SegmentIndex(db.shownSegment[s]) + 1; j <= set.segmentCount; ++j) {
          if (seg[j].c == 0) break;
          // Equal exponents have no meeting point: the transition stays as stored.
          float k = 0;
          if (TransitionOf(seg[j - 1].c, seg[j - 1].n, seg[j].c, seg[j].n, law, k)) {
            if (seg[j].kth != k) db.changed = 1;
            seg[j].kth = k;
          }
        }
      }
      if (button == 1 && t < set.segmentCount) {
        SetCounter(0, t + 1);
        // A segment reached for the first time starts as a copy of the one before: stepping from 1
        // to 2 with an empty segment 2 copies segment 1 into it. The bound is tested first, so the
        // slot is read only inside the table.
        if (t + 1 <= kMaxSegments && seg[t + 1].c == 0) {
          seg[t + 1] = seg[t];
          db.changed = 1;
        }
      } else if (button == 2 && t > 1) {
        SetCounter(0, t - 1);
      }
      db.shownSegment[s] = static_cast<std::int16_t>(counterValue_[0]);
    } else if (i == 1) {
      // Adding a segment raises the count alone; its values are filled in when counter 0 first
      // steps to it.
      if (button == 1 && segmented && t < kMaxSegments) {
        SetCounter(1, t + 1);
        set.segmentCount = static_cast<std::int16_t>(t + 1);
        db.changed = 1;
      } else if (button != 1 && segmented && t > 1) {
        // Removing a segment lowers the count and leaves its values in the slot. If the removed
        // one was on show, the display moves with it: segment 4 of 4 becomes segment 3 of 3.
        SetCounter(1, t - 1);
        set.segmentCount = static_cast<std::int16_t>(t - 1);
        db.changed = 1;
        if (counterValue_[0] == t) {
          db.shownSegment[s] = static_cast<std::int16_t>(t - 1);
          SetCounter(0, t - 1);
        }
      }
    }
    ShowDaDnSegments(s);
  } else {
    const int s = db.markedSet + 1;
    if (i == 0) {
      const FcgMaterialSet& set = db.batches[db.shownBatch].sets[s];
      if (button == 1 && t < set.segmentCount) {
        SetCounter(0, t + 1);
      } else if (button == 2 && t > 1) {
        SetCounter(0, t - 1);
      }
      db.shownSegment[s] = static_cast<std::int16_t>(counterValue_[0]);
    }
    ShowDaDnSegments(s);
  }
}

// ---- Set activation ------------------------------------------------------------------------

void MaterialDatabasePanel::ActivateFcgMaterialSet(int column) {
  // Makes the clicked column the current one (editing) or the marked one (browsing). Editing
  // passes through three stages that may each keep the old column: the check of the sets, the
  // check of the segments being left, and the test that the column is not beyond the first free
  // one.
  FcgMaterialDatabase& db = state_.materialDatabase;
  if (column < 0 || column > 5) return;
  if (db.shownBatch < 1 || db.shownBatch > kMaxBatches) return;
  FcgMaterialBatch& batch = db.batches[db.shownBatch];
  const int s = column + 1;
  if (!Browsing()) {
    // Leaving check.
    if (column != db.currentColumn && db.currentColumn >= 0) {
      // An answer of 7 means that the batch is incomplete or an entry was refused. It is cleared
      // here, so that the next click is judged afresh, and the current column stays.
      CheckFcgMaterialSets(6);
      if (db.checkAnswer == 7) {
        db.checkAnswer = 0;
        return;
      }
      ShowFcgMaterialBatch(db.shownBatch);
    }
    FcgMaterialSet& clicked = batch.sets[s];
    // A set not used before has zeros here; both numbers must be at least 1 before they are shown
    // or used as an index.
    if (db.shownSegment[s] == 0) db.shownSegment[s] = 1;
    if (clicked.segmentCount == 0) clicked.segmentCount = 1;
    // Segments of the column being left.
    if (db.currentColumn >= 0) {
      const int left = db.currentColumn + 1;
      FcgMaterialSet& leaving = batch.sets[left];
      if (LawOf(leaving).segmented) {
        if (column != db.currentColumn) {
          bool refused = false;
          const std::int16_t segmentsBefore = leaving.segmentCount;
          CheckDaDnSegments(leaving, left, refused, prompter_);
          // Removed segments are a change of the file, as any edit is.
          if (leaving.segmentCount != segmentsBefore) db.changed = 1;
          // The user declined what the segment check found, so the old column remains current and
          // the clicked one is not activated.
          if (refused) return;
        }
        // If the check has removed the segment on show, the display drops to the last one left:
        // with 4 shown and 2 kept it becomes 2.
        if (db.shownSegment[left] > leaving.segmentCount) db.shownSegment[left] = leaving.segmentCount;
        SetCounter(1, leaving.segmentCount);
      }
    }
    // Columns count from 0, so the column equal to the set count is the first free one. With two
    // sets, columns 0 and 1 are filled, column 2 may start a new set and column 3 does not become
    // current.
    if (column <= db.shownSetCount) {
      SetCounter(0, db.shownSegment[s]);
      SetCounter(1, clicked.segmentCount);
      db.currentColumn = static_cast<std::int16_t>(column);
      delete_->setEnabled(!clicked.setName.empty() && column + 1 <= db.shownSetCount);
      const engine::GrowthLawEntry& law = LawOf(clicked);
      if (law.form == engine::LawForm::kWalker) Cell(kGammaRow, column)->setEnabled(true);
      // A law that carries the stress ratio takes no separate R from the set, so the cell is
      // closed.
      Cell(kRRow, column)->setEnabled(!law.carriesRatio);
      PlaceCounter(column);
      counter_[0]->setVisible(law.segmented);
      counter_[1]->setVisible(law.segmented);
    } else if (!batch.sets[1].setName.empty() && batch.sets[column].setName.empty()) {
      delete_->setEnabled(false);
    }
    if (db.currentColumn >= 0) {
      const int cur = db.currentColumn;
      // Runs also when the click went to a column that could not become current; the old column is
      // then simply marked again.
      MarkColumn(cur, kLightGrey);
      const FcgMaterialSet& set = batch.sets[cur + 1];
      const std::string& text = set.setDescription;
      // The description is loaded even while its box is hidden, because StoreDescription writes
      // whatever the box holds into the set; a text left over from another column would be stored
      // there.
      referTxt_->SetText(text.empty() || text == kEmptyDescription ? kPlaceholder : text);
      const bool counter = LawOf(set).segmented && !CyclicView();
      counter_[0]->setVisible(counter);
      counter_[1]->setVisible(counter);
    }
  } else {
    FocusTo(close_);
    // Browsing marks filled columns only. Batch and set are recorded together, since a mark is
    // meaningful only as a pair.
    if (column < batch.setCount) {
      db.markedSet = static_cast<std::int16_t>(column);
      db.markedBatch = db.shownBatch;
      MarkColumn(column, kLightYellow);
      if (CyclicView()) {
        for (int i = 5; i <= 8; ++i) distr_[i]->hide();
      }
      const bool counter = LawOf(batch.sets[s]).segmented && !CyclicView();
      SetCounter(0, SegmentIndex(db.shownSegment[s]));
      SetCounter(1, batch.sets[s].segmentCount);
      counter_[0]->setVisible(counter);
      counter_[1]->setVisible(counter);
    }
  }
  // Law rows.
  FcgMaterialSet& set = batch.sets[s];
  PlaceCounter(column);
  if (set.segmentCount == 0) set.segmentCount = 1;
  if (!CyclicView()) {
    label22_[5]->SetCaption("Exponent (n)");
    label22_[6]->SetCaption("Material's const. (Gamma)");
    Cell(kGammaRow, column)->setEnabled(true);
    const engine::GrowthLawEntry& law = LawOf(set);
    const int k = SegmentIndex(db.shownSegment[s]);
    if (engine::HasShapeConstant(law)) {
      // Shows the constant of the segment on display and not of segment 1, as the numeric handler
      // also works on the displayed segment.
      Cell(kGammaRow, column)->SetText(rt::Format(set.segments[k].gamma, "#0.0##"));
    } else {
      Cell(kGammaRow, column)->SetText("----");
    }
    if (ExponentNotN(law)) CaptionExponentRows(*label22_[5], *label22_[6]);
    if (law.transitionsComputed && db.shownSegment[s] >= 2) {
      Cell(kKthRow, column)->setEnabled(false);
    }
  }
}

// ---- Data-set checks -----------------------------------------------------------------------

int MaterialDatabasePanel::CheckFcgMaterialSets(int lastSet) {
  // Tests the sets in order, recounts them and returns 0 when the batch may be left or 7 when it
  // may not. It also tidies the data on the way: default names, a cleared first unfinished set,
  // and a database without sets counted as empty.
  FcgMaterialDatabase& db = state_.materialDatabase;
  // A refused entry turns back the first check after it.
  if (db.checkAnswer == -1) {
    // The mark -1 is turned into 7, which this test does not look for, so one refused entry blocks
    // one check and the next call goes through the sets again.
    db.checkAnswer = 7;
    return 7;
  }
  if (db.shownBatch < 1 || db.shownBatch > kMaxBatches) return db.checkAnswer = 0;
  FcgMaterialBatch& batch = db.batches[db.shownBatch];
  db.shownSetCount = 0;
  int thresholdResetColumn = -1;
  for (int i = 1; i <= lastSet && i <= kMaxSets; ++i) {
    FcgMaterialSet& set = batch.sets[i];
    const int c = i - 1;
    const engine::GrowthLawEntry& law = LawOf(set);
    // A law of a fixed number of segments (two-parameter: two) has that many.
    if (law.segmented && law.segmentsOnChoice > 0) set.segmentCount = law.segmentsOnChoice;
    if (set.segmentCount == 0) set.segmentCount = 1;
    int values = 0;
    int nonZero = 0;
    // Counts how many values the set needs and how many are not 0. Three segments of a law without
    // a shape constant need 1 Kc, 3 C, 3 n and 2 transitions, 9 in all. R and the first Kth are
    // left out, because 0 is allowed there.
    auto count = [&](double v) {
      ++values;
      if (v != 0) ++nonZero;
    };
    count(set.kc);
    for (int k = 1; k <= set.segmentCount && k <= kMaxSegments; ++k) {
      count(set.segments[k].c);
      count(set.segments[k].n);
      if (k > 1) count(set.segments[k].kth);
      if (engine::HasShapeConstant(law)) count(set.segments[k].gamma);
    }
    if (nonZero < values) {
      // An incomplete set beyond the stored count is a new one and may be given up; one that was
      // already counted returns 7 at once, so that a stored set is not dropped for a missing
      // value.
      if (i > batch.setCount) {
        // A new set with some values is given up only after a question. One with none is cleared
        // without asking, which is the normal end of the filled columns.
        if (nonZero > 0) {
          Beep();
          const rt::Answer answer =
              prompter_.Ask({"Wuold you like to abandon the new data set?", "Fatigue Data",
                             rt::Buttons::YesNo, rt::Icon::Question, 1});
          if (answer != rt::Answer::Yes) {
            FocusTo(Cell(kNameRow, c));
            db.checkAnswer = 7;
            return 7;
          }
        }
        set.setName.clear();
        set.kc = 0;
        for (int k = 1; k <= set.segmentCount && k <= kMaxSegments; ++k) {
          set.segments[k].kth = 0;
          set.segments[k].c = 0;
          set.segments[k].n = 0;
          set.segments[k].gamma = 0;
        }
        set.segmentCount = 1;
        set.law = 0;
        ClearColumnCells(c);
        Cell(kRRow, c)->setEnabled(true);
        referPic_[c]->hide();
        counter_[0]->hide();
        counter_[1]->hide();
        // Sets stand side by side without gaps, so the first one cleared ends the count.
        break;
      }
      db.checkAnswer = 7;
      return 7;
    }
    if (set.setName.empty()) {
      set.setName = "Set " + rt::NumberText(i);
      Cell(kNameRow, c)->SetText(set.setName);
    }
    db.shownSetCount = static_cast<std::int16_t>(i);
    if (Cell(kKthRow, c)->Text().empty()) Cell(kKthRow, c)->SetText("0.0");
    if (Cell(kRRow, c)->Text().empty()) Cell(kRRow, c)->SetText("0.0");
    // The threshold must not lie above the first transition: with Kth = 5 and Ktr = 4 segment 1
    // would have no range of its own. The threshold goes back to 0, and the set still counts.
    if (law.transitionsComputed && set.segments[1].kth > set.segments[2].kth) {
      Beep();
      prompter_.Ask({"The parameters are  incorrect.\rThe threshold Kth is greater than the transition Ktr.",
                     "Fatigue Data - da/dN", rt::Buttons::Ok, rt::Icon::Critical, 1});
      set.segments[1].kth = 0;
      db.changed = 1;
      // The check goes on counting the sets after this one, so that none of them is dropped
      // from the stored set count; the batch is redisplayed at the end.
      thresholdResetColumn = c;
    }
  }
  db.checkAnswer = 0;
  // The recount becomes the stored count, so the sets seen by the rest of the program end here.
  batch.setCount = db.shownSetCount;
  // No set in the only batch means an empty database: nothing is left to save, and the options
  // that need one are switched off.
  if (db.batches[1].setCount == 0 && db.batchCount == 1) {
    db.batchCount = 0;
    db.changed = 0;
    dataServices_->DisableDatabaseOptions();
    return 0;
  }
  // The shown batch can lie beyond the count after the last one has been deleted, so the display
  // steps back by one.
  if (db.shownBatch > db.batchCount && db.batchCount > 1) {
    db.shownBatch = static_cast<std::int16_t>(db.shownBatch - 1);
    label20_[3]->SetCaption(rt::NumberText(db.shownBatch));
    ShowFcgMaterialBatch(db.shownBatch);
  } else if (thresholdResetColumn >= 0) {
    ShowFcgMaterialBatch(db.shownBatch);
    // The redraw removed the mark of the current column. Activating the same column sets it again
    // without a new check, so the two methods do not call each other endlessly.
    if (thresholdResetColumn == db.currentColumn) ActivateFcgMaterialSet(thresholdResetColumn);
  }
  if (db.batchCount == 0) db.changed = 0;
  return 0;
}

// ---- Navigation and close ------------------------------------------------------------------

void MaterialDatabasePanel::NextClick() {
  FcgMaterialDatabase& db = state_.materialDatabase;
  if (Browsing()) {
    // Browsing runs in a circle: after the last batch comes batch 1.
    db.shownBatch = db.shownBatch < db.batchCount ? static_cast<std::int16_t>(db.shownBatch + 1) : 1;
    ShowFcgMaterialBatch(db.shownBatch);
    FocusTo(close_);
    return;
  }
  if (CheckFcgMaterialSets(6) == 7) return;
  // A new batch can be started only from one that holds a set, so empty batches do not pile up,
  // and only while the table has room.
  if (db.shownBatch < db.batchCount + 2 && db.shownSetCount > 0 && db.batchCount < kMaxBatches) {
    db.shownBatch = static_cast<std::int16_t>(db.shownBatch + 1);
    // Going past the last batch creates one: from 3 of 3 the display goes to 4 and the count
    // follows. It is empty, so there is nothing to delete yet.
    if (db.batchCount < db.shownBatch) {
      db.batchCount = db.shownBatch;
      delete_->setEnabled(false);
    }
    ShowFcgMaterialBatch(db.shownBatch);
    // The column belonged to the batch just left; keeping it would make the next click check a
    // column the user has not opened here.
    db.currentColumn = -1;
  } else {
    Beep();
  }
  counter_[0]->hide();
  counter_[1]->hide();
  FocusTo(close_);
}

void MaterialDatabasePanel::PreviousClick() {
  FcgMaterialDatabase& db = state_.materialDatabase;
  if (Browsing()) {
    db.shownBatch = db.shownBatch > 1 ? static_cast<std::int16_t>(db.shownBatch - 1) : db.batchCount;
    ShowFcgMaterialBatch(db.shownBatch);
    FocusTo(close_);
    return;
  }
  if (CheckFcgMaterialSets(6) == 7) return;
  if (db.shownBatch > 1) {
    // Stepping back from an empty last batch takes it out of the count again, which undoes a Next
    // that was not followed by any data.
    if (db.shownBatch == db.batchCount && db.batches[db.shownBatch].setCount == 0) {
      db.batchCount = static_cast<std::int16_t>(db.batchCount - 1);
    }
    db.shownBatch = static_cast<std::int16_t>(db.shownBatch - 1);
    ShowFcgMaterialBatch(db.shownBatch);
    db.currentColumn = -1;
    delete_->setEnabled(true);
  } else {
    Beep();
  }
  counter_[0]->hide();
  counter_[1]->hide();
  FocusTo(close_);
}

void MaterialDatabasePanel::CloseClick() {
  FcgMaterialDatabase& db = state_.materialDatabase;
  if (Browsing()) {
    frame_->hide();
    dataServices_->ShowDataServices();
    selection_.UpdateCalculate();
  } else {
    // The unfinished-data check comes before anything is hidden, so a refusal leaves the panel as
    // it was.
    selection_.UpdateCalculate();
    const int answer = CheckFcgMaterialSets(6);
    // An incomplete set keeps the panel open whichever column is current: closing would leave
    // the set out of the count and so out of the saved file.
    if (answer == 7) return;
    // A batch that now holds sets must be inside the count before a save is offered, as the count
    // decides which batches belong to the database.
    if (db.shownBatch >= 1 && db.shownBatch <= kMaxBatches &&
        db.batches[db.shownBatch].setCount > 0 && db.batchCount < db.shownBatch) {
      db.batchCount = db.shownBatch;
    }
    if (db.batchCount > 0) dataServices_->OfferDatabaseSave();
  }
  counter_[0]->hide();
  counter_[1]->hide();
  frame_->hide();
  for (int i = 5; i <= 8; ++i) distr_[i]->hide();
}

// ---- Select --------------------------------------------------------------------------------

void MaterialDatabasePanel::SelectClick() {
  FcgMaterialDatabase& db = state_.materialDatabase;
  // ChooseMarkedSet decides the outcome: the grid is redrawn when it moved to another batch, the
  // panel stays as it is without a set or after a refusal, and only a taken set goes on below.
  switch (ChooseMarkedSet(db, state_.problem.growthLaw, prompter_)) {
    case MarkedSetSelection::kBatchShown:
      ShowFcgMaterialBatch(db.shownBatch);
      return;
    case MarkedSetSelection::kNoSet:
    case MarkedSetSelection::kDeclined:
      return;
    case MarkedSetSelection::kTaken:
      break;
  }
  const FcgMaterialSet& set = db.batches[db.markedBatch].sets[db.markedSet + 1];
  frame_->hide();
  dataServices_->ShowDataServices();
  TakeMarkedSet(db, state_.material, state_.mcs, state_.problem.growthLaw);
  // K' is marked only for a set with cyclic data. The loop after it passes tags 5 to 8 as marks 0
  // to 3, that is C, n, Kc and Kth.
  if (set.cyclicK > 0) selection_.SetAnalysisMark(4, distr_[9]->Caption());
  for (int i = 0; i <= 3; ++i) selection_.SetAnalysisMark(i, distr_[5 + i]->Caption());
  // Read before UpdateCalculate, so the decision below rests on the window as it stood when the
  // set was taken.
  const bool visible = selection_.GrowthRateWindowShown();
  selection_.UpdateCalculate();
  if (visible && state_.ui.loadingReady) selection_.MaterialSelected();
  dataServices_->CloseDataServices();
}

// ---- Delete --------------------------------------------------------------------------------

void MaterialDatabasePanel::DeleteClick() {
  FcgMaterialDatabase& db = state_.materialDatabase;
  if (db.shownBatch < 1 || db.shownBatch > kMaxBatches) return;
  // Without a current column Delete applies to the whole batch, otherwise to the current set.
  if (db.currentColumn < 0) {
    Beep();
    const rt::Answer answer = prompter_.Ask({"Delete the current data batch?", "Material Database",
                                             rt::Buttons::YesNo, rt::Icon::Question, 2});
    if (answer == rt::Answer::Yes) {
      DeleteFcgMaterialBatch(db, db.shownBatch);
      close_->SetCaption("E&xit");
      db.changed = 1;
    }
  } else {
    Beep();
    const rt::Answer answer = prompter_.Ask({"Delete the marked data set?", "Material Database",
                                             rt::Buttons::YesNo, rt::Icon::Question, 2});
    if (answer == rt::Answer::Yes) {
      DeleteFcgMaterialSet(db, db.currentColumn + 1);
      close_->SetCaption("E&xit");
      db.changed = 1;
    }
    // Deleting the only set leaves an empty batch, which is removed as well.
    if (db.batches[db.shownBatch].setCount == 0) {
      DeleteFcgMaterialBatch(db, db.shownBatch);
      close_->SetCaption("E&xit");
      // An empty batch taken out of the count is a change of the file as well.
      db.changed = 1;
    }
    // The sets have moved up, so the old column number no longer names the set the user had
    // opened.
    db.currentColumn = -1;
  }
  CheckFcgMaterialSets(6);
  if (db.batches[db.shownBatch].setCount > 0 && db.batchCount < db.shownBatch) db.batchCount = db.shownBatch;
  // The check may have set the count to 0 for an empty database; the editor keeps one batch on
  // show to type into.
  if (db.batchCount == 0) db.batchCount = 1;
  ShowFcgMaterialBatch(db.shownBatch);
}

// ---- Grid editing --------------------------------------------------------------------------

void MaterialDatabasePanel::CellClick(int row, int c) {
  FcgMaterialDatabase& db = state_.materialDatabase;
  // The column is remembered because activation reports no result: comparing it with the current
  // one afterwards shows whether the move was refused.
  const int before = db.currentColumn;
  ActivateFcgMaterialSet(c);
  // A column the checks did not let the user leave keeps the focus where the checks put it. A
  // column right of the first free one never becomes current: the focus goes back to the
  // current column there, so that nothing is typed into a set the batch does not count.
  const bool within = c <= db.shownSetCount;
  // With column 1 current and a click on column 3 inside the range, a current column still at 1
  // means refused. Clicking the current column again is no refusal.
  const bool refused = within && before >= 0 && before != c && db.currentColumn == before;
  if (mode_ == Mode::kEdit && !refused) {
    const int cur = db.currentColumn;
    auto current = [&](int r) -> QWidget* { return cur >= 0 ? Cell(r, cur) : nullptr; };
    QWidget* target = nullptr;
    if (!within) {
      // The current column's cell of this row, its name where that cell is off; without a
      // current column, the name of the first free column.
      if (cur >= 0) {
        target = Cell(row, cur)->isEnabled() ? Cell(row, cur) : Cell(kNameRow, cur);
      } else if (db.shownSetCount <= 5) {
        // The set count, read as a column, is the first free one: 2 sets give column 2. Six sets
        // leave none, hence the test.
        target = Cell(kNameRow, db.shownSetCount);
      }
    } else {
      switch (row) {
        case kKthRow:
          // The Kth cell may be closed for the segment shown, so the focus goes by the current
          // column and the test at the end drops a disabled target.
          target = current(kKthRow);
          break;
        case kRRow:
          target = Cell(kRRow, c);
          break;
        case kGammaRow:
          target = Cell(kGammaRow, c)->isEnabled() ? Cell(kGammaRow, c) : current(kGammaRow);
          break;
        default:
          target = Cell(row, c);
          break;
      }
    }
    if (target != nullptr && target->isEnabled()) FocusTo(target);
  }
  // Remembers the text the clicked cell shows after activation, which may have redrawn it.
  db.referenceText = Cell(row, c)->Text();
}

void MaterialDatabasePanel::CellKeyDown(int row, int c, int key) {
  // Keys other than up and down are left to the text box, so typing and moving inside the text
  // work as usual.
  if (key != pui::kKeyUp && key != pui::kKeyDown) return;
  FcgMaterialDatabase& db = state_.materialDatabase;
  int code = 0;
  if (db.shownBatch >= 1 && db.shownBatch <= kMaxBatches) {
    code = rt::CInt(db.batches[db.shownBatch].sets[c + 1].law);
  }
  // The arrow keys step through the boxes the law uses: R where it is typed, gamma/p.
  const engine::GrowthLawEntry& law = engine::GrowthLaw(code);
  const bool gammaUp = engine::HasShapeConstant(law) || law.segmented;
  const bool gammaDown = law.form == engine::LawForm::kWalker;
  int to = row;
  // Up from the name goes to the law row and down from the law row to the name, so the arrows run
  // round the column. From C, up leads to R for a law with a typed ratio and otherwise skips to
  // Kth.
  if (key == pui::kKeyUp) {
    switch (row) {
      case kNameRow: to = kLawRow; break;
      case kCRow: to = law.ratioTyped ? kRRow : kKthRow; break;
      case kLawRow: to = gammaUp ? kGammaRow : kNRow; break;
      default: to = row - 1; break;
    }
  } else {
    switch (row) {
      case kKthRow: to = law.ratioTyped ? kRRow : kCRow; break;
      case kNRow: to = gammaDown ? kGammaRow : kLawRow; break;
      case kLawRow: to = kNameRow; break;
      default: to = row + 1; break;
    }
  }
  TextBox* target = Cell(to, c);
  // A disabled target is not skipped over: the focus stays where it is.
  if (target->isEnabled()) FocusTo(target);
}

// One numeric cell being left: its row, the segment and law of its set, the value stored
// before, the unit factor of the row, the typed value in stored units and what the check found.
struct NumericCellEdit {
  int row = 0;
  int segment = 1;
  int law = 0;
  double stored = 0;
  // Stays 1 for the rows without a unit: R, n and gamma.
  double factor = 1;
  // The number as typed, in the units on display. The next field is the same number divided by the
  // factor: 60 typed with a factor of 2 gives 30.
  double typed = 0;
  double x = 0;
  // Filled by CheckNumericEntry together with the message and title, which are prepared even for
  // an accepted entry.
  bool accepted = false;
  bool ignored = false;  // a gamma that is no constant of the set's law
  std::string message;
  std::string title;
};

namespace {

// The value the row stores and the factor it is shown with; false for a row that holds no
// number of the set.
bool StoredOfRow(NumericCellEdit& e, const FcgMaterialSet& set, const DaDnSegment& seg,
                 shell::DisplaySettings& d) {
  switch (e.row) {
    case kKcRow: e.stored = set.kc; e.factor = d.sifFactor; break;
    case kKthRow: e.stored = seg.kth; e.factor = d.sifFactor; break;
    case kRRow: e.stored = set.r; break;
    case kCRow:
      // C is shown through a factor that depends on the segment's present n, so it is worked out
      // here, before the typed number is turned back into stored units.
      d.cFactor = CFactor(d, seg.n);
      e.stored = seg.c;
      e.factor = d.cFactor;
      break;
    case kNRow: e.stored = seg.n; break;
    case kGammaRow: e.stored = set.segments[1].gamma; break;
    default: return false;
  }
  return true;
}

// The range of each row, with the refusal's message and title.
void CheckNumericEntry(NumericCellEdit& e, const FcgMaterialSet& set,
                       const rt::TypedNumber& read) {
  const int k = e.segment;
  const int law = e.law;
  const double typed = e.typed;
  const double x = e.x;
  bool& accepted = e.accepted;
  std::string& message = e.message;
  std::string& title = e.title;
  // All rows but C are stored as singles, and converting a double beyond the range of a single is
  // undefined, so the size is tested before the store.
  const bool fitsSingle = std::fabs(x) <= std::numeric_limits<float>::max();
  // The transition or threshold of the segment before, which a later one must exceed; segment 1
  // has none and takes 0.
  const float belowKth = k > 1 ? set.segments[k - 1].kth : 0.0f;
  switch (e.row) {
    case kKcRow:
      accepted = x > 0 && fitsSingle;
      message = "Sorry, Data Incorrect! (Kc <= 0)";
      title = "Fracture Toughness (Kc)";
      break;
    case kKthRow:
      // The values must rise from segment to segment: after Kth(1) = 4 an entry of 4 for segment 2
      // is refused and 4.5 is taken. In segment 1 a 0 is allowed and means no threshold.
      accepted = fitsSingle && (x > belowKth || (k == 1 && x == 0));
      message = "Sorry, Data Incorrect! Kth(" + rt::NumberText(k) + ") <= Kth(" + rt::NumberText(k - 1) +
                ") = " + rt::NumberText(belowKth);
      title = "Threshold Value (Kth)";
      break;
    case kRRow:
      // The lower end -1 is allowed and the upper end 1 is not.
      accepted = x >= -1 && x < 1;
      message = std::string("Sorry, Data Incorrect! ") + (typed < -1 ? "(R < -1)" : "(R > 1)");
      title = "Stress Ratio (R)";
      break;
    case kCRow:
      accepted = x > 1e-100 && x < 1e-5;
      message = std::string("Sorry, Data Incorrect! ") + (typed > 0 ? "(C >= 1E-5)" : "(C <= 1E-100)");
      title = "Crack Growth Constant (C)";
      break;
    case kNRow:
      accepted = x > 1 && fitsSingle;
      message = std::string("Sorry, Data Incorrect! ") + (typed <= 1 ? "(n <= 1)" : "");
      title = "Crack Growth Exponent (n)";
      break;
    case kGammaRow: {
      accepted = x > 0 && x < 1;
      const engine::GrowthLawEntry& entry = engine::GrowthLaw(law);
      // An unusable text in this cell, such as the four dashes, is no mistake when the law has no
      // such constant; the caller then leaves without a message and without storing.
      if (!accepted && !engine::HasShapeConstant(entry)) {  // not a constant of this law: ignored
        e.ignored = true;
        return;
      }
      const std::string name = engine::HasShapeConstant(entry) ? entry.shapeSymbol : "p";
      message = "Sorry, Data Incorrect!\r0 < " + name + " < 1";
      title = "Material's Constant (" + name + ")";
      break;
    }
    default:
      e.ignored = true;
      return;
  }
  // A cell whose text names no number (letters, "nan", empty) is refused, also in the rows
  // where 0 is a value (R, the first Kth): an empty one with the row's condition for 0 (none
  // where 0 is a value), letters with the rule they broke, not a bound of the row; a number
  // beyond the range as one too large.
  if (read.fault == rt::TypedNumberFault::kEmpty) {
    if (accepted) message = "Sorry, Data Incorrect!";
    accepted = false;
  } else if (read.fault == rt::TypedNumberFault::kNotANumber) {
    message = rt::IncorrectData(rt::kNotANumber);
    accepted = false;
  } else if (read.fault == rt::TypedNumberFault::kOverflow ||
             (e.row != kCRow && !fitsSingle)) {  // every row but C holds a single
    message = rt::IncorrectData(rt::kNumberTooLarge);
    accepted = false;
  }
}

// Stores an accepted value; returns the mask the cell shows it with.
const char* StoreNumericEntry(const NumericCellEdit& e, FcgMaterialSet& set, DaDnSegment& seg) {
  // The returned mask fits the size of the quantity: two decimals for Kc, an exponent for C. C is
  // stored as the full double and the others are narrowed to single.
  const double x = e.x;
  const char* mask = "#0.0##";
  switch (e.row) {
    case kKcRow: set.kc = static_cast<float>(x); mask = "###0.0#"; break;
    case kKthRow: seg.kth = static_cast<float>(x); break;
    case kRRow: set.r = static_cast<float>(x); break;
    case kCRow: seg.c = x; mask = "0.0##E+#0"; break;
    case kNRow: seg.n = static_cast<float>(x); break;
    case kGammaRow:
      // Written to the segment shown and to segment 1, which is the one StoredOfRow reads for this
      // row.
      seg.gamma = static_cast<float>(x);
      set.segments[1].gamma = static_cast<float>(x);
      mask = "0.0##";
      break;
    default: break;
  }
  return mask;
}

// The Changed test, at the precision of the field.
bool NumericEntryDiffers(int row, const FcgMaterialSet& set, const DaDnSegment& seg,
                         double entryValue) {
  // The entry value is narrowed before the comparison, as 0.1 held as a double differs from 0.1
  // held as a single and would count as a change. C is held as a double and compared as one.
  bool differs = false;
  switch (row) {
    case kCRow: differs = seg.c != entryValue; break;
    case kKcRow: differs = set.kc != static_cast<float>(entryValue); break;
    case kKthRow: differs = seg.kth != static_cast<float>(entryValue); break;
    case kRRow: differs = set.r != static_cast<float>(entryValue); break;
    case kNRow: differs = seg.n != static_cast<float>(entryValue); break;
    case kGammaRow: differs = seg.gamma != static_cast<float>(entryValue); break;
    default: break;
  }
  return differs;
}

}  // namespace

void MaterialDatabasePanel::NumericCellLostFocus(int row, int c) {
  FcgMaterialDatabase& db = state_.materialDatabase;
  // Browsing stores nothing; the cyclic view shows the cyclic constants in these cells, which
  // must not be taken for the da/dN quantities of the row, so it stores nothing either.
  if (Browsing() || CyclicView()) return;
  if (db.shownBatch < 1 || db.shownBatch > kMaxBatches) return;
  FcgMaterialSet& set = db.batches[db.shownBatch].sets[c + 1];
  NumericCellEdit e;
  e.row = row;
  e.segment = SegmentIndex(db.shownSegment[c + 1]);
  e.law = rt::CInt(set.law);
  DaDnSegment& seg = set.segments[e.segment];
  shell::DisplaySettings& d = state_.display;
  TextBox* cell = Cell(row, c);
  const std::string text = cell->Text();

  if (!StoredOfRow(e, set, seg, d)) return;
  const double stored = e.stored;
  const double factor = e.factor;
  // A cell that was empty and stays empty is no entry, so the user can pass through a new column
  // without messages.
  if (stored == 0 && text.empty()) return;
  const rt::TypedNumber read = rt::ReadTypedNumber(text);
  e.typed = read.value;
  // Checks and storage work in stored units; the display factor is removed once, here.
  e.x = e.typed / factor;
  const double x = e.x;
  CheckNumericEntry(e, set, read);
  if (e.ignored) return;
  const bool accepted = e.accepted;
  const std::string& message = e.message;
  const std::string& title = e.title;
  // The value the cell held when the user came into it, by click, key or tab: leaving a cell
  // changes the database when what is now stored differs from it.
  const double entryValue = CellNumber(cell->TextAtGotFocus()) / factor;
  if (!accepted) {
    std::string restore;
    // The old value returns to the cell in display units; a stored 0 returns as an empty cell,
    // which leaving it again does not refuse.
    if (stored != 0) {
      restore = row == kKthRow ? rt::Format(stored * factor, "#0.0##")
                               : rt::NumberText(static_cast<float>(stored * factor));
    }
    // The click that took the focus away may lead to another column or button. The mark makes the
    // check that follows turn it back, so the user stays with the refused cell.
    db.checkAnswer = -1;
    pui::Refusal refusal;
    refusal.message = rt::Question{message, title, rt::Buttons::Ok, rt::Icon::Critical, 1};
    refusal.beep = true;
    refusal.restoreText = restore;
    cell->Refuse(&prompter_, refusal);
    return;
  }
  // The order counts: the value is stored first, FollowSegments then reads it from the set and
  // takes the old one from the edit record, and the comparison for changes comes last, on what is
  // finally stored.
  const char* mask = StoreNumericEntry(e, set, seg);
  cell->SetText(rt::Format(x * factor, mask));
  FollowSegments(e, c, set);
  if (NumericEntryDiffers(row, set, seg, entryValue)) db.changed = 1;
}

// After a Kth, C or n of a segment is stored: the later segments keep da/dN continuous and the
// Kth cell shows the transition.
void MaterialDatabasePanel::FollowSegments(const NumericCellEdit& e, int c, FcgMaterialSet& set) {
  const int row = e.row;
  const int k = e.segment;
  const int law = e.law;
  const double stored = e.stored;
  const std::string& message = e.message;
  const std::string& title = e.title;
  DaDnSegment& seg = set.segments[k];
  shell::DisplaySettings& d = state_.display;
  auto& segs = set.segments;
  // The stored count may be 0 or too large, so it is limited before it bounds the loops over the
  // segments.
  const int count = set.segmentCount < 1 ? 1 : (set.segmentCount > kMaxSegments ? kMaxSegments : set.segmentCount);
  auto transitionFailed = [&] {
    Beep();
    prompter_.Ask({message, title, rt::Buttons::Ok, rt::Icon::Critical, 1});
  };
  const engine::GrowthLawEntry& entry = engine::GrowthLaw(law);
  if (row == kKthRow && entry.segmented && !entry.transitionsComputed && count > 1) {
    // Custom law: each later C follows so that da/dN stays continuous at the stored transitions.
    for (int j = 2; j <= count; ++j) {
      // Both segments must give the same rate at the transition K, so the new C is the old C times
      // K^(n before - n after). With C = 8e-12, n 3 and 4 and K = 10 this gives 8e-13, and both
      // sides give 8e-9. Each step builds on the C just set, so the loop must run upwards.
      const double value = segs[j - 1].c * std::pow(static_cast<double>(segs[j].kth),
                                                    static_cast<double>(segs[j - 1].n - segs[j].n));
      // A transition of 0 with a negative exponent gives infinity; the old C then stays and the
      // user is told.
      if (std::isfinite(value)) {
        segs[j].c = value;
      } else {
        transitionFailed();
      }
    }
  }
  if (row == kNRow) {
    // The C cell keeps showing the same number: the stored C follows the exponent.
    const float before = CFactor(d, static_cast<float>(stored));
    const float after = CFactor(d, seg.n);
    // With L = 2 and K = 0.5, changing n from 3 to 4 raises the factor from 16000 to 32000. A
    // stored C of 1e-10 becomes 5e-11, and the cell shows 1.6e-6 before and after. In SI units
    // both factors are 1 and C is left alone.
    if (before != after) seg.c = seg.c * before / after;
    d.cFactor = after;
  }
  if ((row == kCRow || row == kNRow) && k > 1) {
    // A new C or n moves the transition into this segment and the one into the next, so the loop
    // goes on to the last segment or to the first without a C.
    for (int j = k; j <= count; ++j) {
      if (segs[j].c == 0) break;
      float kt = 0;
      if (TransitionOf(segs[j - 1].c, segs[j - 1].n, segs[j].c, segs[j].n, law, kt)) {
        segs[j].kth = kt;
      } else {
        transitionFailed();
      }
    }
  }
  // The transition may just have changed while the user was in another cell, so its cell is
  // written again.
  if (row == kCRow || row == kNRow) {
    Cell(kKthRow, c)->SetText(rt::Format(seg.kth * d.sifFactor, "#0.0##"));
  }
}

void MaterialDatabasePanel::NameCellLostFocus(int c) {
  FcgMaterialDatabase& db = state_.materialDatabase;
  if (Browsing() || db.currentColumn < 0 || c > db.currentColumn) return;
  if (db.shownBatch < 1 || db.shownBatch > kMaxBatches) return;
  FcgMaterialSet& set = db.batches[db.shownBatch].sets[c + 1];
  TextBox* cell = Cell(kNameRow, c);
  // Taken before the store, so that the last step can compare the old name with the final one,
  // default name included.
  const std::string before = set.setName;
  set.setName = cell->Text();
  // A set that counts must have a name, since an empty first name makes a batch look unfilled; in
  // a free column an empty name is left alone.
  if (Blank(set.setName) && c < db.shownSetCount) {
    set.setName = "Set " + rt::NumberText(c + 1);
    cell->SetText(set.setName);
  }
  // An empty law cell beside a typed name marks a new set, which starts with law code 0 and no
  // shape constant.
  if (Cell(kLawRow, c)->Text().empty() && !cell->Text().empty()) {
    Cell(kLawRow, c)->SetText("Paris");
    Cell(kGammaRow, c)->SetText("----");
    Cell(kGammaRow, c)->setEnabled(false);
    set.law = 0;
  }
  // Compared with the stored name before the edit, however the user came into the cell.
  if (set.setName != before) db.changed = 1;
}

void MaterialDatabasePanel::LawCellMouseDown(int c, int button) {
  FcgMaterialDatabase& db = state_.materialDatabase;
  if (button != 1 || Browsing()) return;
  ActivateFcgMaterialSet(c);
  // A press beyond the first free column serves the current column, so the menu changes a set that
  // the user can see marked.
  int served = c;
  if (c > db.shownSetCount && db.currentColumn >= 0) served = db.currentColumn;
  if (c <= db.shownSetCount || db.currentColumn >= 0) FocusTo(Cell(kLawRow, served));
  db.referenceText = Cell(kLawRow, served)->Text();
  if (db.shownBatch < 1 || db.shownBatch > kMaxBatches) return;
  const int law = rt::CInt(db.batches[db.shownBatch].sets[served + 1].law);
  // The menu is built again for each press, because the tick and the column captured by the items
  // differ from set to set. Clearing it deletes the old items and their connections.
  lawMenu_->clear();
  for (int i = 0; i < engine::kGrowthLawCount; ++i) {
    QAction* item = lawMenu_->addAction(QString::fromStdString(LawCaption(i)));
    item->setObjectName(QString::fromStdString(pui::ControlName("pop_res1", i)));
    item->setCheckable(true);
    item->setChecked(i == law);
    QObject::connect(item, &QAction::triggered, frame_, [this, served, i] { ChooseLaw(served, i); });
  }
  // A code outside the table leaves the text of the cell as it is.
  if (engine::IsGrowthLawCode(law)) Cell(kLawRow, served)->SetText(engine::GrowthLaw(law).name);
  // This call returns when the menu closes; a chosen item has run ChooseLaw by then.
  lawMenu_->exec(QCursor::pos());
}

// The law chosen in the pop-up for the set of `c`: one segment shown at segment 1, the R and
// gamma/p cells as the law needs them.
void MaterialDatabasePanel::ChooseLaw(int c, int law) {
  FcgMaterialDatabase& db = state_.materialDatabase;
  if (db.shownBatch < 1 || db.shownBatch > kMaxBatches) return;
  const int s = c + 1;
  FcgMaterialSet& set = db.batches[db.shownBatch].sets[s];
  if (rt::CInt(set.law) != law) db.changed = 1;
  set.law = static_cast<float>(law);
  db.shownSegment[s] = 1;
  SetCounter(0, 1);
  // The set goes back to one segment, as the old division may not suit the new law. Values of
  // later segments stay in their slots, outside the count.
  set.segmentCount = 1;
  // This comes before the steps below because it enables the gamma cell and rewrites R, which the
  // new law may need closed or cleared.
  ShowDaDnSegments(s);
  const engine::GrowthLawEntry& entry = engine::GrowthLaw(law);
  Cell(kLawRow, c)->SetText(entry.name);
  // A one-segment law that carries R (Forman, Walker) clears the set's R.
  if (entry.carriesRatio && !entry.segmented) {
    if (set.r != 0) db.changed = 1;
    set.r = 0;
    // Emptied and not shown as 0, since ShowDaDnSegments takes a text in this cell as a sign of
    // data.
    Cell(kRRow, c)->SetText("");
  }
  Cell(kRRow, c)->setEnabled(!entry.carriesRatio);
  const bool gamma = engine::HasShapeConstant(entry);
  Cell(kGammaRow, c)->setEnabled(gamma);
  if (!gamma) Cell(kGammaRow, c)->SetText("----");
  counter_[0]->setVisible(entry.segmented && !CyclicView());
  counter_[1]->setVisible(entry.segmented && !CyclicView());
  SetCounter(1, set.segmentCount);
}

// ---- Description, batch number and batch name ----------------------------------------------

void MaterialDatabasePanel::ReferenceClick(int c) {
  FcgMaterialDatabase& db = state_.materialDatabase;
  if (db.shownBatch < 1 || db.shownBatch > kMaxBatches) return;
  FcgMaterialSet& set = db.batches[db.shownBatch].sets[c + 1];
  // A second click on the marker closes the box and, while editing, stores the text.
  if (referTxt_->isVisible()) {
    referTxt_->hide();
    if (!Browsing()) StoreDescription(set);
    return;
  }
  referTxt_->show();
  const std::string& text = set.setDescription;
  referTxt_->SetText(!text.empty() && text != kEmptyDescription ? text : kPlaceholder);
  // The lower edge of the box goes on the hidden rule. Across, the box is centred: a frame of 600
  // pixels counts as 9000 of the layout's units, and a box 3000 wide starts at 3000.
  pui::SetTop(referTxt_, pui::Top(line6_) - pui::Height(referTxt_));
  pui::SetLeft(referTxt_, (frame_->width() * 15.0 - pui::Width(referTxt_)) / 2);
  referTxt_->raise();
  if (Browsing()) {
    // Browsing shows the text for reading only.
    referTxt_->SetLocked(true);
  } else {
    referTxt_->SetLocked(false);
    referTxt_->SetSelStart(64);
    FocusTo(referTxt_);
  }
}

void MaterialDatabasePanel::ReferenceLostFocus() {
  FcgMaterialDatabase& db = state_.materialDatabase;
  // Closing the box with the marker may store the text here and again in ReferenceClick; the
  // second store finds the same text and reports no change.
  if (Browsing() || db.currentColumn < 0 || db.shownBatch < 1 || db.shownBatch > kMaxBatches) return;
  StoreDescription(db.batches[db.shownBatch].sets[db.currentColumn + 1]);
}

// Stores the description box into `set`. Opening and closing the box of a set without a
// description stores the padded placeholder, which is no change of the user's.
void MaterialDatabasePanel::StoreDescription(FcgMaterialSet& set) {
  const std::string text = referTxt_->Text();
  const bool untouched = text == kPlaceholder && (set.setDescription.empty() ||
                                                  set.setDescription == kEmptyDescription);
  if (set.setDescription != text && !untouched) state_.materialDatabase.changed = 1;
  // The text is stored even when it is the placeholder. A later visit then finds box and set
  // equal, so it raises no change either.
  set.setDescription = text;
}

void MaterialDatabasePanel::BatchNumberClick() {
  batchNumberBox_->SetText(rt::NumberText(state_.materialDatabase.shownBatch));
  batchNumberBox_->show();
  batchNumberBox_->raise();
  FocusTo(batchNumberBox_);
}

void MaterialDatabasePanel::BatchNumberLostFocus() {
  FcgMaterialDatabase& db = state_.materialDatabase;
  bool accepted = false;
  // The check refreshes shownSetCount, which the test for a new batch needs, and it may step to
  // another batch, so the number to return to is read after it.
  if (!Browsing()) CheckFcgMaterialSets(6);
  const std::int16_t remembered = db.shownBatch;
  const double typed = CellNumber(batchNumberBox_->Text());
  const double rounded = rt::RoundHalfEven(typed);
  // Batch numbers are 16-bit. The range and finiteness are tested before the conversion, because
  // converting a double that does not fit is undefined.
  const bool fits = std::isfinite(rounded) && rounded >= -32768 && rounded <= 32767;
  const int n = fits ? static_cast<int>(rounded) : 0;
  if (fits) {
    if (Browsing()) {
      // Browsing reaches existing batches only. Editing also takes the number after the last: with
      // 4 batches, 5 starts a new one and 6 is refused, provided that the present batch holds a
      // set.
      accepted = n >= 1 && n <= db.batchCount;
    } else {
      accepted = n >= 1 && n <= db.batchCount + 1 && n <= kMaxBatches && db.shownSetCount > 0;
      if (accepted && n == db.batchCount + 1) db.batchCount = static_cast<std::int16_t>(n);
    }
  }
  if (accepted) {
    db.shownBatch = static_cast<std::int16_t>(n);
    if (n != remembered) ShowFcgMaterialBatch(db.shownBatch);
  } else {
    Beep();
    db.shownBatch = remembered;
    batchNumberBox_->SetText(rt::NumberText(remembered));
  }
  batchNumberBox_->hide();
}

void MaterialDatabasePanel::BatchNameClick() {
  FcgMaterialDatabase& db = state_.materialDatabase;
  // The redraw writes the current name into the box before it is opened and takes the mark off the
  // columns, so that Delete now applies to the batch.
  ShowFcgMaterialBatch(db.shownBatch);
  db.currentColumn = -1;
  if (!Browsing()) {
    batchNameBox_->show();
    batchNameBox_->raise();
    FocusTo(batchNameBox_);
  }
}

void MaterialDatabasePanel::BatchNameLostFocus() {
  FcgMaterialDatabase& db = state_.materialDatabase;
  if (db.shownBatch < 1 || db.shownBatch > kMaxBatches) return;
  FcgMaterialBatch& batch = db.batches[db.shownBatch];
  const std::string before = batch.batchName;
  batch.batchName = batchNameBox_->Text();
  // A batch is not left without a name: blanks become "Batch 3", for example, as on display.
  if (Blank(batch.batchName)) batch.batchName = "Batch " + rt::NumberText(db.shownBatch);
  nameLabel_->SetCaption("Name:  " + batch.batchName);
  batchNameBox_->SetText(batch.batchName);
  batchNameBox_->hide();
  // Renaming a batch that holds sets changes the file; a new batch only gets its default name.
  if (!Browsing() && !before.empty() && batch.batchName != before && batch.setCount > 0) db.changed = 1;
}

}  // namespace kavro::material::ui
