#include "kavro/inputs/ui/value_field.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <stdexcept>

#include "kavro/state.h"
#include "platform/ui/enable_control.h"

namespace kavro::inputs {

namespace ui = platform::ui;

ValueField::ValueField(FieldWindow window, ui::TextBox* box, ValueFieldOptions options)
    : ValueBox(window.prompter, options.label, box, BoxOptions(this, options)),
      window_(window),
      options_(std::move(options)) {
  if (options_.material && window_.materialEntry == nullptr) {
    throw std::logic_error("a material value box needs the answers to the material question");
  }
}

ui::ValueBoxOptions ValueField::BoxOptions(ValueField* self, const ValueFieldOptions& o) {
  ui::ValueBoxOptions b;
  b.rule = o.rule;
  b.stored = o.stored;
  b.store = o.store;
  const auto factor = [self] {
    return self->options_.rule.displayFactor ? self->options_.rule.displayFactor() : 1.0;
  };
  // Echo: the stored value through the echo mask (none without a mask).
  b.storedText = [self, factor]() -> std::optional<std::string> {
    const ValueFieldOptions& o = self->options_;
    const std::string mask = o.echoMaskNow ? o.echoMaskNow() : o.echoMask;
    if (mask.empty() || !o.stored) return std::nullopt;
    return EchoText(o.stored(), factor(), mask);
  };
  if (o.label != nullptr && !o.captionWord.empty() && o.stored) {
    b.caption = [self, factor] {
      const ValueFieldOptions& o = self->options_;
      return CaptionText(o.captionWord, o.stored() * factor(), o.captionMask,
                         o.captionUnit ? o.captionUnit() : "");
    };
  }
  if (o.widthFollowsText) {
    b.widthTwips = [self](const std::string&) {
      return FieldWidthTwips(self->window_.state.display.fontFactor,
                             static_cast<std::size_t>(self->box()->text().size()),
                             self->options_.twipsPerCharacter);
    };
  }
  if (o.windowColour) {
    b.windowColour = [self] {
      return static_cast<platform::draw::Color>(self->options_.windowColour());
    };
  }
  b.accepted = [self] { self->Accept(); };
  b.enterAllowed = o.enterAllowed;
  b.enterFirst = [self] { return self->Entry(); };
  b.beforeEdit = [self] {
    if (!self->options_.material) return true;
    State& state = self->window_.state;
    if (state.ui.materialEntry == shell::material_entry::kTyped) return true;
    if (AskAbandonMaterialBatch(state, self->window_.prompter)) {
      self->window_.materialEntry->ShowMaterialTitle();
      return true;
    }
    self->window_.materialEntry->FocusMaterialPicture();
    return false;
  };
  b.onEdit = [self] {
    // Menu lock.
    if (self->window_.mainMenus != nullptr) self->window_.mainMenus->HoldRunMenu();
    if (self->options_.fullMenuLock) {
      self->SetMenu(requests::MainMenuItem::kPrintScreen, false);
      self->SetMenu(requests::MainMenuItem::kPrintSummary, false);
    }
  };
  b.exitFirst = [self] {
    if (self->options_.exitIgnored && self->options_.exitIgnored()) return true;
    return self->ExitReadyTest();
  };
  if (o.visibleOnly && o.picture != nullptr) {
    QPointer<QWidget> picture(o.picture);
    b.dropRefusal = [picture] { return picture && !picture->isVisible(); };
  }
  b.refusalBeep = [self] { return self->options_.refusalBeep; };
  b.refusalMessage = o.refusalMessage;
  b.restore = o.restore;
  b.restoreOnlyAccepted = o.restoreOnlyAccepted;
  b.untouchedTakesStored = o.untouchedTakesStored;
  b.refusalFocus = o.refusalFocus;
  return b;
}

void ValueField::SetNeighbours(std::function<QWidget*()> previous, std::function<QWidget*()> next) {
  const auto move = [this](const std::function<QWidget*()>& neighbour) -> std::function<void()> {
    if (!neighbour) return nullptr;
    return [this, neighbour] {
      if (options_.enterAllowed && !options_.enterAllowed()) return;
      QWidget* target = neighbour();
      if (target == nullptr || !target->isEnabled() || !target->isVisible()) return;
      target->setFocus(Qt::TabFocusReason);
    };
  };
  up = move(previous);
  down = move(next);
}

void ValueField::SetMenu(requests::MainMenuItem item, bool enabled) {
  if (window_.mainMenus != nullptr) window_.mainMenus->EnableMainMenuItem(item, enabled);
}

// ---- Entry -------------------------------------------------------------------------------

// The steps before the lock test: the ready test, then the pass-on. False ends the entry.
bool ValueField::Entry() {
  State& state = window_.state;
  if (options_.readyTest && state.ui.ready != 1) {
    window_.prompter.Beep();
    return false;
  }
  // Pass-on: the focus moves on once this handler has finished; the exit then runs.
  if (options_.passOn && options_.passOn() && options_.picture != nullptr) {
    QPointer<QWidget> picture(options_.picture);
    QTimer::singleShot(0, box(), [picture] {
      if (picture) picture->setFocus(Qt::OtherFocusReason);
    });
    if (options_.passOnEndsEntry) return false;
  }
  return true;
}

// ---- Exit --------------------------------------------------------------------------------

// While a run goes on or is paused (ready flag not 1) the exit only beeps and shows the stored
// value again, so that nothing typed meanwhile is stored. True: the exit ends here.
bool ValueField::ExitReadyTest() {
  State& state = window_.state;
  if (!options_.exitReadyTest || state.ui.ready == 1) return false;
  window_.prompter.Beep();
  ShowStored();
  MakePlain();
  return true;
}

// The steps of an accepted value after the box's own (echo, caption, caret, width, colours).
void ValueField::Accept() {
  // Derived updates and redraw.
  if (options_.update) options_.update();
  // Invalidate result.
  if (options_.invalidateResult) window_.results.HideRunResults(options_.invalidateAllowable);
  // Final-crack refresh.
  if (options_.finalCrackRefresh) window_.results.ShowFinalCrack();
  // Print lock.
  if (options_.printLock) {
    SetMenu(requests::MainMenuItem::kPrintScreen, false);
    SetMenu(requests::MainMenuItem::kPrintSummary, false);
  }
  // Run release. The exit of a box runs after the entry of the box that took the focus; while
  // that one is being edited its menu lock stands (the Run menu is disabled while a box is
  // edited, and a refused box that got the focus back is edited again).
  QWidget* focus = QApplication::focusWidget();
  const bool anotherBoxEdited = focus != box() && ui::IsEditedValueBox(focus);
  if (options_.runRelease && !anotherBoxEdited && window_.mainMenus != nullptr) {
    window_.mainMenus->ReleaseRunMenu();
  }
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
