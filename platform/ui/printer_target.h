// The printer page: drawings go onto the pages of a QPrinter, a real printer or a PDF file
// when no printer is set up. Like the classic Printer object it starts a document with the
// first drawing, NewPage moves to a new sheet and EndDoc sends the document; drawing after
// EndDoc starts the next one. The surface is the printable area of the page, one device
// pixel is one printer dot (twips per pixel = 1440 / resolution), and Point gives -1.
//
// A PDF document is written beside its file, as "<name>.~<process id>-<count>.tmp", and moved
// into place by EndDoc only when it is whole (the PDF engine does not report a failed write:
// the file must end with its end-of-file mark); a failure leaves no partial file and is told by
// EndDoc's result and LastError. It never replaces an earlier file: when the printer's file
// exists, the document goes to "<stem> (2)<ext>", "<stem> (3)<ext>", ... (WrittenFile names
// it), so that the user can be told where the pages went. One print job of several documents
// (a page and the main screen, or several copies) ends each but the last with NextDocument:
// on a printer that sends the document, into a PDF file it goes on with a new page, so that
// the job gives one file holding all its pages.
#pragma once

#include <QPainter>
#include <memory>
#include <string>

#include "platform/runtime/prompter.h"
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
  // The paper's height / width in the current orientation (the surface is its printable area).
  double SheetHeightToWidth() const override;
  // Number of copies of the next document (at least 1).
  void SetCopies(int copies);
  int Copies() const;

  // Ends the current page and starts a new one; the current point goes to the top-left
  // corner (ScaleLeft, ScaleTop). False when the printer cannot be used (see LastError).
  bool NewPage();
  // Ends the document and sends it to the printer (or completes the PDF file and moves it into
  // place). Nothing to do when nothing was drawn. False when the document failed (see
  // LastError).
  bool EndDoc();
  // Ends one document of a print job that goes on: EndDoc on a printer; into a PDF file the
  // next drawing starts a new page of the same file instead. False when the document failed.
  bool NextDocument();
  // The PDF file the last EndDoc completed (empty for a printer, or when it failed).
  const std::string& WrittenFile() const { return writtenFile_; }
  // True when the pages go to a PDF file.
  bool ToPdfFile() const;
  // A document has been started and not yet ended.
  bool DocumentOpen() const { return painter_.isActive() && !betweenDocuments_; }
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
  // Completes the PDF of the ended painter: checks it is whole and moves it into place.
  bool FinishPdf();

  std::unique_ptr<QPrinter> owned_;
  QPrinter* printer_;
  QPainter painter_;
  bool failed_ = false;  // the current document could not be started
  int page_ = 0;
  std::string lastError_;
  // PDF output: the file the user named, the temporary file being written, the file written.
  std::string pdfTarget_;
  std::string pdfTemporary_;
  std::string writtenFile_;
  // A PDF job between two documents: the next drawing starts a new page.
  bool betweenDocuments_ = false;
};

// The message that tells the user where the pages of a job went when no printer is set up.
std::string PrintedToFileText(const std::string& file);

// Tells the user, under `title` (information icon), the PDF file that the last EndDoc of
// `printer` completed; nothing for a printer.
void TellWrittenFile(const PrinterTarget& printer, platform::runtime::Prompter& prompter,
                     const std::string& title);

}  // namespace platform::ui
