#include "kavro/simulation/tail_readouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kavro/simulation/mcs_evaluation.h"
#include "kavro/simulation/result_histogram.h"
#include "kavro/simulation/tests/mcs_test_support.h"
#include "platform/runtime/text_file.h"

// Expected readouts were worked out by hand from the forty lives of the test support: a
// scratch computation of the evaluation, the histogram (F = 35/40, P0 = 2/40, Tmax = 650) and
// the fits in double precision, with the same trapezoid integral and the same walks for the
// log-normal readouts; the Weibull readouts are the closed forms.

namespace kavro::simulation {
namespace {

namespace rt = platform::runtime;
using testing::kFortyLives;
using testing::RunFile;
using testing::ScratchFolder;
using testing::WriteBytes;

struct Fitted {
  ScratchFolder folder;
  State state;
  rt::ScriptedPrompter prompter;

  explicit Fitted(std::int16_t fitType) {
    WriteBytes(folder / "zp4pl.res", RunFile(kFortyLives, 1.0f));
    state.mcs.resultFilePath = (folder / "zp4pl.res").string();
    state.mcs.fitType = fitType;
    EvaluateMcsResults(state, prompter);
    BuildResultHistogram(state, prompter);
  }
};

TEST(FitTailQuantile, FromTheSortedResults) {
  Fitted f(fit::kNone);
  McsState& m = f.state.mcs;
  // R given: k = round(0.1 x 40) = 4, the fourth smallest (two zeros, 120.91, 135.9).
  m.readoutMode = 0;
  m.reliability = 0.9;
  m.targetQuantile = 1;
  FitTailQuantileLife(m);
  EXPECT_EQ(m.targetQuantile, 135.9f);
  // R so close to 1 that k would be 0: the smallest result.
  m.reliability = 0.999;
  FitTailQuantileCrack(m);
  EXPECT_EQ(m.targetQuantile, 0.0f);

  struct Row {
    float q;
    double r;
  };
  const Row rows[] = {
      {200.0f, 1.0 - 10.0 / 40.0},  // ten results below 200 (the first not below is 205.6)
      {205.6f, 1.0 - 10.0 / 40.0},  // a result equal to Q is not below it
      {120.91f, 1.0 - 2.0 / 40.0},
      {100.0f, 1.0 - 0.05},          // below the smallest positive result: 1 - P0
      {650.0f, 1.0 - 36.0 / 40.0},   // the largest finite result itself
      {700.0f, 0.0},                 // above the largest finite result
  };
  for (const Row& r : rows) {
    m.readoutMode = 1;
    m.targetQuantile = r.q;
    m.reliability = -1;
    FitTailQuantileLife(m);
    EXPECT_NEAR(m.reliability, r.r, 1e-7) << "Q = " << r.q;
  }
  // A target of exactly 0 turns the direction back to R given.
  m.readoutMode = 1;
  m.targetQuantile = 0;
  m.reliability = 0.9;
  FitTailQuantileLife(m);
  EXPECT_EQ(m.readoutMode, 0);
  EXPECT_EQ(m.targetQuantile, 135.9f);
}

TEST(FitTailQuantile, FromTheFittedDistributions) {
  struct Row {
    std::int16_t fit;
    std::int16_t mode;
    double r;
    float q;
    double expected;  // Q for mode 0, R for mode 1
    double tolerance;
  };
  const Row rows[] = {
      // Log-normal, A = -0.85048, B = 0.40561, I = 0.98201.
      {2, 0, 0.9, 0, 145.808, 0.15},
      {2, 0, 0.99, 0, 0.0, 0.0},  // 0.01 / F is not above P0
      {2, 1, 0, 200.0f, 0.7635479, 2e-5},
      {2, 1, 0, 400.0f, 0.2230002, 2e-5},
      {2, 1, 0, 30.0f, 0.9499999817, 1e-7},
      // Weibull, A = 0.50211, B = 2.39851, I = 0.99458.
      {3, 0, 0.9, 0, 99.9404373, 2e-3},
      {3, 0, 0.99, 0, 0.0, 0.0},
      {3, 1, 0, 200.0f, 0.7161731302, 2e-6},
      {3, 1, 0, 400.0f, 0.2427858082, 2e-6},
      {3, 1, 0, 30.0f, 0.9471331918, 2e-6},
  };
  for (const Row& r : rows) {
    Fitted f(r.fit);
    McsState& m = f.state.mcs;
    ASSERT_FLOAT_EQ(m.failureFraction, 0.875f);
    ASSERT_FLOAT_EQ(m.zeroFraction, 0.05f);
    m.readoutMode = r.mode;
    m.reliability = r.mode == 0 ? r.r : -1.0;
    m.targetQuantile = r.mode == 0 ? 1.0f : r.q;
    FitTailQuantileLife(m);
    if (r.mode == 0) {
      EXPECT_NEAR(m.targetQuantile, r.expected, r.tolerance)
          << "fit " << r.fit << " R = " << r.r;
    } else {
      EXPECT_NEAR(m.reliability, r.expected, r.tolerance) << "fit " << r.fit << " Q = " << r.q;
    }
  }
}

TEST(FitTailQuantile, LogNormalWalkMeetsItsTargetProbability) {
  // The walk stops within a relative error of 0.0001 of 1 - R: the closed-form probability of
  // the Q it returns, P0 + F Phi((ln(Q / Tmax) - A) / B) / I, must lie that close.
  Fitted f(fit::kLogNormal);
  McsState& m = f.state.mcs;
  const double integral = FittedDensityIntegral(m);
  for (double r : {0.9, 0.8, 0.5, 0.3}) {
    m.readoutMode = 0;
    m.reliability = r;
    FitTailQuantileLife(m);
    const double z = (std::log(m.targetQuantile / m.histogramMax) - m.fitA) / m.fitB;
    const double p = m.zeroFraction + m.failureFraction * 0.5 * std::erfc(-z / std::sqrt(2.0)) /
                                          integral;
    EXPECT_NEAR(p, 1.0 - r, 3e-4 * (1.0 - r)) << "R = " << r;
  }
}

TEST(FittedDensityIntegral, TrapezoidsOfTheFittedDensity) {
  McsState m;
  m.fitType = fit::kWeibull;
  m.fitA = 0.5f;
  m.fitB = 2.0f;
  // Weibull CDF at 1 is 1 - exp(-4) = 0.9816844; the single-precision loop variable ends at
  // x = 0.99995 after 9999 steps, so the last trapezoid is missing.
  EXPECT_NEAR(FittedDensityIntegral(m), 0.98167018, 2e-7);
  m.fitType = fit::kLogNormal;
  m.fitA = -0.85048352f;
  m.fitB = 0.40561315f;
  EXPECT_NEAR(FittedDensityIntegral(m), 0.98200580, 2e-7);
}

}  // namespace
}  // namespace kavro::simulation
