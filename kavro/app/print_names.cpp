#include "kavro/app/print_names.h"

namespace kavro::app {

std::string MainScreenBitmapName(const std::string& chosen) {
  constexpr const char* kSuffix = "_m.bmp";
  // The name part after the last folder separator; a leading dot starts no extension.
  const std::size_t slash = chosen.find_last_of("/\\");
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = chosen.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && dot > nameStart;
  if (!hasExtension) return chosen + kSuffix;
  const std::size_t extensionLength = chosen.size() - dot;  // with the dot
  if (extensionLength >= 4) return chosen.substr(0, chosen.size() - 4) + kSuffix;
  return chosen.substr(0, dot) + kSuffix;
}

}  // namespace kavro::app
