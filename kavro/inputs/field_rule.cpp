#include "kavro/inputs/field_rule.h"

#include <cmath>
#include <exception>
#include <limits>

#include "kavro/state.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/runtime_error.h"

namespace kavro::inputs {

namespace rt = platform::runtime;

std::string IncorrectData(const std::string& condition) {
  if (condition.empty()) return "Sorry, Data Incorrect!";
  return "Sorry, Data Incorrect! " + condition;
}

rt::Question RefusalQuestion(const FieldMessage& message) {
  return rt::Question{message.text, message.title, rt::Buttons::Ok, rt::Icon::Critical, 1};
}

std::optional<double> ReadFieldText(const FieldRule& rule, std::string_view text) {
  // The leading number as the boxes have always read it ("12abc" is 12); a text that is no
  // number, or one beyond the double or float range, is not read.
  const std::optional<double> typed = rt::TypedValue(
      text, rt::NumberForm::kLeading,
      rule.single ? rt::NumberPrecision::kSingle : rt::NumberPrecision::kDouble);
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

FieldExit RunFieldExit(const FieldRule& rule, std::string_view text,
                       const std::function<void(double)>& store) {
  FieldExit exit;
  const std::optional<double> value = ReadFieldText(rule, text);
  if (!value) {
    exit.message = rule.unreadable;
    const rt::TypedNumber typed = rt::ReadTypedNumber(
        text, rt::NumberForm::kLeading,
        rule.single ? rt::NumberPrecision::kSingle : rt::NumberPrecision::kDouble);
    if (typed.fault == rt::TypedNumberFault::kEmpty) {
      // An empty box reads as 0: the refusal names the condition that 0 breaks, when it does.
      if (rule.test) {
        if (std::optional<FieldMessage> atZero = rule.test(0.0)) exit.message = *atZero;
      }
    } else if (rule.range) {
      // No number, or one beyond every range: the box says what it takes.
      exit.message.text = IncorrectData(rule.range());
    } else if (typed.fault != rt::TypedNumberFault::kNotANumber && rule.test) {
      // A number too large to hold lies beyond the bound on its side.
      const double beyond = std::copysign(std::numeric_limits<double>::infinity(), typed.value);
      if (std::optional<FieldMessage> broken = rule.test(beyond)) exit.message = *broken;
    }
    return exit;
  }
  exit.stored = *value;
  if (rule.test) {
    if (std::optional<FieldMessage> broken = rule.test(*value)) {
      exit.message = *broken;
      return exit;
    }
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
  return rt::Format(stored * displayFactor, mask);
}

std::string CaptionText(std::string_view word, double shownValue, std::string_view mask,
                        std::string_view unit) {
  std::string caption(word);
  caption += rt::Format(shownValue, mask);
  caption += unit;
  return caption;
}

double FieldWidthTwips(double fontFactor, std::size_t characters, int twipsPerCharacter) {
  return fontFactor * static_cast<double>(characters) * twipsPerCharacter;
}

std::string FinalCrackText(const State& state) {
  if (state.problem.finalLifeMode != 0) return rt::Format(state.problem.givenLife, "0.0##E+##");
  return rt::Format(state.crack.finalCrack * state.display.lengthFactor,
                    state.display.lengthFormat);
}

bool RunMenuReleased(const State& state) {
  return state.problem.target == engine::target::kCriticalCrack ||
         state.problem.target == engine::target::kKaDiagram || state.ui.loadingReady;
}

bool AskAbandonMaterialBatch(State& state, rt::Prompter& prompter) {
  if (state.ui.beep == 1) prompter.Beep();
  const rt::Answer answer = prompter.Ask(
      rt::Question{"Would you like to abandon the data batch\rand input arbitrary parameters "
                   "through the keyboard?",
                   " Fatigue Data", rt::Buttons::YesNo, rt::Icon::Question, 1});
  if (answer != rt::Answer::Yes) return false;
  state.materialDatabase.shownBatch = 0;
  state.ui.materialEntry = shell::material_entry::kTyped;
  state.material.title = "???";
  return true;
}

}  // namespace kavro::inputs
