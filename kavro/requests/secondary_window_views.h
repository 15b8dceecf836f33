// The secondary window as the pages built around the main window use it (the a-N results page,
// the report lists, the Monte Carlo results page, the random-variable panel, the point-table
// editor): the pages it shows and the commands they set, the views it holds for them, its
// common dialog, and the window itself, which the page on show places, shows and raises.
#pragma once

#include <cstdint>
#include <functional>

#include "kavro/requests/page_window.h"

class QMainWindow;
class QWidget;

namespace platform::ui {
class CommandButton;
class CommonDialog;
class Frame;
class Label;
class ListBox;
class MenuItem;
class Menus;
class PictureBox;
}  // namespace platform::ui

namespace kavro::requests {

class SecondaryWindowViews : public PageWindow {
 public:
  // The window itself.
  virtual QMainWindow& Window() = 0;
  // The window's Load when it was not loaded since it was made or unloaded; and whether it is.
  virtual void EnsureLoaded() = 0;
  virtual bool IsLoaded() const = 0;
  // The type of the event the window sends itself once it fitted its controls to the screen (at
  // each load, and when it fitted them again to factors that changed): a page that sizes its
  // own controls by the screen watches the window for it (an event filter) and fits them after
  // the window's fit.
  virtual int FittedEventType() const = 0;

  virtual void EnableCommand(ShowWindowCommand command, bool enabled) = 0;
  virtual bool CommandVisible(ShowWindowCommand command) const = 0;
  // The view pop-up pop_disp of the results diagram and its items pop_aNK(0..2).
  virtual platform::ui::MenuItem& DisplayItem(int index) const = 0;
  virtual void PopUpDisplay() const = 0;

  // The views the window holds for its pages.
  virtual platform::ui::Frame& DiagramFrame() const = 0;         // frm_diag
  virtual platform::ui::Frame& InputDataFrame() const = 0;       // frm_diag1
  virtual platform::ui::Frame& GeometryFrame() const = 0;        // frm_geom
  virtual platform::ui::Frame& EditorFrame() const = 0;          // frm_diag2
  virtual platform::ui::Frame& RandomVariableFrame() const = 0;  // frm_rand
  virtual platform::ui::Frame& ListFrame() const = 0;            // frm_list
  virtual platform::ui::PictureBox& DiagramPicture() const = 0;    // pic_diag
  virtual platform::ui::PictureBox& InputDataPicture() const = 0;  // pic_diag1
  virtual platform::ui::PictureBox& GeometryPicture() const = 0;   // pic_geom
  virtual platform::ui::ListBox& List() const = 0;                 // List1
  virtual platform::ui::Label& ListLabel() const = 0;              // Label1
  virtual platform::ui::CommandButton& OkButton() const = 0;       // cmd_ok
  virtual platform::ui::CommandButton& CancelButton() const = 0;   // cmd_cancel
  virtual platform::ui::CommandButton& DrawButton() const = 0;     // "&Draw"
  virtual QWidget& Client() const = 0;

  virtual platform::ui::Menus& menus() = 0;
  // The common dialog PrintDlg through which every file, colour and printer dialog runs.
  virtual platform::ui::CommonDialog& PrintDlg() = 0;
  // The hidden picture Printer2 on which a screen is drawn for a bitmap file.
  virtual platform::ui::PictureBox* Printer2() const = 0;

  // The page on show lays itself out over the client area by `layout` while the window is in
  // `mode` (SecondaryWindowMode), again whenever the client area takes another size; the
  // reporting form is told whether it runs at once (true) or again for a new size (false).
  virtual void SetPageLayout(std::int16_t mode, std::function<void()> layout) = 0;
  virtual void SetReportingPageLayout(std::int16_t mode,
                                      std::function<void(bool report)> layout) = 0;

 protected:
  ~SecondaryWindowViews() = default;
};

}  // namespace kavro::requests
