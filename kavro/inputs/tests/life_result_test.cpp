// The result caption after a crack-growth run and the progress bar of the running display.
#include "kavro/inputs/life_result.h"

#include <gtest/gtest.h>

#include <string>

#include "kavro/state.h"
#include "platform/draw/recording_target.h"

namespace kavro::inputs {
namespace {

namespace draw = platform::draw;

TEST(LifeResultCaption, ByAnalysisLoadingAndFinalLifeMode) {
  struct Case {
    const char* name;
    std::int16_t analysis;
    std::int16_t loadingKind;
    float blockMinutes;
    std::int16_t finalLifeMode;
    double crack;  // the crack depth the run reached, mm (largest crack 8 mm)
    const char* caption;  // empty: the caption stays as it was
  };
  // Lives: 1200 blocks of 500 cycles; 90 minutes per block give 1800 hours.
  const Case cases[] = {
      {"constant amplitude: cycles only", 1, 3, 90, 0, 8,
       "Fatigue life:   6.000E+5 [cyc] "},
      {"spectrum with a block duration", 1, 2, 90, 0, 8,
       "Fatigue life:   1.200E+3 [blk]   1.800E+3 [h]   6.000E+5 [cyc] "},
      {"spectrum without a block duration", 1, 2, 0, 0, 8,
       "Fatigue life:   1.200E+3 [blk] 6.000E+5 [cyc] "},
      {"final life, crack below the largest", 1, 3, 0, 1, 4.25,
       "Final crack:    af =  4.25 [mm]"},
      {"final life, crack at the largest", 1, 3, 0, 1, 8, "Final crack:    af =  8.0 [mm]  (AL)"},
      {"final life, crack beyond the largest", 1, 3, 0, 1, 8.5, ""},
      {"simulation: reference life", 2, 3, 0, 0, 8, "Reference Life:   To =    1.000E+5 [cyc] "},
      {"simulation, final life: reference crack", 2, 3, 0, 1, 8,
       "Final crack:      af  = 2.5 [mm]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    State s;
    s.problem.analysisKind = c.analysis;
    s.problem.loadingKind = c.loadingKind;
    s.problem.finalLifeMode = c.finalLifeMode;
    s.loading.record = 1;
    s.loading.recordTime[1] = c.blockMinutes;
    s.geometry.maxCrackSize = 8;
    s.run.cyclesPerBlock = 500;
    s.result.crackDepth = c.crack;
    s.result.life = 1200;
    s.result.lives = {0, 600000, 1200, 1200 * c.blockMinutes / 60};
    s.mcs.referenceLife = 200;  // To of a simulation, blocks: 100000 cycles
    s.mcs.referenceCrack = 2.5f;
    const std::optional<std::string> caption = LifeResultCaption(s);
    if (c.caption[0] == '\0') {
      EXPECT_FALSE(caption.has_value());
    } else {
      ASSERT_TRUE(caption.has_value());
      EXPECT_EQ(*caption, c.caption);
    }
  }
}

TEST(LifeResultCaption, UsUnitsConvertTheCrack) {
  State s;
  s.problem.finalLifeMode = 1;
  s.display.lengthFactor = 1 / 25.4f;
  s.display.lengthCaption = "in";
  s.geometry.maxCrackSize = 8;
  s.result.crackDepth = 2.54;
  EXPECT_EQ(LifeResultCaption(s).value(), "Final crack:    af =  0.1 [in]");
}

TEST(DrawGrowthProgressBar, ShareOfTheToughness) {
  struct Case {
    float ka, kb, kc;
    bool drawn;
    double length;  // of a picture 3000 units wide
  };
  const Case cases[] = {
      {20, 40, 80, true, 1500},    // the larger factor counts
      {60, 10, 80, true, 2250},
      {0, 0, 80, false, 0},        // nothing drawn
      {120, 0, 80, true, 4500},    // beyond the toughness: longer than the picture
  };
  for (const Case& c : cases) {
    draw::RecordingTarget picture(draw::TargetKind::ScreenPicture, 3000, 120);
    DrawGrowthProgressBar(picture, c.ka, c.kb, c.kc);
    EXPECT_EQ(picture.clears().size(), 1u);
    const auto lines = picture.lines();
    ASSERT_EQ(lines.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    EXPECT_EQ(lines[0].kind, draw::LineKind::FilledBox);
    EXPECT_EQ(lines[0].color, 0u);
    EXPECT_DOUBLE_EQ(lines[0].x1, 0);
    EXPECT_DOUBLE_EQ(lines[0].y1, 0);
    EXPECT_NEAR(lines[0].x2, c.length, 1e-3);
    EXPECT_DOUBLE_EQ(lines[0].y2, 120);
  }
}

}  // namespace
}  // namespace kavro::inputs
