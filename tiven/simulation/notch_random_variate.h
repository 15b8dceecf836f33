// The random-number streams of the notch simulation and the draw of one multiplier.
//
// Every slot has a stream of its own: the multiplicative congruential generator of Lewis,
// Goodman and Miller (1969), seed := 16807 seed mod (2^31 - 1), on a real-valued seed, whose
// uniform number is taken as seed / 2^31. The uniforms of a slot are used in antithetic pairs
// u, 1 - u. The transforms from a uniform to a multiplier, with the slot's unit-mean parameters,
// are those of the crack-growth program (common/stats/variates.h).
#pragma once

#include <cstdint>

#include "tiven/records/notch_random_variables.h"

namespace tiven::simulation {

// x - floor(x / (2^31 - 1)) (2^31 - 1): x modulo 2^31 - 1, in floating point
// (common::stats::ReduceSeedModulo with this stream's modulus, not the 2^31 of kavro's).
double ReduceSeedNotch(double x);

// Sets every stream seed to its constant plus `seedOffset` (in double precision) and clears the
// pending antithetic partners of slots 1 to 8.
void StartStreamsNotch(NotchRandomVariables& rv, float seedOffset);

// Rounds allowed before a draw gives up on the limits of its slot. Limits that admit a fair
// share of the distribution are met within a handful of rounds.
inline constexpr int kMaxDrawRoundsNotch = 10000;

enum class NotchDrawStatus {
  kDrawn,         // the value lies within Xmin and Xmax of the slot
  kBoundsNotMet,  // Xmin > Xmax, or no round gave a value within the limits: the value is the
                  // last draw held at the nearer limit
  kNotDrawn,      // the type has no distribution (0, -1, unknown) or the slot is out of range:
                  // value 1, nothing changed
};

struct NotchDraw {
  double value = 1.0;  // the multiplier; single precision for the normal type
  NotchDrawStatus status = NotchDrawStatus::kDrawn;
};

// Draws the next multiplier of `slot` with distribution `type` (1 to 5), advancing `seed` (the
// slot's stream seed, passed by the caller) and the slot's stored uniform.
//
// Each round takes a uniform: a waiting partner s gives u = 1 - s and is cleared; when none is
// waiting, a fresh one from the stream (seed := ReduceSeedNotch(16807 seed), u := seed / 2^31)
// is kept as the partner of the next round or call. A slot therefore tries u1, 1 - u1, u2,
// 1 - u2, ... in order, across rounds and calls alike. The uniform is transformed with the
// slot's unit-mean parameters; a value outside [Xmin, Xmax] (or not finite, as from a uniform
// of 0) starts the next round. A refused first draw of a pair is followed by its partner, so
// that the values kept follow the distribution truncated to the limits.
//
// Xmin = Xmax admits that one value: the first round's uniform is used and the value is the
// limit. `uniform` is not read; on return it and the last uniform of `rv` hold the uniform of
// the value.
NotchDraw DrawRandomVariateNotch(NotchRandomVariables& rv, std::int16_t type, std::int16_t slot,
                                 double& seed, double& uniform);

// The uniform that gives a value of distribution `type` at the same probability level as the
// uniform `u` gives for `levelType`: u itself, or 1 - u when exactly one of the two is the
// Weibull type (whose transform falls as u grows). A correlated ef' takes the Sf' uniform this
// way, so that the two values rise and fall together.
double SameLevelUniform(std::int16_t levelType, std::int16_t type, double u);

// A multiplier of `slot` with `type` from the given uniform, with the slot's unit-mean
// parameters; NaN for a type without a distribution.
double VariateOfSlotNotch(const NotchRandomVariables& rv, std::int16_t type, std::int16_t slot,
                          double u);

// The Sf' and ef' multipliers of one sample of a correlated pair (r = 1): Sf' is drawn from its
// stream; ef' is taken at the same probability level from that uniform. A pair whose ef' falls
// outside the ef' limits is drawn again (the Sf' stream moves on), so both truncations hold.
// The ef' stream is not used. Either type may be 0 (its multiplier is then 1).
struct NotchPairDraw {
  NotchDraw strength;   // Sf'
  NotchDraw ductility;  // ef'
};
NotchPairDraw DrawCorrelatedPairNotch(NotchRandomVariables& rv);

}  // namespace tiven::simulation
