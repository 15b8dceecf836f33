#include "kavro/simulation/result_histogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kavro/simulation/mcs_evaluation.h"
#include "kavro/simulation/tests/mcs_test_support.h"
#include "platform/draw/tests/op_log_target.h"
#include "platform/runtime/text_file.h"

// Expected bins, counts, fit parameters, misfits and fit searches were worked out by hand: a
// scratch computation following the steps of the histogram, the fits and the search in double
// precision (so the tolerances allow for the single-precision storage of the code).

namespace kavro::simulation {
namespace {

namespace rt = platform::runtime;
using testing::kFortyLives;
using testing::kRunOut;
using testing::RunFile;
using testing::ScratchFolder;
using testing::WriteBytes;

// A state whose results have been evaluated, with the fit state set.
struct Evaluated {
  ScratchFolder folder;
  State state;
  rt::ScriptedPrompter prompter;

  Evaluated(const std::vector<float>& values, std::int16_t fitType) {
    WriteBytes(folder / "zp4pl.res", RunFile(values, 1.0f));
    state.mcs.resultFilePath = (folder / "zp4pl.res").string();
    state.mcs.fitType = fitType;
    EvaluateMcsResults(state, prompter);
    EXPECT_EQ(state.run.outcome, 0);
  }
};

void ExpectArray(const std::array<float, kBinArraySize>& actual, const std::vector<double>& want,
                 double tolerance, const char* what) {
  for (std::size_t l = 0; l < want.size(); ++l) {
    EXPECT_NEAR(actual[l + 1], want[l], tolerance) << what << " of bin " << l + 1;
  }
}

TEST(BuildResultHistogram, FortyLivesByFitState) {
  struct Row {
    std::int16_t fit;
    double a;
    double b;
    std::int32_t misfitCount;  // bins (log-normal) or M (Weibull)
    double misfit;
  };
  const Row rows[] = {
      {1, 0, 0, 0, 0},
      {2, -0.8504835247, 0.4056131543, 15, 1.5103983356},
      // Weibull by median-rank regression of ln(-ln(1 - F)) on ln x.
      {3, 0.5021053809, 2.3985051043, 37, 13.5255704637},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.fit);
    Evaluated e(kFortyLives, r.fit);
    const ResultHistogram h = BuildResultHistogram(e.state, e.prompter);
    const McsState& m = e.state.mcs;
    EXPECT_EQ(e.state.run.outcome, 0);
    EXPECT_EQ(h.binCount, 15);  // Tmax / h = 650 / 62.2 is below 15
    EXPECT_NEAR(h.binWidth, 529.09 / 15.0, 1e-4);
    EXPECT_EQ(h.valueCount, 35);
    EXPECT_EQ(h.largestBinCount, 5.0f);
    EXPECT_NEAR(h.mean, 301.4208571, 1e-4);
    EXPECT_FLOAT_EQ(m.failureFraction, 0.875f);
    ExpectArray(m.binCounts, {1, 0, 1, 0, 1, 1, 2, 2, 2, 3, 4, 5, 4, 4, 5}, 0, "count");
    ExpectArray(m.binEdges,
                {650.0, 614.7273, 579.4547, 544.182, 508.9093, 473.6367, 438.364, 403.0913,
                 367.8187, 332.546, 297.2733, 262.0007, 226.728, 191.4553, 156.1827},
                1e-3, "edge");
    ExpectArray(m.binCumulative,
                {1.0, 0.9714286, 0.9714286, 0.9428571, 0.9428571, 0.9142857, 0.8857143, 0.8285714,
                 0.7714286, 0.7142857, 0.6285714, 0.5142857, 0.3714286, 0.2571429, 0.1428571},
                1e-6, "cumulative fraction");
    if (r.fit == 1) continue;
    EXPECT_NEAR(m.fitA, r.a, 2e-6 * std::abs(r.a));
    EXPECT_NEAR(m.fitB, r.b, 2e-6 * r.b);
    EXPECT_NEAR(ComputeFitMisfit(e.state, r.misfitCount, h.mean), r.misfit, 1e-5 * r.misfit);
  }
}

TEST(BuildResultHistogram, BinCountAndWidthRules) {
  struct Row {
    const char* name;
    std::vector<float> values;
    int bins;
    double width;
    std::vector<double> counts;
  };
  // The forty lives with the smallest one 5 instead of 120.91: the width (650 - 5) / 15
  // exceeds 5, so the bins start at 0 with width 650 / 15.
  std::vector<float> small = kFortyLives;
  small[3] = 5;
  // Forty values 970 to 1030: Tmax / h is far above 30.
  std::vector<float> tight;
  for (int i = 0; i < 40; ++i) tight.push_back(static_cast<float>(1000 + (i * 37) % 61 - 30));
  // The same pattern spread to 800 to 1200: 20 bins.
  std::vector<float> wide;
  for (int i = 0; i < 40; ++i) {
    wide.push_back(static_cast<float>(1000.0 + ((i * 37) % 61 - 30) * 400.0 / 60.0));
  }
  const Row rows[] = {
      {"smallest result below the width", small, 15, 650.0 / 15.0,
       {1, 0, 1, 1, 2, 1, 3, 3, 5, 6, 5, 4, 2, 0, 1}},
      {"thirty bins at most", tight, 30, 2.0,
       {1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 4}},
      {"twenty bins", wide, 20, 20.0, {1, 2, 1, 3, 2, 1, 2, 3, 2, 2, 1, 3, 2, 1, 2, 2, 2, 2, 1, 5}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Evaluated e(r.values, fit::kNone);
    const ResultHistogram h = BuildResultHistogram(e.state, e.prompter);
    EXPECT_EQ(h.binCount, r.bins);
    EXPECT_NEAR(h.binWidth, r.width, 1e-4);
    ExpectArray(e.state.mcs.binCounts, r.counts, 0, "count");
    double total = 0;
    for (double c : r.counts) total += c;
    EXPECT_EQ(h.valueCount, static_cast<std::int32_t>(total));
    EXPECT_EQ(e.state.mcs.binCumulative[1], 1.0f);
  }
  // The log-normal fit of the first: mean and sd of ln(T / 650) of its 35 positive results.
  Evaluated e(small, fit::kLogNormal);
  BuildResultHistogram(e.state, e.prompter);
  EXPECT_NEAR(e.state.mcs.fitA, -0.9415009120, 2e-6);
  EXPECT_NEAR(e.state.mcs.fitB, 0.7730039186, 2e-6);
}

TEST(BuildResultHistogram, NoScatterIsTestedBeforeTheWidthIsUsed) {
  // Five immediate failures, ten equal lives, three run-outs: the evaluation has scatter (the
  // zeros), the positive results up to Tmax have none.
  std::vector<float> values(5, 0.0f);
  values.insert(values.end(), 10, 5.0f);
  values.insert(values.end(), 3, kRunOut);
  Evaluated e(values, fit::kNone);
  e.state.result.life = 1234.5f;
  e.state.run.cyclesPerBlock = 2;
  const std::size_t before = e.prompter.asked().size();
  const ResultHistogram h = BuildResultHistogram(e.state, e.prompter);
  EXPECT_EQ(h.binCount, 15);
  EXPECT_EQ(h.valueCount, 10);
  EXPECT_EQ(e.state.mcs.binCounts[15], 10.0f);
  EXPECT_EQ(e.state.run.outcome, -3);
  ASSERT_EQ(e.prompter.asked().size(), before + 1);
  EXPECT_EQ(e.prompter.asked().back().text, "Deterministic Fatigue Life!\rT = 2.469E+3  [cyc]");
  EXPECT_EQ(e.prompter.asked().back().title, "MCS Simulation");
}

TEST(BuildResultHistogram, WeibullRanksCountTheZerosButNotInTheRegression) {
  // The forty lives hold two zeros: M = 37 entries, the 35 positive ones regressed at their
  // ranks 3 to 37 of 37; the expected A and B above came from that rule. Dropping the zeros
  // from the ranks as well (ranks 1 to 35 of 35) would give A = 0.5189, B = 2.8571, so the
  // parameters tell the two apart.
  Evaluated e(kFortyLives, fit::kWeibull);
  BuildResultHistogram(e.state, e.prompter);
  EXPECT_NEAR(e.state.mcs.fitA, 0.5021053809, 1e-5);
  EXPECT_NEAR(e.state.mcs.fitB, 2.3985051043, 1e-5);
}

TEST(FitResultDistribution, SearchesTheCutOff) {
  struct Row {
    const char* name;
    std::vector<float> values;
    std::int16_t fit;
    float start;
    double cutOff;
    float tmax;
    std::int32_t m;
    double a;
    double b;
  };
  const std::vector<float> twelve{103.8f, 105.1f, 107.8f, 108.4f, 114.1f, 117.0f,
                                  117.3f, 122.9f, 123.6f, 125.8f, 559.8f, 654.0f};
  const Row rows[] = {
      // Improves once (650, 597.091), worse at 544.182: ends there.
      {"log-normal from the largest", kFortyLives, 2, 650, 544.182, 520.51f, 35, -0.6759353022,
       0.3668275304},
      // The first misfit is already the smallest: ends one step below the start, the step
      // shrunk tenfold once Tr came within 2.5 times the smallest result.
      {"Weibull from the mean", kFortyLives, 3, 285.1278f, 267.0639, 390.55f, 30, 0.6906359884,
       3.0650277749},
      // The cut-off falls below the two large results: 1.3 x 103.8 exceeds Tmax = 125.8.
      {"Weibull down to the cluster", twelve, 3, 654, 125.8, 125.8f, 10, -1, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Evaluated e(r.values, r.fit);
    e.state.mcs.cutOff = r.start;
    FitResultDistribution(e.state, e.prompter);
    const McsState& m = e.state.mcs;
    EXPECT_EQ(e.state.run.outcome, 0);
    EXPECT_NEAR(m.cutOff, r.cutOff, 2e-3);
    EXPECT_NEAR(m.histogramMax, r.tmax, 1e-4);
    EXPECT_EQ(m.histogramMaxIndex, r.m);
    if (r.a != -1) {
      EXPECT_NEAR(m.fitA, r.a, 1e-5 * std::abs(r.a));
      EXPECT_NEAR(m.fitB, r.b, 1e-5 * r.b);
    }
  }
}

TEST(FitResultDistribution, TwoLevelsAfterImmediateFailuresFitAndTheSearchEnds) {
  // 9 immediate failures, 15 results of 500 and 6 of 1000 (Tmax). The regression on Weibull
  // paper of the two levels, at ranks 10 to 24 and 25 to 30 of 30, passes through their mean
  // y = ln(-ln(1 - F)): -0.2434489 at ln 0.5 and 0.8591763 at ln 1, so the shape is
  // 1.1026252 / ln 2 = 1.5907519 and the scale exp(-0.8591763 / 1.5907519) = 0.5826859: a
  // finite fit (the earlier regression of ln(-ln F) made the shape 0.0036 and the scale
  // overflow). The 30th result is Tmax at every Tr, so the second pass fits the same and its
  // misfit does not improve: the search ends one step (50, cut to 5 near 2.5 x 500) down.
  std::vector<float> values(9, 0.0f);
  values.insert(values.end(), 15, 500.0f);
  values.insert(values.end(), 6, 1000.0f);
  Evaluated e(values, 3);
  e.state.mcs.cutOff = 1000;
  FitResultDistribution(e.state, e.prompter);
  const McsState& m = e.state.mcs;
  EXPECT_EQ(e.state.run.outcome, 0);
  EXPECT_NEAR(m.cutOff, 945.0f, 1e-3);
  EXPECT_EQ(m.histogramMax, 1000.0f);
  EXPECT_EQ(m.histogramMaxIndex, 30);
  EXPECT_NEAR(m.fitA, 0.5826858788, 1e-6);
  EXPECT_NEAR(m.fitB, 1.5907519078, 2e-6);
}

// Every histogram and fit as built when the routine was one: several samples under each fit
// state, kept as the fingerprint of every number it sets, bit for bit (see
// platform/draw/tests/op_log_target.h).
const std::vector<platform::draw::testing::RecordedDrawing> kRecordedHistograms = {
#include "kavro/simulation/tests/data/result_histogram_recorded.inc"
};

TEST(BuildResultHistogram, EveryHistogramIsBuiltAsRecorded) {
  std::vector<float> small = kFortyLives;
  small[3] = 5;
  std::vector<float> tight, wide, equal(5, 0.0f);
  for (int i = 0; i < 40; ++i) {
    tight.push_back(static_cast<float>(1000 + (i * 37) % 61 - 30));
    wide.push_back(static_cast<float>(1000.0 + ((i * 37) % 61 - 30) * 400.0 / 60.0));
  }
  equal.insert(equal.end(), 10, 5.0f);
  const std::vector<float>* samples[] = {&kFortyLives, &small, &tight, &wide, &equal};
  platform::draw::testing::DrawingBook book;
  int index = 0;
  for (const std::vector<float>* values : samples) {
    for (const std::int16_t fitType : {fit::kNone, fit::kLogNormal, fit::kWeibull}) {
      Evaluated e(*values, fitType);
      const ResultHistogram h = BuildResultHistogram(e.state, e.prompter);
      const McsState& m = e.state.mcs;
      char line[200];
      std::string log;
      std::snprintf(line, sizeof line, "%a %a %d %d %a %d %zu %a %a %a\n", h.mean,
                    h.largestBinCount, h.binCount, h.valueCount, h.binWidth, e.state.run.outcome,
                    e.prompter.asked().size(), m.failureFraction, m.fitA, m.fitB);
      log += line;
      for (std::size_t l = 0; l < m.binEdges.size(); ++l) {
        std::snprintf(line, sizeof line, "%a %a %a\n", m.binEdges[l], m.binCounts[l],
                      m.binCumulative[l]);
        log += line;
      }
      book.Add(std::to_string(index) + " " + std::to_string(fitType), log);
    }
    ++index;
  }
  book.ExpectAsRecorded(kRecordedHistograms);
}

}  // namespace
}  // namespace kavro::simulation
