/*
 * Builds the colour labels and buttons and turns their events into calls on the host, which owns
 * the colours and the busy flag. Open takes the busy flag and has the host keep its colours; label
 * clicks then work on the host's current colours. Ok and Cancel both release the flag and hide the
 * panel, but only Cancel has the kept colours put back.
 */
#include "common/settings/ui/colours_panel.h"

#include <QWidget>
#include <string>

#include "platform/ui/control_lookup.h"
#include "platform/ui/main_window_parts.h"

namespace common::settings::ui {

namespace pui = platform::ui;

namespace {
// The panels the Colors panel takes the place of.
constexpr const char* kPanelsHidden[] = {"frm_analysis", "frm_data_serv", "frm_Fatigue_Dbase",
                                         "frm_Load_Dbase"};
}  // namespace

ColoursPanel::ColoursPanel(QWidget& panel, QWidget& group, const ColoursPanelLook& look,
                           platform::runtime::Prompter& prompter, ColoursPanelHost& host)
    : panel_(panel),
      prompter_(prompter),
      host_(host),
      focusCancelOnOpen_(look.focusCancelOnOpen) {
  new pui::Label(&panel, look.hintName, look.hintCaption);
  pui::BuildColourLabels(&panel, &group, look.labelCaptions,
                         {[this](int i) { LabelDown(i); }, [this](int i) { LabelClick(i); },
                          [this] { Ok(); }, [this] { Cancel(); }});
  // Slot i holds Graphics(i), so slot 0 stays null.
  for (int i = 1; i <= 6; ++i) {
    labels_[static_cast<std::size_t>(i)] =
        &pui::RequireControl<pui::Label>(group, pui::ControlName("Graphics", i));
  }
  cancel_ = &pui::RequireControl<pui::CommandButton>(panel, "cmd_settings_cancel");
}

// A negative index becomes a huge std::size_t, so at() throws for it just as it does for 7.
pui::Label* ColoursPanel::ColourLabel(int index) const {
  return labels_.at(static_cast<std::size_t>(index));
}

void ColoursPanel::Open() {
  if (!host_.ProgramReady()) {
    prompter_.Beep();
    return;
  }
  host_.SetProgramBusy(true);
  host_.PlaceColoursPanel(panel_);
  QWidget& window = *panel_.window();
  for (const char* name : kPanelsHidden) pui::RequireControl(window, name).hide();
  cancel_->SetDefault(true);
  panel_.show();
  panel_.raise();
  if (focusCancelOnOpen_) cancel_->setFocus();
  // Runs before Open returns to the event loop, so no label click has changed a colour yet.
  host_.KeepColoursAtOpening();
}

// Label 5 is left out because it stands for no colour; the host must return a non-null pointer for
// the other five, as each is dereferenced unchecked.
void ColoursPanel::ShowColourLabels() {
  for (int i : {1, 2, 3, 4, 6}) pui::SetBackColor(ColourLabel(i), *host_.ColourOfLabel(i));
}

// Keeps what the press returns for LabelClick, which hands it back at the release.
void ColoursPanel::LabelDown(int index) {
  pressedColour_ = pui::PressColourLabel(ColourLabel(index));
}

void ColoursPanel::LabelClick(int index) {
  // The end of the press: the label's own colour back, black text (white on label 5).
  pui::Label* label = ColourLabel(index);
  pui::ReleaseColourLabel(label, index, pressedColour_);
  if (index == 5) {
    host_.RestoreFactoryColours();
    ShowColourLabels();
    return;
  }
  std::int32_t* colour = host_.ColourOfLabel(index);
  if (colour == nullptr) return;
  pui::PickLabelColour(host_.ColourDialog(), *colour, label);
}

void ColoursPanel::Ok() {
  host_.SetProgramBusy(false);
  host_.ApplyWindowColours();
  panel_.hide();
  host_.ColoursAccepted();
}

// The host's colours go back before the labels are repainted, since ShowColourLabels reads them
// from the host; the other order would leave the rejected colours on the labels.
void ColoursPanel::Cancel() {
  host_.SetProgramBusy(false);
  host_.RestoreColoursAtOpening();
  ShowColourLabels();
  panel_.hide();
  host_.ColoursCancelled();
}

}  // namespace common::settings::ui
