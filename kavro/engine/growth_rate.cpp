#include "kavro/engine/growth_rate.h"

#include <algorithm>
#include <cmath>

#include "kavro/engine/growth_law_table.h"

namespace kavro::engine {

namespace {

bool CorrectionApplies(const ProblemDefinition& problem) {
  return problem.meanStress == option::kAccount && !GrowthLaw(problem.growthLaw).carriesRatio;
}

// The ratio of a segment's constant to the first segment's. When the first segment's constant
// is 0 the ratio is undefined; the segment's own constant is then taken instead of a NaN that
// would stall the integration.
template <typename T>
T Scaled(T working, T segment, T first) {
  if (first == T(0)) return segment;
  return working * segment / first;
}

}  // namespace

float StressRatioFactor(const ProblemDefinition& problem,
                        const material::FcgMaterialData& material) {
  if (!CorrectionApplies(problem)) return 1.0f;
  const float c = material.stressRatio < 0.5f ? material.stressRatio : 0.5f;
  return 1.5f - c;
}

void SetEffectiveGrowthConstants(const ProblemDefinition& problem,
                                 const material::FcgMaterialData& material,
                                 WorkingGrowthConstants& constants) {
  if (!CorrectionApplies(problem)) {
    constants.effectiveC = static_cast<float>(constants.c);
    constants.effectiveKth = constants.kth;
    return;
  }
  const float e = StressRatioFactor(problem, material);
  constants.effectiveC = static_cast<float>(
      std::pow(static_cast<double>(e), static_cast<double>(constants.n)) * constants.c);
  constants.effectiveKth = constants.kth / e;
}

GrowthRateSegment GetGrowthRateSegment(float deltaK, const ProblemDefinition& problem,
                                       const material::FcgMaterialData& material,
                                       const WorkingGrowthConstants& constants) {
  const float e = StressRatioFactor(problem, material);
  GrowthRateSegment out{constants.c, constants.n, material.gamma, 0};
  // A count outside 1 to 4 would read past the segment tables.
  const int count =
      std::clamp<int>(material.segmentCount, 0, static_cast<int>(material.segmentK.size()) - 1);
  for (int i = count; i >= 1; --i) {
    const float boundary = static_cast<float>(material.segmentK[i] / e);
    if (boundary >= deltaK) continue;
    out.c = Scaled(constants.c, material.segmentC[i], material.segmentC[1]);
    out.n = Scaled(constants.n, material.segmentN[i], material.segmentN[1]);
    out.gamma = Scaled(material.gamma, material.segmentGamma[i], material.segmentGamma[1]);
    out.segment = i;
    break;
  }
  if (CorrectionApplies(problem)) {
    out.c *= std::pow(static_cast<double>(e), static_cast<double>(out.n));
  }
  return out;
}

}  // namespace kavro::engine
