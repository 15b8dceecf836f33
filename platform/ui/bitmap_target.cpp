#include "platform/ui/bitmap_target.h"

#include <QBuffer>
#include <QByteArray>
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
  // Encoded in memory first: the image writer does not check what its device does with the
  // bytes, so the file gets them in one write whose result is checked (unbuffered, so that a
  // full disk shows there and not only when the file is flushed on closing).
  QByteArray encoded;
  {
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    if (!writer.write(Image())) return fail(writer.errorString());
  }
  // Written to a temporary file that replaces the old one only when complete.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail(out.errorString());
  if (out.write(encoded) != encoded.size() || !out.flush()) {
    const QString why = out.errorString();
    out.cancelWriting();
    return fail(why);
  }
  if (!out.commit()) return fail(out.errorString());
  if (error != nullptr) error->clear();
  return true;
}

}  // namespace platform::ui
