/*
 * Computes where a quarter window lies on each kind of target and draws the parts the windows
 * share. WindowGeometry picks the page, bitmap or screen rules; SetDiagramCoordinates then turns
 * the result into y-up twips with the box corner at the origin, and the drawing helpers rely on
 * that system. StartDrawing resets font and pen but neither font size nor fill style, which
 * callers set themselves. Only the screen path moves controls and clears the picture.
 */
#include "tiven/diagrams/diagram_frame.h"

#include <algorithm>

#include "tiven/records/display_settings.h"

namespace tiven::diagrams {

using platform::draw::DrawTarget;
using platform::draw::TargetKind;

DiagramGeometry PageGeometry(double pageWidth, double pageHeight, Column column, Row row) {
  const double W = pageWidth, H = pageHeight;
  const double r = H / W;
  DiagramGeometry g;
  double right = 0, top = 0;
  if (r > 0.72) {
    // On a page 15840 by 12240 twips the ratio is 0.77 and the box about 6465 wide. Left windows
    // end at 0.508 of the width, just before the right column at 0.52.
    g.w = W / 2.45;
    g.h = 0.7 * g.w;
    right = 0.52 * W;
    top = 0.485 * H;
  } else if (r >= 0.70) {
    g.h = H / 2.6;
    g.w = W / 2.5;
    right = 0.51 * W;
    top = H / 2;
  } else {
    g.h = H / 2.6;
    g.w = g.h / 0.7;
    // Between the ratios 0.62 and 0.70 (A4 landscape inside a printer's margins) the left
    // windows would reach past 0.442 W into the right ones, and their right edge would run as
    // a line through the loading window and the data box: the right column then starts a
    // hundredth of the width after the left windows, as on the pages of the ratio above.
    right = std::max(0.442 * W, 0.11 * W + g.w);
    top = 0.5 * H;
  }
  g.x0 = column == Column::Left ? 0.1 * W : right;
  g.y0 = row == Row::Bottom ? 0.1 * H : top;
  g.f = 1.0;
  return g;
}

DiagramGeometry BitmapGeometry(double width, double height, Column column, Row row,
                               double fontFactor) {
  DiagramGeometry g;
  // A box takes about 0.49 of the width and 0.478 of the height. The bottom row ends near 0.483
  // and the top row near 0.978, which leaves room above each box for its caption.
  g.w = width / 2.04;
  g.h = height / 2.09;
  g.x0 = column == Column::Left ? 0.001 * width : 0.5051 * width;
  g.y0 = row == Row::Bottom ? 0.005 * height : height / 2;
  g.f = fontFactor;
  return g;
}

void StartDrawing(DrawTarget& target) {
  target.SetFontName("Arial");
  target.SetForeColor(platform::draw::kBlack);
  target.SetFontBold(false);
  target.SetFontItalic(false);
  target.SetDrawWidth(1);
  target.SetDrawStyle(platform::draw::DrawStyle::Solid);
}

DiagramGeometry PlaceScreenWindow(DrawTarget& picture, WindowControls& controls,
                                  const shell::DisplaySettings& display, const std::string& frame,
                                  const std::string& pictureName, Column column, Row row,
                                  bool dataBox) {
  const double sw = controls.ClientWidth(), sh = controls.ClientHeight();
  const double fh = sh / 2, fw = sw / 2;
  controls.SetBounds(frame, column == Column::Left ? 0 : sw / 2, row == Row::Top ? 10 : sh / 2,
                     fw, fh);
  // x0 and y0 stay 0, since the picture itself is the box and needs no shift.
  DiagramGeometry g;
  g.h = 0.92 * fh;
  g.w = 0.96 * fw;
  const double left = dataBox ? 0.02 * g.w : 0.02 * fw;
  controls.SetBounds(pictureName, left, 0.07 * fh / display.verticalFactor, g.w, g.h);
  picture.Cls();
  g.f = display.fontFactor;
  return g;
}

DiagramGeometry WindowGeometry(DrawTarget& target, WindowControls& controls,
                               const shell::DisplaySettings& display, const std::string& frame,
                               const std::string& pictureName, Column column, Row row) {
  // A screen picture leaves the switch and is placed below; the other kinds return without
  // touching the controls.
  switch (target.Kind()) {
    case TargetKind::PrinterPage:
      return PageGeometry(target.SurfaceWidthTwips(), target.SurfaceHeightTwips(), column, row);
    case TargetKind::Bitmap:
      return BitmapGeometry(target.SurfaceWidthTwips(), target.SurfaceHeightTwips(), column, row,
                            display.fontFactor);
    case TargetKind::ScreenPicture:
      break;
  }
  return PlaceScreenWindow(target, controls, display, frame, pictureName, column, row);
}

void SetDiagramCoordinates(DrawTarget& target, const DiagramGeometry& g) {
  // The whole surface in twips with y upward; on the screen the box is the picture itself.
  const double W = target.Kind() == TargetKind::ScreenPicture ? g.w : target.SurfaceWidthTwips();
  const double H = target.Kind() == TargetKind::ScreenPicture ? g.h : target.SurfaceHeightTwips();
  // Top is H and bottom 0, which turns y upward. The two shifts then put the box corner at the
  // origin: with H = 9000, x0 = 600 and y0 = 450 the left edge reads -600 and the top 8550.
  target.Scale(0, H, W, 0);
  target.SetScaleLeft(target.ScaleLeft() - g.x0);
  target.SetScaleTop(target.ScaleTop() - g.y0);
}

void PrintAt(DrawTarget& target, double x, double y, const std::string& text, bool endLine) {
  target.MoveTo(x, y);
  target.Print(text, endLine);
}

// Needs the coordinates of SetDiagramCoordinates, and takes font name and fill style as the caller
// left them.
void DrawFrameBox(DrawTarget& target, const DiagramGeometry& g, const std::string& caption,
                  double captionSize, double captionOffset) {
  const double f = g.f;
  target.SetDrawWidth(1);
  target.Line(0, 0, g.w, g.h, platform::draw::kBlack, platform::draw::LineKind::Box);
  target.SetFontSize(captionSize);
  target.SetFontBold(true);
  target.SetFontItalic(true);
  target.SetForeColor(platform::draw::kBlack);
  const double x = 0.1 * g.w - 300 * f, y = g.h + captionOffset;
  // Printed a first time to learn where the caption ends; the open line keeps the current x there.
  PrintAt(target, x, y, caption, false);
  const double after = target.CurrentX();
  target.Line(0.1 * g.w - 350 * f, g.h, after + 50, g.h, platform::draw::Rgb(255, 255, 255));
  // The white line runs through the caption as well as the edge, so the text is printed again on
  // top.
  PrintAt(target, x, y, caption, false);
  target.SetFontBold(false);
  target.SetFontItalic(false);
}

void PrintDownward(DrawTarget& target, double x, double yTop, double step,
                   const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The first character already stands one step below yTop: from 4000 with a step of 200 it is
    // at 3800. Each step takes one byte of the text.
    PrintAt(target, x, yTop - step * static_cast<double>(i + 1), text.substr(i, 1));
  }
}

void DrawAxes(DrawTarget& target, const DiagramGeometry& g) {
  const double xL = g.xL(), xR = g.xR(), yB = g.yB(), yT = g.yT();
  target.SetDrawWidth(1);
  target.SetDrawStyle(platform::draw::DrawStyle::Solid);
  const auto black = platform::draw::kBlack;
  target.Line(xL, yB, xL, yT + 100, black);
  // Each LineTo goes on from the point before, so the axis line must end at the tip for the three
  // strokes to close the arrowhead.
  target.LineTo(xL + 30, yT, black);
  target.LineTo(xL - 30, yT, black);
  target.LineTo(xL, yT + 100, black);
  target.Line(xL, yB, xR + 100, yB, black);
  target.LineTo(xR + 10, yB + 30, black);
  target.LineTo(xR + 10, yB - 30, black);
  target.LineTo(xR + 100, yB, black);
}

// A bitmap counts as paper too, so it gets the frame box and unfilled bars.
bool OnPaper(const DrawTarget& target) { return target.Kind() != TargetKind::ScreenPicture; }

}  // namespace tiven::diagrams
