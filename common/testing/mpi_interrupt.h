// SIGINT to mpirun at several moments of a Monte Carlo run split over 3 processes, its output
// folder holding the files of an earlier run: after each, every file of the earlier run is
// byte for byte as it was, or the run's own set stands in its place, whole: a complete run's
// (its results file that of a complete run of the same seed, its summary beside it), or a
// stopped run's (a results file whose header announces the lives it holds, sorted, and no
// summary); never a mix, and no staging folder or temporary file. mpirun's exit status is the
// README's: 1 for a stopped run (Open MPI's, not 130), 0 or 1 for one that ended before the
// signal reached it. Header only, for the tests of both commands.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/testing/batch_process.h"
#include "common/testing/refused_run.h"

namespace common::batch::testing {

// The sample count a results file's header announces (the program's own reader of it).
using AnnouncedCount = std::function<std::int64_t(const std::string& text)>;

// The values at the end of a results file: its trailing lines that hold one number each (the
// header's lines hold more), the reference value last.
inline std::vector<double> TrailingValues(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<double> values;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    std::istringstream words(*it);
    std::string word, more;
    if (!(words >> word) || (words >> more)) break;
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (*end != '\0') break;
    values.push_back(v);
  }
  std::reverse(values.begin(), values.end());
  return values;
}

struct SplitRunFiles {
  std::string results;                  // "zp4pl.res"
  std::string summary;                  // "<job>.txt"
  // The run's other files ("<job>.pro": of the reference sample, the same in every run).
  std::vector<std::string> others;
};

// `exe` on `job` (in `folder`) with `args` (the samples, seed, threads) under `mpirun -np 3`,
// SIGINT at 0.2 s and at two moments from the middle to the end of a run of its length (the
// processes go on for mpirun's grace of 4 s after the signal), each into a folder holding the
// files an earlier run of `earlierArgs` left. Pacing only: what is checked are the files. The
// grace is what a process has to write its stopped run before mpirun kills it (a killed process
// leaves its staged files, which the check counts as left behind): under the full test suite's
// load a run took three times its quiet length and 2 s were not always enough.
inline void ExpectSigintToMpirunLeavesNoMix(const std::filesystem::path& mpirun,
                                            const std::filesystem::path& exe,
                                            const std::filesystem::path& folder,
                                            const std::string& job,
                                            const std::vector<std::string>& args,
                                            const std::vector<std::string>& earlierArgs,
                                            const SplitRunFiles& files,
                                            const AnnouncedCount& announced) {
  namespace fs = std::filesystem;
  using Clock = std::chrono::steady_clock;
  constexpr int kGrace = 4;
  const auto withOut = [&](const std::vector<std::string>& extra, const std::string& out) {
    std::vector<std::string> all{job, "--quiet", "--out", out};
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
  };
  // The earlier run's files, on one process.
  const BatchProcess earlier = RunBatchProcess(exe, withOut(earlierArgs, "earlier"), folder);
  ASSERT_EQ(earlier.status, 0) << earlier.err;
  const std::map<std::string, std::string> old = TreeOf(folder / "earlier");
  ASSERT_EQ(old.count(files.results), 1u);
  ASSERT_EQ(old.count(files.summary), 1u);
  // A complete split run: its results file, and its length.
  const Clock::time_point start = Clock::now();
  const BatchProcess full =
      RunUnderMpirun(mpirun, exe, 3, withOut(args, "full"), folder, {}, kGrace);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ASSERT_EQ(full.status, 0) << full.err;
  const std::string complete = FileText(folder / "full" / files.results);
  const std::int64_t requested = announced(complete);
  ASSERT_EQ(static_cast<std::int64_t>(TrailingValues(complete).size()), requested + 1);

  // The signal at 0.2 s (the processes starting, or drawing the reference sample), and so that
  // the processes stop (a grace after it) at some 40 % and 80 % of a run's length.
  const double moments[] = {0.2, std::max(0.3, 0.4 * seconds - kGrace),
                            std::max(0.4, 0.8 * seconds - kGrace)};
  for (const double moment : moments) {
    SCOPED_TRACE("SIGINT at " + std::to_string(moment) + " s of a run of " +
                 std::to_string(seconds) + " s");
    const fs::path out = folder / "out";
    fs::remove_all(out);
    fs::copy(folder / "earlier", out);
    const BatchProcess run = RunUnderMpirun(
        mpirun, exe, 3, withOut(args, "out"), folder,
        [moment](pid_t pid) {
          std::this_thread::sleep_for(std::chrono::duration<double>(moment));
          ::kill(pid, SIGINT);
        },
        kGrace);
    const std::map<std::string, std::string> now = TreeOf(out);
    // What the moment met, for the log: the earlier files, a stopped run's, a complete run's.
    std::cout << "SIGINT at " << moment << " s of " << seconds << " s: exit " << run.status
              << ", " << (now == old ? "the earlier files"
                          : now.count(files.summary) == 0
                              ? "a stopped run's results file"
                              : "the complete run's files")
              << '\n';
    for (const auto& [name, text] : now) {
      EXPECT_TRUE(name == files.results || name == files.summary ||
                  std::find(files.others.begin(), files.others.end(), name) !=
                      files.others.end())
          << "left behind: " << name;
    }
    if (now == old) {
      EXPECT_EQ(run.status, 1) << "nothing replaced: a stopped run\n" << run.err;
      continue;
    }
    ASSERT_EQ(now.count(files.results), 1u) << "the earlier results file is gone";
    const std::string& results = now.at(files.results);
    ASSERT_NE(results, old.at(files.results))
        << "files replaced beside the earlier results file: a mix";
    const std::int64_t count = announced(results);
    const std::vector<double> values = TrailingValues(results);
    ASSERT_EQ(static_cast<std::int64_t>(values.size()), count + 1)
        << "the header announces " << count << " lives";
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end() - 1)) << "the lives are not sorted";
    if (now.count(files.summary) == 1) {
      // The run ended before the signal reached it: the complete set.
      EXPECT_EQ(results, complete) << "a summary beside the results of a stopped run";
      EXPECT_NE(now.at(files.summary), old.at(files.summary));
      EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << "\n" << run.err;
    } else {
      // Stopped: the finished prefix (all of them, when the samples ended within the grace),
      // the earlier summary removed.
      EXPECT_LE(count, requested);
      if (count == requested) {
        EXPECT_EQ(results, complete);
      }
      EXPECT_EQ(run.status, 1) << run.err;
      EXPECT_NE(run.err.find("Stopped: the finished samples are written."), std::string::npos)
          << run.err;
    }
  }
}

}  // namespace common::batch::testing
