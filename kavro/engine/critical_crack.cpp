#include "kavro/engine/critical_crack.h"

#include <algorithm>
#include <cmath>

#include "kavro/engine/calc_k.h"
#include "kavro/engine/growth_laws.h"
#include "kavro/engine/point_table_sif.h"
#include "kavro/records/engine_records.h"
#include "common/numeric/swap_values.h"

namespace kavro::engine {

using common::numeric::SwapValues;
namespace {

// The SIF values of one crack-front point at one crack of the walk.
struct PointSif {
  double kmax = 0;
  double kmin = 0;
  double deltaK = 0;
  double ratio = 0;  // kept from the crack before when this crack gives none
  double beta = 1;   // mean-stress correction of the range
};

// R of a point: Kmin / Kmax for a rising cycle, Kmax / Kmin for a falling one with Kmin > 0;
// otherwise the value of the crack before stands.
void UpdateRatio(PointSif& p) {
  if (p.kmax > 0 && p.kmax > p.kmin) {
    p.ratio = p.kmin / p.kmax;
  } else if (p.kmin > 0 && p.kmin > p.kmax) {
    p.ratio = p.kmax / p.kmin;
  }
}

double Beta(double ratio, std::int16_t meanStress) {
  return ratio < 0.5 && meanStress == option::kAccount ? 1.0 / (1.5 - ratio) : 1.0;
}

// The effective range of the chosen point by the growth law; gamma is the material's gamma/p:
// the two-parameter force dK^(1-p) Kmax^p (Noroozi, Glinka and Lambert 2005), the Walker range
// dK / (1 - R)^(1 - gamma) (Walker 1970), else the range with the mean-stress factor.
double EffectiveRange(std::int16_t law, const PointSif& p, double gamma) {
  switch (law) {
    case growth_law::kTwoParameter:
      // The driving force of the two-parameter growth law, dK^(1-p) Kmax^p; without a positive
      // range and maximum there is none.
      if (!(p.deltaK > 0) || !(p.kmax > 0)) return 0.0;
      return std::pow(p.deltaK, 1.0 - gamma) * std::pow(p.kmax, gamma);
    case growth_law::kWalker:
      return p.deltaK / std::pow(1.0 - p.ratio, 1.0 - gamma);
    default:
      return p.beta * p.deltaK;
  }
}

}  // namespace

void FindCriticalCrackSize(State& state, const SifLibrary& library) {
  const ProblemDefinition& problem = state.problem;
  const geometry::ComponentGeometry& geo = state.geometry;
  const crackload::PointTable& tables = state.tables;
  const material::FcgMaterialData& material = state.material;
  const WorkingGrowthConstants& constants = state.constants;
  loading::SelectedLoading& loading = state.loading;
  RunState& run = state.run;
  CrackGrowthResult& result = state.result;
  IntegratorState& integrator = run.integrator;

  const bool critical = problem.target == target::kCriticalCrack;
  const double amin = geo.minCrackSize;
  const double amax = geo.maxCrackSize;
  const float kc = constants.kc;
  const float kth = constants.effectiveKth;
  const bool kq = problem.kqOption == 1;
  const bool neglectMean = problem.meanStress == option::kNeglect;
  const bool pointB = HasPointB(geo);
  const double u = geo.sifFactor;
  const double k = state.mcs.scaleFactorInUse;

  // Set-up.
  const double fs =
      problem.target > target::kTolerableCrack && (geo.category == geometry::category::kPlate ||
                                                   geo.category == geometry::category::kCylinder)
          ? 1.0
          : static_cast<double>(loading.loadingToStressFactor);
  double step = geo.category == geometry::category::kEmbedded ? (100.0 - amin) / 100.0
                                                              : (amax - amin) / 100.0;
  bool bracket = false;
  bool refined = false;
  run.criticalRelation = "=";
  run.criticalMark = critical ? " (BF)" : "";
  double a = amin;
  double found = a;

  if (critical && !(kc > 0.0f)) {
    // Without a toughness every crack is critical.
    result.crackDepth = a;
    result.aspectRatio = state.crack.initialAspectRatio;
    result.criticalCrackSize = amin;
    run.criticalRelation = "<";
    run.criticalMark = " (AL)";
    return;
  }

  PointSif A;
  PointSif B;
  for (int count = 0;; ++count) {
    if (count >= kMaxCriticalSearchSteps) {
      found = a;
      break;
    }
    // Step 4: shape and table factors.
    result.crackDepth = a;
    result.aspectRatio = state.crack.initialAspectRatio;
    const double rsf =
        tables.residualStressMode == crackload::mode::kAbsolute ? 1.0 : tables.residualSref;
    const double clf =
        tables.crackLoadingStressMode == crackload::mode::kRelative ? 1.0 : tables.crackLoadingSref;

    // Step 5: the SIF per unit stress with the load unit and the KQ factor.
    double kaResidual = 0, kaApplied = 0, kbResidual = 0, kbApplied = 0, fa = 0, fb = 0;
    CalcK(state, library, a, kaResidual, kaApplied, kbResidual, kbApplied, fa, fb);
    const double fq = kq && a > 0 ? 1.0 + 0.5 * std::sqrt(material.kqLength / a) : 1.0;
    kaApplied *= u * fq;
    kbApplied *= fq;
    // The loading is taken as compressive (its extremes exchanged, so that the larger
    // compression gives the maximum SIF) only where it closes every front point: the deepest
    // point's SIF is negative and a second point's is not positive. A surface crack in bending
    // whose deepest point closes while its surface point still opens keeps its loading, so the
    // surface point goes on with its own positive range.
    const bool everyPointClosed = kaApplied < 0 && (!pointB || kbApplied <= 0);
    if (everyPointClosed && loading.smin < loading.smax) SwapValues(loading.smax, loading.smin);

    // Step 6: the scaled stresses.
    const double smaxK = k * fs * loading.smax;
    const double sminK = k * fs * loading.smin;
    integrator.cycleMax = static_cast<float>(smaxK);
    integrator.cycleMin = static_cast<float>(sminK);

    // Step 7 and 8: point A.
    const double krA = rsf * kaResidual * fq;
    A.kmax = smaxK * kaApplied / clf + krA;
    A.kmin = sminK * kaApplied / clf + krA;
    if (neglectMean && A.kmin < 0) A.kmin = 0;
    A.deltaK = std::fabs(A.kmax - A.kmin);
    UpdateRatio(A);
    A.beta = Beta(A.ratio, problem.meanStress);
    if (kq) {
      double m = A.kmin + krA;
      if (m < 0) {
        SifFromCrackTipStress(state, 0.0f, 10.0f, static_cast<float>(sminK / clf),
                              static_cast<float>(rsf), m);
      }
      A.deltaK = A.kmax + krA - m;
    }

    // Step 9: point B.
    B.kmax = 0;
    B.deltaK = 0;
    if (pointB) {
      const double krB = fq * rsf * kbResidual;
      B.kmax = u * smaxK * kbApplied / clf + krB;
      B.kmin = sminK * kbApplied / clf + krB;
      if (neglectMean && B.kmin < 0) B.kmin = 0;
      B.deltaK = B.kmax - B.kmin;
      UpdateRatio(B);
      B.beta = Beta(B.ratio, problem.meanStress);
      if (kq) {
        double m = B.kmin + krB;
        if (m < 0) {
          SifFromCrackTipStress(state, 0.0f, 10.0f, static_cast<float>(sminK / clf),
                                static_cast<float>(rsf), m);
        }
        B.deltaK = B.kmax + krB - m;
      }
    }

    if (critical) {
      // Steps 10 to 16.
      const float kmax = static_cast<float>(A.kmax >= B.kmax ? A.kmax : B.kmax);
      if (kmax >= kc && a == amin) {
        run.criticalRelation = "<";
        run.criticalMark = " (AL)";
        found = a;
        break;
      }
      if (kmax < kc && bracket) {
        found = a;
        break;
      }
      if (a >= amax) {
        found = a;
        break;
      }
      if ((kc - kmax) / kc < 0.1f && !refined) {
        step /= 10.0;
        refined = true;
      }
      if (kmax >= kc && !bracket) {
        step = -step / 50.0;
        bracket = true;
      }
      a += step;
      if (a > amax) {
        a = amax;
        run.criticalRelation = ">";
        run.criticalMark = " (AL)";
      }
      continue;
    }

    // Tolerable crack, steps 10 to 17.
    if (problem.growthLaw >= growth_law::kForman &&
        problem.growthLaw <= growth_law::kTwoParameter) {
      A.beta = 1.0;
      B.beta = 1.0;
    }
    const bool useA = B.kmax <= 0 || (B.beta * B.deltaK < A.beta * A.deltaK && A.kmax > 0);
    const PointSif& p = useA ? A : B;
    const float effective =
        static_cast<float>(EffectiveRange(problem.growthLaw, p, material.gamma));
    if (kth == 0.0f) {
      found = 0.0;
      break;
    }
    if (effective < kth && a >= amax) {
      run.criticalRelation = ">";
      run.criticalMark = " (AL)";
      found = amax;
      break;
    }
    if (effective > kth && a == amin) {
      run.criticalRelation = "<";
      run.criticalMark = " (AL)";
      found = a;
      break;
    }
    if (effective >= kth && p.kmax > 0 && std::fabs(effective - kth) / kth < 0.01f) {
      found = a;
      break;
    }
    if (effective >= kth && p.kmax >= 0) {
      if (effective == kth) {
        step = -step / 10.0;
      } else if (!bracket) {
        bracket = true;
        step = -step / 10.0;
      }
    } else if (bracket) {
      bracket = false;
      step = -step / 10.0;
    }
    // The walk never goes past the largest crack, where the test above ends it.
    a = std::min(a + step, amax);
  }

  // Steps 18 and 19.
  if (critical && found >= amax) {
    found = amax;
    run.criticalRelation = ">";
    run.criticalMark = " (AL)";
  }
  if (!critical && found < amin) {
    found = amin;
    run.criticalRelation = "<";
    run.criticalMark = " (AL)";
  }
  result.criticalCrackSize = found;
}

void FindCriticalCrackSize(State& state) { FindCriticalCrackSize(state, DefaultSifLibrary()); }

}  // namespace kavro::engine
