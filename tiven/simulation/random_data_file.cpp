#include "tiven/simulation/random_data_file.h"

#include <limits>
#include <string>

#include "platform/runtime/numbers.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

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

// A value that its field does not allow ends the reading as a read error does.
template <typename T>
T Within(T value, T low, T high, const std::string& field) {
  if (!(value >= low && value <= high)) {
    const std::string text = "The random data file is damaged: " + field + " = " +
                             platform::runtime::NumberText(value) + " is out of range.";
    throw RuntimeError(RuntimeError::kOverflow, text);
  }
  return value;
}

}  // namespace

RandomDataFileResult ReadRandomDataFile(const std::string& path, NotchRandomVariables& rv) {
  try {
    TextFileReader file(path);
    for (int i = 1; i <= kFileSlotCount; ++i) {
      // Each value goes into its field as soon as it is read and found within its range: a
      // distribution type of -1 to 5, a C.O.V. that is not negative.
      const std::string slot = std::to_string(i);
      rv.type[i] = Within<std::int16_t>(file.InputInt16(), distribution::kDependent,
                                        distribution::kUniform, "type of slot " + slot);
      rv.cov[i] = Within(file.InputSingle(), 0.0f, std::numeric_limits<float>::max(),
                         "C.O.V. of slot " + slot);
      rv.xMax[i] = file.InputSingle();
      rv.xMin[i] = file.InputSingle();
      rv.a[i] = file.InputSingle();
      rv.b[i] = file.InputSingle();
      if (i == slot::kCyclicCoefficient) rv.cyclicCoefficientType = rv.type[i];
    }
    rv.correlated = Within<std::int16_t>(file.InputInt16(), 0, 1, "correlation flag");
  } catch (const RuntimeError& error) {
    return {false, error.message()};
  }
  return {};
}

}  // namespace tiven::simulation
