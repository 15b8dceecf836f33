// The parts of the main window that both programs lay out alike: the loading windows and the
// data box in the right-hand quarters, the Loading Database panel with its three previews, the
// "MCS Options" panel and the buttons of the Colors panel (design values in twips, and the
// scaling each load of the window gives them).
#pragma once

#include "platform/runtime/layout_model.h"
#include "platform/runtime/screen_scale.h"

namespace common::layout {

// frm_Spectr, frm_Distr and frm_Hist in the top-right quarter, frm_DBox in the bottom-right
// one, each picture filling its frame below the caption.
void AddLoadingWindowsDesign(platform::runtime::LayoutModel& model);

// frm_Load_Dbase centred on a window `scaleWidth` twips wide at `panelTop`, and the preview
// frames frm_DistrSH, frm_HistSH and frm_SpectrSH.
void AddLoadingDatabaseDesign(platform::runtime::LayoutModel& model, double scaleWidth,
                              double panelTop);
// The previews' caption fonts by the font factor. (Each program scales frm_Load_Dbase itself
// with its other panels.)
void ScaleLoadingPreviewFonts(platform::runtime::LayoutModel& model,
                              const platform::runtime::ScaleFactors& f);

// Frm_MCS_opt centred on a window `scaleWidth` twips wide, and its scaling.
void AddMcsOptionsDesign(platform::runtime::LayoutModel& model, double scaleWidth);
void ScaleMcsOptions(platform::runtime::LayoutModel& model,
                     const platform::runtime::ScaleFactors& f, double scaleWidth);

// "Done" and "Cancel" of the Colors panel (frm_settings, 5415 twips wide) either side of its
// middle.
void AddColoursButtonsDesign(platform::runtime::LayoutModel& model);

}  // namespace common::layout
