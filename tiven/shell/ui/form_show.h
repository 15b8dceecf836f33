// The secondary window of tiven ("TIVEN  -  Fatigue Life Analysis Program"): one frame per
// view (the stress-strain analysis and the single-case life, the master curve, the fatigue
// test-data editor, the Monte Carlo results page, the random-variable panel) around which this
// window owns loading and closing, the way back to the main window, printer setup, Print
// Screen and Print Summary to the printer or to a file, saving and opening Monte Carlo results
// and Help. Its common dialog PrintDlg serves every file, printer and colour dialog of the
// program. The views are filled by the subsystems that open them.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "platform/draw/draw_target.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picture_box.h"
#include "tiven/layout/scaling.h"

class QPrinter;

namespace tiven {
struct State;
}

namespace tiven::shell {

class FormMain;

class FormShow : public QMainWindow {
  Q_OBJECT

 public:
  FormShow(State& state, platform::runtime::Prompter& prompter, FormMain* mainWindow);
  ~FormShow() override;

  // The Load event, run when the window is first used after it was created or unloaded: the
  // pictures take the diagram colour and the window the main window's Top and Left.
  void EnsureLoaded();
  bool IsLoaded() const { return loaded_; }
  // The Unload event (the close box, "to &Main menu"): the test-data editor's Cancel first when
  // it is open, then back to the main window with its Run menus enabled when the input is
  // complete, and the program ready. Never cancelled.
  void Unload();

  // The layout of this window's controls since its last load: the design, scaled for the
  // window size (the main window's label scaling also sets Life_inf here).
  layout::ShowWindowLayout& Layout() { return layout_; }
  // Gives the label Life_inf the place and font its layout now holds (after the main window's
  // label scaling has set them).
  void ApplyLifeNoticeLayout();

  platform::ui::Menus& menus() { return *menus_; }
  platform::ui::CommonDialog& PrintDlg() { return *printDlg_; }
  // The printer the print commands draw on (the system's default, or a PDF file where there
  // is none). Replaceable for tests.
  QPrinter& Printer();
  void SetPrinter(std::unique_ptr<QPrinter> printer);

  // Hooks of the subsystems that own the views.
  // Draws the view of `mode` (2 master curve, 4 test data, 5 Monte Carlo results, 6 random
  // variable) on `target`; the stress-strain analysis (mode 0) is drawn here.
  std::function<void(std::int16_t mode, platform::draw::DrawTarget& target)> drawView;
  // Draws the input windows of the main window (the second page of a Monte Carlo print).
  std::function<void(platform::draw::DrawTarget& target)> drawMainScreen;
  // The summary report: once per copy on the printer, or into a text file.
  std::function<void(platform::draw::DrawTarget& printer)> printSummary;
  std::function<void(const std::string& path)> writeSummaryFile;
  // Shows the Monte Carlo results page of the evaluated results.
  std::function<void()> showMcsResults;
  // The test-data editor's Cancel (run by Unload while its frame is shown).
  std::function<void()> cancelTestDataEditor;
  // Help > "&Contents" (the same help as the main window's).
  std::function<void()> showHelp;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildFrames();
  void CancelClick();
  void PrintSetup();
  void PrintScreenToPrinter();
  void PrintScreenToFile();
  void PrintSummaryToPrinter();
  void PrintSummaryToFile();
  void SaveResults();
  void OpenResults();
  bool AskForMainScreen();
  void DrawView(platform::draw::DrawTarget& target);
  // A name typed without an extension takes `extension` (none when empty).
  std::string AskFileName(const std::string& filter, bool save, const std::string& extension = {});

  State& state_;
  platform::runtime::Prompter& prompter_;
  FormMain* main_;
  QWidget* client_ = nullptr;
  std::unique_ptr<platform::ui::Menus> menus_;
  std::unique_ptr<platform::ui::CommonDialog> printDlg_;
  std::unique_ptr<QPrinter> printer_;
  bool loaded_ = false;
  layout::ShowWindowLayout layout_;
};

}  // namespace tiven::shell
