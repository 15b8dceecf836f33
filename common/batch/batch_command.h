// The batch command of either program: a saved job run from the command line, without a
// window. What both commands share lives here: the options and their parsing, the exit
// statuses, the console the run reports on (messages and questions on standard error, a
// question answered with its default button; the progress bar), the check that the output
// folder takes a file, and the texts of the one-line JSON result.
//
// Exit status: 0 done; 1 a wrong command line (a sample size below the windows' 100 too); 2 a
// job File > Open refuses (its message), or a run the program refuses; 3 an output that cannot
// be written (its reason; the previous file stays whole); 4 a run that failed or ended short of
// its result; 130 the run stopped by SIGINT or SIGTERM as Break stops it (the finished samples
// written as Break writes them). Every status but 0 is said by Failed (below).
#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

#include "common/results/well_formed_utf8.h"
#include "platform/runtime/assignment.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/sample_size.h"

namespace common::batch {

inline constexpr int kExitDone = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitRefused = 2;
inline constexpr int kExitUnwritable = 3;
inline constexpr int kExitFailed = 4;  // an error the run did not expect (its message)
inline constexpr int kExitInterrupted = 130;

struct BatchOptions {
  std::filesystem::path job;
  std::filesystem::path out = ".";
  std::optional<std::int32_t> samples;  // the job's sample size overridden
  std::optional<std::int32_t> seed;     // Random Start off, the seed offset S
  int threads = 0;                      // 0: the program's environment variable, else one per core
  bool quiet = false;
  bool json = false;
  bool help = false;
  bool version = false;
  // --csv DIR, --plots DIR: the result tables as CSV files, the diagrams as PNG, SVG and PDF.
  std::optional<std::filesystem::path> csvFolder, plotsFolder;
  // The whole-number options of the one program that has them ("--write-frequency": N), by
  // name; each at least 1.
  std::map<std::string, std::int32_t> own;
  // --set NAME=VALUE, in the order given: named fields of the job set after it is opened, each
  // by the rule of its box (the program's job field table). A later setting of a name stands
  // over an earlier one; --samples and --seed stand over both.
  std::vector<platform::runtime::Assignment> sets;
  // --list-fields: the job's named fields with their units and values (after any --set), and
  // no run.
  bool listFields = false;
  // --history FILE: a measured signal as the history of the job's loading (in place of its
  // database record's), reduced to its turning points (common/loadingdb/history_import.h);
  // --history-gate: reversals of a smaller range dropped; --history-scale: the values times it;
  // --history-column: the column of the values, from 1 (0: none chosen, one or two columns).
  std::optional<std::filesystem::path> history;
  double historyGate = 0.0;
  double historyScale = 1.0;
  std::int32_t historyColumn = 0;
};

// The options, or the reason the command line is wrong. `ownOptions`: the whole-number
// options of the program's own ("--write-frequency"). The sample size is at least 100, as the
// windows take it, and one whose results cannot fit in `memory` bytes, the machine's physical
// memory, is refused (platform/runtime/sample_size.h).
struct ParsedCommandLine {
  BatchOptions options;
  std::string error;
};
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   const std::vector<std::string>& ownOptions = {},
                                   std::uint64_t memory = platform::runtime::PhysicalMemoryBytes());

// Where the run reports. `interrupted` is set by the signal handler and polled by the run
// (through the engine's Yield, after every cycle and sample), which then stops as Break stops
// it. `progress` draws a progress bar on `err`. `stopAsked`, when set, is asked at the same
// polls as well: a caller that catches the signals itself (the Python modules, whose
// interpreter holds SIGINT) stops the run by returning true; once true it must stay true.
struct BatchConsole {
  std::ostream& out;
  std::ostream& err;
  const volatile std::sig_atomic_t* interrupted = nullptr;
  bool progress = false;
  std::function<bool()> stopAsked = {};

  bool Interrupted() const {
    return (interrupted != nullptr && *interrupted != 0) || (stopAsked && stopAsked());
  }
};

// Messages and questions of the program, on standard error; a question takes its default
// button, as a user pressing Enter would, except "Retry": without a user nothing changes between
// two tries, so a Retry/Cancel question is answered Cancel (Abort/Retry/Ignore: Abort) and the
// refused retry is remembered (a write that failed). Every message is kept, the last tells why
// a job was refused.
class ConsolePrompter final : public platform::runtime::Prompter {
 public:
  // `program` titles a message that has no title of its own ("KAVRO", "TIVEN").
  ConsolePrompter(std::ostream& err, bool quiet, std::string program)
      : err_(err), quiet_(quiet), program_(std::move(program)) {}
  platform::runtime::Answer Ask(const platform::runtime::Question& question) override;
  const std::vector<platform::runtime::Question>& asked() const { return asked_; }
  // The question whose Retry was refused, when one was asked: the operation it offered to
  // retry failed for good.
  const std::optional<platform::runtime::Question>& retryRefused() const { return retryRefused_; }
  // "Title: text" on one line, the line breaks of the text as blanks.
  std::string Plain(const platform::runtime::Question& q) const;
  // The reason of a refusal is said, quiet or not: the last message, when quiet kept it back.
  void SayLastWhenQuiet() const;
  // The title of the summary box both programs show when a Monte Carlo run is evaluated: an
  // information with it is kept (asked()) but not written, since a run that ends well says
  // nothing on standard error and its counts are in the summary file and the result line. A
  // warning or a question with the title is written.
  static constexpr const char* kRunSummaryTitle = "MCS Simulation Results";

 protected:
  void Sound() override {}

 private:
  std::ostream& err_;
  bool quiet_;
  std::string program_;
  std::vector<platform::runtime::Question> asked_;
  std::optional<platform::runtime::Question> retryRefused_;
};

// The samples done as a bar on the console's error stream, with the rate and the time left;
// nothing when the console has no progress bar.
class ProgressBar {
 public:
  explicit ProgressBar(BatchConsole& console)
      : console_(console), start_(std::chrono::steady_clock::now()) {}
  void Show(std::int32_t done, std::int32_t total);
  // The line of the bar ended, when one was drawn.
  void End();

 private:
  BatchConsole& console_;
  std::chrono::steady_clock::time_point start_;
  bool shown_ = false;
};

// Why `text` given to the option `name` is refused as a whole number from `low` to `high` (the
// command line's words: "--samples takes a whole number from 100 to 100000000, not \"99\""), or
// nullopt when it is one. The Python modules check their arguments by the same rule.
std::optional<std::string> WholeOptionRefusal(const std::string& name, const std::string& text,
                                              std::int32_t low, std::int32_t high = 2147483647);

// The lines of --help that both commands share: the options (the default thread count from
// the environment variable `threadsVariable`), and the exit statuses.
std::string OptionsHelp(const std::string& threadsVariable);
std::string ExitStatusHelp();

// Why `folder` takes no new file (made first when missing): a file `probe`.<pid> made and
// removed there; nullopt when it takes one.
std::optional<std::string> UnwritableFolder(const std::filesystem::path& folder,
                                            const std::string& probe);
// Why the file at `path` (in a folder that takes files) cannot be replaced as the windows'
// writers replace it: something other than a file of that name (a folder), or a file without
// write permission; nullopt when it can (or is not there).
std::optional<std::string> UnwritableFile(const std::filesystem::path& path);

// Texts as well-formed UTF-8 (common/results/well_formed_utf8.h).
using results::WellFormedUtf8;

// JSON: a text quoted and escaped (well-formed UTF-8, see above, so that every line parses);
// a number to 9 significant digits, null for one that is not finite or stands for infinity
// (1E+30 and above).
std::string JsonText(const std::string& s);
std::string JsonNumber(double v);

// A run that ends without its result: the exit status and the message that says why. The
// message goes to standard error, quiet or not; with --json standard output gets one line
// {"ok":false,"exitStatus":N,"message":"..."} (a result line begins {"ok":true,...}). A message
// that quoted bytes that are not UTF-8 has them replaced (above) and says so at its end.
// Returns `status`.
int Failed(BatchConsole& console, bool json, int status, const std::string& message);
std::string JsonFailure(int status, const std::string& message);

// Without leading and trailing blanks.
std::string Trimmed(std::string s);
// The fit's name of a fit caption: "Fit:  Log-norm" -> "Log-norm".
std::string FitName(const std::string& caption);

}  // namespace common::batch
