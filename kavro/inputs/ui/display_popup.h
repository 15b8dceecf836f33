// The display pop-up `pop_disp` of the main window's quarter windows: a right click on the
// picture of a material window (Pic_dN, Pic_Cyc) or of a loading window (Pic_Hist, Pic_Spectr,
// Pic_Distr, Pic_CLO) offers the other windows of the same quarter, with the one on show
// ticked; the chosen item draws and shows its window. The same menu serves the final-crack /
// final-life choice of the data box (context 4): a right click on its caption Crack_a(1), which
// the main window hands to OpenFinalTarget.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "kavro/inputs/ui/loading_windows.h"
#include "platform/ui/menus.h"
#include "kavro/requests/window_requests.h"

namespace kavro::inputs {

class DisplayPopup : public QObject {
  Q_OBJECT

 public:
  // Adds `pop_disp` (hidden in the menu bar) with its four items to `window.menus` and takes
  // the right-button press of the six pictures: the material windows' Pic_dN and Pic_Cyc (as
  // the main window hands them) and the four of `loadingWindows`.
  // `redraws` draws, shows and hides the material windows and draws the data box.
  DisplayPopup(FieldWindow window, LoadingWindows& loadingWindows,
               platform::ui::PictureBox& growthRatePicture,
               platform::ui::PictureBox& cyclicCurvePicture, requests::InputWindows& redraws);

  // The opener of `picture` for mouse button `button` (2 = right): sets the context, the
  // captions, visibility and ticks; true when the pop-up is to be shown.
  bool Prepare(const std::string& picture, int button);
  // Prepare, then the pop-up at the mouse.
  void Open(const std::string& picture, int button);
  // The opener of the final-crack caption Crack_a(1) of the data box for mouse button
  // `button` (2 = right): context 4, the two items "Final crack" and "Final life" with the
  // mode in force ticked; true when the pop-up is to be shown. Open... pops it up.
  bool PrepareFinalTarget(int button);
  void OpenFinalTarget(int button);
  // The Click of item i (0 to 3), acting on the context of the last opener.
  void ItemClick(int index);

  int context() const { return context_; }
  void SetContext(int context) { context_ = context; }  // 4: the data box's opener
  platform::ui::MenuItem* Item(int index) const;

 private:

  FieldWindow window_;
  LoadingWindows& loading_;
  requests::InputWindows& redraws_;
  platform::ui::MenuItem* menu_ = nullptr;
  int context_ = 0;
};

}  // namespace kavro::inputs
