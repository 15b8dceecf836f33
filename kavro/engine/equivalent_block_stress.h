// The equivalent block stress of the block-repetition mode for the two growth laws that cannot
// be inverted in closed form: the constant stress range S that grows the crack by g over the N
// cycles of a block at a point whose SIF per unit stress is Ku. Both solvers search from an
// estimate that lies above the root downwards in steps of 0.5 % and return the first value of
// S0, 0.995 S0, 0.995^2 S0, ... whose growth over the block does not exceed g.
//
// Units: g in mm (metres inside), stresses in MPa, SIF values in MPa*sqrt(m), C in m per cycle.
// Both are pure functions of their arguments and the constants passed in.
#pragma once

#include "kavro/records/engine_records.h"
#include "kavro/records/fcg_material.h"

namespace kavro::engine {

// Upper bound of the 0.5 % reductions of one search. A search that has not ended by then has
// no root above zero (for example R >= 1 in the Forman law, or a two-parameter search with
// gamma1 = 1, g = 0 and a positive residual SIF); the last value is returned.
inline constexpr int kMaxBlockStressReductions = 100000;

// Forman law, da/dN = C dK^n / ((1 - R) Kc - dK), dK = S Ku (Forman, Kearney and Engle 1967),
// with the working Kc and n and the effective C of `constants`:
//   S0 = ((1 - R) Kc g / 1000 / N / C)^(1/n) / Ku   (the denominator's dK neglected: above)
//   F  = (1 - R) g / 1000 Kc - g / 1000 S Ku - (S Ku)^n N C   (single precision)
// F >= 0 means the N cycles grow the crack by no more than g. Arguments without a root of this
// form (R >= 1, g < 0, N, Ku, C, Kc or n not positive) give 0.
float SolveFormanBlockStress(double R, double g, float N, float Ku,
                             const WorkingGrowthConstants& constants);

// Two-parameter law, da/dN = C (dK^(1 - gamma1) Kmax^gamma1)^n with dK = S Ku and
// Kmax = S Ku + Kres (after Noroozi, Glinka and Lambert 2005). gamma1 is the material's
// gamma/p (the first segment's), used in every pass. Each pass starts from the estimate
// S = (g / 1000 / N / C)^(1/n) / Ku, the target driving force K* = S Ku, searches until the
// driving force Kd is not above K*, and then takes the segment of Kd (GetGrowthRateSegment);
// a segment with a smaller exponent starts a new pass with its C and n. A residual SIF for
// which S Ku + Kres is not above 0 is dropped for the rest of the call. R is not used; C, n and
// p are the solver's own copies. Arguments without a root (g < 0, N, Ku, C or n not positive)
// give 0.
float SolveTwoParamBlockStress(double R, double g, float N, float Ku, float Kres, float p, double C,
                               float n, const ProblemDefinition& problem,
                               const material::FcgMaterialData& material,
                               const WorkingGrowthConstants& constants);

}  // namespace kavro::engine
