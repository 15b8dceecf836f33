// The fast simulation algorithm of a probabilistic run ("Fast Simulation Algorithm"): only the
// reference sample (sample 0) is integrated; every later sample takes the life (or, in
// final-life mode, the final crack) of the reference sample scaled by the ratio of two
// closed-form lives, its own and the reference sample's.
//
// The closed form is the Paris integral for a crack whose geometry factor keeps its value at
// the initial crack. With X the equivalent SIF range of the law at the initial crack a (mm,
// taken at the governing point, the one with the larger total maximum SIF):
//   Paris, custom  X = dK
//   Forman         X = dK / ((1 - R) Kc - dK)^(1/n), for R < 0 X = Kmax / (Kc - Kmax)^(1/n)
//   Walker         X = (1 - R)^gamma1 Kmax
//   two-param      X = dK^(1 - gamma1) Kmax^gamma1
// (custom and two-param take the segment of dK first), so that da/dN = Cw X^m with m = nw,
// and with fe = (X^2 / (a / 1000))^(m/2) (m - 2) Cw (the rate per unit a^(m/2), with pi in it):
//   N  = 2 ((a / 1000)^(1 - m/2) - (af / 1000)^(1 - m/2)) / fe          cycles to af,
//   af = 1000 ((a / 1000)^(-(m - 2)/2) - fe L / 2)^(-2 / (m - 2))       crack after L cycles.
// m = 2 is taken as 2.01 (the integral's logarithmic case) and m above 10 as 3.
//
// The reference sample keeps N0 and its closed-form crack in McsState and is then integrated
// in full. A later sample makes no step: it ends at once with life = reference life x N / N0,
// or a = reference crack x af / reference closed-form crack, or an infinite life when the
// loading does not open the crack. A closed form without a finite crack (the crack grows
// without bound within L cycles) ends with the largest crack and outcome 0, as the integration
// would at the largest crack.
#pragma once

#include "kavro/engine/growth_step.h"

namespace kavro::engine {

// m of the closed form: 2 becomes 2.01, values above 10 become 3.
double FastSimulationExponent(double n);

// The algorithm at the start of a run (after the threshold test, before the growth modes set
// up). Returns false when the run has ended (a sample after the reference sample), after the
// end bookkeeping (FinishGrowth) and the scaling.
bool RunFastSimulation(GrowthContext& g);

}  // namespace kavro::engine
