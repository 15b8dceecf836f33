/*
 * Sends what the main and secondary windows show to the printer, to bitmap, picture, CSV or text
 * files, and to the clipboard. A command picks what to draw from the shared state and the windows
 * on show, then hands a draw target to DrawComposition for the main window or DrawShowPage for the
 * secondary one, so paper and files share the same drawing code. Printing goes through one lazily
 * made QPrinter: the setup dialogs change it and later jobs use it. The save and setup dialogs
 * share the secondary window's PrintDlg, so its fields have to be set again before each use.
 * Failures reach the user through Report.
 */
#include "kavro/app/print_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <chrono>
#include <cmath>

#include "kavro/app/print_names.h"
#include "kavro/app/program_requests.h"
#include "kavro/crackload/ui/point_table_editor.h"
#include "kavro/diagrams/crack_loading_diagram.h"
#include "kavro/diagrams/loading_diagrams.h"
#include "kavro/diagrams/material_diagrams.h"
#include "kavro/diagrams/ui/material_windows.h"
#include "kavro/geometry/crack_sketch.h"
#include "kavro/geometry/ui/geometry_panel.h"
#include "kavro/inputs/data_box_page.h"
#include "kavro/inputs/ui/loading_windows.h"
#include "kavro/reports/an_reports.h"
#include "kavro/reports/an_results_reader.h"
#include "kavro/reports/analysis_summary.h"
#include "kavro/reports/report_head.h"
#include "kavro/reports/sif_table.h"
#include "kavro/results/an_diagram_layout.h"
#include "kavro/results/an_curves_diagram.h"
#include "kavro/results/max_sif_diagram.h"
#include "kavro/results/sif_crack_diagram.h"
#include "kavro/shell/ui/data_box_panel.h"
#include "common/stats/pdf_plot.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/simulation/plots/mcs_results_drawing.h"
#include "kavro/simulation/ui/mcs_results_page.h"
#include "kavro/simulation/ui/random_variable_panel.h"
#include "kavro/state.h"
#include "platform/draw/target_print_line.h"
#include "platform/runtime/rounding.h"
#include "platform/ui/bitmap_target.h"
#include "platform/paint/picture_file.h"
#include "platform/runtime/runtime_error.h"
#include "kavro/exports/result_tables.h"
#include "kavro/engine/an_results_file.h"
#include "kavro/engine/ka_table.h"
#include "platform/ui/control_lookup.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printer_target.h"
#include "platform/ui/twips.h"

namespace kavro::app {

namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace draw = platform::draw;

namespace {

// Loading diagrams of the main-window composition.
enum Loading { kNoLoading = 0, kHistory = 1, kSpectrum = 2, kDistribution = 3, kCrackLoading = 4 };

constexpr int kSetupFlags = 1048588;
// Shared by the save dialogs of this class, so that bitmaps, pictures, tables and reports ask in
// the same way before replacing a file.
constexpr int kSaveFlags = ui::kOverwritePrompt | ui::kHideReadOnly;

}  // namespace

// The main window is passed to QObject as parent, so Qt deletes this object together with it. It
// must therefore be created with new and not be owned a second time elsewhere.
PrintCommands::PrintCommands(shell::FormMain& main, State& state, rt::Prompter& prompter,
                             const ProgramWindows& windows)
    : QObject(&main),
      main_(main),
      panels_(main.Panels()),
      state_(state),
      prompter_(prompter),
      windows_(windows) {}

PrintCommands::~PrintCommands() = default;

// Makes the printer on first use and hands out the same one afterwards, which is how choices made
// in a setup dialog reach later jobs. pdfPath is read only while printer_ is empty, so it has to
// be set before the first call.
QPrinter& PrintCommands::Printer() {
  if (!printer_) printer_ = ui::PrinterTarget::MakeDefaultOrPdfPrinter(pdfPath);
  return *printer_;
}

bool PrintCommands::Shown(inputs::LoadingWindows::Window window) const {
  return panels_.loadingWindows->Shown(window);
}

void PrintCommands::Report(const std::string& what) {
  prompter_.Beep();
  prompter_.Message(what, kPrintingTitle, rt::Icon::Exclamation);
}

// Closes the whole print job. On failure the printer's last error has already been shown when this
// returns false, so callers must not report it again.
bool PrintCommands::EndJob(ui::PrinterTarget& printer) {
  if (!printer.EndDoc()) {
    Report(printer.LastError());
    return false;
  }
  ui::TellWrittenFile(printer, prompter_, kPrintingTitle);
  return true;
}

// Ends one document of a job: the last one closes the job through EndJob, an earlier one only
// moves on to the next document. False means that the error was reported and that the caller
// should stop its copy loop.
bool PrintCommands::EndDocument(ui::PrinterTarget& printer, bool last) {
  if (last) return EndJob(printer);
  if (printer.NextDocument()) return true;
  Report(printer.LastError());
  return false;
}

// ---- what is drawn -----------------------------------------------------------------------

void PrintCommands::DrawMainComposition(draw::DrawTarget& target, int loading) {
  DrawComposition(target, loading, false);
}

// Draws the four parts of the main window onto one target. The value of loading comes from one of
// the three rule methods below; kNoLoading leaves the loading diagram out and draws the rest.
// secondPage swaps the order of the first two diagrams and, for Monte Carlo results, forces the
// growth rate curve.
void PrintCommands::DrawComposition(draw::DrawTarget& target, int loading, bool secondPage) {
  // The material diagram: the Monte Carlo results' second page always shows the growth rate.
  const auto material = [&] {
    const bool growthRate =
        (secondPage && state_.showMode.mode == shell::show_mode::kMcsResults) ||
        panels_.growthRate->Shown();
    if (growthRate) {
      diagrams::DrawCrackGrowthRateCurve(target, state_,
                                         diagrams::DefaultGrowthRateLabels(state_));
    } else {
      diagrams::DrawCyclicCurve(target, state_);
    }
  };
  // The loading diagram, with a copy of the windows' state: the page keeps the screen's boxes
  // alone.
  const auto loadingDiagram = [&] {
    diagrams::LoadingWindowState window = panels_.loadingWindows->diagramState();
    const int record = state_.loading.record;
    switch (loading) {
      case kHistory: diagrams::DrawLoadingHistory(target, state_, record, window); break;
      case kSpectrum: diagrams::DrawLoadingSpectrum(target, state_, record, window); break;
      case kDistribution: diagrams::DrawLoadingDistribution(target, state_, record, window); break;
      case kCrackLoading: diagrams::DrawCrackLoading(target, state_, window); break;
      default: break;
    }
  };
  // Material and loading; the secondary window's second pages draw the loading first.
  if (secondPage) {
    loadingDiagram();
    material();
  } else {
    material();
    loadingDiagram();
  }
  // The component and crack sketch in the main window's layout, which stays set afterwards.
  state_.geometry.sketchMode = 1;
  geometry::DrawCrackGeometry(target, state_.geometry,
                              geometry::ui::SketchSettingsOf(*panels_.geometry, state_),
                              geometry::GeometryFrameCaption(state_.geometry));
  // The data box.
  inputs::PrintDataBox(target, state_, panels_.dataBox->PageTexts());
}

// Draws the page that showMode selects, for printer, bitmap and picture file alike. A mode without
// a case leaves the target untouched, and the caller still ends or saves that page.
void PrintCommands::DrawShowPage(draw::DrawTarget& target) {
  const shell::DisplaySettings& display = state_.display;
  const double w = target.ScaleWidth();
  const double h = target.ScaleHeight();
  switch (state_.showMode.mode) {
    case shell::show_mode::kSifResults: {
      // The layout is worked out from the target's own kind and size and not from the window, so
      // the same call fits a printer page and a bitmap.
      const auto layout = results::SifLayoutFor(target.Kind(), w, h, display.fontFactor);
      if (state_.showMode.AnFileShown()) {
        results::DrawMaxSifDiagram(target, layout, state_, state_.resultFiles.anFilePath);
      } else {
        // The crack word of the table, as its list and the screen's diagram name it.
        results::DrawSifVersusCrackDiagram(target, layout, state_,
                                           reports::SifTableCrackWord(state_.geometry));
      }
      break;
    }
    case shell::show_mode::kAnResults: {
      // Only the bitmap layout takes the display's font factor; the printer layout depends on the
      // page size alone.
      const auto layout = target.Kind() == draw::TargetKind::PrinterPage
                              ? results::PrinterAnLayout(w, h)
                              : results::BitmapAnLayout(w, h, display.fontFactor);
      const results::AnCurvesOutcome outcome = results::PlotCrackGrowthCurves(
          target, target, layout, state_, state_.resultFiles.anFilePath);
      // The message does not cancel the output: this method returns nothing, so the caller goes on
      // to end or save the page with whatever was plotted.
      if (!outcome.message.empty()) {
        prompter_.Message(outcome.message, reports::kAnResultsTitle, rt::Icon::Critical);
      }
      break;
    }
    case shell::show_mode::kGeometryPicker:
      // The sketch in the layout the picker left set (its own mode).
      geometry::DrawCrackGeometry(target, state_.geometry,
                                  geometry::ui::SketchSettingsOf(*panels_.geometry, state_),
                                  main_.Show().GeometryFrame().Caption());
      break;
    case shell::show_mode::kPointTableEditor:
      // The window may not exist, in which case the page stays blank.
      if (windows_.pointTable != nullptr) windows_.pointTable->DrawPointTableEditor(target);
      break;
    case shell::show_mode::kMcsResults: {
      simulation::plots::DrawMcsResultsPage(target, state_, prompter_,
                                            main_.Show().DiagramFrame().Caption());
      break;
    }
    case shell::show_mode::kRandomVariable:
      if (windows_.randomVariable != nullptr) windows_.randomVariable->DrawPage(target);
      break;
    default:
      break;
  }
}

// Goes by the windows on show alone, and the order of the tests decides when several are open.
// With both the spectrum and the crack loading window shown the result is kSpectrum (2), whereas
// FileLoadingRule gives kCrackLoading (4) for the same screen.
int PrintCommands::PrinterLoadingRule() const {
  if (Shown(inputs::LoadingWindows::Window::kSpectrum)) return kSpectrum;
  if (Shown(inputs::LoadingWindows::Window::kDistribution)) return kDistribution;
  if (Shown(inputs::LoadingWindows::Window::kHistory)) return kHistory;
  if (Shown(inputs::LoadingWindows::Window::kCrackLoading)) return kCrackLoading;
  return kNoLoading;
}

// Unlike the printer's rule, this one follows the committed loading kind, so a diagram is drawn
// even when its window is closed. Kind 1 gives the history; kinds 2 and 3 give the spectrum if its
// window is shown and the distribution if not. A shown crack loading window comes before all of
// these.
int PrintCommands::FileLoadingRule() const {
  if (Shown(inputs::LoadingWindows::Window::kCrackLoading)) return kCrackLoading;
  switch (state_.problem.loadingKind) {
    case 1: return kHistory;
    case 2:
    case 3: return Shown(inputs::LoadingWindows::Window::kSpectrum) ? kSpectrum : kDistribution;
    default: return kNoLoading;
  }
}

int PrintCommands::SecondPageLoadingRule() const {
  if (state_.showMode.mode == shell::show_mode::kMcsResults) {
    // The loading kind of the results on show, as their file stores it (the committed one
    // before a file was read).
    const std::int16_t kind = state_.mcs.resultLoadingKind > 0 ? state_.mcs.resultLoadingKind
                                                               : state_.problem.loadingKind;
    // With no stored kind (0) and a committed kind of 3, kind becomes 3 and the spectrum is drawn.
    // A kind of 0 from both sources counts as history.
    return kind <= 1 ? kHistory : kSpectrum;
  }
  // Outside the Monte Carlo results the spectrum is the fallback, whether or not its window is
  // shown.
  return Shown(inputs::LoadingWindows::Window::kCrackLoading) ? kCrackLoading : kSpectrum;
}

// ---- main window ---------------------------------------------------------------------------

void PrintCommands::MainToPrinter() {
  // Anything but 1 ends the command with a beep, before the printer or a dialog is touched. The
  // other main-window commands that start with this test rely on it in the same way.
  if (state_.ui.ready != 1) {
    prompter_.Beep();
    return;
  }
  ui::PrinterTarget printer(Printer());
  printer.SetOrientation(ui::PageOrientation::Landscape);
  printer.SetFontTransparent(true);
  const int copies = main_.Show().PrintDlg().TakeCopies();
  for (int i = 0; i < copies; ++i) {
    DrawMainComposition(printer, PrinterLoadingRule());
    // With three copies, i = 0 and i = 1 move to a next document and i = 2 closes the job. A
    // failure leaves the loop but still reaches the pointer reset below.
    if (!EndDocument(printer, i + 1 == copies)) break;
  }
  ui::SetMousePointer(&main_, ui::MousePointer::Default);
}

void PrintCommands::MainToFile() {
  if (state_.ui.ready != 1) {
    prompter_.Beep();
    return;
  }
  ui::CommonDialog& dlg = main_.Show().PrintDlg();
  dlg.Filter = "Bitmap (*.bmp)|*.bmp";
  dlg.Flags = kSaveFlags;
  // The dialog keeps its fields between uses. Without clearing the name, one left from an earlier
  // save would pass the empty test below, and cancelling would write to that file.
  dlg.FileName.clear();
  dlg.ShowSave();
  if (dlg.FileName.empty()) return;
  ui::SetMousePointer(&main_, ui::MousePointer::Hourglass);
  // Lets Qt repaint the area under the closed dialog before the drawing keeps the event loop busy.
  QApplication::processEvents();
  // Starts as a one by one bitmap and is then sized to the window including its frame. The size is
  // given in twips, hence the conversion from Qt's pixels, and the surface is cleared only once it
  // has its final size.
  ui::BitmapTarget picture(1, 1);
  picture.SetSizeTwips(ui::PixelsToTwips(main_.frameGeometry().width()),
                       ui::PixelsToTwips(main_.frameGeometry().height()));
  picture.Cls();
  DrawMainComposition(picture, FileLoadingRule());
  std::string error;
  if (!picture.Save(dlg.FileName, &error)) Report(error);
  ui::SetMousePointer(&main_, ui::MousePointer::Default);
}

// ---- secondary window ----------------------------------------------------------------------

bool PrintCommands::AskMainScreen() {
  // The question is asked in two cases: Monte Carlo results while the summary command is enabled,
  // and SIF results that do not come from an a-N file. In all other modes the answer is no without
  // asking.
  shell::FormShow& show = main_.Show();
  const int mode = state_.showMode.mode;
  const bool summaryOffered = show.CommandEnabled(shell::FormShow::Command::kPrintSummary);
  const bool ask = (summaryOffered && mode == shell::show_mode::kMcsResults) ||
                   (!state_.showMode.AnFileShown() && mode == shell::show_mode::kSifResults);
  if (!ask) return false;
  if (mode == shell::show_mode::kMcsResults) show.show();
  return prompter_.Ask({"Would you like to print also the main screen?  ", kPrintingTitle,
                        rt::Buttons::YesNo, rt::Icon::Question, 1}) == rt::Answer::Yes;
}

// Prints the secondary window's page and, if wanted, the main composition after it. Two copies
// with the main screen give four documents in the order page, main, page, main, all in one job;
// only the fourth EndDocument call gets last as true.
void PrintCommands::ShowToPrinter() {
  const bool alsoMain = AskMainScreen();
  shell::FormShow& show = main_.Show();
  if (windows_.pointTable != nullptr && windows_.pointTable->InEditState()) {
    windows_.pointTable->DisableOpenAndEdit();
  }
  ui::PrinterTarget printer(Printer());
  const int copies = show.PrintDlg().TakeCopies();
  for (int i = 0; i < copies; ++i) {
    printer.SetOrientation(ui::PageOrientation::Landscape);
    printer.SetFontTransparent(true);
    DrawShowPage(printer);
    const bool last = i + 1 == copies;
    // When the main composition follows, this page must not close the job even in the last copy,
    // or the second document would have no job to go into.
    bool ok = EndDocument(printer, last && !alsoMain);
    if (ok && alsoMain) {
      printer.SetOrientation(ui::PageOrientation::Landscape);
      printer.SetFontTransparent(true);
      DrawComposition(printer, SecondPageLoadingRule(), true);
      ok = EndDocument(printer, last);
    }
    if (!ok) break;
  }
}

// Writes one or two bitmaps. The second is drawn only if the first was saved, so a bad path or a
// full disk is reported once.
void PrintCommands::ShowToFile() {
  const bool alsoMain = AskMainScreen();
  shell::FormShow& show = main_.Show();
  ui::CommonDialog& dlg = show.PrintDlg();
  dlg.Filter = "Bitmap (*.bmp)|*.bmp";
  dlg.Flags = kSaveFlags;
  dlg.FileName.clear();
  dlg.ShowSave();
  if (dlg.FileName.empty()) return;
  ui::SetMousePointer(&show, ui::MousePointer::Hourglass);
  QApplication::processEvents();
  ui::BitmapTarget picture(1, 1);
  picture.SetSizeTwips(ui::PixelsToTwips(show.frameGeometry().width()),
                       ui::PixelsToTwips(show.frameGeometry().height()));
  picture.Cls();
  DrawShowPage(picture);
  std::string error;
  if (!picture.Save(dlg.FileName, &error)) {
    Report(error);
  } else if (alsoMain) {
    // The derived name replaces the chosen one in the dialog, so the message and the second save
    // below use the same path.
    dlg.FileName = MainScreenBitmapName(dlg.FileName);
    if (state_.showMode.mode == shell::show_mode::kMcsResults) show.show();
    prompter_.Message("The main screen will be printed to file: " + dlg.FileName,
                      kPrintingTitle, rt::Icon::Information);
    // The same bitmap is used again: it takes the main window's size and is cleared, so that
    // nothing of the first page remains under the composition.
    picture.SetSizeTwips(ui::PixelsToTwips(main_.frameGeometry().width()),
                         ui::PixelsToTwips(main_.frameGeometry().height()));
    picture.Cls();
    DrawComposition(picture, SecondPageLoadingRule(), true);
    if (!picture.Save(dlg.FileName, &error)) Report(error);
  }
  ui::SetMousePointer(&show, ui::MousePointer::Default);
}

// ---- Pictures and tables -------------------------------------------------------------------

std::string PrintCommands::AskSaveName(const char* filter) {
  // Returns an empty string when the dialog is cancelled, which the callers take as the signal to
  // stop without a message.
  ui::CommonDialog& dlg = main_.Show().PrintDlg();
  dlg.Filter = filter;
  dlg.Flags = kSaveFlags;
  dlg.FileName.clear();
  dlg.ShowSave();
  return dlg.FileName;
}

// Common end of both picture commands. It passes the frame size in pixels, not twips, together
// with the drawing function, and resets the pointer before reporting so that the error box does
// not appear under an hourglass.
void PrintCommands::SavePicture(QWidget& window, const std::string& path,
                                const std::function<void(draw::DrawTarget&)>& draw) {
  ui::SetMousePointer(&window, ui::MousePointer::Hourglass);
  QApplication::processEvents();
  std::string error;
  const bool saved = ui::SavePicture(path, window.frameGeometry().width(),
                                     window.frameGeometry().height(), draw, &error);
  ui::SetMousePointer(&window, ui::MousePointer::Default);
  if (!saved) Report(error);
}

void PrintCommands::MainSavePicture() {
  if (state_.ui.ready != 1) {
    prompter_.Beep();
    return;
  }
  const std::string path = AskSaveName(ui::kPictureFilter);
  if (path.empty()) return;
  // The loading rule runs inside the lambda, so it sees the windows as they are when the picture
  // is drawn and not when the file name was asked for.
  SavePicture(main_, path,
              [this](draw::DrawTarget& t) { DrawMainComposition(t, FileLoadingRule()); });
}

void PrintCommands::ShowSavePicture() {
  const std::string path = AskSaveName(ui::kPictureFilter);
  if (path.empty()) return;
  SavePicture(main_.Show(), path, [this](draw::DrawTarget& t) { DrawShowPage(t); });
}

namespace {

// An a-N file that the reader does not accept gives no table, which SaveTable turns into its "no
// results" message instead of an error.
std::optional<common::csv::Table> AnTable(const std::string& anFile) {
  reports::AnReadOptions options;
  options.rowLimit = engine::kAnResultsRowLimit + 1;
  const reports::AnResultsFile file = reports::ReadAnResultsFile(anFile, options);
  if (!file.accepted) return std::nullopt;
  return exports::AnCurveTable(file);
}

// Reads the table of the current run, with the row count that run recorded, so path, count and
// geometry have to belong to the same run.
std::optional<common::csv::Table> KaTable(const State& state) {
  const reports::KaTable table = reports::ReadKaTable(engine::KaTablePath(state.run),
                                                      state.run.resultRowCount, state.geometry);
  if (!table.accepted) return std::nullopt;
  return exports::KaCurveTable(table);
}

}  // namespace

void PrintCommands::SaveTable(const std::optional<common::csv::Table>& table) {
  // Nothing to save is said before a file name is asked for.
  if (!table) {
    prompter_.Message("There are no results to save as a table.", kPrintingTitle,
                      rt::Icon::Information);
    return;
  }
  const std::string path = AskSaveName(exports::kCsvFilter);
  if (path.empty()) return;
  // The CSV writer signals failure by an exception and not by a return value as the picture and
  // report writers do. Only RuntimeError is turned into a message here; other exceptions pass on
  // to the caller.
  try {
    common::csv::WriteCsvFile(path, *table);
  } catch (const rt::RuntimeError& error) {
    Report("Cannot write \"" + path + "\": " + error.message());
  }
}

void PrintCommands::MainSaveTable() {
  if (state_.ui.ready != 1) {
    prompter_.Beep();
    return;
  }
  // The main window shows the run on hand: its table is read from the a-N file that run wrote
  // (none when it wrote none), never from a file opened through Result > Open File, which the
  // secondary window shows and saves.
  const std::vector<exports::NamedTable> tables =
      exports::ResultTables(state_, state_.run.integrator.resultsFile.path, "");
  // The run's own: a simulation's values rather than the a-N curve of its reference sample.
  std::optional<common::csv::Table> table;
  // Depends on ResultTables putting the simulation's values after the a-N curve. An empty list
  // leaves table unset, and SaveTable then says that there is nothing to save.
  if (!tables.empty()) table = tables.back().table;
  SaveTable(table);
}

// Modes without a result table, such as the geometry picker, leave table unset and end in
// SaveTable's message before any dialog opens.
void PrintCommands::ShowSaveTable() {
  std::optional<common::csv::Table> table;
  switch (state_.showMode.mode) {
    case shell::show_mode::kAnResults:
      table = AnTable(state_.resultFiles.anFilePath);
      break;
    case shell::show_mode::kSifResults:
      table = state_.showMode.AnFileShown() ? AnTable(state_.resultFiles.anFilePath)
                                             : KaTable(state_);
      break;
    case shell::show_mode::kMcsResults:
      // A results container with a single element counts as having no values, even if the sample
      // counter is above zero.
      if (state_.mcs.sampleCounter > 0 && state_.mcs.results.size() > 1) {
        table = exports::McsValuesTable(state_);
      }
      break;
    default:
      break;
  }
  SaveTable(table);
}

// ---- Copy Screen ---------------------------------------------------------------------------

void PrintCommands::CopyScreen() {
  // The window whose menu was used: the secondary window when it is on the screen. What is
  // copied is its client area, below the menu bar and inside the border.
  QMainWindow* window = main_.Show().isVisible() ? static_cast<QMainWindow*>(&main_.Show())
                                                 : static_cast<QMainWindow*>(&main_);
  QWidget* client = window->centralWidget();
  // grab() renders the widget itself, so other windows lying over it do not get into the picture.
  // The clipboard is filled before the printer is used and keeps the copy if printing fails.
  const QPixmap grab = client->grab();
  QApplication::clipboard()->setPixmap(grab);

  ui::PrinterTarget printer(Printer());
  printer.SetOrientation(ui::PageOrientation::Landscape);
  // In printer dots and window pixels.
  const double pw = printer.SurfaceWidthPixels();
  const double ph = printer.SurfaceHeightPixels();
  const double ww = client->width();
  const double wh = client->height();
  // Scales the picture to 80% of the page height, with the same factor for the width to keep its
  // proportions. For a page 4800 dots high and a client area of 1000 by 800 pixels, f is 4.8: the
  // picture is 4800 by 3840 dots and starts 480 dots from the top.
  double f = 0.8 * ph / wh;
  double o = 0.1;
  if (window == &main_ && panels_.geometry->MainWindowSketchShown()) {
    // With the sketch shown in the main window the picture gets smaller and moves inwards. In the
    // example above f becomes 4.32, the height 3456 dots (72% of the page) and the top margin 720
    // dots.
    f *= 0.9;
    o = 0.15;
  }
  // A black point at the page's corner, then the window's picture on the same page.
  printer.PSet(0, 0, 0);
  const auto round = [](double v) { return static_cast<int>(rt::RoundHalfEven(v)); };
  if (!printer.StretchImage(grab.toImage(), round(o * pw), round(o * ph), round(ww * f),
                            round(wh * f))) {
    Report(printer.LastError());
    return;
  }
  EndJob(printer);
}

// ---- Print Summary and Print Setup ---------------------------------------------------------

namespace {
// The fit line is the caption of the results page's fit label, whose fit the Pf and life of
// the summary follow.
reports::SummaryContext Summary(const State& state, const simulation::ui::McsResultsPage* page) {
  // Gathers what the summary takes from outside the results. Without a results page, or with an
  // empty caption on it, the summary gets the "No Fit" text, so the fit line is never blank.
  reports::SummaryContext c;
  c.headerText = state.display.reportHeaderText;
  c.date = reports::ReportDate(std::chrono::system_clock::now());
  if (page != nullptr) c.fitCaption = page->Label(1)->Caption();
  if (c.fitCaption.empty()) c.fitCaption = "Fit:  No Fit";
  return c;
}
}  // namespace

void PrintCommands::PrintSummaryToPrinter() {
  if (state_.ui.ready != 1) {
    prompter_.Beep();
    return;
  }
  ui::PrinterTarget printer(Printer());
  printer.SetOrientation(ui::PageOrientation::Portrait);
  const int copies = main_.Show().PrintDlg().TakeCopies();
  for (int i = 0; i < copies; ++i) {
    // The page setup and the print line are made anew for each copy, so no writing position
    // carries over from the copy before.
    reports::PrepareSummaryPrinter(printer, state_);
    draw::TargetPrintLine line(printer);
    std::string message;
    if (!reports::PrintAnalysisSummary(line, state_, Summary(state_, windows_.mcsResults),
                                       message)) {
      // The job is closed before the message box opens. EndDoc is called directly and not through
      // EndJob, because the summary's own message is the one to show and no written file should be
      // announced.
      printer.EndDoc();
      Report(message);
      return;
    }
    if (!EndDocument(printer, i + 1 == copies)) return;
  }
}

void PrintCommands::PrintSummaryToFile() {
  if (state_.ui.ready != 1) {
    prompter_.Beep();
    return;
  }
  ui::CommonDialog& dlg = main_.Show().PrintDlg();
  dlg.Filter = "KAVRO Results (*.txt)|*.txt";
  dlg.Flags = kSaveFlags;
  dlg.FileName.clear();
  dlg.ShowSave();
  if (dlg.FileName.empty()) return;
  std::string message;
  if (!reports::WriteAnalysisSummary(dlg.FileName, state_, Summary(state_, windows_.mcsResults),
                                     message)) {
    Report(message);
  }
}

void PrintCommands::PrintSetup() {
  if (state_.ui.ready != 1) {
    prompter_.Beep();
    return;
  }
  shell::FormShow& show = main_.Show();
  // The main window is brought forward in place of the secondary one before the setup dialog
  // opens; ShowPrintSetup leaves both windows as they are.
  show.hide();
  main_.show();
  ui::CommonDialog& dlg = show.PrintDlg();
  dlg.Flags = kSetupFlags;
  // The dialog works on the shared printer itself, so what is chosen here holds for the jobs that
  // follow.
  dlg.ShowPrinter(Printer());
}

void PrintCommands::ShowPrintSetup() {
  if (windows_.pointTable != nullptr && windows_.pointTable->InEditState()) {
    windows_.pointTable->DisableOpenAndEdit();
  }
  ui::CommonDialog& dlg = main_.Show().PrintDlg();
  dlg.Flags = kSetupFlags;
  dlg.ShowPrinter(Printer());
}

// Prints the analysis summary for Monte Carlo results and for SIF results of the run. SIF results
// shown from an a-N file give the maximum SIF report, and the remaining modes the life report,
// both read from that file.
void PrintCommands::ShowSummaryToPrinter() {
  const int mode = state_.showMode.mode;
  const bool fileShown = state_.showMode.AnFileShown();
  ui::PrinterTarget printer(Printer());
  printer.SetOrientation(ui::PageOrientation::Portrait);
  main_.Show().PrintDlg().TakeCopies();  // one report whatever the number of copies
  std::string message;
  bool ok = true;
  if ((mode == shell::show_mode::kSifResults && !fileShown) ||
      mode == shell::show_mode::kMcsResults) {
    reports::PrepareSummaryPrinter(printer, state_);
    draw::TargetPrintLine line(printer);
    ok = reports::PrintAnalysisSummary(line, state_, Summary(state_, windows_.mcsResults), message);
  } else {
    const bool maxSif = mode == shell::show_mode::kSifResults;
    const reports::ReportContext context{state_.display, state_.geometry,
                                       state_.display.reportHeaderText,
                                         reports::ReportDate(std::chrono::system_clock::now())};
    ok = reports::PrintAnReportOnPrinter(
        printer, maxSif ? reports::AnReport::kMaxSif : reports::AnReport::kLife,
        state_.resultFiles.anFilePath, context, 500, message);
    if (ok) ListAnReport(panels_, state_, prompter_, maxSif);  // the list on show again
  }
  if (!ok) {
    printer.EndDoc();
    Report(message);
    return;
  }
  EndJob(printer);
}

// Makes the same choice between summary and a-N report as ShowSummaryToPrinter, but the life
// report is written only in the a-N results mode. The filter follows the mode alone, so Monte
// Carlo summaries are offered under the a-N one.
void PrintCommands::ShowSummaryToFile() {
  const int mode = state_.showMode.mode;
  ui::CommonDialog& dlg = main_.Show().PrintDlg();
  dlg.Filter = mode == shell::show_mode::kSifResults ? "KAVRO Results a-K (*.txt)|*.txt"
                                                      : "KAVRO Results a-N (*.txt)|*.txt";
  dlg.Flags = kSaveFlags;
  dlg.FileName.clear();
  dlg.ShowSave();
  if (dlg.FileName.empty()) return;
  const bool fileShown = state_.showMode.AnFileShown();
  const reports::ReportContext context{state_.display, state_.geometry,
                                       state_.display.reportHeaderText,
                                       reports::ReportDate(std::chrono::system_clock::now())};
  std::string message;
  bool ok = true;
  if ((mode == shell::show_mode::kSifResults && !fileShown) ||
      mode == shell::show_mode::kMcsResults) {
    ok = reports::WriteAnalysisSummary(dlg.FileName, state_, Summary(state_, windows_.mcsResults),
                                       message);
  } else if (mode == shell::show_mode::kSifResults || mode == shell::show_mode::kAnResults) {
    const bool maxSif = mode == shell::show_mode::kSifResults;
    ok = reports::WriteAnReportFile(maxSif ? reports::AnReport::kMaxSif : reports::AnReport::kLife,
                                    state_.resultFiles.anFilePath, dlg.FileName, context, 500,
                                    message);
    // As every view of the file, the report leaves its version and geometry for the others.
    const reports::AnReadOptions options =
        maxSif ? reports::MaxSifReadOptions(reports::ReportDestination::kTextFile, 500)
               : reports::LifeReadOptions(reports::ReportDestination::kTextFile, 500);
    reports::ApplyAnResultsToShared(
        reports::ReadAnResultsFile(state_.resultFiles.anFilePath, options), state_);
  }
  if (!ok) Report(message);
}

}  // namespace kavro::app
