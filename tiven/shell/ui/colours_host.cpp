/*
 * Connects the shared colours panel to the main window: the panel calls back through its host
 * interface, and the answers come from the colours in `state_.display` and from widgets looked up
 * by name. Changing the colours and painting them are separate steps, so a new value shows only
 * after `ApplyWindowColours` runs.
 */
#include "tiven/shell/ui/colours_host.h"

#include "platform/ui/main_window_parts.h"
#include "platform/ui/picture_box.h"
#include "tiven/shell/colours.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/main_window_panels.h"
#include "tiven/shell/ui/run_commands.h"
#include "tiven/state.h"

namespace tiven::shell {

namespace ui = platform::ui;

ColoursHost::ColoursHost(FormMain& window, State& state, platform::runtime::Prompter& prompter)
    : window_(window), state_(state) {
  // Both frames are dereferenced here, so they must exist before the host is built; `BuildRest`
  // calls `BuildFrames` first. The cast is made here because the host interface is a private base,
  // which `make_unique` could not convert to.
  panel_ = std::make_unique<common::settings::ui::ColoursPanel>(
      *Find("frm_settings"), *Find("frm_set_graphics"),
      common::settings::ui::ColoursPanelLook{
          {"", "Fatigue", "Cyclic", "Loading", "Miscelanea", "Restore Factory Colors", "Diagrams"},
          "Select_settings_option",
          "Click a symbolic window ...",
          true},
      prompter, static_cast<common::settings::ui::ColoursPanelHost&>(*this));
}

ColoursHost::~ColoursHost() = default;

QWidget* ColoursHost::Find(const char* name) const { return window_.findChild<QWidget*>(name); }

void ColoursHost::ApplyWindowColours() {
  const DisplaySettings& d = state_.display;
  const auto paint = ui::PaintWindowColour;
  paint(Find("Pic_SN"), d.fatigueColour);
  for (const char* name : {"Pic_Cyc", "Pic_Dam"}) paint(Find(name), d.cyclicColour);
  for (const char* name : {"Pic_Hist", "Pic_Spectr"}) paint(Find(name), d.loadingColour);
  FormShow& show = window_.Show();
  for (ui::PictureBox* picture :
       {&show.MasterPicture(), &show.InputDataPicture(), &show.DiagramPicture()}) {
    paint(picture, d.diagramColour);
  }
  paint(Find("pic_DBox"), d.miscColour);
}

std::int32_t* ColoursHost::ColourOfLabel(int index) {
  return shell::ColourOfLabel(state_.display, index);
}

void ColoursHost::RestoreFactoryColours() {
  SetColours(state_.display, FactoryColours(state_.display.colourCount));
}

void ColoursHost::KeepColoursAtOpening() { SaveWindowColours(state_.display); }
void ColoursHost::RestoreColoursAtOpening() { RestoreWindowColours(state_.display); }

// The panel stays where the panel arrangement put it.
void ColoursHost::PlaceColoursPanel(QWidget&) {}

void ColoursHost::ColoursAccepted() {
  // `runCommands` is created after this host, so it is looked up at the time of the call, not in
  // the constructor.
  if (Find("frm_SN")->isVisible()) {
    window_.Panels().runCommands->ShowInputDataForCheck();
    Find("pic_DBox")->setFocus();
  }
}

void ColoursHost::ColoursCancelled() {
  if (Find("Pic_SN")->isVisible()) Find("Pic_SN")->setFocus();
}

ui::CommonDialog& ColoursHost::ColourDialog() { return window_.Show().PrintDlg(); }

// The flag is more than on or off: the about frame stores codes 2 to 6 in it for a panel it hid,
// so 4, for example, also counts as not ready.
bool ColoursHost::ProgramReady() const { return state_.ui.ready == run::MenuStates::kReady; }

// `AboutClick` tells this busy state from a running analysis by `frm_settings` being visible.
void ColoursHost::SetProgramBusy(bool busy) { window_.RunMenu().SetBusy(busy); }

}  // namespace tiven::shell
