// The running display is throttled, not skipped: hooks that let only some lines of the first
// block through still see, at the end of the first block, at a Pause and at the end of the
// run, the line a display that paints every line would show then.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/hooks.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/residual_model.h"
#include "kavro/engine/tests/growth_modes_setup.h"
#include "kavro/engine/tests/recording_sif_library.h"

namespace kavro::engine {
namespace {

using testing::FunctionSifLibrary;
using testing::ModeProblem;
using testing::RecordingResidualModelLibrary;
using testing::UnitThroughCrack;

// Lets one line in `every` through, as a window that repaints only every so often.
class ThrottledHooks : public RecordingEngineHooks {
 public:
  explicit ThrottledHooks(int every) : every_(every) {}
  bool RunningLineDue() const override { return ++asked_ % every_ == 0; }
  int asked() const { return asked_; }

 private:
  int every_;
  mutable int asked_ = 0;
};

// The lines shown from the first line after block 0 on, and the one just before it.
std::vector<std::string> FromEndOfFirstBlock(const std::vector<std::string>& lines) {
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].rfind("  0 ", 0) != 0) return {lines.begin() + (i - 1), lines.end()};
  }
  return {};
}

bool IsSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  std::size_t at = 0;
  for (const std::string& line : part) {
    while (at < whole.size() && whole[at] != line) ++at;
    if (at == whole.size()) return false;
    ++at;
  }
  return true;
}

struct ModeCase {
  const char* name;
  std::int16_t mode;
  bool blockEnd;  // the first block ends in a step of its own (not in da-increment steps)
};

const ModeCase kModes[] = {
    {"cycle by cycle", growth_mode::kCycleByCycle, true},
    {"block repetition", growth_mode::kBlockRepetition, true},
    {"da increment", growth_mode::kDaIncrement, false},
};

// A centre crack grown from 1 to 3 mm in about 6000 cycles.
State Problem(std::int16_t mode, std::int32_t blockCycles = 100) {
  State state = ModeProblem(mode, 1.0, 3.0, 0.0f, 200.0f, 1e-10, 3.0f, blockCycles);
  testing::PrepareGrowthPass(state);
  return state;
}

TEST(RunningDisplayThrottle, EndOfFirstBlockAndOfRunShowTheLineOfEveryLinePainted) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.name);
    RecordingResidualModelLibrary models;
    State every = Problem(c.mode);
    State throttled = Problem(c.mode);
    RecordingEngineHooks all;
    ThrottledHooks some(7);
    IntegrateCrackGrowth(every, all, sif, models);
    IntegrateCrackGrowth(throttled, some, sif, models);

    // The run is the same.
    EXPECT_EQ(throttled.run.cycleCounter, every.run.cycleCounter);
    EXPECT_EQ(throttled.result.crackDepth, every.result.crackDepth);
    EXPECT_EQ(throttled.result.life, every.result.life);

    ASSERT_GT(all.lines.size(), 2u);
    ASSERT_FALSE(some.lines.empty());
    EXPECT_EQ(some.lines.back(), all.lines.back());
    EXPECT_TRUE(IsSubsequence(some.lines, all.lines));
    if (c.blockEnd) {
      // Fewer paints in the first block, and its last line shown at its end.
      EXPECT_GT(some.asked(), 50);
      EXPECT_LT(some.lines.size(), all.lines.size());
      const std::vector<std::string> allTail = FromEndOfFirstBlock(all.lines);
      ASSERT_FALSE(allTail.empty());
      EXPECT_EQ(FromEndOfFirstBlock(some.lines), allTail);
    }
  }
}

TEST(RunningDisplayThrottle, ARunEndingInTheFirstBlockShowsTheLineOfItsLastStep) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.name);
    RecordingResidualModelLibrary models;
    State every = Problem(c.mode, 100000);
    State throttled = Problem(c.mode, 100000);
    RecordingEngineHooks all;
    ThrottledHooks some(1000000);
    IntegrateCrackGrowth(every, all, sif, models);
    IntegrateCrackGrowth(throttled, some, sif, models);
    ASSERT_FALSE(all.lines.empty());
    EXPECT_EQ(all.lines.back().rfind("  0 ", 0), 0u);  // still in block 0
    ASSERT_FALSE(some.lines.empty());
    EXPECT_EQ(some.lines.back(), all.lines.back());
    EXPECT_EQ(throttled.result.crackDepth, every.result.crackDepth);
  }
}

TEST(RunningDisplayThrottle, APauseShowsTheLineOfItsStep) {
  const FunctionSifLibrary sif = UnitThroughCrack();
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(c.name);
    RecordingResidualModelLibrary models;
    State every = Problem(c.mode);
    State throttled = Problem(c.mode);
    RecordingEngineHooks all;
    ThrottledHooks some(1000000);  // nothing is due: only what must be shown is
    for (auto* hooks : {static_cast<RecordingEngineHooks*>(&all),
                        static_cast<RecordingEngineHooks*>(&some)}) {
      State& state = hooks == &all ? every : throttled;
      hooks->onYield = [&state](std::int64_t n) {
        if (n == 40) state.run.pauseFlag = true;
      };
    }
    IntegrateCrackGrowth(every, all, sif, models);
    IntegrateCrackGrowth(throttled, some, sif, models);
    ASSERT_TRUE(every.run.integrator.paused);
    ASSERT_TRUE(throttled.run.integrator.paused);
    ASSERT_FALSE(some.lines.empty());
    EXPECT_EQ(some.lines.back(), all.lines.back());

    // Continue: the end of the run as well.
    IntegrateCrackGrowth(every, all, sif, models);
    IntegrateCrackGrowth(throttled, some, sif, models);
    EXPECT_EQ(throttled.result.crackDepth, every.result.crackDepth);
    EXPECT_EQ(some.lines.back(), all.lines.back());
  }
}

TEST(RunningDisplayThrottle, HooksPaintEveryLineUnlessTheySayOtherwise) {
  RecordingEngineHooks hooks;
  EXPECT_TRUE(hooks.RunningLineDue());
}

}  // namespace
}  // namespace kavro::engine
