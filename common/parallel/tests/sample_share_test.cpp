// The samples of a run split over processes: who integrates which, and the outcomes put back
// in sample order up to the first sample its process did not finish.
#include "common/parallel/sample_share.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace common::parallel {
namespace {

TEST(SampleShare, SamplesDealtOutInTurnFromTheLast) {
  // Sample s of a run of 11 belongs to process (10 - s) mod 3; sample 0 to none.
  struct Case {
    int part;
    std::vector<std::int32_t> own;
  };
  const Case cases[] = {{0, {1, 4, 7, 10}}, {1, {3, 6, 9}}, {2, {2, 5, 8}}};
  for (const Case& c : cases) {
    const SampleShare share{c.part, 3};
    EXPECT_EQ(share.OwnSamples(1, 11), c.own) << "process " << c.part;
    for (const std::int32_t s : c.own) EXPECT_EQ(share.OwnerOf(s, 11), c.part);
  }
  EXPECT_TRUE((SampleShare{2, 3}.OwnSamples(1, 3)).empty());  // two samples, three processes
  EXPECT_EQ((SampleShare{0, 1}.OwnSamples(1, 4)), (std::vector<std::int32_t>{1, 2, 3}));
}

// Values are 10 x the sample and its negative (two words a sample).
ShareOutcome Finished(const SampleShare& share, std::int32_t end, std::int32_t upTo) {
  ShareOutcome o;
  o.firstUnfinished = end;
  for (const std::int32_t s : share.OwnSamples(1, end)) {
    if (s >= upTo) {
      o.firstUnfinished = s;
      break;
    }
    const double words[] = {10.0 * s, -10.0 * s};
    o.Finished(s, words, 2);
  }
  return o;
}

TEST(SampleShare, MergedInSampleOrderUpToTheFirstUnfinishedSample) {
  const std::int32_t end = 11;
  struct Case {
    const char* name;
    std::int32_t upTo[3];  // each process finishes its samples below it
    std::int32_t mergedEnd;
  };
  const Case cases[] = {
      {"all finished", {end, end, end}, end},
      {"process 1 stopped before sample 6", {end, 6, end}, 6},
      {"process 0 stopped before sample 1", {1, end, end}, 1},
      {"two stopped, the earlier counts", {end, 9, 5}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ShareOutcome> outcomes;
    for (int p = 0; p < 3; ++p) outcomes.push_back(Finished({p, 3}, end, c.upTo[p]));
    outcomes[1].stopped = c.mergedEnd < end;
    const GatheredSamples merged = MergeShares(outcomes, {0, 3}, 1, end, 2);
    EXPECT_EQ(merged.end, c.mergedEnd);
    EXPECT_EQ(merged.stopped, c.mergedEnd < end);
    std::vector<double> expected;
    for (std::int32_t s = 1; s < c.mergedEnd; ++s) {
      expected.push_back(10.0 * s);
      expected.push_back(-10.0 * s);
    }
    EXPECT_EQ(merged.values, expected);
  }
}

TEST(SampleShare, AnOutcomeShortOfItsCountEndsTheMerge) {
  // Process 2 says it finished everything but sent only its first sample (2): sample 5 is not
  // to be had.
  std::vector<ShareOutcome> outcomes;
  for (int p = 0; p < 3; ++p) outcomes.push_back(Finished({p, 3}, 11, 11));
  outcomes[2].values.resize(2);
  EXPECT_EQ(MergeShares(outcomes, {0, 3}, 1, 11, 2).end, 5);
  // A missing process: nothing merged.
  outcomes.pop_back();
  EXPECT_EQ(MergeShares(outcomes, {0, 3}, 1, 11, 2).end, 1);
}

// Chunks of 4 of samples 1 to 21 (five chunks: 1-4, 5-8, 9-12, 13-16, 17-20) dealt in turn
// from the last over three processes: chunk k to process (4 - k) mod 3.
TEST(SampleShare, ChunksDealtInTurnFromTheLast) {
  struct Case {
    int part;
    std::vector<std::int32_t> begins;  // of its chunks, in order
  };
  const Case cases[] = {{0, {5, 17}}, {1, {1, 13}}, {2, {9}}};
  std::vector<int> owner(21, -1);
  for (const Case& c : cases) {
    DealtInTurn dealer({c.part, 3}, 1, 21, 4);
    std::vector<std::int32_t> begins;
    for (SampleChunk k = dealer.Next(); !k.empty(); k = dealer.Next()) {
      EXPECT_EQ(k.end - k.begin, 4) << "process " << c.part << " chunk at " << k.begin;
      begins.push_back(k.begin);
      for (std::int32_t s = k.begin; s < k.end; ++s) {
        EXPECT_EQ(owner[static_cast<std::size_t>(s)], -1) << "sample " << s << " dealt twice";
        owner[static_cast<std::size_t>(s)] = c.part;
      }
    }
    EXPECT_EQ(begins, c.begins) << "process " << c.part;
    EXPECT_TRUE(dealer.Next().empty()) << "a dealer that ran out deals again";
  }
  for (std::int32_t s = 1; s < 21; ++s) EXPECT_NE(owner[static_cast<std::size_t>(s)], -1) << s;
  // The last chunk is cut at the end; chunks of 1 deal as SampleShare owns.
  DealtInTurn cut({0, 2}, 1, 8, 3);  // chunks 1-3, 4-6, 7: process 0 has 1-3 and 7
  EXPECT_EQ(cut.Next().begin, 1);
  const SampleChunk last = cut.Next();
  EXPECT_EQ(last.begin, 7);
  EXPECT_EQ(last.end, 8);
  for (int part = 0; part < 3; ++part) {
    DealtInTurn single({part, 3}, 1, 11, 1);
    std::vector<std::int32_t> samples;
    for (SampleChunk k = single.Next(); !k.empty(); k = single.Next()) samples.push_back(k.begin);
    EXPECT_EQ(samples, (SampleShare{part, 3}.OwnSamples(1, 11))) << "process " << part;
  }
}

// Chunks handed out as processes asked (ranges out of turn): merged in sample order; a chunk a
// stopped process did not finish ends the merge at its first unfinished sample even though
// later chunks were finished elsewhere.
TEST(SampleShare, ChunksAskedForMergeInSampleOrderUpToTheFirstGap) {
  const auto finished = [](std::initializer_list<std::pair<std::int32_t, std::int32_t>> ranges) {
    ShareOutcome o;
    o.firstUnfinished = 30;
    for (const auto& [begin, end] : ranges) {
      for (std::int32_t s = begin; s < end; ++s) {
        const double words[] = {10.0 * s};
        o.Finished(s, words, 1);
      }
    }
    return o;
  };
  std::vector<ShareOutcome> outcomes = {finished({{1, 4}, {10, 13}, {22, 30}}),
                                        finished({{4, 10}, {16, 22}}),
                                        finished({{13, 16}})};
  EXPECT_EQ(outcomes[0].ranges, (std::vector<std::int32_t>{1, 4, 10, 13, 22, 30}));
  GatheredSamples merged = MergeShares(outcomes, {0, 3}, 1, 30, 1);
  EXPECT_EQ(merged.end, 30);
  ASSERT_EQ(merged.values.size(), 29u);
  for (std::int32_t s = 1; s < 30; ++s) EXPECT_EQ(merged.values[s - 1], 10.0 * s) << s;
  // Process 1 stopped in its chunk 16-21 after sample 18: the merge ends at 19.
  outcomes[1] = finished({{4, 10}, {16, 19}});
  outcomes[1].firstUnfinished = 19;
  outcomes[1].stopped = true;
  merged = MergeShares(outcomes, {0, 3}, 1, 30, 1);
  EXPECT_EQ(merged.end, 19);
  EXPECT_TRUE(merged.stopped);
  EXPECT_EQ(merged.values.size(), 18u);
  // A chunk that nobody finished (handed to a process that stopped before it began it, and
  // not told in its first unfinished sample) ends the merge there too.
  outcomes[1] = finished({{4, 10}});
  merged = MergeShares(outcomes, {0, 3}, 1, 30, 1);
  EXPECT_EQ(merged.end, 16);
  EXPECT_EQ(merged.values.back(), 150.0);
}

// Every sample each process is handed by DealtSamples, in the order it hands them out.
std::vector<std::int32_t> AllDealt(DealtSamples& dealt) {
  std::vector<std::int32_t> samples;
  for (std::optional<std::int32_t> s = dealt.Next(); s; s = dealt.Next()) samples.push_back(*s);
  return samples;
}

// Samples 1 to N dealt in turn (DealtInTurn) over seeded counts of processes, chunk sizes and
// samples: process p runs, in order, the samples of chunks k = 0, 1, ... with
// (K - 1 - k) mod P = p, each chunk's samples in increasing order; every sample goes to one
// process.
TEST(DealtSamples, InTurnEverySampleOnceInEachProcesssOrder) {
  std::mt19937 random(20261217);
  for (int trial = 0; trial < 40; ++trial) {
    const int parts = std::uniform_int_distribution<int>(1, 6)(random);
    const std::int32_t chunk = std::uniform_int_distribution<std::int32_t>(1, 8)(random);
    const std::int32_t n = std::uniform_int_distribution<std::int32_t>(trial < 3 ? 0 : 1, 60)(random);
    SCOPED_TRACE("processes " + std::to_string(parts) + ", chunks of " + std::to_string(chunk) +
                 ", samples 1 to " + std::to_string(n));
    const std::int32_t chunks = (n + chunk - 1) / chunk;
    std::vector<int> times(static_cast<std::size_t>(n) + 1, 0);
    for (int p = 0; p < parts; ++p) {
      std::vector<std::int32_t> expected;
      for (std::int32_t k = 0; k < chunks; ++k) {
        if ((chunks - 1 - k) % parts != p) continue;
        for (std::int32_t s = 1 + k * chunk; s <= n && s < 1 + (k + 1) * chunk; ++s) {
          expected.push_back(s);
        }
      }
      DealtInTurn dealer({p, parts}, 1, n + 1, chunk);
      DealtSamples dealt(dealer);
      const std::vector<std::int32_t> got = AllDealt(dealt);
      EXPECT_EQ(got, expected) << "process " << p << " was dealt other samples or out of order";
      EXPECT_TRUE(dealt.RunOut());
      EXPECT_FALSE(dealt.Next().has_value()) << "process " << p << " dealt again after the end";
      for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(dealt.Nth(static_cast<std::int64_t>(k), -1), got[k]) << "Nth " << k;
        ++times[static_cast<std::size_t>(got[k])];
      }
      EXPECT_EQ(dealt.Nth(static_cast<std::int64_t>(got.size()), -1), -1) << "Nth beyond the end";
    }
    for (std::int32_t s = 1; s <= n; ++s) {
      EXPECT_EQ(times[static_cast<std::size_t>(s)], 1) << "sample " << s << " dealt so often";
    }
  }
}

// A dealer as the message-passing one deals: the next chunk of samples 1 to N to whichever
// process asks, in the order they ask; it logs which process got which chunk.
class SharedChunks {
 public:
  SharedChunks(std::int32_t n, std::int32_t chunk) : end_(n + 1), chunk_(chunk) {}
  SampleChunk Take(int part) {
    if (next_ >= end_) return {end_, end_};
    const SampleChunk c{next_, std::min(next_ + chunk_, end_)};
    next_ = c.end;
    log_.push_back({part, c});
    return c;
  }
  const std::vector<std::pair<int, SampleChunk>>& log() const { return log_; }

 private:
  std::int32_t end_;
  std::int32_t chunk_;
  std::int32_t next_ = 1;
  std::vector<std::pair<int, SampleChunk>> log_;
};

class AskingDealer final : public SampleDealer {
 public:
  AskingDealer(SharedChunks& shared, int part) : shared_(shared), part_(part) {}
  SampleChunk Next() override { return shared_.Take(part_); }

 private:
  SharedChunks& shared_;
  int part_;
};

// Processes that ask as they finish (a seeded order of asks): each runs the samples of the
// chunks it was handed, chunk after chunk, each in increasing order; every sample 1 to N is
// run once.
TEST(DealtSamples, AskedForEverySampleOnceInTheOrderOfTheChunksHanded) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 30; ++trial) {
    const int parts = std::uniform_int_distribution<int>(1, 5)(random);
    const std::int32_t chunk = std::uniform_int_distribution<std::int32_t>(1, 6)(random);
    const std::int32_t n = std::uniform_int_distribution<std::int32_t>(1, 50)(random);
    SCOPED_TRACE("processes " + std::to_string(parts) + ", chunks of " + std::to_string(chunk) +
                 ", samples 1 to " + std::to_string(n));
    SharedChunks shared(n, chunk);
    std::vector<AskingDealer> dealers;
    for (int p = 0; p < parts; ++p) dealers.emplace_back(shared, p);
    std::vector<DealtSamples> dealt;
    for (AskingDealer& d : dealers) dealt.emplace_back(d);
    std::vector<std::vector<std::int32_t>> got(static_cast<std::size_t>(parts));
    // A process chosen at random runs its next sample, until every one has run out.
    std::vector<int> going;
    for (int p = 0; p < parts; ++p) going.push_back(p);
    while (!going.empty()) {
      const auto at = std::uniform_int_distribution<std::size_t>(0, going.size() - 1)(random);
      const auto p = static_cast<std::size_t>(going[at]);
      const std::optional<std::int32_t> s = dealt[p].Next();
      if (s) {
        got[p].push_back(*s);
      } else {
        going.erase(going.begin() + static_cast<std::ptrdiff_t>(at));
      }
    }
    std::vector<std::vector<std::int32_t>> expected(static_cast<std::size_t>(parts));
    std::int32_t coveredTo = 1;
    for (const auto& [part, c] : shared.log()) {
      EXPECT_EQ(c.begin, coveredTo) << "the shared dealer skipped samples";
      coveredTo = c.end;
      for (std::int32_t s = c.begin; s < c.end; ++s) {
        expected[static_cast<std::size_t>(part)].push_back(s);
      }
    }
    EXPECT_EQ(coveredTo, n + 1) << "samples left undealt";
    for (int p = 0; p < parts; ++p) {
      EXPECT_EQ(got[static_cast<std::size_t>(p)], expected[static_cast<std::size_t>(p)])
          << "process " << p << " ran other samples than its chunks, or out of order";
    }
  }
}

TEST(SampleShare, ChunksShrinkWithTheProcessesToSome64AProcess) {
  EXPECT_EQ(SamplesPerChunk(1, 100001, 4), 390);
  EXPECT_EQ(SamplesPerChunk(1, 241, 4), 1);  // fewer samples than 64 a process: one at a time
  EXPECT_EQ(SamplesPerChunk(1, 1, 4), 1);
}

}  // namespace
}  // namespace common::parallel
