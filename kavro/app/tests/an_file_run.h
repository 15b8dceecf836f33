// A run that writes the a-N results file, started from the main window as a user starts it.
#pragma once

#include <QApplication>

#include <filesystem>

#include "kavro/shell/ui/form_main.h"
#include "kavro/state.h"
#include "platform/ui/menus.h"

namespace kavro::app {

// Arms the a-N results file `file` for the next run as "to &File..." does (a row every 200,000
// cycles), with the start-up loading raised to 0 - `smax` MPa (250 unless given) so that the
// crack grows, and runs Calculate; the run itself stays in the main window.
inline void CalculateWritingAnFile(State& state, shell::FormMain& main,
                                   const std::filesystem::path& file, float smax = 250) {
  state.loading.smax = smax;
  state.loading.smin = 0;
  state.run.resultsFileFlag = 1;
  state.run.resultsFilePath = file.string();
  state.run.writeFrequency = 200000;
  state.ui.ready = 1;
  state.ui.loadingReady = true;
  platform::ui::MenuItem* calculate = main.menus().Item("mnu_calculate");
  calculate->SetEnabled(true);
  calculate->action()->trigger();
  QApplication::processEvents();
}

}  // namespace kavro::app
