// The stress concentration factor Kt at the weld toe of the cover plate, the stiffener and the
// gusset, and the parameters p and q of the weld-toe magnification factor
// Mk = Kt / (1 + (a/t)^p / q) that the stress intensity factor of these joints applies.
//
// The butt weld and the cruciform joint have neither here: the stress intensity factor derives
// the butt weld's exponent from the weld angle itself, and the cruciform joint has a closed
// formula without Mk.
#pragma once

#include <cstdint>
#include <optional>

#include "kavro/records/component_geometry.h"

namespace kavro::geometry {

// Mark of a Kt that follows the weld dimensions; any other mark (" (A)" for a typed Kt, the
// start text "C") keeps the stored Kt.
inline constexpr char kCalculatedKtMark[] = " (C)";
inline constexpr char kArbitraryKtMark[] = " (A)";

struct WeldToeParameters {
  float p = 0;
  float q = 0;
};

// p and q of joint 3 (cover plate), 4 (stiffener) or 5 (gusset); nothing for any other code.
std::optional<WeldToeParameters> WeldToeConstants(std::int16_t joint);

// Kt of joint 3, 4 or 5 from the weld dimensions of `geometry`, with t the plate thickness and
// W the plate width (the gusset's tg / W term). The logarithm is the natural one and the
// divisor 2.3 (not ln 10):
//   cover plate  5.798 - 3.539 ln(s/t)/2.3 + 1.981 ln(tc/t)/2.3   (s weld size, tc cover)
//   stiffener    3.963 + 1.621 ln(s/t)/2.3                         (s weld size)
//   gusset       0.6801 + 0.1384 ln(h/t)/2.3 + 0.537 ln(l/t)/2.3 - 1.115 ln(r/t)/2.3
//                + 0.2848 tg/W
// Each ratio is a single-precision dimension over the double t; the sum is formed in double and
// rounded to single. No bound is applied to the result. Nothing for any other joint code.
// Throws platform::runtime::RuntimeError 11 "Division by zero" for t = 0 (or W = 0 for the
// gusset) and 5 "Invalid procedure call or argument" for a ratio that is not positive.
std::optional<float> WeldKtFromDimensions(const ComponentGeometry& geometry, std::int16_t joint,
                                          double t, double w);

// The step of the welded-joint sketch for the shown joint (shownJoint, with t and W of
// shownCategory): a cover plate, stiffener or gusset whose mark is exactly " (C)" gets its Kt
// derived, and mkP, mkQ become the joint's constants whatever the mark. The cover plate and
// the stiffener derive Kt first and then set p and q; the gusset sets p and q first. Other
// joints change nothing. On an error of the Kt formula (see WeldKtFromDimensions) the stored
// Kt stays, and so do p and q of the cover plate and the stiffener; the error is rethrown.
void UpdateWeldToeFactors(ComponentGeometry& geometry);

// Sets mkP and mkQ from the committed joint when the committed category is the welded joint
// and the joint is 3, 4 or 5, so that a run never uses the constants of a joint that was only
// sketched (a picker that showed another joint and was cancelled). Kt is not touched. Returns
// whether p and q were set.
bool SetCommittedWeldToeParameters(ComponentGeometry& geometry);

}  // namespace kavro::geometry
