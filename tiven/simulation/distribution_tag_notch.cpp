#include "tiven/simulation/distribution_tag_notch.h"

#include "common/stats/distribution_tag.h"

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
  return std::string("{") + kLetters[type - 1] + common::stats::CovPercentText(cov) + "}";
}

void SetDistributionTagCaptionNotch(std::int16_t optionIndex, float cov, std::string& caption) {
  // The crack-growth program's routine cuts the same way and appends the same tags for the
  // options 1 to 6; only the dependent tag differs ("{D}" here).
  common::stats::SetDistributionTagCaption(optionIndex == 0 ? -1 : optionIndex, cov, caption);
  if (optionIndex == 0) caption += "{D}";
}

std::string TagOfCaption(const std::string& caption) {
  const std::size_t brace = caption.rfind('{');
  return brace == std::string::npos ? caption : caption.substr(brace);
}

}  // namespace tiven::simulation
