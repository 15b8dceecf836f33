/*
 * Checks how printed text, tabs, comma zones and blanks move the current column of a line. A table
 * of statements runs against StringPrintLine, and the ended lines, the open line and the column
 * are compared afterwards. A second target overrides the output hooks to show how the work is
 * split: the public calls pick the column to reach, text arrives through Put, and a tab backwards
 * goes through NewLine before AdvanceTo.
 */
#include "platform/runtime/print_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::runtime {
namespace {

// One row of the table. The statements take the base class by reference, so they use the public
// printing calls alone. Columns count from 1, so plain text of five characters such as "ab  x"
// leaves the column at 6.
struct LineCase {
  const char* name;
  std::function<void(PrintLine&)> statements;
  std::vector<std::string> lines;  // ended lines
  std::string open;                // the line still under construction
  int column;                      // its current column
};

TEST(PrintLine, TabZoneAndSpc) {
  // Zones start at columns 1, 15, 29 and 43, and a comma goes to the next start beyond the current
  // column: 14 goes to 15, but 15 goes on to 29. A tab breaks the line when its column is already
  // passed: "abcde" leaves column 6, so Tab(5) ends the line and writes four blanks on the next.
  const LineCase cases[] = {
      {"tab forward fills with blanks",
       [](PrintLine& p) { p.Print("ab"); p.Tab(5); p.Print("x"); }, {}, "ab  x", 6},
      {"tab to the current column writes nothing",
       [](PrintLine& p) { p.Print("abcd"); p.Tab(5); p.Print("x"); }, {}, "abcdx", 6},
      {"tab backwards goes to that column of the next line",
       [](PrintLine& p) { p.Print("abcdef"); p.Tab(3); p.Print("x"); }, {"abcdef"}, "  x", 4},
      {"tab one column back also starts a new line",
       [](PrintLine& p) { p.Print("abcde"); p.Tab(5); }, {"abcde"}, "    ", 5},
      {"tab below 1 counts as 1",
       [](PrintLine& p) { p.Tab(0); p.Print("a"); p.Tab(-3); }, {"a"}, "", 1},
      {"comma from column 1 goes to zone 2",
       [](PrintLine& p) { p.NextZone(); p.Print("x"); }, {}, std::string(14, ' ') + "x", 16},
      {"comma from column 14 goes to column 15",
       [](PrintLine& p) { p.Print(std::string(13, 'a')); p.NextZone(); },
       {}, std::string(13, 'a') + " ", 15},
      {"comma from column 15 goes to zone 3",
       [](PrintLine& p) { p.Tab(15); p.NextZone(); }, {}, std::string(28, ' '), 29},
      {"comma from column 16 goes to zone 3",
       [](PrintLine& p) { p.Tab(16); p.NextZone(); }, {}, std::string(28, ' '), 29},
      {"two commas from column 1 reach zone 3 (column 29), three zone 4 (43)",
       [](PrintLine& p) { p.NextZone(); p.NextZone(); p.NextZone(); },
       {}, std::string(42, ' '), 43},
      {"numbers separated by commas",
       [](PrintLine& p) { p.PrintNumber(1); p.NextZone(); p.PrintNumber(-2.5); },
       {}, " 1 " + std::string(11, ' ') + "-2.5 ", 20},
      {"spc writes blanks; zero or negative writes none",
       [](PrintLine& p) { p.Print("a"); p.Spc(3); p.Spc(0); p.Spc(-2); p.Print("b"); },
       {}, "a   b", 6},
      {"items joined directly stay on the open line",
       [](PrintLine& p) { p.Print("L = "); p.PrintNumber(0.5); p.Print("mm"); },
       {}, "L =  .5 mm", 11},
      {"integers 1, 2, 3 stand two blanks apart",
       [](PrintLine& p) {
         // A number takes a blank or a minus sign in front and a blank behind, so " 1 " and " 2 "
         // meet with two blanks between the digits, while "-3 " follows with one.
         p.PrintNumber(std::int16_t{1}); p.PrintNumber(std::int16_t{2});
         p.PrintNumber(std::int16_t{3}); p.PrintNumber(-3); p.EndLine();
       },
       {" 1  2  3 -3 "}, "", 1},
      {"a multi-byte character is one column",
       [](PrintLine& p) { p.Print("\xC2\xB5m"); p.Tab(5); p.Print("x"); }, {}, "\xC2\xB5m  x", 6},
      {"a carriage return inside a piece restarts the count",
       [](PrintLine& p) { p.Print("abc\rd"); p.Tab(4); p.Print("x"); }, {}, "abc\rd  x", 5},
      {"end line returns to column 1",
       [](PrintLine& p) { p.Print("a"); p.EndLine(); p.EndLine(); p.Tab(3); },
       {"a", ""}, "  ", 3},
  };
  for (const auto& c : cases) {
    // A fresh line for each row, since a column left by the row before would shift its tabs and
    // zones.
    StringPrintLine line;
    c.statements(line);
    EXPECT_EQ(line.lines(), c.lines) << c.name;
    EXPECT_EQ(line.currentLine(), c.open) << c.name;
    // The column needs its own check because the length of the text does not give it: in "abc\rd
    // x" the count restarts after the carriage return, so d, two blanks and x end at column 5.
    EXPECT_EQ(line.Column(), c.column) << c.name;
  }
}

TEST(StringPrintLine, TextJoinsTheLinesWithTheGivenLineEnd) {
  StringPrintLine line;
  line.Print("a");
  line.EndLine();
  line.Print("b");
  line.EndLine();
  line.Print("c");
  // The line still open comes last and gets no line end; without an argument the separator is CR
  // LF.
  EXPECT_EQ(line.Text(), "a\r\nb\r\nc");
  EXPECT_EQ(line.Text("\n"), "a\nb\nc");
}

// A target that places text by coordinates, as a picture does: it moves to a column instead
// of writing blanks, and records what it was asked to do.
class PositioningTarget : public PrintLine {
 public:
  std::vector<std::string> calls;

 protected:
  // The target keeps its own column, so each hook must update it: if Put did not, Tab(3) after
  // "abcdef" would not be seen as a step backwards. Counting bytes is enough here because the test
  // prints ASCII.
  void Put(std::string_view text) override {
    calls.push_back("put " + std::string(text));
    column_ += static_cast<int>(text.size());
  }
  void NewLine() override {
    calls.push_back("newline");
    column_ = 1;
  }
  int CurrentColumn() const override { return column_; }
  void AdvanceTo(int column) override {
    calls.push_back("move " + std::to_string(column));
    column_ = column;
  }

 private:
  int column_ = 1;
};

TEST(PrintLine, ATargetMayPositionInsteadOfWritingBlanks) {
  PositioningTarget target;
  target.Print("abcdef");
  target.Tab(3);       // behind the current column: next line, then column 3
  target.NextZone();   // from 3 to 15
  target.Tab(20);
  target.Spc(2);       // Spc always writes its blanks
  // "abcdef" leaves column 7, so Tab(3) first asks for a new line. The moves carry the column to
  // reach, not the distance. The last entry is "put " followed by the two blanks of Spc, which
  // take the column from 20 to 22.
  const std::vector<std::string> expected = {"put abcdef", "newline", "move 3", "move 15",
                                             "move 20", "put   "};
  EXPECT_EQ(target.calls, expected);
  EXPECT_EQ(target.Column(), 22);
}

}  // namespace
}  // namespace platform::runtime
