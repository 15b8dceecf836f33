// The secondary window as the pages built around the main window use it (the Monte Carlo
// results page, the random-variable panel, the simulation run, the test-data editor and the
// file commands of the main window): the pages it shows and the commands they set, the views
// and controls it holds for them, its common dialog, and the window itself, which the page on
// show places, shows and hides. The window is loaded on first use; a page that may come after
// the window was unloaded loads it again (EnsureLoaded) before it uses it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tiven/requests/display_popup.h"
#include "tiven/requests/page_window.h"

class QMainWindow;
class QWidget;

namespace platform::draw {
class DrawTarget;
}

namespace platform::ui {
class CommandButton;
class CommonDialog;
class Frame;
class Menus;
class PictureBox;
struct PictureMouseEvent;
}  // namespace platform::ui

namespace tiven::layout {
struct ShowWindowLayout;
}

namespace tiven::requests {

// The handlers a view registers for the diagram picture pic_diag and its display pop-up
// pop_disp (items pop_aNK(0..2), sepbar2, pop_FD(0..1)), which serve two views: the test-data
// editor (mode 4) and the Monte Carlo results page (mode 5).
struct DiagramView {
  std::function<void(const platform::ui::PictureMouseEvent& e)> mouseDown;
  std::function<void(const platform::ui::PictureMouseEvent& e)> mouseMove;  // may stay empty
  std::function<void(int index)> displayClick;  // pop_aNK(index)
  std::function<void(int index)> zoomClick;     // pop_FD(index); may stay empty
};

class SecondaryWindowViews : public PageWindow {
 public:
  // The window itself.
  virtual QMainWindow& Window() = 0;
  // The window's Load when it was not loaded since it was made or unloaded.
  virtual void EnsureLoaded() = 0;
  // The layout of the window's controls since its last load, scaled for the window size.
  virtual layout::ShowWindowLayout& Layout() = 0;

  // The window's menus, and the print commands the pages set.
  virtual platform::ui::Menus& menus() = 0;
  virtual void EnableCommand(ShowWindowCommand command, bool enabled) = 0;
  virtual void ShowCommand(ShowWindowCommand command, bool visible) = 0;
  // The results-file commands "&Open File..." and "&Save to File..." with the bar above them.
  virtual void ShowResultsFileCommands(bool visible) = 0;
  // The caption of the menu of the print commands: "&Print", or "&Results".
  virtual void SetPrintMenuCaption(const std::string& caption) = 0;
  // The common dialog PrintDlg through which every file, printer and colour dialog runs.
  virtual platform::ui::CommonDialog& PrintDlg() = 0;

  // The views the window holds for its pages: the pictures pic_diag, pic_master and
  // pic_master1; the frames frm_diag, frm_master1 and frm_diag2 (whether the last is on show,
  // and its "&Cancel"); the random-variable panel's frame frm_rand, the client area where it
  // puts its buttons and the "&Cancel" there that closes it.
  virtual platform::ui::PictureBox& DiagramPicture() = 0;
  virtual platform::ui::PictureBox& MasterPicture() = 0;
  virtual platform::ui::PictureBox& InputDataPicture() = 0;
  virtual platform::ui::Frame& DiagramFrame() = 0;
  virtual platform::ui::Frame& InputDataFrame() = 0;
  virtual platform::ui::Frame& EditorFrame() = 0;
  virtual bool EditorShown() const = 0;
  // cmd_CLO_canc, which the window presses when it unloads with the editor open.
  virtual platform::ui::CommandButton& EditorCancel() = 0;
  virtual platform::ui::Frame& DistributionFrame() = 0;
  virtual QWidget& Client() = 0;
  virtual platform::ui::CommandButton& DistributionCancel() = 0;

  // The drawing of the view of `mode` (4 test data, 5 Monte Carlo results, 6 random variable)
  // for Print Screen, registered by the view's owner.
  virtual void SetViewDrawing(std::int16_t mode,
                              std::function<void(platform::draw::DrawTarget& target)> draw) = 0;
  // The diagram picture's and its pop-up's events for the view of `mode` while it is shown.
  virtual void SetDiagramView(std::int16_t mode, DiagramView view) = 0;
  // The display pop-up at the mouse with the display items as the view prepared them and the
  // zoom items hidden (the results page's).
  virtual void ShowDisplayPopupWithoutZooms(const DisplayPopupItems& display) = 0;
  // The display items' ticks, read and set, and the test-data view's pop-up with its zooms and
  // the chart `choice` ticked.
  virtual bool DisplayItemTicked(int index) = 0;
  virtual void TickDisplayItem(int index, bool ticked) = 0;
  virtual void ShowDisplayPopupWithZooms(int choice) = 0;

 protected:
  ~SecondaryWindowViews() = default;
};

}  // namespace tiven::requests
