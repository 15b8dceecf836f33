#include "tiven/batch/batch_run.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <system_error>
#include <utility>

#include "common/batch/job_processes.h"
#include "platform/draw/recording_target.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/engine/notch_records.h"
#include "tiven/run/prepare_run.h"
#include "tiven/run/simulation_run.h"
#include "tiven/shell/life_caption.h"
#include "tiven/shell/open_job.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/startup.h"
#include "tiven/shell/summary_report.h"
#include "tiven/simulation/mcs_options.h"
#include "tiven/simulation/mcs_results_page.h"
#include "tiven/simulation/notch_evaluation.h"
#include "tiven/simulation/notch_simulation_driver.h"
#include "tiven/simulation/notch_simulation_hooks.h"
#include "tiven/state.h"

namespace tiven::batch {

namespace fs = std::filesystem;
namespace rt = platform::runtime;
namespace draw = platform::draw;
namespace cb = ::common::batch;

namespace {

constexpr char kVersion[] = "tiven-batch 1.0";
constexpr char kInsufficientRandomVariables[] =
    "Sorry, Insufficient number of random variables.";

// File > "&Open..." with the panels of a program just started. Its Material Database panel
// shows no batch yet: "&Select" then only brings up the job's batch, and the material of the
// file stays. The loading record is taken as the Loading Database panel's "&OK" takes it.
class StartedPanels final : public shell::OpenJobHooks {
 public:
  void SelectMaterialSet(State&, rt::Prompter&) override {}
  bool SelectLoadingRecord(State& state, std::int16_t record, rt::Prompter& prompter) override {
    const shell::LoadingRecordTake take = shell::TakeLoadingRecord(state, record, prompter);
    if (!take.taken && !take.refusal.empty()) {
      prompter.Ask({take.refusal, shell::kCurrentDataBatchTitle, rt::Buttons::Ok,
                    rt::Icon::Critical, 1});
    }
    return take.taken;
  }
};

}  // namespace

// The requests of the engine and of the simulation answered without a window: the records as
// the windows keep them, the captions kept, the Break of "MCS Options" taken from the signal
// flag, the samples done as a progress bar, the results page drawn on a picture of its own
// (what it works out stays in the records, and the summary prints it).
class ConsoleRun final : public engine::NotchHooks, public simulation::NotchSimulationHooks {
 public:
  ConsoleRun(State& state, cb::ConsolePrompter& prompter, BatchConsole& console, int threads)
      : state_(state), prompter_(prompter), console_(console), progress_(console),
        threads_(threads) {}

  // The pictures of the analysis window: the plot pic_master and the input panel pic_master1,
  // at the window's start size.
  draw::DrawTarget& plot() { return plot_; }
  draw::DrawTarget& panel() { return panel_; }

  // Both.
  rt::Prompter& prompter() override { return prompter_; }
  void Yield() override {
    if (console_.Interrupted() &&
        state_.problem.runKind == engine::run_kind::kProbabilistic) {
      state_.run.stopFlag = -1;  // as "&Break": the run ends after the sample in progress
    }
  }

  // The engine.
  std::int16_t ControlOutputDestination() const override {
    return state_.ui.controlOutputDestination;
  }
  void SetControlOutputDestination(std::int16_t destination) override {
    state_.ui.controlOutputDestination = destination;
  }
  engine::ControlOutputUnits displayUnits() const override {
    engine::ControlOutputUnits units;
    units.stressFactor = state_.display.stressFactor;
    return units;
  }
  rt::PrintLine& BeginScreenRow(engine::ScreenRow) override {
    row_ = rt::StringPrintLine();
    return row_;
  }
  void CloseControlOutputFile() override {
    if (!controlOutput_) return;
    try {
      controlOutput_->Close();
    } catch (const rt::RuntimeError& error) {
      prompter_.Message(error.message(), "Printing Control Output", rt::Icon::Exclamation);
      controlOutputFailed_ = true;
    }
    controlOutput_.reset();
  }
  void ShowFatigueLife(std::int16_t) override { run::TakeFatigueLife(state_); }
  void RunSimulationNotch() override {
    run::RunSimulationNotch(state_, *this, plot_, panel_, nullptr, *this, threads_, share());
  }

  // The simulation.
  void SetFitCaption(const std::string& caption) override { fitCaption_ = caption; }
  void ShowSampleCount(std::int32_t) override {
    const simulation::NotchSimulationState& sim = state_.simulation;
    progress_.Show(std::min(sim.sampleCounter + 1, sim.runSize), sim.runSize);
  }
  void ShowReferenceLife(const std::string& caption) override { caption_ = caption; }
  void RunRefused() override { refused_ = true; }
  void RunEnded() override {
    progress_.End();
    const simulation::NotchSimulationState& sim = state_.simulation;
    stoppedShort_ = sim.sampleCounter < sim.runSize;
  }
  void ShowResults() override {
    draw::RecordingTarget page(draw::TargetKind::Bitmap, 12000, 9000);
    std::string frameCaption;
    simulation::DrawMcsResultsNotch(page, page, state_, simulation::PageSurface::kHiddenPicture,
                                    frameCaption, readouts_, prompter_);
    if (readouts_.drawn) fitCaption_ = readouts_.fitCaption;
    state_.simulation.runInputsText = shell::SummaryInputsText(state_);
    shown_ = true;
  }
  std::string Subject() const override { return state_.problem.subject; }
  std::string MeanStressRemark() const override {
    return simulation::RunMeanStressRemark(state_);
  }

  // The run split over the processes of the job (processes.Split()); else it runs here alone.
  void SplitOver(cb::JobProcesses& processes) {
    processes_ = &processes;
    share_ = processes.Split();
  }
  const common::parallel::SplitRun* share() const {
    return processes_ != nullptr ? &share_ : nullptr;
  }
  // Whether every process of a split run goes on (this one when `goesOn`).
  bool EveryProcess(bool goesOn) {
    if (processes_ == nullptr) return goesOn;
    return processes_->Agreed(goesOn ? 0 : 1) == 0;
  }

  // A control output "to File ..." of the job: its head written, the rows to follow.
  void SetControlOutput(std::unique_ptr<rt::TextFileWriter> file) {
    controlOutput_ = std::move(file);
  }
  rt::PrintLine* ControlOutputLine() { return controlOutput_.get(); }
  bool ControlOutputFailed() const { return controlOutputFailed_; }

  const std::string& caption() const { return caption_; }
  const std::string& fitCaption() const { return fitCaption_; }
  const simulation::McsPageReadouts& readouts() const { return readouts_; }
  bool refused() const { return refused_; }
  bool stoppedShort() const { return stoppedShort_; }
  bool resultsShown() const { return shown_; }

 private:
  State& state_;
  cb::ConsolePrompter& prompter_;
  BatchConsole& console_;
  cb::ProgressBar progress_;
  int threads_;
  cb::JobProcesses* processes_ = nullptr;
  common::parallel::SplitRun share_;
  draw::RecordingTarget plot_{draw::TargetKind::ScreenPicture, 7800, 6600};
  draw::RecordingTarget panel_{draw::TargetKind::ScreenPicture, 3800, 6600};
  rt::StringPrintLine row_;
  std::unique_ptr<rt::TextFileWriter> controlOutput_;
  bool controlOutputFailed_ = false;
  std::string caption_;
  std::string fitCaption_ = "Fit:  No Fit";
  simulation::McsPageReadouts readouts_;
  bool refused_ = false;
  bool stoppedShort_ = false;
  bool shown_ = false;
};

void RunMonteCarlo(State& state, ConsoleRun& run, std::int32_t samples, int threads) {
  // "MCS Options" opened by Calculate, the sample size typed, "O&K": the reference sample.
  simulation::NotchSimulationState& sim = state.simulation;
  state.ui.ready = 0;
  if (state.problem.loadingKind == engine::loading_kind::kConstant) sim.fastSimulation = 0;
  // The check boxes of a program just started show the start options; the opening sets them
  // to the job's, and a box whose value that changes runs its Click.
  const simulation::NotchSimulationState shown;
  const struct {
    int index;
    std::int16_t shown, option;
  } boxes[] = {{0, shown.randomStart, sim.randomStart},
               {1, shown.neglectFatigueLimit, sim.neglectFatigueLimit},
               {3, shown.fastSimulation, sim.fastSimulation}};
  for (const auto& box : boxes) {
    if ((box.shown != 0) != (box.option != 0)) {
      simulation::TakeMcsOption(sim, box.index, box.option != 0 ? 1 : 0);
    }
  }
  sim.samplesRequested = samples;
  state.run.quickPassFactor = 1.0f;
  run::RunSimulationNotch(state, run, run.plot(), run.panel(), nullptr, run, threads, run.share());
  // Refused, or ended at its reference sample (a split run goes on only where it goes on on
  // every process: the first alone opens the results file).
  if (!run.EveryProcess(sim.sampleCounter == 1)) return;
  // "&Continue" of the analysis window: the drawn samples.
  engine::ContinueNotchRun(engine::NotchRecordsOf(state), {state.ui.ready}, run.plot(), run);
}

namespace {

// The life of a deterministic single case in the unit its caption leads with: cycles for a
// constant amplitude (or a run stopped at one cycle), else blocks.
struct LifeInUnit {
  double value;
  const char* unit;
};
LifeInUnit CaptionLife(const State& s) {
  const bool cycles = s.result.damagePerBlock == 1.0f ||
                      s.problem.loadingKind >= engine::loading_kind::kConstant;
  return cycles ? LifeInUnit{s.result.lifePerUnit[1], "[cyc]"}
                : LifeInUnit{s.result.lifePerUnit[2], "[blk]"};
}

std::string JsonLives(const State& s) {
  using cb::JsonNumber;
  std::ostringstream j;
  const bool infinite = s.result.infiniteFlag == 1;
  const LifeInUnit life = CaptionLife(s);
  const bool timed = engine::SelectedRecord(s.loading, s.loadingDatabase).blockDuration > 0;
  j << ",\"infinite\":" << (infinite ? "true" : "false")
    << ",\"life\":" << (infinite ? "null" : JsonNumber(life.value))
    << ",\"lifeUnit\":" << cb::JsonText(life.unit)
    << ",\"lifeCycles\":" << (infinite ? "null" : JsonNumber(s.result.lifePerUnit[1]))
    << ",\"lifeBlocks\":" << (infinite ? "null" : JsonNumber(s.result.lifePerUnit[2]))
    << ",\"lifeHours\":" << (infinite || !timed ? "null" : JsonNumber(s.result.lifePerUnit[3]));
  return j.str();
}

}  // namespace

std::string HelpText() {
  return "Usage: tiven-batch [OPTIONS] JOB.ins\n"
         "Runs a saved notch job as File > Open and Run > Calculate run it, without a window.\n\n" +
         cb::OptionsHelp("TIVEN_THREADS") + "\n" +
         "Files: <job>.txt (summary), <job>_control.txt (control output \"to File\"),\n"
         "zp2pl.res (Monte Carlo results).\n" +
         cb::ExitStatusHelp();
}

std::string VersionText() { return std::string(kVersion) + "\n"; }

int RunBatch(const BatchOptions& options, BatchConsole& console,
             common::parallel::ProcessGroup* group) {
  cb::JobProcesses processes(console, group);
  const bool first = processes.first();
  cb::ConsolePrompter prompter(processes.err(), options.quiet || !first, "TIVEN");
  std::error_code ec;
  const fs::path out = fs::absolute(options.out, ec);
  const fs::path jobPath = fs::absolute(options.job, ec).lexically_normal();
  if (const int status = processes.CheckedOutput(out, ".tiven-batch"); status != cb::kExitDone) {
    return status;
  }
  // Told on standard error (quiet or not, the reason of a refusal is said).
  const auto refused = [&] {
    prompter.SayLastWhenQuiet();
    return cb::kExitRefused;
  };

  // The program at start-up, its start folder the output folder.
  auto owned = std::make_unique<State>();
  State& state = *owned;
  shell::StartupEnvironment env;
  env.currentFolder = out.string();
  shell::ApplyStartupDefaults(state, env);
  shell::ReadAndApplySettings(state, shell::kSettingsFileName);

  // File > Open, then Calculate's checks; a process that cannot run the job stops them all.
  StartedPanels panels;
  const auto openAndCheck = [&] {
    if (shell::OpenJobFile(jobPath, state, prompter, panels) != shell::OpenJobStatus::kOpened) {
      return refused();
    }
    shell::SettleMasterCurveLoadRange(state);
    const run::RangeRefusal range = run::MasterCurveRangeRefusal(state);
    if (range.refused()) {
      prompter.Message("Sorry, Data Incorrect!  " + range.condition, range.title,
                       rt::Icon::Critical);
      return refused();
    }
    if (state.problem.analysisLevel == engine::analysis_level::kNominal &&
        run::GrossYieldDue(state) && prompter.Ask(run::kGrossYieldQuestion) != rt::Answer::Ok) {
      return refused();
    }
    return cb::kExitDone;
  };
  if (const int status = processes.OpenedEverywhere(openAndCheck()); status != cb::kExitDone) {
    return status;
  }

  // The command line over the job.
  simulation::NotchSimulationState& sim = state.simulation;
  if (options.seed) {
    sim.randomStart = 0;
    sim.fixedSeedOffset = static_cast<float>(*options.seed);
  }
  const std::string stem = jobPath.stem().string();
  const bool probabilistic = state.problem.runKind == engine::run_kind::kProbabilistic;
  const bool master = state.problem.caseKind == engine::case_kind::kMasterCurve;

  // Run > Calculate. A control output goes to a file only ("to File ..." of Control Output, a
  // deterministic single case); on screen or to the printer there is none without a window.
  std::int16_t& destination = state.ui.controlOutputDestination;
  const bool controlOutput =
      destination == engine::control_output::kFile && !probabilistic && !master;
  if (destination != engine::control_output::kFile) destination = engine::control_output::kNone;
  const int threads = options.threads > 0 ? options.threads : run::SimulationThreadCount();
  ConsoleRun hooks(state, prompter, processes.console(), threads);
  // Only a Monte Carlo run whose samples run on workers is split over the processes; any other
  // job runs on the first alone.
  const bool split = processes.Splits(run::SamplesRunOnWorkers(state, nullptr, hooks));
  if (!first && !split) return cb::kExitDone;
  if (split) hooks.SplitOver(processes);
  if (controlOutput) {
    const std::size_t told = prompter.asked().size();
    std::unique_ptr<rt::TextFileWriter> file =
        shell::WriteResultSummaryFile(out / (stem + "_control.txt"), state, prompter);
    if (!file || prompter.asked().size() != told) return cb::kExitUnwritable;
    try {
      shell::PrintControlOutputIntro(*file, state.display.stressLabel);
    } catch (const rt::RuntimeError& error) {
      console.err << error.message() << '\n';
      return cb::kExitUnwritable;
    }
    hooks.SetControlOutput(std::move(file));
  }
  run::PrepareRun(state);
  sim.status = 0;

  if (probabilistic) {
    RunMonteCarlo(state, hooks, options.samples.value_or(sim.samplesRequested), threads);
    // The processes of a split run end with the same status; the first goes on alone.
    const bool stopped =
        split ? processes.Agreed(processes.AnyStopped() ? cb::kExitInterrupted : cb::kExitDone) ==
                    cb::kExitInterrupted
              : console.Interrupted();
    if (!first) return stopped ? cb::kExitInterrupted : cb::kExitDone;
    if (stopped) {
      console.err << "Stopped: the finished samples are written.\n";
      return cb::kExitInterrupted;
    }
    if (hooks.refused()) {
      const bool few = !prompter.asked().empty() &&
                       prompter.asked().back().text == kInsufficientRandomVariables;
      prompter.SayLastWhenQuiet();
      return few ? cb::kExitRefused : cb::kExitUnwritable;
    }
    if (hooks.stoppedShort()) return refused();
  } else {
    // The deterministic road: the analysis, then "&Continue" (a master curve's sweep).
    run::UseNominalValues(state);
    const engine::NotchAnalysisStatus status = engine::RunNotchAnalysis(
        engine::NotchRecordsOf(state), hooks.plot(), hooks.panel(), hooks.ControlOutputLine(),
        hooks);
    hooks.CloseControlOutputFile();
    destination = engine::control_output::kNone;
    state.ui.ready = 1;
    if (hooks.ControlOutputFailed()) {
      prompter.SayLastWhenQuiet();
      return cb::kExitUnwritable;
    }
    if (status != engine::NotchAnalysisStatus::kCompleted) return refused();
    engine::ContinueNotchRun(engine::NotchRecordsOf(state), {state.ui.ready}, hooks.plot(),
                             hooks);
    if (console.Interrupted()) {
      console.err << "Stopped.\n";
      return cb::kExitInterrupted;
    }
  }

  // "Print Summary" > "to &File...", beside the results page or the life shown.
  if (!probabilistic || hooks.resultsShown()) {
    const std::size_t told = prompter.asked().size();
    shell::WriteResultSummaryFile(out / (stem + ".txt"), state, prompter, hooks.fitCaption());
    if (prompter.asked().size() != told) {
      prompter.SayLastWhenQuiet();
      return cb::kExitUnwritable;
    }
  }

  // The one line of the result.
  const std::int32_t n = sim.sampleCounter;
  const std::int32_t failures = sim.runSize + sim.oneCycleCount;
  std::string line =
      cb::Trimmed(probabilistic ? hooks.caption() : shell::FatigueLifeCaption(state));
  if (master) {
    line = "Master curve: " + std::to_string(state.result.masterCurveSteps + 1) + " lives";
  }
  if (!options.json) {
    if (probabilistic) {
      line += "  n = " + std::to_string(n) + ", failures = " + std::to_string(failures) +
              ", run-outs = " + std::to_string(std::max(0, n - failures));
    }
    console.out << line << '\n';
    return cb::kExitDone;
  }
  using cb::JsonNumber;
  using cb::JsonText;
  std::ostringstream j;
  j << "{\"job\":" << JsonText(jobPath.string()) << ",\"analysis\":"
    << (probabilistic ? "\"monte-carlo\"" : "\"deterministic\"")
    << ",\"case\":" << (master ? "\"master-curve\"" : "\"single\"")
    << ",\"result\":" << JsonText(line);
  if (master) {
    j << ",\"masterCurve\":[";
    const int points = std::clamp<int>(state.result.masterCurveSteps + 1, 0, 31);
    for (int i = 1; i <= points; ++i) {
      j << (i > 1 ? "," : "") << "{\"parameter\":" << JsonNumber(state.result.masterParams[i])
        << ",\"lifeBlocks\":" << JsonNumber(state.result.masterLives[i]) << "}";
    }
    j << "]";
  } else if (!probabilistic) {
    j << JsonLives(state);
  } else {
    const simulation::McsPageReadouts& page = hooks.readouts();
    j << ",\"referenceLifeBlocks\":" << JsonNumber(state.result.referenceLife) << ",\"n\":" << n
      << ",\"failures\":" << failures << ",\"runOuts\":" << std::max(0, n - failures)
      << ",\"evaluated\":" << (hooks.resultsShown() ? "true" : "false")
      << ",\"fit\":" << JsonText(cb::FitName(hooks.fitCaption()))
      << ",\"mean\":" << JsonNumber(sim.mean * sim.lifeUnitFactor)
      << ",\"standardDeviation\":" << JsonNumber(sim.standardDeviation * sim.lifeUnitFactor)
      << ",\"lifeUnit\":" << JsonText(cb::Trimmed(sim.lifeUnitText));
    if (page.drawn) {
      // The readout pair of the page: the probability of failure and the life at it.
      j << ",\"readouts\":[{\"pf\":" << JsonNumber(1.0 - sim.targetReliability)
        << ",\"pfText\":" << JsonText(cb::Trimmed(page.boxText[0]))
        << ",\"life\":" << JsonNumber(sim.targetLife * sim.lifeUnitFactor)
        << ",\"lifeText\":" << JsonText(cb::Trimmed(page.boxText[1])) << "}]";
    }
  }
  j << "}";
  console.out << j.str() << '\n';
  return cb::kExitDone;
}

}  // namespace tiven::batch
