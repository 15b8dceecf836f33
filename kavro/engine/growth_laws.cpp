/*
 * Evaluates the growth laws forwards, as the increment over a number of cycles, and backwards, as
 * the cycles for a given growth, and reduces a load to one range for the fast simulation or the
 * threshold check. Each function switches over the law's form and works only from its arguments,
 * so the caller must first pick the working or segment constants. The Forman cases split at R = 0
 * in the same way throughout, and a change to one equation has to be carried into its inverse and
 * its equivalent range.
 */
#include "kavro/engine/growth_laws.h"

#include <cmath>
#include <limits>

#include "kavro/records/engine_records.h"

namespace kavro::engine {

namespace {
bool Probabilistic(const CrackRecords& state) {
  return state.problem.analysisKind == analysis_kind::kProbabilistic;
}
}  // namespace

bool NeglectToughness(const CrackRecords& state) {
  return Probabilistic(state) && state.mcs.neglectToughness != 0;
}

bool FastSimulation(const CrackRecords& state) {
  return Probabilistic(state) && state.mcs.fastSimulation != 0;
}

LawIncrement RatioLawIncrement(LawForm form, double deltaK, double kmax, double ratio,
                               double cycles, const LawConstants& k) {
  LawIncrement out;
  // C gives metres per cycle; the increment is in mm.
  const double perCycleToMm = cycles * 1000.0;
  switch (form) {
    case LawForm::kForman: {
      // Forman, Kearney and Engle 1967: da/dN = C dK^n / ((1 - R) Kc - dK); for R < 0 the
      // maximum SIF in place of the range.
      const double kc = k.kc;
      if (ratio >= 0) {
        // The negated test also stops a NaN range, which would otherwise reach the increment.
        if (!(deltaK > 0)) return out;
        // Since dK = (1 - R) Kmax, this reaches 0 when Kmax = Kc. With R = 0.5 and Kc = 60, dK =
        // 20 leaves 10, while dK = 30 leaves 0 and sets unstable.
        const double denominator = (1.0 - ratio) * kc - deltaK;
        if (!(denominator > 0)) {
          out.unstable = true;
          return out;
        }
        out.da = k.effectiveC * perCycleToMm * RangePower(deltaK, k.exponent) / denominator;
      } else {
        if (!(kmax > 0)) return out;
        const double denominator = kc - kmax;
        if (!(denominator > 0)) {
          out.unstable = true;
          return out;
        }
        out.da = k.effectiveC * perCycleToMm * RangePower(kmax, k.exponent) / denominator;
      }
      return out;
    }
    case LawForm::kWalker: {
      // Walker 1970: da/dN = C (dK / (1 - R)^(1 - gamma))^n.
      if (!(deltaK > 0) || !(ratio < 1.0)) return out;
      // The divisor is (1 - R)^(1 - gamma) already raised to n. With R = 0.5, gamma = 0.5 and n =
      // 4 it is 0.5^2 = 0.25, four times the rate at R = 0.
      out.da = k.effectiveC * perCycleToMm * RangePower(deltaK, k.exponent) /
               std::pow(1.0 - ratio, (1.0 - k.gamma1) * k.exponent);
      return out;
    }
    case LawForm::kTwoParameter: {
      // Noroozi, Glinka and Lambert 2005: the driving force dK^(1 - p) Kmax^p in a Paris form.
      if (!(deltaK > 0) || !(kmax > 0)) return out;
      const double drivingForce = std::pow(deltaK, 1.0 - k.gamma1) * std::pow(kmax, k.gamma1);
      // Takes c and n, which may be a segment's, not effectiveC and exponent as Forman and Walker
      // do.
      out.da = k.c * perCycleToMm * std::pow(drivingForce, k.n);
      return out;
    }
    case LawForm::kParis:  // Paris and custom: GrowthLawIncrement (growth_laws.h)
      if (!(deltaK > 0)) return out;
      out.da = k.c * perCycleToMm * RangePower(deltaK, k.n);
      return out;
  }
  return out;
}

// Nothing is checked here: the caller passes a positive range and maximum, and for Forman a load
// below the toughness. Growth is in metres, so the factor 1000 of the increment does not appear.
double CyclesForGrowth(LawForm form, double metres, double deltaK, double kmax, double ratio,
                       const LawConstants& k) {
  const double n = k.exponent;
  const double gamma1 = k.gamma1;
  switch (form) {
    case LawForm::kForman:
      if (ratio >= 0) {
        return metres * ((1.0 - ratio) * k.kc - deltaK) / k.effectiveC / std::pow(deltaK, n) +
               0.3;
      }
      return metres * (k.kc - kmax) / k.effectiveC / std::pow(kmax, n) + 0.3;
    case LawForm::kWalker:
      return std::pow(1.0 - ratio, (1.0 - gamma1) * n) * metres / k.effectiveC /
                 std::pow(deltaK, n) +
             0.3;
    case LawForm::kTwoParameter:
      return metres / k.c /
                 std::pow(std::pow(deltaK, 1.0 - gamma1) * std::pow(kmax, gamma1), k.n) +
             0.3;
    case LawForm::kParis:  // Paris and custom
      break;
  }
  // For 1e-5 m with C = 1e-11, n = 3 and dK = 10 the rate is 1e-8 m per cycle, giving 1000.3
  // cycles.
  return metres / k.c / std::pow(deltaK, k.n) + 0.3;
}

double EquivalentLawRange(LawForm form, double deltaK, double kmax, double ratio,
                          const LawConstants& k) {
  constexpr double kInfinite = std::numeric_limits<double>::infinity();
  const double gamma1 = k.gamma1;
  switch (form) {
    case LawForm::kForman: {
      const double n = k.exponent;
      if (ratio >= 0) {
        const double denominator = (1.0 - ratio) * k.kc - deltaK;
        // The root 1/n makes X^n equal dK^n over the denominator: dK = 20, a denominator of 10 and
        // n = 2 give X^2 = 400 / 10 = 40.
        return denominator > 0 ? deltaK / std::pow(denominator, 1.0 / n) : kInfinite;
      }
      const double denominator = k.kc - kmax;
      return denominator > 0 ? kmax / std::pow(denominator, 1.0 / n) : kInfinite;
    }
    case LawForm::kWalker:
      // Equals dK / (1 - R)^(1 - gamma) because dK = (1 - R) Kmax.
      return std::pow(1.0 - ratio, gamma1) * kmax;
    case LawForm::kTwoParameter:
      return std::pow(deltaK, 1.0 - gamma1) * std::pow(kmax, gamma1);
    case LawForm::kParis:  // Paris and custom
      break;
  }
  return deltaK;
}

double ThresholdLawRange(LawForm form, double deltaK, double kmax, double ratio, double beta,
                         double gamma) {
  switch (form) {
    case LawForm::kTwoParameter:
      // The driving force of the two-parameter growth law, dK^(1-p) Kmax^p; without a positive
      // range and maximum there is none.
      if (!(deltaK > 0) || !(kmax > 0)) return 0.0;
      return std::pow(deltaK, 1.0 - gamma) * std::pow(kmax, gamma);
    case LawForm::kWalker:
      return deltaK / std::pow(1.0 - ratio, 1.0 - gamma);
    case LawForm::kParis:
    case LawForm::kForman:
      break;
  }
  // Forman shares the Paris range; StressRatioCorrection gives 1 for it, so a beta from there
  // leaves its dK unchanged. For Paris at R = 0 with mean stress accounted, beta is 1 / 1.5 and dK
  // = 6 counts as 4.
  return beta * deltaK;
}

}  // namespace kavro::engine
