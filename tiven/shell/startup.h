// Start-up and shut-down of the notch-initiation program that need no window: the start value
// of every shared record (a deterministic single case of constant amplitude, 100 MPa range
// about a zero mean, at a notch of Kt 3 in a material with the start constants below), reading
// and applying the settings file, and the question an exit asks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "tiven/shell/settings_file.h"

namespace tiven {
struct State;
}

namespace tiven::shell {

// What start-up takes from the machine.
struct StartupEnvironment {
  std::string currentFolder;      // the folder the program was started in
  std::int16_t colourCount = -1;  // colours of the display, -1 for more than 256
};

// The start material: Sf' 1000 MPa, b -0.096, ef' 0.234, c -0.212, K' 1000 MPa, n' 0.2,
// E 207000 MPa, Sy = K' x 0.002^n', nu 0.3, 2No 2E+9 reversals, named "???".
void SetStartupMaterial(State& state);

// Every shared record with its start value, the colours of the display, SI units and the
// loading input of stress; the data folders and the work folder of the simulation are the start
// folder. Steps 5, 6, 9 and 10 of the main window's load.
void ApplyStartupDefaults(State& state, const StartupEnvironment& env);

// Start-up steps 7 to 9: reads the settings file (a missing or refused file keeps the
// defaults: SI, the start colours, tips hidden), sets the unit system its unit flag names (SI
// exactly when it is 1) and points the loading input at it.
SettingsReadResult ReadAndApplySettings(State& state, const std::filesystem::path& file);

// True when an exit would lose edits of the material database: its changed flag is 1 and it
// holds at least one batch.
bool MaterialDatabaseUnsaved(const State& state);

}  // namespace tiven::shell
