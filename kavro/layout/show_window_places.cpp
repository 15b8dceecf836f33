/*
 * Computes window, frame and control places as fixed shares of the sizes passed in, keeping no
 * state. The results chain from the outside in: the main window's size gives a child window, the
 * child's size gives its frames, and a frame's size gives the picture or list inside it, so outer
 * sizes have to be known first. Functions named as corners return zero width and height, and only
 * their left and top carry a value.
 */
#include "kavro/layout/show_window_places.h"

namespace kavro::layout {

namespace {
// The frames of a page lie 10 twips below the client area's top, and that far apart.
constexpr double kFrameGap = 10;
// The share of the client area's width the diagram frame of a results page takes.
constexpr double kDiagramShare = 0.76;
// The picker's buttons at their design size.
constexpr double kButtonWidth = 1095;
constexpr double kButtonHeight = 375;
}  // namespace

// Row 0 starts at 720, right where the design place of geom_distr ends (480 + 240).
ControlGeometry GeometryFieldPlace(int index) { return {9000, 720 + 360.0 * index, 1200, 285}; }

// Fields 0 to 5 step down by 7 from 165 to 130; field 6 skips one more step, to 116 instead of
// 123.
double SketchFieldY(int index) { return index == 6 ? 116 : 165 - 7 * index; }

ControlGeometry GeometryPickerWindowPlace(double mainLeft, double mainTop, double mainWidth,
                                          double mainHeight) {
  return {mainLeft + 0.1 * mainWidth, mainTop + 0.1 * mainHeight, 0.8 * mainWidth,
          0.8 * mainHeight};
}

double GeometryPickerOkLeft(double windowWidth) { return 0.34 * windowWidth; }

// The buttons do not scale with the window. OK and Cancel start 0.22 of the width apart, so they
// stay separate only while the window is wider than about 4980 twips.
ControlGeometry GeometryPickerOkPlace(double width, double height) {
  return {GeometryPickerOkLeft(width), 0.82 * height, kButtonWidth, kButtonHeight};
}

ControlGeometry GeometryPickerCancelPlace(double width, double height) {
  return {0.56 * width, 0.82 * height, kButtonWidth, kButtonHeight};
}

ControlGeometry GeometrySketchFramePlace(double windowWidth, double windowHeight) {
  return {300, 300, windowWidth - 800, 0.75 * windowHeight};
}

// Dividing by the font factor moves the top down when the font shrinks, so the factor must not be
// zero. With both factors 1 the picture ends at 0.052 + 0.92 = 0.972 of the frame height.
ControlGeometry GeometrySketchPicturePlace(double fw, double fh, double fontFactor,
                                           double verticalFactor) {
  return {0.015 * fw, 0.052 * fh / fontFactor, 0.97 * fw, fh * (0.86 + 0.06 * verticalFactor)};
}

ControlGeometry GeometryDiagramWindowPlace(double mainWidth, double mainHeight) {
  return {0.1 * mainWidth, 0.1 * mainHeight, 0.8 * mainWidth, 0.8 * mainHeight};
}

ControlGeometry GeometryDiagramFramePlace(double clientWidth, double clientHeight) {
  return {0, kFrameGap, clientWidth, clientHeight};
}

ControlGeometry GeometryDiagramPicturePlace(double fw, double fh, double fontFactor,
                                            double verticalFactor) {
  return {0.013 * fw, 0.04 * fh / fontFactor, 0.975 * fw, fh * (0.87 + 0.06 * verticalFactor)};
}

ControlGeometry DiagramFramePlace(double clientWidth, double clientHeight) {
  return {0, kFrameGap, kDiagramShare * clientWidth, clientHeight};
}

// Expects the width from DiagramFramePlace: the shares 0.76 and 0.24 together make up the client
// width, with the gap added between them.
ControlGeometry InputDataFramePlace(double diagramFrameWidth, double clientWidth,
                                    double clientHeight) {
  return {diagramFrameWidth + kFrameGap, kFrameGap, 0.24 * clientWidth, clientHeight};
}

ControlGeometry AnDiagramCorner(double fw, double fh, double fontFactor) {
  return {0.013 * fw, 0.04 * fh / fontFactor, 0, 0};
}

double AnInputDataLeft(double panelFrameWidth) { return 0.04 * panelFrameWidth; }

ControlGeometry McsDiagramPlace(double clientWidth, double clientHeight, double verticalFactor) {
  // A zero or negative factor counts as 1, which keeps the division below valid.
  const double vf = verticalFactor > 0 ? verticalFactor : 1;
  const double fw = kDiagramShare * clientWidth;
  return {0.013 * fw, 0.04 * clientHeight / vf, 0.975 * fw, 0.957 * clientHeight};
}

// Taking the diagram's top and the same 0.957 height share lines the panel up with the plot from
// McsDiagramPlace.
ControlGeometry McsInputDataPlace(double pfw, double diagramTop, double clientHeight) {
  return {0.04 * pfw, diagramTop, 0.92 * pfw, 0.957 * clientHeight};
}

ControlGeometry PointTablePlotPlace(double clientWidth, double clientHeight, double frameWidth,
                                    double fontFactor, double verticalFactor) {
  return {0.013 * kDiagramShare * clientWidth, 0.04 * clientHeight / fontFactor, 0.975 * frameWidth,
          clientHeight * (0.87 + 0.06 * verticalFactor)};
}

double PointTableRowNumberLeft(float x) { return 160 * x; }
// With x = 1 and a middle of 1425, the left buttons start at 275 and the right ones at 1455,
// matching the editor's design places.
double PointTableLeftButtonsLeft(double middle, double x) { return middle - 1150 * x; }
double PointTableRightButtonsLeft(double middle, double x) { return middle + 30 * x; }

ControlGeometry ReportWindowPlace(double mainWidth, double mainHeight) {
  return {0.2 * mainWidth, 0.2 * mainHeight, 0.6 * mainWidth, 0.6 * mainHeight};
}

ControlGeometry ReportFramePlace(double ww, double wh) {
  return {0.1 * ww, 0.1 * wh, 0.8 * ww, 0.6 * wh};
}

// The list starts at 0.25 of the frame height, so a title taller than 0.1 of it would run into the
// list.
ControlGeometry ReportTitlePlace(double fw, double fh, double titleHeight) {
  return {0.05 * fw, 0.15 * fh, 0.9 * fw, titleHeight};
}

ControlGeometry ReportListPlace(double fw, double fh) {
  return {0.05 * fw, 0.25 * fh, 0.9 * fw, 0.65 * fh};
}

// The report frame ends at 0.7 of the window height, so this corner lies below it.
ControlGeometry ReportDrawCorner(double ww, double wh) { return {0.76 * ww, 0.75 * wh, 0, 0}; }

}  // namespace kavro::layout
