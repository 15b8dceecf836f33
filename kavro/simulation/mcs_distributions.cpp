/*
 * Stores what the common/stats functions compute in the panel's fields of McsState.
 */
#include "kavro/simulation/mcs_distributions.h"

namespace kavro::simulation {

bool SetDistributionParameters(McsState& mcs, std::int16_t type, float cov) {
  const UnitMeanParameters r = ComputeUnitMeanParameters(type, cov);
  mcs.panelA = r.parameters.a;
  mcs.panelB = r.parameters.b;
  return r.converged;
}

void SetDistributionPlotRange(McsState& mcs, std::int16_t type) {
  // Works from the stored panelA and panelB, so a range set before they change is stale until this
  // runs again.
  const PlotRange r = DistributionPlotRange(type, mcs.panelA, mcs.panelB);
  mcs.panelXMin = r.xMin;
  mcs.panelXMax = r.xMax;
}

}  // namespace kavro::simulation
