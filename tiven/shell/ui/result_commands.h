// The results end of tiven's main window: the "Control Output" frame (None, on Screen, to
// Printer, to File ...) that opens the control output with the summary's head before it starts
// the run, and the Results and Screen menus: Print Setup, Print Screen to the printer or to a
// bitmap file, Print Summary to the printer or to a text file, and Copy Screen to Printer. The
// secondary window's Print Summary commands print the same report.
//
// The printer is the secondary window's (the system's default printer, or a PDF file where
// none is set up); every dialog is its common dialog PrintDlg.
#pragma once

#include "tiven/shell/ui/display_popup.h"

#include <QMainWindow>
#include <QObject>
#include <functional>
#include <string>

#include "platform/runtime/prompter.h"
#include "tiven/requests/window_requests.h"

namespace tiven {
struct State;
}

namespace tiven::shell {

class FormMain;
class FormShow;

class ResultCommands : public QObject,
                       public requests::DisplayPopup,
                       public requests::ResultReports {
 public:
  // `mcsResults` shows the Monte Carlo results page (Show Last, Open File).
  ResultCommands(FormMain& form, State& state, platform::runtime::Prompter& prompter,
                 requests::Answer<requests::McsResultsPage> mcsResults);

  // The problem Exit and File > Open compare with: a results file opened rewrites the
  // simulation's readout settings (reliability, cut-off, life unit) by itself, no change of it.
  void TrackSavedProblem(requests::ProblemGuard& guard) { guard_ = &guard; }

  // The secondary window's Print Screen of the master-curve view and its Copy Screen.
  void ConnectShow(FormShow& show);
  // What the secondary window prints of this window: the main screen's page of a Monte Carlo
  // Print Screen (the quarter windows as this window's own Print Screen draws them), and the
  // summary report, once per copy on the printer or into a text file.
  void DrawMainScreen(platform::draw::DrawTarget& target) override;
  void PrintSummary(platform::draw::DrawTarget& printer) override;
  void WriteSummaryFile(const std::string& path) override;

  // Run > "Local Strs/Strn Ctrl &Output...": the frame with the current destination ticked.
  void OpenControlOutput();
  // The frame's "&OK": the chosen destination, its head, then Calculate.
  void ControlOutputOk();
  // The frame's "&Cancel".
  void ControlOutputCancel();

  // The Results and Screen menus of the main window.
  void PrintSetup();
  void PrintScreenToPrinter();
  void PrintScreenToFile();
  void PrintSummaryToPrinter();
  void PrintSummaryToFile();
  // "Save &Picture..." (the quarter windows as PNG, SVG or PDF) and "Save &Table (CSV)..."
  // (the results on hand), see saved_results.h.
  void SavePicture();
  void SaveTable();
  // Screen > "Copy Screen to Printer" of either window: the client area of `window` on a
  // landscape page (the main window's, or the secondary window's page on show).
  void CopyScreenToPrinter(QMainWindow& window);
  // The Monte Carlo results page: of the last simulation, or of a stored results file.
  void ShowLastResults();
  void OpenResultsFile();

  // The display pop-up `pop_disp` of the quarter windows: its items pop_disp1(0..2), the right
  // click of the damage picture, and the cyclic-curve picture's pop-up (built by the material
  // inputs). Called once the input panels exist.
  void ConnectDisplayPopup();
  using PopupItem = DisplayPopupItem;
  // Shows pop_disp with these items at the mouse (the opener has set the pop-up context).
  void ShowDisplayPopup(const PopupItem (&items)[3]);
  // The items pop_disp1(0..2) set as the opener prepared them (an empty caption keeps the
  // item's caption); ShowDisplayPopup then shows pop_disp at the mouse.
  void SetDisplayPopupItems(const DisplayPopupItems& items);
  void ShowDisplayPopup(const DisplayPopupItems& items) override;
  // The Click of pop_disp1(index): what it does depends on the window that opened the pop-up.
  void DisplayPopupClick(int index);
  // MouseDown of the damage picture Pic_Dam.
  void DamagePictureMouseDown(int button);

 private:
  bool Refused();
  // Results > Open File's reading and page of the chosen file.
  void ShowResultsFile(const std::string& path);
  // The Save dialog with `filter`; a name typed without an extension takes `extension`.
  std::string AskSaveFile(const std::string& filter, const std::string& extension = {});
  // The fit line of a probabilistic summary: the fit caption of the Monte Carlo results page.
  std::string FitCaption() const;

  FormMain& form_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  requests::Answer<requests::McsResultsPage> mcsResults_;
  requests::ProblemGuard* guard_ = nullptr;
};

}  // namespace tiven::shell
