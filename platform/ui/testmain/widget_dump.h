// What a window shows, widget by widget, as lines of text: the class, name, geometry, shown or
// hidden, enabled, whether the font was set on the widget itself, a tick, its own colours, the
// font and the text. Tests compare a freshly composed window with a dump kept beside them, so
// that work on how the windows are built cannot change what a user sees without a test noticing.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QListWidget>
#include <QPointer>
#include <QStringList>
#include <QTabBar>
#include <QTextStream>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

namespace platform::ui::testing {

// The text a widget shows: a caption, a box's text, the items of a list or the tabs of a strip.
inline QString ShownText(const QWidget* w) {
  if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(w)) return group->title();
  if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return QString::number(combo->currentIndex()) + ":" + items.join('|');
  }
  if (const auto* list = qobject_cast<const QListWidget*>(w)) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items.join('|');
  }
  if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
    QStringList items;
    for (int i = 0; i < tabs->count(); ++i) items << tabs->tabText(i);
    return items.join('|');
  }
  if (w->isWindow()) return w->windowTitle();
  return {};
}

// One line for `w` and one for each widget below it, children in their order, indented by depth.
inline void DumpWidgetTree(const QWidget* w, int depth, QStringList& lines) {
  const QRect g = w->geometry();
  QString text = ShownText(w);
  text.replace('\\', "\\\\").replace('\n', "\\n").replace('\r', "\\r");
  // A ticked button, and the colours of a control given its own (its back colour fills it).
  QString marks;
  if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
    if (button->isChecked()) marks += " ticked";
  }
  if (w->testAttribute(Qt::WA_SetPalette)) {
    const QPalette& p = w->palette();
    marks += QString(" colours %1/%2/%3")
                 .arg(p.color(QPalette::Window).name(), p.color(QPalette::Base).name(),
                      p.color(QPalette::WindowText).name());
  }
  if (w->autoFillBackground()) marks += " filled";
  lines << QString("%1%2 '%3' %4,%5 %6x%7 %8%9%10%11 [%12] \"%13\"")
               .arg(QString(2 * depth, ' '), QString::fromLatin1(w->metaObject()->className()),
                    w->objectName())
               .arg(g.x())
               .arg(g.y())
               .arg(g.width())
               .arg(g.height())
               .arg(w->isHidden() ? "hidden" : "shown", w->isEnabled() ? "" : " disabled",
                    w->testAttribute(Qt::WA_SetFont) ? " own-font" : "", marks,
                    w->font().toString(), text);
  for (const QObject* child : w->children()) {
    if (const auto* widget = qobject_cast<const QWidget*>(child)) {
      DumpWidgetTree(widget, depth + 1, lines);
    }
  }
}

// The windows there now: taken before a program starts, they are the windows of earlier tests
// still waiting to be deleted.
inline std::vector<QPointer<QWidget>> WindowsNow() {
  std::vector<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) windows.emplace_back(w);
  return windows;
}

// A hidden widget keeps its move and resize events until it is first shown or rendered, so
// what its event handlers arrange depends on when the window around it was shown. Rendering
// every window delivers them: the dump then shows each widget as it is when it first shows.
// Pop-up menus are left alone: Qt sizes them when they pop up.
inline void DeliverPendingMoveAndResize(QWidget* main) {
  (void)main->grab();
  for (QWidget* w : main->findChildren<QWidget*>()) {
    if (w->isWindow() && w->windowType() != Qt::Popup) (void)w->grab();
  }
}

// The widget tree of `main`, then those of the windows without a parent (its menus) that were
// not there `before` the program started, in the order of their names.
inline QStringList DumpProgramWindows(const QWidget* main,
                                      const std::vector<QPointer<QWidget>>& before) {
  QStringList lines;
  DumpWidgetTree(main, 0, lines);
  QWidgetList others;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const bool earlier = std::any_of(before.begin(), before.end(),
                                     [w](const QPointer<QWidget>& b) { return b.data() == w; });
    if (w->parentWidget() == nullptr && w != main && !earlier) others << w;
  }
  // In the order of their names, and windows of one name in the order of their dumps (the
  // list of windows is in no fixed order).
  std::vector<std::pair<QString, QStringList>> trees;
  for (const QWidget* w : others) {
    QStringList tree;
    DumpWidgetTree(w, 0, tree);
    trees.emplace_back(w->objectName(), tree);
  }
  std::sort(trees.begin(), trees.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second.join('\n') < b.second.join('\n');
  });
  for (const auto& tree : trees) lines << tree.second;
  return lines;
}

// Compares `lines` with the file `golden`, line by line; a failure names the first lines that
// differ and writes the whole dump beside the test's temporary files for a person to compare.
inline void ExpectSameAsGolden(const QStringList& lines, const QString& golden) {
  QFile file(golden);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << golden.toStdString();
  const QStringList expected = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  int reported = 0;
  for (qsizetype i = 0; i < std::max(lines.size(), expected.size()) && reported < 10; ++i) {
    const QString want = i < expected.size() ? expected[i] : QString("(no line)");
    const QString got = i < lines.size() ? lines[i] : QString("(no line)");
    if (want == got) continue;
    ADD_FAILURE() << "line " << i + 1 << "\n  expected: " << want.toStdString()
                  << "\n  actual:   " << got.toStdString();
    ++reported;
  }
  if (reported == 0) return;
  QFile out(QDir::temp().filePath(QFileInfo(golden).fileName() + ".actual"));
  if (out.open(QIODevice::WriteOnly | QIODevice::Text)) {
    out.write((lines.join('\n') + '\n').toUtf8());
    ADD_FAILURE() << "the whole dump: " << out.fileName().toStdString();
  }
}

}  // namespace platform::ui::testing
