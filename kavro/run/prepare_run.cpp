#include "kavro/run/prepare_run.h"

#include "kavro/engine/analysis_pass.h"
#include "kavro/engine/growth_rate.h"
#include "platform/runtime/rounding.h"

namespace kavro::run {

namespace rt = platform::runtime;

SavedFirstLevel PrepareRun(State& s) {
  engine::SetEffectiveGrowthConstants(s.problem, s.material, s.constants);
  if (s.crack.finalCrack > s.geometry.maxCrackSize) {
    s.crack.finalCrack = s.geometry.maxCrackSize;
    s.mcs.nominalFinalCrack = s.geometry.maxCrackSize;
  }
  s.run.outcome = 0;
  const SavedFirstLevel saved{static_cast<float>(s.loading.levelCycles[1]),
                              s.loading.levelValue[1]};
  const int record = loading::RecordIndex(s.loading);
  switch (s.problem.loadingKind) {
    case engine::loading_kind::kHistory:
      s.run.cyclesPerBlock = engine::HistoryCyclesPerBlock(s.loading.recordPoints[record]);
      break;
    case engine::loading_kind::kSpectrum:
      s.run.cyclesPerBlock = s.loading.recordVolume[record];
      s.loading.levelsInUse =
          static_cast<std::int16_t>(rt::RoundHalfEven(s.loading.recordLevels[record]));
      break;
    default:
      s.run.cyclesPerBlock = s.loading.blockCycles;
      s.loading.levelCycles[1] = s.loading.blockCycles;
      s.loading.levelValue[1] = s.loading.range;
      s.loading.levelsInUse = 1;
      break;
  }
  return saved;
}

void RestoreFirstLevel(State& s, const SavedFirstLevel& saved) {
  s.loading.levelCycles[1] = static_cast<std::int32_t>(rt::RoundHalfEven(saved.cycles));
  s.loading.levelValue[1] = saved.value;
}

}  // namespace kavro::run
