// The axes of the SIF-versus-crack diagram for a table of K-a extremes, worked out by hand from
// the rules of the axis step: tick steps, counts, zero line, labels and minor divisors of the
// K axis, the geometry-factor axis, residual stress, and the crack-size ticks.
#include "kavro/results/sif_diagram_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"

namespace kavro::results {
namespace {

namespace draw = platform::draw;

// The screen picture of the diagram: plot from (-20, -95), 910 wide.
constexpr double kXL = -20;
constexpr double kYB = -95;
constexpr double kXR = kXL + 910;

SifAxesInput Screen(float maxK, float minK, float maxF, float minF) {
  SifAxesInput in;
  in.left = kXL;
  in.bottom = kYB;
  in.width = 910;
  in.frameColour = draw::Rgb(128, 128, 128);
  in.maxK = maxK;
  in.minK = minK;
  in.maxF = maxF;
  in.minF = minF;
  in.initialCrack = 2;
  in.finalCrack = 10;
  return in;
}

struct Drawn {
  SifAxes axes;
  std::vector<draw::LineOp> lines;
  std::vector<draw::TextOp> texts;
};

Drawn DrawAxes(const SifAxesInput& in) {
  draw::RecordingTarget t;
  t.Scale(-120, 225, 1010, -145);
  Drawn d;
  d.axes = ScaleSifDiagramAxes(t, in);
  d.lines = t.lines();
  d.texts = t.texts();
  return d;
}

// Horizontal ticks starting at x with length dx (signed).
std::vector<double> TicksAt(const Drawn& d, double x, double dx) {
  std::vector<double> ys;
  for (const draw::LineOp& l : d.lines) {
    if (l.x1 == x && std::abs(l.x2 - l.x1 - dx) < 1e-9 && l.y1 == l.y2) ys.push_back(l.y1);
  }
  return ys;
}

std::vector<std::string> LabelsRightOf(const Drawn& d, double x) {
  std::vector<std::string> out;
  for (const draw::TextOp& t : d.texts) {
    if (t.x > x) out.push_back(t.text);
  }
  return out;
}

std::vector<std::string> LabelsLeftOf(const Drawn& d, double x) {
  std::vector<std::string> out;
  for (const draw::TextOp& t : d.texts) {
    if (t.x < x) out.push_back(t.text);
  }
  return out;
}

TEST(SifDiagramAxes, StressIntensityAxisByTheExtremes) {
  struct Case {
    const char* what;
    float maxK, minK;
    double zeroY, kScale;
    std::vector<std::string> labels;
    int minors;  // right-hand minor ticks (3 units long)
  };
  const Case cases[] = {
      // 25 -> 2.5, step 10, three steps up to 130: 225 / 30 units per MPa*sqrt(m).
      {"all positive", 25, 0, kYB, 225.0 / 30, {"0", "10", "20", "30"}, 30},
      {"below 1", 0.5f, 0, kYB, 225.0, {"0", "1"}, 10},
      {"exactly 10", 10, 0, kYB, 22.5, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
       0},
      {"10.5", 10.5f, 0, kYB, 225.0 / 20, {"0", "10", "20"}, 20},
      // Six steps: divisor 2, five minor intervals each.
      {"six steps", 55, 0, kYB, 225.0 / 60, {"0", "10", "20", "30", "40", "50", "60"}, 30},
      {"seven steps", 65, 0, kYB, 225.0 / 70,
       {"0", "10", "20", "30", "40", "50", "60", "70"}, 14},
      // |-30| dominates: step 10, three steps below and one above, top 100.
      {"negative dominant", 5, -30, kYB + 3 * 10 * 195.0 / 40, 195.0 / 40,
       {"-10", "-20", "-30", "0", "10"}, 20},
  };
  for (const Case& c : cases) {
    const Drawn d = DrawAxes(Screen(c.maxK, c.minK, 1.2f, 0));
    EXPECT_NEAR(d.axes.zeroY, c.zeroY, 1e-9) << c.what;
    EXPECT_NEAR(d.axes.kScale, c.kScale, 1e-9) << c.what;
    EXPECT_EQ(LabelsRightOf(d, kXR), c.labels) << c.what;
    EXPECT_EQ(TicksAt(d, kXR, 7).size(), c.labels.size()) << c.what;
    EXPECT_EQ(static_cast<int>(TicksAt(d, kXR, 3).size()), c.minors) << c.what;
    EXPECT_TRUE(TicksAt(d, kXL, -7).size() > 0) << c.what;  // F ticks on the left
  }
}

TEST(SifDiagramAxes, GeometryFactorAxis) {
  struct Case {
    const char* what;
    float minK;
    float maxF, minF;
    double fScale;
    std::vector<std::string> labels;
    bool zeroLine;
  };
  const Case cases[] = {
      // 1.2 -> 2 steps of 1 up to 110.
      {"all positive", 0, 1.2f, 0, 205.0 / 2, {"0.0", "1.0", "2.0"}, false},
      {"below 0.1", 0, 0.07f, 0, 205.0 / 0.1, {"0.0", "0.1"}, false},
      {"up to 0.05", 0, 0.04f, 0, 205.0 / 0.02, {"0.0", "0.02"}, false},
      // A negative F with K all positive: the zero line is the plot's bottom, so the half step
      // below it lies outside the plot and gets no tick or label.
      {"negative F, zero line at the bottom", 0, 1.2f, -0.3f, 205.0 / 2.5,
       {"0.0", "1.0", "2.0"}, true},
      // K down to -5 raises the zero line one K step (56.25 units) above the bottom: the
      // first F step below it (-1.0 at 49.6 units) stays inside, the others do not.
      {"negative F and K", -5, 1.2f, -0.6f, (110 + 38.75) / 3.0, {"-1.0", "0.0", "1.0", "2.0"},
       true},
  };
  for (const Case& c : cases) {
    const Drawn d = DrawAxes(Screen(25, c.minK, c.maxF, c.minF));
    EXPECT_NEAR(d.axes.fScale, c.fScale, 1e-9) << c.what;
    EXPECT_EQ(LabelsLeftOf(d, kXL), c.labels) << c.what;
    bool dotted = false;
    for (const draw::LineOp& l : d.lines) {
      dotted = dotted || (l.pen.drawStyle == draw::DrawStyle::Dot && l.x1 == kXL && l.x2 == kXR);
    }
    EXPECT_EQ(dotted, c.zeroLine) << c.what;
  }
}

TEST(SifDiagramAxes, ResidualStressPutsKTicksOnBothEdges) {
  SifAxesInput in = Screen(25, -5, 1.2f, 0);
  in.residualStress = 2;
  const Drawn d = DrawAxes(in);
  EXPECT_EQ(d.axes.fScale, 0);
  // No F labels: every label stands right of the plot.
  EXPECT_TRUE(LabelsLeftOf(d, kXL).empty());
  EXPECT_EQ(TicksAt(d, kXL, -7), TicksAt(d, kXR, 7));
  EXPECT_EQ(TicksAt(d, kXL, -3).size() + TicksAt(d, kXL, -4).size(),
            TicksAt(d, kXR, 3).size());
  bool dotted = false;
  for (const draw::LineOp& l : d.lines) dotted = dotted || l.pen.drawStyle == draw::DrawStyle::Dot;
  EXPECT_TRUE(dotted);  // K below zero
}

TEST(SifDiagramAxes, CrackSizeTicksBetweenTheInitialAndFinalCrack) {
  struct Case {
    double a0, af;
    std::vector<double> majors;  // displayed sizes
    int minors;
  };
  const Case cases[] = {
      {2, 25, {10, 20}, 19},            // minors at 2 .. 20
      {1, 5, {1, 2, 3, 4, 5}, 41},      // minors every 0.1 from 1.0 to 5.0
  };
  for (const Case& c : cases) {
    SifAxesInput in = Screen(25, 0, 1.2f, 0);
    in.initialCrack = c.a0;
    in.finalCrack = c.af;
    const Drawn d = DrawAxes(in);
    EXPECT_NEAR(d.axes.xScale, 910 / (c.af - c.a0), 1e-9);
    std::vector<double> majors;
    int minors = 0;
    for (const draw::LineOp& l : d.lines) {
      if (l.x1 != l.x2 || l.y1 != d.axes.zeroY) continue;
      if (std::abs(l.y2 - (l.y1 - 4)) < 1e-9) majors.push_back(l.x1);
      if (std::abs(l.y2 - (l.y1 - 2)) < 1e-9) ++minors;
    }
    ASSERT_EQ(majors.size(), c.majors.size()) << c.af;
    for (std::size_t i = 0; i < majors.size(); ++i) {
      EXPECT_NEAR(majors[i], kXL + (c.majors[i] - c.a0) * d.axes.xScale, 1e-6);
    }
    EXPECT_EQ(minors, c.minors) << c.af;
  }
}

}  // namespace
}  // namespace kavro::results
