#include "kavro/engine/growth_step.h"

#include <cmath>

#include "kavro/engine/calc_k.h"
#include "kavro/engine/end_of_growth.h"
#include "kavro/engine/growth_display.h"
#include "kavro/engine/growth_rate.h"
#include "kavro/records/engine_records.h"
#include "platform/runtime/rounding.h"

namespace kavro::engine {

void CopyWorkingLawConstants(GrowthContext& g) {
  g.workingC = g.state.constants.effectiveC;
  g.workingN = g.state.constants.n;
  g.workingGamma = g.state.material.gamma;
}

double AppliedSif(const CrackRecords& state, double stress, double perUnitStress) {
  return static_cast<double>(state.mcs.scaleFactorInUse) * state.loading.loadingToStressFactor *
         stress * perUnitStress / state.run.integrator.appliedDivisor;
}

namespace {

void PaintRunningLine(GrowthContext& g, const GrowthContext::RunningLineValues& v) {
  g.runningLineKept = false;
  g.hooks.ShowRunningLine(RunningDisplayLine(v.blockCounter, v.column, v.depth,
                                             HasPointB(g.state.geometry), v.aspectRatio,
                                             g.hooks.displayUnits()));
}

}  // namespace

void RefreshRunningDisplay(GrowthContext& g) {
  if (!g.showsRunningLine) return;
  const CrackRecords& state = g.state;
  const RunState& run = state.run;
  const IntegratorState& it = run.integrator;
  const std::int64_t position = static_cast<std::int64_t>(it.sequenceIndex) + it.startOffset;
  std::int64_t column = 0;
  if (it.blockCounter == 0) {
    column = position / (it.counterDivisor > 0 ? it.counterDivisor : 1);
  } else {
    // A pass cycle by cycle (in "Blk Repet." the steady block before the block steps) shows
    // its line at the end of the block, not at every cycle.
    const std::int16_t mode = state.problem.growthMode;
    const bool cycleStep = mode == growth_mode::kCycleByCycle ||
                           (mode == growth_mode::kBlockRepetition && it.growthCheckArmed == 0);
    if (cycleStep && (run.cyclesPerBlock <= 0 || position % run.cyclesPerBlock != 0)) {
      return;
    }
    column = run.cyclesPerBlock;
  }
  const GrowthContext::RunningLineValues line{it.blockCounter, column, it.trueDepth,
                                              it.finalAspectRatio};
  // Throttled, not skipped: a line of the first block that the window would not show before the
  // next one replaces it (painting one costs more than the cycle) is kept, and only its values;
  // the text is built when it is painted. The lines of later blocks are always painted.
  if (it.blockCounter == 0 && !g.hooks.RunningLineDue()) {
    g.keptRunningLine = line;
    g.runningLineKept = true;
    return;
  }
  PaintRunningLine(g, line);
}

void FlushRunningDisplay(GrowthContext& g) {
  if (g.runningLineKept) PaintRunningLine(g, g.keptRunningLine);
}

}  // namespace kavro::engine
