/*
 * Turns the font names and point sizes a drawing asks for into Qt fonts, and its text into what
 * those fonts should show. ToQFont takes its family from MappedFontFamily and its height from
 * FontPixelSize. It does not touch the text, so a caller drawing in "Symbol" must also pass the
 * text through DisplayText with the same font name, or Latin letters appear. Nothing here keeps
 * state between calls.
 */
#include "platform/paint/fonts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace platform::ui {

namespace {

// Folds only ASCII A to Z, independent of the locale; bytes of multi-byte UTF-8 characters must
// match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

constexpr const char* kSans = "Liberation Sans";
constexpr const char* kMono = "Liberation Mono";
constexpr const char* kSerif = "Liberation Serif";

// Whole names are compared, so "Courier" cannot capture "Courier New" and the order of rows is
// free.
constexpr std::array<std::pair<std::string_view, const char*>, 13> kFamilies{{
    {"Arial", kSans},
    {"Microsoft Sans Serif", kSans},
    {"MS Sans Serif", kSans},
    {"Helvetica", kSans},
    {"System", kSans},
    {"Tahoma", kSans},
    {"Verdana", kSans},
    {"Courier", kMono},
    {"Courier New", kMono},
    {"Lucida Console", kMono},
    {"Times New Roman", kSerif},
    {"Times", kSerif},
    {"MS Serif", kSerif},
}};

// Symbol font encoding, ASCII range: the upper-case letters A..Z and lower-case a..z.
constexpr std::array<char32_t, 26> kSymbolUpper{
    U'Α', U'Β', U'Χ', U'Δ', U'Ε', U'Φ', U'Γ', U'Η', U'Ι', U'ϑ', U'Κ', U'Λ', U'Μ',
    U'Ν', U'Ο', U'Π', U'Θ', U'Ρ', U'Σ', U'Τ', U'Υ', U'ς', U'Ω', U'Ξ', U'Ψ', U'Ζ'};
// Indexed by distance from 'a': 'q' is 16, which gives theta.
constexpr std::array<char32_t, 26> kSymbolLower{
    U'α', U'β', U'χ', U'δ', U'ε', U'φ', U'γ', U'η', U'ι', U'ϕ', U'κ', U'λ', U'μ',
    U'ν', U'ο', U'π', U'θ', U'ρ', U'σ', U'τ', U'υ', U'ϖ', U'ω', U'ξ', U'ψ', U'ζ'};

}  // namespace

QString MappedFontFamily(std::string_view name) {
  const std::string_view trimmed = Trimmed(name);
  // Tested before the table, which has no row for "Symbol"; without this the name would be passed
  // on unchanged.
  if (IsSymbolFont(trimmed)) return QString::fromLatin1(kSans);
  for (const auto& [original, family] : kFamilies) {
    if (EqualsIgnoringCase(trimmed, original)) return QString::fromLatin1(family);
  }
  if (trimmed.empty()) return QString::fromLatin1(kSans);
  return QString::fromUtf8(trimmed.data(), static_cast<qsizetype>(trimmed.size()));
}

bool IsSymbolFont(std::string_view name) { return EqualsIgnoringCase(Trimmed(name), "Symbol"); }

char32_t SymbolToUnicode(char32_t c) {
  if (c >= U'A' && c <= U'Z') return kSymbolUpper[c - U'A'];
  if (c >= U'a' && c <= U'z') return kSymbolLower[c - U'a'];
  switch (c) {
    case U'"':
      return U'∀';
    case U'$':
      return U'∃';
    case U'\'':
      return U'∋';
    case U'*':
      return U'∗';
    case U'-':
      return U'−';
    case U'@':
      return U'≅';
    case U'\\':
      return U'∴';
    case U'^':
      return U'⊥';
    case U'~':
      return U'∼';
    default:
      return c;
  }
}

QString DisplayText(std::string_view utf8, std::string_view fontName) {
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  if (!IsSymbolFont(fontName)) return text;
  QString greek;
  greek.reserve(text.size());
  // Whole code points, so a character outside the 16-bit range is not split into surrogates.
  for (char32_t c : text.toUcs4()) {
    const char32_t mapped = SymbolToUnicode(c);
    greek += QString::fromUcs4(&mapped, 1);
  }
  return greek;
}

int FontPixelSize(double points, double dpi) {
  // NaN must be caught here, since it would pass through the clamp and make the cast to int
  // undefined.
  if (!std::isfinite(points) || !std::isfinite(dpi) || points <= 0 || dpi <= 0) return 1;
  const double pixels = std::round(points * dpi / 72.0);
  // 10 pt at 96 dpi is 13.33, so 13; 0.3 pt rounds to 0 and is raised to 1.
  return static_cast<int>(std::clamp(pixels, 1.0, 100000.0));
}

QFont ToQFont(const platform::draw::Font& font, double dpi) {
  QFont q(MappedFontFamily(font.name));
  q.setPixelSize(FontPixelSize(font.size, dpi));
  q.setBold(font.bold);
  q.setItalic(font.italic);
  q.setUnderline(font.underline);
  q.setKerning(false);
  return q;
}

}  // namespace platform::ui
