// Parts of a program's main window that both programs build alike: the banner of the start
// screen, the empty frames of the panels and quarter windows with their pictures, the size and
// place of the window on the screen, the scale factors of its size, and the colour labels of
// the Colors panel. What a part shows (captions, names) stays the program's own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "platform/draw/draw_target.h"
#include "platform/runtime/layout_model.h"
#include "platform/runtime/screen_scale.h"

class QMainWindow;
class QWidget;

namespace platform::ui {

class CommonDialog;
class Label;

// One label of the start screen's banner.
struct BannerLine {
  const char* name;
  const char* caption;
  bool bold;
};

// The banner's labels in `client`: Arial 12, centred text, dark blue.
void BuildBanner(QWidget* client, std::span<const BannerLine> banner);
// Centres each banner label on a client area `scaleWidth` twips wide (hidden while it moves).
void CentreBanner(QWidget* client, std::span<const BannerLine> banner, double scaleWidth);

// The frames in creation order, each in its container (found by name below `client`, the
// client itself for ""). A frame of the client waits hidden until a command shows it and
// covers the start screen beneath it; a group frame shows with its panel.
void BuildFrames(QWidget* client, const std::vector<runtime::FrameInfo>& frames);

// A picture box and the frame (by name) it lies in.
struct PictureInFrame {
  const char* picture;
  const char* frame;
};
void BuildPictures(QWidget* client, std::initializer_list<PictureInFrame> pictures);

// Sizes and places the main window for a screen of `screenWidthTwips` x `screenHeightTwips`
// (0 for the size of the primary screen): 0.96 of the screen at 4:3. The window's height
// holds the menu bar; the client area is what lies below it.
void PlaceMainWindow(QMainWindow& window, float screenWidthTwips, float screenHeightTwips);

// The scale factors of the window's outer size.
runtime::ScaleFactors ScaleFactorsOf(const QWidget& window);

// The design geometry of `names` multiplied by the factors and applied below `client`: the
// windows that follow the main window's size until their own routines place them. The font
// of a name in `scaleFont` is scaled too.
void FollowWindowSize(QWidget* client, const runtime::LayoutModel& layout,
                      std::initializer_list<const char*> names, const runtime::ScaleFactors& f,
                      std::initializer_list<const char*> scaleFont = {});

// Paints a window or control in `colour`; a picture box is cleared in it.
void PaintWindowColour(QWidget* widget, std::int32_t colour);

// The colour labels Graphics(1) to Graphics(6) of the Colors panel in `group` (`captions[i]`
// for label i; label 5 restores the factory set and is drawn grey on white), with the OK and
// Cancel buttons `cmd_settings_done` and `cmd_settings_cancel` in `panel`.
struct ColoursPanelHandlers {
  std::function<void(int)> labelDown;
  std::function<void(int)> labelClick;
  std::function<void()> ok;
  std::function<void()> cancel;
};
void BuildColourLabels(QWidget* panel, QWidget* group, const std::array<const char*, 7>& captions,
                       const ColoursPanelHandlers& handlers);

// The press of a colour label: it turns blue on white; returns its own colour.
draw::Color PressColourLabel(Label* label);
// The end of the press: its own colour back, black text (white on the reset label 5).
void ReleaseColourLabel(Label* label, int index, draw::Color pressedColour);
// The colour dialog, starting from `colour`; a chosen colour other than black is stored and
// shown on the label. Returns whether it was.
bool PickLabelColour(CommonDialog& dialog, std::int32_t& colour, Label* label);

}  // namespace platform::ui
