// The loading windows of the top-right quarter: the spectrum window (block spectrum or
// constant amplitude as bars over the cycles of one block), drawn on the screen picture
// Pic_Spectr, a page or the bitmap.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/draw/draw_target.h"
#include "tiven/diagrams/window_controls.h"

namespace tiven {
struct State;
}

namespace tiven::diagrams {

// Draws the spectrum window of the selected loading (the record argument is replaced by the
// selected record, as every caller passes it). Returns the levels-descending flag the
// spectrum inputs keep: false when a block-spectrum level is higher than the one before it.
// On the screen it sets the range divisor of the loading from its min/mean mode.
bool DrawLoadingSpectrumStrain(platform::draw::DrawTarget& target, State& state,
                               WindowControls& controls, std::int16_t record);

// The distribution window of a block spectrum whose record carries a distribution: the
// record's levels as a histogram (width the span of ranges a level stands for, height its
// cycles), with the range and mean boxes. On the screen it sets the range divisor.
void DrawLoadingDistributionStrain(platform::draw::DrawTarget& target, State& state,
                                   WindowControls& controls, std::int16_t record);

// The history window: the selected record's history times k over its point numbers, with the
// Smax/Smin caption and the scaling-factor boxes. Leaves Smax and Smin (k times the record's
// extremes, in order) in the load sequence.
void DrawLoadingHistoryStrain(platform::draw::DrawTarget& target, State& state,
                              WindowControls& controls, std::int16_t record);

// Draws history points first..last of the point table as a line from (x0 + dx (i - first),
// y0 + v(i)), v(i) = point x factor x yscale; when several points share one device pixel
// column (n = 1 / the width of dx in pixels, halves to even, above 1) one vertical stroke per
// column from the smallest to the largest of its n + 1 values.
void PlotPointSeries(platform::draw::DrawTarget& target, const std::vector<float>& history,
                     float x0, float y0, float dx, float yscale, platform::draw::Color colour,
                     std::int32_t first, std::int32_t last, float factor);

// The unlabelled preview of record `record` on the picture of the Loading Database panel,
// sized from its frame (frameWidth x frameHeight twips): grey axes and the history unscaled.
// Nothing is drawn for a record without a history.
void DrawHistoryPreview(platform::draw::DrawTarget& picture, const State& state,
                        std::int16_t record, double frameWidth, double frameHeight);

}  // namespace tiven::diagrams
