// The variates of common/stats fed from a random-variable slot of the crack-growth program's
// record.
#pragma once

#include "common/stats/variates.h"
#include "kavro/simulation/mcs_distributions.h"
#include "kavro/records/mcs_state.h"

namespace kavro::simulation {

using common::stats::IsDrawableType;
using common::stats::LogNormalVariate;
using common::stats::NormalVariate;
using common::stats::ShiftedExponentialVariate;
using common::stats::StandardNormalDeviate;
using common::stats::UniformVariate;
using common::stats::VariateFromUniform;
using common::stats::VariateSpec;

// The values of `slot` that a draw reads.
inline VariateSpec SpecOf(const RandomVariableSlot& slot) {
  return {slot.a, slot.b, slot.xMin, slot.xMax};
}

}  // namespace kavro::simulation
