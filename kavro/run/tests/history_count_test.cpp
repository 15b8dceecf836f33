// A Monte Carlo run of a history counted as rainflow cycles counts the history once for the
// run: the reference sample's count is shared by every later sample (engine ExpandedLoading),
// whose own history stays as read; its cycles are those of the history counted as a repeating
// block (ASTM E1049-85, 5.4.4), counted here by hand. The results are those of each sample
// counting it again (the results files of main's kavro-batch and this one compared byte for
// byte on random walks of 10^4 and 10^5 points, on 1 and 3 threads).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kavro/run/prepare_run.h"
#include "kavro/run/run_simulation.h"
#include "kavro/run/tests/run_setup.h"

namespace kavro::run {
namespace {

using testing::DriverHooks;
using testing::ScratchFolder;

// 100 240 0 200 40 160 0 (then 100 again as the block repeats): the repeating block started at
// its largest point and closed with it, 240 0 200 40 160 0 (100) 240, where 100 lies on the
// way from 0 to 240 and is no turning point; the three-point rule closes 40-160 (range 120)
// when the 0 after it comes, then 0-200 (200), and 0-240 (240) with the closing point: three
// cycles a block.
TEST(HistoryCount, OneCountOfTheHistoryServesEverySampleOfTheRun) {
  for (const int threads : {1, 3}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    ScratchFolder folder;
    State s = testing::SurfaceCrackSimulation(folder.prefix(), 12, 200.0f);
    s.problem.loadingKind = engine::loading_kind::kHistory;
    s.problem.loadingOption = engine::loading_option::kRainflow;
    s.problem.growthMode = engine::growth_mode::kCycleByCycle;
    engine::SetOptionTags(s.problem);
    s.mcs.fastSimulation = 0;
    const std::vector<float> h{100, 240, 0, 200, 40, 160, 0};
    loading::SelectedLoading& l = s.loading;
    l.record = 1;
    l.scaleFactor = 1.0f;
    l.recordPoints[1] = static_cast<std::int32_t>(h.size());
    l.smax = 240;
    l.smin = 0;
    s.history.values.assign(h.size() + 2, 0.0f);
    for (std::size_t i = 0; i < h.size(); ++i) s.history.values[i + 1] = h[i];
    s.history.pointCount = static_cast<std::int32_t>(h.size());
    s.history.pristine = s.history.values;
    s.history.cycleRange.assign(h.size() + 2, 0.0f);
    s.history.cycleMean.assign(h.size() + 2, 0.0f);
    PrepareLoadingBlock(s);
    testing::SetRandom(s, simulation::slot::kInitialCrack, simulation::distribution::kLogNormal,
                       0.2f);
    const std::vector<float> asRead = s.history.values;
    DriverHooks hooks;
    RunSimulation(s, hooks, hooks, EngineAnalysisPass(), threads);
    ASSERT_EQ(s.mcs.sampleCounter, 12) << ::testing::PrintToString(hooks.Messages());
    ASSERT_NE(s.run.expansion, nullptr) << "every sample counted the history again";
    const engine::ExpandedLoading& shared = *s.run.expansion;
    ASSERT_TRUE(shared.counted);
    EXPECT_EQ(shared.countedCycles, 3);
    EXPECT_EQ(s.run.cyclesPerBlock, 3);
    EXPECT_EQ(shared.sequence.values, asRead) << "the shared sequence is the history as read";
    EXPECT_EQ(s.history.values, asRead) << "the run's own history is left as read";
    std::vector<float> ranges(shared.count.cycleRange.begin() + 1,
                              shared.count.cycleRange.begin() + 4);
    std::sort(ranges.begin(), ranges.end());
    EXPECT_EQ(ranges, (std::vector<float>{120, 200, 240}));
  }
}

}  // namespace
}  // namespace kavro::run
