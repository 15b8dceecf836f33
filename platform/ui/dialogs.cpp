/*
 * Runs the file, colour, print and page setup dialogs modally and keeps one modeless help window
 * per title. A file request passes through Prepare, which turns the "|"-separated filter text into
 * Qt name filters and sets folder, name and suffix, and then through FileDialogResult, which runs
 * the dialog and gives back a native path or an empty text. CommonDialog packs its fields into
 * such a request at each call and stores the outcome in the same fields, so one dialog's result is
 * the next one's starting value.
 */
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/qt_draw_target.h"

namespace platform::ui {

namespace {

QString ToQ(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string ToStd(const QString& s) { return s.toUtf8().toStdString(); }

// With no parent given and no window active the result is still null, and the dialog then opens
// without a parent.
QWidget* ParentOrActive(QWidget* parent) {
  return parent != nullptr ? parent : QApplication::activeWindow();
}

// Strips blanks only; tabs and line ends stay. A text of nothing but blanks comes back empty.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

// Empty pieces are kept, so descriptions stay at even places and patterns at odd ones: "a||b"
// gives "a", "" and "b". An empty text gives one empty piece, so the result has a front element
// for whatever input.
std::vector<std::string> Split(const std::string& s, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    const auto end = s.find(separator, start);
    parts.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

// The description without a bracketed part at its end: "B (*.y;*.z)" -> "B".
std::string DescriptionText(const std::string& description) {
  std::string text = Trim(description);
  if (!text.empty() && text.back() == ')') {
    // Only the last bracketed part is cut: "A (x) (*.y)" becomes "A (x)".
    const auto open = text.rfind('(');
    if (open != std::string::npos) text = Trim(text.substr(0, open));
  }
  return text;
}

std::string FileDialogResult(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return {};
  return ToStd(QDir::toNativeSeparators(files.first()));
}

void Prepare(QFileDialog& dialog, const FileDialogRequest& request) {
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  const std::vector<std::string> filters = QtNameFilters(request.filter);
  if (!filters.empty()) {
    QStringList qtFilters;
    for (const std::string& f : filters) qtFilters << ToQ(f);
    dialog.setNameFilters(qtFilters);
    // The request counts filters from 1, the list from 0. With two filters, an index of 0 is taken
    // as 1 and 9 as 2. The check for an empty list must come first, since clamp needs a lower
    // bound that is not above the upper one.
    const int index = std::clamp(request.filterIndex, 1, static_cast<int>(filters.size()));
    dialog.selectNameFilter(qtFilters[index - 1]);
  }
  dialog.setDirectory(request.initDir.empty() ? QDir::currentPath() : ToQ(request.initDir));
  if (!request.fileName.empty()) dialog.selectFile(ToQ(request.fileName));
  std::string ext = request.defaultExt;
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  dialog.setDefaultSuffix(ToQ(ext));
}

}  // namespace

// ---- File dialogs --------------------------------------------------------------------------

std::vector<std::string> QtNameFilters(const std::string& filter) {
  std::vector<std::string> result;
  if (Trim(filter).empty()) return result;
  const std::vector<std::string> parts = Split(filter, '|');
  // Walks the pieces in pairs: "Text|*.txt; *.log|All|*.*" gives "Text (*.txt *.log)" and "All
  // (*.*)". Only the last description can lack its partner, so an entry is dropped at the end
  // alone and the filters before it keep their numbers, on which FilterExtension relies.
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    const std::string description = DescriptionText(parts[i]);
    std::string patterns;
    if (i + 1 < parts.size()) {
      for (const std::string& p : Split(parts[i + 1], ';')) {
        const std::string pattern = Trim(p);
        if (pattern.empty()) continue;
        if (!patterns.empty()) patterns += ' ';
        patterns += pattern;
      }
    }
    if (patterns.empty()) patterns.push_back('*');
    if (description.empty() && i + 1 >= parts.size()) continue;  // a trailing "|"
    result.push_back(description.empty() ? "(" + patterns + ")"
                                         : description + " (" + patterns + ")");
  }
  return result;
}

std::string FilterExtension(const std::string& filter, int index) {
  const std::vector<std::string> parts = Split(filter, '|');
  // The patterns of filter n are piece 2n - 1: filter 1 reads piece 1, filter 2 piece 3. An index
  // below 1 counts as 1.
  const std::size_t at = 2 * static_cast<std::size_t>(std::max(index, 1)) - 1;
  if (at >= parts.size()) return {};
  const std::string first = Trim(Split(parts[at], ';').front());
  // Three characters are the least that can hold "*." and an extension. "*.*" passes this test and
  // is turned down by the wildcard check below, as is "*.a.b" for its second dot.
  if (first.size() < 3 || first.compare(0, 2, "*.") != 0) return {};
  const std::string extension = first.substr(2);
  if (extension.find_first_of("*?[]. ") != std::string::npos) return {};
  return extension;
}

std::string ShowOpenDialog(QWidget* parent, const FileDialogRequest& request) {
  QFileDialog dialog(ParentOrActive(parent));
  dialog.setWindowTitle(request.title.empty() ? QStringLiteral("Open") : ToQ(request.title));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode((request.flags & kFileMustExist) ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
  Prepare(dialog, request);
  return FileDialogResult(dialog);
}

std::string ShowSaveDialog(QWidget* parent, const FileDialogRequest& request) {
  QFileDialog dialog(ParentOrActive(parent));
  dialog.setWindowTitle(request.title.empty() ? QStringLiteral("Save As") : ToQ(request.title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Qt's option is the negative of the flag: it is set, and the question left out, when
  // kOverwritePrompt is missing.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & kOverwritePrompt) == 0);
  Prepare(dialog, request);
  if (request.defaultExt.empty()) {
    // A name typed without an extension gets that of the chosen filter: the program's Open
    // dialogs list only the files with it, so a file saved without it could not be found there.
    const int count = static_cast<int>(QtNameFilters(request.filter).size());
    const int chosen = count == 0 ? 1 : std::clamp(request.filterIndex, 1, count);
    dialog.setDefaultSuffix(ToQ(FilterExtension(request.filter, chosen)));
    // Keeps the suffix in step when the user picks another filter; the position in the dialog's
    // list plus 1 is the index in the filter text. The lambda holds references to the local dialog
    // and to the caller's request, which is sound because the dialog runs and ends within this
    // call.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &request](const QString& selected) {
                       const int index = static_cast<int>(dialog.nameFilters().indexOf(selected));
                       dialog.setDefaultSuffix(ToQ(FilterExtension(request.filter, index + 1)));
                     });
  }
  return FileDialogResult(dialog);
}

// ---- Colour, printer, help -----------------------------------------------------------------

std::optional<platform::draw::Color> ChooseColor(QWidget* parent, platform::draw::Color initial) {
  QColorDialog dialog(ToQColor(initial), ParentOrActive(parent));
  dialog.setOption(QColorDialog::DontUseNativeDialog, true);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FromQRgb(dialog.selectedColor().rgb());
}

bool ShowPrintDialog(QWidget* parent, QPrinter& printer, int& copies) {
  // A count of 0 or less is shown as 1.
  printer.setCopyCount(std::max(1, copies));
  QPrintDialog dialog(&printer, ParentOrActive(parent));
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (accepted) copies = printer.copyCount();
  printer.setCopyCount(1);
  return accepted;
}

bool ShowPageSetupDialog(QWidget* parent, QPrinter& printer) {
  QPageSetupDialog dialog(&printer, ParentOrActive(parent));
  return dialog.exec() == QDialog::Accepted;
}

QDialog* ShowHelpWindow(QWidget* parent, const std::string& title, const std::string& text) {
  static const QString kObjectName = QStringLiteral("helpWindow");
  QString body = ToQ(text);
  // The pairs must go first; replacing single "\r" before them would turn each "\r\n" into two
  // line breaks.
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  body.replace(QChar('\r'), QChar('\n'));

  QDialog* window = nullptr;
  // An open help window is known by its object name and title together, so different titles can be
  // open side by side. The parent counts only when a window is created; a reused one keeps its
  // own.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(w);
    if (dialog != nullptr && dialog->objectName() == kObjectName &&
        dialog->windowTitle() == ToQ(title)) {
      window = dialog;
      break;
    }
  }
  if (window == nullptr) {
    window = new QDialog(parent);
    window->setObjectName(kObjectName);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(ToQ(title));
    auto* layout = new QVBoxLayout(window);
    auto* browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("helpText"));
    layout->addWidget(browser);
    window->resize(640, 480);
  }
  window->findChild<QTextBrowser*>(QStringLiteral("helpText"))->setPlainText(body);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

// ---- CommonDialog --------------------------------------------------------------------------

FileDialogRequest CommonDialog::Request() const {
  FileDialogRequest r;
  r.filter = Filter;
  r.filterIndex = FilterIndex;
  r.fileName = FileName;
  r.initDir = InitDir;
  r.defaultExt = DefaultExt;
  r.title = DialogTitle;
  r.flags = Flags;
  return r;
}

// A cancel overwrites the earlier FileName with an empty text, while a chosen path is proposed
// again by the next dialog. InitDir is left as it was.
void CommonDialog::ShowOpen() { FileName = ShowOpenDialog(parent_, Request()); }
void CommonDialog::ShowSave() { FileName = ShowSaveDialog(parent_, Request()); }

bool CommonDialog::ShowColor() {
  const std::optional<platform::draw::Color> chosen = ChooseColor(parent_, Color);
  if (chosen) Color = *chosen;
  return chosen.has_value();
}

bool CommonDialog::ShowPrinter(QPrinter& printer) {
  return ShowPrintDialog(parent_, printer, Copies);
}

int CommonDialog::TakeCopies() {
  // The 1 is stored, not just returned, so the next ShowPrinter starts from it too.
  if (Copies == 0) Copies = 1;
  return Copies;
}

}  // namespace platform::ui
