#include "tiven/batch/batch_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "common/csv/csv_table.h"
#include "common/layout/show_window_design.h"
#include "common/version/version.h"
#include "common/batch/staged_outputs.h"
#include "common/batch/batch_job.h"
#include "common/batch/job_processes.h"
#include "platform/draw/recording_target.h"
#include "platform/paint/picture_file.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/sample_size.h"
#include "platform/runtime/text_file.h"
#include "tiven/diagrams/master_curve.h"
#include "tiven/diagrams/print_screen.h"
#include "tiven/diagrams/window_controls.h"
#include "tiven/inputs/job_fields.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/layout/main_window_layout.h"
#include "tiven/exports/result_tables.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/engine/notch_records.h"
#include "tiven/run/continue_run.h"
#include "tiven/run/menu_states.h"
#include "tiven/run/prepare_run.h"
#include "tiven/run/simulation_run.h"
#include "tiven/shell/imported_history.h"
#include "tiven/shell/life_caption.h"
#include "tiven/shell/open_job.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/startup.h"
#include "tiven/shell/summary_report.h"
#include "tiven/simulation/mcs_options.h"
#include "tiven/simulation/mcs_results_page.h"
#include "tiven/simulation/notch_evaluation.h"
#include "tiven/simulation/notch_results_file.h"
#include "tiven/simulation/notch_simulation_driver.h"
#include "tiven/simulation/notch_simulation_hooks.h"
#include "tiven/state.h"

namespace tiven::batch {

namespace fs = std::filesystem;
namespace rt = platform::runtime;
namespace draw = platform::draw;
namespace cb = ::common::batch;
using Context = cb::BatchContext;

namespace {

constexpr char kVersion[] = "tiven-batch " FS_PROJECT_VERSION;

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

// The hidden analysis plot and panel of a run: sized and measured as a recording target, but
// what the run draws on them is not kept. Nothing reads it back (--plots draws its diagrams
// anew from the records), and a history of a million points draws millions of lines, which
// kept took some 2 GB and most of the run's time.
class UnkeptPicture final : public draw::RecordingTarget {
 public:
  using RecordingTarget::RecordingTarget;

 protected:
  void RenderLine(const draw::LineOp&) override {}
  void RenderCircle(const draw::CircleOp&) override {}
  void RenderPoint(const draw::PointOp&) override {}
  void RenderText(const draw::TextOp&) override {}
};

}  // namespace

// The requests of the engine and of the simulation answered without a window: the records as
// the windows keep them, the captions kept, the Break of "MCS Options" taken from the signal
// flag, the samples done as a progress bar, the results page drawn on a picture of its own
// (what it works out stays in the records, and the summary prints it).
class ConsoleRun final : public engine::WindowlessNotchHooks,
                         public simulation::WindowlessNotchSimulationHooks {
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
  // The control output file committed; a write that fails is told, as the window's printing
  // of the rows tells it, and is the run's failure.
  void CloseControlOutputFile() override {
    if (!controlOutput_) return;
    try {
      controlOutput_->Close();
    } catch (const rt::RuntimeError& error) {
      prompter_.Message(error.message(), "Printing Control Output", rt::Icon::Exclamation);
      state_.run.failure.Set(engine::RunFailure::Kind::kUnwritable, error.message(),
                             controlOutput_->path().string());
    }
    controlOutput_.reset();
  }
  // The simulation's second phase, which the run driver starts at "&Continue".
  void RunSecondPhase() {
    run::RunSimulationNotch(state_, *this, plot_, panel_, nullptr, *this, threads_, share());
  }

  // The simulation.
  void SetFitCaption(const std::string& caption) override { fitCaption_ = caption; }
  void ShowSampleCount(std::int32_t) override {
    const simulation::NotchSimulationState& sim = state_.simulation;
    progress_.Show(std::min(sim.sampleCounter + 1, sim.runSize), sim.runSize);
  }
  void ShowReferenceLife(const std::string& caption) override { caption_ = caption; }
  void RunEnded() override {
    progress_.End();
    const simulation::NotchSimulationState& sim = state_.simulation;
    stoppedShort_ = cb::SamplesShort(sim.sampleCounter, sim.runSize).has_value();
  }
  void ShowResults() override {
    // The fit the job was saved with, chosen on the page as its fit pop-up chooses it (the run
    // started without a fit).
    if (savedFit_ == simulation::fit::kLogNormal || savedFit_ == simulation::fit::kWeibull) {
      simulation::ChooseResultFitNotch(state_, prompter_, std::exchange(savedFit_, 0));
    }
    draw::RecordingTarget page(draw::TargetKind::Bitmap, 12000, 9000);
    std::string frameCaption;
    simulation::DrawMcsResultsNotch(page, page, state_, simulation::PageSurface::kHiddenPicture,
                                    frameCaption, readouts_, prompter_);
    if (readouts_.drawn) fitCaption_ = readouts_.fitCaption;
    state_.simulation.runInputsText = shell::SummaryInputsText(state_);
    shown_ = true;
  }
  // A run that fails leaves the last run's results file whole: the command reports no file of
  // a run it reports as failed.
  bool KeepsFailedRunFile() const override { return false; }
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

  const std::string& caption() const { return caption_; }
  const std::string& fitCaption() const { return fitCaption_; }
  const simulation::McsPageReadouts& readouts() const { return readouts_; }
  // The fit of the job as it was saved, for the page of its run.
  void KeepSavedFit(std::int16_t fit) { savedFit_ = fit; }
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
  UnkeptPicture plot_{draw::TargetKind::ScreenPicture, 7800, 6600};
  UnkeptPicture panel_{draw::TargetKind::ScreenPicture, 3800, 6600};
  rt::StringPrintLine row_;
  std::unique_ptr<rt::TextFileWriter> controlOutput_;
  std::string caption_;
  std::string fitCaption_ = "Fit:  No Fit";
  simulation::McsPageReadouts readouts_;
  std::int16_t savedFit_ = 0;
  bool stoppedShort_ = false;
  bool shown_ = false;
};

void RunMonteCarlo(State& state, ConsoleRun& run, std::int32_t samples, int threads) {
  // "MCS Options" opened by Calculate in a program just started, the sample size typed, "O&K":
  // the reference sample.
  simulation::NotchSimulationState& sim = state.simulation;
  simulation::McsOptionBoxes boxes = simulation::BoxesShowing();
  run::OpenMcsOptions(state, boxes);
  sim.samplesRequested = samples;
  run::StartMcsRun(state);
  run::RunSimulationNotch(state, run, run.plot(), run.panel(), nullptr, run, threads, run.share());
  // Refused, or ended at its reference sample (a split run goes on only where it goes on on
  // every process: the first alone opens the results file).
  if (!run.EveryProcess(sim.sampleCounter == 1)) return;
  // "&Continue" of the analysis window: the drawn samples.
  run::NoRunEvents windowless;
  run::ContinueRun(state, run.plot(), run, windowless, {[&] { run.RunSecondPhase(); }});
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

// A life as the single-precision value the program keeps it in: its cycles and hours, worked
// out in double from the life in blocks, have no more digits than it.
std::optional<double> Life(double life) {
  if (!(std::fabs(life) < 1e30)) return std::nullopt;
  return ::common::results::Single(static_cast<float>(life));
}

// The life of a deterministic single case in cycles, blocks and hours (hours only for a loading
// whose block has a duration), and in the unit its caption leads with.
void FillLives(const State& s, ::common::results::RunResult& out) {
  const bool infinite = s.result.infiniteFlag == 1;
  const LifeInUnit life = CaptionLife(s);
  const bool timed = engine::SelectedRecord(s.loading, s.loadingDatabase).blockDuration > 0;
  out.infinite = infinite;
  out.life.unit = life.unit;
  if (infinite) return;
  out.life.value = Life(life.value);
  out.lifeCycles = Life(s.result.lifePerUnit[1]);
  out.lifeBlocks = Life(s.result.lifePerUnit[2]);
  if (timed) out.lifeHours = Life(s.result.lifePerUnit[3]);
}

using exports::MasterParameter;
using exports::MasterParameterOf;

::common::results::MasterCurve MasterCurveOf(const State& s) {
  const MasterParameter parameter = MasterParameterOf(s);
  ::common::results::MasterCurve curve;
  curve.parameter = parameter.name;
  curve.parameterUnit = parameter.unit;
  const int points = std::clamp<int>(s.result.masterCurveSteps + 1, 0, 31);
  for (int i = 1; i <= points; ++i) {
    curve.points.push_back(
        {::common::results::Single(s.result.masterParams[i] * parameter.factor).value_or(1e30),
         ::common::results::Single(s.result.masterLives[i]).value_or(1e30)});
  }
  return curve;
}

// The lives of the results file in its order (its header, then one life in blocks per sample;
// the reference life To after them is not a sample).
std::vector<double> SampleLives(const fs::path& file) {
  std::vector<double> lives;
  rt::TextFileReader reader(file);
  const simulation::NotchResultsHeader header = simulation::ReadNotchResultsHeader(reader);
  for (std::int32_t i = 0; i < header.sampleCount; ++i) {
    lives.push_back(::common::results::Double(reader.InputNumber()).value_or(1e30));
  }
  return lives;
}

// A Monte Carlo run: its reference life To, the counts, and of an evaluated run (its page
// drawn) the mean and standard deviation of the lives and the page's readout, each life in the
// page's unit; the sample lives in blocks when `samples`.
void FillMonteCarlo(const State& s, const ConsoleRun& run, bool samples,
                    ::common::results::RunResult& out) {
  namespace res = ::common::results;
  const simulation::NotchSimulationState& sim = s.simulation;
  const simulation::McsPageReadouts& page = run.readouts();
  const float to = s.result.referenceLife;
  const bool timed = engine::SelectedRecord(s.loading, s.loadingDatabase).blockDuration > 0;
  out.infinite = to >= 1e30f;
  out.lifeBlocks = res::Single(to);
  if (out.lifeBlocks) {
    out.lifeCycles = Life(static_cast<double>(to) * s.result.cyclesPerBlock);
    if (timed) {
      out.lifeHours =
          Life(static_cast<double>(to) *
               engine::SelectedRecord(s.loading, s.loadingDatabase).blockDuration / 60.0);
    }
  }
  // In the unit the caption of the reference life leads with, as a single case's.
  const bool cycles = CaptionLife(s).unit == std::string("[cyc]");
  out.life = {cycles ? out.lifeCycles : out.lifeBlocks, cycles ? "[cyc]" : "[blk]"};
  res::MonteCarloResult m;
  m.n = sim.sampleCounter;
  m.failures = sim.runSize + sim.oneCycleCount;
  m.runOuts = std::max(0, m.n - m.failures);
  m.evaluated = run.resultsShown();
  m.fit = cb::FitName(run.fitCaption());
  if (sim.fitType == simulation::fit::kLogNormal || sim.fitType == simulation::fit::kWeibull) {
    m.fitParameters = res::FitParameters{res::Single(sim.fitA).value_or(std::nan("")),
                                         res::Single(sim.fitB).value_or(std::nan("")),
                                         {res::Single(sim.cutOffLife), "[blk]"}};
  }
  m.reference = {res::Single(to), "[blk]"};
  m.sampleUnit = "[blk]";
  if (page.drawn) {
    const std::string unit = cb::Trimmed(sim.lifeUnitText);
    m.mean = {res::Double(sim.mean * sim.lifeUnitFactor), unit};
    m.standardDeviation = {res::Double(sim.standardDeviation * sim.lifeUnitFactor), unit};
    // The readout pair of the page: the probability of failure and the life at it.
    res::Readout readout;
    readout.pf = 1.0 - sim.targetReliability;
    readout.pfText = cb::Trimmed(page.boxText[0]);
    readout.value = {Life(sim.targetLife * sim.lifeUnitFactor), unit};
    readout.valueText = cb::Trimmed(page.boxText[1]);
    m.readouts.push_back(readout);
  }
  if (samples) m.samples = SampleLives(sim.resultsPath);
  out.monteCarlo = std::move(m);
}

// The exit status of a run that failed.
int ExitStatusOf(const engine::RunFailure& failure) {
  switch (failure.kind) {
    case engine::RunFailure::Kind::kRefused:
      return cb::kExitRefused;
    case engine::RunFailure::Kind::kUnwritable:
      return cb::kExitUnwritable;
    case engine::RunFailure::Kind::kFailed:
      return cb::kExitFailed;
    case engine::RunFailure::Kind::kNone:
      break;
  }
  return cb::kExitDone;
}

std::string CantWrite(const std::string& file, const std::string& why) {
  return "Can't write " + file + ": " + cb::Trimmed(why);
}

// What the failure says on the command line: a write names its file (`output` when the one who
// gave up knew none: the one file being written then), a results file that cannot be read back
// names that file, anything else the job.
std::string FailureText(const engine::RunFailure& failure, const fs::path& job,
                        const fs::path& output) {
  const std::string told = cb::Trimmed(failure.message);
  const std::string file = !failure.file.empty() ? failure.file : output.string();
  if (failure.kind == engine::RunFailure::Kind::kUnwritable && !file.empty()) {
    return CantWrite(file, told);
  }
  if (!failure.file.empty()) return failure.file + ": " + told;
  return job.string() + ": " + told;
}

// The message the program gave last ("Title: text"), or empty.
std::string LastMessage(const cb::ConsolePrompter& prompter) {
  return prompter.asked().empty() ? std::string()
                                  : cb::Trimmed(prompter.Plain(prompter.asked().back()));
}
// Its text alone.
std::string LastText(const cb::ConsolePrompter& prompter) {
  return prompter.asked().empty() ? std::string() : prompter.asked().back().text;
}

// A file of the output folder as it stood before the run, to tell whether the run replaced it:
// every file is written to a temporary file that is renamed onto its name, so a replaced file
// is another file (another inode) than the one before.
class FileBefore {
 public:
  explicit FileBefore(fs::path path) : path_(std::move(path)), before_(Identity(path_)) {}
  const fs::path& path() const { return path_; }
  bool Replaced() const {
    const std::optional<std::pair<dev_t, ino_t>> now = Identity(path_);
    return now.has_value() && now != before_;
  }

 private:
  static std::optional<std::pair<dev_t, ino_t>> Identity(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return std::make_pair(st.st_dev, st.st_ino);
  }
  fs::path path_;
  std::optional<std::pair<dev_t, ino_t>> before_;
};

constexpr char kNotOpenedEverywhere[] = "The job could not be opened on every process.";

// The --set settings over the opened job, in their order: kExitDone, or the status of the first
// one not taken with `message` saying why (a name the job has no field of is a wrong command
// line, a value the field's box refuses a refused job).
int ApplySettings(State& state, const BatchOptions& options, std::string& message) {
  for (const rt::Assignment& a : options.sets) {
    const databases::JobFieldOutcome o = databases::SetJobField(state, a.name, a.value);
    if (o.setting == databases::JobFieldSetting::kUnknown) {
      message = "--set: " + o.message;
      return cb::kExitUsage;
    }
    if (o.setting == databases::JobFieldSetting::kRefused) {
      message = "--set " + o.message;
      return cb::kExitRefused;
    }
  }
  return cb::kExitDone;
}

// --list-fields: a line a field, its name, value, unit and meaning.
std::string ListOfFields(const State& state) {
  std::ostringstream list;
  for (const databases::JobField& f : databases::JobFields(state)) {
    const double v = databases::JobFieldValue(state, f.name).value_or(std::nan(""));
    std::string name = f.name;
    // The values a box holds as singles, as they are.
    std::string value = std::isnan(v)  ? std::string("(Random Start)")
                        : f.whole      ? rt::NumberText(v)
                                       : rt::NumberText(static_cast<float>(v));
    std::string unit = f.unit;
    name.resize(std::max<std::size_t>(name.size(), 8), ' ');
    value.resize(std::max<std::size_t>(value.size(), 15), ' ');
    unit.resize(std::max<std::size_t>(unit.size(), 14), ' ');
    list << name << ' ' << value << ' ' << unit << ' ' << f.meaning;
    // A field the run does not use, and why: a setting of it is refused.
    if (!f.unused.empty()) list << " - not used: " << f.unused;
    list << '\n';
  }
  return list.str();
}

}  // namespace

std::string JsonFloat(float v) {
  if (!std::isfinite(v) || v >= 1e30f) return "null";
  char text[32];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, v);
  return std::string(text, end.ptr);
}

std::string HelpText() {
  return "Usage: tiven-batch [OPTIONS] JOB.ins\n"
         "Runs a saved notch job as File > Open and Run > Calculate run it, without a window.\n\n" +
         cb::OptionsHelp("TIVEN_THREADS") +
         "Fields of --set, as the job has them: Kt (nominal level), Sr [MPa], Srmax [MPa]\n"
         "(a master curve over Sr), dS mean|Smin (not a history; a strain in microstrain),\n"
         "k (a history), Sf' b ef' c K' n' E, samples seed (Monte Carlo).\n\n" +
         "Files: <job>.txt (summary), <job>_control.txt (control output \"to File\"),\n"
         "zp2pl.res (Monte Carlo results).\n" +
         cb::ExitStatusHelp();
}

std::string VersionText() { return std::string(kVersion) + "\n"; }

namespace {

// The diagram --plots saves after a run of this job, named in the pictures' names: the results
// page of a simulation (when it holds lives), the master curve, or the analysis window.
std::string DiagramName(const State& state) {
  if (state.problem.runKind == engine::run_kind::kProbabilistic) return "monte-carlo";
  if (state.problem.caseKind == engine::case_kind::kMasterCurve) return "master-curve";
  return "analysis";
}

}  // namespace

RunDiagram DiagramOfRun(const State& state, rt::Prompter& prompter) {
  RunDiagram diagram;
  const double width = common::layout::kShowWindowWidth;
  const double height = common::layout::kShowWindowHeight;
  diagram.name = DiagramName(state);
  if (state.problem.runKind == engine::run_kind::kProbabilistic) {
    if (state.simulation.lives.size() <= 1) return diagram;
    diagram.draw = [&prompter](draw::DrawTarget& t, State& page) {
      std::string frameCaption;
      simulation::McsPageReadouts readouts;
      simulation::DrawMcsResultsNotch(t, t, page, simulation::PageSurface::kHiddenPicture,
                                      frameCaption, readouts, prompter);
    };
  } else if (state.problem.caseKind == engine::case_kind::kMasterCurve) {
    diagram.draw = [width, height](draw::DrawTarget& t, State& page) {
      diagrams::ControlStore controls(width, height);
      diagrams::DrawMasterCurve(t, t, page, controls);
    };
  } else {
    diagram.draw = [width, height](draw::DrawTarget& t, State& page) {
      // The frames captioned as the window's design captions them, and their value rows, data
      // box and result line as the window shows them after the run; after a run the
      // bottom-left quarter shows the damage chart.
      diagrams::ControlStore controls(width, height);
      for (const layout::FrameInfo& frame : layout::MainWindowFrames()) {
        controls.SetCaption(frame.name, frame.caption);
      }
      diagrams::LayOutScreenTexts(page, controls, shell::FatigueLifeCaption(page));
      if (page.result.largestCycleDamage > 0) {
        controls.SetVisible("frm_Cyc", false);
        if (page.ui.damageDisplay < 0) page.ui.damageDisplay = 0;
      }
      diagrams::DrawQuarterWindows(t, page, controls);
    };
  }
  return diagram;
}

namespace {

constexpr const char* kPictureTypes[] = {".png", ".svg", ".pdf"};

// The tables and pictures of --csv and --plots that a run of this job can leave, each of which
// may stand in its way.
std::vector<fs::path> TableAndPictureFiles(const State& state, const BatchOptions& options,
                                           const std::string& stem) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (options.csvFolder) {
    for (const std::string& name : exports::ResultTableNames(state, stem)) {
      files.push_back(fs::absolute(*options.csvFolder, ec) / name);
    }
  }
  if (options.plotsFolder) {
    for (const char* type : kPictureTypes) {
      files.push_back(fs::absolute(*options.plotsFolder, ec) /
                      (stem + "_" + DiagramName(state) + type));
    }
  }
  return files;
}

// --csv: the result tables of the run (tiven/exports). --plots: the diagrams of the page the
// windows show after the run, drawn by the windows' drawing code as Print Screen > "to File..."
// draws them on the hidden picture, on a picture of the window's size, saved as PNG, SVG and
// PDF named after the diagram: the Monte Carlo results page, the master curve, or the quarter
// windows of the main window with the damage chart of a single case. Each is drawn on a copy
// of the records. Each file is written to its staged name in `staged`. Why a file could not be
// written, naming it; nullopt when all were.
std::optional<std::string> WriteTablesAndPlots(const State& state, rt::Prompter& prompter,
                                               const BatchOptions& options,
                                               const std::string& stem,
                                               cb::StagedOutputs& staged) {
  std::error_code ec;
  if (options.csvFolder) {
    const fs::path folder = fs::absolute(*options.csvFolder, ec);
    for (const exports::NamedTable& t : exports::ResultTables(state, stem)) {
      try {
        common::csv::WriteCsvFile(staged.Stage(folder / t.name), t.table);
      } catch (const rt::RuntimeError& e) {
        return CantWrite((folder / t.name).string(), e.message());
      }
    }
  }
  if (!options.plotsFolder) return std::nullopt;
  const fs::path folder = fs::absolute(*options.plotsFolder, ec);
  const RunDiagram diagram = DiagramOfRun(state, prompter);
  if (!diagram.draw) return std::nullopt;
  const double width = common::layout::kShowWindowWidth;
  const double height = common::layout::kShowWindowHeight;
  for (const char* ext : kPictureTypes) {
    const fs::path file = folder / (stem + "_" + diagram.name + ext);
    std::string error;
    const bool saved = platform::ui::SavePicture(
        staged.Stage(file).string(), static_cast<int>(width / 15), static_cast<int>(height / 15),
        [&](draw::DrawTarget& t) {
          State page = state;
          diagram.draw(t, page);
        },
        &error);
    if (!saved) return staged.Named(error);
  }
  return std::nullopt;
}

}  // namespace

void StartProgram(State& state, const fs::path& out) {
  shell::StartupEnvironment env;
  env.currentFolder = out.string();
  shell::ApplyStartupDefaults(state, env);
  shell::ReadAndApplySettings(state, shell::kSettingsFileName);
}

namespace {

// --history: the signal file read and reduced, and made the history of the job's loading.
// Empty when taken, else why not (the job left as it was opened). A job whose loading is not a
// history is refused rather than turned into one (shell/imported_history.h).
std::string ImportHistory(State& state, const BatchOptions& options) {
  const fs::path& file = *options.history;
  common::loadingdb::HistoryImportOutcome read = common::loadingdb::ImportHistoryFile(
      file, {options.historyScale, options.historyGate, options.historyColumn});
  if (!read.ok()) return "--history " + file.string() + ": " + read.error;
  // The signal is handed over, not copied: a long one is held once.
  return shell::UseImportedHistory(state, std::move(read.history), file.filename().string());
}

// File > Open of `job` in the started `state`: kExitDone, or kExitRefused and `refusal` the
// job's name and the message that refused it.
int OpenJobFile(const fs::path& job, State& state, cb::ConsolePrompter& prompter,
                std::string& refusal) {
  StartedPanels panels;
  if (shell::OpenJobFile(job, state, prompter, panels) != shell::OpenJobStatus::kOpened) {
    refusal = job.string() + ": " + LastMessage(prompter);
    return cb::kExitRefused;
  }
  return cb::kExitDone;
}

// Calculate's checks of the opened job: the range of a master curve, gross yielding (whose
// question takes its default button). kExitDone, or kExitRefused and `refusal` as above.
int CheckCalculate(const fs::path& job, State& state, cb::ConsolePrompter& prompter,
                   std::string& refusal) {
  const auto refused = [&] {
    refusal = job.string() + ": " + LastMessage(prompter);
    return cb::kExitRefused;
  };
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
}

}  // namespace

int OpenJob(const fs::path& job, State& state, cb::ConsolePrompter& prompter,
            std::string& refusal, const std::function<std::string(State&)>& adjust,
            bool checks) {
  if (const int status = OpenJobFile(job, state, prompter, refusal); status != cb::kExitDone) {
    return status;
  }
  if (adjust) {
    if (const std::string answer = adjust(state); !answer.empty()) {
      prompter.Message(answer, "TIVEN", rt::Icon::Critical);
      refusal = job.string() + ": " + LastMessage(prompter);
      return cb::kExitRefused;
    }
  }
  return checks ? CheckCalculate(job, state, prompter, refusal) : cb::kExitDone;
}

namespace {

// A notch job run as the windows run it, step by step (common::batch::RunBatchJob).
class TivenJob final : public cb::BatchJob {
 public:
  explicit TivenJob(const RunExtras& extras) : extras_(extras) {}
  std::string Title() const override { return "TIVEN"; }
  std::string Probe() const override { return ".tiven-batch"; }
  // The folders of the output paths that this run makes are noted before the check makes them.
  void BeforeOutputCheck(Context& c) override { made_.emplace(cb::OutputFolders(c)); }

  // The program at start-up, its start folder the output folder; File > Open, then Calculate's
  // checks. A refusal is told with the job's name before the message that refused it.
  int Open(Context& c) override {
    StartProgram(state_, c.out);
    // The files of the job in the output folder as the last run left them.
    stem_ = c.job.stem().string();
    summaryPath_ = c.out / (stem_ + ".txt");
    results_.emplace(simulation::RunResultsPath(state_.simulation.startFolder));
    control_.emplace(c.out / (stem_ + "_control.txt"));
    // File > Open (with what a front end adjusts), the command line's settings over the job
    // (the same on every process), then Calculate's checks.
    if (const int status = OpenJob(c.job, state_, c.prompter, refusal_, extras_.adjust, false);
        status != cb::kExitDone) {
      return status;
    }
    // A measured signal in place of the job's history before the settings (k scales it).
    if (c.options.history) {
      if (std::string why = ImportHistory(state_, c.options); !why.empty()) {
        refusal_ = c.job.string() + ": " + why;
        return cb::kExitRefused;
      }
    }
    std::string why;
    if (const int status = ApplySettings(state_, c.options, why); status != cb::kExitDone) {
      refusal_ = status == cb::kExitRefused ? c.job.string() + ": " + why : why;
      return status;
    }
    return CheckCalculate(c.job, state_, c.prompter, refusal_);
  }
  std::string FieldList() const override { return ListOfFields(state_); }
  int Refused(Context& c, int agreed, int own) override {
    if (own != cb::kExitDone) return Fail(c, agreed, refusal_);
    // Another process could not open it: OpenedEverywhere has said so on standard error.
    if (c.options.json && c.first) {
      c.console.out << cb::JsonFailure(agreed, kNotOpenedEverywhere) << '\n';
    }
    return agreed;
  }

  // The command line over the job; a control output goes to a file only ("to File ..." of
  // Control Output, a deterministic single case); on screen or to the printer there is none
  // without a window. Only a Monte Carlo run whose samples run on workers is split.
  bool TakeCommandLine(Context& c) override {
    simulation::NotchSimulationState& sim = state_.simulation;
    if (c.options.seed) {
      sim.randomStart = 0;
      sim.fixedSeedOffset = static_cast<float>(*c.options.seed);
    }
    probabilistic_ = state_.problem.runKind == engine::run_kind::kProbabilistic;
    master_ = state_.problem.caseKind == engine::case_kind::kMasterCurve;
    std::int16_t& destination = state_.ui.controlOutputDestination;
    controlOutput_ = destination == engine::control_output::kFile && !probabilistic_ && !master_;
    if (destination != engine::control_output::kFile) destination = engine::control_output::kNone;
    threads_ = c.options.threads > 0 ? c.options.threads : run::SimulationThreadCount();
    hooks_.emplace(state_, c.prompter, c.processes.console(), threads_);
    hooks_->KeepSavedFit(sim.fitType);
    return run::SamplesRunOnWorkers(state_, nullptr, *hooks_);
  }

  cb::RunEnd Run(Context& c, bool split) override;
  // A process after the first: its own failure, else the agreed stop.
  int EndElsewhere(Context&, int agreed) override {
    const engine::RunFailure& failure = state_.run.failure;
    return failure.failed() ? ExitStatusOf(failure) : agreed;
  }
  int Finish(Context& c, int agreed) override;
  int WriteSummary(Context& c) override;
  std::string ResultLine(Context& c) override;
  ::common::results::RunResult Result(Context& c, bool samples) override;

 private:
  // A run that ends without its result: the message on standard error (quiet or not) and, with
  // --json, as the line of the result. When this run has replaced the results file or the
  // control output of the last run, the last run's summary is removed (not rewritten: the
  // windows offer no summary of a stopped or failed run), so that the folder never holds the
  // summary of another run beside this run's files.
  // The run's files are staged until all are whole: a failure places none of them, every old
  // file stays as it was; a stopped run (`placeRun`) places the files it wrote as Break leaves
  // them, the results file or the control output, alone.
  int Fail(Context& c, int status, const std::string& message, bool placeRun = false) {
    std::string said = message;
    if (staged_) {
      said = staged_->Named(message);
      if (placeRun) {
        if (const std::optional<std::string> why =
                staged_->Commit(std::vector<fs::path>{results_->path(), control_->path()})) {
          said += "; " + *why;
        }
      }
      staged_->Discard();
    }
    std::error_code ec;
    if (c.first && (results_->Replaced() || control_->Replaced())) fs::remove(summaryPath_, ec);
    return cb::Failed(c.processes.console(), c.options.json, status, said);
  }
  cb::RunEnd Over(Context& c, int status, const std::string& message) {
    return {Fail(c, status, message), true};
  }
  // The deterministic road: the analysis, then "&Continue" (a master curve's sweep).
  cb::RunEnd RunDeterministic(Context& c);

  std::optional<cb::MadeFolders> made_;
  // The files the run writes, in a staging folder beside their names until all are whole (the
  // results file: the run's start folder is its staging folder). After made_: removed first.
  std::optional<cb::StagedOutputs> staged_;
  std::string startFolder_;
  fs::path stagedResults_;
  State state_;
  const RunExtras& extras_;
  std::string stem_;
  fs::path summaryPath_;
  std::optional<FileBefore> results_, control_;
  std::string refusal_;
  bool probabilistic_ = false;
  bool master_ = false;
  bool controlOutput_ = false;
  int threads_ = 0;
  std::optional<ConsoleRun> hooks_;
};

cb::RunEnd TivenJob::Run(Context& c, bool split) {
  ConsoleRun& hooks = *hooks_;
  if (split) hooks.SplitOver(c.processes);
  // Every file the run can write, checked before it starts (on the first process, agreed): a
  // folder or a read-only file of its name refuses the run with nothing changed.
  std::string inTheWay;
  if (c.first) {
    std::vector<fs::path> files{summaryPath_};
    if (probabilistic_) files.push_back(results_->path());
    if (controlOutput_) files.push_back(control_->path());
    for (const fs::path& f : TableAndPictureFiles(state_, c.options, stem_)) files.push_back(f);
    for (const fs::path& file : files) {
      if (const std::optional<std::string> why = cb::UnwritableFile(file)) {
        inTheWay = *why;
        break;
      }
    }
  }
  int before = inTheWay.empty() ? cb::kExitDone : cb::kExitUnwritable;
  // The memory the run holds at its end (its lives, on the first process of a split run also
  // the values of every sample as gathered), against what the machine has available.
  if (c.first && probabilistic_ && before == cb::kExitDone) {
    const std::int32_t samples = c.options.samples.value_or(state_.simulation.samplesRequested);
    const std::uint64_t needed = rt::SampleRunBytes(
        samples, {split ? simulation::kSplitSampleWords : 0, c.options.csvFolder.has_value()});
    const std::uint64_t available = rt::AvailableMemoryBytes();
    if (available > 0 && needed > available) {
      before = cb::kExitRefused;
      inTheWay = c.job.string() + ": " + rt::SampleRunTooLargeText(samples, needed, available);
    }
  }
  // A history too long for the memory of the machine is refused before the run, with its size
  // and the memory its analysis needs, rather than ending the run when the memory runs out.
  if (c.first && before == cb::kExitDone &&
      state_.problem.loadingKind == engine::loading_kind::kHistory) {
    const std::int64_t points =
        engine::SelectedRecord(state_.loading, state_.loadingDatabase).historyPoints;
    const int workers = probabilistic_ ? std::max(threads_, 1) : 1;
    const std::uint64_t needed = engine::HistoryAnalysisBytes(points, workers);
    const std::uint64_t available = rt::AvailableMemoryBytes();
    if (available > 0 && needed > available) {
      before = cb::kExitRefused;
      inTheWay = c.job.string() + ": " +
                 rt::HistoryTooLongText(points, needed, available, workers) +
                 (workers > 1 ? " Choose fewer threads (--threads)." : "");
    }
  }
  if (const int agreed = split ? c.processes.Agreed(before) : before; agreed != cb::kExitDone) {
    return {c.first ? cb::Failed(c.processes.console(), c.options.json, agreed, inTheWay) : agreed,
            true};
  }
  if (c.first) {
    staged_.emplace(Probe());
    startFolder_ = state_.simulation.startFolder;
    stagedResults_ = staged_->Stage(results_->path());
    state_.simulation.startFolder = stagedResults_.parent_path().string() + "/";
  }
  if (controlOutput_) {
    const fs::path& path = control_->path();
    const std::size_t told = c.prompter.asked().size();
    std::unique_ptr<rt::TextFileWriter> file =
        shell::WriteResultSummaryFile(staged_->Stage(path), state_, c.prompter);
    if (!file || c.prompter.asked().size() != told) {
      return Over(c, cb::kExitUnwritable,
                  CantWrite(path.string(), c.prompter.asked().size() != told ? LastText(c.prompter)
                                                                             : "not made"));
    }
    try {
      shell::PrintControlOutputIntro(*file, state_.display.stressLabel);
    } catch (const rt::RuntimeError& error) {
      return Over(c, cb::kExitUnwritable, CantWrite(path.string(), error.message()));
    }
    hooks.SetControlOutput(std::move(file));
  }
  // Run > Calculate.
  run::PrepareRun(state_);
  state_.simulation.status = 0;
  if (!probabilistic_) return RunDeterministic(c);
  RunMonteCarlo(state_, hooks, c.options.samples.value_or(state_.simulation.samplesRequested),
                threads_);
  // Whether a signal stopped the run (of a split run: any process).
  return {c.processes.AnyStopped() ? cb::kExitInterrupted : cb::kExitDone, false};
}

cb::RunEnd TivenJob::RunDeterministic(Context& c) {
  ConsoleRun& hooks = *hooks_;
  const engine::RunFailure& failure = state_.run.failure;
  run::UseNominalValues(state_);
  const engine::NotchAnalysisStatus status = engine::RunNotchAnalysis(
      engine::NotchRecordsOf(state_), hooks.plot(), hooks.panel(), hooks.ControlOutputLine(),
      hooks);
  hooks.CloseControlOutputFile();
  state_.ui.controlOutputDestination = engine::control_output::kNone;
  run::MenuStates(state_.ui).MarkReady();
  // The rows of the control output are the one file the analysis writes.
  if (failure.failed()) {
    return Over(c, ExitStatusOf(failure), FailureText(failure, c.job, control_->path()));
  }
  if (status != engine::NotchAnalysisStatus::kCompleted) {
    return Over(c, cb::kExitFailed, c.job.string() + ": the analysis ended without a life.");
  }
  run::NoRunEvents windowless;
  run::ContinueRun(state_, hooks.plot(), hooks, windowless, {});
  // A step of a master curve that could not be analysed.
  if (failure.failed()) return Over(c, ExitStatusOf(failure), FailureText(failure, c.job, {}));
  if (c.console.Interrupted()) return {Fail(c, cb::kExitInterrupted, "Stopped.", true), true};
  return {};
}

// A Monte Carlo run that failed writes no results file (the last run's stays whole), and one
// whose results file cannot be written has none, stopped or not. A Retry/Cancel question of
// any run answered Cancel: what it offered to retry was given up.
int TivenJob::Finish(Context& c, int agreed) {
  const engine::RunFailure& failure = state_.run.failure;
  const simulation::NotchSimulationState& sim = state_.simulation;
  if (probabilistic_) {
    if (failure.failed()) {
      return Fail(c, ExitStatusOf(failure), FailureText(failure, c.job, results_->path()));
    }
    if (agreed == cb::kExitInterrupted) {
      return Fail(c, cb::kExitInterrupted, "Stopped: the finished samples are written.", true);
    }
    if (hooks_->stoppedShort()) {
      return Fail(c, cb::kExitFailed,
                  c.job.string() + ": the run ended " +
                      cb::SamplesShort(sim.sampleCounter, sim.runSize).value_or("short") + ".",
                  true);
    }
  }
  if (const std::optional<rt::Question>& given = c.prompter.retryRefused()) {
    return Fail(c, cb::kExitUnwritable,
                c.job.string() + ": " + cb::Trimmed(c.prompter.Plain(*given)));
  }
  return cb::kExitDone;
}

// "Print Summary" > "to &File...", beside the results page or the life shown. A Monte Carlo
// run without its page (no fatigue failure, too few failures to evaluate) has none: the last
// run's goes, as a failed run's does.
int TivenJob::WriteSummary(Context& c) {
  // A master curve's parameter is shown in the units its diagram records (the range, or the
  // amplitude over a mean): settled as the window's drawing of the diagram settles them.
  if (master_) diagrams::SettleMasterParameterUnits(state_);
  // The life at the failure probability among the 1-cycle lives: the run gives no life (the
  // summary could print neither T nor To / T), and no files are claimed as its results.
  if (probabilistic_ && hooks_->resultsShown()) {
    if (const std::optional<std::string> why = shell::NoLifeAtFailureProbability(state_)) {
      return Fail(c, cb::kExitFailed, c.job.string() + ": " + *why);
    }
  }
  if (!probabilistic_ || hooks_->resultsShown()) {
    const std::size_t told = c.prompter.asked().size();
    shell::WriteResultSummaryFile(staged_->Stage(summaryPath_), state_, c.prompter,
                                  hooks_->fitCaption());
    if (c.prompter.asked().size() != told) {
      return Fail(c, cb::kExitUnwritable, CantWrite(summaryPath_.string(), LastText(c.prompter)));
    }
  } else if (probabilistic_) {
    // The last run's summary goes when this run's results file replaces the last one.
    staged_->Drop(summaryPath_);
  }
  // --csv and --plots, beside the summary.
  if (const auto why = WriteTablesAndPlots(state_, c.prompter, c.options, stem_, *staged_)) {
    return Fail(c, cb::kExitUnwritable, *why);
  }
  // Every file whole: all given their names together.
  const std::optional<std::string> placed = staged_->Commit();
  state_.simulation.startFolder = startFolder_;
  if (state_.simulation.resultsPath == stagedResults_.string()) {
    state_.simulation.resultsPath = results_->path().string();
  }
  if (placed) return cb::Failed(c.processes.console(), c.options.json, cb::kExitUnwritable, *placed);
  if (extras_.finished) extras_.finished(state_);
  return cb::kExitDone;
}

std::string TivenJob::ResultLine(Context&) {
  const simulation::NotchSimulationState& sim = state_.simulation;
  std::string line =
      cb::Trimmed(probabilistic_ ? hooks_->caption() : shell::FatigueLifeCaption(state_));
  if (master_) {
    line = "Master curve: " + std::to_string(state_.result.masterCurveSteps + 1) + " lives";
  }
  if (probabilistic_) line += cb::SampleCounts(sim.sampleCounter, sim.runSize + sim.oneCycleCount);
  return line;
}

::common::results::RunResult TivenJob::Result(Context& c, bool samples) {
  namespace res = ::common::results;
  res::RunResult out;
  out.program = "tiven";
  out.job = c.job.string();
  out.analysis = probabilistic_ ? res::kMonteCarlo : res::kDeterministic;
  out.caseName = master_ ? "master-curve" : "single";
  out.caption = cb::Trimmed(probabilistic_ ? hooks_->caption() : shell::FatigueLifeCaption(state_));
  if (master_) {
    out.caption = "Master curve: " + std::to_string(state_.result.masterCurveSteps + 1) + " lives";
  }
  out.cyclesPerBlock = state_.result.cyclesPerBlock;
  if (master_) {
    out.masterCurve = MasterCurveOf(state_);
  } else if (!probabilistic_) {
    FillLives(state_, out);
  } else {
    FillMonteCarlo(state_, *hooks_, samples, out);
  }
  if (!master_) {
    out.figures.push_back(
        {"damagePerBlock", {res::Single(state_.result.damagePerBlock), "[-]"}});
  }
  return out;
}

}  // namespace

int RunBatch(const BatchOptions& options, BatchConsole& console,
             common::parallel::ProcessGroup* group) {
  return RunBatchWith(options, console, {}, group);
}

int RunBatchWith(const BatchOptions& options, BatchConsole& console, const RunExtras& extras,
                 common::parallel::ProcessGroup* group) {
  // The program's records are large: on the heap.
  const auto job = std::make_unique<TivenJob>(extras);
  return cb::RunBatchJob(options, console, group, *job, extras.result);
}

}  // namespace tiven::batch
