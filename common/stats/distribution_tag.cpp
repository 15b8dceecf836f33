#include "common/stats/distribution_tag.h"

#include <cmath>

#include "common/stats/distribution_types.h"

#include "platform/runtime/rounding.h"

namespace common::stats {

namespace {

constexpr const char* kEnDash = "\u2013";  // character 150 of Windows-1252

// The letters of types 1 to 5.
constexpr char kTypeLetters[] = {'N', 'L', 'W', 'E', 'U'};

std::string TypeTag(std::int16_t type, float cov) {
  if (type == distribution::kDependent) return "{C}";
  if (type == distribution::kNone) return std::string("{") + kEnDash + "}";
  if (type >= distribution::kNormal && type <= distribution::kUniform) {
    return std::string("{") + kTypeLetters[type - 1] + CovPercentText(cov) + "}";
  }
  return std::string();
}

}  // namespace

std::string CovPercentText(float cov) {
  // A float has 24 significant bits, so cov x 100 is exact in double.
  const double percent = platform::runtime::RoundHalfEven(static_cast<double>(cov) * 100.0);
  if (!std::isfinite(percent) || std::fabs(percent) > 9e15) return std::string();
  return std::to_string(static_cast<long long>(percent));
}

std::string DistributionTag(std::int16_t type, float cov) { return TypeTag(type, cov); }

void SetDistributionTagCaption(std::int16_t optionIndex, float cov, std::string& caption) {
  if (caption.size() >= 2) {
    // Search from the second-to-last character backwards. The last character may take several
    // bytes, but none of them is a "{", so starting at the second-to-last byte is the same.
    const std::size_t brace = caption.rfind('{', caption.size() - 2);
    if (brace != std::string::npos) caption.erase(brace);
  }
  if (optionIndex >= 0 && optionIndex <= 6) {
    caption += TypeTag(static_cast<std::int16_t>(optionIndex - 1), cov);
  }
}

}  // namespace common::stats
