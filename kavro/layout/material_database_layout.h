// Design values of the Material Database panel (`frm_Fatigue_Dbase`, 9500 x 5500 twips): the
// batch line, the grid of six set columns by eight rows with its captions and lines, the segment
// counter, the description box and the buttons. Places are in twips from the panel's top-left
// corner.
#pragma once

#include "platform/runtime/layout_model.h"

namespace kavro::layout {

// Grid geometry shared by the panel code that places controls relative to the grid.
inline constexpr double kDbGridTop = 720;      // top of row 0
inline constexpr double kDbRowPitch = 330;     // row to row
inline constexpr double kDbCellHeight = 300;
inline constexpr double kDbCaptionLeft = 120;  // row captions Label22
inline constexpr double kDbCaptionWidth = 2700;
inline constexpr double kDbColumnLeft = 2900;  // left edge of column 0
inline constexpr double kDbColumnPitch = 1070;
inline constexpr double kDbCellWidth = 1050;

// The left edge of the unit labels Label28, right-aligned to the row captions ending at
// `captionRight` twips: in by 650 twips times `fontFactor` for the crack-growth units, 500 for
// the stress unit of the cyclic view.
double UnitsLabelLeft(double captionRight, bool cyclicView, double fontFactor);
// The left edge of a distribution tag `tagWidth` wide, 80 twips times `fontFactor` before the
// unit label at `unitsLeft`.
double DistributionTagLeft(double unitsLeft, double tagWidth, double fontFactor);

// Adds the panel's controls to `model` (the main window's model).
void AddMaterialDatabaseDesign(platform::runtime::LayoutModel& model);

}  // namespace kavro::layout
