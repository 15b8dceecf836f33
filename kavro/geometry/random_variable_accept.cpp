#include "kavro/geometry/random_variable_accept.h"

#include <cmath>

#include "platform/runtime/format.h"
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
  // The limits as their boxes show them; a box whose text names no number in the single range
  // (its own exit refuses such a text) keeps the limit the panel holds.
  namespace rt = platform::runtime;
  auto limit = [](std::string_view text, float held) {
    const auto typed = rt::TypedValue(text, rt::NumberForm::kLeading, rt::NumberPrecision::kSingle);
    return typed ? static_cast<float>(*typed) : held;
  };
  slot.xMin = limit(xMinText, mcs.panelXMin);
  slot.xMax = limit(xMaxText, mcs.panelXMax);
  slot.a = mcs.panelA;
  slot.b = mcs.panelB;
  slot.cov = mcs.panelCov;
}

GrowthConstantField AcceptedGrowthConstant(simulation::McsState& mcs, double coefficient,
                                           float exponent, float displayFactor) {
  constexpr int kSlotC = simulation::slot::kC;
  constexpr int kSlotN = simulation::slot::kN;
  GrowthConstantField field;
  const std::int16_t type = mcs.slots[mcs.randIndex].type;
  if (type == -1) {
    // The correlation log10 C = A + B n of a C dependent on n.
    const double c = std::pow(10.0, static_cast<double>(mcs.correlationA) +
                                        static_cast<double>(mcs.correlationB) * exponent);
    field.text = platform::runtime::Format(c * displayFactor, "0.0##E+##");
    field.locked = true;
    return field;
  }
  field.text = platform::runtime::Format(coefficient * displayFactor, "0.0##E+##");
  if (type == 0 && mcs.randIndex == kSlotN && mcs.slots[kSlotC].type < 0) {
    mcs.slots[kSlotC].type = 0;
    field.resetConstantTag = true;
  }
  return field;
}

}  // namespace kavro::geometry
