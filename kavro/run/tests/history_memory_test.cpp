// The memory of a history's analysis in kavro, counted by hand, and the refusal of a history
// too long for the memory available, said as tiven says it.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "kavro/run/run_simulation.h"
#include "kavro/state.h"

namespace kavro::run {
namespace {

// 36 bytes a point for each copy of the state: one for a single analysis (and a Monte Carlo run
// on one thread one sample at a time); on a pool of threads, or on one thread in groups, the
// run's state, the pool's and one for each sample of each thread's group. A count past 2^64 is
// the largest count, never a small one.
TEST(HistoryAnalysisBytes, CountsEachCopyOfTheState) {
  EXPECT_EQ(HistoryAnalysisBytes(1000, 1, 1), 36'000u);
  EXPECT_EQ(HistoryAnalysisBytes(1000, 0, 1), 36'000u);
  EXPECT_EQ(HistoryAnalysisBytes(10'000'000, 1, 1), 360'000'000u);
  EXPECT_EQ(HistoryAnalysisBytes(1000, 1, 2), 144'000u);  // one thread, 2 + 2 copies
  EXPECT_EQ(HistoryAnalysisBytes(1000, 0, 4), 216'000u);  // one thread, 4 + 2 copies
  EXPECT_EQ(HistoryAnalysisBytes(1000, 4, 2), 360'000u);  // 4 x 2 + 2 copies
  EXPECT_EQ(HistoryAnalysisBytes(1000, 8, 4), 1'224'000u);  // 8 x 4 + 2 copies
  EXPECT_EQ(HistoryAnalysisBytes(1000, 3, 0), 180'000u);  // a group of at least one
  EXPECT_EQ(HistoryAnalysisBytes(0, 8, 2), 0u);
  EXPECT_EQ(HistoryAnalysisBytes(1'000'000'000, 2147483647, 4),
            std::numeric_limits<std::uint64_t>::max());
}

// A history beyond the memory available is refused with its size and the memory it needs; one
// that fits, another loading or an unknown memory is not.
TEST(HistoryMemoryRefusal, AHistoryBeyondTheMemoryIsRefusedWithItsSize) {
  State s;
  s.problem.loadingKind = engine::loading_kind::kHistory;
  s.loading.historyPointCount = 10'000'000;
  s.problem.analysisKind = engine::analysis_kind::kDeterministic;
  // 360,000,000 bytes: 343.3 MB.
  EXPECT_EQ(HistoryMemoryRefusal(s, 8, 300ull << 20),
            "The history of 10000000 points needs 344 MB of memory for its analysis, more than "
            "the 300 MB available.");
  EXPECT_EQ(HistoryMemoryRefusal(s, 8, 400ull << 20), "");
  EXPECT_EQ(HistoryMemoryRefusal(s, 8, 0), "") << "an unknown memory refuses nothing";
  s.problem.analysisKind = engine::analysis_kind::kProbabilistic;
  const int group = SampleGroupSize();
  const std::uint64_t needed = HistoryAnalysisBytes(10'000'000, 4, group);
  EXPECT_EQ(needed, 10'000'000ull * 36 * (4 * static_cast<std::uint64_t>(group) + 2));
  EXPECT_EQ(HistoryMemoryRefusal(s, 4, needed - 1).rfind(
                "The history of 10000000 points needs " + std::to_string((needed + 1048575) >> 20) +
                    " MB of memory for its analysis on 4 threads, more than the ",
                0),
            0u);
  EXPECT_EQ(HistoryMemoryRefusal(s, 4, needed), "");
  // On one thread: one copy when the samples are not integrated (the fast algorithm) or go one
  // at a time; in groups the copies of the groups' samples too.
  const std::uint64_t one = 360'000'000u;
  s.problem.target = engine::target::kCrackGrowth;
  s.problem.kqOption = 0;
  s.mcs.fastSimulation = 1;
  EXPECT_EQ(HistoryMemoryRefusal(s, 1, one), "");
  s.mcs.fastSimulation = 0;
  {
    const int before = SampleGroupSize();
    SetSampleGroupSize(2);
    EXPECT_NE(HistoryMemoryRefusal(s, 1, 4 * one - 1), "");
    EXPECT_EQ(HistoryMemoryRefusal(s, 1, 4 * one), "");
    SetSampleGroupSize(1);
    EXPECT_EQ(HistoryMemoryRefusal(s, 1, one), "");
    SetSampleGroupSize(before);
  }
  s.problem.loadingKind = engine::loading_kind::kSpectrum;
  EXPECT_EQ(HistoryMemoryRefusal(s, 4, 1), "");
}

}  // namespace
}  // namespace kavro::run
