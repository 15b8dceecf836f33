#include "kavro/loading/ui/job_file_dialog.h"

#include "platform/ui/dialogs.h"

namespace kavro::loading::ui {

namespace ui = platform::ui;

std::filesystem::path QtJobFileDialog::ShowOpen(const std::string& filter,
                                                const std::filesystem::path& initialFolder) {
  ui::FileDialogRequest request;
  request.filter = filter;
  request.initDir = initialFolder.string();
  request.flags = ui::kHideReadOnly;
  return ui::ShowOpenDialog(parent_, request);
}

std::filesystem::path QtJobFileDialog::ShowSave(const std::string& filter,
                                                const std::filesystem::path& initialFolder) {
  ui::FileDialogRequest request;
  request.filter = filter;
  request.initDir = initialFolder.string();
  request.flags = ui::kOverwritePrompt | ui::kHideReadOnly;
  // A name typed without an extension gets the job's: the Open dialog lists *.prs only, so a
  // job saved without it could not be opened again from there.
  request.defaultExt = "prs";
  return ui::ShowSaveDialog(parent_, request);
}

}  // namespace kavro::loading::ui
