// The print-line model shared by text files, reports, the printer and pictures: a line under
// construction with a current column (1-based), written piece by piece.
//
// A print statement maps onto these calls: each item is Print (text) or PrintNumber; ";"
// joins items directly; "," is NextZone; Tab(n) and Spc(n) are the calls of the same name;
// a statement that does not end with a separator ends with EndLine, one that does leaves the
// line open (the caller simply does not call EndLine).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/numbers.h"

namespace platform::runtime {

class PrintLine {
 public:
  // Width of a print zone: zones start at columns 1, 15, 29, 43, ...
  static constexpr int kZoneWidth = 14;

  virtual ~PrintLine() = default;

  // Writes a text piece at the current column (UTF-8; each character is one column).
  void Print(std::string_view text) { Put(text); }

  // Writes a number item: a sign place (blank or "-"), the plain number, one blank.
  template <NumberValue T>
  void PrintNumber(T value) {
    Put(platform::runtime::PrintNumber(value));
  }

  // Moves to `column` (1-based; below 1 counts as 1) with blanks; when the line is already
  // past that column, ends the line and moves to that column of the next line.
  void Tab(int column);

  // The comma separator: moves to the start of the next print zone, always at least one
  // column (from column 1 to 15, from 14 to 15, from 15 to 29).
  void NextZone();

  // Writes `count` blanks (none when count < 1).
  void Spc(int count);

  // Ends the line (CR LF in a file) and returns to column 1.
  void EndLine() { NewLine(); }

  // The column the next character goes to, 1-based.
  int Column() const { return CurrentColumn(); }

 protected:
  // What a target supplies: write text at the current position, end the line, and tell the
  // current column.
  virtual void Put(std::string_view text) = 0;
  virtual void NewLine() = 0;
  virtual int CurrentColumn() const = 0;

  // Moves forward to `column` on the current line (column > CurrentColumn()). Writes blanks;
  // a target that positions text by coordinates may move there directly instead.
  virtual void AdvanceTo(int column);
};

// Counts the columns of UTF-8 text after its last CR or LF, or all of it when it has none;
// `reset` tells whether a CR or LF was found. Targets use it to keep their column.
int ColumnsAfterLastBreak(std::string_view text, bool& reset);

// A print line that collects its lines in memory, for tests and text reports.
class StringPrintLine : public PrintLine {
 public:
  // The ended lines, without line ends.
  const std::vector<std::string>& lines() const { return lines_; }
  // The line under construction (empty after EndLine).
  const std::string& currentLine() const { return current_; }
  // All ended lines, each followed by `lineEnd`, then the open line.
  std::string Text(std::string_view lineEnd = "\r\n") const;

 protected:
  void Put(std::string_view text) override;
  void NewLine() override;
  int CurrentColumn() const override { return column_; }

 private:
  std::vector<std::string> lines_;
  std::string current_;
  int column_ = 1;
};

}  // namespace platform::runtime
