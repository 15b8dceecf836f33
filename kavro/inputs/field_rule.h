// The editing rule of every value box of the main window, without the window: how a typed text
// is read, converted to stored units, tested, and either refused (the stored value stays) or
// stored. The Qt binding of a text box to this rule is kavro/inputs/ui/value_field.h; this part
// is plain C++ so each field's own test and conversion can be checked without a display.
//
// A field describes itself with a FieldRule:
//
//   FieldRule kc;
//   kc.displayFactor = [&] { return state.display.sifFactor; };  // shown = stored x factor
//   kc.single = true;                                          // the value is held as float
//   kc.test = [&](double k) -> std::optional<FieldMessage> {
//     if (k <= state.material.threshold)
//       return FieldMessage{"Sorry, Data Incorrect! (Kth >= Kc)", "Fracture Toughness"};
//     return std::nullopt;
//   };
//   kc.unreadable = {"Sorry, Data Incorrect!", "Fracture Toughness"};
//
//   FieldExit exit = RunFieldExit(kc, text, [&](double k) { state.material.toughness = k; });
//
// RunFieldExit never writes anything before the test has passed; when the store itself fails
// (a derived quantity overflows or divides by zero and throws), the exit is refused with the
// field's message and whatever the store had written before the failure stays written.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/prompter.h"

namespace kavro {
struct State;
}

namespace kavro::inputs {

// The message box of a refused value: the text and the title (which names the quantity).
struct FieldMessage {
  std::string text = "Sorry, Data Incorrect!";
  std::string title;
  bool operator==(const FieldMessage&) const = default;
};

// "Sorry, Data Incorrect! " followed by the broken condition: IncorrectData("(Kth >= Kc)").
// Without a condition the text is "Sorry, Data Incorrect!" alone.
std::string IncorrectData(const std::string& condition = {});

// The refusal box: stop icon and an OK button alone (flags 16).
platform::runtime::Question RefusalQuestion(const FieldMessage& message);

struct FieldRule {
  // The factor of the quantity's unit (display value = stored value x factor), read at each
  // exit because the unit system may change while the box is shown; empty for dimensionless.
  std::function<double()> displayFactor;
  // The typed number is held in single precision (a value beyond the float range fails).
  bool single = false;
  // The range test on the stored value: nothing when it passes, else the refusal message.
  // Empty: every readable value passes.
  std::function<std::optional<FieldMessage>(double stored)> test;
  // The message for a text that cannot be read as a number in range (and for a failing store).
  // An empty text gets the message `test` gives for 0, when it has one.
  FieldMessage unreadable;
  // The accepted range as a condition ("(0.002mm <= a < 8.0mm)"), in the units shown. A text
  // that names no number (letters, "nan") or a number beyond the range a value can have is
  // refused with it and the unreadable message's title. Empty: such a number gets the message
  // `test` gives for an infinity of its sign, when it has one, and a text without a number the
  // unreadable message.
  std::function<std::string()> range;
};

// The leading-number reading of a typed text (blanks ignored, reading stops at the first
// character that cannot continue a number: "12abc" reads 12), divided by the display factor.
// Empty when the text is empty or does not begin with a number (letters, "nan"), when the
// number is beyond the double range, beyond the float range for a single field, or the
// conversion gives no finite value.
std::optional<double> ReadFieldText(const FieldRule& rule, std::string_view text);

enum class ExitOutcome { Accepted, Refused };

struct FieldExit {
  ExitOutcome outcome = ExitOutcome::Refused;
  double stored = 0;     // the stored value (Accepted) or the value read (Refused, if any)
  FieldMessage message;  // the refusal message (Refused)
};

// The exit of a box: read, range test, then `store` (only when the test passed). A store that
// throws turns the exit into a refusal with the unreadable message. A text that cannot be read
// is refused with the message FieldRule describes: an empty text as 0, one without a number or
// with a number beyond every range with the box's range (or, without one, the broken bound).
FieldExit RunFieldExit(const FieldRule& rule, std::string_view text,
                       const std::function<void(double stored)>& store);

// ---- Shared steps of the acceptance, as plain functions --------------------------------------

// Echo: the stored value x factor through the field's mask.
std::string EchoText(double stored, double displayFactor, std::string_view mask);
// Caption: label word + value through the caption mask + unit text ("E = " "210000" "MPa").
std::string CaptionText(std::string_view word, double shownValue, std::string_view mask,
                        std::string_view unit);
// Width of a box whose width follows its text: font factor x characters x 110 twips (or the
// per-character width the field gives).
double FieldWidthTwips(double fontFactor, std::size_t characters, int twipsPerCharacter = 110);
// Final-crack refresh: the given life through "0.0##E+##" when the final-life mode is set,
// else the final crack x length factor through the number mask of lengths.
std::string FinalCrackText(const State& state);
// Run release: the Run menu may be enabled after an accepted value when the committed target is
// the critical crack or the K-a diagram, or when the selected loading is ready.
bool RunMenuReleased(const State& state);

// AskAbandonMaterialBatch without its focus step: beep (beep flag 1), ask whether to drop the
// database set; Yes sets no shown batch, typed entry mode and the material name "???" and
// returns true; No changes nothing and returns false. The window writes the data box's
// material box and moves the focus (value_field.h).
bool AskAbandonMaterialBatch(State& state, platform::runtime::Prompter& prompter);

}  // namespace kavro::inputs
