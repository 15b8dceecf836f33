#include "platform/paint/picture_file.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/paint/qt_draw_target.h"

namespace platform::ui {

namespace {

constexpr double kTwipsPerPixel = 15.0;  // 96 dpi
constexpr int kDpi = 96;

// The hidden picture a PNG is drawn on: an image target of the screen's resolution.
class PngTarget final : public ImageDrawTarget {
 public:
  PngTarget(int width, int height) : ImageDrawTarget(width, height) {}
  platform::draw::TargetKind Kind() const override { return platform::draw::TargetKind::Bitmap; }
};

// A vector picture: every primitive goes to one painter on `device` (an SVG generator or a PDF
// writer), open until Finish. Nothing can be read back; fonts are measured on a 96-dpi image,
// as on the image targets, so that a text lies where it lies on the bitmap.
class VectorTarget final : public QtDrawTarget {
 public:
  VectorTarget(QPaintDevice& device, int width, int height)
      : QtDrawTarget(kTwipsPerPixel, kTwipsPerPixel), device_(device),
        metrics_(1, 1, QImage::Format_RGB32) {
    metrics_.setDotsPerMeterX(static_cast<int>(kDpi / 0.0254 + 0.5));
    metrics_.setDotsPerMeterY(static_cast<int>(kDpi / 0.0254 + 0.5));
    SetSurfacePixels(width, height);
  }
  platform::draw::TargetKind Kind() const override { return platform::draw::TargetKind::Bitmap; }
  // Ends the painting: the device's document is complete. False when it could not be begun.
  bool Finish() {
    if (painter_.isActive()) return painter_.end();
    return !failed_;
  }

 protected:
  QPainter* OpenPainter() override {
    if (painter_.isActive()) return &painter_;
    if (failed_) return nullptr;
    if (!painter_.begin(&device_)) {
      failed_ = true;
      return nullptr;
    }
    painter_.setRenderHint(QPainter::Antialiasing, false);
    return &painter_;
  }
  void ClosePainter(const QRect& touched) override { (void)touched; }
  QPaintDevice* MetricsDevice() override { return &metrics_; }
  void RenderClear(platform::draw::Color back) override {
    QPainter* painter = OpenPainter();
    if (painter == nullptr) return;
    painter->fillRect(QRect(0, 0, SurfaceWidthPixels(), SurfaceHeightPixels()), ToQColor(back));
  }
  std::int64_t ReadPixel(int px, int py) override {
    (void)px;
    (void)py;
    return -1;
  }

 private:
  QPaintDevice& device_;
  QImage metrics_;
  QPainter painter_;
  bool failed_ = false;
};

// The bytes written to `path` through a temporary file that replaces it only when whole.
// A full disk (or a file larger than the process may write) is said as the text files say it,
// "Disk full": Qt's own text for it is often "Unknown error".
bool WriteWhole(const QString& path, const QByteArray& bytes, QString& why) {
  QSaveFile out(path);
  const auto failed = [&] {
    const int error = errno;
    why = error == ENOSPC || error == EFBIG ? QStringLiteral("Disk full") : out.errorString();
  };
  errno = 0;
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    failed();
    return false;
  }
  errno = 0;
  if (out.write(bytes) != bytes.size() || !out.flush()) {
    failed();
    out.cancelWriting();
    return false;
  }
  errno = 0;
  if (!out.commit()) {
    failed();
    return false;
  }
  return true;
}

// A program without windows (the batch commands) has no application object, which fonts and
// painting need: one on the offscreen platform, so that no display is needed, made once and
// kept for the life of the process (never destroyed: it would outlive main's statics).
void EnsureApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 3;
  static char name[] = "picture";
  static char option[] = "-platform";
  static char platform[] = "offscreen";
  static char* argv[] = {name, option, platform, nullptr};
  // Nobody reads Qt's notes there (such as a missing runtime folder of the offscreen
  // platform); its errors still go to standard error.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
      std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
  });
  new QGuiApplication(argc, argv);
}

}  // namespace

const char* const kPictureFilter =
    "PNG picture (*.png)|*.png|SVG drawing (*.svg)|*.svg|PDF document (*.pdf)|*.pdf";

std::optional<PictureFormat> PictureFormatOfPath(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) {
    return std::nullopt;
  }
  std::string ext(path.substr(dot + 1));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == "png") return PictureFormat::kPng;
  if (ext == "svg") return PictureFormat::kSvg;
  if (ext == "pdf") return PictureFormat::kPdf;
  return std::nullopt;
}

bool SavePicture(const std::string& path, int widthPixels, int heightPixels,
                 const std::function<void(platform::draw::DrawTarget&)>& draw,
                 std::string* error) {
  const QString file = QString::fromStdString(path);
  const auto fail = [&](const QString& why) {
    if (error != nullptr) {
      *error = QStringLiteral("Cannot save the picture to \"%1\": %2").arg(file, why).toStdString();
    }
    return false;
  };
  const std::optional<PictureFormat> format = PictureFormatOfPath(path);
  if (!format) return fail(QStringLiteral("the name ends in none of .png, .svg, .pdf"));
  EnsureApplication();
  const int width = std::max(1, widthPixels);
  const int height = std::max(1, heightPixels);
  const auto drawOn = [&](platform::draw::DrawTarget& target) {
    target.SetBackColor(platform::draw::kWhite);
    target.Cls();
    draw(target);
  };

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  switch (*format) {
    case PictureFormat::kPng: {
      PngTarget target(width, height);
      drawOn(target);
      QImageWriter writer(&buffer, "PNG");
      if (!writer.write(target.Image())) return fail(writer.errorString());
      break;
    }
    case PictureFormat::kSvg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      svg.setSize(QSize(width, height));
      svg.setViewBox(QRect(0, 0, width, height));
      svg.setResolution(kDpi);
      VectorTarget target(svg, width, height);
      drawOn(target);
      if (!target.Finish()) return fail(QStringLiteral("the drawing could not be written"));
      break;
    }
    case PictureFormat::kPdf: {
      QPdfWriter pdf(&buffer);
      pdf.setResolution(kDpi);
      // A page as large as the picture (1/96 inch a pixel, 72 points an inch), without margins.
      const QPageSize page(QSizeF(width * 72.0 / kDpi, height * 72.0 / kDpi), QPageSize::Point,
                           QString(), QPageSize::ExactMatch);
      pdf.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
      pdf.setCreator(QStringLiteral("kavro-tiven"));
      VectorTarget target(pdf, pdf.width(), pdf.height());
      drawOn(target);
      if (!target.Finish()) return fail(QStringLiteral("the document could not be written"));
      break;
    }
  }
  buffer.close();
  QString why;
  if (!WriteWhole(file, bytes, why)) return fail(why);
  if (error != nullptr) error->clear();
  return true;
}

}  // namespace platform::ui
