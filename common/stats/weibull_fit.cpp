/*
 * Fits a straight line to the logarithms of ordered values in two passes. The first counts the
 * positive values and finds the mean point; the second sums squares and products about it, which
 * give slope and intercept. Both passes must skip the same values, or the means would not belong
 * to the sums.
 */
#include "common/stats/weibull_fit.h"

#include <cmath>
#include <cstddef>

namespace common::stats {

double MedianRank(std::int32_t i, std::int32_t n) { return (i - 0.3) / (n + 0.4); }

std::optional<WeibullFit> FitWeibullByMedianRanks(std::span<const float> sorted,
                                                  double reference) {
  // The negated comparison turns away a NaN reference as well.
  if (!(reference > 0.0)) return std::nullopt;
  const auto n = static_cast<std::int32_t>(sorted.size());
  // The points (ln x, ln(-ln(1 - F))) of the positive values; 1 - F = (n + 0.1 - i) / (n + 0.4)
  // keeps its digits for the largest ranks.
  const auto lnX = [&](std::int32_t i) {
    return std::log(static_cast<double>(sorted[static_cast<std::size_t>(i - 1)]) / reference);
  };
  // For i from 1 to n the rank stays strictly between 0 and 1 (0.5 when n is 1), so both
  // logarithms are finite.
  const auto y = [&](std::int32_t i) { return std::log(-std::log1p(-MedianRank(i, n))); };

  std::int32_t count = 0;
  double sumX = 0;
  double sumY = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!(sorted[static_cast<std::size_t>(i - 1)] > 0.0f)) continue;
    ++count;
    sumX += lnX(i);
    sumY += y(i);
  }
  if (count < 2) return std::nullopt;
  const double meanX = sumX / count;
  const double meanY = sumY / count;
  double sxx = 0;
  double sxy = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (!(sorted[static_cast<std::size_t>(i - 1)] > 0.0f)) continue;
    const double dx = lnX(i) - meanX;
    sxx += dx * dx;
    sxy += dx * (y(i) - meanY);
  }
  if (!(sxx > 0.0)) return std::nullopt;
  // y = shape ln x - shape ln(scale).
  const double shape = sxy / sxx;
  const double intercept = meanY - shape * meanX;
  return WeibullFit{shape, std::exp(-intercept / shape)};
}

}  // namespace common::stats
