#include "kavro/engine/equivalent_stress.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "kavro/engine/growth_law_table.h"
#include "kavro/engine/rainflow.h"
#include "common/numeric/swap_values.h"

namespace kavro::engine {

using common::numeric::SwapValues;

namespace {

struct Extremes {
  float smin;
  float smax;
};

// Minimum and maximum of a range r about the second loading value, with the range convention
// o of the loading (1: the value is the minimum, 2: the mean); exchanged for a negative SIF.
Extremes RangeExtremes(float r, const loading::SelectedLoading& loading, float sifSign) {
  const auto o = static_cast<float>(loading.rangeMode);
  Extremes x{};
  if (loading.range > 0) {
    x.smin = r / o * (1.0f - o) + loading.mean;
    x.smax = r / o + loading.mean;
  } else {
    x.smin = r / o + loading.mean;
    x.smax = r / o * (1.0f - o) + loading.mean;
  }
  if (sifSign < 0) SwapValues(x.smin, x.smax);
  return x;
}

// The range of a cycle that counts: in full, or with the mean stress "Neglect" only the part
// beyond zero in the loading direction when the cycle crosses zero.
float EffectiveRange(float r, Extremes x, std::int16_t meanStress, float sifSign) {
  if (meanStress == option::kNeglect && x.smin * sifSign < 0) {
    // A level wholly against the loading direction adds no growth (as a counted cycle of a
    // history does), rather than a negative term that would shrink the others.
    if (x.smax * sifSign <= 0) return 0.0f;
    return x.smax;
  }
  return r;
}

// e^m. A negative e (a range counted in the direction of a negative SIF) to a fractional power
// has no real value; it is taken as -|e|^m, which keeps every term of the sum on the side of the
// sign, as a whole-number m does for an odd m.
double Power(double e, double m) {
  if (e >= 0 || m == std::floor(m)) return std::pow(e, m);
  return -std::pow(-e, m);
}

// Sums over the cycles of a block: sum N e^m, and for m = 0 the logarithms and the weights of
// the geometric mean.
struct Sums {
  double power = 0;
  double logarithm = 0;
  double weight = 0;
  void Add(double cycles, double e, double m) {
    if (m != 0) {
      power += cycles * Power(e, m);
    } else {
      logarithm += cycles * std::log(std::fabs(e));
      weight += cycles;
    }
  }
};

}  // namespace

EquivalentStress ComputeEquivalentStress(const ProblemDefinition& problem,
                                         const loading::SelectedLoading& loading,
                                         common::loadingdb::StressHistory& history, RunState& run,
                                         WorkingGrowthConstants& constants, float sifSign) {
  const float s = sifSign;
  const std::int16_t meanStress = problem.meanStress;

  if (problem.loadingKind == loading_kind::kConstant) {
    const Extremes x = RangeExtremes(loading.range, loading, s);
    const float range = meanStress == option::kNeglect
                            ? EffectiveRange(loading.range, x, meanStress, s)
                            : loading.range;
    run.cyclesPerBlock = loading.blockCycles;
    constants.equivalentKth = constants.effectiveKth;
    return {range, x.smin, x.smax};  // not multiplied by the sign
  }

  const double fixedExponent = GrowthLaw(problem.growthLaw).equivalentExponent;
  const double m = fixedExponent != 0.0 ? fixedExponent : static_cast<double>(constants.n);
  Sums sums;
  Extremes x{loading.smin, loading.smax};

  if (problem.loadingKind == loading_kind::kSpectrum) {
    const int levels = std::clamp<int>(loading.levelsInUse, 0, loading::kMaxLevels);
    if (history.cycleRange.size() < static_cast<std::size_t>(levels) + 1) {
      history.cycleRange.resize(static_cast<std::size_t>(levels) + 1, 0.0f);
    }
    for (int i = levels; i >= 1; --i) {
      const float r = loading.range * loading.levelValue[i] / loading.levelValue[1];
      history.cycleRange[i] = r;
      x = RangeExtremes(r, loading, s);  // ends holding the extremes of level 1
      sums.Add(loading.levelCycles[i], EffectiveRange(r, x, meanStress, s), m);
    }
  } else {
    // The cycles of a simulation's shared expansion were counted once for the run.
    const ExpandedLoading* shared = run.expansion.get();
    const common::loadingdb::StressHistory* tables = &history;
    if (shared != nullptr && shared->counted) {
      run.cyclesPerBlock = shared->countedCycles;
      tables = &shared->count;
    } else {
      CountRainflowCycles(problem, loading, history, run);
    }
    for (std::int32_t j = 1; j <= run.cyclesPerBlock; ++j) {
      const float range = tables->cycleRange[j];
      const float mean = tables->cycleMean[j];
      float e = s * range;
      if (meanStress == option::kNeglect) {
        if (range / 2 > std::fabs(mean)) {
          e = s * range / 2 + mean;  // crosses zero: the part beyond it
        } else if (s * mean < 0) {
          e = 0;  // wholly against the loading direction
        }
      }
      sums.Add(1.0, e, m);
    }
  }

  if (x.smax < x.smin) SwapValues(x.smin, x.smax);
  if (s < 0) SwapValues(x.smin, x.smax);

  // delta S_eq = (sum N_i e_i^m / cycles per block)^(1/m), the root-mean-m range of Paris-law
  // growth without interaction (Barsom 1976, to the exponent m).
  double equivalent = 0;
  if (run.cyclesPerBlock > 0) {
    if (m != 0) {
      equivalent = std::pow(std::fabs(sums.power / run.cyclesPerBlock), 1.0 / m);
    } else if (sums.weight > 0) {
      equivalent = std::exp(sums.logarithm / sums.weight);
    }
  }
  const auto range = static_cast<float>(equivalent);
  // Scaled by the size of the equivalent extremes' span, whichever way round the sign put them.
  const float span = std::fabs(x.smax - x.smin);
  constants.equivalentKth =
      span > 0 ? constants.effectiveKth * range / span : constants.effectiveKth;
  return {range * s, x.smin, x.smax};
}

}  // namespace kavro::engine
