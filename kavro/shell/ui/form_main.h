// The main window of kavro (`form_main`): its menus, the panels and quarter windows as frames
// (filled by the subsystems that own them), the start screen, start-up and shut-down, and the
// Settings and Help menus (units, colours, tip text, Save Settings, about box).
#pragma once

#include <QMainWindow>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "kavro/layout/main_window_layout.h"
#include "kavro/requests/window_requests.h"
#include "kavro/run/menu_states.h"
#include "kavro/shell/ui/about_box.h"
#include "kavro/shell/ui/job_file_commands.h"
#include "kavro/shell/ui/main_window_panels.h"
#include "kavro/shell/ui/warranty_question.h"
#include "platform/runtime/chooser.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"

namespace kavro {
struct State;
}

namespace kavro::material::ui {
class MaterialDatabasePanel;
}
namespace kavro::geometry {
struct ComponentGeometry;
}

namespace kavro::shell {

class FormShow;
class FormAbout;
class MainWindowColours;

struct FormMainOptions {
  // The screen in twips; 0 takes the size of the primary screen.
  float screenWidthTwips = 0;
  float screenHeightTwips = 0;
  std::int32_t colourCount = -1;  // colours of the display, -1 for more than 256
  // The settings file; a relative name lies in the current folder of the process.
  std::filesystem::path settingsFile = "Vorozi.cfg";
  std::string currentFolder;   // empty: the current folder of the process
  bool showWarranty = true;    // show the warranty dialog once the window is visible
  // A job opened as File > Open opens it once the window is built and shown (the job file
  // named on the command line); empty: none.
  std::filesystem::path startJob;
};

// Form_Activate's part on the records: the shown geometry codes become the committed ones and
// the two-point crack flag is worked out again.
void ShowCommittedGeometry(geometry::ComponentGeometry& g);

// Help > "&Contents...": the program's help over `parent`.
void ShowProgramHelp(QWidget& parent);

// The window holds its menus, its frames, the panels built into them and the secondary window.
// It answers itself what is asked of its menus (MainWindowMenus, from its panels and from the
// pages of the secondary window) and what the secondary window asks of it (SecondaryWindowHost);
// what its panels ask of one another and of the windows around is answered by the program's
// requests (app::ProgramRequests), which reach the panels that own the controls through Panels().
class FormMain : public QMainWindow,
                 public requests::MainWindowMenus,
                 public requests::SecondaryWindowHost {
  Q_OBJECT

 public:
  // The start screen alone (menu bar and banner); BuildRest builds the panels behind it.
  // `requests` answers what the panels ask of one another and of the windows the program builds
  // around this one; `chooser` gives the items the user chooses from the pop-up menus of the
  // panels.
  enum StartScreenOnly { kStartScreenOnly };
  FormMain(State& state, platform::runtime::Prompter& prompter,
           platform::runtime::Chooser& chooser, FormMainOptions options, StartScreenOnly,
           const requests::MainWindowRequests& requests);
  ~FormMain() override;

  // The panels, pictures and windows behind the start screen (the secondary window, not yet
  // loaded, with the geometry picker and the result-file menus), once.
  void BuildRest();

  // The start screen shown before the rest is built: the window sized and placed, the menus
  // that need data disabled and the banner where Start puts it, so that the first paint is
  // the start screen as Start leaves it.
  void ShowStartScreen();

  // Form_Load and the first showing: sizes and places the window, disables what needs data,
  // fills the records with their defaults, reads and applies the settings file, arranges the
  // panels and shows the window.
  void Start();

  // File > "&Open..." of `job` without its dialog (the job named on the command line): the
  // same question before a changed problem is replaced, the same messages and the job shown.
  void OpenJob(const std::filesystem::path& job);

  // The panels, windows and controls built into the frames, filled as they are built; the
  // program's requests are bound to it once.
  const MainWindowPanels& Panels() const { return panels_; }
  platform::ui::Menus& menus() { return *menus_; }
  FormShow& Show();  // the secondary window, loaded when it is not
  FormAbout* About() const;  // null until Help > "&About KAVRO..." first showed it
  common::warranty::WarrantyDialog* Warranty() const;  // null until first shown
  // The inner size of the window in twips (ScaleWidth, ScaleHeight).
  double ScaleWidth() const;
  double ScaleHeight() const;

  // Form_Activate, run whenever the window becomes the active one: the shown geometry codes
  // become the committed ones and the two-point crack flag is worked out again.
  void Activate();

  // requests::MainWindowMenus: the items of this window's menus.
  void EnableMainMenuItem(requests::MainMenuItem item, bool enabled) override;
  void EnableCrackLoadingMenu(bool enabled) override;
  void CaptionCrackLoadingMenu(const std::string& caption) override;
  void EnableDefineProblem() override;
  void DisableResultPrints() override;
  void HoldRunMenu() override;
  void ReleaseRunMenu() override;
  void UntickLoadingDisplayItems() override;
  void EnableShowLastSimulation() override;
  // requests::SecondaryWindowHost: the about box hidden, and this window's help.
  void HideAbout() override;
  void ShowHelp() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void DisableMenusThatNeedData();
  void BuildFrames();
  void BuildLoadingPanels();
  void BuildLoadingWindows();
  void BuildSecondaryWindow();
  void BindDistributionTags();
  void CentreBanner();
  // The banner shown while no quarter window is up, hidden while one is.
  void ShowBannerWithoutQuarters();
  void ComputeFactors();
  void ApplySettingsToWindows();
  bool Beep();

  // Menu and panel handlers.
  void UnitsClick(int index);
  void TipTextClick(int index);
  void SaveSettingsClick();
  void ShowAnalysisOptionsFrame();

  // Null when absent, for callers that test for it.
  QWidget* Find(const std::string& name) const;
  // The control the caller uses at once; a missing one throws a RuntimeError naming it.
  QWidget& Need(const std::string& name) const;

  State& state_;
  platform::runtime::Prompter& prompter_;
  platform::runtime::Chooser& chooser_;
  requests::MainWindowRequests requests_;
  FormMainOptions options_;
  QWidget* client_ = nullptr;
  MainWindowPanels panels_;
  std::unique_ptr<platform::ui::Menus> menus_;
  std::unique_ptr<run::MenuStates> runMenu_;
  platform::runtime::LayoutModel layout_;
  layout::ScaleFactors factors_;
  bool restBuilt_ = false;
  std::unique_ptr<material::ui::MaterialDatabasePanel> materialDatabase_;
  std::unique_ptr<MainWindowColours> colours_;
  AboutBox about_;
  WarrantyQuestion warranty_;
  JobFileCommands jobs_;
};

}  // namespace kavro::shell
