// The input windows of tiven's main window as the program draws, reads and focuses them: the
// data box pic_DBox with its notch boxes, the strain-life and cyclic-curve windows with the
// material boxes, the loading windows, the distribution tags over them, the pointer over their
// pictures and the reference life on the data box's result line.
#pragma once

#include <string>

#include "platform/ui/controls.h"
#include "tiven/requests/main_window_views.h"
#include "tiven/requests/window_requests.h"

class QWidget;

namespace tiven {
struct State;
}

namespace platform::ui {
class PictureBox;
}

namespace tiven::shell {

class MaterialInputs;
class NotchInputs;

class InputPictures : public requests::DistributionTags,
                      public requests::InputWindows,
                      public requests::InputPictureViews {
 public:
  // Over the quarter windows of `window`, already built. `pictures` draws the loading windows
  // of Check/Change Input Data.
  InputPictures(QWidget& window, State& state, NotchInputs& notchInputs,
                MaterialInputs& materialInputs, requests::Answer<requests::InputWindows> pictures);

  void ShowDataBox() override;
  void DrawCyclicCurve() override;
  void DrawStrainLifeCurve() override;
  // The loading windows drawn with the current values.
  void DrawLoadingHistory() override;
  void DrawLoadingSpectrum() override;
  void DrawLoadingDistribution() override;
  void ShowLoadingWindow() override;
  // Before Check/Change Input Data shows them: the data box, both material windows and the
  // loading window of the loading kind drawn with the current values.
  void DrawInputWindows();
  void SetCrossPointer(requests::InputPicture picture) override;
  // The reference life of a simulation's first phase: the data box cleared and `caption` on
  // its result line, at the foot of the box.
  void ShowReferenceLife(const std::string& caption) override;
  // Whether the input windows are up (the strain-life window frm_SN), and the spectrum window
  // frm_Spectr among them.
  bool InputWindowsShown() const override;
  bool SpectrumWindowShown() const override;
  // The focus into the data box pic_DBox; the second only while the data box is on show.
  void FocusDataBox() override;
  void FocusDataBoxWhenShown() override;
  // The distribution tags: dN_distr(0..2) of the material windows for "Material Data",
  // load_distr(0..2) of the loading windows for "Loading Data", SCF_distr for "Component
  // Geometry" and Sr_distr for any other group (null for an index the group has not here; a
  // tag the window has not built throws, naming it).
  platform::ui::Label* DistributionTag(const std::string& group, int index) override;

 private:
  platform::ui::PictureBox& Picture(const char* name) const;

  QWidget& window_;
  State& state_;
  NotchInputs& notchInputs_;
  MaterialInputs& materialInputs_;
  requests::Answer<requests::InputWindows> pictures_;
};

}  // namespace tiven::shell
