#include "tiven/simulation/distribution_tag_notch.h"

#include "kavro/simulation/distribution_tag.h"

namespace tiven::simulation {

std::string DistributionTagNotch(std::int16_t type, float cov) {
  switch (type) {
    case -1:
      return "{D}";
    case 0:
      return "{-}";
    default:
      break;
  }
  if (type < 1 || type > 5) return {};
  static const char kLetters[] = "NLWEU";
  return std::string("{") + kLetters[type - 1] + kavro::simulation::CovPercentText(cov) + "}";
}

}  // namespace tiven::simulation
