// The da-increment growth mode ("da Increment"): the loading is condensed into its equivalent
// constant amplitude (ComputeEquivalentStress), and every step grows the governing crack-front
// point by a fixed increment da, counting the cycles that the growth law needs for it:
//   Forman, R >= 0   da ((1 - R) Kc - dK) / 1000 / Ceff / dK^n + 0.3
//   Forman, R < 0    da (Kc - Kmax) / 1000 / Ceff / Kmax^n + 0.3
//   Walker           (1 - R)^((1 - gamma1) n) da / 1000 / Ceff / dK^n + 0.3
//   Paris, custom    da / 1000 / Cw / dK^nw + 0.3
//   two-param        da / 1000 / Cw / (dK^(1 - gamma1) Kmax^gamma1)^nw + 0.3
// truncated to whole cycles (the law's rate inverted; custom and two-param take the segment of
// dK first). The other point grows over the same cycles by its law. The threshold compared is
// the equivalent Kth of the condensed loading.
//
// A step that needs no whole cycle doubles da (kept for the following steps) while da stays
// below af / 10. The ends of the mode: both threshold ranges below the equivalent Kth (no
// growth, message), no positive total maximum SIF (no growth), the total maximum SIF at the
// toughness before the step (" (BF)"; "Neglect the Toughness" spares only the later samples of
// a simulation), more than 1e8 cycles for one increment (message; outcome 1 in a deterministic
// run, 0 in a probabilistic one). After the growth the step ends as every step does (progress
// bar, crack update, end tests, running display, Break, results-file row, Pause), without the
// overshoot retry.
#pragma once

#include "kavro/engine/growth_step.h"

namespace kavro::engine {

// The size of the increment for a crack from ai to af (mm): (af - ai) / N0, N0 starting at 1000
// and halved (to the nearest whole number, halves to even) while the increment is below
// 0.001 mm or doubled while it is above 0.005 mm; at N0 = 1 the whole distance af - ai.
float DaIncrementSize(double ai, double af);

// The set-up at the start of a run: the equivalent constant amplitude (cycle extremes, the
// equivalent range and threshold) and the increment.
void SetUpDaIncrement(GrowthContext& g);

// The loop of the mode, from the first step of a run or from the step after a pause, to the end
// of the run (FinishGrowth) or the next pause.
void GrowByDaIncrement(GrowthContext& g);

}  // namespace kavro::engine
