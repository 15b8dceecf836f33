// File > Open, through tiven as main() composes it, of a job whose loading is record 1 of the
// loading database (the Gaussian spectrum), its database folder stored empty, saved in a
// folder without "zebdt.dat" while the program's start (and current) folder holds one:
// - the empty folder is the job's own folder, so the database of the start folder is not
//   taken for the job's;
// - the job is shown, but its loading is not replaced by another: Run > Calculate stays
//   closed, the data box names the record and the database that are missing, and no life is
//   computed.
// With the database in the job's folder the same job opens ready and runs.
#include "tiven/app/tests/composed_tiven_test.h"

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "tiven/databases/job_file.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/state.h"

namespace tiven {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;

class UnrestoredLoadingTest : public app::ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_unrestored_loading_", true);
    CopyExamples();
  }
  // The example job (its database folders stored empty) with its loading taken from the
  // spectrum record 1, in a folder of its own.
  fs::path SpectrumJob() {
    const fs::path folder = folder_ / "jobs";
    fs::create_directories(folder);
    State job;
    databases::ReadJobFile(fs::path(TIVEN_EXAMPLES_DIR) / "notch_s355.ins", job);
    EXPECT_EQ(job.folders.databaseFolder[databases::kLoadingDatabaseFolder], "");
    job.problem.loadingKind = job.problem.pending.loadingKind = engine::loading_kind::kSpectrum;
    job.loading.source = 1;
    job.loading.record = 1;
    job.loading.title = "Gaussian spectrum, 8 steps";
    const fs::path path = folder / "spectrum.ins";
    databases::WriteJobFile(path, job);
    return path;
  }
  // File > Open of `job`; the start problem confirmed is not kept ("No" to the question).
  void Open(const fs::path& job) {
    prompter().AddAnswer(platform::runtime::Answer::No);
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile(job.string()));
    Menu(window().menus().Find("mnu_start", 0), "mnu_start");
    EXPECT_EQ(closer.pending(), 0u);
  }
  bool CalculateOffered() { return window().menus().Item("mnu_calculate")->Enabled(); }
  // The messages told since the last call, as "title: text" (the question before Open left
  // aside).
  std::vector<std::string> Told() {
    std::vector<std::string> told;
    for (std::size_t i = seen_; i < prompter().asked().size(); ++i) {
      const platform::runtime::Question& q = prompter().asked()[i];
      if (q.buttons == platform::runtime::Buttons::Ok) told.push_back(q.title + ": " + q.text);
    }
    seen_ = prompter().asked().size();
    return told;
  }
  std::size_t seen_ = 0;
};

TEST_F(UnrestoredLoadingTest, ASpectrumJobWithoutItsDatabaseOpensNotReadyAndSaysWhatIsMissing) {
  const fs::path job = SpectrumJob();
  ASSERT_FALSE(fs::exists(job.parent_path() / "zebdt.dat"));
  ASSERT_TRUE(fs::exists(fs::current_path() / "zebdt.dat"))
      << "the current folder's database is not the job's";
  StartWithWarrantyAccepted();
  Click("cmd_analysis_done");
  seen_ = prompter().asked().size();

  Open(job);
  EXPECT_EQ(Told(), (std::vector<std::string>{
                        "Loading Database: File not found",
                        " Opening an Existing Job: Can't restore the Loading Data",
                    }));
  EXPECT_EQ(state().problem.loadingKind, engine::loading_kind::kSpectrum)
      << "the spectrum became another loading";
  EXPECT_EQ(state().loading.record, 0);
  EXPECT_FALSE(state().ui.inputComplete);
  EXPECT_FALSE(CalculateOffered()) << "Calculate offered without the job's loading";
  // The data box says what is missing.
  ASSERT_TRUE(Visible("frm_DBox"));
  auto* title = Control<pui::TextBox>("Loadt");
  EXPECT_TRUE(title->isVisible());
  EXPECT_EQ(title->Text(),
            "??? Missing: record 1 of " + (job.parent_path() / "zebdt.dat").string());
  // Nothing was computed.
  EXPECT_FALSE(Visible("Result"));
  EXPECT_FALSE(Show().isVisible());

  // The database in the job's folder: the same job opens ready and gives a life.
  fs::copy_file(folder_ / "zebdt.dat", job.parent_path() / "zebdt.dat");
  StartWithWarrantyAccepted();
  Click("cmd_analysis_done");
  seen_ = prompter().asked().size();
  Open(job);
  EXPECT_EQ(Told(), std::vector<std::string>{});
  EXPECT_EQ(state().loading.record, 1);
  EXPECT_EQ(Control<pui::TextBox>("Loadt")->Text(), "Gaussian spectrum, 8 steps");
  ASSERT_TRUE(CalculateOffered());
  Menu("mnu_calculate");
  ASSERT_TRUE(Show().isVisible());
  QTest::mouseClick(ShowControl("Cmd_Cont"), Qt::LeftButton);
  Settle();
  EXPECT_NE(Control<pui::Label>("Result")->Caption().find("Fatigue life:"), std::string::npos);
}

}  // namespace
}  // namespace tiven
