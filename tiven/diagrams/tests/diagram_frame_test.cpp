// Where a quarter window's box lies on a page, on the bitmap and on the screen, and the framed
// caption that heads it on paper.
#include <gtest/gtest.h>

#include "platform/draw/recording_target.h"
#include "tiven/diagrams/diagram_frame.h"
#include "tiven/records/display_settings.h"

namespace tiven::diagrams {
namespace {

using platform::draw::LineKind;
using platform::draw::RecordingTarget;
using platform::draw::TargetKind;

struct PageCase {
  double W, H;
  double w, h, right, top;
};

// r = H / W decides: above 0.72 w = W/2.45, h = 0.7 w; 0.70..0.72 (both ends) h = H/2.6,
// w = W/2.5; below 0.70 h = H/2.6, w = h/0.7.
TEST(DiagramGeometry, PageRulesByRatio) {
  const PageCase cases[] = {
      {15840, 12240, 15840 / 2.45, 0.7 * 15840 / 2.45, 0.52 * 15840, 0.485 * 12240},  // 0.773
      {10000, 7200, 4000, 7200 / 2.6, 5100, 3600},                                    // 0.72
      {10000, 7000, 4000, 7000 / 2.6, 5100, 3500},                                    // 0.70
      {10000, 6000, 6000 / 2.6 / 0.7, 6000 / 2.6, 4420, 3000},                        // 0.60
      {12240, 15840, 12240 / 2.45, 0.7 * 12240 / 2.45, 0.52 * 12240, 0.485 * 15840},  // portrait
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.H / c.W);
    const DiagramGeometry tr = PageGeometry(c.W, c.H, Column::Right, Row::Top);
    EXPECT_NEAR(tr.w, c.w, 1e-9);
    EXPECT_NEAR(tr.h, c.h, 1e-9);
    EXPECT_NEAR(tr.x0, c.right, 1e-9);
    EXPECT_NEAR(tr.y0, c.top, 1e-9);
    EXPECT_EQ(tr.f, 1.0);
    const DiagramGeometry bl = PageGeometry(c.W, c.H, Column::Left, Row::Bottom);
    EXPECT_NEAR(bl.x0, 0.1 * c.W, 1e-9);
    EXPECT_NEAR(bl.y0, 0.1 * c.H, 1e-9);
  }
}

TEST(DiagramGeometry, BitmapRulesAndFontFactor) {
  const DiagramGeometry tl = BitmapGeometry(9000, 6000, Column::Left, Row::Top, 0.9);
  EXPECT_NEAR(tl.w, 9000 / 2.04, 1e-9);
  EXPECT_NEAR(tl.h, 6000 / 2.09, 1e-9);
  EXPECT_NEAR(tl.x0, 9, 1e-9);
  EXPECT_NEAR(tl.y0, 3000, 1e-9);
  EXPECT_DOUBLE_EQ(tl.f, 0.9);
  const DiagramGeometry br = BitmapGeometry(9000, 6000, Column::Right, Row::Bottom, 0.9);
  EXPECT_NEAR(br.x0, 0.5051 * 9000, 1e-9);
  EXPECT_NEAR(br.y0, 30, 1e-9);
}

// The screen frame goes into its quarter of the client area; the picture is 0.96 x 0.92 of
// the frame, 0.02 of the frame's width in and 0.07 of its height down (over the vertical
// factor); the data box's picture is 0.02 of its own width in.
TEST(DiagramGeometry, ScreenFrameAndPictureInTheirQuarter) {
  ControlStore controls(12000, 8400);
  shell::DisplaySettings display;
  display.verticalFactor = 0.5f;
  display.fontFactor = 0.9f;
  RecordingTarget picture;
  const DiagramGeometry g = PlaceScreenWindow(picture, controls, display, "frm_Dam", "Pic_Dam",
                                              Column::Left, Row::Bottom);
  const auto& frame = controls.Get("frm_Dam");
  EXPECT_EQ(frame.left, 0);
  EXPECT_EQ(frame.top, 4200);
  EXPECT_EQ(frame.width, 6000);
  EXPECT_EQ(frame.height, 4200);
  const auto& pic = controls.Get("Pic_Dam");
  EXPECT_NEAR(pic.left, 120, 1e-9);
  EXPECT_NEAR(pic.top, 0.07 * 4200 / 0.5, 1e-9);
  EXPECT_NEAR(pic.width, 5760, 1e-9);
  EXPECT_NEAR(pic.height, 3864, 1e-9);
  EXPECT_NEAR(g.w, 5760, 1e-9);
  EXPECT_NEAR(g.h, 3864, 1e-9);
  EXPECT_FLOAT_EQ(static_cast<float>(g.f), 0.9f);
  EXPECT_EQ(picture.clears().size(), 1u);

  PlaceScreenWindow(picture, controls, display, "frm_DBox", "pic_DBox", Column::Right, Row::Top,
                    true);
  EXPECT_EQ(controls.Get("frm_DBox").left, 6000);
  EXPECT_EQ(controls.Get("frm_DBox").top, 10);
  EXPECT_NEAR(controls.Get("pic_DBox").left, 0.02 * 5760, 1e-9);
}

// y grows upward from the box's lower-left corner, which lies x0 in and y0 up on the surface.
TEST(DiagramGeometry, CoordinatesPutTheBoxCornerAtTheOrigin) {
  RecordingTarget page(TargetKind::PrinterPage, 15840, 12240, 1440.0 / 600);
  DiagramGeometry g = PageGeometry(15840, 12240, Column::Left, Row::Bottom);
  SetDiagramCoordinates(page, g);
  EXPECT_NEAR(page.ToDeviceX(0) * page.TwipsPerPixelX(), 1584, 1e-6);
  EXPECT_NEAR(page.ToDeviceY(0) * page.TwipsPerPixelY(), 12240 - 1224, 1e-6);
  EXPECT_NEAR(page.ToDeviceY(1000) * page.TwipsPerPixelY(), 12240 - 2224, 1e-6);
}

// The box, the caption across its top edge, the white line under the caption and the caption
// again: recorded in this order with the caption at (0.1 w - 300 f, h + offset).
TEST(DiagramGeometry, FrameBoxOnPaper) {
  RecordingTarget bitmap(TargetKind::Bitmap, 9000, 6000, 15);
  DiagramGeometry g = BitmapGeometry(9000, 6000, Column::Left, Row::Top, 0.9);
  SetDiagramCoordinates(bitmap, g);
  DrawFrameBox(bitmap, g, "Material:  Cyclic Curve", 10 * g.f, 100 * g.f);
  const auto lines = bitmap.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].kind, LineKind::Box);
  EXPECT_NEAR(lines[0].x2, g.w, 1e-9);
  EXPECT_NEAR(lines[0].y2, g.h, 1e-9);
  const auto texts = bitmap.texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Material:  Cyclic Curve");
  EXPECT_TRUE(texts[0].font.bold && texts[0].font.italic);
  EXPECT_DOUBLE_EQ(texts[0].font.size, 9);
  EXPECT_NEAR(texts[0].x, 0.1 * g.w - 270, 1e-9);
  EXPECT_NEAR(texts[0].y, g.h + 90, 1e-9);
  // 23 characters at 9 pt of the fixed-pitch metric: 23 x 120 x 9 / 8.25 twips.
  const double captionWidth = 23 * 120 * 9 / 8.25;
  EXPECT_EQ(lines[1].color, platform::draw::kWhite);
  EXPECT_NEAR(lines[1].x1, 0.1 * g.w - 315, 1e-9);
  EXPECT_NEAR(lines[1].x2, 0.1 * g.w - 270 + captionWidth + 50, 1e-6);
  EXPECT_NEAR(lines[1].y1, g.h, 1e-9);
  EXPECT_EQ(texts[1].x, texts[0].x);
  EXPECT_FALSE(bitmap.GetFont().bold);
}

}  // namespace
}  // namespace tiven::diagrams
