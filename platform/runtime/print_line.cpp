/*
 * Keeps the column arithmetic of a print line apart from its target. Tab, NextZone and Spc work
 * out blanks from CurrentColumn and write them through the virtual Put and NewLine, which
 * StringPrintLine implements in memory.
 */
#include "platform/runtime/print_line.h"

#include <string>

namespace platform::runtime {

void PrintLine::Tab(int column) {
  if (column < 1) column = 1;
  // From column 20, Tab(5) ends the line, then AdvanceTo writes 5 - 1 = 4 blanks.
  if (CurrentColumn() > column) {
    NewLine();
  }
  if (column > CurrentColumn()) AdvanceTo(column);
}

void PrintLine::NextZone() {
  // Zones count from 0: column 14 gives 13 / 14 = 0 and moves to 15, column 15 gives 1 and moves
  // to 29.
  const int zone = (CurrentColumn() - 1) / kZoneWidth;
  AdvanceTo((zone + 1) * kZoneWidth + 1);
}

void PrintLine::Spc(int count) {
  if (count > 0) Put(std::string(static_cast<std::size_t>(count), ' '));
}

void PrintLine::AdvanceTo(int column) {
  const int blanks = column - CurrentColumn();
  if (blanks > 0) Put(std::string(static_cast<std::size_t>(blanks), ' '));
}

int ColumnsAfterLastBreak(std::string_view text, bool& reset) {
  const std::size_t lastBreak = text.find_last_of("\r\n");
  reset = lastBreak != std::string_view::npos;
  if (reset) text.remove_prefix(lastBreak + 1);
  int columns = 0;
  for (const char c : text) {
    // One column per character: count every byte but the continuation bytes of UTF-8.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

std::string StringPrintLine::Text(std::string_view lineEnd) const {
  std::string text;
  for (const auto& line : lines_) {
    text += line;
    text += lineEnd;
  }
  return text + current_;
}

void StringPrintLine::Put(std::string_view text) {
  current_ += text;
  bool reset = false;
  const int columns = ColumnsAfterLastBreak(text, reset);
  // At column 7, "ab\ncd" leaves column 1 + 2 = 3; the break itself stays inside current_.
  column_ = (reset ? 1 : column_) + columns;
}

void StringPrintLine::NewLine() {
  lines_.push_back(std::move(current_));
  current_.clear();
  column_ = 1;
}

}  // namespace platform::runtime
