// Streams and variates of the notch simulation. The expected uniforms and variates were worked
// out by hand (a scratch computation of seed := 16807 seed mod (2^31 - 1), u := seed / 2^31 from
// the seed constants, and of the transforms in single precision), not taken from this code.
#include "tiven/simulation/notch_random_variate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/stats/distributions.h"
#include "common/testing/truncated_moments.h"

namespace tiven::simulation {
namespace {

// The first four states of the Sf' stream started from its constant 16653435 (Random Start
// off) and their uniforms.
constexpr double kSeeds[] = {721407935.0, 10492583.0, 255183427.0, 343014530.0};
constexpr double kU[] = {0.3359317476861179, 0.004885989706963301, 0.11882904311642051,
                         0.15972858760505915};

TEST(ReduceSeedNotch, TakesTheRemainderModuloTwoToTheThirtyOneMinusOne) {
  const struct {
    double x;
    double expected;
  } rows[] = {
      {0.0, 0.0},
      {2147483646.0, 2147483646.0},
      {2147483647.0, 0.0},  // a multiple of the modulus stays 0
      {2147483648.0, 1.0},
      {4294967294.0, 0.0},
      {16807.0 * 16653435.0, 721407935.0},
      {-1.0, 2147483646.0},
      {1.5, 1.5},  // the fraction stays
  };
  for (const auto& row : rows) EXPECT_EQ(ReduceSeedNotch(row.x), row.expected) << row.x;
}

NotchRandomVariables UniformSlot(float xMin, float xMax) {
  NotchRandomVariables rv;
  rv.type[1] = distribution::kUniform;
  rv.xMin[1] = xMin;
  rv.xMax[1] = xMax;
  StartStreamsNotch(rv, 0.0f);
  return rv;
}

TEST(StartStreamsNotch, SetsEverySeedToItsConstantPlusTheOffset) {
  NotchRandomVariables rv;
  rv.storedUniform.fill(0.5);
  StartStreamsNotch(rv, 12.5f);
  const double constants[] = {16653435,       3413432,    421343,           17423431.453546,
                              10335225.45346, 1476783.23, 1474572933.12365, 421343};
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(rv.seeds[i], constants[i - 1] + 12.5) << i;
    EXPECT_EQ(rv.storedUniform[i], 0.0) << i;
  }
}

// A uniform slot over [0, 1] returns the uniform itself: the antithetic pairs show directly.
TEST(DrawRandomVariateNotch, UsesEachUniformTwiceAsUAndOneMinusU) {
  NotchRandomVariables rv = UniformSlot(0.0f, 1.0f);
  double& seed = rv.seeds[1];
  const double expected[] = {kU[0], 1 - kU[0], kU[1], 1 - kU[1], kU[2]};
  const double seedAfter[] = {kSeeds[0], kSeeds[0], kSeeds[1], kSeeds[1], kSeeds[2]};
  for (int call = 0; call < 5; ++call) {
    double uniform = 0;
    const NotchDraw draw = DrawRandomVariateNotch(rv, distribution::kUniform, 1, seed, uniform);
    EXPECT_EQ(draw.status, NotchDrawStatus::kDrawn);
    EXPECT_DOUBLE_EQ(draw.value, expected[call]) << call;
    EXPECT_DOUBLE_EQ(uniform, expected[call]) << call;
    EXPECT_DOUBLE_EQ(rv.lastUniform, expected[call]) << call;
    EXPECT_EQ(seed, seedAfter[call]) << call;
  }
}

TEST(DrawRandomVariateNotch, NormalMultiplierWithTheUnitMeanParameters) {
  // Normal, A = 1, B = 0.1, C.O.V. 0.1: x = A + B z(u), with u1 and then 1 - u1.
  NotchRandomVariables rv;
  rv.type[1] = distribution::kNormal;
  rv.a[1] = 1.0f;
  rv.b[1] = 0.1f;
  rv.cov[1] = 0.1f;
  rv.xMin[1] = 0.0f;
  rv.xMax[1] = 3.5f;
  StartStreamsNotch(rv, 0.0f);
  double u = 0;
  EXPECT_FLOAT_EQ(DrawRandomVariateNotch(rv, 1, 1, rv.seeds[1], u).value, 0.9579043388366699);
  u = 0;
  EXPECT_FLOAT_EQ(DrawRandomVariateNotch(rv, 1, 1, rv.seeds[1], u).value, 1.04209566116333);
}

TEST(DrawRandomVariateNotch, RedrawsAValueOutsideTheLimitsFromAFreshUniform) {
  // Normal as above with Xmax 1.0: call 1 takes u1 (0.9579); call 2 rejects 1 - u1 (1.0421)
  // and takes a fresh u2 (0.7414); call 3 rejects 1 - u2 (1.2586) and takes a fresh u3.
  NotchRandomVariables rv;
  rv.type[1] = distribution::kNormal;
  rv.a[1] = 1.0f;
  rv.b[1] = 0.1f;
  rv.cov[1] = 0.1f;
  rv.xMin[1] = 0.0f;
  rv.xMax[1] = 1.0f;
  StartStreamsNotch(rv, 0.0f);
  const double expectedU[] = {kU[0], kU[1], kU[2]};
  for (int call = 0; call < 3; ++call) {
    double u = 0;
    const NotchDraw draw = DrawRandomVariateNotch(rv, 1, 1, rv.seeds[1], u);
    EXPECT_EQ(draw.status, NotchDrawStatus::kDrawn);
    EXPECT_DOUBLE_EQ(u, expectedU[call]) << call;
    EXPECT_LE(draw.value, 1.0f);
    EXPECT_DOUBLE_EQ(rv.storedUniform[1], expectedU[call]) << "kept as the next partner";
  }
  EXPECT_EQ(rv.seeds[1], kSeeds[2]);
}

// A refused first draw of a pair is followed by its partner, as any first draw is: with Xmin
// 1.0, call 1 refuses u1 (0.9579) and takes 1 - u1 (1.0421); call 2 refuses a fresh u2
// (0.7414) and takes 1 - u2 (1.2586). Passing over the partner (a fresh uniform instead) would
// drop the upper values paired with the refused lower ones and lower the mean.
TEST(DrawRandomVariateNotch, ARefusedFirstDrawIsFollowedByItsPartner) {
  NotchRandomVariables rv;
  rv.type[1] = distribution::kNormal;
  rv.a[1] = 1.0f;
  rv.b[1] = 0.1f;
  rv.cov[1] = 0.1f;
  rv.xMin[1] = 1.0f;
  rv.xMax[1] = 3.5f;
  StartStreamsNotch(rv, 0.0f);
  const double expectedU[] = {1 - kU[0], 1 - kU[1]};
  const double expectedX[] = {1.04209566116333, 1.25855553150177};
  for (int call = 0; call < 2; ++call) {
    double u = 0;
    const NotchDraw draw = DrawRandomVariateNotch(rv, 1, 1, rv.seeds[1], u);
    EXPECT_EQ(draw.status, NotchDrawStatus::kDrawn);
    EXPECT_DOUBLE_EQ(u, expectedU[call]) << call;
    EXPECT_FLOAT_EQ(draw.value, expectedX[call]) << call;
    EXPECT_EQ(rv.seeds[1], kSeeds[call]) << call << ": one step of the stream per pair";
    EXPECT_EQ(rv.storedUniform[1], 0.0) << call;
  }
}

TEST(DrawRandomVariateNotch, WeibullMultiplier) {
  // Weibull, A = 1, B = 2, C.O.V. 0.1: x = A (-ln u)^(1/B), the shape as the slot holds it.
  NotchRandomVariables rv;
  rv.type[1] = distribution::kWeibull;
  rv.a[1] = 1.0f;
  rv.b[1] = 2.0f;
  rv.cov[1] = 0.1f;
  rv.xMin[1] = 0.0f;
  rv.xMax[1] = 3.5f;
  StartStreamsNotch(rv, 0.0f);
  double u = 0;
  EXPECT_NEAR(DrawRandomVariateNotch(rv, 3, 1, rv.seeds[1], u).value, 1.0444363415448368, 1e-6);
}

TEST(DrawRandomVariateNotch, LimitsThatAdmitNoValueDoNotHang) {
  struct Row {
    const char* name;
    float xMin, xMax;
    NotchDrawStatus status;
    double value;
  };
  const Row rows[] = {
      // Xmin = Xmax admits that one value: it is the value, at once.
      {"equal limits", 1.2f, 1.2f, NotchDrawStatus::kDrawn, 1.2f},
      // A normal multiplier about 1 with C.O.V. 0.1 never reaches 5: held at the lower limit.
      {"limits above the distribution", 5.0f, 6.0f, NotchDrawStatus::kBoundsNotMet, 5.0},
      {"limits below the distribution", 0.01f, 0.02f, NotchDrawStatus::kBoundsNotMet, 0.02f},
      {"crossed limits", 1.5f, 0.5f, NotchDrawStatus::kBoundsNotMet, -1},
  };
  for (const Row& row : rows) {
    NotchRandomVariables rv;
    rv.type[1] = distribution::kNormal;
    rv.a[1] = 1.0f;
    rv.b[1] = 0.1f;
    rv.cov[1] = 0.1f;
    rv.xMin[1] = row.xMin;
    rv.xMax[1] = row.xMax;
    StartStreamsNotch(rv, 0.0f);
    double u = 0;
    const NotchDraw draw = DrawRandomVariateNotch(rv, 1, 1, rv.seeds[1], u);
    EXPECT_EQ(draw.status, row.status) << row.name;
    if (row.value >= 0) {
      EXPECT_DOUBLE_EQ(draw.value, row.value) << row.name;
    } else {
      EXPECT_GE(draw.value, 0.5) << row.name;
      EXPECT_LE(draw.value, 1.5) << row.name;
    }
  }
}

TEST(DrawRandomVariateNotch, EqualLimitsStillMoveTheStreamOneStep) {
  NotchRandomVariables rv = UniformSlot(1.0f, 1.0f);
  double u = 0;
  EXPECT_EQ(DrawRandomVariateNotch(rv, distribution::kUniform, 1, rv.seeds[1], u).value, 1.0);
  EXPECT_EQ(rv.seeds[1], kSeeds[0]);
}

TEST(DrawRandomVariateNotch, TypesWithoutADistributionAreNotDrawn) {
  for (const std::int16_t type : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{6}}) {
    NotchRandomVariables rv = UniformSlot(0.0f, 1.0f);
    double u = 0;
    const NotchDraw draw = DrawRandomVariateNotch(rv, type, 1, rv.seeds[1], u);
    EXPECT_EQ(draw.status, NotchDrawStatus::kNotDrawn) << type;
    EXPECT_EQ(draw.value, 1.0) << type;
    EXPECT_EQ(rv.seeds[1], 16653435.0) << type;
  }
}

TEST(SameLevelUniform, TurnsTheUniformOnlyBetweenWeibullAndTheRisingTransforms) {
  const struct {
    std::int16_t level, type;
    double expected;
  } rows[] = {
      {distribution::kNormal, distribution::kLogNormal, 0.3},
      {distribution::kUniform, distribution::kExponential, 0.3},
      {distribution::kWeibull, distribution::kWeibull, 0.3},
      {distribution::kWeibull, distribution::kNormal, 0.7},
      {distribution::kNormal, distribution::kWeibull, 0.7},
  };
  for (const auto& row : rows) {
    EXPECT_DOUBLE_EQ(SameLevelUniform(row.level, row.type, 0.3), row.expected);
  }
}

NotchRandomVariables CorrelatedPair(std::int16_t sType, std::int16_t eType) {
  NotchRandomVariables rv;
  rv.correlated = 1;
  rv.type[1] = sType;
  rv.type[2] = eType;
  for (int i : {1, 2}) {
    rv.a[i] = 1.0f;
    rv.b[i] = rv.type[i] == distribution::kWeibull ? 2.0f : 0.1f;
    rv.cov[i] = 0.1f;
    rv.xMin[i] = 0.0f;
    rv.xMax[i] = 3.5f;
  }
  StartStreamsNotch(rv, 0.0f);
  return rv;
}

TEST(DrawCorrelatedPairNotch, TakesEfFromTheSfUniform) {
  // Both uniform: Sf' over [0, 1] is u itself, ef' over [0.5, 1.5] is 0.5 + u.
  NotchRandomVariables rv = CorrelatedPair(distribution::kUniform, distribution::kUniform);
  rv.xMax[1] = 1.0f;
  rv.xMin[2] = 0.5f;
  rv.xMax[2] = 1.5f;
  const double su[] = {kU[0], 1 - kU[0], kU[1]};
  for (int sample = 0; sample < 3; ++sample) {
    const NotchPairDraw pair = DrawCorrelatedPairNotch(rv);
    EXPECT_DOUBLE_EQ(pair.strength.value, su[sample]) << sample;
    EXPECT_DOUBLE_EQ(pair.ductility.value, 0.5 + su[sample]) << sample;
  }
  EXPECT_EQ(rv.seeds[2], 3413432.0) << "the ef' stream is not used";
  EXPECT_EQ(rv.storedUniform[2], 0.0);
}

TEST(DrawCorrelatedPairNotch, AWeibullSfPairsAtTheSameProbabilityLevel) {
  // The Weibull transform falls as u grows: ef' takes 1 - u to rise with Sf'.
  NotchRandomVariables rv = CorrelatedPair(distribution::kWeibull, distribution::kUniform);
  rv.xMin[2] = 0.5f;
  rv.xMax[2] = 1.5f;
  const NotchPairDraw pair = DrawCorrelatedPairNotch(rv);
  EXPECT_NEAR(pair.strength.value, 1.0444363415448368, 1e-6);
  EXPECT_DOUBLE_EQ(pair.ductility.value, 0.5 + (1 - kU[0]));
}

TEST(DrawCorrelatedPairNotch, RedrawsThePairWhenEfMissesItsLimits) {
  // ef' normal (A 1, B 0.1, C.O.V. 0.1) with Xmin 1.0: at u1 it is 0.9579 and the pair is
  // drawn again; the next Sf' uniform is the partner 1 - u1, where ef' is 1.0421.
  NotchRandomVariables rv = CorrelatedPair(distribution::kUniform, distribution::kNormal);
  rv.xMax[1] = 1.0f;
  rv.xMin[2] = 1.0f;
  const NotchPairDraw pair = DrawCorrelatedPairNotch(rv);
  EXPECT_EQ(pair.ductility.status, NotchDrawStatus::kDrawn);
  EXPECT_DOUBLE_EQ(pair.strength.value, 1 - kU[0]);
  EXPECT_FLOAT_EQ(pair.ductility.value, 1.04209566116333);
}

// Every type at the C.O.V.s the panel admits, with the parameters and limits the panel sets
// (unit-mean parameters of the type and C.O.V., default range): 10^5 draws of the Kt stream
// have the mean (within four standard errors) and the C.O.V. (within 3 %) of the density the
// panel plots, truncated to its limits (the reference integrates that density, written out in
// common/testing/truncated_moments.h); successive draws still pair u and 1 - u.
TEST(DrawRandomVariateNotch, DrawsHaveTheMeanAndCovOfTheTruncatedDistribution) {
  namespace ks = common::stats;
  constexpr int kDraws = 100000;
  const char* names[] = {"", "normal", "log-normal", "Weibull", "shifted exponential", "uniform"};
  for (std::int16_t type = 1; type <= 5; ++type) {
    for (const float cov : {0.01f, 0.1f, 0.3f, 1.0f}) {
      const ks::UnitMeanParameters p = ks::ComputeUnitMeanParameters(type, cov);
      ASSERT_TRUE(p.converged);
      const ks::PlotRange range = ks::DistributionPlotRange(type, p.parameters.a, p.parameters.b);
      NotchRandomVariables rv;
      const std::int16_t kt = slot::kStressConcentration;
      rv.type[kt] = type;
      rv.cov[kt] = cov;
      rv.a[kt] = p.parameters.a;
      rv.b[kt] = p.parameters.b;
      rv.xMin[kt] = range.xMin;
      rv.xMax[kt] = range.xMax;
      StartStreamsNotch(rv, 0.0f);
      std::vector<double> x;
      x.reserve(kDraws);
      for (int k = 0; k < kDraws; ++k) {
        double uniform = 0;
        const NotchDraw d = DrawRandomVariateNotch(rv, type, kt, rv.seeds[kt], uniform);
        ASSERT_EQ(d.status, NotchDrawStatus::kDrawn);
        x.push_back(d.value);
      }
      const common::testing::TruncatedDistribution reference{
          type, p.parameters.a, p.parameters.b, range.xMin, range.xMax};
      const common::testing::Moments expected = common::testing::TruncatedMoments(reference);
      const common::testing::Moments drawn = common::testing::SampleMoments(x);
      const double standardError = expected.standardDeviation / std::sqrt(double{kDraws});
      EXPECT_NEAR(drawn.mean, expected.mean, 4 * standardError) << names[type] << " " << cov;
      EXPECT_NEAR(drawn.cov() / expected.cov(), 1.0, 0.03) << names[type] << " " << cov;
      EXPECT_GE(common::testing::AntitheticPairs(reference, x), 0.35 * kDraws)
          << names[type] << " " << cov;
    }
  }
}

}  // namespace
}  // namespace tiven::simulation
