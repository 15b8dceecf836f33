/*
 * Checks the six colours WindowPaletteFor gives for three colour counts against fixed numbers, so
 * a change to either set of colours shows up here.
 */
#include "platform/runtime/window_palette.h"

#include <gtest/gtest.h>

namespace platform::runtime {
namespace {

// red + 256 green + 65536 blue, worked out by hand.
TEST(WindowPalette, LightSetOnManyColoursSaturatedSetOtherwise) {
  struct Case {
    std::int32_t colourCount;
    WindowPalette expected;
  };
  // Values are positional: yellow, white, green, cyan, magenta, blue. The first light yellow is
  // 255 + 256 * 255 + 65536 * 128 = 8454143.
  const Case cases[] = {
      // (255,255,128) (255,255,255) (128,255,128) (128,255,255) (255,192,255) (192,192,255)
      {-1, {8454143, 16777215, 8454016, 16777088, 16761087, 16761024}},
      // (255,255,0) (255,255,255) (0,255,0) (0,255,255) (255,0,255) (128,128,255)
      {256, {65535, 16777215, 65280, 16776960, 16711935, 16744576}},
      {16, {65535, 16777215, 65280, 16776960, 16711935, 16744576}},
  };
  for (const Case& c : cases) {
    const WindowPalette p = WindowPaletteFor(c.colourCount);
    // EXPECT_EQ carries on after a mismatch, so the streamed count is what tells which case
    // failed.
    EXPECT_EQ(p.yellow, c.expected.yellow) << c.colourCount;
    EXPECT_EQ(p.white, c.expected.white) << c.colourCount;
    EXPECT_EQ(p.green, c.expected.green) << c.colourCount;
    EXPECT_EQ(p.cyan, c.expected.cyan) << c.colourCount;
    EXPECT_EQ(p.magenta, c.expected.magenta) << c.colourCount;
    EXPECT_EQ(p.blue, c.expected.blue) << c.colourCount;
  }
}

}  // namespace
}  // namespace platform::runtime
