// The parts of the main window that both programs lay out alike: the banner of the start
// screen (Label1 to Label4) and the warranty dialog shown over it.
#pragma once

#include "platform/runtime/screen_scale.h"
#include "platform/runtime/layout_model.h"

namespace common::layout {

// The banner, centred on a window `scaleWidth` twips wide.
void AddBannerDesign(platform::runtime::LayoutModel& model, double scaleWidth);

// The warranty dialog as drawn ("Dialog", "Dialog_Text", "Dialog_OKButton",
// "Dialog_CancelButton"), with the text's font size `textFont` points.
void AddWarrantyDialogDesign(platform::runtime::LayoutModel& model, double textFont);

// The dialog's size, top and font by the factors, and its text and buttons by the dialog's new
// size. The dialog's Left is each program's own.
void ScaleWarrantyDialog(platform::runtime::LayoutModel& model,
                         const platform::runtime::ScaleFactors& f);

}  // namespace common::layout
