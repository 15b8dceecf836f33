/*
 * Compares typed or loaded values with the bounds of a readout and tells which bound is broken.
 * Bounds worked out in double are narrowed to single precision first, so that a value typed
 * exactly at a limit is not refused for a rounding difference.
 */
#include "common/stats/readout_checks.h"

namespace common::stats {

namespace {
float Single(double v) { return static_cast<float>(v); }
}  // namespace

PfReadout CheckPfReadout(float pf, bool noFit, double n, double available) {
  const float reachable = Single(available / n);
  const float oneInN = Single(1 / n);
  const float low = noFit ? oneInN : Single(kSmallestPf);
  if (pf >= low && pf <= Single(0.9991) && pf <= reachable) return PfReadout::kAccepted;
  // The order decides the answer: without a fit, 1 / n is tested before the 1E-6 floor. With n =
  // 1000 and 50 available, 0.0005 is insufficient sampling and 0.2 is above available.
  if (noFit && pf < oneInN) return PfReadout::kInsufficientSampling;
  if (pf > reachable) return PfReadout::kAboveAvailable;
  if (pf < Single(kSmallestPf)) return PfReadout::kBelowMinimum;
  if (pf == 1) return PfReadout::kCertain;
  return PfReadout::kLevelKept;
}

std::optional<std::string> TargetReliabilityOutside(double reliability) {
  const float pf = Single(1 - reliability);
  // The negated tests refuse a NaN too. A reliability of 1 gives a Pf of 0 and so the second text.
  if (!(pf < 1)) return "(Pf >= 1)";
  if (!(pf >= Single(kSmallestPf))) return "(Pf < 1E-6)";
  return std::nullopt;
}

std::optional<std::string> CutOffLifeOutside(float life) {
  if (!(life > 0)) return "(Le.Teil <= 0)";
  return std::nullopt;
}

LeftTailBounds LeftTailBoundsOf(double smallestPositive, double largestFinite, double unitFactor) {
  return {Single(1.299 * smallestPositive * unitFactor), Single(largestFinite * unitFactor)};
}

LeftTailReadout CheckLeftTailReadout(float value, const LeftTailBounds& bounds) {
  if (value >= bounds.low && value <= bounds.high) return LeftTailReadout::kAccepted;
  // A NaN fails both comparisons and is reported as above the maximum.
  return value < bounds.low ? LeftTailReadout::kBelowMinimum : LeftTailReadout::kAboveMaximum;
}

}  // namespace common::stats
