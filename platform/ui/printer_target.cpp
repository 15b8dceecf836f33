/*
 * Draws onto the pages of a QPrinter through one QPainter that stays active from the first drawing
 * until the document ends. Each drawing goes through OpenPainter, which begins the painter on
 * demand, and EndDoc ends it. For PDF output the printer's file name is switched to a temporary
 * file while pages are written, then FinishPdf checks that file and renames it. A non-empty
 * pdfTemporary_ marks such a file as pending, and failed_ blocks further drawing until EndDoc
 * reports the failure.
 */
#include "platform/ui/printer_target.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace platform::ui {

// 1440 twips make an inch, so 600 dots per inch give 1440 / 600 = 2.4 twips per pixel. The lower
// bound of 1 keeps the division defined if the resolution is reported as 0.
PrinterTarget::PrinterTarget(QPrinter& printer)
    : QtDrawTarget(1440.0 / std::max(1, printer.resolution()),
                   1440.0 / std::max(1, printer.resolution())),
      printer_(&printer) {
  UpdateSurface();
}

// The argument must not be null, since it is dereferenced before ownership moves. Moving the
// pointer leaves the QPrinter at its address, so printer_ stays valid. owned_ is declared before
// painter_, so the painter is destroyed first.
PrinterTarget::PrinterTarget(std::unique_ptr<QPrinter> printer) : PrinterTarget(*printer) {
  owned_ = std::move(printer);
}

PrinterTarget::~PrinterTarget() {
  if (painter_.isActive()) {
    // Ending the painter completes the PDF, so it has to come before FinishPdf reads the file's
    // tail.
    painter_.end();
    if (!pdfTemporary_.empty()) FinishPdf();  // the pages of an unended job are kept
  }
}

bool PrinterTarget::ToPdfFile() const { return printer_->outputFormat() == QPrinter::PdfFormat; }

namespace {

// "<stem> (n)<ext>" beside `target` for the first n from 2 on that names no file, or `target`
// itself when there is no file of that name.
std::filesystem::path FreshName(const std::filesystem::path& target) {
  std::error_code ec;
  if (!std::filesystem::exists(target, ec)) return target;
  for (int n = 2;; ++n) {
    // With "report.pdf" and "report (2).pdf" present, n = 2 is taken and n = 3 gives "report
    // (3).pdf".
    std::filesystem::path next = target.parent_path() / (target.stem().string() + " (" +
                                                         std::to_string(n) + ")" +
                                                         target.extension().string());
    if (!std::filesystem::exists(next, ec)) return next;
  }
}

// A PDF file is whole when its last bytes hold the end-of-file mark.
bool WholePdf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  // A failed tellg gives -1, which the size test below also rejects.
  const std::streamoff size = in.tellg();
  if (size < 32) return false;
  const std::streamoff tail = std::min<std::streamoff>(size, 32);
  // Only the last 32 bytes are read: for a file of 1000 bytes, from offset 968.
  in.seekg(size - tail);
  std::string end(static_cast<std::size_t>(tail), '\0');
  in.read(end.data(), tail);
  return in && end.find("%%EOF") != std::string::npos;
}

// Counts the temporary files of this process, so that two targets writing to the same PDF name do
// not share one.
int g_pdfCount = 0;

}  // namespace

bool PrinterTarget::FinishPdf() {
  namespace fs = std::filesystem;
  // The pending state is cleared and the user's file name restored before anything can fail, so
  // every return leaves the printer ready for another document whose name derives from that file,
  // not from the temporary one.
  const fs::path temporary = pdfTemporary_;
  pdfTemporary_.clear();
  printer_->setOutputFileName(QString::fromStdString(pdfTarget_));
  std::error_code ec;
  if (!WholePdf(temporary)) {
    fs::remove(temporary, ec);
    lastError_ = "The file \"" + pdfTarget_ +
                 "\" could not be written whole (is the disk full?); no file was written.";
    return false;
  }
  // The free name is looked up only now, so files that appeared during printing count too. It is
  // needed because rename can replace an existing file.
  const fs::path target = FreshName(pdfTarget_);
  fs::rename(temporary, target, ec);
  if (ec) {
    fs::remove(temporary, ec);
    lastError_ = "The file \"" + target.string() + "\" could not be written.";
    return false;
  }
  writtenFile_ = target.string();
  return true;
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

// Must run after any change of page layout: the printable area, and with it the surface size,
// comes from the layout at the current resolution.
void PrinterTarget::UpdateSurface() {
  const int dpi = std::max(1, printer_->resolution());
  const QRect area = printer_->pageLayout().paintRectPixels(dpi);
  SetTwipsPerPixel(1440.0 / dpi, 1440.0 / dpi);
  SetSurfacePixels(area.width(), area.height());
}

double PrinterTarget::SheetHeightToWidth() const {
  // Uses the full sheet, not the printable area: A4 portrait is 595 x 842 points, a ratio of about
  // 1.415.
  const QRectF sheet = printer_->pageLayout().fullRect(QPageLayout::Point);
  return sheet.width() > 0 ? sheet.height() / sheet.width() : QtDrawTarget::SheetHeightToWidth();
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

// Returns the painter of the running document, starting a document or a page first where needed,
// or null with lastError_ set. After a failed start, later drawings return null without trying the
// printer again.
QPainter* PrinterTarget::OpenPainter() {
  if (painter_.isActive()) {
    if (betweenDocuments_) {
      // The next document of a PDF job: a new page of the same file.
      betweenDocuments_ = false;
      if (!printer_->newPage()) {
        lastError_ = "The printer cannot start a new page.";
        return nullptr;
      }
      page_ = 1;
      lastError_.clear();
    }
    return &painter_;
  }
  if (failed_) return nullptr;  // already reported; EndDoc clears it
  writtenFile_.clear();
  if (ToPdfFile()) {
    // Written beside the file the user is to get, and moved there when whole.
    pdfTarget_ = printer_->outputFileName().toStdString();
    // For "out.pdf" in process 812 the first document goes to "out.pdf.~812-1.tmp".
    pdfTemporary_ = pdfTarget_ + ".~" + std::to_string(QCoreApplication::applicationPid()) +
                    "-" + std::to_string(++g_pdfCount) + ".tmp";
    printer_->setOutputFileName(QString::fromStdString(pdfTemporary_));
  }
  if (!painter_.begin(printer_)) {
    if (!pdfTemporary_.empty()) {
      std::error_code ec;
      std::filesystem::remove(pdfTemporary_, ec);
      pdfTemporary_.clear();
      // Restored before the message is built, so that it names the user's file and not the
      // temporary one.
      printer_->setOutputFileName(QString::fromStdString(pdfTarget_));
    }
    failed_ = true;
    const QString where = ToPdfFile() ? printer_->outputFileName() : printer_->printerName();
    lastError_ = QStringLiteral("The printer \"%1\" cannot be opened.").arg(where).toStdString();
    return nullptr;
  }
  painter_.setRenderHint(QPainter::Antialiasing, false);
  page_ = 1;
  lastError_.clear();
  return &painter_;
}

// Nothing is ended here, because the painter must outlive the single drawing: ending it would end
// the document.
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

// As the first call of a document this leaves a blank sheet: OpenPainter starts page 1, then the
// new page becomes page 2.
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
  betweenDocuments_ = false;
  if (failed_) {
    ok = false;  // lastError_ tells why
    failed_ = false;
  } else if (painter_.isActive()) {
    ok = painter_.end();
    if (!ok) lastError_ = "The document could not be completed on the printer.";
  }
  // A document that failed to start has no pending file, since OpenPainter already removed it.
  // This branch handles a painter that was really ended.
  if (!pdfTemporary_.empty()) {
    if (ok) {
      ok = FinishPdf();
    } else {
      std::error_code ec;
      std::filesystem::remove(pdfTemporary_, ec);
      pdfTemporary_.clear();
      printer_->setOutputFileName(QString::fromStdString(pdfTarget_));
    }
  }
  page_ = 0;
  MoveTo(ScaleLeft(), ScaleTop());
  return ok;
}

// For a PDF the painter stays active and only the flag is set. The new page waits for the next
// drawing, so an EndDoc straight after this adds no blank page.
bool PrinterTarget::NextDocument() {
  if (!ToPdfFile() || failed_ || !painter_.isActive()) return EndDoc();
  betweenDocuments_ = true;
  page_ = 0;
  MoveTo(ScaleLeft(), ScaleTop());
  return true;
}

std::string PrintedToFileText(const std::string& file) {
  return "No printer is set up: the pages were printed to the file " + file;
}

void TellWrittenFile(const PrinterTarget& printer, platform::runtime::Prompter& prompter,
                     const std::string& title) {
  // The name lasts until the next document starts, so call this after EndDoc and before drawing
  // again.
  if (printer.WrittenFile().empty()) return;
  prompter.Message(PrintedToFileText(printer.WrittenFile()), title,
                   platform::runtime::Icon::Information);
}

}  // namespace platform::ui
