// The Monte Carlo lives table: ranks, median ranks and the fit's probabilities worked by hand.
#include "common/csv/lives_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

namespace {

using common::csv::LivesFit;
using common::csv::MonteCarloLivesTable;

double At(const common::csv::Table& t, std::size_t row, std::size_t col) {
  return std::visit([](auto v) { return static_cast<double>(v); }, t.rows.at(row).at(col));
}

TEST(MonteCarloLivesTable, RanksAndMedianRanksOfTheSortedValues) {
  const std::vector<float> lives = {1.5f, 2.0f, 4.0f};
  const common::csv::Table t = MonteCarloLivesTable(lives, "life [blocks]", {});
  ASSERT_EQ(t.header, (std::vector<std::string>{"rank [-]", "life [blocks]", "median rank [-]"}));
  ASSERT_EQ(t.rows.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(At(t, i, 0), static_cast<double>(i + 1));
    ASSERT_TRUE(std::holds_alternative<float>(t.rows[i][1])) << "a life is the float it is";
    EXPECT_EQ(std::get<float>(t.rows[i][1]), lives[i]);
    // Benard: (i - 0.3) / (n + 0.4) with n = 3.
    EXPECT_DOUBLE_EQ(At(t, i, 2), (static_cast<double>(i + 1) - 0.3) / 3.4);
  }
}

// The column is the page's P = zero + share F(T / Tref) / area, held past the cut-off Tref.
TEST(MonteCarloLivesTable, TheFitsProbabilityAtEachValue) {
  const std::vector<float> lives = {1.0f, 2.0f, 4.0f, 8.0f};
  struct Case {
    LivesFit fit;
    std::vector<double> expected;
    double tolerance;  // the log-normal area is walked to a relative 1E-4 of the value
    std::string headerStart;
  };
  const double phiOfLn2 = 0.5 * std::erfc(-std::log(2.0) / std::sqrt(2.0));
  // ln(T/2) standard normal, the area over 0 to 2 one half, 80 % of the sample in the fit and
  // 5 % immediate failures: P(1) = 0.05 + 0.8 Phi(-ln 2) / 0.5, P(2) = 0.85, and so past 2.
  // (The shares are floats, as the records keep them.)
  const double share8 = 0.8f, zero5 = 0.05f, share6 = 0.6f, zero1 = 0.1f;
  const double logNormalAt1 = zero5 + share8 * (1 - phiOfLn2) / 0.5;
  // Scale 2 Tref with Tref = 4, shape 2: F(x) = 1 - exp(-(x/2)^2), the area F(1); 60 % of the
  // sample in the fit, 10 % immediate failures.
  const auto weibull = [](double x) { return 1 - std::exp(-(x / 2) * (x / 2)); };
  const double area = weibull(1.0);
  const Case cases[] = {
      {{LivesFit::Kind::kLogNormal, 0.0f, 1.0f, 2.0, 0.5, 0.8f, 0.05f},
       {logNormalAt1, zero5 + share8, zero5 + share8, zero5 + share8},
       2e-3,
       "F of the log-normal fit"},
      {{LivesFit::Kind::kWeibull, 2.0f, 2.0f, 4.0, area, 0.6f, 0.1f},
       {zero1 + share6 * weibull(0.25) / area, zero1 + share6 * weibull(0.5) / area,
        zero1 + share6, zero1 + share6},
       1e-12,
       "F of the Weibull fit"},
  };
  for (const Case& c : cases) {
    const common::csv::Table t = MonteCarloLivesTable(lives, "life [blocks]", c.fit);
    ASSERT_EQ(t.header.size(), 4u);
    EXPECT_EQ(t.header[3].rfind(c.headerStart, 0), 0u) << t.header[3];
    EXPECT_EQ(t.header[3].substr(t.header[3].size() - 4), " [-]") << t.header[3];
    for (std::size_t i = 0; i < lives.size(); ++i) {
      EXPECT_NEAR(At(t, i, 3), c.expected[i], c.tolerance * c.expected[i])
          << c.headerStart << " at " << lives[i];
    }
  }
}

}  // namespace
