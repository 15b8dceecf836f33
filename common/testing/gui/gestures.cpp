/*
 * Sends mouse and key events straight to the given widget, and triggers menu actions without
 * opening a menu.
 */
#include "common/testing/gui/gestures.h"

#include <QAction>
#include <QPoint>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/menus.h"

namespace common::testing {

void ClickAt(QWidget* w, int x) {
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(x, w->height() / 2));
}

void TypeOver(QLineEdit* box, const std::string& text, Qt::Key leave, Qt::Key clear) {
  // Selected text is replaced by the first key typed; with empty `text` and no `clear`, the old
  // entry stays.
  box->selectAll();
  if (clear != kNoKey) QTest::keyClick(box, clear);
  QTest::keyClicks(box, QString::fromStdString(text));
  QTest::keyClick(box, leave);
}

void FocusInto(QWidget* box) {
  box->window()->activateWindow();
  box->setFocus();
}

void Choose(platform::ui::MenuItem* item) {
  // A null item ends only this function; the calling test runs on.
  ASSERT_NE(item, nullptr);
  item->action()->trigger();
}

}  // namespace common::testing
