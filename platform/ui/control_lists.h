// Drop-down lists, list boxes, scroll bars and the tab strip.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QTabBar>
#include <string>

#include "platform/ui/control_base.h"

namespace platform::ui {

// A drop-down list (the user picks, cannot type). Items count from 0; ListIndex -1 is "none".
// Click runs when the user picks an item (even the current one) and when code sets ListIndex
// to another value; AddItem, RemoveItem and Clear run nothing (adding to an empty list
// selects nothing).
class ComboBox : public Focusable<QComboBox> {
  Q_OBJECT

 public:
  explicit ComboBox(QWidget* parent = nullptr, const std::string& name = {});

  Event<> Click;

  void AddItem(const std::string& text, int index = -1);  // -1: at the end
  void RemoveItem(int index);
  void Clear();
  int ListIndex() const { return currentIndex(); }
  void SetListIndex(int index);       // -1 clears the choice
  std::string List(int index) const;  // empty outside 0..ListCount-1
  void SetList(int index, const std::string& text);
  int ListCount() const { return count(); }
  std::string Text() const;  // the chosen item's text
};

// A list box, rows from 0; ListIndex -1 is "none". Click runs when the chosen row changes, by
// the user or from code; AddItem, RemoveItem and Clear run nothing.
class ListBox : public Focusable<QListWidget> {
  Q_OBJECT

 public:
  explicit ListBox(QWidget* parent = nullptr, const std::string& name = {});

  Event<> Click;
  Event<> DblClick;

  void AddItem(const std::string& text, int index = -1);
  void RemoveItem(int index);
  void Clear();
  int ListIndex() const { return currentRow(); }
  void SetListIndex(int index);
  std::string List(int index) const;
  void SetList(int index, const std::string& text);
  int ListCount() const { return count(); }
  int TopIndex() const;  // the first row shown
  void SetTopIndex(int index);

 private:
  bool quiet_ = false;
};

// A scroll bar. Min may be above Max (the bar then runs the other way). Change runs when Value
// changes from code, by the arrows, the track or the keyboard, and once when a dragged thumb
// is let go at a new value; Scroll runs while the thumb is dragged.
class ScrollBar : public Focusable<QScrollBar> {
  Q_OBJECT

 public:
  ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr, const std::string& name = {});

  Event<> Change;
  Event<> Scroll;

  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetMin(int min);
  void SetMax(int max);
  int Value() const { return value(); }
  void SetValue(int value);  // kept within Min..Max
  int SmallChange() const { return singleStep(); }
  void SetSmallChange(int step) { setSingleStep(step); }
  int LargeChange() const { return pageStep(); }
  void SetLargeChange(int step) { setPageStep(step); }

 private:
  void ApplyRange();
  int min_ = 0;
  int max_ = 32767;
  int valueAtPress_ = 0;
};

// The tab strip: tabs numbered from 1 as the original's Tabs collection. The strip shows only
// the tabs; the window shows the page's controls itself in Click. Click runs when the selected
// tab changes, by the user or from code; adding tabs runs nothing (the first tab added is
// selected).
class TabStrip : public Focusable<QTabBar> {
  Q_OBJECT

 public:
  explicit TabStrip(QWidget* parent = nullptr, const std::string& name = {});

  Event<> Click;

  int AddTab(const std::string& caption);  // returns the new tab's number
  int TabCount() const { return count(); }
  std::string TabCaption(int tab) const;
  void SetTabCaption(int tab, const std::string& caption);
  int SelectedIndex() const { return currentIndex() + 1; }  // 0 when there is no tab
  void SetSelectedIndex(int tab);

 private:
  bool quiet_ = false;
};

}  // namespace platform::ui
