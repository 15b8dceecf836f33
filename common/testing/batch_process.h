// A batch command run as a user runs it: a process of its own in a given folder, its standard
// output and error kept, its exit status returned. Header only, for the tests of both commands.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/testing/work_folder.h"

namespace common::batch::testing {

struct BatchProcess {
  int status = -1;  // the exit status; 128 + the signal when a signal ended it
  std::string out;
  std::string err;
};

// A --json line without its processor time ("processorSeconds":...), which differs from run to
// run: the lines of two runs of the same result compare equal.
inline std::string WithoutProcessorTime(std::string line) {
  const std::string key = "\"processorSeconds\":";
  const std::size_t at = line.find(key);
  if (at == std::string::npos) return line;
  const std::size_t end = line.find_first_of(",}", at + key.size());
  line.erase(at, (end == std::string::npos ? line.size() : end) - at);
  return line;
}

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `exe` with `args` in `folder`. `asUser` above 0: the process runs as that user (so that
// a folder's permissions hold also for a test run as root). `whileRunning` is called with the
// process id once it started, before it is waited for. `inChild` runs in the new process before
// the command starts (only calls that are safe between fork and exec: setrlimit, signal).
inline BatchProcess RunBatchProcess(const std::filesystem::path& exe,
                                    const std::vector<std::string>& args,
                                    const std::filesystem::path& folder, uid_t asUser = 0,
                                    const std::function<void(pid_t)>& whileRunning = {},
                                    const std::function<void()>& inChild = {}) {
  const std::filesystem::path outFile = folder / ".batch_stdout";
  const std::filesystem::path errFile = folder / ".batch_stderr";
  std::vector<std::string> argv{exe.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(120);
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out < 0 || err < 0) ::_exit(121);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    if (asUser > 0 && (::setgid(asUser) != 0 || ::setuid(asUser) != 0)) ::_exit(122);
    if (inChild) inChild();
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    ::execv(raw[0], raw.data());
    ::_exit(123);
  }
  BatchProcess result;
  if (pid < 0) return result;
  if (whileRunning) whileRunning(pid);
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  result.out = FileText(outFile);
  result.err = FileText(errFile);
  std::filesystem::remove(outFile);
  std::filesystem::remove(errFile);
  return result;
}

// mpirun on the PATH, or empty.
inline std::filesystem::path Mpirun() {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "";
  for (std::size_t at = 0; at <= dirs.size();) {
    std::size_t end = dirs.find(':', at);
    if (end == std::string::npos) end = dirs.size();
    const std::filesystem::path candidate =
        std::filesystem::path(dirs.substr(at, end - at)) / "mpirun";
    if (end > at && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    at = end + 1;
  }
  return {};
}

// Why `command` cannot be run under mpirun here (built without MPI: `builtWithMpi` false, or no
// mpirun on the PATH), or empty, `mpirun` then set: the reason a test skips.
inline std::string WhyNoMpirun(bool builtWithMpi, const std::string& command,
                               std::filesystem::path& mpirun) {
  if (!builtWithMpi) return command + " was built without MPI (no libopenmpi-dev)";
  mpirun = Mpirun();
  if (mpirun.empty()) return "mpirun is not installed (Debian: openmpi-bin)";
  return {};
}

// `exe` with `args` on `processes` processes of this machine under `mpirun` (as root too, and
// more processes than cores), in `folder`. `grace`: seconds mpirun waits after the SIGTERM it
// sends the processes (on a SIGTERM or SIGINT of its own) before it kills them. In the
// sanitizer build (scripts/sanitize.sh) the processes run without LeakSanitizer: Open MPI leaves
// its own allocations at exit, in libraries whose stacks the sanitizer cannot walk (no
// suppression can name them); every other check of AddressSanitizer and UBSan stays on.
inline BatchProcess RunUnderMpirun(const std::filesystem::path& mpirun,
                                   const std::filesystem::path& exe, int processes,
                                   const std::vector<std::string>& args,
                                   const std::filesystem::path& folder,
                                   const std::function<void(pid_t)>& whileRunning = {},
                                   int grace = 1) {
  std::vector<std::string> all{"--oversubscribe", "--allow-run-as-root",
                               "--mca",           "odls_base_sigkill_timeout",
                               std::to_string(grace), "-np",
                               std::to_string(processes), exe.string()};
  all.insert(all.end(), args.begin(), args.end());
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string kept = asan != nullptr ? asan : "";
  ::setenv("ASAN_OPTIONS", (kept.empty() ? "detect_leaks=0" : kept + ":detect_leaks=0").c_str(), 1);
  BatchProcess run = RunBatchProcess(mpirun, all, folder, 0, whileRunning);
  if (asan != nullptr) {
    ::setenv("ASAN_OPTIONS", kept.c_str(), 1);
  } else {
    ::unsetenv("ASAN_OPTIONS");
  }
  return run;
}

// A disk that fills up, for the command alone (run in the child, see RunBatchProcess): a file
// may grow to `bytes` (RLIMIT_FSIZE), a write past that fails as a write to a full disk fails
// (EFBIG, SIGXFSZ ignored).
inline std::function<void()> DiskFullAt(rlim_t bytes) {
  return [bytes] {
    const rlimit limit{bytes, bytes};
    ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
}

// The user a folder's missing write permission stops: the unprivileged "nobody" when the test
// runs as root (for whom permissions do not hold), else the test's own user (0: unchanged).
inline uid_t UserStoppedByPermissions() { return ::geteuid() == 0 ? 65534 : 0; }

// An output folder `out` in `folder` holding the file `kept` of an earlier run (its text
// `keptText`), without write permission; every file of `folder` readable, and a copy of `exe`
// in `folder` that any user can run whatever the build folder's permissions (the commands
// link no shared library of the project); returns the copy.
inline std::filesystem::path PrepareReadOnlyOutput(const std::filesystem::path& exe,
                                                   const std::filesystem::path& folder,
                                                   const std::filesystem::path& out,
                                                   const std::string& kept,
                                                   const std::string& keptText) {
  namespace fs = std::filesystem;
  fs::create_directories(out);
  std::ofstream(out / kept, std::ios::binary) << keptText;
  constexpr fs::perms readable = fs::perms::owner_read | fs::perms::owner_write |
                                 fs::perms::group_read | fs::perms::others_read;
  constexpr fs::perms enterable = fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) fs::permissions(entry.path(), readable);
  }
  fs::permissions(out, enterable);
  const fs::path copy = folder / exe.filename();
  fs::copy_file(exe, copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, enterable | fs::perms::owner_write);
  return copy;
}

// A fresh folder of the test's own to run a command in, reachable by any user, removed (its
// "out" folder writable again first) with the object.
class BatchFolder {
 public:
  explicit BatchFolder(const std::string& prefix)
      : path_(::common::testing::FreshWorkFolder(prefix)) {
    std::filesystem::permissions(path_, std::filesystem::perms::all);
  }
  ~BatchFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_ / "out", std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  BatchFolder(const BatchFolder&) = delete;
  BatchFolder& operator=(const BatchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

  // The example job `name` of `examples` copied into the folder, readable by any user, with
  // `from` replaced by `to` in its text.
  std::filesystem::path CopyJob(const std::filesystem::path& examples, const std::string& name,
                                const std::string& from = {}, const std::string& to = {}) {
    namespace fs = std::filesystem;
    std::string text = FileText(examples / name);
    if (!from.empty()) {
      const std::size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    const fs::path path = path_ / name;
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write |
                              fs::perms::group_read | fs::perms::others_read);
    return path;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace common::batch::testing
