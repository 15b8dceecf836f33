// The Python module kavro: a saved crack-growth job opened and run as kavro-batch opens and
// runs it (the batch library's own functions: the job opened by OpenJob, the run made by
// RunBatch with its files in the output folder the caller names), its result the run's record
// (common/results), its a-N curve and K-a table read back from the run's files with the readers
// the reports use; and the rainflow counter and the surface-crack stress intensity of the
// engine on their own. No window code is linked.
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

#include "common/version/version.h"
#include "kavro/batch/batch_run.h"
#include "kavro/engine/ka_table.h"
#include "kavro/engine/rainflow.h"
#include "kavro/reports/an_results_reader.h"
#include "kavro/reports/sif_table.h"
#include "kavro/simulation/mcs_result_file.h"
#include "kavro/state.h"
#include "extlib/sif/newman_raju.h"
#include "extlib/sif/surface_crack.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"
#include "python/module_support.h"
#include "kavro/inputs/job_fields.h"

namespace py = pybind11;
namespace fs = std::filesystem;
namespace rt = platform::runtime;
using fs_python::Array;
using fs_python::Namespace;

namespace {

// A job File > Open refuses, or a wrong argument of a run (the batch command's exit 1 and 2).
struct JobRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A run that ended without its result (the batch command's exit 3, 4 and 130).
struct RunFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What the run leaves in the state besides its files and its line.
struct RunTaken {
  std::int32_t kaRows = 0;
  kavro::geometry::ComponentGeometry geometry;
  fs::path kaTable;
  fs::path anFile;
};

// The job field table of kavro (see fs_python::HeldFields).
struct FieldTable {
  using State = kavro::State;
  static std::vector<common::fields::JobField> Fields(const State& s) {
    return kavro::inputs::JobFields(s);
  }
  static std::optional<double> Value(const State& s, const std::string& name) {
    return kavro::inputs::JobFieldValue(s, name);
  }
  static common::fields::JobFieldOutcome Set(State& s, const std::string& name, double value) {
    return kavro::inputs::SetJobField(s, name, value);
  }
};

class Job {
 public:
  static std::shared_ptr<Job> Open(const fs::path& path) {
    auto job = std::shared_ptr<Job>(new Job());
    std::error_code ec;
    job->path_ = fs::absolute(path, ec).lexically_normal();
    // The program started in the current folder (as kavro-batch's default output folder).
    std::ostringstream said;
    common::batch::ConsolePrompter prompter(said, true, "KAVRO");
    job->state_ = std::make_unique<kavro::State>();
    if (kavro::batch::OpenJob(job->path_, fs::current_path(ec), *job->state_, prompter) !=
        common::batch::kExitDone) {
      // The job's name before the message that refused it, as kavro-batch says it.
      throw JobRefused(job->path_.string() + ": " +
                       (prompter.asked().empty()
                            ? std::string("the job could not be opened.")
                            : common::batch::Trimmed(prompter.Plain(prompter.asked().back()))));
    }
    return job;
  }

  std::string path() const { return path_.string(); }
  bool monteCarlo() const {
    return state_->problem.analysisKind == kavro::engine::analysis_kind::kProbabilistic;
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
      throw JobRefused(path_.string() +
                       ": a Monte Carlo job (run it with run_monte_carlo())");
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

 private:
  Job() = default;


  // The run of the batch library (RunBatch, as kavro-batch runs the job) with its files in the
  // output folder, its result taken as its record, and the a-N curve and the K-a table read
  // back from the files it wrote there.
  py::object RunHere(const fs_python::RunArguments& arguments) {
    RunTaken taken;
    kavro::batch::RunExtras extras;
    extras.adjust = [this](kavro::State& s) { return fields_.SetAgain(s); };
    extras.finished = [&taken](const kavro::State& s) {
      taken.kaRows = s.run.resultRowCount;
      taken.geometry = s.geometry;
      taken.kaTable = kavro::engine::KaTablePath(s.run);
      taken.anFile = s.run.resultsFilePath;
    };
    const common::results::RunResult record = fs_python::RunForRecord<JobRefused, RunFailed>(
        path_, arguments,
        [&](const common::batch::BatchOptions& options, common::batch::BatchConsole& console,
            common::results::RunResult& result) {
          extras.result = &result;
          return kavro::batch::RunBatch(options, console, nullptr,
                                        kavro::run::EngineAnalysisPass(), extras);
        });
    py::dict r = fs_python::ResultAttributes(record);
    const py::object figures = r["figures"];
    r["final_crack"] = py::getattr(figures, "final_crack", py::none());
    if (py::hasattr(figures, "crack_size")) r["crack_size"] = figures.attr("crack_size");
    r["an_curve"] = py::none();
    if (!monteCarlo() && !taken.anFile.empty() && fs::exists(taken.anFile)) {
      r["an_curve"] = AnCurve(taken.anFile);
    }
    r["ka_table"] = py::none();
    if (!monteCarlo() &&
        state_->problem.target == kavro::engine::target::kKaDiagram && fs::exists(taken.kaTable)) {
      r["ka_table"] = KaTable(taken);
    }
    if (monteCarlo()) {
      r["reference_value"] = r["reference"];
      // The fit over T / Tmax: t_max the divisor.
      if (!r["fit_parameters"].is_none()) {
        r["fit_parameters"].attr("t_max") = r["fit_parameters"].attr("divisor");
      }
    }
    return Namespace(r);
  }

  // The a-N curve of the run's "<job>.pro": crack depth a and length c (mm), cycles N, and the
  // largest total SIF at the deepest point A and at the surface point B.
  static py::object AnCurve(const fs::path& file) {
    const kavro::reports::AnResultsFile read = kavro::reports::ReadAnResultsFile(file, {});
    if (!read.accepted) throw RunFailed(file.string() + ": " + read.message);
    std::vector<double> a, c, n, ka, kb;
    for (const kavro::reports::AnResultsRow& row : read.rows) {
      a.push_back(row.crackSize);
      c.push_back(row.crackLength);
      n.push_back(row.storedCycles * read.header.writeFrequency);
      ka.push_back(row.kmaxA);
      kb.push_back(row.kmaxB);
    }
    py::dict d;
    d["a"] = Array(a);
    d["c"] = Array(c);
    d["N"] = Array(n);
    d["K_A"] = Array(ka);
    d["K_B"] = Array(kb);
    d["two_point"] = read.rowsCarryLength;
    return Namespace(d);
  }

  // The K-a table "kvera.res" of the run: a, and K and F at A (and at B for a crack tabulated at
  // both points).
  static py::object KaTable(const RunTaken& taken) {
    const kavro::reports::KaTable read =
        kavro::reports::ReadKaTable(taken.kaTable, taken.kaRows, taken.geometry);
    if (!read.accepted) throw RunFailed(taken.kaTable.string() + ": " + read.message);
    std::vector<double> a, ka, fa, kb, fb;
    for (const kavro::reports::KaTableRow& row : read.rows) {
      a.push_back(row.a);
      ka.push_back(row.ka);
      fa.push_back(row.fa);
      kb.push_back(row.kb);
      fb.push_back(row.fb);
    }
    py::dict d;
    d["a"] = Array(a);
    d["K_A"] = Array(ka);
    d["F_A"] = Array(fa);
    d["two_point"] = read.fivenumberRows;
    if (read.fivenumberRows) {
      d["K_B"] = Array(kb);
      d["F_B"] = Array(fb);
    }
    return Namespace(d);
  }

  fs::path path_;
  fs_python::HeldFields<FieldTable> fields_;
  std::unique_ptr<kavro::State> state_;
};

// The rainflow count of a sequence taken once (ASTM E1049-85, 5.4.4, with half cycles): the
// points reduced to their turning points as the engine reduces a history, full cycles and the
// half cycles of the ranges that hold the starting point and of the residue, each with its
// count (1 or 0.5). A point that is not a finite number within single precision is refused.
py::tuple Rainflow(const py::array_t<double, py::array::c_style | py::array::forcecast>& points) {
  if (points.ndim() != 1) throw py::value_error("rainflow: a one-dimensional sequence is needed");
  const auto n = static_cast<std::int32_t>(points.shape(0));
  std::vector<float> h(static_cast<std::size_t>(n) + 1, 0.0f);
  const auto p = points.unchecked<1>();
  for (std::int32_t i = 0; i < n; ++i) {
    const double value = p(i);
    const auto single = static_cast<float>(value);
    if (!std::isfinite(value) || !std::isfinite(single)) {
      throw py::value_error("rainflow: point " + std::to_string(i) + " is " +
                            py::str(py::float_(value)).cast<std::string>() +
                            "; every point must be a finite number within single precision");
    }
    h[static_cast<std::size_t>(i) + 1] = single;
  }
  std::vector<double> ranges, means, counts;
  kavro::engine::CountRainflowOnce(h.data(), n, [&](float first, float second, float count) {
    ranges.push_back(std::fabs(static_cast<double>(first) - second));
    means.push_back((static_cast<double>(first) + second) / 2);
    counts.push_back(count);
  });
  return py::make_tuple(Array(ranges), Array(means), Array(counts));
}

// K at the deepest point A and at the surface point B of a semi-elliptical surface crack in a
// plate (Newman & Raju 1981), MPa sqrt(m): depth a, half length c, thickness t and half width
// b in mm, the tension and the outer-fibre bending stress in MPa.
py::tuple SurfaceCrackSif(double a, double c, double t, std::optional<double> b, double tension,
                          double bending) {
  if (!(a > 0) || !(c > 0) || !(t > 0) || (b && !(*b > 0))) {
    throw py::value_error("surface_crack_sif: a, c, t and b must be positive");
  }
  const double aOverC = a / c, aOverT = a / t, cOverB = b ? c / *b : 0.0;
  if (aOverC > 2 || aOverT > 0.9 || cOverB > 1) {
    throw py::value_error("surface_crack_sif: a/c must lie in 0..2, a/t in 0..0.9, c/b in 0..1");
  }
  const extlib::sif::CrackFactors f = extlib::sif::SurfaceCrackFactors(aOverC, aOverT, cOverB);
  const double root = std::sqrt(M_PI * a / 1000.0 / f.q);
  // The bending stress over the crack face, Sb (1 - 2 (a/t) (x/a)): H G0 = G0 - 2 (a/t) G1.
  const auto k = [&](const extlib::sif::PointFactors& p) {
    return (tension * p.g0 + bending * (p.g0 - 2 * aOverT * p.g1)) * root;
  };
  return py::make_tuple(k(f.deepest), k(f.surface));
}

}  // namespace

PYBIND11_MODULE(kavro, m) {
  m.doc() =
      "Crack growth (LEFM): saved kavro jobs opened and run as kavro-batch runs them, and the "
      "engine's rainflow counter and surface-crack stress intensity.";
  // The version of the suite the module belongs to, as the batch commands' --version shows it.
  m.attr("__version__") = common::version::kVersion;
  py::register_exception<JobRefused>(m, "JobError", PyExc_ValueError);
  py::register_exception<RunFailed>(m, "RunError", PyExc_RuntimeError);

  py::class_<Job, std::shared_ptr<Job>>(m, "Job",
                                        "A saved job (.prs), opened as File > Open opens it.")
      .def_static("open", &Job::Open, py::arg("path"),
                  "Opens the job file; JobError (a ValueError) with the program's message when "
                  "it is refused.")
      .def_property_readonly("path", &Job::path)
      .def_property_readonly("monte_carlo", &Job::monteCarlo,
                             "Whether the job is a Monte Carlo simulation.")
      .def("run", &Job::Run, py::arg("threads") = py::none(), py::arg("history") = py::none(),
           py::arg("history_column") = py::none(), py::arg("history_gate") = py::none(),
           py::arg("history_scale") = py::none(), py::arg("out") = py::none(),
           "Runs a deterministic job as kavro-batch runs it, its files (the summary, the a-N "
           "file, the K-a table) written into the folder out (None: the current folder): the "
           "result with every value beside its unit (docs/json.md): life (cycles, blocks, "
           "hours, life in the job's unit), the final crack, the a-N "
           "curve (a, c, N, K_A, K_B) of a crack-growth target, the K-a table of a K-a target. "
           "history: a measured signal as the job's history, as --history takes it: a file "
           "(CSV or text) or an array of values (or of rows, history_column choosing the "
           "values); history_column, history_gate and history_scale as --history-column, "
           "--history-gate and --history-scale.")
      .def("run_monte_carlo", &Job::RunMonteCarlo, py::arg("samples") = py::none(),
           py::arg("seed") = py::none(), py::arg("threads") = py::none(),
           py::arg("out") = py::none(),
           "Runs a Monte Carlo job as kavro-batch runs it, its files written into the folder out "
           "(None: the current folder): the sample values in the results file's order (lives "
           "in blocks, lives_cycles in cycles), n, failures, run-outs, the fit and its "
           "parameters, the mean and standard deviation and the readouts, each beside its unit.")
      .def("fields", &Job::Fields,
           "The named fields of the job: name, unit, meaning and value of each.")
      .def("get", &Job::Get, py::arg("name"), "The value of the field `name`.")
      .def("set", &Job::Set, py::arg("name"), py::arg("value"),
           "Sets the field `name` as its input box sets it (for this job and its later runs); "
           "ValueError with the box's message when it refuses the value.")
      .def("__repr__", [](const Job& j) { return "kavro.Job.open(" + py::repr(py::str(j.path())).cast<std::string>() + ")"; });

  m.def("rainflow", &Rainflow, py::arg("points"),
        "Rainflow count of a sequence taken once (ASTM E1049-85, 5.4.4): the points reduced "
        "to peaks and valleys as the engine reduces a history, then counted with the "
        "standard's half cycles (a range holding the starting point, and every range of the "
        "residue left at the end): (ranges, means, counts), count 1 for a full cycle and 0.5 "
        "for a half cycle, in the order counted, the residue last. Ranges are compared in "
        "single precision; ValueError for a point that is NaN, inf or beyond single "
        "precision.");
  m.def("surface_crack_sif", &SurfaceCrackSif, py::arg("a"), py::arg("c"), py::arg("t"),
        py::arg("b") = py::none(), py::arg("tension") = 1.0, py::arg("bending") = 0.0,
        "K at the deepest point A and the surface point B of a semi-elliptical surface crack "
        "in a plate (Newman & Raju 1981), MPa*sqrt(m); lengths in mm, stresses in MPa; b the "
        "half width (None: no width correction).");
}
