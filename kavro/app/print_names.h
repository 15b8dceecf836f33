// Names of the files the print commands write.
#pragma once

#include <string>

namespace kavro::app {

// The file that takes the main-window picture beside a result picture saved as `chosen`: the
// name without its four-character extension (".bmp") followed by "_m.bmp". A longer extension
// loses its last four characters as well ("case1.bitmap" gives "case1.bi_m.bmp"); a name
// without an extension, or with a shorter one, keeps every character of its stem and gets
// "_m.bmp" appended ("case1" gives "case1_m.bmp", "a.bm" gives "a_m.bmp").
std::string MainScreenBitmapName(const std::string& chosen);

}  // namespace kavro::app
