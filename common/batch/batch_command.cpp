/*
 * Turns a batch program's arguments into options, answers the run's questions without a user, and
 * puts progress and failures on the console as plain text or JSON. Parsing reports trouble through
 * the error text in its result, and the checks return an optional message in which nullopt means
 * no objection, so the caller decides on the exit status. The prompter keeps the questions it was
 * asked, so that a quiet run can still say the last one. Text bound for JSON or for a failure
 * message is first made well-formed UTF-8. The help texts repeat the parser's option names and
 * limits by hand, so the two have to change together.
 */
#include "common/batch/batch_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/runtime/sample_size.h"

namespace common::batch {

namespace fs = std::filesystem;
namespace rt = platform::runtime;

namespace {

std::optional<std::int32_t> WholeNumber(const std::string& text, std::int32_t low,
                                        std::int32_t high) {
  // For empty text strtoll stops at once on the terminating null, which would pass the test below
  // as a 0.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // A leftover character refuses "12x", errno refuses a number too long for long long, and the
  // range test makes the narrowing cast safe from overflow.
  if (*end != '\0' || errno != 0 || v < low || v > high) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

// A finite number, the whole text.
std::optional<double> RealNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  // strtod also reads "inf" and "nan", so the finite test is needed besides the other two.
  if (*end != '\0' || errno != 0 || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

// Returns nullopt when the text is accepted. A high of 2147483647 stands for no upper limit and
// isn't named: "--threads 0" gives: --threads takes a whole number of at least 1, not "0".
std::optional<std::string> WholeOptionRefusal(const std::string& name, const std::string& text,
                                              std::int32_t low, std::int32_t high) {
  if (WholeNumber(text, low, high)) return std::nullopt;
  return name + " takes a whole number " +
         (high < 2147483647 ? "from " + std::to_string(low) + " to " + std::to_string(high)
                            : "of at least " + std::to_string(low)) +
         ", not \"" + text + "\"";
}

// Reads the arguments left to right and stops at the first error, so options set before it stay in
// the result and a caller must look at error first. A repeated option overwrites its earlier
// value, except --set, whose assignments pile up in the order given.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args,
                                   const std::vector<std::string>& ownOptions,
                                   std::uint64_t memory) {
  ParsedCommandLine p;
  BatchOptions& o = p.options;
  bool jobGiven = false;
  // --history-gate, --history-scale or --history-column given (at any value, its default too):
  // they go only with --history.
  bool historyOptionGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, so "--out --json" names a folder "--json".
    // Moving i on keeps the loop from reading the value again as an option; a still refers to the
    // option's own name afterwards.
    const auto value = [&](const char* name) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        p.error = std::string(name) + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    // An empty result means that error is already set, either by value or by the refusal here, so
    // callers need only skip the assignment.
    const auto number = [&](const char* name, std::int32_t low,
                            std::int32_t high = 2147483647) -> std::optional<std::int32_t> {
      const std::optional<std::string> v = value(name);
      if (!v) return std::nullopt;
      if (std::optional<std::string> why = WholeOptionRefusal(name, *v, low, high)) {
        p.error = std::move(*why);
        return std::nullopt;
      }
      return WholeNumber(*v, low, high);
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--quiet" || a == "-q") {
      o.quiet = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--out") {
      if (const auto v = value("--out")) o.out = *v;
    } else if (a == "--csv" || a == "--plots") {
      if (const auto v = value(a.c_str())) (a == "--csv" ? o.csvFolder : o.plotsFolder) = *v;
    } else if (a == "--samples") {
      o.samples = number("--samples", platform::runtime::kMinimumSampleSize,
                         platform::runtime::kLargestSampleSize);
      // A count within the limits can still be too large for the given memory; it is refused here,
      // before a run starts.
      if (o.samples && !rt::SampleResultsFit(*o.samples, memory)) {
        p.error = rt::SampleResultsTooLargeText(*o.samples, memory);
      }
    } else if (a == "--seed") {
      o.seed = number("--seed", 0);
    } else if (a == "--set") {
      if (const auto v = value("--set")) {
        std::string why;
        if (const auto setting = platform::runtime::ParseAssignment(*v, why)) {
          o.sets.push_back(*setting);
        } else {
          p.error = "--set " + why;
        }
      }
    } else if (a == "--history") {
      if (const auto v = value("--history")) o.history = *v;
    } else if (a == "--history-gate") {
      // Noted before the value is read, because the check after the loop can't tell a default
      // given by hand from an option left out.
      historyOptionGiven = true;
      if (const auto v = value("--history-gate")) {
        const std::optional<double> gate = RealNumber(*v);
        if (gate && *gate >= 0) {
          o.historyGate = *gate;
        } else {
          p.error = "--history-gate takes a range of 0 or more, not \"" + *v + "\"";
        }
      }
    } else if (a == "--history-scale") {
      historyOptionGiven = true;
      if (const auto v = value("--history-scale")) {
        const std::optional<double> k = RealNumber(*v);
        // Zero would flatten the whole history; a negative factor is accepted.
        if (k && *k != 0) {
          o.historyScale = *k;
        } else {
          p.error = "--history-scale takes a number other than 0, not \"" + *v + "\"";
        }
      }
    } else if (a == "--history-column") {
      historyOptionGiven = true;
      if (const auto n = number("--history-column", 1)) o.historyColumn = *n;
    } else if (a == "--list-fields") {
      o.listFields = true;
    } else if (a == "--threads") {
      if (const auto n = number("--threads", 1)) o.threads = *n;
    } else if (std::find(ownOptions.begin(), ownOptions.end(), a) != ownOptions.end()) {
      // The calling program's own options come after the shared ones, so a shared name wins over
      // the same name in ownOptions. Values are kept under the full option text, dashes included.
      if (const auto n = number(a.c_str(), 1)) o.own[a] = *n;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      // A lone "-" and an empty argument pass this test and count as the job.
      p.error = "unknown option " + a;
    } else if (!jobGiven) {
      o.job = a;
      jobGiven = true;
    } else {
      p.error = "one job at a time: " + a;
    }
    if (!p.error.empty()) return p;
  }
  // Help and version need no job, but an error found in the loop has already returned by now.
  if (!jobGiven && !o.help && !o.version) p.error = "no job file given";
  if (p.error.empty() && !o.history && historyOptionGiven) {
    p.error = "--history-gate, --history-scale and --history-column go with --history FILE";
  }
  return p;
}

std::string OptionsHelp(const std::string& threadsVariable) {
  return "  --out DIR      write the files into DIR (default: the current folder)\n"
         "  --samples N    the Monte Carlo sample size instead of the job's (100 to 10^8)\n"
         "  --seed S       Random Start off, the random streams started at offset S\n"
         "  --threads N    Monte Carlo samples on N threads (default: " +
         threadsVariable +
         ", else one per core)\n"
         "  --csv DIR      also the result tables as CSV files in DIR\n"
         "  --plots DIR    also the diagrams of the results page as PNG, SVG and PDF in DIR\n"
         "  --set NAME=VALUE  a named field of the job set to VALUE, as its input box takes\n"
         "                 it (repeatable; see --list-fields); an unknown NAME is a wrong\n"
         "                 command line (1), a VALUE the box refuses or a field the run\n"
         "                 does not use (said by --list-fields) a refused job (2)\n"
         "  --list-fields  the job's named fields, their units and values; no run\n"
         "  --history FILE  a measured signal (CSV or text: a value, or time and value, a\n"
         "                 line; one header line) as the history of the job's history\n"
         "                 loading, in the record's unit, reduced to its turning points\n"
         "                 (a job of another loading, or a file that is not numbers: 2);\n"
         "                 fields parted by commas, semicolons, blanks or tabs (with ; or\n"
         "                 tabs a decimal comma: 0;12,5), # lines skipped, the time may\n"
         "                 be a timestamp (2024-05-01T12:00:00.125 or 12:00:00.125)\n"
         "  --history-column N  the values in column N (from 1), for three columns or more\n"
         "  --history-gate RANGE  reversals of a smaller range dropped (hysteresis filter)\n"
         "  --history-scale K  the file's values times K (its unit to the record's)\n"
         "  --json         the result as one line of JSON\n"
         "  --quiet        no messages on standard error\n"
         "  --help, --version\n";
}

std::string ExitStatusHelp() {
  return "Exit status: 0 done, 1 wrong command line, 2 job or run refused, 3 output not\n"
         "written, 4 the run failed or ended short of its result, 130 stopped by SIGINT or\n"
         "SIGTERM (the finished samples written).\n";
}

// Records every question, even one it doesn't print, then gives the scripted default answer. The
// run summary is left out of the messages but stays in the record.
rt::Answer ConsolePrompter::Ask(const rt::Question& question) {
  asked_.push_back(question);
  const bool summary =
      question.icon == rt::Icon::Information && question.title == kRunSummaryTitle;
  if (!quiet_ && !summary) err_ << Plain(question) << '\n';
  const rt::Answer answer = rt::ScriptedPrompter::DefaultAnswer(question);
  if (answer == rt::Answer::Retry) {
    // A retry without a user only fails again, for ever: the operation is given up.
    retryRefused_ = question;
    // The answer has to be one the question offers: Abort, Retry, Ignore has no Cancel button.
    return question.buttons == rt::Buttons::AbortRetryIgnore ? rt::Answer::Abort
                                                              : rt::Answer::Cancel;
  }
  return answer;
}

// Puts the question on one line, with the program's name where it has no title. Each line-break
// character becomes a space, so a CR LF pair leaves two.
std::string ConsolePrompter::Plain(const rt::Question& q) const {
  std::string text = q.text;
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  const std::string title = q.title.empty() ? program_ : q.title;
  return title + ": " + text;
}

void ConsolePrompter::SayLastWhenQuiet() const {
  if (quiet_ && !asked_.empty()) err_ << Plain(asked_.back()) << '\n';
}

// Redraws the bar in place. With 250 of 1000 samples after 10 s the rate is 25/s, 30 s are left,
// and 250 * 30 / 1000 = 7.5 gives 7 marks.
void ProgressBar::Show(std::int32_t done, std::int32_t total) {
  if (!console_.progress) return;
  // std::clamp needs its lower bound no greater than its upper one, hence the max for a negative
  // total.
  done = std::clamp(done, 0, std::max(total, 0));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  const double rate = seconds > 0 ? done / seconds : 0;
  const double left = rate > 0 ? (total - done) / rate : 0;
  const int width = 30;
  // Multiplied as double, since 10^8 samples times 30 would overflow a 32-bit int.
  const int filled = total > 0 ? static_cast<int>(static_cast<double>(done) * width / total) : 0;
  char line[160];
  std::snprintf(line, sizeof line, "\r[%s%s] %d/%d samples  %.1f/s  %.0f s left ",
                std::string(static_cast<std::size_t>(filled), '#').c_str(),
                std::string(static_cast<std::size_t>(width - filled), ' ').c_str(), done, total,
                rate, left);
  // The line has no newline, so it is flushed to appear at once.
  console_.err << line << std::flush;
  shown_ = true;
}

// Ends the bar's line so that the next message starts on a fresh one. Without a bar shown, or on a
// second call, it writes nothing.
void ProgressBar::End() {
  if (shown_) console_.err << '\n';
  shown_ = false;
}

// Makes the folder if need be, which stays afterwards, and tries it by really creating a file
// there.
std::optional<std::string> UnwritableFolder(const fs::path& folder, const std::string& probe) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "Can't make the output folder " + folder.string() + ": " + ec.message();
  // The process id keeps programs probing the same folder at the same time from using one file
  // name.
  const fs::path file = folder / (probe + "-" + std::to_string(::getpid()));
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (f == nullptr) {
    return "Can't write into the output folder " + folder.string() + ": " + std::strerror(errno);
  }
  std::fclose(f);
  fs::remove(file, ec);
  return std::nullopt;
}

// Looks at an existing target without opening it, so its contents stay as they are. A path that
// doesn't exist or whose status can't be read gives nullopt, so nullopt is no promise that writing
// will succeed.
std::optional<std::string> UnwritableFile(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return std::nullopt;
  const std::string cannot = "Can't write " + path.string() + ": ";
  if (fs::is_directory(status)) return cannot + std::strerror(EISDIR);
  if (!fs::is_regular_file(status)) return cannot + "not a file";
  if (::access(path.c_str(), W_OK) != 0) {
    return cannot + std::strerror(errno);
  }
  return std::nullopt;
}

std::string JsonText(const std::string& text) {
  const std::string s = WellFormedUtf8(text);
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonNumber(double v) {
  // JSON has no form for infinity or NaN, so these are written as null, as are values from 1e30
  // up.
  if (!std::isfinite(v) || v >= 1e30) return "null";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

std::string JsonFailure(int status, const std::string& message) {
  return "{\"ok\":false,\"exitStatus\":" + std::to_string(status) +
         ",\"message\":" + JsonText(message) + "}";
}

// Writes the message as one line on err and, with json, the same text as an object on out. It
// hands back status, so a caller can report and return in one statement.
int Failed(BatchConsole& console, bool json, int status, const std::string& message) {
  bool replaced = false;
  // The replacement has to be noticed here, as JsonText repairs text without telling.
  std::string text = WellFormedUtf8(message, &replaced);
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  if (replaced) text += " (bytes that are not UTF-8 are shown as \xEF\xBF\xBD)";
  console.err << text << '\n';
  if (json) console.out << JsonFailure(status, text) << '\n';
  return status;
}

// Strips spaces only, not tabs. Text of nothing but spaces gives an empty string; "  a b " has
// first 2 and last 4, so three characters remain.
std::string Trimmed(std::string s) {
  const auto first = s.find_first_not_of(' ');
  const auto last = s.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

std::string FitName(const std::string& caption) {
  const std::string prefix = "Fit:";
  // rfind from position 0 matches only at the start: "Fit: Normal" gives "Normal", while a caption
  // with "Fit:" further in is just trimmed.
  return Trimmed(caption.rfind(prefix, 0) == 0 ? caption.substr(prefix.size()) : caption);
}

}  // namespace common::batch
