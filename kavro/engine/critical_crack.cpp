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

// The effective range of the chosen point by the growth law (ThresholdLawRange, growth_laws.h);
// gamma is the material's gamma/p.
double EffectiveRange(std::int16_t law, const PointSif& p, double gamma) {
  return ThresholdLawRange(GrowthLaw(law).form, p.deltaK, p.kmax, p.ratio, p.beta, gamma);
}

// What stays fixed over the walk: the load unit factor u, the scaling factor k, the stress
// factor fs and the options.
struct SifWalkSettings {
  double u = 1, k = 1, fs = 1;
  bool kq = false, neglectMean = false, pointB = false;
};

// The SIF values of both front points at crack `a`: shape and table factors, the SIF per unit
// stress with the load unit and the KQ factor, the scaled stresses (kept as the cycle's
// extremes), then points A and B. A loading that closes every point is taken as compressive.
void SifAtCrack(CrackRecords& state, const SifLibrary& library, const SifWalkSettings& w, double a,
                PointSif& A, PointSif& B) {
  const ProblemDefinition& problem = state.problem;
  const crackload::PointTable& tables = state.tables;
  const material::FcgMaterialData& material = state.material;
  loading::SelectedLoading& loading = state.loading;
  IntegratorState& integrator = state.run.integrator;
  CrackGrowthResult& result = state.result;
  const bool kq = w.kq, neglectMean = w.neglectMean, pointB = w.pointB;
  const double u = w.u, k = w.k, fs = w.fs;

  // Shape and table factors.
  result.crackDepth = a;
  result.aspectRatio = state.crack.initialAspectRatio;
  const double rsf =
      tables.residualStressMode == crackload::mode::kAbsolute ? 1.0 : tables.residualSref;
  const double clf =
      tables.crackLoadingStressMode == crackload::mode::kRelative ? 1.0 : tables.crackLoadingSref;

  // The SIF per unit stress with the load unit and the KQ factor, at both points alike (the
  // load unit scales the loading's stresses, so the minimum SIF of a point takes it as its
  // maximum does).
  double kaResidual = 0, kaApplied = 0, kbResidual = 0, kbApplied = 0, fa = 0, fb = 0;
  CalcK(state, library, a, kaResidual, kaApplied, kbResidual, kbApplied, fa, fb);
  const double fq = kq && a > 0 ? 1.0 + 0.5 * std::sqrt(material.kqLength / a) : 1.0;
  kaApplied *= u * fq;
  kbApplied *= u * fq;
  // The loading is taken as compressive (its extremes exchanged, so that the larger
  // compression gives the maximum SIF) only where it closes every front point: the deepest
  // point's SIF is negative and a second point's is not positive. A surface crack in bending
  // whose deepest point closes while its surface point still opens keeps its loading, so the
  // surface point goes on with its own positive range.
  const bool everyPointClosed = kaApplied < 0 && (!pointB || kbApplied <= 0);
  if (everyPointClosed && loading.smin < loading.smax) SwapValues(loading.smax, loading.smin);

  // The scaled stresses.
  const double smaxK = k * fs * loading.smax;
  const double sminK = k * fs * loading.smin;
  integrator.cycleMax = static_cast<float>(smaxK);
  integrator.cycleMin = static_cast<float>(sminK);

  // Point A.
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

  // Point B.
  B.kmax = 0;
  B.deltaK = 0;
  if (pointB) {
    const double krB = fq * rsf * kbResidual;
    B.kmax = smaxK * kbApplied / clf + krB;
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
}

// Where the walk stands: the crack, its step, whether Kc or Kth has been passed (bracket) and
// the step refined near it; the crack found when the walk ends.
struct CrackWalk {
  double a = 0;
  double step = 0;
  bool bracket = false;
  bool refined = false;
  double found = 0;
};

// The relations are assigned as characters throughout: GCC 12 at -O3 reports a one-character
// string literal assigned to a std::string as an overlapping memcpy (-Wrestrict, GCC bug
// 105329).

// One step of the critical-crack walk: up from the smallest crack until Kc is reached, a tenth
// of the step within 10 % of Kc, then back at a fiftieth of it to the first crack below Kc.
// True when the walk ends (with the crack in `walk.found`).
bool StepCriticalWalk(CrackWalk& walk, RunState& run, const PointSif& A, const PointSif& B,
                      float kc, double amin, double amax) {
  const float kmax = static_cast<float>(A.kmax >= B.kmax ? A.kmax : B.kmax);
  const double a = walk.a;
  if (kmax >= kc && a == amin) {
    run.criticalRelation = '<';
    run.criticalMark = " (AL)";
    walk.found = a;
    return true;
  }
  if (kmax < kc && walk.bracket) {
    walk.found = a;
    return true;
  }
  if (a >= amax) {
    walk.found = a;
    return true;
  }
  if ((kc - kmax) / kc < 0.1f && !walk.refined) {
    walk.step /= 10.0;
    walk.refined = true;
  }
  if (kmax >= kc && !walk.bracket) {
    walk.step = -walk.step / 50.0;
    walk.bracket = true;
  }
  walk.a += walk.step;
  if (walk.a > amax) {
    walk.a = amax;
    run.criticalRelation = '>';
    run.criticalMark = " (AL)";
  }
  return false;
}

// One step of the tolerable-crack walk: the effective range of the point that governs against
// Kth, reversing at a tenth of the step each time Kth is crossed, until within 1 % of it.
// True when the walk ends (with the crack in `walk.found`).
bool StepTolerableWalk(CrackWalk& walk, RunState& run, std::int16_t growthLaw, double gamma,
                       PointSif& A, PointSif& B, float kth, double amin, double amax) {
  if (GrowthLaw(growthLaw).carriesRatio) {
    A.beta = 1.0;
    B.beta = 1.0;
  }
  const bool useA = B.kmax <= 0 || (B.beta * B.deltaK < A.beta * A.deltaK && A.kmax > 0);
  const PointSif& p = useA ? A : B;
  const float effective = static_cast<float>(EffectiveRange(growthLaw, p, gamma));
  const double a = walk.a;
  if (kth == 0.0f) {
    walk.found = 0.0;
    return true;
  }
  if (effective < kth && a >= amax) {
    run.criticalRelation = '>';
    run.criticalMark = " (AL)";
    walk.found = amax;
    return true;
  }
  if (effective > kth && a == amin) {
    run.criticalRelation = '<';
    run.criticalMark = " (AL)";
    walk.found = a;
    return true;
  }
  if (effective >= kth && p.kmax > 0 && std::fabs(effective - kth) / kth < 0.01f) {
    walk.found = a;
    return true;
  }
  if (effective >= kth && p.kmax >= 0) {
    if (effective == kth) {
      walk.step = -walk.step / 10.0;
    } else if (!walk.bracket) {
      walk.bracket = true;
      walk.step = -walk.step / 10.0;
    }
  } else if (walk.bracket) {
    walk.bracket = false;
    walk.step = -walk.step / 10.0;
  }
  // The walk never goes past the largest crack, where the test above ends it.
  walk.a = std::min(walk.a + walk.step, amax);
  return false;
}

}  // namespace

void FindCriticalCrackSize(CrackRecords& state, const SifLibrary& library) {
  const ProblemDefinition& problem = state.problem;
  const geometry::ComponentGeometry& geo = state.geometry;
  const material::FcgMaterialData& material = state.material;
  const WorkingGrowthConstants& constants = state.constants;
  const loading::SelectedLoading& loading = state.loading;
  RunState& run = state.run;
  CrackGrowthResult& result = state.result;

  const bool critical = problem.target == target::kCriticalCrack;
  const double amin = geo.minCrackSize;
  const double amax = geo.maxCrackSize;
  const float kc = constants.kc;
  const float kth = constants.effectiveKth;
  SifWalkSettings w;
  w.kq = problem.kqOption == 1;
  w.neglectMean = problem.meanStress == option::kNeglect;
  w.pointB = HasPointB(geo);
  w.u = geo.sifFactor;
  w.k = state.mcs.scaleFactorInUse;

  // Set-up.
  w.fs = problem.target > target::kTolerableCrack && (geo.category == geometry::category::kPlate ||
                                                      geo.category == geometry::category::kCylinder)
             ? 1.0
             : static_cast<double>(loading.loadingToStressFactor);
  CrackWalk walk;
  walk.step = geo.category == geometry::category::kEmbedded ? (100.0 - amin) / 100.0
                                                            : (amax - amin) / 100.0;
  run.criticalRelation = '=';
  run.criticalMark = critical ? " (BF)" : "";
  walk.a = amin;
  walk.found = walk.a;

  if (critical && !(kc > 0.0f)) {
    // Without a toughness every crack is critical.
    result.crackDepth = walk.a;
    result.aspectRatio = state.crack.initialAspectRatio;
    result.criticalCrackSize = amin;
    run.criticalRelation = '<';
    run.criticalMark = " (AL)";
    return;
  }

  PointSif A;
  PointSif B;
  for (int count = 0;; ++count) {
    if (count >= kMaxCriticalSearchSteps) {
      walk.found = walk.a;
      break;
    }
    SifAtCrack(state, library, w, walk.a, A, B);
    const bool ended =
        critical ? StepCriticalWalk(walk, run, A, B, kc, amin, amax)
                 : StepTolerableWalk(walk, run, problem.growthLaw, material.gamma, A, B, kth,
                                     amin, amax);
    if (ended) break;
  }

  // The crack found, held within the smallest and the largest crack.
  double found = walk.found;
  if (critical && found >= amax) {
    found = amax;
    run.criticalRelation = '>';
    run.criticalMark = " (AL)";
  }
  if (!critical && found < amin) {
    found = amin;
    run.criticalRelation = '<';
    run.criticalMark = " (AL)";
  }
  result.criticalCrackSize = found;
}

void FindCriticalCrackSize(CrackRecords& state) {
  FindCriticalCrackSize(state, DefaultSifLibrary());
}

}  // namespace kavro::engine
