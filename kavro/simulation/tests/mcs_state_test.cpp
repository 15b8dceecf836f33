/*
 * Pins the state a simulation starts from: storage types are checked while compiling, then the
 * tests read the values of a default-constructed McsState and the seed constants. Each test uses
 * its own constant state, so their order does not matter. Expectations are rows of label, actual
 * and expected value passed to ExpectRows. The drawing and histogram tests build on the same
 * default state and overwrite what they need, so a changed default can shift their results too.
 */
#include "kavro/records/mcs_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "common/testing/start_values.h"

namespace kavro::simulation {
namespace {

using common::testing::ExpectRows;
using common::testing::Num;
using common::testing::TextRow;

static_assert(std::is_same_v<decltype(RandomVariableSlot::type), std::int16_t>);
static_assert(std::is_same_v<decltype(RandomVariableSlot::cov), float>);
// Single precision is part of the drawing rule: the partner of u is 1 minus the stored float, so a
// u above 1 - 2^-25 is stored as 1.0f and its partner becomes 0.
static_assert(std::is_same_v<decltype(RandomVariableSlot::storedUniform), float>);
// A float near 12665343.453546 has a spacing of 1 and would drop the fraction, giving a different
// stream.
static_assert(std::is_same_v<decltype(RandomVariableSlot::seed), double>);
static_assert(std::tuple_size_v<decltype(McsState::slots)> == 16);     // 0 to 15
static_assert(std::tuple_size_v<decltype(McsState::binEdges)> == 52);  // 0 to 51
static_assert(std::is_same_v<decltype(McsState::requestedSampleCount), std::int32_t>);
static_assert(std::is_same_v<decltype(McsState::reliability), double>);
static_assert(std::is_same_v<decltype(McsState::nominalInitialCrack), double>);
// N0 of the fast simulation is wide enough for a reference life beyond 2^31 cycles.
static_assert(std::is_same_v<decltype(McsState::fsaReferenceCycles), double>);

// Type 0 makes DrawRandomVariate return 1.0 with kNotDrawn and leave the seed alone. Limits of 1
// and 1 leave no room for scatter, so a slot given a normal or Weibull type needs wider limits
// before it is drawn.
TEST(McsState, SlotsOneTo15StartDeterministicWithLimitsOfOne) {
  const McsState m;
  for (int i = 1; i < kSlotCount; ++i) {
    const RandomVariableSlot& s = m.slots[i];
    ExpectRows({
        Num("type", s.type, 0),
        Num("cov", s.cov, 0.1),
        Num("xMin", s.xMin, 1.0),
        Num("xMax", s.xMax, 1.0),
        Num("a", s.a, 0),
        Num("b", s.b, 0),
        Num("storedUniform", s.storedUniform, 0),
        Num("seed", s.seed, 0),
        Num("fileType", s.fileType, 0),
        Num("fileCov", s.fileCov, 0),
    });
  }
  // Slot 0 is not a variable and gets no start values.
  ExpectRows({
      Num("slot 0 cov", m.slots[0].cov, 0),
      Num("slot 0 xMin", m.slots[0].xMin, 0),
      Num("slot 0 xMax", m.slots[0].xMax, 0),
  });
}

// StartSlotStreams adds the run's start value to these constants: 120.5 gives C the seed
// 12665463.953546. Changing one changes that variable's whole stream. Those of K' and a/c differ
// by exactly 10000000, so they are easily confused.
TEST(McsState, SeedConstantsOfTheNineVariables) {
  ExpectRows({
      Num("C", kSeedConstants[slot::kC], 12665343.453546),
      Num("n", kSeedConstants[slot::kN], 3413432),
      Num("Kc", kSeedConstants[slot::kKc], 421343),
      Num("delta Kth", kSeedConstants[slot::kKth], 3211233.55),
      Num("K'", kSeedConstants[slot::kCyclicK], 16147783.22223),
      Num("weld Kt", kSeedConstants[slot::kWeldKt], 1033522.45346),
      Num("ai", kSeedConstants[slot::kInitialCrack], 1476783.23),
      Num("a/c", kSeedConstants[slot::kAspectRatio], 6147783.22223),
      Num("k", kSeedConstants[slot::kScaleFactor], 17423431.453546),
  });
}

TEST(McsState, StartsWithTheSimulationOptionsAndReadouts) {
  const McsState m;
  // Fit type 1 means no fit (2 is log-normal, 3 Weibull), and the cut-off of 1e30 equals the
  // run-out value of the sample lives.
  ExpectRows({
      Num("randIndex", m.randIndex, 0),
      Num("panelType", m.panelType, 0),
      Num("panelCov", m.panelCov, 0),
      Num("correlationA", m.correlationA, -6.63),
      Num("correlationB", m.correlationB, -1.19),
      Num("sampleCounter", m.sampleCounter, 0),
      Num("runSampleCount", m.runSampleCount, 0),
      Num("nonPositiveCount", m.nonPositiveCount, 0),
      Num("requestedSampleCount", m.requestedSampleCount, 10000),
      Num("nominalScaleFactor", m.nominalScaleFactor, 1.0),
      Num("scaleFactorInUse", m.scaleFactorInUse, 1.0),
      Num("nominalInitialCrack", m.nominalInitialCrack, 0.5),
      Num("nominalInitialAspectRatio", m.nominalInitialAspectRatio, 1.0),
      Num("nominalFinalCrack", m.nominalFinalCrack, 8.0),
      Num("nominalWeldKt", m.nominalWeldKt, 0),
      Num("weldKtInUse", m.weldKtInUse, 0),
      Num("cutOff", m.cutOff, 1e30),
      Num("histogramMax", m.histogramMax, 0),
      Num("reliability", m.reliability, 0.999),
      Num("targetQuantile", m.targetQuantile, 0),
      Num("readoutMode", m.readoutMode, 0),
      Num("fitType", m.fitType, 1),
      Num("probabilityPlotView", m.probabilityPlotView, 0),
      Num("randomStart", m.randomStart, 1),
      Num("neglectThreshold", m.neglectThreshold, 1),
      Num("savedNeglectThreshold", m.savedNeglectThreshold, 1),
      Num("neglectToughness", m.neglectToughness, 1),
      Num("fastSimulation", m.fastSimulation, 1),
      Num("referenceLife", m.referenceLife, 0),
      Num("fsaReferenceCycles", m.fsaReferenceCycles, 0),
  });
  // The threshold and algorithm tags match the switches above that start at 1, so change them
  // together.
  ExpectRows({
      TextRow{"thresholdTag", m.thresholdTag, "/NoKth"},
      TextRow{"toughnessTag", m.toughnessTag, ""},
      TextRow{"algorithmTag", m.algorithmTag, "/FSA"},
      TextRow{"resultFilePath", m.resultFilePath, ""},
  });
  // Unlike the slots, this starts at element 0, although bins are numbered from 1.
  for (int i = 0; i < kBinArraySize; ++i) {
    ExpectRows({Num("binEdges", m.binEdges[i], 0), Num("binCounts", m.binCounts[i], 0)});
  }
}

}  // namespace
}  // namespace kavro::simulation
