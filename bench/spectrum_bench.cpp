// A Monte Carlo run under a block spectrum, where every sample works through the same expanded
// block: the Monte Carlo job of examples/ (semi-elliptical surface crack of 0.5 mm in a plate
// t = 10 mm, W = 100 mm, grown to 8 mm, Paris law in three segments, Kth 0, the initial crack
// normal with C.O.V. 0.1, the standard algorithm, a fixed start) with its loading made record 1
// of the example loading database (the Gaussian spectrum of 8 steps, 10^6 cycles a block) and
// the growth mode "Blk Repet.", 1000 samples. The job is opened as File > Open opens it
// (loading::OpenJobFile), prepared as Calculate prepares it (run::PrepareRun) and run by the
// run driver with hooks that show nothing, on one thread and on eight.
//
// Each is run twice, interleaved: as the engine runs it (the block written out once for the
// run, the samples reading it), and with the block written out again for every sample (the
// pass handed a state without the run's expansion, as every sample did before the expansion
// was shared). The two must write the same results file, byte for byte; its FNV-1a hash is
// printed, to be compared across builds.
//
// Run: build/bench/bench_spectrum [--benchmark_filter=...]  (KAVRO_SPECTRUM_SAMPLES=N for a
// shorter run while profiling)
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kavro/engine/analysis_pass.h"
#include "kavro/engine/hooks.h"
#include "kavro/loading/job_file.h"
#include "kavro/run/prepare_run.h"
#include "kavro/run/run_simulation.h"
#include "kavro/shell/startup.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Line `number` (from 1) of a text with CR LF line ends replaced; with `after` given, line
// `number` after the first line that is `after`.
bool ReplaceLine(std::string& text, int number, const std::string& line,
                 const std::string& after = {}) {
  std::size_t start = 0;
  if (!after.empty()) {
    start = text.find("\r\n" + after + "\r\n");
    if (start == std::string::npos) return false;
    start += 2;
  }
  for (int i = 1; i < number; ++i) {
    start = text.find("\r\n", start);
    if (start == std::string::npos) return false;
    start += 2;
  }
  const std::size_t end = text.find("\r\n", start);
  if (end == std::string::npos) return false;
  text.replace(start, end - start, line);
  return true;
}

std::uint64_t Fnv1a(const std::string& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

double LoadAverage() {
  double load = 0;
  if (std::ifstream loadavg("/proc/loadavg"); loadavg) loadavg >> load;
  return load;
}

double ProcessorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Does nothing: the material of the job file stays.
class KeepMaterial final : public kavro::loading::JobOpenHooks {
 public:
  void ReselectMaterial(kavro::State&, platform::runtime::Prompter&) override {}
};

// The job opened and prepared in a scratch folder holding the example files.
class SpectrumJob {
 public:
  explicit SpectrumJob(std::int32_t samples) {
    folder_ = fs::temp_directory_path() / ("kavro_spectrum_bench_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const auto& entry : fs::directory_iterator(KAVRO_EXAMPLES_DIR)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), folder_ / entry.path().filename());
    }
    std::string job = ReadText(folder_ / "plate_surface_crack_mcs.prs");
    // Line 4: target, case, varied, loading option "Rev. - Rev.", loading kind spectrum (2),
    // growth mode "Blk Repet." (2), residual, spare, mean stress, KQ. The third line of the
    // loading data: the loading from the database (source 1), record 1.
    ready_ = ReplaceLine(job, 4, " 1  1  1  1  2  2  1  0  2  0 ") &&
             ReplaceLine(job, 3, " 1  1 ", "\"Loading data\"");
    const fs::path path = folder_ / "spectrum_mcs.prs";
    WriteText(path, job);

    kavro::shell::StartupEnvironment env;
    env.currentFolder = folder_.string();
    env.folderListPath = folder_.string();
    kavro::shell::ApplyStartupDefaults(state_, env);
    platform::runtime::ScriptedPrompter prompter;
    KeepMaterial keep;
    const kavro::loading::JobOpenOutcome opened =
        kavro::loading::OpenJobFile(path, state_, prompter, keep);
    ready_ = ready_ && opened.status == kavro::loading::JobOpenStatus::kOpened &&
             opened.loadingRestored && prompter.asked().empty() &&
             state_.loading.record == 1 &&
             state_.problem.loadingKind == kavro::engine::loading_kind::kSpectrum &&
             state_.problem.growthMode == kavro::engine::growth_mode::kBlockRepetition;
    state_.mcs.requestedSampleCount = samples;
    state_.run.workFolderPrefix = (folder_ / "").string();
    (void)kavro::run::PrepareRun(state_);
  }
  ~SpectrumJob() { fs::remove_all(folder_); }

  bool ready() const { return ready_; }
  const kavro::State& state() const { return state_; }
  fs::path resultFile() const { return folder_ / "zp4pl.res"; }

 private:
  fs::path folder_;
  kavro::State state_;
  bool ready_ = false;
};

// One run: seconds of wall clock and processor, the results file.
struct RunFigures {
  double wall = 0;
  double processor = 0;
  std::string file;
  bool complete = false;
};

RunFigures RunOnce(const SpectrumJob& job, int threads, const kavro::run::AnalysisPass& pass) {
  kavro::State state = job.state();
  kavro::engine::NullEngineHooks hooks;
  const double processorStart = ProcessorSeconds();
  const auto start = Clock::now();
  kavro::run::RunSimulation(state, hooks, pass, threads);
  RunFigures f;
  f.wall = std::chrono::duration<double>(Clock::now() - start).count();
  f.processor = ProcessorSeconds() - processorStart;
  f.complete = state.mcs.sampleCounter == state.mcs.runSampleCount && state.run.outcome >= 0;
  f.file = ReadText(job.resultFile());
  return f;
}

std::int32_t SampleCount() {
  if (const char* v = std::getenv("KAVRO_SPECTRUM_SAMPLES")) {
    const long n = std::strtol(v, nullptr, 10);
    if (n >= 2) return static_cast<std::int32_t>(n);
  }
  return 1000;
}

// The pass of the engine, given each sample a state without the run's expansion: every sample
// writes the block out again, as before the expansion was shared.
kavro::run::AnalysisPass ExpandingEverySample() {
  return [](kavro::State& s, kavro::engine::EngineHooks& hooks) {
    s.run.expansion.reset();
    kavro::engine::RunAnalysisPass(s, hooks);
  };
}

void BM_GaussianSpectrumBlockRepetition(benchmark::State& bench) {
  const int threads = static_cast<int>(bench.range(0));
  const std::int32_t samples = SampleCount();
  const SpectrumJob job(samples);
  if (!job.ready()) {
    bench.SkipWithError("the job could not be opened with the Gaussian spectrum");
    return;
  }
  const double loadBefore = LoadAverage();
  RunFigures shared, perSample;
  for (auto _ : bench) {
    // Interleaved in the order A B B A, each keeping its faster run, so that a change of the
    // machine's load (and the first run of the process) falls on both alike.
    const kavro::run::AnalysisPass everySample = ExpandingEverySample();
    const kavro::run::AnalysisPass once = kavro::run::EngineAnalysisPass();
    for (const bool sharedRun : {false, true, true, false}) {
      const RunFigures f = RunOnce(job, threads, sharedRun ? once : everySample);
      if (!f.complete || (!shared.file.empty() && f.file != shared.file) ||
          (!perSample.file.empty() && f.file != perSample.file)) {
        bench.SkipWithError("the runs did not write the same complete results file");
        return;
      }
      RunFigures& best = sharedRun ? shared : perSample;
      if (best.file.empty() || f.wall < best.wall) best = f;
    }
    bench.SetIterationTime(shared.wall);
  }
  const double loadAfter = LoadAverage();
  const double speedUp = shared.wall > 0 ? perSample.wall / shared.wall : 0;
  bench.counters["shared_s"] = shared.wall;
  bench.counters["per_sample_s"] = perSample.wall;
  bench.counters["speed_up"] = speedUp;
  bench.counters["load_before"] = loadBefore;
  bench.counters["load_after"] = loadAfter;
  std::printf(
      "\nkavro, Gaussian spectrum (record 1), surface crack, \"Blk Repet.\", %d samples on %d "
      "thread(s), load %.2f before, %.2f after:\n"
      "  block expanded for every sample  %8.3f s  (processor %8.3f s, %.2f ms a sample)\n"
      "  block expanded once for the run  %8.3f s  (processor %8.3f s, %.2f ms a sample)\n"
      "  (the faster of two runs each, interleaved)\n"
      "  speed-up %.2fx   goal: at least 4x against 35-45 s for 1000 samples on d59f079\n"
      "  results file %zu bytes, FNV-1a %016llx, the same from both\n",
      samples, threads, loadBefore, loadAfter, perSample.wall, perSample.processor,
      perSample.processor / samples * 1e3, shared.wall, shared.processor,
      shared.processor / samples * 1e3, speedUp, shared.file.size(),
      static_cast<unsigned long long>(Fnv1a(shared.file)));
  std::fflush(stdout);
}
BENCHMARK(BM_GaussianSpectrumBlockRepetition)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(8)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
