// The three small previews of the Loading Database panel: the history, the block spectrum and
// the distribution of the ranges of one record. Each is a sketch (two grey axes with arrowheads
// and one purple curve, no marks, numbers or labels) drawn on the whole of its picture, whose
// size in twips gives the width W and height H of the sketch.
#pragma once

#include <cstdint>
#include <vector>

#include "common/loadingdb/loading_database.h"
#include "common/loadingdb/stress_history.h"
#include "platform/draw/draw_target.h"

namespace common::loadingdb {

inline constexpr platform::draw::Color kPreviewAxisColour = 8421504;     // grey 128, 128, 128
inline constexpr platform::draw::Color kPreviewCurveColour = 12583104;  // purple 192, 0, 192

// Plots values[first..last] times k: point i at x = x0 + dx (i - first) (double precision),
// y = values[i] k ys + y0 (single). When dx is at least about one device pixel wide, as a
// polyline that starts with a dot in the target's foreground colour; otherwise the m = 1 / dx
// points (in pixels, rounded half to even) that share a pixel column become one vertical stroke
// from their smallest to their largest value, columns aligned to multiples of m (with first =
// 1 the first column starts at index 0, one spacing left of x0; the last `last mod m` points
// are not drawn). Throws platform::runtime::RuntimeError 9 for an index outside `values`.
void PlotPointSeries(platform::draw::DrawTarget& target, float x0, float y0, float dx, float ys,
                     platform::draw::Color colour, std::int32_t first, std::int32_t last, float k,
                     const std::vector<float>& values);

// The history of `record`: nothing at all when the record has no history points; otherwise the
// picture is cleared, the zero line put so that the largest value lies at 0.81 H, and the points
// of `history` (which must hold the record's history) plotted over the axis. A history of zero
// span (all points 0) gets its axes and no curve.
void DrawHistoryPreview(platform::draw::DrawTarget& target, const LoadingDatabase& database,
                        const StressHistory& history, int record);

// The block spectrum of `record`: its levels as adjoining bars standing on the axis, each as
// wide as its cycles and as high as its range, a block of `volume` cycles spanning a little
// less than the axis. A record whose largest range or volume is not above 0 gets its axes only.
void DrawSpectrumPreview(platform::draw::DrawTarget& target, const LoadingDatabase& database,
                         int record);

// The density of the ranges of `record` over 0.005 to 0.995 (Beta, Weibull or log-normal, as
// the record's distribution type says), scaled to its largest value. The picture is cleared
// in any case; a record with Q = 0 gets nothing more, one whose densities are all 0 (or not
// finite) its axes only.
void DrawDistributionPreview(platform::draw::DrawTarget& target, const LoadingDatabase& database,
                             int record);

// The density the distribution preview plots at x (0 < x < 1) for the parameters R and Q:
//   type 0 (Beta, not normalised)  x^(R-1) (1-x)^(Q-1)
//   type -1 (Weibull)              Q x^(Q-1) / R^Q exp(-x^Q / R^Q)
//   any other (log-normal)         exp(-(ln x - R)^2 / (2 Q^2)) / (x Q sqrt(2 pi))
float PreviewDensity(int distributionType, float r, float q, float x);

}  // namespace common::loadingdb
