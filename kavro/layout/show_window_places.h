// kavro's secondary window (form_show): the first places of the controls its constructor
// makes, and the places the geometry picker, the diagrams of the geometry frame, the results
// pages and the report lists compute from the window and frame sizes they find. All in twips
// of the control's container.
#pragma once

#include "platform/runtime/layout_model.h"

namespace kavro::layout {

using platform::runtime::ControlGeometry;

// The results list of frm_list under its one-line title.
inline constexpr ControlGeometry kResultsListTitle{120, 240, 11400, 240};
inline constexpr ControlGeometry kResultsList{120, 480, 11400, 7400};
// "&Draw" in the client area, right of the middle near the foot.
inline constexpr ControlGeometry kShowDrawButton{9000, 6750, 1215, 375};
// The distribution tag of the geometry frame.
inline constexpr ControlGeometry kGeometryDistributionTag{9000, 480, 600, 240};

// ---- Geometry picker ---------------------------------------------------------------------

// Field `index` (1 and up) of the sketch before the sketch's drawing places it: a column at the
// right, a row of 360 twips each.
ControlGeometry GeometryFieldPlace(int index);
// The fields in the sketch, in its user units: the captions in a column at x 240, 20 wide, the
// boxes at x 260, each row 6 high and 7 below the one before from y 165 (field 6, the weld's Kt,
// at y 116, under the "SCF:" caption the sketch draws at y 126); the t/Ri list of the cylinder
// cracks at (240, 140).
inline constexpr double kSketchCaptionX = 240;
inline constexpr double kSketchCaptionWidth = 20;
inline constexpr double kSketchBoxX = 260;
inline constexpr double kSketchRowHeight = 6;
inline constexpr double kSketchListX = 240;
inline constexpr double kSketchListY = 140;
double SketchFieldY(int index);
// The secondary window over the main window (`mainLeft`, `mainTop`, `mainWidth` x
// `mainHeight` twips): 0.8 of its size, 0.1 of it in from its top-left corner.
ControlGeometry GeometryPickerWindowPlace(double mainLeft, double mainTop, double mainWidth,
                                          double mainHeight);
// OK and Cancel in a window of `windowWidth` x `windowHeight` twips: side by side at 0.82 of
// its height, at their design size. The diagrams of the geometry frame keep OK at the same left.
double GeometryPickerOkLeft(double windowWidth);
ControlGeometry GeometryPickerOkPlace(double windowWidth, double windowHeight);
ControlGeometry GeometryPickerCancelPlace(double windowWidth, double windowHeight);
// The sketch's frame 300 twips in from the window's corner, and its picture in a frame of
// `frameWidth` x `frameHeight` twips: the picture's top keeps its place for the font factor,
// its height grows with the vertical factor.
ControlGeometry GeometrySketchFramePlace(double windowWidth, double windowHeight);
ControlGeometry GeometrySketchPicturePlace(double frameWidth, double frameHeight,
                                           double fontFactor, double verticalFactor);

// ---- Diagrams of the geometry frame (a-K, SIF versus crack) ------------------------------

// The secondary window over the main window of `mainWidth` x `mainHeight` twips: 0.8 of its
// size, 0.1 of it in from the screen's corner.
ControlGeometry GeometryDiagramWindowPlace(double mainWidth, double mainHeight);
// The frame over the whole client area, 10 twips down; its picture in it.
ControlGeometry GeometryDiagramFramePlace(double clientWidth, double clientHeight);
ControlGeometry GeometryDiagramPicturePlace(double frameWidth, double frameHeight,
                                            double fontFactor, double verticalFactor);

// ---- Results pages: the diagram frame on the left, the input-data frame on the right ------

// The diagram frame: 0.76 of the client area's width, 10 twips down.
ControlGeometry DiagramFramePlace(double clientWidth, double clientHeight);
// The input-data frame right of a diagram frame `diagramFrameWidth` twips wide, 10 twips
// apart, 0.24 of the client area's width.
ControlGeometry InputDataFramePlace(double diagramFrameWidth, double clientWidth,
                                    double clientHeight);
// The a-N page: the diagram's top-left corner in its frame of `frameWidth` x `frameHeight`
// twips (its size is the diagram's layout), and the input-data picture's left in its frame.
ControlGeometry AnDiagramCorner(double frameWidth, double frameHeight, double fontFactor);
double AnInputDataLeft(double panelFrameWidth);
// The MCS results page: the diagram in its frame (client area `clientWidth` x `clientHeight`),
// the input-data panel in its frame `panelFrameWidth` wide, level with the diagram's top.
ControlGeometry McsDiagramPlace(double clientWidth, double clientHeight, double verticalFactor);
ControlGeometry McsInputDataPlace(double panelFrameWidth, double diagramTop, double clientHeight);
// The readout fields Res_probT(0..2) of the MCS results diagram at their design size.
inline constexpr double kMcsReadoutFieldWidth = 1100;
inline constexpr double kMcsReadoutFieldHeight = 285;
// The point-table editor's page: its plot in the diagram frame (`frameWidth` the frame's width
// as placed), and the left edges of the editor's two button columns either side of the middle
// `editorFrameMiddle` of its frame.
ControlGeometry PointTablePlotPlace(double clientWidth, double clientHeight, double frameWidth,
                                    double fontFactor, double verticalFactor);
// The point numbers of the grid rows, 160 twips times `horizontalFactor` in (the product in
// single precision, as the factor is held).
double PointTableRowNumberLeft(float horizontalFactor);
double PointTableLeftButtonsLeft(double editorFrameMiddle, double horizontalFactor);
double PointTableRightButtonsLeft(double editorFrameMiddle, double horizontalFactor);

// ---- Report lists --------------------------------------------------------------------------

// The secondary window on a main window of `mainWidth` x `mainHeight` twips: 0.6 of its size,
// 0.2 of it in from the screen's corner.
ControlGeometry ReportWindowPlace(double mainWidth, double mainHeight);
// The list's frame in the window, its title and the list in the frame (the title keeps its
// height `titleHeight`), and "&Draw"'s top-left corner in the window.
ControlGeometry ReportFramePlace(double windowWidth, double windowHeight);
ControlGeometry ReportTitlePlace(double frameWidth, double frameHeight, double titleHeight);
ControlGeometry ReportListPlace(double frameWidth, double frameHeight);
ControlGeometry ReportDrawCorner(double windowWidth, double windowHeight);

}  // namespace kavro::layout
