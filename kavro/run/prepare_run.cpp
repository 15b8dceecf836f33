/*
 * Fits the state to the chosen loading before a run and undoes part of that afterwards. PrepareRun
 * works directly on the shared State and hands back level 1, which the caller keeps and passes to
 * RestoreFirstLevel once the run is over.
 */
#include "kavro/run/prepare_run.h"

#include <algorithm>

#include "kavro/engine/analysis_pass.h"
#include "kavro/engine/growth_rate.h"
#include "kavro/inputs/growth_segments.h"
#include "platform/runtime/rounding.h"

namespace kavro::run {

namespace rt = platform::runtime;

void PrepareLoadingBlock(State& s) {
  const int record = loading::RecordIndex(s.loading);
  switch (s.problem.loadingKind) {
    case engine::loading_kind::kHistory:
      s.run.cyclesPerBlock = engine::HistoryCyclesPerBlock(s.loading.recordPoints[record]);
      break;
    case engine::loading_kind::kSpectrum:
      s.run.cyclesPerBlock = s.loading.recordVolume[record];
      // Rounding comes before the clamp, so 2.5 levels become 2 and a negative count becomes 0.
      s.loading.levelsInUse = static_cast<std::int16_t>(
          std::clamp(rt::RoundHalfEven(s.loading.recordLevels[record]), 0.0,
                     double{loading::kMaxLevels}));
      break;
    default:
      s.run.cyclesPerBlock = s.loading.blockCycles;
      s.loading.levelCycles[1] = s.loading.blockCycles;
      // Only the ratio of a level to level 1 shapes the expanded cycles, so any value but 0
      // would do: a range of 0 keeps 1.
      s.loading.levelValue[1] = s.loading.range != 0 ? s.loading.range : 1.0f;
      s.loading.levelsInUse = 1;
      break;
  }
}

SavedFirstLevel PrepareRun(State& s) {
  engine::SetEffectiveGrowthConstants(s.problem, s.material, s.constants);
  // Both values are lowered because RunSimulation resets finalCrack from nominalFinalCrack at its
  // start and after each pass; lowering finalCrack alone would be lost.
  if (s.crack.finalCrack > s.geometry.maxCrackSize) {
    s.crack.finalCrack = s.geometry.maxCrackSize;
    s.mcs.nominalFinalCrack = s.geometry.maxCrackSize;
  }
  s.run.outcome = 0;
  // Must be copied before PrepareLoadingBlock, whose constant-amplitude case overwrites both
  // fields.
  const SavedFirstLevel saved{static_cast<float>(s.loading.levelCycles[1]),
                              s.loading.levelValue[1]};
  PrepareLoadingBlock(s);
  return saved;
}

bool CheckGrowthCurve(State& s, rt::Prompter& prompter) {
  return inputs::CheckGrowthCurve(s.problem.growthLaw, s.material, prompter);
}

// Only level 1 returns; levelsInUse, cyclesPerBlock and a lowered final crack stay as prepared.
void RestoreFirstLevel(State& s, const SavedFirstLevel& saved) {
  s.loading.levelCycles[1] = static_cast<std::int32_t>(rt::RoundHalfEven(saved.cycles));
  s.loading.levelValue[1] = saved.value;
}

}  // namespace kavro::run
