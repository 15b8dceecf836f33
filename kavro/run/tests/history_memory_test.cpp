// The memory of a history's analysis in kavro, counted by hand, and the refusal of a history
// too long for the memory available, said as tiven says it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "kavro/run/run_simulation.h"
#include "kavro/state.h"

namespace kavro::run {
namespace {

// 20 bytes a point for each copy of the state (its 16 and a margin): two for a single analysis,
// the job's state and the write frequency's probe; a Monte Carlo run one more (the history and
// its count shared by the samples), and on a pool of threads, for each worker, every sample of
// a share of four groups (one sample when they run one at a time); one thread in groups holds
// one such share. A count past 2^64 is the largest count, never a small one.
TEST(HistoryAnalysisBytes, CountsEachCopyOfTheState) {
  EXPECT_EQ(HistoryAnalysisBytes(1000, 1, 2, false), 40'000u);
  EXPECT_EQ(HistoryAnalysisBytes(1000, 0, 4, false), 40'000u);
  EXPECT_EQ(HistoryAnalysisBytes(10'000'000, 1, 2, false), 400'000'000u);
  EXPECT_EQ(HistoryAnalysisBytes(1000, 1, 1, true), 60'000u);     // 3 copies
  EXPECT_EQ(HistoryAnalysisBytes(1000, 1, 2, true), 220'000u);    // one thread: 4 x 2 + 3
  EXPECT_EQ(HistoryAnalysisBytes(1000, 0, 4, true), 380'000u);    // one thread: 4 x 4 + 3
  EXPECT_EQ(HistoryAnalysisBytes(1000, 4, 2, true), 700'000u);    // 4 x 4 x 2 + 3 copies
  EXPECT_EQ(HistoryAnalysisBytes(1000, 8, 4, true), 2'620'000u);  // 8 x 4 x 4 + 3 copies
  EXPECT_EQ(HistoryAnalysisBytes(1000, 3, 1, true), 120'000u);    // 3 x 1 + 3: one at a time
  EXPECT_EQ(HistoryAnalysisBytes(1000, 3, 0, true), 120'000u);    // a group of at least one
  EXPECT_EQ(HistoryAnalysisBytes(0, 8, 2, true), 0u);
  EXPECT_EQ(HistoryAnalysisBytes(1'000'000'000, 2147483647, 4, true),
            std::numeric_limits<std::uint64_t>::max());
}

// A history beyond the memory available is refused with its size and the memory it needs; one
// that fits, another loading or an unknown memory is not.
TEST(HistoryMemoryRefusal, AHistoryBeyondTheMemoryIsRefusedWithItsSize) {
  State s;
  s.problem.loadingKind = engine::loading_kind::kHistory;
  s.loading.historyPointCount = 10'000'000;
  s.problem.analysisKind = engine::analysis_kind::kDeterministic;
  // 400,000,000 bytes: 381.5 MB.
  EXPECT_EQ(HistoryMemoryRefusal(s, 8, 300ull << 20),
            "The history of 10000000 points needs 382 MB of memory for its analysis, more than "
            "the 300 MB available.");
  EXPECT_EQ(HistoryMemoryRefusal(s, 8, 400ull << 20), "");
  EXPECT_EQ(HistoryMemoryRefusal(s, 8, 0), "") << "an unknown memory refuses nothing";
  s.problem.analysisKind = engine::analysis_kind::kProbabilistic;
  const int group = SampleGroupSize();
  const std::uint64_t needed = HistoryAnalysisBytes(10'000'000, 4, group, true);
  const std::uint64_t eachWorker = group > 1 ? 4 * static_cast<std::uint64_t>(group) : 1;
  EXPECT_EQ(needed, 10'000'000ull * 20 * (4 * eachWorker + 3));
  EXPECT_EQ(HistoryMemoryRefusal(s, 4, needed - 1).rfind(
                "The history of 10000000 points needs " + std::to_string((needed + 1048575) >> 20) +
                    " MB of memory for its analysis on 4 threads, more than the ",
                0),
            0u);
  EXPECT_EQ(HistoryMemoryRefusal(s, 4, needed), "");
  // On one thread: three copies when the samples are not integrated (the fast algorithm) or go
  // one at a time; in groups a share of four groups' copies too (20 bytes a point each).
  const std::uint64_t three = 10'000'000ull * 20 * 3;
  s.problem.target = engine::target::kCrackGrowth;
  s.problem.kqOption = 0;
  s.mcs.fastSimulation = 1;
  EXPECT_EQ(HistoryMemoryRefusal(s, 1, three), "");
  EXPECT_NE(HistoryMemoryRefusal(s, 1, three - 1), "");
  s.mcs.fastSimulation = 0;
  {
    const int before = SampleGroupSize();
    SetSampleGroupSize(2);
    const std::uint64_t grouped = 10'000'000ull * 20 * (4 * 2 + 3);
    EXPECT_NE(HistoryMemoryRefusal(s, 1, grouped - 1), "");
    EXPECT_EQ(HistoryMemoryRefusal(s, 1, grouped), "");
    SetSampleGroupSize(1);
    EXPECT_EQ(HistoryMemoryRefusal(s, 1, three), "");
    SetSampleGroupSize(before);
  }
  s.problem.loadingKind = engine::loading_kind::kSpectrum;
  EXPECT_EQ(HistoryMemoryRefusal(s, 4, 1), "");
}

// The most points whose analysis fits: those HistoryMemoryRefusal lets pass, one more is
// refused; no limit (0) for an unknown memory or another loading.
TEST(MostHistoryPoints, TheLongestHistoryTheMemoryTakes) {
  State s;
  s.problem.loadingKind = engine::loading_kind::kHistory;
  s.problem.analysisKind = engine::analysis_kind::kDeterministic;
  EXPECT_EQ(MostHistoryPoints(s, 8, 400'000'000), 10'000'000u);  // 40 bytes a point
  EXPECT_EQ(MostHistoryPoints(s, 8, 399'999'999), 9'999'999u);
  EXPECT_EQ(MostHistoryPoints(s, 8, 10), 1u);
  EXPECT_EQ(MostHistoryPoints(s, 8, 0), 0u) << "an unknown memory limits nothing";
  s.problem.analysisKind = engine::analysis_kind::kProbabilistic;
  const std::uint64_t available = 3ull << 30;
  const std::size_t most = MostHistoryPoints(s, 4, available);
  EXPECT_EQ(HistoryMemoryRefusal(s, static_cast<std::int64_t>(most), 4, available), "");
  EXPECT_NE(HistoryMemoryRefusal(s, static_cast<std::int64_t>(most) + 1, 4, available), "");
  s.problem.loadingKind = engine::loading_kind::kSpectrum;
  EXPECT_EQ(MostHistoryPoints(s, 4, available), 0u);
}

}  // namespace
}  // namespace kavro::run
