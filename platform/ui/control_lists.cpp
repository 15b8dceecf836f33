/*
 * Wraps Qt's combo box, list, scroll bar and tab bar so that their signals become Click, Change
 * and Scroll events under fixed rules. Changes to the set of items are muted, either by blocking
 * the widget's signals or by a quiet flag that the connected handler tests. Positions out of range
 * are ignored, read as empty text or, when adding, taken as the end. Tab numbers start at 1 and
 * are shifted to Qt's 0-based indexes here.
 */
#include "platform/ui/control_lists.h"

#include <QSignalBlocker>
#include <algorithm>

namespace platform::ui {

namespace {
QString ToQ(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string ToStd(const QString& s) { return s.toUtf8().toStdString(); }
}  // namespace

// ---- ComboBox ----------------------------------------------------------------------------

ComboBox::ComboBox(QWidget* parent, const std::string& name) : Focusable<QComboBox>(parent) {
  if (!name.empty()) SetName(this, name);
  setEditable(false);
  // activated: every pick by the user (mouse or keyboard), also of the current item.
  connect(this, &QComboBox::activated, this, [this] { Click(); });
}

void ComboBox::AddItem(const std::string& text, int index) {
  const QSignalBlocker blocker(this);
  const int before = currentIndex();
  // With 3 items, an index of -1 or 7 becomes 3, which appends.
  if (index < 0 || index > count()) index = count();
  insertItem(index, ToQ(text));
  if (before < 0) setCurrentIndex(-1);  // Qt selects the first item added; keep "none"
}

void ComboBox::RemoveItem(int index) {
  const QSignalBlocker blocker(this);
  if (index >= 0 && index < count()) removeItem(index);
}

void ComboBox::Clear() {
  const QSignalBlocker blocker(this);
  clear();
}

void ComboBox::SetListIndex(int index) {
  if (index < -1 || index >= count()) return;
  if (index == currentIndex()) return;
  {
    // The block ends before Click, so that signals work again while the handler runs.
    // setCurrentIndex does not emit activated, hence the direct call to Click; it also runs when
    // -1 clears a choice.
    const QSignalBlocker blocker(this);
    setCurrentIndex(index);
  }
  Click();
}

std::string ComboBox::List(int index) const {
  return index >= 0 && index < count() ? ToStd(itemText(index)) : std::string();
}

void ComboBox::SetList(int index, const std::string& text) {
  if (index >= 0 && index < count()) setItemText(index, ToQ(text));
}

std::string ComboBox::Text() const { return ToStd(currentText()); }

// ---- ListBox -----------------------------------------------------------------------------

ListBox::ListBox(QWidget* parent, const std::string& name) : Focusable<QListWidget>(parent) {
  if (!name.empty()) SetName(this, name);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 means that no row is current any more, which is not a choice and runs no Click.
    if (!quiet_ && row >= 0) Click();
  });
  connect(this, &QListWidget::itemDoubleClicked, this, [this] { DblClick(); });
}

void ListBox::AddItem(const std::string& text, int index) {
  // Only Click is muted by this flag; Qt's own signals still reach other listeners, unlike with
  // the QSignalBlocker used in ComboBox.
  quiet_ = true;
  const int before = currentRow();
  if (index < 0 || index > count()) index = count();
  insertItem(index, ToQ(text));
  if (before < 0) setCurrentRow(-1);
  quiet_ = false;
}

void ListBox::RemoveItem(int index) {
  quiet_ = true;
  // takeItem hands the item over to the caller, so it must be deleted here. Removing the current
  // row can make a neighbour current, which quiet_ keeps from running Click.
  if (index >= 0 && index < count()) delete takeItem(index);
  quiet_ = false;
}

void ListBox::Clear() {
  quiet_ = true;
  clear();
  quiet_ = false;
}

void ListBox::SetListIndex(int index) {
  if (index < -1 || index >= count()) return;
  if (index == -1) {
    quiet_ = true;
    setCurrentRow(-1);
    quiet_ = false;
    return;
  }
  setCurrentRow(index);  // Click through currentRowChanged when the row changes
}

std::string ListBox::List(int index) const {
  return index >= 0 && index < count() ? ToStd(item(index)->text()) : std::string();
}

void ListBox::SetList(int index, const std::string& text) {
  if (index >= 0 && index < count()) item(index)->setText(ToQ(text));
}

int ListBox::TopIndex() const {
  // The point lies just inside the viewport's corner, so it hits the first row in view; an empty
  // list has no row there and gives 0.
  const QModelIndex top = indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

void ListBox::SetTopIndex(int index) {
  // Rows near the end may not reach the top, because the list cannot scroll past its last row;
  // TopIndex then gives a smaller number.
  if (index >= 0 && index < count()) scrollToItem(item(index), QAbstractItemView::PositionAtTop);
}

// ---- ScrollBar ---------------------------------------------------------------------------

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent, const std::string& name)
    : Focusable<QScrollBar>(orientation, parent) {
  if (!name.empty()) SetName(this, name);
  ApplyRange();
  setSingleStep(1);
  setPageStep(1);
  // Tracking makes valueChanged fire during a drag, which Scroll depends on.
  setTracking(true);
  connect(this, &QScrollBar::valueChanged, this, [this] {
    if (isSliderDown()) {
      Scroll();
    } else {
      Change();
    }
  });
  connect(this, &QScrollBar::sliderPressed, this, [this] { valueAtPress_ = value(); });
  connect(this, &QScrollBar::sliderReleased, this, [this] {
    // Pressed at 10 and dragged to 25, the thumb runs Scroll on the way and Change once here;
    // dragged back to 10 before release, it runs no Change.
    if (value() != valueAtPress_) Change();
  });
}

void ScrollBar::SetMin(int min) {
  min_ = min;
  ApplyRange();
}

void ScrollBar::SetMax(int max) {
  max_ = max;
  ApplyRange();
}

void ScrollBar::ApplyRange() {
  // Qt needs the lower bound first, so Min 100 and Max 0 become the range 0..100 with appearance
  // and controls reversed, which puts 100 at the left or top end. A value outside the new range is
  // moved into it and runs Change: at value 50, SetMax(30) with Min 0 gives 30.
  setRange(std::min(min_, max_), std::max(min_, max_));
  setInvertedAppearance(min_ > max_);
  setInvertedControls(min_ > max_);
}

void ScrollBar::SetValue(int value) { setValue(value); }

// ---- TabStrip ----------------------------------------------------------------------------

TabStrip::TabStrip(QWidget* parent, const std::string& name) : Focusable<QTabBar>(parent) {
  if (!name.empty()) SetName(this, name);
  setExpanding(false);
  connect(this, &QTabBar::currentChanged, this, [this](int index) {
    if (!quiet_ && index >= 0) Click();
  });
}

int TabStrip::AddTab(const std::string& caption) {
  // Qt selects the first tab added to an empty bar and signals it; the flag keeps that from
  // running Click.
  quiet_ = true;
  const int index = addTab(ToQ(caption));
  quiet_ = false;
  return index + 1;
}

std::string TabStrip::TabCaption(int tab) const {
  return tab >= 1 && tab <= count() ? ToStd(tabText(tab - 1)) : std::string();
}

void TabStrip::SetTabCaption(int tab, const std::string& caption) {
  if (tab >= 1 && tab <= count()) setTabText(tab - 1, ToQ(caption));
}

void TabStrip::SetSelectedIndex(int tab) {
  // Tab 3 is Qt's index 2. Selecting the tab already selected emits no signal, so no Click runs.
  if (tab >= 1 && tab <= count()) setCurrentIndex(tab - 1);
}

}  // namespace platform::ui
