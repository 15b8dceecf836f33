// The editing rule of a value box, without the box: how a typed text is read, converted to the
// unit the value is stored in, tested, and either refused (the stored value stays) or stored.
// Both programs' value boxes follow it; the Qt binding of a text box to the rule is
// platform/ui/value_box.h. Plain C++, so each field's own test and conversion can be checked
// without a display.
//
// A field describes itself with a FieldRule:
//
//   FieldRule kc;
//   kc.displayFactor = [&] { return sifFactor; };  // shown = stored x factor
//   kc.single = true;                             // the value is held as float
//   kc.test = [&](double k) -> std::optional<FieldMessage> {
//     if (k <= threshold) return FieldMessage{IncorrectData("(Kth >= Kc)"), "Fracture Toughness"};
//     return std::nullopt;
//   };
//   kc.unreadable = {IncorrectData(), "Fracture Toughness"};
//
//   FieldExit exit = RunFieldExit(kc, text, [&](double k) { toughness = k; });
//
// RunFieldExit never writes anything before the test has passed.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/prompter.h"

namespace platform::runtime {

// The message box of a refused value: the text and the title (which names the quantity).
struct FieldMessage {
  std::string text = "Sorry, Data Incorrect!";
  std::string title;
  bool operator==(const FieldMessage&) const = default;
};

// "Sorry, Data Incorrect! " followed by the broken condition: IncorrectData("(Kth >= Kc)").
// Without a condition the text is "Sorry, Data Incorrect!" alone.
std::string IncorrectData(const std::string& condition = {});

// The conditions of a typed text that is no usable number, for the boxes that do not name
// their range instead: letters, "nan", "inf", a lone sign; a number beyond the range any
// value of the box can hold ("1e400", or "1e39" in a single-precision box).
inline constexpr char kNotANumber[] = "(not a number)";
inline constexpr char kNumberTooLarge[] = "(number too large)";

// The refusal of a value that a file brings and its input box refuses, for a reader's message:
// "Line 13: E 5000: Sorry, Data Incorrect! (E <10000)" (the box's own text), so that the user
// finds the line and knows the rule.
std::string FileValueRefusal(int line, const std::string& what, const std::string& value,
                             const std::string& boxText);

// The refusal box: stop icon and an OK button alone (flags 16).
Question RefusalQuestion(const FieldMessage& message);

struct FieldRule {
  // The factor of the quantity's unit (display value = stored value x factor), read at each
  // exit because the unit system may change while the box is shown; empty for dimensionless.
  std::function<double()> displayFactor;
  // The stored value is held in single precision (a value beyond the float range fails).
  bool single = false;
  // With `single`: the typed number is rounded to single precision too, before the unit
  // conversion (a number beyond the float range fails); false: it is read and converted in
  // double precision and only the stored value is rounded.
  bool singleTyped = true;
  // The box's own reading of its text (replaces the leading number divided by the factor);
  // nothing when the text names no value.
  std::function<std::optional<double>(std::string_view text)> read;
  // A test of the text itself, before it is read: nothing when it passes, else the refusal.
  std::function<std::optional<FieldMessage>(std::string_view text)> testText;
  // The range test on the stored value: nothing when it passes, else the refusal message.
  // Empty: every readable value passes.
  std::function<std::optional<FieldMessage>(double stored)> test;
  // The message for a text that cannot be read as a number in range (and for a failing store).
  // An empty text gets the message `test` gives for 0, when it has one.
  FieldMessage unreadable;
  // The accepted range as a condition ("(0.002mm <= a < 8.0mm)"), in the units shown. A text
  // that names no number (letters, "nan", "inf") or a number beyond the range a value can have
  // is refused with it and the unreadable message's title. Without it such a text is refused
  // with the rule it broke: kNotANumber or kNumberTooLarge. Neither is read as 0 or as an
  // infinity, so that the refusal never names a bound the text did not break.
  std::function<std::string()> range;
  // A store that throws a std::exception refuses the value with the unreadable message (what
  // it stored before the failure stays stored); false: the exception goes on to the caller.
  bool storeFailureRefuses = true;
};

// The leading-number reading of a typed text (blanks ignored, reading stops at the first
// character that cannot continue a number: "12abc" reads 12), divided by the display factor.
// Empty when the text is empty or does not begin with a number (letters, "nan"), when the
// number is beyond the double range, beyond the float range for a single field, or the
// conversion gives no finite value.
std::optional<double> ReadFieldText(const FieldRule& rule, std::string_view text);

// The refusal of a text the field cannot read: an empty text as 0 (the message `test` gives for
// 0, else the unreadable one); one without a number or with a number beyond every range with
// the box's range, or without one with kNotANumber or kNumberTooLarge.
FieldMessage UnreadableMessage(const FieldRule& rule, std::string_view text);

enum class ExitOutcome { Accepted, Refused };

struct FieldExit {
  ExitOutcome outcome = ExitOutcome::Refused;
  double stored = 0;     // the stored value (Accepted) or the value read (Refused, if any)
  FieldMessage message;  // the refusal message (Refused)
};

// The exit of a box: text test, read, range test, then `store` (only when the tests passed).
// A text that cannot be read is refused with UnreadableMessage.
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

}  // namespace platform::runtime
