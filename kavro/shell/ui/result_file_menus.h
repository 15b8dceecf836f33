// The menus that open result files: "&Open File ..." of the main window's "Resul&t" menu (an
// a-N results file), "Show &Last" and "&Open File..." of the Monte Carlo results, and "Open
// &File..." and "&Numeric" of the secondary window ("Open &File..." itself belongs to the
// secondary window, which sends it here for a simulation file). They choose the file through
// the shared common dialog, set the paths and evaluation start values that the result pages
// read, and open the pages through the ResultPages given at construction.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "platform/runtime/prompter.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "kavro/requests/window_requests.h"

namespace kavro {
struct State;
}

namespace kavro::shell {

// "Show Last" under a target or final-life mode other than the one the results page was drawn
// under.
inline constexpr char kShowLastOtherChoiceText[] =
    "The last results belong to another target or to the other final crack/life choice: "
    "choose it again to show them.";

class ResultFileMenus : public QObject {
  Q_OBJECT

 public:
  ResultFileMenus(QObject* parent, platform::ui::Menus& mainMenus,
                  platform::ui::Menus& secondaryMenus, State& state,
                  platform::runtime::Prompter& prompter,
                  std::function<platform::ui::CommonDialog&()> dialog,
                  requests::ResultPages& results, requests::SecondaryWindow& secondary,
                  requests::Answer<requests::CrackGrowthResultsPage> anResults,
                  requests::Answer<requests::SimulationResultsPage> mcsResults);

  void OpenAnFile(bool mainWindow);
  void OpenMcsFile(bool mainWindow);
  void ShowLastMcs();
  void Numeric();

 private:
  bool Busy();

  platform::ui::Menus& main_;
  platform::ui::Menus& secondary_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  std::function<platform::ui::CommonDialog&()> dialog_;
  requests::ResultPages& results_;
  requests::Answer<requests::CrackGrowthResultsPage> anResults_;
  requests::Answer<requests::SimulationResultsPage> mcsResults_;
  requests::SecondaryWindow& secondaryWindow_;
};

}  // namespace kavro::shell
