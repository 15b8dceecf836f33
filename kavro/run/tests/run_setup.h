// Problems and hooks for the tests of the run driver (and its benchmark): a scratch work folder,
// hooks that record what the windows would show, a fake analysis pass whose life follows the
// drawn values, and a constant-amplitude semi-elliptical surface crack for the engine's pass.
#pragma once

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "kavro/engine/hooks.h"
#include "kavro/records/engine_records.h"
#include "kavro/geometry/crack_size_limits.h"
#include "kavro/run/prepare_run.h"
#include "kavro/run/run_events.h"
#include "kavro/simulation/mcs_distributions.h"
#include "kavro/state.h"

namespace kavro::run::testing {

// A folder of its own under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("kavro_run_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder as a work-folder prefix (with its separator).
  std::string prefix() const { return (path_ / "").string(); }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a text file (CR LF line ends), without their line ends.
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

// The name a recording gives an outcome.
inline std::string EndName(RunEnd outcome) {
  switch (outcome) {
    case RunEnd::kCompleted: return "completed";
    case RunEnd::kStopped: return "stopped";
    case RunEnd::kFailed: return "failed";
    case RunEnd::kRefused: return "refused";
    case RunEnd::kPaused: return "paused";
  }
  return "?";
}

// Hooks that record, besides what RecordingEngineHooks records, the run driver's events as a
// list ("started", "reference", "samples ended", "ended <outcome>", "results shown" or "no
// results"), the samples still to go of each SampleDone, and the caption of the reference
// result among the result captions.
class DriverHooks : public engine::RecordingEngineHooks, public RunEvents {
 public:
  void Started() override { events.push_back("started"); }
  void SampleDone(std::int32_t count) override { remaining.push_back(count); }
  void ReferenceTaken(const ReferenceResult& reference) override {
    resultCaptions.push_back(reference.caption);
    events.push_back("reference");
  }
  void SamplesEnded() override { events.push_back("samples ended"); }
  void Ended(RunEnd outcome) override { events.push_back("ended " + EndName(outcome)); }
  void ResultsEvaluated(bool shown) override {
    events.push_back(shown ? "results shown" : "no results");
  }

  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event ? 1 : 0;
    return n;
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& q : scripted().asked()) texts.push_back(q.text);
    return texts;
  }

  std::vector<std::string> events;
  std::vector<std::int32_t> remaining;
};

// Sets a slot to a distribution of mean 1 with the given C.O.V. and its default limits.
inline void SetRandom(State& state, int slot, std::int16_t type, float cov) {
  simulation::RandomVariableSlot& s = state.mcs.slots[static_cast<std::size_t>(slot)];
  const simulation::UnitMeanParameters p = simulation::ComputeUnitMeanParameters(type, cov);
  const simulation::PlotRange range =
      simulation::DistributionPlotRange(type, p.parameters.a, p.parameters.b);
  s.type = type;
  s.cov = cov;
  s.a = p.parameters.a;
  s.b = p.parameters.b;
  s.xMin = range.xMin;
  s.xMax = range.xMax;
}

// A probabilistic crack-growth problem whose analysis is left to a fake pass: constant
// amplitude, 500 cycles per block, Random Start off, `samples` samples.
inline State FakeProblem(const std::string& workFolder, std::int32_t samples) {
  State state;
  state.run.workFolderPrefix = workFolder;
  state.problem.analysisKind = engine::analysis_kind::kProbabilistic;
  state.problem.target = engine::target::kCrackGrowth;
  state.problem.loadingKind = engine::loading_kind::kConstant;
  engine::SetOptionTags(state.problem);
  state.run.cyclesPerBlock = 500;
  state.mcs.requestedSampleCount = samples;
  state.mcs.randomStart = 0;
  state.dataBox.subject = "Fake pass";
  return state;
}

// What the fake pass saw in one call.
struct PassCall {
  std::int32_t sample;
  double c;
  float n;
  float kc;
  float kth;
  double ai;
  double aOverC;
  double af;
  float k;
  float weldKt;
  float mkP;
};

// A pass whose life in blocks follows the drawn values:
//   life = 1000 (Kc / 80) (0.5 / ai) / k^3,
// and, for the other targets, a crack size of Kc / 20 mm; every call is recorded.
struct FakePass {
  std::vector<PassCall> calls;
  // Called at the end of every pass (a test sets the break flag there, as "&Brake" would).
  std::function<void(State&)> after;

  void operator()(State& s, engine::EngineHooks&) {
    calls.push_back({s.mcs.sampleCounter, s.constants.c, s.constants.n, s.constants.kc,
                     s.constants.kth, s.crack.initialCrack, s.crack.initialAspectRatio,
                     s.crack.finalCrack, s.mcs.scaleFactorInUse, s.mcs.weldKtInUse,
                     s.geometry.mkP});
    const double k = s.mcs.scaleFactorInUse;
    s.result.life = static_cast<float>(1000.0 * (s.constants.kc / 80.0) *
                                       (0.5 / s.crack.initialCrack) / (k * k * k));
    s.result.crackDepth = 2.0 * s.crack.initialCrack;
    s.result.criticalCrackSize = s.constants.kc / 20.0;
    s.run.outcome = 1;
    // A pass may move the final crack; the driver puts the nominal one back.
    s.crack.finalCrack = -7;
    if (after) after(s);
  }
};

// A constant-amplitude loading of 0 to `smax` MPa on a semi-elliptical surface crack in a plate
// t = 10 mm, W = 100 mm under uniform crack-face stress, ai = 0.5 mm, a/c0 = 0.5, af = 8 mm;
// a Paris law C = 6.9e-12, n = 3 (one segment, threshold neglected), Kc 80; crack increment
// mode with the fast simulation algorithm.
inline State SurfaceCrackSimulation(const std::string& workFolder, std::int32_t samples,
                                    float smax = 150.0f) {
  State s;
  s.run.workFolderPrefix = workFolder;
  s.problem.analysisKind = engine::analysis_kind::kProbabilistic;
  s.problem.target = engine::target::kCrackGrowth;
  s.problem.loadingKind = engine::loading_kind::kConstant;
  s.problem.loadingOption = engine::loading_option::kReversals;
  s.problem.growthMode = engine::growth_mode::kDaIncrement;
  s.problem.meanStress = engine::option::kNeglect;
  s.problem.growthLaw = engine::growth_law::kParis;
  engine::SetOptionTags(s.problem);

  geometry::ComponentGeometry& g = s.geometry;
  g.category = geometry::category::kPlate;
  g.crackCase = 1;
  g.thickness[1] = 10;
  g.width[1] = 100;
  g.committedThickness = 10;
  g.committedWidth = 100;
  g.twoPointCrack = 1;

  material::FcgMaterialData& m = s.material;
  m.law = engine::growth_law::kParis;
  m.segmentCount = 1;
  m.segmentC[1] = 6.9e-12;
  m.segmentN[1] = 3.0f;
  m.segmentK[1] = 2.0f;
  m.coefficient = 6.9e-12;
  m.exponent = 3.0f;
  m.threshold = 2.0f;
  m.toughness = 80.0f;

  loading::SelectedLoading& l = s.loading;
  l.record = 0;
  l.rangeMode = loading::range_mode::kMinimum;
  l.range = smax;
  l.mean = 0;
  l.smax = smax;
  l.smin = 0;
  l.levelValue[1] = 1.0f;
  l.blockCycles = 500;
  PrepareLoadingBlock(s);  // as Calculate prepares the run: 500 cycles per block

  simulation::McsState& mcs = s.mcs;
  mcs.nominalInitialCrack = 0.5;
  mcs.nominalInitialAspectRatio = 0.5;
  mcs.nominalFinalCrack = 8.0;
  mcs.requestedSampleCount = samples;
  mcs.randomStart = 0;
  mcs.fastSimulation = 1;
  mcs.neglectThreshold = 1;
  mcs.savedNeglectThreshold = 1;
  mcs.neglectToughness = 1;
  s.crack.initialCrack = 0.5;
  s.crack.initialAspectRatio = 0.5;
  s.crack.finalCrack = 8.0;
  geometry::SetCrackSizeLimits(g, mcs, s.crack);
  s.dataBox.subject = "Surface crack, constant amplitude";
  return s;
}

}  // namespace kavro::run::testing
