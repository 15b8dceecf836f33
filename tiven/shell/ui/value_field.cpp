// The records first: their field names must not meet the keywords that Qt defines as macros.
#include "tiven/state.h"
#include "tiven/shell/ui/value_field.h"

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/ui/enable_control.h"

namespace tiven::shell {

namespace ui = platform::ui;
namespace rt = platform::runtime;

namespace {
constexpr platform::draw::Color kEditBack = 0x00FFFFFF;  // white
constexpr platform::draw::Color kEditText = 0x00FF00FF;  // magenta
}  // namespace

float ReadFieldValue(const std::string& text, float unitFactor) {
  // The value read is a double; the field holds it in single precision.
  return static_cast<float>(rt::Val(text) / static_cast<double>(unitFactor));
}

std::string RefusalText(const std::string& condition) {
  return "Sorry, Data Incorrect! " + condition;
}

void AfterAcceptedEdit(FieldContext& context) {
  ui::DisableControl(*context.menus.Item("mnu_form"));
  ui::DisableControl(*context.menus.Item("mnu_result"));
  if (context.state.ui.inputComplete) context.menus.Item("mnu_Run")->SetEnabled(true);
}

ValueField::ValueField(FieldContext& context, ui::Label* label, ui::TextBox* box,
                       ValueFieldSpec spec)
    : QObject(box), context_(context), label_(label), box_(box), spec_(std::move(spec)) {
  if (label_ != nullptr) label_->Click = [this] { ClickLabel(); };
  box_->GotFocus = [this] { GotFocus(); };
  box_->KeyDown = [this](int keyCode, int) { KeyDown(keyCode); };
  box_->LostFocus = [this] { LostFocus(); };
}

float ValueField::Factor() const { return spec_.unitFactor ? spec_.unitFactor() : 1.0f; }

void ValueField::ClickLabel() {
  if (spec_.labelClickAllowed && !spec_.labelClickAllowed()) return;
  // A box that cannot take the focus (hidden with its row, or disabled) leaves it where it is.
  if (!box_->isVisible() || !box_->isEnabled()) return;
  box_->setFocus(Qt::OtherFocusReason);
}

void ValueField::GotFocus() {
  // A locked box (K' while it depends on Sf' and ef') is not edited: no guard, no look.
  if (box_->Locked()) return;
  if (spec_.beforeEdit && !spec_.beforeEdit()) return;
  if (spec_.disablesRun) context_.menus.Item("mnu_Run")->SetEnabled(false);
  ui::SetBackColor(box_, kEditBack);
  ui::SetForeColor(box_, kEditText);
}

void ValueField::KeyDown(int keyCode) {
  if (keyCode == ui::kKeyDown && down) down();
  if (keyCode == ui::kKeyUp && up) up();
}

void ValueField::ShowStored() {
  const float shown = spec_.stored() * Factor();
  box_->SetText(rt::Format(shown, spec_.boxMask));
  if (spec_.caption && label_ != nullptr) label_->SetCaption(spec_.caption(shown));
}

void ValueField::LostFocus() {
  const float value = ReadFieldValue(box_->Text(), Factor());
  if (const FieldCheck broken = spec_.check ? spec_.check(value) : std::nullopt) {
    if (spec_.silentRefusal && spec_.silentRefusal()) return;  // typed text stays
    ui::Refusal refusal;
    refusal.message = rt::Question{RefusalText(*broken), spec_.title, rt::Buttons::Ok,
                                   rt::Icon::Critical, 1};
    refusal.restoreText = rt::Format(spec_.stored() * Factor(), spec_.boxMask);
    box_->Refuse(&context_.prompter, refusal);
    return;
  }
  spec_.store(value);
  ShowStored();
  if (spec_.boxWidth) {
    ui::SetWidth(box_, spec_.boxWidth(box_->Text(), spec_.stored()));
  } else if (spec_.widthPerCharacter > 0) {
    ui::SetWidth(box_, context_.state.display.fontFactor *
                           static_cast<double>(box_->Text().size()) * spec_.widthPerCharacter);
  }
  ui::SetBackColor(box_, spec_.windowColour ? spec_.windowColour() : 0x00FFFFFF);
  ui::SetForeColor(box_, 0x00000000);
  box_->SetSelStart(0);
  if (!spec_.ownWorkAfterClearing && spec_.ownWork) spec_.ownWork();
  if (context_.clearResults) context_.clearResults();
  AfterAcceptedEdit(context_);
  if (spec_.ownWorkAfterClearing && spec_.ownWork) spec_.ownWork();
}

}  // namespace tiven::shell
