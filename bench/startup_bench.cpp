// Start-up as a user feels it: the first paint of the main window of kavro
// (kavro::app::ComposeProgram, as its main() makes it) and of tiven (FormMain and
// tiven::app::ComposeProgram, as its main() makes them): the start screen, painted before the
// panels behind it are built, against a bare QMainWindow of the same size with one label,
// shown and painted the same way. Offscreen, in a scratch folder holding the example files.
//
// Two measures:
// - *Process: from starting a process (this program again, with --first-paint=WHICH) to its
//   exit at the first paint: the QApplication, the composition and the paint, as a user waits
//   for them. The ratio of a program to the bare window is the figure: at most 1.3.
// - *Process/*_ready: the same until the program takes input, the panels behind the start
//   screen built too.
// - *InProcess: the composition and first paint alone, in a process whose QApplication is
//   already up (no fonts or plug-ins to load): what the program's own code costs.
//
// Run: QT_QPA_PLATFORM=offscreen taskset -c N build/bench/bench_startup
#include "kavro/state.h"
#include "tiven/state.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QWidget>
#include <QObject>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "bench/offscreen_main.h"
#include "kavro/app/program_requests.h"
#include "kavro/app/program_windows.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/ui/form_main.h"
#include "platform/runtime/chooser.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/deferred_start.h"
#include "tiven/app/program_windows.h"
#include "tiven/shell/ui/form_main.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Notes the first paint of a window (a top-level widget; not of a control inside one).
class PaintWatch : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const auto* widget = qobject_cast<const QWidget*>(watched);
      if (widget != nullptr && widget->isWindow()) painted = true;
    }
    return QObject::eventFilter(watched, event);
  }
};

// Runs the events until a window has painted; false when none did within 2000 passes.
bool WaitForPaint(const PaintWatch& watch) {
  for (int i = 0; i < 2000 && !watch.painted; ++i) QApplication::processEvents();
  return watch.painted;
}

// A scratch folder holding the example files, made the current folder.
class Scratch {
 public:
  Scratch() {
    start_ = fs::current_path();
    folder_ = fs::temp_directory_path() / ("startup_bench_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const auto& entry : fs::directory_iterator(KAVRO_EXAMPLES_DIR)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), folder_ / entry.path().filename());
    }
    fs::current_path(folder_);
  }
  ~Scratch() {
    fs::current_path(start_);
    fs::remove_all(folder_);
  }
  const fs::path& folder() const { return folder_; }

 private:
  fs::path start_;
  fs::path folder_;
};

// The screen the programs are started on, in twips, and the same size in pixels (15 twips each).
constexpr double kWidthTwips = 12500;
constexpr double kHeightTwips = 9375;

struct KavroProgram {
  kavro::State state;
  platform::runtime::ScriptedPrompter prompter;
  platform::runtime::ScriptedChooser chooser;
  kavro::app::Program program;
  ~KavroProgram() {
    program.main.reset();
    program.requests.reset();
    program.windows.reset();
  }
};

struct TivenProgram {
  tiven::State state;
  platform::runtime::ScriptedPrompter prompter;
  platform::runtime::ScriptedChooser chooser;
  tiven::app::Program program;
};

// Starts `which` ("bare", "kavro" or "tiven") as its main() starts it; the watch sees every
// window's events. The returned object owns the windows.
std::shared_ptr<void> Start(const std::string& which, const fs::path& folder) {
  if (which == "kavro") {
    auto p = std::make_shared<KavroProgram>();
    kavro::shell::FormMainOptions options;
    options.screenWidthTwips = kWidthTwips;
    options.screenHeightTwips = kHeightTwips;
    options.settingsFile = folder / kavro::shell::kSettingsFileName;
    options.currentFolder = folder.string();
    options.showWarranty = false;
    p->program = kavro::app::ComposeProgram(p->state, p->prompter, p->chooser, options);
    return p;
  }
  if (which == "tiven") {
    auto p = std::make_shared<TivenProgram>();
    tiven::shell::FormMainOptions options;
    options.screenWidthTwips = static_cast<float>(kWidthTwips);
    options.screenHeightTwips = static_cast<float>(kHeightTwips);
    options.settingsFile = folder / "Tiven.cfg";
    options.currentFolder = folder.string();
    options.showWarranty = false;
    p->program = tiven::app::ComposeProgram(p->state, p->prompter, p->chooser, options);
    return p;
  }
  auto window = std::make_shared<QMainWindow>();
  window->setCentralWidget(new QLabel("bare"));
  window->resize(static_cast<int>(kWidthTwips / 15), static_cast<int>(kHeightTwips / 15));
  window->show();
  return window;
}

// In a process of its own: the QApplication, the program and its first paint, then the exit
// without tearing anything down (the measure ends at the paint).
int FirstPaintChild(int argc, char** argv, const std::string& which, const fs::path& folder) {
  QApplication app(argc, argv);
  PaintWatch watch;
  QApplication::instance()->installEventFilter(&watch);
  const bool ready = which.ends_with("-ready");
  const std::string programName = ready ? which.substr(0, which.size() - 6) : which;
  const std::shared_ptr<void> program = Start(programName, folder);
  const bool painted = WaitForPaint(watch);
  const auto waiting = [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      const platform::ui::DeferredStart* start = platform::ui::DeferredStart::Of(*w);
      if (start != nullptr && !start->Finished()) return true;
    }
    return false;
  };
  if (ready) {
    // Until the panels behind the start screen are built too: the program takes input.
    for (int i = 0; i < 2000 && waiting(); ++i) QApplication::processEvents();
  }
  std::fflush(nullptr);
  // A program still waiting for its rest is a failed measure, not a quick one.
  std::_Exit(painted && !(ready && waiting()) ? 0 : 3);
}

// Wall time of a child process that starts `which` and exits at its first paint; seconds, or
// a negative value when the child failed.
double TimeChild(const std::string& which, const fs::path& folder) {
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string mode = "--first-paint=" + which;
  const std::string in = "--folder=" + folder.string();
  char* args[] = {const_cast<char*>(self.c_str()), const_cast<char*>(mode.c_str()),
                  const_cast<char*>(in.c_str()), nullptr};
  const auto begin = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, args, environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void BM_FirstPaintProcess(benchmark::State& bench, const std::string& which) {
  Scratch scratch;
  double total = 0;
  for (auto _ : bench) {
    const double seconds = TimeChild(which, scratch.folder());
    if (seconds < 0) {
      bench.SkipWithError("the child process did not paint its window");
      return;
    }
    bench.SetIterationTime(seconds);
    total += seconds;
  }
  bench.counters["first_paint_ms"] = 1000.0 * total / static_cast<double>(bench.iterations());
}
BENCHMARK_CAPTURE(BM_FirstPaintProcess, bare, std::string("bare"))
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPaintProcess, kavro, std::string("kavro"))
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPaintProcess, tiven, std::string("tiven"))
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Until the program takes input: the start screen painted and the rest built behind it.
BENCHMARK_CAPTURE(BM_FirstPaintProcess, kavro_ready, std::string("kavro-ready"))
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPaintProcess, tiven_ready, std::string("tiven-ready"))
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_FirstPaintInProcess(benchmark::State& bench, const std::string& which) {
  Scratch scratch;
  double total = 0;
  for (auto _ : bench) {
    PaintWatch watch;
    QApplication::instance()->installEventFilter(&watch);
    const auto begin = Clock::now();
    std::shared_ptr<void> program = Start(which, scratch.folder());
    const bool painted = WaitForPaint(watch);
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    QApplication::instance()->removeEventFilter(&watch);
    if (!painted) {
      bench.SkipWithError("the window was not painted");
      return;
    }
    bench.SetIterationTime(seconds);
    total += seconds;
    program.reset();
    QApplication::processEvents();
  }
  bench.counters["first_paint_ms"] = 1000.0 * total / static_cast<double>(bench.iterations());
}
BENCHMARK_CAPTURE(BM_FirstPaintInProcess, bare, std::string("bare"))
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPaintInProcess, kavro, std::string("kavro"))
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPaintInProcess, tiven, std::string("tiven"))
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && std::string_view(argv[1]).starts_with("--first-paint=") &&
      std::string_view(argv[2]).starts_with("--folder=")) {
    const std::string which = std::string(argv[1]).substr(std::string_view("--first-paint=").size());
    const fs::path folder = std::string(argv[2]).substr(std::string_view("--folder=").size());
    int childArgc = 1;
    return FirstPaintChild(childArgc, argv, which, folder);
  }
  return RunOffscreenBenchmarks(argc, argv);
}
