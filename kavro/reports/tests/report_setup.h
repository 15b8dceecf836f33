// Files and runs for the report tests: a scratch folder, the bytes and lines of a file, and the
// a-N results file of a run of the start-up example written by the engine's own writer.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "kavro/engine/hooks.h"
#include "kavro/run/prepare_run.h"
#include "kavro/run/run_simulation.h"
#include "kavro/shell/startup.h"
#include "kavro/simulation/mcs_distributions.h"
#include "kavro/state.h"

namespace kavro::reports::testing {

class ScratchFolder {
 public:
  ScratchFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("kavro_reports_test_" + std::to_string(::getpid()) + "_" +
             std::to_string(++counter));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// The lines of a text with CR LF line ends, without them.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The start-up example run with the a-N results file on, written to `file` every
// `writeFrequency` cycles, with the loading from `smin` to `smax` when smax is not 0. With
// `samples` above 0 the run is a Monte Carlo simulation of that many samples with a random
// initial crack; its reference sample 0 writes the file.
inline State RunStartupExample(const ScratchFolder& folder, const std::filesystem::path& file,
                               std::int32_t writeFrequency, float smax = 0, float smin = 0,
                               std::int32_t samples = 0) {
  State state;
  shell::ApplyStartupDefaults(state, {folder.path().string() + "/", folder.path().string() + "/",
                                      -1});
  if (smax != 0) {
    state.loading.smax = smax;
    state.loading.smin = smin;
  }
  if (samples > 0) {
    state.problem.analysisKind = engine::analysis_kind::kProbabilistic;
    state.mcs.requestedSampleCount = samples;
    state.mcs.randomStart = 0;
    simulation::RandomVariableSlot& slot = state.mcs.slots[simulation::slot::kInitialCrack];
    const simulation::UnitMeanParameters p =
        simulation::ComputeUnitMeanParameters(simulation::distribution::kLogNormal, 0.2f);
    const simulation::PlotRange range = simulation::DistributionPlotRange(
        simulation::distribution::kLogNormal, p.parameters.a, p.parameters.b);
    slot.type = simulation::distribution::kLogNormal;
    slot.cov = 0.2f;
    slot.a = p.parameters.a;
    slot.b = p.parameters.b;
    slot.xMin = range.xMin;
    slot.xMax = range.xMax;
  }
  state.run.resultsFileFlag = 1;
  state.run.resultsFilePath = file.string();
  state.run.writeFrequency = writeFrequency;
  engine::RecordingEngineHooks hooks;
  run::PrepareLoadingBlock(state);  // the cycles per block, as Calculate prepares the run
  run::RunSimulation(state, hooks);
  return state;
}

}  // namespace kavro::reports::testing
