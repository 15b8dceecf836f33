// The pages of the secondary window the program builds once and hands on: the window owns them
// (they are its children); the geometry picker is the main window's, which opens it.
#pragma once

namespace kavro::results {
class AnResultsPage;
}
namespace kavro::simulation::ui {
class McsResultsPage;
class RandomVariablePanel;
}  // namespace kavro::simulation::ui
namespace kavro::crackload {
class PointTableEditor;
}

namespace kavro::app {

struct ShowPages {
  results::AnResultsPage* anResults = nullptr;
  simulation::ui::McsResultsPage* mcsResults = nullptr;
  simulation::ui::RandomVariablePanel* randomVariable = nullptr;
  crackload::PointTableEditor* pointTable = nullptr;
};

}  // namespace kavro::app
