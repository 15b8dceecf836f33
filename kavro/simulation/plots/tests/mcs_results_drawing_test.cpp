#include "kavro/simulation/plots/mcs_results_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kavro/simulation/tail_readouts.h"
#include "platform/draw/recording_target.h"

// The probability papers worked out by hand: plot origin (-25, -220), 990 wide; Weibull paper
// y = y0 + S (log10(-ln(1 - P)) + ndec) with S = 330 / (ndec + 1); log-normal paper 44 units
// per standard deviation above the quantile of 0.0001.

namespace kavro::simulation::plots {
namespace {

using platform::draw::RecordingTarget;

// Ten sorted results in cycles (factor 1), two immediate failures first.
struct Samples {
  std::vector<float> values{0, 0, 0, 2500, 3000, 3600, 4200, 5000, 6100, 7400, 9000};
  ProbabilityPlotInputs Inputs(bool weibull) const {
    ProbabilityPlotInputs in;
    in.weibullPaper = weibull;
    in.fitType = 1;
    in.sorted = values.data();
    in.plotted = 10;
    in.samples = 10;
    in.smallestPositive = 2500;
    in.largestFinite = 9000;
    in.histogramMax = 9000;
    in.factor = 1;
    return in;
  }
};

std::vector<std::string> Texts(const RecordingTarget& t) {
  std::vector<std::string> out;
  for (const auto& text : t.texts()) out.push_back(text.text);
  return out;
}

TEST(ProbabilityPlot, DecadesAndPointsOfTenSamplesWithTwoImmediateFailures) {
  for (bool weibull : {false, true}) {
    SCOPED_TRACE(weibull);
    RecordingTarget t;
    t.Scale(-140, 225, 1040, -265);
    const Samples s;
    const ProbabilityPaper paper = DrawProbabilityPlot(t, s.Inputs(weibull));
    // 2 500 to 9 000 cycles: one decade, 1E+3 to 1E+4, 990 long.
    EXPECT_EQ(paper.lo, 3);
    EXPECT_EQ(paper.hi, 4);
    EXPECT_DOUBLE_EQ(paper.decade, 990);
    const auto texts = Texts(t);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1E+3"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1E+4"), texts.end());
    // Eight points: the first is the third rank, P = 2.7 / 10.4, at x of 2 500.
    const auto circles = t.circles();
    ASSERT_EQ(circles.size(), 8u);
    EXPECT_NEAR(circles[0].x, -25 + (std::log10(2500.0) - 3) * 990, 1e-9);
    const double p3 = 2.7 / 10.4;
    const double y3 = weibull ? -220 + 82.5 * (std::log10(-std::log(1 - p3)) + 3)
                              : -220 + 44 * (NormalQuantile(static_cast<float>(p3)) -
                                             NormalQuantile(0.0001f));
    EXPECT_NEAR(circles[0].y, y3, 1e-6);
    EXPECT_DOUBLE_EQ(circles[0].radius, 4);
  }
}

TEST(ProbabilityPlot, PaperScales) {
  const Samples s;
  // Log-normal: P = 0.5 lies 44 x 3.71909 above the origin.
  ProbabilityPaper log = MakeProbabilityPaper(s.Inputs(false));
  EXPECT_NEAR(log.Y(0.5), -220 + 44 * 3.71909, 0.01);
  // Weibull without a fit and under 1000 samples: three decades from 0.001 on the axis.
  ProbabilityPaper w3 = MakeProbabilityPaper(s.Inputs(true));
  EXPECT_EQ(w3.ndec, 3);
  EXPECT_DOUBLE_EQ(w3.pmin, 0.001);
  EXPECT_NEAR(w3.Y(0.001), -220, 0.02);
  // With a fit: four decades from 0.0001.
  ProbabilityPlotInputs fitted = s.Inputs(true);
  fitted.fitType = 3;
  ProbabilityPaper w4 = MakeProbabilityPaper(fitted);
  EXPECT_EQ(w4.ndec, 4);
  EXPECT_DOUBLE_EQ(w4.unit, 66);
  EXPECT_NEAR(w4.Y(0.0001), -220, 0.01);
}

TEST(ProbabilityPlot, WeibullGridLabelsOfThreeDecades) {
  RecordingTarget t;
  t.Scale(-140, 225, 1040, -265);
  const Samples s;
  DrawProbabilityPlot(t, s.Inputs(true));
  const auto texts = Texts(t);
  for (const char* label : {"0.9999", "0.9", "0.1", "0.01", "0.001"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
  }
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "0.0001"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "0.99"), texts.end());
  // "0.1" of the three-decade paper at (x0 - 45, y0 + 175).
  for (const auto& text : t.texts()) {
    if (text.text != "0.1") continue;
    EXPECT_DOUBLE_EQ(text.x, -70);
    EXPECT_DOUBLE_EQ(text.y, -45);
  }
}

}  // namespace
}  // namespace kavro::simulation::plots
