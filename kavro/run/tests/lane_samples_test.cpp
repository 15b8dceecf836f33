// Monte Carlo runs cycle by cycle whose later samples take the branches of a step that the
// quiet cycle lane repeats (engine/cycle_lane.h) — a residual stress with Kmin + Kres < 0 under
// "Neglect", a residual stress under rainflow cycles, a residual stress on a surface crack under
// the Walker law, a negative loading sign under rainflow cycles — and a custom law, which the
// lane refuses: each writes the same results file and ends with the same records on 1, 2 and 4
// threads (groups of 1, 2 and 4 samples in lockstep; one thread also in groups of 2) with the
// lane on as one sample at a time on one thread with every cycle through CycleStep. (On one
// thread in groups of 1 the samples
// run with the window's hooks, whose Yield at every cycle keeps them out of the lane; in groups
// of more, and on more threads, the samples after the reference sample go through it.)
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "kavro/run/run_simulation.h"
#include "kavro/run/tests/run_setup.h"
#include "kavro/records/mcs_state.h"

namespace kavro::run {
namespace {

namespace sim = simulation;
using testing::DriverHooks;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::SetRandom;

// The group size for the life of a scope, as it was after it.
class Setting {
 public:
  explicit Setting(int group) : group_(SampleGroupSize()) { SetSampleGroupSize(group); }
  ~Setting() { SetSampleGroupSize(group_); }
  Setting(const Setting&) = delete;
  Setting& operator=(const Setting&) = delete;

 private:
  int group_;
};

struct Trace {
  std::map<std::string, std::string> files;
  std::vector<std::string> messages;
  std::int32_t sampleCounter = 0;
  float life = 0;
  double crackDepth = 0;
  double aspectRatio = 0;
  std::int64_t cycleCounter = 0;
  float referenceLife = 0;
  engine::RunFailureKind failure = engine::RunFailureKind::kNone;

  bool operator==(const Trace&) const = default;
};

// A residual stress of `s1` MPa at the surface to `s2` at the far end of the crack-loading
// table's positions, absolute.
void SetResidualStress(State& s, double s1, double s2) {
  s.problem.residualStress = engine::option::kAccount;
  crackload::PointTable& t = s.tables;
  t.residualX = t.crackLoadingX;
  t.residualS = {};
  t.residualS[0] = s1;
  t.residualS[1] = s1;
  t.residualS[2] = s2;
  t.residualCount = 2;
  t.residualCoordinateMode = t.crackLoadingCoordinateMode;
  t.residualStressMode = crackload::mode::kAbsolute;
}

// A constant amplitude from `smin` to `smax` MPa, 500 cycles a block.
void SetConstantAmplitude(State& s, float smin, float smax) {
  loading::SelectedLoading& l = s.loading;
  s.problem.loadingKind = engine::loading_kind::kConstant;
  l.record = 0;
  l.rangeMode = loading::range_mode::kMinimum;
  l.range = smax - smin;
  l.mean = smin;
  l.smax = smax;
  l.smin = smin;
  l.blockCycles = 500;
  PrepareLoadingBlock(s);
}

// A history of record 1 drawn from `seed` between `low` and `high` (turning points with points
// on the way between them), counted as rainflow cycles.
void SetRainflowHistory(State& s, unsigned seed, float low, float high) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> stress(low, high);
  std::uniform_int_distribution<int> between(0, 2);
  std::vector<float> h;
  for (int i = 0; i < 16; ++i) {
    const float next = stress(random);
    for (int j = between(random); j > 0 && !h.empty(); --j) h.push_back(0.5f * (h.back() + next));
    h.push_back(next);
  }
  s.problem.loadingKind = engine::loading_kind::kHistory;
  s.problem.loadingOption = engine::loading_option::kRainflow;
  engine::SetOptionTags(s.problem);
  loading::SelectedLoading& l = s.loading;
  l.record = 1;
  l.scaleFactor = 1.0f;
  const auto n = static_cast<std::int32_t>(h.size());
  l.recordPoints[1] = n;
  s.history.values.assign(h.size() + 2, 0.0f);
  float smax = h[0];
  float smin = h[0];
  for (std::size_t i = 0; i < h.size(); ++i) {
    s.history.values[i + 1] = h[i];
    smax = std::max(smax, h[i]);
    smin = std::min(smin, h[i]);
  }
  s.history.pointCount = n;
  s.history.pristine = s.history.values;
  s.history.cycleRange.assign(h.size() / 2 + 1, 0.0f);
  s.history.cycleMean.assign(h.size() / 2 + 1, 0.0f);
  l.smax = smax;
  l.smin = smin;
  PrepareLoadingBlock(s);
}

// A double edge crack in a plate 80 mm wide (a crack with point A alone).
void MakeDoubleEdgeCrack(State& s) {
  s.geometry.crackCase = 4;
  s.geometry.twoPointCrack = 0;
  s.geometry.width[1] = 80;
  s.geometry.committedWidth = 80;
}

// A Paris law (or the custom law's first segment) of C and n.
void SetParis(State& s, double c, float n) {
  material::FcgMaterialData& m = s.material;
  m.segmentCount = 1;
  m.segmentC[1] = c;
  m.segmentN[1] = n;
  m.coefficient = c;
  m.exponent = n;
}

struct Case {
  const char* name;
  std::function<void(State&)> adjust;
};

const Case kCases[] = {
    {"double edge crack, residual stress 50 MPa, -150 to 100 MPa, mean stress neglected",
     [](State& s) {
       MakeDoubleEdgeCrack(s);
       SetConstantAmplitude(s, -150.0f, 100.0f);
       SetParis(s, 1e-10, 3.0f);
       SetResidualStress(s, 50.0, 50.0);
     }},
    {"double edge crack, rainflow cycles of a history, residual stress 30 MPa",
     [](State& s) {
       MakeDoubleEdgeCrack(s);
       SetRainflowHistory(s, 5u, -80.0f, 240.0f);
       SetParis(s, 1e-10, 3.0f);
       SetResidualStress(s, 30.0, 30.0);
     }},
    {"surface crack, Walker, -40 to 200 MPa, residual stress 60 to -30 MPa",
     [](State& s) {
       SetConstantAmplitude(s, -40.0f, 200.0f);
       s.problem.growthLaw = engine::growth_law::kWalker;
       s.problem.meanStress = engine::option::kAccount;
       engine::SetOptionTags(s.problem);
       s.material.law = engine::growth_law::kWalker;
       s.material.gamma = 0.5f;
       SetParis(s, 3e-11, 3.0f);
       SetResidualStress(s, 60.0, -30.0);
     }},
    {"double edge crack under a crack loading of -1, rainflow cycles of -240 to 60 MPa",
     [](State& s) {
       MakeDoubleEdgeCrack(s);
       s.tables.crackLoadingS = {};
       s.tables.crackLoadingS[0] = -1.0;
       s.tables.crackLoadingS[1] = -1.0;
       s.tables.crackLoadingS[2] = -1.0;
       SetRainflowHistory(s, 9u, -240.0f, 60.0f);
       SetParis(s, 1e-10, 3.0f);
     }},
    {"double edge crack, custom law of two segments, 0 to 200 MPa",
     [](State& s) {
       MakeDoubleEdgeCrack(s);
       SetConstantAmplitude(s, 0.0f, 200.0f);
       s.problem.growthLaw = engine::growth_law::kCustom;
       engine::SetOptionTags(s.problem);
       s.material.law = engine::growth_law::kCustom;
       SetParis(s, 1e-10, 3.0f);
       s.material.segmentCount = 2;
       s.material.segmentK[2] = 20.0f;
       s.material.segmentC[2] = 2e-12;
       s.material.segmentN[2] = 4.3f;
     }},
};

// The case's simulation of 16 samples cycle by cycle (the initial crack and the loading's
// factor random, the threshold and toughness neglected as the options start) on `threads`
// threads in groups of `group`, the lane on or off.
Trace RunCase(const Case& c, int threads, int group, bool lane) {
  const Setting setting(group);
  ScratchFolder folder;
  State state = testing::SurfaceCrackSimulation(folder.prefix(), 16, 200.0f);
  state.run.quietCycleLane = lane;
  state.problem.growthMode = engine::growth_mode::kCycleByCycle;
  engine::SetOptionTags(state.problem);
  state.mcs.fastSimulation = 0;
  state.mcs.nominalInitialCrack = 1.0;
  state.mcs.nominalFinalCrack = 6.0;
  state.crack.initialCrack = 1.0;
  state.crack.finalCrack = 6.0;
  c.adjust(state);
  geometry::SetCrackSizeLimits(state.geometry, state.mcs, state.crack);
  SetRandom(state, sim::slot::kInitialCrack, sim::distribution::kLogNormal, 0.2f);
  SetRandom(state, sim::slot::kScaleFactor, sim::distribution::kLogNormal, 0.1f);
  DriverHooks hooks;
  RunSimulation(state, hooks, hooks, EngineAnalysisPass(), threads);
  Trace t;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "")) {
    t.files[entry.path().filename().string()] = ReadBytes(entry.path());
  }
  t.messages = hooks.Messages();
  t.sampleCounter = state.mcs.sampleCounter;
  t.life = state.result.life;
  t.crackDepth = state.result.crackDepth;
  t.aspectRatio = state.result.aspectRatio;
  t.cycleCounter = state.run.cycleCounter;
  t.referenceLife = state.mcs.referenceLife;
  t.failure = state.run.failure.kind;
  return t;
}

TEST(LaneSamples, EachCaseOnOneTwoAndFourThreadsEndsAsEveryCycleThroughCycleStep) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Trace steps = RunCase(c, 1, 1, false);
    ASSERT_EQ(steps.failure, engine::RunFailureKind::kNone) << ::testing::PrintToString(steps.messages);
    ASSERT_EQ(steps.files.count("zp4pl.res"), 1u) << "the run wrote no results file";
    ASSERT_EQ(steps.sampleCounter, 16);
    const int runs[][2] = {{1, 1}, {1, 2}, {2, 2}, {4, 4}};
    for (const auto& [threads, group] : runs) {
      SCOPED_TRACE(std::to_string(threads) + " threads, groups of " + std::to_string(group));
      const Trace lane = RunCase(c, threads, group, true);
      EXPECT_TRUE(lane.files == steps.files) << "the result files differ";
      EXPECT_TRUE(lane == steps) << "the records the run left differ";
    }
  }
}

}  // namespace
}  // namespace kavro::run
