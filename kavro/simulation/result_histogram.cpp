#include "kavro/simulation/result_histogram.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <span>
#include <vector>

#include "common/stats/weibull_fit.h"
#include "kavro/simulation/mcs_distributions.h"
#include "kavro/simulation/mcs_evaluation.h"
#include "platform/runtime/format.h"

namespace kavro::simulation {

namespace {

namespace rt = platform::runtime;

constexpr std::int16_t kNoDistribution = -3;
constexpr int kMinBins = 15;
constexpr int kMaxBins = 30;
// The fit search ends long before this in practice; the bound only keeps a misfit that never
// settles (NaN, or 0 at every pass) from holding the program.
constexpr int kMaxFitPasses = 10000;

// The statistics of the positive results up to Tmax: their count, mean and standard deviation,
// and those of ln(T / Tmax).
struct PositiveStatistics {
  std::int32_t n = 0;
  float mean = 0, meanLog = 0, sd = 0, logSd = 0;
};

PositiveStatistics StatisticsOf(const std::vector<float>& e, std::int32_t m, float tmax) {
  PositiveStatistics st;
  double sum = 0;
  double sumLog = 0;
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= m; ++i) {
    const float v = e[static_cast<std::size_t>(i)];
    if (v > 0.0f) {
      ++n;
      sum += v;
      sumLog += std::log(static_cast<double>(v) / tmax);
    }
  }
  const float mean = n > 0 ? static_cast<float>(sum / n) : 0.0f;
  const float meanLog = n > 0 ? static_cast<float>(sumLog / n) : 0.0f;
  double squares = 0;
  double logSquares = 0;
  for (std::int32_t i = 1; i <= m; ++i) {
    const float v = e[static_cast<std::size_t>(i)];
    if (v > 0.0f) {
      const double d = static_cast<double>(v) - mean;
      const double dl = std::log(static_cast<double>(v) / tmax) - meanLog;
      squares += d * d;
      logSquares += dl * dl;
    }
  }
  st.n = n;
  st.mean = mean;
  st.meanLog = meanLog;
  st.sd = n > 0 ? static_cast<float>(std::sqrt(squares / n)) : 0.0f;
  st.logSd = n > 0 ? static_cast<float>(std::sqrt(logSquares / n)) : 0.0f;
  return st;
}

// The number of bins from the reference width; no scatter (h = 0) takes the fewest bins.
int BinsFor(const PositiveStatistics& st, float tmax) {
  const float h = 1.05f * st.sd * static_cast<float>(std::pow(static_cast<double>(st.n), -0.2));
  int bins = kMinBins;
  if (h > 0.0f) {
    const float ratio = tmax / h;
    bins = ratio < 50.0f ? static_cast<int>(std::floor(ratio)) : 50;
  }
  return std::clamp(bins, kMinBins, kMaxBins);
}

// The bins down from Tmax: their upper edges, the counts (from the cumulative counts walking
// down from entry M) and the cumulative shares. Sets the histogram's count of binned results
// and its largest bin count.
void FillBins(McsState& mcs, std::int32_t m, float tmax, int bins, float w, ResultHistogram& out) {
  const std::vector<float>& e = mcs.results;
  std::vector<std::int32_t> cumulative(static_cast<std::size_t>(bins) + 1, 0);
  std::int32_t running = 0;
  std::int32_t i = m;
  for (int l = 1; l <= bins; ++l) {
    const float edge = tmax - w * static_cast<float>(l - 1);
    mcs.binEdges[static_cast<std::size_t>(l)] = edge;
    const float lower = edge - w / 2.0f;
    while (i >= 1 && e[static_cast<std::size_t>(i)] > 0.0f &&
           (l == bins || e[static_cast<std::size_t>(i)] > lower)) {
      ++running;
      --i;
    }
    cumulative[static_cast<std::size_t>(l)] = running;
  }
  std::int32_t total = 0;
  float largest = 0;
  for (int l = 1; l <= bins; ++l) {
    std::int32_t count = cumulative[static_cast<std::size_t>(l)] -
                         (l > 1 ? cumulative[static_cast<std::size_t>(l - 1)] : 0);
    if (count < 0) count = 0;
    mcs.binCounts[static_cast<std::size_t>(l)] = static_cast<float>(count);
    total += count;
    largest = std::max(largest, static_cast<float>(count));
  }

  // Shares.
  mcs.failureFraction =
      mcs.sampleCounter > 0 ? static_cast<float>(total) / static_cast<float>(mcs.sampleCounter)
                            : 0.0f;
  mcs.binCumulative[1] = 1.0f;
  for (int l = 1; l < bins; ++l) {
    float next = total > 0 ? mcs.binCumulative[static_cast<std::size_t>(l)] -
                                 mcs.binCounts[static_cast<std::size_t>(l)] /
                                     static_cast<float>(total)
                           : 0.0f;
    if (!(next > 0.0f)) next = 0.000001f;
    mcs.binCumulative[static_cast<std::size_t>(l + 1)] = next;
  }
  out.largestBinCount = largest;
  out.valueCount = total;
}

// The variance of the bin midpoints x = (edge - w / 2) / Tmax, each weighted by its share of
// the histogram: without a fit, no scatter in them is a deterministic life.
double BinMidpointVariance(const McsState& mcs, float tmax, int bins, float w, std::int32_t total) {
  double meanX = 0;
  double meanX2 = 0;
  for (int l = 1; l <= bins; ++l) {
    const float edge = mcs.binEdges[static_cast<std::size_t>(l)];
    const double mid = static_cast<double>(edge - w / 2.0f) / tmax;
    const double count = mcs.binCounts[static_cast<std::size_t>(l)];
    const double weight = total > 0 ? count / total : 0.0;
    meanX += mid * weight;
    meanX2 += mid * mid * weight;
  }
  return meanX2 - meanX * meanX;
}

}  // namespace

ResultHistogram BuildResultHistogram(State& state, rt::Prompter& prompter) {
  McsState& mcs = state.mcs;
  const std::vector<float>& e = mcs.results;
  const std::int32_t available = e.empty() ? 0 : static_cast<std::int32_t>(e.size() - 1);
  const std::int32_t m = std::min(mcs.histogramMaxIndex, available);
  const float tmax = mcs.histogramMax;
  ResultHistogram out;
  if (m < 1 || !(tmax > 0.0f)) {
    state.run.outcome = kNoDistribution;
    return out;
  }

  const PositiveStatistics st = StatisticsOf(e, m, tmax);
  out.mean = st.mean;
  const int bins = BinsFor(st, tmax);
  // The bin width.
  float w = (tmax - mcs.smallestPositive) / static_cast<float>(bins);
  if (w > mcs.smallestPositive) w = tmax / static_cast<float>(bins);
  FillBins(mcs, m, tmax, bins, w, out);
  out.binCount = static_cast<std::int16_t>(bins);
  out.binWidth = w;

  // The fit.
  const auto deterministic = [&] {
    const double cycles =
        static_cast<double>(state.result.life) * static_cast<double>(state.run.cyclesPerBlock);
    prompter.Message(std::string(kDeterministicLife) + "\r" + "T = " +
                         rt::Format(cycles, "0.0##E+##  ") + "[cyc]",
                     kMcsTitle, rt::Icon::Information);
    state.run.outcome = kNoDistribution;
  };
  switch (mcs.fitType) {
    case fit::kLogNormal:
      mcs.fitA = st.meanLog;
      mcs.fitB = st.logSd;
      break;
    case fit::kWeibull: {
      // Over the entries 1 to M as fractions of Tmax; immediate failures (0) count in the ranks.
      const auto fitted = common::stats::FitWeibullByMedianRanks(
          std::span<const float>(e).subspan(1, static_cast<std::size_t>(m)), tmax);
      if (!fitted) {
        deterministic();
        break;
      }
      mcs.fitB = static_cast<float>(fitted->shape);
      mcs.fitA = static_cast<float>(fitted->scale);
      break;
    }
    default:
      if (!(BinMidpointVariance(mcs, tmax, bins, w, out.valueCount) > 0.0)) deterministic();
      break;
  }
  return out;
}

float ComputeFitMisfit(const State& state, std::int32_t count, float cutoff) {
  const McsState& mcs = state.mcs;
  const float tmax = mcs.histogramMax;
  const bool weibull = mcs.fitType == fit::kWeibull;
  const std::size_t limit = weibull ? (mcs.results.empty() ? 0 : mcs.results.size() - 1)
                                    : mcs.binEdges.size() - 1;
  const std::size_t points = std::min<std::size_t>(count > 0 ? count : 0, limit);
  const auto point = [&](std::size_t i) {
    return weibull ? mcs.results[i] : mcs.binEdges[i];
  };
  const auto pdf = [&](float value) {
    return DistributionPdf(mcs.fitType, mcs.fitA, mcs.fitB, value / tmax);
  };
  double sum = 0;
  for (std::size_t i = 1; i <= points; ++i) sum += pdf(point(i));
  if (!(sum != 0.0) || !std::isfinite(sum)) return 0.0f;
  const double m = mcs.histogramMaxIndex;
  double misfit = 0;
  for (std::size_t i = 1; i <= points; ++i) {
    const float value = point(i);
    if (!(value < cutoff)) continue;
    const double expected = m * pdf(value) / sum;
    if (expected == 0.0) continue;
    const double observed = weibull ? static_cast<double>(i) / m : mcs.binCounts[i];
    misfit += (observed - expected) * (observed - expected) / expected;
  }
  return static_cast<float>(misfit);
}

void FitResultDistribution(State& state, rt::Prompter& prompter) {
  McsState& mcs = state.mcs;
  if (mcs.cutOff > mcs.largestFinite) mcs.cutOff = mcs.largestFinite;
  float step = (mcs.cutOff - mcs.smallestPositive) / 10.0f;
  float previous = 0;
  for (int pass = 0; pass < kMaxFitPasses; ++pass) {
    EvaluateMcsResults(state, prompter);
    if (state.run.outcome < 0) return;
    const ResultHistogram histogram = BuildResultHistogram(state, prompter);
    if (state.run.outcome < 0) return;
    // A fit whose parameters are not finite numbers (a Weibull shape near 0 makes the scale
    // overflow) has a misfit of 0 at every Tr, which would never end the search: it ends here,
    // with Tr at the value just tried.
    if (!std::isfinite(mcs.fitA) || !std::isfinite(mcs.fitB)) return;
    const std::int32_t count =
        mcs.fitType == fit::kLogNormal ? histogram.binCount : mcs.histogramMaxIndex;
    const float misfit = ComputeFitMisfit(state, count, histogram.mean);
    if (1.3f * mcs.smallestPositive > mcs.histogramMax) {
      mcs.cutOff = mcs.histogramMax;
      return;
    }
    if (previous != 0.0f && !(misfit < previous)) return;
    mcs.cutOff -= step;
    if (mcs.cutOff < 0.0f) mcs.cutOff = 0.9f * step;
    if (std::fabs(mcs.cutOff / mcs.smallestPositive) < 2.5f) {
      step /= 10.0f;
      mcs.cutOff -= step;
    }
    previous = misfit;
  }
}

void ChooseResultFit(State& state, rt::Prompter& prompter, std::int16_t fitType) {
  McsState& mcs = state.mcs;
  if (fitType != mcs.fitType) {
    mcs.cutOff = fitType == fit::kLogNormal ? mcs.largestFinite : mcs.mean;
  }
  mcs.fitType = fitType;
  FitResultDistribution(state, prompter);
}

}  // namespace kavro::simulation
