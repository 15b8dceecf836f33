#include "kavro/state.h"
#include "kavro/inputs/ui/value_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <algorithm>
#include <QTimer>

#include "platform/ui/enable_control.h"
#include "platform/ui/twips.h"

namespace kavro::inputs {

namespace ui = platform::ui;

namespace {
constexpr platform::draw::Color kWhite = 0x00FFFFFF;
constexpr platform::draw::Color kMagenta = 0x00FF00FF;
constexpr platform::draw::Color kBlack = 0x00000000;
}  // namespace

void FitBoxWidth(ui::TextBox* box, double twips) {
  const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
  const QMargins margins = box->textMargins();
  const int needed = QFontMetrics(box->font()).horizontalAdvance(box->text()) + 2 * frame +
                     margins.left() + margins.right() + 4;
  box->resize(std::max(ui::TwipsToPixels(twips), needed), box->height());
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

ValueField::ValueField(FieldWindow window, ui::TextBox* box, ValueFieldOptions options)
    : QObject(box), window_(window), box_(box), options_(std::move(options)) {
  box_->GotFocus = [this] { Entry(); };
  box_->KeyDown = [this](int keyCode, int) { KeyDown(keyCode); };
  box_->SetValidator(&window_.prompter,
                     [this](const std::string& text) { return Exit(text); });
  if (options_.label != nullptr) {
    QPointer<ui::TextBox> target(box_);
    options_.label->Click = [this, target] {
      if (options_.enterAllowed && !options_.enterAllowed()) return;
      if (target) target->setFocus(Qt::MouseFocusReason);
    };
  }
}

void ValueField::SetNeighbours(std::function<QWidget*()> previous, std::function<QWidget*()> next) {
  previous_ = std::move(previous);
  next_ = std::move(next);
}

QWidget* ValueField::Find(const std::string& name) const {
  if (window_.window == nullptr) return nullptr;
  return window_.window->findChild<QWidget*>(QString::fromStdString(name));
}

void ValueField::SetMenu(const std::string& name, int index, bool enabled) {
  if (window_.menus == nullptr) return;
  ui::MenuItem* item = index < 0 ? window_.menus->Find(name) : window_.menus->Find(name, index);
  if (item == nullptr) return;
  if (enabled) {
    ui::EnableControl(*item);
  } else {
    ui::DisableControl(*item);
  }
}

void ValueField::ShowStored() {
  const std::string mask = options_.echoMaskNow ? options_.echoMaskNow() : options_.echoMask;
  if (mask.empty() || !options_.stored) return;
  const double factor = options_.rule.displayFactor ? options_.rule.displayFactor() : 1.0;
  box_->SetText(EchoText(options_.stored(), factor, mask));
}

void ValueField::MakePlain() {
  edited_ = false;
  if (!options_.windowColour) return;
  ui::SetBackColor(box_, static_cast<platform::draw::Color>(options_.windowColour()));
  ui::SetForeColor(box_, kBlack);
}

void ValueField::MakeEdited() {
  edited_ = true;
  ui::SetBackColor(box_, kWhite);
  ui::SetForeColor(box_, kMagenta);
}

// ---- Entry -------------------------------------------------------------------------------

void ValueField::Entry() {
  State& state = window_.state;
  // 1. Ready test.
  if (options_.readyTest && state.ui.ready != 1) {
    if (state.ui.beep == 1) window_.prompter.Beep();
    return;
  }
  // 2. Pass-on: the focus moves on once this handler has finished; the exit then runs.
  if (options_.passOn && options_.passOn() && options_.picture != nullptr) {
    QPointer<QWidget> picture(options_.picture);
    QTimer::singleShot(0, box_, [picture] {
      if (picture) picture->setFocus(Qt::OtherFocusReason);
    });
    if (options_.passOnEndsEntry) return;
  }
  // 3. Lock test.
  if (box_->Locked()) return;
  // 4. Database question.
  if (options_.material && state.ui.materialEntry != shell::material_entry::kTyped) {
    if (AskAbandonMaterialBatch(state, window_.prompter)) {
      SetShownText(Find("Materialt"), state.material.title);
    } else {
      QWidget* dn = Find("frm_dN");
      QWidget* picture = Find(dn != nullptr && dn->isVisible() ? "Pic_dN" : "Pic_Cyc");
      if (picture != nullptr) picture->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  // 5. Menu lock.
  SetMenu("mnu_main", 3, false);
  if (options_.fullMenuLock) {
    SetMenu("mnu_form", -1, false);
    SetMenu("mnu_prnsum", -1, false);
  }
  // 6. Highlight.
  MakeEdited();
}

void ValueField::KeyDown(int keyCode) {
  std::function<QWidget*()>* neighbour = nullptr;
  if (keyCode == ui::kKeyUp) neighbour = &previous_;
  if (keyCode == ui::kKeyDown) neighbour = &next_;
  if (neighbour == nullptr || !*neighbour) return;
  if (options_.enterAllowed && !options_.enterAllowed()) return;
  QWidget* target = (*neighbour)();
  if (target == nullptr || !target->isEnabled() || !target->isVisible()) return;
  target->setFocus(Qt::TabFocusReason);
}

// ---- Exit --------------------------------------------------------------------------------

std::optional<ui::Refusal> ValueField::Exit(const std::string& text) {
  State& state = window_.state;
  if (options_.exitIgnored && options_.exitIgnored()) return std::nullopt;
  if (options_.exitReadyTest && state.ui.ready != 1) {
    if (state.ui.beep == 1) window_.prompter.Beep();
    ShowStored();
    MakePlain();
    return std::nullopt;
  }
  const FieldExit exit = RunFieldExit(options_.rule, text, options_.store);
  if (exit.outcome == ExitOutcome::Accepted) {
    Accept();
    return std::nullopt;
  }
  if (options_.visibleOnly && options_.picture != nullptr && !options_.picture->isVisible()) {
    return std::nullopt;  // dropped: no message, the box keeps its text, nothing stored
  }
  ui::Refusal refusal;
  refusal.beep = options_.refusalBeep && state.ui.beep == 1;
  if (options_.refusalMessage) refusal.message = RefusalQuestion(exit.message);
  const std::string mask = options_.echoMaskNow ? options_.echoMaskNow() : options_.echoMask;
  // A stored value that the box itself refuses is not shown again where the box says so: the
  // typed text stays, to be corrected.
  const bool storedRefused = options_.restoreOnlyAccepted && options_.stored &&
                             options_.rule.test &&
                             options_.rule.test(options_.stored()).has_value();
  if (options_.restore && !mask.empty() && options_.stored && !storedRefused) {
    const double factor = options_.rule.displayFactor ? options_.rule.displayFactor() : 1.0;
    refusal.restoreText = EchoText(options_.stored(), factor, mask);
  } else if (!options_.restore || storedRefused) {
    refusal.restoreText = text;
  }
  // With no echo mask a restoring box shows the text it had when it was entered.
  refusal.focusTarget = options_.refusalFocus;
  if (options_.refusalFocus != nullptr && options_.refusalFocus != box_) MakePlain();
  return refusal;
}

void ValueField::Accept() {
  State& state = window_.state;
  const double factor = options_.rule.displayFactor ? options_.rule.displayFactor() : 1.0;
  // Echo.
  const std::string mask = options_.echoMaskNow ? options_.echoMaskNow() : options_.echoMask;
  if (!mask.empty() && options_.stored) {
    box_->SetText(EchoText(options_.stored(), factor, mask));
  }
  // Caption.
  if (options_.label != nullptr && !options_.captionWord.empty() && options_.stored) {
    options_.label->SetCaption(CaptionText(options_.captionWord, options_.stored() * factor,
                                           options_.captionMask,
                                           options_.captionUnit ? options_.captionUnit() : ""));
  }
  // Caret.
  box_->SetSelStart(0);
  // Width.
  if (options_.widthFollowsText) {
    FitBoxWidth(box_, FieldWidthTwips(state.display.fontFactor,
                                      static_cast<std::size_t>(box_->text().size()),
                                      options_.twipsPerCharacter));
  }
  // Plain colours.
  MakePlain();
  // Derived updates and redraw.
  if (options_.update) options_.update();
  // Invalidate result.
  if (options_.invalidateResult) {
    for (const char* name : {"Result", "Crack_ac(1)"}) {
      if (QWidget* w = Find(name)) w->hide();
    }
    if (options_.invalidateAllowable) {
      for (const char* name : {"CrackACR(0)", "CrackACR(1)"}) {
        if (QWidget* w = Find(name)) w->hide();
      }
    }
  }
  // Final-crack refresh.
  if (options_.finalCrackRefresh) SetShownText(Find("Crack_aT(1)"), FinalCrackText(state));
  // Print lock.
  if (options_.printLock) {
    SetMenu("mnu_form", -1, false);
    SetMenu("mnu_prnsum", -1, false);
  }
  // Run release. The exit of a box runs after the entry of the box that took the focus; while
  // that one is being edited its menu lock stands (the Run menu is disabled while a box is
  // edited, and a refused box that got the focus back is edited again).
  if (options_.runRelease && RunMenuReleased(state) && !AnotherBoxEdited()) {
    SetMenu("mnu_main", 3, true);
  }
}

bool ValueField::AnotherBoxEdited() const {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr || focus == box_) return false;
  for (ValueField* field : focus->findChildren<ValueField*>(Qt::FindDirectChildrenOnly)) {
    if (field->edited_) return true;
  }
  return false;
}

void LinkRing(const std::vector<ValueField*>& fields) {
  const std::size_t n = fields.size();
  for (std::size_t i = 0; i < n; ++i) {
    ui::TextBox* previous = fields[(i + n - 1) % n]->box();
    ui::TextBox* next = fields[(i + 1) % n]->box();
    fields[i]->SetNeighbours([previous] { return previous; }, [next] { return next; });
  }
}

}  // namespace kavro::inputs
