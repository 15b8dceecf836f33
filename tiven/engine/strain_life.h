// The life to crack initiation of one closed cycle from the strain-life curve with a
// mean-stress model.
//
// Coffin-Manson-Basquin: eps_a = Sf'/E (2N)^b + ef' (2N)^c, with the mean stress sigma_m
//   Morrow (1968):          eps_a = (Sf' - sigma_m)/E (2N)^b + ef' (2N)^c
//   Manson-Halford (1981):  eps_a = (Sf' - sigma_m)/E (2N)^b
//                                   + ef' ((Sf' - sigma_m)/Sf')^(c/b) (2N)^c
//   Smith-Watson-Topper (1970): sigma_max eps_a = Sf'^2/E (2N)^(2b) + Sf' ef' (2N)^(b+c)
//   none:                   Morrow with sigma_m = 0.
// The equation is solved for N by a step search to 0.1 % of the strain range.
#pragma once

#include <cstdint>

#include "tiven/records/strain_life_material.h"

namespace tiven::engine {

inline constexpr double kRunOutLife = 1e30;

struct StrainLifeSolution {
  double cycles = 0;  // Nc, at least 1; kRunOutLife for a run-out
  // The cycle discards the damage summed before it: its maximum stress exceeds Sf', or it is
  // a run-out at the fatigue limit and the last cycle of the sequence.
  bool clearsDamageSum = false;
  // The maximum stress exceeds Sf' (cycles is 1): the analysis discards the damage summed
  // before the cycle. A run-out as the last cycle clears the sum only when no cycle of the
  // sequence reached the fatigue limit (the analyses keep that record).
  bool strengthExceeded = false;
  // The strain range lies at or below the fatigue-limit range of the cycle's mean stress,
  // whether or not the limit is in force (false above Sf', where the limit is not tested).
  bool belowFatigueLimit = false;
  // False when the search was stopped by its step limit (a strain-life curve that does not
  // fall with N; cycles then holds the last N tried, at least 1) or the curve gave no number
  // (constants that are not numbers; cycles is then 1).
  bool converged = true;
};

// True when a cycle closed with `removed` positions given up is the last one of a sequence of
// `pointCount` points (N - removed - 2 < 3).
inline bool IsLastCycleOfSequence(float pointCount, std::int32_t removed) {
  return pointCount - static_cast<float>(removed) - 2 < 3;
}

// How an analysis applies the cut-offs of the solution.
struct StrainLifeRules {
  // Stress-driven analysis: a maximum stress above Sf' gives 1 cycle. Off (the strain-driven
  // analysis): a mean stress above Sf' is taken as 0.95 Sf' and the cycle is solved with it.
  bool strengthCutOff = true;
  // No run-out at the fatigue limit ("Neglect the Fatigue Limit").
  bool neglectFatigueLimit = false;
  // The cycle is the last one of the sequence (IsLastCycleOfSequence).
  bool lastCycleOfSequence = false;
  // Strain-driven analysis: only the last cycle of the sequence can be a run-out at the fatigue
  // limit (a cycle below it that is not the last one is solved), and the 0.1 % tolerance of
  // the search is compared in double precision.
  bool runOutOnlyAsLastCycle = false;
  // The search works out the curve at every one of its steps, not only at those near the root
  // (the same life; for comparison).
  bool everyStep = false;
};

// The powers of the solution that depend on the material alone, worked out once for the
// cycles of an analysis: (2No)^b, (2N)^b and (2N)^c at N = 1 as the search takes them, and the
// powers of the transition life of Smith-Watson-Topper. A solution given constants of other
// material values works its own out.
struct StrainLifeConstants {
  StrainLifeConstants() = default;
  explicit StrainLifeConstants(const databases::StrainLifeMaterialData& material);
  bool Of(const databases::StrainLifeMaterialData& material) const;

  // The material values the powers were taken with.
  float strengthCoefficient = 0, ductilityCoefficient = 0;
  float strengthExponent = 0, ductilityExponent = 0;
  float modulus = 0;
  double reversalsAtFatigueLimit = 0;
  bool valid = false;

  double fatigueLimitPower = 0;                         // (2No)^b
  double elasticPowerAtOne = 0, plasticPowerAtOne = 0;  // 2^b and 2^c
  // (2Nt)^(2b) and (2Nt)^(b+c) at the transition life Nt of Smith-Watson-Topper.
  double swtElasticPower = 0, swtPlasticPower = 0;
};

// Cycles to crack initiation of a cycle with local strain range strainRange, mean stress
// meanStress and stress range stressRange, by the mean-stress model (1 Morrow,
// 2 Manson-Halford, 3 Smith-Watson-Topper, 4 none; any other value acts as Morrow).
//
// A maximum stress above Sf' gives 1 cycle and clears the damage sum. Unless the fatigue limit
// is neglected, a strain range at or below the fatigue-limit range
// 2 (Sf' - sigma_m)/E (2No)^b (with the cycle's real mean stress) is a run-out. With SWT a
// maximum stress of 0 or less is a run-out. A range that a single cycle cannot reach (above
// the range of N = 1), a start estimate below 1 and a mean stress at or above Sf' give 1
// cycle; a zero strain range that passes the fatigue-limit test is a run-out.
StrainLifeSolution SolveStrainLife(double strainRange, float meanStress, double stressRange,
                                   std::int16_t model,
                                   const databases::StrainLifeMaterialData& material,
                                   bool neglectFatigueLimit, bool lastCycleOfSequence);

// The same with the rules of the calling analysis spelled out.
StrainLifeSolution SolveStrainLife(double strainRange, float meanStress, double stressRange,
                                   std::int16_t model,
                                   const databases::StrainLifeMaterialData& material,
                                   const StrainLifeRules& rules);
// The same with the material's constants worked out before.
StrainLifeSolution SolveStrainLife(double strainRange, float meanStress, double stressRange,
                                   std::int16_t model,
                                   const databases::StrainLifeMaterialData& material,
                                   const StrainLifeConstants& constants,
                                   const StrainLifeRules& rules);

}  // namespace tiven::engine
