#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "kavro/engine/tests/start_values.h"
#include "tiven/simulation/notch_random_variables.h"
#include "tiven/simulation/notch_simulation_state.h"

namespace tiven::simulation {
namespace {

using kavro::testing::ExpectRows;
using kavro::testing::Num;

static_assert(std::is_same_v<decltype(NotchRandomVariables::loadMultiplier), float>);
static_assert(std::is_same_v<decltype(NotchRandomVariables::cyclicCoefficientType), std::int16_t>);
static_assert(std::is_same_v<decltype(NotchRandomVariables::nominalStrengthCoefficient), float>);
static_assert(std::is_same_v<decltype(NotchSimulationState::sampleCounter), std::int32_t>);
static_assert(std::is_same_v<decltype(NotchSimulationState::samplesRequested), std::int32_t>);
static_assert(std::is_same_v<decltype(NotchSimulationState::fastSimulation), std::int16_t>);
static_assert(std::is_same_v<decltype(NotchSimulationState::neglectFatigueLimit), std::int16_t>);
static_assert(std::is_same_v<decltype(NotchSimulationState::blockDuration), float>);

TEST(NotchRandomVariables, StartsWithTheNominalLoadMultiplier) {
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

}  // namespace
}  // namespace tiven::simulation
