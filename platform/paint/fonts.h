// Fonts of the drawings and windows on Linux. The programs name the fonts of their original
// platform ("Arial", "MS Sans Serif", "Symbol", ...); each maps to a family that Debian ships
// (fonts-liberation2, fonts-dejavu-core): Liberation Sans is metric-compatible with Arial,
// Liberation Mono with Courier New and Liberation Serif with Times New Roman.
//
// "Symbol" is a font whose ASCII letters show Greek letters ("D" is a capital delta, "Q" a
// capital theta). Linux has no such font, so the text is translated to Unicode Greek and drawn
// in a sans family.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <string_view>

#include "platform/draw/draw_target.h"

namespace platform::ui {

// The installed family for a font name of the programs (case-insensitive). A name not in the
// table is passed on unchanged; fontconfig then picks its nearest substitute.
QString MappedFontFamily(std::string_view name);

// True for the letter font "Symbol" (case-insensitive).
bool IsSymbolFont(std::string_view name);

// One character of the Symbol font's ASCII range as Unicode: letters to Greek
// (a α, b β, c χ, d δ, D Δ, q θ, Q Θ, ...) and the few punctuation characters the Symbol
// encoding replaces (" ∀, $ ∃, ' ∋, * ∗, - −, @ ≅, \ ∴, ^ ⊥, ~ ∼). Others stay as they are.
char32_t SymbolToUnicode(char32_t c);

// A UTF-8 text as the font shows it: translated to Greek for "Symbol", unchanged otherwise.
QString DisplayText(std::string_view utf8, std::string_view fontName);

// Em height in device pixels of a font of `points` on a device of `dpi` dots per inch,
// rounded to whole pixels as the classic font mapper did (8.25 pt at 96 dpi: 11 pixels).
// At least one pixel.
int FontPixelSize(double points, double dpi);

// A QFont for a font of the drawing interface on a device of `dpi` dots per inch: the mapped
// family, the pixel size above, bold, italic, underline; kerning off, so that the width of a
// text is the sum of the widths of its characters as on the original platform.
QFont ToQFont(const platform::draw::Font& font, double dpi);

}  // namespace platform::ui
