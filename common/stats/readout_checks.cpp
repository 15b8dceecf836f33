#include "common/stats/readout_checks.h"

namespace common::stats {

namespace {
float Single(double v) { return static_cast<float>(v); }
}  // namespace

PfReadout CheckPfReadout(float pf, bool noFit, double n, double available) {
  const float reachable = Single(available / n);
  const float oneInN = Single(1 / n);
  const float low = noFit ? oneInN : Single(1e-6);
  if (pf >= low && pf <= Single(0.9991) && pf <= reachable) return PfReadout::kAccepted;
  if (noFit && pf < oneInN) return PfReadout::kInsufficientSampling;
  if (pf > reachable) return PfReadout::kAboveAvailable;
  if (pf < Single(1e-6)) return PfReadout::kBelowMinimum;
  if (pf == 1) return PfReadout::kCertain;
  return PfReadout::kLevelKept;
}

LeftTailBounds LeftTailBoundsOf(double smallestPositive, double largestFinite, double unitFactor) {
  return {Single(1.299 * smallestPositive * unitFactor), Single(largestFinite * unitFactor)};
}

LeftTailReadout CheckLeftTailReadout(float value, const LeftTailBounds& bounds) {
  if (value >= bounds.low && value <= bounds.high) return LeftTailReadout::kAccepted;
  return value < bounds.low ? LeftTailReadout::kBelowMinimum : LeftTailReadout::kAboveMaximum;
}

}  // namespace common::stats
