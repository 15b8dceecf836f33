// Settings > "&Colors..." of the main window: the Colors panel in its frame, what its labels
// stand for (label 1 the material windows, 2 the geometry and crack-loading windows, 3 the
// loading windows, 4 the data box, 6 the diagrams of the secondary window; 5 restores the
// factory set), the colours kept at its opening for Cancel, and the windows painted in the
// colours of the display settings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "common/settings/ui/colours_panel.h"
#include "kavro/layout/screen_scale.h"
#include "kavro/shell/colours.h"
#include "platform/runtime/prompter.h"

class QWidget;

namespace kavro {
struct State;
}

namespace kavro::shell {

struct MainWindowPanels;

class MainWindowColours final : private common::settings::ui::ColoursPanelHost {
 public:
  // Fills `panel` (frm_settings) and `group` (frm_set_graphics, inside it) of `window`.
  // `scaleWidth` is the window's inner width in twips, `factors` its scale factors as they
  // stand when the panel opens; the panels reached through `panels` are those the window
  // builds.
  MainWindowColours(QWidget& window, QWidget& panel, QWidget& group, State& state,
                    platform::runtime::Prompter& prompter, const MainWindowPanels& panels,
                    std::function<double()> scaleWidth, const layout::ScaleFactors& factors);
  ~MainWindowColours() override;
  MainWindowColours(const MainWindowColours&) = delete;
  MainWindowColours& operator=(const MainWindowColours&) = delete;

  // Settings > "&Colors...".
  void Open();
  // After the settings file is read: the colour labels and the windows in its colours.
  void ShowSettingsColours();

 private:
  std::int32_t* ColourOfLabel(int index) override;
  void RestoreFactoryColours() override;
  void KeepColoursAtOpening() override;
  void RestoreColoursAtOpening() override;
  void ApplyWindowColours() override;
  void PlaceColoursPanel(QWidget& panel) override;
  // OK draws the input windows again.
  void ColoursAccepted() override;
  void ColoursCancelled() override {}
  platform::ui::CommonDialog& ColourDialog() override;
  // The busy flag through the owner of the Run menu.
  bool ProgramReady() const override;
  void SetProgramBusy(bool busy) override;

  QWidget& window_;
  State& state_;
  const MainWindowPanels& panels_;
  std::function<double()> scaleWidth_;
  const layout::ScaleFactors& factors_;
  WindowColours coloursAtOpening_;
  std::unique_ptr<common::settings::ui::ColoursPanel> panel_;
};

}  // namespace kavro::shell
