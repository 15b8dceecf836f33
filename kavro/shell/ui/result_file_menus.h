// The menus that open result files: "&Open File ..." of the main window's "Resul&t" menu (an
// a-N results file), "Show &Last" and "&Open File..." of the Monte Carlo results, and "Open
// &File..." and "&Numeric" of the secondary window. They choose the file through the shared
// common dialog, set the paths and evaluation start values that the result pages read, and
// call the pages, which their owners supply as hooks (an unset hook does nothing).
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "platform/runtime/prompter.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"

namespace kavro {
struct State;
}

namespace kavro::shell {

struct ResultFileHooks {
  std::function<void()> showCrackGrowthResults;  // the a-N page of the file in AnFilePath
  std::function<void()> showMcsResults;          // the Monte Carlo results page
  std::function<void()> runAnalysisPass;         // the K-a table again, listed
  std::function<void()> listMaxSifVersusCrack;   // of AnFilePath, in the secondary window
  std::function<void()> listLifeVersusCrack;     // of AnFilePath, in the secondary window
  std::function<void()> hideSecondaryWindow;     // and show the main window
  std::function<void(const std::string&)> setFitCaption;  // `Res_prob`(1)
};

class ResultFileMenus : public QObject {
  Q_OBJECT

 public:
  ResultFileMenus(QObject* parent, platform::ui::Menus& mainMenus,
                  platform::ui::Menus& secondaryMenus, State& state,
                  platform::runtime::Prompter& prompter,
                  std::function<platform::ui::CommonDialog&()> dialog);

  ResultFileHooks hooks;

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
};

}  // namespace kavro::shell
