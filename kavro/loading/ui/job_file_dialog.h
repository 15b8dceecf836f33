// The file dialogs of File > "&Open..." and "&Save..." on the window (Qt's own dialogs).
#pragma once

#include "kavro/loading/job_file.h"

class QWidget;

namespace kavro::loading::ui {

class QtJobFileDialog : public JobFileDialog {
 public:
  explicit QtJobFileDialog(QWidget* parent) : parent_(parent) {}
  std::filesystem::path ShowOpen(const std::string& filter,
                                 const std::filesystem::path& initialFolder) override;
  // Asks before an existing file is replaced.
  std::filesystem::path ShowSave(const std::string& filter,
                                 const std::filesystem::path& initialFolder) override;

 private:
  QWidget* parent_;
};

}  // namespace kavro::loading::ui
