// The component and crack sketch (DrawCrackGeometry): one routine for the main window's
// geometry quarter (sketch mode 1), the geometry picker (mode 2), the inset of result pages
// (mode 3), the printed page and the hidden bitmap picture. It sets up the target, prints the
// dimension block and draws the component from the shown codes of ComponentGeometry.
//
// Sketch units: x to the right, y upwards; the plate views span about x 20 to 200 and y 100 to
// 190, the dimension block starts at x 230, the picker's notes at x 240.
#pragma once

#include <string>

#include "kavro/records/component_geometry.h"
#include "platform/draw/draw_target.h"

namespace kavro::geometry {

// What the sketch reads besides the geometry: the display settings of the length and the
// window colour, and the weight-function choice of the main window's panel (chk_corn(0)).
struct SketchSettings {
  std::string lengthCaption = "mm";
  double lengthFactor = 1.0;
  std::string lengthFormat = "####0.0####";
  platform::draw::Color windowColour = 8454016;  // the geometry window colour
  double fontFactor = 1.0;
  double horizontalFactor = 1.0;  // screen scale factors of the main window
  double verticalFactor = 1.0;
  bool weightFunction = true;
  // A probabilistic analysis prints the distribution tag of the weld Kt behind its Kt line.
  bool probabilistic = false;
  std::string weldKtTag;
};

inline constexpr platform::draw::Color kCrackColour = platform::draw::Rgb(255, 0, 0);
inline constexpr platform::draw::Color kOutlineColour = platform::draw::Rgb(64, 64, 64);
inline constexpr platform::draw::Color kFillColour = platform::draw::Rgb(192, 192, 192);
inline constexpr platform::draw::Color kLoadColour = platform::draw::Rgb(192, 0, 192);

// The caption of the main window's geometry frame frm_Geom from the shown codes and the
// mixed-case titles: "Crack: " + " " + "Semi-Elliptical" for the start geometry.
std::string GeometryFrameCaption(const ComponentGeometry& g);

// Draws the sketch of the shown codes in the layout of g.sketchMode. In mode 3 the caller has
// set the scale; modes 1 and 2 set it from the target's kind (the printer page, the hidden
// bitmap or a picture on screen) and clear a picture on screen first. `frameCaption` is the
// caption printed over the frame box of a printed sketch (the frame's caption on screen).
//
// Built: the set-up, the dimension block, the plate with its five crack cases, the embedded
// crack, the welded joints on their plate, the cylinder cross-section with its four cracks and
// the two standard specimens. The picker's fields, its t/Ri list and the inner radius that
// follows from it, and the weld-toe factor refreshed before a welded joint is drawn
// (UpdateWeldToeFactors), are the picker's (kavro/geometry/ui/geometry_picker.h).
void DrawCrackGeometry(platform::draw::DrawTarget& target, const ComponentGeometry& g,
                       const SketchSettings& settings, const std::string& frameCaption = {});

}  // namespace kavro::geometry
