#include "tiven/shell/startup.h"

#include <cmath>

#include "tiven/shell/colours.h"
#include "tiven/shell/units.h"
#include "tiven/state.h"

namespace tiven::shell {

void SetStartupMaterial(State& state) {
  databases::StrainLifeMaterialData& m = state.material;
  m.name = "???";
  m.strengthCoefficient = 1000.0f;
  m.strengthExponent = -0.096f;
  m.givenStrengthExponent = m.strengthExponent;
  m.ductilityCoefficient = 0.234f;
  m.ductilityExponent = -0.212f;
  m.cyclicCoefficient = 1000.0f;
  m.cyclicExponent = 0.2f;
  m.modulus = 207000.0f;
  // The yield stress of the cyclic curve at 0.2 % plastic strain.
  m.cyclicYield = m.cyclicCoefficient * std::pow(0.002f, m.cyclicExponent);
  m.poissonRatio = 0.3f;
  m.reversalsAtFatigueLimit = 2e9;

  simulation::NotchRandomVariables& rv = state.randomVariables;
  rv.nominalStrengthCoefficient = m.strengthCoefficient;
  rv.nominalDuctilityCoefficient = m.ductilityCoefficient;
  rv.nominalKPrime = m.cyclicCoefficient;
}

void ApplyStartupDefaults(State& state, const StartupEnvironment& env) {
  // The records declare most start values as default member initializers: a fresh state is
  // the start problem. What depends on the machine, and what the records leave open, is set
  // here.
  state = State{};

  SetColours(state.display, StartupColours(env.colourCount));
  state.display.colourCount = env.colourCount;
  state.display.tipTextChoice = 1;
  SetUnitSystem(state.display, false);

  state.folders.dataFolder = env.currentFolder;
  state.folders.databaseFolder[databases::kLoadingDatabaseFolder] = env.currentFolder;
  state.folders.databaseFolder[databases::kMaterialDatabaseFolder] = env.currentFolder;
  // The simulation's result file goes to the start folder; a folder prefix ends with its
  // separator.
  std::string prefix = env.currentFolder;
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  state.simulation.startFolder = prefix;

  state.loading.kindText = engine::kStressInput;
  state.problem.inputKind = engine::kStressInput;
  state.loading.title = "???";
  ApplyUnitsToRecords(state);

  SetStartupMaterial(state);
}

SettingsReadResult ReadAndApplySettings(State& state, const std::filesystem::path& file) {
  const SettingsReadResult result = ReadSettingsFile(file, state.display);
  if (result != SettingsReadResult::kRead) state.display.lengthFactor = 1.0f;
  SetUnitSystem(state.display, IsUsUnits(state.display));
  // The loading input is stress, in the unit system just set.
  state.loading.kindText = engine::kStressInput;
  ApplyUnitsToRecords(state);
  return result;
}

bool MaterialDatabaseUnsaved(const State& state) {
  return state.materialDatabase.changed == 1 && state.materialDatabase.batchCount >= 1;
}

}  // namespace tiven::shell
