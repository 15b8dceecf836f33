#include "kavro/batch/batch_run.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "common/batch/job_processes.h"
#include "kavro/engine/hooks.h"
#include "kavro/inputs/life_result.h"
#include "kavro/loading/job_file.h"
#include "kavro/material/fcg_material_database_edit.h"
#include "kavro/reports/analysis_summary.h"
#include "kavro/reports/report_head.h"
#include "kavro/run/prepare_run.h"
#include "kavro/run/run_simulation.h"
#include "kavro/shell/settings_file.h"
#include "kavro/shell/startup.h"
#include "kavro/simulation/mcs_evaluation.h"
#include "kavro/simulation/plots/mcs_results_drawing.h"
#include "platform/draw/recording_target.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/rounding.h"
#include "kavro/shell/units.h"

namespace kavro::batch {

namespace fs = std::filesystem;
namespace rt = platform::runtime;
using common::batch::ConsolePrompter;
using common::batch::FitName;
using common::batch::JsonNumber;
using common::batch::JsonText;
using common::batch::Trimmed;

namespace {

constexpr char kVersion[] = "kavro-batch 1.0";

// File > "&Open..." takes the job's material set again through the Material Database panel's
// "&Select" (kavro/material/ui): the panel switches to the job's batch when it shows another
// one (the material of the file then stays), else takes the marked set, asking first when its
// law differs from the problem's.
class SelectAgain final : public loading::JobOpenHooks {
 public:
  void ReselectMaterial(State& s, rt::Prompter& prompter) override {
    auto& db = s.materialDatabase;
    if (db.shownBatch != db.markedBatch) {
      db.shownBatch = db.markedBatch;
      return;
    }
    if (db.markedBatch < 1 || db.markedBatch > material::kMaxBatches || db.markedSet < 0 ||
        db.markedSet > 5 || db.markedSet + 1 > db.batches[db.markedBatch].setCount) {
      return;
    }
    const auto& set = db.batches[db.markedBatch].sets[db.markedSet + 1];
    if (rt::CInt(set.law) != s.problem.growthLaw) {
      const rt::Answer answer = prompter.Ask(
          {"The selected data does not match \rthe current analysis option.", "FCG Equation",
           rt::Buttons::OkCancel, rt::Icon::Exclamation, 2});
      if (answer != rt::Answer::Ok) return;
    }
    s.material.selectedBatch = db.markedBatch;
    s.material.selectedSet = db.markedSet;
    s.material.source = 1;
    material::TakeFcgMaterialSet(set, s.material, s.mcs, s.problem.growthLaw);
  }
};

// The engine's requests answered without a window: the records as the window keeps them, the
// result caption kept, the Break of the window taken from the signal flag, the samples done as
// a progress bar.
class ConsoleHooks final : public engine::EngineHooks {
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
  void ShowResultCaption(const std::string& caption) override { caption_ = caption; }
  void Yield() override {
    if (console_.Interrupted()) {
      state_.run.breakFlag = true;
    }
  }
  void ShowLifeResult(std::int16_t) override {
    if (const std::optional<std::string> caption = inputs::LifeResultCaption(state_)) {
      ShowResultCaption(*caption);
    }
  }
  void ShowCrackSizeResult(const engine::CrackSizeResultView& view) override {
    if (view.captionsSet) caption_ = view.sizeCaption + " " + view.valueCaption;
  }
  void ShowRemainingSamples(std::int32_t count) override {
    const std::int32_t total = state_.mcs.runSampleCount;
    progress_.Show(total - count, total);
  }
  void SetFitCaption(const std::string& caption) override { fitCaption_ = caption; }
  // The results page of a finished simulation: its diagram drawn as the page draws it (the
  // readouts it works out are kept in the records, and the summary prints them), on a
  // recording target of the page's scale.
  void ShowMcsResults() override {
    simulation::McsResultHeader header;
    if (!simulation::plots::ReadPageHeader(state_, header).empty()) return;
    platform::draw::RecordingTarget diagram;
    diagram.Scale(-140, 225, 1040, -265);
    diagram.SetDrawWidth(1);
    diagram.SetFontSize(9 * state_.display.fontFactor);
    readouts_ = simulation::plots::DrawMcsDiagram(diagram, state_, prompter_, true, header);
    if (readouts_.drawn) fitCaption_ = readouts_.fitCaption;
  }
  const simulation::plots::McsReadoutBlock& readouts() const { return readouts_; }

  const std::string& caption() const { return caption_; }
  const std::string& fitCaption() const { return fitCaption_; }
  void EndProgress() { progress_.End(); }

 private:
  State& state_;
  ConsolePrompter& prompter_;
  BatchConsole& console_;
  common::batch::ProgressBar progress_;
  std::string caption_;
  std::string fitCaption_ = "Fit:  No Fit";
  simulation::plots::McsReadoutBlock readouts_;
};

}  // namespace

std::string HelpText() {
  return "Usage: kavro-batch [OPTIONS] JOB.prs\n"
         "Runs a saved crack-growth job as File > Open and Run > Calculate run it, without a "
         "window.\n\n" +
         common::batch::OptionsHelp("KAVRO_THREADS") + "\n" +
         "Files: <job>.pro (a-N results, crack-growth target), kvera.res (K-a table),\n"
         "zp4pl.res (Monte Carlo results), <job>.txt (analysis summary).\n" +
         common::batch::ExitStatusHelp() +
         "\nUnder mpirun or srun (mpirun -np 4 kavro-batch JOB.prs --threads 2) the Monte Carlo\n"
         "samples are split over the processes; process 0 writes the same files.\n";
}

std::string VersionText() { return std::string(kVersion) + "\n"; }

int RunBatch(const BatchOptions& options, BatchConsole& console,
             common::parallel::ProcessGroup* group) {
  common::batch::JobProcesses processes(console, group);
  const bool first = processes.first();
  std::ostream& err = processes.err();
  ConsolePrompter prompter(err, options.quiet || !first, "KAVRO");
  std::error_code ec;
  const fs::path out = fs::absolute(options.out, ec);
  const fs::path jobPath = fs::absolute(options.job, ec).lexically_normal();
  if (const int status = processes.CheckedOutput(out, ".kavro-batch"); status != kExitDone) {
    return status;
  }

  // The program at start-up, its work folder the output folder.
  State state;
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
  const loading::JobOpenOutcome opened = loading::OpenJobFile(jobPath, state, prompter, select);
  int openStatus = kExitDone;
  if (opened.status != loading::JobOpenStatus::kOpened) {
    // Quiet or not, the reason of a refusal is said.
    prompter.SayLastWhenQuiet();
    openStatus = kExitRefused;
  } else {
    // The input check of the opened job (Run > "Check/Change &Input Data").
    const int record = loading::RecordIndex(state.loading);
    const int kind = state.problem.loadingKind;
    const bool complete =
        (kind == engine::loading_kind::kSpectrum && state.loading.recordLevels[record] > 0) ||
        kind == engine::loading_kind::kConstant ||
        (kind == engine::loading_kind::kHistory && state.loading.recordPoints[record] > 0);
    if (!complete) {
      prompter.Message("Sorry, Data Incomplete!", "Current Data Batch", rt::Icon::Critical);
      if (options.quiet) err << "Current Data Batch: Sorry, Data Incomplete!\n";
      openStatus = kExitRefused;
    }
  }
  // A process that cannot read the job stops them all.
  if (const int status = processes.OpenedEverywhere(openStatus); status != kExitDone) {
    return status;
  }

  // The command line over the job.
  if (options.samples) state.mcs.requestedSampleCount = *options.samples;
  if (options.seed) {
    state.mcs.randomStart = 0;
    state.mcs.fixedSeedOffset = static_cast<float>(*options.seed);
  }
  const std::string stem = jobPath.stem().string();
  const bool growth = state.problem.target == engine::target::kCrackGrowth;
  // Only a split Monte Carlo run needs the other processes.
  const bool split = processes.Splits(run::SplitsSamples(state));
  if (!first && !split) return kExitDone;
  if (growth && first) {
    // "&Write a-N " > "to &File...".
    state.run.resultsFileFlag = 1;
    state.run.resultsFilePath = (out / (stem + ".pro")).string();
  }

  // Run > Calculate.
  const run::SavedFirstLevel saved = run::PrepareRun(state);
  state.run.integrator.resultsFile.path.clear();
  ConsoleHooks hooks(state, prompter, processes.console());
  const int threads = options.threads > 0 ? options.threads : run::SimulationThreadCount();
  const auto interrupted = [&console] { return console.Interrupted(); };
  if (split) {
    const common::parallel::SplitRun share = processes.Split();
    run::RunSimulation(state, hooks, run::EngineAnalysisPass(), threads, &share);
    run::RestoreFirstLevel(state, saved);
    hooks.EndProgress();
    const int status = processes.Agreed(processes.AnyStopped() ? kExitInterrupted : kExitDone);
    if (!first) return status;
    if (status == kExitInterrupted) {
      err << "Stopped: the finished samples are written.\n";
      return kExitInterrupted;
    }
  } else {
    run::RunSimulation(state, hooks, run::EngineAnalysisPass(), threads);
    run::RestoreFirstLevel(state, saved);
    hooks.EndProgress();
    if (interrupted()) {
      console.err << "Stopped: the finished samples are written.\n";
      return kExitInterrupted;
    }
  }

  // "Print Summary" > "to File".
  reports::SummaryContext context;
  context.headerText = state.display.reportHeaderText;
  context.date = reports::ReportDate(std::chrono::system_clock::now());
  context.fitCaption = hooks.fitCaption();
  std::string message;
  if (!reports::WriteAnalysisSummary(out / (stem + ".txt"), state, context, message)) {
    console.err << message << '\n';
    return kExitUnwritable;
  }

  // The one line of the result.
  const bool probabilistic =
      state.problem.analysisKind == engine::analysis_kind::kProbabilistic;
  const simulation::McsState& mcs = state.mcs;
  const std::int32_t n = mcs.sampleCounter;
  if (!options.json) {
    std::string line = Trimmed(hooks.caption());
    if (probabilistic) {
      line += "  n = " + std::to_string(n) + ", failures = " + std::to_string(mcs.failureCount) +
              ", run-outs = " + std::to_string(std::max(0, n - mcs.failureCount));
    }
    console.out << line << '\n';
    return kExitDone;
  }
  std::ostringstream j;
  const engine::CrackGrowthResult& r = state.result;
  const int unit = std::clamp<int>(state.dataBox.lifeUnit, 1, 3);
  j << "{\"job\":" << JsonText(jobPath.string()) << ",\"analysis\":"
    << (probabilistic ? "\"monte-carlo\"" : "\"deterministic\"")
    << ",\"target\":" << state.problem.target << ",\"result\":" << JsonText(Trimmed(hooks.caption()));
  if (growth) {
    j << ",\"life\":" << JsonNumber(r.lives[static_cast<std::size_t>(unit)])
      << ",\"lifeUnit\":" << JsonText(Trimmed(r.lifeUnitTexts[static_cast<std::size_t>(unit)]))
      << ",\"lifeCycles\":" << JsonNumber(r.lives[1]) << ",\"lifeBlocks\":" << JsonNumber(r.lives[2])
      << ",\"finalCrack\":" << JsonNumber(r.crackDepth);
  } else {
    j << ",\"crackSize\":" << JsonNumber(r.criticalCrackSize);
  }
  if (probabilistic) {
    const simulation::plots::McsReadoutBlock& page = hooks.readouts();
    j << ",\"n\":" << n << ",\"failures\":" << mcs.failureCount
      << ",\"runOuts\":" << std::max(0, n - mcs.failureCount)
      << ",\"referenceValue\":" << JsonNumber(mcs.referenceValue)
      << ",\"fit\":" << JsonText(FitName(context.fitCaption)) << ",\"mean\":" << JsonNumber(mcs.mean)
      << ",\"standardDeviation\":" << JsonNumber(mcs.standardDeviation);
    if (page.drawn) {
      // The readout pair of the page: the failure probability and its life (or crack).
      j << ",\"readouts\":[{\"pf\":" << JsonNumber(1.0 - mcs.reliability)
        << ",\"pfText\":" << JsonText(Trimmed(page.pfLabel) + " " + Trimmed(page.pfText))
        << ",\"value\":" << JsonNumber(mcs.targetQuantile * page.factor)
        << ",\"valueText\":" << JsonText(Trimmed(page.targetText))
        << ",\"caption\":" << JsonText(Trimmed(page.quantityCaption)) << "}]";
    }
  }
  j << "}";
  console.out << j.str() << '\n';
  return kExitDone;
}

}  // namespace kavro::batch
