#include "tiven/run/prepare_run.h"

#include <cstdint>

#include "platform/runtime/rounding.h"

namespace tiven::run {

namespace rt = platform::runtime;

void PrepareRun(State& s) {
  s.table.tableScale = 1.0f;
  s.notch.kt = s.notch.ktMax;
  s.loading.range = s.loading.rangeMax;
  s.loading.scale = s.loading.scaleMax;
  s.simulation.sampleCounter = 0;
  if (s.problem.loadingKind == engine::loading_kind::kConstant && s.loading.source != 1) {
    databases::SetTypedConstantLevel(s.loading);
  }
  s.sequence.firstLevelCycles = s.loading.levelCycles[1];
  s.sequence.firstLevelValue = s.loading.levelValues[1];
  const int r = s.loading.record;
  const bool haveRecord = r >= 1 && r <= common::loadingdb::kMaxRecords;
  switch (s.problem.loadingKind) {
    case engine::loading_kind::kHistory:
      s.result.cyclesPerBlock = static_cast<std::int32_t>(rt::RoundHalfEven(
          haveRecord ? (s.loadingDatabase.historyPoints[r] - 1) / 2.0 : 0.0));
      break;
    case engine::loading_kind::kSpectrum:
      s.result.cyclesPerBlock = static_cast<std::int32_t>(
          rt::RoundHalfEven(haveRecord ? s.loadingDatabase.volume[r] : 0));
      s.loading.levelCount = static_cast<std::int16_t>(
          rt::RoundHalfEven(haveRecord ? s.loadingDatabase.levelCount[r] : 0.0f));
      break;
    default:
      s.result.cyclesPerBlock = 1;
      s.loading.levelCycles[1] = 1;
      s.loading.levelCount = 1;
      break;
  }
  if (s.problem.runKind == engine::run_kind::kDeterministic) UseNominalValues(s);
}

void UseNominalValues(State& s) {
  s.material.strengthCoefficient = s.randomVariables.nominalStrengthCoefficient;
  s.material.ductilityCoefficient = s.randomVariables.nominalDuctilityCoefficient;
  s.material.cyclicCoefficient = s.randomVariables.nominalKPrime;
  s.notch.residualStress = s.randomVariables.nominalResidualStress;
}

}  // namespace tiven::run
