/*
 * Holds one lazily made dialog through a QPointer, so hiding, closing and destruction do nothing
 * while it does not exist.
 */
#include "kavro/shell/ui/about_box.h"

#include <QWidget>

#include "kavro/shell/ui/form_about.h"
#include "platform/ui/twips.h"

namespace kavro::shell {

namespace ui = platform::ui;

AboutBox::AboutBox(State& state, const layout::ScaleFactors& factors, QWidget& window)
    : state_(state), factors_(factors), window_(window) {}

AboutBox::~AboutBox() {
  // The parent window may have deleted the dialog already; the QPointer is then null, which
  // prevents a second delete.
  if (about_) delete about_.data();
}

void AboutBox::Open() {
  if (!about_) about_ = new FormAbout(state_, factors_, &window_);
  about_->ShowAbout(ui::PixelsToTwips(window_.frameGeometry().width()),
                    ui::PixelsToTwips(window_.frameGeometry().height()));
}

FormAbout* AboutBox::Dialog() const { return about_.data(); }

void AboutBox::Hide() {
  if (about_) about_->hide();
}

void AboutBox::Close() {
  if (about_) about_->close();
}

}  // namespace kavro::shell
