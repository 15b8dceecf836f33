/*
 * Shows the strain-life material database as a grid, one column per set and one row per constant,
 * for browsing or editing one batch at a time. Edits travel from a cell losing focus, through the
 * password gate, into the batches held in `State`; ShowStrainLifeMaterialBatch redraws the grid
 * from there. CheckStrainLifeMaterialSet recounts the complete sets before an edit may leave a
 * column, a batch or the panel, and its answer 7 means stay. While browsing, a click marks a set
 * and Select copies it into the analysis material and the random variables. Batches and sets count
 * from 1, grid columns and the marked set from 0, so column c shows `sets[c + 1]`.
 */
#include "tiven/databases/ui/material_database_panel.h"

#include <QStyle>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/field_rule.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/enable_control.h"
#include "platform/ui/layout_binder.h"
#include "tiven/databases/strain_life_material_file.h"
#include "tiven/databases/ui/password_frame.h"
#include "tiven/layout/material_database_layout.h"
#include "tiven/simulation/distribution_tag_notch.h"
#include "tiven/state.h"

namespace tiven::databases::ui {

namespace rt = platform::runtime;
namespace pui = platform::ui;
using platform::draw::Color;

namespace {

constexpr Color kButtonFace = 0x8000000F;
// Colours keep blue in the third byte and red in the lowest: C0, FF, FF read from the left are
// blue 192, green 255 and red 255.
constexpr Color kLightYellow = 0x00C0FFFF;  // RGB(255, 255, 192): the marked set
constexpr Color kLightGrey = 0x00E0E0E0;    // RGB(224, 224, 224): the current set
constexpr char kTitle[] = "Material Database";

// Rows of the grid, top to bottom.
enum Row { kName, kE, kSy, kK, kN, kSf, kB, kEf, kC, kRows };

// `stress` marks constants that are multiplied by the display's stress factor when shown and
// divided by it when stored. The name row needs no mask because the formatting loops start at kE.
struct RowInfo {
  const char* caption;
  const char* captionName;  // the row caption label (an indexed name for the c row)
  const char* mask;
  bool stress;
};
// Indexed by `Row`, so the entries must stand in the order of that enum; a row added to one has to
// be added to the other at the same place.
const RowInfo kRowInfo[kRows] = {
    {"Material ", "Label22", nullptr, false},
    {"Young's Modulus   (E)", "Label23", "0.0##E+##", true},
    {"Yield Stress  (Sy)", "Label24", "####0.0#", true},
    {"Cyc. Strength Coeff. (K')", "Label29", "####0.0#", true},
    {"Cyclic Strain Harden. Exp.   (n')", "Label25", "0.0###", false},
    {"Fat. Strength Coeff. (Sf')", "Label26", "####0.0#", true},
    {"Fatigue Strength Exponent  (b)", "Label30", "#0.0###", false},
    {"Fatigue Ductility Coeff. (ef')", "Label27", "#0.0###", false},
    {"Fatigue Ductil. Exponent  (c)", "Label28(4)", "#0.0###", false},
};
// The unit captions Label28(0..3) stand on the E, Sf', Sy and K' rows.
const int kUnitRow[4] = {kE, kSf, kSy, kK};

// Returns a reference, so the same lookup serves reading, storing and zeroing a constant. The name
// row has no number and would fall into the default case, which is why loops over the constants
// start at kE.
float& Value(StrainLifeMaterialSet& s, int row) {
  switch (row) {
    case kE: return s.youngsModulus;
    case kSy: return s.yieldStrength;
    case kK: return s.cyclicK;
    case kN: return s.cyclicN;
    case kSf: return s.fatigueSf;
    case kB: return s.fatigueB;
    case kEf: return s.fatigueEf;
    default: return s.fatigueC;
  }
}

// An empty text counts as blank too, since the search finds nothing in it. Other white space, such
// as a tab, does not.
bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

bool HasTestData(const StrainLifeMaterialSet& s) { return s.testDataName != kNoFatigueData; }

constexpr const char* kFromTestDataTip =
    "Taken from the fatigue test data of this set: change them with \"Test Data\"";

// The leading number of a cell (0 when there is none, and so outside every row's range); a
// number beyond a double is an infinity of its sign (refused by every row's test once it is
// held as a single).
double CellNumber(const std::string& text) { return rt::ReadTypedNumber(text).value; }

// The count is held as a floating-point number in the batch; it is turned into an integer here
// before it is compared with indexes or bounds a loop.
int SetCountOf(const StrainLifeMaterialBatch& b) { return rt::CInt(b.setCount); }

}  // namespace

MaterialDatabasePanel::MaterialDatabasePanel(QWidget& frame, QWidget& dataServicesFrame,
                                             State& state, rt::Prompter& prompter,
                                             PasswordFrame& password,
                                             requests::Answer<requests::ResultsDisplay> results,
                                             requests::Answer<requests::InputWindows> pictures,
                                             requests::MaterialInputRequests& materialInputs,
                                             MaterialDatabaseRequests& windows)
    : QObject(frame.window()),
      dataServicesFrame_(dataServicesFrame),
      state_(state),
      prompter_(prompter),
      password_(password),
      results_(results),
      pictures_(pictures),
      materialInputs_(materialInputs),
      windows_(windows) {
  // The frame has to be set before Build, which makes the controls its children. Build also reads
  // the stress label from the state, so it runs after the references are bound.
  frame_ = &frame;
  Build();
}

// ---- Building ----------------------------------------------------------------------------------

void MaterialDatabasePanel::Build() {
  QWidget* f = frame_;
  for (int r = 0; r < kRows; ++r) {
    const std::string name = kRowInfo[r].captionName;
    pui::Label* caption = nullptr;
    if (r == kC) {
      // The caption of the c row is member 4 of the label array whose members 0 to 3 are the unit
      // captions added further down. Loops over the units must therefore stop at 3.
      caption = label28_.Add(4, new pui::Label(f, {}, kRowInfo[r].caption));
    } else {
      caption = new pui::Label(f, name, kRowInfo[r].caption);
    }
    // Kept because the scatter tag of the ef' row is placed against this caption: that row has no
    // unit label to stand beside.
    if (r == kEf) efCaption_ = caption;
    for (int c = 0; c < 6; ++c) {
      pui::TextBox* cell = rows_[static_cast<std::size_t>(r)].Add(c, new pui::TextBox(f));
      pui::SetBackColor(cell, kButtonFace);
      // Row and column are captured by value, so each cell keeps its own pair after the loops have
      // moved on.
      cell->Click = [this, r, c] { CellClick(r, c); };
      cell->KeyDown = [this, r, c](int key, int) { CellKeyDown(r, c, key); };
      if (r == kName) {
        // A set name wider than its cell ends in "..." rather than being cut in a letter; the
        // focus shows it whole, to be read and edited.
        cell->SetEllipsis(true);
        cell->LostFocus = [this, c] { NameCellLostFocus(c); };
      } else {
        cell->LostFocus = [this, r, c] { PropertyCellLostFocus(r, c); };
      }
    }
  }
  for (int i = 0; i <= 3; ++i) label28_.Add(i, new pui::Label(f, {}, state_.display.stressLabel));
  // Member 3 receives the number of the shown batch and member 1 the count of batches, both from
  // ShowStrainLifeMaterialBatch. A click on the number opens the entry box for another one.
  const char* batchCaptions[4] = {"Batch No.", "", "of", ""};
  for (int i = 0; i < 4; ++i) label20_.Add(i, new pui::Label(f, {}, batchCaptions[i]));
  label20_[3]->Click = [this] { BatchNumberClick(); };
  batchNumber_ = new pui::TextBox(f, "txt_Fatigue_Db");
  batchNumber_->LostFocus = [this] { BatchNumberLostFocus(); };
  batchNumber_->hide();
  nameLabel_ = new pui::Label(f, "Lab1_fatigue_DB", "Name:  ");
  nameLabel_->Click = [this] { BatchLabelClick(); };
  batchName_ = new pui::TextBox(f, "Txt1_Fatigue_DB");
  batchName_->LostFocus = [this] { BatchNameLostFocus(); };
  batchName_->KeyDown = [this](int key, int) {
    // Going down from the batch name enters the first column's name cell; the box loses the focus
    // on the way, which stores the batch name.
    if (key == pui::kKeyDown) FocusTo(Cell(kName, 0));
  };
  batchName_->hide();
  for (int c = 0; c < 6; ++c) {
    // The references marker of the current set: a picture, for a "?" squeezed into the
    // marker's small box drew as a barely readable mark.
    auto* pic = referPic_.Add(c, new pui::Label(f));
    pic->setPixmap(pic->style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    pic->setScaledContents(true);
    pic->Click = [this, c] {
      // The marker shows or hides the description of its set.
      referTxt_->setVisible(!referTxt_->isVisible());
      if (referTxt_->isVisible()) referTxt_->raise();
      (void)c;
    };
    pic->hide();
  }
  referTxt_ = new pui::TextBox(f, "refer_txt");
  referTxt_->LostFocus = [this] {
    // An edited description is stored in the edit state, into the current set.
    auto& db = state_.materialDatabase;
    // Outside the edit state, or with no current column or batch, the text has no set to go to and
    // is left alone.
    if (!Editing() || panel.currentColumn < 0 || panel.shownBatch < 1) return;
    auto& set = db.batches[panel.shownBatch].sets[panel.currentColumn + 1];
    // The comparison keeps a mere visit to the box from marking the database as changed.
    if (set.description != referTxt_->Text()) {
      set.description = referTxt_->Text();
      db.changed = 1;
    }
  };
  referTxt_->hide();
  // The indexes 3, 4 and 5 stand for Sf', ef' and K'. They are also the numbers the database
  // windows use to find these labels and to open the random variable of the clicked one.
  for (int i = 3; i <= 5; ++i) tags_.Add(i, new pui::Label(f, {}, "{-}"))->hide();

  select_ = new pui::CommandButton(f, "cmd_fatigue_Db_OK", "&Select");
  select_->Click = [this] { ApplyStrainLifeMaterialSet(); };
  delete_ = new pui::CommandButton(f, "cmd_Fatigue_Db_Del", "&Delete");
  // Delete and Test Data go through the password gate, while Select, Next, Previous and Exit run
  // directly.
  delete_->Click = [this] { Gate([this] { DeleteClick(); }); };
  test_ = new pui::CommandButton(f, "cmd_fatigue_Db_Test", "&Test Data");
  test_->Click = [this] { Gate([this] { OpenSetTestData(); }); };
  // Stays disabled until ActivateStrainLifeMaterialSet finds a column, in the edit state, that has
  // test data or is the first free one.
  pui::DisableControl(*test_);
  next_ = new pui::CommandButton(f, "cmd_fatigue_Db_Next", "&Next");
  next_->Click = [this] { NextClick(); };
  previous_ = new pui::CommandButton(f, "cmd_Fatigue_Db_Prev", "&Previous");
  previous_->Click = [this] { PreviousClick(); };
  exit_ = new pui::CommandButton(f, "cmd_Fatigue_Db_Cancel", "E&xit");
  exit_->Click = [this] { ExitClick(); };

  rt::LayoutModel model;
  layout::AddMaterialDatabaseDesign(model);
  pui::ApplyLayout(f, model);
  // This loop reaches just the controls that exist by now, so a control created after it would
  // keep another font.
  for (QWidget* w : f->findChildren<QWidget*>()) pui::SetFont(w, "MS Sans Serif", 8.25);
}

pui::TextBox* MaterialDatabasePanel::Cell(int row, int column) const {
  return rows_[static_cast<std::size_t>(row)][column];
}

bool MaterialDatabasePanel::PanelShown() const { return frame_->isVisible(); }

// The mode is not stored here but read from the ticked option of Data Services on each call. Both
// this and Editing are false while Data Services has not been built yet.
bool MaterialDatabasePanel::Browsing() const { return windows_.BrowseChosen(); }

bool MaterialDatabasePanel::Editing() const { return windows_.EditChosen(); }

// The set a material selected from the database came from (its batch and column).
const StrainLifeMaterialSet* MaterialDatabasePanel::SelectedMaterialSet() {
  const StrainLifeMaterialData& m = state_.material;
  // The stored selection may be unset or out of range, and it is tested before it indexes the
  // database; the caller gets null then.
  if (m.selectedBatch < 1 || m.selectedBatch > kMaxMaterialBatches || m.selectedSet < 0 ||
      m.selectedSet >= kMaxMaterialSets) {
    return nullptr;
  }
  // The selected set is a grid column from 0, hence the step of one: batch 2 with column 0 is
  // `batches[2].sets[1]`.
  return &state_.materialDatabase.batches[static_cast<std::size_t>(m.selectedBatch)]
              .sets[static_cast<std::size_t>(m.selectedSet + 1)];
}

// Reads the cell of the current column through its control name. When the frame has no text box of
// that name the result is an empty string.
std::string MaterialDatabasePanel::ValueText(const std::string& box) {
  const QString name = QString::fromStdString(pui::ControlName(box, panel.currentColumn));
  auto* cell = frame_->findChild<pui::TextBox*>(name);
  return cell != nullptr ? cell->Text() : std::string();
}

// Does nothing for a null, hidden or disabled control, so callers need not test it. The window is
// activated first because Qt gives the keyboard focus only within the active window.
void MaterialDatabasePanel::FocusTo(QWidget* w) {
  if (w == nullptr || !w->isVisible() || !w->isEnabled()) return;
  w->activateWindow();
  w->setFocus(Qt::OtherFocusReason);
}

void MaterialDatabasePanel::Beep() {
  prompter_.Beep();
}

// Runs `action` at once while the database is unlocked; otherwise asks for the password first
// (the action runs once the right one has been accepted, and never after a wrong one).
void MaterialDatabasePanel::Gate(std::function<void()> action) {
  password_.RequireUnlocked(std::move(action), &dataServicesFrame_);
}

// ---- Showing a batch ---------------------------------------------------------------------------

void MaterialDatabasePanel::PlaceTags() {
  const double gap = 80 * state_.display.fontFactor;
  for (int i : {3, 5}) {
    // Tag 3 goes with unit label 1 on the Sf' row and tag 5 with unit label 3 on the K' row, the
    // pairing set by `kUnitRow`. Each stands to the left of its unit.
    pui::Label* unit = label28_[i == 3 ? 1 : 3];
    pui::Move(tags_[i], pui::Left(unit) - pui::Width(tags_[i]) - gap, pui::Top(unit));
  }
  pui::Move(tags_[4], pui::Left(efCaption_) + pui::Width(efCaption_), pui::Top(efCaption_));
}

// Colours one column and resets the others, then loads the description box and the scatter tags
// from that set. With column -1 it just clears the grid's colours and markers. The tags are filled
// but not made visible here; the callers show them.
void MaterialDatabasePanel::Highlight(int column, Color colour) {
  const auto& db = state_.materialDatabase;
  for (int c = 0; c < 6; ++c) {
    const Color back = c == column ? colour : kButtonFace;
    for (int r = 0; r < kRows; ++r) pui::SetBackColor(Cell(r, c), back);
    if (c != column) referPic_[c]->hide();
  }
  if (column < 0 || column > 5) return;
  pui::TextBox* name = Cell(kName, column);
  pui::Label* marker = referPic_[column];
  // The marker stands just above the name cell, at its right end (inside the cell it covered
  // the name's first characters): a square picture as tall as a line of the cells' text.
  const int side = std::max(marker->width(), name->fontMetrics().height());
  marker->resize(side, side);
  marker->move(name->x() + name->width() - marker->width(), name->y() - marker->height());
  marker->show();
  marker->raise();
  // No batch may be shown yet, and its number indexes the database next. The marker is already
  // placed by then, but texts and tags keep what they had.
  if (panel.shownBatch < 1 || panel.shownBatch > kMaxMaterialBatches) return;
  const StrainLifeMaterialSet& set = db.batches[panel.shownBatch].sets[column + 1];
  referTxt_->SetText(set.description);
  auto tag = [](const MaterialRandomGroup& g) {
    return simulation::DistributionTagNotch(rt::CInt(g.distributionType), g.cov);
  };
  tags_[5]->SetCaption(tag(set.randomK));
  tags_[3]->SetCaption(tag(set.randomSf));
  tags_[4]->SetCaption(tag(set.randomEf));
  PlaceTags();
}

// Clears the grid, refills it from batch `n` and sets the buttons for the mode. Text typed but not
// yet stored is lost. `panel.shownBatch` is not set to `n`, so callers change it first: Highlight
// and the storing methods read it from there.
void MaterialDatabasePanel::ShowStrainLifeMaterialBatch(std::int16_t n) {
  auto& db = state_.materialDatabase;
  const bool editing = Editing();
  const bool browsing = Browsing();
  if (editing) {
    // Editing needs a batch to put sets into, so an empty database is given its first one here.
    if (db.batchCount == 0) db.batchCount = 1;
    if (panel.shownBatch == 0) panel.shownBatch = 1;
  }
  if (n < 1 || n > kMaxMaterialBatches) return;
  label20_[3]->SetCaption(std::to_string(n));
  label20_[1]->SetCaption(std::to_string(db.batchCount));
  const StrainLifeMaterialBatch& batch = db.batches[n];
  // The name of the first set decides: while it is empty the batch counts as new and is shown as
  // "Batch 3", say, whatever batch name is stored.
  const std::string name =
      batch.sets[1].setName.empty() ? "Batch " + std::to_string(n) : batch.batchName;
  nameLabel_->SetCaption("Name:  " + name);
  batchName_->SetText(name);

  for (int c = 0; c < 6; ++c) {
    for (int r = 0; r < kRows; ++r) {
      pui::TextBox* cell = Cell(r, c);
      cell->SetText("");
      // The batch shown before may have had sets with test data, whose cells were locked; they
      // must open again for this one.
      cell->SetLocked(false);
      pui::SetToolTipText(cell, "");
      cell->show();
      pui::SetBackColor(cell, kButtonFace);
    }
    referPic_[c]->hide();
  }
  for (int i = 3; i <= 5; ++i) tags_[i]->SetCaption("{-}");
  referTxt_->hide();

  const float factor = state_.display.stressFactor;
  const int count = std::min(SetCountOf(batch), kMaxMaterialSets);
  for (int i = 1; i <= count; ++i) {
    // A copy, because `Value` takes a set it may change and the batch is constant here.
    StrainLifeMaterialSet set = batch.sets[i];
    const int c = i - 1;
    Cell(kName, c)->SetText(set.setName);
    Cell(kName, c)->setCursorPosition(0);  // a long name shows its start
    for (int r = kE; r < kRows; ++r) {
      // Stress rows are converted from the stored unit to the shown one. StorePropertyCell divides
      // by the same factor, so the two must change together.
      const double v = kRowInfo[r].stress ? static_cast<double>(Value(set, r)) * factor
                                          : static_cast<double>(Value(set, r));
      Cell(r, c)->SetText(rt::Format(v, kRowInfo[r].mask));
      Cell(r, c)->setCursorPosition(0);
    }
    // A set with fatigue test data takes its constants from the test data (its editor fits
    // them): its cells cannot be typed into, so they never show a value the set does not keep.
    if (editing && HasTestData(set)) {
      for (int r = 0; r < kRows; ++r) {
        Cell(r, c)->SetLocked(true);
        pui::SetToolTipText(Cell(r, c), kFromTestDataTip);
      }
    }
    // The mark belongs to one batch and column, so it reappears when browsing comes back to that
    // batch. Highlight fills the tags before they are shown.
    if (browsing && n == panel.markedBatch && c == panel.markedSet) {
      Highlight(c, kLightYellow);
      for (int t = 3; t <= 5; ++t) tags_[t]->show();
    }
    referTxt_->SetText(set.description);
  }
  // The description box holds the marked set's text when the mark is shown.
  if (browsing && n == panel.markedBatch && panel.markedSet < count) {
    // The loop has left the last set's description in the box, so the marked set's own text has to
    // be put back after it.
    referTxt_->SetText(batch.sets[panel.markedSet + 1].description);
  }
  // Taken from the stored count for now; the next set check counts again from the constants
  // themselves.
  panel.completeSetCount = static_cast<std::int16_t>(count);

  if (!editing) {
    select_->show();
    delete_->hide();
    // Browsing wraps around at both ends, so with a single batch there is nowhere else to go.
    next_->setEnabled(db.batchCount != 1);
    previous_->setEnabled(db.batchCount != 1);
  } else {
    select_->hide();
    delete_->show();
    // An unnamed first set in the last batch means that nothing has been entered there: there is
    // nothing to delete, and no further batch is opened behind an empty one.
    const bool lastEmpty = n == db.batchCount && Cell(kName, 0)->Text().empty();
    delete_->setEnabled(!lastEmpty);
    next_->setEnabled(!lastEmpty);
    previous_->setEnabled(n != 1);
  }
}

// ---- A click on a set column -------------------------------------------------------------------

void MaterialDatabasePanel::ActivateStrainLifeMaterialSet(int c) {
  auto& db = state_.materialDatabase;
  if (c < 0 || c > 5 || panel.shownBatch < 1 || panel.shownBatch > kMaxMaterialBatches) return;
  for (int t = 3; t <= 5; ++t) tags_[t]->show();
  if (Editing()) {
    if (c != panel.currentColumn && panel.currentColumn >= 0) {
      // Leaving a column checks the batch first. On 7 the old column stays current, and the answer
      // is reset so that the next click starts afresh.
      if (CheckStrainLifeMaterialSet(6) == 7) {
        panel.checkAnswer = 0;
        return;
      }
      // The check may have named a set or emptied an abandoned one, so the grid is drawn again
      // before the new column is marked.
      ShowStrainLifeMaterialBatch(panel.shownBatch);
    }
    const auto& sets = db.batches[panel.shownBatch].sets;
    // Columns are filled from the left without gaps: the complete sets and the first free column
    // can become current. With 2 complete sets these are columns 0, 1 and 2; a click on column 3
    // leaves the current column as it was.
    if (c <= panel.completeSetCount) {
      panel.currentColumn = static_cast<std::int16_t>(c);
      delete_->setEnabled(!sets[c + 1].setName.empty() && panel.completeSetCount >= c + 1);
    } else if (!sets[1].setName.empty() && sets[c].setName.empty()) {
      pui::DisableControl(*delete_);
    }
    Highlight(panel.currentColumn, kLightGrey);
    // With no current column there is no set to open: the button stays disabled.
    const bool test = panel.currentColumn >= 0 &&
                      (HasTestData(sets[panel.currentColumn + 1]) ||
                       panel.currentColumn == panel.completeSetCount);
    // Enabled for a set that already has test data and for the first free column, where new data
    // may start. With 2 complete sets column 2 qualifies, while column 0 does so just when it has
    // test data.
    test_->setEnabled(test);
    return;
  }
  if (Browsing()) {
    // Takes the focus out of the grid, also for a click on an empty column, since the cells are
    // not edited while browsing.
    FocusTo(exit_);
    if (c >= SetCountOf(db.batches[panel.shownBatch])) return;
    // Batch and column are remembered together: Select takes this pair, even if another batch is
    // being shown by then.
    panel.markedSet = static_cast<std::int16_t>(c);
    Highlight(c, kLightYellow);
    panel.markedBatch = panel.shownBatch;
  }
}

// ---- The set check -----------------------------------------------------------------------------

int MaterialDatabasePanel::CheckStrainLifeMaterialSet(int n) {
  auto& db = state_.materialDatabase;
  // A refused cell leaves -1 behind. It makes exactly one check fail, so the click that took the
  // focus from the cell goes no further; the 7 written here lets the following check run in full.
  if (panel.checkAnswer < 0) {
    panel.checkAnswer = 7;
    return 7;
  }
  if (panel.shownBatch < 1 || panel.shownBatch > kMaxMaterialBatches) return 0;
  panel.checkAnswer = 8;
  panel.completeSetCount = 0;
  StrainLifeMaterialBatch& batch = db.batches[panel.shownBatch];
  const int setCount = SetCountOf(batch);
  // `n` must reach past the stored sets, because the count found here replaces the batch's own:
  // with 3 complete sets and `n` = 2 the batch would be left with a count of 2.
  for (int i = 1; i <= n && i <= kMaxMaterialSets; ++i) {
    StrainLifeMaterialSet& set = batch.sets[i];
    int missing = 0;
    // A constant of 0 counts as not entered, so `missing` runs from 0 for a complete set to 8 for
    // an empty column.
    for (int r = kE; r < kRows; ++r) missing += Value(set, r) == 0 ? 1 : 0;
    panel.checkAnswer = static_cast<std::int16_t>(panel.checkAnswer - missing);
    if (missing == 0) {
      if (set.setName.empty()) set.setName = "Set " + std::to_string(i);
      panel.completeSetCount = static_cast<std::int16_t>(i);
      continue;
    }
    // A stored set may not lose a constant: the caller has to stay until it is filled in or the
    // set is deleted.
    if (i <= setCount) {
      panel.checkAnswer = 7;
      return 7;
    }
    // A column begun behind the stored sets is dropped only if the user agrees. A refusal puts the
    // focus on its name cell and holds the caller. With all 8 constants missing there is no
    // question.
    if (missing < 8) {
      const rt::Answer answer = prompter_.Ask({"Wuold you like to abandon the data set?",
                                               "Fatifue Data", rt::Buttons::YesNo,
                                               rt::Icon::Question, 1});
      if (answer != rt::Answer::Yes) {
        panel.checkAnswer = 7;
        FocusTo(Cell(kName, i - 1));
        return 7;
      }
      panel.checkAnswer = 6;
    }
    // A column that holds nothing at all (as a deletion leaves the freed set) keeps the
    // scatter defaults of a freed set; one with a name or a value is emptied.
    const bool holdsSomething = missing < 8 || !set.setName.empty() || !set.description.empty();
    set.setName.clear();
    set.description.clear();
    for (int r = kE; r < kRows; ++r) Value(set, r) = 0;
    referPic_[i - 1]->hide();
    if (holdsSomething) {
      for (MaterialRandomGroup* g : {&set.randomK, &set.randomSf, &set.randomEf}) {
        g->distributionType = 0;
        g->cov = 0;
      }
    }
    set.testDataName = kNoFatigueData;
    // The first incomplete column ends the count, which keeps the stored sets contiguous; the
    // columns behind it are not looked at.
    break;
  }
  panel.checkAnswer = 0;
  if (panel.completeSetCount > setCount) exit_->SetCaption("E&xit");
  batch.setCount = panel.completeSetCount;
  // The only batch has no set left, so the database becomes empty: the count drops to 0, and Data
  // Services disables its Save, Browse and new-database options.
  if (SetCountOf(db.batches[1]) == 0 && db.batchCount == 1) {
    exit_->SetCaption("&Cancel");
    db.batchCount = 0;
    windows_.DatabaseEmptied();
  } else if (panel.shownBatch > db.batchCount && db.batchCount > 1) {
    // The shown batch lies beyond the counted ones, so the view steps back by one. The redraw also
    // replaces the number of complete sets with that of the batch now shown.
    --panel.shownBatch;
    label20_[3]->SetCaption(std::to_string(panel.shownBatch));
    ShowStrainLifeMaterialBatch(panel.shownBatch);
  }
  return 0;
}

// ---- Exit, Next, Previous and the batch-name label ---------------------------------------------

void MaterialDatabasePanel::OfferExit() { exit_->SetCaption("E&xit"); }

// Changes the captions alone; numbers already in the cells follow at the next
// ShowStrainLifeMaterialBatch. Index 4 is left out because it is the caption of the c row.
void MaterialDatabasePanel::SetStressUnitCaption(const std::string& caption) {
  for (int i = 0; i <= 3; ++i) label28_[i]->SetCaption(caption);
}

void MaterialDatabasePanel::ExitClick() {
  auto& db = state_.materialDatabase;
  if (Editing()) {
    // A failed check keeps the panel open with the edits as they are. Below it, a batch beyond the
    // count is counted if it holds a set.
    if (CheckStrainLifeMaterialSet(6) == 7) return;
    if (panel.shownBatch >= 1 && panel.shownBatch <= kMaxMaterialBatches &&
        SetCountOf(db.batches[panel.shownBatch]) > 0 && db.batchCount < panel.shownBatch) {
      db.batchCount = panel.shownBatch;
    }
    // The edits can be saved at once: "Save the Database" stands ready whenever the database
    // holds a batch (a single empty batch has nothing to save).
    windows_.EditsEnded(db.batchCount > 0);
    frame_->hide();
  } else {
    frame_->hide();
    dataServicesFrame_.show();
  }
  for (int t = 3; t <= 5; ++t) tags_[t]->hide();
  pui::DisableControl(*test_);
}

void MaterialDatabasePanel::NextClick() {
  auto& db = state_.materialDatabase;
  if (Editing()) {
    if (CheckStrainLifeMaterialSet(6) == 7) return;
    // A new batch opens only behind one with at least one complete set, so empty batches cannot
    // pile up. From the last of 3 batches this moves to batch 4 and raises the count to 4.
    if (panel.shownBatch < db.batchCount + 2 && panel.completeSetCount > 0 &&
        panel.shownBatch < kMaxMaterialBatches) {
      ++panel.shownBatch;
      if (panel.shownBatch > db.batchCount) db.batchCount = panel.shownBatch;
      ShowStrainLifeMaterialBatch(panel.shownBatch);
      if (panel.shownBatch == db.batchCount && SetCountOf(db.batches[panel.shownBatch]) == 0) {
        pui::DisableControl(*delete_);
      }
      // The newly shown batch has no current column. The next column click then skips the check
      // for a column being left, and Delete means the whole batch.
      panel.currentColumn = -1;
    } else {
      Beep();
    }
  } else {
    // Browsing wraps around: after the last batch comes batch 1.
    panel.shownBatch = panel.shownBatch < db.batchCount
                           ? static_cast<std::int16_t>(panel.shownBatch + 1)
                           : std::int16_t{1};
    ShowStrainLifeMaterialBatch(panel.shownBatch);
  }
  FocusTo(exit_);
}

void MaterialDatabasePanel::PreviousClick() {
  auto& db = state_.materialDatabase;
  if (Editing()) {
    if (CheckStrainLifeMaterialSet(6) == 7) return;
    if (panel.shownBatch > 1) {
      // Only a new batch at the end that was left empty is given up; a stored batch whose sets
      // were all deleted, somewhere before the last, keeps its place and the count.
      if (panel.shownBatch == db.batchCount &&
          SetCountOf(db.batches[panel.shownBatch]) == 0) {
        --db.batchCount;
      }
      --panel.shownBatch;
      ShowStrainLifeMaterialBatch(panel.shownBatch);
      panel.currentColumn = -1;
      pui::EnableControl(*delete_);
    } else {
      Beep();
    }
  } else {
    // Going back from batch 1 shows the last one, the counterpart of the wrap in NextClick.
    panel.shownBatch = panel.shownBatch > 1 ? static_cast<std::int16_t>(panel.shownBatch - 1)
                                            : db.batchCount;
    ShowStrainLifeMaterialBatch(panel.shownBatch);
  }
  FocusTo(exit_);
}

// Besides opening the name box while editing, the click drops the current column, so Delete then
// offers to remove the whole batch instead of one set. The redraw takes the column's colour away.
void MaterialDatabasePanel::BatchLabelClick() {
  ShowStrainLifeMaterialBatch(panel.shownBatch);
  panel.currentColumn = -1;
  if (Editing()) {
    batchName_->show();
    batchName_->raise();
    FocusTo(batchName_);
  }
}

// ---- Select, Delete and Test Data --------------------------------------------------------------

void MaterialDatabasePanel::ApplyStrainLifeMaterialSet() {
  auto& db = state_.materialDatabase;
  // Select pressed while another batch is in view only brings the marked one back: with the mark
  // in batch 2 and batch 5 shown, the first press shows batch 2 and the second takes the set.
  if (panel.shownBatch != panel.markedBatch) {
    panel.shownBatch = panel.markedBatch;
    ShowStrainLifeMaterialBatch(panel.shownBatch);
    return;
  }
  if (panel.markedBatch < 1 || panel.markedBatch > db.batchCount || panel.markedSet < 0 ||
      panel.markedSet >= SetCountOf(db.batches[panel.markedBatch])) {
    return;  // no stored set is marked: nothing becomes the analysis material
  }
  databases::StrainLifeMaterialData& m = state_.material;
  m.selectedBatch = panel.markedBatch;
  m.selectedSet = panel.markedSet;
  frame_->hide();
  m.source = 1;
  const StrainLifeMaterialSet& set = db.batches[panel.markedBatch].sets[panel.markedSet + 1];
  m.modulus = set.youngsModulus;
  m.cyclicYield = set.yieldStrength;
  m.cyclicCoefficient = set.cyclicK;
  m.cyclicExponent = set.cyclicN;
  m.strengthCoefficient = set.fatigueSf;
  m.ductilityCoefficient = set.fatigueEf;
  m.strengthExponent = set.fatigueB;
  // The optional is emptied so that no exponent entered earlier stays beside the one just taken
  // from the set.
  m.enteredStrengthExponent.reset();
  m.ductilityExponent = set.fatigueC;
  simulation::NotchRandomVariables& rv = state_.randomVariables;
  // These nominal values repeat three of the constants above for the random variables and have to
  // change together with the material.
  rv.nominalStrengthCoefficient = set.fatigueSf;
  rv.nominalDuctilityCoefficient = set.fatigueEf;
  rv.nominalKPrime = set.cyclicK;

  databases::NotchSelectedLoading& l = state_.loading;
  // The comparison is exact, including the space at the end of the text. The factors of strain
  // loading depend on the modulus, so a new material has to renew them.
  if (l.kindText == "Strain ") {
    const int r = l.record;
    const bool history = r >= 1 && r <= common::loadingdb::kMaxRecords &&
                         state_.loadingDatabase.historyPoints[r] != 0;
    // A record with history points gets fixed factors, any other divides by the modulus. With a
    // modulus of 200000 the display factor is 1e6 / 200000 = 5 and the conversion factor 5e-6; in
    // both branches the first is a million times the second.
    if (history) {
      l.inputDisplayFactor = 1;
      l.inputConversionFactor = 1e-6f;
    } else {
      l.inputDisplayFactor = 1e6f / m.modulus;
      l.inputConversionFactor = 1 / m.modulus;
    }
  }
  // Pairs each scatter group of the set with its slot in the random-variable arrays, so that one
  // loop copies type, variation, parameters and limits.
  const struct {
    int slot;
    const MaterialRandomGroup* group;
  } slots[3] = {{simulation::slot::kStrengthCoefficient, &set.randomSf},
                {simulation::slot::kDuctilityCoefficient, &set.randomEf},
                {simulation::slot::kCyclicCoefficient, &set.randomK}};
  for (const auto& s : slots) {
    rv.type[s.slot] = rt::CInt(s.group->distributionType);
    rv.cov[s.slot] = s.group->cov;
    rv.a[s.slot] = s.group->paramA;
    rv.b[s.slot] = s.group->paramB;
    rv.xMin[s.slot] = s.group->xMin;
    rv.xMax[s.slot] = s.group->xMax;
  }
  // The type of K' is also held in a field of its own, which must agree with the slot just filled.
  rv.cyclicCoefficientType = rv.type[simulation::slot::kCyclicCoefficient];
  m.name = set.setName;
  // The tag captions go over in the order Sf', ef', K', the pairing Highlight uses for indexes 3
  // to 5.
  materialInputs_.ShowDatabaseMaterial(
      m.name, {tags_[3]->Caption(), tags_[4]->Caption(), tags_[5]->Caption()});
  // The curves are drawn after the material has been filled in, and the results on display are
  // cleared because they belonged to the previous material.
  pictures_->DrawStrainLifeCurve();
  pictures_->DrawCyclicCurve();
  results_->ClearResultsDisplay();
  windows_.CloseDataServices();
}

// `k` counts from 1. The sets behind it move down one place and the freed last one is cleared:
// deleting set 2 of 4 moves 3 and 4 to 2 and 3, clears 4 and leaves a count of 3. A column beyond
// the count is not stored, so just its name is emptied.
void MaterialDatabasePanel::DeleteStrainLifeMaterialSet(int k) {
  auto& db = state_.materialDatabase;
  if (panel.shownBatch < 1 || panel.shownBatch > kMaxMaterialBatches || k < 1 ||
      k > kMaxMaterialSets) {
    return;
  }
  StrainLifeMaterialBatch& batch = db.batches[panel.shownBatch];
  const int count = SetCountOf(batch);
  if (k > count) {
    batch.sets[k].setName.clear();
    return;
  }
  exit_->SetCaption("E&xit");
  for (int i = k; i < count; ++i) batch.sets[i] = batch.sets[i + 1];
  batch.setCount = static_cast<float>(count - 1);
  batch.sets[count] = ClearedMaterialSet();
}

// Deletes the batch when no column is current, otherwise the current set, after asking. The rest
// puts the counts right again, whatever the answer was, and redraws the batch that is then shown.
void MaterialDatabasePanel::DeleteClick() {
  auto& db = state_.materialDatabase;
  if (panel.shownBatch < 1 || panel.shownBatch > kMaxMaterialBatches) return;
  if (panel.currentColumn == -1) {
    Beep();
    if (prompter_.Ask({"Delete the Current Data Batch?", kTitle, rt::Buttons::YesNo,
                       rt::Icon::Question, 2}) == rt::Answer::Yes) {
      DeleteStrainLifeMaterialBatch(db, panel.shownBatch);
      db.changed = 1;
    }
  } else {
    Beep();
    if (prompter_.Ask({"Delete the Marked Data Set?", kTitle, rt::Buttons::YesNo,
                       rt::Icon::Question, 2}) == rt::Answer::Yes) {
      // The column counts from 0 and the set from 1; column 0 deletes set 1.
      DeleteStrainLifeMaterialSet(panel.currentColumn + 1);
      db.changed = 1;
    }
    panel.currentColumn = -1;
    if (SetCountOf(db.batches[panel.shownBatch]) == 0) {
      if (panel.shownBatch > db.batchCount && db.batchCount > 0) {
        // A new batch beyond the count is not stored: nothing counted is removed, and the
        // empty batch is given up by showing the last counted one.
        DeleteStrainLifeMaterialBatch(db, panel.shownBatch);
        panel.shownBatch = db.batchCount;
      } else {
        pui::DisableControl(*delete_);
        // The emptied batch keeps its place with the first column current, so a new set can be
        // started in it.
        panel.currentColumn = 0;
      }
    }
  }
  // Called for its recount, not for its answer: it brings the set count into line with the
  // complete sets and may lower the number of batches.
  CheckStrainLifeMaterialSet(6);
  if (SetCountOf(db.batches[panel.shownBatch]) > 0 && db.batchCount < panel.shownBatch) {
    db.batchCount = panel.shownBatch;
  }
  // The check sets the count to 0 when the only batch is empty, but the edit goes on in this panel
  // and needs batch 1.
  if (db.batchCount <= 0) db.batchCount = 1;
  // Deleting the last batch leaves the shown number beyond the count; it moves back before it is
  // used for drawing.
  if (panel.shownBatch > db.batchCount) panel.shownBatch = db.batchCount;
  ShowStrainLifeMaterialBatch(panel.shownBatch);
}

void MaterialDatabasePanel::OpenSetTestData() {
  auto& db = state_.materialDatabase;
  if (panel.currentColumn < 0 || panel.shownBatch < 1 || panel.shownBatch > kMaxMaterialBatches) {
    return;
  }
  StrainLifeMaterialSet& set = db.batches[panel.shownBatch].sets[panel.currentColumn + 1];
  testdata::FatigueTestData& data = state_.testData;
  if (HasTestData(set)) {
    if (!state_.databaseLock.unlocked()) return;
    // Tells the editor whether it opens data the set already has or starts a new, empty collection
    // as in the other branch.
    data.isStored = true;
  } else {
    // Columns up to and including the current one must pass before a new collection is started in
    // it; 7 leaves both the set and the test data untouched.
    if (CheckStrainLifeMaterialSet(panel.currentColumn + 1) == 7) return;
    data.texts[1].clear();
    data.count = 0;
    data.baseName = testdata::kNewTestDataName;
    data.youngsModulus = 0;
    data.yieldStrength = 0;
    data.firstShownRow = 1;
    // The points count from 1. Strain, stress and life are zeroed and the three use flags set to 1
    // for each point, so nothing of a previous set's data is left in the shared record.
    for (int i = 1; i <= testdata::kMaxTestPoints; ++i) {
      data.strain[i] = 0;
      data.stress[i] = 0;
      data.life[i] = 0;
      data.useElastic[i] = 1;
      data.usePlastic[i] = 1;
      data.useCyclic[i] = 1;
    }
    // The set starts out empty, since its constants are to come from the test data.
    set.setName.clear();
    set.description.clear();
    for (int r = kE; r < kRows; ++r) Value(set, r) = 0;
    for (MaterialRandomGroup* g : {&set.randomK, &set.randomSf, &set.randomEf}) {
      g->distributionType = 0;
      g->cov = 0;
    }
    set.testDataName = kNoFatigueData;
    data.isStored = false;
  }
  // The database windows pass the shown batch and the current column on to the editor, so both
  // must still point to this set.
  windows_.OpenTestData();
}

// ---- Grid editing ------------------------------------------------------------------------------

void MaterialDatabasePanel::CellClick(int row, int c) {
  // Runs first because the check in it may refuse the new column; the focus below then goes by the
  // column that is really current.
  ActivateStrainLifeMaterialSet(c);
  auto& db = state_.materialDatabase;
  if (Editing() && panel.shownBatch >= 1 && panel.shownBatch <= kMaxMaterialBatches) {
    // The stored sets and the first free column accept the focus: with 2 sets these are columns 0
    // to 2. A click further right returns to the current column.
    if (c <= SetCountOf(db.batches[panel.shownBatch])) {
      FocusTo(Cell(row, c));
    } else if (panel.currentColumn != -1) {
      FocusTo(Cell(row, panel.currentColumn));
    }
  }
  // Keeps the text as it was before typing; the storing methods compare with it to decide whether
  // the database has changed.
  panel.referenceText = Cell(row, c)->Text();
}

// Up and Down move within the column and wrap between the name row and the c row. The cell left
// behind loses the focus and is stored that way.
void MaterialDatabasePanel::CellKeyDown(int row, int c, int key) {
  if (key == pui::kKeyUp) {
    FocusTo(Cell(row == kName ? kC : row - 1, c));
  } else if (key == pui::kKeyDown) {
    FocusTo(Cell(row == kC ? kName : row + 1, c));
  }
}

void MaterialDatabasePanel::PropertyCellLostFocus(int row, int c) {
  if (!Editing()) return;
  // The store may run later, after the password has been accepted, so row and column are captured
  // by value instead of being read from the panel then.
  Gate([this, row, c] { StorePropertyCell(row, c); });
}

void MaterialDatabasePanel::StorePropertyCell(int row, int c) {
  auto& db = state_.materialDatabase;
  if (panel.shownBatch < 1 || panel.shownBatch > kMaxMaterialBatches) return;
  StrainLifeMaterialSet& set = db.batches[panel.shownBatch].sets[c + 1];
  // These constants belong to the test data, so what the locked cell shows is not written back.
  if (HasTestData(set)) return;
  pui::TextBox* cell = Cell(row, c);
  const std::string text = cell->Text();
  float& stored = Value(set, row);
  // Leaving a cell that was never filled is no error; otherwise passing through an empty column
  // would bring a refusal for each cell.
  if (stored == 0 && text.empty()) return;
  const float factor = kRowInfo[row].stress ? state_.display.stressFactor : 1.0f;
  // The text a refusal puts back, in the shown unit: the stored value times the factor, or nothing
  // when no value had been entered.
  const std::string previous =
      stored == 0 ? std::string() : rt::NumberText(static_cast<float>(stored * factor));
  const double read = CellNumber(text);
  // A number beyond a single is refused like one outside its row's range.
  const bool fits = std::fabs(read) <= std::numeric_limits<float>::max();
  // A number too large for a single, an infinity included, is replaced by 0 before the conversion,
  // which would be undefined for it.
  const float number = fits ? static_cast<float>(read) : 0.0f;
  // Back to the stored unit: with a factor of 0.5, a typed 6000 is stored as 12000. For rows
  // without a unit the factor is 1.
  const float x = number / factor;

  bool accepted = false;
  std::string message = "Sorry, Data Incorrect! ";
  std::string title;
  switch (row) {
    case kE:
      // The modulus is tested in the stored unit, so its limit does not move with the display
      // units; the other rows are tested on the number as typed.
      accepted = x > 10000;
      message += "(E <= 10000)";
      title = " Young's Modulus (E)";
      break;
    case kSy:
      accepted = number > 0;
      message += "(Sy <= 0)";
      title = " Yield Strength (Sy)";
      break;
    case kK:
      accepted = number > 1;
      message += "(K' <= 1)";
      title = " Cyclic Strength Coefficient (K')";
      break;
    case kN:
      accepted = number > 0 && number < 1;
      message += number <= 0 ? "(n' <= 0)" : "(n' >= 1)";
      title = " Cyclic Strain Hardening Exponent (n')";
      break;
    case kSf:
      accepted = number > 0;
      message += "(Sf' <= 0)";
      title = " Fatigue Strength Coefficient (Sf')";
      break;
    case kB:
      accepted = number > -1 && number < 0;
      message += number <= -1 ? "(b <= -1)" : "(b >= 0)";
      title = " Fatigue Strength Exponent (b)";
      break;
    case kEf:
      accepted = number > 0;
      message += "(ef' <= 0)";
      title = " Fatigue Ductility Coefficient (ef')";
      break;
    default:
      accepted = number > -2 && number < 0;
      message += number <= -2 ? "(c <= -2)" : "(c >= 0)";
      title = " Fatigue Ductility Exponent (c)";
      break;
  }
  if (!fits) accepted = false;
  // Letters and numbers beyond the range name the rule they broke, not a bound of the row
  // (letters read as 0 gave "(n' <= 0)").
  const rt::TypedNumberFault fault = rt::ReadTypedNumber(text).fault;
  if (fault == rt::TypedNumberFault::kNotANumber) {
    message = rt::IncorrectData(rt::kNotANumber);
  } else if (!fits) {
    message = rt::IncorrectData(rt::kNumberTooLarge);
  }
  if (!accepted) {
    // Makes the next set check answer 7, so that a Next, Exit or column click that caused the loss
    // of focus does not carry on past the refused value.
    panel.checkAnswer = -1;
    pui::Refusal refusal;
    refusal.message = rt::Question{message, title, rt::Buttons::Ok, rt::Icon::Critical, 1};
    refusal.restoreText = previous;
    cell->Refuse(&prompter_, refusal);
    return;
  }
  stored = kRowInfo[row].stress ? x : number;
  // Compared with the text noted at the click, so leaving a cell without altering its number does
  // not mark the database as changed.
  if (number != static_cast<float>(CellNumber(panel.referenceText))) db.changed = 1;
}

void MaterialDatabasePanel::NameCellLostFocus(int c) {
  if (!Editing()) return;
  Gate([this, c] { StoreNameCell(c); });
}

void MaterialDatabasePanel::StoreNameCell(int c) {
  auto& db = state_.materialDatabase;
  if (panel.shownBatch < 1 || panel.shownBatch > kMaxMaterialBatches) return;
  StrainLifeMaterialBatch& batch = db.batches[panel.shownBatch];
  StrainLifeMaterialSet& set = batch.sets[c + 1];
  if (HasTestData(set)) return;
  pui::TextBox* cell = Cell(kName, c);
  set.setName = cell->Text();
  // A stored set must have a name: a blank one in column 1 becomes "Set 2". In a column beyond the
  // count the name may stay blank.
  if (Blank(set.setName) && c + 1 <= SetCountOf(batch)) {
    set.setName = "Set " + std::to_string(c + 1);
    cell->SetText(set.setName);
  }
  if (set.setName != panel.referenceText) db.changed = 1;
}

void MaterialDatabasePanel::BatchNumberClick() {
  batchNumber_->SetText(std::to_string(panel.shownBatch));
  batchNumber_->show();
  batchNumber_->raise();
  FocusTo(batchNumber_);
}

// Takes the typed batch number when it is in range, otherwise beeps and keeps the shown batch; the
// box is hidden either way.
void MaterialDatabasePanel::BatchNumberLostFocus() {
  auto& db = state_.materialDatabase;
  const bool editing = Editing();
  // Called to renew the number of complete sets, which the test below needs. The check may itself
  // step back to another batch.
  if (editing) CheckStrainLifeMaterialSet(6);
  // Fractions go to the nearest whole number and halves to the even one: 2.5 gives 2 and 3.5 gives
  // 4.
  const double read = rt::RoundHalfEven(CellNumber(batchNumber_->Text()));
  // While editing, one number beyond the count is allowed and opens a new batch: with 4 batches 5
  // is accepted, if the present batch has a complete set. Browsing stops at the count.
  const int limit = editing ? std::min<int>(db.batchCount + 1, kMaxMaterialBatches) : db.batchCount;
  const bool accepted =
      std::isfinite(read) && read >= 1 && read <= limit && (!editing || panel.completeSetCount > 0);
  if (accepted) {
    // The range test above has ruled out infinities and numbers beyond the limit, so this
    // conversion cannot overflow.
    const auto n = static_cast<std::int16_t>(read);
    const std::int16_t before = panel.shownBatch;
    panel.shownBatch = n;
    if (editing && n > db.batchCount) db.batchCount = n;
    if (n != before) ShowStrainLifeMaterialBatch(n);
  } else {
    Beep();
    batchNumber_->SetText(std::to_string(panel.shownBatch));
  }
  batchNumber_->hide();
}

void MaterialDatabasePanel::BatchNameLostFocus() {
  auto& db = state_.materialDatabase;
  if (panel.shownBatch < 1 || panel.shownBatch > kMaxMaterialBatches) return;
  std::string& name = db.batches[panel.shownBatch].batchName;
  name = batchName_->Text();
  // A blank name is replaced by the batch number, as in "Batch 3", and the label and the box then
  // show the name that was stored.
  if (Blank(name)) name = "Batch " + std::to_string(panel.shownBatch);
  nameLabel_->SetCaption("Name:  " + name);
  batchName_->SetText(name);
  batchName_->hide();
}

}  // namespace tiven::databases::ui
