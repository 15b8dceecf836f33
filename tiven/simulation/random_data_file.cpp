#include "tiven/simulation/random_data_file.h"

#include <limits>
#include <optional>
#include <string>

#include "platform/runtime/field_rule.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"
#include "tiven/databases/random_variable_domain.h"

namespace tiven::simulation {

using platform::runtime::RuntimeError;
using platform::runtime::TextFileReader;
using platform::runtime::TextFileWriter;

RandomDataFileResult WriteRandomDataFile(const std::string& path, const NotchRandomVariables& rv) {
  try {
    TextFileWriter file(path);
    for (int i = 1; i <= kFileSlotCount; ++i) {
      file.PrintNumber(rv.type[i]);
      for (const float v : {rv.cov[i], rv.xMax[i], rv.xMin[i], rv.a[i], rv.b[i]}) {
        file.PrintNumber(v);
      }
      file.EndLine();
    }
    file.PrintNumber(rv.correlated);
    file.EndLine();
    file.Close();
  } catch (const RuntimeError& error) {
    return {false, error.message()};
  }
  return {};
}

namespace {

constexpr char kDamaged[] = "The random data file is damaged: ";

// A value that its field does not allow ends the reading as a read error does.
template <typename T>
T Within(T value, T low, T high, const std::string& field) {
  if (!(value >= low && value <= high)) {
    const std::string text =
        kDamaged + field + " = " + platform::runtime::NumberText(value) + " is out of range.";
    throw RuntimeError(RuntimeError::kOverflow, text);
  }
  return value;
}

// A value the random-variable panel refuses, on line `line` (the slot's), with the panel's
// refusal.
void InPanelDomain(int line, const std::string& name, float value,
                   const std::optional<std::string>& refusal) {
  if (refusal) {
    throw RuntimeError(RuntimeError::kOverflow,
                       kDamaged + platform::runtime::FileValueRefusal(
                                      line, name, platform::runtime::NumberText(value), *refusal));
  }
}

// The slots as the random-variable panel takes them, by the rules a job's random data is read
// with (the job-file reader): a random slot of the analysis (1 to 6, a distribution type from
// 1) its C.O.V. and truncation limits as their boxes take them, but for the limits of a
// correlated Sf' and ef', which the panel works out together; every other slot a C.O.V. not
// below 0.
void CheckSlots(const NotchRandomVariables& rv) {
  for (int s = 1; s <= kFileSlotCount; ++s) {
    const std::string of = " of slot " + std::to_string(s);
    if (s > slot::kResidualStress || rv.type[s] < distribution::kNormal) continue;
    InPanelDomain(s, "C.O.V." + of, rv.cov[s], databases::CovOutside(rv.cov[s]));
    if (rv.correlated == 1 && s <= slot::kDuctilityCoefficient) continue;
    InPanelDomain(s, "Xmin" + of, rv.xMin[s],
                  databases::TruncationLimitOutside(true, rv.xMin[s], rv.xMin[s], rv.xMax[s]));
    InPanelDomain(s, "Xmax" + of, rv.xMax[s],
                  databases::TruncationLimitOutside(false, rv.xMax[s], rv.xMin[s], rv.xMax[s]));
  }
}

}  // namespace

RandomDataFileResult ReadRandomDataFile(const std::string& path, NotchRandomVariables& rv) {
  try {
    TextFileReader file(path);
    // Read into a copy, taken only when the whole file is.
    NotchRandomVariables read = rv;
    for (int i = 1; i <= kFileSlotCount; ++i) {
      // A distribution type of -1 to 5, a C.O.V. that is not negative.
      const std::string slot = std::to_string(i);
      read.type[i] = Within<std::int16_t>(file.InputInt16(), distribution::kDependent,
                                          distribution::kUniform, "type of slot " + slot);
      read.cov[i] = Within(file.InputSingle(), 0.0f, std::numeric_limits<float>::max(),
                           "C.O.V. of slot " + slot);
      read.xMax[i] = file.InputSingle();
      read.xMin[i] = file.InputSingle();
      read.a[i] = file.InputSingle();
      read.b[i] = file.InputSingle();
      if (i == slot::kCyclicCoefficient) read.cyclicCoefficientType = read.type[i];
    }
    read.correlated = Within<std::int16_t>(file.InputInt16(), 0, 1, "correlation flag");
    CheckSlots(read);
    rv = read;
  } catch (const RuntimeError& error) {
    return {false, error.message()};
  }
  return {};
}

}  // namespace tiven::simulation
