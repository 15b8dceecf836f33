// The texts of the running display of a crack-growth run: the caption above it and its one
// line with the block counter, the cycle column, the crack depth and (for cracks followed at two
// points) the aspect ratio.
#pragma once

#include <cstdint>
#include <string>

#include "kavro/engine/hooks.h"

namespace kavro::engine {

// "  BLK ... cycle ..." with the crack-size name and the length unit, and for two-point cracks
// the aspect-ratio name; narrower texts when the font factor is below 1.
std::string RunningDisplayCaption(bool twoPoint, const RunningDisplayUnits& units,
                                  const std::string& sizeName, const std::string& shapeName);

// The line before the first step: " ", the block counter, "0" at column 13, the initial crack
// times the length factor ("0.0#######") at column 25; two-point cracks add "   " and the aspect
// ratio.
std::string RunningDisplayFirstLine(std::int32_t blockCounter, double initialCrack, bool twoPoint,
                                    double aspectRatio, const RunningDisplayUnits& units);

// A refreshed line: " ", the block counter, the cycle column at column 13, the depth times the
// length factor ("0.0#######") at column 25 and, for two-point cracks, the aspect ratio
// ("0.000") at column 43.
std::string RunningDisplayLine(std::int32_t blockCounter, std::int64_t cycleColumn, double depth,
                               bool twoPoint, double aspectRatio, const RunningDisplayUnits& units);

}  // namespace kavro::engine
