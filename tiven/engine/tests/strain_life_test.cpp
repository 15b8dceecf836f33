#include "tiven/engine/strain_life.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "tiven/records/engine_records.h"

namespace tiven::engine {
namespace {

// Sf' = 1000 MPa, b = -0.1, ef' = 0.5, c = -0.6, E = 200000 MPa, 2No = 2e7.
databases::StrainLifeMaterialData Steel() {
  databases::StrainLifeMaterialData m;
  m.strengthCoefficient = 1000;
  m.strengthExponent = -0.1f;
  m.ductilityCoefficient = 0.5f;
  m.ductilityExponent = -0.6f;
  m.modulus = 200000;
  m.reversalsAtFatigueLimit = 2e7;
  return m;
}

// The strain-life equations written out for the check (Coffin-Manson-Basquin with the mean
// stress models), with the material's single-precision constants.
double RangeAt(std::int16_t model, double n, double sm, double smax) {
  const auto m = Steel();
  const double sf = m.strengthCoefficient, b = m.strengthExponent, ef = m.ductilityCoefficient,
               c = m.ductilityExponent, e = m.modulus, r = 2 * n;
  switch (model) {
    case mean_stress_model::kMansonHalford:
      return 2 * ((sf - sm) / e * std::pow(r, b) +
                  ef * std::pow((sf - sm) / sf, c / b) * std::pow(r, c));
    case mean_stress_model::kSmithWatsonTopper:
      return 2 * (sf * sf / e * std::pow(r, 2 * b) + sf * ef * std::pow(r, b + c)) / smax;
    case mean_stress_model::kNone:
      sm = 0;
      [[fallthrough]];
    default:
      return 2 * ((sf - sm) / e * std::pow(r, b) + ef * std::pow(r, c));
  }
}

// Lives solved independently: bisection on log N of the equation above, in double precision.
// The search stops within 0.1 % of the strain range; with a curve slope d ln(eps)/d ln N
// between -0.1 and -0.6 that leaves N within 1 % of the exact root.
struct LifeCase {
  std::int16_t model;
  float meanStress;
  double stressRange, strainRange;
  double cycles;
  const char* what;
};

TEST(SolveStrainLife, MatchesTheCoffinMansonBasquinSolution) {
  const LifeCase cases[] = {
      {mean_stress_model::kMorrow, 100, 500, 0.004, 42282, "Morrow, sm = 100"},
      {mean_stress_model::kMorrow, 0, 800, 0.01, 2697.2, "Morrow, plastic range"},
      {mean_stress_model::kMorrow, -200, 400, 0.003, 944527, "Morrow, compressive mean"},
      {mean_stress_model::kMansonHalford, 100, 500, 0.004, 20958.3, "Manson-Halford"},
      {mean_stress_model::kMansonHalford, 300, 600, 0.006, 339.299, "Manson-Halford, sm = 300"},
      {mean_stress_model::kSmithWatsonTopper, 100, 600, 0.004, 27874.2, "SWT, smax = 400"},
      {mean_stress_model::kSmithWatsonTopper, 50, 900, 0.012, 1359.6, "SWT, smax = 500"},
      // None: sm = 0 in the equation, while the fatigue-limit range keeps the real mean:
      // 2 x 900/E x (2e7)^-0.1 = 0.0016755 < 0.0017 (with sm = 0 it would be 0.0018616).
      {mean_stress_model::kNone, 100, 300, 0.0017, 2.83025e7, "no mean-stress effect"},
      {7, 100, 500, 0.004, 42282, "an unknown model acts as Morrow"},
  };
  for (const auto& c : cases) {
    const auto life =
        SolveStrainLife(c.strainRange, c.meanStress, c.stressRange, c.model, Steel(), false, false);
    EXPECT_TRUE(life.converged) << c.what;
    EXPECT_FALSE(life.clearsDamageSum) << c.what;
    EXPECT_NEAR(life.cycles, c.cycles, 0.0125 * c.cycles) << c.what;
    const double smax = c.meanStress + c.stressRange / 2;
    const double computed = RangeAt(c.model, life.cycles, c.meanStress, smax);
    EXPECT_LT(std::fabs(computed - c.strainRange), 0.001 * c.strainRange) << c.what;
  }
}

TEST(SolveStrainLife, AMaximumStressAboveSfGivesOneCycleAndClearsTheDamage) {
  // sm + dsigma/2 = 500 + 500.1 = 1000.1 > Sf' = 1000.
  for (std::int16_t model = 1; model <= 4; ++model) {
    const auto life = SolveStrainLife(0.002, 500, 1000.2, model, Steel(), true, false);
    EXPECT_EQ(life.cycles, 1.0) << model;
    EXPECT_TRUE(life.clearsDamageSum) << model;
  }
  // At Sf' itself the equation is solved.
  const auto atSf = SolveStrainLife(0.01, 500, 1000, 1, Steel(), true, false);
  EXPECT_GT(atSf.cycles, 1.0);
  EXPECT_FALSE(atSf.clearsDamageSum);
}

TEST(SolveStrainLife, TheFatigueLimitIncludesEquality) {
  const auto m = Steel();
  const float sm = 100;
  // The same expression as the run-out test: 2 (Sf' - sm)/E (2No)^b.
  const double limit = 2 * (static_cast<double>(m.strengthCoefficient) - sm) / m.modulus *
                       std::pow(m.reversalsAtFatigueLimit, static_cast<double>(m.strengthExponent));
  ASSERT_NEAR(limit, 0.0016754810, 1e-9);

  auto life = SolveStrainLife(limit, sm, 300, 1, m, false, false);
  EXPECT_EQ(life.cycles, kRunOutLife);
  EXPECT_FALSE(life.clearsDamageSum);
  EXPECT_TRUE(life.belowFatigueLimit);
  // As the last cycle of the sequence a run-out clears the damage sum (when no cycle of the
  // sequence reached the limit; the analysis keeps that record).
  life = SolveStrainLife(limit, sm, 300, 1, m, false, true);
  EXPECT_EQ(life.cycles, kRunOutLife);
  EXPECT_TRUE(life.clearsDamageSum);
  // Just above the limit: a finite life.
  life = SolveStrainLife(limit * 1.001, sm, 300, 1, m, false, true);
  EXPECT_LT(life.cycles, 1e29);
  EXPECT_FALSE(life.clearsDamageSum);
  EXPECT_FALSE(life.belowFatigueLimit);
  // With "Neglect the Fatigue Limit" no cycle is a run-out; it still lies below the limit.
  life = SolveStrainLife(limit, sm, 300, 1, m, true, true);
  EXPECT_LT(life.cycles, 1e29);
  EXPECT_GE(life.cycles, 1.0);
  EXPECT_TRUE(life.belowFatigueLimit);
  // Model 4 tests the limit with the real mean stress: 0.0017 > 0.0016755 is not a run-out,
  // though it lies below the zero-mean limit 0.0018616.
  life = SolveStrainLife(0.0017, sm, 300, mean_stress_model::kNone, m, false, true);
  EXPECT_LT(life.cycles, 1e29);
}

TEST(SolveStrainLife, SwtWithoutTensionIsARunOutEvenWhenTheLimitIsNeglected) {
  // smax = -300 + 400/2 = -100.
  const auto life =
      SolveStrainLife(0.004, -300, 400, mean_stress_model::kSmithWatsonTopper, Steel(), true, true);
  EXPECT_EQ(life.cycles, kRunOutLife);
  EXPECT_FALSE(life.clearsDamageSum);
}

TEST(SolveStrainLife, EndsOnRangesItCannotSolve) {
  struct Case {
    double strainRange;
    float meanStress;
    double stressRange;
    double cycles;
    const char* why;
  };
  const Case cases[] = {
      {0.8, 0, 1600, 1, "N0 = 0.5 (0.8/1)^(-1/0.6) = 0.73 < 1 (range above that of N = 1)"},
      {0.001, 1000, 0, 1, "sm = Sf': no strength left (the estimates would divide by zero)"},
      {0, 0, 0, kRunOutLife, "a zero strain range does no damage"},
  };
  for (const auto& c : cases) {
    const auto life =
        SolveStrainLife(c.strainRange, c.meanStress, c.stressRange, 1, Steel(), true, false);
    EXPECT_EQ(life.cycles, c.cycles) << c.why;
    EXPECT_TRUE(life.converged) << c.why;
  }

  // A ductility exponent of the wrong sign makes the range at N = 1 (1.158) smaller than the
  // range asked for (2) while the plastic estimate 0.5 x 2^5 = 16 is above 1: the search would
  // hold N at 1 for ever.
  auto odd = Steel();
  odd.ductilityExponent = 0.2f;
  auto life = SolveStrainLife(2.0, 0, 100, 1, odd, true, false);
  EXPECT_EQ(life.cycles, 1.0);

  // Constants that are not numbers end the search, which reports it.
  auto broken = Steel();
  broken.ductilityCoefficient = std::numeric_limits<float>::quiet_NaN();
  life = SolveStrainLife(0.004, 0, 500, 1, broken, true, false);
  EXPECT_FALSE(life.converged);
  EXPECT_EQ(life.cycles, 1.0);
}

TEST(SolveStrainLife, TheStrengthCaseAloneIsMarkedAsClearingTheSum) {
  // Above Sf': the damage of the earlier cycles is discarded.
  auto life = SolveStrainLife(0.002, 500, 1000.2, 1, Steel(), true, false);
  EXPECT_TRUE(life.strengthExceeded);
  // A run-out as the last cycle reports clearsDamageSum, but not as a strength case: the
  // analyses clear the sum then only when no cycle reached the fatigue limit.
  life = SolveStrainLife(0.001, 100, 300, 1, Steel(), false, true);
  EXPECT_EQ(life.cycles, kRunOutLife);
  EXPECT_TRUE(life.clearsDamageSum);
  EXPECT_FALSE(life.strengthExceeded);
}

// The rules of the strain-driven analysis: a mean stress above Sf' is taken as 0.95 Sf'
// (950 MPa here) and the cycle is solved; only the last cycle of the sequence can be a run-out,
// whatever the "Neglect the Fatigue Limit" flag says.
TEST(SolveStrainLife, StrainDrivenRules) {
  StrainLifeRules rules;
  rules.strengthCutOff = false;
  rules.runOutOnlyAsLastCycle = true;
  rules.neglectFatigueLimit = true;  // not read

  // sm = 1100 > Sf': solved with sm = 950. Morrow with sm = 950 leaves 50 MPa of strength:
  // the elastic term is small and the range 0.01 is reached at a short life.
  auto life = SolveStrainLife(0.01, 1100, 200, mean_stress_model::kMorrow, Steel(), rules);
  EXPECT_FALSE(life.strengthExceeded);
  EXPECT_GT(life.cycles, 1.0);
  EXPECT_LT(std::fabs(RangeAt(mean_stress_model::kMorrow, life.cycles, 950, 0) - 0.01),
            0.001 * 0.01);

  // Below the fatigue limit (0.0016755 with sm = 100) and not the last cycle: solved.
  life = SolveStrainLife(0.0015, 100, 300, mean_stress_model::kMorrow, Steel(), rules);
  EXPECT_LT(life.cycles, 1e29);
  EXPECT_LT(std::fabs(RangeAt(mean_stress_model::kMorrow, life.cycles, 100, 0) - 0.0015),
            0.001 * 0.0015);
  // The same as the last cycle: a run-out.
  rules.lastCycleOfSequence = true;
  rules.neglectFatigueLimit = false;
  life = SolveStrainLife(0.0015, 100, 300, mean_stress_model::kMorrow, Steel(), rules);
  EXPECT_EQ(life.cycles, kRunOutLife);
  EXPECT_FALSE(life.strengthExceeded);
}

// The search works the curve out only near the root Newton's method finds, and gives the life
// of the search that works it out at every step, to the last bit: over ranges from below the
// fatigue limit to a few cycles, mean stresses of either sign, every model, both rule sets,
// and materials from a soft to a hard steel, with a slope as flat as b = -0.04.
TEST(SolveStrainLife, TheSearchNearTheRootGivesTheLifeOfTheFullSearch) {
  std::uint32_t stream = 4242;
  auto uniform = [&stream](double low, double high) {
    stream = stream * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<double>(stream >> 8) / 16777216.0;
  };
  int solved = 0, windowed = 0;
  for (int k = 0; k < 20000; ++k) {
    databases::StrainLifeMaterialData m = Steel();
    m.strengthCoefficient = static_cast<float>(uniform(500, 2000));
    m.strengthExponent = static_cast<float>(uniform(-0.15, -0.04));
    m.ductilityCoefficient = static_cast<float>(uniform(0.1, 1.0));
    m.ductilityExponent = static_cast<float>(uniform(-0.8, -0.4));
    StrainLifeRules rules;
    rules.neglectFatigueLimit = true;
    rules.runOutOnlyAsLastCycle = k % 3 == 0;
    rules.strengthCutOff = !rules.runOutOnlyAsLastCycle;
    const auto model = static_cast<std::int16_t>(1 + k % 4);
    const double strainRange = std::exp(uniform(std::log(5e-4), std::log(0.05)));
    const float meanStress = static_cast<float>(uniform(-0.4, 0.4) * m.strengthCoefficient);
    const double stressRange = uniform(50, 1.2 * m.strengthCoefficient);
    const StrainLifeSolution fast =
        SolveStrainLife(strainRange, meanStress, stressRange, model, m, rules);
    rules.everyStep = true;
    const StrainLifeSolution full =
        SolveStrainLife(strainRange, meanStress, stressRange, model, m, rules);
    SCOPED_TRACE(k);
    EXPECT_EQ(fast.cycles, full.cycles);
    EXPECT_EQ(fast.converged, full.converged);
    EXPECT_EQ(fast.clearsDamageSum, full.clearsDamageSum);
    EXPECT_EQ(fast.belowFatigueLimit, full.belowFatigueLimit);
    if (full.converged && full.cycles > 10 && full.cycles < kRunOutLife) ++solved;
    if (full.cycles > 1e4 && full.cycles < kRunOutLife) ++windowed;
  }
  EXPECT_GT(solved, 10000);
  EXPECT_GT(windowed, 3000);
}

TEST(IsLastCycleOfSequence, FewerThanThreePositionsRemainAfterTheLoop) {
  EXPECT_TRUE(IsLastCycleOfSequence(10, 6));   // 10 - 6 - 2 = 2
  EXPECT_FALSE(IsLastCycleOfSequence(10, 5));  // 3
}

}  // namespace
}  // namespace tiven::engine
