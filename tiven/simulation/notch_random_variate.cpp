#include "tiven/simulation/notch_random_variate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/stats/variates.h"

namespace tiven::simulation {

namespace {

constexpr double kModulus = 2147483647.0;  // 2^31 - 1
constexpr double kScale = 2147483648.0;    // 2^31: the uniform is seed / 2^31
constexpr double kMultiplier = 16807.0;

bool Drawable(std::int16_t type) { return common::stats::IsDrawableType(type); }

bool SlotInRange(std::int16_t slot) { return slot >= 0 && slot < kSlotArraySize; }

// A value that missed the limits, held at the nearer one (the lower for a value that is not a
// number).
double HoldWithin(double x, float xMin, float xMax) {
  const double lo = std::min(xMin, xMax);
  const double hi = std::max(xMin, xMax);
  if (std::isnan(x)) return lo;
  return std::clamp(x, lo, hi);
}

bool Within(double x, float xMin, float xMax) { return std::isfinite(x) && x >= xMin && x <= xMax; }

}  // namespace

double ReduceSeedNotch(double x) { return common::stats::ReduceSeedModulo(x, kModulus); }

void StartStreamsNotch(NotchRandomVariables& rv, float seedOffset) {
  for (int i = 1; i <= kFileSlotCount; ++i) rv.storedUniform[i] = 0.0;
  for (int i = 1; i <= kSeedCount; ++i) {
    rv.seeds[i] = kSeedConstants[i] + static_cast<double>(seedOffset);
  }
}

double VariateOfSlotNotch(const NotchRandomVariables& rv, std::int16_t type, std::int16_t slot,
                          double u) {
  if (!SlotInRange(slot)) return std::numeric_limits<double>::quiet_NaN();
  const common::stats::VariateSpec spec{rv.a[slot], rv.b[slot], rv.xMin[slot], rv.xMax[slot]};
  return common::stats::VariateFromUniform(type, spec, u);
}

NotchDraw DrawRandomVariateNotch(NotchRandomVariables& rv, std::int16_t type, std::int16_t slot,
                                 double& seed, double& uniform) {
  if (!Drawable(type) || !SlotInRange(slot)) return {1.0, NotchDrawStatus::kNotDrawn};
  double& stored = rv.storedUniform[slot];
  const float xMin = rv.xMin[slot];
  const float xMax = rv.xMax[slot];
  // Limits that admit one value or none: one round keeps the stream in step, then the value
  // is settled without searching.
  const bool narrow = !(xMin < xMax);
  double u = 0.0;
  double x = std::numeric_limits<double>::quiet_NaN();
  for (int round = 0; round < kMaxDrawRoundsNotch; ++round) {
    // Every uniform of the stream is tried with its partner, whether the first of the pair was
    // kept or refused by the limits: the values kept are then the truncated distribution.
    // (Passing over the partner of a refused first draw, as the draw once did, lost the
    // partners of one tail and moved the mean, by 10 % for a normal multiplier with C.O.V. 1.)
    if (stored > 0.0) {
      u = 1.0 - stored;  // the second draw of an antithetic pair
      stored = 0.0;
    } else {
      seed = ReduceSeedNotch(kMultiplier * seed);
      u = seed / kScale;
      stored = u;  // the first draw of a pair, kept for the partner
    }
    rv.lastUniform = u;
    x = VariateOfSlotNotch(rv, type, slot, u);
    if (narrow) break;
    if (Within(x, xMin, xMax)) {
      uniform = u;
      return {x, NotchDrawStatus::kDrawn};
    }
  }
  uniform = u;
  if (xMin == xMax) return {xMin, NotchDrawStatus::kDrawn};
  return {HoldWithin(x, xMin, xMax), NotchDrawStatus::kBoundsNotMet};
}

double SameLevelUniform(std::int16_t levelType, std::int16_t type, double u) {
  const bool levelFalls = levelType == distribution::kWeibull;
  const bool falls = type == distribution::kWeibull;
  return levelFalls == falls ? u : 1.0 - u;
}

NotchPairDraw DrawCorrelatedPairNotch(NotchRandomVariables& rv) {
  const std::int16_t sType = rv.type[slot::kStrengthCoefficient];
  const std::int16_t eType = rv.type[slot::kDuctilityCoefficient];
  NotchPairDraw pair;
  if (!Drawable(sType) || !Drawable(eType)) {
    // Nothing to pair: each random one comes from its own stream.
    double u = 0.0;
    pair.strength = DrawRandomVariateNotch(rv, sType, slot::kStrengthCoefficient,
                                           rv.seeds[slot::kStrengthCoefficient], u);
    u = 0.0;
    pair.ductility = DrawRandomVariateNotch(rv, eType, slot::kDuctilityCoefficient,
                                            rv.seeds[slot::kDuctilityCoefficient], u);
    return pair;
  }
  const float xMin = rv.xMin[slot::kDuctilityCoefficient];
  const float xMax = rv.xMax[slot::kDuctilityCoefficient];
  double y = std::numeric_limits<double>::quiet_NaN();
  for (int round = 0; round < kMaxDrawRoundsNotch; ++round) {
    double u = 0.0;
    pair.strength = DrawRandomVariateNotch(rv, sType, slot::kStrengthCoefficient,
                                           rv.seeds[slot::kStrengthCoefficient], u);
    y = VariateOfSlotNotch(rv, eType, slot::kDuctilityCoefficient,
                           SameLevelUniform(sType, eType, u));
    if (xMin == xMax) {
      pair.ductility = {xMin, NotchDrawStatus::kDrawn};
      return pair;
    }
    if (pair.strength.status != NotchDrawStatus::kDrawn || !(xMin < xMax)) break;
    if (Within(y, xMin, xMax)) {
      pair.ductility = {y, NotchDrawStatus::kDrawn};
      return pair;
    }
  }
  pair.ductility = {HoldWithin(y, xMin, xMax), NotchDrawStatus::kBoundsNotMet};
  return pair;
}

}  // namespace tiven::simulation
