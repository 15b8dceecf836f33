#include "tiven/shell/ui/warranty_host.h"

#include <QWidget>

#include "tiven/shell/ui/analysis_options_panel.h"
#include "tiven/shell/ui/main_window_panels.h"

namespace tiven::shell {

void WarrantyHost::Show(const platform::runtime::LayoutModel& layout) {
  if (!dialog_) {
    dialog_ = new common::warranty::WarrantyDialog(&window_, *this,
                                                   common::warranty::TivenWarrantyLook());
  }
  // The dialog is a window of its own: the panel arrangement gave its place on the screen.
  dialog_->Place(layout);
  dialog_->show();
  dialog_->raise();
}

void WarrantyHost::Close() {
  if (dialog_) dialog_->close();
}

void WarrantyHost::WarrantyAccepted() { panels_.analysisOptions->ShowAnalysisOptions(); }
void WarrantyHost::WarrantyDeclined() { window_.close(); }

}  // namespace tiven::shell
