// The quiet cycles of cycle-by-cycle runs made in the lane (alone, and up to four runs at once
// in a lockstep) end every run with the same bits as CycleStep at every cycle: the crack, the
// cycle count, the life, the end, and every value the integrator keeps of its last cycle. The
// runs cover both ways through a block (reversals and rainflow cycles), the three laws the
// lane takes (Paris with an exponent of 3, whose cube is formed without pow, and another;
// Forman; Walker), the mean-stress correction, the threshold, the finite width of the centre
// crack in line and a solution asked through the library, a fracture end, a sample's loading
// factor and the reference sample's progress bar, and cracks followed at A and B (surface and
// corner cracks: B grown and kept, a fracture at B, a shape that leaves its range).
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/cycle_lane.h"
#include "kavro/engine/growth_rate.h"
#include "kavro/engine/hooks.h"
#include "kavro/engine/lockstep.h"
#include "kavro/engine/tests/growth_setup.h"
#include "kavro/engine/tests/repeating_rainflow.h"
#include "kavro/records/engine_records.h"

namespace kavro::engine {
namespace {

using testing::CentreCrackProblem;
using testing::PrepareGrowthPass;
using testing::SetConstantAmplitude;
using testing::SetParisLaw;

// Hooks whose Yield only counts (so the lane may take the run), with the progress bars drawn.
class CountingHooks : public NullEngineHooks {
 public:
  void Yield() override { ++yields; }
  void DrawGrowthProgress(float kmaxA, float kmaxB) override {
    progress.push_back(std::bit_cast<std::uint32_t>(kmaxA));
    progress.push_back(std::bit_cast<std::uint32_t>(kmaxB));
  }
  std::int64_t yields = 0;
  std::vector<std::uint32_t> progress;
};

struct Case {
  const char* name;
  std::function<State()> make;
  bool laneTakes = true;  // false: the lane refuses the run, every cycle goes through CycleStep
};

// Forman or Walker constants on a problem already given the Paris law.
void SetRatioLaw(State& s, std::int16_t law, double c, float n, float kc, float gamma) {
  s.problem.growthLaw = law;
  s.problem.meanStress = option::kAccount;
  s.material.law = law;
  s.material.gamma = gamma;
  s.constants.c = c;
  s.constants.n = n;
  s.constants.kc = kc;
  SetEffectiveGrowthConstants(s.problem, s.material, s.constants);
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  cases.push_back({"wide plate, Paris m 3, 0 to 200 MPa", [] {
                     State s = CentreCrackProblem(1.0, 10.0);
                     SetConstantAmplitude(s, 0.0f, 200.0f);
                     SetParisLaw(s, 1e-11, 3.0f);
                     return s;
                   }});
  cases.push_back({"40 mm plate to the width limit, Paris m 3.5, -50 to 150 MPa, mean stress "
                   "accounted, threshold 6",
                   [] {
                     State s = CentreCrackProblem(2.0, 19.0);
                     s.geometry.width[1] = 20.0;
                     s.geometry.committedWidth = 20.0;
                     SetConstantAmplitude(s, -50.0f, 150.0f, 300);
                     SetParisLaw(s, 4e-12, 3.5f, 6.0f, 1e4f);
                     s.problem.meanStress = option::kAccount;
                     return s;
                   }});
  cases.push_back({"rainflow cycles of a seeded history, Paris m 3", [] {
                     State s = CentreCrackProblem(1.0, 12.0);
                     s.geometry.width[1] = 60.0;
                     s.geometry.committedWidth = 60.0;
                     s.problem.loadingOption = loading_option::kRainflow;
                     std::mt19937 random(11u);
                     std::uniform_real_distribution<float> stress(-80.0f, 220.0f);
                     testing::SetHistory(s, testing::SeededHistory(random, 40, false,
                                                                   [&] { return stress(random); }));
                     SetParisLaw(s, 1e-10, 3.0f, 3.0f, 1e4f);
                     return s;
                   }});
  cases.push_back({"Forman to fracture (Kc 45)", [] {
                     State s = CentreCrackProblem(1.0, 30.0);
                     SetConstantAmplitude(s, 20.0f, 220.0f);
                     SetParisLaw(s, 1e-11, 3.0f);
                     SetRatioLaw(s, growth_law::kForman, 5e-10, 3.2f, 45.0f, 0.5f);
                     return s;
                   }});
  cases.push_back({"Walker, R 0.25, loading factor 1.1 and SIF factor 1.2", [] {
                     State s = CentreCrackProblem(1.5, 9.0);
                     SetConstantAmplitude(s, 50.0f, 200.0f);
                     SetParisLaw(s, 1e-11, 3.0f);
                     SetRatioLaw(s, growth_law::kWalker, 2e-11, 3.0f, 1e4f, 0.6f);
                     s.mcs.scaleFactorInUse = 1.1f;
                     s.geometry.sifFactor = 1.2;
                     return s;
                   }});
  // A residual stress under -40 to 160 MPa: 40 MPa with the mean stress accounted (R from the
  // totals), 60 MPa with it neglected (Kmin < 0 < Kmin + Kres: the range stays Kmax - Kmin).
  for (const bool account : {true, false}) {
    cases.push_back(
        {account ? "double edge crack through the library, residual stress 40 MPa, mean stress "
                   "accounted"
                 : "double edge crack through the library, residual stress 60 MPa, mean stress "
                   "neglected",
         [account] {
           State s = CentreCrackProblem(1.0, 8.0);
           s.geometry.crackCase = 4;
           s.geometry.width[1] = 40.0;
           s.geometry.committedWidth = 40.0;
           SetConstantAmplitude(s, -40.0f, 160.0f);
           SetParisLaw(s, 1e-11, 3.0f);
           if (account) s.problem.meanStress = option::kAccount;
           s.problem.residualStress = option::kAccount;
           crackload::PointTable& t = s.tables;
           t.residualX = t.crackLoadingX;
           t.residualS = t.crackLoadingS;
           t.residualS[1] = t.residualS[2] = account ? 40.0 : 60.0;
           t.residualCount = t.crackLoadingCount;
           t.residualCoordinateMode = t.crackLoadingCoordinateMode;
           t.residualStressMode = crackload::mode::kAbsolute;
           return s;
         }});
  }
  // Cracks with a point B: both points loaded, grown and kept, the shape tested at every cycle.
  cases.push_back({"surface crack under tension, Paris m 3, 0 to 200 MPa", [] {
                     State s = testing::SurfaceCrackProblem(0.5, 6.0, 0.6, 20.0, 200.0, 1.0);
                     SetConstantAmplitude(s, 0.0f, 200.0f);
                     SetParisLaw(s, 2e-11, 3.0f);
                     return s;
                   }});
  // A semicircular crack has its largest SIF at the surface: it reaches Kc at B.
  cases.push_back({"surface crack under tension and bending, Walker, -40 to 160 MPa, threshold 4, "
                   "to fracture at B (Kc 20)",
                   [] {
                     State s = testing::SurfaceCrackProblem(0.6, 9.0, 1.0, 12.0, 100.0, -0.5);
                     SetConstantAmplitude(s, -40.0f, 160.0f);
                     SetParisLaw(s, 1e-11, 3.0f, 4.0f, 1e4f);
                     SetRatioLaw(s, growth_law::kWalker, 3e-11, 3.2f, 20.0f, 0.5f);
                     return s;
                   }});
  cases.push_back({"corner crack, rainflow cycles of a seeded history, Forman", [] {
                     State s = testing::SurfaceCrackProblem(0.5, 5.0, 0.8, 15.0, 100.0, 1.0);
                     s.geometry.crackCase = 5;
                     s.problem.loadingOption = loading_option::kRainflow;
                     std::mt19937 random(23u);
                     std::uniform_real_distribution<float> stress(-60.0f, 200.0f);
                     testing::SetHistory(s, testing::SeededHistory(random, 30, false,
                                                                   [&] { return stress(random); }));
                     SetParisLaw(s, 1e-11, 3.0f);
                     SetRatioLaw(s, growth_law::kForman, 1e-8, 3.0f, 60.0f, 0.5f);
                     return s;
                   }});
  cases.push_back({"double edge crack through the library, Paris m 3", [] {
                     State s = CentreCrackProblem(1.0, 8.0);
                     s.geometry.crackCase = 4;
                     s.geometry.width[1] = 40.0;
                     s.geometry.committedWidth = 40.0;
                     SetConstantAmplitude(s, 0.0f, 150.0f);
                     SetParisLaw(s, 1e-11, 3.0f);
                     return s;
                   }});
  return cases;
}

// Everything a run ends with, bit for bit.
std::vector<std::uint64_t> EndOf(const State& s) {
  const auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
  const IntegratorState& it = s.run.integrator;
  std::vector<std::uint64_t> v = {
      bits(s.result.crackDepth), bits(s.result.crackLength), bits(s.result.aspectRatio),
      std::bit_cast<std::uint32_t>(s.result.life), static_cast<std::uint64_t>(s.run.cycleCounter),
      static_cast<std::uint64_t>(s.run.outcome), static_cast<std::uint64_t>(s.run.failure.kind),
      std::hash<std::string>{}(s.run.endMark), static_cast<std::uint64_t>(it.sequenceIndex),
      static_cast<std::uint64_t>(it.blockCounter), bits(it.progressCycles), bits(it.trueDepth),
      bits(it.trueLength), bits(it.finalAspectRatio), std::bit_cast<std::uint32_t>(it.cycleMin),
      std::bit_cast<std::uint32_t>(it.cycleMax)};
  for (const GrowthPointValues* p : {&it.pointA, &it.pointB}) {
    for (const double x : {p->kmax, p->kmin, p->kres, p->kq, p->ktot, p->kminTot, p->deltaK,
                           p->deltaKLoad, p->ratio}) {
      v.push_back(bits(x));
    }
  }
  return v;
}

struct RunEnd {
  std::vector<std::uint64_t> end;
  std::int64_t yields;
  std::vector<std::uint32_t> progress;
};

// A later sample of a simulation: no progress bar, its count restarted in the lane.
constexpr std::int32_t kLaterSample = 3;

RunEnd RunAlone(const Case& c, bool lane, std::int32_t sample) {
  State s = c.make();
  s.run.quietCycleLane = lane;
  s.mcs.sampleCounter = sample;
  PrepareGrowthPass(s);
  CountingHooks hooks;
  IntegrateCrackGrowth(s, hooks);
  return {EndOf(s), hooks.yields, hooks.progress};
}

// Each case run alone with the lane off and on, as the reference sample and as a later
// sample, then all of them in one lockstep: every run ends with the bits of CycleStep. `steps`:
// the runs without the lane, each case's as the reference sample first.
void ExpectLaneEndsAsCycleSteps(const std::vector<Case>& cases, std::vector<RunEnd>& steps) {
  steps.clear();
  for (const std::int32_t sample : {0, kLaterSample}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name + std::string(", sample ") + std::to_string(sample));
      steps.push_back(RunAlone(c, false, sample));
      const RunEnd& r = steps.back();
      ASSERT_EQ(r.end[5], 1u) << "the run did not come to an end";
      ASSERT_GT(r.end[4], 5000u) << "too few cycles to tell";
      ASSERT_EQ(r.progress.empty(), sample != 0);
      // The lane alone: the same bits, the same progress bars of the reference sample, and the
      // quiet cycles in the lane (a Yield every few thousand cycles, not at every cycle).
      const RunEnd lane = RunAlone(c, true, sample);
      EXPECT_EQ(lane.end, r.end);
      EXPECT_EQ(lane.progress, r.progress);
      // (A short history's blocks end every few dozen cycles, and the lane with them.)
      if (c.laneTakes) {
        EXPECT_LT(lane.yields * 3, r.yields) << "the lane did not take the run";
      } else {
        EXPECT_EQ(lane.yields, r.yields) << "the lane took a run it must refuse";
      }
    }
  }

  // All runs in one lockstep, as the reference and as a later sample, so that groups of four
  // form: each ends as alone.
  std::vector<State> states;
  for (const std::int32_t sample : {0, kLaterSample}) {
    for (const Case& c : cases) {
      states.push_back(c.make());
      states.back().mcs.sampleCounter = sample;
      PrepareGrowthPass(states.back());
    }
  }
  std::vector<CountingHooks> hooks(states.size());
  RunInLockstep(static_cast<int>(states.size()), [&](int i) {
    const auto k = static_cast<std::size_t>(i);
    IntegrateCrackGrowth(states[k], hooks[k]);
  });
  for (std::size_t k = 0; k < states.size(); ++k) {
    SCOPED_TRACE(cases[k % cases.size()].name + std::string(", in a lockstep"));
    EXPECT_EQ(EndOf(states[k]), steps[k].end);
    EXPECT_EQ(hooks[k].progress, steps[k].progress);
  }
}

TEST(QuietCycleLane, RunsEndWithTheBitsOfCycleStepsAloneAndTogether) {
  std::vector<RunEnd> steps;
  ASSERT_NO_FATAL_FAILURE(ExpectLaneEndsAsCycleSteps(Cases(), steps));
  ASSERT_GT(steps.size(), 3u);
  // The forms are different runs: Forman ends by fracture (" (BF)").
  EXPECT_NE(steps[3].end[7], steps[0].end[7]);
}

// The lane's copy for processors without the fused multiply-add (Dekker's products for the
// cube), taken here whatever the processor: every run ends with the bits of CycleStep too.
TEST(QuietCycleLane, BaselineCopyEndsWithTheBitsOfCycleSteps) {
  struct BaselineOnly {
    BaselineOnly() { SetLaneBaselineCopyOnly(true); }
    ~BaselineOnly() { SetLaneBaselineCopyOnly(false); }
  } only;
  std::vector<RunEnd> steps;
  ASSERT_NO_FATAL_FAILURE(ExpectLaneEndsAsCycleSteps(Cases(), steps));
}

// A residual stress of `s1` MPa at the surface falling linearly to `s2` at the far end of the
// crack-loading table's coordinates (absolute stresses, the crack loading's positions).
void SetResidualStress(State& s, double s1, double s2) {
  s.problem.residualStress = option::kAccount;
  crackload::PointTable& t = s.tables;
  t.residualX = t.crackLoadingX;
  t.residualS = {};
  t.residualS[1] = s1;
  t.residualS[2] = s2;
  t.residualS[0] = s1;
  t.residualCount = 2;
  t.residualCoordinateMode = t.crackLoadingCoordinateMode;
  t.residualStressMode = crackload::mode::kAbsolute;
}

// A double edge crack (its SIF through the library) in a plate 80 mm wide.
State DoubleEdgeCrack(double ai, double af) {
  State s = CentreCrackProblem(ai, af);
  s.geometry.crackCase = 4;
  s.geometry.width[1] = 80.0;
  s.geometry.committedWidth = 80.0;
  return s;
}

// A seeded history of up to 40 points (with points on the way between turning points, so that
// a block counts fewer rainflow cycles than its cycle tables hold) between `low` and `high`.
void SetSeededHistory(State& s, unsigned seed, float low, float high) {
  s.problem.loadingOption = loading_option::kRainflow;
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> stress(low, high);
  testing::SetHistory(s, testing::SeededHistory(random, 40, false, [&] { return stress(random); }));
}

// The runs whose steps take a residual stress, a negative loading sign or a law of segments:
// each branch of CycleStep that the cases above leave out.
std::vector<Case> ResidualSignAndCustomCases() {
  std::vector<Case> cases;
  // -150 to 100 MPa with 50 MPa residual stress and the mean stress neglected: Kmin + Kres < 0,
  // so the range is Kmax + Kres (150 MPa of stress), not Kmax - Kmin (250) nor Kmax (100).
  cases.push_back({"double edge crack, residual stress 50 MPa, -150 to 100 MPa, mean stress "
                   "neglected (Kmin + Kres < 0)",
                   [] {
                     State s = DoubleEdgeCrack(1.0, 8.0);
                     SetConstantAmplitude(s, -150.0f, 100.0f);
                     SetParisLaw(s, 1e-11, 3.0f);
                     SetResidualStress(s, 50.0, 50.0);
                     return s;
                   }});
  // Rainflow cycles whose count is below the size of the cycle tables: a cycle read past the
  // block's count would be a cycle of 0 range whose residual SIF alone loads the crack.
  cases.push_back({"double edge crack, rainflow cycles of a seeded history, residual stress "
                   "30 MPa, threshold 3",
                   [] {
                     State s = DoubleEdgeCrack(1.0, 10.0);
                     SetSeededHistory(s, 61u, -80.0f, 220.0f);
                     SetParisLaw(s, 1e-10, 3.0f, 3.0f, 1e4f);
                     SetResidualStress(s, 30.0, 30.0);
                     return s;
                   }});
  // A residual stress at A and B: Walker's ratio at each point of the totals with Kres.
  cases.push_back({"surface crack, Walker, -40 to 160 MPa, residual stress 60 MPa at the surface "
                   "to -30 MPa at the back face",
                   [] {
                     State s = testing::SurfaceCrackProblem(0.6, 6.0, 0.8, 12.0, 100.0, 1.0);
                     SetConstantAmplitude(s, -40.0f, 160.0f);
                     SetParisLaw(s, 1e-11, 3.0f, 2.0f, 1e4f);
                     SetRatioLaw(s, growth_law::kWalker, 3e-11, 3.0f, 1e4f, 0.5f);
                     SetResidualStress(s, 60.0, -30.0);
                     return s;
                   }});
  // A crack loading of -1 per unit stress: the SIF is negative, the loading sign -1, and each
  // rainflow cycle's extremes exchanged (its most compressive stress opens the crack).
  cases.push_back({"double edge crack under a crack loading of -1, rainflow cycles of a "
                   "seeded history of -220 to 60 MPa",
                   [] {
                     State s = DoubleEdgeCrack(1.0, 10.0);
                     s.tables.crackLoadingS = {};
                     s.tables.crackLoadingS[0] = -1.0;
                     s.tables.crackLoadingS[1] = -1.0;
                     s.tables.crackLoadingS[2] = -1.0;
                     SetSeededHistory(s, 53u, -220.0f, 60.0f);
                     SetParisLaw(s, 1e-10, 3.0f, 3.0f, 1e4f);
                     return s;
                   }});
  // The custom law takes its segment by each cycle's range, which the lane does not follow:
  // refused, every cycle through CycleStep. The range passes from the first segment to the
  // second (20 MPa*sqrt(m)) on the way.
  cases.push_back({"custom law of two segments, 0 to 200 MPa (the lane refuses it)",
                   [] {
                     State s = CentreCrackProblem(1.0, 10.0);
                     SetConstantAmplitude(s, 0.0f, 200.0f);
                     SetParisLaw(s, 1e-11, 3.0f);
                     s.problem.growthLaw = growth_law::kCustom;
                     material::FcgMaterialData& m = s.material;
                     m.law = growth_law::kCustom;
                     m.segmentCount = 2;
                     m.segmentK[2] = 20.0f;
                     m.segmentC[2] = 2e-13;
                     m.segmentN[2] = 4.3f;
                     SetEffectiveGrowthConstants(s.problem, s.material, s.constants);
                     return s;
                   },
                   false});
  return cases;
}

TEST(QuietCycleLane, ResidualStressSignAndCustomLawEndWithTheBitsOfCycleSteps) {
  std::vector<RunEnd> steps;
  ASSERT_NO_FATAL_FAILURE(ExpectLaneEndsAsCycleSteps(ResidualSignAndCustomCases(), steps));
  // The first case's last cycle at A: Kmin + Kres < 0, the range Kmax + Kres.
  const auto value = [&](std::size_t i) { return std::bit_cast<double>(steps[0].end[i]); };
  const double kmax = value(16), kmin = value(17), kres = value(18), deltaK = value(22);
  EXPECT_GT(kres, 0);
  EXPECT_LT(kmin + kres, 0);
  EXPECT_EQ(deltaK, kmax + kres);
}

// A cycle the lane does not take goes through CycleStep, at any point: a crack under
// compression grows nothing and ends at the end of its first pass, as without the lane.
TEST(QuietCycleLane, ARunWithoutQuietCyclesEndsAsWithout) {
  const Case compressed{"compression only", [] {
                          State s = CentreCrackProblem(1.0, 10.0);
                          SetConstantAmplitude(s, -200.0f, -20.0f);
                          SetParisLaw(s, 1e-11, 3.0f);
                          return s;
                        }};
  const RunEnd steps = RunAlone(compressed, false, kLaterSample);
  const RunEnd lane = RunAlone(compressed, true, kLaterSample);
  EXPECT_EQ(lane.end, steps.end);
  EXPECT_EQ(steps.end[5], 0u) << "a crack under compression alone has an infinite life";
}

// The lane is an option of each run: in one lockstep a run with the lane off makes every cycle
// through CycleStep (a Yield at every cycle) while the run beside it with the lane on takes its
// quiet cycles in the lane, and both end with the bits of the run alone without the lane.
TEST(QuietCycleLane, IsAnOptionOfEachRunNotOfTheProcess) {
  const std::vector<Case> cases = Cases();
  ASSERT_FALSE(cases.empty());
  const Case& c = cases.front();
  ASSERT_TRUE(c.laneTakes);
  const RunEnd steps = RunAlone(c, false, kLaterSample);
  std::vector<State> states;
  for (const bool lane : {false, true, false}) {
    states.push_back(c.make());
    states.back().run.quietCycleLane = lane;
    states.back().mcs.sampleCounter = kLaterSample;
    PrepareGrowthPass(states.back());
  }
  std::vector<CountingHooks> hooks(states.size());
  RunInLockstep(static_cast<int>(states.size()), [&](int i) {
    const auto k = static_cast<std::size_t>(i);
    IntegrateCrackGrowth(states[k], hooks[k]);
  });
  for (std::size_t k = 0; k < states.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(EndOf(states[k]), steps.end);
  }
  EXPECT_EQ(hooks[0].yields, steps.yields) << "a run with the lane off went through the lane";
  EXPECT_EQ(hooks[2].yields, steps.yields) << "a run with the lane off went through the lane";
  EXPECT_LT(hooks[1].yields * 3, steps.yields) << "a run with the lane on did not take it";
}

// Hooks that set the Break at the `atYield`-th Yield, as the window's button would.
class BreakingHooks : public CountingHooks {
 public:
  BreakingHooks(State& s, std::int64_t atYield) : state_(s), atYield_(atYield) {}
  void Yield() override {
    CountingHooks::Yield();
    if (yields == atYield_) state_.run.breakFlag = true;
  }

 private:
  State& state_;
  std::int64_t atYield_;
};

// A Break found at one of the lane's Yields stops the run after a quiet cycle, with the records
// as CycleStep leaves them after that cycle: every value of the integrator (the a/c of the true
// crack among them) as in a run without the lane broken after the same cycle.
TEST(QuietCycleLane, ABreakInTheLaneLeavesTheRecordsOfCycleSteps) {
  const std::vector<Case> cases = {
      {"wide plate, Paris m 3, blocks of 20000 cycles", [] {
         State s = CentreCrackProblem(1.0, 10.0);
         SetConstantAmplitude(s, 0.0f, 200.0f, 20000);
         SetParisLaw(s, 1e-11, 3.0f);
         return s;
       }},
      {"40 mm plate, Paris m 3.5, -50 to 150 MPa, mean stress accounted, blocks of 20000 "
       "cycles",
       [] {
         State s = CentreCrackProblem(2.0, 19.0);
         s.geometry.width[1] = 20.0;
         s.geometry.committedWidth = 20.0;
         SetConstantAmplitude(s, -50.0f, 150.0f, 20000);
         SetParisLaw(s, 4e-12, 3.5f, 6.0f, 1e4f);
         s.problem.meanStress = option::kAccount;
         return s;
       }},
  };
  for (const Case& c : cases) {
    // The Break at the second and at the fourth Yield of the run with the lane (the first is
    // the run's start; the lane yields once every kBreakOnlyYieldInterval quiet cycles).
    for (const std::int64_t atYield : {2, 4}) {
      SCOPED_TRACE(c.name + std::string(", Break at Yield ") + std::to_string(atYield));
      State lane = c.make();
      lane.mcs.sampleCounter = kLaterSample;
      PrepareGrowthPass(lane);
      BreakingHooks laneHooks(lane, atYield);
      IntegrateCrackGrowth(lane, laneHooks);
      ASSERT_TRUE(lane.run.breakFlag);
      const std::int64_t cycles = lane.run.cycleCounter;
      ASSERT_GT(cycles, (atYield - 1) * kBreakOnlyYieldInterval / 2) << "no Break in the lane";

      State steps = c.make();
      steps.run.quietCycleLane = false;
      steps.mcs.sampleCounter = kLaterSample;
      PrepareGrowthPass(steps);
      // Without the lane a Yield follows the run's start and every cycle: the Break after the
      // same cycle.
      BreakingHooks stepHooks(steps, cycles + 1);
      IntegrateCrackGrowth(steps, stepHooks);
      ASSERT_EQ(steps.run.cycleCounter, cycles);
      EXPECT_EQ(EndOf(lane), EndOf(steps));
    }
  }
}

// A surface crack under bending grows faster at the surface than in depth: its a/c falls below
// the geometry's smallest aspect ratio, which ends the run at the cycle it happens, as without
// the lane.
TEST(QuietCycleLane, ACrackThatLeavesItsShapeEndsAsWithout) {
  const Case bending{"surface crack under bending", [] {
                       State s = testing::SurfaceCrackProblem(1.0, 9.0, 0.3, 10.0, 200.0, -1.0);
                       s.geometry.minAspectRatio = 0.25;
                       SetConstantAmplitude(s, 0.0f, 250.0f);
                       SetParisLaw(s, 2e-11, 3.0f);
                       return s;
                     }};
  const RunEnd steps = RunAlone(bending, false, kLaterSample);
  const RunEnd lane = RunAlone(bending, true, kLaterSample);
  EXPECT_EQ(lane.end, steps.end);
  EXPECT_EQ(static_cast<std::int16_t>(steps.end[5]), -2) << "the crack's shape left its range";
  EXPECT_GT(steps.end[4], 5000u) << "too few cycles to tell";
  EXPECT_LT(lane.yields * 3, steps.yields) << "the lane did not take the run";
}

}  // namespace
}  // namespace kavro::engine
