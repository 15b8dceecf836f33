// A text cut to its box with "...", on the recording target: its fixed-pitch text makes every
// character 120 twips wide at 8.25 pt, so the widths below are counted by hand.
#include <gtest/gtest.h>

#include <string>

#include "platform/draw/fit_text.h"
#include "platform/draw/recording_target.h"

namespace platform::draw {
namespace {

TEST(FitTextToWidth, KeepsWhatFitsAndEllipsisesTheRest) {
  RecordingTarget t(TargetKind::ScreenPicture, 6000, 4500, 15);
  struct Case {
    const char* text;
    double width;  // twips
    const char* shown;
  };
  const Case cases[] = {
      {"Subject", 7 * 120, "Subject"},             // exactly as wide as the box
      {"Subject", 10 * 120, "Subject"},            // narrower
      {"Subject line", 7 * 120, "Subj..."},        // 4 characters and "...": 7
      {"Subject line", 7 * 120 - 1, "Sub..."},     // one twip less: one character less
      {"Subject", 3 * 120, "..."},                 // only the dots
      {"Subject", 2 * 120, ""},                    // not even the dots
      {"", 0, ""},
      // Two-byte characters are kept or dropped whole: "µµµµµ" is five characters.
      {"\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5\xC2\xB5", 4 * 120, "\xC2\xB5..."},
  };
  for (const Case& c : cases) {
    const std::string shown = FitTextToWidth(t, c.text, c.width);
    EXPECT_EQ(shown, c.shown) << c.text << " in " << c.width;
    EXPECT_LE(t.TextWidth(shown), c.width) << c.text;
  }
}

}  // namespace
}  // namespace platform::draw
