// The parts of the main window that both programs lay out alike: the banner of the start
// screen (Label1 to Label4) and the warranty dialog shown over it.
#pragma once

#include "platform/runtime/screen_scale.h"
#include "platform/runtime/layout_model.h"

namespace common::layout {

// The banner, centred on a window `scaleWidth` twips wide.
void AddBannerDesign(platform::runtime::LayoutModel& model, double scaleWidth);

// The warranty dialog as drawn, in twips (the controls in the dialog): its place over the
// start screen, the terms text above the two buttons, Accept on the left.
inline constexpr platform::runtime::ControlGeometry kWarrantyDialog{2760, 3756, 4848, 3864};
inline constexpr platform::runtime::ControlGeometry kWarrantyText{240, 240, 4335, 2775};
inline constexpr platform::runtime::ControlGeometry kWarrantyAccept{960, 3240, 1335, 375};
inline constexpr platform::runtime::ControlGeometry kWarrantyDecline{2640, 3240, 1335, 375};

// The warranty dialog as drawn ("Dialog", "Dialog_Text", "Dialog_OKButton",
// "Dialog_CancelButton"), with the text's font size `textFont` points.
void AddWarrantyDialogDesign(platform::runtime::LayoutModel& model, double textFont);

// The dialog's size, top and font by the factors, and its text and buttons by the dialog's new
// size. The dialog's Left is each program's own.
void ScaleWarrantyDialog(platform::runtime::LayoutModel& model,
                         const platform::runtime::ScaleFactors& f);

}  // namespace common::layout
