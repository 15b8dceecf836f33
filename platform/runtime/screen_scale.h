// The size of a main window on the screen and the three scale factors that fit the design
// layout (a main window of 12000 x 9000 twips) to it. Both programs size and scale their main
// window by these rules.
#pragma once

namespace platform::runtime {

inline constexpr double kDesignWidth = 12000;  // twips
inline constexpr double kDesignHeight = 9000;
// The inner size of the main window at its design size (client area below the menu bar).
inline constexpr double kDesignScaleWidth = 11880;
inline constexpr double kDesignScaleHeight = 8370;

struct WindowSize {
  float width = 0;  // twips
  float height = 0;
};

// The outer size of the main window on a screen of `screenWidth` x `screenHeight` twips: 0.96 of
// the screen at 4:3 (from the height on a wide screen, from the width on a narrow one, both on
// an exact 4:3 screen); on a screen more than 1.5 (1.3) design heights high, the screen height
// / 1.2 (/ 1.1) at 4:3. Ratios and the height ratio are compared in single precision.
WindowSize MainWindowSize(float screenWidth, float screenHeight);

// Where the main window stands: Top 0.003 and Left 0.015 of the screen width.
struct WindowPlace {
  float left = 0;
  float top = 0;
};
WindowPlace MainWindowPlace(float screenWidth);

struct ScaleFactors {
  float x = 1;     // width / 12000
  float y = 1;     // height / 9000
  float font = 1;  // x, then 1.25 when x > 1.4, else 0.9 x when x > 1
};

ScaleFactors ComputeScaleFactors(float width, float height);

// The control-scaling routines run only when neither factor is exactly 1.
inline bool ScalesControls(const ScaleFactors& f) { return f.x != 1.0f && f.y != 1.0f; }

}  // namespace platform::runtime
