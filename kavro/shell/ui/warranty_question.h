// The warranty dialog as the main window holds it: made hidden on its first showing, placed
// where the window's layout puts it; its answer is the window's: Accept opens the definition of
// a problem, Don't accept ends the program.
#pragma once

#include <QPointer>
#include <functional>

#include "common/warranty/warranty_dialog.h"
#include "platform/runtime/layout_model.h"

class QWidget;

namespace kavro::shell {

class WarrantyQuestion final : private common::warranty::WarrantyAnswer {
 public:
  // `window` is the main window, the dialog's parent; `accepted` and `declined` carry out the
  // answer.
  WarrantyQuestion(QWidget& window, std::function<void()> accepted,
                   std::function<void()> declined);
  ~WarrantyQuestion() override;
  WarrantyQuestion(const WarrantyQuestion&) = delete;
  WarrantyQuestion& operator=(const WarrantyQuestion&) = delete;

  // The dialog in the place and size `layout` gave it (screen coordinates), moved by the
  // window's position in twips, shown and raised.
  void Show(const platform::runtime::LayoutModel& layout, double left, double top);
  void Close();
  // Null until it is first shown.
  common::warranty::WarrantyDialog* Dialog() const { return dialog_.data(); }

 private:
  void WarrantyAccepted() override { accepted_(); }
  void WarrantyDeclined() override { declined_(); }

  QWidget& window_;
  std::function<void()> accepted_;
  std::function<void()> declined_;
  QPointer<common::warranty::WarrantyDialog> dialog_;
};

}  // namespace kavro::shell
