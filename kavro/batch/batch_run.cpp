#include "kavro/batch/batch_run.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "common/csv/csv_table.h"
#include "common/version/version.h"
#include "common/batch/batch_job.h"
#include "common/batch/job_processes.h"
#include "common/batch/staged_outputs.h"
#include "kavro/engine/an_results_file.h"
#include "kavro/engine/hooks.h"
#include "kavro/engine/ka_table.h"
#include "kavro/engine/residual_model.h"
#include "kavro/exports/result_tables.h"
#include "kavro/inputs/job_fields.h"
#include "kavro/inputs/life_result.h"
#include "kavro/loading/imported_history.h"
#include "kavro/loading/job_file.h"
#include "kavro/material/fcg_material_database_edit.h"
#include "kavro/reports/analysis_summary.h"
#include "kavro/reports/report_head.h"
#include "kavro/reports/sif_table.h"
#include "kavro/results/an_curves_diagram.h"
#include "kavro/results/an_diagram_layout.h"
#include "kavro/results/sif_crack_diagram.h"
#include "kavro/run/calculate_allowed.h"
#include "kavro/run/prepare_run.h"
#include "kavro/run/run_simulation.h"
#include "kavro/run/write_frequency.h"
#include "kavro/shell/problem_commit.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/startup.h"
#include "kavro/simulation/mcs_evaluation.h"
#include "kavro/simulation/mcs_result_file.h"
#include "kavro/simulation/plots/mcs_results_drawing.h"
#include "kavro/simulation/result_histogram.h"
#include "common/layout/show_window_design.h"
#include "platform/draw/recording_target.h"
#include "platform/paint/picture_file.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/sample_size.h"
#include "platform/runtime/text_file.h"
#include "kavro/shell/units.h"

namespace kavro::batch {

namespace fs = std::filesystem;
namespace rt = platform::runtime;
using common::batch::FitName;
using common::batch::Trimmed;
using Context = common::batch::BatchContext;

namespace {

constexpr char kVersion[] = "kavro-batch " FS_PROJECT_VERSION;
constexpr char kWriteFrequencyOption[] = "--write-frequency";

// File > "&Open..." takes the job's material set again through the Material Database panel's
// "&Select" (kavro/material/ui): the panel switches to the job's batch when it shows another
// one (the material of the file then stays), else takes the marked set, asking first when its
// law differs from the problem's.
class SelectAgain final : public loading::JobOpenHooks {
 public:
  void ReselectMaterial(State& s, rt::Prompter& prompter) override {
    material::SelectMarkedSet(s.materialDatabase, s.material, s.mcs, s.problem.growthLaw,
                              prompter);
  }
};

// The engine's requests and the run's events answered without a window: the records as the
// window keeps them, the result caption kept, the Break of the window taken from the signal
// flag, the samples done as a progress bar.
class ConsoleHooks final : public engine::WindowlessEngineHooks, public run::RunEvents {
 public:
  ConsoleHooks(State& state, ConsolePrompter& prompter, BatchConsole& console)
      : state_(state), prompter_(prompter), console_(console), progress_(console) {}

  rt::Prompter& prompter() override { return prompter_; }
  engine::RunningDisplayUnits displayUnits() const override {
    return {state_.display.lengthFactor, state_.display.lengthCaption, state_.display.fontFactor,
            state_.display.lengthFormat, state_.display.stressCaptionBracketed};
  }
  std::string JobSubject() const override { return state_.dataBox.subject; }
  std::int16_t LifeUnit() const override { return state_.dataBox.lifeUnit; }
  void SetLifeUnit(std::int16_t unit) override { state_.dataBox.lifeUnit = unit; }
  void ShowRunningCaption(const std::string&) override {}
  void ShowRunningLine(const std::string&) override {}
  bool ShowsRunningLine() const override { return false; }
  bool RunningLineDue() const override { return false; }
  void DrawGrowthProgress(float, float) override {}
  // The caption of the data box; the one shown while sample 0 is the run's (the deterministic
  // run's result, or a simulation's reference result) comes with the result it shows, kept
  // before later samples replace it.
  void ShowResultCaption(const std::string& caption) {
    caption_ = caption;
    if (state_.mcs.sampleCounter == 0) {
      reference_ = state_.result;
      anFileBegun_ = !state_.run.integrator.resultsFile.path.empty();
    }
  }
  void Yield() override {
    if (console_.Interrupted()) {
      state_.run.breakFlag = true;
    }
    // The console answered the Retry of the a-N file's header (the one Retry/Cancel question of
    // a growth run) with Cancel: the file failed for good, and the run ends, as one that cannot
    // write an output.
    const std::optional<rt::Question>& refused = prompter_.retryRefused();
    if (refused && state_.run.failure.kind == engine::RunFailureKind::kNone) {
      engine::RecordRunFailure(state_.run, engine::RunFailureKind::kUnwritable,
                               refused->text.substr(0, refused->text.find_first_of("\r\n")),
                               state_.run.resultsFilePath);
      state_.run.breakFlag = true;
    }
  }
  // Besides that refusal, which must end the run at the next step, Yield looks for Ctrl+C
  // alone, which a few thousand cycles later comes as soon.
  std::int32_t YieldInterval() const override {
    return prompter_.retryRefused() ? 1 : engine::kBreakOnlyYieldInterval;
  }
  void ShowLifeResult(std::int16_t) override {
    if (const std::optional<std::string> caption = inputs::LifeResultCaption(state_)) {
      ShowResultCaption(*caption);
    }
  }
  void ShowGrowthResult(const engine::GrowthResultView& view) override {
    if (view.resultCaption) ShowResultCaption(*view.resultCaption);
  }
  void ShowCrackSizeResult(const engine::CrackSizeResultView& view) override {
    if (view.captionsSet) caption_ = view.sizeCaption + " " + view.valueCaption;
  }

  // The run's events.
  void Started() override { fitCaption_ = "Fit:  No Fit"; }
  void SampleDone(std::int32_t remaining) override {
    const std::int32_t total = state_.mcs.runSampleCount;
    progress_.Show(total - remaining, total);
  }
  void ReferenceTaken(const run::ReferenceResult& reference) override {
    ShowResultCaption(reference.caption);
  }
  void SamplesEnded() override {}
  void Ended(run::RunEnd) override {}
  void ResultsEvaluated(bool shown) override {
    if (shown) ShowMcsResults();
  }

  // The results page of a finished simulation: its diagram drawn as the page draws it (the
  // readouts it works out are kept in the records, and the summary prints them), on a
  // recording target of the page's scale.
  void ShowMcsResults() {
    simulation::McsResultHeader header;
    if (!simulation::plots::ReadPageHeader(state_, header).empty()) return;
    // The fit the job was saved with, chosen on the page as its fit pop-up chooses it (the run
    // started without a fit).
    if (savedFit_ == simulation::fit::kLogNormal || savedFit_ == simulation::fit::kWeibull) {
      simulation::ChooseResultFit(state_, prompter_, std::exchange(savedFit_, 0));
    }
    platform::draw::RecordingTarget diagram;
    diagram.Scale(-140, 225, 1040, -265);
    diagram.SetDrawWidth(1);
    diagram.SetFontSize(9 * state_.display.fontFactor);
    readouts_ = simulation::plots::DrawMcsDiagram(diagram, state_, prompter_, true, header);
    if (readouts_.drawn) fitCaption_ = readouts_.fitCaption;
  }
  const simulation::plots::McsReadoutBlock& readouts() const { return readouts_; }
  // The fit of the job as it was saved, for the page of its run.
  void KeepSavedFit(std::int16_t fit) { savedFit_ = fit; }

  const std::string& caption() const { return caption_; }
  const std::string& fitCaption() const { return fitCaption_; }
  // The result the caption of sample 0 showed, when one was shown.
  const std::optional<engine::CrackGrowthResult>& reference() const { return reference_; }
  // Whether the run of sample 0 began its a-N file (it may have deleted it again at its end).
  bool anFileBegun() const { return anFileBegun_; }
  void EndProgress() { progress_.End(); }

 private:
  State& state_;
  ConsolePrompter& prompter_;
  BatchConsole& console_;
  common::batch::ProgressBar progress_;
  std::string caption_;
  std::string fitCaption_ = "Fit:  No Fit";
  simulation::plots::McsReadoutBlock readouts_;
  std::int16_t savedFit_ = 0;
  std::optional<engine::CrackGrowthResult> reference_;
  bool anFileBegun_ = false;
};

// The write frequency whose rows reach the end of growth (run/write_frequency.h), its probe
// pass run with console hooks that say nothing and stop on Ctrl+C.
std::int32_t ReachingWriteFrequency(const State& state, const run::AnalysisPass& pass,
                                    const BatchConsole& console) {
  std::ostringstream silent;
  BatchConsole quiet{silent, silent, console.interrupted, false, console.stopAsked};
  ConsolePrompter prompter(silent, true, "KAVRO");
  return run::ReachingWriteFrequency(state, pass, [&prompter, &quiet](State& probe) {
    return std::unique_ptr<engine::EngineHooks>(
        std::make_unique<ConsoleHooks>(probe, prompter, quiet));
  });
}

// Why the run gave no result: an exit status and its message, or kExitDone.
struct RunOutcome {
  int status = kExitDone;
  std::string message;
  bool written = false;  // the finished samples are written all the same
};

// The diagram --plots saves after a run of this job, or none: the results page of a simulation,
// else the a-N curves of a growth run (when the run leaves an a-N file: a life without growth
// leaves none) or the K-a diagram.
enum class Diagram { kNone, kMonteCarlo, kAnCurves, kKa };
Diagram DiagramOf(const State& state) {
  if (state.problem.analysisKind == engine::analysis_kind::kProbabilistic) {
    return Diagram::kMonteCarlo;
  }
  if (state.problem.target == engine::target::kCrackGrowth) return Diagram::kAnCurves;
  if (state.problem.target == engine::target::kKaDiagram) return Diagram::kKa;
  return Diagram::kNone;
}
// Its name in the pictures' names.
std::string DiagramName(Diagram diagram) {
  switch (diagram) {
    case Diagram::kMonteCarlo: return "monte-carlo";
    case Diagram::kAnCurves: return "a-N";
    case Diagram::kKa: return "K-a";
    case Diagram::kNone: break;
  }
  return {};
}

constexpr const char* kPictureTypes[] = {".png", ".svg", ".pdf"};

// The outputs a run writes, each of which may stand in its way: into the output folder, and the
// tables and pictures of --csv and --plots (all a run of this kind can leave).
std::vector<fs::path> RunOutputs(const State& state, const fs::path& out, const std::string& stem,
                                 const BatchOptions& options) {
  std::vector<fs::path> files{out / (stem + ".txt")};
  if (state.problem.target == engine::target::kCrackGrowth) files.push_back(out / (stem + ".pro"));
  if (state.problem.target == engine::target::kKaDiagram) {
    files.push_back(engine::KaTablePath(state.run));
  }
  if (state.problem.analysisKind == engine::analysis_kind::kProbabilistic) {
    files.push_back(state.run.workFolderPrefix + simulation::kResultFileName);
  }
  std::error_code ec;
  if (options.csvFolder) {
    for (const std::string& name : exports::ResultTableNames(state, stem)) {
      files.push_back(fs::absolute(*options.csvFolder, ec) / name);
    }
  }
  if (const Diagram diagram = DiagramOf(state); diagram != Diagram::kNone && options.plotsFolder) {
    for (const char* type : kPictureTypes) {
      files.push_back(fs::absolute(*options.plotsFolder, ec) /
                      (stem + "_" + DiagramName(diagram) + type));
    }
  }
  return files;
}

// The --set settings over the opened job, in their order: nothing, or the status and message
// of the first one not taken (a name the job has no field of is a wrong command line, a value
// the field's box refuses a refused job).
RunOutcome ApplySettings(State& state, const BatchOptions& options) {
  for (const rt::Assignment& a : options.sets) {
    const inputs::JobFieldOutcome o = inputs::SetJobField(state, a.name, a.value);
    if (o.setting == inputs::JobFieldSetting::kUnknown) return {kExitUsage, "--set: " + o.message};
    if (o.setting == inputs::JobFieldSetting::kRefused) return {kExitRefused, "--set " + o.message};
  }
  return {};
}

// The threads of the run: --threads, else KAVRO_THREADS or one per core.
int RunThreads(const BatchOptions& options) {
  return options.threads > 0 ? options.threads : run::SimulationThreadCount();
}

// Why a history of `points` points is refused before the run (run::HistoryMemoryRefusal), with
// the advice of fewer threads for a Monte Carlo run on several; empty when it fits.
std::string HistoryTooLong(const State& state, std::int64_t points, int threads,
                           std::uint64_t available) {
  const std::string tooLong = run::HistoryMemoryRefusal(state, points, threads, available);
  if (tooLong.empty()) return {};
  const bool probabilistic =
      state.problem.analysisKind == engine::analysis_kind::kProbabilistic;
  return tooLong + (probabilistic && threads > 1 ? " Choose fewer threads (--threads)." : "");
}

// --history: the signal file read and reduced, and made the history of the job's loading.
// Empty when taken, else why not (the job left as it was opened). A job whose loading is not a
// history is refused rather than turned into one (loading/imported_history.h). A signal of more
// turning points than its analysis on `threads` threads can hold in the memory available is
// refused by their count as the run refuses it (run::HistoryMemoryRefusal), its points not
// held: the import does not run out of memory before the refusal is said.
std::string ImportHistory(State& state, const BatchOptions& options, int threads) {
  const fs::path& file = *options.history;
  const std::uint64_t available = rt::AvailableMemoryBytes();
  common::loadingdb::HistoryImportOptions reading{options.historyScale, options.historyGate,
                                                  options.historyColumn};
  reading.keepAtMost = run::MostHistoryPoints(state, threads, available);
  const common::loadingdb::HistoryImportOutcome read =
      common::loadingdb::ImportHistoryFile(file, reading);
  if (!read.ok()) return "--history " + file.string() + ": " + read.error;
  if (read.history.dropped) {
    const std::string tooLong = HistoryTooLong(state, read.history.pointCount, threads, available);
    if (!tooLong.empty()) return tooLong;
  }
  return loading::UseImportedHistory(state, read.history, file.filename().string());
}

// --list-fields: a line a field, its name, value, unit and meaning.
std::string ListOfFields(const State& state) {
  std::ostringstream list;
  for (const inputs::JobField& f : inputs::JobFields(state)) {
    const double v = inputs::JobFieldValue(state, f.name).value_or(std::nan(""));
    std::string name = f.name;
    std::string value = std::isnan(v) ? "(Random Start)" : rt::NumberText(v);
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

std::string HelpText() {
  return "Usage: kavro-batch [OPTIONS] JOB.prs\n"
         "Runs a saved crack-growth job as File > Open and Run > Calculate run it, without a "
         "window.\n\n" +
         common::batch::OptionsHelp("KAVRO_THREADS") +
         "  --write-frequency N  cycles between two rows of the a-N file (default: its rows\n"
         "                 reach the final crack, from a first pass of the run's reference)\n"
         "Fields of --set, as the job has them: ai af a/c [mm], dS mean|Smin [MPa], k,\n"
         "C [m/cycle], m, dKth Kc [MPa*sqrt(m)], gamma (Walker, two-parameter), samples seed\n"
         "(Monte Carlo).\n\n" +
         "Files: <job>.pro (a-N results, crack-growth target), kvera.res (K-a table),\n"
         "zp4pl.res (Monte Carlo results), <job>.txt (analysis summary).\n" +
         common::batch::ExitStatusHelp() +
         "\nUnder mpirun or srun (mpirun -np 4 kavro-batch JOB.prs --threads 2) the Monte Carlo\n"
         "samples are split over the processes; process 0 writes the same files.\n";
}

std::string VersionText() { return std::string(kVersion) + "\n"; }

std::vector<std::string> OwnOptions() { return {kWriteFrequencyOption}; }

namespace {

// Why the run of `state` gave no result, as this process sees it: a signal (130), the run's
// failure (2 refused, 3 an output not written, 4 an error), a Retry the console refused; on
// the first process also a simulation that ended before its N samples (a question answered
// with its default button stopped it) and a deterministic growth run that ended without a life
// (4): cut short, or its crack out of its shape range (the window shows the cycles counted up
// to there beside the message, but they are no life). `anTemp` is the name the a-N file is
// written under, `anFile` the one it is given.
RunOutcome OutcomeOf(const State& state, const ConsolePrompter& prompter, bool interrupted,
                     bool first, const fs::path& anTemp, const fs::path& anFile) {
  if (interrupted) return {kExitInterrupted, "Stopped: the finished samples are written."};
  const engine::RunFailure& failure = state.run.failure;
  switch (failure.kind) {
    case engine::RunFailureKind::kRefused:
      return {kExitRefused, failure.message};
    case engine::RunFailureKind::kUnwritable: {
      const fs::path named(failure.file);
      const fs::path file = !anTemp.empty() && named == anTemp ? anFile : named;
      return {kExitUnwritable, "Can't write " + file.string() + ": " + failure.message};
    }
    case engine::RunFailureKind::kFailed:
      return {kExitFailed, failure.message};
    case engine::RunFailureKind::kNone:
      break;
  }
  if (const std::optional<rt::Question>& refused = prompter.retryRefused()) {
    return {kExitUnwritable, prompter.Plain(*refused)};
  }
  if (!first) return {};
  // The last thing the run said, which tells why it ended early.
  const std::string said = prompter.asked().empty()
                               ? std::string()
                               : " (" + prompter.Plain(prompter.asked().back()) + ")";
  const simulation::McsState& mcs = state.mcs;
  if (state.problem.analysisKind == engine::analysis_kind::kProbabilistic) {
    if (const std::optional<std::string> after =
            common::batch::SamplesShort(mcs.sampleCounter, mcs.requestedSampleCount)) {
      return {kExitFailed,
              "The run ended " + *after + said + "; the finished samples are written.", true};
    }
  } else if (state.problem.target == engine::target::kCrackGrowth &&
             (state.run.passCut || state.run.outcome < 0)) {
    return {kExitFailed, "The run gave no life" + said + "."};
  }
  return {};
}

}  // namespace

RunDiagram DiagramOfRun(const State& state, rt::Prompter& prompter, const fs::path& anFile) {
  RunDiagram diagram;
  const Diagram kind = DiagramOf(state);
  diagram.name = DiagramName(kind);
  const float fontFactor = state.display.fontFactor;
  std::error_code ec;
  if (kind == Diagram::kMonteCarlo) {
    diagram.draw = [&prompter](platform::draw::DrawTarget& t, State& page) {
      simulation::plots::DrawMcsResultsPage(t, page, prompter,
                                            simulation::plots::McsFrameCaption(page));
    };
  } else if (kind == Diagram::kAnCurves && fs::is_regular_file(anFile, ec)) {
    // (A life without growth, infinite, leaves no a-N file and no diagram.)
    diagram.draw = [anFile, fontFactor](platform::draw::DrawTarget& t, State& page) {
      results::PlotCrackGrowthCurves(
          t, t, results::BitmapAnLayout(t.ScaleWidth(), t.ScaleHeight(), fontFactor), page,
          anFile);
    };
  } else if (kind == Diagram::kKa) {
    diagram.draw = [fontFactor](platform::draw::DrawTarget& t, State& page) {
      results::DrawSifVersusCrackDiagram(
          t, results::SifLayoutFor(t.Kind(), t.ScaleWidth(), t.ScaleHeight(), fontFactor), page,
          reports::SifTableCrackWord(page.geometry));
    };
  }
  return diagram;
}

namespace {

// --csv: the result tables of the run (kavro/exports), each from the file the run wrote.
// --plots: the diagrams of the results page the windows would show after the run, drawn by the
// windows' drawing code as Print Screen > "to File..." draws it, on a picture of the secondary
// window's size, saved as PNG, SVG and PDF named after the diagram. Each is drawn on a copy of
// the records, as the page draws on them. Each file is written to its staged name in `staged`
// (`anFile`: the a-N file as the run left it, staged too). Why a file could not be written,
// naming it; nullopt when all were.
std::optional<std::string> WriteTablesAndPlots(const State& state, rt::Prompter& prompter,
                                               const BatchOptions& options,
                                               const std::string& stem, const fs::path& anFile,
                                               common::batch::StagedOutputs& staged) {
  std::error_code ec;
  if (options.csvFolder) {
    const fs::path folder = fs::absolute(*options.csvFolder, ec);
    for (const exports::NamedTable& t : exports::ResultTables(state, anFile, stem)) {
      try {
        common::csv::WriteCsvFile(staged.Stage(folder / t.name), t.table);
      } catch (const rt::RuntimeError& e) {
        return "Cannot write \"" + (folder / t.name).string() + "\": " + e.message();
      }
    }
  }
  if (!options.plotsFolder) return std::nullopt;
  const fs::path folder = fs::absolute(*options.plotsFolder, ec);
  const RunDiagram diagram = DiagramOfRun(state, prompter, anFile);
  if (!diagram.draw) return std::nullopt;
  const int width = static_cast<int>(common::layout::kShowWindowWidth / 15);
  const int height = static_cast<int>(common::layout::kShowWindowHeight / 15);
  for (const char* type : kPictureTypes) {
    const fs::path file = folder / (stem + "_" + diagram.name + type);
    std::string error;
    const bool saved = platform::ui::SavePicture(staged.Stage(file).string(), width, height,
                                                 [&](platform::draw::DrawTarget& t) {
                                                   State page = state;
                                                   diagram.draw(t, page);
                                                 },
                                                 &error);
    if (!saved) return staged.Named(error);
  }
  return std::nullopt;
}

}  // namespace

int OpenJob(const fs::path& job, const fs::path& out, State& state, ConsolePrompter& prompter,
            const std::function<std::string(State&)>& adjust) {
  // The program at start-up, its work folder the output folder.
  shell::StartupEnvironment env;
  env.currentFolder = out.string();
  env.folderListPath = out.string();
  shell::ApplyStartupDefaults(state, env);
  try {
    shell::ReadAndApplySettings(state, shell::kSettingsFileName);
  } catch (const std::exception&) {
    state.display.lengthFactor = 1.0f;
    shell::ApplyStartupUnits(state);
  }
  // File > Open.
  SelectAgain select;
  if (loading::OpenJobFile(job, state, prompter, select).status !=
      loading::JobOpenStatus::kOpened) {
    return kExitRefused;
  }
  if (adjust) {
    if (const std::string refused = adjust(state); !refused.empty()) {
      prompter.Message(refused, "KAVRO", rt::Icon::Critical);
      return kExitRefused;
    }
  }
  // The input check of Run > "Check/Change &Input Data".
  if (!run::InputComplete(state)) {
    prompter.Message(run::kDataIncomplete, run::kDataIncompleteTitle, rt::Icon::Critical);
    return kExitRefused;
  }
  // The menus for the problem, as the opening ends (the loading ready or not), then Calculate
  // as the menu offers it, with the input windows up (the input check shows them) and no
  // scaling factor asked.
  shell::UpdateLoadingReadyFlag(state);
  if (const char* withheld = run::CalculateWithheld(state, {true, false})) {
    prompter.Message(std::string("Calculate is not offered: ") + withheld + ".",
                     run::kDataIncompleteTitle, rt::Icon::Critical);
    return kExitRefused;
  }
  return kExitDone;
}

namespace {

// A crack-growth job run as the windows run it, step by step (common::batch::RunBatchJob).
class KavroJob final : public common::batch::BatchJob {
 public:
  KavroJob(const run::AnalysisPass& pass, const RunExtras& extras)
      : pass_(pass), extras_(extras) {}

  std::string Title() const override { return "KAVRO"; }
  std::string Probe() const override { return ".kavro-batch"; }
  // The folders of the output paths that this run makes are noted before the check makes them.
  void BeforeOutputCheck(Context& c) override { made_.emplace(common::batch::OutputFolders(c)); }

  // The program at start-up, its work folder the output folder; File > Open; the input check
  // of Run > "Check/Change &Input Data"; Run > "&Calculate" as the menu offers it.
  int Open(Context& c) override {
    if (const int status = OpenJob(c.job, c.out, state_, c.prompter, extras_.adjust);
        status != kExitDone) {
      return status;
    }
    // A measured signal in place of the job's history, then the command line's settings over
    // the job (k scales the imported history), the same on every process.
    if (c.options.history) {
      if (std::string why = ImportHistory(state_, c.options, RunThreads(c.options));
          !why.empty()) {
        setRefusal_ = Named(c, why);
        return kExitRefused;
      }
    }
    const RunOutcome set = ApplySettings(state_, c.options);
    setRefusal_ = set.status == kExitRefused ? Named(c, set.message) : set.message;
    return set.status;
  }
  std::string FieldList() const override { return ListOfFields(state_); }
  // A refusal of this process said with the job's name before the message that refused it
  // (quiet or not), and as the line of --json.
  int Refused(Context& c, int agreed, int own) override {
    if (own != kExitDone) {
      const std::string refusal =
          !setRefusal_.empty() ? setRefusal_
                               : Named(c, c.prompter.asked().empty()
                                              ? std::string("refused.")
                                              : c.prompter.Plain(c.prompter.asked().back()));
      return c.first ? common::batch::Failed(c.processes.console(), c.options.json, agreed,
                                             refusal)
                     : agreed;
    }
    // Another process could not open it: OpenedEverywhere has said so on standard error.
    if (c.first && c.options.json) {
      c.console.out << common::batch::JsonFailure(agreed,
                                                  "The job could not be opened on every process.")
                    << '\n';
    }
    return agreed;
  }

  bool TakeCommandLine(Context& c) override {
    if (c.options.samples) state_.mcs.requestedSampleCount = *c.options.samples;
    if (c.options.seed) {
      state_.mcs.randomStart = 0;
      state_.mcs.fixedSeedOffset = static_cast<float>(*c.options.seed);
    }
    stem_ = c.job.stem().string();
    growth_ = state_.problem.target == engine::target::kCrackGrowth;
    probabilistic_ = state_.problem.analysisKind == engine::analysis_kind::kProbabilistic;
    return run::SplitsSamples(state_);
  }

  common::batch::RunEnd Run(Context& c, bool split) override;
  int Finish(Context& c, int agreed) override;

  // "Print Summary" > "to File".
  int WriteSummary(Context& c) override {
    reports::SummaryContext context;
    context.headerText = state_.display.reportHeaderText;
    context.date = reports::ReportDate(std::chrono::system_clock::now());
    context.fitCaption = hooks_->fitCaption();
    std::string message;
    if (!reports::WriteAnalysisSummary(staged_->Stage(c.out / (stem_ + ".txt")), state_, context,
                                       message)) {
      staged_->Discard();
      return common::batch::Failed(c.console, c.options.json, kExitUnwritable,
                                   staged_->Named(message));
    }
    // --csv and --plots, beside the summary.
    if (const auto why =
            WriteTablesAndPlots(state_, c.prompter, c.options, stem_, anTemp_, *staged_)) {
      staged_->Discard();
      return common::batch::Failed(c.console, c.options.json, kExitUnwritable, *why);
    }
    // Every file whole: all given their names together.
    const std::optional<std::string> placed = staged_->Commit();
    UnstagedNames();
    if (placed) return common::batch::Failed(c.console, c.options.json, kExitUnwritable, *placed);
    if (extras_.finished) extras_.finished(state_);
    return kExitDone;
  }

  std::string ResultLine(Context& c) override;
  common::results::RunResult Result(Context& c, bool samples) override;

 private:
  // A refusal's message with the job's name before it.
  static std::string Named(const Context& c, const std::string& message) {
    return c.job.string() + ": " + Trimmed(message);
  }
  // The records' names of the run's files back from their staged names to their own.
  void UnstagedNames() {
    state_.run.workFolderPrefix = workFolderPrefix_;
    if (state_.mcs.resultFilePath == stagedResults_.string()) {
      state_.mcs.resultFilePath = resultsFile_.string();
    }
    if (state_.run.resultsFilePath == anTemp_.string()) state_.run.resultsFilePath = anFile_.string();
  }

  const run::AnalysisPass& pass_;
  const RunExtras& extras_;
  std::string setRefusal_;  // why a --set was not taken
  std::optional<common::batch::MadeFolders> made_;
  State state_;
  std::string stem_;
  bool growth_ = false;
  bool probabilistic_ = false;
  fs::path anFile_, anTemp_;
  // The files the run writes, in a staging folder beside their names until all are whole: the
  // a-N file, the K-a file and the results file (the run's work folder is the staging folder),
  // the summary, the tables and the pictures.
  std::optional<common::batch::StagedOutputs> staged_;
  std::string workFolderPrefix_;
  fs::path resultsFile_, stagedResults_;
  std::int32_t cyclesPerBlock_ = 0;
  std::optional<ConsoleHooks> hooks_;
  RunOutcome outcome_;
};

common::batch::RunEnd KavroJob::Run(Context& c, bool split) {
  // Every file the run writes goes to its staged name, and all are given their names once the
  // run has its result and every file is whole (or, of a stopped run, its files as Break leaves
  // them): a run that fails leaves every old file whole.
  if (c.first) staged_.emplace(Probe());
  if (growth_ && c.first) {
    anFile_ = c.out / (stem_ + ".pro");
    anTemp_ = staged_->Stage(anFile_);
    // "&Write a-N " > "to &File...".
    state_.run.resultsFileFlag = 1;
    state_.run.resultsFilePath = anTemp_.string();
  }

  // Run > Calculate: a curve of several segments checked first (its segments reduced, or the run
  // refused, as the window's Calculate does it), on every process alike; then the preparation.
  const bool curveRefused = run::CheckGrowthCurve(state_, c.prompter);
  const run::SavedFirstLevel saved = run::PrepareRun(state_);
  state_.run.integrator.resultsFile.path.clear();

  // What refuses the run before it starts (on the first process, agreed): a simulation without
  // a random variable (the run would replace the results file by one of no sample), an output
  // that cannot be replaced.
  RunOutcome before;
  if (curveRefused) {
    // Its reason: the last critical message the check gave (a lowered segment count may be
    // told after it).
    const std::vector<rt::Question>& asked = c.prompter.asked();
    const auto reason = std::find_if(asked.rbegin(), asked.rend(), [](const rt::Question& q) {
      return q.icon == rt::Icon::Critical;
    });
    before = {kExitRefused, Named(c, reason == asked.rend() ? std::string("da/dN Data: refused.")
                                                            : c.prompter.Plain(*reason))};
  }
  if (c.first && before.status == kExitDone) {
    if (probabilistic_ && run::CountRandomVariables(state_) == 0) {
      before = {kExitRefused, Named(c, std::string(simulation::kMcsTitle) + ": " +
                                           run::kInsufficientRandomVariables)};
    }
    // The memory the run holds at its end (its results, on the first process of a split run
    // also the values of every sample as gathered), against what the machine has available.
    if (probabilistic_ && before.status == kExitDone) {
      const std::int32_t samples = state_.mcs.requestedSampleCount;
      const std::uint64_t needed = rt::SampleRunBytes(
          samples, {split ? run::kSplitSampleWords : 0, c.options.csvFolder.has_value()});
      const std::uint64_t available = rt::AvailableMemoryBytes();
      if (available > 0 && needed > available) {
        before = {kExitRefused, Named(c, rt::SampleRunTooLargeText(samples, needed, available))};
      }
    }
    // A history too long for the memory of the machine is refused before the run, with its
    // size and the memory its analysis needs, rather than ending the run when the memory runs
    // out.
    if (before.status == kExitDone) {
      const std::string tooLong =
          HistoryTooLong(state_, state_.loading.historyPointCount, RunThreads(c.options),
                         rt::AvailableMemoryBytes());
      if (!tooLong.empty()) before = {kExitRefused, Named(c, tooLong)};
    }
    for (const fs::path& file : RunOutputs(state_, c.out, stem_, c.options)) {
      if (before.status != kExitDone) break;
      if (const std::optional<std::string> why = common::batch::UnwritableFile(file)) {
        before = {kExitUnwritable, *why};
      }
    }
  }
  const int beforeStatus = split ? c.processes.Agreed(before.status) : before.status;
  if (c.first && beforeStatus == kExitDone) {
    // The results file and the K-a file are written in the run's work folder: its staging
    // folder (beside the results file's name, which the run has named already).
    workFolderPrefix_ = state_.run.workFolderPrefix;
    resultsFile_ = fs::path(workFolderPrefix_ + simulation::kResultFileName);
    stagedResults_ = staged_->Stage(resultsFile_);
    staged_->Stage(engine::KaTablePath(state_.run));
    state_.run.workFolderPrefix = stagedResults_.parent_path().string() + "/";
  }
  if (beforeStatus != kExitDone) {
    return {c.first ? common::batch::Failed(c.processes.console(), c.options.json, beforeStatus,
                                            before.message)
                    : beforeStatus,
            true};
  }

  // The rows of the a-N file.
  if (growth_ && c.first) {
    const auto given = c.options.own.find(std::string(kWriteFrequencyOption));
    const std::int32_t frequency = given != c.options.own.end()
                                       ? given->second
                                       : ReachingWriteFrequency(state_, pass_, c.console);
    if (frequency > 0) state_.run.writeFrequency = frequency;
  }
  cyclesPerBlock_ = simulation::LoadingBlockFigures(state_).cyclesPerBlock;

  hooks_.emplace(state_, c.prompter, c.processes.console());
  hooks_->KeepSavedFit(state_.mcs.fitType);
  const int threads = c.options.threads > 0 ? c.options.threads : run::SimulationThreadCount();
  if (split) {
    const common::parallel::SplitRun share = c.processes.Split();
    run::RunSimulation(state_, *hooks_, *hooks_, pass_, threads, &share);
  } else {
    run::RunSimulation(state_, *hooks_, *hooks_, pass_, threads);
  }
  run::RestoreFirstLevel(state_, saved);
  hooks_->EndProgress();

  // Why the run gave no result, as this process sees it.
  outcome_ = OutcomeOf(state_, c.prompter, c.console.Interrupted(), c.first, anTemp_, anFile_);
  if (outcome_.status == kExitRefused) outcome_.message = Named(c, outcome_.message);
  if (staged_) outcome_.message = staged_->Named(outcome_.message);
  return {outcome_.status, false};
}

// The end of the run: a run with its result goes on to its summary, its files still staged. A
// stopped run's files are given their names as Break leaves them (the results file of the
// finished samples, the a-N file), and the last run's summary goes: it does not belong beside
// them; so are those of a simulation that ended before its samples. Any other failure leaves
// every old file as it was. A failure said.
int KavroJob::Finish(Context& c, int status) {
  // The window's run deletes the a-N file at its end when the crack barely grew: the old one
  // does not stay beside the new results.
  std::error_code ec;
  if (growth_ && !fs::exists(anTemp_, ec) &&
      (hooks_->anFileBegun() || !state_.run.integrator.resultsFile.path.empty())) {
    staged_->Drop(anFile_);
  }
  if (status == kExitDone) return kExitDone;
  // (A stopped run whose file could not be written or sorted places nothing.)
  const bool runFailed = state_.run.failure.kind != engine::RunFailureKind::kNone;
  if ((status == kExitInterrupted && !runFailed) ||
      (status == outcome_.status && outcome_.written)) {
    // The file of the finished samples sorted, as a finished run's evaluation sorts it and as
    // tiven's stopped run leaves it: every results file read back holds its values in order.
    if (probabilistic_ && fs::is_regular_file(stagedResults_, ec)) {
      try {
        simulation::CompleteStoppedResultsFile(
            stagedResults_, simulation::IsFinalLifeCrackResult(state_.problem));
      } catch (const rt::RuntimeError& error) {
        staged_->Discard();
        UnstagedNames();
        return common::batch::Failed(c.console, c.options.json, kExitUnwritable,
                                     "Can't write " + resultsFile_.string() + ": " +
                                         error.message());
      }
    }
    const fs::path summary = c.out / (stem_ + ".txt");
    if (status == kExitInterrupted) staged_->Drop(summary);
    // (A simulation that ended before its samples places its results file alone.)
    const std::optional<std::string> placed = staged_->Commit(
        status == kExitInterrupted ? std::vector<fs::path>{resultsFile_, anFile_, summary}
                                   : std::vector<fs::path>{resultsFile_});
    UnstagedNames();
    if (placed) return common::batch::Failed(c.console, c.options.json, kExitUnwritable, *placed);
  } else {
    staged_->Discard();
    UnstagedNames();
  }
  const std::string message = status == kExitInterrupted ? "Stopped: the finished samples are written."
                              : status == outcome_.status
                                  ? outcome_.message
                                  : "The run failed on another process of the job.";
  return common::batch::Failed(c.console, c.options.json, status, message);
}

std::string KavroJob::ResultLine(Context&) {
  const simulation::McsState& mcs = state_.mcs;
  std::string line = Trimmed(hooks_->caption());
  if (probabilistic_) line += common::batch::SampleCounts(mcs.sampleCounter, mcs.failureCount);
  if (growth_ && state_.run.anRowsCutShort) {
    line += "  [the a-N file stops at its " + std::to_string(engine::kAnResultsRowLimit) +
            "-row limit before the end: see --write-frequency]";
  }
  return line;
}

// What the run works out, by its target.
const char* CaseName(std::int16_t target) {
  switch (target) {
    case engine::target::kCrackGrowth: return "crack-growth";
    case engine::target::kTolerableCrack: return "tolerable-crack";
    case engine::target::kCriticalCrack: return "critical-crack";
    case engine::target::kKaDiagram: return "ka-diagram";
    default: return "";
  }
}

// The unit in the brackets of a caption ("Life  T [cyc] " gives "[cyc]"), or empty.
std::string BracketedUnit(const std::string& caption) {
  const std::size_t open = caption.find('[');
  const std::size_t close = caption.find(']', open);
  return open == std::string::npos || close == std::string::npos
             ? std::string()
             : caption.substr(open, close - open + 1);
}

// The sample values of the results file in its order (its header, then one value per sample;
// the reference value after them is not a sample).
std::vector<double> SampleValues(const fs::path& file) {
  std::vector<double> values;
  rt::TextFileReader reader(file);
  const simulation::McsResultHeader header = simulation::ReadResultHeader(reader);
  for (std::int32_t i = 0; i < header.sampleCount; ++i) {
    values.push_back(common::results::Single(reader.InputSingle()).value_or(1e30));
  }
  return values;
}

common::results::RunResult KavroJob::Result(Context& c, bool samples) {
  namespace res = common::results;
  const simulation::McsState& mcs = state_.mcs;
  const std::int32_t n = mcs.sampleCounter;
  // The run's own result: the deterministic run's, or a simulation's reference sample's.
  const engine::CrackGrowthResult& r =
      probabilistic_ && hooks_->reference() ? *hooks_->reference() : state_.result;
  const int unit = std::clamp<int>(state_.dataBox.lifeUnit, 1, 3);
  const std::string crackUnit = "[mm]";
  res::RunResult out;
  out.program = "kavro";
  out.job = c.job.string();
  out.analysis = probabilistic_ ? res::kMonteCarlo : res::kDeterministic;
  out.caseName = CaseName(state_.problem.target);
  out.caption = Trimmed(hooks_->caption());
  if (cyclesPerBlock_ > 0) out.cyclesPerBlock = cyclesPerBlock_;
  if (growth_) {
    // Hours only for a loading whose block has a duration.
    const bool timed =
        state_.loading.recordTime[static_cast<std::size_t>(loading::RecordIndex(state_.loading))] > 0;
    out.infinite = r.life >= engine::kInfiniteLife;
    out.life = {res::Single(r.lives[static_cast<std::size_t>(unit)]),
                Trimmed(r.lifeUnitTexts[static_cast<std::size_t>(unit)])};
    out.lifeCycles = res::Single(r.lives[1]);
    out.lifeBlocks = res::Single(r.lives[2]);
    if (timed) out.lifeHours = res::Single(r.lives[3]);
    out.figures.push_back({"finalCrack", {res::Double(r.crackDepth), crackUnit}});
    out.anFile = res::AnFile{state_.run.writeFrequency, state_.run.anRowsCutShort};
  } else {
    out.figures.push_back({"crackSize", {res::Double(r.criticalCrackSize), crackUnit}});
  }
  if (probabilistic_) {
    // The sample values: lives in blocks, or crack sizes.
    const bool lives = growth_ && !simulation::IsFinalLifeCrackResult(state_.problem);
    const std::string sampleUnit = lives ? "[blk]" : crackUnit;
    const simulation::plots::McsReadoutBlock& page = hooks_->readouts();
    res::MonteCarloResult m;
    m.n = n;
    m.failures = mcs.failureCount;
    m.runOuts = std::max(0, n - mcs.failureCount);
    m.evaluated = page.drawn;
    m.fit = FitName(hooks_->fitCaption());
    if (mcs.fitType == simulation::fit::kLogNormal || mcs.fitType == simulation::fit::kWeibull) {
      m.fitParameters = res::FitParameters{res::Single(mcs.fitA).value_or(std::nan("")),
                                           res::Single(mcs.fitB).value_or(std::nan("")),
                                           {res::Single(mcs.histogramMax), sampleUnit}};
    }
    m.reference = {res::Single(mcs.referenceValue), sampleUnit};
    m.sampleUnit = sampleUnit;
    if (page.drawn) {
      // The statistics and the readout pair in the page's unit.
      const std::string shown = BracketedUnit(page.quantityCaption);
      m.mean = {res::Double(mcs.mean * page.factor), shown};
      m.standardDeviation = {res::Double(mcs.standardDeviation * page.factor), shown};
      res::Readout readout;
      readout.pf = 1.0 - mcs.reliability;
      const std::string label = Trimmed(page.pfLabel);
      readout.pfRelation = label.empty() ? "=" : label.substr(label.size() - 1);
      readout.pfText = Trimmed(page.pfText);
      readout.value = {res::Double(mcs.targetQuantile * page.factor), shown};
      readout.valueText = Trimmed(page.targetText);
      readout.quantity = page.lifeResults ? "life" : "crack";
      m.readouts.push_back(readout);
    }
    if (samples) m.samples = SampleValues(resultsFile_);
    out.monteCarlo = std::move(m);
  }
  return out;
}

}  // namespace

int RunBatch(const BatchOptions& options, BatchConsole& console,
             common::parallel::ProcessGroup* group, const run::AnalysisPass& pass,
             const RunExtras& extras) {
  // The program's records are large: on the heap.
  const auto job = std::make_unique<KavroJob>(pass, extras);
  return common::batch::RunBatchJob(options, console, group, *job, extras.result);
}

}  // namespace kavro::batch
