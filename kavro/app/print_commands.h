// Print Screen (to the printer and to a bitmap file) of both windows, Copy Screen, Print
// Summary and Print Setup. Nothing is copied from the screen: each command draws the window's
// content afresh on the printer page or on the hidden picture (a bitmap of the window's size)
// through the drawing routines that paint the windows.
//
// Where no printer is set up the pages go to a PDF file (pdfPath): one print job gives one file
// holding all its pages, never in place of an earlier one (platform/ui/printer_target.h), and a
// message names it. A page, bitmap or summary that cannot be written is reported with its
// reason under "Printing Results".
#pragma once

#include <functional>
#include <optional>

#include "common/csv/csv_table.h"

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "kavro/app/program_windows.h"
#include "kavro/inputs/ui/loading_windows.h"
#include "platform/runtime/prompter.h"

class QPrinter;

namespace kavro {
struct State;
}
namespace kavro::shell {
class FormMain;
struct MainWindowPanels;
}
namespace kavro::crackload {
class PointTableEditor;
}
namespace platform::draw {
class DrawTarget;
}
namespace platform::ui {
class PrinterTarget;
}

namespace kavro::app {

inline constexpr const char* kPrintingTitle = "Printing Results";

class PrintCommands : public QObject {
  Q_OBJECT

 public:
  // The pages of the secondary window among `windows` draw themselves for print (a null page:
  // none); `windows` must outlive the commands, which belong to `main`.
  PrintCommands(shell::FormMain& main, State& state, platform::runtime::Prompter& prompter,
                const ProgramWindows& windows);
  ~PrintCommands() override;

  // The PDF file pages go to when the system has no printer.
  std::string pdfPath = "kavro_print.pdf";

  void MainToPrinter();
  void MainToFile();
  void ShowToPrinter();
  void ShowToFile();
  void CopyScreen();
  void PrintSummaryToPrinter();
  void PrintSummaryToFile();
  void PrintSetup();
  // The secondary window's Print Summary and Print Setup.
  void ShowSummaryToPrinter();
  void ShowSummaryToFile();
  void ShowPrintSetup();
  // "Save &Picture...": what Print Screen > "to File..." draws (the main window's composition,
  // or the page of the secondary window), saved as PNG, SVG or PDF by the extension of the name
  // chosen (platform/paint/picture_file.h).
  void MainSavePicture();
  void ShowSavePicture();
  // "Save &Table (CSV)...": the results on hand as a CSV table (kavro/exports): of the main
  // window the run's (its Monte Carlo values, else its a-N curve or its K-a table); of the
  // secondary window the page's (a-N or maximum SIF: the a-N curve, K-a: the K-a table, Monte
  // Carlo: the values with ranks and fit).
  void MainSaveTable();
  void ShowSaveTable();

  // The composition of the main window on `target` (material, loading, data box), with the
  // loading diagram of `loading`: 0 none, 1 history, 2 spectrum, 3 distribution, 4 crack loading.
  void DrawMainComposition(platform::draw::DrawTarget& target, int loading);
  // The first page of the secondary window in its current mode.
  void DrawShowPage(platform::draw::DrawTarget& target);

 private:
  QPrinter& Printer();
  // The composition with the loading diagram `loading`; `secondPage` for the secondary
  // window's second page (loading before material; the growth rate in the Monte Carlo mode).
  void DrawComposition(platform::draw::DrawTarget& target, int loading, bool secondPage);
  bool AskMainScreen();
  int PrinterLoadingRule() const;
  int FileLoadingRule() const;
  int SecondPageLoadingRule() const;
  // A window of the main window's loading quarter is up.
  bool Shown(inputs::LoadingWindows::Window window) const;
  void Report(const std::string& what);
  // The save dialog of `window`'s print dialog object for `filter`; the name chosen, or empty.
  std::string AskSaveName(const char* filter);
  // Draws with `draw` on a picture of `window`'s size and saves it under `path`.
  void SavePicture(QWidget& window, const std::string& path,
                   const std::function<void(platform::draw::DrawTarget&)>& draw);
  // Asks a file name and writes the table there; tells first when there is none, and why it
  // could not be written.
  void SaveTable(const std::optional<common::csv::Table>& table);
  // Ends the job's last document: a failure is reported; pages written to a PDF file are named
  // to the user. False on failure.
  bool EndJob(platform::ui::PrinterTarget& printer);
  // Ends one document of a job that goes on (see PrinterTarget::NextDocument), the last one
  // with EndJob. False (after the report) on failure.
  bool EndDocument(platform::ui::PrinterTarget& printer, bool last);

  shell::FormMain& main_;
  const shell::MainWindowPanels& panels_;  // those of main_
  State& state_;
  platform::runtime::Prompter& prompter_;
  const ProgramWindows& windows_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace kavro::app
