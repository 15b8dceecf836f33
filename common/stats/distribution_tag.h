// The short tags that say how an input value is distributed: a letter for the distribution
// type and the C.O.V. in per cent, in braces, e.g. "{N10}".
#pragma once

#include <cstdint>
#include <string>


namespace common::stats {

// The C.O.V. in per cent as the tags write it: cov x 100 (from the single-precision value,
// exact in double), rounded to the nearest whole number with halves to even, as plain digits.
// A hundredfold C.O.V. beyond the 16 bits the tags were made for (never from the panel, which
// admits 0.01 to 1) is written in full instead of failing; a NaN or infinite C.O.V. gives no
// digits.
std::string CovPercentText(float cov);

// The tag of a type and C.O.V.: -1 "{C}"; 0 "{" en dash "}"; 1 to 5 "{N", "{L", "{W", "{E",
// "{U" followed by CovPercentText(cov) and "}"; the empty text for any other type. UTF-8.
std::string DistributionTag(std::int16_t type, float cov);

// Renews the tag at the end of the random-variable panel's caption. optionIndex is the index of
// the panel's type option (type + 1): 0 "{C}", 1 the none tag, 2 to 6 the tags of types 1 to
// 5 with `cov` (the panel's C.O.V.), any other index no tag.
//
// The caption is cut just before the last "{" that stands before its last character (so the
// old tag and anything after it go; braces earlier in the caption stay), then the new tag is
// appended. A caption without such a "{" keeps all its text and gets the tag appended.
// The window code applies `caption` to its label afterwards.
void SetDistributionTagCaption(std::int16_t optionIndex, float cov, std::string& caption);

}  // namespace common::stats
