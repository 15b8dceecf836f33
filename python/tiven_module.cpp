// The Python module tiven: a saved notch job opened and run as tiven-batch opens and runs it
// (the batch library's own functions: the job opened by StartProgram and OpenJob, the command
// line read by ParseCommandLine, the run made by RunBatch into a work folder of its own), the
// sample lives read back from the run's results file with its own reader. No window code is
// linked.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"
#include "python/module_support.h"
#include "tiven/databases/job_fields.h"
#include "tiven/batch/batch_run.h"
#include "tiven/simulation/notch_results_file.h"
#include "tiven/state.h"

namespace py = pybind11;
namespace fs = std::filesystem;
namespace rt = platform::runtime;
using fs_python::Array;
using fs_python::Namespace;
using fs_python::WorkFolder;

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
struct RunTaken {
  bool taken = false;
  fs::path resultsFile;
  std::int16_t fitType = 0;
  float fitA = 0, fitB = 0, cutOffLife = 0;
};

class Job {
 public:
  static std::shared_ptr<Job> Open(const fs::path& path) {
    auto job = std::shared_ptr<Job>(new Job());
    std::error_code ec;
    job->path_ = fs::absolute(path, ec).lexically_normal();
    WorkFolder folder;
    std::ostringstream said;
    common::batch::ConsolePrompter prompter(said, true, "TIVEN");
    job->state_ = std::make_unique<tiven::State>();
    tiven::batch::StartProgram(*job->state_, folder.path());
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
  py::list Fields() const {
    py::list list;
    for (const tiven::databases::JobField& f : tiven::databases::JobFields(*state_)) {
      py::dict d;
      d["name"] = f.name;
      d["unit"] = f.unit;
      d["meaning"] = f.meaning;
      d["value"] = Value(f.name);
      list.append(Namespace(d));
    }
    return list;
  }

  py::object Get(const std::string& name) const {
    if (!tiven::databases::JobFieldValue(*state_, name)) throw py::value_error(Unknown(name));
    return Value(name);
  }

  // The field set as its box sets it, in the job held here and in every later run of it; a
  // value the box refuses (or a name the job has no field of) raises ValueError with its
  // message and changes nothing.
  void Set(const std::string& name, double value) {
    const tiven::databases::JobFieldOutcome outcome = tiven::databases::SetJobField(*state_, name, value);
    if (outcome.setting != tiven::databases::JobFieldSetting::kSet) throw py::value_error(outcome.message);
    std::erase_if(sets_, [&](const auto& set) { return set.first == name; });
    sets_.emplace_back(name, value);
  }

  py::object Run(std::optional<int> threads) {
    if (monteCarlo()) {
      throw JobRefused(path_.string() + ": a Monte Carlo job (run it with run_monte_carlo())");
    }
    return RunHere({}, {}, threads);
  }

  py::object RunMonteCarlo(std::optional<std::int64_t> samples, std::optional<std::int64_t> seed,
                           std::optional<int> threads) {
    if (!monteCarlo()) {
      throw JobRefused(path_.string() + ": a deterministic job (run it with run())");
    }
    return RunHere(samples, seed, threads);
  }

 private:
  Job() = default;

  // A field's value, a whole number as an int; None for a value the job does not hold (the
  // seed of a job whose random streams start at random).
  py::object Value(const std::string& name) const {
    const std::optional<double> v = tiven::databases::JobFieldValue(*state_, name);
    if (!v || std::isnan(*v)) return py::none();
    for (const tiven::databases::JobField& f : tiven::databases::JobFields(*state_)) {
      if (f.name == name && f.whole) return py::int_(static_cast<long long>(*v));
    }
    return py::float_(*v);
  }
  std::string Unknown(const std::string& name) const {
    std::string names;
    for (const tiven::databases::JobField& f : tiven::databases::JobFields(*state_)) names += (names.empty() ? "" : ", ") + f.name;
    return "the job has no field " + name + " (its fields: " + names + ")";
  }
  // The fields set so far, set again in the job a run opens.
  std::string SetAgain(tiven::State& state) const {
    for (const auto& [name, value] : sets_) {
      const tiven::databases::JobFieldOutcome outcome = tiven::databases::SetJobField(state, name, value);
      if (outcome.setting != tiven::databases::JobFieldSetting::kSet) return outcome.message;
    }
    return {};
  }

  py::object RunHere(std::optional<std::int64_t> samples, std::optional<std::int64_t> seed,
                     std::optional<int> threads) {
    WorkFolder folder;
    // The command line of tiven-batch, read by its own reader (its rules for each option).
    std::vector<std::string> args{path_.string(), "--out", folder.path().string(), "--json",
                                  "--quiet"};
    if (samples) args.insert(args.end(), {"--samples", std::to_string(*samples)});
    if (seed) args.insert(args.end(), {"--seed", std::to_string(*seed)});
    if (threads) args.insert(args.end(), {"--threads", std::to_string(*threads)});
    const common::batch::ParsedCommandLine parsed = common::batch::ParseCommandLine(args);
    if (!parsed.error.empty()) throw JobRefused(parsed.error);

    std::ostringstream out, err;
    common::batch::BatchConsole console{out, err, nullptr, false};
    // Ctrl-C stops the run as the batch command's SIGINT does, and raises KeyboardInterrupt.
    fs_python::SignalWatch watch;
    console.stopAsked = [&watch] { return watch.Stop(); };
    RunTaken taken;
    tiven::batch::RunExtras extras;
    extras.adjust = [this](tiven::State& s) { return SetAgain(s); };
    extras.finished = [&taken](const tiven::State& s) {
      taken.taken = true;
      taken.resultsFile = s.simulation.resultsPath;
      taken.fitType = s.simulation.fitType;
      taken.fitA = s.simulation.fitA;
      taken.fitB = s.simulation.fitB;
      taken.cutOffLife = s.simulation.cutOffLife;
    };
    int status = 0;
    {
      py::gil_scoped_release release;
      status = tiven::batch::RunBatchWith(parsed.options, console, extras);
    }
    watch.Raise();
    py::dict line = fs_python::JsonLine(out.str());
    if (status != common::batch::kExitDone || !taken.taken) {
      const std::string message =
          line.contains("message") ? line["message"].cast<std::string>() : err.str();
      if (status == common::batch::kExitRefused || status == common::batch::kExitUsage) {
        throw JobRefused(message);
      }
      throw RunFailed(message);
    }

    py::dict r;
    r["summary"] = line;
    r["caption"] = line["result"];
    for (const char* key : {"infinite", "life", "lifeUnit", "lifeCycles", "lifeBlocks",
                            "lifeHours"}) {
      if (line.contains(key)) r[py::str(Pythonic(key))] = line[key];
    }
    if (line.contains("masterCurve")) {
      std::vector<double> parameters, lives;
      for (const py::handle point : line["masterCurve"]) {
        parameters.push_back(py::cast<double>(point["parameter"]));
        lives.push_back(py::cast<double>(point["lifeBlocks"]));
      }
      py::dict curve;
      curve["parameter"] = line["parameter"];
      curve["parameter_unit"] = line["parameterUnit"];
      curve["values"] = Array(parameters);
      curve["blocks"] = Array(lives);
      r["master_curve"] = Namespace(curve);
    }
    if (monteCarlo()) {
      r["lives"] = SampleLives(taken.resultsFile);
      r["sample_unit"] = "[blk]";
      r["reference_blocks"] = line["referenceLifeBlocks"];
      r["n"] = line["n"];
      r["failures"] = line["failures"];
      r["run_outs"] = line["runOuts"];
      r["mean"] = line["mean"];
      r["standard_deviation"] = line["standardDeviation"];
      r["fit"] = line["fit"];
      // The fit over T / Tc: log-normal the mean and standard deviation of ln(T / Tc), Weibull
      // the scale (in units of Tc) and the shape.
      py::dict fit;
      fit["name"] = line["fit"];
      fit["a"] = taken.fitA;
      fit["b"] = taken.fitB;
      fit["t_c"] = taken.cutOffLife;
      r["fit_parameters"] = taken.fitType == tiven::simulation::fit::kNone
                                ? py::object(py::none())
                                : Namespace(fit);
    }
    return Namespace(r);
  }

  static std::string Pythonic(const std::string& key) {
    std::string name;
    for (const char ch : key) {
      if (ch >= 'A' && ch <= 'Z') {
        name += '_';
        name += static_cast<char>(ch - 'A' + 'a');
      } else {
        name += ch;
      }
    }
    return name == "life_cycles" ? "cycles" : name == "life_blocks" ? "blocks"
                                            : name == "life_hours"  ? "hours"
                                                                    : name;
  }

  // The lives of the results file "zp2pl.res" in its order (its header, then one life in
  // blocks per sample; the reference life To after them is not a sample).
  static py::array_t<double> SampleLives(const fs::path& file) {
    std::vector<double> lives;
    try {
      rt::TextFileReader reader(file);
      const tiven::simulation::NotchResultsHeader header =
          tiven::simulation::ReadNotchResultsHeader(reader);
      for (std::int32_t i = 0; i < header.sampleCount; ++i) lives.push_back(reader.InputNumber());
    } catch (const rt::RuntimeError& error) {
      throw RunFailed(file.string() + ": " + error.message());
    }
    return Array(lives);
  }

  fs::path path_;
  std::vector<std::pair<std::string, double>> sets_;
  std::unique_ptr<tiven::State> state_;
};

}  // namespace

PYBIND11_MODULE(tiven, m) {
  m.doc() =
      "Crack initiation (local strain approach): saved tiven notch jobs opened and run as "
      "tiven-batch runs them.";
  py::register_exception<JobRefused>(m, "JobError", PyExc_ValueError);
  py::register_exception<RunFailed>(m, "RunError", PyExc_RuntimeError);

  py::class_<Job, std::shared_ptr<Job>>(m, "Job",
                                        "A saved notch job (.ins), opened as File > Open opens it.")
      .def_static("open", &Job::Open, py::arg("path"),
                  "Opens the job file; JobError (a ValueError) with the program's message when "
                  "it is refused.")
      .def_property_readonly("path", &Job::path)
      .def_property_readonly("monte_carlo", &Job::monteCarlo,
                             "Whether the job is a Monte Carlo simulation.")
      .def("run", &Job::Run, py::arg("threads") = py::none(),
           "Runs a deterministic job: the life (cycles, blocks, hours; infinite), or the master "
           "curve of a master-curve case.")
      .def("run_monte_carlo", &Job::RunMonteCarlo, py::arg("samples") = py::none(),
           py::arg("seed") = py::none(), py::arg("threads") = py::none(),
           "Runs a Monte Carlo job: the sample lives in the results file's order (blocks), n, "
           "failures, run-outs, the fit and its parameters.")
      .def("fields", &Job::Fields,
           "The named fields of the job: name, unit, meaning and value of each.")
      .def("get", &Job::Get, py::arg("name"), "The value of the field `name`.")
      .def("set", &Job::Set, py::arg("name"), py::arg("value"),
           "Sets the field `name` as its input box sets it (for this job and its later runs); "
           "ValueError with the box's message when it refuses the value.")
      .def("__repr__", [](const Job& j) { return "tiven.Job.open(" + py::repr(py::str(j.path())).cast<std::string>() + ")"; });
}
