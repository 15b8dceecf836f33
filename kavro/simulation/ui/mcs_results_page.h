// The simulation results page of kavro's secondary window: ShowMcsResults (the window switched
// to the page, the diagram drawn on pic_diag, the input-data frame beside it), the view pop-up of
// pic_diag (distribution view, log-normal or Weibull probability paper), the fit and life-unit
// pop-up of the readout labels Res_prob(0) and (1), and the readout fields Res_probT(0) (Pf),
// (1) (target value) and (2) (left tail value) with their limits, corrections and messages.
#pragma once

#include <QObject>
#include <array>

#include "kavro/requests/secondary_window_views.h"
#include "kavro/requests/window_requests.h"
#include "kavro/simulation/plots/mcs_results_drawing.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"

namespace kavro {
struct State;
}

namespace kavro::simulation::ui {

class McsResultsPage : public QObject, public requests::SimulationResultsPage {
  Q_OBJECT

 public:
  // Builds the labels, fields, separator lines and pop-up menus into the secondary window
  // `show` (their owner); `mainWindow` is the main window the page replaces, whose "Show
  // &Last" the page enables through `mainMenus`. The view pop-up and the right button of
  // pic_diag belong to the secondary window, which hands them to this page in a probabilistic
  // analysis (DiagramMouseDown, DisplayClick).
  McsResultsPage(requests::SecondaryWindowViews& show, QWidget& mainWindow,
                 requests::MainWindowMenus& mainMenus, State& state,
                 platform::runtime::Prompter& prompter);

  void ShowMcsResults() override;
  // The fit label Res_prob(1) reads `caption` (requests::SimulationResultsPage).
  void SetFitCaption(const std::string& caption) override;
  // The readout labels and fields fitted to the screen: fonts by the font factor, the fields'
  // width by the x factor (and height by the y factor when the font factor is below 1), from
  // their design sizes. FitToScreen runs it when both screen factors differ from 1, after
  // every fitting of the secondary window to the screen.
  void ScaleMcsResultFonts();
  void FitToScreen();

 protected:
  // The secondary window's event of its fit (FittedEventType): the readouts fitted after it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  void DiagramMouseDown(int button);      // pic_diag
  void DisplayClick(int index);           // pop_aNK(index)
  void LabelMouseDown(int index, int button);  // Res_prob(index)
  void PopupClick(int index);             // pop_dispR(index)
  void ReadoutGotFocus(int index);
  void ReadoutEdited(int index);  // a key typed into Res_probT(index)
  void ReadoutLostFocus(int index);

  platform::ui::TextBox* Field(int index) const { return fields_[index]; }
  platform::ui::Label* Label(int index) const { return labels_[index]; }
  const plots::McsReadoutBlock& readouts() const { return readouts_; }

 private:
  // The frames and pictures over the client area as it is now.
  void PlaceFrames();
  // PlaceFrames, then the input panel and the diagram drawn from the results file; `report`
  // shows a refusal of the file (once per showing, not at every new size).
  void LayOutAndDraw(bool report);
  void ApplyReadouts();
  void Refuse(int index, const std::string& detail, double corrected, const char* mask);
  void CommonEnd(int index);
  void OutOfRange();

  QWidget& mainWindow_;
  requests::MainWindowMenus& mainMenus_;
  requests::SecondaryWindowViews& show_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  std::array<platform::ui::Label*, 2> labels_{};
  std::array<platform::ui::TextBox*, 3> fields_{};
  std::array<bool, 3> entered_{};  // the readout has the focus of the user's entry
  std::array<QWidget*, 4> lines_{};
  platform::ui::MenuItem* popup_ = nullptr;  // pop_rand, the fit and life-unit pop-up
  std::array<platform::ui::MenuItem*, 3> popupItems_{};  // pop_dispR(0..2)
  plots::McsReadoutBlock readouts_;
  std::array<double, 2> labelPoints_{};  // design font sizes
  std::array<double, 3> fieldPoints_{};
};

}  // namespace kavro::simulation::ui
