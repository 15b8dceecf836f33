#include "kavro/shell/ui/job_file_commands.h"

#include <utility>

#include "kavro/loading/job_file.h"
#include "kavro/loading/ui/job_file_dialog.h"
#include "kavro/material/ui/material_database_panel.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/job_open_window.h"
#include "kavro/shell/ui/main_window_panels.h"
#include "kavro/state.h"
#include "platform/runtime/runtime_error.h"

namespace kavro::shell {

namespace rt = platform::runtime;

JobFileCommands::JobFileCommands(QWidget& window, State& state, rt::Prompter& prompter,
                                 const MainWindowPanels& panels,
                                 const requests::MainWindowRequests& requests)
    : window_(window), state_(state), prompter_(prompter), panels_(panels), requests_(requests) {}

bool JobFileCommands::Command(std::int16_t index) {
  loading::ui::QtJobFileDialog dialog(&window_);
  return Command(index, dialog);
}

void JobFileCommands::OpenJob(const std::filesystem::path& job) {
  // The dialog of Open answered with the job; a save its question asks for has the window's.
  struct NamedJob final : loading::JobFileDialog {
    loading::ui::QtJobFileDialog window;
    std::filesystem::path job;
    NamedJob(QWidget* parent, std::filesystem::path j) : window(parent), job(std::move(j)) {}
    std::filesystem::path ShowOpen(const std::string&, const std::filesystem::path&) override {
      return job;
    }
    std::filesystem::path ShowSave(const std::string& filter,
                                   const std::filesystem::path& folder) override {
      return window.ShowSave(filter, folder);
    }
  } dialog(&window_, job);
  Command(0, dialog);
}

bool JobFileCommands::Command(std::int16_t index, loading::JobFileDialog& dialog) {
  // Another job replaces the problem: a changed one is not dropped unasked.
  if (index == 0 && started_ &&
      savedJob_.Ask(prompter_, [this] { return Command(1); }, loading::kOpeningJobTitle) ==
          rt::LeaveAnswer::kStay) {
    return false;
  }
  // The job's material set taken again through the Material Database panel's "&Select".
  struct PanelReselection final : loading::JobOpenHooks {
    material::ui::MaterialDatabasePanel& panel;
    explicit PanelReselection(material::ui::MaterialDatabasePanel& p) : panel(p) {}
    void ReselectMaterial(State& s, rt::Prompter&) override {
      std::int16_t batch = s.materialDatabase.markedBatch;
      panel.ShowFcgMaterialBatch(batch);
      panel.SelectClick();
    }
  } hooks(*panels_.materialDatabase);
  const loading::JobFileMenuResult result =
      loading::JobFileMenu(index, state_, prompter_, dialog, hooks);
  if (result.action == loading::JobFileMenuAction::kOpened) {
    ShowOpenedJob(panels_, requests_, state_, result.open);
  }
  if (result.action == loading::JobFileMenuAction::kOpened ||
      result.action == loading::JobFileMenuAction::kSaved) {
    savedJob_.Remember();
  }
  return result.action == loading::JobFileMenuAction::kSaved;
}

void JobFileCommands::Start() {
  started_ = true;
  savedJob_.Remember();
}

rt::LeaveAnswer JobFileCommands::AskBeforeClose() {
  const auto save = [this] { return Command(1); };
  return started_ ? savedJob_.Ask(prompter_, save) : rt::LeaveAnswer::kUnchanged;
}

std::optional<std::string> JobFileCommands::CurrentJob() const {
  // The geometry panel's choices not yet committed are no part of the problem: the job is
  // compared as the next activation of the window leaves it.
  State job = state_;
  ShowCommittedGeometry(job.geometry);
  try {
    return loading::JobText(job);
  } catch (const rt::RuntimeError&) {
    return std::nullopt;  // a job the reader would refuse: it cannot be the saved one
  }
}

}  // namespace kavro::shell
