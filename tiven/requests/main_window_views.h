// The main window as the windows composed around it see it: its menu commands they set, its
// distribution tags, and its frames and pictures they put away, read or give the focus to.
// The main window's menus, frames and input pictures answer them themselves, handed over by
// the composition (tiven::app); a window asks only what it needs and never reaches the
// window's controls by name.
#pragma once

#include <string>

class QWidget;

namespace platform::ui {
class CommandButton;
class Label;
}  // namespace platform::ui

namespace tiven::requests {

// The commands of the main window's menus that the windows around it enable or disable: they
// name the command, the window keeps its items.
enum class MainWindowCommand {
  kDefineProblem,       // Analysis > "Define &Problem..."
  kCheckInput,          // Run > "Check/Change &Input Data... "
  kControlOutput,       // Run > "Local Strs/Strn Ctrl &Output..."
  kPrintScreen,         // Results > "Print &Screen"
  kPrintSummary,        // Results > "Print Su&mmary"
  kShowLastMcsResults,  // Results > "Show &Last"
};

// The pictures of the main window's input windows whose mouse pointer the windows around set.
enum class InputPicture {
  kCyclicCurve,   // Pic_Cyc
  kHistory,       // Pic_Hist
  kSpectrum,      // Pic_Spectr
  kDistribution,  // Pic_Distr
};

// The main window's menus: a command enabled or disabled; an input step opened or closed, after
// which the "&Run" menu is set by its rule (run::RunMenuAllowed, which keeps it off while a step
// is open); Run > "&Calculate" set again by its rule after a change of the input; the tick of
// Settings > Units on "&US" (us) or "S&I".
class MainWindowMenus {
 public:
  virtual void EnableCommand(MainWindowCommand command, bool enabled) = 0;
  virtual void HoldRunMenu() = 0;
  virtual void ReleaseRunMenu() = 0;
  virtual void UpdateCalculate() = 0;
  virtual void TickUnits(bool us) = 0;

 protected:
  ~MainWindowMenus() = default;
};

// The distribution tags of the main window: dN_distr(0..2) of the material windows for
// "Material Data", load_distr(0..2) of the loading windows for "Loading Data", SCF_distr for
// "Component Geometry" and Sr_distr for any other group (null for an index the group has not
// here).
class DistributionTags {
 public:
  virtual platform::ui::Label* DistributionTag(const std::string& group, int index) = 0;

 protected:
  ~DistributionTags() = default;
};

// The main window's frames (shell::PanelFrames) as the panels shown over it and the windows
// that take its place use them.
class MainWindowFrames {
 public:
  // The result line and the settings, analysis and Data Services frames put away, for a panel
  // of the secondary window in front of the main window.
  virtual void HidePanels() = 0;
  // The settings, analysis and Loading Database frames put away, for Data Services.
  virtual void HidePanelsForDataServices() = 0;
  // The wizard button "&Next / Run" (cmd_data_next) of Data Services captioned "&Run" (true) or
  // "&Next"; DataWizardRuns says whether it reads "&Run" (the Loading Data step then starts the
  // calculation). The caption and the state are set together.
  virtual void SetDataWizardRun(bool run) = 0;
  virtual bool DataWizardRuns() const = 0;

 protected:
  ~MainWindowFrames() = default;
};

// The main window's input pictures (shell::InputPictures) as the panels shown over them and the
// windows that take their place read them, give them the focus and set their pointer.
class InputPictureViews {
 public:
  // Whether the input windows are up (the strain-life window frm_SN), and the spectrum window
  // frm_Spectr among them.
  virtual bool InputWindowsShown() const = 0;
  virtual bool SpectrumWindowShown() const = 0;
  // The focus into the data box pic_DBox; the second only while the data box is on show.
  virtual void FocusDataBox() = 0;
  virtual void FocusDataBoxWhenShown() = 0;
  // The cross pointer over `picture`.
  virtual void SetCrossPointer(InputPicture picture) = 0;
  // The reference life of a simulation's first phase: the data box cleared and `caption` on
  // its result line, at the foot of the box.
  virtual void ShowReferenceLife(const std::string& caption) = 0;

 protected:
  ~InputPictureViews() = default;
};

// The Data Services frame frm_data_serv as the main window builds it for Data Services, which
// fills it: the frame, its frames of the actions (frm_data_do) and of the folder lists
// (frm_data_path), and its buttons "&OK" (cmd_data_do), "&Cancel" (cmd_data_cancel) and
// "&Next / Run" (cmd_data_next), which the panel placement moves with the frame.
struct DataServicesFrameViews {
  QWidget& frame;
  QWidget& actions;
  QWidget& folders;
  platform::ui::CommandButton& ok;
  platform::ui::CommandButton& cancel;
  platform::ui::CommandButton& next;
};

}  // namespace tiven::requests
