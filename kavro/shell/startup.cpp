#include "kavro/shell/startup.h"

#include "kavro/shell/colours.h"
#include "kavro/shell/units.h"
#include "kavro/state.h"

namespace kavro::shell {

void ApplyStartupDefaults(State& state, const StartupEnvironment& env) {
  // The records declare their start values as default member initializers: a fresh state is
  // the example problem. What depends on the machine is set here.
  state = State{};

  SetColours(state.display, StartupColours(env.colourCount));
  state.display.colourCount = env.colourCount;

  state.folders.mode = loading::data_mode::kLoadingDatabase;
  state.folders.loadingFolder = env.folderListPath;
  state.folders.materialFolder = env.folderListPath;
  state.folders.crackLoadingFolder = env.folderListPath;
  state.folders.dataFolder = env.currentFolder;
  state.tables.lastOpenFolder = env.currentFolder;
  state.tables.editFolder = env.currentFolder;
  state.tables.loadFolder = env.folderListPath;
  state.tables.residFolder = env.folderListPath;

  // The work files go to the start folder; a folder prefix ends with its separator.
  std::string prefix = env.currentFolder;
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  state.run.workFolderPrefix = prefix;
}

SettingsReadResult ReadAndApplySettings(State& state, const std::filesystem::path& file) {
  const SettingsReadResult result = ReadSettingsFile(file, state.display);
  ApplyStartupUnits(state);
  return result;
}

std::string UnsavedDataName(const State& state) {
  if (state.materialDatabase.changed != 0) return "Material Database";
  if (state.tables.loadUnsaved != 0) return "Crack Loading";
  if (state.tables.residUnsaved != 0) return "Residual Stress";
  return {};
}

}  // namespace kavro::shell
