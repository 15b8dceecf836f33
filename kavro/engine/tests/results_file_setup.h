// Runs that write an a-N results file, for the results-file, end-of-run and pause tests: a
// scratch folder, the bytes of a file, and two small problems whose growth can be followed by
// hand. Both take a constant amplitude from 0 to 256 MPa written out as reversals, a Paris law
// with C = 2^-30 m/cycle and n = 4, and a SIF per unit stress that does not depend on the crack:
// at A 1/16 (dK = 16 MPa*sqrt(m)), so that every cycle grows a by
//   2^-30 * 1000 * 16^4 mm = 1000 / 16384 mm = 0.06103515625 mm,
// a number whose sums are exact in binary and short in decimal.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/function_sif_library.h"
#include "kavro/engine/tests/growth_setup.h"
#include "kavro/state.h"

namespace kavro::engine::testing {

inline constexpr double kCycleGrowth = 0.06103515625;  // mm per cycle at dK = 16

// A folder of its own under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("kavro_engine_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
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

// The parts both problems share: the loading, the law, the options and the file settings.
inline void SetResultsFileRun(State& state, const std::filesystem::path& file,
                              std::int32_t writeFrequency) {
  state.problem.target = target::kCrackGrowth;
  state.problem.growthMode = growth_mode::kCycleByCycle;
  state.problem.loadingOption = loading_option::kReversals;
  SetConstantAmplitude(state, 0.0f, 256.0f);
  SetParisLaw(state, 1.0 / 1073741824.0, 4.0f, 2.0f, 100.0f);  // C = 2^-30
  state.material.toughness = 100.0f;
  SetOptionTags(state.problem);
  state.run.resultsFileFlag = 1;
  state.run.resultsFilePath = file.string();
  state.run.writeFrequency = writeFrequency;
  state.mcs.nominalInitialCrack = state.crack.initialCrack;
  state.mcs.nominalInitialAspectRatio = state.crack.initialAspectRatio;
}

// A semi-elliptical surface crack (points A and B), a = 1 mm, a/c0 = 0.5, af = 1.5 mm, in a
// plate t = 10, W = 100. B takes 1/256 per unit stress, dK = 1 MPa*sqrt(m), below the
// threshold 2, so c stays 2 mm. A row every 2 cycles; the crack passes af in cycle 9.
inline State TwoPointResultsProblem(FunctionSifLibrary& sif, const std::filesystem::path& file) {
  State state = SurfaceCrackProblem(1.0, 1.5, 0.5, 10.0, 100.0, 1.0);
  state.dataBox.subject = "Golden run";
  state.loading.title = "CA 0-256";
  state.material.title = "Test steel";
  state.geometry.weldKtMark[state.geometry.joint] = " (C)";  // a calculated Kt
  SetResultsFileRun(state, file, 2);
  sif.applied1 = [](double) { return 1.0 / 16.0; };
  sif.applied2 = [](double) { return 1.0 / 256.0; };
  PrepareGrowthPass(state);
  return state;
}

// An edge crack (point A only), a = 1 mm, af = 1.45 mm, in a plate t = 20, W = 200; a row every
// 3 cycles; the crack passes af in cycle 8. Several header items differ from the other problem
// on purpose (corner, joint and its Kt, R, crack-loading table, residual table, constraint).
inline State OnePointResultsProblem(FunctionSifLibrary& sif, const std::filesystem::path& file) {
  State state;
  geometry::ComponentGeometry& geo = state.geometry;
  geo.category = geometry::category::kPlate;
  geo.crackCase = 2;
  geo.corner = 2;
  geo.joint = 3;
  geo.weldKt[3] = 1.25f;
  geo.weldKtMark[3] = " (A)";  // a typed Kt, as the geometry marks it
  geo.constraint = 2;
  geo.thickness[1] = 20;
  geo.width[1] = 200;
  geo.committedThickness = 20;
  geo.committedWidth = 200;
  geo.minCrackSize = 0.002;
  geo.maxCrackSize = 16;
  geo.sifFactor = 1;
  state.crack.initialCrack = 1.0;
  state.crack.finalCrack = 1.45;
  state.crack.initialAspectRatio = 0;
  state.tables.crackLoadingCount = 3;
  state.tables.crackLoadingS[1] = 1.5;
  state.tables.crackLoadingS[2] = 0.5;
  state.tables.crackLoadingS[3] = -0.25;
  state.tables.crackLoadingType = 2;
  state.tables.crackLoadingName = "Bending";
  state.tables.residualStressMode = crackload::mode::kAbsolute;
  state.tables.residualName = "None";
  state.dataBox.subject = "Edge crack";
  state.loading.title = "CA one point";
  state.material.title = "Edge steel";
  state.material.stressRatio = 0.1f;
  SetResultsFileRun(state, file, 3);
  sif.applied1 = [](double) { return 1.0 / 16.0; };
  PrepareGrowthPass(state);
  return state;
}

}  // namespace kavro::engine::testing
