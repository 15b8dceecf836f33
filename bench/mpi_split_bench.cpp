// A Monte Carlo run of kavro-batch split over processes under mpirun against the run in one
// process with as many threads, as a user starts them: the batch command is started as a child
// (mpirun -np P kavro-batch ... --threads 2, or kavro-batch ... --threads 2P alone) and timed by
// the wall clock; its processor time (user + system of the child and every process it waited
// for: mpirun, the ranks) is taken from wait4. Reported: samples per second (samples / wall
// time) and, for a split run, the overhead of the split, its processor time over that of the
// one-process run with the same number of threads (goal: at most 1.1). The split run's time
// includes what mpirun costs to start and end the job (about a second of wall time on this
// machine): the samples are chosen so that the integration dominates.
//
// The job: the Monte Carlo example (examples/plate_surface_crack_mcs.prs: a semi-elliptical
// surface crack in a 10 mm plate, the initial crack random, the standard simulation algorithm,
// not the fast one) under loading record 3 of the example database (two-level block, 10^4
// cycles a block), scaled by 5 so that a sample lives some 5 x 10^5 cycles, grown cycle by
// cycle. Every run writes its files; the results file of each run must equal that of the
// one-process run with two threads, byte for byte.
//
// Run: build/bench/bench_mpi_split [--benchmark_filter=...]   (needs mpirun: openmpi-bin)
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kSamples = 240;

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

// The job and the databases it reads, in a folder of their own.
const fs::path& JobFolder() {
  static const fs::path folder = [] {
    const fs::path f = fs::temp_directory_path() / ("kavro_mpi_bench_" + std::to_string(::getpid()));
    fs::create_directories(f);
    const fs::path examples = KAVRO_EXAMPLES_DIR;
    for (const char* name : {"zebdt.dat", "kavro.dat"}) {
      fs::copy_file(examples / name, f / name, fs::copy_options::overwrite_existing);
    }
    std::string job = FileText(examples / "plate_surface_crack_mcs.prs");
    const auto swap = [&job](const std::string& from, const std::string& to) {
      const std::size_t at = job.find(from);
      if (at != std::string::npos) job.replace(at, from.size(), to);
    };
    // Spectrum, cycle by cycle; the loading from the database, record 3, scaled by 5.
    swap(" 1  1  1  1  3  3  1  0  2  0 ", " 1  1  1  1  2  1  1  0  2  0 ");
    swap("\"Constant amplitude, 100 MPa range\"\r\n 2  0 ", "\"Two-level block\"\r\n 1  3 ");
    swap(" 1  1  1  500 ", " 5  1  10  500 ");
    std::ofstream(f / "record3.prs", std::ios::binary) << job;
    return f;
  }();
  return folder;
}

struct Timed {
  int status = -1;
  double wall = 0;     // s
  double cpu = 0;      // s, user + system of the child and what it waited for
};

Timed Run(const std::vector<std::string>& argv) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(JobFolder().c_str()) != 0) ::_exit(120);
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

std::vector<std::string> BatchArgs(const std::string& out, int threads) {
  return {KAVRO_BATCH_EXE, "record3.prs", "--samples", std::to_string(kSamples), "--seed", "3",
          "--quiet", "--threads", std::to_string(threads), "--out", out};
}

// The processor time of the one-process run by its thread count, kept for the split runs'
// overhead.
std::map<int, double>& OneProcessCpu() {
  static std::map<int, double> cpu;
  return cpu;
}

void Report(benchmark::State& bench, const Timed& t, const std::string& out) {
  bench.SetIterationTime(t.wall);
  bench.counters["samples_per_second"] = kSamples / t.wall;
  bench.counters["cpu_s"] = t.cpu;
  if (t.status != 0) bench.SkipWithError(("exit status " + std::to_string(t.status)).c_str());
  const std::string reference = FileText(JobFolder() / "one2" / "zp4pl.res");
  if (!reference.empty() && FileText(JobFolder() / out / "zp4pl.res") != reference) {
    bench.SkipWithError("the results file differs from the one-process run's");
  }
}

// kavro-batch alone on `threads` threads.
void BM_OneProcess(benchmark::State& bench) {
  const int threads = static_cast<int>(bench.range(0));
  const std::string out = "one" + std::to_string(threads);
  Timed t;
  for (auto _ : bench) t = Run(BatchArgs(out, threads));
  OneProcessCpu()[threads] = t.cpu;
  Report(bench, t, out);
}

// kavro-batch on `processes` processes of 2 threads under mpirun.
void BM_SplitProcesses(benchmark::State& bench) {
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
  const std::vector<std::string> batch = BatchArgs(out, 2);
  argv.insert(argv.end(), batch.begin(), batch.end());
  Timed t;
  for (auto _ : bench) t = Run(argv);
  Report(bench, t, out);
  const auto one = OneProcessCpu().find(2 * processes);
  if (one != OneProcessCpu().end() && one->second > 0) {
    bench.counters["overhead_goal_1.1"] = t.cpu / one->second;
  }
}

// The one-process runs first: the split runs' overhead is taken against them.
BENCHMARK(BM_OneProcess)->Arg(2)->Arg(4)->Arg(8)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_SplitProcesses)->Arg(1)->Arg(2)->Arg(4)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
