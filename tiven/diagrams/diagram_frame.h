// What the quarter windows of the main window share: where a window's diagram box lies on the
// screen, on a landscape page and on the hidden picture saved as a bitmap, the coordinate
// system in twips with y growing upward from the box's lower-left corner, the font factor,
// and the framed box with its caption that heads each window on paper.
#pragma once

#include <string>

#include "platform/draw/draw_target.h"
#include "tiven/diagrams/window_controls.h"

namespace tiven::shell {
struct DisplaySettings;
}

namespace tiven::diagrams {

enum class Column { Left, Right };
enum class Row { Top, Bottom };

// The box of one window on one target (twips).
struct DiagramGeometry {
  double w = 0, h = 0;    // box width and height
  double x0 = 0, y0 = 0;  // lower-left corner from the target's left and bottom edges
  double f = 1;           // font factor
  // The plot area of the diagrams.
  double xL() const { return 0.1 * w; }
  double xR() const { return 0.9 * w; }
  double yB() const { return 0.15 * h; }
  double yT() const { return 0.9 * h; }
};

inline constexpr double kBaseFontSize = 9;
inline constexpr const char* kDiagramFont = "Microsoft Sans Serif";

// The page rules: box size and the right column / top row by the page ratio r = H / W.
DiagramGeometry PageGeometry(double pageWidth, double pageHeight, Column column, Row row);
// The bitmap rules, with the font factor of the display.
DiagramGeometry BitmapGeometry(double width, double height, Column column, Row row,
                               double fontFactor);

// Start of every routine: "Arial", black, regular, line width 1, solid lines.
void StartDrawing(platform::draw::DrawTarget& target);

// The screen rules: the frame goes into its quarter of the main window, the picture is sized
// inside it; the box is the picture itself. `dataBox` places the picture's Left at 0.02 of its
// own width instead of 0.02 of the frame's. The picture is cleared.
DiagramGeometry PlaceScreenWindow(platform::draw::DrawTarget& picture, WindowControls& controls,
                                  const shell::DisplaySettings& display, const std::string& frame,
                                  const std::string& pictureName, Column column, Row row,
                                  bool dataBox = false);

// The geometry of a window on the target of its kind (page, bitmap or, on the screen, the
// frame placed and the picture sized and cleared).
DiagramGeometry WindowGeometry(platform::draw::DrawTarget& target, WindowControls& controls,
                               const shell::DisplaySettings& display, const std::string& frame,
                               const std::string& pictureName, Column column, Row row);

// Twips, y upward, with the box's lower-left corner at (0, 0).
void SetDiagramCoordinates(platform::draw::DrawTarget& target, const DiagramGeometry& g);

// Page and bitmap: the box from (0, 0) to (w, h) and the frame caption across its top edge,
// bold italic "Arial" of `captionSize` points, printed at (0.1 w - 300 f, h + captionOffset)
// over a white line that erases the edge behind it. Leaves bold and italic off.
void DrawFrameBox(platform::draw::DrawTarget& target, const DiagramGeometry& g,
                  const std::string& caption, double captionSize, double captionOffset);

// Prints one line at (x, y) in the current font.
void PrintAt(platform::draw::DrawTarget& target, double x, double y, const std::string& text,
             bool endLine = true);

// A text written downward one character per line: character i (1..) at
// (x, yTop - step * i).
void PrintDownward(platform::draw::DrawTarget& target, double x, double yTop, double step,
                   const std::string& text);

// The two axes with closed arrowheads (tip 100 beyond the plot area), black, width 1.
void DrawAxes(platform::draw::DrawTarget& target, const DiagramGeometry& g);

bool OnPaper(const platform::draw::DrawTarget& target);

}  // namespace tiven::diagrams
