// The printer page: drawings go onto the pages of a QPrinter, a real printer or a PDF file
// when no printer is set up. Like the classic Printer object it starts a document with the
// first drawing, NewPage moves to a new sheet and EndDoc sends the document; drawing after
// EndDoc starts the next one. The surface is the printable area of the page, one device
// pixel is one printer dot (twips per pixel = 1440 / resolution), and Point gives -1.
#pragma once

#include <QPainter>
#include <memory>
#include <string>

#include "platform/ui/qt_draw_target.h"

class QPrinter;

namespace platform::ui {

// The classic orientation values: 1 portrait, 2 landscape.
enum class PageOrientation { Portrait = 1, Landscape = 2 };

class PrinterTarget : public QtDrawTarget {
 public:
  // Pages go to `printer`, which the caller set up (e.g. through the print dialog) and keeps
  // alive as long as the target.
  explicit PrinterTarget(QPrinter& printer);
  // Pages go to `printer`, owned by the target.
  explicit PrinterTarget(std::unique_ptr<QPrinter> printer);
  // An open document is ended (sent) as on program end.
  ~PrinterTarget() override;

  PrinterTarget(const PrinterTarget&) = delete;
  PrinterTarget& operator=(const PrinterTarget&) = delete;

  // A printer writing a PDF file at `path`: A4 portrait, `dpi` dots per inch, margins of a
  // quarter inch (the unprintable edge of a usual laser printer).
  static std::unique_ptr<QPrinter> MakePdfPrinter(const std::string& path, int dpi = 600);
  // True when the system has a printer set up (a default printer exists).
  static bool HasSystemPrinter();
  // The system's default printer when one is set up, otherwise a PDF printer for `pdfPath`.
  static std::unique_ptr<QPrinter> MakeDefaultOrPdfPrinter(const std::string& pdfPath);

  platform::draw::TargetKind Kind() const override {
    return platform::draw::TargetKind::PrinterPage;
  }

  // Orientation of the pages to come; the surface size (and a twip or pixel scale) follows.
  void SetOrientation(PageOrientation orientation);
  PageOrientation Orientation() const;
  // Number of copies of the next document (at least 1).
  void SetCopies(int copies);
  int Copies() const;

  // Ends the current page and starts a new one; the current point goes to the top-left
  // corner (ScaleLeft, ScaleTop). False when the printer cannot be used (see LastError).
  bool NewPage();
  // Ends the document and sends it to the printer (or closes the PDF file). Nothing to do
  // when nothing was drawn. False when the document failed (see LastError).
  bool EndDoc();
  // A document has been started and not yet ended.
  bool DocumentOpen() const { return painter_.isActive(); }
  // Number of the current page of the open document (1 for the first), 0 when none is open.
  int Page() const { return DocumentOpen() ? page_ : 0; }
  // What went wrong last (empty when nothing did).
  const std::string& LastError() const { return lastError_; }

  QPrinter& Printer() { return *printer_; }

  // Copies `image` stretched into the rectangle of the page at (x, y) with size w x h, all in
  // printer dots (StretchBlt). False when the printer cannot be used (see LastError).
  bool StretchImage(const QImage& image, int x, int y, int w, int h);

 protected:
  QPainter* OpenPainter() override;
  void ClosePainter(const QRect& touched) override;
  QPaintDevice* MetricsDevice() override;
  void RenderClear(platform::draw::Color back) override;
  std::int64_t ReadPixel(int px, int py) override;

 private:
  void UpdateSurface();

  std::unique_ptr<QPrinter> owned_;
  QPrinter* printer_;
  QPainter painter_;
  bool failed_ = false;  // the current document could not be started
  int page_ = 0;
  std::string lastError_;
};

}  // namespace platform::ui
