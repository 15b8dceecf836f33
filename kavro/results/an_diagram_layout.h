// The layout of the a-N diagram on each kind of target: the sizes of the diagram and panel
// boxes in twips, the margins, the font factor, the colours and pen widths, and the plot window
// that maps the whole target onto the plot units (the plot box runs from (-30, -180) to
// (930, 190) in them, y upward).
#pragma once

#include "platform/draw/draw_target.h"

namespace kavro::results {

struct AnDiagramLayout {
  platform::draw::TargetKind kind = platform::draw::TargetKind::ScreenPicture;
  double diagramWidth = 0;   // Wd, twips
  double diagramHeight = 0;  // Hd
  double panelWidth = 0;     // Wp
  double panelLeft = 0;      // xp
  double marginX = 0;        // mx: left margin
  double marginY = 0;        // my: bottom margin
  double fontFactor = 1;     // f
  double panelOffset = 0;    // d
  platform::draw::Color frameColour = platform::draw::Rgb(128, 128, 128);
  platform::draw::Color axisColour = platform::draw::Rgb(128, 128, 128);
  int curvePenWidth = 2;
  int sectionPenWidth = 1;
  // The plot window (left, top)-(right, bottom).
  double windowLeft = -130, windowTop = 225, windowRight = 1010, windowBottom = -225;
  bool IsScreen() const { return kind == platform::draw::TargetKind::ScreenPicture; }
};

// The plot origin and the size of the plot box in plot units.
inline constexpr double kAnX0 = -30;
inline constexpr double kAnY0 = -180;
inline constexpr double kAnPlotWidth = 960;

// The screen: the two frames of the page give the sizes (twips).
AnDiagramLayout ScreenAnLayout(double diagramFrameWidth, double diagramFrameHeight,
                               double panelFrameWidth, float scaleY, float fontScale);
// The printer page of width W and height H (twips), chosen by the page ratio H / W.
AnDiagramLayout PrinterAnLayout(double pageWidth, double pageHeight);
// The hidden picture saved as a bitmap, W x H twips.
AnDiagramLayout BitmapAnLayout(double width, double height, float fontScale);

}  // namespace kavro::results
