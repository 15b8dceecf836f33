// The a-N results page of the secondary window: the crack-growth curves of an a-N results file
// in the frame "frm_diag" (picture pic_diag) with the input-data panel in "frm_diag1"
// (pic_diag1), and the right-click pop-up "Display" of the pictures that goes between the a-N
// and the a-K display.
//
// The program builds the page once and hands it to every opener (the a-N "&Open File ..."
// commands and the end of a deterministic run that wrote an a-N results file: ShowFile).
#pragma once

#include <QObject>
#include <filesystem>

#include "kavro/requests/secondary_window_views.h"
#include "kavro/requests/window_requests.h"
#include "platform/runtime/prompter.h"

namespace kavro {
struct State;
}
namespace platform::ui {
class PictureBox;
}

namespace kavro::results {

class AnResultsPage : public QObject, public requests::CrackGrowthResultsPage {
  Q_OBJECT

 public:
  // The page in `show` (a child of the window); `formMain` is the main window it replaces.
  AnResultsPage(requests::SecondaryWindowViews& show, QWidget* formMain, State& state,
                platform::runtime::Prompter& prompter);

  // What the run command calls at the end of a deterministic run that wrote the a-N results
  // file `anFile`, and the Open commands after the user chose a file: stores the name, clears
  // the once-only warning of too many rows and shows the page.
  void ShowFile(const std::filesystem::path& anFile);
  // requests::CrackGrowthResultsPage: ShowFile of the file in AnFilePath.
  void ShowAnFile() override;

  // Switches the secondary window to the page and draws the file named last: frames, menus and
  // captions, SecondaryWindowMode 2, the diagram, then the window shown and the main window
  // hidden. A refused file gives its message and leaves the pictures as they were.
  void ShowCrackGrowthResults();

  // The file to show, as an Open command or the run stores it; a new file may again warn of
  // too many rows.
  void SetFile(const std::filesystem::path& file);
  const std::filesystem::path& file() const { return file_; }
  float fileVersion() const { return fileVersion_; }

  // "&Open File...": the open dialog with the filter "a-N Results(*.pro)|*.pro"; a chosen file
  // that exists is shown.
  void OpenFile();

  // The right-click pop-up of pic_geom (the a-K display): back to the a-N display.
  void GeomMouseDown(int button);
  // The right-click pop-up of pic_diag: "Display a-N" and "Display a-K".
  void DiagMouseDown(int button);
  // The items of the pop-up for a deterministic analysis.
  void DisplayAn();
  void DisplayAk();

 private:
  // Places the window over the main window and lays the page out in it (LayOutAndDraw), again
  // whenever the window takes another size.
  void Draw();
  // The frames and pictures over the client area as it is now, and the curves of the file;
  // `report` shows a refusal of the file (once per Draw, not at every new size).
  void LayOutAndDraw(bool report);

  requests::SecondaryWindowViews& show_;
  QWidget* formMain_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  std::filesystem::path file_;
  bool tooManyRowsShown_ = false;
  float fileVersion_ = 0;
};

}  // namespace kavro::results
