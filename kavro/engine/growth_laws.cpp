#include "kavro/engine/growth_laws.h"

#include <cmath>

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

LawIncrement RatioLawIncrement(std::int16_t law, double deltaK, double kmax, double ratio,
                               double cycles, const LawConstants& k) {
  LawIncrement out;
  const double perCycleToMm = cycles * 1000.0;
  switch (law) {
    case growth_law::kForman: {
      // Forman, Kearney and Engle 1967: da/dN = C dK^n / ((1 - R) Kc - dK); for R < 0 the
      // maximum SIF in place of the range.
      const double kc = k.kc;
      if (ratio >= 0) {
        if (!(deltaK > 0)) return out;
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
    case growth_law::kWalker: {
      // Walker 1970: da/dN = C (dK / (1 - R)^(1 - gamma))^n.
      if (!(deltaK > 0) || !(ratio < 1.0)) return out;
      out.da = k.effectiveC * perCycleToMm * RangePower(deltaK, k.exponent) /
               std::pow(1.0 - ratio, (1.0 - k.gamma1) * k.exponent);
      return out;
    }
    case growth_law::kTwoParameter: {
      // Noroozi, Glinka and Lambert 2005: the driving force dK^(1 - p) Kmax^p in a Paris form.
      if (!(deltaK > 0) || !(kmax > 0)) return out;
      const double drivingForce = std::pow(deltaK, 1.0 - k.gamma1) * std::pow(kmax, k.gamma1);
      out.da = k.c * perCycleToMm * std::pow(drivingForce, k.n);
      return out;
    }
    default:  // Paris and custom: GrowthLawIncrement (growth_laws.h)
      return GrowthLawIncrement(law, deltaK, kmax, ratio, cycles, k);
  }
}

}  // namespace kavro::engine
