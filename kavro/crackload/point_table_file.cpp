#include "kavro/crackload/point_table_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace kavro::crackload {

namespace rt = platform::runtime;

namespace {

// Points of the older layout, which has no count.
constexpr int kOlderLayoutPoints = 21;

// The first `count` characters of UTF-8 text (not bytes).
std::string FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; end < text.size() && taken < count; ++taken) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return std::string(text.substr(0, end));
}


// Whether rows 1 to count of x keep 0 <= x1 <= ... <= xn: each x not below the one before it,
// row 1 compared with the point below it, 0. A table of one point at x = 0 (what Delete leaves
// of the start-up table) keeps it, and so does a table of no points.
bool KeepsTheRule(const std::array<double, kTableSize>& x, int count) {
  double previous = 0.0;  // the point below row 1
  for (int i = 1; i <= count; ++i) {
    if (!(x[i] >= previous)) return false;  // also refuses NaN
    previous = x[i];
  }
  return true;
}

// Whether a name must be written in quotes to be read back whole: an unquoted text item ends at
// a comma or a line break (a lone CR too), loses its leading and trailing blanks, and one that
// begins with a double quote is taken as a quoted one. Any other name is written as it stands,
// so that an ordinary file keeps the plain layout byte for byte.
bool NameNeedsQuotes(std::string_view name) {
  if (name.empty()) return false;
  if (name.find_first_of(",\r\n") != std::string_view::npos) return true;
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  return name.front() == '"' || blank(name.front()) || blank(name.back());
}

void Warn(rt::Prompter& prompter, const std::string& text, const std::string& title) {
  prompter.Beep();
  prompter.Message(text, title, rt::Icon::Exclamation);
}

}  // namespace

bool ReadPointTable(const std::filesystem::path& path, PointTable& table, rt::Prompter& prompter,
                    const std::string& title) {
  // The file is read into a scratch table; the buffer takes what was read only at the end.
  std::array<double, kTableSize> x{};
  std::array<double, kTableSize> s{};
  std::string name;
  bool nameRead = false;
  int rowsRead = 0;
  bool complete = false;
  try {
    rt::TextFileReader in(path);
    const std::string first = in.InputText();
    int count = kOlderLayoutPoints;
    if (first.compare(0, 3, "NEW") == 0) {
      name = in.InputText();
      nameRead = true;
      count = in.InputInt16();
    } else {
      name = FirstCharacters(first, 3);
      nameRead = true;
    }
    if (count > kMaxPoints) {
      prompter.BeepAlways();
      count = kMaxPoints;
    }
    if (count < 0) throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange);
    for (int i = 1; i <= count; ++i) {
      const double xi = in.InputNumber();
      const double si = in.InputNumber();
      // Row 1 is compared with the point below it, 0: a negative first x fails.
      if (!std::isfinite(xi) || !std::isfinite(si) || xi < x[i - 1]) {
        throw rt::RuntimeError(rt::RuntimeError::kTypeMismatch);
      }
      x[i] = xi;
      s[i] = si;
      rowsRead = i;
    }
    complete = KeepsTheRule(x, rowsRead);
  } catch (const rt::RuntimeError&) {
    complete = false;
  }

  // The rows read before a failure stay (each of them passed the order test).
  if (nameRead) table.editorName = name;
  table.editorCount = static_cast<std::int16_t>(rowsRead);
  for (int i = 1; i <= rowsRead; ++i) {
    table.editorX[i] = x[i];
    table.editorS[i] = s[i];
  }
  if (!complete) Warn(prompter, kDataCorruptedMessage, title);
  return complete;
}

bool WritePointTable(const std::filesystem::path& path, PointTableType type, PointTable& table,
                     rt::Prompter& prompter, const std::string& title) {
  // Step 1: the stored set of the chosen kind becomes the buffer.
  const auto copySet = [&table](const std::array<double, kTableSize>& x,
                                const std::array<double, kTableSize>& s, std::int16_t count,
                                const std::string& name) {
    if (count < 0 || count > kMaxPoints) return false;
    table.editorCount = count;
    std::copy(x.begin() + 1, x.begin() + 1 + count, table.editorX.begin() + 1);
    std::copy(s.begin() + 1, s.begin() + 1 + count, table.editorS.begin() + 1);
    table.editorName = name;
    return true;
  };
  bool copied = true;
  if (type == PointTableType::kResidual) {
    copied = copySet(table.residualX, table.residualS, table.residualCount, table.residualName);
  } else if (type == PointTableType::kNonLinear) {
    copied = copySet(table.crackLoadingX, table.crackLoadingS, table.crackLoadingCount,
                     table.crackLoadingName);
  }

  // The table as it will stand in the file must keep the rule the reader holds it to (the
  // rounding of the masks keeps the order of the x values, so this refuses only what was out
  // of order or not finite already).
  const int count = table.editorCount;
  bool valid = copied && count >= 0 && count <= kMaxPoints;
  std::array<std::string, kTableSize> lines;
  std::array<double, kTableSize> written{};
  for (int i = 1; valid && i <= count; ++i) {
    if (!std::isfinite(table.editorX[i]) || !std::isfinite(table.editorS[i])) {
      valid = false;
      break;
    }
    const std::string x = rt::Format(table.editorX[i], kXMask);
    lines[i] = x + "  " + rt::Format(table.editorS[i], kSMask);
    written[i] = rt::Val(x);
  }
  if (!valid || !KeepsTheRule(written, count)) {
    Warn(prompter, kDataCorruptedMessage, title);
    return false;
  }

  try {
    rt::TextFileWriter out(path);
    const std::string& name = table.editorName;
    out.Print("NEW\r" + (NameNeedsQuotes(name) ? rt::QuotedText(name) : name) + "\r");
    out.PrintNumber(static_cast<std::int16_t>(count));
    out.EndLine();
    for (int i = 1; i <= count; ++i) {
      out.Print(lines[i]);
      out.EndLine();
    }
    out.Close();
  } catch (const rt::RuntimeError& error) {
    Warn(prompter, error.message(), title);
    return false;
  }

  if (type == PointTableType::kNonLinear) {
    std::int16_t& unsaved = table.kTableFlag == 1 ? table.kTableUnsaved : table.loadUnsaved;
    if (unsaved == 1) unsaved = 0;
  } else if (type == PointTableType::kResidual) {
    table.residUnsaved = 0;
  }
  return true;
}

}  // namespace kavro::crackload
