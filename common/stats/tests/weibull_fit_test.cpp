#include "common/stats/weibull_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>


namespace common::stats {
namespace {

// A sample of n values drawn from F(x) = 1 - exp(-(x / scale)^shape) by the inverse of F,
// x = scale (-ln(1 - u))^(1/shape), from a seeded stream of uniform numbers in (0, 1); sorted.
std::vector<float> WeibullSample(double shape, double scale, int n, std::uint64_t seed) {
  std::mt19937_64 stream(seed);
  std::vector<float> values;
  for (int i = 0; i < n; ++i) {
    const double u = (static_cast<double>(stream() >> 11) + 0.5) / 9007199254740992.0;  // 2^53
    values.push_back(static_cast<float>(scale * std::pow(-std::log1p(-u), 1.0 / shape)));
  }
  std::sort(values.begin(), values.end());
  return values;
}

// The value at failure probability p of a Weibull distribution.
double WeibullQuantile(double shape, double scale, double p) {
  return scale * std::pow(-std::log(1.0 - p), 1.0 / shape);
}

// Median-rank regression as the textbooks state it: the points (ln x_i, ln(ln(1 / (1 - F_i))))
// with F_i = (i - 0.3)/(n + 0.4), i counted over all n values, for the positive values only;
// the least-squares line y = b ln x + c gives shape b and scale exp(-c / b).
WeibullFit PlainRankRegression(const std::vector<float>& sorted, double reference) {
  const double n = static_cast<double>(sorted.size());
  double sx = 0, sy = 0, sxx = 0, sxy = 0, k = 0;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (sorted[i] <= 0) continue;
    const double f = (static_cast<double>(i + 1) - 0.3) / (n + 0.4);
    const double x = std::log(sorted[i] / reference);
    const double y = std::log(std::log(1.0 / (1.0 - f)));
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
    k += 1;
  }
  const double b = (k * sxy - sx * sy) / (k * sxx - sx * sx);
  const double c = (sy - b * sx) / k;
  return {b, std::exp(-c / b)};
}

TEST(FitWeibullByMedianRanks, RecoversTheShapeAndTheLowTailOfKnownWeibulls) {
  // Complete samples of 100000 values; the regression recovers the shape to about 1 % and the
  // value at Pf = 1E-3, read from the fit, to a few per cent (its logarithm carries the
  // shape's relative error times ln(-ln 0.999) / shape = -6.9 / shape).
  struct Row {
    double shape, scale;
    std::uint64_t seed;
  };
  const int kValues = 100000;
  const Row rows[] = {{1.0, 1.0, 11}, {1.6, 2.2e5, 12}, {2.5, 800.0, 13},
                      {4.0, 3.0e6, 14}, {8.0, 1.0e4, 15}};
  for (const Row& r : rows) {
    SCOPED_TRACE("shape " + std::to_string(r.shape) + ", scale " + std::to_string(r.scale));
    const std::vector<float> sample = WeibullSample(r.shape, r.scale, kValues, r.seed);
    const double reference = sample.back();  // the results are fitted as fractions of Tmax
    const auto fit = FitWeibullByMedianRanks(sample, reference);
    ASSERT_TRUE(fit.has_value());
    EXPECT_NEAR(fit->shape / r.shape, 1.0, 0.015) << "the fitted shape is not the true one";
    const double life = WeibullQuantile(fit->shape, fit->scale * reference, 1e-3);
    EXPECT_NEAR(life / WeibullQuantile(r.shape, r.scale, 1e-3), 1.0, 0.05)
        << "the fit's life at Pf = 1E-3 is not the true one";
    EXPECT_NEAR(fit->scale * reference / r.scale, 1.0, 0.01)
        << "the fitted scale is not the true one";
  }
}

TEST(FitWeibullByMedianRanks, IsThePlainRankRegression) {
  // Small and large samples, with and without immediate failures (0) ahead of them, and
  // with a reference below the largest value: the fit is the regression written out above.
  struct Row {
    const char* name;
    double shape, scale;
    int n;
    int zeros;
    double referenceShare;  // the reference as a share of the largest value
  };
  const Row rows[] = {
      {"12 values", 2.0, 500.0, 12, 0, 1.0},
      {"200 values", 0.9, 1.0e5, 200, 0, 1.0},
      {"3000 values, reference above the largest", 3.5, 40.0, 3000, 0, 1.7},
      {"40 values after 5 immediate failures", 1.8, 2.0e4, 40, 5, 1.0},
      {"500 values after 60 immediate failures", 2.4, 7.0e3, 500, 60, 1.0},
  };
  std::uint64_t seed = 100;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<float> sample(static_cast<std::size_t>(r.zeros), 0.0f);
    const std::vector<float> drawn = WeibullSample(r.shape, r.scale, r.n, ++seed);
    sample.insert(sample.end(), drawn.begin(), drawn.end());
    const double reference = r.referenceShare * sample.back();
    const auto fit = FitWeibullByMedianRanks(sample, reference);
    ASSERT_TRUE(fit.has_value());
    const WeibullFit plain = PlainRankRegression(sample, reference);
    EXPECT_NEAR(fit->shape, plain.shape, 1e-9 * plain.shape)
        << "the shape is not the slope of ln(-ln(1 - F)) on ln x";
    EXPECT_NEAR(fit->scale, plain.scale, 1e-9 * plain.scale)
        << "the scale is not exp(-intercept / shape) of that line";
  }
}

TEST(FitWeibullByMedianRanks, ImmediateFailuresShiftTheRanksOfTheOthers) {
  // Three values after two zeros: ranks 3, 4 and 5 of 5, F = 2.7/5.4, 3.7/5.4, 4.7/5.4.
  // Worked by hand: x = 0.25, 0.5, 1 (ln x = -2 ln 2, -ln 2, 0);
  // y = ln(-ln(1 - F)) = -0.366513, 0.144767, 0.714455; the three ln x are equally spaced,
  // so the slope is (0.714455 - (-0.366513)) / (2 ln 2) = 0.779754, the line passes through
  // (-ln 2, mean y = 0.164237): intercept 0.164237 + 0.779754 ln 2 = 0.704721, scale
  // exp(-0.704721 / 0.779754) = 0.405038.
  const std::vector<float> sample{0.0f, 0.0f, 25.0f, 50.0f, 100.0f};
  const auto fit = FitWeibullByMedianRanks(sample, 100.0);
  ASSERT_TRUE(fit.has_value());
  EXPECT_NEAR(fit->shape, 0.779754, 2e-6);
  EXPECT_NEAR(fit->scale, 0.405038, 2e-6);
  // Without the zeros the same values take ranks 1 to 3 of 3: another line.
  const auto alone = FitWeibullByMedianRanks(std::vector<float>{25.0f, 50.0f, 100.0f}, 100.0);
  ASSERT_TRUE(alone.has_value());
  EXPECT_GT(std::fabs(alone->shape - fit->shape), 0.1) << "the zeros did not move the ranks";
}

TEST(FitWeibullByMedianRanks, NothingToFitWithoutScatterInTheLogarithms) {
  struct Row {
    const char* name;
    std::vector<float> values;
    double reference;
  };
  const Row rows[] = {
      {"equal values", {500.0f, 500.0f, 500.0f, 500.0f}, 500.0},
      {"one positive value after zeros", {0.0f, 0.0f, 0.0f, 80.0f}, 80.0},
      {"only zeros", {0.0f, 0.0f}, 1.0},
      {"no values", {}, 1.0},
      {"a reference of 0", {1.0f, 2.0f, 3.0f}, 0.0},
  };
  for (const Row& r : rows) {
    EXPECT_FALSE(FitWeibullByMedianRanks(r.values, r.reference).has_value()) << r.name;
  }
}

TEST(MedianRank, IsBenardsApproximation) {
  EXPECT_DOUBLE_EQ(MedianRank(1, 10), 0.7 / 10.4);
  EXPECT_DOUBLE_EQ(MedianRank(10, 10), 9.7 / 10.4);
  EXPECT_DOUBLE_EQ(MedianRank(1, 1), 0.5);
}

}  // namespace
}  // namespace common::stats
