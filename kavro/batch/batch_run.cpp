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

namespace {

constexpr char kVersion[] = "kavro-batch 1.0";

// Messages and questions of the program, on standard error; a question takes its default
// button, as a user pressing Enter would. Every message is kept, the last tells why a job was
// refused.
class ConsolePrompter final : public rt::Prompter {
 public:
  ConsolePrompter(std::ostream& err, bool quiet) : err_(err), quiet_(quiet) {}
  rt::Answer Ask(const rt::Question& question) override {
    asked_.push_back(question);
    if (!quiet_) err_ << Plain(question) << '\n';
    return rt::ScriptedPrompter::DefaultAnswer(question);
  }
  const std::vector<rt::Question>& asked() const { return asked_; }
  // "Title: text" on one line, the line breaks of the text as blanks.
  static std::string Plain(const rt::Question& q) {
    std::string text = q.text;
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    const std::string title = q.title.empty() ? std::string("KAVRO") : q.title;
    return title + ": " + text;
  }

 protected:
  void Sound() override {}

 private:
  std::ostream& err_;
  bool quiet_;
  std::vector<rt::Question> asked_;
};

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
      : state_(state), prompter_(prompter), console_(console),
        start_(std::chrono::steady_clock::now()) {}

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
    if (console_.interrupted != nullptr && *console_.interrupted != 0) {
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
    if (!console_.progress) return;
    const std::int32_t total = state_.mcs.runSampleCount;
    const std::int32_t done = std::max(0, total - count);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const double rate = seconds > 0 ? done / seconds : 0;
    const double left = rate > 0 ? (total - done) / rate : 0;
    const int width = 30;
    const int filled = total > 0 ? static_cast<int>(static_cast<double>(done) * width / total) : 0;
    char line[160];
    std::snprintf(line, sizeof line, "\r[%s%s] %d/%d samples  %.1f/s  %.0f s left ",
                  std::string(static_cast<std::size_t>(filled), '#').c_str(),
                  std::string(static_cast<std::size_t>(width - filled), ' ').c_str(), done,
                  total, rate, left);
    console_.err << line << std::flush;
    barShown_ = true;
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
  void EndProgress() {
    if (barShown_) console_.err << '\n';
    barShown_ = false;
  }

 private:
  State& state_;
  ConsolePrompter& prompter_;
  BatchConsole& console_;
  std::chrono::steady_clock::time_point start_;
  std::string caption_;
  std::string fitCaption_ = "Fit:  No Fit";
  simulation::plots::McsReadoutBlock readouts_;
  bool barShown_ = false;
};

// Why the folder takes no new file: a file made and removed there.
std::optional<std::string> UnwritableFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "Can't make the output folder " + folder.string() + ": " + ec.message();
  const fs::path probe = folder / (".kavro-batch-" + std::to_string(::getpid()));
  std::FILE* f = std::fopen(probe.c_str(), "wb");
  if (f == nullptr) {
    return "Can't write into the output folder " + folder.string() + ": " + std::strerror(errno);
  }
  std::fclose(f);
  fs::remove(probe, ec);
  return std::nullopt;
}

std::optional<std::int32_t> WholeNumber(const std::string& text, std::int32_t low) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || v < low || v > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

std::string JsonText(const std::string& s) {
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonNumber(double v) {
  if (!std::isfinite(v) || v >= 1e30) return "null";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

std::string Trimmed(std::string s) {
  const auto first = s.find_first_not_of(' ');
  const auto last = s.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// "Fit:  Log-norm" -> "Log-norm".
std::string FitName(const std::string& caption) {
  const std::string prefix = "Fit:";
  return Trimmed(caption.rfind(prefix, 0) == 0 ? caption.substr(prefix.size()) : caption);
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine p;
  BatchOptions& o = p.options;
  bool jobGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&](const char* name) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        p.error = std::string(name) + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    const auto number = [&](const char* name, std::int32_t low) -> std::optional<std::int32_t> {
      const std::optional<std::string> v = value(name);
      if (!v) return std::nullopt;
      const std::optional<std::int32_t> n = WholeNumber(*v, low);
      if (!n) p.error = std::string(name) + " takes a whole number of at least " +
                        std::to_string(low) + ", not \"" + *v + "\"";
      return n;
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--quiet" || a == "-q") {
      o.quiet = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--out") {
      if (const auto v = value("--out")) o.out = *v;
    } else if (a == "--samples") {
      o.samples = number("--samples", 1);
    } else if (a == "--seed") {
      o.seed = number("--seed", 0);
    } else if (a == "--threads") {
      if (const auto n = number("--threads", 1)) o.threads = *n;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      p.error = "unknown option " + a;
    } else if (!jobGiven) {
      o.job = a;
      jobGiven = true;
    } else {
      p.error = "one job at a time: " + a;
    }
    if (!p.error.empty()) return p;
  }
  if (!jobGiven && !o.help && !o.version) p.error = "no job file given";
  return p;
}

std::string HelpText() {
  return "Usage: kavro-batch [OPTIONS] JOB.prs\n"
         "Runs a saved crack-growth job as File > Open and Run > Calculate run it, without a "
         "window.\n\n"
         "  --out DIR      write the files into DIR (default: the current folder)\n"
         "  --samples N    the Monte Carlo sample size instead of the job's\n"
         "  --seed S       Random Start off, the random streams started at offset S\n"
         "  --threads N    Monte Carlo samples on N threads (default: KAVRO_THREADS, else one "
         "per core)\n"
         "  --json         the result as one line of JSON\n"
         "  --quiet        no messages on standard error\n"
         "  --help, --version\n\n"
         "Files: <job>.pro (a-N results, crack-growth target), kvera.res (K-a table),\n"
         "zp4pl.res (Monte Carlo results), <job>.txt (analysis summary).\n"
         "Exit status: 0 done, 1 wrong command line, 2 job refused, 3 output not written,\n"
         "4 an unexpected error, 130 stopped by SIGINT or SIGTERM (the finished samples "
         "written).\n\n"
         "Under mpirun or srun (mpirun -np 4 kavro-batch JOB.prs --threads 2) the Monte Carlo\n"
         "samples are split over the processes; process 0 writes the same files.\n";
}

std::string VersionText() { return std::string(kVersion) + "\n"; }

int RunBatch(const BatchOptions& options, BatchConsole& console,
             common::parallel::ProcessGroup* group) {
  const bool first = group == nullptr || group->rank() == 0;
  // The status all processes take: the largest any of them gives.
  const auto agreed = [group](int status) { return group != nullptr ? group->MaxOf(status) : status; };
  // A process after the first says nothing: the first speaks for the job.
  std::ostringstream silent;
  std::ostream& err = first ? console.err : silent;
  BatchConsole quietConsole{silent, silent, console.interrupted, false};
  BatchConsole& shown = first ? console : quietConsole;
  ConsolePrompter prompter(err, options.quiet || !first);
  std::error_code ec;
  const fs::path out = fs::absolute(options.out, ec);
  const fs::path jobPath = fs::absolute(options.job, ec).lexically_normal();
  {
    std::optional<std::string> why;
    if (first) why = UnwritableFolder(out);
    if (why) err << *why << '\n';
    if (const int status = agreed(why ? kExitUnwritable : kExitDone); status != kExitDone) {
      return status;
    }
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
    if (options.quiet && !prompter.asked().empty()) {
      err << ConsolePrompter::Plain(prompter.asked().back()) << '\n';
    }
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
  if (const int status = agreed(openStatus); status != kExitDone) {
    if (first && openStatus == kExitDone) err << "The job could not be opened on every process.\n";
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
  const bool split = group != nullptr && group->size() > 1 && run::SplitsSamples(state);
  if (!first && !split) return kExitDone;
  if (growth && first) {
    // "&Write a-N " > "to &File...".
    state.run.resultsFileFlag = 1;
    state.run.resultsFilePath = (out / (stem + ".pro")).string();
  }

  // Run > Calculate.
  const run::SavedFirstLevel saved = run::PrepareRun(state);
  state.run.integrator.resultsFile.path.clear();
  ConsoleHooks hooks(state, prompter, shown);
  const int threads = options.threads > 0 ? options.threads : run::SimulationThreadCount();
  const auto interrupted = [&console] {
    return console.interrupted != nullptr && *console.interrupted != 0;
  };
  if (split) {
    // Each process says whether it was stopped; the first learns it of them all.
    bool anyStopped = false;
    common::parallel::SplitRun share = common::parallel::SplitOver(*group);
    share.gather = [&](const common::parallel::ShareOutcome& mine) {
      common::parallel::ShareOutcome told = mine;
      told.stopped = told.stopped || interrupted();
      std::vector<common::parallel::ShareOutcome> all = group->Gather(told);
      for (const auto& o : all) anyStopped = anyStopped || o.stopped;
      return all;
    };
    run::RunSimulation(state, hooks, run::EngineAnalysisPass(), threads, &share);
    run::RestoreFirstLevel(state, saved);
    hooks.EndProgress();
    const int status = agreed(anyStopped || interrupted() ? kExitInterrupted : kExitDone);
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
