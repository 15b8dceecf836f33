/*
 * Pins the start values of two record types, so that a changed default shows up here before it
 * alters a run. Compile-time checks fix the declared types of some fields, then each test
 * default-constructs a record and hands named rows of actual and expected values to ExpectRows.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "common/testing/start_values.h"
#include "tiven/records/notch_random_variables.h"
#include "tiven/records/notch_simulation_state.h"

namespace tiven::simulation {
namespace {

using common::testing::ExpectRows;
using common::testing::Num;

// A changed field type stops the build here; the value rows below compare numbers and could still
// pass with a wider type.
static_assert(std::is_same_v<decltype(NotchRandomVariables::loadMultiplier), float>);
static_assert(std::is_same_v<decltype(NotchRandomVariables::cyclicCoefficientType), std::int16_t>);
static_assert(std::is_same_v<decltype(NotchRandomVariables::nominalStrengthCoefficient), float>);
static_assert(std::is_same_v<decltype(NotchSimulationState::sampleCounter), std::int32_t>);
static_assert(std::is_same_v<decltype(NotchSimulationState::samplesRequested), std::int32_t>);
static_assert(std::is_same_v<decltype(NotchSimulationState::fastSimulation), std::int16_t>);
static_assert(std::is_same_v<decltype(NotchSimulationState::neglectFatigueLimit), std::int16_t>);
static_assert(std::is_same_v<decltype(NotchSimulationState::blockDuration), float>);

TEST(NotchRandomVariables, StartsWithTheNominalLoadMultiplier) {
  // A const object without an initializer compiles only if the record's defaults leave no member
  // uninitialized.
  const NotchRandomVariables v;
  ExpectRows({
      Num("loadMultiplier (kMCS)", v.loadMultiplier, 1.0),
      Num("cyclicCoefficientType", v.cyclicCoefficientType, 0),
      Num("nominalStrengthCoefficient", v.nominalStrengthCoefficient, 0),
      Num("nominalDuctilityCoefficient", v.nominalDuctilityCoefficient, 0),
      Num("panelCov", v.panelCov, 0),
  });
}

TEST(NotchSimulationState, StartsWithTheStartUpOptions) {
  const NotchSimulationState s;
  // The options panel fills its boxes from these fields: 10000 samples, with both flags of 1
  // ticked. In the results window, loadingKind 3 keeps the life-unit menu closed.
  ExpectRows({
      Num("sampleCounter", s.sampleCounter, 0),
      Num("samplesRequested", s.samplesRequested, 10000),
      Num("fastSimulation", s.fastSimulation, 1),
      Num("neglectFatigueLimit", s.neglectFatigueLimit, 1),
      Num("menuMode", s.menuMode, 0),
      Num("fitType", s.fitType, 1),
      Num("lifeUnit", s.lifeUnit, 3),
      Num("loadingKind", s.loadingKind, 3),
      Num("blockDuration", s.blockDuration, 0),
  });
}

TEST(NotchRandomVariables, StartsWithTheStartUpSlots) {
  const NotchRandomVariables v;
  // Slots count from 1, so the arrays need at least ten elements; element 0 is not checked.
  for (int i = 1; i <= 9; ++i) {
    // Row names repeat for each slot, so the trace tells which one failed.
    SCOPED_TRACE(i);
    ExpectRows({
        Num("type", v.type[i], 0),
        Num("cov", v.cov[i], 0.1),
        Num("xMin", v.xMin[i], 1.0),
        Num("xMax", v.xMax[i], 1.0),
    });
  }
  ExpectRows({
      Num("nominalKPrime", v.nominalKPrime, 1000.0),
      Num("nominalScale (k)", v.nominalScale, 1.0),
      Num("nominalKt", v.nominalKt, 3.0),
      Num("nominalResidualStress", v.nominalResidualStress, 0),
      Num("correlated", v.correlated, 0),
  });
}

TEST(NotchSimulationState, StartsWithTheSimulationDefaults) {
  const NotchSimulationState s;
  // With targetMode 0, SolveTargetReliability takes targetReliability as input and overwrites the
  // 1e30 in targetLife.
  ExpectRows({
      Num("targetReliability", s.targetReliability, 0.999),
      Num("fitCutOff (Tf)", s.fitCutOff, 1e30),
      Num("targetLife (Tr)", s.targetLife, 1e30),
      Num("targetMode", s.targetMode, 0),
      Num("randomStart", s.randomStart, 1),
      Num("neglectFatigueLimitCopy", s.neglectFatigueLimitCopy, 1),
      Num("nFlag", s.nFlag, 1),
      Num("plotChoice", s.plotChoice, 0),
      Num("livesSorted", s.livesSorted, 0),
  });
  ExpectRows({
      common::testing::TextRow{"algorithmTag", s.algorithmTag, "/FSA"},
      common::testing::TextRow{"fatigueLimitTag", s.fatigueLimitTag, "/NoFL"},
  });
}

}  // namespace
}  // namespace tiven::simulation
