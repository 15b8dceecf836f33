// Edit in place: the one idiom by which every value box of tiven's main window is edited (the
// data box, the cyclic-curve and strain-life windows, the loading windows). A field is a caption
// label with a text box over its value; the idiom is
//
//   - a click on the caption label puts the focus into the box (when the field's own rule lets
//     it: a material constant from the database does not);
//   - a box gaining the focus runs the field's guard (a question, for instance), then disables
//     the Run menu and takes the editing look: white background, magenta text; a locked box
//     does none of this (leaving it still runs the rules below);
//   - Down (key 40) and Up (key 38) act like a click on the caption label of the next or the
//     previous field; a hidden or disabled target leaves the focus where it is;
//   - every loss of focus, edited or not, reads the leading number of the text (Val rules: blanks
//     skipped, the rest after the number ignored), divides it by the unit factor (single
//     precision) and tests it; a text without a number or beyond the range is refused. A refused value shows "Sorry, Data Incorrect! " and the broken condition, titled
//     after the field, with the critical icon; the box shows the stored value again and takes
//     the focus back; nothing is stored. An accepted value is stored (in SI), the caption and
//     the box are rewritten from the stored value through their masks, the box is sized to its
//     text, takes the window's colour with black text and the caret at 0, the field's own work
//     runs, the results on screen are cleared, Print Screen and Print Summary are disabled and
//     Run comes back when the input is complete.
//
// How a later panel uses it (the cyclic-curve E box, for instance):
//
//   FieldContext context{state, prompter, form.menus(), [&] { ClearResultsDisplay(); }};
//   ValueFieldRules e;
//   e.title = " Young's Modulus (E)";
//   e.unitFactor = [&] { return state.display.stressFactor; };  // shown = stored x factor
//   e.check = [](float v) -> FieldCheck { return v < 10000 ? FieldCheck("(E <10000)")
//                                                          : std::nullopt; };
//   e.stored = [&] { return state.material.modulus; };
//   e.store = [&](float v) { state.material.modulus = v; };
//   e.boxMask = "#######0";
//   e.caption = [&](float shown) { return "E = " + Format(shown, "#######0  ") + unit; };
//   e.widthPerCharacter = 110;  // twips, times the font factor
//   e.windowColour = [&] { return state.display.cyclicColour; };
//   e.ownWork = [&] { DrawCyclicCurveNotch(...); };
//   auto* field = new ValueField(context, label, box, e);   // owned by the box
//   field->down = [k] { k->ClickLabel(); };                 // the focus order
//   field->up = [n] { n->ClickLabel(); };
//
// A material constant from the database uses `labelClickAllowed` (no entry by label click or
// arrow key) and `beforeEdit` (the question; false when the answer keeps the database data);
// the data box uses `silentRefusal` and `ownWorkAfterClearing`. The context must outlive its
// fields; the table of a window (titles, masks, ranges, focus order) stays in that window's
// code, as in notch_inputs.cpp. The editing itself is the shared value box
// (platform/ui/value_box.h); this class gives it tiven's rules.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/value_box.h"
#include "tiven/records/display_settings.h"

namespace tiven {
struct State;
}

namespace tiven::shell {

// The condition a refused value broke, in parentheses ("(Kt > 20)"); nothing when accepted.
using FieldCheck = std::optional<std::string>;

// The leading number of a box's text in display units divided by the unit factor: the value
// in the unit it is stored in, single precision ("12abc" reads 12). Nothing when the text is
// empty or does not begin with a number (letters, "nan"), or when the number is beyond the
// double range or, in the stored unit, beyond the single range.
std::optional<float> ReadFieldValue(const std::string& text, float unitFactor);
// "Sorry, Data Incorrect! " followed by the condition; "Sorry, Data Incorrect!" without one.
inline std::string RefusalText(const std::string& condition) {
  return platform::runtime::IncorrectData(condition);
}

// What every field of the main window shares: the records (the input-complete flag), the
// prompter, the menus it switches and the routine that clears the results on screen.
struct FieldContext {
  State& state;
  platform::runtime::Prompter& prompter;
  platform::ui::Menus& menus;
  std::function<void()> clearResults;
};

struct ValueFieldRules {
  std::string title;                    // title of the refusal message
  std::function<std::string()> titleNow;  // a title that depends on the state (overrides title)
  std::function<float()> unitFactor;    // shown value = stored value x factor; empty: 1
  std::function<FieldCheck(float)> check;  // the value in storage units
  // Own reading of the box text (replaces the leading number divided by the unit factor; nothing
  // when the text names no value, refused as NoNumberCheck says), and a test of the text itself
  // that runs before `check`.
  std::function<std::optional<float>(const std::string& text)> read;
  std::function<FieldCheck(const std::string& text)> checkText;
  // The value a refused box shows again; empty: the stored value.
  std::function<float()> restored;
  // The width is measured on the text as typed rather than on the rewritten text.
  bool widthFromTypedText = false;
  // Fore colour of a settled box (black unless the window gives its own).
  ColourValue settledForeColour = 0x00000000;
  // True when leaving the box does nothing (a box that was not being edited).
  std::function<bool()> skipLostFocus;
  std::function<float()> stored;
  std::function<void(float)> store;
  std::string boxMask;                  // the box text: Format(stored x factor, boxMask)
  // Own box text for a shown value (overrides boxMask).
  std::function<std::string(float shown)> boxText;
  // The whole caption for a shown value; empty: the caption is left alone.
  std::function<std::string(float shown)> caption;
  // Box width in twips per character of its text, times the font factor; 0: width kept.
  double widthPerCharacter = 0;
  // Own width rule (overrides widthPerCharacter): twips for the box text and stored value.
  std::function<double(const std::string& text, float stored)> boxWidth;
  std::function<ColourValue()> windowColour;
  std::function<void()> ownWork;        // redraw or derived values of an accepted value
  bool ownWorkAfterClearing = false;    // the data box redraws after clearing the results
  bool disablesRun = true;              // gaining the focus disables the Run menu
  // The label click enters the box only when this allows it (empty: always).
  std::function<bool()> labelClickAllowed;
  // Runs first when the box gains the focus; false stops the rest (no editing look).
  std::function<bool()> beforeEdit;
  // True when a refused value is dropped without message: the typed text stays and the focus
  // goes on (the data box while its picture is hidden).
  std::function<bool()> silentRefusal;
};

class ValueField : public platform::ui::ValueBox {
  Q_OBJECT

 public:
  // Binds the label's Click and the box's GotFocus, KeyDown and exit; lives with the box.
  ValueField(FieldContext& context, platform::ui::Label* label, platform::ui::TextBox* box,
             ValueFieldRules rules);

  // Rewrites the box (and the caption, when the field has one) from the stored value.
  void ShowStored();

  const ValueFieldRules& rules() const { return rules_; }

 private:
  static platform::ui::ValueBoxOptions BoxOptions(ValueField* self, const ValueFieldRules& rules);
  float Factor() const;
  std::string BoxText(float shown) const;
  void Accepted();

  FieldContext& context_;
  ValueFieldRules rules_;
};

// The menu rules every accepted edit of a main-window field ends with: Print Screen and Print
// Summary disabled, Run enabled again when the input is complete.
void AfterAcceptedEdit(FieldContext& context);

}  // namespace tiven::shell
