// The Weibull fit of the simulation results of both programs: median-rank regression on
// Weibull probability paper.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace common::stats {

// Benard's approximation of the median rank of the i-th of n ordered values,
// (i - 0.3) / (n + 0.4).
double MedianRank(std::int32_t i, std::int32_t n);

// A two-parameter Weibull distribution F(x) = 1 - exp(-(x / scale)^shape).
struct WeibullFit {
  double shape = 0;
  double scale = 0;
};

// Fits a Weibull distribution to the ascending values `sorted` divided by `reference`
// (x = value / reference, so the scale comes in units of the reference) by median-rank
// regression: the least-squares line of y = ln(-ln(1 - F)) on ln x, on which a Weibull
// distribution is straight with slope shape and intercept -shape ln(scale), over the values
// with their median ranks F = MedianRank(i, n) (i = 1 for the first value, n = the number of
// values).
//
// Values not above 0 (immediate failures) take their ranks, so that they shift the ranks of the
// others, but have no logarithm and stay out of the regression. The values are a complete
// sample: a caller fits the values up to a cut-off, and suspensions (run-outs) lie beyond it.
//
// Nothing when ln x has no scatter (no two different positive values, or a reference that is
// not positive).
std::optional<WeibullFit> FitWeibullByMedianRanks(std::span<const float> sorted,
                                                  double reference);

}  // namespace common::stats
