// The block-repetition growth mode ("Blk Repet."): the first loading block is integrated cycle
// by cycle; it is then condensed into one equivalent stress range Seq,blk that grows the crack
// at the governing point by the same amount over a block, and every further step advances the
// crack by a whole block under that range.
//
// The block condensed is a steady one, as every later block is. A first pass through a reversal
// sequence that begins with a falling pair takes the point ahead of the sequence, the unloaded
// start 0, as the start of its first cycle, where every later pass takes the point the pass
// before ended on: under a loading that does not return to zero its first cycle is the load-up
// 0 -> Smax, a one-off. Such a first block is grown once, cycle by cycle, and a second block
// follows cycle by cycle from where the first ended; the block stress is built from that one.
// (Built from the first block, the load-up would be grown again in every block: at R = 0.9 a
// range ten times the block's, a life 66 % short with blocks of 500 cycles.)
//
// The equivalent stress (after the last block grown cycle by cycle only): the loading kind
// returns to the kind
// the analysis pass saved, the cycle extremes become the loading's Smax and Smin (in the
// loading direction, also for a constant amplitude under a negative SIF), and the crack
// is evaluated at the size the block grew over (for a constant amplitude half way between the
// start and the end of the block, else at its end). The governing point is the one with the
// larger total maximum SIF; with g its growth over the block, Ku its SIF per unit stress and f
// its mean-stress correction, by law:
//   Paris, custom   Seq = (g / 1000 / N / Cw)^(1/nw) / Ku / f  (custom: segment of dK first)
//   Forman          SolveFormanBlockStress(Rp, g, N, Ku)       (Rp the point's stress ratio)
//   Walker          Seq = ((1 - Rp)^((1 - gamma1) n) g / 1000 / N / Ceff)^(1/n) / Ku
//   two-param       SolveTwoParamBlockStress(Rload, g, N, f Ku, Kres, ...)  (segment first)
// with N the cycles per block and Rload = Smin / Smax of the cycle (at least -1).
//
// A block step: the SIF at the crack of the end of the last block, the range dK = Seq K at
// both points, the loading's extremes for the totals, ratio and threshold range, the mean-stress
// correction, the growth of N = cycles per block cycles with the overshoot retry, and the tail
// of a step (growth_step.h). The no-growth check is armed from the first block step on; a
// block step without a positive total maximum SIF ends the run ("The crack does not grow any
// more...", outcome 1 in a deterministic run, 0 in a probabilistic one).
//
// Counting: the first block, integrated cycle by cycle, is counted as block 1 (the steady block
// after a load-up as block 2), so the first block step is block 2 (3) and the cycle counter
// always holds the cycles the crack has grown over.
#pragma once

#include "kavro/engine/growth_step.h"

namespace kavro::engine {

// The equivalent block stress from the growth of a block grown cycle by cycle (ga of a, gc of c,
// mm);
// leaves IntegratorState::blockStress unchanged when neither point has a positive total
// maximum SIF. Also sets the cycle extremes and leaves a and c at the evaluated size.
void DeriveBlockStress(GrowthContext& g, double ga, double gc);

// The loop of the mode, from the first step of a run or from the step after a pause, to the end
// of the run (FinishGrowth) or the next pause.
void GrowByBlockRepetition(GrowthContext& g);

}  // namespace kavro::engine
