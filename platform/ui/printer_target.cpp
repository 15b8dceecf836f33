#include "platform/ui/printer_target.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace platform::ui {

PrinterTarget::PrinterTarget(QPrinter& printer)
    : QtDrawTarget(1440.0 / std::max(1, printer.resolution()),
                   1440.0 / std::max(1, printer.resolution())),
      printer_(&printer) {
  UpdateSurface();
}

PrinterTarget::PrinterTarget(std::unique_ptr<QPrinter> printer) : PrinterTarget(*printer) {
  owned_ = std::move(printer);
}

PrinterTarget::~PrinterTarget() {
  if (painter_.isActive()) painter_.end();
}

std::unique_ptr<QPrinter> PrinterTarget::MakePdfPrinter(const std::string& path, int dpi) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(path));
  printer->setResolution(std::max(72, dpi));
  printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
  return printer;
}

bool PrinterTarget::HasSystemPrinter() { return !QPrinterInfo::defaultPrinter().isNull(); }

std::unique_ptr<QPrinter> PrinterTarget::MakeDefaultOrPdfPrinter(const std::string& pdfPath) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return MakePdfPrinter(pdfPath);
  return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

void PrinterTarget::UpdateSurface() {
  const int dpi = std::max(1, printer_->resolution());
  const QRect area = printer_->pageLayout().paintRectPixels(dpi);
  SetTwipsPerPixel(1440.0 / dpi, 1440.0 / dpi);
  SetSurfacePixels(area.width(), area.height());
}

void PrinterTarget::SetOrientation(PageOrientation orientation) {
  printer_->setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
  UpdateSurface();
}

PageOrientation PrinterTarget::Orientation() const {
  return printer_->pageLayout().orientation() == QPageLayout::Landscape ? PageOrientation::Landscape
                                                                        : PageOrientation::Portrait;
}

void PrinterTarget::SetCopies(int copies) { printer_->setCopyCount(std::max(1, copies)); }

int PrinterTarget::Copies() const { return printer_->copyCount(); }

QPainter* PrinterTarget::OpenPainter() {
  if (painter_.isActive()) return &painter_;
  if (failed_) return nullptr;  // already reported; EndDoc clears it
  if (!painter_.begin(printer_)) {
    failed_ = true;
    const QString where = printer_->outputFormat() == QPrinter::PdfFormat
                              ? printer_->outputFileName()
                              : printer_->printerName();
    lastError_ = QStringLiteral("The printer \"%1\" cannot be opened.").arg(where).toStdString();
    return nullptr;
  }
  painter_.setRenderHint(QPainter::Antialiasing, false);
  page_ = 1;
  lastError_.clear();
  return &painter_;
}

void PrinterTarget::ClosePainter(const QRect& touched) { (void)touched; }

QPaintDevice* PrinterTarget::MetricsDevice() { return printer_; }

void PrinterTarget::RenderClear(platform::draw::Color back) {
  (void)back;  // paper keeps what has been printed on it
}

std::int64_t PrinterTarget::ReadPixel(int px, int py) {
  (void)px;
  (void)py;
  return -1;
}

bool PrinterTarget::StretchImage(const QImage& image, int x, int y, int w, int h) {
  QPainter* painter = OpenPainter();
  if (painter == nullptr) return false;
  painter->drawImage(QRect(x, y, w, h), image);
  return true;
}

bool PrinterTarget::NewPage() {
  QPainter* painter = OpenPainter();
  if (painter == nullptr) return false;
  if (!printer_->newPage()) {
    lastError_ = "The printer cannot start a new page.";
    return false;
  }
  ++page_;
  MoveTo(ScaleLeft(), ScaleTop());
  return true;
}

bool PrinterTarget::EndDoc() {
  bool ok = true;
  if (failed_) {
    ok = false;  // lastError_ tells why
    failed_ = false;
  } else if (painter_.isActive()) {
    ok = painter_.end();
    if (!ok) lastError_ = "The document could not be completed on the printer.";
  }
  page_ = 0;
  MoveTo(ScaleLeft(), ScaleTop());
  return ok;
}

}  // namespace platform::ui
