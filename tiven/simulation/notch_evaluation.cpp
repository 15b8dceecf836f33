#include "tiven/simulation/notch_evaluation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <span>
#include <string>

#include "common/stats/distributions.h"
#include "common/stats/shell_sort.h"
#include "common/stats/weibull_fit.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"
#include "tiven/simulation/notch_results_file.h"
#include "tiven/state.h"

namespace tiven::simulation {

namespace {

using platform::runtime::Icon;
using platform::runtime::NumberText;
using platform::runtime::Prompter;
using platform::runtime::RuntimeError;
using platform::runtime::TextFileReader;

constexpr const char* kSimulationTitle = "MCS Simulation";
constexpr const char* kResultsTitle = "MCS Simulation Results";
constexpr const char* kInsufficient = " Insufficient Number of Simulations! ";
constexpr float kUnset = 1e30f;

void Fail(NotchSimulationState& sim, Prompter& prompter, const std::string& text,
          const char* title = kSimulationTitle, Icon icon = Icon::Information) {
  prompter.Message(text, title, icon);
  sim.status = evaluation_status::kNoDistribution;
}

// The results file cannot be read back: told, and a failure of the run that wrote it (too few
// samples or failures to evaluate is an outcome of the run, not a failure).
void FailToRead(State& state, Prompter& prompter, const std::string& text) {
  Fail(state.simulation, prompter, text, kResultsTitle, Icon::Exclamation);
  state.run.failure.Set(engine::RunFailure::Kind::kFailed, text, state.simulation.resultsPath);
}

// Step 1: reads the file into the lives array and counts. False when the evaluation stops.
bool ReadLives(State& state, Prompter& prompter) {
  NotchSimulationState& sim = state.simulation;
  NotchRandomVariables& rv = state.randomVariables;
  sim.runSize = 0;
  sim.oneCycleCount = 0;
  sim.largestFinite = 0;
  sim.status = evaluation_status::kOk;

  // The lives go into single values as they are read, each taken (a failure, a run-out or a
  // 1-cycle life) one item behind the reading: a file that ends early (a stopped run) ends on
  // To, which is no life. Nothing else is held per life.
  std::vector<float> lives(1, 0.0f);  // 1-based
  std::int32_t runSize = 0;
  std::int32_t oneCycleCount = 0;
  float largestFinite = 0;
  const auto take = [&](double v) {
    if (v > 0) {
      const auto life = static_cast<float>(v);
      lives.push_back(life);
      if (life < kRunOutLife) {
        ++runSize;
        largestFinite = std::max(largestFinite, life);
      }
    } else {
      lives.push_back(0.0f);
      if (v == 0) ++oneCycleCount;
    }
  };
  try {
    TextFileReader in(sim.resultsPath);
    const NotchResultsHeader header = ReadNotchResultsHeader(in);
    if (header.multichannel()) {
      constexpr const char* kMultichannel = "Can't read multichannel results. ";
      prompter.Message(kMultichannel, kResultsTitle, Icon::Question);
      state.run.failure.Set(engine::RunFailure::Kind::kFailed, kMultichannel, sim.resultsPath);
      sim.status = evaluation_status::kMultichannel;
      return false;
    }
    sim.loadingKind = header.loadingKind;
    for (int i = 1; i <= kFileSlotCount; ++i) {
      rv.fileType[i] = header.slotType[i];
      rv.fileCov[i] = header.slotCov[i];
    }
    sim.sampleCounter = header.sampleCount;
    sim.blockDuration = header.blockDuration;
    sim.fileCyclesPerBlock = header.cyclesPerBlock;
    if (header.sampleCount < 10) {
      Fail(sim, prompter, kInsufficient);
      return false;
    }
    // The lives are taken as the file holds them: N of a damaged header may announce far more
    // than the file holds, or than memory could take, so room is set aside for N only when the
    // file could hold N lives (two bytes each at the least).
    const auto n = static_cast<std::size_t>(header.sampleCount);
    if (n <= in.Bytes() / 2) lives.reserve(n + 1);
    std::size_t read = 0;
    // The item read last, not yet taken, with a flag rather than a std::optional<double>: GCC 12
    // reports the optional's value as maybe used uninitialized (-Wmaybe-uninitialized, GCC bug
    // 80635).
    double held = 0.0;
    bool holding = false;
    try {
      for (; read < n; ++read) {
        const double v = in.InputNumber();
        if (holding) take(held);
        held = v;
        holding = true;
      }
      if (holding) take(held);
      holding = false;
      state.result.referenceLife = in.InputSingle();
    } catch (const RuntimeError& error) {
      if (error.number() != RuntimeError::kInputPastEndOfFile) throw;
      // The file ended early: a stopped run wrote the lives it had and then To.
      if (read < n && holding) state.result.referenceLife = static_cast<float>(held);
    }
  } catch (const RuntimeError& error) {
    FailToRead(state, prompter, error.message());
    return false;
  } catch (const std::bad_alloc&) {
    FailToRead(state, prompter, "Out of memory: the lives of the results file can't be held.");
    return false;
  }

  const auto n = static_cast<std::int32_t>(lives.size() - 1);
  sim.sampleCounter = n;
  if (n < 10) {
    Fail(sim, prompter, kInsufficient);
    return false;
  }
  // An opened file is taken as a sorted copy (livesSorted 1), but the file may hold its lives
  // in run order all the same (a stopped run's file, a run whose sorted copy could not be
  // written, a file put together by hand): the cut-off search and the readouts need them
  // ascending, so the order is checked and, where it does not hold, the lives are sorted here.
  // The file stays as it is.
  if (sim.livesSorted == 1 && !std::is_sorted(lives.begin() + 1, lives.end())) {
    common::stats::ShellSortLives(std::span<float>(lives), n);
  }
  sim.lives = std::move(lives);
  sim.runSize = runSize;
  sim.oneCycleCount = oneCycleCount;
  sim.largestFinite = largestFinite;
  // The life at R is lives(N (1 - R)): keep that index at 1 or more.
  if (1.0 - sim.targetReliability < 1.0 / n) sim.targetReliability = 1.0 - 1.0 / n;
  return true;
}

std::string SummaryText(std::int32_t n, std::int32_t nc, std::int32_t nf) {
  return " - No of Simulations: " + NumberText(n) + "\r" +
         " - 1 cycle Life:      " + NumberText(nc) + "\r" +
         " - Infinite Life:     " + NumberText(n - nc - nf);
}

// Step 4: summary, special outcomes, sort and rewrite. False when the evaluation stops.
bool SummariseAndSort(State& state, Prompter& prompter) {
  NotchSimulationState& sim = state.simulation;
  const std::int32_t n = sim.sampleCounter;
  const std::int32_t nf = sim.runSize;
  const std::int32_t nc = sim.oneCycleCount;
  const bool singleCase = state.problem.caseKind == engine::case_kind::kSingleCase;
  if (singleCase) {
    if (sim.summaryShown == 0) {
      prompter.Message(SummaryText(n, nc, nf), kResultsTitle, Icon::Information);
      if (nf > 0 && 1.0 - sim.targetReliability > static_cast<double>(nf) / n) {
        sim.targetReliability = 1.0 - static_cast<double>(nf) / n;
      }
      sim.summaryShown = 1;
    }
    const double pf = 1.0 - sim.targetReliability;
    const double runOut = sim.runOutFraction;
    const double oneCycle = sim.oneCycleFraction;
    if (nf > 0 && runOut + oneCycle < pf) {
      // a normal outcome
    } else if (oneCycle < 1 && oneCycle >= pf) {
      // a normal outcome as well
    } else if (oneCycle == 1) {
      prompter.Message("Fatigue Life = 1 cycle!", kSimulationTitle, Icon::Information);
      sim.targetLife = 1;
      sim.status = evaluation_status::kNoDistribution;
      return false;
    } else if (runOut == 1) {
      prompter.Message("No Fatigue Failure!", kSimulationTitle, Icon::Information);
      sim.targetLife = kUnset;
      sim.status = evaluation_status::kNoDistribution;
      return false;
    }
  }
  if (nc + nf <= 1) {
    sim.status = evaluation_status::kNoDistribution;
    return false;
  }
  if (sim.livesSorted == 0) {
    ShellSortLivesNotch(sim.lives, n);
    sim.livesSorted = 1;
    sim.savePath = sim.resultsPath;
    // A failed rewrite leaves the unsorted file in place; the sorted lives are in memory. No
    // message (the evaluation goes on), but the file is not the one the run should leave.
    const SaveResult saved = SaveMcsResultsAsNotch(state);
    if (!saved.ok) {
      state.run.failure.Set(engine::RunFailure::Kind::kUnwritable, saved.message, sim.savePath);
    }
  }
  return true;
}

}  // namespace

void ShellSortLivesNotch(std::vector<float>& lives, std::int32_t n) {
  common::stats::ShellSortLives(std::span<float>(lives), n);
}

void EvaluateMcsResultsNotch(State& state, Prompter& prompter) {
  NotchSimulationState& sim = state.simulation;
  sim.readoutBusy = 0;
  if (sim.livesSorted != 1 || sim.sampleCounter < 1) {
    if (!ReadLives(state, prompter)) return;
  }
  sim.status = evaluation_status::kOk;
  const std::int32_t n = sim.sampleCounter;
  const std::int32_t nf = sim.runSize;
  const std::int32_t nc = sim.oneCycleCount;
  if (static_cast<std::int32_t>(sim.lives.size()) < n + 1) sim.lives.resize(n + 1, 0.0f);
  const std::vector<float>& lives = sim.lives;

  bool summarised = false;
  for (;;) {
    // Step 2.
    if (sim.largestFinite <= sim.fitCutOff) sim.fitCutOff = sim.largestFinite;
    // Step 3.
    sim.failuresAndOneCycle = nc + nf;
    sim.oneCycleFraction = static_cast<float>(static_cast<double>(nc) / n);
    sim.runOutFraction =
        static_cast<float>(1.0 - static_cast<double>(nf) / n - static_cast<double>(nc) / n);
    sim.failureFraction = static_cast<float>(static_cast<double>(nf) / n);
    // Step 4.
    if (!summarised && sim.livesSorted != 1) {
      if (!SummariseAndSort(state, prompter)) return;
    }
    summarised = true;
    // Without a finite failure no cut-off exists: the search below would find none, and
    // raising Tf could never change that.
    if (nf == 0) {
      Fail(sim, prompter, kInsufficient);
      return;
    }
    // Step 5: the cut-off search.
    float smallest = kUnset;
    float tc = 0;
    std::int32_t m = 0;
    const double limit = 1.001 * sim.fitCutOff;
    for (std::int32_t j = 1; j <= n; ++j) {
      if (lives[j] > 0 && lives[j] < smallest) smallest = lives[j];
      const std::int32_t k = n - j + 1;
      // The forced step keeps at least 30 lives above the 1-cycle lives below Tc when the
      // lives near Tf are scarce; it never takes a run-out as the cut-off.
      const bool forced = j == n - nc - 29 && lives[k] < kRunOutLife;
      if (forced || (lives[k] <= limit && lives[k] > tc)) {
        tc = lives[k];
        m = k;
        // The walk ends only at a step that moves Tc once the smallest positive life is known;
        // a Tc taken among the 1-cycle lives is still open to the forced step.
        if (smallest < kUnset) break;
      }
    }
    sim.smallestPositive = smallest;
    sim.cutOffLife = tc;
    sim.cutOffCount = m;
    // Step 6.
    if (m - nc < 10) {
      if (sim.fitCutOff > 0 && sim.fitCutOff < smallest) {
        sim.fitCutOff = 1.1f * sim.fitCutOff;
        continue;
      }
      Fail(sim, prompter, kInsufficient);
      return;
    }
    break;
  }
  // Step 7: mean and standard deviation of the 1-cycle lives and the failures.
  double sum = 0;
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= nc + nf && i <= n; ++i) {
    if (lives[i] < kRunOutLife) {
      sum += lives[i];
      ++count;
    }
  }
  const double mean = count > 0 ? sum / count : 0.0;
  double squares = 0;
  for (std::int32_t i = 1; i <= nc + nf && i <= n; ++i) {
    if (lives[i] < kRunOutLife) squares += (lives[i] - mean) * (lives[i] - mean);
  }
  sim.mean = mean;
  sim.standardDeviation = count > 0 ? std::sqrt(squares / count) : 0.0;
}

namespace {

// The statistics of the positive lives up to Tc: their count, mean and standard deviation, and
// those of ln(T / Tc).
struct NotchLifeStatistics {
  std::int32_t count = 0;
  double mean = 0, meanLog = 0;
  float sd = 0, sdLog = 0;
};

NotchLifeStatistics LifeStatisticsNotch(const std::vector<float>& lives, std::int32_t m,
                                        float tc) {
  NotchLifeStatistics st;
  std::int32_t count = 0;
  double sum = 0;
  double sumLog = 0;
  for (std::int32_t i = 1; i <= m; ++i) {
    if (lives[i] > 0) {
      ++count;
      sum += lives[i];
      sumLog += std::log(static_cast<double>(lives[i]) / tc);
    }
  }
  st.count = count;
  if (count == 0 || !(tc > 0)) return st;
  const double mean = sum / count;
  const double meanLog = sumLog / count;
  double var = 0;
  double varLog = 0;
  for (std::int32_t i = 1; i <= m; ++i) {
    if (lives[i] > 0) {
      var += (lives[i] - mean) * (lives[i] - mean);
      const double d = std::log(static_cast<double>(lives[i]) / tc) - meanLog;
      varLog += d * d;
    }
  }
  st.mean = mean;
  st.meanLog = meanLog;
  st.sd = static_cast<float>(std::sqrt(var / count));
  st.sdLog = static_cast<float>(std::sqrt(varLog / count));
  return st;
}

// The counts, walking down from life m; bin l takes the lives above its centre less w/2, the
// last bin every positive life left. Then the share inside the histogram and the cumulative
// fractions.
void FillBinsNotch(NotchSimulationState& sim, std::int32_t m, float tc, std::int32_t bins,
                   float w, NotchHistogram& out) {
  const std::vector<float>& lives = sim.lives;
  std::array<std::int32_t, kBinArraySize> running{};
  std::int32_t index = m;
  std::int32_t taken = 0;
  for (std::int32_t l = 1; l <= bins; ++l) {
    sim.binValue[l] =
        static_cast<float>(static_cast<double>(tc) - static_cast<double>(w) * (l - 1));
    const double lower = static_cast<double>(sim.binValue[l]) - w / 2.0;
    while (index >= 1 && lives[index] > 0 && (l == bins || lives[index] > lower)) {
      ++taken;
      --index;
    }
    running[l] = taken;
  }
  std::int32_t total = 0;
  for (std::int32_t l = 1; l <= bins; ++l) {
    const std::int32_t c = std::max(running[l] - running[l - 1], 0);
    sim.binCount[l] = static_cast<float>(c);
    total += c;
  }
  out.total = total;
  sim.runOutFraction = static_cast<float>(static_cast<double>(total) / sim.sampleCounter);

  // Cumulative fractions.
  sim.binCumulative[0] = 1;
  sim.binCount[0] = 0;
  for (std::int32_t i = 1; i <= bins; ++i) {
    double c = sim.binCumulative[i - 1] - static_cast<double>(sim.binCount[i - 1]) / total;
    if (c <= 0) c = 1e-6;
    sim.binCumulative[i] = static_cast<float>(c);
    out.largestBinCount = std::max(out.largestBinCount, sim.binCount[i]);
  }
}

// The weighted moments of the bin midpoints x = (centre - w / 2) / Tc, for the beta shape of
// the histogram without a fit.
struct NotchBinMoments {
  double meanX = 0, meanX2 = 0;
};

NotchBinMoments BinMomentsNotch(const NotchSimulationState& sim, float tc, std::int32_t bins,
                                float w, std::int32_t total) {
  NotchBinMoments s;
  for (std::int32_t i = 1; i <= bins; ++i) {
    const double e = (static_cast<double>(sim.binValue[i]) - w / 2.0) / tc;
    const double weight = static_cast<double>(sim.binCount[i]) / total;
    s.meanX += weight * e;
    s.meanX2 += weight * e * e;
  }
  return s;
}

// The parameters of the fit: log-normal from the statistics of ln(T / Tc), Weibull by
// median-rank regression over the lives 1 to m, without a fit a beta shape by the moments of
// the histogram. A sample without scatter to fit is a deterministic life, stated in the cycles
// of the file's blocks.
void SetFitParametersNotch(NotchSimulationState& sim, Prompter& prompter,
                           const NotchLifeStatistics& st, std::int32_t m, float tc,
                           const NotchHistogram& histogram) {
  // The life is the one the file holds (every life of the histogram is in its one bin, so
  // their mean), in the cycles of the file's blocks: the life in memory may belong to another
  // problem than an opened file, or be a last sample that did not fail.
  const auto deterministic = [&] {
    const double cycles = st.mean * static_cast<double>(sim.fileCyclesPerBlock);
    Fail(sim, prompter,
         "Deterministic Fatigue Life!\rT = " + platform::runtime::Format(cycles, "0.0##E+##  ") +
             "[cyc]");
  };
  switch (sim.fitType) {
    case fit::kLogNormal:
      sim.fitA = static_cast<float>(st.meanLog);
      sim.fitB = st.sdLog;
      break;
    case fit::kWeibull: {
      // Over the lives 1 to m as fractions of Tc; 1-cycle lives (0) count in the ranks.
      const auto fitted = common::stats::FitWeibullByMedianRanks(
          std::span<const float>(sim.lives).subspan(1, static_cast<std::size_t>(m)), tc);
      if (!fitted) {
        // Every positive life is Tc: ln x has no scatter to regress on.
        deterministic();
        break;
      }
      sim.fitB = static_cast<float>(fitted->shape);
      sim.fitA = static_cast<float>(fitted->scale);
      break;
    }
    default: {
      const NotchBinMoments s =
          BinMomentsNotch(sim, tc, histogram.bins, histogram.binWidth, histogram.total);
      const auto mu = static_cast<float>(s.meanX);
      const auto v = static_cast<float>(s.meanX2 - s.meanX * s.meanX);
      if (v != 0) {
        const double a = static_cast<double>(mu) * (mu - static_cast<double>(mu) * mu - v) / v;
        sim.fitA = static_cast<float>(a);
        sim.fitB = static_cast<float>((1.0 - mu) / mu * sim.fitA);
      } else {
        deterministic();
      }
      break;
    }
  }
}

}  // namespace

NotchHistogram BuildResultHistogramNotch(State& state, Prompter& prompter) {
  NotchSimulationState& sim = state.simulation;
  const std::vector<float>& lives = sim.lives;
  const std::int32_t m =
      std::min<std::int32_t>(sim.cutOffCount, static_cast<std::int32_t>(lives.size()) - 1);
  const float tc = sim.cutOffLife;
  const float smallest = sim.smallestPositive;
  NotchHistogram out;

  const NotchLifeStatistics st = LifeStatisticsNotch(lives, m, tc);
  if (st.count == 0 || !(tc > 0)) {
    sim.status = evaluation_status::kNoDistribution;
    return out;
  }
  out.meanLife = static_cast<float>(st.mean);

  // The number of bins by the reference width 1.05 sd n^-0.2.
  const auto h = static_cast<float>(1.05 * st.sd * std::pow(static_cast<double>(st.count), -0.2));
  std::int32_t bins = 50;
  if (static_cast<double>(tc) / h < 50) bins = static_cast<std::int32_t>(std::floor(tc / h));
  bins = std::max(std::min(bins, 30), 15);
  out.bins = static_cast<std::int16_t>(bins);

  // The width.
  auto w = static_cast<float>((static_cast<double>(tc) - smallest) / bins);
  if (w > smallest) w = static_cast<float>(static_cast<double>(tc) / bins);
  out.binWidth = w;

  FillBinsNotch(sim, m, tc, bins, w, out);
  SetFitParametersNotch(sim, prompter, st, m, tc, out);
  return out;
}

float ComputeFitMisfitNotch(const State& state, std::int32_t n, float cut) {
  const NotchSimulationState& sim = state.simulation;
  const std::int32_t m = sim.cutOffCount;
  const float tc = sim.cutOffLife;
  const bool logNormal = sim.fitType == fit::kLogNormal;
  const std::int32_t points =
      logNormal ? std::min<std::int32_t>(n, kBinArraySize - 1)
                : std::min<std::int32_t>(n, static_cast<std::int32_t>(sim.lives.size()) - 1);
  auto at = [&](std::int32_t i) { return logNormal ? sim.binValue[i] : sim.lives[i]; };
  auto density = [&](std::int32_t i) {
    return common::stats::DistributionPdf(sim.fitType, sim.fitA, sim.fitB,
                                              static_cast<float>(at(i) / tc));
  };
  double s = 0;
  for (std::int32_t i = 1; i <= points; ++i) s += density(i);
  double misfit = 0;
  for (std::int32_t i = 1; i <= points; ++i) {
    if (!(at(i) < cut)) continue;
    const double expected = density(i) * m / s;
    if (!(expected > 0) || !std::isfinite(expected)) continue;
    const double observed =
        logNormal ? static_cast<double>(sim.binCount[i]) : static_cast<double>(i) / m;
    misfit += (observed - expected) * (observed - expected) / expected;
  }
  return static_cast<float>(misfit);
}

void FitResultDistributionNotch(State& state, Prompter& prompter) {
  NotchSimulationState& sim = state.simulation;
  if (sim.fitCutOff > sim.largestFinite) sim.fitCutOff = sim.largestFinite;
  auto step = static_cast<float>((static_cast<double>(sim.fitCutOff) - sim.smallestPositive) / 10);
  float previous = 0;
  // Each pass either ends or moves Tf down by a step that shrinks near the smallest life; the
  // bound only guards against a misfit that keeps improving by rounding.
  for (int pass = 0; pass < 100000; ++pass) {
    EvaluateMcsResultsNotch(state, prompter);
    if (sim.status < 0) return;
    const NotchHistogram histogram = BuildResultHistogramNotch(state, prompter);
    if (sim.status < 0) return;
    // A fit whose parameters are not finite numbers (a Weibull shape near 0 makes the scale
    // overflow) has a misfit of 0 or none at every Tf, which would never end the search: it
    // ends here, with Tf at the value just tried.
    if (!std::isfinite(sim.fitA) || !std::isfinite(sim.fitB)) return;
    const std::int32_t n = sim.fitType == fit::kLogNormal ? histogram.bins : sim.cutOffCount;
    const float misfit = ComputeFitMisfitNotch(state, n, histogram.meanLife);
    if (1.3 * sim.smallestPositive > sim.cutOffLife) {
      sim.fitCutOff = sim.cutOffLife;
      return;
    }
    if (previous != 0 && !(misfit < previous)) return;
    sim.fitCutOff -= step;
    if (sim.fitCutOff < 0) sim.fitCutOff = 0.9f * step;
    if (std::fabs(sim.fitCutOff / sim.smallestPositive) < 2.5f) {
      step /= 10;
      sim.fitCutOff -= step;
    }
    previous = misfit;
  }
}

void ChooseResultFitNotch(State& state, Prompter& prompter, std::int16_t fitType) {
  NotchSimulationState& sim = state.simulation;
  if (fitType != sim.fitType) {
    sim.fitCutOff = fitType == fit::kLogNormal ? sim.largestFinite : static_cast<float>(sim.mean);
  }
  sim.fitType = fitType;
  if (state.problem.caseKind == engine::case_kind::kSingleCase) {
    FitResultDistributionNotch(state, prompter);
  }
}

}  // namespace tiven::simulation
