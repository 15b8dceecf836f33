// A one-pixel solid line written straight into a 32-bit image, lighting the same pixels as the
// raster painter lights for an aliased pen one pixel wide with square caps between the same two
// pixels. A long drawing of short segments (a hysteresis path of tens of thousands of them)
// spends most of its time setting up the painter's general line machinery for a few pixels each;
// this writes them directly.
//
// The pixels: a line is walked along its major axis (x when |dx| >= |dy|, else y), from its
// lower end, one pixel per step; the minor coordinate is sampled at the centre of each step by a
// 16.16 fixed-point increment (dminor << 16) / dmajor truncated toward zero, the walk starting
// half a step before the first pixel (the square cap) and rounding the first sample up by half a
// 26.6 unit on a rising line. Both end pixels are lit. platform/ui/tests/pixel_line_test.cpp
// checks every direction up to 60 pixels and random long lines against the painter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace platform::ui {

// (num << 16) / den in 64 bits, truncated toward zero.
inline int FixedDiv16(int num, int den) {
  return static_cast<int>((static_cast<std::int64_t>(num) * 65536) / den);
}

// Lights the pixels from (ax, ay) to (bx, by), both inside the image, in `pixel`. `bits` is the
// first pixel of the image and `stride` the pixels of one scan line. The two ends differ (a
// single pixel is a dot, drawn elsewhere).
inline void PlotSolidLine(std::uint32_t* bits, std::ptrdiff_t stride, int ax, int ay, int bx,
                          int by, std::uint32_t pixel) {
  // 26.6 fixed point, as the painter holds device coordinates.
  int x1 = ax * 64, y1 = ay * 64, x2 = bx * 64, y2 = by * 64;
  const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
  const int dy = y2 > y1 ? y2 - y1 : y1 - y2;
  if (dx < dy) {
    // Steep: one pixel a row, from the upper end down.
    if (y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int xinc = FixedDiv16(x2 - x1, y2 - y1);
    int x = x1 * 1024;  // 16.16
    y1 -= 32;           // the square caps reach half a pixel beyond both ends
    y2 += 32;
    x -= xinc >> 1;
    int y = (y1 + 32) >> 6;
    const int end = (y2 + 32) >> 6;
    const int round = xinc > 0 ? 32 : 0;
    x += ((y * 64) + round - y1) * xinc >> 6;
    std::uint32_t* row = bits + static_cast<std::ptrdiff_t>(y) * stride;
    do {
      row[x >> 16] = pixel;
      x += xinc;
      row += stride;
    } while (++y < end);
  } else {
    // Flat: one pixel a column, from the left end rightwards.
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int yinc = FixedDiv16(y2 - y1, x2 - x1);
    int y = y1 * 1024;
    x1 -= 32;
    x2 += 32;
    y -= yinc >> 1;
    int x = (x1 + 32) >> 6;
    const int end = (x2 + 32) >> 6;
    const int round = yinc > 0 ? 32 : 0;
    y += ((x * 64) + round - x1) * yinc >> 6;
    do {
      bits[static_cast<std::ptrdiff_t>(y >> 16) * stride + x] = pixel;
      y += yinc;
    } while (++x < end);
  }
}

}  // namespace platform::ui
