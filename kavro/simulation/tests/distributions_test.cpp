#include "kavro/simulation/mcs_distributions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Expected numbers come from the formulas worked by hand (a separate computation in double
// precision that rounds to single where the formulas hold singles) and from published values
// of the gamma function and of the distributions' moments.

namespace kavro::simulation {
namespace {

TEST(GammaFunction, PublishedValuesWithinTheMethodsAccuracy) {
  struct Row {
    float x;
    double exact;
  };
  const double sqrtPi = std::sqrt(std::numbers::pi);
  const Row rows[] = {{0.5f, sqrtPi}, {1.0f, 1.0},  {1.5f, sqrtPi / 2.0},
                      {2.0f, 1.0},    {5.0f, 24.0}, {3.5f, 15.0 * sqrtPi / 8.0}};
  // The two-term series is good to some 5e-5 near x = 1 and better further out.
  for (const Row& r : rows) EXPECT_NEAR(GammaFunction(r.x) / r.exact, 1.0, 5e-5) << r.x;
}

TEST(GammaFunction, ValuesOfTheSeriesItself) {
  struct Row {
    float x;
    double value;
  };
  const Row rows[] = {{0.5f, 1.7723852906716175},
                      {1.0f, 0.999954517135831},
                      {1.5f, 0.8861884029594205},
                      {2.0f, 0.9999608414477343},
                      {5.0f, 23.999551354258028}};
  for (const Row& r : rows) EXPECT_NEAR(GammaFunction(r.x), r.value, 1e-13 * r.value) << r.x;
  // As printed: 0.99995 at 1, 0.99996 at 2, 1.77239 at 0.5.
  EXPECT_NEAR(GammaFunction(1.0f), 0.99995, 5e-6);
  EXPECT_NEAR(GammaFunction(2.0f), 0.99996, 5e-6);
  EXPECT_NEAR(GammaFunction(0.5f), 1.77239, 5e-6);
}

TEST(UnitMeanParameters, ClosedFormTypes) {
  struct Row {
    std::int16_t type;
    float cov;
    double a, b;
  };
  const Row rows[] = {
      {0, 0.3f, 1.0, 0.0},
      {-1, 0.3f, 1.0, 0.0},
      {1, 0.1f, 1.0, 0.1},
      {5, 0.1f, 1.0, 0.1},
      // Log-normal: B = sqrt(ln(1 + v^2)), A = -B^2/2 = -ln(1 + v^2)/2 (mean exp(A + B^2/2) = 1).
      {2, 0.2f, -0.0196103565766, 0.19804219901561737},  // sqrt(ln 1.04)
      {2, 0.1f, -0.0049751654266, 0.09975134581327438},
      {2, 1.0f, -0.3465735902800, 0.8325546111576977},  // sqrt(ln 2)
      {4, 0.25f, 0.75, 4.0},
      {4, 0.1f, 0.9, 10.0},
  };
  for (const Row& r : rows) {
    const UnitMeanParameters p = ComputeUnitMeanParameters(r.type, r.cov);
    EXPECT_TRUE(p.converged);
    EXPECT_NEAR(p.parameters.a, r.a, 1e-7) << "type " << r.type << " cov " << r.cov;
    EXPECT_NEAR(p.parameters.b, r.b, 1e-6) << "type " << r.type << " cov " << r.cov;
  }
}

TEST(UnitMeanParameters, WeibullShapeAndScaleForSeveralCovs) {
  struct Row {
    float cov;
    double scale, shape;
  };
  // The search stops within 0.001 of the C.O.V. that the gamma series gives, so the shapes
  // differ a little from the exact ones (12.15 for 0.1, 24.9 for 0.05).
  const Row rows[] = {
      {0.01f, 1.00394606590271, 146.8406982421875},
      {0.05f, 1.022362232208252, 24.672019958496094},
      {0.1f, 1.0433961153030396, 12.056122779846191},
      {0.2f, 1.0803085565567017, 5.770219326019287},
      {0.3f, 1.108116865158081, 3.7014176845550537},
      {0.5f, 1.1290972232818604, 2.0970842838287354},
      {1.0f, 1.0000391006469727, 1.0},  // the exponential distribution
  };
  for (const Row& r : rows) {
    const UnitMeanParameters p = ComputeUnitMeanParameters(3, r.cov);
    EXPECT_TRUE(p.converged) << r.cov;
    EXPECT_NEAR(p.parameters.a, r.scale, 1e-6 * r.scale) << "cov " << r.cov;
    EXPECT_NEAR(p.parameters.b, r.shape, 1e-5 * r.shape) << "cov " << r.cov;
    // The scale makes the mean 1 (with the same gamma series).
    EXPECT_NEAR(p.parameters.a * GammaFunction(1.0f / p.parameters.b + 1.0f), 1.0, 1e-6);
  }
  // Any code other than 0 to 5 takes the Weibull search too.
  EXPECT_EQ(ComputeUnitMeanParameters(9, 0.1f).parameters.b,
            ComputeUnitMeanParameters(3, 0.1f).parameters.b);
}

TEST(UnitMeanParameters, WeibullSearchBelowTheReachableCovEnds) {
  // Near shape infinity the series' error leaves a C.O.V. of some 0.007; 0.005 is never
  // reached within 0.001.
  const UnitMeanParameters p = ComputeUnitMeanParameters(3, 0.005f);
  EXPECT_FALSE(p.converged);
  EXPECT_TRUE(std::isfinite(p.parameters.a));
}

TEST(UnitMeanParameters, PanelValuesAreWritten) {
  McsState mcs;
  EXPECT_TRUE(SetDistributionParameters(mcs, 4, 0.25f));
  EXPECT_EQ(mcs.panelA, 0.75f);
  EXPECT_EQ(mcs.panelB, 4.0f);
  SetDistributionPlotRange(mcs, 4);
  EXPECT_EQ(mcs.panelXMin, 0.75f);
  EXPECT_EQ(mcs.panelXMax, 2.0f);
}

TEST(DistributionPlotRange, EveryTypeAndTheClamps) {
  struct Row {
    const char* name;
    std::int16_t type;
    float a, b;
    double xMin, xMax;
  };
  const Row rows[] = {
      {"normal 0.1", 1, 1.0f, 0.1f, 0.6, 1.4},
      {"normal 0.5: -1 raised to 0.01", 1, 1.0f, 0.5f, 0.01, 3.0},
      {"none", 0, 1.0f, 0.0f, 1.0, 1.0},
      {"normal 0.7: 3.8 lowered to 3.5", 1, 1.0f, 0.7f, 0.01, 3.5},
      {"log-normal 0.2", 2, -0.020000001415610313f, 0.19804219901561737f, 0.45268514752388,
       2.207319974899292},
      {"log-normal 0.1", 2, -0.005000000353902578f, 0.09975134581327438f, 0.6709704399108887,
       1.4903045892715454},
      {"Weibull 0.1", 3, 1.0433961153030396f, 12.056122779846191f, 0.5526183247566223,
       1.3605893850326538},
      {"Weibull 0.3", 3, 1.108116865158081f, 3.7014176845550537f, 0.01, 2.095832586288452},
      {"Weibull 1.0", 3, 1.0000391006469727f, 1.0f, 0.01, 3.5},
      {"shifted exponential 0.25", 4, 0.75f, 4.0f, 0.75, 2.0},
      {"shifted exponential 0.1", 4, 0.9f, 10.0f, 0.9, 1.4},
      {"uniform 0.1", 5, 1.0f, 0.1f, 0.8268, 1.1732},
  };
  for (const Row& r : rows) {
    const PlotRange p = DistributionPlotRange(r.type, r.a, r.b);
    EXPECT_NEAR(p.xMin, r.xMin, 2e-7 * r.xMax) << r.name;
    EXPECT_NEAR(p.xMax, r.xMax, 2e-7 * r.xMax) << r.name;
  }
}

TEST(DistributionPdf, PointValues) {
  struct Row {
    const char* name;
    std::int16_t type;
    float a, b, x;
    double density;
  };
  const double r2pi = std::sqrt(2.0 * std::numbers::pi);
  const Row rows[] = {
      {"normal at the mean", 1, 1.0f, 0.1f, 1.0f, 10.0 / r2pi},
      {"normal one sd off", 1, 1.0f, 0.5f, 1.5f, 2.0 * std::exp(-0.5) / r2pi},
      {"log-normal at 1", 2, 0.0f, 0.5f, 1.0f, 2.0 / r2pi},
      {"Weibull shape 2 scale 1 at 1", 3, 1.0f, 2.0f, 1.0f, 2.0 * std::exp(-1.0)},
      {"Weibull shape 1 scale 2 at 1", 3, 2.0f, 1.0f, 1.0f, 0.5 * std::exp(-0.5)},
      {"exponential at its shift", 4, 0.75f, 4.0f, 0.75f, 4.0},
      {"exponential below its shift", 4, 0.75f, 4.0f, 0.7f, 0.0},
      {"exponential above", 4, 0.75f, 4.0f, 1.0f, 4.0 * std::exp(-1.0)},
      {"uniform inside", 5, 1.0f, 0.1f, 1.0f, 1.0 / 0.3464},
      {"uniform at its upper end", 5, 1.0f, 0.1f, 1.1732f, 1.0 / 0.3464},
      {"uniform outside", 5, 1.0f, 0.1f, 1.18f, 0.0},
      {"inverse Weibull A 2 B 1 at 2", 7, 2.0f, 1.0f, 2.0f, 0.25 * std::exp(-0.25)},
      {"beta kernel 2, 3 at 0.5", 8, 2.0f, 3.0f, 0.5f, 0.125},
      {"none at its value", 0, 1.0f, 0.0f, 1.00005f, 1.0},
      {"none off its value", 0, 1.0f, 0.0f, 1.0002f, 0.0},
      {"dependent at its value", -1, 1.0f, 0.0f, 1.0f, 1.0},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(DistributionPdf(r.type, r.a, r.b, r.x), r.density, 1e-6 * (1.0 + r.density))
        << r.name;
  }
}

TEST(DistributionPdf, ArithmeticFailuresAndUnknownTypesGiveZero) {
  struct Row {
    const char* name;
    std::int16_t type;
    float a, b, x;
  };
  const Row rows[] = {
      {"log-normal at 0", 2, -0.02f, 0.198f, 0.0f},
      {"log-normal below 0", 2, -0.02f, 0.198f, -1.0f},
      {"normal with B = 0", 1, 1.0f, 0.0f, 1.0f},
      {"Weibull shape below 1 at 0", 3, 1.0f, 0.5f, 0.0f},
      {"Weibull at a negative x", 3, 1.0f, 2.5f, -1.0f},
      {"inverse Weibull at 0", 7, 2.0f, 1.0f, 0.0f},
      {"uniform with B = 0 at its centre", 5, 1.0f, 0.0f, 1.0f},
      {"type 6", 6, 1.0f, 0.1f, 1.0f},
      {"type 9", 9, 1.0f, 0.1f, 1.0f},
      {"type -2", -2, 1.0f, 0.1f, 1.0f},
  };
  for (const Row& r : rows) EXPECT_EQ(DistributionPdf(r.type, r.a, r.b, r.x), 0.0) << r.name;
}

// Composite Simpson's rule over [from, to] with an even number of intervals.
double IntegratePdf(std::int16_t type, float a, float b, double from, double to, int intervals) {
  const double h = (to - from) / intervals;
  double sum = 0.0;
  for (int i = 0; i <= intervals; ++i) {
    const double w = (i == 0 || i == intervals) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
    sum += w * DistributionPdf(type, a, b, static_cast<float>(from + i * h));
  }
  return sum * h / 3.0;
}

TEST(DistributionPdf, DensitiesIntegrateToOne) {
  struct Row {
    const char* name;
    std::int16_t type;
    float a, b;
    double from, to, tolerance;
  };
  const Row rows[] = {
      {"normal", 1, 1.0f, 0.1f, 0.3, 1.7, 1e-5},
      {"log-normal", 2, -0.02f, 0.19804f, 0.05, 5.0, 1e-5},
      {"Weibull shape 12", 3, 1.0434f, 12.056f, 0.0, 2.0, 1e-5},
      {"Weibull shape 1.5", 3, 1.0f, 1.5f, 0.0, 30.0, 1e-4},
      {"shifted exponential", 4, 0.75f, 4.0f, 0.75, 8.0, 1e-5},
      // The jumps at the ends cost the rule up to one interval's worth.
      {"uniform", 5, 1.0f, 0.1f, 0.7, 1.3, 1e-3},
      {"inverse Weibull A 3 B 2", 7, 3.0f, 2.0f, 0.0, 400.0, 1e-4},
      {"inverse Weibull A 2 B 1", 7, 2.0f, 1.0f, 0.0, 2000.0, 1e-3},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(IntegratePdf(r.type, r.a, r.b, r.from, r.to, 400000), 1.0, r.tolerance) << r.name;
  }
  // The beta kernel is not normalised: its integral is B(2, 3) = G(2) G(3) / G(5) = 1/12.
  EXPECT_NEAR(IntegratePdf(8, 2.0f, 3.0f, 0.0, 1.0, 1000), 1.0 / 12.0, 1e-9);
}

}  // namespace
}  // namespace kavro::simulation
