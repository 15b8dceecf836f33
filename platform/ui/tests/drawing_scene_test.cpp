// Long drawings look the same however the drawing is batched: a scene of a few thousand
// primitives (a path of segments whose colour, style and width change as they go, zero-length
// segments, dots of every width, circle markers, arcs, boxes, text) drawn straight through the
// public DrawTarget calls must give, pixel for pixel:
// - the image the same scene gave when every primitive was drawn on a painter of its own
//   (kept as data/drawing_scene.png, without text, whose rendering depends on the fonts);
// - the image of the same scene drawn with a read-back after every primitive, which closes the
//   drawing after each one (text included);
// - on a screen picture, what the screen shows once the paint events have run, also when the
//   events run in the middle of the drawing;
// - on a target that keeps one painter for a whole document as the printer page does, also
//   when a new document starts in the middle of the drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/bitmap_target.h"
#include "platform/ui/events.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/qt_draw_target.h"
#include "platform/ui/tests/painted_image.h"

namespace platform::ui {
namespace {

using platform::draw::Color;
using platform::draw::DrawStyle;
using platform::draw::DrawTarget;
using platform::draw::FillStyle;
using platform::draw::LineKind;
using platform::draw::Rgb;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kPathSegments = 2000;

// The colours, styles and widths the path takes in turn.
constexpr Color kPathColours[] = {Rgb(255, 0, 0), Rgb(0, 0, 255), Rgb(0, 128, 0),
                                  Rgb(128, 0, 128), Rgb(0, 0, 0)};
constexpr DrawStyle kPathStyles[] = {DrawStyle::Solid,   DrawStyle::Dot,
                                     DrawStyle::Dash,    DrawStyle::DashDot,
                                     DrawStyle::Solid,   DrawStyle::DashDotDot,
                                     DrawStyle::InsideSolid};
constexpr int kPathWidths[] = {1, 1, 2, 1, 3, 5, 1, 4};

// A fixed sequence of numbers (the linear congruential generator of the C standard's example),
// so that the scene is the same on every run and every library.
class Sequence {
 public:
  // A coordinate in [lo, lo + span) in steps of span / 1000.
  double Next(double lo, double span) {
    state_ = state_ * 1103515245u + 12345u;
    return lo + static_cast<double>((state_ >> 16) % 1000u) * span / 1000.0;
  }

 private:
  std::uint32_t state_ = 20241215u;
};

// The scene. `after` runs after every primitive. Fractional user units, y upwards, as the
// programs' diagrams are drawn.
void DrawScene(DrawTarget& t, bool withText, const std::function<void()>& after) {
  t.Scale(-7.3, 104.1, 151.9, -9.7);
  t.SetBackColor(Rgb(250, 250, 240));
  after();
  // A frame, a box filled with another colour, a filled box and a dashed and dotted grid.
  t.Line(0, 0, 140, 95, Rgb(0, 0, 0), LineKind::Box);
  after();
  t.SetFillStyle(FillStyle::Solid);
  t.SetFillColor(Rgb(255, 255, 0));
  t.Line(100, 80, 130, 92, Rgb(0, 0, 128), LineKind::Box);
  after();
  t.SetFillStyle(FillStyle::Transparent);
  t.Line(3, 85, 20, 92, Rgb(0, 160, 160), LineKind::FilledBox);
  after();
  for (int i = 1; i < 7; ++i) {
    t.SetDrawStyle(i % 2 == 0 ? DrawStyle::Dash : DrawStyle::Dot);
    t.Line(20.0 * i, 0, 20.0 * i, 95, Rgb(160, 160, 160));
    after();
    t.Line(0, 13.5 * i, 140, 13.5 * i, Rgb(160, 160, 160));
    after();
  }
  t.SetDrawStyle(DrawStyle::Solid);

  // The path: segment after segment from the current point.
  Sequence random;
  t.MoveTo(70, 47);
  for (int i = 0; i < kPathSegments; ++i) {
    if (i % 150 == 0) t.SetDrawWidth(kPathWidths[(i / 150) % std::size(kPathWidths)]);
    const Color colour = kPathColours[(i / 37) % std::size(kPathColours)];
    const DrawStyle style = i % 211 < 3 ? DrawStyle::Transparent
                                        : kPathStyles[(i / 23) % std::size(kPathStyles)];
    if (i % 97 == 0) {
      t.LineTo(t.CurrentX(), t.CurrentY(), colour);  // a segment of no length
      after();
    }
    // As the notch analysis draws its path: the style set for one segment and put back.
    t.SetDrawStyle(style);
    // A random walk of short steps, kept inside the frame.
    const double x = std::clamp(t.CurrentX() + random.Next(-4.5, 9), 1.0, 139.0);
    const double y = std::clamp(t.CurrentY() + random.Next(-3.2, 6.4), 1.0, 94.0);
    if (i % 5 == 0) {
      t.LineTo(x, y);  // the ForeColor
    } else {
      t.LineTo(x, y, colour);
    }
    after();
    t.SetDrawStyle(DrawStyle::Solid);
    if (i % 13 == 0) {
      // A dot where the path is, in a width of its own.
      const int width = t.DrawWidth();
      t.SetDrawWidth(1 + (i / 13) % 6);
      t.PSet(t.CurrentX(), t.CurrentY(), kPathColours[(i / 13) % std::size(kPathColours)]);
      after();
      t.SetDrawWidth(width);
    }
    if (i % 50 == 0) {
      // A marker: a circle, filled every other time; the path goes on from its centre.
      t.SetFillStyle((i / 50) % 2 == 0 ? FillStyle::Solid : FillStyle::Transparent);
      t.SetFillColor(Rgb(255, 128, 0));
      t.Circle(t.CurrentX(), t.CurrentY(), 1.6, Rgb(0, 0, 0));
      after();
      t.SetFillStyle(FillStyle::Transparent);
    }
    if (i % 250 == 0) {
      // The walk starts afresh somewhere else of the frame.
      t.MoveTo(random.Next(10, 120), random.Next(10, 75));
    }
    if (i % 400 == 7) {
      t.SetForeColor(kPathColours[(i / 400) % std::size(kPathColours)]);
      // A pie slice and an arc.
      t.SetFillStyle(FillStyle::Solid);
      t.SetFillColor(Rgb(200, 220, 255));
      const double x = t.CurrentX(), y = t.CurrentY();
      t.Circle(x, y, 6, {}, -0.5, -2.0, 0.7);
      after();
      t.SetFillStyle(FillStyle::Transparent);
      t.Circle(x, y, 9, Rgb(0, 100, 0), 1.0, 4.0);
      after();
      t.MoveTo(x, y);
    }
    if (withText && i % 600 == 300) {
      const double x = t.CurrentX(), y = t.CurrentY();
      t.SetFontTransparent((i / 600) % 2 == 0);
      t.SetFontBold((i / 600) % 3 == 0);
      t.Print("N = " + std::to_string(i), false);
      after();
      t.MoveTo(x, y);
    }
  }
  t.SetDrawWidth(1);
  t.SetForeColor(Rgb(0, 0, 0));
}

// A picture drawn with a read-back after every primitive, which closes the drawing after each.
QImage ReferenceImage(bool withText) {
  BitmapTarget t(kWidth, kHeight);
  DrawScene(t, withText, [&t] { (void)t.Point(0, 0); });
  return t.Image();
}

TEST(DrawingScene, MatchesTheImageOfOnePainterPerPrimitive) {
  BitmapTarget t(kWidth, kHeight);
  DrawScene(t, false, [] {});
  const QString golden = QStringLiteral(FS_TEST_DATA_DIR "/drawing_scene.png");
  QImage expected(golden);
  if (expected.isNull()) {
    const QString written = QDir::temp().filePath(QStringLiteral("drawing_scene.png"));
    t.Image().save(written);
    FAIL() << "no image " << golden.toStdString() << "; this drawing is in "
           << written.toStdString();
  }
  EXPECT_EQ(testing::ImageDifference(t.Image(), expected), "");
  EXPECT_EQ(testing::ImageDifference(ReferenceImage(false), expected), "");
}

TEST(DrawingScene, BitmapDrawnStraightMatchesOneDrawnWithReadBacks) {
  BitmapTarget t(kWidth, kHeight);
  DrawScene(t, true, [] {});
  EXPECT_EQ(testing::ImageDifference(t.Image(), ReferenceImage(true)), "");
}

// What the screen shows of a picture (the window's backing store), inside its frame.
QImage OnScreen(PictureBox& pic) {
  QWidget* window = pic.window();
  const QPoint at = pic.mapTo(window, QPoint(pic.BorderPixels(), pic.BorderPixels()));
  return pic.screen()
      ->grabWindow(window->winId(), at.x(), at.y(), pic.SurfaceWidthPixels(),
                   pic.SurfaceHeightPixels())
      .toImage();
}

TEST(DrawingScene, ScreenPictureShowsTheSameImageWhenEventsRunDuringTheDrawing) {
  const QImage reference = ReferenceImage(true);
  // Events never, every 7th primitive and every 500th: paint events in the middle of the
  // path, and a long stretch of drawing between two of them.
  for (int every : {0, 7, 500}) {
    QWidget window;
    window.resize(kWidth + 40, kHeight + 40);
    PictureBox pic("pic_scene", &window);
    pic.setGeometry(10, 10, kWidth + 4, kHeight + 4);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    DoEvents();
    int count = 0;
    DrawScene(pic, true, [&] {
      if (every > 0 && ++count % every == 0) DoEvents();
    });
    DoEvents();
    EXPECT_EQ(testing::ImageDifference(pic.Image(), reference), "") << "events every " << every;
    EXPECT_EQ(testing::ImageDifference(OnScreen(pic), reference), "") << "events every " << every;
  }
}

TEST(DrawingScene, ADocumentPainterDrawsTheSameImageAlsoAcrossANewDocument) {
  const QImage reference = ReferenceImage(true);
  for (int every : {0, 333}) {
    testing::DocumentImageTarget t(kWidth, kHeight);
    int count = 0;
    DrawScene(t, true, [&] {
      if (every > 0 && ++count % every == 0) t.EndDocument();
    });
    EXPECT_EQ(testing::ImageDifference(t.Image(), reference), "") << "new document every " << every;
  }
}

}  // namespace
}  // namespace platform::ui
