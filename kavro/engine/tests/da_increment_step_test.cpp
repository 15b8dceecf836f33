// One step of the da-increment mode against hand values: the threshold at exactly the
// equivalent Kth (a range that only reaches it does not grow the crack, one just above does) and
// the cycles of one increment, the law's rate inverted plus 0.3, truncated.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/da_increment.h"
#include "kavro/engine/hooks.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/function_sif_library.h"
#include "kavro/engine/tests/growth_modes_setup.h"
#include "kavro/engine/tests/growth_setup.h"
#include "kavro/engine/tests/recording_sif_library.h"

namespace kavro::engine {
namespace {

using testing::FunctionSifLibrary;
using testing::ModeProblem;
using testing::PrepareGrowthPass;
using testing::RecordingResidualModelLibrary;

// A through crack from 1 to 3 mm (increment (3 - 1) / 1000 = 0.002 mm) with a SIF per unit
// stress of 1/16 whatever the crack, under 0 .. Smax (mean stress neglected), Kth = 10, Paris
// n = 3 with C chosen so that one increment needs `needed` cycles at the step's range:
//   C = da / 1000 / needed / dK^3.
// Smax = 160 gives dK = 10 = Kth exactly: not below the threshold, so the run does not stop
// there, but not above it either, so the point cannot grow: the crack stops (message, outcome
// 0, no cycles). The next single above 160 gives a range just above Kth, and the step grows the
// crack by da in trunc(needed + 0.3) cycles: 5.6 -> 5, 5.8 -> 6.
TEST(DaIncrementStep, ThresholdAtExactlyKthAndTheCyclesOfOneIncrement) {
  const float justAbove = std::nextafter(160.0f, 1000.0f);
  struct Row {
    const char* what;
    float smax;
    double needed;  // cycles of one increment, before the 0.3 and the truncation
    bool grows;
    std::int64_t cycles;  // trunc(needed + 0.3)
  } rows[] = {
      {"range exactly at Kth", 160.0f, 5.6, false, 0},
      {"range just above Kth, 5.6 cycles", justAbove, 5.6, true, 5},
      {"range just above Kth, 5.8 cycles", justAbove, 5.8, true, 6},
  };
  const float da = 0.002f;
  ASSERT_EQ(DaIncrementSize(1.0, 3.0), da);
  for (const Row& row : rows) {
    FunctionSifLibrary sif;
    sif.applied1 = [](double) { return 0.0625; };
    const double range = 0.0625 * static_cast<double>(row.smax);
    const double c = da / 1000.0 / row.needed / (range * range * range);
    State state = ModeProblem(growth_mode::kDaIncrement, 1.0, 3.0, 0.0f, row.smax, c, 3.0f);
    testing::SetParisLaw(state, c, 3.0f, 10.0f);
    state.geometry.minCrackSize = 1.0;  // the start's threshold-crack test lets the run go on
    PrepareGrowthPass(state);
    RecordingResidualModelLibrary models;
    RecordingEngineHooks hooks;
    hooks.onYield = [&](std::int64_t n) {
      if (n == 2) state.run.pauseFlag = true;  // after the first step
    };
    IntegrateCrackGrowth(state, hooks, sif, models);
    if (row.grows) {
      ASSERT_TRUE(state.run.integrator.paused) << row.what << ": the first step must grow";
      EXPECT_EQ(state.run.outcome, 1) << row.what;
      EXPECT_EQ(state.result.crackDepth, 1.0 + da)
          << row.what << ": a range above Kth grows the crack by the increment";
      EXPECT_EQ(state.run.cycleCounter, row.cycles)
          << row.what << ": an increment needing " << row.needed
          << " cycles counts trunc(needed + 0.3)";
      EXPECT_TRUE(hooks.scripted().asked().empty()) << row.what;
    } else {
      EXPECT_FALSE(state.run.integrator.paused) << row.what << ": the run must end at once";
      EXPECT_EQ(state.run.outcome, 0) << row.what << ": a range only at Kth does not grow";
      EXPECT_EQ(state.result.crackDepth, 1.0) << row.what;
      EXPECT_EQ(state.run.cycleCounter, 0) << row.what;
      EXPECT_EQ(state.result.life, kInfiniteLife) << row.what;
      ASSERT_EQ(hooks.scripted().asked().size(), 1u) << row.what;
      EXPECT_EQ(hooks.scripted().asked()[0].text, "The crack does not grow any more...")
          << row.what;
    }
  }
}

}  // namespace
}  // namespace kavro::engine
