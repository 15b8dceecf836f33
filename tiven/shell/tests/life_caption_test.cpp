// The result label's life caption at the end of a run, worked out by hand from the life, the
// cycles per block and the record time, each number written as one digit, three decimals and
// the signed exponent without leading zeros.
#include "tiven/shell/life_caption.h"

#include <gtest/gtest.h>

#include <string>

#include "tiven/state.h"

namespace tiven::shell {
namespace {

struct CaptionCase {
  const char* name;
  std::int16_t loadingKind;
  std::int16_t runKind;
  float life;
  float referenceLife;
  std::int32_t cyclesPerBlock;
  float recordTime;  // minutes; record 1 is selected
  float damagePerBlock;
  std::int16_t infiniteFlag;
  std::string expected;
};

TEST(FatigueLifeCaption, UnitsAndForms) {
  using engine::loading_kind::kConstant;
  using engine::loading_kind::kHistory;
  using engine::run_kind::kDeterministic;
  using engine::run_kind::kProbabilistic;
  const CaptionCase cases[] = {
      // 1000 blocks of 100 cycles, 2 minutes a block: 33.33 h, 100000 cycles.
      {"history with record time", kHistory, kDeterministic, 1000, 0, 100, 2, 0.5f, 0,
       "Fatigue life:   1.000E+3 [blk]   3.333E+1 [h]   1.000E+5 [cyc] "},
      {"history without record time", kHistory, kDeterministic, 1000, 0, 100, 0, 0.5f, 0,
       "Fatigue life:   1.000E+3 [blk]   1.000E+5 [cyc] "},
      {"constant amplitude", kConstant, kDeterministic, 2.5e6f, 0, 1, 0, 0.5f, 0,
       "Fatigue life:   2.500E+6 [cyc] "},
      // Stopped by the fatigue strength: one cycle, in the short form.
      {"fatigue strength exceeded", kHistory, kDeterministic, 1, 0, 100, 2, 1.0f, 0,
       "Fatigue life:   1.000E+0 [cyc] "},
      {"infinite", kHistory, kDeterministic, 1e30f, 0, 100, 2, 0, 1,
       "Fatigue Life  =    Infinite..."},
      // A simulation shows the reference life To, not the life of its last sample.
      {"probabilistic constant", kConstant, kProbabilistic, 7, 500, 1, 0, 0.5f, 0,
       "Reference Life   To =    5.000E+2 [cyc] "},
      {"probabilistic history", kHistory, kProbabilistic, 7, 500, 100, 0, 0.5f, 0,
       "Reference Life   To =    5.000E+2 [blk]   5.000E+4 [cyc] "},
  };
  for (const CaptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    State s;
    s.problem.loadingKind = c.loadingKind;
    s.problem.runKind = c.runKind;
    s.result.life = c.life;
    s.result.referenceLife = c.referenceLife;
    s.result.cyclesPerBlock = c.cyclesPerBlock;
    s.result.damagePerBlock = c.damagePerBlock;
    s.result.infiniteFlag = c.infiniteFlag;
    s.loading.record = 1;
    s.loadingDatabase.recordTime[1] = c.recordTime;
    EXPECT_EQ(FatigueLifeCaption(s), c.expected);
  }
}

}  // namespace
}  // namespace tiven::shell
