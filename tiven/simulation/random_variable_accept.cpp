/*
 * Works out what follows when a random-variable slot is accepted. One function carries the edited
 * slot's type and truncation limits over to its correlated partner, the other chooses the text and
 * state of the K' box. Both work on the caller's record in place, so the edited slot must already
 * hold its new values.
 */
#include "tiven/simulation/random_variable_accept.h"

#include <cmath>

#include "common/stats/distributions.h"
#include "platform/runtime/format.h"

namespace tiven::simulation {

namespace ks = common::stats;

void CoupleCorrelatedPartner(NotchRandomVariables& rv, std::int16_t edited, std::int16_t partner) {
  const std::int16_t type = rv.type[edited];
  rv.type[partner] = type;
  const ks::DistributionParameters pe = ks::ComputeUnitMeanParameters(type, rv.cov[edited]).parameters;
  const ks::PlotRange re = ks::DistributionPlotRange(type, pe.a, pe.b);
  // The partner's limits keep the edited slot's ratio of limit to plot range: with g 0.5, an
  // edited Xmin of 0.6 and a partner range from 0.8, the partner gets 0.96.
  const float g = re.xMin;
  const float h = re.xMax;
  const ks::DistributionParameters pp =
      ks::ComputeUnitMeanParameters(type, rv.cov[partner]).parameters;
  rv.a[partner] = pp.a;
  rv.b[partner] = pp.b;
  const ks::PlotRange rp = ks::DistributionPlotRange(type, pp.a, pp.b);
  rv.panelA = pp.a;
  rv.panelB = pp.b;
  rv.panelXMin = rp.xMin;
  rv.panelXMax = rp.xMax;
  // Single precision, as the limits are kept.
  rv.xMin[partner] = g != 0.0f ? rp.xMin * rv.xMin[edited] / g : rp.xMin;
  rv.xMax[partner] = h != 0.0f ? rp.xMax * rv.xMax[edited] / h : rp.xMax;
}

CyclicCoefficientBox AcceptedCyclicCoefficient(NotchRandomVariables& rv, float cyclicExponent,
                                               float stressFactor) {
  CyclicCoefficientBox box;
  const auto& type = rv.type;
  const std::int16_t current = rv.currentSlot;
  if (rv.panelType == distribution::kDependent && current == slot::kCyclicCoefficient) {
    // For example, 1000 / 0.25^0.5 with a stress factor of 1 shows "2000.0".
    const double k = static_cast<double>(rv.nominalStrengthCoefficient) /
                     std::pow(static_cast<double>(rv.nominalDuctilityCoefficient),
                              static_cast<double>(cyclicExponent));
    box.change = true;
    box.text = platform::runtime::Format(k * stressFactor, "###0.0");
    box.locked = true;
    return box;
  }
  const bool noneLeft =
      (current == slot::kDuctilityCoefficient && type[slot::kDuctilityCoefficient] == 0 &&
       type[slot::kStrengthCoefficient] == 0) ||
      (current == slot::kStrengthCoefficient && type[slot::kStrengthCoefficient] == 0 &&
       type[slot::kDuctilityCoefficient] == 0);
  if (noneLeft) {
    box.change = true;
    box.text = platform::runtime::Format(rv.nominalKPrime * stressFactor, "###0.0");
    // A dependent K' has no random source once both slots are 0, so it becomes deterministic.
    if (type[slot::kCyclicCoefficient] < 0) {
      box.resetDependent = true;
      rv.type[slot::kCyclicCoefficient] = distribution::kNone;
      rv.cyclicCoefficientType = distribution::kNone;
    }
    return box;
  }
  // A K' that stays dependent keeps its box as it is.
  if (type[slot::kCyclicCoefficient] < 0) return box;
  box.change = true;
  box.text = platform::runtime::Format(rv.nominalKPrime * stressFactor, "###0.0");
  return box;
}

}  // namespace tiven::simulation
