// The Monte Carlo results page in tiven's secondary window: ShowMcsResults (the window
// switched to the page and the page drawn), the display, fit and life-unit choices of the
// pop-up menus, and the readout boxes Res_probT(0) (probability of failure), (1) (target life)
// and (2) (fit cut-off) with their limits, corrections and messages.
#pragma once

#include <QObject>
#include <array>

#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "tiven/requests/main_window_views.h"
#include "tiven/requests/secondary_window_views.h"
#include "tiven/requests/window_requests.h"
#include "tiven/simulation/mcs_results_page.h"

namespace tiven {
struct State;
}

namespace tiven::simulation::ui {

class McsResultsWindow : public QObject, public requests::McsResultsPage {
  Q_OBJECT

 public:
  // Builds the labels, boxes, divider lines and pop-up menus of the page into the secondary
  // window (`secondary`), and registers its drawing of mode 5 (Print Screen); the program's
  // requests show the page through ShowMcsResults. The page takes the place and size of
  // `mainWindow`, which it hides, and enables its "Show &Last" (`menus`).
  McsResultsWindow(QWidget& mainWindow, requests::SecondaryWindowViews& secondary,
                   requests::MainWindowMenus& menus, State& state,
                   platform::runtime::Prompter& prompter);

  void ShowMcsResults() override;
  void DisplayClick(int index);  // pop_aNK(index)
  void FitClick(int index);      // pop_dispR(index), fit menu
  void UnitClick(int index);     // pop_dispR(index), life-unit menu
  void ReadoutEdited(int index);
  void ReadoutGotFocus(int index);
  void ReadoutLostFocus(int index);

  platform::ui::TextBox* Box(int index) const { return boxes_[index]; }
  platform::ui::Label* Label(int index) const { return labels_[index]; }
  // The fit caption Res_prob(1), as the summary report quotes it, and set back on "Fit:  No
  // Fit".
  std::string FitCaption() override { return labels_[1]->Caption(); }
  void ResetFitCaption() override;
  const McsPageReadouts& readouts() const { return readouts_; }

 private:
  // The window placed over the main window (unless the page is already on the screen) and the
  // frames laid out in it.
  void PlaceFrames(bool pageOnScreen);
  void ApplyReadouts();
  void Refuse(int index, const std::string& detail, const std::string& suggested);
  void Redraw(int index);
  // "Print &Screen", and "Print Su&mmary" unless the page shows a results file.
  void EnablePrinting();

  QWidget& main_;
  requests::SecondaryWindowViews& show_;
  requests::MainWindowMenus& menus_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  std::array<platform::ui::Label*, 2> labels_{};
  std::array<platform::ui::TextBox*, 3> boxes_{};
  std::array<QWidget*, 5> dividers_{};
  McsPageReadouts readouts_;
  // The text colour of each readout box when the user entered it (the entry shows magenta).
  std::array<platform::draw::Color, 3> colourBeforeEntry_{};
  std::array<bool, 3> entered_{};  // the entry marked the box and took the printing away
  std::string frameCaption_ = "Life Distribution";
};

}  // namespace tiven::simulation::ui
