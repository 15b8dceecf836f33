/*
 * Turns a target growth per block into a constant stress range: a power-law estimate is inverted,
 * then shrunk until the growth fits. The Forman search does this in one loop. The two-parameter
 * search repeats it in passes, because the rate segment that supplies C and n depends on the
 * driving force being solved for.
 */
#include "kavro/engine/equivalent_block_stress.h"

#include <cmath>

#include "kavro/engine/growth_rate.h"

namespace kavro::engine {

namespace {

inline constexpr double kReduction = 1.0 - 0.005;

float Reduced(float s) { return static_cast<float>(s * kReduction); }

}  // namespace

float SolveFormanBlockStress(double R, double g, float N, float Ku,
                             const WorkingGrowthConstants& constants) {
  const double kc = constants.kc;
  const double n = constants.n;
  const double c = constants.effectiveC;
  // The comparisons are negated so that a NaN argument also gives 0.
  if (!(R < 1.0) || !(g >= 0) || !(N > 0) || !(Ku > 0) || !(c > 0) || !(kc > 0) || !(n > 0)) {
    return 0.0f;
  }
  const double growth = g / 1000.0;
  float s = static_cast<float>(std::pow((1.0 - R) * kc * growth / N / c, 1.0 / n) / Ku);
  for (int i = 0; i < kMaxBlockStressReductions; ++i) {
    const double dk = static_cast<double>(s) * Ku;
    // The rate law multiplied through by its denominator, so nothing is divided by a value near
    // zero.
    const auto f =
        static_cast<float>((1.0 - R) * growth * kc - growth * dk - std::pow(dk, n) * N * c);
    if (!(f < 0.0f)) break;
    s = Reduced(s);
  }
  return s;
}

float SolveTwoParamBlockStress(double /*R*/, double g, float N, float Ku, float Kres, float p,
                               double C, float n, const ProblemDefinition& problem,
                               const material::FcgMaterialData& material,
                               const WorkingGrowthConstants& constants) {
  if (!(g >= 0) || !(N > 0) || !(Ku > 0)) return 0.0f;
  const double gamma1 = material.gamma;
  const double growth = g / 1000.0;
  float kres = Kres;
  float nPrevious = n;
  float s = 0.0f;
  // Counted across all passes, so the cap bounds the whole call.
  int reductions = 0;
  for (;;) {
    if (!(C > 0) || !(n > 0)) return 0.0f;
    s = static_cast<float>(std::pow(growth / N / C, 1.0 / n) / Ku);
    const auto target = static_cast<float>(static_cast<double>(s) * Ku);
    if (!(static_cast<float>(static_cast<double>(s) * Ku + kres) > 0.0f)) kres = 0.0f;
    float kd = 0.0f;
    for (;;) {
      // dK^(1 - gamma1) Kmax^gamma1, written so that it is dK itself without a residual SIF.
      const double dk = static_cast<double>(s) * Ku;
      kd = static_cast<float>(dk > 0 ? dk * std::pow(1.0 + kres / dk, gamma1)
                                     : std::pow(dk, 1.0 - gamma1) * std::pow(dk + kres, gamma1));
      // With gamma1 0.5, kres 10 and target 10, kd starts at 14.1 and s shrinks until dk is about
      // 6.18.
      if (!(target - kd < 0.0f) || reductions >= kMaxBlockStressReductions) break;
      s = Reduced(s);
      ++reductions;
    }
    const GrowthRateSegment segment = GetGrowthRateSegment(kd, problem, material, constants);
    C = segment.c;
    n = segment.n;
    p = segment.gamma;  // the segment's own p; the driving force keeps gamma1
    // Only a strictly smaller exponent restarts the search, so passes cannot alternate between two
    // segments forever.
    if (nPrevious > n) {
      nPrevious = n;
      continue;
    }
    static_cast<void>(p);
    return s;
  }
}

}  // namespace kavro::engine
