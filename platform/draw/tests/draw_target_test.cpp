// The picture-box model of DrawTarget (scale, current point, print position, state, read-back),
// exercised through the recording target.
//
// The surface used below is 6000 x 4500 twips at 15 twips per pixel: 400 x 300 pixels. The
// recording target's text is fixed-pitch: at 8.25 pt a character is 120 twips wide and a line
// 195 twips high.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/draw_target.h"
#include "platform/draw/recording_target.h"

namespace platform::draw {
namespace {

constexpr double kW = 6000, kH = 4500, kTpp = 15;

// Each call builds a new target, so no scale, pen or painted pixel carries over from one test to
// the next.
RecordingTarget Picture() { return RecordingTarget(TargetKind::ScreenPicture, kW, kH, kTpp); }

// ---------------------------------------------------------------------------------------------
// Scale

TEST(DrawTargetScale, StartsInTwipsCoveringTheSurface) {
  RecordingTarget t = Picture();
  EXPECT_EQ(t.GetScaleMode(), ScaleMode::Twip);
  EXPECT_DOUBLE_EQ(t.ScaleLeft(), 0);
  EXPECT_DOUBLE_EQ(t.ScaleTop(), 0);
  EXPECT_DOUBLE_EQ(t.ScaleWidth(), 6000);
  EXPECT_DOUBLE_EQ(t.ScaleHeight(), 4500);
  EXPECT_DOUBLE_EQ(t.PixelWidth(), 15);
  // 1500 twips / 15 twips per pixel = pixel 100; the bottom edge, 4500 / 15, is 300, one past the
  // last pixel row 299.
  EXPECT_DOUBLE_EQ(t.ToDeviceX(1500), 100);
  EXPECT_DOUBLE_EQ(t.ToDeviceY(4500), 300);
}

// Scale(-10, 50, 110, -10): x from -10 (left) to 110 (right), y from 50 (top) down to -10
// (bottom), i.e. y grows upward and the origin sits 10 units in from the lower-left corner.
// 120 units over 400 pixels and 60 units over 300 pixels.
TEST(DrawTargetScale, UserScaleWithYUpMapsTheCornersToTheSurfaceCorners) {
  RecordingTarget t = Picture();
  t.Scale(-10, 50, 110, -10);
  EXPECT_EQ(t.GetScaleMode(), ScaleMode::User);
  EXPECT_DOUBLE_EQ(t.ScaleLeft(), -10);
  EXPECT_DOUBLE_EQ(t.ScaleTop(), 50);
  EXPECT_DOUBLE_EQ(t.ScaleWidth(), 120);
  EXPECT_DOUBLE_EQ(t.ScaleHeight(), -60);

  struct Case {
    double x, y, px, py;
  };
  // Device positions follow (x - left) * 400 / 120 and (y - top) * 300 / -60. For the origin that
  // is 10 * 400 / 120 = 33.33 across and -50 * 300 / -60 = 250 down. The divisor is written 3.0
  // because 100 / 3 would be cut to the integer 33.
  const Case cases[] = {
      {-10, 50, 0, 0},     // top-left
      {110, 50, 400, 0},   // top-right
      {-10, -10, 0, 300},  // bottom-left
      {110, -10, 400, 300},  // bottom-right
      {0, 0, 100 / 3.0, 250},  // origin: 10 units right of the left edge, 10 above the bottom
      {50, 20, 200, 150},  // centre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    // Both directions are checked from the same row, so a sign or offset error that cancels out in
    // a round trip still shows up against the fixed pixel values.
    EXPECT_NEAR(t.ToDeviceX(c.x), c.px, 1e-9);
    EXPECT_NEAR(t.ToDeviceY(c.y), c.py, 1e-9);
    EXPECT_NEAR(t.FromDeviceX(c.px), c.x, 1e-9);
    EXPECT_NEAR(t.FromDeviceY(c.py), c.y, 1e-9);
  }
  // One pixel is 120/400 units across and 60/300 units down, positive in either direction.
  EXPECT_DOUBLE_EQ(t.PixelWidth(), 0.3);
  EXPECT_DOUBLE_EQ(t.PixelHeight(), 0.2);
  // Lengths ignore the origin, unlike positions: 3 units / 0.3 per pixel = 10 pixels, and 1 unit /
  // 0.2 = 5. The height is positive although ScaleHeight is -60.
  EXPECT_DOUBLE_EQ(t.WidthToPixels(3), 10);
  EXPECT_DOUBLE_EQ(t.HeightToPixels(1), 5);
}

TEST(DrawTargetScale, PrinterPageScaleUsesItsOwnPixelSize) {
  // A letter-size printable area at 600 dpi: 8 x 10.5 in = 11520 x 15120 twips, 2.4 twips
  // per dot, 4800 x 6300 dots.
  RecordingTarget page(TargetKind::PrinterPage, 11520, 15120, 2.4);
  page.Scale(0, 210, 160, 0);  // millimetre-like units, y up
  // 160 units over 4800 dots is 1/30 unit per dot, so x = 80 lands on dot 80 * 30 = 2400. Heights
  // use the same ratio, 210 / 6300, with y = 210 at the top and y = 0 at dot 6300.
  EXPECT_NEAR(page.PixelWidth(), 160.0 / 4800, 1e-15);
  EXPECT_NEAR(page.PixelHeight(), 210.0 / 6300, 1e-15);
  EXPECT_NEAR(page.ToDeviceX(80), 2400, 1e-9);
  EXPECT_NEAR(page.ToDeviceY(0), 6300, 1e-9);
  EXPECT_NEAR(page.ToDeviceY(210), 0, 1e-9);
}

TEST(DrawTargetScale, ScaleModeTwipAndPixelRestoreATopLeftOrigin) {
  RecordingTarget t = Picture();
  // A user scale with a shifted origin and y up is set first, so that the zeros and positive
  // heights below prove the mode change replaced it.
  t.Scale(-10, 50, 110, -10);

  t.SetScaleMode(ScaleMode::Pixel);
  EXPECT_EQ(t.GetScaleMode(), ScaleMode::Pixel);
  EXPECT_DOUBLE_EQ(t.ScaleLeft(), 0);
  EXPECT_DOUBLE_EQ(t.ScaleTop(), 0);
  EXPECT_DOUBLE_EQ(t.ScaleWidth(), 400);
  EXPECT_DOUBLE_EQ(t.ScaleHeight(), 300);
  EXPECT_DOUBLE_EQ(t.PixelWidth(), 1);
  EXPECT_DOUBLE_EQ(t.ToDeviceX(123), 123);
  EXPECT_DOUBLE_EQ(t.ToDeviceY(45), 45);

  // Set straight from pixel mode, so the extents have to come from the surface size again, 6000 x
  // 4500, and not from the 400 x 300 in force just before.
  t.SetScaleMode(ScaleMode::Twip);
  EXPECT_EQ(t.GetScaleMode(), ScaleMode::Twip);
  EXPECT_DOUBLE_EQ(t.ScaleWidth(), 6000);
  EXPECT_DOUBLE_EQ(t.ScaleHeight(), 4500);
  EXPECT_DOUBLE_EQ(t.PixelHeight(), 15);
  EXPECT_DOUBLE_EQ(t.ToDeviceX(150), 10);
}

TEST(DrawTargetScale, SettingOneScalePropertyMakesTheScaleUser) {
  RecordingTarget t = Picture();
  // Only the height changes; left, top and width keep their twip values. Now -450 units span 300
  // pixels, which puts y = -450 on the bottom edge.
  t.SetScaleHeight(-450);  // y up, 10 twips per unit, top edge at y = 0
  EXPECT_EQ(t.GetScaleMode(), ScaleMode::User);
  EXPECT_DOUBLE_EQ(t.ScaleWidth(), 6000);
  EXPECT_DOUBLE_EQ(t.ToDeviceY(-450), 300);
  // Moving the top to 450 with the height still -450 brings y = 0 to the bottom edge: (0 - 450) *
  // 300 / -450 = 300.
  t.SetScaleTop(450);
  // With the width still 6000, x = 0 lies halfway across: 3000 * 400 / 6000 = pixel 200.
  t.SetScaleLeft(-3000);
  EXPECT_DOUBLE_EQ(t.ToDeviceY(0), 300);
  EXPECT_DOUBLE_EQ(t.ToDeviceX(0), 200);
}

TEST(DrawTargetScale, AResizedSurfaceKeepsAUserScaleAndStretchesATwipScale) {
  RecordingTarget twips = Picture();
  // A twip scale takes its extents from the surface, so they become the new size.
  twips.ResizeSurface(3000, 1500);
  EXPECT_DOUBLE_EQ(twips.ScaleWidth(), 3000);
  EXPECT_DOUBLE_EQ(twips.ScaleHeight(), 1500);

  RecordingTarget user = Picture();
  user.Scale(0, 100, 100, 0);
  user.ResizeSurface(3000, 1500);  // 200 x 100 pixels now
  EXPECT_DOUBLE_EQ(user.ScaleWidth(), 100);
  EXPECT_DOUBLE_EQ(user.ScaleHeight(), -100);
  // The user's 100 units now spread over 3000 / 15 = 200 pixels, so the same coordinate moves on
  // the surface while the scale numbers stay as set.
  EXPECT_DOUBLE_EQ(user.ToDeviceX(100), 200);
  EXPECT_DOUBLE_EQ(user.ToDeviceY(0), 100);
}

// ---------------------------------------------------------------------------------------------
// Lines, points, circles and the current point

TEST(DrawTargetPrimitives, LineEndsAtItsSecondPointAndLineToContinuesFromIt) {
  RecordingTarget t = Picture();
  // Under a user scale the recorded coordinates must still be the numbers passed in, which shows
  // that the operations carry user units and not device pixels.
  t.Scale(-10, 50, 110, -10);
  t.SetForeColor(Rgb(0, 0, 255));
  t.Line(1, 2, 3, 4);
  EXPECT_DOUBLE_EQ(t.CurrentX(), 3);
  EXPECT_DOUBLE_EQ(t.CurrentY(), 4);
  t.LineTo(5, -6, Rgb(255, 0, 0));
  // Given no colour, this line must return to the fore colour: the red passed just before applies
  // to that one call and does not change the state.
  t.LineTo(7, 8);
  EXPECT_DOUBLE_EQ(t.CurrentX(), 7);
  EXPECT_DOUBLE_EQ(t.CurrentY(), 8);

  const std::vector<LineOp> lines = t.lines();
  ASSERT_EQ(lines.size(), 3u);
  struct Expected {
    double x1, y1, x2, y2;
    Color color;
  };
  // Each row starts where the one above ends, because LineTo draws from the current point. Colours
  // have red in the lowest byte, so blue reads 0xFF0000 and red 0x0000FF.
  const Expected expected[] = {
      {1, 2, 3, 4, 0xFF0000},    // the fore colour, blue
      {3, 4, 5, -6, 0x0000FF},   // red given
      {5, -6, 7, 8, 0xFF0000},
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].x1, expected[i].x1);
    EXPECT_EQ(lines[i].y1, expected[i].y1);
    EXPECT_EQ(lines[i].x2, expected[i].x2);
    EXPECT_EQ(lines[i].y2, expected[i].y2);
    EXPECT_EQ(lines[i].color, expected[i].color);
    EXPECT_EQ(lines[i].kind, LineKind::Segment);
  }
}

TEST(DrawTargetPrimitives, EachPrimitiveCarriesThePenInForceWhenDrawn) {
  RecordingTarget t = Picture();
  t.SetDrawWidth(3);
  t.SetDrawStyle(DrawStyle::Dot);
  t.Line(0, 0, 10, 10, {}, LineKind::Box);
  // The pen is changed after the box was recorded; the checks on `lines[0]` further down would
  // fail if an operation referred to the live state instead of holding its own copy.
  t.SetDrawWidth(0);  // below one pixel: one pixel
  t.SetDrawStyle(DrawStyle::Solid);
  t.SetFillStyle(FillStyle::Solid);
  t.SetFillColor(Rgb(1, 2, 3));
  t.Circle(5, 6, 7);

  const std::vector<LineOp> lines = t.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].kind, LineKind::Box);
  EXPECT_EQ(lines[0].pen.drawWidth, 3);
  EXPECT_EQ(lines[0].pen.drawStyle, DrawStyle::Dot);
  EXPECT_EQ(lines[0].pen.fillStyle, FillStyle::Transparent);

  const std::vector<CircleOp> circles = t.circles();
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].pen.drawWidth, 1);
  EXPECT_EQ(circles[0].pen.drawStyle, DrawStyle::Solid);
  EXPECT_EQ(circles[0].pen.fillStyle, FillStyle::Solid);
  EXPECT_EQ(circles[0].pen.fillColor, 0x030201u);
}

TEST(DrawTargetPrimitives, CircleAndPSetMoveTheCurrentPointToTheirCentre) {
  RecordingTarget t = Picture();
  t.Scale(0, 100, 100, 0);
  t.Circle(30, 40, 5, Rgb(0, 255, 0), 4.3, 5.1, 1.05);
  // The current point is the centre even for an arc, not the arc's end, so a LineTo after it would
  // start from the centre.
  EXPECT_DOUBLE_EQ(t.CurrentX(), 30);
  EXPECT_DOUBLE_EQ(t.CurrentY(), 40);
  t.SetDrawWidth(2);
  t.PSet(70, 80);
  EXPECT_DOUBLE_EQ(t.CurrentX(), 70);
  EXPECT_DOUBLE_EQ(t.CurrentY(), 80);

  const std::vector<CircleOp> circles = t.circles();
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].x, 30);
  EXPECT_EQ(circles[0].y, 40);
  EXPECT_EQ(circles[0].radius, 5);
  EXPECT_EQ(circles[0].color, 0x00FF00u);
  ASSERT_TRUE(circles[0].start.has_value());
  ASSERT_TRUE(circles[0].end.has_value());
  EXPECT_EQ(*circles[0].start, 4.3);
  EXPECT_EQ(*circles[0].end, 5.1);
  EXPECT_EQ(circles[0].aspect, 1.05);

  const std::vector<PointOp> points = t.points();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].x, 70);
  EXPECT_EQ(points[0].y, 80);
  // No colour was given and no fore colour set, so the dot takes the initial fore colour, black.
  // The colour passed to Circle earlier must not have stuck.
  EXPECT_EQ(points[0].color, kBlack);
  EXPECT_EQ(points[0].drawWidth, 2);
}

TEST(DrawTargetPrimitives, AWholeCircleHasNoArcBounds) {
  RecordingTarget t = Picture();
  // Without arc arguments the bounds stay empty optionals, which a renderer can tell apart from an
  // arc given with an angle of zero.
  t.Circle(1, 2, 3);
  const std::vector<CircleOp> circles = t.circles();
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_FALSE(circles[0].start.has_value());
  EXPECT_FALSE(circles[0].end.has_value());
  EXPECT_EQ(circles[0].aspect, 1.0);
}

// ---------------------------------------------------------------------------------------------
// Text

TEST(DrawTargetText, TextMetricsFollowTheScaleAndAreAlwaysPositive) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2;  // Scale(...)
    double width4;          // TextWidth("abcd") = 480 twips
    double height;          // TextHeight() = 195 twips
  };
  // "abcd" is 4 * 120 = 480 twips. Over 400 units the surface has 6000 / 400 = 15 twips per unit,
  // giving 480 / 15 = 32; over 30 units it has 4500 / 30 = 150, giving 195 / 150 = 1.3. The last
  // row has a negative scale width and height, yet the same positive results.
  const Case cases[] = {
      {"twips", 0, 0, 6000, 4500, 480, 195},
      // 15 twips per unit across, 150 twips per unit down
      {"y up", 0, 30, 400, 0, 32, 1.3},
      {"x left, y up", 400, 30, 0, 0, 32, 1.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingTarget t = Picture();
    t.Scale(c.x1, c.y1, c.x2, c.y2);
    EXPECT_NEAR(t.TextWidth("abcd"), c.width4, 1e-9);
    EXPECT_NEAR(t.TextHeight(), c.height, 1e-9);
    // A break adds a full line height, while the width below is that of the widest line and not
    // the sum of the lines.
    EXPECT_NEAR(t.TextHeight("ab\ncd"), 2 * c.height, 1e-9);
    EXPECT_NEAR(t.TextWidth("ab\nabcd\nc"), c.width4, 1e-9);  // the widest line
    EXPECT_EQ(t.TextWidth(""), 0);
  }
}

TEST(DrawTargetText, TextMetricsFollowTheFontSize) {
  RecordingTarget t = Picture();
  // Twice the reference size of 8.25, so every metric doubles: two characters are 2 * 240 = 480
  // twips.
  t.SetFontSize(16.5);
  EXPECT_DOUBLE_EQ(t.TextWidth("ab"), 480);
  EXPECT_DOUBLE_EQ(t.TextHeight(), 390);
  // Two-byte UTF-8 letters count as one character each.
  EXPECT_DOUBLE_EQ(t.TextWidth("\xCE\xB1\xCE\xB2"), 480);
}

TEST(DrawTargetText, PrintOnTheLineAdvancesCurrentXByTheTextWidth) {
  RecordingTarget t = Picture();
  t.SetForeColor(Rgb(0, 0, 128));
  t.MoveTo(100, 200);
  t.Print("abc", false);
  // Three characters take the point from 100 to 100 + 3 * 120 = 460, ready for the next text on
  // the same line.
  EXPECT_DOUBLE_EQ(t.CurrentX(), 460);
  EXPECT_DOUBLE_EQ(t.CurrentY(), 200);
  t.Print("de");  // ends the line
  // Ending the line goes back to ScaleLeft, not to the x = 100 where the line began, and one line
  // down: 200 + 195 = 395.
  EXPECT_DOUBLE_EQ(t.CurrentX(), 0);
  EXPECT_DOUBLE_EQ(t.CurrentY(), 395);

  const std::vector<TextOp> texts = t.texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "abc");
  EXPECT_EQ(texts[0].x, 100);
  EXPECT_EQ(texts[0].y, 200);
  EXPECT_EQ(texts[0].color, 0x800000u);
  EXPECT_EQ(texts[1].text, "de");
  // The second text is recorded at the x where the first one stopped, since the return to the left
  // edge comes after drawing.
  EXPECT_EQ(texts[1].x, 460);
  EXPECT_EQ(texts[1].y, 200);
}

TEST(DrawTargetText, EndingALineGoesDownTheSurfaceInAYUpScale) {
  // 15 twips per unit across, 150 twips per unit down, y up: a line is 1.3 units, and
  // going down the surface lowers y.
  RecordingTarget t = Picture();
  t.Scale(5, 30, 405, 0);
  t.MoveTo(10, 20);
  t.Print("ab", false);
  // Two characters are 240 twips, or 16 units at 15 twips each: 10 + 16 = 26.
  EXPECT_DOUBLE_EQ(t.CurrentX(), 26);
  EXPECT_DOUBLE_EQ(t.CurrentY(), 20);
  t.Print("c");
  EXPECT_DOUBLE_EQ(t.CurrentX(), 5);  // ScaleLeft, not 0
  // One line down lowers y by 1.3 units, 20 - 1.3 = 18.7; the device comparison after it confirms
  // that this is further down the surface.
  EXPECT_NEAR(t.CurrentY(), 18.7, 1e-12);
  EXPECT_GT(t.ToDeviceY(t.CurrentY()), t.ToDeviceY(20));
}

TEST(DrawTargetText, PrintingOnTheLineMovesRightOnTheSurfaceWhenXGrowsLeftward) {
  RecordingTarget t = Picture();
  t.Scale(400, 0, 0, 30);
  t.MoveTo(100, 0);
  t.Print("ab", false);
  // "ab" is 16 units wide and x shrinks towards the right, so 100 - 16 = 84. In pixels the point
  // goes from 300 to 316.
  EXPECT_DOUBLE_EQ(t.CurrentX(), 84);
  EXPECT_GT(t.ToDeviceX(t.CurrentX()), t.ToDeviceX(100));
}

TEST(DrawTargetText, LineBreaksInsideTheTextStartNewLines) {
  struct Case {
    const char* name;
    const char* text;
    bool endLine;
    std::vector<std::string> texts;
    std::vector<double> ys;  // top of each drawn piece, twips
    double endX, endY;
  };
  // CR LF counts as one break and a lone CR as one, so "a\r\rb" puts "b" two lines down at 390.
  // Empty pieces move the point without recording a text. A line kept open ends after its last
  // piece: "f" leaves x at 120 and y at 390, where ending it gives 0 and 585.
  const Case cases[] = {
      {"LF and CR LF, line ended", "ab\ncde\r\nf", true, {"ab", "cde", "f"}, {0, 195, 390}, 0,
       585},
      {"line kept open", "ab\ncde\r\nf", false, {"ab", "cde", "f"}, {0, 195, 390}, 120, 390},
      {"lone CRs, an empty line between", "a\r\rb", true, {"a", "b"}, {0, 390}, 0, 585},
      {"trailing break, line kept open", "ab\n", false, {"ab"}, {0}, 0, 195},
      {"empty text ends a line", "", true, {}, {}, 0, 195},
      {"empty text kept open", "", false, {}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingTarget t = Picture();
    t.Print(c.text, c.endLine);
    const std::vector<TextOp> texts = t.texts();
    // Must stop the test on a mismatch, because the loop indexes both vectors by the same
    // position.
    ASSERT_EQ(texts.size(), c.texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].text, c.texts[i]);
      EXPECT_EQ(texts[i].x, 0);
      EXPECT_DOUBLE_EQ(texts[i].y, c.ys[i]);
    }
    EXPECT_DOUBLE_EQ(t.CurrentX(), c.endX);
    EXPECT_DOUBLE_EQ(t.CurrentY(), c.endY);
  }
}

TEST(DrawTargetText, TextCarriesTheFontAndTransparencyInForce) {
  RecordingTarget t = Picture();
  Font f;
  f.name = "Arial";
  f.size = 12;
  f.bold = true;
  // The font is set as a whole and compared as a whole below, so a name, size or bold flag lost on
  // the way to the operation fails the test.
  t.SetFont(f);
  t.SetFontTransparent(false);
  t.Print("x");
  const std::vector<TextOp> texts = t.texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].font, f);
  EXPECT_FALSE(texts[0].transparent);
}

// ---------------------------------------------------------------------------------------------
// Clearing, back colour and read-back

TEST(DrawTargetClear, ClsClearsToTheBackColorAndGoesToTheTopLeftCorner) {
  RecordingTarget t = Picture();
  t.Scale(-10, 50, 110, -10);
  t.MoveTo(3, 3);
  t.Cls();
  // The top-left corner is (ScaleLeft, ScaleTop) = (-10, 50) in this scale; going to (0, 0) would
  // leave the point inside the surface.
  EXPECT_DOUBLE_EQ(t.CurrentX(), -10);
  EXPECT_DOUBLE_EQ(t.CurrentY(), 50);
  const std::vector<ClearOp> clears = t.clears();
  ASSERT_EQ(clears.size(), 1u);
  EXPECT_EQ(clears[0].back, kWhite);
}

TEST(DrawTargetClear, SettingTheBackColorClearsAPictureButNotAPrinterPage) {
  struct Case {
    TargetKind kind;
    bool clears;
  };
  const Case cases[] = {
      {TargetKind::ScreenPicture, true},
      {TargetKind::Bitmap, true},
      {TargetKind::PrinterPage, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    RecordingTarget t(c.kind, kW, kH, kTpp);
    // Leaves the current point at (100, 100), so the checks below can tell a clear, which moves it
    // to the corner, from a page left untouched.
    t.Line(0, 0, 100, 100);
    t.SetBackColor(Rgb(0, 255, 255));
    EXPECT_EQ(t.BackColor(), 0xFFFF00u);
    const std::vector<ClearOp> clears = t.clears();
    if (c.clears) {
      ASSERT_EQ(clears.size(), 1u);
      EXPECT_EQ(clears[0].back, 0xFFFF00u);
      EXPECT_DOUBLE_EQ(t.CurrentX(), 0);
      EXPECT_DOUBLE_EQ(t.CurrentY(), 0);
    } else {
      EXPECT_TRUE(clears.empty());
      EXPECT_DOUBLE_EQ(t.CurrentX(), 100);
      EXPECT_DOUBLE_EQ(t.CurrentY(), 100);
    }
  }
}

TEST(DrawTargetReadBack, PointReadsFilledBoxesDotsAndTheBackColor) {
  // Twip scale: 15 twips a pixel. The box spans pixels 10..29 both ways.
  RecordingTarget t = Picture();
  // 150 / 15 = 10 and 449 / 15 = 29.93, floored to 29. A far corner of 450 would already add pixel
  // 30, because both corner pixels belong to the box.
  t.Line(150, 150, 449, 449, Rgb(255, 0, 0), LineKind::FilledBox);
  t.SetFillStyle(FillStyle::Solid);
  t.SetFillColor(Rgb(0, 255, 0));
  t.Line(1500, 1500, 1800, 1800, Rgb(0, 0, 255), LineKind::Box);  // pixels 100..120
  t.SetFillStyle(FillStyle::Transparent);
  t.Line(3000, 3000, 3300, 3300, Rgb(0, 0, 255), LineKind::Box);  // outline only
  t.PSet(4500, 3000, Rgb(1, 1, 1));
  // 440 / 15 = 29.33, so this box starts at pixel 29 and shares just the pixel (29, 29) with the
  // red one, which is what the case at (445, 445) reads.
  t.Line(440, 440, 600, 600, Rgb(0, 0, 128), LineKind::FilledBox);  // over the red box

  struct Case {
    double x, y;
    std::int64_t color;
  };
  // Expected values are 64-bit so that -1, off the surface, differs from every colour. The dot at
  // (4500, 3000) is pixel (300, 200): 4507 / 15 = 300.47 and 3014 / 15 = 200.93 still fall in it,
  // while 4520 / 15 = 301.33 does not. An x of 6000 is pixel 400, one past the last column.
  const Case cases[] = {
      {150, 150, 0x0000FF},   // first pixel of the red box
      {300, 300, 0x0000FF},
      {449, 300, 0x0000FF},   // pixel 29: still the box
      {450, 300, 0xFFFFFF},   // pixel 30: outside, back colour
      {140, 300, 0xFFFFFF},   // pixel 9
      {445, 445, 0x800000},   // pixel 29 of both: the later box wins
      {1650, 1650, 0x00FF00},  // inside the solid-filled box: the fill colour
      {3150, 3150, 0xFFFFFF},  // inside a transparent box
      {4507, 3014, 0x010101},  // the dot's pixel
      {4520, 3000, 0xFFFFFF},  // the next pixel
      {-1, 0, -1},            // off the surface
      {6000, 0, -1},
      {0, 4500, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    EXPECT_EQ(t.Point(c.x, c.y), c.color);
  }
}

TEST(DrawTargetReadBack, ClearingForgetsWhatWasPaintedAndANewBackColorShows) {
  RecordingTarget t = Picture();
  t.Scale(0, 300, 400, 0);  // one unit a pixel, y up
  // With y up, y = 10 is pixel row 290 and y = 20 is row 280, so the first corner lies below the
  // second. The read at (15, 15) finds the box only if the rows are put in order first.
  t.Line(10, 10, 20, 20, Rgb(255, 0, 0), LineKind::FilledBox);
  EXPECT_EQ(t.Point(15, 15), 0x0000FF);
  EXPECT_EQ(t.Point(15, 25), 0xFFFFFF);
  // On a picture this also clears, so the red box is gone and the new colour, with its 64 in the
  // highest byte, shows through.
  t.SetBackColor(Rgb(0, 0, 64));
  EXPECT_EQ(t.Point(15, 15), 0x400000);
  // Painted again so that Cls has something to erase; otherwise the last check would pass on the
  // earlier clear alone.
  t.Line(10, 10, 20, 20, Rgb(255, 0, 0), LineKind::FilledBox);
  t.Cls();
  EXPECT_EQ(t.Point(15, 15), 0x400000);
}

TEST(DrawTargetReadBack, APrinterPageCannotBeReadBack) {
  RecordingTarget page(TargetKind::PrinterPage, kW, kH, kTpp);
  page.Line(0, 0, 1000, 1000, kBlack, LineKind::FilledBox);
  // The point is inside the filled box just drawn, so -1 comes from the kind of target and not
  // from a place where nothing was painted.
  EXPECT_EQ(page.Point(500, 500), -1);
}

TEST(DrawTargetRecording, ClearForgetsTheRecordButKeepsThePicture) {
  RecordingTarget t = Picture();
  t.Line(0, 0, 150, 150, Rgb(255, 0, 0), LineKind::FilledBox);
  t.Print("a");
  ASSERT_EQ(t.ops().size(), 2u);
  EXPECT_TRUE(std::holds_alternative<LineOp>(t.ops()[0]));
  EXPECT_TRUE(std::holds_alternative<TextOp>(t.ops()[1]));
  // Empties the list of operations only. Pixel (5, 5), read at 75 / 15, still lies in the box over
  // pixels 0 to 10 and stays red.
  t.clear();
  EXPECT_TRUE(t.ops().empty());
  EXPECT_EQ(t.Point(75, 75), 0x0000FF);
}

// ---------------------------------------------------------------------------------------------
// Colours

TEST(DrawTargetColor, RgbPacksRedInTheLowestByte) {
  struct Case {
    int r, g, b;
    Color packed;
  };
  // The row with 0x12, 0x34 and 0x56 has three different bytes, so any two swapped channels show
  // up; the packed value reads them in reverse, 0x563412.
  const Case cases[] = {
      {255, 0, 0, 0x0000FF},  {0, 255, 0, 0x00FF00},    {0, 0, 255, 0xFF0000},
      {0x12, 0x34, 0x56, 0x563412}, {255, 255, 255, 0xFFFFFF}, {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
    EXPECT_EQ(Rgb(c.r, c.g, c.b), c.packed);
    // Unpacks the expected constant rather than the result of Rgb, so matching mistakes in packing
    // and unpacking cannot hide each other.
    EXPECT_EQ(RedOf(c.packed), c.r);
    EXPECT_EQ(GreenOf(c.packed), c.g);
    EXPECT_EQ(BlueOf(c.packed), c.b);
  }
}

}  // namespace
}  // namespace platform::draw
