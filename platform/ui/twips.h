// Twips, the unit of every design value of the windows: 1/1440 inch, so 15 twips per pixel at
// Qt's logical 96 dpi (logical pixels stay 96 dpi whatever the screen's scaling).
#pragma once

namespace platform::ui {

inline constexpr int kTwipsPerPixel = 15;

// Twips to logical pixels: the nearest whole pixel, a half pixel (7.5, 22.5, ... twips) going
// away from zero. Each of Left, Top, Width and Height is rounded on its own.
int TwipsToPixels(double twips);

// Logical pixels to twips (exact).
constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// Size of the primary screen in twips (its full geometry, task bar included), 0 without a
// screen.
int ScreenWidthTwips();
int ScreenHeightTwips();

}  // namespace platform::ui
