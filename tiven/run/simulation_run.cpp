#include "tiven/run/simulation_run.h"

#include <atomic>
#include <memory>
#include <vector>

#include "common/parallel/thread_count.h"
#include "common/parallel/worker_prompter.h"
#include "platform/draw/recording_target.h"
#include "tiven/engine/notch_pass.h"

namespace tiven::run {

namespace {

namespace draw = platform::draw;
namespace rt = platform::runtime;

// The pen, font, colours and current point of `from` given to `to` (not the back colour,
// whose setting clears a picture).
void TakePenAndFont(const draw::DrawTarget& from, draw::DrawTarget& to) {
  to.SetFont(from.GetFont());
  to.SetFontTransparent(from.FontTransparent());
  to.SetForeColor(from.ForeColor());
  to.SetDrawWidth(from.DrawWidth());
  to.SetDrawStyle(from.GetDrawStyle());
  to.SetFillStyle(from.GetFillStyle());
  to.SetFillColor(from.FillColor());
  to.MoveTo(from.CurrentX(), from.CurrentY());
}

// A picture of a worker: of the size and scale of `like`, with its pen and font; it draws
// nothing and keeps what a pass drew on it.
draw::RecordingTarget PictureLike(const draw::DrawTarget& like) {
  draw::RecordingTarget picture(like.Kind(), like.SurfaceWidthTwips(), like.SurfaceHeightTwips(),
                                like.TwipsPerPixelX());
  if (like.GetScaleMode() == draw::ScaleMode::User) {
    picture.Scale(like.ScaleLeft(), like.ScaleTop(), like.ScaleLeft() + like.ScaleWidth(),
                  like.ScaleTop() + like.ScaleHeight());
  } else {
    picture.SetScaleMode(like.GetScaleMode());
  }
  TakePenAndFont(like, picture);
  return picture;
}

// Hooks of a pass on a worker thread: no window, no control output. A pass that asks or tells
// the user anything, or lets window events run, is noted, to be analysed again on the run's own
// thread.
class WorkerNotchHooks final : public engine::WindowlessNotchHooks {
 public:
  WorkerNotchHooks(engine::ControlOutputUnits units, bool beeps)
      : units_(units), prompter_(beeps) {}

  rt::Prompter& prompter() override { return prompter_; }
  void Yield() override { prompter_.used = true; }
  std::int16_t ControlOutputDestination() const override { return engine::control_output::kNone; }
  void SetControlOutputDestination(std::int16_t) override { prompter_.used = true; }
  engine::ControlOutputUnits displayUnits() const override { return units_; }
  rt::PrintLine& BeginScreenRow(engine::ScreenRow) override {
    prompter_.used = true;
    return line_;
  }

  // Whether the pass since the last call needed the user.
  bool TakeUsed() {
    const bool used = prompter_.used;
    prompter_.used = false;
    return used;
  }

 private:
  engine::ControlOutputUnits units_;
  common::parallel::WorkerPrompter prompter_;
  rt::StringPrintLine line_;
};

// What a worker analyses on, and whether it has made a pass: written by that worker alone, a
// sample at a time (each pass sets the pictures' pen and font), and read after the run. In cache
// lines of their own, so that a worker does not take the lines another worker writes.
struct alignas(64) WorkerPictures {
  WorkerPictures(const draw::DrawTarget& plotLike, const draw::DrawTarget& panelLike)
      : plot(PictureLike(plotLike)), panel(PictureLike(panelLike)) {}
  draw::RecordingTarget plot;
  draw::RecordingTarget panel;
  bool passed = false;
};

}  // namespace

simulation::NotchAnalysisPass EngineAnalysisPass(draw::DrawTarget& plot, draw::DrawTarget& panel,
                                                 rt::PrintLine* controlOutput,
                                                 engine::NotchHooks& engineHooks) {
  return [&plot, &panel, controlOutput, &engineHooks](State& state) {
    return engine::RunNotchAnalysis(engine::NotchRecordsOf(state), plot, panel, controlOutput,
                                    engineHooks) == engine::NotchAnalysisStatus::kCompleted;
  };
}

bool SamplesRunOnWorkers(const State& state, const rt::PrintLine* controlOutput,
                         const engine::NotchHooks& engineHooks) {
  const auto& problem = state.problem;
  return problem.runKind == engine::run_kind::kProbabilistic &&
         state.simulation.fastSimulation == 0 &&
         problem.loadingKind != engine::loading_kind::kConstant &&
         engine::StressDrivenAnalysis(problem) && controlOutput == nullptr &&
         engineHooks.ControlOutputDestination() == engine::control_output::kNone;
}

int SimulationThreadCount() { return common::parallel::ThreadCountFromEnvironment("TIVEN_THREADS"); }

void RunSimulationNotch(State& state, simulation::NotchSimulationHooks& hooks,
                        draw::DrawTarget& plot, draw::DrawTarget& panel,
                        rt::PrintLine* controlOutput, engine::NotchHooks& engineHooks,
                        int threads, const common::parallel::SplitRun* split) {
  if (threads <= 0) threads = SimulationThreadCount();
  const bool splits = split != nullptr && split->share.Split();
  const bool parallel =
      (threads > 1 || splits) && state.simulation.sampleCounter == 1 &&
      SamplesRunOnWorkers(state, controlOutput, engineHooks);
  if (!parallel) {
    simulation::RunSimulationNotch(state, hooks,
                                   EngineAnalysisPass(plot, panel, controlOutput, engineHooks),
                                   {}, 1, split);
    return;
  }
  // Made here, on the run's own thread, from the windows' pictures as they stand.
  const engine::ControlOutputUnits units = engineHooks.displayUnits();
  const bool beeps = engineHooks.prompter().BeepsOn();
  std::vector<std::unique_ptr<WorkerPictures>> workers;
  for (int i = 0; i < threads; ++i) {
    workers.push_back(std::make_unique<WorkerPictures>(plot, panel));
  }
  std::atomic<int> handedOut{0};
  const simulation::NotchWorkerPasses workerPasses = [&]() -> simulation::NotchWorkerPass {
    WorkerPictures& mine = *workers[static_cast<std::size_t>(handedOut.fetch_add(1))];
    auto myHooks = std::make_shared<WorkerNotchHooks>(units, beeps);
    return [&mine, myHooks](State& local) {
      // A pass that drew is analysed again on the run's own thread: the pictures hold nothing
      // the next pass needs.
      mine.plot.clear();
      mine.panel.clear();
      const bool completed =
          engine::RunNotchAnalysis(engine::NotchRecordsOf(local), mine.plot, mine.panel, nullptr,
                                   *myHooks) == engine::NotchAnalysisStatus::kCompleted;
      mine.passed = true;
      const bool used = myHooks->TakeUsed();
      return completed && !used && mine.plot.ops().empty() && mine.panel.ops().empty();
    };
  };
  simulation::RunSimulationNotch(state, hooks,
                                 EngineAnalysisPass(plot, panel, controlOutput, engineHooks),
                                 workerPasses, threads, split);
  // Every pass of a later sample sets the analysis plot's pen and font as the passes of the
  // workers did on their own pictures: the plot is left as on one thread.
  for (const auto& worker : workers) {
    if (worker->passed) {
      TakePenAndFont(worker->plot, plot);
      break;
    }
  }
}

}  // namespace tiven::run
