/*
 * Builds the CSV table of a sorted Monte Carlo sample, with one more column when a distribution
 * was fitted to it. A fit passes through one conversion to the statistics library's form, used
 * both for a single value and for the table, so the two read the same parameters.
 */
#include "common/csv/lives_table.h"

#include <cmath>
#include <cstdint>

#include "common/stats/area_walk.h"
#include "common/stats/distribution_types.h"
#include "common/stats/weibull_fit.h"

namespace common::csv {

namespace {

common::stats::FittedTail TailOf(const LivesFit& fit) {
  // Every kind but kWeibull becomes log-normal here, kNone included, so callers test for kNone
  // before they use a probability.
  const std::int16_t type = fit.kind == LivesFit::Kind::kWeibull
                                ? common::stats::distribution::kWeibull
                                : common::stats::distribution::kLogNormal;
  return {type, fit.a, fit.b, fit.area, fit.share, fit.zero};
}

}  // namespace

double FittedProbability(const LivesFit& fit, double value) {
  if (fit.kind == LivesFit::Kind::kNone) return 0;
  return common::stats::FittedFailureProbability(TailOf(fit), value, fit.reference);
}

Table MonteCarloLivesTable(std::span<const float> sorted, const std::string& valueHeader,
                           const LivesFit& fit) {
  Table t;
  t.header = {"rank [-]", valueHeader, "median rank [-]"};
  const bool fitted = fit.kind != LivesFit::Kind::kNone;
  if (fitted) {
    const std::string ref = NumberText(fit.reference);
    const std::string shares = ", share of the sample " + NumberText(fit.share) +
                               ", immediate failures " + NumberText(fit.zero);
    t.header.push_back(
        fit.kind == LivesFit::Kind::kLogNormal
            ? "F of the log-normal fit (mean of ln(T/Tref) " + NumberText(fit.a) +
                  ", standard deviation " + NumberText(fit.b) + ", Tref " + ref + shares + ") [-]"
            : "F of the Weibull fit (scale " + NumberText(fit.a) + " Tref, shape " +
                  NumberText(fit.b) + ", Tref " + ref + shares + ") [-]");
  }
  // Built even without a fit, but asked for a probability only when `fitted` holds.
  common::stats::FittedFailureProbabilities probability(TailOf(fit), fit.reference);
  const auto n = static_cast<std::int32_t>(sorted.size());
  t.rows.reserve(sorted.size());
  for (std::int32_t i = 1; i <= n; ++i) {
    // Kept as a float so that its text stays short: 3.9f widened to a double would print as
    // 3.9000000953674316.
    const float value = sorted[static_cast<std::size_t>(i - 1)];
    std::vector<Value> row = {static_cast<double>(i), value, common::stats::MedianRank(i, n)};
    // The same flag added the fourth header name, which keeps rows and header equally long.
    if (fitted) row.emplace_back(probability.At(value));
    t.rows.push_back(std::move(row));
  }
  return t;
}

}  // namespace common::csv
