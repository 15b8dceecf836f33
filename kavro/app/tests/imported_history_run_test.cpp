// A measured signal that starts between its extremes, imported through "Import History..." of
// the Loading Database panel, is selected as any history record ("&Select") and runs to the life
// the batch command gives the same job under `--history` of the same file: both count the
// history as a repeating one, wherever it starts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kavro/app/tests/wired_main_test.h"
#include "kavro/batch/tests/batch_process.h"
#include "kavro/state.h"
#include "platform/ui/modal_closer.h"

namespace kavro::app {
namespace {

// The number after "key": in the batch's JSON line; NAN when it has none.
double JsonValue(const std::string& line, const std::string& key) {
  const std::size_t at = line.find("\"" + key + "\":");
  if (at == std::string::npos) return NAN;
  return std::strtod(line.c_str() + at + key.size() + 3, nullptr);
}

TEST_F(WiredMainTest, AnImportedSignalStartingBetweenItsExtremesRunsAsTheBatchRunsIt) {
  const std::string job = "history_rainflow.prs";
  for (const fs::directory_entry& entry : fs::directory_iterator(KAVRO_EXAMPLES_DIR)) {
    const fs::path& file = entry.path();
    if (file.filename() == job || (file.extension() != ".prs" && entry.is_regular_file())) {
      fs::copy_file(file, folder_ / file.filename(), fs::copy_options::overwrite_existing);
    }
  }
  // Starts at 50, between its valley -20 and its peak 130 (the job's record 2 spans -20 to 130).
  std::ofstream(folder_ / "mid.csv", std::ios::binary)
      << "stress\n50\n130\n-20\n110\n10\n120\n-10\n60\n";

  ThroughFileDialog(main_->menus().Find("mnu_start", 0), folder_ / job);
  ASSERT_EQ(state_->problem.loadingKind, engine::loading_kind::kHistory);
  Menu("mnu_loading");
  Press("cmd_data_do");  // Open
  Press("cmd_data_do");  // Browse
  ASSERT_TRUE(Control("frm_Load_Dbase")->isVisible());
  const std::size_t asked = prompter_.asked().size();
  chooser_.AddFile((folder_ / "mid.csv").string());
  {
    ui::ModalCloser closer;
    closer.Expect(ui::AnswerWith("OK"));  // the import options as proposed
    Press("importHistoryButton");
    EXPECT_EQ(closer.pending(), 0u);
  }
  ASSERT_EQ(state_->loadingDatabase.recordCount, 4);
  ASSERT_EQ(state_->loadingPanel.shownRecord, 4);
  Press("Cmd_Load_Db_OK");  // Select
  for (std::size_t i = asked; i < prompter_.asked().size(); ++i) {
    ADD_FAILURE() << prompter_.asked()[i].title << ": " << prompter_.asked()[i].text;
  }
  ASSERT_EQ(state_->loading.record, 4) << "the imported record was not selected";
  ASSERT_EQ(state_->history.pointCount, 8);
  EXPECT_EQ(state_->history.values[1], 50.0f);

  Menu("mnu_calculate");
  ASSERT_EQ(state_->ui.ready, 1);
  const double windowCycles = state_->result.lives[1];
  ASSERT_GT(windowCycles, 0);

  const batch::testing::BatchProcess run = batch::testing::RunBatchCommand(
      {job, "--history", "mid.csv", "--out", (folder_ / "batch").string(), "--json"}, folder_);
  ASSERT_EQ(run.status, 0) << run.err << run.out;
  const double batchCycles = JsonValue(run.out, "lifeCycles");
  ASSERT_TRUE(std::isfinite(batchCycles)) << run.out;
  EXPECT_NEAR(windowCycles, batchCycles, 1e-6 * batchCycles) << run.out;
}

}  // namespace
}  // namespace kavro::app
