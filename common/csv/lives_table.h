// The lives of a Monte Carlo run as a table: each sample's value in ascending order with its
// rank, its median rank (Benard, (i - 0.3) / (n + 0.4), of the n samples) and, when the
// results page fitted a distribution, the failure probability the fit gives that value. The
// values are the results file's (blocks, or mm for crack sizes), each as the float it holds.
#pragma once

#include <span>
#include <string>

#include "common/csv/csv_table.h"

namespace common::csv {

// The fit of the results page, over the values as fractions of the reference value (Tmax of
// the histogram, Tc in tiven): log-normal, a the mean and b the standard deviation of
// ln(T / reference); Weibull, a the scale in units of the reference and b the shape.
struct LivesFit {
  enum class Kind { kNone, kLogNormal, kWeibull };
  Kind kind = Kind::kNone;
  double a = 0;
  double b = 0;
  double reference = 0;
};

// The fit's failure probability at `value`: log-normal Phi((ln(value / reference) - a) / b),
// Weibull 1 - exp(-(value / reference / a)^b); 0 for a value not above 0.
double FittedProbability(const LivesFit& fit, double value);

// Columns "rank [-]", `valueHeader` (e.g. "life [blocks]"), "median rank [-]" and, with a
// fit, one column named after it and its parameters. `sorted`: the n values in ascending
// order.
Table MonteCarloLivesTable(std::span<const float> sorted, const std::string& valueHeader,
                           const LivesFit& fit);

}  // namespace common::csv
