// A batch run whose disk fills up at a given level, for every level between almost nothing
// and twice the largest file the run writes: every file of the earlier run stays whole, or the
// run's complete new set replaces them, never a mix; nothing else is left behind (no temporary
// file, no staging folder). Header only, for the tests of both commands.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/batch/batch_command.h"
#include "common/testing/batch_process.h"
#include "common/testing/output_in_the_way.h"

namespace common::batch::testing {

// The run of `exe` with `args` in `folder` (its outputs under "out", "tables", "pictures")
// once whole, and then with files limited to each level: below each file's size (the file and
// every larger one fail), and twice the largest (none fails). Before each run every output
// name holds a file of an earlier run. A run that fails exits 3 saying "Disk full" and leaves
// every earlier file as it was; a run that exits 0 leaves the complete new set. The levels are
// RLIMIT_FSIZE (a file may grow so far; DiskFullAt), which limits each file, so each level
// fails a different set of the run's files (written in their order). Returns the number of
// levels that failed (a test may ask that some did).
inline int ExpectEveryDiskFullLevelLeavesTheOldFilesOrTheNew(const std::filesystem::path& exe,
                                                            const std::filesystem::path& folder,
                                                            const std::vector<std::string>& args) {
  namespace fs = std::filesystem;
  const auto clear = [&] {
    for (const char* sub : {"out", "tables", "pictures"}) {
      fs::remove_all(folder / sub);
      fs::create_directory(folder / sub);
    }
  };
  // The complete new set: the files of a whole run.
  clear();
  const BatchProcess whole = RunBatchProcess(exe, args, folder);
  EXPECT_EQ(whole.status, kExitDone) << whole.err;
  const std::map<std::string, std::string> newSet = OutputContents(folder);
  EXPECT_FALSE(newSet.empty());
  std::set<rlim_t> levels;
  std::uintmax_t largest = 0;
  for (const auto& [name, text] : newSet) {
    if (text.size() > 600) levels.insert(text.size() - 1);
    largest = std::max<std::uintmax_t>(largest, text.size());
  }
  levels.insert(2 * largest);
  levels.insert(512);  // the --json line on standard output still fits
  int failed = 0;
  for (const rlim_t level : levels) {
    SCOPED_TRACE("files limited to " + std::to_string(level) + " bytes");
    clear();
    for (const auto& [name, text] : newSet) {
      if (name.back() == '/') continue;
      std::ofstream(folder / name, std::ios::binary) << "of an earlier run: " << name << "\r\n";
    }
    const std::map<std::string, std::string> before = OutputContents(folder);
    const BatchProcess run = RunBatchProcess(exe, args, folder, 0, {}, DiskFullAt(level));
    const std::map<std::string, std::string> after = OutputContents(folder);
    if (run.status == kExitDone) {
      // The complete new set (the same names, each file of this run: none of the old ones).
      std::set<std::string> names, newNames;
      for (const auto& [name, text] : after) {
        names.insert(name);
        EXPECT_NE(text, before.count(name) ? before.at(name) : std::string("-"))
            << name << " is the earlier run's";
      }
      for (const auto& [name, text] : newSet) newNames.insert(name);
      EXPECT_EQ(names, newNames);
      EXPECT_GE(level, largest) << "the run wrote every file although one could not fit";
      continue;
    }
    ++failed;
    EXPECT_EQ(run.status, kExitUnwritable) << run.err;
    EXPECT_NE(run.err.find("Disk full"), std::string::npos) << run.err;
    EXPECT_EQ(after, before) << "the earlier run's files stay whole, and nothing is added";
  }
  return failed;
}

}  // namespace common::batch::testing
