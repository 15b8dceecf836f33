// The Component and Crack Geometry panel of the main window (frame `frm_geometry`): the option
// buttons of the component, the crack and its variants, their rules, opening from the menu
// item "&Geometry...", "&Show" (the geometry picker), "O&K" (the commit) and "&Cancel".
//
// The panel builds its buttons into the group frames FormMain created. The commit of the codes
// is plain (kavro/geometry/geometry_commit.h); what belongs to other windows (the sketch, the
// picker, the loading windows, the data box, the wizard buttons, the problem definition) is
// reached through the request interfaces the panel is built with.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "kavro/geometry/crack_sketch.h"
#include "kavro/geometry/geometry_commit.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/menus.h"
#include "kavro/requests/window_requests.h"

namespace kavro {
struct State;
}

namespace kavro::geometry::ui {

// The group frames of the panel, which the main window builds inside frm_geometry (its layout
// places them); the panel builds its option buttons into them.
struct GeometryGroupFrames {
  QWidget* component = nullptr;     // frm_geom1, the categories
  QWidget* plate = nullptr;         // frm_plate
  QWidget* weld = nullptr;          // frm_weld
  QWidget* weldCrack = nullptr;     // frm_weld1
  QWidget* cylinderSide = nullptr;  // frm_cyl
  QWidget* cylinder = nullptr;      // frm_cyl1
  QWidget* standard = nullptr;      // frm_stand
  QWidget* embedded = nullptr;      // frm_embed
  QWidget* corner[2] = {nullptr, nullptr};  // frm_corner(0) and (1)
};

// What the main window builds for the panel and hands to it: the panel's frame with its group
// frames, and its geometry quarter (the frame frm_Geom with the sketch picture Pic_Geom) in the
// client area.
struct GeometryPanelViews {
  QWidget* client = nullptr;                    // the main window's client area
  QWidget* panel = nullptr;                     // frm_geometry
  GeometryGroupFrames groups;
  platform::ui::Frame* sketchFrame = nullptr;   // frm_Geom
  platform::ui::PictureBox* sketchPicture = nullptr;  // Pic_Geom
};

class GeometryPanel : public QObject {
  Q_OBJECT

 public:
  // Builds the option buttons into the group frames of `frm_geometry` under `views.client` and
  // takes over the Click of the three command buttons (the main window gives `Open` to its menu
  // item `mnu_geometry`). A commit redraws the main window's windows through `redraws` and sets
  // its menu items through `menus`; "&Show" opens `page`, the secondary window's geometry picker.
  GeometryPanel(const GeometryPanelViews& views, requests::MainWindowMenus& menus, State& state,
                platform::runtime::Prompter& prompter, requests::InputWindows& redraws,
                requests::ProblemSteps& steps, requests::Answer<requests::GeometryPage> page,
                requests::Answer<requests::LoadingDatabasePage> loadingDatabase);

  void Open();    // the menu item
  // The option buttons ticked on the committed geometry codes (an opened job). Ticking a
  // category runs its button's rule, which would change the problem's mean- and
  // residual-stress options: the problem keeps what it had.
  void TickCommittedGeometry();
  void Show();    // "&Show" and the double click on Pic_Geom
  void Commit();  // "O&K"
  void Cancel();  // "&Cancel"
  void PictureDoubleClick();  // the DblClick of the main window's sketch Pic_Geom
  // Run by the commit of the panel and of the picker: a welded joint or a standard specimen that
  // the commit makes the category without a click on its button since the panel was opened
  // neglects the mean and residual stresses, as the click does (with the mean-stress tag).
  void CommitCategoryOptions();
  // The ticked index of every group, as the commit and the picker read them.
  GeometryChoice Choice() const;
  // The panel frm_geometry is open; closed (by the picker's commit); its "&Cancel" focused.
  bool IsOpen() const;
  void Close();
  void FocusCancel();
  // The panel's option chk_corn(0) is ticked (the weight function of an edge crack).
  bool WeightFunctionTicked() const;
  // The sketch of the shown geometry in the main window's geometry quarter (sketch mode 1):
  // the caption of frm_Geom, then DrawCrackGeometry on Pic_Geom with the display settings.
  void DrawMainWindowSketch();
  // That geometry quarter frm_Geom is up.
  bool MainWindowSketchShown() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void CategoryClick(int index);
  void ShowCrackFrames(int category);
  void PlateCrackClick(int index);
  void CornerClick(int index);
  void JointClick(int index);
  void SideClick(int index);

  // A group frame by its design name, as the tables of the groups name it; another name
  // throws a RuntimeError naming it.
  QWidget* Find(const std::string& name) const;
  QWidget& Need(const std::string& name) const;
  platform::ui::OptionButton* B(const std::string& name, int index) const;
  int Ticked(const std::string& name, int first, int last) const;
  void Enable(const std::string& name, bool enabled);
  void Enable(QWidget* control, bool enabled);
  void MenuEnabled(requests::MainMenuItem item, bool enabled);
  bool Beep();

  QWidget* window_;
  GeometryPanelViews views_;
  requests::MainWindowMenus& menus_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  requests::InputWindows& redraws_;
  requests::ProblemSteps& steps_;
  requests::Answer<requests::GeometryPage> page_;
  requests::Answer<requests::LoadingDatabasePage> loadingDatabase_;
  QWidget* sketchPicture_ = nullptr;  // Pic_Geom, whose double click opens the picker
  platform::ui::CommandButton* cancel_ = nullptr;  // cmd_geom_cancel
  int clickedCategory_ = -1;  // the category button clicked since Open, -1 for none
  // The options the category rules change, as they were when the panel was opened; Cancel
  // puts them back.
  struct OpenedOptions {
    std::int16_t meanStress;
    std::int16_t residualStress;
    std::int16_t pendingResidualStress;
    std::string meanStressTag;
  };
  std::optional<OpenedOptions> opened_;
};

// The loading units of the committed category (SetLoadingUnits) and the SHSmax caption of a
// history loading (through `windows`), after a commit of the geometry.
void ApplyLoadingUnits(State& state, requests::InputWindows& windows);

// The weld-toe factor of the shown joint refreshed before its sketch (a Kt marked calculated
// follows the weld dimensions); an error of the formula keeps the stored Kt.
void RefreshWeldToeFactors(ComponentGeometry& g);

// The sketch settings of the display settings, the geometry panel's chk_corn(0) and the weld
// Kt's random variable.
SketchSettings SketchSettingsOf(const GeometryPanel& panel, const State& state);

// The loading pictures that answer a right click after a geometry commit: all of them when a
// crack loading can be shown (`crackLoading`, below the K-a diagram), the crack loading alone
// for a residual stress, else none.
requests::LoadingPictureClicks LoadingPictureClicksAfterCommit(const State& state,
                                                               bool crackLoading);

}  // namespace kavro::geometry::ui
