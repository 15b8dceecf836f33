// What a user feels of a Calculate: the same crack-growth problem run through the composed
// program (kavro::app::ComposeProgram, as main() makes it, offscreen, the same paint calls as
// on screen) and through the engine alone, in one run, with their ratio.
//
// The problem: a centre crack in a plate 1000 mm wide grown from 2 to 20 mm cycle by cycle,
// Paris law of the ferrite-pearlite steels of the example material database, under loading
// record 3 (two-level block, 10^4 cycles a block, mean 60 MPa) and record 1 (Gaussian spectrum,
// 10^6 cycles a block, mean 100 MPa) of examples/. The windows are driven by objectName with
// real input events, as a user does it; Calculate is timed by the wall clock. The engine alone
// runs the state the windows prepared (run::RunSimulation with hooks that show nothing) and
// must reach the same life. A probabilistic run of 100 samples of the record-3 problem is
// compared the same way, the engine timed before and after the windows (the mean of the two)
// and giving their samples both times.
//
// tiven is measured the same way: a stress history of 1000 random peaks and valleys (record 2
// of the example loading database with its history file replaced), notch analysis at the
// nominal level with the start-up problem's material, Kt, Neuber and Morrow, through the
// program tiven::app::ComposeProgram composes (Run > Calculate, drawn on the analysis
// plot) and through the engine alone (engine::RunNotchAnalysis on the state the windows left,
// hooks that show nothing), to the same life; and once more through the engine drawing the
// same two pictures on bitmaps of their sizes and colour, laid out as on the screen, which
// tells what the windows add to the drawing. The bitmaps must come out pixel for pixel as the
// windows' pictures. The times are also given for one point of the history.
//
// Run: QT_QPA_PLATFORM=offscreen taskset -c N build/bench/bench_windowed_run
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <thread>
#include <ctime>
#include <vector>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "tiven/state.h"

#include "bench/offscreen_main.h"
#include "extlib/sif/plate_solutions.h"
#include "kavro/app/program_requests.h"
#include "kavro/app/program_windows.h"
#include "kavro/engine/hooks.h"
#include "kavro/engine/range_power.h"
#include "kavro/run/run_simulation.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/state.h"
#include "platform/runtime/chooser.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/bitmap_target.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/menus.h"
#include "platform/ui/picture_box.h"
#include "platform/draw/recording_target.h"
#include "tiven/app/program_windows.h"
#include "platform/ui/deferred_start.h"
#include "tiven/app/tests/history_record_files.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/run/simulation_run.h"
#include "tiven/simulation/notch_simulation_hooks.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"

namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;
using Clock = std::chrono::steady_clock;

// The program started in a scratch folder holding the example files.
class Session {
 public:
  Session() {
    folder_ = fs::temp_directory_path() / ("kavro_bench_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const auto& entry : fs::directory_iterator(KAVRO_EXAMPLES_DIR)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), folder_ / entry.path().filename());
    }
    state_ = std::make_unique<kavro::State>();
    kavro::shell::FormMainOptions options;
    options.screenWidthTwips = 12500;
    options.screenHeightTwips = 9375;
    options.settingsFile = folder_ / kavro::shell::kSettingsFileName;
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    kavro::app::Program program = kavro::app::ComposeProgram(*state_, prompter_, chooser_, options);
    kavro::app::FinishStart(program);
    main_ = std::move(program.main);
    windows_ = std::move(program.windows);
    requests_ = std::move(program.requests);
    main_->activateWindow();
    (void)QTest::qWaitForWindowActive(main_.get());
    Settle();
  }
  ~Session() {
    main_.reset();
    requests_.reset();
    windows_.reset();
    fs::remove_all(folder_);
  }

  kavro::State& S() { return *state_; }
  bool Asked() const { return !prompter_.asked().empty(); }

  static void Settle() {
    for (int i = 0; i < 5; ++i) ui::DoEvents();
  }
  template <class T = QWidget>
  T* Control(const std::string& name) {
    return main_->findChild<T*>(QString::fromStdString(name));
  }
  void Menu(const char* name) {
    main_->menus().Item(name)->action()->trigger();
    Settle();
  }
  void Press(const std::string& name) {
    QTest::mouseClick(Control(name), Qt::LeftButton);
    Settle();
  }
  void ClickOn(const std::string& name) {
    QWidget* w = Control(name);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    Settle();
  }
  void Type(QWidget* window, ui::TextBox* box, const std::string& text) {
    window->activateWindow();
    box->setFocus();
    Settle();
    box->selectAll();
    QTest::keyClicks(box, QString::fromStdString(text));
    QTest::keyClick(box, Qt::Key_Tab);
    Settle();
  }
  void Type(const std::string& name, const std::string& text) {
    Type(main_.get(), Control<ui::TextBox>(name), text);
  }

  // A deterministic a-N life of a centre crack from 2 to 20 mm under loading record `record`
  // with the given mean stress, cycle by cycle, Paris law, the mean stress neglected.
  bool Define(int record, const std::string& mean) {
    Menu("mnu_target");
    if (!Control("frm_analysis")->isVisible()) return false;
    for (const char* option : {"chk_life", "chk_probabil(0)", "chk_spectrum", "chk_cyc_cyc",
                               "chk_law(0)", "chk_neglect", "chk_resid_negl"}) {
      ClickOn(option);
    }
    Press("cmd_analysis_done");
    Menu("mnu_geometry");
    ClickOn("chk_der1(0)");
    ClickOn("chk_szc(2)");
    Press("cmd_geom_show");
    kavro::shell::FormShow& show = main_->Show();
    show.activateWindow();
    (void)QTest::qWaitForWindowActive(&show);
    Type(&show, show.findChild<ui::TextBox*>("txt_geom(0)"), "1000");
    QTest::mouseClick(show.findChild<QWidget*>("cmd_ok"), Qt::LeftButton);
    Settle();
    main_->activateWindow();
    (void)QTest::qWaitForWindowActive(main_.get());
    Menu("mnu_fatigue");
    Press("cmd_data_do");
    if (!Control("frm_data_serv")->isVisible()) Menu("mnu_fatigue");
    ClickOn("chk_Input_Dbase");
    Press("cmd_data_do");
    QTest::mouseClick(Control("Text2(0)"), Qt::LeftButton);
    Settle();
    Press("cmd_fatigue_Db_OK");
    Menu("mnu_loading");
    Press("cmd_data_do");
    Press("cmd_data_do");
    Type("txt_Load_Db", std::to_string(record));
    Press("Cmd_Load_Db_OK");
    Menu("mnu_calculations");
    Type("SSmeant(0)", mean);
    Type("Crack_aT(0)", "2");
    Type("Crack_aT(1)", "20");
    return S().loading.record == record && S().crack.finalCrack == 20.0 && !Asked();
  }

  // The same problem made probabilistic: the initial crack random (normal, C.O.V. 0.1), then
  // Calculate opens "MCS Options", 100 samples with a fixed start and every sample integrated
  // (the fast simulation algorithm off; the counter `fast` says which algorithm ran).
  bool MakeProbabilistic() {
    Menu("mnu_target");
    ClickOn("chk_probabil(1)");
    Press("cmd_analysis_done");
    QTest::mouseClick(Control("Crack_distr(0)"), Qt::LeftButton);
    Settle();
    kavro::shell::FormShow& panel = main_->Show();
    QWidget* normal = panel.findChild<QWidget*>("chk_distr(2)");
    QTest::mouseClick(normal, Qt::LeftButton, {}, QPoint(6, normal->height() / 2));
    Settle();
    QTest::mouseClick(panel.findChild<QWidget*>("cmd_ok"), Qt::LeftButton);
    Settle();
    main_->activateWindow();
    (void)QTest::qWaitForWindowActive(main_.get());
    Menu("mnu_calculate");
    if (!Control("Frm_MCS_opt")->isVisible()) return false;
    Type("No_simult", "100");
    // A fixed start, and every sample integrated: the fast simulation algorithm (ticked by
    // default) unticked. The box is clicked until the state says so, as its tick can start out
    // of step with the state.
    const auto click = [this](const char* box) {
      QWidget* b = Control(box);
      QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
      Settle();
    };
    for (int i = 0; i < 2 && S().mcs.randomStart != 0; ++i) click("chk_StartNo(0)");
    for (int i = 0; i < 2 && S().mcs.fastSimulation != 0; ++i) click("chk_StartNo(2)");
    return S().problem.analysisKind == 2 && S().mcs.randomStart == 0 &&
           S().mcs.fastSimulation == 0 && !Asked();
  }
  // "O&K" of "MCS Options"; seconds.
  double Simulate() {
    const auto start = Clock::now();
    QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    Settle();
    return seconds;
  }

  // Calculate, as the menu item runs it; seconds.
  double Calculate() {
    const auto start = Clock::now();
    main_->menus().Item("mnu_calculate")->action()->trigger();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    Settle();
    return seconds;
  }

 private:
  fs::path folder_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  std::unique_ptr<kavro::State> state_;
  std::unique_ptr<kavro::shell::FormMain> main_;
  std::unique_ptr<kavro::app::ProgramWindows> windows_;
  std::unique_ptr<kavro::app::ProgramRequests> requests_;
};

// The engine alone on the state the windows left after their Calculate; seconds.
double EngineAlone(const kavro::State& prepared, float& life) {
  kavro::State state = prepared;
  kavro::engine::NullEngineHooks hooks;
  const auto start = Clock::now();
  kavro::run::RunSimulation(state, hooks);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  life = state.result.life;
  return seconds;
}

// Calculate through the windows of `program` and `engineAlone` on the state they left, in turn,
// each iteration; `ranWell` (called after both) says whether the windowed run ended as it
// should. The counters give both times, their ratio and the life both reached.
template <class Program, class EngineAlone, class RanWell>
void TimeCalculateAgainstEngine(benchmark::State& bench, Program& program, EngineAlone engineAlone,
                                RanWell ranWell) {
  double windowed = 0;
  double engine = 0;
  for (auto _ : bench) {
    const double w = program.Calculate();
    const float windowedLife = program.S().result.life;
    float engineLife = 0;
    const double e = engineAlone(program.S(), engineLife);
    if (!ranWell() || windowedLife != engineLife) {
      bench.SkipWithError("the windowed run and the engine did not end alike (life, pictures)");
      return;
    }
    windowed += w;
    engine += e;
    bench.SetIterationTime(w);
  }
  const double n = static_cast<double>(bench.iterations());
  bench.counters["windowed_s"] = windowed / n;
  bench.counters["engine_s"] = engine / n;
  bench.counters["ratio"] = engine > 0 ? windowed / engine : 0;
  bench.counters["life"] = program.S().result.life;
}

void BM_CalculateWindowedAgainstEngine(benchmark::State& bench) {
  const int record = static_cast<int>(bench.range(0));
  Session program;
  if (!program.Define(record, record == 1 ? "100" : "60")) {
    bench.SkipWithError("the problem could not be set up through the windows");
    return;
  }
  TimeCalculateAgainstEngine(bench, program, EngineAlone,
                             [&program] { return program.S().run.outcome == 1; });
}
BENCHMARK(BM_CalculateWindowedAgainstEngine)
    ->ArgName("record")
    ->Arg(3)
    ->Arg(1)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// 100 Monte Carlo samples of the record-3 problem: the windows' OK of "MCS Options" against
// the engine on the state that OK hands it. Once: the run leaves the windows on its results.
void BM_SimulateWindowedAgainstEngine(benchmark::State& bench) {
  Session program;
  if (!program.Define(3, "60") || !program.MakeProbabilistic()) {
    bench.SkipWithError("the simulation could not be set up through the windows");
    return;
  }
  const kavro::State prepared = program.S();
  using Samples = std::remove_cvref_t<decltype(prepared.mcs.results)>;
  // The engine on the state that OK hands it; seconds. `samples` gets the samples it gave.
  const auto engineAlone = [&prepared](Samples& samples) {
    kavro::State state = prepared;
    kavro::engine::NullEngineHooks hooks;
    const auto start = Clock::now();
    kavro::run::RunSimulation(state, hooks);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    samples = state.mcs.sampleCounter == 100 ? state.mcs.results : Samples{};
    return seconds;
  };
  double windowed = 0;
  double engine = 0;
  for (auto _ : bench) {
    // Each run takes seconds, and the machine's load can change between them: the engine runs
    // before and after the windows, and its time is the mean of the two.
    Samples before, after;
    const double first = engineAlone(before);
    windowed = program.Simulate();
    const double second = engineAlone(after);
    engine = (first + second) / 2;
    if (program.S().mcs.sampleCounter != 100 || program.S().mcs.results != before ||
        program.S().mcs.results != after) {
      bench.SkipWithError("the windowed run and the engine did not give the same samples");
      return;
    }
    bench.SetIterationTime(windowed);
  }
  bench.counters["windowed_s"] = windowed;
  bench.counters["engine_s"] = engine;
  bench.counters["ratio"] = engine > 0 ? windowed / engine : 0;
  bench.counters["fast"] = prepared.mcs.fastSimulation;
}
BENCHMARK(BM_SimulateWindowedAgainstEngine)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// Seconds of processor time of the whole process, all threads.
double ProcessorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds of processor time of the calling thread.
double ThreadProcessorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The wall-clock and processor seconds of one run of a simulation.
struct RunSeconds {
  double wall = 0;
  double processor = 0;
  double caller = 0;  // processor seconds of the thread that ran it (with threads: the one that
                      // draws, takes back and writes)
};

// The machine's load average of the last minute (other processes take cores from a run).
double LoadAverage() {
  double load = 0;
  if (std::ifstream loadavg("/proc/loadavg"); loadavg) loadavg >> load;
  return load;
}

// The thread counts of a speed-up curve.
constexpr int kCurveThreads[] = {1, 2, 4, 8};

// One point of a speed-up curve: the fastest of the runs on that many threads.
struct CurvePoint {
  int threads = 1;
  RunSeconds best{};
  int runs = 0;
};

// The speed-up curve of a simulation: `run(threads, seconds)` on 1, 2, 4 and 8 threads,
// interleaved in one process, `rounds` rounds in turn up and down (1 2 4 8, 8 4 2 1, ...), so
// that a change of the machine's load between runs falls on every count alike. `run` gives
// false when its results differ from those of the first run (the curve is then empty). Each
// count keeps its fastest run: on a shared machine the slower ones measure the others' load.
template <class Run>
std::vector<CurvePoint> SpeedUpCurve(int rounds, Run run) {
  std::vector<CurvePoint> curve;
  for (const int t : kCurveThreads) curve.push_back({t, {}, 0});
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t k = 0; k < curve.size(); ++k) {
      CurvePoint& p = curve[round % 2 == 0 ? k : curve.size() - 1 - k];
      RunSeconds seconds;
      if (!run(p.threads, seconds)) return {};
      if (p.runs == 0 || seconds.wall < p.best.wall) p.best = seconds;
      ++p.runs;
    }
  }
  return curve;
}

// The curve as counters (seconds, speed-up, efficiency = speed-up / threads, processor-time
// ratio to one thread, for each count) and as a table on the standard output with the load
// before and after and the goal beside the figures. The processor-time ratio is the work the
// threads add (1 when the pool costs nothing; a loaded machine's contention for caches shows
// here too).
void ReportCurve(benchmark::State& bench, const char* title, double samples,
                 const std::vector<CurvePoint>& curve, double loadBefore, const char* goal) {
  const double loadAfter = LoadAverage();
  bench.counters["load_before"] = loadBefore;
  bench.counters["load_after"] = loadAfter;
  const RunSeconds one = curve.front().best;
  std::printf("\n%s: %.0f samples, load %.2f before, %.2f after (fastest of %d runs each)\n", title,
              samples, loadBefore, loadAfter, curve.front().runs);
  std::printf("  threads   seconds  samples/s  speed-up  efficiency  processor-time ratio  "
              "processor s\n");
  for (const CurvePoint& p : curve) {
    const double speedUp = one.wall / p.best.wall;
    const double ratio = one.processor > 0 ? p.best.processor / one.processor : 0;
    const std::string t = std::to_string(p.threads);
    bench.counters["s_" + t] = p.best.wall;
    bench.counters["speed_up_" + t] = speedUp;
    bench.counters["efficiency_" + t] = speedUp / p.threads;
    bench.counters["cpu_ratio_" + t] = ratio;
    std::printf("  %7d  %8.3f  %9.0f  %8.2f  %10.2f  %20.2f  %11.3f\n", p.threads, p.best.wall,
                samples / p.best.wall, speedUp, speedUp / p.threads, ratio, p.best.processor);
  }
  std::printf("  goal: %s\n", goal);
  std::fflush(stdout);
}

// The cost of one cycle of the record-3 problem's sample (the deterministic Calculate through
// the engine alone, cycle by cycle: processor nanoseconds of this thread over the cycles of
// the life), beside the floor: the engine's own recurrence for this crack in one chain, as many
// steps, each waiting for the crack the step before grew, as the sample's do (a/W, the width
// factor's polynomial over sqrt(cos), the stress, sqrt(pi a / 1000) and the law's power: what a
// cycle cannot do without). The ratio is what the cycle adds to that. Interleaved, the cheapest
// of five of each.
void BM_KavroCycleAgainstFloor(benchmark::State& bench) {
  Session program;
  // Calculate once, so that the state holds what Calculate prepares before the engine starts
  // (cycles per block, the loading kind); without it the pass has nothing to grow.
  if (!program.Define(3, "60") || (program.Calculate(), program.S().run.outcome != 1)) {
    bench.SkipWithError("the problem could not be set up and calculated through the windows");
    return;
  }
  const kavro::State prepared = program.S();
  double cycleNs = 0, floorNs = 0, powFloorNs = 0, life = 0;
  double cycles = 0;
  for (auto _ : bench) {
    for (int round = 0; round < 5; ++round) {
      kavro::State state = prepared;
      kavro::engine::NullEngineHooks hooks;
      const double start = ThreadProcessorSeconds();
      kavro::run::RunSimulation(state, hooks, kavro::run::EngineAnalysisPass(), 1);
      const double seconds = ThreadProcessorSeconds() - start;
      life = state.result.life;
      cycles = static_cast<double>(state.result.life) * state.run.cyclesPerBlock;
      if (!(cycles > 0)) {
        bench.SkipWithError("the pass grew no cycle, so there is no cost per cycle to give");
        return;
      }
      const double ns = seconds / cycles * 1e9;
      if (cycleNs == 0 || ns < cycleNs) cycleNs = ns;

      // The floor grows a centre crack of the plate as the cycle does, one step waiting for
      // the last: the relative crack a/W (held at 0.9), the width factor of the engine itself
      // (the polynomial over the root of the cosine), the face's stress, sqrt(pi a / 1000) and
      // the law's power. The law's coefficient is set so that the crack grows from 2 to 20 mm
      // in the sample's cycles, as the sample's does: the integral of da / (C (dS sqrt(pi a /
      // 1000))^n) from 2 to 20 is those cycles.
      const auto count = static_cast<std::int64_t>(cycles);
      const double width = prepared.geometry.committedWidth;  // W of a/W, as the engine takes it
      const double n = 3.0;
      const double range = 100.0;
      const double lifeIntegral =
          (std::pow(2.0, 1.0 - n / 2) - std::pow(20.0, 1.0 - n / 2)) / (n / 2 - 1.0);
      const double c =
          lifeIntegral / (static_cast<double>(count) *
                          std::pow(range * std::sqrt(std::numbers::pi / 1000.0), n));
      // The law's power as the engine forms it (kavro/engine/range_power.h), and once more
      // with the library's pow, to show what the cube's own form saves.
      const auto chain = [&](auto power) {
        double a = 2.0;
        const double floorStart = ThreadProcessorSeconds();
        for (std::int64_t i = 0; i < count; ++i) {
          const double alpha = std::min(a / width, 0.9);
          const double k = extlib::sif::CentreCrackWidthFactor(alpha) * range *
                           std::sqrt(std::numbers::pi * a / 1000.0);
          a += c * power(k, n);
        }
        benchmark::DoNotOptimize(a);
        return (ThreadProcessorSeconds() - floorStart) / static_cast<double>(count) * 1e9;
      };
      const double floor = chain([](double k, double e) { return kavro::engine::RangePower(k, e); });
      if (floorNs == 0 || floor < floorNs) floorNs = floor;
      const double powFloor = chain([](double k, double e) { return std::pow(k, e); });
      if (powFloorNs == 0 || powFloor < powFloorNs) powFloorNs = powFloor;
    }
  }
  bench.counters["cycle_ns"] = cycleNs;
  bench.counters["floor_ns"] = floorNs;
  bench.counters["pow_floor_ns"] = powFloorNs;
  bench.counters["ratio"] = floorNs > 0 ? cycleNs / floorNs : 0;
  bench.counters["life_blocks"] = life;
  bench.counters["load"] = LoadAverage();
  std::printf("\nkavro, record 3, one sample: %.0f cycles, %.1f ns a cycle, the floor (a/W, the "
              "width factor, sqrt(pi a / 1000) and the law's power in a chain) %.1f ns (%.1f ns "
              "with the library's pow), ratio %.2f, load %.2f\n",
              cycles, cycleNs, floorNs, powFloorNs, floorNs > 0 ? cycleNs / floorNs : 0,
              LoadAverage());
  std::printf("  goal: at most half the cost of d59f079 (about 86 ns a cycle there, so 43 ns)\n");
  std::fflush(stdout);
}
BENCHMARK(BM_KavroCycleAgainstFloor)->Iterations(1)->Unit(benchmark::kSecond);

// The same 100 samples of the record-3 problem (every sample integrated) as a speed-up curve on
// 1, 2, 4 and 8 threads (SpeedUpCurve), through the engine alone (run::RunSimulation on the
// state that OK hands it), and once on every core through the windows' OK of "MCS Options".
// Every run must give the same samples, in order.
void BM_SimulateSpeedUpCurve(benchmark::State& bench) {
  Session program;
  if (!program.Define(3, "60") || !program.MakeProbabilistic()) {
    bench.SkipWithError("the simulation could not be set up through the windows");
    return;
  }
  const kavro::State prepared = program.S();
  using Samples = std::remove_cvref_t<decltype(prepared.mcs.results)>;
  Samples first;
  const auto engineOn = [&](int count, RunSeconds& seconds) {
    kavro::State state = prepared;
    kavro::engine::NullEngineHooks hooks;
    const double processorStart = ProcessorSeconds();
    const auto start = Clock::now();
    kavro::run::RunSimulation(state, hooks, kavro::run::EngineAnalysisPass(), count);
    seconds.wall = std::chrono::duration<double>(Clock::now() - start).count();
    seconds.processor = ProcessorSeconds() - processorStart;
    if (state.mcs.sampleCounter != 100) return false;
    if (first.empty()) first = state.mcs.results;
    return state.mcs.results == first;
  };
  for (auto _ : bench) {
    const double load = LoadAverage();
    const std::vector<CurvePoint> curve = SpeedUpCurve(2, engineOn);
    ::unsetenv("KAVRO_THREADS");
    const double windowed = program.Simulate();
    if (curve.empty() || program.S().mcs.sampleCounter != 100 ||
        program.S().mcs.results != first) {
      bench.SkipWithError("the runs did not give the same samples");
      return;
    }
    bench.SetIterationTime(curve.back().best.wall);
    ReportCurve(bench, "kavro, record 3, 100 samples", 100, curve, load,
                "8 threads at most 0.8 s with efficiency at least 0.75 on a quiet machine "
                "(1.7-2.1 s on d59f079)");
    bench.counters["windowed_s"] = windowed;
    std::printf("  through the windows on every core: %.3f s\n", windowed);
    // The reference sample runs alone before the pool starts (the later samples copy the state
    // it leaves): about one sample of the one-thread run, which runs its samples one at a time.
    // The pool's workers take their samples in groups whose quiet cycles share the lane
    // (run::kDefaultSampleGroupSize), so a sample there costs less than one of the one-thread run.
    std::printf("  the reference sample alone first: about %.3f s of each run\n",
                curve.front().best.wall / 100);
  }
  bench.counters["fast"] = prepared.mcs.fastSimulation;
}
BENCHMARK(BM_SimulateSpeedUpCurve)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The 100 samples of the record-3 problem (a centre crack) in groups of 2 (the default), on 1
// and 8 threads, against a plain loop of the same arithmetic with two samples interleaved: the
// floor's recurrence of BM_KavroCycleAgainstFloor (a/W, the width factor, the stress, sqrt(pi a /
// 1000) and the law's power) for two cracks in one loop, each step of one beside the other's.
// Processor nanoseconds a cycle: the process's processor time of the run over the cycles of its
// 99 later samples (their lives in blocks times the cycles of a block), and this thread's over
// the loop's cycles. The cheapest of five of each, the two in turn.
void BM_GroupsAgainstPlainInterleavedLoop(benchmark::State& bench) {
  Session program;
  if (!program.Define(3, "60") || !program.MakeProbabilistic()) {
    bench.SkipWithError("the simulation could not be set up through the windows");
    return;
  }
  const kavro::State prepared = program.S();
  const int sizeBefore = kavro::run::SampleGroupSize();
  kavro::run::SetSampleGroupSize(kavro::run::kDefaultSampleGroupSize);
  const double width = prepared.geometry.committedWidth;
  // Two cracks grown from 2 mm, each of `count` cycles, interleaved; ns a cycle.
  const auto plainLoop = [width](std::int64_t count, double c) {
    constexpr double n = 3.0;
    constexpr double range = 100.0;
    double a0 = 2.0, a1 = 2.1;
    const double start = ThreadProcessorSeconds();
    for (std::int64_t i = 0; i < count; ++i) {
      const double alpha0 = std::min(a0 / width, 0.9);
      const double alpha1 = std::min(a1 / width, 0.9);
      const double k0 = extlib::sif::CentreCrackWidthFactor(alpha0) * range *
                        std::sqrt(std::numbers::pi * a0 / 1000.0);
      const double k1 = extlib::sif::CentreCrackWidthFactor(alpha1) * range *
                        std::sqrt(std::numbers::pi * a1 / 1000.0);
      a0 += c * kavro::engine::RangePower(k0, n);
      a1 += c * kavro::engine::RangePower(k1, n);
    }
    benchmark::DoNotOptimize(a0);
    benchmark::DoNotOptimize(a1);
    return (ThreadProcessorSeconds() - start) / static_cast<double>(2 * count) * 1e9;
  };
  for (auto _ : bench) {
    for (const int threads : {1, 8}) {
      double groupsNs = 0, plainNs = 0;
      for (int round = 0; round < 5; ++round) {
        kavro::State state = prepared;
        kavro::engine::NullEngineHooks hooks;
        const double processorStart = ProcessorSeconds();
        kavro::run::RunSimulation(state, hooks, kavro::run::EngineAnalysisPass(), threads);
        const double processor = ProcessorSeconds() - processorStart;
        double blocks = 0;
        for (std::size_t k = 1; k < state.mcs.results.size() && k < 100; ++k) {
          blocks += state.mcs.results[k];
        }
        const double cycles = blocks * state.run.cyclesPerBlock;
        if (state.mcs.sampleCounter != 100 || !(cycles > 0)) {
          kavro::run::SetSampleGroupSize(sizeBefore);
          bench.SkipWithError("the simulation did not run its 100 samples");
          return;
        }
        const double ns = processor / cycles * 1e9;
        if (groupsNs == 0 || ns < groupsNs) groupsNs = ns;
        // The loop grows each crack from 2 to about 20 mm in a sample's mean cycles.
        const auto count = static_cast<std::int64_t>(cycles / 99.0);
        const double lifeIntegral = (std::pow(2.0, -0.5) - std::pow(20.0, -0.5)) / 0.5;
        const double c = lifeIntegral /
                         (static_cast<double>(count) *
                          std::pow(100.0 * std::sqrt(std::numbers::pi / 1000.0), 3.0));
        const double plain = plainLoop(count, c);
        if (plainNs == 0 || plain < plainNs) plainNs = plain;
      }
      std::printf("\nkavro, record 3 (centre crack), 100 samples in groups of %d, %d thread(s), "
                  "load %.2f: %.1f processor ns a cycle; a plain loop of two samples interleaved "
                  "%.1f ns; ratio %.2f (goal <= 1.15)\n",
                  kavro::run::kDefaultSampleGroupSize, threads, LoadAverage(), groupsNs, plainNs,
                  plainNs > 0 ? groupsNs / plainNs : 0);
      std::fflush(stdout);
      const std::string t = std::to_string(threads);
      bench.counters["groups_ns_t" + t] = groupsNs;
      bench.counters["plain_ns_t" + t] = plainNs;
      bench.counters["ratio_t" + t] = plainNs > 0 ? groupsNs / plainNs : 0;
    }
  }
  kavro::run::SetSampleGroupSize(sizeBefore);
}
BENCHMARK(BM_GroupsAgainstPlainInterleavedLoop)->Iterations(1)->Unit(benchmark::kSecond);

// The same 100 samples of the record-3 problem with the samples of each worker integrated in
// groups (run::SetSampleGroupSize: 1, 2 and 4 samples a worker, their quiet cycles interleaved
// in the lane of engine/cycle_lane.h) against every cycle through CycleStep, one sample at a
// time (the lane off: the engine as it was before the lane), on 2 worker threads (so that the
// machine's load takes less of them) and on 8: processor seconds of the process per sample, the
// cheapest of five runs of each, the four in turn. The ratio to the steps alone is what the
// lane and the groups gain; every run must give the same samples, in order, and the default
// group size is put back at the end (the lane is an option of each run's state: RunState).
void SimulateGroupedAgainstOneSample(benchmark::State& bench, std::initializer_list<int> counts) {
  Session program;
  if (!program.Define(3, "60") || !program.MakeProbabilistic()) {
    bench.SkipWithError("the simulation could not be set up through the windows");
    return;
  }
  const kavro::State prepared = program.S();
  using Samples = std::remove_cvref_t<decltype(prepared.mcs.results)>;
  const int sizeBefore = kavro::run::SampleGroupSize();
  Samples first;
  // Group size and lane of each configuration; the first is the reference.
  struct Config {
    int size;
    bool lane;
  };
  constexpr Config kConfigs[] = {{1, false}, {1, true}, {2, true}, {4, true}};
  constexpr int kCount = static_cast<int>(std::size(kConfigs));
  const auto restore = [sizeBefore] {
    kavro::run::SetSampleGroupSize(sizeBefore);
  };
  for (auto _ : bench) {
    for (const int threads : counts) {
      double best[kCount] = {};
      double bestWall[kCount] = {};
      for (int round = 0; round < 5; ++round) {
        for (int k = 0; k < kCount; ++k) {
          const int i = round % 2 == 0 ? k : kCount - 1 - k;
          kavro::run::SetSampleGroupSize(kConfigs[i].size);
          kavro::State state = prepared;
          state.run.quietCycleLane = kConfigs[i].lane;
          kavro::engine::NullEngineHooks hooks;
          const double processorStart = ProcessorSeconds();
          const auto start = Clock::now();
          kavro::run::RunSimulation(state, hooks, kavro::run::EngineAnalysisPass(), threads);
          const double wall = std::chrono::duration<double>(Clock::now() - start).count();
          const double processor = (ProcessorSeconds() - processorStart) / 100.0;
          if (first.empty() && state.mcs.sampleCounter == 100) first = state.mcs.results;
          if (state.mcs.sampleCounter != 100 || state.mcs.results != first) {
            restore();
            bench.SkipWithError("a run did not give the samples of every cycle through CycleStep");
            return;
          }
          if (best[i] == 0 || processor < best[i]) best[i] = processor;
          if (bestWall[i] == 0 || wall < bestWall[i]) bestWall[i] = wall;
        }
      }
      std::printf("\nkavro, record 3, 100 samples, %d threads, load %.2f: processor ms a sample "
                  "(wall s): steps alone %.2f (%.3f); in the lane one %.2f (%.3f), groups of 2 "
                  "%.2f (%.3f), of 4 %.2f (%.3f); ratio to the steps alone: 1 %.3f, 2 %.3f, "
                  "4 %.3f\n",
                  threads, LoadAverage(), best[0] * 1e3, bestWall[0], best[1] * 1e3, bestWall[1],
                  best[2] * 1e3, bestWall[2], best[3] * 1e3, bestWall[3], best[1] / best[0],
                  best[2] / best[0], best[3] / best[0]);
      if (threads == 1) {
        std::printf("  one thread, groups against one sample at a time in the lane: 2 %.3f, "
                    "4 %.3f\n",
                    best[2] / best[1], best[3] / best[1]);
      }
      std::printf("  goal: at most 0.6 of the processor time a sample of the steps alone, and 8 "
                  "threads within 0.8 s on a quiet machine\n");
      std::fflush(stdout);
      const std::string t = std::to_string(threads);
      bench.counters["ratio1_t" + t] = best[1] / best[0];
      bench.counters["ratio2_t" + t] = best[2] / best[0];
      bench.counters["ratio4_t" + t] = best[3] / best[0];
      bench.counters["wall2_t" + t] = bestWall[2];
    }
  }
  restore();
}
void BM_SimulateGroupedAgainstOneSample(benchmark::State& bench) {
  SimulateGroupedAgainstOneSample(bench, {2, 8});
}
BENCHMARK(BM_SimulateGroupedAgainstOneSample)->Iterations(1)->Unit(benchmark::kSecond);

// The same on one thread (KAVRO_THREADS=1, a one-core container): the run's own thread
// integrates the groups; the ratio of groups to one sample at a time in the lane is what the
// groups gain there.
void BM_SimulateGroupedAgainstOneSampleOneThread(benchmark::State& bench) {
  SimulateGroupedAgainstOneSample(bench, {1});
}
BENCHMARK(BM_SimulateGroupedAgainstOneSampleOneThread)->Iterations(1)->Unit(benchmark::kSecond);

// ---------------------------------------------------------------------------------------------
// tiven: a 1000-point history.

// tiven started as main() starts it, in a scratch folder (its current folder while it runs)
// holding the example files, with record 2 of the loading database made a history of 1000
// random peaks and valleys.
class TivenSession {
 public:
  // The example's own history of record 2 (40 points), not replaced.
  static constexpr bool kExampleHistory = true;

  explicit TivenSession(bool exampleHistory = false)
      : points_(exampleHistory ? kExamplePoints : kPoints) {
    folder_ = fs::temp_directory_path() / ("tiven_bench_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const auto& entry : fs::directory_iterator(KAVRO_EXAMPLES_DIR)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), folder_ / entry.path().filename());
    }
    written_ = exampleHistory || WriteRandomHistory();
    startFolder_ = fs::current_path();
    fs::current_path(folder_);
    state_ = std::make_unique<tiven::State>();
    tiven::shell::FormMainOptions options;
    options.screenWidthTwips = 12500;
    options.screenHeightTwips = 9375;
    options.showWarranty = false;
    program_ = tiven::app::ComposeProgram(*state_, prompter_, chooser_, options);
    tiven::app::FinishStart(program_);
    window_->activateWindow();
    (void)QTest::qWaitForWindowActive(window_.get());
    Session::Settle();
  }
  ~TivenSession() {
    program_ = tiven::app::Program{};
    fs::current_path(startFolder_);
    fs::remove_all(folder_);
  }

  tiven::State& S() { return *state_; }
  bool Asked() const { return !prompter_.asked().empty(); }

  // The history analysed as the start-up problem's notch: options "History", then record 2
  // from the loading database.
  bool Define() {
    if (!window_->findChild<QWidget*>("frm_analysis")->isVisible()) Menu("mnu_target");
    for (const tiven::app::testing::Gesture& g : tiven::app::testing::kSelectHistoryRecord2) {
      if (g.menu) {
        Menu(g.name);
      } else {
        Click(g.name);
      }
    }
    if (window_->menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    return written_ && S().loading.record == 2 && S().loadingDatabase.historyPoints[2] == points_ &&
           S().problem.loadingKind == tiven::engine::loading_kind::kHistory && !Asked();
  }

  // Run > Calculate, as the menu item runs it; seconds. "&Continue" afterwards shows the life
  // and brings the main window back.
  double Calculate() {
    const auto start = Clock::now();
    window_->menus().Item("mnu_calculate")->action()->trigger();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    Session::Settle();
    return seconds;
  }
  // The picture `name` of the secondary window (null when there is none).
  platform::ui::PictureBox* Picture(const char* name) {
    return window_->Show().findChild<platform::ui::PictureBox*>(name);
  }
  void Continue() {
    QTest::mouseClick(window_->Show().findChild<QWidget*>("Cmd_Cont"), Qt::LeftButton);
    Session::Settle();
  }

  static constexpr std::int32_t kPoints = 1000;
  static constexpr std::int32_t kExamplePoints = 40;

 private:
  void Click(const char* name) {
    QWidget* w = window_->findChild<QWidget*>(name);
    if (w == nullptr || !w->isVisible()) return;
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    Session::Settle();
  }
  void Menu(const char* name) {
    window_->menus().Item(name)->action()->trigger();
    Session::Settle();
  }
  bool WriteRandomHistory() {
    return tiven::app::testing::WriteHistoryRecord2(
        folder_, KAVRO_EXAMPLES_DIR, tiven::app::testing::RandomPeaksAndValleys(kPoints));
  }

  std::int32_t points_;  // of the history of record 2
  fs::path folder_, startFolder_;
  bool written_ = false;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  std::unique_ptr<tiven::State> state_;
  tiven::app::Program program_;
  std::unique_ptr<tiven::shell::FormMain>& window_ = program_.main;
};

// A picture that keeps the drawing state and shows nothing.
class DiscardingTarget : public platform::draw::RecordingTarget {
 protected:
  void RenderLine(const platform::draw::LineOp&) override {}
  void RenderCircle(const platform::draw::CircleOp&) override {}
  void RenderPoint(const platform::draw::PointOp&) override {}
  void RenderText(const platform::draw::TextOp&) override {}
  void RenderClear(platform::draw::Color) override {}
};

// The engine on the state the windows left after their Calculate, drawing on `plot` and
// `panel`; seconds.
double TimeNotchRun(const tiven::State& prepared, platform::draw::DrawTarget& plot,
                    platform::draw::DrawTarget& panel, float& life) {
  tiven::State state = prepared;
  tiven::engine::NullNotchHooks hooks;
  const auto start = Clock::now();
  tiven::engine::RunNotchAnalysis(tiven::engine::NotchRecordsOf(state), plot, panel, nullptr,
                                  hooks);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  life = state.result.life;
  return seconds;
}

// The engine alone: its pictures show nothing.
double TivenEngineAlone(const tiven::State& prepared, float& life) {
  DiscardingTarget plot, panel;
  return TimeNotchRun(prepared, plot, panel, life);
}

// A bitmap the engine draws on as on a picture of a window: a bitmap of its own kind gets the
// layout of the exported page (the plot in a frame beside the panel, the summary placed for
// the page), which draws other pixels than the screen's.
class ScreenLaidBitmap : public platform::ui::BitmapTarget {
 public:
  using BitmapTarget::BitmapTarget;
  platform::draw::TargetKind Kind() const override {
    return platform::draw::TargetKind::ScreenPicture;
  }
};

// The engine drawing its two pictures on bitmaps of the size and BackColor of the windows'
// pictures, kept from run to run as the windows keep theirs; seconds.
class TivenEngineWithPictures {
 public:
  TivenEngineWithPictures(const platform::ui::PictureBox& plot,
                          const platform::ui::PictureBox& panel)
      : plot_(plot.SurfaceWidthPixels(), plot.SurfaceHeightPixels()),
        panel_(panel.SurfaceWidthPixels(), panel.SurfaceHeightPixels()) {
    plot_.SetBackColor(plot.BackColor());
    panel_.SetBackColor(panel.BackColor());
  }
  double operator()(const tiven::State& prepared, float& life) {
    return TimeNotchRun(prepared, plot_, panel_, life);
  }
  // Whether the bitmaps hold what the windows' pictures show.
  bool SameAs(const platform::ui::PictureBox& plot, const platform::ui::PictureBox& panel) const {
    return plot_.Image() == plot.Image() && panel_.Image() == panel.Image();
  }

 private:
  ScreenLaidBitmap plot_, panel_;
};

// Besides the ratio to the engine alone, "ratio_pictures" compares the windowed run with the
// engine drawing the same pictures on bitmaps: what the windows add to the drawing.
void BM_TivenHistoryWindowedAgainstEngine(benchmark::State& bench) {
  TivenSession program;
  if (!program.Define()) {
    bench.SkipWithError("the history could not be set up through the windows");
    return;
  }
  double withPictures = 0;
  std::optional<TivenEngineWithPictures> drawing;
  TimeCalculateAgainstEngine(bench, program, TivenEngineAlone, [&program, &drawing,
                                                                &withPictures] {
    platform::ui::PictureBox* plot = program.Picture("pic_master");
    platform::ui::PictureBox* panel = program.Picture("pic_master1");
    if (plot == nullptr || panel == nullptr) return false;
    if (!drawing) drawing.emplace(*plot, *panel);
    float life = 0;
    withPictures += (*drawing)(program.S(), life);
    const bool samePictures = drawing->SameAs(*plot, *panel);
    program.Continue();
    return samePictures && program.S().result.life > 0 && life == program.S().result.life &&
           !program.Asked();
  });
  const double n = static_cast<double>(bench.iterations());
  bench.counters["engine_pictures_s"] = withPictures / n;
  bench.counters["ratio_pictures"] =
      withPictures > 0 ? bench.counters["windowed_s"] * n / withPictures : 0;
  // The same times for one point of the history.
  constexpr double kNanosecondsPerPoint = 1e9 / TivenSession::kPoints;
  bench.counters["windowed_ns_per_point"] = bench.counters["windowed_s"] * kNanosecondsPerPoint;
  bench.counters["pictures_ns_per_point"] = withPictures / n * kNanosecondsPerPoint;
}
BENCHMARK(BM_TivenHistoryWindowedAgainstEngine)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// tiven's simulation of a history through the engine (run::RunSimulationNotch on the state
// the windows left after their Calculate, both phases, hooks and pictures that show nothing),
// the full analysis (not the Fast Simulation Algorithm) with Sf' and Kt normal (C.O.V. 0.05,
// truncated at 0.8 and 1.2) and a fixed start, as a speed-up curve on 1, 2, 4 and 8 threads
// (SpeedUpCurve). Every run must write the same results file, byte for byte. The share of the
// run's own thread in the processor time on eight threads is given too: its work (draws,
// taking back, writing) bounds the speed-up at 1/share.
void TivenSpeedUpCurve(benchmark::State& bench, TivenSession& program, std::int32_t samples,
                       const char* title, const char* goal) {
  if (!program.Define() || program.Calculate() < 0) {
    bench.SkipWithError("the history could not be set up through the windows");
    return;
  }
  program.Continue();
  tiven::State prepared = program.S();
  prepared.problem.runKind = tiven::engine::run_kind::kProbabilistic;
  auto& rv = prepared.randomVariables;
  for (const std::int16_t slot : {tiven::simulation::slot::kStrengthCoefficient,
                                  tiven::simulation::slot::kStressConcentration}) {
    rv.type[slot] = tiven::simulation::distribution::kNormal;
    rv.a[slot] = 1.0f;
    rv.b[slot] = 0.05f;
    rv.cov[slot] = 0.05f;
    rv.xMin[slot] = 0.8f;
    rv.xMax[slot] = 1.2f;
  }
  prepared.simulation.fastSimulation = 0;
  prepared.simulation.samplesRequested = samples;
  prepared.simulation.randomStart = 0;
  prepared.simulation.startFolder = fs::current_path().string() + "/";
  prepared.run.quickPassFactor = 1.0f;

  std::string first;
  double callerShare = 0;
  const auto engineOn = [&](int count, RunSeconds& seconds) {
    tiven::State state = prepared;
    DiscardingTarget plot, panel;
    tiven::engine::NullNotchHooks engineHooks;
    tiven::simulation::NullNotchSimulationHooks hooks;
    const double processorStart = ProcessorSeconds();
    const double callerStart = ThreadProcessorSeconds();
    const auto start = Clock::now();
    tiven::run::RunSimulationNotch(state, hooks, plot, panel, nullptr, engineHooks, count);
    tiven::run::RunSimulationNotch(state, hooks, plot, panel, nullptr, engineHooks, count);
    seconds = {std::chrono::duration<double>(Clock::now() - start).count(),
               ProcessorSeconds() - processorStart, ThreadProcessorSeconds() - callerStart};
    if (count == 8 && seconds.processor > 0) callerShare = seconds.caller / seconds.processor;
    if (state.simulation.sampleCounter != samples) return false;
    std::ifstream in(state.simulation.resultsPath, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), {}};
    if (first.empty()) first = file;
    return !file.empty() && file == first;
  };
  for (auto _ : bench) {
    const double load = LoadAverage();
    const std::vector<CurvePoint> curve = SpeedUpCurve(2, engineOn);
    if (curve.empty()) {
      bench.SkipWithError("the runs did not write the same results file");
      return;
    }
    bench.SetIterationTime(curve.back().best.wall);
    ReportCurve(bench, title, samples, curve, load, goal);
    std::printf("  share of the run's own thread on 8 threads: %.2f\n", callerShare);
  }
  bench.counters["caller_share_8"] = callerShare;
}

// 10^4 samples of the 1000-point history.
void BM_TivenSpeedUpCurve(benchmark::State& bench) {
  TivenSession program;
  TivenSpeedUpCurve(bench, program, 10000, "tiven, 1000-point history, 10^4 samples",
                    "efficiency at least 0.75 on a quiet machine");
}
BENCHMARK(BM_TivenSpeedUpCurve)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// 10^5 samples of the 40-point history of record 2 of examples/ as it stands: a sample takes
// some microseconds, so the hand-over to the workers must not cost more than it gives.
void BM_TivenShortHistorySpeedUpCurve(benchmark::State& bench) {
  TivenSession program(TivenSession::kExampleHistory);
  TivenSpeedUpCurve(bench, program, 100000, "tiven, 40-point history of record 2, 10^5 samples",
                    "no thread count slower than one thread (d59f079: 8 threads 2.6-3.7 s "
                    "against 0.97-1.13 s on one)");
}
BENCHMARK(BM_TivenShortHistorySpeedUpCurve)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
