// The main window of tiven (`form_main`): its menus, the panels and quarter windows as frames
// (filled by the subsystems that own them, which it lists in MainWindowPanels for the
// program's requests), the start screen, start-up and shut-down, the Settings menu (units, tip
// text, Save Settings, and the Colors panel through its host) and the Help menu with the about
// frame.
#pragma once

#include <QMainWindow>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/layout_model.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/screen_scale.h"
#include "platform/ui/bitmap_target.h"
#include "platform/ui/controls.h"
#include "tiven/requests/main_window_views.h"
#include "tiven/requests/window_requests.h"
#include "tiven/shell/ui/main_window_panels.h"
#include "tiven/shell/ui/run_menu.h"
#include "tiven/shell/ui/warranty_host.h"

namespace tiven {
struct State;
}

namespace common::warranty {
class WarrantyDialog;
}

namespace tiven::shell {

class ColoursHost;
class FormShow;
class InputPictures;
class PanelFrames;

struct FormMainOptions {
  // The screen in twips; 0 takes the size of the primary screen.
  float screenWidthTwips = 0;
  float screenHeightTwips = 0;
  std::int16_t colourCount = -1;  // colours of the display, -1 for more than 256
  // The settings file; a relative name lies in the current folder of the process.
  std::filesystem::path settingsFile = "Tiven.cfg";
  std::string currentFolder;  // empty: the current folder of the process
  // Show the warranty dialog once the window is visible (the program does; a test of other
  // windows that must not meet it says so).
  bool showWarranty = true;
  // A job opened as File > Open opens it once the window is built and shown (the job file
  // named on the command line); empty: none.
  std::filesystem::path startJob;
};

class FormMain : public QMainWindow, public requests::MainWindowMenus {
  Q_OBJECT

 public:
  // The start screen alone (menu bar and banner); BuildRest builds the panels behind it.
  // `requests` carries what the panels ask of one another and of the windows around, each to
  // the panel or window that answers it (most built after the panels that ask them, reached
  // through the composition's handles).
  enum StartScreenOnly { kStartScreenOnly };
  FormMain(State& state, platform::runtime::Prompter& prompter, FormMainOptions options,
           StartScreenOnly, const requests::MainWindowRequests& requests);
  ~FormMain() override;

  // The panels, pictures and windows behind the start screen, once.
  void BuildRest();

  // The start screen shown before the rest is built: the window sized and placed, the menus
  // that need data disabled and the banner where Start puts it, so that the first paint is
  // the start screen as Start leaves it.
  void ShowStartScreen();

  // The Load event and the first showing: disables what needs data, sizes and places the
  // window, fills the records with their start values, reads and applies the settings file,
  // arranges the panels, applies the colours and shows the window.
  void Start();

  platform::ui::Menus& menus() { return *menus_; }
  // The owner of the Run menu's state and the busy flag over this window's menus.
  WindowMenuStates RunMenu();
  // The commands of this window's menus that the windows around it enable or disable: they
  // name the command, the window keeps its items.
  using Command = requests::MainWindowCommand;
  // The Run menu's items go through RunMenu(), their owner.
  void EnableCommand(Command command, bool enabled) override;
  // An input step opened or closed: the Run menu then set by its rule (run::RunMenuAllowed).
  void HoldRunMenu() override;
  void ReleaseRunMenu() override;
  // Run > "&Calculate" as run::CalculateAllowed decides: the one place that sets it, after a
  // change of the input. HoldCalculate: the master curve's results are shown in the input's
  // place, Calculate greyed until the next change.
  void UpdateCalculate() override;
  void HoldCalculate();
  // The tick of Settings > Units: on "&US" for US units, else on "S&I".
  void TickUnits(bool us) override;
  FormShow& Show();  // the secondary window, loaded on first use
  // The panels this window builds into its frames, filled as it builds them: the program's
  // requests reach the panel that owns the controls through them.
  const MainWindowPanels& Panels() const { return panels_; }
  // Help > "&Contents", of this window and of the secondary window.
  void HelpContents();
  // The warranty dialog "TIVEN Limited Warranty" while it is loaded (null after Accept or
  // Don't accept unloaded it).
  common::warranty::WarrantyDialog* Warranty() const;
  // The hidden picture that Print Screen to a file draws on before saving it as a bitmap.
  platform::ui::BitmapTarget& Printer2() { return *printer2_; }
  const platform::runtime::LayoutModel& layoutModel() const { return layout_; }
  // The inner size of the window in twips (ScaleWidth, ScaleHeight).
  double ScaleWidth() const;
  double ScaleHeight() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void DisableMenusThatNeedData();
  void ApplyCalculateRule();
  void BuildFrames();
  void BuildAboutFrame();
  void ConnectQuarterWindows();
  void CentreBanner();
  void ComputeFactors();
  void Beep();

  // Menu and panel handlers.
  void UnitsClick(bool us);
  void TipTextClick(int index);
  void SaveSettingsClick();
  void AboutClick();
  void AboutOk();
  // A unit switch and a change of the tip-text choice redraw the windows that are up.
  void UnitsChanged();
  void TipTextChanged();

  QWidget* Find(const std::string& name) const;

  State& state_;
  platform::runtime::Prompter& prompter_;
  requests::MainWindowRequests requests_;
  FormMainOptions options_;
  QWidget* client_ = nullptr;
  std::unique_ptr<platform::ui::Menus> menus_;
  FormShow* show_ = nullptr;
  MainWindowPanels panels_;  // the panels below are Qt children of the window
  std::unique_ptr<InputPictures> inputPictures_;  // the data box and the quarter windows
  std::unique_ptr<PanelFrames> frames_;  // the frames built for the windows around
  std::unique_ptr<platform::ui::BitmapTarget> printer2_;
  platform::runtime::LayoutModel layout_;
  platform::runtime::ScaleFactors factors_;
  std::unique_ptr<ColoursHost> colours_;  // the Colors panel and what it asks of the window
  WarrantyHost warranty_;                 // the warranty dialog and its answer
  bool aboutDuringRun_ = false;  // the about frame was opened while a run kept the program busy
  bool restBuilt_ = false;
  bool masterCurveShown_ = false;  // HoldCalculate until the next UpdateCalculate
};

}  // namespace tiven::shell
