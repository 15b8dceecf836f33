/*
 * Draws random values for the simulation's slots from a multiplicative stream of uniform numbers,
 * using antithetic pairs. StartSlotStreams clears the pending partners and seeds slots 1 to 9.
 * DrawRandomVariate then advances the seed its caller passes in and redraws, up to a limit, until
 * the value is finite and within the slot's bounds.
 */
#include "kavro/simulation/random_variate.h"

#include <cmath>

#include "common/stats/variates.h"
#include "kavro/simulation/mcs_variates.h"

namespace kavro::simulation {

namespace {
constexpr double kModulus = 2147483648.0;  // 2^31
constexpr int kFirstAnalysisSlot = 1;
constexpr int kLastAnalysisSlot = 9;
}  // namespace

double ReduceSeed(double x) { return common::stats::ReduceSeedModulo(x, kModulus); }

double AdvanceStream(double& seed) {
  seed = ReduceSeed(16807.0 * seed);
  return seed / kModulus;
}

void StartSlotStreams(McsState& mcs, float seedOffset) {
  for (int i = kFirstAnalysisSlot; i <= kLastAnalysisSlot; ++i) {
    mcs.slots[i].storedUniform = 0.0f;
    mcs.slots[i].seed = static_cast<double>(seedOffset) + kSeedConstants[i];
  }
}

VariateDraw DrawRandomVariate(McsState& mcs, std::int16_t type, std::int16_t slot, double& seed) {
  if (!IsDrawableType(type) || slot < 0 || slot >= kSlotCount) {
    return {1.0, DrawStatus::kNotDrawn};
  }
  RandomVariableSlot& s = mcs.slots[slot];
  double u = 0.0;
  double x = 0.0;
  for (int round = 0; round <= kMaxRedraws; ++round) {
    if (static_cast<float>(u) == s.storedUniform || s.storedUniform <= 0.0f) {
      u = AdvanceStream(seed);
    }
    // The stored number carries over between calls: an accepted u = 0.3 stays behind, and the next
    // call for the slot uses 0.7 without advancing the stream.
    if (s.storedUniform > 0.0f) {
      u = 1.0 - s.storedUniform;  // the antithetic partner
      s.storedUniform = 0.0f;
    } else {
      s.storedUniform = static_cast<float>(u);
    }
    x = VariateFromUniform(type, SpecOf(s), u);
    if (std::isfinite(x) && !(x < s.xMin || x > s.xMax)) return {x, DrawStatus::kDrawn};
  }
  return {x, DrawStatus::kBoundsNotMet};
}

}  // namespace kavro::simulation
