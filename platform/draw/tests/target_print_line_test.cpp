// Print statements on a drawing target: columns are the width of "0" in the current font,
// measured from ScaleLeft. The recording target's font is fixed-pitch, 120 twips a character
// and 195 twips a line at 8.25 pt, so a picture must show what a text file holds.
#include "platform/draw/target_print_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/draw/recording_target.h"
#include "platform/runtime/print_line.h"

namespace platform::draw {
namespace {

using platform::runtime::PrintLine;
using platform::runtime::StringPrintLine;

constexpr double kCharTwips = 120, kLineTwips = 195;

struct Step {
  enum Kind { Text, Tab, Zone, Spc, End } kind;
  std::string text = {};
  int n = 0;
};

void RunSteps(const std::vector<Step>& steps, PrintLine& line) {
  for (const Step& s : steps) {
    switch (s.kind) {
      case Step::Text: line.Print(s.text); break;
      case Step::Tab: line.Tab(s.n); break;
      case Step::Zone: line.NextZone(); break;
      case Step::Spc: line.Spc(s.n); break;
      case Step::End: line.EndLine(); break;
    }
  }
}

std::string RightTrimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Lines right-trimmed, trailing empty lines dropped.
std::vector<std::string> Normalised(std::vector<std::string> lines) {
  for (std::string& l : lines) l = RightTrimmed(l);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Rebuilds the page of characters a twip-scaled picture shows, one cell per character.
std::vector<std::string> CharacterPage(const std::vector<TextOp>& texts) {
  std::vector<std::string> page;
  for (const TextOp& op : texts) {
    const double col = std::round(op.x / kCharTwips);
    const double row = std::round(op.y / kLineTwips);
    EXPECT_NEAR(op.x, col * kCharTwips, 1e-9) << "text \"" << op.text << "\" off the grid";
    EXPECT_NEAR(op.y, row * kLineTwips, 1e-9) << "text \"" << op.text << "\" off the grid";
    const auto r = static_cast<std::size_t>(row);
    if (page.size() <= r) page.resize(r + 1);
    std::string& line = page[r];
    const auto c = static_cast<std::size_t>(col);
    if (line.size() < c + op.text.size()) line.resize(c + op.text.size(), ' ');
    line.replace(c, op.text.size(), op.text);
  }
  return Normalised(page);
}

TEST(TargetPrintLine, FixedPitchPictureShowsWhatATextFileHolds) {
  using S = Step;
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"zones", {{S::Text, "Name"}, {S::Zone}, {S::Text, "12.5"}, {S::Zone}, {S::Text, "x"},
                 {S::End}, {S::Zone}, {S::Text, "y"}, {S::End}}},
      {"zone from columns 14 and 15",
       {{S::Text, "1234567890123"}, {S::Zone}, {S::Text, "a"}, {S::End},
        {S::Text, "12345678901234"}, {S::Zone}, {S::Text, "b"}, {S::End}}},
      {"tab forward, same column, past it",
       {{S::Text, "ab"}, {S::Tab, "", 15}, {S::Text, "c"}, {S::Tab, "", 16}, {S::Text, "d"},
        {S::Tab, "", 10}, {S::Text, "e"}, {S::Tab, "", 0}, {S::Text, "f"}}},
      {"spc and tabs", {{S::Spc, "", 3}, {S::Text, "a"}, {S::Spc, "", 0}, {S::Text, "b"},
                        {S::Tab, "", 30}, {S::Text, "c"}, {S::Zone}, {S::Text, "d"}}},
      {"line break inside a text",
       {{S::Text, "abc\ndefg"}, {S::Tab, "", 6}, {S::Text, "h"}, {S::End}, {S::End},
        {S::Tab, "", 4}, {S::Text, "i"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringPrintLine file;
    RunSteps(c.steps, file);
    // The file's lines as a reader sees them: a line break written inside a text also
    // starts a new line.
    std::vector<std::string> expected(1);
    for (char ch : file.Text("\n")) {
      if (ch == '\n') {
        expected.emplace_back();
      } else {
        expected.back() += ch;
      }
    }

    RecordingTarget picture(TargetKind::ScreenPicture, 6000, 4500, 15);
    TargetPrintLine onPicture(picture);
    RunSteps(c.steps, onPicture);

    EXPECT_EQ(CharacterPage(picture.texts()), Normalised(expected));
    EXPECT_EQ(onPicture.Column(), file.Column());
    EXPECT_DOUBLE_EQ(picture.CurrentY(), kLineTwips * static_cast<double>(expected.size() - 1));
  }
}

// Print "ab"; Tab(15); "c"; Tab(3); "d" on different targets and scales. Worked by hand:
// a column is 120 twips at 8.25 pt (240 at 16.5 pt), a line 195 (390) twips.
TEST(TargetPrintLine, TabPositionsFollowTheScaleAndTheFont) {
  struct Case {
    const char* name;
    TargetKind kind;
    double x1, y1, x2, y2;  // Scale(...), on 6000 x 4500 twips
    double fontSize;
    double column, x15, x3, secondLineY;
  };
  const Case cases[] = {
      // twips: Tab(15) at 14 * 120, the second line 195 further down
      {"picture, twips", TargetKind::ScreenPicture, 0, 0, 6000, 4500, 8.25, 120, 1680, 240,
       195},
      {"printer page, twips", TargetKind::PrinterPage, 0, 0, 6000, 4500, 8.25, 120, 1680, 240,
       195},
      {"bigger font", TargetKind::ScreenPicture, 0, 0, 6000, 4500, 16.5, 240, 3360, 480, 390},
      // 15 twips a unit across, 150 down, y up, left edge at 5: column 8, line 1.3
      {"y up with offset", TargetKind::ScreenPicture, 5, 30, 405, 0, 8.25, 8, 117, 21, 28.7},
      // x grows leftwards from 400: columns go to smaller x
      {"x leftwards", TargetKind::Bitmap, 400, 0, 0, 30, 8.25, 8, 288, 384, 1.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingTarget t(c.kind, 6000, 4500, 15);
    t.Scale(c.x1, c.y1, c.x2, c.y2);
    t.SetFontSize(c.fontSize);
    t.MoveTo(c.x1, c.y1);
    TargetPrintLine line(t);
    EXPECT_NEAR(line.ColumnWidth(), c.column, 1e-9);
    line.Print("ab");
    EXPECT_EQ(line.Column(), 3);
    line.Tab(15);
    EXPECT_EQ(line.Column(), 15);
    line.Print("c");
    line.Tab(3);
    line.Print("d");
    EXPECT_EQ(line.Column(), 4);

    const std::vector<TextOp> texts = t.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NEAR(texts[0].x, c.x1, 1e-9);
    EXPECT_NEAR(texts[1].x, c.x15, 1e-9);
    EXPECT_NEAR(texts[1].y, c.y1, 1e-9);
    EXPECT_NEAR(texts[2].x, c.x3, 1e-9);
    EXPECT_NEAR(texts[2].y, c.secondLineY, 1e-9);
  }
}

TEST(TargetPrintLine, ColumnComesFromWhereverTheCurrentPointIs) {
  RecordingTarget t(TargetKind::ScreenPicture, 6000, 4500, 15);
  TargetPrintLine line(t);
  struct Case {
    double currentX;
    int column;
  };
  // 120 twips a column: 0..119 is column 1, 120 column 2, 1000 lies within column 9.
  const Case cases[] = {{0, 1}, {119, 1}, {120, 2}, {1000, 9}, {-50, 1}};
  for (const Case& c : cases) {
    t.SetCurrentX(c.currentX);
    EXPECT_EQ(line.Column(), c.column) << "at x = " << c.currentX;
  }

  // Within column 9: Tab(9) stays, Tab(10) moves on, Tab(8) starts a new line.
  t.MoveTo(1000, 0);
  line.Tab(9);
  EXPECT_DOUBLE_EQ(t.CurrentX(), 1000);
  line.Tab(10);
  EXPECT_DOUBLE_EQ(t.CurrentX(), 1080);
  EXPECT_DOUBLE_EQ(t.CurrentY(), 0);
  line.Tab(8);
  EXPECT_DOUBLE_EQ(t.CurrentX(), 840);
  EXPECT_DOUBLE_EQ(t.CurrentY(), 195);
  // Moving to a column draws nothing.
  EXPECT_TRUE(t.texts().empty());
}

TEST(TargetPrintLine, ColumnsUseTheFontInForceAtEachItem) {
  RecordingTarget t(TargetKind::ScreenPicture, 6000, 4500, 15);
  TargetPrintLine line(t);
  line.Print("ab");  // 240 twips at 8.25 pt
  t.SetFontSize(16.5);  // columns now 240 twips: x = 240 is column 2
  EXPECT_EQ(line.Column(), 2);
  line.Tab(4);
  EXPECT_DOUBLE_EQ(t.CurrentX(), 720);
}

}  // namespace
}  // namespace platform::draw
