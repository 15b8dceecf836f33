#include "kavro/simulation/random_variate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/testing/truncated_moments.h"
#include "kavro/simulation/mcs_variates.h"

// Expected numbers were worked out by hand from the stream and transform formulas (a separate
// computation in double precision, rounding to single where the formulas say so).

namespace kavro::simulation {
namespace {

TEST(ReduceSeed, TakesTheRemainderModulo2To31) {
  struct Row {
    double x;
    double expected;
  };
  const Row rows[] = {
      {0.0, 0.0},
      {2147483647.0, 2147483647.0},
      {2147483648.0, 0.0},
      {2147483649.5, 1.5},
      {3.0 * 2147483648.0 + 12.25, 12.25},
      {282475249.0 * 16807.0, 1622647863.0},  // 4747561509943 = 2210 * 2^31 + 1622647863
  };
  for (const Row& r : rows) EXPECT_EQ(ReduceSeed(r.x), r.expected) << "x = " << r.x;
}

TEST(AdvanceStream, FirstValuesOfSeveralSeeds) {
  struct Row {
    double seed;
    double seeds[4];
    double uniforms[4];
  };
  const Row rows[] = {
      // Seed 1: 16807, 16807^2, ...; the first uniform is 16807 / 2^31.
      {1.0,
       {16807.0, 282475249.0, 1622647863.0, 947787489.0},
       {7.826369255781174e-06, 0.1315377880819142, 0.7556042927317321, 0.44134794222190976}},
      // The fractional constants of C, Kc, delta Kth and k.
      {12665343.453546,
       {265546271.74761963, 565168718.2431641, 470472408.859375, 194983763.515625},
       {0.12365461874176731, 0.26317719288317676, 0.2190807875522296, 0.09079639032279374}},
      {421343.0,
       {639060857.0, 1130099951.0, 1244493545.0, 1859762943.0},
       {0.2975859013386071, 0.5262437979690731, 0.5795124662108719, 0.8660196061246097}},
      {3211233.55,
       {284111074.8499985, 1198685499.9248047, 763095348.1914062, 571171196.9648438},
       {0.13229952885303575, 0.5581814329721055, 0.35534396217735775, 0.26597231485175143}},
      {17423431.453546,
       {777836311.7476196, 1361926166.2421875, 2012355648.4453125, 941411068.3671875},
       {0.36220825824310054, 0.6341962917904311, 0.9370761217760446, 0.43837868998161866}},
  };
  for (const Row& r : rows) {
    double seed = r.seed;
    for (int k = 0; k < 4; ++k) {
      const double u = AdvanceStream(seed);
      // The stream is exact in double for whole seeds; the fractional ones agree to the last
      // few bits of the reference computation.
      EXPECT_NEAR(seed, r.seeds[k], 1e-6) << "start " << r.seed << " step " << k + 1;
      EXPECT_NEAR(u, r.uniforms[k], 1e-15) << "start " << r.seed << " step " << k + 1;
    }
  }
}

TEST(StartSlotStreams, SeedsAreOffsetPlusConstantAndNoPartnerWaits) {
  McsState mcs;
  for (auto& s : mcs.slots) s.storedUniform = 0.5f;
  StartSlotStreams(mcs, 120.5f);
  EXPECT_EQ(mcs.slots[1].seed, 120.5 + 12665343.453546);
  EXPECT_EQ(mcs.slots[3].seed, 120.5 + 421343.0);
  EXPECT_EQ(mcs.slots[9].seed, 120.5 + 17423431.453546);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(mcs.slots[i].storedUniform, 0.0f) << "slot " << i;
  // Slot 0 and the scratch slots are not part of a run.
  EXPECT_EQ(mcs.slots[0].storedUniform, 0.5f);
  EXPECT_EQ(mcs.slots[11].seed, 0.0);
}

// A slot as the panel sets it up: parameters and bounds of the unit-mean distribution.
McsState WithSlot(int slot, std::int16_t type, float cov, float a, float b, float xMin, float xMax,
                  double seed) {
  McsState mcs;
  RandomVariableSlot& s = mcs.slots[slot];
  s.type = type;
  s.cov = cov;
  s.a = a;
  s.b = b;
  s.xMin = xMin;
  s.xMax = xMax;
  s.seed = seed;
  return mcs;
}

TEST(DrawRandomVariate, SixDrawsOfEveryTypeFromTheSeedOfC) {
  struct Row {
    const char* name;
    std::int16_t type;
    float cov, a, b, xMin, xMax;
    double values[6];
    double seedAfter;
    float storedAfter;
  };
  // Parameters and bounds are the unit-mean ones of each type (normal 0.1, log-normal 0.2,
  // Weibull 0.1, shifted exponential 0.25, uniform 0.1), which the transforms take as they are:
  // normal 1 + 0.1 w (single), log-normal exp(-B^2/2 + B w), Weibull A (-ln u)^(1/B), shifted
  // exponential 0.75 - ln(1 - u)/4 (never below its shift, Xmin), uniform Xmin + u (Xmax - Xmin).
  const Row rows[] = {
      {"normal",
       1,
       0.1f,
       1.0f,
       0.1f,
       0.6f,
       1.4f,
       {0.8844872713088989, 1.115512728691101, 0.936920166015625, 1.063079833984375,
        0.9227344989776611, 1.0772655010223389},
       470472408.859375,
       0.0f},
      {"log-normal",
       2,
       0.2f,
       -0.01961035653948784f,
       0.19804219901561737f,
       0.45268514752388f,
       2.207319974899292f,
       {0.7800678989774228, 1.2326343258508559, 0.8654245402289913, 1.1110598520299484,
        0.8414499991510032, 1.1427160917654666},
       470472408.859375,
       0.0f},
      {"Weibull",
       3,
       0.1f,
       1.0433961153030396f,
       12.056122779846191f,
       0.5526183247566223f,
       1.3605893850326538f,
       {1.1091962961985635, 0.88207090500268, 1.0686988942378066, 0.9456325044072831,
        1.080170578623816, 0.9292178662633881},
       470472408.859375,
       0.0f},
      {"shifted exponential",
       4,
       0.25f,
       0.75f,
       4.0f,
       0.75f,
       2.0f,
       {0.7829987487268348, 1.2725657328528972, 0.8263519600589022, 1.0837319404166532,
        0.8118208939152214, 1.1295786772699468},
       470472408.859375,
       0.0f},
      {"uniform",
       5,
       0.1f,
       1.0f,
       0.1f,
       0.8267999887466431f,
       1.173200011253357f,
       {0.8696339514618504, 1.1303660484974394, 0.9179645742846293, 1.0820354280128655,
        0.902689578485524, 1.097310420362657},
       470472408.859375,
       0.0f},
  };
  for (const Row& r : rows) {
    McsState mcs = WithSlot(1, r.type, r.cov, r.a, r.b, r.xMin, r.xMax, 12665343.453546);
    for (int k = 0; k < 6; ++k) {
      const VariateDraw d = DrawRandomVariate(mcs, r.type, 1, mcs.slots[1].seed);
      EXPECT_EQ(d.status, DrawStatus::kDrawn) << r.name << " draw " << k + 1;
      EXPECT_NEAR(d.value, r.values[k], 1e-9 * r.values[k]) << r.name << " draw " << k + 1;
    }
    EXPECT_NEAR(mcs.slots[1].seed, r.seedAfter, 1e-6) << r.name;
    EXPECT_EQ(mcs.slots[1].storedUniform, r.storedAfter) << r.name;
  }
}

TEST(DrawRandomVariate, NormalValueIsHeldInSinglePrecision) {
  McsState mcs = WithSlot(2, 1, 0.1f, 1.0f, 0.1f, 0.6f, 1.4f, 12665343.453546);
  const VariateDraw d = DrawRandomVariate(mcs, 1, 2, mcs.slots[2].seed);
  EXPECT_EQ(d.value, static_cast<double>(static_cast<float>(d.value)));
}

TEST(DrawRandomVariate, AntitheticPairOfANormalSlotIsSymmetricAboutItsMeanA) {
  // 1 + 0.1 w(u) and 1 + 0.1 w(1 - u) lie symmetric about A = 1; only nearly, because the
  // partner is 1 minus the single-precision u and the values are singles.
  McsState mcs = WithSlot(1, 1, 0.1f, 1.0f, 0.1f, 0.0f, 3.0f, 421343.0);
  for (int pair = 0; pair < 3; ++pair) {
    const double first = DrawRandomVariate(mcs, 1, 1, mcs.slots[1].seed).value;
    const double second = DrawRandomVariate(mcs, 1, 1, mcs.slots[1].seed).value;
    EXPECT_NE(first, second);
    EXPECT_NEAR((first + second) / 2.0, 1.0, 2e-7) << "pair " << pair;
  }
}

TEST(DrawRandomVariate, UniformBetweenBoundsIsNeverRedrawn) {
  // 0.8 + 0.4 u with u = 16807 / 2^31, then 1 - u (u in single precision), u2, 1 - u2.
  McsState mcs = WithSlot(5, 5, 0.1f, 1.0f, 0.1f, 0.8f, 1.2f, 1.0);
  const double expected[] = {0.8000031424689111, 1.1999969171357336, 0.8526151318578525,
                             1.1473849249528243};
  for (double e : expected) {
    const VariateDraw d = DrawRandomVariate(mcs, 5, 5, mcs.slots[5].seed);
    EXPECT_EQ(d.status, DrawStatus::kDrawn);
    EXPECT_NEAR(d.value, e, 1e-12);
  }
  EXPECT_EQ(mcs.slots[5].seed, 282475249.0);  // two fresh uniforms taken, no redraw
}

TEST(DrawRandomVariate, PartnerLeftFromThePreviousSampleIsUsedFirst) {
  McsState mcs = WithSlot(7, 5, 0.1f, 1.0f, 0.1f, 0.8f, 1.2f, 1.0);
  mcs.slots[7].storedUniform = 0.25f;
  const VariateDraw d = DrawRandomVariate(mcs, 5, 7, mcs.slots[7].seed);
  // u = 1 - 0.25 between the single-precision bounds 0.8 and 1.2.
  const double xMin = 0.8f;
  const double xMax = 1.2f;
  EXPECT_DOUBLE_EQ(d.value, xMin + 0.75 * (xMax - xMin));
  EXPECT_EQ(mcs.slots[7].seed, 1.0);  // the stream did not move
  EXPECT_EQ(mcs.slots[7].storedUniform, 0.0f);
}

TEST(DrawRandomVariate, RejectedFreshValueWastesAStepAndReturnsItsPartner) {
  // Shifted exponential, shift 0.75, Xmin 0.8: the first fresh u = 0.1237 gives 0.7830 and is
  // rejected; the next step of the stream is taken but not used, and the value comes from
  // 1 - u: 0.75 - ln(u)/4.
  McsState mcs = WithSlot(1, 4, 0.25f, 0.75f, 4.0f, 0.8f, 2.0f, 12665343.453546);
  const VariateDraw d = DrawRandomVariate(mcs, 4, 1, mcs.slots[1].seed);
  EXPECT_NEAR(d.value, 1.2725657328528972, 1e-12);
  EXPECT_NEAR(mcs.slots[1].seed, 565168718.2431641, 1e-6);  // two steps
  EXPECT_EQ(mcs.slots[1].storedUniform, 0.0f);
}

TEST(DrawRandomVariate, BoundsThatCannotBeMetEndTheLoop) {
  struct Row {
    const char* name;
    std::int16_t type;
    float cov, a, b, xMin, xMax;
  };
  const Row rows[] = {
      // Every value lies at or above the shift 0.75, Xmax is below it.
      {"shifted exponential with Xmax below its shift", 4, 0.25f, 0.75f, 4.0f, 0.1f, 0.5f},
      {"normal with Xmin = Xmax", 1, 0.1f, 1.0f, 0.1f, 1.0f, 1.0f},
      {"Weibull with Xmin = Xmax", 3, 0.1f, 1.0433961f, 12.056123f, 1.0f, 1.0f},
      {"uniform with Xmin above Xmax", 5, 0.1f, 1.0f, 0.1f, 1.2f, 0.8f},
      {"log-normal entirely below its bounds", 2, 0.2f, -0.0196f, 0.198f, 5.0f, 6.0f},
  };
  for (const Row& r : rows) {
    McsState mcs = WithSlot(3, r.type, r.cov, r.a, r.b, r.xMin, r.xMax, 421343.0);
    const VariateDraw d = DrawRandomVariate(mcs, r.type, 3, mcs.slots[3].seed);
    EXPECT_EQ(d.status, DrawStatus::kBoundsNotMet) << r.name;
  }
}

TEST(DrawRandomVariate, PartnerThatRoundedToOneIsRedrawnNotTakenIntoLnZero) {
  // A fresh u above 1 - 2^-25 is stored as 1.0f; its partner 1 - 1 = 0 has no normal deviate.
  // The draw goes on to a fresh u = 0.29758590 (seed 421343) instead of returning NaN.
  McsState mcs = WithSlot(4, 1, 0.1f, 1.0f, 0.1f, 0.6f, 1.4f, 421343.0);
  mcs.slots[4].storedUniform = 1.0f;
  const VariateDraw d = DrawRandomVariate(mcs, 1, 4, mcs.slots[4].seed);
  EXPECT_EQ(d.status, DrawStatus::kDrawn);
  EXPECT_NEAR(d.value, 0.947141706943512, 1e-7);
  EXPECT_EQ(mcs.slots[4].seed, 639060857.0);
  EXPECT_EQ(mcs.slots[4].storedUniform, 0.2975859045982361f);
}

TEST(DrawRandomVariate, TypesWithoutADistributionDrawNothing) {
  for (std::int16_t type : {std::int16_t{-1}, std::int16_t{0}, std::int16_t{6}}) {
    McsState mcs = WithSlot(1, type, 0.1f, 1.0f, 0.1f, 0.6f, 1.4f, 421343.0);
    mcs.slots[1].storedUniform = 0.3f;
    const VariateDraw d = DrawRandomVariate(mcs, type, 1, mcs.slots[1].seed);
    EXPECT_EQ(d.status, DrawStatus::kNotDrawn) << "type " << type;
    EXPECT_EQ(d.value, 1.0);
    EXPECT_EQ(mcs.slots[1].seed, 421343.0);
    EXPECT_EQ(mcs.slots[1].storedUniform, 0.3f);
  }
  McsState mcs;
  double seed = 5.0;
  EXPECT_EQ(DrawRandomVariate(mcs, 1, 16, seed).status, DrawStatus::kNotDrawn);
  EXPECT_EQ(seed, 5.0);
}

TEST(StandardNormalDeviate, RationalApproximationWithinItsStatedError) {
  // Quantiles of the standard normal distribution; the approximation is good to 3e-3.
  struct Row {
    double u, quantile;
  };
  const Row rows[] = {{0.975, 1.959964}, {0.025, -1.959964},  {0.8413447, 1.0},
                      {0.999, 3.090232}, {0.0001, -3.719016}, {0.3, -0.5244005}};
  for (const Row& r : rows) EXPECT_NEAR(StandardNormalDeviate(r.u), r.quantile, 3e-3) << r.u;
  // u = 0.5 takes the lower branch and misses 0 by a little.
  EXPECT_NEAR(StandardNormalDeviate(0.5), -3.435305536036992e-06, 1e-15);
  EXPECT_NEAR(StandardNormalDeviate(0.975), 1.960448273742351, 1e-12);
  EXPECT_DOUBLE_EQ(StandardNormalDeviate(0.2), -StandardNormalDeviate(0.8));
}

// The transforms take the unit-mean parameters as they are: a C.O.V. corrects neither A nor B,
// and nothing scales the value. At u = 0.3 (w = -0.52163 by the rational approximation) and
// the unit-mean parameters of a C.O.V. of 0.2: normal 1 + 0.2 w; log-normal exp(-B^2/2 + B w)
// with B = sqrt(ln 1.04), whatever A the slot holds (the earlier rule's -0.02 included);
// Weibull A (-ln 0.3)^(1/B); shifted exponential 0.8 - 0.2 ln 0.7.
TEST(VariateFromUniform, TransformsTakeTheUnitMeanParametersAsTheyAre) {
  const double w = StandardNormalDeviate(0.3);
  EXPECT_NEAR(w, -0.5216317, 1e-6);
  struct Row {
    std::int16_t type;
    VariateSpec spec;
    double expected;
  };
  const float lnB = 0.19804220f;
  const Row rows[] = {
      {1, {1.0f, 0.2f, 0.0f, 3.5f}, 1.0 + 0.2 * -0.5216317},
      {2, {-0.0196104f, lnB, 0.0f, 3.5f}, std::exp(-0.0196104 + 0.1980422 * -0.5216317)},
      {2, {-0.02f, lnB, 0.0f, 3.5f}, std::exp(-0.0196104 + 0.1980422 * -0.5216317)},
      {3, {1.0866f, 5.8f, 0.0f, 3.5f}, 1.0866 * std::pow(-std::log(0.3), 1.0 / 5.8)},
      {4, {0.8f, 5.0f, 0.0f, 3.5f}, 0.8 - std::log(0.7) / 5.0},
      {5, {1.0f, 0.2f, 0.6536f, 1.3464f}, 0.6536 + 0.3 * (1.3464 - 0.6536)},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(VariateFromUniform(r.type, r.spec, 0.3), r.expected, 2e-6) << "type " << r.type;
  }
}

TEST(VariateFromUniform, TransformsAreTheInversesOfTheirDistributions) {
  // Weibull: u is the survival probability, x = A' (-ln u)^(1/B'); exp(-(x/A')^B') = u.
  const VariateSpec weibull{2.0f, 3.0f, 0.0f, 10.0f};
  for (double u : {0.1, 0.5, 0.9}) {
    const double x = VariateFromUniform(3, weibull, u);
    EXPECT_NEAR(std::exp(-std::pow(x / 2.0, 3.0)), u, 1e-12);
  }
  // Shifted exponential: 1 - exp(-B (x - A)) = u.
  const VariateSpec exponential{0.5f, 2.0f, 0.0f, 10.0f};
  for (double u : {0.1, 0.5, 0.9}) {
    const double x = VariateFromUniform(4, exponential, u);
    EXPECT_NEAR(1.0 - std::exp(-2.0 * (x - 0.5)), u, 1e-12);
  }
  EXPECT_TRUE(std::isnan(VariateFromUniform(0, weibull, 0.5)));
}

// Every type at the C.O.V.s the panel admits, with the parameters and limits the panel sets
// (unit-mean parameters of the type and C.O.V., default range): 10^5 draws of the slot's stream
// have the mean (within four standard errors) and the C.O.V. (within 3 %) of the density the
// panel plots, truncated to its limits (the reference integrates that density, written out in
// common/testing/truncated_moments.h); successive draws still pair u and 1 - u.
TEST(DrawRandomVariate, DrawsHaveTheMeanAndCovOfTheTruncatedDistribution) {
  constexpr int kDraws = 100000;
  const char* names[] = {"", "normal", "log-normal", "Weibull", "shifted exponential", "uniform"};
  for (std::int16_t type = 1; type <= 5; ++type) {
    for (const float cov : {0.01f, 0.1f, 0.3f, 1.0f}) {
      const UnitMeanParameters p = ComputeUnitMeanParameters(type, cov);
      ASSERT_TRUE(p.converged);
      const PlotRange range = DistributionPlotRange(type, p.parameters.a, p.parameters.b);
      McsState mcs = WithSlot(slot::kC, type, cov, p.parameters.a, p.parameters.b, range.xMin,
                              range.xMax, 0.0);
      StartSlotStreams(mcs, 0.0f);
      std::vector<double> x;
      x.reserve(kDraws);
      for (int k = 0; k < kDraws; ++k) {
        const VariateDraw d = DrawRandomVariate(mcs, type, slot::kC, mcs.slots[slot::kC].seed);
        ASSERT_EQ(d.status, DrawStatus::kDrawn);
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
}  // namespace kavro::simulation
