// The command line of both batch commands, through main() (BatchMain) with a run that only
// keeps the options it is given: every option alone, the options that go only with another
// (--history-gate, --history-scale and --history-column with --history), the bounds of each number at either
// side, each with the exit status the README gives it (0 taken, 1 a wrong command line, which
// starts no run).
#include "common/batch/batch_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/batch/batch_main.h"

namespace common::batch {
namespace {

// What main() ended with: its status, the options its run was given (when it ran), and what it
// said on standard error.
struct MainEnd {
  int status = -1;
  std::optional<BatchOptions> run;
  std::string err;
};

// main() of a command with the program's own option --write-frequency, on `args` (after the
// program's name).
MainEnd RunMain(const std::vector<std::string>& args) {
  MainEnd end;
  BatchProgram program;
  program.name = "test-batch";
  program.help = "help\n";
  program.version = "version\n";
  program.ownOptions = {"--write-frequency"};
  program.run = [&end](const BatchOptions& options, BatchConsole&, parallel::ProcessGroup*) {
    end.run = options;
    return kExitDone;
  };
  std::vector<std::string> words = {"test-batch"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(words.size());
  char** argvp = argv.data();
  std::ostringstream out, err;
  std::streambuf* coutBefore = std::cout.rdbuf(out.rdbuf());
  std::streambuf* cerrBefore = std::cerr.rdbuf(err.rdbuf());
  end.status = BatchMain(argc, argvp, program);
  std::cout.rdbuf(coutBefore);
  std::cerr.rdbuf(cerrBefore);
  end.err = err.str();
  return end;
}

TEST(BatchCommandLine, EachOptionAloneInPairsAndAtTheBoundsOfItsNumber) {
  const struct Row {
    std::vector<std::string> args;
    int status;
  } rows[] = {
      // The job: exactly one; a lone "-" is a job's name, not an option.
      {{}, kExitUsage},
      {{"job.prs"}, kExitDone},
      {{"-"}, kExitDone},
      {{"job.prs", "other.prs"}, kExitUsage},
      {{"job.prs", "--bogus"}, kExitUsage},
      {{"job.prs", "-x"}, kExitUsage},
      // --help and --version need no job (and run nothing); the other switches do.
      {{"--help"}, kExitDone},
      {{"-h"}, kExitDone},
      {{"--version"}, kExitDone},
      {{"--help", "--bogus"}, kExitUsage},
      {{"--quiet"}, kExitUsage},
      {{"job.prs", "--quiet"}, kExitDone},
      {{"job.prs", "-q"}, kExitDone},
      {{"job.prs", "--json"}, kExitDone},
      {{"job.prs", "--list-fields"}, kExitDone},
      // Options with a value: the value missing at the end of the line.
      {{"job.prs", "--out", "results"}, kExitDone},
      {{"job.prs", "--out"}, kExitUsage},
      {{"job.prs", "--csv", "tables"}, kExitDone},
      {{"job.prs", "--csv"}, kExitUsage},
      {{"job.prs", "--plots", "pictures"}, kExitDone},
      {{"job.prs", "--plots"}, kExitUsage},
      {{"job.prs", "--history", "signal.csv"}, kExitDone},
      {{"job.prs", "--history"}, kExitUsage},
      {{"job.prs", "--set", "ai=0.5"}, kExitDone},
      {{"job.prs", "--set"}, kExitUsage},
      {{"job.prs", "--set", "ai"}, kExitUsage},
      {{"job.prs", "--set", "=0.5"}, kExitUsage},
      {{"job.prs", "--set", "ai=half"}, kExitUsage},
      // Whole numbers: each at its least value and below it, at the largest 32-bit value and
      // above it, and a text that is not a whole number.
      {{"job.prs", "--samples", "100"}, kExitDone},
      {{"job.prs", "--samples", "99"}, kExitUsage},
      {{"job.prs", "--samples", "100000000"}, kExitDone},  // 10^8, as the windows' box takes
      {{"job.prs", "--samples", "100000001"}, kExitUsage},
      {{"job.prs", "--samples", "2147483647"}, kExitUsage},
      {{"job.prs", "--samples", "1e3"}, kExitUsage},
      {{"job.prs", "--samples"}, kExitUsage},
      {{"job.prs", "--seed", "0"}, kExitDone},
      {{"job.prs", "--seed", "-1"}, kExitUsage},
      {{"job.prs", "--seed", "2147483647"}, kExitDone},
      {{"job.prs", "--seed", "2147483648"}, kExitUsage},
      {{"job.prs", "--seed", "1.5"}, kExitUsage},
      {{"job.prs", "--seed", ""}, kExitUsage},
      {{"job.prs", "--seed"}, kExitUsage},
      {{"job.prs", "--threads", "1"}, kExitDone},
      {{"job.prs", "--threads", "0"}, kExitUsage},
      {{"job.prs", "--threads", "2147483648"}, kExitUsage},
      {{"job.prs", "--write-frequency", "1"}, kExitDone},
      {{"job.prs", "--write-frequency", "0"}, kExitUsage},
      {{"job.prs", "--write-frequency", "x"}, kExitUsage},
      // The gate of 0 and more, a scale other than 0, both only with --history.
      {{"job.prs", "--history", "s.csv", "--history-gate", "0"}, kExitDone},
      {{"job.prs", "--history", "s.csv", "--history-gate", "5"}, kExitDone},
      {{"job.prs", "--history", "s.csv", "--history-gate", "-0.001"}, kExitUsage},
      {{"job.prs", "--history", "s.csv", "--history-gate", "nan"}, kExitUsage},
      {{"job.prs", "--history", "s.csv", "--history-gate", "inf"}, kExitUsage},
      {{"job.prs", "--history", "s.csv", "--history-gate", "5 MPa"}, kExitUsage},
      {{"job.prs", "--history", "s.csv", "--history-gate"}, kExitUsage},
      {{"job.prs", "--history", "s.csv", "--history-scale", "0.001"}, kExitDone},
      {{"job.prs", "--history", "s.csv", "--history-scale", "-1"}, kExitDone},
      {{"job.prs", "--history", "s.csv", "--history-scale", "0"}, kExitUsage},
      {{"job.prs", "--history", "s.csv", "--history-scale", "-0"}, kExitUsage},
      {{"job.prs", "--history", "s.csv", "--history-scale", "1e999"}, kExitUsage},
      {{"job.prs", "--history", "s.csv", "--history-scale"}, kExitUsage},
      {{"job.prs", "--history-gate", "5", "--history", "s.csv"}, kExitDone},
      {{"job.prs", "--history-scale", "1000", "--history", "s.csv"}, kExitDone},
      {{"job.prs", "--history-gate", "5"}, kExitUsage},
      {{"job.prs", "--history-scale", "1000"}, kExitUsage},
      // Given without --history, even at the value it takes when not given.
      {{"job.prs", "--history-gate", "0"}, kExitUsage},
      {{"job.prs", "--history-scale", "1"}, kExitUsage},
      // The column of the values: a whole number from 1, only with --history.
      {{"job.prs", "--history", "s.csv", "--history-column", "1"}, kExitDone},
      {{"job.prs", "--history", "s.csv", "--history-column", "3"}, kExitDone},
      {{"job.prs", "--history", "s.csv", "--history-column", "2147483647"}, kExitDone},
      {{"job.prs", "--history", "s.csv", "--history-column", "0"}, kExitUsage},
      {{"job.prs", "--history", "s.csv", "--history-column", "-1"}, kExitUsage},
      {{"job.prs", "--history", "s.csv", "--history-column", "2.5"}, kExitUsage},
      {{"job.prs", "--history", "s.csv", "--history-column", "C"}, kExitUsage},
      {{"job.prs", "--history", "s.csv", "--history-column", "2147483648"}, kExitUsage},
      {{"job.prs", "--history", "s.csv", "--history-column"}, kExitUsage},
      {{"job.prs", "--history-column", "3", "--history", "s.csv"}, kExitDone},
      {{"job.prs", "--history-column", "3"}, kExitUsage},
      {{"job.prs", "--history-column", "1"}, kExitUsage},
  };
  for (const Row& row : rows) {
    std::string line;
    for (const std::string& a : row.args) line += " " + a;
    SCOPED_TRACE("command line:" + line);
    const MainEnd end = RunMain(row.args);
    EXPECT_EQ(end.status, row.status);
    // A wrong command line runs nothing and says why, and where to look.
    const bool help = !row.args.empty() && (row.args[0] == "--help" || row.args[0] == "-h" ||
                                            row.args[0] == "--version");
    EXPECT_EQ(end.run.has_value(), row.status == kExitDone && !help);
    if (row.status == kExitUsage) {
      EXPECT_NE(end.err.find("Try test-batch --help."), std::string::npos) << end.err;
    } else {
      EXPECT_EQ(end.err, "");
    }
  }
}

// The values of a line that is taken, as the run gets them; the defaults where none is given.
TEST(BatchCommandLine, TheRunGetsTheValuesGiven) {
  const MainEnd plain = RunMain({"job.prs"});
  ASSERT_TRUE(plain.run);
  const BatchOptions& d = *plain.run;
  EXPECT_EQ(d.job, "job.prs");
  EXPECT_EQ(d.out, ".");
  EXPECT_FALSE(d.samples || d.seed || d.csvFolder || d.plotsFolder || d.history);
  EXPECT_EQ(d.threads, 0);
  EXPECT_FALSE(d.quiet || d.json || d.help || d.version || d.listFields);
  EXPECT_TRUE(d.own.empty() && d.sets.empty());
  EXPECT_EQ(d.historyGate, 0.0);
  EXPECT_EQ(d.historyScale, 1.0);
  EXPECT_EQ(d.historyColumn, 0);

  const MainEnd given = RunMain(
      {"--out", "results", "--samples", "250", "--seed", "7", "--threads", "3", "--csv", "t",
       "--plots", "p", "--set", "ai=0.5", "--set", "ai=0.25", "--write-frequency", "20", "-q",
       "--json", "--list-fields", "--history", "s.csv", "--history-gate", "2.5",
       "--history-scale", "-1000", "--history-column", "3", "job.prs"});
  ASSERT_TRUE(given.run);
  const BatchOptions& o = *given.run;
  EXPECT_EQ(o.job, "job.prs");
  EXPECT_EQ(o.out, "results");
  EXPECT_EQ(o.samples, 250);
  EXPECT_EQ(o.seed, 7);
  EXPECT_EQ(o.threads, 3);
  EXPECT_EQ(o.csvFolder, "t");
  EXPECT_EQ(o.plotsFolder, "p");
  ASSERT_EQ(o.sets.size(), 2u);  // in order: the later stands over the earlier
  EXPECT_EQ(o.sets[0].name, "ai");
  EXPECT_EQ(o.sets[0].value, 0.5);
  EXPECT_EQ(o.sets[1].value, 0.25);
  EXPECT_EQ(o.own.at("--write-frequency"), 20);
  EXPECT_TRUE(o.quiet && o.json && o.listFields);
  EXPECT_EQ(o.history, "s.csv");
  EXPECT_EQ(o.historyGate, 2.5);
  EXPECT_EQ(o.historyScale, -1000.0);
  EXPECT_EQ(o.historyColumn, 3);
}

// The sample size against the machine's memory: a count whose results (a single a sample) fit
// is taken, one more refused; a memory that cannot be told refuses none.
TEST(BatchCommandLine, SampleSizeWithinTheMemory) {
  const std::uint64_t memory = platform::runtime::SampleResultBytes(1000);
  EXPECT_EQ(ParseCommandLine({"job.prs", "--samples", "1000"}, {}, memory).error, "");
  std::int32_t over = 1001;
  while (platform::runtime::SampleResultsFit(over, memory)) ++over;
  const ParsedCommandLine refused =
      ParseCommandLine({"job.prs", "--samples", std::to_string(over)}, {}, memory);
  EXPECT_EQ(refused.error, platform::runtime::SampleResultsTooLargeText(over, memory));
  EXPECT_EQ(ParseCommandLine({"job.prs", "--samples", "100000000"}, {}, 0).error, "");
  // An option of the other program's is unknown to this one.
  EXPECT_EQ(ParseCommandLine({"job.prs", "--write-frequency", "5"}).error,
            "unknown option --write-frequency");
}

}  // namespace
}  // namespace common::batch
