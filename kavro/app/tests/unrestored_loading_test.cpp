// File > Open, in the program as main() composes it, of a job whose loading is record 1 of the
// loading database (the Gaussian spectrum), saved in a folder without "zebdt.dat": the job is
// shown, but its loading is not replaced by another. Run > Calculate stays closed, no loading
// window is up (nor the start banner in the empty loading quarter), the data box names the
// record and the database that are missing, and no life is computed. With the database back in the job's folder the same job opens ready and runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kavro/app/tests/wired_main_test.h"
#include "kavro/loading/job_file.h"
#include "kavro/state.h"
#include "platform/ui/controls.h"

namespace kavro::app {
namespace {

class UnrestoredLoadingTest : public WiredMainTest {
 protected:
  // The example job with its loading taken from the spectrum record 1, in its own folder.
  fs::path SpectrumJob() {
    const fs::path folder = folder_ / "jobs";
    fs::create_directories(folder);
    State job;
    loading::ReadJobFile(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack.prs", job);
    job.problem.loadingKind = engine::loading_kind::kSpectrum;
    job.loading.source = 1;
    job.loading.record = 1;
    job.loading.title = "Gaussian spectrum, 8 steps";
    // A top range of 400 MPa grows the example's crack past its threshold.
    job.loading.range = job.loading.rangeLow = job.loading.rangeHigh = 400.0f;
    const fs::path path = folder / "spectrum.prs";
    loading::WriteJobFile(path, job);
    return path;
  }
  bool CalculateOffered() { return main_->menus().Item("mnu_calculate")->action()->isEnabled(); }
  // The messages told since the last step, as "title: text".
  std::vector<std::string> Told() {
    std::vector<std::string> told;
    for (std::size_t i = acknowledged_; i < prompter_.asked().size(); ++i) {
      told.push_back(prompter_.asked()[i].title + ": " + prompter_.asked()[i].text);
    }
    acknowledged_ = prompter_.asked().size();
    return told;
  }
};

TEST_F(UnrestoredLoadingTest, ASpectrumJobWithoutItsDatabaseOpensNotReadyAndSaysWhatIsMissing) {
  const fs::path job = SpectrumJob();
  ASSERT_FALSE(fs::exists(job.parent_path() / "zebdt.dat"));
  ASSERT_TRUE(fs::exists(folder_ / "zebdt.dat")) << "the start folder's database is not the job's";
  const float startLife = state_->result.life;

  ThroughFileDialog(main_->menus().Find("mnu_start", 0), job);
  EXPECT_EQ(Told(), (std::vector<std::string>{
                        "Loading Database: File not found",
                        " Opening an Existing Job: Can't restore the Loading Data",
                        "Current Data Batch: Sorry, Data Incomplete!",
                    }));
  EXPECT_EQ(state_->problem.loadingKind, engine::loading_kind::kSpectrum)
      << "the spectrum became another loading";
  EXPECT_FALSE(CalculateOffered()) << "Calculate offered without the job's loading";
  // The data box says what is missing.
  ASSERT_TRUE(Control("frm_DBox")->isVisible());
  auto* title = Control<ui::TextBox>("Loadt");
  EXPECT_TRUE(title->isVisible());
  EXPECT_EQ(title->Text(),
            "??? Missing: record 1 of " + (job.parent_path() / "zebdt.dat").string());
  // No loading window shows a loading that is not there.
  for (const char* window : {"frm_Spectr", "frm_Hist", "frm_Distr"}) {
    EXPECT_FALSE(Control(window)->isVisible()) << window;
  }
  // Nor does the start screen's banner show through the empty loading quarter, also after
  // the window is resized (which centres the banner again).
  for (const bool resized : {false, true}) {
    if (resized) {
      main_->resize(main_->width() - 40, main_->height() - 30);
      Settle();
    }
    for (const char* line : {"Label1", "Label2", "Label3", "Label4"}) {
      EXPECT_FALSE(Control(line)->isVisible()) << line << (resized ? " after a resize" : "");
    }
  }
  // Nothing was computed.
  EXPECT_FALSE(Control("Result")->isVisible());
  EXPECT_EQ(state_->result.life, startLife);

  // The database back in the job's folder: the same job opens ready and gives a life.
  fs::copy_file(folder_ / "zebdt.dat", job.parent_path() / "zebdt.dat");
  StartOnScreen(12500, 9375);
  ThroughFileDialog(main_->menus().Find("mnu_start", 0), job);
  ExpectNoQuestion();
  EXPECT_EQ(Control<ui::TextBox>("Loadt")->Text(), "Gaussian spectrum, 8 steps");
  ASSERT_TRUE(CalculateOffered());
  Menu("mnu_calculate");
  EXPECT_EQ(state_->run.outcome, 1) << "the crack did not reach its final size";
  EXPECT_GT(state_->result.life, 0.0f);
  EXPECT_TRUE(Control("Result")->isVisible());
}

}  // namespace
}  // namespace kavro::app
