// The four loading windows of the main window: the history, the block spectrum, the
// distribution of the ranges, and the crack loading over the section. Each drawer paints its
// window on any DrawTarget (the window's picture, a printer page, the bitmap picture) and, on
// the screen, places and fills the value boxes and labels that sit on the picture.
//
// The value boxes are Qt controls; the drawers stay plain by writing what each control should
// show into LoadingWindowState::boxes (position in diagram units, text, width, visibility,
// colour) which the window then applies. A page or bitmap prints the texts that the last screen
// drawing left there, so a printed window repeats what the screen shows.
//
// Diagram coordinates: the origin is the lower-left corner of the diagram box of w x h twips,
// y upward. On the screen the box is the whole picture; on a page it is the top-right quarter
// of the sheet (three size classes by the ratio of height to width), on the bitmap the top-right
// quarter of the hidden picture. A box's Top is the y of its upper edge.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "kavro/state.h"
#include "platform/draw/draw_target.h"

namespace kavro::diagrams {

// One control on a loading picture as the drawer wants it.
struct WindowBox {
  std::string text;  // caption of a label, text of a box
  double left = 0;
  double top = 0;
  double width = -1;  // -1: the control sizes itself (labels)
  bool visible = false;
  bool enabled = true;
  std::optional<platform::draw::Color> back;  // back colour when the drawer sets one
  std::optional<std::string> tip;             // tool tip when the drawer sets one
  // Mouse pointer when the drawer sets one: the pointer codes of the window system, 0 default,
  // 2 crosshair, 10 up arrow.
  std::optional<int> pointer;
  double fontSize = 0;                        // points; 0: unchanged
};

inline constexpr int kDefaultPointer = 0;
inline constexpr int kCrosshairPointer = 2;
inline constexpr int kUpArrowPointer = 10;

inline constexpr platform::draw::Color kLevelColour = 0x800080;    // bars and zigzag
inline constexpr platform::draw::Color kHistoryColour = 0xC000C0;  // history line

struct LoadingWindowState {
  // Controls by documented name, e.g. "SSmax(0)", "SSmaxt(0)", "SHSmax"; the pictures
  // ("Pic_Spectr", ...) carry their tool tip here too.
  std::map<std::string, WindowBox> boxes;
  // True when no level of the drawn spectrum is larger than the level before it; offers the
  // distribution display in the pop-up of the loading windows.
  bool spectrumInOrder = true;
  // The extremes caption of the history at k = 1 ("Smax = ... ,  Smin = ..."), kept by the
  // history drawer and restored by the scaling-factor box.
  std::string extremesText;
  // The scaling factor the history window shows in its box.
  float shownScaleFactor = 1.0f;
  // Visibility of the elastic-modulus pair of the material window (label dN(5), box dnEt) as
  // the last spectrum or distribution drawing asked it; unset while untouched.
  std::optional<bool> elasticModulusVisible;
  // Fill of the spectrum and distribution bars on the screen.
  platform::draw::Color barFillColour = platform::draw::Rgb(255, 192, 255);
  // Width in twips of label `name` showing `text`; the window supplies the real control's
  // measure. Without one the width is measured in the target's current font.
  std::function<double(const std::string& name, const std::string& text)> labelWidth;

  WindowBox& Box(const std::string& name) { return boxes[name]; }
  std::string Text(const std::string& name) const {
    auto it = boxes.find(name);
    return it == boxes.end() ? std::string() : it->second.text;
  }
};

// The history of `record` times the scaling factor k, over the point number. Writes the scaled
// extremes into state.loading.smax / smin on every target. The points are read from the
// record's history as read (state.history.pristine), which rainflow counting leaves alone, or
// from state.history.values when no such copy is held. A record with fewer than two points or
// a zero span gets its axes and texts without a curve.
void DrawLoadingHistory(platform::draw::DrawTarget& target, State& state, int record,
                        LoadingWindowState& window);

// One block of the spectrum of `record` (or the constant amplitude): a bar per level, as wide
// as its cycles and as high as its range. Sets window.spectrumInOrder. A spectrum or history
// loading whose record has no levels draws nothing and changes nothing.
void DrawLoadingSpectrum(platform::draw::DrawTarget& target, State& state, int record,
                         LoadingWindowState& window);

// The levels of `record` as a histogram over the range, height proportional to the cycles. A
// record without a bar scale (no level, no cycles, largest range 0, or one level with Q > 0)
// gets its frame, axes, titles and value boxes without bars.
void DrawLoadingDistribution(platform::draw::DrawTarget& target, State& state, int record,
                             LoadingWindowState& window);

// Where the drawers put the diagram box on `target`: w, h, the size factor f, and the kind.
struct LoadingFrame {
  platform::draw::TargetKind kind = platform::draw::TargetKind::ScreenPicture;
  double w = 0, h = 0, f = 1;
  double base = 9;  // base font size
};

// Start settings, target kind, box size and coordinate system of a loading window.
// `pageFactor` is f on the page; `bitmapBase` the base font size on the bitmap.
LoadingFrame BeginLoadingFrame(platform::draw::DrawTarget& target,
                               const shell::DisplaySettings& display, double pageFactor = 1.0,
                               double bitmapBase = 9.0);

// The box and the caption in the gap of its top edge (page and bitmap only).
void DrawFrameBox(platform::draw::DrawTarget& target, const LoadingFrame& frame,
                  const std::string& caption, double xc, double yc);

}  // namespace kavro::diagrams
