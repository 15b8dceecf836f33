// The distributions of the random variables bound to the random-variable panel's working copy
// in McsState; the distributions themselves are in common/stats.
#pragma once

#include <cstdint>

#include "common/stats/distributions.h"
#include "kavro/records/mcs_state.h"

namespace kavro::simulation {

using common::stats::ComputeUnitMeanParameters;
using common::stats::DistributionParameters;
using common::stats::DistributionPdf;
using common::stats::DistributionPlotRange;
using common::stats::GammaFunction;
using common::stats::kMaxWeibullIterations;
using common::stats::PlotRange;
using common::stats::UnitMeanParameters;

// Writes the A and B of the random-variable panel (panelA, panelB). Returns false when the
// Weibull search did not converge (the panel values are then the search's last ones).
bool SetDistributionParameters(McsState& mcs, std::int16_t type, float cov);

// Writes panelXMin and panelXMax from the panel's type argument and panelA, panelB.
void SetDistributionPlotRange(McsState& mcs, std::int16_t type);

}  // namespace kavro::simulation
