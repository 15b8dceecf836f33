// A Monte Carlo run of a batch command split over processes under mpirun against the run in one
// process with as many threads, as a user starts them: the batch command is started as a child
// (mpirun -np P kavro-batch ... --threads 2, or kavro-batch ... --threads 2P alone) and timed by
// the wall clock; its processor time (user + system of the child and every process it waited
// for: mpirun, the ranks) is taken from wait4. Reported: samples per second (samples / wall
// time) and, for a split run, the overhead of the split, its processor time over that of the
// one-process run with the same number of threads (goal: at most 1.1), with the machine's load
// (the 1-minute load average as the run ends). The split run's time includes what mpirun costs
// to start and end the job (about a second of wall time on this machine): the samples are
// chosen so that the samples dominate.
//
// kavro: the Monte Carlo example (examples/plate_surface_crack_mcs.prs: a semi-elliptical
// surface crack in a 10 mm plate, the initial crack random, the standard simulation algorithm,
// not the fast one) under loading record 3 of the example database (two-level block, 10^4
// cycles a block), scaled by 5 so that a sample lives some 5 x 10^5 cycles, grown cycle by
// cycle.
//
// tiven: the Monte Carlo example (examples/notch_s355_mcs.ins: a notch of Kt 3 in S355, Kt
// random, the standard simulation algorithm) under record 2 of the example database made a
// history of 1000 random peaks and valleys (the benchmarks' history,
// tiven/app/tests/history_record_files.h), analysed in full every sample.
//
// Every run writes its files; the results file of each run must equal that of the one-process
// run of its program with two threads, byte for byte.
//
// Run: build/bench/bench_mpi_split [--benchmark_filter=...]   (needs mpirun: openmpi-bin)
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tiven/app/tests/history_record_files.h"

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const fs::path candidate = fs::path(dir) / name;
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// A folder of its own for the files of `program`'s job, made anew.
fs::path ScratchFolder(const std::string& program) {
  const fs::path f =
      fs::temp_directory_path() / (program + "_mpi_bench_" + std::to_string(::getpid()));
  fs::remove_all(f);
  fs::create_directories(f);
  return f;
}

// `text` with the first `from` replaced by `to`.
std::string Swapped(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// kavro's job and the databases it reads.
fs::path KavroFolder() {
  const fs::path f = ScratchFolder("kavro");
  const fs::path examples = KAVRO_EXAMPLES_DIR;
  for (const char* name : {"zebdt.dat", "kavro.dat"}) {
    fs::copy_file(examples / name, f / name, fs::copy_options::overwrite_existing);
  }
  std::string job = FileText(examples / "plate_surface_crack_mcs.prs");
  // Spectrum, cycle by cycle; the loading from the database, record 3, scaled by 5.
  job = Swapped(job, " 1  1  1  1  3  3  1  0  2  0 ", " 1  1  1  1  2  1  1  0  2  0 ");
  job = Swapped(job, "\"Constant amplitude, 100 MPa range\"\r\n 2  0 ",
                "\"Two-level block\"\r\n 1  3 ");
  job = Swapped(job, " 1  1  1  500 ", " 5  1  10  500 ");
  std::ofstream(f / "record3.prs", std::ios::binary) << job;
  return f;
}

// tiven's job and the loading database whose record 2 is the history of 1000 points.
fs::path TivenFolder() {
  const fs::path f = ScratchFolder("tiven");
  const fs::path examples = KAVRO_EXAMPLES_DIR;
  tiven::app::testing::WriteHistoryRecord2(f, examples,
                                           tiven::app::testing::RandomPeaksAndValleys(1000));
  std::string job = FileText(examples / "notch_s355_mcs.ins");
  // The loading kind "History" (line 3), record 2 of the database (line 15).
  job = Swapped(job, "\r\n 1  1  3  1  1  1  1  1  0 \r\n", "\r\n 1  1  1  1  1  1  1  1  0 \r\n");
  job = Swapped(job, "\r\n 2  0 \r\n", "\r\n 1  2 \r\n");
  std::ofstream(f / "history1000.ins", std::ios::binary) << job;
  return f;
}

// A batch command and the job it runs.
struct Program {
  const char* name;
  const char* exe;
  const char* job;
  const char* results;  // the Monte Carlo results file
  int samples;
  fs::path (*makeFolder)();

  // Made at its first use, removed at exit.
  const fs::path& Folder() const {
    static struct Folders {
      std::map<std::string, fs::path> made;
      ~Folders() {
        std::error_code ignored;
        for (const auto& f : made) fs::remove_all(f.second, ignored);
      }
    } folders;
    auto [at, fresh] = folders.made.try_emplace(name);
    if (fresh) at->second = makeFolder();
    return at->second;
  }
};

// Some 90 ms of processor time a sample.
const Program kKavro{"kavro", KAVRO_BATCH_EXE, "record3.prs", "zp4pl.res", 240, KavroFolder};
// Some 0.4 ms of processor time a sample: 10^5 samples, some 40 s, so that MPI's start and end
// (some 0.4 s of processor time a process, 0.45 s for mpirun) stay a few per cent.
const Program kTiven{"tiven", TIVEN_BATCH_EXE, "history1000.ins", "zp2pl.res", 100000,
                     TivenFolder};

struct Timed {
  int status = -1;
  double wall = 0;     // s
  double cpu = 0;      // s, user + system of the child and what it waited for
};

Timed Run(const fs::path& folder, const std::vector<std::string>& argv) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(120);
    std::vector<char*> raw;
    std::vector<std::string> copy = argv;
    for (std::string& a : copy) raw.push_back(a.data());
    raw.push_back(nullptr);
    ::execv(raw[0], raw.data());
    ::_exit(123);
  }
  Timed t;
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  t.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  t.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return t;
}

std::vector<std::string> BatchArgs(const Program& p, const std::string& out, int threads) {
  return {p.exe,     p.job,     "--samples", std::to_string(p.samples), "--seed", "3",
          "--quiet", "--threads", std::to_string(threads), "--out", out};
}

// The 1-minute load average of the machine.
double Load() {
  double load = -1;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

// The processor time of the one-process runs by program and thread count, kept for the split
// runs' overhead.
std::map<std::pair<std::string, int>, double>& OneProcessCpu() {
  static std::map<std::pair<std::string, int>, double> cpu;
  return cpu;
}

void Report(benchmark::State& bench, const Program& p, const Timed& t, const std::string& out) {
  bench.SetIterationTime(t.wall);
  bench.counters["samples_per_second"] = p.samples / t.wall;
  bench.counters["cpu_s"] = t.cpu;
  bench.counters["load_1min"] = Load();
  if (t.status != 0) bench.SkipWithError(("exit status " + std::to_string(t.status)).c_str());
  const std::string reference = FileText(p.Folder() / "one2" / p.results);
  if (!reference.empty() && FileText(p.Folder() / out / p.results) != reference) {
    bench.SkipWithError("the results file differs from the one-process run's");
  }
}

// The batch command alone on `threads` threads.
void BM_OneProcess(benchmark::State& bench, const Program& p) {
  const int threads = static_cast<int>(bench.range(0));
  const std::string out = "one" + std::to_string(threads);
  Timed t;
  for (auto _ : bench) t = Run(p.Folder(), BatchArgs(p, out, threads));
  OneProcessCpu()[{p.name, threads}] = t.cpu;
  Report(bench, p, t, out);
}

// The batch command on `processes` processes of 2 threads under mpirun.
void BM_SplitProcesses(benchmark::State& bench, const Program& p) {
  const int processes = static_cast<int>(bench.range(0));
  const fs::path mpirun = OnPath("mpirun");
  if (mpirun.empty()) {
    bench.SkipWithError("mpirun is not installed (Debian: openmpi-bin)");
    for (auto _ : bench) {
    }
    return;
  }
  const std::string out = "np" + std::to_string(processes);
  // Each process free to run its threads on any core: Open MPI binds a process of a job of one
  // or two to a single core by default, where its two threads would share that core.
  std::vector<std::string> argv{mpirun.string(), "--oversubscribe", "--allow-run-as-root",
                                "--bind-to",     "none",            "-np",
                                std::to_string(processes)};
  const std::vector<std::string> batch = BatchArgs(p, out, 2);
  argv.insert(argv.end(), batch.begin(), batch.end());
  Timed t;
  for (auto _ : bench) t = Run(p.Folder(), argv);
  Report(bench, p, t, out);
  const auto one = OneProcessCpu().find({p.name, 2 * processes});
  if (one != OneProcessCpu().end() && one->second > 0) {
    const double overhead = t.cpu / one->second;
    bench.counters["overhead_goal_1.1"] = overhead;
    std::printf("%s, %d process(es) of 2 threads: overhead %.2f (goal at most 1.1), load %.1f\n",
                p.name, processes, overhead, Load());
  }
}

// For each program the one-process runs first: the split runs' overhead is taken against them.
BENCHMARK_CAPTURE(BM_OneProcess, kavro, kKavro)
    ->Arg(2)->Arg(4)->Arg(8)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SplitProcesses, kavro, kKavro)
    ->Arg(1)->Arg(2)->Arg(4)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_OneProcess, tiven, kTiven)
    ->Arg(2)->Arg(4)->Arg(8)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SplitProcesses, tiven, kTiven)
    ->Arg(1)->Arg(2)->Arg(4)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
