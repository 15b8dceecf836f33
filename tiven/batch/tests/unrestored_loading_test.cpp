// tiven-batch, run as a user runs it, on a job whose loading is a record of the loading
// database, its database folder stored empty (as in the example jobs): the database of the
// job's folder is the one read, whatever folder the command is run from; a job whose record
// cannot be taken again (no database, a history of 10^9 + 1 points that the database reader
// refuses) is refused with exit 2 and the reason, and nothing is computed or written. The jobs
// are the example notch job with its loading switched to a record of the example database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/batch/batch_command.h"
#include "common/testing/batch_process.h"
#include "tiven/databases/job_file.h"
#include "tiven/state.h"

namespace tiven::batch {
namespace {

namespace fs = std::filesystem;
namespace testing = ::common::batch::testing;
using testing::FileText;

testing::BatchProcess RunBatchCommand(const std::vector<std::string>& args,
                                      const fs::path& folder) {
  return testing::RunBatchProcess(TIVEN_BATCH_EXE, args, folder);
}

class UnrestoredLoadingBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    jobs_ = folder_ / "jobs";
    elsewhere_ = folder_ / "elsewhere";
    fs::create_directories(jobs_);
    fs::create_directories(elsewhere_);
    for (const char* name : {"zebdt.dat", "zebhs.2"}) {
      fs::copy_file(fs::path(TIVEN_EXAMPLES_DIR) / name, jobs_ / name);
    }
  }
  // The example job (its database folders stored empty) with its loading taken from `record`
  // of the database, of loading `kind`.
  fs::path Job(std::int16_t kind, std::int16_t record, const std::string& name) {
    State job;
    databases::ReadJobFile(fs::path(TIVEN_EXAMPLES_DIR) / "notch_s355.ins", job);
    EXPECT_EQ(job.folders.databaseFolder[databases::kLoadingDatabaseFolder], "");
    job.problem.loadingKind = job.problem.pending.loadingKind = kind;
    job.loading.source = 1;
    job.loading.record = record;
    const fs::path path = jobs_ / name;
    databases::WriteJobFile(path, job);
    return path;
  }
  // The command on `job` run in `folder`, writing into `out` there.
  testing::BatchProcess Run(const fs::path& job, const fs::path& folder, bool quiet = false) {
    std::vector<std::string> args{job.string(), "--out", (folder / "out").string()};
    if (quiet) args.push_back("--quiet");
    return RunBatchCommand(args, folder);
  }

  common::batch::testing::BatchFolder scratch_{"tiven_batch_unrestored_"};
  const fs::path& folder_ = scratch_.path();
  fs::path jobs_, elsewhere_;
};

TEST_F(UnrestoredLoadingBatchTest, TheJobsFolderHoldsTheDatabaseWhereverTheCommandRuns) {
  const fs::path job = Job(engine::loading_kind::kSpectrum, 1, "spectrum.ins");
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
      std::string db = FileText(fs::path(TIVEN_EXAMPLES_DIR) / "zebdt.dat");
      const std::string line = " 90, 0, 40, 130, -20";
      ASSERT_NE(db.find(line), std::string::npos);
      db.replace(db.find(line), line.size(), " 90, 0, 1000000001, 130, -20");
      std::ofstream(jobs_ / "zebdt.dat", std::ios::binary) << db;
    }
    const fs::path job = Job(c.kind, c.record, "job.ins");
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

// A database loading of record 0 names no record to take again, with the database whole in
// the job's folder: refused as a record that is not there (the spectrum would otherwise run
// without its levels, giving "Infinite" with exit 0; a constant amplitude the file's range as a
// typed one), nothing computed or written, --json saying ok false.
TEST_F(UnrestoredLoadingBatchTest, AJobOfRecordZeroIsRefusedWithExit2) {
  for (const std::int16_t kind : {engine::loading_kind::kSpectrum, engine::loading_kind::kConstant}) {
    SCOPED_TRACE(kind);
    const fs::path job = Job(kind, 0, "job.ins");
    const testing::BatchProcess run =
        RunBatchCommand({job.string(), "--out", (elsewhere_ / "out").string(), "--json"},
                        elsewhere_);
    EXPECT_EQ(run.status, common::batch::kExitRefused) << run.out;
    EXPECT_EQ(run.out.rfind("{\"ok\":false,\"exitStatus\":2,", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("Opening an Existing Job: Can't restore the Loading Data"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("Fatigue"), std::string::npos) << "a life was computed: " << run.out;
    EXPECT_FALSE(fs::exists(elsewhere_ / "out" / "job.txt"));
  }
}

}  // namespace
}  // namespace tiven::batch
