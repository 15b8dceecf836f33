// What the Python modules kavro and tiven share: a work folder of a run that is removed with
// the run, Ctrl-C watched for while a run goes on without the interpreter, the one-line JSON
// result of the batch command read back into Python, the results as the attribute objects
// the modules return, and the named fields of a job as a module's Job lists, reads and sets
// them.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "common/fields/job_field.h"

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

// The options of `h` added to the batch command line `args` (read by ParseCommandLine, whose
// rules refuse a column, gate or scale without a history). A file is given as it is; an array
// of one dimension (the values) or two (rows of columns, `column` choosing the values) is
// written into `folder` as a text file, a row a line, each value with 17 significant digits so
// that it reads back as the same double (a value that is not finite is refused by the reader,
// naming its line).
inline void AddHistoryArguments(const HistoryArguments& h, const std::filesystem::path& folder,
                                std::vector<std::string>& args) {
  const auto number = [](double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return std::string(text);
  };
  if (!h.history.is_none()) {
    std::string file;
    if (py::isinstance<py::str>(h.history) || py::hasattr(h.history, "__fspath__")) {
      file = py::str(py::module_::import("os").attr("fspath")(h.history)).cast<std::string>();
    } else {
      const auto values =
          py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(h.history);
      if (!values) throw py::type_error("history: a file path or an array of values");
      if (values.ndim() != 1 && values.ndim() != 2) {
        throw py::value_error("history: an array of one dimension (the values) or two (rows of "
                              "columns), not " + std::to_string(values.ndim()));
      }
      const std::filesystem::path signal = folder / "measured-signal" / "signal.txt";
      std::filesystem::create_directories(signal.parent_path());
      std::ofstream out(signal, std::ios::binary);
      const py::ssize_t rows = values.shape(0);
      const py::ssize_t columns = values.ndim() == 2 ? values.shape(1) : 1;
      const double* data = values.data();
      for (py::ssize_t r = 0; r < rows; ++r) {
        for (py::ssize_t c = 0; c < columns; ++c) {
          out << (c == 0 ? "" : ",") << number(data[r * columns + c]);
        }
        out << '\n';
      }
      if (!out.flush()) throw std::runtime_error("Can't write the signal into " + signal.string());
      file = signal.string();
    }
    args.insert(args.end(), {"--history", file});
  }
  if (h.column) args.insert(args.end(), {"--history-column", std::to_string(*h.column)});
  if (h.gate) args.insert(args.end(), {"--history-gate", number(*h.gate)});
  if (h.scale) args.insert(args.end(), {"--history-scale", number(*h.scale)});
}

// SIGTERM or SIGHUP while a run's work folder is there, for a process whose Python code has not
// set a handler of its own for them (the signal's action is still the default, which ends the
// process at once and would leave the folder behind): the signal is noted, the run stops at its
// next poll as it stops for Ctrl-C (SignalWatch), the folder is removed, and the signal is then
// raised again with its default action, so that the process ends as the signal ends it.
inline volatile std::sig_atomic_t gTerminationSignal = 0;

extern "C" inline void NoteTerminationSignal(int signal) { gTerminationSignal = signal; }

// A folder of its own under the system's temporary folder, removed with everything in it when
// the object goes: the output folder of one run (the batch command's files are read from it).
// Its name holds the process id ("fs-python-<pid>-XXXXXX"): a folder whose process is gone (a
// process killed with SIGKILL, which no handler sees) is removed when the next one is made.
class WorkFolder {
 public:
  WorkFolder() {
    // The handlers first, so that no signal falls between the folder's making and them.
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
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    RemoveFoldersOfEndedProcesses(temp);
    std::string pattern =
        (temp / ("fs-python-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      const int error = errno;
      EndSignalWatch();
      throw std::runtime_error("Can't make a work folder under " + temp.string() + ": " +
                               std::strerror(error));
    }
    path_ = pattern;
  }
  ~WorkFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    EndSignalWatch();
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  static constexpr std::array<int, 2> kSignals{SIGTERM, SIGHUP};

  // The signals' default actions back; a signal noted meanwhile is raised again with it.
  // Only the folder that set the handlers (not one made inside its lifetime) does this.
  void EndSignalWatch() {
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

  // The work folders under `temp` of processes that no longer run (kill(pid, 0) says there is
  // no such process); folders of running processes and of other users stay.
  static void RemoveFoldersOfEndedProcesses(const std::filesystem::path& temp) {
    std::error_code ec;
    const std::string prefix = "fs-python-";
    for (std::filesystem::directory_iterator it(temp, ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.rfind(prefix, 0) != 0) continue;
      const std::size_t dash = name.find('-', prefix.size());
      if (dash == std::string::npos || dash == prefix.size()) continue;
      const std::string digits = name.substr(prefix.size(), dash - prefix.size());
      if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) {
        continue;
      }
      const pid_t pid = static_cast<pid_t>(std::stol(digits));
      if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) {
        std::error_code removeError;
        std::filesystem::remove_all(it->path(), removeError);
      }
    }
  }

  std::filesystem::path path_;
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
      // SIGTERM or SIGHUP noted by the run's work folder: the run stops and the folder, once
      // removed, raises the signal again.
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

// The last line of the batch command's standard output (its --json result) as a dict; empty
// when the command wrote none.
inline py::dict JsonLine(const std::string& out) {
  std::string text = out;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const std::size_t start = text.rfind('\n');
  const std::string line = start == std::string::npos ? text : text.substr(start + 1);
  if (line.empty()) return py::dict();
  return py::module_::import("json").attr("loads")(line).cast<py::dict>();
}

// An object whose attributes are the entries of `values` (types.SimpleNamespace).
inline py::object Namespace(const py::dict& values) {
  return py::module_::import("types").attr("SimpleNamespace")(**values);
}

template <typename T>
py::array_t<double> Array(const std::vector<T>& values) {
  py::array_t<double> a(static_cast<py::ssize_t>(values.size()));
  auto r = a.mutable_unchecked<1>();
  for (std::size_t i = 0; i < values.size(); ++i) r(static_cast<py::ssize_t>(i)) = values[i];
  return a;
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
