// The main window of kavro (`form_main`): its menus, the panels and quarter windows as frames
// (filled by the subsystems that own them), the start screen, start-up and shut-down, and the
// Settings and Help menus (units, colours, tip text, Save Settings, about box).
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/settings/ui/colours_panel.h"
#include "common/warranty/warranty_dialog.h"
#include "kavro/layout/main_window_layout.h"
#include "kavro/requests/window_requests.h"
#include "kavro/run/menu_states.h"
#include "kavro/shell/colours.h"
#include "platform/runtime/chooser.h"
#include "platform/runtime/leave_question.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"

namespace kavro {
struct State;
}

namespace kavro::material::ui {
class MaterialDatabasePanel;
}
namespace kavro::inputs {
class LoadingWindows;
class DisplayPopup;
}  // namespace kavro::inputs

namespace kavro::geometry {
struct ComponentGeometry;
}
namespace kavro::geometry::ui {
class GeometryPanel;
class GeometryPicker;
}
namespace kavro::loading {
class JobFileDialog;
}
namespace kavro::loading::ui {
class LoadingDatabasePanelUi;
class DataServicesPanel;
}  // namespace kavro::loading::ui
namespace kavro::diagrams::ui {
class GrowthRateWindow;
class CyclicCurveWindow;
}  // namespace kavro::diagrams::ui

namespace kavro::shell {

class FormShow;
class FormAbout;
class AnalysisOptionsPanel;
class DataBoxPanel;
class RunCommands;
class ResultFileMenus;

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

// The window holds its menus, its frames, the panels built into them and the secondary window;
// what they ask of one another and of the windows around is answered by the program's requests
// (app::ProgramRequests), which carries most of them out through the panels that own the
// controls.
class FormMain : public QMainWindow,
                 private common::warranty::WarrantyAnswer,
                 private common::settings::ui::ColoursPanelHost {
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

  platform::ui::Menus& menus() { return *menus_; }
  // Result > "Show &Last" (mnu_MCSres_LO(0)) enabled: a simulation's results page was shown.
  void EnableShowLastSimulation();
  // The sample-size box No_simult of the simulation options shows `count` in plain digits.
  void ShowSampleSize(int count);
  // The frame Frm_MCS_opt of the simulation options ("MCS Options"), which holds No_simult.
  QWidget& SimulationOptionsFrame() const;
  platform::ui::TextBox& SampleSizeBox() const;  // its sample-size box No_simult
  FormShow& Show();  // the secondary window, loaded when it is not
  AnalysisOptionsPanel& AnalysisOptions() { return *analysis_; }
  DataBoxPanel& DataBox() { return *dataBox_; }
  void FocusDataBox();  // the data box's picture pic_DBox takes the focus
  // A menu item of this window that the panels of other modules enable and disable.
  platform::ui::MenuItem& MenuItemOf(requests::MainMenuItem item);
  RunCommands& Run() { return *run_; }
  ResultFileMenus& ResultFiles();
  geometry::ui::GeometryPanel& Geometry() { return *geometry_; }
  geometry::ui::GeometryPicker& Picker();  // the geometry mode of the secondary window
  FormAbout* About() const;
  common::warranty::WarrantyDialog* Warranty() const;
  material::ui::MaterialDatabasePanel& MaterialDatabase() { return *materialDatabase_; }
  diagrams::ui::GrowthRateWindow& GrowthRate() { return *growthRate_; }
  diagrams::ui::CyclicCurveWindow& CyclicCurve() { return *cyclicCurve_; }
  loading::ui::LoadingDatabasePanelUi& LoadingDatabasePanel() { return *loadingPanel_; }
  loading::ui::DataServicesPanel& DataServices() { return *dataServices_; }
  // The da/dN window frm_dN is up, counted even while the main window itself is hidden behind
  // the secondary window.
  bool GrowthRateWindowUp() const;
  // The crack-loading picture Pic_CLO takes the cross pointer (a residual table is selected).
  void CrossPointerOnCrackLoading();
  inputs::LoadingWindows& LoadingWindows() { return *loadingWindows_; }
  inputs::DisplayPopup& DisplayPopup() { return *displayPopup_; }
  const platform::runtime::LayoutModel& layoutModel() const { return layout_; }
  const layout::ScaleFactors& factors() const { return factors_; }
  // The inner size of the window in twips (ScaleWidth, ScaleHeight).
  double ScaleWidth() const;
  double ScaleHeight() const;

  // The warranty dialog (created hidden by ArrangeWindows, shown by Start when asked).
  void ShowWarranty();

  // Form_Activate, run whenever the window becomes the active one: the shown geometry codes
  // become the committed ones and the two-point crack flag is worked out again.
  void Activate();

  State& state() const { return state_; }
  // The secondary window as it is (not loaded again).
  FormShow& SecondaryWindowAsItIs();
  // The secondary window hidden (when it was made), this window shown.
  void ShowOverSecondaryWindow();
  // Help > "&Contents...".
  void ShowHelp();
  // The frame of the Colors panel (frm_settings).
  QWidget& ColoursFrame() const { return *coloursFrame_; }
  // The distribution tag of a quantity, from the panel (or the secondary window) that owns it.
  platform::ui::Label& DistributionTagLabel(requests::TagGroup group, int index);
  // The Run menu's items and the busy flag: their one owner.
  run::MenuStates& RunMenu() { return *runMenu_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void DisableMenusThatNeedData();
  void BuildFrames();
  void BuildColoursPanel();
  void BuildLoadingPanels();
  void BuildLoadingWindows();
  void BindDistributionTags();
  void CentreBanner();
  void ComputeFactors();
  void ApplySettingsToWindows();
  void ApplyWindowColours() override;
  bool Beep();

  // File > "&Open..." (index 0) or "&Save..." (1); true when the job was saved. A job opened
  // or saved becomes the one Exit compares the problem with. Open first asks, as Exit does,
  // before it replaces a changed problem.
  bool JobFileCommand(std::int16_t index);
  // The same with `dialog` in place of the window's file dialogs.
  bool JobFileCommand(std::int16_t index, loading::JobFileDialog& dialog);
  // The job text of the problem as it stands; nothing when the job cannot be written.
  std::optional<std::string> CurrentJob() const;
  void RememberJob();

  // Menu and panel handlers.
  void UnitsClick(int index);
  void TipTextClick(int index);
  void SaveSettingsClick();
  // The Colors panel's questions (common::settings::ui::ColoursPanelHost): label 1 the material
  // windows, 2 the geometry and crack-loading windows, 3 the loading windows, 4 the data box,
  // 6 the diagrams of the secondary window; the panel placed in the middle of the window; OK
  // draws the input windows again.
  std::int32_t* ColourOfLabel(int index) override;
  void RestoreFactoryColours() override;
  void KeepColoursAtOpening() override;
  void RestoreColoursAtOpening() override;
  void PlaceColoursPanel(QWidget& panel) override;
  void ColoursAccepted() override;
  void ColoursCancelled() override;
  platform::ui::CommonDialog& ColourDialog() override;
  // The busy flag through the owner of the Run menu.
  bool ProgramReady() const override { return state_.ui.ready == 1; }
  void SetProgramBusy(bool busy) override { RunMenu().SetBusy(busy); }
  void AboutClick();
  void ShowAnalysisOptionsFrame();
  // The warranty dialog's answer: Accept opens the Analysis Options panel, Don't accept ends
  // the program.
  void WarrantyAccepted() override;
  void WarrantyDeclined() override;

  // Null when absent, for callers that test for it.
  QWidget* Find(const std::string& name) const;
  // The control the caller uses at once; a missing one throws a RuntimeError naming it.
  QWidget& Need(const std::string& name) const;
  platform::ui::Label* ColourLabel(int index) const;

  State& state_;
  platform::runtime::Prompter& prompter_;
  platform::runtime::Chooser& chooser_;
  requests::MainWindowRequests requests_;
  FormMainOptions options_;
  QWidget* client_ = nullptr;
  std::unique_ptr<platform::ui::Menus> menus_;
  std::unique_ptr<run::MenuStates> runMenu_;
  FormShow* show_ = nullptr;
  QWidget* coloursFrame_ = nullptr;
  AnalysisOptionsPanel* analysis_ = nullptr;
  DataBoxPanel* dataBox_ = nullptr;
  RunCommands* run_ = nullptr;
  ResultFileMenus* resultFiles_ = nullptr;
  geometry::ui::GeometryPanel* geometry_ = nullptr;
  geometry::ui::GeometryPicker* picker_ = nullptr;
  QPointer<FormAbout> about_;
  QPointer<common::warranty::WarrantyDialog> warranty_;
  platform::runtime::LayoutModel layout_;
  layout::ScaleFactors factors_;
  std::unique_ptr<common::settings::ui::ColoursPanel> colours_;
  WindowColours coloursAtOpening_;
  bool started_ = false;
  // The job last saved, opened or started with, and whether a run rewrote it by itself.
  platform::runtime::SavedProblem savedJob_{[this] { return CurrentJob(); }};
  bool restBuilt_ = false;
  std::unique_ptr<material::ui::MaterialDatabasePanel> materialDatabase_;
  loading::ui::LoadingDatabasePanelUi* loadingPanel_ = nullptr;
  loading::ui::DataServicesPanel* dataServices_ = nullptr;
  diagrams::ui::GrowthRateWindow* growthRate_ = nullptr;
  diagrams::ui::CyclicCurveWindow* cyclicCurve_ = nullptr;
  inputs::LoadingWindows* loadingWindows_ = nullptr;
  inputs::DisplayPopup* displayPopup_ = nullptr;
};

}  // namespace kavro::shell
