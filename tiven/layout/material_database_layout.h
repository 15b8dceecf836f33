// Design values of the controls of tiven's Material Database panel (`frm_Fatigue_Dbase`, 9710 by
// 5850 twips) and of the option buttons and folder lists of the Data Services panel, in twips
// inside their frames.
#pragma once

#include "platform/runtime/layout_model.h"

namespace tiven::layout {

// The batch line, the nine rows of six set columns with their captions and unit captions, the
// description box, the markers, the distribution tags and the six buttons.
void AddMaterialDatabaseDesign(platform::runtime::LayoutModel& model);

// The four action options and "New" inside `frm_data_do`, the drive and folder lists inside
// `frm_data_path`.
void AddDataServicesDesign(platform::runtime::LayoutModel& model);

}  // namespace tiven::layout
