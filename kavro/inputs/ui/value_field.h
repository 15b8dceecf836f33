// The editing discipline of every value box of the main window (the material windows, the
// loading windows and the data box): what happens when a box takes the focus, how Up and Down
// move between boxes, how a click on its label enters it, and how a typed value is read,
// tested, refused or accepted when the box loses the focus. The editing itself is the shared
// value box (platform/ui/value_box.h, its rule platform/runtime/field_rule.h); this class gives
// it kavro's rules: the ready flag, the material question, the menus and the result labels.
//
// How a panel uses it. Create the text box and its label with their documented names, then
// give each box a ValueField that owns its GotFocus, KeyDown and validation (do not assign the
// box's GotFocus or KeyDown yourself; put the field's own side effects into `update`):
//
//   FieldWindow window{state, prompter, resultLines, formMain, &formMain->menus(), &entry,
//                      &mainMenus};
//   ValueFieldOptions o;
//   o.rule.displayFactor = [&] { return state.display.sifFactor; };
//   o.rule.test = [&](double kc) -> std::optional<FieldMessage> {
//     if (kc <= state.material.threshold)
//       return FieldMessage{IncorrectData("(Kth >= Kc)"), "Fracture Toughness"};
//     return std::nullopt;
//   };
//   o.rule.unreadable = {IncorrectData(), "Fracture Toughness"};
//   o.stored = [&] { return state.material.toughness; };
//   o.store = [&](double kc) { state.material.toughness = static_cast<float>(kc); };
//   o.echoMask = "##0.0#";                    // Echo
//   o.label = kcLabel;                        // label click enters the box
//   o.material = true;                        // Database question at entry
//   o.picture = picDn;                        // Pass-on target, Visible-only test
//   o.windowColour = [&] { return state.display.materialColour; };  // Plain colours
//   o.update = [&] { DrawCrackGrowthRateCurve(...); };              // derived updates, redraw
//   auto* kc = new ValueField(window, kcBox, std::move(o));
//   LinkRing({nField, cField, kcField, kthField});   // Up/Down order (or SetNeighbours)
//
// Entry (GotFocus), in this order: ready test (ready flag not 1: beep, nothing else), pass-on
// (`passOn` true: the focus goes on to `picture`, the other steps still run), lock test (a
// locked box: nothing more), database question (`material`: AskAbandonMaterialBatch while the
// entry mode is not "typed"; Yes shows the new title in the data box, No sends the focus to
// the material window's picture, both through `materialEntry`, and stops), menu lock (the Run menu; with `fullMenuLock` also Print Screen and Print
// Summary), highlight (white on magenta).
//
// Exit (LostFocus; never tests the ready flag): read, range test; refusal = beep, the message
// box, the stored value unchanged, the box shows the stored value again (`restore`, through
// `echoMask`) or keeps the typed text, the focus back to the box or to `refusalFocus`. With
// `visibleOnly` a failing value is dropped silently while `picture` is hidden. Acceptance, as
// far as the options ask for them: store, echo, caption, caret to the start, width, plain
// colours, `update`, invalidate the result labels, final-crack refresh, print lock, run
// release. Text that cannot be read, and a store that throws, are refused like a value out of
// range; nothing is written before the test has passed.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "kavro/inputs/field_rule.h"
#include "kavro/records/display_settings.h"
#include "kavro/requests/window_requests.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/value_box.h"

namespace kavro {
struct State;
}

namespace kavro::inputs {

// What the pattern reads and touches outside the box: the records, the prompter, the data
// box's result lines (through its owner), the window the box lies in, the window's menus, and
// the answers to the material question (needed by a `material` box: building one without
// them throws).
struct FieldWindow {
  State& state;
  platform::runtime::Prompter& prompter;
  requests::RunResultLines& results;
  QWidget* window = nullptr;
  platform::ui::Menus* menus = nullptr;  // where pop-ups of the window add their items
  requests::MaterialEntry* materialEntry = nullptr;
  // The main window's menu items a box locks while edited and releases after (the Run menu and
  // the prints); none: the boxes leave the menus alone.
  requests::MainWindowMenus* mainMenus = nullptr;
};

struct ValueFieldOptions {
  FieldRule rule;                       // read, range test, messages
  std::function<double()> stored;       // the stored value (restore, echo); required
  std::function<void(double)> store;    // Store; required
  std::string echoMask;                 // Echo through this mask; empty: no echo
  // When set, it gives the echo mask at each use instead of `echoMask` (a box whose quantity
  // follows a mode, as the final crack or final life of the data box).
  std::function<std::string()> echoMaskNow;
  bool restore = true;                  // refusal shows the stored value again; false: keep
  // With `restore`: a stored value that the box's own test refuses (a count the loading brought
  // along) is not shown again, the typed text stays to be corrected. For boxes whose test has
  // no side effect (it is asked about the stored value too).
  bool restoreOnlyAccepted = false;
  // Left with the text it was entered with, the box takes the stored value (see ValueBoxOptions).
  bool untouchedTakesStored = false;

  // The label beside the box: its click enters the box while `enterAllowed` says so.
  platform::ui::Label* label = nullptr;
  // Caption: when `captionWord` is set the label becomes word + value (`captionMask`) + unit.
  std::string captionWord;
  std::string captionMask;
  std::function<std::string()> captionUnit;

  bool widthFollowsText = false;        // Width: font factor x characters x twipsPerCharacter
  int twipsPerCharacter = 110;
  // Plain colours: the window's colour (DisplaySettings) on black; empty: colours unchanged.
  std::function<shell::ColourValue()> windowColour;

  QWidget* picture = nullptr;           // the window's picture (pass-on, visible-only)
  std::function<bool()> passOn;         // the current options make the box meaningless
  bool passOnEndsEntry = false;         // true: a pass-on skips the remaining entry steps
  std::function<bool()> exitIgnored;    // true: the exit does nothing at all (no test, no store)
  bool material = false;                // Database question at entry
  bool fullMenuLock = true;             // false: only the Run menu is disabled at entry
  QWidget* refusalFocus = nullptr;      // null: the focus returns to the box itself
  bool visibleOnly = false;             // refuse only while `picture` is visible
  bool refusalBeep = true;              // false: a refusal does not beep
  bool readyTest = true;                // false: the entry does not test the ready flag
  // true: also the exit tests the ready flag; while a run goes on or is paused (flag not 1) it
  // only beeps and shows the stored value again, so that nothing typed meanwhile is stored.
  bool exitReadyTest = false;
  bool refusalMessage = true;           // false: a refusal shows no message box
  // Condition of the label click and of the Up/Down moves (e.g. entry mode not "database").
  std::function<bool()> enterAllowed;

  std::function<void()> update;         // derived updates and the redraw of the diagram
  bool invalidateResult = true;         // hide Result and Crack_ac(1)
  bool invalidateAllowable = false;     // also CrackACR(0) and CrackACR(1)
  bool finalCrackRefresh = true;        // rewrite Crack_aT(1)
  bool printLock = false;               // disable Print Screen and Print Summary on acceptance
  bool runRelease = true;               // enable the Run menu when RunMenuReleased
};

class ValueField : public platform::ui::ValueBox {
  Q_OBJECT

 public:
  // Takes over the box's GotFocus, KeyDown and validator, and the label's Click. The field is
  // a child of the box and goes with it; `window` must outlive it.
  ValueField(FieldWindow window, platform::ui::TextBox* box, ValueFieldOptions options);

  const ValueFieldOptions& options() const { return options_; }

  // Up (key 38) and Down (key 40) targets, asked at each key press (so they may follow the
  // growth law); null: that key does not move. A target that is disabled or hidden is not
  // entered.
  void SetNeighbours(std::function<QWidget*()> previous, std::function<QWidget*()> next);

  // Shows the stored value through the echo mask (a window fills its boxes with this).
  void ShowStored() { ShowStoredText(); }

 private:
  static platform::ui::ValueBoxOptions BoxOptions(ValueField* self,
                                                  const ValueFieldOptions& options);
  bool Entry();
  bool ExitReadyTest();
  void Accept();
  void SetMenu(requests::MainMenuItem item, bool enabled);

  FieldWindow window_;
  ValueFieldOptions options_;
};

// Links fields into one Up/Down ring in the given order (the last one's Down goes to the
// first, the first one's Up to the last).
void LinkRing(const std::vector<ValueField*>& fields);

using platform::ui::FitBoxWidth;
using platform::ui::SetShownText;

}  // namespace kavro::inputs
