// The crack-loading window on the recording target. Diagram units: left surface at x = 50,
// right surface at 300; a value v stands at y0 + ys v with ys = (o + 25) / R / q and
// y0 = 20 - lo ys - o (o = 5 and lo the smallest value when one is negative, else o = 0 and
// lo = 0; q = 1.2 when no value is positive).
#include <gtest/gtest.h>

#include <string>

#include "kavro/diagrams/crack_loading_diagram.h"
#include "platform/draw/recording_target.h"

namespace kavro::diagrams {
namespace {

namespace draw = platform::draw;
using draw::RecordingTarget;
using draw::TargetKind;

std::vector<draw::LineOp> Purple(const RecordingTarget& t) {
  std::vector<draw::LineOp> out;
  for (const auto& l : t.lines())
    if (l.color == kDistributionColour) out.push_back(l);
  return out;
}

bool HasText(const RecordingTarget& t, const std::string& text, double x, double y) {
  for (const auto& op : t.texts())
    if (op.text == text && std::abs(op.x - x) < 1e-9 && std::abs(op.y - y) < 1e-9) return true;
  return false;
}

void SetTable(State& s, std::vector<double> x, std::vector<double> v) {
  s.tables.crackLoadingCount = static_cast<std::int16_t>(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    s.tables.crackLoadingX[i + 1] = x[i];
    s.tables.crackLoadingS[i + 1] = v[i];
  }
}

TEST(CrackLoadingDiagram, StartUpUniformLoadingOnAPlate) {
  State s;  // two points (0, 1) and (1, 1), relative, linear display
  RecordingTarget t(TargetKind::ScreenPicture, 7000, 3000);
  LoadingWindowState w;
  DrawCrackLoading(t, s, w);
  EXPECT_EQ(w.Text("frm_CLO"), "Crack Loading");
  EXPECT_EQ(s.tables.editorCount, 2);
  EXPECT_EQ(s.tables.editorS[2], 1.0);
  // ys = 25, y0 = 20: the values at 45; 2 table arrows and 11 more, each with a head of
  // three strokes, and one curve stroke between the two points.
  const auto purple = Purple(t);
  ASSERT_EQ(purple.size(), 53u);
  EXPECT_DOUBLE_EQ(purple[0].x1, 50);
  EXPECT_DOUBLE_EQ(purple[0].y1, 20);
  EXPECT_DOUBLE_EQ(purple[0].y2, 45);
  EXPECT_DOUBLE_EQ(purple[4].x2, 300);  // the curve after the first arrow and its head
  EXPECT_DOUBLE_EQ(purple[4].y2, 45);
  EXPECT_TRUE(HasText(t, "S1", 30, 45));
  EXPECT_TRUE(HasText(t, "S2", 310, 45));
  EXPECT_TRUE(HasText(t, "t", 173, 9));
  EXPECT_EQ(w.Text("CLO(0)"), "S1/Sref =  ");
  EXPECT_EQ(w.Text("CLOt(0)"), "1.0");
  EXPECT_TRUE(w.boxes["CLOt(0)"].visible);
  EXPECT_TRUE(w.boxes["CLOt(0)"].enabled);
  EXPECT_FALSE(w.boxes["CLOt(2)"].visible);  // linear display for a life analysis
  EXPECT_DOUBLE_EQ(w.boxes["CLO(0)"].left, 25 * 7000 / 350.0);
  EXPECT_DOUBLE_EQ(w.boxes["CLO(0)"].top, 55 * 3000 / 60.0);
}

TEST(CrackLoadingDiagram, ZeroLineAndScaleByTheSignsOfTheValues) {
  struct Case {
    double s1, s2;
    double y0, ys;
  };
  const Case cases[] = {{0, 2, 20, 12.5},     // values >= 0: 20 to 45
                        {-1, 3, 22.5, 7.5},   // both signs: 15 to 45
                        {-2, 0, 40, 12.5},    // none above 0: zero line 40, lowest at 15
                        {0, 0, 20, 25}};      // zeros: range 1
  for (const Case& c : cases) {
    State s;
    SetTable(s, {0, 1}, {c.s1, c.s2});
    RecordingTarget t(TargetKind::ScreenPicture, 7000, 3000);
    LoadingWindowState w;
    DrawCrackLoading(t, s, w);
    const auto purple = Purple(t);
    ASSERT_FALSE(purple.empty());
    EXPECT_DOUBLE_EQ(purple[0].y1, c.y0) << c.s1 << " " << c.s2;
    EXPECT_DOUBLE_EQ(purple[0].y2, c.y0 + c.ys * c.s1) << c.s1 << " " << c.s2;
  }
}

TEST(CrackLoadingDiagram, CurveEndsOnceAtTheRightSurface) {
  State s;
  s.tables.crackLoadingCoordinateMode = 0;  // x in mm over a 10 mm plate: xs = 25
  s.tables.crackLoadingStressMode = 0;
  SetTable(s, {0, 6, 12}, {10, 20, 30});
  RecordingTarget t(TargetKind::ScreenPicture, 7000, 3000);
  LoadingWindowState w;
  DrawCrackLoading(t, s, w);
  const auto purple = Purple(t);
  // Arrows at x 50 and 200 (with heads), the curve to 200 and on to the surface; the third
  // point (x 300 > 250 units) has no arrow. S at the surface: 20 + 4 x 10 / 6.
  ASSERT_EQ(purple.size(), 2u * 4 + 2);
  const double ys = 25.0 / 30.0;
  EXPECT_DOUBLE_EQ(purple.back().x2, 300);
  EXPECT_NEAR(purple.back().y2, 20 + ys * (20 + 40.0 / 6), 1e-9);
  EXPECT_EQ(w.Text("CLO(1)"), "S2 =  30.0 MPa");
  EXPECT_FALSE(w.boxes["CLOt(1)"].visible);
}

TEST(CrackLoadingDiagram, WeldedJointAndResidualCaptions) {
  State s;
  s.geometry.category = geometry::category::kWeldedJoint;
  s.tables.crackLoadingCoordinateMode = 0;
  RecordingTarget t;
  LoadingWindowState w;
  DrawCrackLoading(t, s, w);
  EXPECT_EQ(w.Text("frm_CLO"), "Specimen Loading");
  EXPECT_EQ(s.tables.editorCoordinateMode, 1);
  s.tables.displayChoice = 3;
  s.tables.residualCoordinateMode = 0;
  DrawCrackLoading(t, s, w);
  EXPECT_EQ(w.Text("frm_CLO"), "Residual Stress");
  EXPECT_EQ(s.tables.editorCoordinateMode, 0);
  EXPECT_TRUE(w.boxes["CLOt(2)"].visible);  // residual table relative to Sref
  EXPECT_EQ(w.Text("CLO(2)"), "Sref =  100.0 MPa");
}

TEST(CrackLoadingDiagram, BitmapPrintsTheValues) {
  State s;
  RecordingTarget t(TargetKind::Bitmap, 10200, 8360);
  LoadingWindowState w;
  DrawCrackLoading(t, s, w);
  EXPECT_TRUE(HasText(t, "S1/Sref = 1.0", 25, 55));
  EXPECT_TRUE(HasText(t, "S2/Sref = 1.0", 250, 55));
  // The diagram units lie over the whole bitmap: x -330 at the left edge, 343 at the right.
  EXPECT_NEAR(t.ToDeviceX(-330), 0, 1e-9);
  EXPECT_NEAR(t.ToDeviceX(343) * 15, 10200, 1e-6);
}

}  // namespace
}  // namespace kavro::diagrams
