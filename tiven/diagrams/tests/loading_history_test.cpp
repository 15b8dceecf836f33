// The history window on the example history of loading record 2 (examples/zebhs.2: 40 points
// from -20 to 130 MPa), the point series with its pixel-column strokes, and the preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/draw/recording_target.h"
#include "platform/runtime/prompter.h"
#include "tiven/databases/notch_loading_readers.h"
#include "tiven/diagrams/diagram_frame.h"
#include "tiven/diagrams/loading_windows.h"
#include "tiven/shell/startup.h"
#include "tiven/state.h"

namespace tiven::diagrams {
namespace {

using platform::draw::LineOp;
using platform::draw::RecordingTarget;
using platform::draw::Rgb;
using platform::draw::TargetKind;

// Picks the history's strokes out of all recorded lines. Axes and frame have other colours and
// drop out of the counts.
constexpr auto kCurve = Rgb(192, 0, 192);
constexpr double kW = 5760, kH = 3864;

// Loads the database first and then the points of record 2, because the history reader is handed
// the database that the first read fills. The record and the loading kind are set last, after both
// readers have had s.loading.
State ExampleHistory() {
  State s;
  shell::ApplyStartupDefaults(s, {"/w", -1});
  s.folders.dataFolder = TIVEN_EXAMPLES_DIR;
  platform::runtime::ScriptedPrompter prompter;
  EXPECT_TRUE(databases::ReadLoadingDatabaseNotch(s.loadingDatabase, s.loading, s.folders,
                                                  prompter)
                  .databaseRead);
  EXPECT_TRUE(databases::ReadStressHistoryNotch(2, s.loadingDatabase, s.loading, s.sequence,
                                                s.folders, prompter));
  s.loading.record = 2;
  s.problem.loadingKind = engine::loading_kind::kHistory;
  return s;
}

std::vector<LineOp> InColour(const RecordingTarget& t, platform::draw::Color c) {
  std::vector<LineOp> out;
  for (const LineOp& l : t.lines()) {
    if (l.color == c) out.push_back(l);
  }
  return out;
}

TEST(HistoryWindow, ExampleHistoryOnTheScreen) {
  State s = ExampleHistory();
  // Stops here if the example was not read, since the expected positions below rest on 40 points
  // and a range of 150 MPa.
  ASSERT_EQ(s.loadingDatabase.historyPoints[2], 40);
  ControlStore c;
  RecordingTarget pic;
  DrawLoadingHistoryStrain(pic, s, c, 2);
  EXPECT_EQ(s.sequence.smax, 130.0f);
  EXPECT_EQ(s.sequence.smin, -20.0f);
  // xL = 576, xR = 5472; s = h / 150 / 1.6; zero line 0.9 yT - 130 s.
  const double xL = 0.1 * kW, xR = 0.95 * kW, yT = 0.9 * kH;
  // In numbers: 3864 / 150 / 1.6 = 16.1 twips per MPa, 4896 / 39 / 1.05 = 119.56 twips per point,
  // and the zero line at 3129.84 - 2093 = 1036.84. The divisor 150 is the whole span from -20 to
  // 130.
  const double sc = kH / 150 / 1.6, dx = (xR - xL) / 39 / 1.05, yZ = 0.9 * yT - 130 * sc;
  const auto curve = InColour(pic, kCurve);
  ASSERT_EQ(curve.size(), 39u);  // about 8 pixels a point: one line per point
  EXPECT_NEAR(curve[0].x1, xL, 1e-3);
  EXPECT_NEAR(curve[0].y1, yZ - 20 * sc, 1e-3);   // point 1: -20
  EXPECT_NEAR(curve[0].y2, yZ + 80 * sc, 1e-3);   // point 2: 80
  // Forty points have 39 steps between them, so the curve ends at 576 + 4896 / 1.05 = 5238.86,
  // short of xR.
  EXPECT_NEAR(curve.back().x2, xL + 39 * dx, 1e-2);
  // Smax lies at 0.81 h.
  EXPECT_NEAR(yZ + 130 * sc, 0.81 * kH, 1e-6);
  const auto texts = pic.texts();
  // The axis texts are searched by content, so their order among the other texts does not matter
  // here.
  bool count = false, points = false;
  for (const auto& t : texts) {
    if (t.text == " 40") {
      count = true;
      EXPECT_NEAR(t.x, xL + 39 * dx - 150, 1e-3);
    }
    points |= t.text == "POINTS";
  }
  EXPECT_TRUE(count);
  EXPECT_TRUE(points);
  EXPECT_EQ(c.Caption("SHSmax"), "Smax = 130.0 MPa,  Smin = -20.0 MPa");
  // At scale 1 the caption just shown is also stored as the unscaled one. The next test shows that
  // a scaled drawing leaves the stored text alone.
  EXPECT_EQ(s.loading.unscaledHistoryCaption, c.Caption("SHSmax"));
  EXPECT_TRUE(c.Visible("SHSmax"));
  EXPECT_FALSE(c.Visible("SHscal(0)"));
  EXPECT_FALSE(c.Visible("SHscalt(1)"));
  EXPECT_EQ(c.Get("form_main").pointer, pointer::kDefault);
}

TEST(HistoryWindow, NegativeScaleMirrorsAndKeepsTheUnscaledCaption) {
  State s = ExampleHistory();
  // A marker text: if the scaled drawing stored its caption, this would be overwritten.
  s.loading.unscaledHistoryCaption = "before";
  s.loading.scale = -2;
  s.problem.runKind = engine::run_kind::kProbabilistic;
  ControlStore c;
  c["load_distr(0)"].caption = "{N5}";
  RecordingTarget pic;
  DrawLoadingHistoryStrain(pic, s, c, 2);
  // A negative factor swaps the extremes: -2 x -20 = 40 becomes the maximum and -2 x 130 = -260
  // the minimum.
  EXPECT_EQ(s.sequence.smax, 40.0f);
  EXPECT_EQ(s.sequence.smin, -260.0f);
  EXPECT_EQ(s.loading.unscaledHistoryCaption, "before");
  EXPECT_EQ(c.Caption("SHscal(0)"), "Scaling Factor  k = 1.0");
  EXPECT_TRUE(c.Visible("SHscal(0)"));
  EXPECT_FALSE(c.Visible("SHscalt(0)"));
  EXPECT_TRUE(c.Visible("load_distr(0)"));

  // The page prints the screen's captions, the k line first.
  c["frm_Hist"].caption = "Loading:  History";
  // 2.4 twips a pixel is 1440 / 600, a page of 600 dots to the inch. The control store of the
  // screen drawing is passed on, because the page takes its captions from it.
  RecordingTarget page(TargetKind::PrinterPage, 15840, 12240, 2.4);
  DrawLoadingHistoryStrain(page, s, c, 2);
  const auto texts = page.texts();
  // Texts 0 and 1 are the frame caption, written twice. The k line joins two controls, SHscal(0)
  // and load_distr(0), with two blanks between them.
  EXPECT_EQ(texts[2].text, "Scaling Factor  k = 1.0  {N5}");
  EXPECT_EQ(texts[3].text, "Smax = 40.0 MPa,  Smin = -260.0 MPa");
  for (const auto& l : page.lines()) EXPECT_EQ(l.pen.drawWidth, 1);
}

TEST(HistoryWindow, MasterCurveOverTheLoadShowsBothRows) {
  State s = ExampleHistory();
  // Both settings are needed for the two rows: a master curve, and the load level as the varied
  // parameter.
  s.problem.caseKind = engine::case_kind::kMasterCurve;
  s.problem.variedParameter = engine::varied_parameter::kLoadLevel;
  s.loading.scaleMax = 1.5f;
  s.loading.scaleMin = 0.5f;
  ControlStore c;
  RecordingTarget pic;
  DrawLoadingHistoryStrain(pic, s, c, 2);
  EXPECT_EQ(c.Caption("SHscal(0)"), "  Max. Scaling Factor = 1.5");
  EXPECT_EQ(c.Caption("SHscal(1)"), "  Min.  Scaling Factor = 0.5");
  EXPECT_EQ(c.Text("SHscalt(0)"), "1.5");
  // The text before the number, "  Max. Scaling Factor = ", has 24 characters. At 100 twips each,
  // the edit box lies right over the 1.5 of the caption, so rewording the caption moves the box.
  EXPECT_NEAR(c.Left("SHscalt(0)"), c.Left("SHscal(0)") + 24 * 100, 1e-9);
  EXPECT_GT(c.Top("SHscal(0)"), c.Top("SHscal(1)"));
  for (const char* n : {"SHscal(0)", "SHscalt(0)", "SHscal(1)", "SHscalt(1)"}) {
    EXPECT_TRUE(c.Visible(n)) << n;
  }
}

// 15 twips a pixel: a step of 7.5 twips is half a pixel, n = 2: one stroke per two points from
// the smallest to the largest of three values; 15 twips or more draws a plain line.
TEST(PointSeries, OneStrokePerPixelColumnWhenPointsCrowd) {
  // Points count from 1, and h[0] is a leading zero that the first column also reads. The last
  // entry lies beyond point 7.
  const std::vector<float> h = {0, 1, 5, -3, 2, 7, 4, 0, 0};
  RecordingTarget t;
  PlotPointSeries(t, h, 100, 1000, 7.5f, 10, kCurve, 1, 7, 1);
  const auto strokes = InColour(t, kCurve);
  // Columns 0..2 (1 / 2 = 0 to 7 / 2 - 1 = 2), at e = 0, 2, 4.
  ASSERT_EQ(strokes.size(), 3u);
  // Column e covers h[e] to h[e + 2] and stands at 100 + 7.5 (e - 1). For e = 2 the values 5, -3
  // and 2 give a stroke from -30 to 50 at x = 107.5. Neighbouring columns share a value, so their
  // strokes overlap in height and the curve has no gaps.
  const struct { double x, lo, hi; } want[] = {
      {100 - 7.5, 0, 50}, {100 + 7.5, -30, 50}, {100 + 22.5, 20, 70}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(strokes[i].x1, want[i].x, 1e-4);
    EXPECT_NEAR(strokes[i].y1, 1000 + want[i].lo * 1, 1e-3 + 0) << i;
    EXPECT_NEAR(strokes[i].y2, 1000 + want[i].hi, 1e-3) << i;
  }
  RecordingTarget plain;
  PlotPointSeries(plain, h, 100, 1000, 15, 10, kCurve, 1, 7, 1);
  // Seven points give six joining lines, and a single dot marks the start at 1000 + 10 x h[1] =
  // 1010.
  EXPECT_EQ(InColour(plain, kCurve).size(), 6u);
  ASSERT_EQ(plain.points().size(), 1u);
  EXPECT_NEAR(plain.points()[0].y, 1010, 1e-4);
}

TEST(HistoryPreview, GreyAxesAndTheUnscaledHistory) {
  State s = ExampleHistory();
  s.loading.scale = 3;
  RecordingTarget pic;
  DrawHistoryPreview(pic, s, 2, 4000, 2000);
  const auto grey = InColour(pic, Rgb(128, 128, 128));
  EXPECT_EQ(grey.size(), 8u);
  const auto curve = InColour(pic, kCurve);
  ASSERT_EQ(curve.size(), 39u);
  // The height in use is 0.9 x 2000 = 1800, which gives 7.5 twips per MPa and the zero line at
  // 1458 - 975 = 483. Point 2, at 80 MPa, lies at 483 + 600 = 1083.
  const double a = 1800, sc = a / 150 / 1.6, yZ = 0.9 * 0.9 * a - 130 * sc;
  EXPECT_NEAR(curve[0].y2, yZ + 80 * sc, 1e-3);
  EXPECT_TRUE(pic.texts().empty());
  RecordingTarget none;
  DrawHistoryPreview(none, s, 1, 4000, 2000);  // record 1 has no history
  // Without a history not even the grey axes are drawn.
  EXPECT_TRUE(none.ops().empty());
}

}  // namespace
}  // namespace tiven::diagrams

namespace tiven::diagrams {
namespace {

// A history of zeros has no vertical range: it lies on the zero line, every coordinate finite.
TEST(HistoryWindow, HistoryOfZerosLiesOnTheZeroLine) {
  State s = ExampleHistory();
  // The record's limits and the points are zeroed together, so that the two agree on a range of 0.
  s.loadingDatabase.historyMax[2] = 0;
  s.loadingDatabase.historyMin[2] = 0;
  std::fill(s.sequence.seq.begin(), s.sequence.seq.end(), 0.0f);
  ControlStore c;
  RecordingTarget pic;
  DrawLoadingHistoryStrain(pic, s, c, 2);
  const auto curve = InColour(pic, kCurve);
  ASSERT_FALSE(curve.empty());
  // The vertical scale divides by the range. With a range of 0 an unguarded division gives
  // infinity, and infinity times a value of 0 is not a number. Axes and frame are checked along
  // with the curve.
  for (const auto& l : pic.lines()) EXPECT_TRUE(std::isfinite(l.y1) && std::isfinite(l.y2));
  // With a maximum of 0 nothing is taken off 0.9 yT, so the zero line lies at 0.81 x 3864 =
  // 3129.84.
  EXPECT_NEAR(curve[0].y2, 0.9 * 0.9 * kH, 1e-3);
}

}  // namespace
}  // namespace tiven::diagrams
