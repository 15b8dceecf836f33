// A batch run that is refused before it starts, as a process: its exit status, its one line on
// standard error (quiet), and every file and folder of its folder before and after (nothing
// added, nothing changed: no output folder it made, no temporary). Header only, for the tests
// of both commands.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/testing/batch_process.h"

namespace common::batch::testing {

// Every file and folder under `folder` (paths relative to it, a folder's with a "/" after it),
// each file with its text.
inline std::map<std::string, std::string> TreeOf(const std::filesystem::path& folder) {
  std::map<std::string, std::string> tree;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::string name = std::filesystem::relative(it->path(), folder).string();
    if (it->is_directory()) {
      tree[name + "/"] = "";
    } else {
      tree[name] = FileText(it->path());
    }
  }
  return tree;
}

struct RefusedRun {
  const char* what;
  std::string job;                 // the job's file name in the folder
  std::vector<std::string> args;   // after the job
  int status;
  // The message: after "<the job's absolute path>: " when `named`, else the line alone.
  std::string message;
  bool named = true;
  // The command's address space (RLIMIT_AS), bytes; 0 as it is.
  rlim_t memoryLimit = 0;
  // `message` is the beginning of the line only.
  bool prefixOnly = false;
};

// `exe` run on each case in `folder` (which holds the jobs) twice: its outputs in folders that
// are not there (the run makes them, and must remove them again), and in an empty folder of
// the user's, which stays. Each is refused with its status and its line, the folder as before.
inline void ExpectRefusedBeforeTheRun(const std::filesystem::path& exe,
                                      const std::filesystem::path& folder,
                                      const std::vector<RefusedRun>& cases) {
  namespace fs = std::filesystem;
  fs::create_directories(folder / "mine");
  for (const RefusedRun& c : cases) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer maps terabytes of shadow memory at start: a command under a limit of
    // its address space cannot start at all (scripts/sanitize.sh).
    if (c.memoryLimit > 0) continue;
#endif
    for (const bool ownFolder : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (ownFolder ? ", into the user's folder" : ""));
      std::vector<std::string> args{c.job, "--quiet", "--out",
                                    ownFolder ? "mine" : "new/out", "--csv",
                                    ownFolder ? "mine" : "new/tables", "--plots", "pictures"};
      args.insert(args.end(), c.args.begin(), c.args.end());
      const std::map<std::string, std::string> before = TreeOf(folder);
      const rlim_t limit = c.memoryLimit;
      const BatchProcess run = RunBatchProcess(exe, args, folder, 0, {}, [limit] {
        // A run that was not refused is not let run on: a minute of processor time.
        const rlimit cpu{60, 60};
        ::setrlimit(RLIMIT_CPU, &cpu);
        if (limit > 0) {
          const rlimit space{limit, limit};
          ::setrlimit(RLIMIT_AS, &space);
        }
      });
      EXPECT_EQ(run.status, c.status) << run.err;
      const std::string line =
          (c.named ? (folder / c.job).lexically_normal().string() + ": " : std::string()) +
          c.message;
      if (c.prefixOnly) {
        EXPECT_EQ(run.err.rfind(line, 0), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
      } else {
        EXPECT_EQ(run.err, line + "\n");
      }
      EXPECT_EQ(TreeOf(folder), before) << "a folder or file left or changed";
    }
  }
}

}  // namespace common::batch::testing
