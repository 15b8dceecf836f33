// The Colors panel of both main windows (Settings > "&Colors...", frame `frm_settings`): the
// colour labels Graphics(1) to Graphics(6) of its group `frm_set_graphics`, each opening the
// colour dialog on the colour of its windows (label 5 restores the factory set), OK and Cancel.
// The panel is the same in both programs; the captions, which colour a label stands for and
// what the windows do with the colours are each program's, given at construction.
#pragma once

#include <array>
#include <cstdint>

#include "platform/draw/draw_target.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"

class QWidget;

namespace platform::ui {
class CommonDialog;
}

namespace common::settings::ui {

// What the program answers for the panel.
class ColoursPanelHost {
 public:
  virtual ~ColoursPanelHost() = default;
  // The colour a label stands for (1 to 4 and 6), in the program's display settings; null for
  // any other index.
  virtual std::int32_t* ColourOfLabel(int index) = 0;
  // Label 5: the factory colours into the display settings.
  virtual void RestoreFactoryColours() = 0;
  // The colours as the panel opens, kept for Cancel, and put back by it.
  virtual void KeepColoursAtOpening() = 0;
  virtual void RestoreColoursAtOpening() = 0;
  // The windows and pictures painted in the colours of the display settings.
  virtual void ApplyWindowColours() = 0;
  // The panel placed over the main window as it opens (it may stay where the layout put it).
  virtual void PlaceColoursPanel(QWidget& panel) = 0;
  // After OK, and after Cancel, have hidden the panel: what the program redraws or focuses.
  virtual void ColoursAccepted() = 0;
  virtual void ColoursCancelled() = 0;
  // The common dialog whose colour dialog the labels open.
  virtual platform::ui::CommonDialog& ColourDialog() = 0;
  // The program's busy flag, whose only writer is the owner of the program's Run menu: the
  // panel opens only when the program is ready (else the menu beeps), holds it busy while it
  // is open and makes it ready again at OK and at Cancel.
  virtual bool ProgramReady() const = 0;
  virtual void SetProgramBusy(bool busy) = 0;
};

// What the panel shows in each program.
struct ColoursPanelLook {
  std::array<const char*, 7> labelCaptions;  // [i] for Graphics(i), 1 to 6
  const char* hintName;                      // the prompt above the labels
  const char* hintCaption;
  bool focusCancelOnOpen = false;  // Cancel takes the focus as the panel opens
};

class ColoursPanel {
 public:
  // Fills the empty frames `panel` (frm_settings) and `group` (frm_set_graphics, inside it).
  // The program is busy while the panel is open (ColoursPanelHost::SetProgramBusy).
  ColoursPanel(QWidget& panel, QWidget& group, const ColoursPanelLook& look,
               platform::runtime::Prompter& prompter, ColoursPanelHost& host);

  // Settings > "&Colors...": the panel over the Analysis Options, Data Services and database
  // panels (hidden), Cancel the default button, the colours kept for Cancel.
  void Open();
  // The labels of the window colours (1 to 4, 6) in the colours of the display settings.
  void ShowColourLabels();

  // The label's press and its release (the click), OK and Cancel.
  void LabelDown(int index);
  void LabelClick(int index);
  void Ok();
  void Cancel();

 private:
  platform::ui::Label* ColourLabel(int index) const;

  QWidget& panel_;
  platform::runtime::Prompter& prompter_;
  ColoursPanelHost& host_;
  bool focusCancelOnOpen_;
  std::array<platform::ui::Label*, 7> labels_{};
  platform::ui::CommandButton* cancel_ = nullptr;
  platform::draw::Color pressedColour_ = 0;
};

}  // namespace common::settings::ui
