// The panels, windows and controls the main window builds into its frames, as the program's
// requests reach them: the window fills this once, as it builds each one, and hands it to the
// requests, which then carry out what is asked of a panel through the panel itself.
#pragma once

#include "kavro/requests/window_requests.h"

class QMainWindow;
class QWidget;

namespace platform::ui {
class Menus;
class Label;
class PictureBox;
class TextBox;
}  // namespace platform::ui

namespace kavro::run {
class MenuStates;
}
namespace kavro::material::ui {
class MaterialDatabasePanel;
}
namespace kavro::inputs {
class LoadingWindows;
class DisplayPopup;
}  // namespace kavro::inputs
namespace kavro::geometry::ui {
class GeometryPanel;
class GeometryPicker;
}  // namespace kavro::geometry::ui
namespace kavro::loading::ui {
class LoadingDatabasePanelUi;
class DataServicesPanel;
}  // namespace kavro::loading::ui
namespace kavro::diagrams::ui {
class GrowthRateWindow;
class CyclicCurveWindow;
}  // namespace kavro::diagrams::ui

namespace kavro::shell {

class AboutBox;
class AnalysisOptionsPanel;
class DataBoxPanel;
class FormShow;
class ResultFileMenus;
class RunCommands;

// Null until the window has built the one named (the menus and the Run menu's owner come with
// the start screen, the rest with the panels behind it).
struct MainWindowPanels {
  // The main window itself: its caption, its showing and its activation.
  QMainWindow* window = nullptr;
  platform::ui::Menus* menus = nullptr;
  run::MenuStates* runMenu = nullptr;  // the Run menu's items and the busy flag
  AboutBox* about = nullptr;

  AnalysisOptionsPanel* analysisOptions = nullptr;
  DataBoxPanel* dataBox = nullptr;
  RunCommands* run = nullptr;
  geometry::ui::GeometryPanel* geometry = nullptr;
  material::ui::MaterialDatabasePanel* materialDatabase = nullptr;
  loading::ui::LoadingDatabasePanelUi* loadingDatabase = nullptr;
  loading::ui::DataServicesPanel* dataServices = nullptr;
  diagrams::ui::GrowthRateWindow* growthRate = nullptr;
  diagrams::ui::CyclicCurveWindow* cyclicCurve = nullptr;
  inputs::LoadingWindows* loadingWindows = nullptr;
  inputs::DisplayPopup* displayPopup = nullptr;

  // Frames and controls of the window that no panel owns.
  QWidget* coloursFrame = nullptr;            // frm_settings, the Colors panel
  QWidget* growthRateFrame = nullptr;         // frm_dN, the da/dN window
  platform::ui::PictureBox* crackLoadingPicture = nullptr;  // Pic_CLO
  QWidget* dataBoxPicture = nullptr;          // pic_DBox
  QWidget* simulationOptionsFrame = nullptr;  // Frm_MCS_opt, "MCS Options"
  platform::ui::TextBox* sampleSizeBox = nullptr;  // No_simult, inside it

  // The secondary window, the result-file menus of both windows and the geometry picker (the
  // geometry page of the secondary window); each throws a std::logic_error naming it when it
  // is not built yet.
  FormShow* secondary = nullptr;
  ResultFileMenus* resultFiles = nullptr;
  geometry::ui::GeometryPicker* picker = nullptr;

  // The secondary window, loaded when it is not.
  FormShow& Secondary() const;
  // The secondary window as it is (not loaded again).
  FormShow& SecondaryAsItIs() const;
  ResultFileMenus& ResultFiles() const;
  geometry::ui::GeometryPicker& Picker() const;

  // The distribution tag of a quantity, from the panel (or the secondary window) that owns it.
  platform::ui::Label& DistributionTag(requests::TagGroup group, int index) const;
};

}  // namespace kavro::shell
