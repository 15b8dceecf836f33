// Geometry checks of the value boxes of either program's windows: every shown value box stands
// clear of its label's own text, and is wide enough for the text it holds.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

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

}  // namespace common::testing
