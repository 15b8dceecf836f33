// The warranty dialog "TIVEN Limited Warranty" over tiven's main window and its answer:
// Accept opens the Analysis Options panel with the committed problem; Don't accept unloads the
// main window, which ends the program.
#pragma once

#include <QPointer>

#include "common/warranty/warranty_dialog.h"
#include "platform/runtime/layout_model.h"

class QWidget;

namespace tiven::shell {

struct MainWindowPanels;

class WarrantyHost : private common::warranty::WarrantyAnswer {
 public:
  // `panels` has the Analysis Options panel once the dialog is first shown.
  WarrantyHost(QWidget& window, const MainWindowPanels& panels)
      : window_(window), panels_(panels) {}

  // Loads the dialog, places it as the panel arrangement `layout` laid it out and shows it.
  void Show(const platform::runtime::LayoutModel& layout);
  // The dialog while it is loaded (null after Accept or Don't accept unloaded it).
  common::warranty::WarrantyDialog* Dialog() const { return dialog_.data(); }
  void Close();

 private:
  void WarrantyAccepted() override;
  void WarrantyDeclined() override;

  QWidget& window_;
  const MainWindowPanels& panels_;
  QPointer<common::warranty::WarrantyDialog> dialog_;
};

}  // namespace tiven::shell
