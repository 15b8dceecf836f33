// The da/dN curve of the two-parameter and custom laws is built of up to four straight
// segments in log-log coordinates. These routines keep the segment tables of the material
// consistent: the transition where two neighbouring power laws meet, the recomputation of the
// transitions after a segment was edited, and the checks a curve passes before a run.
#pragma once

#include <cstdint>
#include <optional>

#include "kavro/records/fcg_material.h"
#include "platform/runtime/prompter.h"

namespace kavro::inputs {

// The delta K where C[lower] dK^n[lower] = C[upper] dK^n[upper]. The two-parameter law takes
// the power form, the others the logarithmic form (the same value). Empty when the pair has
// no transition: equal exponents, a C that is not positive, or a result that is not a finite
// float.
std::optional<float> TransitionK(double cLower, float nLower, double cUpper, float nUpper,
                                 bool twoParameterLaw);

// Recomputes K[i] for i = from, from+1, ... up to the segment count, stopping at the first
// empty segment (C = 0). A pair without a transition keeps its stored K (false is returned
// then); true when every visited transition was computed.
bool RecomputeTransitions(material::FcgMaterialData& m, int from, bool twoParameterLaw);

// The run check of a multi-segment curve: removes empty segments and segments with the slope
// of the one below, recomputes the transitions from the top down, refuses (returns true) a
// curve whose transitions fall, with one message per offending pair, and reports a lowered
// segment count once. `count` is lowered in place.
bool CheckGrowthSegments(std::int16_t& count, std::array<double, 5>& c, std::array<float, 5>& n,
                         std::array<float, 5>& k, std::array<float, 5>& gamma,
                         bool twoParameterLaw, platform::runtime::Prompter& prompter);

// The run check of the curve of `law` as Calculate makes it: for the two-parameter and custom
// laws CheckGrowthSegments over the material's segment tables (the two-parameter law in its
// power form); every other law has one segment and passes untouched. True when refused.
bool CheckGrowthCurve(std::int16_t law, material::FcgMaterialData& m,
                      platform::runtime::Prompter& prompter);

// The continuity test of stored transitions (not for the two-parameter law): one message per
// segment i where |ln C[i] - ln C[i-1]| / ln K[i] < |n[i] - n[i-1]| (both sides in single
// precision). A segment whose logarithms cannot be taken (C or K not positive, K = 1) is
// reported as not continuous. Returns the number of reports; the first reported segment is
// written to `firstReported`.
int CheckGrowthContinuity(std::int16_t count, const std::array<double, 5>& c,
                          const std::array<float, 5>& n, const std::array<float, 5>& k,
                          bool twoParameterLaw, platform::runtime::Prompter& prompter,
                          int* firstReported = nullptr);

}  // namespace kavro::inputs
