#include "tiven/shell/ui/value_field.h"

#include "platform/ui/enable_control.h"
#include "tiven/shell/short_number_text.h"
#include "tiven/shell/ui/run_menu.h"
#include "tiven/state.h"

namespace tiven::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;

namespace {

// The tiven reading: the typed number in double precision, divided by the unit factor, held
// in single precision.
rt::FieldRule ReadingRule(float unitFactor) {
  rt::FieldRule rule;
  rule.displayFactor = [unitFactor] { return static_cast<double>(unitFactor); };
  rule.single = true;
  rule.singleTyped = false;
  return rule;
}

// A condition as the refusal message (the title is the field's, given at the refusal).
std::optional<rt::FieldMessage> Message(const FieldCheck& broken) {
  if (!broken) return std::nullopt;
  return rt::FieldMessage{RefusalText(*broken), {}};
}

}  // namespace

std::optional<float> ReadFieldValue(const std::string& text, float unitFactor) {
  const std::optional<double> value = rt::ReadFieldText(ReadingRule(unitFactor), text);
  if (!value) return std::nullopt;
  return static_cast<float>(*value);
}

void AfterAcceptedEdit(FieldContext& context) {
  ui::DisableControl(*context.menus.Item("mnu_form"));
  ui::DisableControl(*context.menus.Item("mnu_result"));
  // An accepted value closes the step its typing opened: Run once the input is complete.
  if (context.state.ui.inputComplete) WindowMenuStates(context.state, context.menus).ReleaseRun();
}

ValueField::ValueField(FieldContext& context, ui::Label* label, ui::TextBox* box,
                       ValueFieldRules rules)
    : ValueBox(context.prompter, label, box, BoxOptions(this, rules)),
      context_(context),
      rules_(std::move(rules)) {}

ui::ValueBoxOptions ValueField::BoxOptions(ValueField* self, const ValueFieldRules& r) {
  ui::ValueBoxOptions b;
  b.rule = ReadingRule(1.0f);
  b.rule.displayFactor = [self] { return static_cast<double>(self->Factor()); };
  // A text without a number, or with one beyond the range, is refused as such
  // (platform/runtime/field_rule.h); an empty box reads as 0.
  b.rule.storeFailureRefuses = false;
  if (r.read) {
    b.rule.read = [self](std::string_view text) -> std::optional<double> {
      const std::optional<float> v = self->rules_.read(std::string(text));
      if (!v) return std::nullopt;
      return static_cast<double>(*v);
    };
  }
  if (r.checkText) {
    b.rule.testText = [self](std::string_view text) {
      return Message(self->rules_.checkText(std::string(text)));
    };
  }
  if (r.check) {
    b.rule.test = [self](double v) { return Message(self->rules_.check(static_cast<float>(v))); };
  }
  b.refusalTitle = [self] {
    return self->rules_.titleNow ? self->rules_.titleNow() : self->rules_.title;
  };
  b.stored = [self] { return static_cast<double>(self->rules_.stored()); };
  b.store = [self](double v) { self->rules_.store(static_cast<float>(v)); };
  b.storedText = [self]() -> std::optional<std::string> {
    return self->BoxText(self->rules_.stored() * self->Factor());
  };
  if (r.restored) {
    b.refusedText = [self] { return self->BoxText(self->rules_.restored() * self->Factor()); };
  }
  if (r.caption) {
    b.caption = [self] { return self->rules_.caption(self->rules_.stored() * self->Factor()); };
  }
  if (r.boxWidth || r.widthPerCharacter > 0) {
    b.widthTwips = [self](const std::string& typed) {
      const ValueFieldRules& rules = self->rules_;
      const std::string measured = rules.widthFromTypedText ? typed : self->box()->Text();
      if (rules.boxWidth) return rules.boxWidth(measured, rules.stored());
      return self->context_.state.display.fontFactor * static_cast<double>(measured.size()) *
             rules.widthPerCharacter;
    };
  }
  b.windowColour = [self] {
    return static_cast<platform::draw::Color>(
        self->rules_.windowColour ? self->rules_.windowColour() : 0x00FFFFFF);
  };
  b.plainForeColour = static_cast<platform::draw::Color>(r.settledForeColour);
  b.accepted = [self] { self->Accepted(); };
  b.enterAllowed = r.labelClickAllowed;
  b.clickNeedsShownBox = true;
  b.clickReason = Qt::OtherFocusReason;
  b.beforeEdit = r.beforeEdit;
  if (r.disablesRun) {
    b.onEdit = [self] {
      WindowMenuStates(self->context_.state, self->context_.menus).HoldRun();
    };
  }
  b.exitFirst = r.skipLostFocus;
  b.dropRefusal = r.silentRefusal;
  return b;
}

std::string ValueField::BoxText(float shown) const {
  return rules_.boxText ? rules_.boxText(shown) : ShortNumberText(shown, rules_.boxMask);
}

float ValueField::Factor() const { return rules_.unitFactor ? rules_.unitFactor() : 1.0f; }

void ValueField::ShowStored() {
  ShowStoredText();
  ShowCaption();
}

// The steps of an accepted value after the box's own (echo, caption, caret, width, colours).
void ValueField::Accepted() {
  if (!rules_.ownWorkAfterClearing && rules_.ownWork) rules_.ownWork();
  if (context_.clearResults) context_.clearResults();
  // Every accepted value, the mean and minimum boxes too, disables Print Screen and Print
  // Summary: the summary would print the new value beside the life of the old one.
  AfterAcceptedEdit(context_);
  if (rules_.ownWorkAfterClearing && rules_.ownWork) rules_.ownWork();
}

}  // namespace tiven::shell
