// A hidden picture whose image is saved as a bitmap file (the export picture `Printer2`): a
// QImage of a given size at the screen's 15 twips per pixel. Drawing, read-back and the
// scale behave as on a screen picture.
#pragma once

#include <string>

#include "platform/ui/qt_draw_target.h"

namespace platform::ui {

class BitmapTarget : public ImageDrawTarget {
 public:
  // A picture of width x height pixels, cleared to the BackColor (white).
  BitmapTarget(int widthPixels, int heightPixels);

  platform::draw::TargetKind Kind() const override { return platform::draw::TargetKind::Bitmap; }

  // New size; the content stays where it fits and the rest is cleared to the BackColor.
  void SetSizePixels(int widthPixels, int heightPixels);
  // The picture's Width and Height in twips (rounded to whole pixels of 15 twips).
  void SetSizeTwips(double widthTwips, double heightTwips);

  // Writes the image as a Windows bitmap (.bmp). On failure returns false and, when `error`
  // is given, puts a message naming the file there; the image is kept either way, and so is
  // an existing file of that name (the new file replaces it only once fully written).
  bool Save(const std::string& path, std::string* error = nullptr) const;
};

// Pixels for a length in twips at 15 twips per pixel (rounded; negative lengths give 0).
int TwipsToScreenPixels(double twips);

}  // namespace platform::ui
