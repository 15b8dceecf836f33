// The SIF-versus-crack diagram of the K-a target: the stress intensity factor (right-hand axis)
// and, without residual stress, the geometry factor (left-hand axis) at the deepest point A and
// the surface point B against the crack size, from the K-a table file "kvera.res", with the
// legends and an information panel. One routine draws the screen picture, the printer page and
// the bitmap.
#pragma once

#include <cstdint>
#include <string>

#include "platform/draw/draw_target.h"

namespace kavro {
struct State;
}

namespace kavro::results {

struct SifDiagramLayout {
  platform::draw::TargetKind kind = platform::draw::TargetKind::ScreenPicture;
  double fontFactor = 1;
  int thickWidth = 2;  // the K lines
  platform::draw::Color frameColour = platform::draw::Rgb(128, 128, 128);
  bool frameBox = false;  // box and caption on paper
  double windowLeft = -120, windowTop = 225, windowRight = 1010, windowBottom = -145;
  double plotLeft = -20, plotBottom = -95, plotWidth = 910, plotHeight = 285;
  // Paper only: frame size and margins in the target's own units (twips).
  double frameWidth = 0, frameHeight = 0, marginX = 0, marginY = 0;
};

// By the kind of target; `width` and `height` are the page (printer) or the picture (bitmap)
// in twips.
SifDiagramLayout SifLayoutFor(platform::draw::TargetKind kind, double width, double height,
                              float fontScale);

// The start of both SIF diagrams: the screen picture cleared in the diagram colour, and on paper
// the frame box with `caption` in bold italic over a white gap in its top edge.
void BeginSifDiagramPicture(platform::draw::DrawTarget& target, const SifDiagramLayout& layout,
                            std::int32_t diagramColour, const std::string& caption);

// Draws the diagram of the K-a table in the work folder. `crackSizeWord` ("Depth" or "Length",
// as the list of the table left it) names the crack-size axis and, after "SIF versus Crack ",
// the frame printed on paper. Returns false when the
// table could not be read whole; what was drawn up to the curves then stays, without a message.
bool DrawSifVersusCrackDiagram(platform::draw::DrawTarget& target, const SifDiagramLayout& layout,
                               State& state, const std::string& crackSizeWord);

}  // namespace kavro::results
