/*
 * Turns numbers into column widths by measuring the text rt::Str gives for their floor, and reads
 * slash-separated lists part by part, a part that cannot be read counting as 0.
 */
#include "common/report/report_format.h"

#include <cmath>
#include <limits>

#include "platform/runtime/numbers.h"
#include "platform/runtime/runtime_error.h"

namespace common::report {

namespace rt = platform::runtime;

namespace {

constexpr int kArrayCapacity = 4;

// The leading decimal number of a part (blanks ignored, period as separator); 0 when there
// is none or when it does not fit a double.
double PartValue(std::string_view part) {
  try {
    return rt::Val(part);
  } catch (const rt::RuntimeError&) {
    return 0;
  }
}

}  // namespace

int IntegerTextLength(float x) {
  const float whole = std::floor(x);
  return static_cast<int>(rt::Str(whole).size());
}

std::int16_t NumberWidthExcess(float x, std::int16_t n) {
  return static_cast<std::int16_t>(n - IntegerTextLength(x));
}

std::string AlignmentPadding(float x, std::string_view s) {
  // With five blanks and x = 12.5 the text " 12" gives d = 5 + 2 - 3 = 4, so eight blanks. A
  // negative d must become 0 before the cast to an unsigned size.
  int d = static_cast<int>(s.size()) + 2 - IntegerTextLength(x);
  if (d < 0) d = 0;
  const std::string twice = std::string(s) + std::string(s);
  const auto wanted = static_cast<std::size_t>(2 * d);
  return twice.substr(0, std::min(wanted, twice.size()));
}

void ParseSlashList(std::string_view text, std::int16_t& count, LawValues& values) {
  count = 0;
  std::string part;
  auto store = [&] {
    ++count;
    if (count <= kArrayCapacity) {
      values[static_cast<std::size_t>(count)] = static_cast<float>(PartValue(part));
    }
    part.clear();
  };
  for (const char c : text) {
    if (c == '/') {
      store();
    } else {
      part += c;
    }
  }
  // The last part has no slash behind it, so it is stored here; empty text therefore counts as one
  // part.
  store();
}

}  // namespace common::report
