#include "tiven/engine/strain_life.h"

#include <algorithm>
#include <cmath>

#include "tiven/engine/records.h"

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
  // plastic one above it (only the one taken is worked out).
  double transitionStrain;
  if (model == mean_stress_model::kSmithWatsonTopper) {
    transitionStrain =
        (sf * sf / e * constants.swtElasticPower + sf * ef * constants.swtPlasticPower) / sigmaMax;
  } else if (model == mean_stress_model::kMansonHalford) {
    const double ratio = s / sf;
    const double transitionLife = std::pow(std::pow(ratio, -c / b) * s / (ef * e), 1 / (c - b)) / 2;
    const double rt = 2 * transitionLife;
    transitionStrain = s / e * std::pow(rt, b) + ef * std::pow(ratio, c / b) * std::pow(rt, c);
  } else {
    const double transitionLife = std::pow(s / (ef * e), 1 / (c - b)) / 2;
    const double rt = 2 * transitionLife;
    transitionStrain = s / e * std::pow(rt, b) + ef * std::pow(rt, c);
  }
  // The range is compared with the transition amplitude as they stand.
  const bool plastic = range > transitionStrain;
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

  // Climb in steps of 5 N0 until past the solution, step back once and go on with
  // a step ten times smaller.
  float step = 5.0f;
  double n = start;
  for (long steps = 0; steps < kMaxSearchSteps && std::isfinite(n); ++steps) {
    const double computed = curve.RangeAt(n);
    if (!std::isfinite(computed)) break;  // constants that are not numbers
    const double error = (computed - range) / range;
    if (rules.runOutOnlyAsLastCycle ? std::fabs(error) < 0.001
                                    : std::fabs(static_cast<float>(error)) < kTolerance) {
      return Below(Life(n), below);
    }
    if (computed > range) {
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
