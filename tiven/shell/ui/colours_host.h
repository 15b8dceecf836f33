// The Colors panel of tiven's main window (Settings > "&Colors...") and what it asks of the
// program: label 1 the fatigue window, 2 the cyclic and damage windows, 3 the loading windows,
// 4 the data box, 6 the diagrams of the secondary window; the panel stays where the
// arrangement put it; OK shows the input data again while the input windows are up, Cancel
// gives the strain-life picture the focus; the busy flag through the owner of the Run menu.
#pragma once

#include <cstdint>
#include <memory>

#include "common/settings/ui/colours_panel.h"
#include "platform/runtime/prompter.h"

namespace tiven {
struct State;
}

namespace tiven::shell {

class FormMain;

class ColoursHost : private common::settings::ui::ColoursPanelHost {
 public:
  // Builds the panel into the frames frm_settings and frm_set_graphics of `window`.
  ColoursHost(FormMain& window, State& state, platform::runtime::Prompter& prompter);
  ~ColoursHost() override;

  void Open() { panel_->Open(); }
  void ShowColourLabels() { panel_->ShowColourLabels(); }
  // The windows and pictures painted in the colours of the display settings; this loads the
  // secondary window.
  void ApplyWindowColours() override;

 private:
  std::int32_t* ColourOfLabel(int index) override;
  void RestoreFactoryColours() override;
  void KeepColoursAtOpening() override;
  void RestoreColoursAtOpening() override;
  void PlaceColoursPanel(QWidget& panel) override;
  void ColoursAccepted() override;
  void ColoursCancelled() override;
  platform::ui::CommonDialog& ColourDialog() override;
  bool ProgramReady() const override;
  void SetProgramBusy(bool busy) override;

  QWidget* Find(const char* name) const;

  FormMain& window_;
  State& state_;
  std::unique_ptr<common::settings::ui::ColoursPanel> panel_;
};

}  // namespace tiven::shell
