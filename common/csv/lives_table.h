// The lives of a Monte Carlo run as a table: each sample's value in ascending order with its
// rank, its median rank (Benard, (i - 0.3) / (n + 0.4), of the n samples) and, when the
// results page fitted a distribution, the failure probability the page reads from the fit at
// that value (common::stats::FittedFailureProbability: the page's readout of the reliability
// at that value is one less it). The values are the results file's (blocks, or mm for crack
// sizes), each as the float it holds.
#pragma once

#include <span>
#include <string>

#include "common/csv/csv_table.h"

namespace common::csv {

// The fit of the results page, over the values as fractions of the reference value (Tmax of
// the histogram, Tc in tiven): log-normal, a the mean and b the standard deviation of
// ln(T / reference); Weibull, a the scale in units of the reference and b the shape. The page
// reads it as P = zero + share F(T / reference) / area (common/stats/area_walk.h): `share` the
// fraction of the sample the fit holds, `zero` that of immediate failures, `area` the page's
// integral of the fitted density over 0 to 1.
struct LivesFit {
  enum class Kind { kNone, kLogNormal, kWeibull };
  Kind kind = Kind::kNone;
  float a = 0;
  float b = 0;
  double reference = 0;
  double area = 1;
  float share = 1;
  float zero = 0;
};

// The failure probability the page reads from the fit at `value`
// (common::stats::FittedFailureProbability).
double FittedProbability(const LivesFit& fit, double value);

// Columns "rank [-]", `valueHeader` (e.g. "life [blocks]"), "median rank [-]" and, with a
// fit, one column named after it and its parameters. `sorted`: the n values in ascending
// order.
Table MonteCarloLivesTable(std::span<const float> sorted, const std::string& valueHeader,
                           const LivesFit& fit);

}  // namespace common::csv
