#include "platform/runtime/field_rule.h"

#include <cmath>
#include <exception>
#include <limits>

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"

namespace platform::runtime {

namespace {
NumberPrecision TypedPrecision(const FieldRule& rule) {
  return rule.single && rule.singleTyped ? NumberPrecision::kSingle : NumberPrecision::kDouble;
}
}  // namespace

std::string IncorrectData(const std::string& condition) {
  if (condition.empty()) return "Sorry, Data Incorrect!";
  return "Sorry, Data Incorrect! " + condition;
}

std::string FileValueRefusal(int line, const std::string& what, const std::string& value,
                             const std::string& boxText) {
  return "Line " + std::to_string(line) + ": " + what + " " + value + ": " + boxText;
}

Question RefusalQuestion(const FieldMessage& message) {
  return Question{message.text, message.title, Buttons::Ok, Icon::Critical, 1};
}

std::optional<double> ReadFieldText(const FieldRule& rule, std::string_view text) {
  // The leading number as the boxes have always read it ("12abc" is 12); a text that is no
  // number, or one beyond the double or float range, is not read.
  const std::optional<double> typed = TypedValue(text, NumberForm::kLeading, TypedPrecision(rule));
  if (!typed) return std::nullopt;
  const double factor = rule.displayFactor ? rule.displayFactor() : 1.0;
  if (factor == 0 || !std::isfinite(factor)) return std::nullopt;
  double stored = *typed / factor;
  if (rule.single) {
    if (std::fabs(stored) > std::numeric_limits<float>::max()) return std::nullopt;
    stored = static_cast<float>(stored);
  }
  if (!std::isfinite(stored)) return std::nullopt;
  return stored;
}

FieldMessage UnreadableMessage(const FieldRule& rule, std::string_view text) {
  FieldMessage message = rule.unreadable;
  const TypedNumber typed = ReadTypedNumber(text, NumberForm::kLeading, TypedPrecision(rule));
  if (typed.fault == TypedNumberFault::kEmpty) {
    // An empty box reads as 0: the condition that 0 breaks, when it does.
    if (rule.test) {
      if (std::optional<FieldMessage> broken = rule.test(0.0)) message = *broken;
    }
  } else if (rule.range) {
    // No number, or one beyond every range: the box says what it takes.
    message.text = IncorrectData(rule.range());
  } else {
    // The rule the text broke: it names no number, or one no value of the box can hold (beyond
    // the double range, or beyond a single in the stored unit). Not a bound of the box, which a
    // 0 or an infinity put in its place would name.
    message.text = IncorrectData(typed.fault == TypedNumberFault::kNotANumber ? kNotANumber
                                                                            : kNumberTooLarge);
  }
  return message;
}

FieldExit RunFieldExit(const FieldRule& rule, std::string_view text,
                       const std::function<void(double)>& store) {
  FieldExit exit;
  if (rule.testText) {
    if (std::optional<FieldMessage> broken = rule.testText(text)) {
      exit.message = *broken;
      return exit;
    }
  }
  const std::optional<double> value = rule.read ? rule.read(text) : ReadFieldText(rule, text);
  if (!value) {
    exit.message = UnreadableMessage(rule, text);
    return exit;
  }
  exit.stored = *value;
  if (rule.test) {
    if (std::optional<FieldMessage> broken = rule.test(*value)) {
      exit.message = *broken;
      return exit;
    }
  }
  if (!rule.storeFailureRefuses) {
    if (store) store(*value);
    exit.outcome = ExitOutcome::Accepted;
    return exit;
  }
  try {
    if (store) store(*value);
  } catch (const std::exception&) {
    // A derived quantity failed: what was stored before the failure stays stored.
    exit.message = rule.unreadable;
    return exit;
  }
  exit.outcome = ExitOutcome::Accepted;
  return exit;
}

std::string EchoText(double stored, double displayFactor, std::string_view mask) {
  return Format(stored * displayFactor, mask);
}

std::string CaptionText(std::string_view word, double shownValue, std::string_view mask,
                        std::string_view unit) {
  std::string caption(word);
  caption += Format(shownValue, mask);
  caption += unit;
  return caption;
}

double FieldWidthTwips(double fontFactor, std::size_t characters, int twipsPerCharacter) {
  return fontFactor * static_cast<double>(characters) * twipsPerCharacter;
}

}  // namespace platform::runtime
