// The panels the main window builds into its frames, as the program's requests reach them:
// the window fills this once as it builds them and hands it to the requests, which then go to
// the panel that owns the controls instead of through the window.
#pragma once

#include <functional>

namespace tiven::requests {
class MainWindowMenus;
}

namespace tiven::shell {

class AnalysisOptionsPanel;
class FormShow;
class InputPictures;
class LoadingDatabasePanel;
class LoadingInputs;
class MaterialInputs;
class NotchInputs;
class PanelFrames;
class ResultCommands;
class RunCommands;

// Null until the window has built the rest of its panels behind the start screen, but for
// `menus` and `secondary`, which come with the window.
struct MainWindowPanels {
  requests::MainWindowMenus* menus = nullptr;  // the window's menus and the Run-menu owner
  std::function<FormShow&()> secondary;        // the secondary window, loaded on first use
  AnalysisOptionsPanel* analysisOptions = nullptr;
  // The notch boxes of the data box; the boxes of the two material windows; those of the
  // history and spectrum windows; the selection of a loading record.
  NotchInputs* notchInputs = nullptr;
  MaterialInputs* materialInputs = nullptr;
  LoadingInputs* loadingInputs = nullptr;
  LoadingDatabasePanel* loadingDatabase = nullptr;
  // Calculate and the end of a run; control output, printing and the display pop-up.
  RunCommands* runCommands = nullptr;
  ResultCommands* resultCommands = nullptr;
  // The data box and the pictures of the quarter windows; the frames built for the panels of
  // the windows composed around the main window.
  InputPictures* inputPictures = nullptr;
  PanelFrames* frames = nullptr;
};

}  // namespace tiven::shell
