/*
 * Converts between a reliability R and the result value Q, from the sorted results without a fit
 * and from the fitted distribution otherwise. One routine serves life and crack results; it reads
 * McsState and writes its answer back there. With a fit, the histogram must be built first,
 * because that step sets A, B and F.
 */
#include "kavro/simulation/tail_readouts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "common/stats/area_walk.h"
#include "common/stats/distributions.h"
#include "kavro/simulation/mcs_distributions.h"
#include "platform/runtime/rounding.h"

namespace kavro::simulation {

namespace {

// The members are filled by position: F and P0 are both fractions, so swapping them would go
// unnoticed.
common::stats::FittedTail FittedTailOf(const McsState& mcs, double integral) {
  return {mcs.fitType, mcs.fitA, mcs.fitB, integral, mcs.failureFraction, mcs.zeroFraction};
}

void ComputeTailReadout(McsState& mcs) {
  if (mcs.targetQuantile == 0.0f) mcs.readoutMode = 0;
  const std::int32_t n = mcs.sampleCounter;
  const std::vector<float>& e = mcs.results;
  const std::int32_t available = e.empty() ? 0 : static_cast<std::int32_t>(e.size() - 1);
  const double r = mcs.reliability;
  const double p0 = mcs.zeroFraction;
  const double f = mcs.failureFraction;

  if (mcs.fitType != fit::kLogNormal && mcs.fitType != fit::kWeibull) {
    // From the sorted results alone.
    if (n < 1 || available < 1) return;
    const std::int32_t count = std::min(n, available);
    if (mcs.readoutMode == 0) {
      auto k = static_cast<std::int32_t>(platform::runtime::RoundHalfEven((1.0 - r) * n));
      // R = 0.9999 with n = 1000 rounds to k = 0; the clamp lifts it to 1, since results start at
      // entry 1.
      k = std::clamp(k, 1, count);
      mcs.targetQuantile = e[static_cast<std::size_t>(k)];
      return;
    }
    const float q = mcs.targetQuantile;
    if (q > mcs.largestFinite) {
      mcs.reliability = 0.0;
    } else if (q < mcs.smallestPositive) {
      mcs.reliability = 1.0 - p0;
    } else {
      const std::int32_t mref = mcs.failureCount;
      for (std::int32_t k = 1; k <= std::min(mref, count); ++k) {
        if (e[static_cast<std::size_t>(k)] >= q) {
          // The results ascend, so k - 1 of them lie below Q: k = 11 with n = 1000 gives R = 0.99.
          mcs.reliability = k - 1 > mref ? 1.0 - static_cast<double>(mref) / n
                                         : 1.0 - static_cast<double>(k - 1) / n;
          break;
        }
      }
    }
    return;
  }

  const double tref = mcs.histogramMax;
  const double integral = FittedDensityIntegral(mcs);
  if (!(integral > 0.0) || !(tref > 0.0)) return;

  if (mcs.readoutMode == 0) {
    const double pf = 1.0 - r;
    if (pf / f <= p0) {
      mcs.targetQuantile = 0.0f;
      return;
    }
    if (mcs.fitType == fit::kLogNormal) {
      mcs.targetQuantile = static_cast<float>(common::stats::ValueAtFailureProbability(
          FittedTailOf(mcs, integral), pf, tref));
      return;
    }
    // Weibull: F(x) = 1 - exp(-(x / A)^B) solved for x.
    double share = 1.0 - integral * (pf - p0) / f;
    // No x has a negative survival share; exp(-6) limits x to A * 6^(1/B), about 2.45 A for B = 2.
    if (share < 0.0) share = std::exp(-6.0);
    if (share > 1.0) share = 1.0;
    const double x = common::stats::WeibullValueAtSurvival(
        share, static_cast<double>(mcs.fitA), static_cast<double>(mcs.fitB));
    mcs.targetQuantile = static_cast<float>(x * tref);
    return;
  }

  const double q = mcs.targetQuantile;
  mcs.reliability =
      1.0 - common::stats::FittedFailureProbability(FittedTailOf(mcs, integral), q, tref);
}

}  // namespace

double FittedDensityIntegral(const McsState& mcs) {
  double integral = 0;
  double previous = 0;
  for (float x = 0.0001f; x <= 1.0f; x += 0.0001f) {
    const double density = DistributionPdf(mcs.fitType, mcs.fitA, mcs.fitB, x);
    integral += (density + previous) * 0.0001 / 2.0;
    previous = density;
  }
  return integral;
}

// Each call integrates the density again over some 10000 points, so keep the returned tail when
// reading many values.
common::stats::FittedTail FittedTailModel(const McsState& mcs) {
  return FittedTailOf(mcs, FittedDensityIntegral(mcs));
}

void FitTailQuantileLife(McsState& mcs) { ComputeTailReadout(mcs); }

void FitTailQuantileCrack(McsState& mcs) { ComputeTailReadout(mcs); }

}  // namespace kavro::simulation
