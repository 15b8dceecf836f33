// "MCS Options" of kavro's main window (frame `Frm_MCS_opt`): the four options of a
// probabilistic run (Random Start, Neglect the Threshold (Kth), Fast Simulation Algorithm,
// Neglect the Toughness (KIc)) with their couplings, the sample size `No_simult`, and "O&K",
// which starts the run through the run commands of the shell, while "&Cancel" reads "&Brake"
// during the run and stops it after the sample in progress.
#pragma once

#include <QObject>

#include "kavro/requests/window_requests.h"
#include "platform/runtime/prompter.h"
#include "kavro/requests/window_requests.h"
#include "platform/ui/controls.h"

namespace kavro {
struct State;
}

namespace kavro::simulation::ui {

inline constexpr char kSampleSizeTitle[] = "Number of Simulations";
inline constexpr char kSampleSizeIncorrect[] = "Sorry, Data is Incorrect! ";

class McsOptionsPanel : public QObject, public requests::SimulationOptions {
  Q_OBJECT

 public:
  // Builds the boxes, the label and the buttons into `frame` (the main window's `Frm_MCS_opt`)
  // beside `sampleBox` (its `No_simult`, which the window made) with the ticks of the McsState
  // flags; "O&K" starts the run through `start`, and the sample size greys the Run menu of
  // `mainMenus`.
  McsOptionsPanel(QWidget& frame, platform::ui::TextBox& sampleBox,
                  requests::SimulationStart& start,
                  requests::MainWindowMenus& mainMenus, State& state,
                  platform::runtime::Prompter& prompter);

  void CheckClick(int index);   // chk_StartNo(index)
  void ButtonClick(int index);  // cmd_MCS_opt(index)
  void SampleGotFocus();        // No_simult
  void SampleLostFocus();
  // requests::SimulationOptions. Ready for the run Calculate prepared: the second button is
  // "&Cancel" again.
  void PrepareForRun() override;
  // The four boxes: whether each is enabled, and its tick; set as given (a tick runs the box's
  // rules, as a tick from code does).
  requests::McsOptionBoxes Boxes() override;
  void SetBoxes(const requests::McsOptionBoxes& boxes) override;

  platform::ui::CheckBox* Check(int index) const { return checks_[index]; }
  platform::ui::CommandButton* Button(int index) const { return buttons_[index]; }
  platform::ui::TextBox* SampleBox() const { return sampleBox_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Ticks the boxes as the McsState flags stand (an opened job brings its own), without
  // running their clicks.
  void ShowFlags();

  requests::SimulationStart& start_;
  requests::MainWindowMenus& mainMenus_;
  State& state_;
  platform::runtime::Prompter& prompter_;
  QWidget* frame_ = nullptr;
  platform::ui::CheckBox* checks_[4] = {};
  platform::ui::CommandButton* buttons_[2] = {};
  platform::ui::TextBox* sampleBox_ = nullptr;
  // "O&K" started a run: the second button reads "&Brake" and breaks it, until the panel is
  // prepared for the next run (the caption only shows this).
  bool brakeOffered_ = false;
  bool showingFlags_ = false;
};

}  // namespace kavro::simulation::ui
