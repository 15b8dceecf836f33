// A simulation under a spectrum or a constant amplitude that the pass writes out as reversals
// ("Cyc. by Cyc.", "Blk Repet."): the reference sample writes the block out once and every
// later sample reads that expansion, also on worker threads; the results file is byte for
// byte that of a run whose every sample writes the block out again, and the state's own
// history is left as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "kavro/engine/analysis_pass.h"
#include "kavro/run/run_simulation.h"
#include "kavro/run/tests/run_setup.h"
#include "kavro/records/mcs_state.h"
#include "kavro/simulation/mcs_result_file.h"

namespace kavro::run {
namespace {

namespace sim = simulation;
namespace eng = engine;
using testing::ReadBytes;
using testing::ScratchFolder;

struct ExpansionCase {
  const char* name;
  std::int16_t loadingKind;
  std::int16_t loadingOption;
  std::int16_t growthMode;
};

// A surface crack of 2 mm grown to 4 mm (run_setup.h), its initial crack and load scaling factor
// random, under a two-level block of 300 cycles (100 at 400 MPa and 200 at 240 MPa, about a
// minimum of 20 MPa) or a constant amplitude of 400 MPa in blocks of 300 cycles.
State Problem(const std::string& folder, const ExpansionCase& c) {
  State s = testing::SurfaceCrackSimulation(folder, 12, 400.0f);
  s.mcs.fastSimulation = 0;
  s.mcs.nominalInitialCrack = 2.0;
  s.mcs.nominalFinalCrack = 4.0;
  s.crack.initialCrack = 2.0;
  s.crack.finalCrack = 4.0;
  s.problem.loadingKind = c.loadingKind;
  s.problem.loadingOption = c.loadingOption;
  s.problem.growthMode = c.growthMode;
  eng::SetOptionTags(s.problem);
  loading::SelectedLoading& l = s.loading;
  l.record = 1;
  l.mean = 20.0f;
  l.blockCycles = 300;
  if (c.loadingKind == eng::loading_kind::kSpectrum) {
    l.recordLevels[1] = 2;
    l.recordVolume[1] = 300;
    l.levelValue[1] = 400.0f;
    l.levelCycles[1] = 100;
    l.levelValue[2] = 240.0f;
    l.levelCycles[2] = 200;
  }
  testing::SetRandom(s, sim::slot::kInitialCrack, sim::distribution::kLogNormal, 0.1f);
  testing::SetRandom(s, sim::slot::kScaleFactor, sim::distribution::kLogNormal, 0.05f);
  return s;
}

// What a run leaves and what its passes saw.
struct RunLeft {
  std::string file;
  std::int32_t samples = 0;
  std::vector<float> historyAfter;
  std::set<const eng::ExpandedLoading*> expansions;  // those the passes read
};

// The run on `threads` threads; with `everySample` each pass is given a state without the
// run's expansion, as every sample wrote the block out before the expansion was shared.
RunLeft RunCase(const ExpansionCase& c, int threads, bool everySample) {
  ScratchFolder folder;
  State state = Problem(folder.prefix(), c);
  testing::DriverHooks hooks;
  RunLeft run;
  const AnalysisPass engine = EngineAnalysisPass();
  const AnalysisPass pass = [&](State& s, eng::EngineHooks& h) {
    if (everySample) s.run.expansion.reset();
    engine(s, h);
    // Read on one thread only (the set is not guarded).
    if (threads == 1) run.expansions.insert(s.run.expansion.get());
  };
  const std::vector<float> historyBefore = state.history.values;
  RunSimulation(state, hooks, hooks, pass, threads);
  run.file = ReadBytes(folder / sim::kResultFileName);
  run.samples = state.mcs.sampleCounter;
  run.historyAfter = state.history.values;
  EXPECT_EQ(run.historyAfter, historyBefore) << c.name << ": the state's history was written";
  return run;
}

TEST(SharedExpansion, TheSamplesReadOneExpansionAndWriteWhatEachWritingItsOwnDoes) {
  const ExpansionCase cases[] = {
      {"spectrum, Rev. - Rev., Cyc. by Cyc.", eng::loading_kind::kSpectrum,
       eng::loading_option::kReversals, eng::growth_mode::kCycleByCycle},
      {"spectrum, Rev. - Rev., Blk Repet.", eng::loading_kind::kSpectrum,
       eng::loading_option::kReversals, eng::growth_mode::kBlockRepetition},
      {"spectrum, Equiv. Stress, Blk Repet.", eng::loading_kind::kSpectrum,
       eng::loading_option::kEquivalent, eng::growth_mode::kBlockRepetition},
      {"constant amplitude, RNF Cycles, Cyc. by Cyc.", eng::loading_kind::kConstant,
       eng::loading_option::kRainflow, eng::growth_mode::kCycleByCycle},
  };
  for (const ExpansionCase& c : cases) {
    const RunLeft shared = RunCase(c, 1, false);
    const RunLeft own = RunCase(c, 1, true);
    const RunLeft threaded = RunCase(c, 4, false);
    ASSERT_EQ(shared.samples, 12) << c.name;
    EXPECT_EQ(shared.expansions.size(), 1u) << c.name << ": one expansion for the whole run";
    EXPECT_EQ(shared.expansions.count(nullptr), 0u) << c.name;
    EXPECT_EQ(shared.file, own.file) << c.name;
    EXPECT_EQ(threaded.file, own.file) << c.name;
    // The samples differ: the file does not hold one life twelve times (its last lines are the
    // values of the samples and the reference value).
    const std::vector<std::string> lines = testing::Lines(shared.file);
    ASSERT_GT(lines.size(), 13u) << c.name;
    EXPECT_GE(std::set<std::string>(lines.end() - 13, lines.end() - 1).size(), 6u) << c.name;
  }
}

// A later sample whose loading is not the one the expansion was written for (no simulation
// changes it between samples, but a pass must not grow a crack under another loading's block)
// writes its own.
TEST(SharedExpansion, ASampleUnderAnotherLoadingWritesItsOwn) {
  const ExpansionCase c{"constant amplitude, Rev. - Rev., Cyc. by Cyc.",
                        eng::loading_kind::kConstant, eng::loading_option::kReversals,
                        eng::growth_mode::kCycleByCycle};
  ScratchFolder folder;
  State state = Problem(folder.prefix(), c);
  state.crack.initialCrack = 2.0;
  eng::NullEngineHooks hooks;
  const AnalysisPass pass = EngineAnalysisPass();
  state.mcs.sampleCounter = 0;
  pass(state, hooks);
  const eng::ExpandedLoading* first = state.run.expansion.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->sequence.values[1], 420.0f);  // 20 + 400 MPa
  state.mcs.sampleCounter = 1;
  state.crack.initialCrack = 2.0;
  pass(state, hooks);
  EXPECT_EQ(state.run.expansion.get(), first) << "the same loading: the same expansion";
  state.loading.range = 200.0f;
  state.crack.initialCrack = 2.0;
  pass(state, hooks);
  ASSERT_NE(state.run.expansion, nullptr);
  EXPECT_NE(state.run.expansion.get(), first);
  EXPECT_EQ(state.run.expansion->sequence.values[1], 220.0f);
  EXPECT_EQ(state.loading.smax, 220.0f);
  EXPECT_EQ(state.loading.smin, 20.0f);
}

}  // namespace
}  // namespace kavro::run
