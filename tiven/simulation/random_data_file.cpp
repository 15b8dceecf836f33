#include "tiven/simulation/random_data_file.h"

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

RandomDataFileResult ReadRandomDataFile(const std::string& path, NotchRandomVariables& rv) {
  try {
    TextFileReader file(path);
    for (int i = 1; i <= kFileSlotCount; ++i) {
      // Each value goes into its field as soon as it is read.
      rv.type[i] = file.InputInt16();
      rv.cov[i] = file.InputSingle();
      rv.xMax[i] = file.InputSingle();
      rv.xMin[i] = file.InputSingle();
      rv.a[i] = file.InputSingle();
      rv.b[i] = file.InputSingle();
      if (i == slot::kCyclicCoefficient) rv.cyclicCoefficientType = rv.type[i];
    }
    rv.correlated = file.InputInt16();
  } catch (const RuntimeError& error) {
    return {false, error.message()};
  }
  return {};
}

}  // namespace tiven::simulation
