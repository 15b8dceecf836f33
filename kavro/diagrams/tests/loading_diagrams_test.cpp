// The loading windows drawn on the recording target: the start-up constant amplitude, the
// Gaussian spectrum (record 1) and the flight history (record 2) of the example database.
// Expected positions follow from the layout rules with a picture of 6000 x 4000 twips:
// w = 6000, h = 4000.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "kavro/diagrams/loading_diagrams.h"
#include "kavro/loading/loading_selection.h"
#include "kavro/loading/read_loading_database.h"
#include "platform/draw/recording_target.h"
#include "platform/runtime/prompter.h"

namespace kavro::diagrams {
namespace {

namespace draw = platform::draw;
using draw::RecordingTarget;
using draw::TargetKind;

// The examples folder of the source tree (the test data folder is kavro/diagrams/tests/data).
const std::string kExamples = [] {
  // The root is what stands before the last "/kavro/diagrams/": a test data folder of
  // /src/kavro/diagrams/tests/data gives /src/examples. If that part were missing from the path,
  // rfind would return npos, substr would keep the whole string, and "/examples" would be added to
  // the data folder itself.
  std::string dir = FS_TEST_DATA_DIR;
  return dir.substr(0, dir.rfind("/kavro/diagrams/")) + "/examples";
}();

// Builds a state the way a user's choice would: read the example database, then apply one of its
// records. The failures here are non-fatal, so the state comes back even when the selection did
// not succeed, and later expectations may then fail as a consequence.
State Selected(int record, std::int16_t kind) {
  State s;
  platform::runtime::ScriptedPrompter prompter;
  s.folders.dataFolder = kExamples;
  loading::ReadLoadingDatabase(s.loadingDatabase, s.loading, kExamples, s.folders.loadingFolder,
                               prompter);
  s.folders.materialFolder = kExamples;
  // The loading kind and the record number are inputs of ApplyLoadingDbBatch and must be in place
  // before it is called.
  s.problem.loadingKind = kind;
  s.loadingPanel.shownRecord = static_cast<std::int16_t>(record);
  EXPECT_EQ(loading::ApplyLoadingDbBatch(s, prompter), loading::LoadingSelectionStatus::kSelected);
  // The example records have to load without a question, so a recorded prompt fails the test and
  // shows its text.
  for (const auto& q : prompter.asked()) ADD_FAILURE() << q.text;
  return s;
}

// Keeps the drawing order, which the tests rely on when they take the first, last or n-th stroke
// of a colour.
std::vector<draw::LineOp> InColour(const RecordingTarget& t, draw::Color c) {
  std::vector<draw::LineOp> out;
  for (const auto& l : t.lines())
    if (l.color == c) out.push_back(l);
  return out;
}

// The text must match exactly, including leading and doubled blanks; only the position has a
// tolerance, 0.01 twips on both axes.
bool HasText(const RecordingTarget& t, const std::string& text, double x, double y) {
  for (const auto& op : t.texts())
    if (op.text == text && std::abs(op.x - x) < 0.01 && std::abs(op.y - y) < 0.01) return true;
  return false;
}

// --- History ------------------------------------------------------------------------------

TEST(LoadingHistoryDiagram, ExampleHistoryFillsTheBandAndTheExtremesLine) {
  State s = Selected(2, engine::loading_kind::kHistory);
  // Fatal, because the 39 strokes and the label " 40" below depend on this count.
  ASSERT_EQ(s.loadingDatabase.historyPoints[2], 40);
  RecordingTarget t(TargetKind::ScreenPicture, 6000, 4000);
  LoadingWindowState w;
  DrawLoadingHistory(t, s, 2, w);

  // Smax 130, Smin -20: ys = 4000 / 150 / 1.6, zero axis at 0.9 * 3600 - 130 ys.
  const double ys = 4000.0 / 150.0 / 1.6;
  // ys is 16.667 twips per MPa, so the zero axis lies at 3240 - 2166.7 = 1073.3.
  const double yz = 3240.0 - 130.0 * ys;
  const auto curve = InColour(t, kHistoryColour);
  ASSERT_EQ(curve.size(), 39u);  // 40 points, a polyline (8.3 pixels apart)
  double top = -1e9, bottom = 1e9;
  for (const auto& l : curve) {
    // Both ends of a stroke are compared, so the last point of the polyline, which starts no
    // stroke, is included.
    top = std::max({top, l.y1, l.y2});
    bottom = std::min({bottom, l.y1, l.y2});
  }
  EXPECT_NEAR(top, 0.81 * 4000, 0.5);                  // Smax at 0.81 h
  // 3240 - 2500 = 740, which agrees with the zero axis: 1073.3 - 20 x 16.667 = 740.
  EXPECT_NEAR(bottom, 0.81 * 4000 - 4000 / 1.6, 0.5);  // Smin h / 1.6 below it
  EXPECT_NEAR(curve.back().x2, 600 + 5100 / 1.05, 0.01);  // point n at xa + 0.85 w / 1.05

  // Zero axis with its arrowhead, POINTS axis and its end mark.
  bool zeroAxis = false, mark = false;
  for (const auto& l : t.lines()) {
    if (l.x1 == 600 && std::abs(l.y1 - yz) < 0.01 && l.x2 == 5800) zeroAxis = true;
    // The mark stands at x 5454.5, just left of the last point at 5457.1, and runs from 580 up to
    // the zero axis.
    if (std::abs(l.x1 - 5700 / 1.045) < 0.01 && l.y1 == 580 && std::abs(l.y2 - yz) < 0.01)
      mark = true;
  }
  EXPECT_TRUE(zeroAxis);
  EXPECT_TRUE(mark);
  EXPECT_TRUE(HasText(t, "S", 600 - 220, 3600 - 200));
  EXPECT_TRUE(HasText(t, " 40", 600 + 5100 / 1.05 - 150, 550));

  // The drawing also leaves the extremes of the plotted history in the loading state, so it is not
  // a pure output step.
  EXPECT_EQ(s.loading.smax, 130.0f);
  EXPECT_EQ(s.loading.smin, -20.0f);
  EXPECT_EQ(w.Text("SHSmax"), "Smax = 130.0 MPa,  Smin = -20.0 MPa");
  EXPECT_EQ(w.extremesText, w.Text("SHSmax"));
  EXPECT_FALSE(w.boxes["SHscalt(0)"].visible);  // deterministic
}

TEST(LoadingHistoryDiagram, NegativeFactorExchangesTheExtremesAndKeepsTheCaption) {
  State s = Selected(2, engine::loading_kind::kHistory);
  LoadingWindowState w;
  w.extremesText = "kept";
  // With factor -1 the maximum 130 becomes -130 and the minimum -20 becomes 20, so the two must
  // change places for smax to remain the larger one.
  s.loading.scaleFactor = -1.0f;
  RecordingTarget t(TargetKind::ScreenPicture, 6000, 4000);
  DrawLoadingHistory(t, s, 2, w);
  EXPECT_EQ(s.loading.smax, 20.0f);
  EXPECT_EQ(s.loading.smin, -130.0f);
  EXPECT_EQ(w.Text("SHSmax"), "Smax = 20.0 MPa,  Smin = -130.0 MPa");
  // A text already held in extremesText survives the draw although the SHSmax label gets the new
  // values; in the test above, a fresh window took the label's text.
  EXPECT_EQ(w.extremesText, "kept");
}

TEST(LoadingHistoryDiagram, PointsComeFromTheRecordNotFromTheWorkArray) {
  State s = Selected(2, engine::loading_kind::kHistory);
  // The copy must come before the fill, or both arrays would hold 999.
  s.history.pristine = s.history.values;
  std::fill(s.history.values.begin(), s.history.values.end(), 999.0f);  // rainflow work
  RecordingTarget t(TargetKind::ScreenPicture, 6000, 4000);
  LoadingWindowState w;
  DrawLoadingHistory(t, s, 2, w);
  double top = -1e9;
  for (const auto& l : InColour(t, kHistoryColour)) top = std::max({top, l.y1, l.y2});
  // 3240 is 0.81 x 4000, the height of Smax 130 with the untouched record; the 999 values have no
  // influence on it.
  EXPECT_NEAR(top, 3240, 0.5);
}

// --- Spectrum -----------------------------------------------------------------------------

TEST(LoadingSpectrumDiagram, StartUpConstantAmplitudeIsOneBlockWithFifteenPeaks) {
  State s;  // constant amplitude, range 100 about a mean of 0, amplitude shown
  RecordingTarget t(TargetKind::ScreenPicture, 6000, 4000);
  LoadingWindowState w;
  DrawLoadingSpectrum(t, s, 0, w);
  // xa 600, xe 5400, yb 600, yt 3600: the block ends at 600 + 4800 / 1.05 and stands
  // (3600 - 600) / 1.22 high.
  const double end = 600 + 4800 / 1.05;
  const auto purple = InColour(t, kLevelColour);
  // Fifteen peaks need a rising and a falling stroke each: 1 + 2 x 15 = 31.
  ASSERT_EQ(purple.size(), 31u);  // the bar and 30 zigzag strokes
  EXPECT_EQ(purple[0].kind, draw::LineKind::Box);
  EXPECT_NEAR(purple[0].x1, 600, 1e-9);
  EXPECT_NEAR(purple[0].x2, end, 1e-6);
  EXPECT_NEAR(purple[0].y2, 600 + 3000 / 1.22, 1e-6);
  // The first stroke climbs to 3050.8, slightly under the top edge of the bar at 3059.0.
  EXPECT_NEAR(purple[1].y2, 3600 / 1.18, 1e-6);
  EXPECT_NEAR(purple.back().x2, end, 1e-6);
  EXPECT_EQ(purple.back().y2, 600);

  // The range of 100 is shown as an amplitude, hence 50. The label carries the unit, while the
  // edit box below holds the bare number.
  EXPECT_EQ(w.Text("SSmax(0)"), "50.0  MPa");
  EXPECT_EQ(w.Text("SSmaxt(0)"), "50.0");
  EXPECT_EQ(w.Text("SSmean(0)"), "Mean Stress  =  0.0  MPa");
  EXPECT_EQ(w.Text("SSNt"), "500");
  EXPECT_FALSE(w.boxes["SSNt"].visible);  // growth by crack-size increments at start-up
  EXPECT_TRUE(w.spectrumInOrder);
}

TEST(LoadingSpectrumDiagram, ExampleGaussianSpectrumBars) {
  State s = Selected(1, engine::loading_kind::kSpectrum);
  RecordingTarget t(TargetKind::ScreenPicture, 6000, 4000);
  LoadingWindowState w;
  DrawLoadingSpectrum(t, s, 1, w);
  const auto bars = InColour(t, kLevelColour);
  ASSERT_EQ(bars.size(), 8u);
  // Cycles run along x and stress ranges along y: 1e6 cycles cover 4571.4 twips, and a range of
  // 200 stands 2459.0 high.
  const double sx = 4800.0 / 1e6 / 1.05, sy = 3000.0 / 200.0 / 1.22;
  // The highest level has 2 cycles, a bar only 0.009 twips wide, which is why the tolerance here
  // is much finer than for the other edges.
  EXPECT_NEAR(bars[0].x2, 600 + 2 * sx, 1e-9);
  EXPECT_NEAR(bars[0].y2, 600 + 200 * sy, 1e-6);
  // Bars are placed by cumulative cycles. The last level has 604982 of the 1e6 cycles, so it
  // starts at 1e6 - 604982 = 395018.
  EXPECT_NEAR(bars[7].x1, 600 + 395018 * sx, 1e-6);
  EXPECT_NEAR(bars[7].x2, 600 + 4800 / 1.05, 1e-6);
  EXPECT_NEAR(bars[7].y2, 600 + 25 * sy, 1e-6);
  EXPECT_TRUE(w.spectrumInOrder);
  // Reference stress 200 shown as an amplitude of 100.
  EXPECT_EQ(w.Text("SSmax(0)"), "100.0  MPa");
}

// The flag means that no level is higher than the one before it. Equal neighbours, as in 300, 200,
// 200, 100, are still in order, and so is a single level.
TEST(LoadingSpectrumDiagram, OrderFlagFollowsTheLevels) {
  struct Case {
    std::vector<float> levels;
    bool inOrder;
  };
  const Case cases[] = {{{300, 200, 200, 100}, true},
                        {{300, 100, 200}, false},
                        {{200, 300}, false},
                        {{250}, true}};
  for (const Case& c : cases) {
    State s;
    s.problem.loadingKind = engine::loading_kind::kSpectrum;
    auto& db = s.loadingDatabase;
    db.levelCount[1] = static_cast<float>(c.levels.size());
    db.maxRange[1] = 300;
    db.volume[1] = 100;
    for (std::size_t i = 0; i < c.levels.size(); ++i) {
      // Levels and cycles are stored from index 1, so slot 0 is left alone.
      db.levelValue[1][i + 1] = c.levels[i];
      db.levelCycles[1][i + 1] = 10;
    }
    RecordingTarget t;
    LoadingWindowState w;
    // Starts as the opposite of the expected result, so a draw that never sets the flag fails in
    // all four cases.
    w.spectrumInOrder = !c.inOrder;
    DrawLoadingSpectrum(t, s, 1, w);
    // The four cases have 4, 3, 2 and 1 levels, so the printed count identifies the failing one.
    EXPECT_EQ(w.spectrumInOrder, c.inOrder) << c.levels.size();
  }
}

TEST(LoadingSpectrumDiagram, SpectrumRecordWithoutLevelsDrawsNothing) {
  State s;
  s.problem.loadingKind = engine::loading_kind::kSpectrum;
  RecordingTarget t;
  LoadingWindowState w;
  // Set to false beforehand to show that the early return leaves the flag untouched, along with
  // the boxes and the target.
  w.spectrumInOrder = false;
  DrawLoadingSpectrum(t, s, 3, w);
  EXPECT_TRUE(t.ops().empty());
  EXPECT_FALSE(w.spectrumInOrder);
  EXPECT_TRUE(w.boxes.empty());
}

// --- Distribution -------------------------------------------------------------------------

TEST(LoadingDistributionDiagram, ExampleGaussianSpectrumHistogram) {
  State s = Selected(1, engine::loading_kind::kSpectrum);
  RecordingTarget t(TargetKind::ScreenPicture, 6000, 4000);
  LoadingWindowState w;
  DrawLoadingDistribution(t, s, 1, w);
  // xL 600, xR 5400, yA 600: dx = 4800 / 1.05, X(r) = 600 + dx r / 200; Q = 0 so the last bar
  // reaches the axis; the tallest bar (604982 cycles) is h / 1.65 high.
  const double dx = 4800 / 1.05;
  // Stress ranges run along x here: X(200) = 5171.4, X(190) = 4942.9 and X(25) = 1171.4.
  auto X = [&](double r) { return 600 + dx * r / 200; };
  const auto bars = InColour(t, kLevelColour);
  ASSERT_EQ(bars.size(), 8u);
  EXPECT_NEAR(bars[0].x1, X(200), 1e-6);
  // A bar reaches from its own level down to the next lower one, here from 200 to 190, so x1 is
  // the right edge and x2 the left.
  EXPECT_NEAR(bars[0].x2, X(190), 1e-6);
  EXPECT_NEAR(bars[7].x1, X(25), 1e-6);
  EXPECT_NEAR(bars[7].x2, 600, 1e-6);
  EXPECT_NEAR(bars[7].y2, 600 + 4000 / 1.65, 1e-6);
  EXPECT_EQ(bars[0].pen.fillStyle, draw::FillStyle::Solid);
  EXPECT_TRUE(HasText(t, "P", 600 - 220, 3600 - 200));
  EXPECT_TRUE(HasText(t, "F", 600 - 220, 3600 - 600));

  EXPECT_EQ(w.Text("SSrng(1)"), "STRESS AMPLITUDE");
  // The axis is scaled in ranges but labelled in amplitudes, so the range of 200 reads 100.
  EXPECT_EQ(w.Text("SSmax(1)"), "100.0  MPa");
  EXPECT_EQ(w.Text("SSmaxt(1)"), "100.0");
  EXPECT_NEAR(w.boxes["SSmaxt(1)"].left, 5400 - 830, 1e-9);
  EXPECT_EQ(w.Text("SSmean(1)"), "Mean Stress  =  0.0  MPa");
  EXPECT_EQ(*w.boxes["SSmean(1)"].tip, "Click here for Asymmetric Loading");
}

TEST(LoadingDistributionDiagram, EvenLevelsWithQHaveEqualBarsEndingOneStepBelow) {
  State s;
  auto& db = s.loadingDatabase;
  db.levelCount[1] = 3;
  db.maxRange[1] = 300;
  db.minRange[1] = 100;
  db.distributionQ[1] = 2;
  // The largest count sits in the middle, so scaling the heights by the first or last level would
  // be noticed.
  const float v[] = {300, 200, 100}, c[] = {1, 4, 2};
  for (int i = 0; i < 3; ++i) {
    db.levelValue[1][i + 1] = v[i];
    db.levelCycles[1][i + 1] = c[i];
  }
  RecordingTarget t(TargetKind::ScreenPicture, 6000, 4000);
  LoadingWindowState w;
  DrawLoadingDistribution(t, s, 1, w);
  const auto bars = InColour(t, kLevelColour);
  ASSERT_EQ(bars.size(), 3u);
  // The levels are 100 apart on a scale of 300, so a bar is 4571.4 / 3 = 1523.8 twips wide.
  const double step = 4800 / 1.05 * 100 / 300;
  for (const auto& b : bars) EXPECT_NEAR(b.x1 - b.x2, step, 1e-6);
  EXPECT_NEAR(bars[2].x2, 600, 1e-6);  // E = 100 - 100 = 0
  // The level with 4 cycles takes the full height of 2424.2 twips; the others are drawn in
  // proportion to it.
  EXPECT_NEAR(bars[1].y2, 600 + 4000 / 1.65, 1e-6);
}

// Unlike the spectrum window, which draws nothing for a spectrum record without levels, this one
// leaves out only the bars.
TEST(LoadingDistributionDiagram, RecordWithoutLevelsKeepsAxesAndBoxes) {
  State s;
  RecordingTarget t(TargetKind::ScreenPicture, 6000, 4000);
  LoadingWindowState w;
  DrawLoadingDistribution(t, s, 0, w);
  EXPECT_TRUE(InColour(t, kLevelColour).empty());
  EXPECT_FALSE(t.lines().empty());
  EXPECT_TRUE(w.boxes["SSmaxt(1)"].visible);
}

// --- Page and bitmap ----------------------------------------------------------------------

TEST(LoadingDiagramFrame, PageAndBitmapBoxInTheTopRightQuarter) {
  struct Case {
    TargetKind kind;
    double width, height;
    double w, h, x0, y0;
  };
  // The pages have height to width ratios of 1.4, 0.71 and 0.6, one for each sizing rule. For the
  // first, w = 4081.6 and h = 0.7 w = 2857.1; for the last, the height leads: h = 2307.7 and w = h
  // / 0.7 = 3296.7.
  const Case cases[] = {
      {TargetKind::PrinterPage, 10000, 14000, 10000 / 2.45, 0.7 * 10000 / 2.45, 5200, 6790},
      {TargetKind::PrinterPage, 10000, 7100, 4000, 7100 / 2.6, 5100, 3550},
      {TargetKind::PrinterPage, 10000, 6000, 6000 / 2.6 / 0.7, 6000 / 2.6, 4420, 3000},
      {TargetKind::Bitmap, 10200, 8360, 5000, 4000, 0.5051 * 10200, 4180},
  };
  for (const Case& c : cases) {
    State s;
    RecordingTarget t(c.kind, c.width, c.height);
    LoadingWindowState w;
    // Filled in before the draw, since the test looks for this same string among the printed
    // texts.
    w.boxes["SSmax(0)"].text = "50.0  MPa";
    DrawLoadingSpectrum(t, s, 0, w);
    // The box is the first line: (0, 0)-(w, h) in diagram units.
    ASSERT_FALSE(t.lines().empty());
    const auto box = t.lines().front();
    EXPECT_EQ(box.kind, draw::LineKind::Box);
    EXPECT_NEAR(box.x2, c.w, 1e-6);
    EXPECT_NEAR(box.y2, c.h, 1e-6);
    EXPECT_NEAR(t.ToDeviceX(0) * 15, c.x0, 1e-6);
    // y0 is measured from the bottom edge while device y grows downwards, so the first case
    // expects 14000 - 6790 = 7210. The factor 15 turns device pixels into twips.
    EXPECT_NEAR(t.ToDeviceY(0) * 15, c.height - c.y0, 1e-6);
    EXPECT_TRUE(HasText(t, "50.0  MPa", 0.1 * c.w + 100 * (c.kind == TargetKind::Bitmap ? 1 : 1),
                        0.9 * c.h - 300));
    // The picture takes up only a quarter of the surface, and a clear would wipe out what is drawn
    // on the rest.
    EXPECT_TRUE(t.clears().empty());
  }
}

}  // namespace
}  // namespace kavro::diagrams

namespace kavro::diagrams {
namespace {

// Pointers of the spectrum and distribution windows: the pictures offer the display pop-up with
// the crosshair (the spectrum only where the pop-up exists: targets below 4, no welded joint);
// the mean label of a loading with a range toggles with the up arrow, the range label does not.
TEST(LoadingWindowPointers, CrosshairWhereTheDisplayPopupIsOffered) {
  struct Case {
    const char* what;
    std::int16_t target;
    std::int16_t category;
    int spectrumPointer;
  };
  for (const Case& c : {Case{"plate, crack growth", 1, 1, kCrosshairPointer},
                        Case{"welded joint", 1, 2, kDefaultPointer},
                        Case{"K-a diagram", 4, 1, kDefaultPointer}}) {
    SCOPED_TRACE(c.what);
    State s;
    s.problem.target = c.target;
    s.geometry.category = c.category;
    RecordingTarget t(TargetKind::ScreenPicture, 6000, 4000);
    LoadingWindowState w;
    DrawLoadingSpectrum(t, s, 0, w);
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(w.boxes["Pic_Spectr"].pointer.has_value());
    EXPECT_EQ(*w.boxes["Pic_Spectr"].pointer, c.spectrumPointer);
    EXPECT_EQ(w.boxes["SSmax(0)"].pointer, kDefaultPointer);
    EXPECT_EQ(w.boxes["SSmean(0)"].pointer, kUpArrowPointer);  // range 100 at start-up
  }
  State s;
  RecordingTarget t(TargetKind::ScreenPicture, 6000, 4000);
  LoadingWindowState w;
  DrawLoadingDistribution(t, s, 0, w);
  EXPECT_EQ(w.boxes["Pic_Distr"].pointer, kCrosshairPointer);
  // A page leaves the pictures' pointers alone.
  RecordingTarget page(TargetKind::PrinterPage, 11906, 16838);
  // A fresh window state, so that a pointer set by an earlier screen draw cannot be mistaken for
  // one set by the page.
  LoadingWindowState onPage;
  DrawLoadingSpectrum(page, s, 0, onPage);
  EXPECT_FALSE(onPage.boxes["Pic_Spectr"].pointer.has_value());
}

}  // namespace
}  // namespace kavro::diagrams
