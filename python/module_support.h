// What the Python modules kavro and tiven share: a work folder of a run that is removed with
// the run, the one-line JSON result of the batch command read back into Python, and the
// results as the attribute objects the modules return.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs_python {

namespace py = pybind11;

// A folder of its own under the system's temporary folder, removed with everything in it when
// the object goes: the output folder of one run (the batch command's files are read from it).
class WorkFolder {
 public:
  WorkFolder() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "fs-python-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("Can't make a work folder under " + pattern);
    }
    path_ = pattern;
  }
  ~WorkFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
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

}  // namespace fs_python
