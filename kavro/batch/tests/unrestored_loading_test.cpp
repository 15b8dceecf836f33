// kavro-batch, run as a user runs it, on a job whose loading is a record of the loading
// database: the database of the job's folder is the one read, whatever folder the command is
// run from; a job whose record cannot be taken again (no database, a history of 10^9 + 1 points
// that the database reader refuses) is refused with exit 2 and the reason, and nothing is
// computed or written. The jobs are the example job with its loading switched to a record of
// the example database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/batch/batch_command.h"
#include "common/testing/batch_process.h"
#include "kavro/batch/tests/batch_process.h"
#include "kavro/loading/job_file.h"
#include "kavro/state.h"

namespace kavro::batch {
namespace {

namespace fs = std::filesystem;
using testing::FileText;
using testing::RunBatchCommand;

class UnrestoredLoadingBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    jobs_ = folder_ / "jobs";
    elsewhere_ = folder_ / "elsewhere";
    fs::create_directories(jobs_);
    fs::create_directories(elsewhere_);
    for (const char* name : {"zebdt.dat", "zebhs.2"}) {
      fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / name, jobs_ / name);
    }
  }
  // The example job with its loading taken from `record` of the database, of loading `kind`.
  fs::path Job(std::int16_t kind, std::int16_t record, const std::string& name) {
    State job;
    loading::ReadJobFile(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack.prs", job);
    job.problem.loadingKind = kind;
    job.loading.source = 1;
    job.loading.record = record;
    // A top range of 400 MPa grows the example's crack past its threshold.
    job.loading.range = job.loading.rangeLow = job.loading.rangeHigh = 400.0f;
    const fs::path path = jobs_ / name;
    loading::WriteJobFile(path, job);
    return path;
  }
  // The command on `job` run in `folder`, writing into `out` there.
  testing::BatchProcess Run(const fs::path& job, const fs::path& folder, bool quiet = false) {
    std::vector<std::string> args{job.string(), "--out", (folder / "out").string()};
    if (quiet) args.push_back("--quiet");
    return RunBatchCommand(args, folder);
  }

  common::batch::testing::BatchFolder scratch_{"kavro_batch_unrestored_"};
  const fs::path& folder_ = scratch_.path();
  fs::path jobs_, elsewhere_;
};

TEST_F(UnrestoredLoadingBatchTest, TheJobsFolderHoldsTheDatabaseWhereverTheCommandRuns) {
  const fs::path job = Job(engine::loading_kind::kSpectrum, 1, "spectrum.prs");
  const testing::BatchProcess here = Run(job.filename(), jobs_);
  ASSERT_EQ(here.status, common::batch::kExitDone) << here.err;
  ASSERT_NE(here.out.find("Fatigue life:"), std::string::npos) << here.out;
  const testing::BatchProcess there = Run(job, elsewhere_);
  EXPECT_EQ(there.status, common::batch::kExitDone) << there.err;
  EXPECT_EQ(there.out, here.out) << "another folder gave another life";
}

TEST_F(UnrestoredLoadingBatchTest, AJobWhoseRecordCannotBeTakenAgainIsRefusedWithExit2) {
  namespace lk = engine::loading_kind;
  const struct {
    const char* what;
    std::int16_t kind, record;
    bool historyOverLimit;     // else: no zebdt.dat
    std::string readerReason;  // the reader's message, said unless quiet
  } cases[] = {
      {"spectrum without its database", lk::kSpectrum, 1, false,
       "Loading Database: File not found"},
      {"history of 10^9 + 1 points", lk::kHistory, 2, true,
       "Loading Database: The history point count of record 2 (1000000001) is outside 0 to "
       "1000000000."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(jobs_ / "zebdt.dat");
    if (c.historyOverLimit) {
      std::string db = FileText(fs::path(KAVRO_EXAMPLES_DIR) / "zebdt.dat");
      const std::string line = " 90, 0, 40, 130, -20";
      ASSERT_NE(db.find(line), std::string::npos);
      db.replace(db.find(line), line.size(), " 90, 0, 1000000001, 130, -20");
      std::ofstream(jobs_ / "zebdt.dat", std::ios::binary) << db;
    }
    const fs::path job = Job(c.kind, c.record, "job.prs");
    for (const bool quiet : {false, true}) {
      const testing::BatchProcess run = Run(job, elsewhere_, quiet);
      EXPECT_EQ(run.status, common::batch::kExitRefused) << quiet << run.out;
      EXPECT_TRUE(run.out.empty()) << "a life was computed: " << run.out;
      EXPECT_NE(run.err.find("Opening an Existing Job: Can't restore the Loading Data"),
                std::string::npos)
          << run.err;
      EXPECT_EQ(run.err.find(c.readerReason) != std::string::npos, !quiet) << run.err;
      EXPECT_FALSE(fs::exists(elsewhere_ / "out" / "job.txt"));
    }
  }
}

}  // namespace
}  // namespace kavro::batch
