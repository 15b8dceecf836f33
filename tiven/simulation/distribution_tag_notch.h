// The tag that tiven shows beside a value with a distribution: a letter for the distribution
// type and the C.O.V. in per cent, in braces, such as "{N10}".
#pragma once

#include <cstdint>
#include <string>

namespace tiven::simulation {

// -1 (dependent) "{D}"; 0 (none) "{-}" with a hyphen; 1 to 5 "{N", "{L", "{W", "{E", "{U"
// followed by the C.O.V. times 100 rounded to a whole number (halves to even) and "}"; the
// empty text for any other type.
std::string DistributionTagNotch(std::int16_t type, float cov);

}  // namespace tiven::simulation
