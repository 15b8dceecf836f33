// The standard dialogs: file open and save, colour, printer, page setup, and the plain help
// window. CommonDialog keeps the settings between dialogs as the one common-dialog object of a
// window did (filter, flags, file name, folder, copy count, colour).
//
// All dialogs are Qt's own (never the desktop's native ones), so they look the same everywhere
// and tests can drive them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/draw/draw_target.h"

class QDialog;
class QPrinter;
class QWidget;

namespace platform::ui {

// ---- File dialogs --------------------------------------------------------------------------

// Flags of the file dialogs (the classic values; combine with |).
enum FileDialogFlags : int {
  kOverwritePrompt = 0x2,  // Save: ask before replacing an existing file
  kHideReadOnly = 0x4,     // no read-only check box (Qt's dialogs never have one)
  kPathMustExist = 0x800,
  kFileMustExist = 0x1000,  // Open: only existing files can be chosen
};

// The original filter text, pairs of description and patterns separated by "|"
// ("KAVRO Crack Loading (*.clo)|*.clo|All (*.*)|*.*", patterns separated by ";"), as Qt name
// filters: each description without its own bracketed part, then the patterns in brackets
// separated by blanks ("B (*.y;*.z)|*.y;*.z" gives "B (*.y *.z)"). A description without
// patterns gets "*". Empty text: no filter.
std::vector<std::string> QtNameFilters(const std::string& filter);

// The extension of the `index`-th filter (from 1) of an original filter text: that of its first
// pattern when that is "*." and a plain extension ("bmp" of "Bitmap (*.bmp)|*.bmp"); empty for
// "*.*", "*" or a pattern with wildcards in its extension, and for an index past the filters.
std::string FilterExtension(const std::string& filter, int index);

struct FileDialogRequest {
  std::string filter;      // original filter text, see QtNameFilters
  int filterIndex = 1;     // the filter chosen first, from 1
  std::string fileName;    // proposed name (may hold a folder)
  std::string initDir;     // folder shown first; empty: the current folder
  // Added to a name typed without extension ("txt" or ".txt"); a name with one is kept as
  // typed. Empty: the save dialog adds the extension of the chosen filter (FilterExtension).
  std::string defaultExt;
  std::string title;       // empty: "Open" or "Save As"
  int flags = 0;           // FileDialogFlags
};

// The open and save dialogs. They return the chosen file's full path, or an empty text when
// the user cancelled. Modal over `parent` (null: the active window).
std::string ShowOpenDialog(QWidget* parent, const FileDialogRequest& request);
std::string ShowSaveDialog(QWidget* parent, const FileDialogRequest& request);

// ---- Colour, printer, help -----------------------------------------------------------------

// The colour dialog opened on `initial` (0x00BBGGRR); the chosen colour, or nothing when
// cancelled.
std::optional<platform::draw::Color> ChooseColor(QWidget* parent, platform::draw::Color initial);

// The printer dialog on `printer` (no selection or page-range choices). `copies` goes in (0 is
// shown as 1) and the chosen count comes out; the printer's own copy count is then set to 1,
// because the programs print every copy as a document of its own. False when cancelled
// (copies and printer unchanged).
bool ShowPrintDialog(QWidget* parent, QPrinter& printer, int& copies);

// The page setup dialog on `printer` (paper, orientation, margins). False when cancelled.
bool ShowPageSetupDialog(QWidget* parent, QPrinter& printer);

// A plain help window titled `title` showing `text` (plain text; "\r\n" or "\n" line ends). Not
// modal; a second call with the same title brings the open window forward with the new text.
// Returns the window (it deletes itself when closed).
QDialog* ShowHelpWindow(QWidget* parent, const std::string& title, const std::string& text);

// ---- The common dialog object ------------------------------------------------------------

// The settings one window's dialogs share. Each Show* call uses the current settings and
// stores back what the user chose; nothing is reset between dialogs, so a dialog opens in the
// folder that the last command set.
class CommonDialog {
 public:
  explicit CommonDialog(QWidget* parent = nullptr) : parent_(parent) {}

  std::string Filter;
  int FilterIndex = 1;
  std::string FileName;  // the chosen file after ShowOpen/ShowSave; empty when cancelled
  std::string InitDir;
  std::string DefaultExt;
  std::string DialogTitle;
  int Flags = 0;
  int Copies = 0;                   // chosen in ShowPrinter; 0 until then
  platform::draw::Color Color = 0;  // chosen in ShowColor

  void ShowOpen();   // sets FileName (empty when cancelled)
  void ShowSave();   // sets FileName (empty when cancelled)
  bool ShowColor();  // sets Color when a colour was chosen; false (Color kept) when cancelled
  bool ShowPrinter(QPrinter& printer);  // sets Copies when accepted

  // The copy count a print command uses: Copies, with 0 first stored back as 1.
  int TakeCopies();

 private:
  FileDialogRequest Request() const;
  QWidget* parent_;
};

}  // namespace platform::ui
