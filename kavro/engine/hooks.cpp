/*
 * Computes the progress bar's filled share.
 */
#include "kavro/engine/hooks.h"

#include <algorithm>
#include <cmath>

namespace kavro::engine {

float GrowthProgressFraction(float kmaxA, float kmaxB, float kc) {
  // Negated so that a NaN kc also returns 0.
  if (!(kc > 0.0f)) return 0.0f;
  const float share = std::max(kmaxA, kmaxB) / kc;
  // Infinity fills the bar; NaN compares false.
  if (!std::isfinite(share)) return share > 0.0f ? 1.0f : 0.0f;
  return std::clamp(share, 0.0f, 1.0f);
}

}  // namespace kavro::engine
