#include "kavro/geometry/random_variable_accept.h"

#include "platform/runtime/numbers.h"

namespace kavro::geometry {

std::string DistributionTagOf(std::string_view caption) {
  if (caption.size() < 2) return std::string(caption);
  const std::size_t brace = caption.rfind('{', caption.size() - 2);
  if (brace == std::string_view::npos) return std::string(caption);
  return std::string(caption.substr(brace));
}

void AcceptRandomVariable(simulation::McsState& mcs, int tickedTypeButton,
                          std::string_view xMinText, std::string_view xMaxText) {
  simulation::RandomVariableSlot& slot = mcs.slots[mcs.randIndex];
  slot.type = static_cast<std::int16_t>(tickedTypeButton - 1);
  slot.xMin = static_cast<float>(platform::runtime::Val(xMinText));
  slot.xMax = static_cast<float>(platform::runtime::Val(xMaxText));
  slot.a = mcs.panelA;
  slot.b = mcs.panelB;
  slot.cov = mcs.panelCov;
}

}  // namespace kavro::geometry
