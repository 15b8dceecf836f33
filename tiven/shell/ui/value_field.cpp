#include "tiven/state.h"
#include "tiven/shell/ui/value_field.h"

#include <cmath>
#include <limits>

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/ui/enable_control.h"
#include "tiven/shell/short_number_text.h"

namespace tiven::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;

namespace {
constexpr platform::draw::Color kEditBack = 0x00FFFFFF;  // white
constexpr platform::draw::Color kEditText = 0x00FF00FF;  // magenta
}  // namespace

std::optional<float> ReadFieldValue(const std::string& text, float unitFactor) {
  // The value read is a double; the field holds it in single precision, so a value that is no
  // finite single after the unit conversion is not read either.
  const std::optional<double> typed = rt::TypedValue(text);
  if (!typed) return std::nullopt;
  const double stored = *typed / static_cast<double>(unitFactor);
  if (!std::isfinite(stored) || std::fabs(stored) > std::numeric_limits<float>::max()) {
    return std::nullopt;
  }
  const float value = static_cast<float>(stored);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

FieldCheck NoNumberCheck(const std::string& text, const std::function<FieldCheck(float)>& check) {
  const rt::TypedNumberFault fault = rt::ReadTypedNumber(text).fault;
  const bool noNumber =
      fault == rt::TypedNumberFault::kEmpty || fault == rt::TypedNumberFault::kNotANumber;
  if (noNumber && check) {
    if (FieldCheck atZero = check(0.0f)) return atZero;
  }
  return std::string();
}

std::string RefusalText(const std::string& condition) {
  if (condition.empty()) return "Sorry, Data Incorrect!";
  return "Sorry, Data Incorrect! " + condition;
}

void AfterAcceptedEdit(FieldContext& context) {
  ui::DisableControl(*context.menus.Item("mnu_form"));
  ui::DisableControl(*context.menus.Item("mnu_result"));
  if (context.state.ui.inputComplete) context.menus.Item("mnu_Run")->SetEnabled(true);
}

ValueField::ValueField(FieldContext& context, ui::Label* label, ui::TextBox* box,
                       ValueFieldRules rules)
    : QObject(box), context_(context), label_(label), box_(box), rules_(std::move(rules)) {
  if (label_ != nullptr) label_->Click = [this] { ClickLabel(); };
  box_->GotFocus = [this] { GotFocus(); };
  box_->KeyDown = [this](int keyCode, int) { KeyDown(keyCode); };
  box_->LostFocus = [this] { LostFocus(); };
}

float ValueField::Factor() const { return rules_.unitFactor ? rules_.unitFactor() : 1.0f; }

void ValueField::ClickLabel() {
  if (rules_.labelClickAllowed && !rules_.labelClickAllowed()) return;
  // A box that cannot take the focus (hidden with its row, or disabled) leaves it where it is.
  if (!box_->isVisible() || !box_->isEnabled()) return;
  box_->setFocus(Qt::OtherFocusReason);
}

void ValueField::GotFocus() {
  // A locked box (K' while it depends on Sf' and ef') is not edited: no guard, no look.
  if (box_->Locked()) return;
  if (rules_.beforeEdit && !rules_.beforeEdit()) return;
  if (rules_.disablesRun) context_.menus.Item("mnu_Run")->SetEnabled(false);
  ui::SetBackColor(box_, kEditBack);
  ui::SetForeColor(box_, kEditText);
}

void ValueField::KeyDown(int keyCode) {
  if (keyCode == ui::kKeyDown && down) down();
  if (keyCode == ui::kKeyUp && up) up();
}

void ValueField::ShowStored() {
  const float shown = rules_.stored() * Factor();
  box_->SetText(ShortNumberText(shown, rules_.boxMask));
  if (rules_.caption && label_ != nullptr) label_->SetCaption(rules_.caption(shown));
}

void ValueField::LostFocus() {
  if (rules_.skipLostFocus && rules_.skipLostFocus()) return;
  const std::string typed = box_->Text();
  const std::optional<float> read =
      rules_.read ? rules_.read(typed) : ReadFieldValue(typed, Factor());
  FieldCheck broken = rules_.checkText ? rules_.checkText(typed) : std::nullopt;
  if (!broken && !read) broken = NoNumberCheck(typed, rules_.check);
  if (!broken && rules_.check) broken = rules_.check(*read);
  if (broken) {
    if (rules_.silentRefusal && rules_.silentRefusal()) return;  // typed text stays
    ui::Refusal refusal;
    refusal.message = rt::Question{RefusalText(*broken),
                                   rules_.titleNow ? rules_.titleNow() : rules_.title,
                                   rt::Buttons::Ok,
                                   rt::Icon::Critical, 1};
    const float before = rules_.restored ? rules_.restored() : rules_.stored();
    refusal.restoreText = ShortNumberText(before * Factor(), rules_.boxMask);
    box_->Refuse(&context_.prompter, refusal);
    return;
  }
  rules_.store(*read);
  ShowStored();
  const std::string& measured = rules_.widthFromTypedText ? typed : box_->Text();
  if (rules_.boxWidth) {
    ui::SetWidth(box_, rules_.boxWidth(measured, rules_.stored()));
  } else if (rules_.widthPerCharacter > 0) {
    ui::SetWidth(box_, context_.state.display.fontFactor *
                           static_cast<double>(measured.size()) * rules_.widthPerCharacter);
  }
  ui::SetBackColor(box_, rules_.windowColour ? rules_.windowColour() : 0x00FFFFFF);
  ui::SetForeColor(box_, rules_.settledForeColour);
  box_->SetSelStart(0);
  if (!rules_.ownWorkAfterClearing && rules_.ownWork) rules_.ownWork();
  if (context_.clearResults) context_.clearResults();
  // Every accepted value, the mean and minimum boxes too, disables Print Screen and Print
  // Summary: the summary would print the new value beside the life of the old one.
  AfterAcceptedEdit(context_);
  if (rules_.ownWorkAfterClearing && rules_.ownWork) rules_.ownWork();
}

}  // namespace tiven::shell
