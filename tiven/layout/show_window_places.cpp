#include "tiven/layout/show_window_places.h"

namespace tiven::layout {

namespace {
// The band's columns: their left edges and width; the rows of captions and pictures.
constexpr double kColumnLeft[] = {0, 4440};
constexpr double kColumnWidth = 4335;
constexpr double kCaptionTop[] = {0, 210};
constexpr double kRowTop = 420;
constexpr double kLineHeight = 225;
}  // namespace

ControlGeometry ControlOutputCaptionPlace(int index, double fx, double fy) {
  return {kColumnLeft[index / 2] * fx, kCaptionTop[index % 2] * fy, kColumnWidth * fx,
          kLineHeight * fy};
}

ControlGeometry ControlOutputRowPlace(int column, double fx, double fy) {
  return {kColumnLeft[column] * fx, kRowTop * fy, kColumnWidth * fx, kLineHeight * fy};
}

}  // namespace tiven::layout
