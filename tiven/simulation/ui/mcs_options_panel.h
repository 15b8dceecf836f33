// The "MCS Options" panel of tiven's main window (frame `Frm_MCS_opt`): the options of a
// probabilistic run (Random Start, Neglect the Fatigue Limit, "N ", Fast Simulation
// Algorithm), the sample size box `No_simult`, and "O&K", which starts the run, and "&Cancel",
// which reads "&Break" while a run is under way.
//
// The first phase of the run is the program's request RunSimulation, which it answers with the
// simulation driver and the engine's analysis pass (tiven/run).
#pragma once

#include <QObject>
#include <functional>

#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "tiven/requests/main_window_views.h"
#include "tiven/requests/window_requests.h"

namespace tiven {
struct State;
}

namespace tiven::simulation::ui {

class McsOptionsPanel : public QObject, public requests::McsOptionsPage {
  Q_OBJECT

 public:
  // Builds the controls into the frame `Frm_MCS_opt` the main window hands over, and places the
  // main window's sample-size box `No_simult` and its caption `No_simul` there; the panel belongs
  // to the window the frame is in. "&Run" of the main window's menus (`menus`) follows the
  // sample-size box; OK starts phase 1 of RunSimulationNotch through `simulation`
  // (RunSimulation), the load factor already set to 1.
  McsOptionsPanel(QWidget& frame, platform::ui::TextBox& sampleBox,
                  platform::ui::Label& sampleCaption, State& state,
                  platform::runtime::Prompter& prompter, requests::MainWindowMenus& menus,
                  requests::Answer<requests::SimulationRun> simulation);

  // What Calculate does to open the panel for a probabilistic run: default pointer, ready 0,
  // button 1 "&Cancel", the frame shown; constant-amplitude loading clears the Fast Simulation
  // Algorithm flag and disables boxes 2 and 3 (else enables them); boxes 0, 1 and 3 show the
  // Random Start, Neglect the Fatigue Limit and Fast Simulation Algorithm flags.
  void OpenMcsOptions() override;

  // "&Run" enabled again once no run is under way, unless the input is incomplete or the
  // sample-size box is being edited (its LostFocus then decides).
  void RestoreRunMenu();
  // The panel's frame put away (a refused or ended run).
  void Hide();
  // No run under way: the second button reads "&Cancel" (it closes the panel) for the next
  // opening; while a run is under way it reads "&Break" (it stops the run).
  void ShowRunOver();

  void CheckClick(int index);   // chk_StartNo(index)
  void ButtonClick(int index);  // cmd_MCS_opt(index)

  platform::ui::CheckBox* Check(int index) const { return checks_[index]; }
  platform::ui::CommandButton* Button(int index) const { return buttons_[index]; }
  platform::ui::TextBox* SampleBox() const { return sampleBox_; }

 private:
  // Moves the options and the sample size below the frame's caption when they reach it.
  void KeepClearOfTheCaption();
  void SampleGotFocus();
  void SampleLostFocus();

  State& state_;
  platform::runtime::Prompter& prompter_;
  requests::MainWindowMenus& menus_;
  requests::Answer<requests::SimulationRun> simulation_;
  QWidget* frame_ = nullptr;
  platform::ui::CheckBox* checks_[4] = {};
  platform::ui::CommandButton* buttons_[2] = {};
  platform::ui::TextBox* sampleBox_ = nullptr;
  platform::ui::Label* sampleCaption_ = nullptr;  // No_simul, the main window's
  bool running_ = false;  // "O&K" started a run that has not ended: button 1 is "&Break"
};

}  // namespace tiven::simulation::ui
