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

TEST(MonteCarloLivesTable, TheFitsProbabilityAtEachValue) {
  const std::vector<float> lives = {1.0f, 2.0f, 4.0f};
  struct Case {
    LivesFit fit;
    std::vector<double> expected;
    std::string headerStart;
  };
  const double phiOfLn2 = 0.5 * std::erfc(-std::log(2.0) / std::sqrt(2.0));
  const Case cases[] = {
      // ln(T/2) standard normal: F(2) = 1/2, F(1) = Phi(-ln 2), F(4) = Phi(ln 2).
      {{LivesFit::Kind::kLogNormal, 0.0, 1.0, 2.0}, {1 - phiOfLn2, 0.5, phiOfLn2},
       "F of the log-normal fit"},
      // Scale 2 Tref with Tref = 1, shape 2: F(T) = 1 - exp(-(T/2)^2).
      {{LivesFit::Kind::kWeibull, 2.0, 2.0, 1.0},
       {1 - std::exp(-0.25), 1 - std::exp(-1.0), 1 - std::exp(-4.0)},
       "F of the Weibull fit"},
  };
  for (const Case& c : cases) {
    const common::csv::Table t = MonteCarloLivesTable(lives, "life [blocks]", c.fit);
    ASSERT_EQ(t.header.size(), 4u);
    EXPECT_EQ(t.header[3].rfind(c.headerStart, 0), 0u) << t.header[3];
    EXPECT_EQ(t.header[3].substr(t.header[3].size() - 4), " [-]") << t.header[3];
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(At(t, i, 3), c.expected[i], 1e-12) << c.headerStart << " at " << lives[i];
    }
  }
}

}  // namespace
