/*
 * Builds parts of a main window on bare widgets that are never shown, and checks where they land.
 * Builders create named children under the client or panel; the tests fetch them back with
 * findChild, so object names are the link between a description, a layout entry and a widget.
 * Layout values are in twips, 15 to a pixel, while Qt's own x() and geometry() answer in pixels.
 */
#include "platform/ui/main_window_parts.h"

#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"

namespace platform::ui {
namespace {

const BannerLine kBanner[] = {{"Label1", "NAME", true}, {"Label2", "Version", false}};

TEST(MainWindowParts, BannerIsCentredOnTheClientWidth) {
  QWidget client;
  BuildBanner(&client, kBanner);
  auto* first = client.findChild<Label*>("Label1");
  auto* second = client.findChild<Label*>("Label2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->Caption(), "NAME");
  // Both labels start at left 0 with fixed widths, so the expected positions come from the
  // centring alone and not from the size of the text.
  Move(first, 0, 1800, 6000, 1335);   // 400 pixels wide
  Move(second, 0, 3240, 3000, 375);   // 200 pixels wide
  // A client 9000 twips wide: (9000 - 6000) / 2 = 1500 twips = 100 pixels, and
  // (9000 - 3000) / 2 = 3000 twips = 200 pixels.
  CentreBanner(&client, kBanner, 9000);
  EXPECT_EQ(first->x(), 100);
  EXPECT_EQ(second->x(), 200);
}

TEST(MainWindowParts, FramesWaitHiddenAndGroupsLieInTheirPanel) {
  QWidget client;
  // The third field names the parent frame, so the panel comes before the group that lies in it.
  BuildFrames(&client, {{"frm_panel", "Panel", ""}, {"frm_group", "Group", "frm_panel"}});
  BuildPictures(&client, {{"Pic_panel", "frm_panel"}});
  auto* panel = client.findChild<Frame*>("frm_panel");
  auto* group = client.findChild<Frame*>("frm_group");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(group, nullptr);
  // isHidden() reads the widget's own state, not its ancestors': the group is not hidden itself,
  // though nothing is on screen while its panel is.
  EXPECT_TRUE(panel->isHidden());
  EXPECT_FALSE(group->isHidden());
  EXPECT_EQ(group->parentWidget(), panel);
  EXPECT_EQ(client.findChild<PictureBox*>("Pic_panel")->parentWidget(), panel);
}

TEST(MainWindowParts, FollowersTakeTheFactorsAndOnlyTheNamedFontsScale) {
  QWidget client;
  // The client owns both children and deletes them when it goes out of scope.
  auto* frame = new QWidget(&client);
  frame->setObjectName("frm_quarter");
  auto* label = new Label(&client, "Label1", "NAME");
  runtime::LayoutModel layout;
  layout.Set("frm_quarter", {120, 120, 5820, 3960, 9});
  layout.Set("Label1", {3000, 1800, 6000, 1335, 48});
  runtime::ScaleFactors f;
  f.x = 1.5;
  f.y = 0.5;
  f.font = 0.75;
  FollowWindowSize(&client, layout, {"frm_quarter", "Label1"}, f, {"Label1"});
  // 120 x 1.5 = 180 twips = 12 px, 120 x 0.5 = 60 = 4 px, 5820 x 1.5 = 8730 = 582 px,
  // 3960 x 0.5 = 1980 = 132 px.
  EXPECT_EQ(frame->geometry(), QRect(12, 4, 582, 132));
  // 3000 x 1.5 = 4500 = 300 px, 1800 x 0.5 = 900 = 60 px, 9000 = 600 px, 667.5 = 44.5 -> 45 px.
  EXPECT_EQ(label->geometry(), QRect(300, 60, 600, 45));
  EXPECT_DOUBLE_EQ(FontSize(label), 36);  // 48 x 0.75
}

TEST(MainWindowParts, ColourLabelsPressBlueAndComeBackInTheirOwnColour) {
  QWidget panel;
  auto* group = new QWidget(&panel);
  int down = 0, clicked = 0;
  // The caption's position is the label's index: "C" at 3 becomes Graphics(3), "Reset" at 5
  // Graphics(5).
  BuildColourLabels(&panel, group, {"", "A", "B", "C", "D", "Reset", "E"},
                    {[&](int i) { down = i; }, [&](int i) { clicked = i; }, [] {}, [] {}});
  auto* label = group->findChild<Label*>("Graphics(3)");
  auto* reset = group->findChild<Label*>("Graphics(5)");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(label->Caption(), "C");
  EXPECT_EQ(BackColor(reset), 0x00808080u);
  ASSERT_NE(panel.findChild<CommandButton*>("cmd_settings_done"), nullptr);
  ASSERT_NE(panel.findChild<CommandButton*>("cmd_settings_cancel"), nullptr);
  label->Click();
  EXPECT_EQ(clicked, 3);

  SetBackColor(label, 0x0080FFFF);
  // Pressing returns the colour the label had; the caller must keep it, since the release needs it
  // to undo the blue.
  const draw::Color own = PressColourLabel(label);
  EXPECT_EQ(own, 0x0080FFFFu);
  EXPECT_EQ(BackColor(label), 0x00FF0000u);
  ReleaseColourLabel(label, 3, own);
  EXPECT_EQ(BackColor(label), 0x0080FFFFu);
  // Neither Click() nor the press and release calls ran the first handler, so its index stays 0.
  EXPECT_EQ(down, 0);
}

}  // namespace
}  // namespace platform::ui
