// The random-number streams of the simulation slots and the draw of one multiplier.
//
// Every slot has its own multiplicative congruential stream (multiplier 16807, modulus 2^31,
// after Lewis, Goodman and Miller, 1969, but with the modulus 2^31 rather than 2^31 - 1) on a
// real-valued seed; its uniform numbers are used in antithetic pairs u, 1 - u.
#pragma once

#include <cstdint>

#include "kavro/records/mcs_state.h"

namespace kavro::simulation {

// x - Int(x / 2^31) * 2^31: x modulo 2^31, in floating point (common::stats::ReduceSeedModulo
// with this stream's modulus).
double ReduceSeed(double x);

// One step of a stream: seed := ReduceSeed(16807 * seed); returns seed / 2^31. The seed
// constants are fractional and stay so; the sequence is the one this double arithmetic gives.
double AdvanceStream(double& seed);

// Starts the streams of slots 1 to 9 for a run: no antithetic partner waiting, and each seed
// at the offset plus the slot's constant (kSeedConstants).
void StartSlotStreams(McsState& mcs, float seedOffset);

// Redraws allowed after the first value before DrawRandomVariate gives up on the bounds. A
// bound pair that admits a fair share of the distribution is met within a handful of draws.
inline constexpr int kMaxRedraws = 100000;

enum class DrawStatus {
  kDrawn,         // the value lies within the slot's Xmin and Xmax
  kBoundsNotMet,  // kMaxRedraws redraws found no value within the bounds (bounds that exclude
                  // the whole distribution, Xmin = Xmax, Xmin > Xmax); value = the last drawn
  kNotDrawn,      // the type has no distribution to draw from (0, -1, unknown) or the slot
                  // number is out of range; value = 1, nothing changed
};

struct VariateDraw {
  double value = 1.0;  // the multiplier; single precision for the normal type
  DrawStatus status = DrawStatus::kDrawn;
};

// Draws the next multiplier of slot `slot` (0 to 15) with distribution `type`, advancing `seed`
// (the slot's seed, passed by the caller) and the slot's stored uniform.
//
// Each round: a new uniform u is taken from the stream unless an antithetic partner is waiting
// (or u, in single precision, equals the stored one, which happens after a fresh u was
// rejected: that step of the stream is then wasted); a waiting partner s gives u = 1 - s and is
// cleared, a fresh u is stored as the partner of the next draw. u is transformed with the slot's
// unit-mean parameters (variates.h); a value outside [Xmin, Xmax] starts the next
// round with the current u. Successive calls therefore use u1, 1 - u1, u2, 1 - u2, ...
//
// A value that is not finite (u = 0 in a logarithm, as when the stored partner rounded to 1 in
// single precision) is treated as out of bounds and drawn again.
[[nodiscard]] VariateDraw DrawRandomVariate(McsState& mcs, std::int16_t type, std::int16_t slot,
                                            double& seed);

}  // namespace kavro::simulation
