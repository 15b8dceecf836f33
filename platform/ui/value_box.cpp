#include "platform/ui/value_box.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <algorithm>

#include "platform/ui/twips.h"

namespace platform::ui {

namespace rt = platform::runtime;

namespace {
constexpr platform::draw::Color kWhite = 0x00FFFFFF;
constexpr platform::draw::Color kMagenta = 0x00FF00FF;
}  // namespace

void FitBoxWidth(TextBox* box, double twips) {
  box->resize(std::max(TwipsToPixels(twips), box->WholeTextWidth()), box->height());
}

void SetShownText(QWidget* control, const std::string& text) {
  if (control == nullptr) return;
  const QString q = QString::fromStdString(text);
  if (auto* box = qobject_cast<QLineEdit*>(control)) {
    box->setText(q);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(q);
  }
}

bool IsEditedValueBox(QWidget* control) {
  if (control == nullptr) return false;
  for (ValueBox* field : control->findChildren<ValueBox*>(Qt::FindDirectChildrenOnly)) {
    if (field->Edited()) return true;
  }
  return false;
}

ValueBox::ValueBox(rt::Prompter& prompter, Label* label, TextBox* box, ValueBoxOptions options)
    : QObject(box), prompter_(prompter), label_(label), box_(box), options_(std::move(options)) {
  box_->GotFocus = [this] { Entry(); };
  box_->KeyDown = [this](int keyCode, int) {
    if (keyCode == kKeyUp && up) up();
    if (keyCode == kKeyDown && down) down();
  };
  box_->SetValidator(&prompter_, [this](const std::string& text) { return Exit(text); });
  if (label_ != nullptr) {
    QPointer<ValueBox> self(this);
    label_->Click = [self] {
      if (self) self->ClickLabel();
    };
  }
}

void ValueBox::ClickLabel() {
  if (options_.enterAllowed && !options_.enterAllowed()) return;
  // A box that cannot take the focus (hidden with its row, or disabled) leaves it where it is.
  if (options_.clickNeedsShownBox && (!box_->isVisible() || !box_->isEnabled())) return;
  box_->setFocus(options_.clickReason);
}

void ValueBox::ShowStoredText() {
  if (!options_.storedText) return;
  if (std::optional<std::string> text = options_.storedText()) box_->SetText(*text);
}

void ValueBox::ShowCaption() {
  if (options_.caption && label_ != nullptr) label_->SetCaption(options_.caption());
}

void ValueBox::MakePlain() {
  edited_ = false;
  if (!options_.windowColour) return;
  SetBackColor(box_, options_.windowColour());
  SetForeColor(box_, options_.plainForeColour);
}

void ValueBox::MakeEdited() {
  edited_ = true;
  SetBackColor(box_, kWhite);
  SetForeColor(box_, kMagenta);
}

void ValueBox::Entry() {
  entryText_ = box_->Text();
  if (options_.enterFirst && !options_.enterFirst()) return;
  if (box_->Locked()) return;
  if (options_.beforeEdit && !options_.beforeEdit()) return;
  if (options_.onEdit) options_.onEdit();
  MakeEdited();
}

std::optional<Refusal> ValueBox::Exit(const std::string& typed) {
  if (options_.exitFirst && options_.exitFirst()) return std::nullopt;
  std::string text = typed;
  if (options_.untouchedTakesStored && options_.storedText && typed == entryText_) {
    if (std::optional<std::string> stored = options_.storedText()) text = *stored;
  }
  const rt::FieldExit exit = rt::RunFieldExit(options_.rule, text, options_.store);
  if (exit.outcome == rt::ExitOutcome::Accepted) {
    Accept(text);
    return std::nullopt;
  }
  // Dropped: no message, the box keeps its text, nothing stored.
  if (options_.dropRefusal && options_.dropRefusal()) return std::nullopt;
  Refusal refusal;
  refusal.beep = options_.refusalBeep && options_.refusalBeep();
  if (options_.refusalMessage) {
    rt::FieldMessage message = exit.message;
    if (options_.refusalTitle) message.title = options_.refusalTitle();
    refusal.message = rt::RefusalQuestion(message);
  }
  // A stored value that the box itself refuses is not shown again where the box says so: the
  // typed text stays, to be corrected.
  const bool storedRefused = options_.restoreOnlyAccepted && options_.stored &&
                             options_.rule.test &&
                             options_.rule.test(options_.stored()).has_value();
  if (!options_.restore || storedRefused) {
    refusal.restoreText = text;
  } else if (options_.refusedText) {
    refusal.restoreText = options_.refusedText();
  } else if (options_.storedText) {
    // Without a text of the stored value the box shows the text it had when it was entered.
    refusal.restoreText = options_.storedText();
  }
  refusal.focusTarget = options_.refusalFocus;
  if (options_.refusalFocus != nullptr && options_.refusalFocus != box_) MakePlain();
  return refusal;
}

void ValueBox::Accept(const std::string& typed) {
  ShowStoredText();
  ShowCaption();
  box_->SetSelStart(0);
  if (options_.widthTwips) {
    const double twips = options_.widthTwips(typed);
    // A width by characters (90 to 110 twips each) fits a frameless box; the value itself is
    // never cut: "0.0" would show as "0.C" and "100.0" as "100.(" in a framed box.
    FitBoxWidth(box_, twips);
  }
  MakePlain();
  if (options_.accepted) options_.accepted();
}

}  // namespace platform::ui
