// The Python module tiven: a saved notch job opened and run as tiven-batch opens and runs it
// (the batch library's own functions: the job opened by StartProgram and OpenJob, the run made
// by RunBatchWith with its files in the output folder the caller names), its result the run's
// record (common/results). No window code is linked. And the notch solve alone: the local stress and strain at the notch root for a
// nominal stress, a constant-amplitude cycle or a short sequence of peaks and valleys, by
// Neuber's rule or the ESED rule, as the engine's notch analysis reaches them.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/version/version.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"
#include "python/module_support.h"
#include "platform/draw/recording_target.h"
#include "tiven/inputs/job_fields.h"
#include "tiven/databases/strain_life_material_file.h"
#include "tiven/engine/cyclic_curve.h"
#include "tiven/engine/notch_analysis.h"
#include "tiven/batch/batch_run.h"
#include "tiven/simulation/notch_results_file.h"
#include "tiven/state.h"

namespace py = pybind11;
namespace fs = std::filesystem;
namespace rt = platform::runtime;
using fs_python::Array;
using fs_python::Namespace;

namespace {

// A job File > Open or Calculate refuses, or a wrong argument of a run (the batch command's
// exit 1 and 2).
struct JobRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A run that ended without its result (the batch command's exit 3, 4 and 130).
struct RunFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What the run leaves in the state besides its files and its line.

// ---------------------------------------------------------------------------------------------
// The notch solve alone.

// What a notch solve is given besides the loading.
struct NotchSetting {
  double kt = 0;
  std::int16_t rule = tiven::engine::local_rule::kNeuber;
  std::int16_t plane = tiven::engine::plane_code::kPlaneStress;
  tiven::databases::StrainLifeMaterialData material;
};

double Number(const py::handle value, const std::string& what) {
  try {
    return py::cast<double>(value);
  } catch (const py::cast_error&) {
    throw py::value_error(what + " must be a number (got " +
                          py::repr(value).cast<std::string>() + ")");
  }
}

// The cyclic curve of a dict: E, K' and n' (also as K and n), the cyclic yield stress Sy (by
// default the stress at 0.2 % plastic strain, K' 0.002^n', as the program takes it) and
// Poisson's ratio nu (0.3; it enters plane strain only).
tiven::databases::StrainLifeMaterialData MaterialOfDict(const py::dict& given) {
  static const std::map<std::string, std::string> kKeys = {
      {"E", "E"}, {"K'", "K'"}, {"K", "K'"}, {"n'", "n'"}, {"n", "n'"}, {"Sy", "Sy"},
      {"nu", "nu"}};
  std::map<std::string, double> v;
  for (const auto& [key, value] : given) {
    const std::string name = py::str(key);
    const auto known = kKeys.find(name);
    if (known == kKeys.end()) {
      throw py::value_error("material: unknown constant " + name +
                            " (known: E, K', n', Sy, nu; MPa)");
    }
    v[known->second] = Number(value, "material " + name);
  }
  for (const char* needed : {"E", "K'", "n'"}) {
    if (!v.count(needed)) {
      throw py::value_error(std::string("material: ") + needed +
                            " is missing (a dict needs E, K' and n'; Sy and nu are optional)");
    }
  }
  const auto positive = [&](const char* name) {
    if (!(v[name] > 0) || !std::isfinite(v[name])) {
      throw py::value_error(std::string("material: ") + name + " must be a positive number (got " +
                            py::repr(py::float_(v[name])).cast<std::string>() + ")");
    }
  };
  positive("E");
  positive("K'");
  positive("n'");
  if (v.count("Sy")) positive("Sy");
  if (v.count("nu") && !(v["nu"] >= 0 && v["nu"] < 0.5)) {
    throw py::value_error("material: nu must lie in 0 <= nu < 0.5");
  }
  tiven::databases::StrainLifeMaterialData m;
  m.modulus = static_cast<float>(v["E"]);
  m.cyclicCoefficient = static_cast<float>(v["K'"]);
  m.cyclicExponent = static_cast<float>(v["n'"]);
  m.cyclicYield = v.count("Sy") ? static_cast<float>(v["Sy"])
                                : static_cast<float>(v["K'"] * std::pow(0.002, v["n'"]));
  if (v.count("nu")) m.poissonRatio = static_cast<float>(v["nu"]);
  return m;
}

// The points the engine walks: a number is the first loading to it; amplitude and mean the
// cycle from the peak of the larger size to the other and back; a sequence its peaks and
// valleys from zero. The engine walks reversals only: a point that goes on in the direction of
// the one before is refused.
std::vector<double> NotchPoints(const py::object& stress, const py::object& amplitude,
                                double mean) {
  std::vector<double> points;
  if (!amplitude.is_none()) {
    if (!stress.is_none()) throw py::value_error("notch: give stress or amplitude, not both");
    const double a = Number(amplitude, "amplitude");
    if (!(a > 0) || !std::isfinite(a) || !std::isfinite(mean)) {
      throw py::value_error("notch: the amplitude must be a positive number and the mean finite");
    }
    const double first = mean >= 0 ? mean + a : mean - a;
    const double second = mean >= 0 ? mean - a : mean + a;
    return {first, second, first};
  }
  if (stress.is_none()) throw py::value_error("notch: give stress or amplitude");
  if (py::isinstance<py::str>(stress)) throw py::value_error("notch: stress must be numbers");
  if (py::isinstance<py::iterable>(stress)) {
    for (const py::handle item : stress) points.push_back(Number(item, "a stress of the sequence"));
  } else {
    points.push_back(Number(stress, "stress"));
  }
  if (points.empty()) throw py::value_error("notch: the stress sequence is empty");
  if (points.size() > 100000) throw py::value_error("notch: at most 100000 points");
  double before = 0, direction = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!std::isfinite(points[i])) throw py::value_error("notch: the stresses must be finite");
    const double step = points[i] - before;
    if (step == 0 || step * direction > 0) {
      throw py::value_error(
          "notch: point " + std::to_string(i + 1) + " (" +
          py::repr(py::float_(points[i])).cast<std::string>() + ") is no reversal: " +
          (step == 0 ? "it repeats the point before" : "it goes on in the direction of the one before") +
          " (from 0, give the peaks and valleys only)");
    }
    direction = step;
    before = points[i];
  }
  return points;
}

// The engine's hooks of a notch solve: no windows, the messages kept, the local states taken.
class NotchSolveHooks final : public tiven::engine::NullNotchHooks {
 public:
  NotchSolveHooks() : prompter_(said_, true, "TIVEN") {}
  rt::Prompter& prompter() override { return prompter_; }
  void PointReached(std::int32_t point, double stress, double strain) override {
    // A history walked twice tells its first block first: its points keep their first state.
    if (point >= 1 && point <= static_cast<std::int32_t>(stress_.size()) && !reached_[point - 1]) {
      reached_[point - 1] = true;
      stress_[point - 1] = stress;
      strain_[point - 1] = strain;
    }
  }
  void Expect(std::size_t points) {
    stress_.assign(points, 0.0);
    strain_.assign(points, 0.0);
    reached_.assign(points, false);
  }
  bool AllReached() const {
    return std::all_of(reached_.begin(), reached_.end(), [](bool r) { return r; });
  }
  std::string Told() const {
    return prompter_.asked().empty() ? std::string() : prompter_.Plain(prompter_.asked().back());
  }
  const std::vector<double>& stress() const { return stress_; }
  const std::vector<double>& strain() const { return strain_; }

 private:
  std::ostringstream said_;
  common::batch::ConsolePrompter prompter_;
  std::vector<double> stress_, strain_;
  std::vector<bool> reached_;
};

// The local states of the points, walked by the engine's notch analysis at the nominal level:
// the nominal point on the cyclic curve (Ramberg-Osgood, tabulated; doubled after the first
// reversal, Masing), Neuber's rule or the ESED rule (with the engine's plastic-zone correction
// of the ESED target) to the local state, the loops closed with the material's memory.
std::pair<std::vector<double>, std::vector<double>> SolveNotch(const NotchSetting& setting,
                                                               std::vector<double> points) {
  namespace te = tiven::engine;
  auto s = std::make_unique<tiven::State>();
  s->material = setting.material;
  // A strain-life curve that no local state reaches and every cycle runs out on: the solve
  // counts no damage and is never stopped at the fatigue strength.
  s->material.strengthCoefficient = 1e7f;
  s->material.strengthExponent = -0.1f;
  s->material.ductilityCoefficient = 1e3f;
  s->material.ductilityExponent = -0.6f;
  s->material.reversalsAtFatigueLimit = 2e6;
  s->randomVariables.nominalStrengthCoefficient = s->material.strengthCoefficient;
  s->randomVariables.nominalDuctilityCoefficient = s->material.ductilityCoefficient;
  s->problem.loadingKind = te::loading_kind::kHistory;
  s->problem.analysisLevel = te::analysis_level::kNominal;
  s->problem.localRule = setting.rule;
  s->problem.planeCode = setting.plane;
  s->problem.sectionLoading = te::section_loading::kTension;
  s->problem.inputKind = te::kStressInput;
  s->run.runMode = te::run_mode::kNormal;
  s->notch.kt = static_cast<float>(setting.kt);
  s->notch.residualStress = 0;

  const te::CurveTableStatus built =
      te::BuildCyclicCurveTable(s->problem, s->material, s->notch, s->table);
  if (built != te::CurveTableStatus::kBuilt) {
    throw py::value_error("notch: " + te::CurveTableMessage(built, s->material));
  }
  // The engine walks a history that does not return to its first extreme twice, its last
  // point left out of the first block when the return passes through it; a point back to the
  // one before keeps the last point a reversal of the first block (the states of the points
  // before do not depend on it).
  const std::size_t n = points.size();
  if (n > 1) points.push_back(points[n - 2]);
  auto& sq = s->sequence;
  sq.seq.assign(points.size() + 5, 0.0f);
  for (std::size_t i = 0; i < points.size(); ++i) sq.seq[i + 1] = static_cast<float>(points[i]);
  sq.sig.assign(points.size() + 5, 0.0);
  sq.eps.assign(points.size() + 5, 0.0);
  sq.dmg.assign(points.size() / 2 + 3, 0.0f);
  sq.pointCount = static_cast<float>(points.size());
  sq.smax = static_cast<float>(*std::max_element(points.begin(), points.end()));
  sq.smin = static_cast<float>(*std::min_element(points.begin(), points.end()));

  NotchSolveHooks hooks;
  hooks.Expect(n);
  platform::draw::RecordingTarget surface;
  const te::NotchAnalysisStatus status =
      te::AnalyseStressHistory(te::NotchRecordsOf(*s), surface, nullptr, hooks);
  if (status != te::NotchAnalysisStatus::kCompleted || !hooks.AllReached()) {
    const std::string told = hooks.Told();
    throw py::value_error("notch: " + (told.empty() ? std::string("the local states could not be solved") : told));
  }
  return {hooks.stress(), hooks.strain()};
}

std::int16_t RuleOf(const std::string& method) {
  std::string m = method;
  std::transform(m.begin(), m.end(), m.begin(), [](unsigned char c) { return std::tolower(c); });
  if (m == "neuber") return tiven::engine::local_rule::kNeuber;
  if (m == "esed" || m == "glinka") return tiven::engine::local_rule::kEsed;
  throw py::value_error("notch: method must be \"neuber\" or \"esed\" (got \"" + method + "\")");
}

std::int16_t PlaneOf(const std::string& plane) {
  if (plane == "stress") return tiven::engine::plane_code::kPlaneStress;
  if (plane == "strain") return tiven::engine::plane_code::kPlaneStrain;
  throw py::value_error("notch: plane must be \"stress\" or \"strain\" (got \"" + plane + "\")");
}

void CheckKt(double kt) {
  if (!(kt >= 1) || !std::isfinite(kt)) {
    throw py::value_error("notch: Kt must be a number of at least 1 (got " +
                          py::repr(py::float_(kt)).cast<std::string>() + ")");
  }
}

// The result: a number's state as numbers, a sequence's as arrays, a cycle's with the local
// amplitudes and mean of its closed loop (points 2 and 3).
py::object NotchResult(const NotchSetting& setting, const py::object& stress,
                       const py::object& amplitude, double mean) {
  const std::vector<double> points = NotchPoints(stress, amplitude, mean);
  const auto [sigma, eps] = SolveNotch(setting, points);
  py::dict r;
  r["kt"] = setting.kt;
  r["method"] = setting.rule == tiven::engine::local_rule::kEsed ? "esed" : "neuber";
  if (amplitude.is_none() && !py::isinstance<py::iterable>(stress)) {
    r["stress"] = sigma[0];
    r["strain"] = eps[0];
    return Namespace(r);
  }
  r["nominal"] = Array(points);
  r["stress"] = Array(sigma);
  r["strain"] = Array(eps);
  if (!amplitude.is_none()) {
    r["stress_amplitude"] = std::fabs(sigma[2] - sigma[1]) / 2;
    r["strain_amplitude"] = std::fabs(eps[2] - eps[1]) / 2;
    r["mean_stress"] = (sigma[2] + sigma[1]) / 2;
  }
  return Namespace(r);
}

py::object Notch(double kt, const py::object& stress, const py::object& amplitude, double mean,
                 const py::dict& material, const std::string& method, const std::string& plane) {
  NotchSetting setting;
  CheckKt(kt);
  setting.kt = kt;
  setting.rule = RuleOf(method);
  setting.plane = PlaneOf(plane);
  setting.material = MaterialOfDict(material);
  return NotchResult(setting, stress, amplitude, mean);
}

// The job field table of tiven (see fs_python::HeldFields).
struct FieldTable {
  using State = tiven::State;
  static std::vector<common::fields::JobField> Fields(const State& s) {
    return tiven::databases::JobFields(s);
  }
  static std::optional<double> Value(const State& s, const std::string& name) {
    return tiven::databases::JobFieldValue(s, name);
  }
  static common::fields::JobFieldOutcome Set(State& s, const std::string& name, double value) {
    return tiven::databases::SetJobField(s, name, value);
  }
};

class Job {
 public:
  static std::shared_ptr<Job> Open(const fs::path& path) {
    auto job = std::shared_ptr<Job>(new Job());
    std::error_code ec;
    job->path_ = fs::absolute(path, ec).lexically_normal();
    // The program started in the current folder (as tiven-batch's default output folder).
    std::ostringstream said;
    common::batch::ConsolePrompter prompter(said, true, "TIVEN");
    job->state_ = std::make_unique<tiven::State>();
    tiven::batch::StartProgram(*job->state_, fs::current_path(ec));
    std::string refusal;
    if (tiven::batch::OpenJob(job->path_, *job->state_, prompter, refusal) !=
        common::batch::kExitDone) {
      throw JobRefused(refusal);
    }
    return job;
  }

  std::string path() const { return path_.string(); }
  bool monteCarlo() const {
    return state_->problem.runKind == tiven::engine::run_kind::kProbabilistic;
  }

  // The named fields of the job (the table a study sets them by): name, unit, meaning, value.
  py::list Fields() const { return fields_.List(*state_); }
  py::object Get(const std::string& name) const { return fields_.Get(*state_, name); }
  // The field set as its box sets it, in the job held here and in every later run of it.
  void Set(const std::string& name, double value) { fields_.Set(*state_, name, value); }

  py::object Run(std::optional<int> threads, py::object history,
                 std::optional<int> historyColumn, std::optional<double> historyGate,
                 std::optional<double> historyScale, py::object out) {
    if (monteCarlo()) {
      throw JobRefused(path_.string() + ": a Monte Carlo job (run it with run_monte_carlo())");
    }
    fs_python::RunArguments a;
    a.out = std::move(out);
    a.threads = threads;
    a.history = {std::move(history), historyColumn, historyGate, historyScale};
    return RunHere(a);
  }

  py::object RunMonteCarlo(std::optional<std::int64_t> samples, std::optional<std::int64_t> seed,
                           std::optional<int> threads, py::object out) {
    if (!monteCarlo()) {
      throw JobRefused(path_.string() + ": a deterministic job (run it with run())");
    }
    return RunHere(fs_python::MonteCarloArguments(samples, seed, threads, std::move(out)));
  }

  // The notch solve with the job's Kt, rule, plane and cyclic curve, each of them replaceable:
  // a material dict, or the name of a set of the material database beside the job.
  py::object NotchSolve(const py::object& stress, const py::object& amplitude, double mean,
                        std::optional<double> kt, const py::object& material,
                        std::optional<std::string> method) const {
    NotchSetting setting;
    setting.kt = kt ? *kt : state_->notch.kt;
    CheckKt(setting.kt);
    setting.rule = method ? RuleOf(*method) : state_->problem.localRule;
    setting.plane = state_->problem.planeCode;
    if (material.is_none()) {
      setting.material = state_->material;
    } else if (py::isinstance<py::str>(material)) {
      setting.material = MaterialSet(material.cast<std::string>());
    } else if (py::isinstance<py::dict>(material)) {
      setting.material = MaterialOfDict(material.cast<py::dict>());
    } else {
      throw py::value_error("notch: material must be a dict of E, K', n' or a set name");
    }
    return NotchResult(setting, stress, amplitude, mean);
  }

 private:
  Job() = default;

  // The set `name` of the material database "tiven.dat" in the job's folder (the database the
  // program reads from the data folder); its cyclic curve, Sy and E.
  tiven::databases::StrainLifeMaterialData MaterialSet(const std::string& name) const {
    tiven::databases::StrainLifeMaterialDatabase database;
    tiven::databases::DataFolders folders;
    folders.dataFolder = path_.parent_path().string();
    std::ostringstream said;
    common::batch::ConsolePrompter prompter(said, true, "TIVEN");
    const fs::path file = path_.parent_path() / tiven::databases::kMaterialDatabaseFileName;
    if (!tiven::databases::ReadStrainLifeMaterialDatabase(database, folders, prompter)) {
      throw py::value_error(file.string() + ": " +
                            (prompter.asked().empty() ? std::string("cannot be read")
                                                      : prompter.Plain(prompter.asked().back())));
    }
    std::string names;
    for (int b = 1; b <= database.batchCount; ++b) {
      const auto& batch = database.batches[static_cast<std::size_t>(b)];
      for (int i = 1; i <= static_cast<int>(batch.setCount); ++i) {
        const auto& set = batch.sets[static_cast<std::size_t>(i)];
        if (set.setName == name) {
          tiven::databases::StrainLifeMaterialData m;
          m.name = set.setName;
          m.modulus = set.youngsModulus;
          m.cyclicYield = set.yieldStrength;
          m.cyclicCoefficient = set.cyclicK;
          m.cyclicExponent = set.cyclicN;
          return m;
        }
        names += (names.empty() ? "" : ", ") + set.setName;
      }
    }
    throw py::value_error(file.string() + " has no material set " + name + " (its sets: " +
                          names + ")");
  }


  // The run of the batch library (RunBatchWith, as tiven-batch runs the job) with its files in
  // the output folder, its result taken as its record.
  py::object RunHere(const fs_python::RunArguments& arguments) {
    tiven::batch::RunExtras extras;
    extras.adjust = [this](tiven::State& s) { return fields_.SetAgain(s); };
    const common::results::RunResult record = fs_python::RunForRecord<JobRefused, RunFailed>(
        path_, arguments,
        [&](const common::batch::BatchOptions& options, common::batch::BatchConsole& console,
            common::results::RunResult& result) {
          extras.result = &result;
          return tiven::batch::RunBatchWith(options, console, extras);
        });
    py::dict r = fs_python::ResultAttributes(record);
    if (record.masterCurve) {
      std::vector<double> parameters, lives;
      for (const common::results::MasterCurvePoint& p : record.masterCurve->points) {
        parameters.push_back(p.parameter);
        lives.push_back(p.lifeBlocks);
      }
      py::dict curve;
      curve["parameter"] = record.masterCurve->parameter;
      curve["parameter_unit"] = record.masterCurve->parameterUnit;
      curve["values"] = Array(parameters);
      curve["blocks"] = Array(lives);
      r["master_curve"] = Namespace(curve);
    }
    if (monteCarlo()) {
      r["reference_blocks"] = r["reference"];
      // The fit over T / Tc: t_c the divisor.
      if (!r["fit_parameters"].is_none()) {
        r["fit_parameters"].attr("t_c") = r["fit_parameters"].attr("divisor");
      }
    }
    return Namespace(r);
  }

  fs::path path_;
  fs_python::HeldFields<FieldTable> fields_;
  std::unique_ptr<tiven::State> state_;
};

}  // namespace

PYBIND11_MODULE(tiven, m) {
  m.doc() =
      "Crack initiation (local strain approach): saved tiven notch jobs opened and run as "
      "tiven-batch runs them, and the notch solve (Neuber or ESED) alone.";
  // The version of the suite the module belongs to, as the batch commands' --version shows it.
  m.attr("__version__") = common::version::kVersion;
  py::register_exception<JobRefused>(m, "JobError", PyExc_ValueError);
  py::register_exception<RunFailed>(m, "RunError", PyExc_RuntimeError);

  m.def("notch", &Notch, py::arg("kt"), py::arg("stress") = py::none(), py::kw_only(),
        py::arg("amplitude") = py::none(), py::arg("mean") = 0.0, py::arg("material"),
        py::arg("method") = "neuber", py::arg("plane") = "stress",
        "The local stress (MPa) and strain at a notch root of stress concentration factor kt "
        "under a nominal stress, as the notch analysis reaches them (nominal level): the "
        "nominal point on the Ramberg-Osgood cyclic curve eps = S/E + (S/K')^(1/n'), doubled "
        "after the first reversal (Masing), and method \"neuber\" (sigma eps = Kt^2 S e) or "
        "\"esed\" (Glinka's strain energy density, Kt^2 times the nominal one, with the "
        "engine's plastic-zone correction once Kt S passes the branch yield stress Sy, 2 Sy "
        "after a reversal). stress: a number (first loading: .stress, .strain) or a sequence "
        "of peaks and valleys from zero (arrays .stress, .strain); or amplitude and mean: the "
        "cycle from the peak of the larger size (arrays of its three points, and the local "
        ".stress_amplitude, .strain_amplitude, .mean_stress of the closed loop). material: a "
        "dict of E, K', n' (MPa), optionally Sy (default K' 0.002^n') and nu. plane: "
        "\"stress\" or \"strain\". A wrong input raises ValueError saying what is wrong.");

  py::class_<Job, std::shared_ptr<Job>>(m, "Job",
                                        "A saved notch job (.ins), opened as File > Open opens it.")
      .def_static("open", &Job::Open, py::arg("path"),
                  "Opens the job file; JobError (a ValueError) with the program's message when "
                  "it is refused.")
      .def_property_readonly("path", &Job::path)
      .def_property_readonly("monte_carlo", &Job::monteCarlo,
                             "Whether the job is a Monte Carlo simulation.")
      .def("run", &Job::Run, py::arg("threads") = py::none(), py::arg("history") = py::none(),
           py::arg("history_column") = py::none(), py::arg("history_gate") = py::none(),
           py::arg("history_scale") = py::none(), py::arg("out") = py::none(),
           "Runs a deterministic job as tiven-batch runs it, its files written into the folder "
           "out (None: the current folder): the result with every value beside its unit "
           "(docs/json.md): the life (cycles, blocks, hours; infinite), or the master "
           "curve of a master-curve case. "
           "history: a measured signal as the job's history, as --history takes it: a file "
           "(CSV or text) or an array of values (or of rows, history_column choosing the "
           "values); history_column, history_gate and history_scale as --history-column, "
           "--history-gate and --history-scale.")
      .def("run_monte_carlo", &Job::RunMonteCarlo, py::arg("samples") = py::none(),
           py::arg("seed") = py::none(), py::arg("threads") = py::none(),
           py::arg("out") = py::none(),
           "Runs a Monte Carlo job as tiven-batch runs it, its files written into the folder out "
           "(None: the current folder): the sample lives in the results file's order (lives in "
           "blocks, lives_cycles in cycles), n, failures, run-outs, the fit and its parameters, "
           "the mean and standard deviation and the readouts, each beside its unit.")
      .def("fields", &Job::Fields,
           "The named fields of the job: name, unit, meaning and value of each.")
      .def("get", &Job::Get, py::arg("name"), "The value of the field `name`.")
      .def("set", &Job::Set, py::arg("name"), py::arg("value"),
           "Sets the field `name` as its input box sets it (for this job and its later runs); "
           "ValueError with the box's message when it refuses the value.")
      .def("notch", &Job::NotchSolve, py::arg("stress") = py::none(), py::kw_only(),
           py::arg("amplitude") = py::none(), py::arg("mean") = 0.0, py::arg("kt") = py::none(),
           py::arg("material") = py::none(), py::arg("method") = py::none(),
           "The notch solve (see tiven.notch) with the job's Kt, local rule, plane and cyclic "
           "curve; kt, method and material replace them (material: a dict, or the name of a "
           "set of the material database tiven.dat beside the job).")
      .def("__repr__", [](const Job& j) { return "tiven.Job.open(" + py::repr(py::str(j.path())).cast<std::string>() + ")"; });
}
