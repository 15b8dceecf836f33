// The domains of the loading values at each side of their bounds: the condition each gives is
// the one its box's refusal shows.
#include "tiven/databases/loading_domain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace tiven::databases {
namespace {

// The scaled history within the five digits of the windows: |k x extreme| below 10000, exactly
// 10000 refused at the largest point and at the smallest, either sign of k; k = 0 refused.
TEST(LoadingDomain, ScalingFactorKeepsTheScaledHistoryBelowTenThousand) {
  const std::optional<std::string> refused = "(|RSF| to big)";
  const struct {
    float k, historyMax, historyMin;
    bool inside;
  } rows[] = {
      {2.0f, 4999.5f, -100.0f, true},
      {2.0f, 5000.0f, -100.0f, false},
      {2.0f, 100.0f, -4999.5f, true},
      {2.0f, 100.0f, -5000.0f, false},
      {-1.0f, 9999.0f, -9999.0f, true},
      {-1.0f, 10000.0f, 0.0f, false},
      {-1.0f, 0.0f, -10000.0f, false},
      {1.0f, std::nextafter(10000.0f, 0.0f), 0.0f, true},
      {0.0f, 0.0f, 0.0f, false},
      {0.0f, 1.0f, -1.0f, false},
      {1.0f, 0.0f, 0.0f, true},  // no history: only the 0 is refused
      {std::nanf(""), 1.0f, -1.0f, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ScalingFactorOutside(row.k, row.historyMax, row.historyMin),
              row.inside ? std::nullopt : refused)
        << "k = " << row.k << ", history " << row.historyMin << " to " << row.historyMax;
  }
}

TEST(LoadingDomain, RangesAboveZeroOrAnyButZero) {
  EXPECT_EQ(SpectrumRangeOutside(0.0f), " (SS <= 0)");
  EXPECT_EQ(SpectrumRangeOutside(std::nextafter(0.0f, 1.0f)), std::nullopt);
  EXPECT_EQ(SpectrumRangeOutside(std::nanf("")), " (SS <= 0)");
  EXPECT_EQ(DistributionRangeOutside(0.0f), "(SSmax = 0)");
  EXPECT_EQ(DistributionRangeOutside(-1.0f), std::nullopt);
  EXPECT_EQ(DistributionRangeOutside(std::nanf("")), "(SSmax = 0)");
}

}  // namespace
}  // namespace tiven::databases
