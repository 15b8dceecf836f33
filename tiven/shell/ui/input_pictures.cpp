/*
 * Fills the input diagrams of a window and adjusts the controls around them, looking controls up
 * by object name on each call instead of keeping pointers to them. The drawing functions of
 * diagrams take the picture box, the shared State and a MainWindowControls built afresh on the
 * window for that one call. For the data box and the cyclic curve, the notch or material inputs
 * show their own boxes once the drawing call has returned.
 */
#include "tiven/shell/ui/input_pictures.h"

#include <QWidget>

#include "platform/ui/control_lookup.h"
#include "platform/ui/picture_box.h"
#include "tiven/diagrams/data_box.h"
#include "tiven/diagrams/loading_windows.h"
#include "tiven/diagrams/material_windows.h"
#include "tiven/diagrams/ui/quarter_windows.h"
#include "tiven/shell/ui/material_inputs.h"
#include "tiven/shell/ui/notch_inputs.h"
#include "tiven/state.h"

namespace tiven::shell {

namespace ui = platform::ui;

// A QWidget cannot be copied, so window_ refers to the caller's window, which must outlive this
// object.
InputPictures::InputPictures(QWidget& window, State& state, NotchInputs& notchInputs,
                             MaterialInputs& materialInputs,
                             requests::Answer<requests::InputWindows> pictures)
    : window_(window),
      state_(state),
      notchInputs_(notchInputs),
      materialInputs_(materialInputs),
      pictures_(pictures) {}

// Precondition: a PictureBox with exactly this object name exists somewhere below the window,
// because findChild gives null when none matches.
ui::PictureBox& InputPictures::Picture(const char* name) const {
  return *window_.findChild<ui::PictureBox*>(name);
}

void InputPictures::ShowDataBox() {
  diagrams::ui::MainWindowControls c(window_);
  diagrams::ShowDataBoxNotch(Picture("pic_DBox"), state_, c);
  notchInputs_.ShowNotchBoxes();
}

void InputPictures::DrawCyclicCurve() {
  diagrams::ui::MainWindowControls c(window_);
  diagrams::DrawCyclicCurveNotch(Picture("Pic_Cyc"), state_, c);
  materialInputs_.ShowMaterialBoxes();
}

void InputPictures::DrawStrainLifeCurve() {
  diagrams::ui::MainWindowControls c(window_);
  diagrams::DrawStrainLifeCurve(Picture("Pic_SN"), state_, c);
}

void InputPictures::DrawLoadingHistory() {
  diagrams::ui::MainWindowControls c(window_);
  diagrams::DrawLoadingHistoryStrain(Picture("Pic_Hist"), state_, c, state_.loading.record);
}

void InputPictures::DrawLoadingSpectrum() {
  diagrams::ui::MainWindowControls c(window_);
  diagrams::DrawLoadingSpectrumStrain(Picture("Pic_Spectr"), state_, c, state_.loading.record);
}

void InputPictures::DrawLoadingDistribution() {
  diagrams::ui::MainWindowControls c(window_);
  diagrams::DrawLoadingDistributionStrain(Picture("Pic_Distr"), state_, c, state_.loading.record);
}

void InputPictures::ShowLoadingWindow() { diagrams::ui::ShowLoadingWindow(window_, state_); }

// Check/Change Input Data draws every input window with the current values before it shows
// them: the data box, both material windows and the loading window of the loading kind.
void InputPictures::DrawInputWindows() {
  ShowDataBox();
  DrawStrainLifeCurve();
  DrawCyclicCurve();
  // Only kHistory selects the history; every other loading kind gets the spectrum. Both calls go
  // through pictures_, so the object answering that request does the drawing, not necessarily the
  // methods above.
  if (state_.problem.loadingKind == engine::loading_kind::kHistory) {
    pictures_->DrawLoadingHistory();
  } else {
    pictures_->DrawLoadingSpectrum();
  }
}

void InputPictures::SetCrossPointer(requests::InputPicture picture) {
  using requests::InputPicture;
  // The cyclic curve is the fallback for any value not matched below.
  const char* name = "Pic_Cyc";
  if (picture == InputPicture::kHistory) name = "Pic_Hist";
  if (picture == InputPicture::kSpectrum) name = "Pic_Spectr";
  if (picture == InputPicture::kDistribution) name = "Pic_Distr";
  ui::SetMousePointer(&ui::RequireControl(window_, name), ui::MousePointer::Cross);
}

void InputPictures::ShowReferenceLife(const std::string& caption) {
  ui::RequireControl<ui::PictureBox>(window_, "pic_DBox").Cls();
  auto* result = &ui::RequireControl<ui::Label>(window_, "Result");
  // Coordinates are relative to the parent: in a box 300 wide and 200 high the label lies at (8,
  // 172), is 284 wide and 20 high, and leaves 8 pixels beneath it. Without a parent it keeps its
  // geometry.
  if (QWidget* box = result->parentWidget()) {
    result->setGeometry(8, box->height() - 28, box->width() - 16, 20);
  }
  result->SetCaption(caption);
  result->show();
  // Puts the label above sibling widgets that would otherwise cover it.
  result->raise();
}

bool InputPictures::InputWindowsShown() const {
  // The frame frm_SN stands for the whole group. Qt reports a widget as visible only while its
  // ancestors are too, so a hidden window gives false.
  return ui::RequireControl(window_, "frm_SN").isVisible();
}

bool InputPictures::SpectrumWindowShown() const {
  // A frame that does not exist counts as not shown.
  const QWidget* spectrum = window_.findChild<QWidget*>("frm_Spectr");
  return spectrum != nullptr && spectrum->isVisible();
}

void InputPictures::FocusDataBox() { ui::RequireControl(window_, "pic_DBox").setFocus(); }

void InputPictures::FocusDataBoxWhenShown() {
  QWidget* box = window_.findChild<QWidget*>("pic_DBox");
  if (box != nullptr && box->isVisible()) box->setFocus();
}

// The index matters only for material and loading data, where 0 to 2 are valid: "Loading Data"
// with 1 gives load_distr item 1, with 3 null, which callers must expect. Any unrecognised group
// ends at Sr_distr.
ui::Label* InputPictures::DistributionTag(const std::string& group, int index) {
  std::string name;
  if (group == "Material Data" || group == "Loading Data") {
    if (index < 0 || index > 2) return nullptr;
    name = ui::ControlName(group == "Material Data" ? "dN_distr" : "load_distr", index);
  } else {
    name = group == "Component Geometry" ? "SCF_distr" : "Sr_distr";
  }
  return &ui::RequireControl<ui::Label>(window_, name);
}

}  // namespace tiven::shell
