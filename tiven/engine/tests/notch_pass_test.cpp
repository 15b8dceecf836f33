#include "tiven/engine/notch_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"
#include "tiven/engine/cyclic_curve.h"
#include "tiven/engine/load_sequence.h"
#include "tiven/engine/tests/notch_reference.h"
#include "tiven/engine/tests/pass_test_support.h"

namespace tiven::engine {
namespace {

using platform::draw::RecordingTarget;
using testing::ConstantAmplitudeState;
using testing::HistoryState;
using testing::PassLife;
using testing::PassSurfaces;

const std::vector<float> kNested = {400, -400, 200, -100, 100, -300, 400};

bool Has(const std::vector<std::string>& events, const std::string& event) {
  return std::find(events.begin(), events.end(), event) != events.end();
}

// A deterministic constant amplitude: local elastic stress between -200 and 400 MPa with
// Neuber's rule and Morrow's mean stress. Worked out by bisection on the Ramberg-Osgood curve
// (see the analysis tests): N = 593766 cycles, within the 1.5 % the tabulated curve allows.
// The pass sizes cyc to three slots, turns the unit to cycles, restores n(1) and leaves run
// mode 2; the wait box goes to the data box and "Print &Screen" is off while it runs.
TEST(RunNotchAnalysis, DeterministicConstantAmplitudeRun) {
  State s = ConstantAmplitudeState(600);
  s.result.lifeUnit = life_unit::kHours;
  PassSurfaces surfaces;
  RecordingTarget dataBox(platform::draw::TargetKind::ScreenPicture, 4000, 2000);
  RecordingNotchHooks hooks(s.run);
  hooks.dataBox = &dataBox;
  ASSERT_EQ(RunNotchAnalysis(NotchRecordsOf(s), surfaces.plot, surfaces.panel, nullptr, hooks),
            NotchAnalysisStatus::kCompleted);

  EXPECT_NEAR(s.result.life, 593766.0, 0.015 * 593766.0);
  EXPECT_EQ(s.result.fullReferenceLife, s.result.life);
  EXPECT_EQ(s.sequence.cyc.size(), 3u);
  EXPECT_EQ(s.result.lifeUnit, life_unit::kCycles);
  EXPECT_EQ(s.loading.levelCycles[1], 5000);
  EXPECT_EQ(s.loading.levelValues[1], 100);
  EXPECT_EQ(s.run.runMode, run_mode::kNormal);
  ASSERT_FALSE(hooks.events.empty());
  EXPECT_EQ(hooks.events.front(), "print screen off");
  EXPECT_EQ(hooks.events.back(), "print screen on");
  EXPECT_TRUE(Has(hooks.events, "busy"));
  EXPECT_TRUE(Has(hooks.events, "prepare window"));
  EXPECT_FALSE(Has(hooks.events, "show control output"));  // no screen output

  // The wait box: a red band from (0.33 W, 0.86 H) to (0.67 W, 0.93 H) in twips, the text
  // at (0.4 W, 0.865 H).
  const auto boxes = dataBox.lines();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_DOUBLE_EQ(boxes[0].x1, 1320);
  EXPECT_DOUBLE_EQ(boxes[0].y1, 1720);
  EXPECT_DOUBLE_EQ(boxes[0].x2, 2680);
  EXPECT_DOUBLE_EQ(boxes[0].y2, 1860);
  EXPECT_EQ(boxes[0].color, platform::draw::Rgb(255, 0, 0));
  const auto texts = dataBox.texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Please wait ...");
  EXPECT_DOUBLE_EQ(texts[0].x, 1600);
  EXPECT_DOUBLE_EQ(texts[0].y, 1730);
  EXPECT_EQ(texts[0].color, platform::draw::kWhite);
  EXPECT_TRUE(texts[0].font.bold);
  EXPECT_DOUBLE_EQ(texts[0].font.size, 9);
}

// The life unit after the pass: hours fall back to blocks for a record without block
// duration; a record with one keeps hours; constant amplitude always shows cycles.
TEST(RunNotchAnalysis, LifeUnitFollowsTheLoading) {
  struct Case {
    std::int16_t kind;
    float duration;
    std::int16_t unitBefore, unitAfter;
  } cases[] = {
      {loading_kind::kHistory, 0, life_unit::kHours, life_unit::kBlocks},
      {loading_kind::kHistory, 30, life_unit::kHours, life_unit::kHours},
      {loading_kind::kHistory, 0, life_unit::kCycles, life_unit::kCycles},
      {loading_kind::kConstant, 30, life_unit::kBlocks, life_unit::kCycles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.kind) + " " + ::testing::PrintToString(c.duration));
    State s =
        c.kind == loading_kind::kHistory ? HistoryState(kNested) : ConstantAmplitudeState(600);
    s.loadingDatabase.recordTime[1] = c.duration;
    s.result.lifeUnit = c.unitBefore;
    PassLife(s);
    EXPECT_EQ(s.result.lifeUnit, c.unitAfter);
  }
}

// The captions of the screen control output: the wide set from a horizontal scale factor of
// 1, the narrow set below it; the point columns name the input kind and the stress unit.
TEST(ControlOutputColumnCaptions, WideAndNarrowSetsForBothInputKinds) {
  struct Case {
    const char* kind;
    float factor;
    std::string caption0, caption1, caption3;
  } cases[] = {
      {kStressInput, 1.0f, "          Input Stress          Local Stress         Local Strain ",
       " Point      S [ksi]            Sig [ksi]                 Eps",
       " Cycle     Sig1          Sig2          DEps            Damage"},
      {kStrainInput, 1.3f, "          Input Strain          Local Stress         Local Strain ",
       " Point      S [\u00B5str]           Sig [ksi]                 Eps",
       " Cycle     Sig1          Sig2          DEps            Damage"},
      {kStressInput, 0.99f, "        Input Stress      Local Stress      Local Strain ",
       " Point     S [ksi]      Sig [ksi]            Eps",
       " Cycle    Sig1       Sig2        DEps         Damage"},
      {kStrainInput, 0.5f, "        Input Strain      Local Stress      Local Strain ",
       " Point     S [\u00B5str]     Sig [ksi]            Eps",
       " Cycle    Sig1       Sig2        DEps         Damage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + ::testing::PrintToString(c.factor));
    shell::DisplaySettings display;
    display.stressLabel = "[ksi]";
    display.horizontalFactor = c.factor;
    const ControlOutputCaptions captions = ControlOutputColumnCaptions(c.kind, display);
    EXPECT_EQ(captions[0], c.caption0);
    EXPECT_EQ(captions[1], c.caption1);
    EXPECT_EQ(captions[2], "          Result  of  Rainflow  Counting ");
    EXPECT_EQ(captions[3], c.caption3);
  }
}

// With the control output on the screen the pass shows the band with the captions of the
// display (narrow at 0.99) before the analysis writes its first row.
TEST(RunNotchAnalysis, ScreenControlOutputIsShownWithItsCaptions) {
  State s = ConstantAmplitudeState(600);
  s.display.horizontalFactor = 0.99f;
  PassSurfaces surfaces;
  RecordingNotchHooks hooks(s.run, control_output::kScreen);
  ASSERT_EQ(RunNotchAnalysis(NotchRecordsOf(s), surfaces.plot, surfaces.panel, nullptr, hooks),
            NotchAnalysisStatus::kCompleted);
  EXPECT_EQ(hooks.captions[0], "        Input Stress      Local Stress      Local Strain ");
  EXPECT_EQ(hooks.captions[1], " Point     S [MPa]      Sig [MPa]            Eps");
  const auto shown = std::find(hooks.events.begin(), hooks.events.end(), "show control output");
  const auto firstRow = std::find(hooks.events.begin(), hooks.events.end(), "point row");
  ASSERT_NE(shown, hooks.events.end());
  ASSERT_NE(firstRow, hooks.events.end());
  EXPECT_LT(shown - hooks.events.begin(), firstRow - hooks.events.begin());
}

// Fast Simulation Algorithm on a history. Sample 0 runs the full history (its life becomes the
// full reference and To) and the quick pass, one constant-amplitude cycle over 0.9 of the
// history's range about 0.9 of its mean (here 720 MPa about 0), whose life is the sample's
// own and the quick reference. Sample 1 runs only the quick pass, scaled by
// 0.95 x full / quick reference; its history is not restored (the last sample restores it).
TEST(RunNotchAnalysis, FastSimulationScalesTheQuickPass) {
  // The references worked out by deterministic passes of the same problems.
  State full = HistoryState(kNested);
  const float fullLife = PassLife(full);
  State quick = HistoryState(kNested);
  quick.problem.loadingKind = loading_kind::kConstant;
  quick.loading.range = quick.loading.rangeMin = 720;
  quick.loading.base = 0;
  const float quickLife = PassLife(quick);
  State quick1 = quick;
  quick1.table.tableScale = 1.0f;
  quick1.randomVariables.loadMultiplier = 1.05f;
  const float quickLife1 = PassLife(quick1);
  ASSERT_LT(quickLife1, quickLife);

  State s = HistoryState(kNested);
  s.problem.runKind = run_kind::kProbabilistic;
  s.simulation.fastSimulation = 1;
  s.simulation.samplesRequested = 3;
  EXPECT_FLOAT_EQ(PassLife(s), quickLife);
  EXPECT_FLOAT_EQ(s.result.fullReferenceLife, fullLife);
  EXPECT_FLOAT_EQ(s.result.referenceLife, fullLife);
  EXPECT_FLOAT_EQ(s.result.quickReferenceLife, quickLife);
  EXPECT_EQ(s.run.runMode, run_mode::kQuickPass);
  EXPECT_FLOAT_EQ(s.run.quickPassFactor, 0.9f);
  EXPECT_EQ(s.problem.loadingKind, loading_kind::kHistory);  // restored
  EXPECT_FLOAT_EQ(s.loading.range, 720);                     // the history's quick range stays
  EXPECT_EQ(s.sequence.pointCount, 7);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(s.sequence.seq[i], kNested[i - 1]) << i;

  s.simulation.sampleCounter = 1;
  s.randomVariables.loadMultiplier = 1.05f;
  s.table.tableScale = 1.0f;
  const float life1 = PassLife(s);
  EXPECT_FLOAT_EQ(life1, static_cast<float>(quickLife1 * 0.95 * fullLife / quickLife));
  EXPECT_FLOAT_EQ(s.result.fullReferenceLife, fullLife);  // no full pass on sample 1
  EXPECT_FLOAT_EQ(s.result.quickReferenceLife, quickLife);
  EXPECT_EQ(s.sequence.pointCount, 3);  // the quick cycle, not restored
  EXPECT_NE(s.sequence.seq[2], kNested[1]);

  s.simulation.sampleCounter = 2;  // the last sample restores the history
  s.table.tableScale = 1.0f;
  PassLife(s);
  EXPECT_EQ(s.sequence.pointCount, 7);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(s.sequence.seq[i], kNested[i - 1]) << i;
}

// A deterministic run does not simulate, so the Fast Simulation switch (on by default) leaves
// its results alone: the damage of one block is stored for the summary report and the damage
// chart as with the switch off. The constant amplitude of DeterministicConstantAmplitudeRun
// (one cycle a block, N = 593766 cycles): D = 1/N = 1.6842e-6, and the single cycle is also
// the largest.
TEST(RunNotchAnalysis, DeterministicConstantAmplitudeKeepsTheDamageWithFastSimulationOn) {
  for (int fast : {0, 1}) {
    SCOPED_TRACE(fast);
    State s = ConstantAmplitudeState(600);
    s.simulation.fastSimulation = static_cast<std::int16_t>(fast);
    PassSurfaces surfaces;
    RecordingNotchHooks hooks(s.run);
    ASSERT_EQ(RunNotchAnalysis(NotchRecordsOf(s), surfaces.plot, surfaces.panel, nullptr, hooks),
              NotchAnalysisStatus::kCompleted);
    EXPECT_NEAR(s.result.damagePerBlock, 1.0 / 593766.0, 0.015 / 593766.0);
    EXPECT_FLOAT_EQ(s.result.damagePerBlock * s.result.life, 1.0f);
    EXPECT_FLOAT_EQ(s.result.largestCycleDamage, s.result.damagePerBlock);
  }
}

// A later sample whose quick pass does no damage keeps the infinite life: with the fatigue
// limit in force, local stresses of +-18 MPa lie far below it (run-out).
TEST(RunNotchAnalysis, InfiniteQuickLifeIsNotScaled) {
  State s = HistoryState(kNested);
  s.problem.runKind = run_kind::kProbabilistic;
  s.simulation.fastSimulation = 1;
  s.simulation.neglectFatigueLimit = 0;
  s.simulation.samplesRequested = 10;
  PassLife(s);
  ASSERT_LT(s.result.quickReferenceLife, kInfiniteLife);
  s.simulation.sampleCounter = 4;
  s.randomVariables.loadMultiplier = 0.05f;
  s.table.tableScale = 1.0f;
  EXPECT_EQ(PassLife(s), kInfiniteLife);
  EXPECT_EQ(s.result.infiniteFlag, 1);
}

// A residual stress against a constant amplitude: the path rejoins the first-loading curve in
// the first or second excursion, the closure test that follows is skipped, and the only cycle
// of the sequence closes beyond its last point. SAE 1045 type steel of ConstantAmplitudeState,
// nominal level, Kt = 3, Neuber, Morrow, the fatigue limit in force. Worked out by bisection
// in double precision on the Ramberg-Osgood curve e(S) = S/E + (S/K')^(1/n') and Morrow's
// equation de/2 = (Sf' - sm)/E (2N)^b + ef' (2N)^c:
//   50..550, Sr = -10 (sequence 550, 50, 550): the residual start at (-10, -e(10)). The first
//     excursion 550 opposes Sr: nominal target on the doubled curve 9 * 550 * 2 e(275). The
//     reversal branch meets the first-loading curve at +10 and follows it:
//     (s1 + 10)(e(s1) + e(10)) = T -> s1 = 605.71 MPa, eps1 = e(s1) = 0.032811.
//     The cycle 50..550 on the doubled curve: ds 2 e(ds/2) = 9 * 500 * 2 e(250)
//     -> ds = 878.91 MPa, de = 0.0171306, sm = s1 - ds/2 = 166.26 MPa -> N = 1842 cycles.
//   +-125, Sr = +5 (sequence 125, -125, 125): the first excursion continues the first-loading
//     curve from Sr: (s1 - 5)(e(s1) - e(5)) = 9 * 125 e(125) -> s1 = 298.30 MPa; the second
//     rejoins the first-loading curve at -s1 and ends within its segment; the cycle has the
//     Masing range 2 s* with s* e(s*) = 9 * 125 e(125) -> s* = 296.01 MPa, de = 2 e(s*) =
//     0.0048655, sm = s1 - s* = 2.29 MPa -> N = 149745 cycles.
//   +-125, Sr = -5 mirrors it (sequence -125, 125, -125): sm = -2.29 MPa -> N = 151683.
// The tabulated curve's chords and the 0.1 % strain tolerance of the life search leave the
// lives within 1 %.
TEST(RunNotchAnalysis, ResidualStressAgainstAConstantAmplitudeClosesItsCycle) {
  struct Case {
    float base, range, sr;
    double life, sig1;
    const char* what;
  };
  const Case cases[] = {
      {300, 500, -10, 1842.1, 605.71, "50..550, Sr = -10"},
      {0, 250, 5, 149745, 298.30, "+-125, Sr = +5"},
      {0, 250, -5, 151683, -298.30, "+-125, Sr = -5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State s = ConstantAmplitudeState(c.range);
    s.loading.base = c.base;
    s.problem.analysisLevel = analysis_level::kNominal;
    s.notch.kt = s.notch.ktMin = 3;
    s.notch.residualStress = s.notch.residualStressMin = c.sr;
    s.simulation.neglectFatigueLimit = 0;
    EXPECT_NEAR(PassLife(s), c.life, 0.01 * c.life);
    EXPECT_EQ(s.result.infiniteFlag, 0);
    EXPECT_EQ(s.sequence.countedCycles, 1);
    EXPECT_NEAR(s.sequence.sig[1], c.sig1, 0.002 * std::fabs(c.sig1));
  }
}

// The history is restored with its own point count: a compressive residual stress opposing
// the first (tensile) point makes the analysis put a start and a closing point around the
// history, and the next pass must see the history of c(r) points again.
TEST(RunNotchAnalysis, RestoredHistoryHasItsOwnPointCount) {
  State s = HistoryState(kNested);
  s.notch.residualStress = -100;
  s.notch.residualStressMin = -100;
  PassLife(s);
  EXPECT_EQ(s.sequence.pointCount, 7);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(s.sequence.seq[i], kNested[i - 1]) << i;
  // A second pass of the same problem gives the same life.
  const float first = s.result.life;
  s.table.tableScale = 1.0f;
  EXPECT_EQ(PassLife(s), first);
}

// A long history's analysis holds the local stress and strain of the loops still open only, not
// of every point and its repetition (before: 2 x 4000 + 5 of each, 32 bytes a point): 4000
// nested local stresses (a fixed linear-congruential sequence, 100 to 780 MPa) keep at most the
// 1001 states a history starts with. A history whose ranges only shrink (780, -779.5, 779,
// ... 1400 points) keeps every loop open and takes states beyond them. Either life is the same
// when the arrays held other values of another size before the pass.
TEST(RunNotchAnalysis, ALongHistoryHoldsTheLocalStatesOfItsOpenLoopsOnly) {
  std::vector<float> nested;
  std::uint32_t x = 12345;
  for (int i = 0; i < 4000; ++i) {
    x = x * 1103515245u + 12345u;
    const float magnitude = 100.0f + static_cast<float>((x >> 8) % 681u);
    nested.push_back(i % 2 == 0 ? magnitude : -magnitude);
  }
  std::vector<float> shrinking;
  for (int i = 0; i < 1400; ++i) {
    const float magnitude = 780.0f - 0.5f * static_cast<float>(i);
    shrinking.push_back(i % 2 == 0 ? magnitude : -magnitude);
  }
  const struct {
    const char* name;
    const std::vector<float>& points;
    std::size_t mostStates;  // at most; 0: more than the 1001 a history starts with
  } cases[] = {{"nested", nested, 1002}, {"shrinking", shrinking, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    State s = HistoryState(c.points);
    const float life = PassLife(s);
    EXPECT_GT(life, 0.0f);
    EXPECT_LT(life, kInfiniteLife);
    EXPECT_EQ(s.sequence.sig.size(), s.sequence.eps.size());
    if (c.mostStates > 0) {
      EXPECT_LE(s.sequence.sig.size(), c.mostStates);
    } else {
      EXPECT_GE(s.sequence.sig.size(), c.points.size() / 2);
    }
    State again = HistoryState(c.points);
    again.sequence.sig.assign(7, 1e6);
    again.sequence.eps.assign(3 * c.points.size(), -1.0);
    EXPECT_EQ(PassLife(again), life);
  }
}

// A walk that leaves the table enlarges it and starts again from the sequence as it stood on
// entry: the same life and records as a walk on the enlarged table from the start. The history
// (200 nested local stresses to 780 MPa, a residual stress of 100 MPa) is analysed once at
// k = 1, which lays out the table for its extremes (897 MPa), then as a later sample at k = 1.3
// without that lay-out: the table is enlarged at point 25, after 12 loops have left the live
// part, so the sequence the walk started from has been overwritten when it starts again.
TEST(RunNotchAnalysis, AWalkStartedAgainOnAnEnlargedTableIsTheWalkOnItFromTheStart) {
  std::vector<float> nested;
  std::uint32_t x = 12345;
  for (int i = 0; i < 200; ++i) {
    x = x * 1103515245u + 12345u;
    const float magnitude = 100.0f + static_cast<float>((x >> 8) % 681u);
    nested.push_back(i % 2 == 0 ? magnitude : -magnitude);
  }
  auto laterSample = [&](float startScale) {
    State s = HistoryState(nested);
    s.notch.residualStress = 100;
    s.notch.residualStressMin = 100;
    PassLife(s);
    s.simulation.sampleCounter = 1;
    s.loading.scale = 1.3f;
    s.table.tableScale = startScale;
    PassLife(s);
    return s;
  };
  const State again = laterSample(1.0f);
  ASSERT_GT(again.table.tableScale, 1.0f) << "the table was not enlarged";
  const State enlarged = laterSample(again.table.tableScale);
  EXPECT_EQ(enlarged.result.life, again.result.life);
  EXPECT_EQ(enlarged.table.tableScale, again.table.tableScale);
  EXPECT_EQ(enlarged.sequence.seq, again.sequence.seq);
  EXPECT_EQ(enlarged.sequence.dmg, again.sequence.dmg);
  EXPECT_EQ(enlarged.sequence.sig, again.sequence.sig);
}

// The copy back of the saved history after a spectrum pass takes only what the copy holds:
// the start-up copy has five slots (0..4), a spectrum of eight levels would ask for 19.
TEST(CopySavedHistory, StopsAtTheEndOfTheCopy) {
  NotchLoadSequence sequence;
  sequence.savedHistory = {0, 11, 12, 13, 14};
  sequence.seq.assign(25, -1.0f);
  EXPECT_EQ(CopySavedHistory(sequence, 19), 4);
  const std::vector<float> expected = {-1, 11, 12, 13, 14, -1, -1};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sequence.seq[i], expected[i]) << i;
  EXPECT_EQ(sequence.seq[20], -1.0f);
  // A short sequence grows to hold the count.
  sequence.seq.assign(2, 0.0f);
  EXPECT_EQ(CopySavedHistory(sequence, 3), 3);
  EXPECT_EQ(sequence.seq.size(), 4u);
  EXPECT_EQ(sequence.seq[3], 13);
}

// A spectrum of eight levels with the start-up copy of five slots runs and takes the four
// points the copy holds.
TEST(RunNotchAnalysis, SpectrumPassWithTheStartUpHistoryCopy) {
  State s = ConstantAmplitudeState(300);
  s.problem.loadingKind = loading_kind::kSpectrum;
  s.loadingDatabase.levelCount[1] = 8;
  s.loading.levelCount = 8;
  for (int l = 1; l <= 8; ++l) {
    s.loading.levelValues[l] = 100.0f - 10 * (l - 1);
    s.loading.levelCycles[l] = 10.0f * l;
  }
  s.sequence.firstLevelCycles = 10;
  s.sequence.savedHistory = {0, 1, 2, 3, 4};
  ASSERT_EQ(s.sequence.savedHistory.size(), 5u);
  const float life = PassLife(s);
  EXPECT_GT(life, 0);
  EXPECT_LT(life, kInfiniteLife);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(s.sequence.seq[i], static_cast<float>(i)) << i;
}

// A block of two levels, 10 cycles of the local stress +-350 MPa (level 1) and 1 cycle of
// +-332.5 MPa (level 2), at the local elastic-plastic level (the input is the local stress) on
// the SAE 1045 type curve, Morrow, zero mean. The block is built from the peak of its largest
// level, the last level first: 350, -332.5, 332.5, -350, 350; the loop (-332.5, 332.5) closes
// first, then (350, -350). By Miner's rule a block does 10/N1 + 1/N2 of damage and lasts
// 1/(10/N1 + 1/N2) blocks, with N1, N2 the lives of the two cycles on the strain-life curve
//   eps_a = Sf'/E (2N)^b + ef' (2N)^c,   eps_a = eps(s_a) = s_a/E + (s_a/K')^(1/n')
// (Masing: a cycle of stress amplitude s_a has the strain amplitude of the first-loading curve
// at s_a), worked out by bisection: N1 = 24508, N2 = 42720, 2318 blocks (level 2 does 5.4 %
// of the damage). Tolerance: the tabulated curve (chords of at most 7 MPa) moves the strains
// by under 0.1 %, and the strain-life search stops within 0.1 % of the strain range: 1.1 % of
// N at the slope -0.092 at most.
TEST(RunNotchAnalysis, SpectrumDamageCountsEveryCycleOfALevel) {
  State s = ConstantAmplitudeState(700);
  s.problem.loadingKind = loading_kind::kSpectrum;
  s.problem.analysisLevel = analysis_level::kLocalElasticPlastic;
  s.problem.meanStressModel = mean_stress_model::kMorrow;
  SetOptionTags(s.problem);
  s.loading.base = 0;
  s.loadingDatabase.levelCount[1] = 2;
  s.loading.levelCount = 2;
  s.loading.levelValues[1] = 100;  // range 700 x 100/100
  s.loading.levelCycles[1] = 10;
  s.loading.levelValues[2] = 95;  // range 665
  s.loading.levelCycles[2] = 1;
  s.sequence.firstLevelValue = 100;
  s.sequence.firstLevelCycles = 10;

  const auto curve = testing::reference::RambergOsgood::Of(s.material, false);
  const double n1 = testing::reference::MorrowCycles(curve.Strain(350), 0, s.material);
  const double n2 = testing::reference::MorrowCycles(curve.Strain(332.5), 0, s.material);
  const double blocks = 1 / (10 / n1 + 1 / n2);

  const float life = PassLife(s);
  ASSERT_EQ(s.sequence.countedCycles, 2);
  EXPECT_NEAR(s.sequence.dmg[1], 1 / n2, 0.02 / n2) << "the 1 cycle of +-332.5 MPa per block";
  EXPECT_NEAR(s.sequence.dmg[2], 10 / n1, 0.2 / n1)
      << "the damage of level 1 must be that of its 10 cycles per block, 10/N1 = " << 10 / n1
      << "; 1/N1 = " << 1 / n1 << " would count one cycle of the level per block";
  EXPECT_NEAR(life, blocks, 0.02 * blocks)
      << "a block of 10 cycles of N1 = " << n1 << " and 1 cycle of N2 = " << n2 << " lasts "
      << blocks << " blocks; one cycle per level would last " << 1 / (1 / n1 + 1 / n2);
}

// On the screen the last cycle of a spectrum hides "&Next": a record of four levels whose second
// has no cycles builds a sequence of three cycles, and the third is the last.
TEST(RunNotchAnalysis, ALevelWithoutCyclesDoesNotKeepNextOnScreen) {
  State s = ConstantAmplitudeState(300);
  s.problem.loadingKind = loading_kind::kSpectrum;
  s.loadingDatabase.levelCount[1] = 4;
  s.loading.levelCount = 4;
  const float cycles[] = {0, 5, 0, 20, 40};
  for (int l = 1; l <= 4; ++l) {
    s.loading.levelValues[l] = 100.0f - 20 * (l - 1);
    s.loading.levelCycles[l] = cycles[l];
  }
  s.sequence.firstLevelCycles = 5;
  PassSurfaces surfaces;
  RecordingNotchHooks hooks(s.run, control_output::kScreen);
  ASSERT_EQ(RunNotchAnalysis(NotchRecordsOf(s), surfaces.plot, surfaces.panel, nullptr, hooks),
            NotchAnalysisStatus::kCompleted);
  EXPECT_EQ(std::count(hooks.events.begin(), hooks.events.end(), "hide next"), 1);
}

// A material the curve table refuses ends the pass before any analysis, also when an earlier
// run left a table: one message, no life, "Print &Screen" enabled again.
TEST(RunNotchAnalysis, UntabulatableMaterialEndsThePass) {
  State s = ConstantAmplitudeState(600);
  ASSERT_EQ(BuildCyclicCurveTable(s.problem, s.material, s.notch, s.table),
            CurveTableStatus::kBuilt);
  s.material.cyclicCoefficient = 0;
  PassSurfaces surfaces;
  RecordingNotchHooks hooks(s.run);
  EXPECT_EQ(RunNotchAnalysis(NotchRecordsOf(s), surfaces.plot, surfaces.panel, nullptr, hooks),
            NotchAnalysisStatus::kTableFailed);
  ASSERT_EQ(hooks.scripted().asked().size(), 1u);
  EXPECT_EQ(s.result.life, 0);
  EXPECT_EQ(hooks.events.back(), "print screen on");
  EXPECT_EQ(s.loading.levelCycles[1], 5000);  // n(1) restored all the same
  // The run records the refusal with the message told.
  EXPECT_EQ(s.run.failure.kind, RunFailure::Kind::kRefused);
  EXPECT_EQ(s.run.failure.message, hooks.scripted().asked()[0].text);
}

// Inputs the analysis cannot compute with end the pass before any analysis, with a message
// that names the value, and no life: Kt not a positive number where the nominal level uses
// it, material constants that are not finite numbers, a residual stress that is not one.
TEST(RunNotchAnalysis, InputsThatCannotBeComputedEndThePassWithAMessage) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::function<void(State&)> spoil;
    const char* named;  // a text the message holds
  };
  const Case cases[] = {
      {[](State& s) { s.notch.kt = -3; }, "Kt"},
      {[](State& s) { s.notch.kt = 0; }, "Kt"},
      {[nan](State& s) { s.notch.kt = nan; }, "Kt"},
      {[nan](State& s) { s.material.strengthCoefficient = nan; }, "Sf'"},
      {[inf](State& s) { s.material.ductilityCoefficient = inf; }, "ef'"},
      {[nan](State& s) { s.material.strengthExponent = nan; }, "b ="},
      {[nan](State& s) { s.material.ductilityExponent = nan; }, "c ="},
      {[](State& s) { s.material.reversalsAtFatigueLimit = HUGE_VAL; }, "2No"},
      {[nan](State& s) { s.material.cyclicYield = nan; }, "Sy"},
      {[nan](State& s) { s.material.poissonRatio = nan; }, "Poisson"},
      {[inf](State& s) { s.notch.residualStress = inf; }, "residual stress"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    State s = ConstantAmplitudeState(600);
    s.problem.analysisLevel = analysis_level::kNominal;
    s.result.life = 5;
    c.spoil(s);
    PassSurfaces surfaces;
    RecordingNotchHooks hooks(s.run);
    EXPECT_EQ(RunNotchAnalysis(NotchRecordsOf(s), surfaces.plot, surfaces.panel, nullptr, hooks),
              NotchAnalysisStatus::kInvalidInput);
    ASSERT_EQ(hooks.scripted().asked().size(), 1u);
    EXPECT_NE(hooks.scripted().asked()[0].text.find(c.named), std::string::npos)
        << hooks.scripted().asked()[0].text;
    EXPECT_EQ(s.result.life, 0);
    EXPECT_EQ(hooks.events.back(), "print screen on");
    EXPECT_EQ(s.run.failure.kind, RunFailure::Kind::kRefused);
    EXPECT_EQ(s.run.failure.message, hooks.scripted().asked()[0].text);
  }
  // The analyses themselves refuse it too, and leave the life as it was.
  State s = HistoryState(kNested);
  s.material.strengthCoefficient = std::numeric_limits<float>::quiet_NaN();
  s.result.life = 7;
  RecordingTarget surface;
  RecordingNotchHooks hooks(s.run);
  EXPECT_EQ(AnalyseStressHistory(NotchRecordsOf(s), surface, nullptr, hooks),
            NotchAnalysisStatus::kInvalidInput);
  EXPECT_EQ(AnalyseLocalStrainHistory(NotchRecordsOf(s), surface, nullptr, hooks),
            NotchAnalysisStatus::kInvalidInput);
  EXPECT_EQ(hooks.scripted().asked().size(), 2u);
  EXPECT_EQ(s.result.life, 7);
  EXPECT_EQ(s.run.failure.kind, RunFailure::Kind::kRefused);
  // Kt is not read at the local levels: a negative one there is no error.
  State local = HistoryState(kNested);
  local.notch.kt = -3;
  EXPECT_LT(PassLife(local), kInfiniteLife);
}

TEST(NextControlOutputPage, SetsTheStepFlag) {
  State s;
  s.run.stepFlag = false;
  NextControlOutputPage(NotchRecordsOf(s));
  EXPECT_TRUE(s.run.stepFlag);
}

// The life-unit pop-up: only a right click, not for constant amplitude; hours only with a
// block duration; the current unit ticked.
TEST(ShowLifeUnitsPopup, OffersTheUnitsOfTheRecord) {
  struct Case {
    std::int16_t button, kind;
    float duration;
    std::int16_t unit;
    bool popup;
    std::array<bool, 3> visible, checked;
  } cases[] = {
      {2,
       loading_kind::kHistory,
       30,
       life_unit::kBlocks,
       true,
       {true, true, true},
       {false, true, false}},
      {2,
       loading_kind::kSpectrum,
       0,
       life_unit::kCycles,
       true,
       {true, true, false},
       {true, false, false}},
      {1, loading_kind::kHistory, 30, life_unit::kBlocks, false, {}, {}},
      {2, loading_kind::kConstant, 30, life_unit::kCycles, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.button) + " " + ::testing::PrintToString(c.kind));
    State s = ConstantAmplitudeState(600);
    s.problem.loadingKind = c.kind;
    s.loadingDatabase.recordTime[1] = c.duration;
    s.result.lifeUnit = c.unit;
    s.simulation.menuMode = 1;
    RecordingNotchHooks hooks(s.run);
    ShowLifeUnitsPopup(NotchRecordsOf(s), c.button, hooks);
    EXPECT_EQ(s.simulation.menuMode, 1) << "the pop-up's mode is the window's to set";
    ASSERT_EQ(hooks.popups.size(), c.popup ? 1u : 0u);
    if (!c.popup) continue;
    const LifeUnitsMenu& menu = hooks.popups[0];
    EXPECT_EQ(menu.captions,
              (std::array<std::string, 3>{"Life in &Cycles", "Life in &Blocks", "Life in &Hours"}));
    EXPECT_EQ(menu.visible, c.visible);
    EXPECT_EQ(menu.checked, c.checked);
  }
}

// The memory of a history's analysis, counted by hand: 10 bytes a point once, and on a pool of
// threads 10 more for the pool's copy and for each worker's; a count past 2^64 is the largest
// count, never a small one.
TEST(HistoryAnalysisBytes, CountsEachPointOnceAndForEachCopyOfAPool) {
  EXPECT_EQ(HistoryAnalysisBytes(1000, 1), 10'000u);
  EXPECT_EQ(HistoryAnalysisBytes(1000, 0), 10'000u);  // no worker: one analysis
  EXPECT_EQ(HistoryAnalysisBytes(10'000'000, 1), 100'000'000u);
  EXPECT_EQ(HistoryAnalysisBytes(1000, 4), 60'000u);              // 10 + 5 x 10
  EXPECT_EQ(HistoryAnalysisBytes(200'000, 64), 132'000'000u);     // 10 + 65 x 10
  EXPECT_EQ(HistoryAnalysisBytes(200'000, 300), 604'000'000u);    // 10 + 301 x 10
  EXPECT_EQ(HistoryAnalysisBytes(0, 8), 0u);
  EXPECT_EQ(HistoryAnalysisBytes(1'000'000'000, 2147483647),
            std::numeric_limits<std::uint64_t>::max());
}

}  // namespace
}  // namespace tiven::engine

namespace tiven::engine {
namespace {

// A long history is held once: its saved copy holds the first kSavedHistoryPoints points only,
// and the analysis gives every point it wrote (the live part of its rainflow stack, the
// reductions and reorders of the sequence) its value again. Each case is analysed twice in a
// row with the saved copy of all its points (as before) and with the short one: the lives, the
// damage of every cycle and the points after each pass are the same, the points those of the
// history. Nested loops (a fixed linear-congruential sequence), a history whose ranges only
// shrink (no loop closes: every point is written), one with points on the way between its
// reversals (the walked sequence is reduced), one that starts between its extremes (walked
// twice), and a residual stress opposite to the first point (the history is reordered).
TEST(SaveHistory, ALongHistoryIsHeldOnceAndAnalysedAsWithAFullCopy) {
  std::vector<float> nested;
  std::uint32_t x = 4321;
  nested.push_back(790.0f);
  for (int i = 1; i < 1200; ++i) {
    x = x * 1103515245u + 12345u;
    const float magnitude = 100.0f + static_cast<float>((x >> 8) % 681u);
    nested.push_back(i % 2 == 0 ? magnitude : -magnitude);
  }
  std::vector<float> shrinking;
  for (int i = 0; i < 1100; ++i) {
    const float magnitude = 780.0f - 0.5f * static_cast<float>(i);
    shrinking.push_back(i % 2 == 0 ? magnitude : -magnitude);
  }
  std::vector<float> onTheWay = nested;
  for (std::size_t i = 1030; i + 1 < onTheWay.size(); i += 7) {
    onTheWay[i] = (onTheWay[i - 1] + onTheWay[i + 1]) / 2;  // no reversal
  }
  std::vector<float> between(nested.begin() + 1, nested.end());
  const struct {
    const char* name;
    const std::vector<float>& points;
    float residualStress;
  } cases[] = {{"nested", nested, 0},        {"shrinking", shrinking, 0},
               {"on the way", onTheWay, 0},  {"between its extremes", between, 0},
               {"residual stress", nested, -150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto n = static_cast<std::int32_t>(c.points.size());
    ASSERT_GT(n, kSavedHistoryPoints);
    State full = HistoryState(c.points);
    State once = HistoryState(c.points);
    full.notch.residualStress = c.residualStress;
    once.notch.residualStress = c.residualStress;
    SaveHistory(once.sequence, n);
    ASSERT_EQ(once.sequence.savedHistory.size(), static_cast<std::size_t>(kSavedHistoryPoints) + 1);
    for (int pass = 1; pass <= 2; ++pass) {
      SCOPED_TRACE(pass);
      const float life = PassLife(full);
      EXPECT_GT(life, 0.0f);
      EXPECT_EQ(PassLife(once), life);
      EXPECT_EQ(once.sequence.dmg, full.sequence.dmg);
      EXPECT_EQ(once.sequence.countedCycles, full.sequence.countedCycles);
      EXPECT_TRUE(std::equal(c.points.begin(), c.points.end(), once.sequence.seq.begin() + 1));
      EXPECT_TRUE(std::equal(c.points.begin(), c.points.end(), full.sequence.seq.begin() + 1));
    }
  }
}

// The saved copy of a short history is the whole history with its two empty slots, as before.
TEST(SaveHistory, AShortHistoryIsSavedWhole) {
  NotchLoadSequence q;
  q.seq = {9, 1, 2, 3, 4, 0, 0};
  SaveHistory(q, 4);
  EXPECT_EQ(q.savedHistory, (std::vector<float>{0, 1, 2, 3, 4, 0, 0}));
}

}  // namespace
}  // namespace tiven::engine
