#include "platform/ui/bitmap_target.h"

#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace platform::ui {

int TwipsToScreenPixels(double twips) {
  if (!std::isfinite(twips) || twips <= 0) return 0;
  // A bitmap larger than this is refused by QImage anyway; keep the conversion in range.
  return static_cast<int>(std::lround(std::min(twips / 15.0, 65535.0)));
}

BitmapTarget::BitmapTarget(int widthPixels, int heightPixels)
    : ImageDrawTarget(widthPixels, heightPixels) {}

void BitmapTarget::SetSizePixels(int widthPixels, int heightPixels) {
  ResizeImage(widthPixels, heightPixels);
}

void BitmapTarget::SetSizeTwips(double widthTwips, double heightTwips) {
  ResizeImage(TwipsToScreenPixels(widthTwips), TwipsToScreenPixels(heightTwips));
}

bool BitmapTarget::Save(const std::string& path, std::string* error) const {
  const QString file = QString::fromStdString(path);
  const auto fail = [&](const QString& why) {
    if (error != nullptr) {
      *error = QStringLiteral("Cannot save the picture to \"%1\": %2").arg(file, why).toStdString();
    }
    return false;
  };
  if (path.empty()) return fail(QStringLiteral("no file name"));
  if (Image().isNull()) return fail(QStringLiteral("the picture is empty"));
  // Written to a temporary file that replaces the old one only when complete.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) return fail(out.errorString());
  QImageWriter writer(&out, "BMP");
  if (!writer.write(Image())) {
    out.cancelWriting();
    return fail(writer.errorString());
  }
  if (!out.commit()) return fail(out.errorString());
  if (error != nullptr) error->clear();
  return true;
}

}  // namespace platform::ui
