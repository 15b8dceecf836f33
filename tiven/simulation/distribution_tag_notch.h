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

// Renews the tag at the end of the random-variable panel's caption for the type option
// `optionIndex` (type + 1) and the panel's C.O.V.: the caption is cut before its last "{"
// (searched from the second-last character backwards, so a "*" behind the old tag goes too),
// then option 0 appends "{D}", option 1 "{" en dash "}" (unlike DistributionTagNotch's hyphen),
// options 2 to 6 the tags of types 1 to 5; any other option appends nothing.
void SetDistributionTagCaptionNotch(std::int16_t optionIndex, float cov, std::string& caption);

// The tag at the end of a caption: from its last "{" to the end (the whole caption when it
// has no "{").
std::string TagOfCaption(const std::string& caption);

}  // namespace tiven::simulation
