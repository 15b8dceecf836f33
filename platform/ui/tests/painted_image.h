// What the drawing tests compare pictures with: a target that draws every primitive through one
// painter kept open for a whole document, as the printer page does (no pixel written straight
// into the image, each coordinate mapped by the scale's division), and the difference of two
// images.
#pragma once

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/qt_draw_target.h"

namespace platform::ui::testing {

// A width x height image at 96 dpi, white until drawn on.
class DocumentImageTarget : public QtDrawTarget {
 public:
  DocumentImageTarget(int width, int height)
      : QtDrawTarget(15.0, 15.0), image_(width, height, QImage::Format_RGB32) {
    image_.setDotsPerMeterX(3780);
    image_.setDotsPerMeterY(3780);
    image_.fill(Qt::white);
    SetSurfacePixels(width, height);
  }
  platform::draw::TargetKind Kind() const override {
    return platform::draw::TargetKind::Bitmap;
  }
  // Ends the document: the next drawing starts a new painter, whose pen and brush are new.
  void EndDocument() { painter_.reset(); }
  const QImage& Image() {
    painter_.reset();
    return image_;
  }

 protected:
  QPainter* OpenPainter() override {
    if (!painter_) {
      painter_.emplace(&image_);
      painter_->setRenderHint(QPainter::Antialiasing, false);
    }
    return &*painter_;
  }
  void ClosePainter(const QRect&) override {}
  QPaintDevice* MetricsDevice() override { return &image_; }
  void RenderClear(platform::draw::Color back) override {
    painter_.reset();
    image_.fill(ToQColor(back));
  }
  std::int64_t ReadPixel(int, int) override { return -1; }

 private:
  QImage image_;
  std::optional<QPainter> painter_;
};

// How many pixels differ between two images (alpha aside), and the first of them; "" when
// none.
inline std::string ImageDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "the sizes differ";
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  int differing = 0;
  std::string first;
  for (int row = 0; row < x.height(); ++row) {
    for (int col = 0; col < x.width(); ++col) {
      if (x.pixel(col, row) != y.pixel(col, row) && differing++ == 0) {
        first = ", first at (" + std::to_string(col) + ", " + std::to_string(row) + "): " +
                std::to_string(x.pixel(col, row) & 0xFFFFFF) + " against " +
                std::to_string(y.pixel(col, row) & 0xFFFFFF);
      }
    }
  }
  return differing == 0 ? std::string() : std::to_string(differing) + " pixels differ" + first;
}

}  // namespace platform::ui::testing
