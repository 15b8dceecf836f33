#include "kavro/simulation/mcs_evaluation.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kavro/simulation/mcs_result_file.h"
#include "common/stats/shell_sort.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace kavro::simulation {

namespace {

namespace rt = platform::runtime;

constexpr float kSuspension = 1e30f;
constexpr std::int16_t kNoDistribution = -3;

void Inform(rt::Prompter& prompter, const std::string& text,
            const std::string& title = kMcsTitle) {
  prompter.Message(text, title, rt::Icon::Information);
}

// What the reading step takes from the file before anything of the state is changed.
struct FileContents {
  McsResultHeader header;
  std::vector<float> values;  // in file order from index 1 (index 0 unused, 0)
  float reference = 0;
};

FileContents ReadResultFile(const std::string& path) {
  FileContents contents;
  rt::TextFileReader reader(path);
  contents.header = ReadResultHeader(reader);
  // The announced values and the reference value; a broken run's file ends early. Room is
  // set aside for them only when the file could hold them (two bytes a value at the least):
  // a damaged header may announce far more.
  const std::int64_t wanted = static_cast<std::int64_t>(contents.header.sampleCount) + 1;
  std::vector<float> numbers(1, 0.0f);
  if (wanted > 0 && static_cast<std::uint64_t>(wanted) <= reader.Bytes() / 2) {
    numbers.reserve(static_cast<std::size_t>(wanted) + 1);
  }
  while (static_cast<std::int64_t>(numbers.size()) - 1 < wanted) {
    try {
      numbers.push_back(reader.InputSingle());
    } catch (const rt::RuntimeError& error) {
      if (error.number() != rt::RuntimeError::kInputPastEndOfFile) throw;
      break;
    }
  }
  if (numbers.size() > 1) {
    contents.reference = numbers.back();
    numbers.pop_back();
  }
  contents.values = std::move(numbers);
  return contents;
}

// The summary of a run or opened file.
std::string SummaryText(std::int32_t n, std::int32_t failures, std::int32_t nonPositive,
                        bool finalLife) {
  const std::int32_t failed = finalLife ? n - nonPositive : failures + nonPositive;
  const std::int32_t suspended = finalLife ? nonPositive : n - nonPositive - failures;
  return " - No of Simulations: " + rt::NumberText(n) + "\r" + " - Failures:      " +
         rt::NumberText(failed) + "\r" + " - Suspensions:     " + rt::NumberText(suspended);
}

// The special cases of the first evaluation; returns true when the evaluation stops.
bool StopsAtSpecialCase(State& state, rt::Prompter& prompter) {
  McsState& mcs = state.mcs;
  const engine::ProblemDefinition& problem = state.problem;
  const float pf = static_cast<float>(1.0 - mcs.reliability);
  const std::int32_t failures = mcs.runSampleCount;
  if (pf > mcs.failureFraction && failures > 0) return false;
  if (pf <= mcs.zeroFraction && mcs.zeroFraction < 1.0f) return false;
  const bool finalLife = IsFinalLifeCrackResult(problem);
  if (mcs.zeroFraction == 1.0f) {
    if (finalLife) {
      Inform(prompter, kNoCrackGrowth);
      mcs.targetQuantile = static_cast<float>(problem.givenLife);
    } else {
      Inform(prompter, kLifeOneCycle);
      mcs.targetQuantile = 1.0f;
    }
    return true;
  }
  if (failures == 0) {
    if (finalLife) {
      Inform(prompter, "All Fatigue Lives < " + rt::NumberText(problem.givenLife) + "!");
      mcs.targetQuantile = static_cast<float>(problem.givenLife);
    } else if (problem.target == engine::target::kCrackGrowth) {
      Inform(prompter, kNoFatigueFailure);
      mcs.targetQuantile = kSuspension;
    } else if (problem.target == engine::target::kTolerableCrack) {
      Inform(prompter, kNoCrackGrowth);
    } else {
      Inform(prompter, kNoBrittleFracture);
    }
    return true;
  }
  return false;
}

// Reads the result file into the sorted results (1-based): the failures, the non-positive
// results and the largest finite result counted, the reference value kept. False, with the
// message given and no distribution, when the file cannot be read or holds fewer than ten.
bool ReadSortedResults(State& state, rt::Prompter& prompter, bool finalLife) {
  McsState& mcs = state.mcs;
  engine::RunState& run = state.run;
  FileContents contents;
  try {
    contents = ReadResultFile(mcs.resultFilePath);
  } catch (const rt::RuntimeError& error) {
    const std::string text =
        std::string(kResultFileUnreadable) + "\r" + mcs.resultFilePath + "\r" + error.message();
    prompter.Message(text, kMcsTitle, rt::Icon::Exclamation);
    engine::RecordRunFailure(run, engine::RunFailureKind::kFailed, text);
    run.outcome = kNoDistribution;
    return false;
  }
  const auto n = static_cast<std::int32_t>(contents.values.size() - 1);
  if (n < 10) {
    Inform(prompter, kInsufficientSimulations);
    run.outcome = kNoDistribution;
    return false;
  }
  ApplyResultHeader(contents.header, state);
  mcs.sampleCounter = n;
  run.outcome = 0;
  std::int32_t failures = 0;
  std::int32_t nonPositive = 0;
  float largestFinite = 0;
  // The values become the results in place (a non-positive one as 0): one single a sample.
  std::vector<float>& results = contents.values;
  for (std::int32_t i = 1; i <= n; ++i) {
    float& v = results[static_cast<std::size_t>(i)];
    if (!(v > 0.0f)) {
      if (!finalLife || v < 0.0f) ++nonPositive;
      v = 0.0f;
    } else if (v < kSuspension) {
      ++failures;
      if (v > largestFinite) largestFinite = v;
    }
  }
  mcs.results = std::move(results);
  mcs.runSampleCount = failures;
  mcs.nonPositiveCount = nonPositive;
  mcs.largestFinite = largestFinite;
  mcs.referenceValue = contents.reference;
  // A saved copy is sorted already; a run's file or a broken run's file opened by name is
  // not, and the cut-off search needs ascending values.
  common::stats::ShellSortLives(mcs.results, n);
  return true;
}

// The first evaluation of unsorted results: the summary (once, raising the target reliability
// to what the sample resolves), the special cases that end it, and the sorted copy saved when
// there are two failures or more. False when a special case ends the evaluation.
bool SummarizeNewResults(State& state, rt::Prompter& prompter, bool finalLife, std::int32_t n,
                         std::int32_t failures, std::int32_t nonPositive) {
  McsState& mcs = state.mcs;
  if (mcs.summaryShown == 0) {
    const double failedShare = static_cast<double>(failures) / n;
    if (failedShare < 1.0 - mcs.reliability && failures > 0) {
      mcs.reliability = 1.0 - failedShare;
    }
    Inform(prompter, SummaryText(n, failures, nonPositive, finalLife), kMcsResultsTitle);
    mcs.summaryShown = 1;
  }
  if (StopsAtSpecialCase(state, prompter)) {
    state.run.outcome = kNoDistribution;
    return false;
  }
  if (mcs.failureCount >= 2) {
    mcs.sortedFlag = 1;
    mcs.copyPath = mcs.resultFilePath;
    try {
      SaveMcsResultsAs(state);
    } catch (const rt::RuntimeError& error) {
      // The file keeps its run order; the sorted values in memory serve the page. The sorted
      // file the run should leave was not written.
      prompter.Message(error.message(), kMcsTitle, rt::Icon::Exclamation);
      engine::RecordRunFailure(state.run, engine::RunFailureKind::kUnwritable, error.message(),
                               mcs.copyPath);
    }
  }
  return true;
}

// The cut-off search, walking down from the largest entry: the smallest positive result,
// Tmax (the largest result at or below the cut-off, or the 30th smallest) and its index M.
void SearchCutOff(McsState& mcs, std::int32_t n) {
  const std::vector<float>& e = mcs.results;
  float smallest = kSuspension;
  float tmax = 0;
  std::int32_t m = 0;
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::int32_t j = n - k + 1;
    const float ek = e[static_cast<std::size_t>(k)];
    const float ej = e[static_cast<std::size_t>(j)];
    if (ek > 0.0f && ek < smallest) smallest = ek;
    // The 30th smallest entry bounds the histogram from below, but a suspension is never
    // taken as Tmax: a run with fewer than 30 failures keeps its largest finite result.
    if ((ej > tmax && ej <= mcs.cutOff) || (k == n - 29 && ej < kSuspension)) {
      tmax = ej;
      m = j;
      if (smallest < kSuspension) break;
    }
    if (smallest < kSuspension && tmax > 0.0f) break;
  }
  mcs.smallestPositive = smallest;
  mcs.histogramMax = tmax;
  mcs.histogramMaxIndex = m;
}

// The mean and standard deviation of the finite results among the failures. False when they
// have no scatter.
bool SetMeanAndDeviation(McsState& mcs, std::int32_t n) {
  const std::vector<float>& e = mcs.results;
  double sum = 0;
  double sumSquares = 0;
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= mcs.failureCount && i <= n; ++i) {
    const float v = e[static_cast<std::size_t>(i)];
    if (v < kSuspension) {
      sum += v;
      ++count;
    }
  }
  const double mean = count > 0 ? sum / count : 0.0;
  for (std::int32_t i = 1; i <= mcs.failureCount && i <= n; ++i) {
    const float v = e[static_cast<std::size_t>(i)];
    if (v < kSuspension) sumSquares += (v - mean) * (v - mean);
  }
  mcs.mean = static_cast<float>(mean);
  mcs.standardDeviation = static_cast<float>(count > 0 ? std::sqrt(sumSquares / count) : 0.0);
  return mcs.standardDeviation != 0.0f;
}

}  // namespace

void EvaluateMcsResults(State& state, rt::Prompter& prompter) {
  McsState& mcs = state.mcs;
  engine::RunState& run = state.run;
  mcs.readoutLock = 0;
  const bool finalLife = IsFinalLifeCrackResult(state.problem);

  if (mcs.sortedFlag != 1 || mcs.sampleCounter < 1) {
    if (!ReadSortedResults(state, prompter, finalLife)) return;
  }

  const std::int32_t n = mcs.sampleCounter;
  const std::vector<float>& e = mcs.results;
  if (n < 1 || static_cast<std::int32_t>(e.size()) <= n) {
    Inform(prompter, kInsufficientSimulations);
    run.outcome = kNoDistribution;
    return;
  }
  const std::int32_t failures = mcs.runSampleCount;
  const std::int32_t nonPositive = mcs.nonPositiveCount;
  for (;;) {
    if (mcs.largestFinite <= mcs.cutOff) mcs.cutOff = mcs.largestFinite;
    mcs.failureCount = nonPositive + failures;
    mcs.zeroFraction = static_cast<float>(nonPositive) / static_cast<float>(n);
    mcs.failureFraction = static_cast<float>(mcs.failureCount) / static_cast<float>(n);

    if (mcs.sortedFlag != 1 && !SummarizeNewResults(state, prompter, finalLife, n, failures, nonPositive)) {
      return;
    }
    // A single failure is too few. No failure at all is left to the cut-off search, which then
    // finds nothing at or below Tr ("Zero Probability ..."): only an opened file gets there, a
    // run without a failure stops at its special cases.
    if (mcs.failureCount == 1) {
      Inform(prompter, kInsufficientSimulations);
      run.outcome = kNoDistribution;
      return;
    }

    SearchCutOff(mcs, n);
    if (mcs.histogramMaxIndex == 0) {
      Inform(prompter, kZeroProbability);
      run.outcome = kNoDistribution;
      return;
    }

    if (mcs.histogramMaxIndex - nonPositive > 9) {
      if (!SetMeanAndDeviation(mcs, n)) {
        Inform(prompter, kNoScatter);
        run.outcome = kNoDistribution;
        return;
      }
      run.outcome = 0;
      return;
    }
    if (mcs.cutOff >= mcs.largestFinite) {
      Inform(prompter, kInsufficientSimulations);
      run.outcome = kNoDistribution;
      return;
    }
    // A cut-off that is not positive would never grow; the next pass takes the largest result.
    mcs.cutOff = mcs.cutOff > 0.0f ? 1.1f * mcs.cutOff : mcs.largestFinite;
  }
}

}  // namespace kavro::simulation
