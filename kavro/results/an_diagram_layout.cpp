/*
 * Fills an AnDiagramLayout for a screen, a printer page or a bitmap by taking fixed shares of the
 * sizes passed in. Fields that a function does not set keep the defaults of the struct, which are
 * the screen's colours, pen widths and plot window.
 */
#include "kavro/results/an_diagram_layout.h"

namespace kavro::results {

namespace draw = platform::draw;

AnDiagramLayout ScreenAnLayout(double diagramFrameWidth, double diagramFrameHeight,
                               double panelFrameWidth, float scaleY, float fontScale) {
  AnDiagramLayout l;
  l.kind = draw::TargetKind::ScreenPicture;
  l.diagramWidth = 0.975 * diagramFrameWidth;
  // With scaleY = 1 the diagram takes 0.93 of the frame height.
  l.diagramHeight = diagramFrameHeight * (0.87 + 0.06 * scaleY);
  l.panelWidth = 0.92 * panelFrameWidth;
  l.panelLeft = 0;
  l.fontFactor = fontScale;
  return l;
}

AnDiagramLayout PrinterAnLayout(double pageWidth, double pageHeight) {
  AnDiagramLayout l;
  l.kind = draw::TargetKind::PrinterPage;
  const double w = pageWidth;
  const double h = pageHeight;
  // A 297 by 210 page has the ratio 0.707 and falls in the middle band, where width and height are
  // taken from the page independently.
  const float ratio = static_cast<float>(h / w);
  if (ratio < 0.70f) {
    l.diagramHeight = 0.76 * h;
    // The same box proportion as in the last branch, height = 0.87 * width, but worked out from
    // the height, which is the tighter side on a wide page.
    l.diagramWidth = l.diagramHeight / 0.71 / 1.226;
    l.panelWidth = 0.29 * l.diagramWidth;
    l.windowLeft = -340, l.windowTop = 315, l.windowRight = 1800, l.windowBottom = -285;
  } else if (ratio <= 0.72f) {
    l.diagramHeight = 0.76 * h;
    l.diagramWidth = 0.62 * w;
    l.panelWidth = 0.18 * w;
    l.windowLeft = -330, l.windowTop = 315, l.windowRight = 1530, l.windowBottom = -295;
  } else {
    l.diagramWidth = 0.62 * w;
    l.diagramHeight = l.diagramWidth * 0.71 * 1.226;
    l.panelWidth = 0.18 * w;
    l.windowLeft = -330, l.windowTop = 365, l.windowRight = 1530, l.windowBottom = -285;
  }
  l.panelLeft = 1.016 * l.diagramWidth;
  l.marginX = 0.1 * w;
  l.marginY = 0.1 * h;
  l.fontFactor = 1;
  l.panelOffset = 200;
  l.frameColour = draw::kBlack;
  l.axisColour = draw::kBlack;
  l.curvePenWidth = 8;
  l.sectionPenWidth = 2;
  return l;
}

AnDiagramLayout BitmapAnLayout(double width, double height, float fontScale) {
  AnDiagramLayout l;
  l.kind = draw::TargetKind::Bitmap;
  l.diagramWidth = 0.76 * width;
  l.diagramHeight = 0.975 * height;
  l.panelWidth = 0.21 * width;
  // The panel starts at 0.775 of the width and ends at 0.985, so it stays inside the picture.
  l.panelLeft = 1.02 * l.diagramWidth;
  l.marginX = 0.001 * width;
  l.marginY = 0.005 * height;
  l.fontFactor = fontScale;
  l.panelOffset = 100;
  l.frameColour = draw::kBlack;
  l.axisColour = draw::kBlack;
  l.windowLeft = -180, l.windowTop = 265, l.windowRight = 1440, l.windowBottom = -255;
  return l;
}

}  // namespace kavro::results
