#include "kavro/engine/fast_simulation.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "kavro/engine/end_of_growth.h"
#include "kavro/engine/growth_laws.h"
#include "kavro/engine/growth_rate.h"
#include "kavro/records/engine_records.h"

namespace kavro::engine {

namespace {

inline constexpr double kNoLength = 1e8;

// The equivalent SIF range X of the growth law at the governing point; +infinity when the
// Forman denominator is not positive (the crack is critical already).
double EquivalentRange(GrowthContext& g, const GrowthPointValues& p) {
  const CrackRecords& state = g.state;
  const WorkingGrowthConstants& k = state.constants;
  const double gamma1 = state.material.gamma;
  const GrowthLawEntry& law = GrowthLaw(state.problem.growthLaw);
  if (law.segmented) {
    const GrowthRateSegment segment =
        GetGrowthRateSegment(static_cast<float>(p.deltaK), state.problem, state.material, k);
    g.workingC = segment.c;
    g.workingN = segment.n;
    g.workingGamma = segment.gamma;
  }
  LawConstants constants;
  constants.exponent = k.n;
  constants.gamma1 = gamma1;
  constants.kc = k.kc;
  return EquivalentLawRange(law.form, p.deltaK, p.ktot, p.ratio, constants);
}

}  // namespace

double FastSimulationExponent(double n) {
  if (n == 2.0) return 2.01;
  if (n > 10.0) return 3.0;
  return n;
}

bool RunFastSimulation(GrowthContext& g) {
  CrackRecords& state = g.state;
  RunState& run = state.run;
  CrackGrowthResult& result = state.result;
  const CrackSizeInputs& crack = state.crack;
  const loading::SelectedLoading& loading = state.loading;

  // The initial crack, with its shape.
  const double ai = crack.initialCrack;
  const double a0c0 = crack.initialAspectRatio;
  double a = ai;
  double c = a0c0 > 0 ? ai / a0c0 : kNoLength;
  if (state.geometry.category == geometry::category::kEmbedded && a0c0 > 0) {
    a = std::sqrt(ai * ai / a0c0);
    c = a;
  }
  result.crackDepth = a;
  result.crackLength = c;
  result.aspectRatio = a0c0;

  // SIF of the loading's extremes at both points, with the mean-stress rule and correction.
  const CrackSif sif = EvaluateCrackSif(g, a);
  const bool neglectMean = state.problem.meanStress == option::kNeglect;
  const auto point = [&](double perUnitStress, double kres) {
    GrowthPointValues p;
    p.kmax = AppliedSif(state, loading.smax, perUnitStress);
    p.kmin = AppliedSif(state, loading.smin, perUnitStress);
    p.kres = kres;
    p.deltaK = p.kmax - p.kmin;
    if (p.kmin + p.kres < 0 && neglectMean) p.deltaK = p.kmax + p.kres;
    p.ktot = p.kmax + p.kres;
    return p;
  };
  GrowthPointValues A = point(sif.ka, sif.kaRes);
  GrowthPointValues B = point(sif.kb, sif.kbRes);
  const bool pointB = HasPointB(state.geometry);
  const bool loaded = A.ktot > 0 || (pointB && B.ktot > 0);
  CorrectForStressRatio(state, A, true);
  if (pointB) CorrectForStressRatio(state, B, sif.kbApplied != 0);
  const GrowthPointValues& governing = pointB && B.ktot > A.ktot ? B : A;

  // The closed form: the Paris and Erdogan (1963) law da/dN = C X^m with the geometry factor
  // of the initial crack, integrated from a to af.
  const double x = EquivalentRange(g, governing);
  const double m = FastSimulationExponent(g.workingN);
  const double fe = std::pow(x * x / (a / 1000.0), m / 2.0) * (m - 2.0) * g.workingC;
  double cycles = 0;
  double finalCrack = a;
  if (state.problem.finalLifeMode == 0) {
    cycles = std::trunc(
        2.0 *
        (std::pow(a / 1000.0, 1.0 - m / 2.0) - std::pow(crack.finalCrack / 1000.0, 1.0 - m / 2.0)) /
        fe);
  } else {
    const double base = 1.0 / std::pow(a / 1000.0, (m - 2.0) / 2.0) -
                        fe * static_cast<double>(state.problem.givenLife) / 2.0;
    finalCrack = base > 0 ? 1000.0 * std::pow(base, -2.0 / (m - 2.0))
                          : std::numeric_limits<double>::infinity();
  }

  simulation::McsState& mcs = state.mcs;
  if (mcs.sampleCounter == 0) {
    // The reference sample: keep its closed form, then integrate it in full. N0 is kept whole
    // (a double holds every whole number of cycles up to 2^53), so that a long reference life
    // scales the later samples as the closed form says; a reference that the loading does not
    // open has no finite N0 and is kept as the largest double (of its sign).
    constexpr double kLargest = std::numeric_limits<double>::max();
    mcs.fsaReferenceCycles = std::fmax(-kLargest, std::fmin(cycles, kLargest));
    mcs.fsaReferenceCrack = static_cast<float>(finalCrack);
    run.cycleCounter = 0;
    result.crackDepth = ai;
    return true;
  }

  // A later sample ends here, scaled from the reference sample.
  const bool finite = state.problem.finalLifeMode == 0 ? std::isfinite(cycles) : true;
  if (!loaded || !finite) run.outcome = 0;
  run.cycleCounter = 0;
  const bool unbounded = state.problem.finalLifeMode != 0 && !std::isfinite(finalCrack);
  if (unbounded) run.outcome = 0;
  FinishGrowth(state, g.hooks);
  if (state.problem.finalLifeMode != 0) {
    if (unbounded) {
      result.crackDepth = state.geometry.maxCrackSize;
    } else if (!loaded) {
      result.crackDepth = ai;  // the crack does not grow
    } else {
      result.crackDepth =
          static_cast<double>(mcs.referenceCrack) * finalCrack / mcs.fsaReferenceCrack;
    }
  } else if (run.outcome != 0) {
    // A reference closed form of no whole cycle counts as one cycle.
    const double n0 = mcs.fsaReferenceCycles > 0 ? mcs.fsaReferenceCycles : 1;
    result.life = static_cast<float>(static_cast<double>(mcs.referenceLife) * cycles / n0);
  }
  return false;
}

}  // namespace kavro::engine
