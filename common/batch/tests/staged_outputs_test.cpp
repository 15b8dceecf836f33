// The staged files of a run land together: given their names only by Commit, in the order
// staged; a rename that fails half-way names the files that are new and leaves the others as
// they were; a discarded stage changes nothing; nothing of the staging is left either way.
#include "common/batch/staged_outputs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/testing/batch_process.h"

namespace common::batch {
namespace {

namespace fs = std::filesystem;
using testing::FileText;

// The entries of `folder` (no staging folder among them).
std::size_t Entries(const fs::path& folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
  return n;
}

TEST(StagedOutputs, CommitGivesEveryFileItsNameAndDiscardLeavesTheOldOnes) {
  testing::BatchFolder scratch("staged_outputs_");
  const fs::path out = scratch.path() / "out";
  fs::create_directory(out);
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) std::ofstream(out / name) << "old";
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "committed" : "discarded");
    StagedOutputs staged(".probe");
    for (const char* name : {"a.txt", "b.txt"}) {
      const fs::path at = staged.Stage(out / name);
      EXPECT_NE(at.parent_path(), out);
      EXPECT_EQ(at.filename(), name);
      std::ofstream(at) << "new";
      EXPECT_EQ(FileText(out / name), "old") << "the name taken before the commit";
    }
    staged.Drop(out / "c.txt");  // the run left none: the old one goes with the commit
    if (commit) {
      EXPECT_EQ(staged.Commit(), std::nullopt);
      EXPECT_EQ(FileText(out / "a.txt"), "new");
      EXPECT_EQ(FileText(out / "b.txt"), "new");
      EXPECT_FALSE(fs::exists(out / "c.txt"));
      EXPECT_EQ(Entries(out), 2u);
    } else {
      staged.Discard();
      for (const char* name : {"a.txt", "b.txt", "c.txt"}) EXPECT_EQ(FileText(out / name), "old");
      EXPECT_EQ(Entries(out), 3u);
    }
  }
}

// The second file's name is taken by a folder that is not empty, so its rename fails after
// the first file has its name: the message names the file that failed and the one that is new.
TEST(StagedOutputs, ARenameThatFailsHalfWayNamesTheNewFiles) {
  testing::BatchFolder scratch("staged_outputs_");
  const fs::path out = scratch.path() / "out";
  fs::create_directories(out / "b.txt");
  std::ofstream(out / "b.txt" / "kept") << "in the way";
  std::ofstream(out / "a.txt") << "old";
  std::ofstream(out / "c.txt") << "old";
  StagedOutputs staged(".probe");
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) std::ofstream(staged.Stage(out / name)) << "new";
  const std::optional<std::string> why = staged.Commit();
  ASSERT_TRUE(why.has_value());
  EXPECT_EQ(why->rfind("Can't write " + (out / "b.txt").string() + ": ", 0), 0u) << *why;
  EXPECT_NE(why->find("(the new files: " + (out / "a.txt").string() +
                      "; the others are as they were)"),
            std::string::npos)
      << *why;
  EXPECT_EQ(FileText(out / "a.txt"), "new");
  EXPECT_EQ(FileText(out / "c.txt"), "old");
  EXPECT_EQ(Entries(out), 3u) << "the staging folder is left";
  // A message naming a staged file names the file itself.
  EXPECT_EQ(staged.Named("Cannot save \"" + staged.Stage(out / "c.txt").string() + "\": Disk full"),
            "Cannot save \"" + (out / "c.txt").string() + "\": Disk full");
}

}  // namespace
}  // namespace common::batch
