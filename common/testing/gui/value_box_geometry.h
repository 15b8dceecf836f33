// Geometry checks of the value boxes of either program's windows: every shown value box stands
// clear of its label's own text, and is wide enough for the text it holds; a title box shows
// its text whole or its start ending in "...", inside its picture; a panel stands inside its
// window, and what is drawn on a picture stops short of its edges.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

namespace platform::ui {
class PictureBox;
}

namespace common::testing {

// The faults of the value boxes (platform::ui::ValueBox) under `root` that are shown with
// their label, one line each naming the box, its label and what is wrong:
// - the box's rectangle overlaps the label's own text, measured with the label's font, by a
//   pixel or more (less is the rounding of places to whole pixels). The label's own text is
//   the caption before its value (up to the value after its "=", or up to the box's value),
//   the blanks before the value included as the room the label keeps, and the glyphs after
//   the value (a unit) as far as the label shows them; in a caption with nothing after its
//   "=", or with no value, its glyphs;
// - the box is narrower than its text needs (TextBox::WholeTextWidth).
// `checked` is set to the number of boxes looked at.
std::vector<std::string> ValueBoxFaults(QWidget& root, int& checked);

// The faults of the shown text boxes (platform::ui::TextBox) under `root` that hold a text and
// show it in their own text room (a box with the focus scrolls: it is left out), one line each:
// - the text the box shows (TextBox::ShownText) is wider than its room: it is cut;
// - the text shown is neither the box's text nor a start of it followed by "...";
// - the box runs past an edge of the widget it stands on, which cuts its end from sight.
// Only boxes named in `names` are looked at when it is not empty. `checked` is set to the
// number of boxes looked at.
std::vector<std::string> TextBoxFitFaults(QWidget& root, int& checked,
                                          const std::vector<std::string>& names = {});

// The faults of the shown frames and pictures under `window` (group boxes and picture boxes):
// one line each for a frame or picture that runs past an edge of the widget it stands on
// (the window's client area for a panel), cutting what it shows. `checked` is set to the number
// looked at.
std::vector<std::string> PanelOutsideFaults(QWidget& window, int& checked);

// The pixels of the picture's image within `margin` pixels of its right edge that differ from its back
// colour: a text or a line drawn up to the edge or past it (cut there). One line naming the
// first such pixel, or nothing.
std::vector<std::string> InkAtRightEdge(platform::ui::PictureBox& picture, int margin);

}  // namespace common::testing
