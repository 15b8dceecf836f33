#include "common/stats/distributions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <type_traits>

// The unit-mean parameters of every distribution type against their closed forms: a multiplier
// of mean 1 and the C.O.V. v.

namespace common::stats {
namespace {

TEST(UnitMeanParameters, LogNormalAAndBAreTheClosedForms) {
  // X = exp(Y), Y normal with mean A and standard deviation B: E X = exp(A + B^2/2) and
  // C.O.V.^2 = exp(B^2) - 1, so B^2 = ln(v^2 + 1) and A = -B^2/2 = -ln(v^2 + 1)/2. The
  // C.O.V.s stay below 1, where ln(v + 1) and ln(v^2 + 1) part.
  for (const float v : {0.05f, 0.2f, 0.5f, 0.8f}) {
    SCOPED_TRACE(v);
    const double s2 = std::log(static_cast<double>(v) * v + 1.0);
    const UnitMeanParameters p = ComputeUnitMeanParameters(distribution::kLogNormal, v);
    EXPECT_TRUE(p.converged);
    EXPECT_NEAR(p.parameters.b, std::sqrt(s2), 2e-7 * std::sqrt(s2))
        << "log-normal B is not sqrt(ln(v^2 + 1)): the logarithm's C.O.V. is wrong";
    EXPECT_NEAR(p.parameters.a, -s2 / 2.0, 2e-7 * s2)
        << "log-normal A is not -ln(v^2 + 1)/2: the multiplier's mean is not 1";
    const double b = p.parameters.b;
    EXPECT_NEAR(LogNormalUnitMeanA(p.parameters.b), -b * b / 2.0, 2e-7 * b * b)
        << "LogNormalUnitMeanA(B) is not -B^2/2: the mean exp(A + B^2/2) is not 1";
  }
}

TEST(UnitMeanParameters, WeibullScaleAndShapeGiveMeanOneAndTheCov) {
  // X = A W^(1/B), W standard exponential: E X = A G(1 + 1/B), E X^2 = A^2 G(1 + 2/B). The
  // shape is searched to a C.O.V. within 0.001 with a gamma function good to some 5e-5; the
  // mean is 1 to the gamma function's error.
  for (const float v : {0.05f, 0.1f, 0.2f, 0.35f, 0.5f, 0.8f}) {
    SCOPED_TRACE(v);
    const UnitMeanParameters p = ComputeUnitMeanParameters(distribution::kWeibull, v);
    EXPECT_TRUE(p.converged);
    const double a = p.parameters.a;
    const double b = p.parameters.b;
    const double g1 = std::tgamma(1.0 + 1.0 / b);
    const double g2 = std::tgamma(1.0 + 2.0 / b);
    EXPECT_NEAR(a * g1, 1.0, 2e-4) << "Weibull scale " << a << " with shape " << b
                                   << ": the mean A G(1 + 1/B) is not 1";
    EXPECT_NEAR(std::sqrt(g2 / (g1 * g1) - 1.0), v, 0.0015)
        << "Weibull shape " << b << ": the C.O.V. sqrt(G(1 + 2/B)/G(1 + 1/B)^2 - 1) is not v";
  }
}

TEST(UnitMeanParameters, NormalUniformExponentialAndNoneAreTheirClosedForms) {
  struct Row {
    const char* name;
    std::int16_t type;
    float v;
    double a, b;
  };
  const Row rows[] = {
      {"none", distribution::kNone, 0.3f, 1.0, 0.0},
      {"dependent", distribution::kDependent, 0.3f, 1.0, 0.0},
      {"normal: mean 1, standard deviation v", distribution::kNormal, 0.3f, 1.0, 0.3},
      {"uniform: centre 1, C.O.V. v", distribution::kUniform, 0.2f, 1.0, 0.2},
      // Shift 1 - v and rate 1/v: mean 1 - v + v = 1, standard deviation v.
      {"shifted exponential: shift 1 - v, rate 1/v", distribution::kShiftedExponential, 0.25f,
       0.75, 4.0},
  };
  for (const Row& r : rows) {
    const UnitMeanParameters p = ComputeUnitMeanParameters(r.type, r.v);
    EXPECT_NEAR(p.parameters.a, r.a, 1e-7) << r.name << ": A";
    EXPECT_NEAR(p.parameters.b, r.b, 1e-6) << r.name << ": B";
  }
}

// The Weibull distribution function at values worked out by hand: F(scale) = 1 - 1/e at any
// shape, F(0) = 0, F(2 scale) = 1 - exp(-2^shape); and its inverse from the survival gives the
// value back. Single precision stays single (the results pages draw their fitted curve so).
TEST(WeibullCdf, IsOneMinusExpOfMinusTheScaledValueToTheShape) {
  struct Case {
    double x, scale, shape, f;
  };
  const Case cases[] = {
      {0.5, 0.5, 3.0, 1.0 - 0.36787944117144233},   // 1 - 1/e
      {7.0, 7.0, 0.8, 1.0 - 0.36787944117144233},   // 1 - 1/e
      {2.0, 1.0, 2.0, 1.0 - 0.018315638888734179},  // 1 - e^-4
      {1.0, 2.0, 1.0, 1.0 - 0.60653065971263342},   // 1 - e^-0.5
      {0.0, 1.5, 2.5, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(WeibullCdf(c.x, c.scale, c.shape), c.f, 1e-15);
    const float single = WeibullCdf(static_cast<float>(c.x), static_cast<float>(c.scale),
                                    static_cast<float>(c.shape));
    EXPECT_NEAR(single, c.f, 1e-6);
    if (c.x > 0) {
      EXPECT_NEAR(WeibullValueAtSurvival(1.0 - c.f, c.scale, c.shape), c.x, 1e-12 * c.x);
    }
  }
  static_assert(std::is_same_v<decltype(WeibullCdf(1.0f, 1.0f, 1.0f)), float>);
}

}  // namespace
}  // namespace common::stats
