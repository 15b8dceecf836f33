// What the Python modules kavro and tiven share: a run's options as the batch command takes
// them (without a command line), the termination signals and Ctrl-C watched for while a run
// goes on without the interpreter, the run's record (common/results) as the attribute objects
// the modules return, and the named fields of a job as a module's Job lists, reads and sets
// them.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <optional>
#include <sstream>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/batch/batch_command.h"
#include "common/fields/job_field.h"
#include "common/results/result_json.h"
#include "platform/runtime/sample_size.h"

namespace fs_python {

namespace py = pybind11;

// A measured signal for Job.run(history=...), as the batch commands' --history takes it, with
// the column of its values, the range gate and the scale factor (--history-column,
// --history-gate, --history-scale; None: not given).
struct HistoryArguments {
  py::object history = py::none();  // None, a file (str or os.PathLike), or an array of values
  std::optional<int> column;
  std::optional<double> gate;
  std::optional<double> scale;
};

// What a run of a Python Job is given: the folder its files go to (None: the current folder,
// as the batch command's --out), the sample size, seed and threads, and a history.
struct RunArguments {
  py::object out = py::none();
  std::optional<std::int64_t> samples;
  std::optional<std::int64_t> seed;
  std::optional<int> threads;
  HistoryArguments history;
};

// The arguments of run_monte_carlo() of either module.
inline RunArguments MonteCarloArguments(std::optional<std::int64_t> samples,
                                        std::optional<std::int64_t> seed,
                                        std::optional<int> threads, py::object out) {
  RunArguments a;
  a.out = std::move(out);
  a.samples = samples;
  a.seed = seed;
  a.threads = threads;
  return a;
}

// The options of a batch run of `job` with `a`, by the rules of the batch command's options
// (their messages too); a history given as an array of one dimension (the values) or two (rows
// of columns, `column` choosing the values) is written into the output folder as a text file
// `signalFile` (removed again by the caller), a row a line, each value with 17 significant
// digits so that it reads back as the same double. `error` says why the options are refused.
inline common::batch::BatchOptions RunOptions(const std::filesystem::path& job,
                                              const RunArguments& a,
                                              std::filesystem::path& signalFile,
                                              std::string& error) {
  namespace rt = platform::runtime;
  const auto number = [](double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return std::string(text);
  };
  // The command line's range and words for each option.
  const auto whole = [&](const char* name, std::int64_t v, std::int32_t low,
                         std::int32_t high = INT32_MAX) {
    if (error.empty()) {
      if (std::optional<std::string> why =
              common::batch::WholeOptionRefusal(name, std::to_string(v), low, high)) {
        error = std::move(*why);
      }
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, low, high));
  };
  common::batch::BatchOptions o;
  o.job = job;
  o.quiet = true;
  if (!a.out.is_none()) {
    o.out = py::str(py::module_::import("os").attr("fspath")(a.out)).cast<std::string>();
  }
  if (a.samples) {
    o.samples = whole("--samples", *a.samples, rt::kMinimumSampleSize, rt::kLargestSampleSize);
    if (error.empty() && !rt::SampleResultsFit(*o.samples, rt::PhysicalMemoryBytes())) {
      error = rt::SampleResultsTooLargeText(*o.samples, rt::PhysicalMemoryBytes());
    }
  }
  if (a.seed) o.seed = whole("--seed", *a.seed, 0);
  if (a.threads) o.threads = whole("--threads", *a.threads, 1);
  const HistoryArguments& h = a.history;
  if (h.column) o.historyColumn = whole("--history-column", *h.column, 1);
  if (h.gate) {
    if (!(*h.gate >= 0) && error.empty()) {
      error = "--history-gate takes a range of 0 or more, not \"" + number(*h.gate) + "\"";
    }
    o.historyGate = *h.gate;
  }
  if (h.scale) {
    if (*h.scale == 0 && error.empty()) {
      error = "--history-scale takes a number other than 0, not \"" + number(*h.scale) + "\"";
    }
    o.historyScale = *h.scale;
  }
  if (h.history.is_none()) {
    if ((h.column || h.gate || h.scale) && error.empty()) {
      error = "--history-gate, --history-scale and --history-column go with --history FILE";
    }
    return o;
  }
  if (!error.empty()) return o;
  if (py::isinstance<py::str>(h.history) || py::hasattr(h.history, "__fspath__")) {
    o.history = py::str(py::module_::import("os").attr("fspath")(h.history)).cast<std::string>();
    return o;
  }
  const auto values =
      py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(h.history);
  if (!values) throw py::type_error("history: a file path or an array of values");
  if (values.ndim() != 1 && values.ndim() != 2) {
    throw py::value_error("history: an array of one dimension (the values) or two (rows of "
                          "columns), not " + std::to_string(values.ndim()));
  }
  std::error_code ec;
  std::filesystem::create_directories(o.out, ec);
  signalFile = std::filesystem::absolute(o.out, ec) /
               ("." + job.stem().string() + "-signal-" + std::to_string(::getpid()) + ".txt");
  std::ofstream out(signalFile, std::ios::binary);
  const py::ssize_t rows = values.shape(0);
  const py::ssize_t columns = values.ndim() == 2 ? values.shape(1) : 1;
  const double* data = values.data();
  for (py::ssize_t r = 0; r < rows; ++r) {
    for (py::ssize_t c = 0; c < columns; ++c) {
      out << (c == 0 ? "" : ",") << number(data[r * columns + c]);
    }
    out << '\n';
  }
  if (!out.flush()) throw std::runtime_error("Can't write the signal into " + signalFile.string());
  o.history = signalFile;
  return o;
}

// The file of a signal given as an array, removed when the run is over.
class SignalFile {
 public:
  SignalFile() = default;
  ~SignalFile() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove(path, ec);
  }
  SignalFile(const SignalFile&) = delete;
  SignalFile& operator=(const SignalFile&) = delete;
  std::filesystem::path path;
};

// SIGTERM or SIGHUP while a run goes on, for a process whose Python code has not set a handler
// of its own for them (the signal's action is still the default, which ends the process at
// once and would leave the run's staged files behind in its output folder): the signal is
// noted, the run stops at its next poll as it stops for Ctrl-C (SignalWatch) and leaves its
// files as a stopped run leaves them, and the signal is then raised again with its default
// action, so that the process ends as the signal ends it.
inline volatile std::sig_atomic_t gTerminationSignal = 0;

extern "C" inline void NoteTerminationSignal(int signal) { gTerminationSignal = signal; }

// The handlers of SIGTERM and SIGHUP for the time of one run (the object's life).
class TerminationWatch {
 public:
  TerminationWatch() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      struct sigaction ours {};
      ours.sa_handler = NoteTerminationSignal;
      sigemptyset(&ours.sa_mask);
      struct sigaction before {};
      if (::sigaction(kSignals[i], nullptr, &before) == 0 && before.sa_handler == SIG_DFL &&
          ::sigaction(kSignals[i], &ours, nullptr) == 0) {
        caught_[i] = true;
      }
    }
  }
  // The signals' default actions back; a signal noted meanwhile is raised again with it. Only
  // the watch that set the handlers (not one made inside its lifetime) does this.
  ~TerminationWatch() {
    bool owned = false;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      if (caught_[i]) ::signal(kSignals[i], SIG_DFL);
      owned = owned || caught_[i];
      caught_[i] = false;
    }
    const int signal = gTerminationSignal;
    if (owned && signal != 0) {
      gTerminationSignal = 0;
      ::raise(signal);
    }
  }
  TerminationWatch(const TerminationWatch&) = delete;
  TerminationWatch& operator=(const TerminationWatch&) = delete;

 private:
  static constexpr std::array<int, 2> kSignals{SIGTERM, SIGHUP};
  std::array<bool, 2> caught_{};
};

// Ctrl-C (or any signal whose Python handler raises) during a run made without the GIL. The
// interpreter's own SIGINT handler only notes the signal; its Python handler (the one raising
// KeyboardInterrupt) runs when the main thread asks for it with the GIL. The run asks Stop()
// at its polls (the batch console's stopAsked, polled with its Break checks after every cycle
// and sample); in the thread that started the run, at most every kInterval, Stop() takes the
// GIL and lets the handlers run. A handler that raised stops the run, and Raise() raises its
// exception (KeyboardInterrupt) once the run is over, in place of the run's result.
class SignalWatch {
 public:
  static constexpr std::chrono::milliseconds kInterval{20};

  SignalWatch() : thread_(std::this_thread::get_id()) {}
  ~SignalWatch() {
    if (type_ != nullptr) {
      py::gil_scoped_acquire hold;
      Py_XDECREF(type_);
      Py_XDECREF(value_);
      Py_XDECREF(traceback_);
    }
  }
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Called without the GIL, from any thread of the run.
  bool Stop() {
    if (stopped_.load()) return true;
    if (gTerminationSignal != 0) {
      // SIGTERM or SIGHUP noted by the run's TerminationWatch: the run stops and the watch,
      // once the run is over, raises the signal again.
      stopped_.store(true);
      return true;
    }
    if (std::this_thread::get_id() != thread_) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < kInterval) return false;
    last_ = now;
    py::gil_scoped_acquire hold;
    if (PyErr_CheckSignals() != 0) {
      PyErr_Fetch(&type_, &value_, &traceback_);
      stopped_.store(true);
    }
    return stopped_.load();
  }

  // With the GIL, after the run: the exception of the handler that stopped it, raised.
  void Raise() {
    if (type_ == nullptr) return;
    PyErr_Restore(type_, value_, traceback_);
    type_ = value_ = traceback_ = nullptr;
    throw py::error_already_set();
  }

 private:
  const std::thread::id thread_;
  std::chrono::steady_clock::time_point last_{};
  std::atomic<bool> stopped_{false};
  PyObject* type_ = nullptr;
  PyObject* value_ = nullptr;
  PyObject* traceback_ = nullptr;
};

// A run's record (or a part of it, as its JSON tree: common/results/result_json.h) as Python
// values: objects as dicts with the record's own keys, arrays as lists.
inline py::object PythonValue(const nlohmann::ordered_json& j) {
  switch (j.type()) {
    case nlohmann::ordered_json::value_t::null: return py::none();
    case nlohmann::ordered_json::value_t::boolean: return py::bool_(j.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned: return py::int_(j.get<std::int64_t>());
    case nlohmann::ordered_json::value_t::number_float: return py::float_(j.get<double>());
    case nlohmann::ordered_json::value_t::string: return py::str(j.get<std::string>());
    case nlohmann::ordered_json::value_t::array: {
      py::list list;
      for (const auto& item : j) list.append(PythonValue(item));
      return list;
    }
    case nlohmann::ordered_json::value_t::object: {
      py::dict dict;
      for (auto it = j.begin(); it != j.end(); ++it) dict[py::str(it.key())] = PythonValue(it.value());
      return dict;
    }
    default: return py::none();
  }
}

// The last line of a run's standard error: the message of a run without its result.
inline std::string LastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  const std::size_t start = t.rfind('\n');
  return start == std::string::npos ? t : t.substr(start + 1);
}

// A key of the record as a Python name: "lifeCycles" -> "life_cycles".
inline std::string SnakeCase(const std::string& key) {
  std::string name;
  for (const char ch : key) {
    if (ch >= 'A' && ch <= 'Z') {
      name += '_';
      name += static_cast<char>(ch - 'A' + 'a');
    } else {
      name += ch;
    }
  }
  return name;
}

// An object whose attributes are the entries of `values` (types.SimpleNamespace).
inline py::object Namespace(const py::dict& values) {
  return py::module_::import("types").attr("SimpleNamespace")(**values);
}

// A record's object as attributes in snake case, objects within it as attribute objects too
// and arrays as lists (the caller replaces what it gives otherwise).
inline py::dict Attributes(const nlohmann::ordered_json& j) {
  py::dict d;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const nlohmann::ordered_json& v = it.value();
    py::object value;
    if (v.is_object()) {
      value = Namespace(Attributes(v));
    } else if (v.is_array()) {
      py::list list;
      for (const auto& item : v) {
        list.append(item.is_object() ? Namespace(Attributes(item)) : PythonValue(item));
      }
      value = list;
    } else {
      value = PythonValue(v);
    }
    d[py::str(SnakeCase(it.key()))] = value;
  }
  return d;
}

template <typename T>
py::array_t<double> Array(const std::vector<T>& values) {
  py::array_t<double> a(static_cast<py::ssize_t>(values.size()));
  auto r = a.mutable_unchecked<1>();
  for (std::size_t i = 0; i < values.size(); ++i) r(static_cast<py::ssize_t>(i)) = values[i];
  return a;
}

// A run of the batch library with `arguments` (RunOptions): `run(options, console, record)`
// runs it without the GIL (its status, the record filled when the run has its result), Ctrl-C
// stopping it as the batch command's SIGINT does (KeyboardInterrupt raised), SIGTERM and SIGHUP
// too (the process then ends by the signal). `Refused` is raised with the message of a refused
// job or of options not taken, `Failed` with that of a run without its result.
template <typename Refused, typename Failed, typename Run>
common::results::RunResult RunForRecord(const std::filesystem::path& job,
                                        const RunArguments& arguments, Run&& run) {
  SignalFile signal;
  std::string refused;
  const common::batch::BatchOptions options = RunOptions(job, arguments, signal.path, refused);
  if (!refused.empty()) throw Refused(refused);
  std::ostringstream out, err;
  common::batch::BatchConsole console{out, err, nullptr, false};
  TerminationWatch termination;
  SignalWatch watch;
  console.stopAsked = [&watch] { return watch.Stop(); };
  common::results::RunResult record;
  int status = 0;
  {
    py::gil_scoped_release release;
    status = run(options, console, record);
  }
  watch.Raise();
  if (status != common::batch::kExitDone || record.program.empty()) {
    const std::string message = LastLine(err.str());
    if (status == common::batch::kExitRefused || status == common::batch::kExitUsage) {
      throw Refused(message);
    }
    throw Failed(message);
  }
  return record;
}

// The result of a run from its record, the same for both modules: every key of the record
// (docs/json.md) as an attribute in snake case, each value beside its unit, and besides: the
// record itself as a dict (`summary`), the result line (`caption`), the life in cycles, blocks
// and hours under the modules' first names (`cycles`, `blocks`, `hours`); of a Monte Carlo run
// the sample values in the results file's order (`lives`, in `sample_unit`), the lives in
// cycles too (`lives_cycles`, None for crack sizes), and the fit's parameters with the fit's
// name.
inline py::dict ResultAttributes(const common::results::RunResult& record) {
  nlohmann::ordered_json j = common::results::ResultJson(record, true);
  j.erase("samples");
  py::dict r = Attributes(j);
  r["summary"] = PythonValue(j);
  r["caption"] = r["result"];
  r["cycles"] = r["life_cycles"];
  r["blocks"] = r["life_blocks"];
  r["hours"] = r["life_hours"];
  if (const std::optional<common::results::MonteCarloResult>& m = record.monteCarlo) {
    std::vector<double> lives = m->samples;
    r["lives"] = Array(lives);
    r["lives_cycles"] = py::none();
    if (m->sampleUnit == "[blk]" && record.cyclesPerBlock) {
      for (double& v : lives) v = v >= 1e30 ? v : v * *record.cyclesPerBlock;
      r["lives_cycles"] = Array(lives);
    }
    if (!r["fit_parameters"].is_none()) r["fit_parameters"].attr("name") = r["fit"];
  }
  return r;
}

// The named fields of a job held by a module's Job, through the program's field table (Table:
// its State, and Fields, Value and Set over it), and the settings made so far: a run opens the
// job again from its file, and they are set again in it (SetAgain).
template <typename Table>
class HeldFields {
 public:
  using State = typename Table::State;

  // The fields the job has: name, unit, meaning, value.
  py::list List(const State& state) const {
    py::list list;
    for (const common::fields::JobField& f : Table::Fields(state)) {
      py::dict d;
      d["name"] = f.name;
      d["unit"] = f.unit;
      d["meaning"] = f.meaning;
      // Why the job's run does not use the field (set refuses it), or None.
      d["unused"] = f.unused.empty() ? py::object(py::none()) : py::object(py::str(f.unused));
      d["value"] = Value(state, f.name);
      list.append(Namespace(d));
    }
    return list;
  }

  py::object Get(const State& state, const std::string& name) const {
    if (!Table::Value(state, name)) {
      throw py::value_error(common::fields::UnknownField(name, Table::Fields(state)).message);
    }
    return Value(state, name);
  }

  // The field set as its box sets it, in the job and in every later run of it; a value the box
  // refuses (or a name the job has no field of) raises ValueError with its message and changes
  // nothing.
  void Set(State& state, const std::string& name, double value) {
    const common::fields::JobFieldOutcome outcome = Table::Set(state, name, value);
    if (outcome.setting != common::fields::JobFieldSetting::kSet) {
      throw py::value_error(outcome.message);
    }
    std::erase_if(sets_, [&](const auto& set) { return set.first == name; });
    sets_.emplace_back(name, value);
  }

  // The settings made so far, made again in `state`; the first refusal's message, or empty.
  std::string SetAgain(State& state) const {
    for (const auto& [name, value] : sets_) {
      const common::fields::JobFieldOutcome outcome = Table::Set(state, name, value);
      if (outcome.setting != common::fields::JobFieldSetting::kSet) return outcome.message;
    }
    return {};
  }

 private:
  // A field's value, a whole number as an int; None for a value the job does not hold (the
  // seed of a job whose random streams start at random).
  py::object Value(const State& state, const std::string& name) const {
    const std::optional<double> v = Table::Value(state, name);
    if (!v || std::isnan(*v)) return py::none();
    for (const common::fields::JobField& f : Table::Fields(state)) {
      if (f.name == name && f.whole) return py::int_(static_cast<long long>(*v));
    }
    return py::float_(*v);
  }

  std::vector<std::pair<std::string, double>> sets_;
};

}  // namespace fs_python
