// A "NAME=VALUE" setting of a named field of a job (the --set of the batch commands, the job
// field tables of either program): the name up to the first '=', the value a finite decimal
// number taken whole ("12abc", "nan", "inf" and a number beyond the double range are not
// values).
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace platform::runtime {

struct Assignment {
  std::string name;
  double value = 0;
};

// The setting `text` reads as, or nothing with `error` saying why.
inline std::optional<Assignment> ParseAssignment(const std::string& text, std::string& error) {
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0) {
    error = "\"" + text + "\" is not NAME=VALUE";
    return std::nullopt;
  }
  Assignment a{text.substr(0, eq), 0};
  const std::string value = text.substr(eq + 1);
  const char* begin = value.c_str();
  char* end = nullptr;
  errno = 0;
  a.value = std::strtod(begin, &end);
  const bool blankOrSign = value.empty() || std::isspace(static_cast<unsigned char>(value[0]));
  if (blankOrSign || end != begin + value.size() || errno == ERANGE || !std::isfinite(a.value)) {
    // strtod sets ERANGE for an underflow too: a value that small is taken as read.
    if (!(errno == ERANGE && std::isfinite(a.value) && !blankOrSign &&
          end == begin + value.size())) {
      error = a.name + ": \"" + value + "\" is not a number";
      return std::nullopt;
    }
  }
  return a;
}

}  // namespace platform::runtime
