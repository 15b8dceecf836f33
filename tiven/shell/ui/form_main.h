// The main window of tiven (`form_main`): its menus, the panels and quarter windows as frames
// (filled by the subsystems that own them), the start screen, start-up and shut-down, the
// Settings menu with the Colors panel (units, colours, tip text, Save Settings) and the Help
// menu with the about frame.
#pragma once

#include <QMainWindow>
#include <QPointer>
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
#include "common/settings/ui/colours_panel.h"
#include "common/warranty/warranty_dialog.h"
#include "tiven/requests/main_window_views.h"
#include "tiven/requests/window_requests.h"
#include "tiven/shell/ui/display_popup.h"
#include "tiven/shell/ui/run_menu.h"

namespace tiven {
struct State;
}

namespace platform::ui {
class PictureBox;
}

namespace common::warranty {
class WarrantyDialog;
}

namespace tiven::shell {

class FormShow;
class AnalysisOptionsPanel;
class NotchInputs;
class MaterialInputs;
class LoadingInputs;
class LoadingDatabasePanel;
class RunCommands;
class ResultCommands;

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

class FormMain : public QMainWindow,
                 public requests::MainWindowMenus,
                 private common::warranty::WarrantyAnswer,
                 private common::settings::ui::ColoursPanelHost {
  Q_OBJECT

 public:
  // The start screen alone (menu bar and banner); BuildRest builds the panels behind it.
  // `requests` answers what the panels ask of one another and of the windows around: the
  // program's answer carries most of them out by the operations below.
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
  // Run > "&Calculate" as run::CalculateAllowed decides: the one place that sets it, after a
  // change of the input. HoldCalculate: the master curve's results are shown in the input's
  // place, Calculate greyed until the next change.
  void UpdateCalculate() override;
  void HoldCalculate();
  // The tick of Settings > Units: on "&US" for US units, else on "S&I".
  void TickUnits(bool us) override;
  FormShow& Show();  // the secondary window, loaded on first use
  AnalysisOptionsPanel& analysisOptions() { return *analysisOptions_; }
  NotchInputs& notchInputs() { return *notchInputs_; }
  MaterialInputs& materialInputs() { return *materialInputs_; }
  LoadingInputs& loadingInputs() { return *loadingInputs_; }
  LoadingDatabasePanel& loadingDatabase() { return *loadingDatabase_; }
  RunCommands& runCommands() { return *runCommands_; }
  // Help > "&Contents", of this window and of the secondary window.
  void HelpContents();
  // The warranty dialog "TIVEN Limited Warranty" while it is loaded (null after Accept or
  // Don't accept unloaded it).
  common::warranty::WarrantyDialog* Warranty() const;
  // Loads the warranty dialog, places it as the panel arrangement laid it out and shows it.
  void ShowWarranty();
  // The display pop-up `pop_disp` of the quarter windows: its items pop_disp1(0..2) set as
  // the opener prepared them (an empty caption keeps the item's caption), then shown at the
  // mouse. SetDisplayPopupItems only sets them.
  void SetDisplayPopupItems(const DisplayPopupItems& items);
  void ShowDisplayPopup(const DisplayPopupItems& items);
  ResultCommands& resultCommands() { return *resultCommands_; }
  // The hidden picture that Print Screen to a file draws on before saving it as a bitmap.
  platform::ui::BitmapTarget& Printer2() { return *printer2_; }
  const platform::runtime::LayoutModel& layoutModel() const { return layout_; }
  const platform::runtime::ScaleFactors& factors() const { return factors_; }
  // The inner size of the window in twips (ScaleWidth, ScaleHeight).
  double ScaleWidth() const;
  double ScaleHeight() const;

  // The operations of the panels and pictures by which the program answers the requests
  // (requests::ResultsDisplay, InputWindows, InputFocus and AnalysisSteps but its loading step,
  // which is Data Services').
  void ClearResultsDisplay();
  void ShowDataBox();
  void DrawCyclicCurve();
  void DrawStrainLifeCurve();
  void ShowLoadingWindow();
  void RefreshHistoryScalingCaption();
  void FocusKtInput(int index);
  void FocusSpectrumRangeInput(int index);
  void FocusDistributionRangeInput(int index);
  void ShowInputDataForCheck();
  void StartCalculation();
  // The loading windows drawn with the current values.
  void DrawLoadingHistory();
  void DrawLoadingSpectrum();
  void DrawLoadingDistribution();
  // Before Check/Change Input Data shows them: the data box, both material windows and the
  // loading window of the loading kind drawn with the current values.
  void DrawInputWindows();
  // The pictures of the input windows whose mouse pointer the windows around set.
  using InputPicture = requests::InputPicture;
  void SetPicturePointer(InputPicture picture, platform::ui::MousePointer pointer);
  // The reference life of a simulation's first phase: the data box cleared and `caption` on
  // its result line, at the foot of the box.
  void ShowReferenceLife(const std::string& caption);
  // The result line and the settings, analysis and Data Services frames put away, for a panel
  // of the secondary window in front of this one.
  void HidePanels();
  // The settings, analysis and Loading Database frames put away, for Data Services in front.
  void HidePanelsForDataServices();
  // Whether the input windows are up (the strain-life window frm_SN), and the spectrum window
  // frm_Spectr among them.
  bool InputWindowsShown() const;
  bool SpectrumWindowShown() const;
  // The wizard button "&Next / Run" (cmd_data_next) of Data Services captioned "&Run" (true) or
  // "&Next", and whether it reads "&Run": kept together, so that no one reads the caption.
  void SetDataWizardRun(bool run);
  bool DataWizardRuns() const { return dataWizardRuns_; }
  // The focus into the data box pic_DBox; the second only while the data box is on show.
  void FocusDataBox();
  void FocusDataBoxWhenShown();
  // The client area of the window (form_main_client), which hosts the panels and the Password
  // frame of the database windows.
  QWidget& Client() const { return *client_; }
  // The distribution tags of this window: dN_distr(0..2) of the material windows for "Material
  // Data", load_distr(0..2) of the loading windows for "Loading Data", SCF_distr for "Component
  // Geometry" and Sr_distr for any other group (null for an index the group has not here; a tag
  // this window has not built throws, naming it).
  platform::ui::Label* DistributionTag(const std::string& group, int index) const;
  // The host of the "MCS Options" panel: its frame Frm_MCS_opt, and the sample-size box
  // No_simult with its caption No_simul that this window makes in it (the Analysis Options
  // panel shows them for a probabilistic run).
  QWidget& McsOptionsFrame();
  platform::ui::TextBox& SampleSizeBox();
  platform::ui::Label& SampleSizeCaption();
  // The frames this window builds for the panels of the database windows: Data Services'
  // frm_data_serv and the Material Database panel's frm_Fatigue_Dbase. Built with the rest of
  // the window; asked for before it, they throw a std::logic_error naming the frame.
  QWidget& DataServicesFrame() const;
  QWidget& MaterialDatabaseFrame() const;
  // Data Services' frame with the frames and buttons this window builds in it; asked for before
  // they are built, it throws a std::logic_error naming the frame.
  requests::DataServicesFrameViews DataServicesViews() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The warranty dialog's answer: Accept opens the Analysis Options panel with the committed
  // problem; Don't accept unloads the main window, which ends the program.
  void WarrantyAccepted() override;
  void WarrantyDeclined() override;
  void BuildMenus();
  void DisableMenusThatNeedData();
  void ApplyCalculateRule();
  void BuildFrames();
  void BuildColoursPanel();
  void BuildAboutFrame();
  void ConnectQuarterWindows();
  void CentreBanner();
  void ComputeFactors();
  void ApplyWindowColours() override;
  void Beep();

  // Menu and panel handlers.
  void UnitsClick(bool us);
  void TipTextClick(int index);
  void SaveSettingsClick();
  // The Colors panel's questions (common::settings::ui::ColoursPanelHost): label 1 the fatigue
  // window, 2 the cyclic and damage windows, 3 the loading windows, 4 the data box, 6 the
  // diagrams of the secondary window; the panel stays where the arrangement put it; OK shows
  // the input data again while the input windows are up, Cancel gives the strain-life picture
  // the focus.
  std::int32_t* ColourOfLabel(int index) override;
  void RestoreFactoryColours() override;
  void KeepColoursAtOpening() override;
  void RestoreColoursAtOpening() override;
  void PlaceColoursPanel(QWidget& panel) override;
  void ColoursAccepted() override;
  void ColoursCancelled() override;
  platform::ui::CommonDialog& ColourDialog() override;
  // The busy flag through the owner of the Run menu.
  bool ProgramReady() const override;
  void SetProgramBusy(bool busy) override;
  void AboutClick();
  void AboutOk();
  // A unit switch and a change of the tip-text choice redraw the windows that are up.
  void UnitsChanged();
  void TipTextChanged();

  QWidget* Find(const std::string& name) const;
  platform::ui::PictureBox& Picture(const char* name) const;

  State& state_;
  platform::runtime::Prompter& prompter_;
  requests::MainWindowRequests requests_;
  FormMainOptions options_;
  QWidget* client_ = nullptr;
  std::unique_ptr<platform::ui::Menus> menus_;
  FormShow* show_ = nullptr;
  platform::ui::Label* sampleSizeCaption_ = nullptr;  // No_simul
  QWidget* dataServicesFrame_ = nullptr;      // frm_data_serv
  QWidget* materialDatabaseFrame_ = nullptr;  // frm_Fatigue_Dbase
  // cmd_data_do, cmd_data_cancel and cmd_data_next of frm_data_serv
  platform::ui::CommandButton* dataServicesButtons_[3] = {};
  bool dataWizardRuns_ = false;  // cmd_data_next reads "&Run" (built as "&Next / Run": no)
  AnalysisOptionsPanel* analysisOptions_ = nullptr;  // a child of the window
  NotchInputs* notchInputs_ = nullptr;                // the notch boxes of the data box
  MaterialInputs* materialInputs_ = nullptr;  // the boxes of the two material windows
  LoadingInputs* loadingInputs_ = nullptr;    // the boxes of the history and spectrum windows
  LoadingDatabasePanel* loadingDatabase_ = nullptr;  // the selection of a loading record
  RunCommands* runCommands_ = nullptr;                // Calculate and the end of a run
  ResultCommands* resultCommands_ = nullptr;  // control output, printing and copying
  std::unique_ptr<platform::ui::BitmapTarget> printer2_;
  platform::runtime::LayoutModel layout_;
  platform::runtime::ScaleFactors factors_;
  std::unique_ptr<common::settings::ui::ColoursPanel> colours_;
  QPointer<common::warranty::WarrantyDialog> warranty_;
  bool aboutDuringRun_ = false;  // the about frame was opened while a run kept the program busy
  bool restBuilt_ = false;
  bool masterCurveShown_ = false;  // HoldCalculate until the next UpdateCalculate
};

}  // namespace tiven::shell
