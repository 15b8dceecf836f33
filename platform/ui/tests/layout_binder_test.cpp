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
