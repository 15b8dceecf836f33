// Start-up and shut-down of the crack-growth program that need no window: the defaults of
// every shared record (the example problem the program opens with), reading and applying the
// settings file, and the name of the data an exit would lose.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "kavro/shell/settings_file.h"

namespace kavro {
struct State;
}

namespace kavro::shell {

// What start-up takes from the machine.
struct StartupEnvironment {
  std::string currentFolder;  // the folder the program was started in
  // The folder that the Data Services folder list shows first (the current folder unless a
  // window says otherwise).
  std::string folderListPath;
  std::int32_t colourCount = -1;  // colours of the display, -1 for more than 256
};

// The distribution tag of a variable with no distribution: "{", an en dash, "}".
inline const std::string kNoDistributionTag = "{\u2013}";

// Every shared record with its start value: the example problem (a semi-elliptical surface
// crack of 0.5 mm in a 10 mm plate growing to 8 mm under a constant amplitude of 100 MPa range
// about a zero mean, 500 cycles per block, a three-segment Paris law, deterministic), SI units,
// the colour set of the display, tips shown, the ready flag 1, and the folders of the
// data services and the work files set to the start folder.
void ApplyStartupDefaults(State& state, const StartupEnvironment& env);

// Start-up steps 9 and 10: reads the settings file (a missing or refused file keeps the
// defaults: SI, the start-up colours, tips shown) and applies the units it names.
SettingsReadResult ReadAndApplySettings(State& state, const std::filesystem::path& file);

// The unsaved data an exit would lose, in the order of the warning: "Material Database",
// "Crack Loading", "Residual Stress"; empty when nothing is unsaved.
std::string UnsavedDataName(const State& state);

}  // namespace kavro::shell
