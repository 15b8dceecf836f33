#include "platform/ui/layout_binder.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "platform/ui/controls.h"
#include "platform/ui/enable_control.h"

namespace platform::ui {
namespace {

// The binder places each named widget at its twips (15 per pixel) and sets the font size;
// model entries without a widget are skipped.
TEST(LayoutBinder, PlacesNamedWidgetsFromTheModel) {
  QWidget window;
  auto* frame = new Frame(&window, "frm_a", "A");
  auto* button = new CommandButton(frame, "cmd_b", "B");
  platform::runtime::LayoutModel model;
  model.Set("frm_a", {150, 300, 3000, 1500, 9});
  model.Set("cmd_b", {60, 240, 1095, 375, 0});
  model.Set("frm_missing", {0, 0, 15, 15, 0});
  EXPECT_EQ(ApplyLayout(&window, model), 2);
  EXPECT_EQ(frame->geometry(), QRect(10, 20, 200, 100));
  EXPECT_EQ(FontSize(frame), 9);
  EXPECT_EQ(Left(button), 60);
  EXPECT_EQ(Top(button), 240);
  EXPECT_EQ(Width(button), 1095);
}

// Where a name is used twice under the window, the binder places the widget that
// findChild<QWidget*> finds: the first among an object's children before any deeper one, and
// the subtrees of the children in their order; a window named like a control is placed itself.
TEST(LayoutBinder, PlacesTheWidgetFindChildFindsWhereNamesRepeat) {
  QWidget window;
  window.setObjectName("frm_main");
  auto* outer = new Frame(&window, "frm_outer", "O");
  auto* deep = new CommandButton(outer, "cmd_twice", "deep");   // first in creation order
  auto* shallow = new CommandButton(&window, "cmd_twice", "shallow");  // a child of the window
  auto* second = new Frame(&window, "frm_second", "S");
  auto* firstSubtree = new Label(outer, "lbl_twice", "first subtree");
  auto* secondSubtree = new Label(second, "lbl_twice", "second subtree");
  ASSERT_EQ(window.findChild<QWidget*>("cmd_twice"), shallow);
  ASSERT_EQ(window.findChild<QWidget*>("lbl_twice"), firstSubtree);
  const QRect deepBefore = deep->geometry();
  const QRect secondSubtreeBefore = secondSubtree->geometry();
  platform::runtime::LayoutModel model;
  model.Set("cmd_twice", {150, 150, 1500, 450, 0});
  model.Set("lbl_twice", {300, 300, 1500, 300, 0});
  model.Set("frm_main", {0, 0, 6000, 4500, 0});
  EXPECT_EQ(ApplyLayout(&window, model), 3);
  EXPECT_EQ(shallow->geometry(), QRect(10, 10, 100, 30));
  EXPECT_EQ(firstSubtree->geometry(), QRect(20, 20, 100, 20));
  EXPECT_EQ(deep->geometry(), deepBefore);
  EXPECT_EQ(secondSubtree->geometry(), secondSubtreeBefore);
  EXPECT_EQ(window.size(), QSize(400, 300));
}

TEST(EnableControl, SwitchesControlsAndMenuItems) {
  QWidget window;
  auto* button = new CommandButton(&window, "cmd_x", "X");
  MenuItem item("mnu_x", "&X", &window);
  DisableControl(*button);
  DisableControl(item);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(item.Enabled());
  EnableControl(*button);
  EnableControl(item);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_TRUE(item.Enabled());
}

}  // namespace
}  // namespace platform::ui
