// A text shortened to the width it has on a drawing target: a subject line, a file name, a
// caption that would run past the edge of its box is cut at its end and ends in "...".
#pragma once

#include <functional>
#include <string>

#include "platform/draw/draw_target.h"

namespace platform::draw {

// `text` whole when it is at most `width` wide on `target` in its current font and scale
// (user units); else the longest start of it, followed by "...", that is; empty when not even
// "..." fits. Cuts between UTF-8 characters, never inside one.
std::string FitTextToWidth(DrawTarget& target, const std::string& text, double width);

// The same cut with the width of a text measured by `measure` (a window's font, in pixels).
std::string FitTextToWidth(const std::function<double(const std::string&)>& measure,
                           const std::string& text, double width);

}  // namespace platform::draw
