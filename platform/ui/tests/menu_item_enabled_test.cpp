// A menu item's Enabled and Visible are independent: a hidden item keeps the Enabled it was
// given, and shows with it again.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenuBar>

#include "platform/ui/menus.h"

namespace platform::ui {
namespace {

TEST(MenuItemEnabled, HiddenItemKeepsItsEnabledState) {
  QMainWindow window;
  Menus menus(window.menuBar());
  MenuItem* result = menus.Add("mnu_main", 4, "Resul&t");
  MenuItem* write = menus.Add("mnu_aN_wrt", "&Write a-N ", result);
  write->SetVisible(false);
  write->SetEnabled(true);
  EXPECT_FALSE(write->Visible());
  EXPECT_TRUE(write->Enabled());
  write->SetEnabled(false);
  write->SetVisible(true);
  EXPECT_FALSE(write->Enabled());
  EXPECT_FALSE(write->action()->isEnabled());
  write->SetVisible(false);
  write->SetEnabled(true);
  write->SetVisible(true);
  EXPECT_TRUE(write->action()->isEnabled());
}

}  // namespace
}  // namespace platform::ui
