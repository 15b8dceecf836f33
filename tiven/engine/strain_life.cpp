#include "tiven/engine/strain_life.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tiven/records/engine_records.h"

namespace tiven::engine {
namespace {

// Steps of the search before it gives up; a falling strain-life curve needs a few hundred.
constexpr long kMaxSearchSteps = 1000000;
constexpr float kTolerance = 0.001f;

struct Curve {
  Curve(std::int16_t model, double sf, double ef, double b, double c, double e, double effective,
        double sigmaMax)
      : model(model), b(b), c(c), sigmaMax(sigmaMax) {
    // The factors of (2N)^b and (2N)^c, worked out once for the search.
    switch (model) {
      case mean_stress_model::kMansonHalford:
        elastic = effective / e;
        plastic = ef * std::pow(effective / sf, c / b);
        break;
      case mean_stress_model::kSmithWatsonTopper:
        elastic = sf * sf / e;
        plastic = sf * ef;
        break;
      default:
        elastic = effective / e;
        plastic = ef;
        break;
    }
  }

  // The strain range of the model at N cycles; (2N)^b and (2N)^c from one logarithm.
  double RangeAt(double n) const {
    const double logReversals = std::log(2 * n);
    return RangeOf(std::exp(b * logReversals), std::exp(c * logReversals));
  }

  // The steps of N on which the search must work the curve out to find what it finds, the
  // window (low, high) about the root: below low the curve's range lies above the range sought
  // by more than `tolerance`, above high below it by more. The root x* of
  // G(x) = ln RangeAt(e^x / 2) = ln range (x = ln 2N) is found by Newton's method; G is the
  // logarithm of a sum of powers of e^x, so it is convex with a slope G' that lies between the
  // two exponents (b and c; 2b and b + c with SWT). Convexity keeps G above its tangent at x*
  // (the low side), the flatter exponent bounds the fall on the high side:
  //   G(x) - G(x*) >= -G'(x*) (x* - x) for x < x*,  G(x) - G(x*) <= max(p, q) (x - x*) for x > x*.
  // False when the iteration gives no finite root (the search then works out every step).
  bool Window(double range, double start, double tolerance, double& low, double& high) const {
    const bool swt = model == mean_stress_model::kSmithWatsonTopper;
    const double p = swt ? 2 * b : b;
    const double q = swt ? b + c : c;
    const double half = range / 2;
    const double a = swt ? elastic / sigmaMax / half : elastic / half;
    const double d = swt ? plastic / sigmaMax / half : plastic / half;
    if (!(p < 0 && q < 0 && a >= 0 && d >= 0 && a + d > 0)) return false;
    // Newton's method on h(x) = a e^(px) + d e^(qx) - 1, convex and falling like G: from the
    // first step on it comes up to the root from below.
    double x = std::log(2 * start);
    for (int k = 0; k < 60; ++k) {
      const double u = a * std::exp(p * x);
      const double v = d * std::exp(q * x);
      const double slope = (p * u + q * v);
      const double dx = (u + v - 1) / slope;
      if (!std::isfinite(dx)) return false;
      x -= dx;
      if (std::fabs(dx) < 1e-9) {
        // Room for the root's last step and the slope taken one step before it.
        constexpr double kRoom = 1e-6;
        const double rootSlope = -slope / (u + v);
        const double below = std::log1p(tolerance) / rootSlope + kRoom;
        const double above = -std::log1p(-tolerance) / -std::max(p, q) + kRoom;
        low = std::exp(x - below) / 2;
        high = std::exp(x + above) / 2;
        return std::isfinite(low) && std::isfinite(high) && rootSlope > 0;
      }
    }
    return false;
  }

  // The strain range of the model from (2N)^b and (2N)^c.
  double RangeOf(double elasticPower, double plasticPower) const {
    if (model == mean_stress_model::kSmithWatsonTopper) {
      // sigma_max eps_a = Sf'^2/E (2N)^(2b) + Sf' ef' (2N)^(b+c)
      return 2 *
             (elastic * (elasticPower * elasticPower) + plastic * (elasticPower * plasticPower)) /
             sigmaMax;
    }
    return 2 * (elastic * elasticPower + plastic * plasticPower);
  }

  std::int16_t model;
  double b, c;
  double sigmaMax;  // SWT
  double elastic = 0, plastic = 0;
};

// Whether the strain range lies beyond the transition amplitude of Morrow's curve (and of the
// curve without mean stress) with sigma' = s: s/E (2Nt)^b + ef' (2Nt)^c at the transition life
// 2Nt = (s/(ef' E))^(1/(c - b)), as these terms give it. At the transition life the two terms
// are equal, so the amplitude is 2 s/E (s/(ef' E))^(b/(c - b)) but for the rounding of the
// powers, which stays far below 1e-9 of it while b, c and 1/(c - b) are moderate (it grows
// with them): only a range that close to it needs the terms (two powers fewer for nearly
// every cycle).
bool RangeBeyondTransition(double range, double s, double ef, double b, double c, double e) {
  const double ratio = s / (ef * e);
  const double exponent = 1 / (c - b);
  const double estimate = 2 * s / e * std::pow(ratio, b * exponent);
  constexpr double kEstimateMargin = 1e-9;
  if (std::fabs(exponent) <= 100 && std::fabs(b) <= 100 && std::fabs(c) <= 100 &&
      std::isfinite(estimate) &&
      std::fabs(range - estimate) > kEstimateMargin * std::fabs(estimate)) {
    return range > estimate;
  }
  const double transitionLife = std::pow(ratio, exponent) / 2;
  const double rt = 2 * transitionLife;
  return range > s / e * std::pow(rt, b) + ef * std::pow(rt, c);
}

StrainLifeSolution Life(double cycles, bool clears = false) {
  StrainLifeSolution solution;
  solution.cycles = cycles;
  solution.clearsDamageSum = clears;
  return solution;
}

StrainLifeSolution Below(StrainLifeSolution solution, bool below) {
  solution.belowFatigueLimit = below;
  return solution;
}

StrainLifeSolution Solve(double strainRange, float meanStress, double stressRange,
                         std::int16_t model, const databases::StrainLifeMaterialData& material,
                         const StrainLifeConstants& constants, const StrainLifeRules& rules);

}  // namespace

StrainLifeConstants::StrainLifeConstants(const databases::StrainLifeMaterialData& material)
    : strengthCoefficient(material.strengthCoefficient),
      ductilityCoefficient(material.ductilityCoefficient),
      strengthExponent(material.strengthExponent),
      ductilityExponent(material.ductilityExponent),
      modulus(material.modulus),
      reversalsAtFatigueLimit(material.reversalsAtFatigueLimit),
      valid(true) {
  const double sf = material.strengthCoefficient;
  const double ef = material.ductilityCoefficient;
  const double b = material.strengthExponent;
  const double c = material.ductilityExponent;
  const double e = material.modulus;
  fatigueLimitPower = std::pow(material.reversalsAtFatigueLimit, b);
  // As the search takes them at N = 1.
  const double logReversals = std::log(2 * 1.0);
  elasticPowerAtOne = std::exp(b * logReversals);
  plasticPowerAtOne = std::exp(c * logReversals);
  const double swtTransitionLife = std::pow(sf / (e * ef), 1 / (c - b)) / 2;
  const double rt = 2 * swtTransitionLife;
  swtElasticPower = std::pow(rt, 2 * b);
  swtPlasticPower = std::pow(rt, b + c);
}

// True when the constants were worked out from these material values (never with a value that
// is not a number).
bool StrainLifeConstants::Of(const databases::StrainLifeMaterialData& material) const {
  return valid && strengthCoefficient == material.strengthCoefficient &&
         ductilityCoefficient == material.ductilityCoefficient &&
         strengthExponent == material.strengthExponent &&
         ductilityExponent == material.ductilityExponent && modulus == material.modulus &&
         reversalsAtFatigueLimit == material.reversalsAtFatigueLimit;
}

StrainLifeSolution SolveStrainLife(double strainRange, float meanStress, double stressRange,
                                   std::int16_t model,
                                   const databases::StrainLifeMaterialData& material,
                                   bool neglectFatigueLimit, bool lastCycleOfSequence) {
  StrainLifeRules rules;
  rules.neglectFatigueLimit = neglectFatigueLimit;
  rules.lastCycleOfSequence = lastCycleOfSequence;
  return SolveStrainLife(strainRange, meanStress, stressRange, model, material, rules);
}

StrainLifeSolution SolveStrainLife(double strainRange, float meanStress, double stressRange,
                                   std::int16_t model,
                                   const databases::StrainLifeMaterialData& material,
                                   const StrainLifeRules& rules) {
  return Solve(strainRange, meanStress, stressRange, model, material, StrainLifeConstants(material),
               rules);
}

StrainLifeSolution SolveStrainLife(double strainRange, float meanStress, double stressRange,
                                   std::int16_t model,
                                   const databases::StrainLifeMaterialData& material,
                                   const StrainLifeConstants& constants,
                                   const StrainLifeRules& rules) {
  if (!constants.Of(material)) {
    return Solve(strainRange, meanStress, stressRange, model, material,
                 StrainLifeConstants(material), rules);
  }
  return Solve(strainRange, meanStress, stressRange, model, material, constants, rules);
}

namespace {

// The solution with the constants of the material.
StrainLifeSolution Solve(double strainRange, float meanStress, double stressRange,
                         std::int16_t model, const databases::StrainLifeMaterialData& material,
                         const StrainLifeConstants& constants, const StrainLifeRules& rules) {
  const bool neglectFatigueLimit =
      rules.runOutOnlyAsLastCycle ? !rules.lastCycleOfSequence : rules.neglectFatigueLimit;
  const bool lastCycleOfSequence = rules.lastCycleOfSequence;
  const double sf = material.strengthCoefficient;
  const double ef = material.ductilityCoefficient;
  const double b = material.strengthExponent;
  const double c = material.ductilityExponent;
  const double e = material.modulus;
  const double range = std::fabs(strainRange);

  // Fatigue-strength cut-off; the strain-driven analysis caps the mean stress instead.
  float sigmaMax = static_cast<float>(meanStress + stressRange / 2);
  if (rules.strengthCutOff) {
    if (sigmaMax > material.strengthCoefficient) {
      StrainLifeSolution solution = Life(1, true);
      solution.strengthExceeded = true;
      return solution;
    }
  } else if (meanStress > material.strengthCoefficient) {
    meanStress = static_cast<float>(0.95 * material.strengthCoefficient);
  }

  // Fatigue-limit range, with the cycle's real mean stress.
  const double fatigueLimitRange = 2 * (sf - meanStress) / e * constants.fatigueLimitPower;
  const bool below = range <= fatigueLimitRange;

  // The mean stress each model works with.
  if (model != mean_stress_model::kMansonHalford &&
      model != mean_stress_model::kSmithWatsonTopper && model != mean_stress_model::kNone) {
    model = mean_stress_model::kMorrow;
  }
  double sigmaM = meanStress;
  if (model == mean_stress_model::kNone) sigmaM = 0;
  if (model == mean_stress_model::kSmithWatsonTopper) {
    sigmaMax = static_cast<float>(sigmaM + stressRange / 2);
    if (sigmaMax <= 0) return Below(Life(kRunOutLife), below);
  }

  // Run-out at the fatigue limit; as the last cycle it leaves no damage at all.
  if (below && !neglectFatigueLimit) return Below(Life(kRunOutLife, lastCycleOfSequence), true);
  if (range == 0) return Below(Life(kRunOutLife), below);  // nothing to solve for

  // sigma' = Sf' - sigma_m (Morrow, Manson-Halford, none).
  const double s = sf - sigmaM;
  if (model != mean_stress_model::kSmithWatsonTopper && !(s > 0)) {
    return Below(Life(1), below);  // a mean stress at Sf' leaves no strength for any cycle
  }
  const Curve curve(model, sf, ef, b, c, e, s, sigmaMax);

  // Transition life and strain; the elastic start estimate below the transition strain, the
  // plastic one above it (only the one taken is worked out). The range is compared with the
  // transition amplitude as they stand.
  bool plastic;
  if (model == mean_stress_model::kSmithWatsonTopper) {
    plastic = range > (sf * sf / e * constants.swtElasticPower +
                       sf * ef * constants.swtPlasticPower) / sigmaMax;
  } else if (model == mean_stress_model::kMansonHalford) {
    const double ratio = s / sf;
    const double transitionLife = std::pow(std::pow(ratio, -c / b) * s / (ef * e), 1 / (c - b)) / 2;
    const double rt = 2 * transitionLife;
    plastic = range > s / e * std::pow(rt, b) + ef * std::pow(ratio, c / b) * std::pow(rt, c);
  } else {
    plastic = RangeBeyondTransition(range, s, ef, b, c, e);
  }
  double start;
  if (model == mean_stress_model::kSmithWatsonTopper) {
    start = plastic ? 0.5 * std::pow(sigmaMax * range / (2 * ef * sf), 1 / (b + c))
                    : 0.5 * std::pow(sigmaMax * range * e / 2 / (sf * sf), 0.5 / b);
  } else if (model == mean_stress_model::kMansonHalford) {
    const double ratio = s / sf;
    start = plastic ? 0.5 * std::pow(std::pow(ratio, -c / b) * range / (2 * ef), 1 / c)
                    : 0.5 * std::pow(e * range / 2 / s, 1 / b);
  } else {
    start = plastic ? 0.5 * std::pow(range / (2 * ef), 1 / c)
                    : 0.5 * std::pow(e * range / 2 / s, 1 / b);
  }
  if (start < 1) return Below(Life(1), below);

  // A range above that of a single cycle cannot be reached by any N >= 1; the search would
  // hold N at 1 for ever.
  const double rangeAtOne = curve.RangeOf(constants.elasticPowerAtOne, constants.plasticPowerAtOne);
  if (static_cast<float>((rangeAtOne - range) / range) <= -kTolerance) {
    return Below(Life(1), below);
  }

  const auto solved = [&](double error) {
    return rules.runOutOnlyAsLastCycle ? std::fabs(error) < 0.001
                                       : std::fabs(static_cast<float>(error)) < kTolerance;
  };
  // The search below steps through N in the same order whatever it finds, so only its steps
  // near the root need the curve: below `low` the range of the curve lies above the range
  // sought by more than the tolerance (climb on), above `high` below it by more than the
  // tolerance (step back). The root is found once by Newton's method (Curve::Window); the
  // life is the one the search gives when it works out every step. A curve that does not fall
  // with N is searched step by step.
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  // The tolerance with room for the rounding of the curve and of the single-precision test.
  if (!rules.everyStep && !curve.Window(range, start, 1.0001 * kTolerance, low, high)) {
    low = -std::numeric_limits<double>::infinity();
    high = std::numeric_limits<double>::infinity();
  }

  // Climb in steps of 5 N0 until past the solution, step back once and go on with
  // a step ten times smaller.
  float step = 5.0f;
  double n = start;
  for (long steps = 0; steps < kMaxSearchSteps && std::isfinite(n); ++steps) {
    bool tooFew;  // the curve's range at n lies above the range sought: N is still too small
    if (n < low) {
      tooFew = true;
    } else if (n > high) {
      tooFew = false;
    } else {
      const double computed = curve.RangeAt(n);
      if (!std::isfinite(computed)) break;  // constants that are not numbers
      if (solved((computed - range) / range)) return Below(Life(n), below);
      tooFew = computed > range;
    }
    if (tooFew) {
      n += step * start;
    } else {
      n -= step * start;
      if (n < 1) n = 1;
      step /= 10;
      n += step * start;
    }
  }
  // Not solved: the last N tried, or 1 when the curve gave no number at all.
  StrainLifeSolution solution;
  solution.converged = false;
  solution.belowFatigueLimit = below;
  solution.cycles =
      std::isfinite(n) && std::isfinite(curve.RangeAt(n)) ? std::clamp(n, 1.0, kRunOutLife) : 1.0;
  return solution;
}

}  // namespace
}  // namespace tiven::engine
