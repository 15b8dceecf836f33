#include "common/csv/lives_table.h"

#include <cmath>
#include <cstdint>

#include "common/stats/weibull_fit.h"

namespace common::csv {

double FittedProbability(const LivesFit& fit, double value) {
  if (!(value > 0) || !(fit.reference > 0)) return 0;
  const double x = value / fit.reference;
  switch (fit.kind) {
    case LivesFit::Kind::kLogNormal:
      return 0.5 * std::erfc(-(std::log(x) - fit.a) / (fit.b * std::sqrt(2.0)));
    case LivesFit::Kind::kWeibull:
      return 1.0 - std::exp(-std::pow(x / fit.a, fit.b));
    case LivesFit::Kind::kNone:
      break;
  }
  return 0;
}

Table MonteCarloLivesTable(std::span<const float> sorted, const std::string& valueHeader,
                           const LivesFit& fit) {
  Table t;
  t.header = {"rank [-]", valueHeader, "median rank [-]"};
  const bool fitted = fit.kind != LivesFit::Kind::kNone;
  if (fitted) {
    const std::string ref = NumberText(fit.reference);
    t.header.push_back(
        fit.kind == LivesFit::Kind::kLogNormal
            ? "F of the log-normal fit (mean of ln(T/Tref) " + NumberText(fit.a) +
                  ", standard deviation " + NumberText(fit.b) + ", Tref " + ref + ") [-]"
            : "F of the Weibull fit (scale " + NumberText(fit.a) + " Tref, shape " +
                  NumberText(fit.b) + ", Tref " + ref + ") [-]");
  }
  const auto n = static_cast<std::int32_t>(sorted.size());
  t.rows.reserve(sorted.size());
  for (std::int32_t i = 1; i <= n; ++i) {
    const float value = sorted[static_cast<std::size_t>(i - 1)];
    std::vector<Value> row = {static_cast<double>(i), value, common::stats::MedianRank(i, n)};
    if (fitted) row.emplace_back(FittedProbability(fit, value));
    t.rows.push_back(std::move(row));
  }
  return t;
}

}  // namespace common::csv
