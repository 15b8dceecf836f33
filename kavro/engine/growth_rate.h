// Growth-rate constants of the current pass: the stress-ratio correction of the threshold and
// the coefficient, and the da/dN segment that a given delta K falls into.
#pragma once

#include <cstdint>

#include "kavro/records/engine_records.h"
#include "kavro/records/fcg_material.h"

namespace kavro::engine {

// The stress-ratio factor e = 1.5 - min(R, 0.5) of the material's R. It applies with the mean
// stress "Account" and the Paris or custom law; otherwise it is 1.
float StressRatioFactor(const ProblemDefinition& problem,
                        const material::FcgMaterialData& material);

// Effective C = e^n C and effective Kth = Kth / e from the working C, n and Kth. Runs before a
// run and again for every simulation sample once its constants are drawn.
void SetEffectiveGrowthConstants(const ProblemDefinition& problem,
                                 const material::FcgMaterialData& material,
                                 WorkingGrowthConstants& constants);

struct GrowthRateSegment {
  double c = 0;
  float n = 0;
  float gamma = 0;
  // The segment taken, 1 to the segment count; 0 when delta K lies at or below the first
  // boundary and the first-segment working values were returned.
  int segment = 0;
};

// C, n and gamma of the da/dN segment that deltaK falls into. The segment constants act as
// ratios to segment 1 on the working values, so a drawn or edited first segment scales the
// whole curve; a delta K equal to a boundary belongs to the lower segment. With the
// stress-ratio correction C is multiplied by e^n of the chosen n.
GrowthRateSegment GetGrowthRateSegment(float deltaK, const ProblemDefinition& problem,
                                       const material::FcgMaterialData& material,
                                       const WorkingGrowthConstants& constants);

}  // namespace kavro::engine
