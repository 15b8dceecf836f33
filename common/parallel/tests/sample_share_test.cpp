// The samples of a run split over processes: who integrates which, and the outcomes put back
// in sample order up to the first sample its process did not finish.
#include "common/parallel/sample_share.h"

#include <gtest/gtest.h>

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
    o.values.push_back(10.0 * s);
    o.values.push_back(-10.0 * s);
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

}  // namespace
}  // namespace common::parallel
