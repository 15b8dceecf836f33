/*
 * Makes the dialog on the first showing, reuses it while it exists, and passes its answer on to
 * the two callbacks.
 */
#include "kavro/shell/ui/warranty_question.h"

#include <utility>

namespace kavro::shell {

WarrantyQuestion::WarrantyQuestion(QWidget& window, std::function<void()> accepted,
                                   std::function<void()> declined)
    : window_(window), accepted_(std::move(accepted)), declined_(std::move(declined)) {}

WarrantyQuestion::~WarrantyQuestion() {
  // The main window, as Qt parent, may have deleted the dialog already; the QPointer is then null,
  // which prevents a second delete.
  if (dialog_) delete dialog_.data();
}

void WarrantyQuestion::Show(const platform::runtime::LayoutModel& layout, double left,
                            double top) {
  if (!dialog_) dialog_ = new common::warranty::WarrantyDialog(&window_, *this);
  dialog_->Place(layout, left, top);
  dialog_->show();
  dialog_->raise();
}

void WarrantyQuestion::Close() {
  if (dialog_) dialog_->close();
}

}  // namespace kavro::shell
