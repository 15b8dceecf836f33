// Every way a cycle-by-cycle run ends, with the outcome, the end mark, the messages and the kind
// of life it leaves; the no-growth test of block steps; an error inside the growth loop; and
// the end bookkeeping's restores.
//
// The runs grow a centre crack in a wide plate, K = S sqrt(pi a) (a in mm, sqrt(pi a / 1000)),
// under a constant amplitude 0 to 200 MPa with a Paris law C = 1e-10, n = 3, Kth = 2, Kc = 100
// unless a row says otherwise. At a = 1 mm: K = 200 sqrt(pi / 1000) = 11.21 MPa sqrt(m).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/end_of_growth.h"
#include "kavro/engine/hooks.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/function_sif_library.h"
#include "kavro/engine/tests/growth_setup.h"
#include "kavro/engine/tests/recording_sif_library.h"
#include "platform/runtime/prompter.h"

namespace kavro::engine {
namespace {

namespace rt = platform::runtime;
using testing::FunctionSifLibrary;
using testing::RecordingResidualModelLibrary;

double SqrtPiA(double a) { return std::sqrt(3.14159265358979323846 * a / 1000.0); }

// K = 200 sqrt(pi a) at a = 1 mm in single precision: the total maximum SIF of the first step.
const float kFirstStepK = static_cast<float>(200.0 * SqrtPiA(1.0));

enum class Life { kFinite, kInfinite, kZero };

struct EndRow {
  const char* what;
  std::function<void(State&, FunctionSifLibrary&, RecordingEngineHooks&)> setup;
  std::int16_t outcome;
  std::string endMark;
  std::vector<rt::Question> messages;
  Life life;
  std::function<void(const State&)> check = nullptr;  // what else the row is about
};

rt::Question Information(const std::string& text, const std::string& title) {
  return {text, title, rt::Buttons::Ok, rt::Icon::Information, 1};
}

void Probabilistic(State& state, std::int32_t sample) {
  state.problem.analysisKind = analysis_kind::kProbabilistic;
  state.mcs.sampleCounter = sample;
  state.mcs.fastSimulation = 0;
}

// Every ending of a cycle-by-cycle run, one row each.
const std::vector<EndRow>& EndRows() {
  static const std::string noGrowthText =
      "The crack does not grow any more.\r\nCan't continue...";
  static const std::vector<EndRow> rows = {
      {"final crack reached", [](State&, FunctionSifLibrary&, RecordingEngineHooks&) {}, 1, "",
       {}, Life::kFinite,
       [](const State& s) { EXPECT_GE(s.result.crackDepth, s.crack.finalCrack); }},
      {"toughness reached",
       [](State& s, FunctionSifLibrary&, RecordingEngineHooks&) { s.constants.kc = 12.0f; }, 1,
       " (BF)", {}, Life::kFinite,
       [](const State& s) {
         // K = 12 at a = (12 / 200)^2 / pi m = 1.146 mm; the step that reached it ends the run.
         EXPECT_GT(s.result.crackDepth, 1.14);
         EXPECT_LT(s.result.crackDepth, 1.16);
       }},
      {"toughness reached exactly in the first step",
       [](State& s, FunctionSifLibrary&, RecordingEngineHooks&) { s.constants.kc = kFirstStepK; },
       1, " (BF)", {}, Life::kFinite,
       [](const State& s) { EXPECT_EQ(s.run.cycleCounter, 1); }},
      {"toughness just above the first step's SIF",
       [](State& s, FunctionSifLibrary&, RecordingEngineHooks&) {
         s.constants.kc = std::nextafter(kFirstStepK, 1e9f);
       },
       1, " (BF)", {}, Life::kFinite,
       [](const State& s) { EXPECT_GT(s.run.cycleCounter, 1); }},
      {"toughness neglected in a later sample",
       [](State& s, FunctionSifLibrary&, RecordingEngineHooks&) {
         s.constants.kc = 12.0f;
         Probabilistic(s, 1);
       },
       1, "", {}, Life::kFinite,
       [](const State& s) { EXPECT_GE(s.result.crackDepth, s.crack.finalCrack); }},
      {"break after 20 cycles",
       [](State& s, FunctionSifLibrary&, RecordingEngineHooks& h) {
         h.onYield = [&s](std::int64_t n) {
           if (n == 21) s.run.breakFlag = true;  // the Yield of cycle 20
         };
       },
       1, "", {}, Life::kFinite,
       [](const State& s) {
         EXPECT_EQ(s.run.cycleCounter, 20);
         EXPECT_EQ(s.result.life, 20.0f / 500.0f);
       }},
      {"final crack equal to the initial crack",
       [](State& s, FunctionSifLibrary&, RecordingEngineHooks&) {
         s.crack.finalCrack = 1.0;
         s.crack.initialAspectRatio = 0.25;
         s.result.aspectRatio = 0.7;
       },
       1, "", {}, Life::kZero,
       [](const State& s) {
         EXPECT_EQ(s.run.cycleCounter, 0);
         EXPECT_EQ(s.result.crackDepth, 1.0);
         EXPECT_EQ(s.result.aspectRatio, 0.25);
       }},
      {"initial crack below the threshold crack",
       [](State& s, FunctionSifLibrary&, RecordingEngineHooks&) {
         testing::SetParisLaw(s, 1e-10, 3.0f, 15.0f);  // dK 11.2 < 15 at ai
       },
       0, "", {}, Life::kInfinite,
       [](const State& s) {
         EXPECT_EQ(s.result.crackDepth, 1.0);
         EXPECT_EQ(s.run.cycleCounter, 0);
       }},
      {"no growth over a whole pass",
       [](State& s, FunctionSifLibrary&, RecordingEngineHooks&) {
         // At the smallest crack the threshold test is not made; dK = 0.16 < Kth.
         s.crack.initialCrack = s.geometry.minCrackSize;
       },
       0, "", {Information(noGrowthText, "Crack Growth Analysis")}, Life::kInfinite,
       [](const State& s) { EXPECT_EQ(s.run.cycleCounter, 500); }},
      {"no growth over a whole pass, later sample",
       [](State& s, FunctionSifLibrary&, RecordingEngineHooks&) {
         s.crack.initialCrack = s.geometry.minCrackSize;
         Probabilistic(s, 2);
         s.mcs.neglectThreshold = 0;
       },
       0, "", {}, Life::kInfinite},
      {"given life reached (final-life mode)",
       [](State& s, FunctionSifLibrary&, RecordingEngineHooks&) {
         s.problem.finalLifeMode = 1;
         s.problem.givenLife = 100;
       },
       1, "", {}, Life::kFinite,
       [](const State& s) { EXPECT_EQ(s.run.cycleCounter, 100); }},
      {"largest crack reached (final-life mode)",
       [](State& s, FunctionSifLibrary&, RecordingEngineHooks&) {
         s.problem.finalLifeMode = 1;
         s.problem.givenLife = 100000;
         s.geometry.maxCrackSize = 1.1;
       },
       0, "", {}, Life::kInfinite},
      {"SIF not a number (an error inside the loop)",
       [](State& s, FunctionSifLibrary& sif, RecordingEngineHooks&) {
         s.crack.finalCrack = 5.0;
         sif.applied1 = [](double a) {
           return a > 1.1 ? std::numeric_limits<double>::quiet_NaN() : SqrtPiA(a);
         };
       },
       1, "",
       {{"Overflow\r\nMust stop calculations...", " Crack Growth Analysis", rt::Buttons::Ok,
         rt::Icon::Critical, 1}},
       Life::kFinite,
       [](const State& s) {
         EXPECT_TRUE(s.run.breakFlag);
         EXPECT_FALSE(s.run.pauseFlag);
         EXPECT_EQ(s.run.failure.message, "Overflow");
         EXPECT_GT(s.result.crackDepth, 1.1);
         EXPECT_LT(s.result.crackDepth, 1.11);
       }},
  };
  return rows;
}

// Runs the row's problem and checks what every ending leaves: the outcome, the end mark, the
// messages, the kind of life, the loading as the run found it, and a failure only for an error.
void CheckEnding(const EndRow& row) {
  FunctionSifLibrary sif;
  sif.applied1 = [](double a) { return SqrtPiA(a); };
  RecordingResidualModelLibrary models;
  State state = testing::CentreCrackProblem(1.0, 1.2);
  testing::SetConstantAmplitude(state, 0.0f, 200.0f);
  testing::SetParisLaw(state, 1e-10, 3.0f);
  RecordingEngineHooks hooks;
  row.setup(state, sif, hooks);
  testing::PrepareGrowthPass(state);
  state.run.endMark = "stale";
  IntegrateCrackGrowth(state, hooks, sif, models);

  EXPECT_EQ(state.run.outcome, row.outcome) << row.what;
  EXPECT_EQ(state.run.endMark, row.endMark) << row.what;
  EXPECT_EQ(hooks.scripted().asked(), row.messages) << row.what;
  switch (row.life) {
    case Life::kFinite:
      EXPECT_GT(state.result.life, 0.0f) << row.what;
      EXPECT_LT(state.result.life, 1e29f) << row.what;
      EXPECT_EQ(state.result.life, static_cast<float>(state.run.cycleCounter / 500.0))
          << row.what;
      break;
    case Life::kInfinite:
      EXPECT_EQ(state.result.life, kInfiniteLife) << row.what;
      break;
    case Life::kZero:
      EXPECT_EQ(state.result.life, 0.0f) << row.what;
      break;
  }
  // The loading is back as the run found it, and the run is not left paused.
  EXPECT_EQ(state.loading.smax, 200.0f) << row.what;
  EXPECT_EQ(state.loading.smin, 0.0f) << row.what;
  EXPECT_FALSE(state.run.integrator.paused) << row.what;
  // Only the error that stopped the run is a failure; every designed end is a result.
  const bool stopped =
      !row.messages.empty() &&
      row.messages.back().text.find("Must stop calculations...") != std::string::npos;
  EXPECT_EQ(state.run.failure.kind,
            stopped ? RunFailureKind::kFailed : RunFailureKind::kNone)
      << row.what;
  if (row.check) row.check(state);
}

TEST(EndConditions, EveryEndingLeavesItsOutcomeMarkAndMessage) {
  for (const EndRow& row : EndRows()) CheckEnding(row);
}

// The no-growth test of block steps (armed from the first block step on): a step that grows
// neither point ends the run with outcome 0; the reference sample says so and marks " (ST)" when
// the step had cycles; a later sample ends silently. Unarmed, or with growth, the run goes on.
TEST(EndConditions, NoGrowthOnceTheCheckIsArmed) {
  struct Row {
    const char* what;
    std::int16_t armed;
    double daA;
    std::int32_t sample;
    std::int32_t stepCycles;
    bool ends;
    std::string mark;
    std::size_t messages;
  } rows[] = {
      {"reference sample", 1, 0, 0, 500, true, " (ST)", 1},
      {"step of no cycles", 1, 0, 0, 0, true, "", 0},
      {"later sample", 1, 0, 3, 500, true, "", 0},
      {"not armed", 0, 0, 0, 500, false, "", 0},
      {"growth", 1, 1e-3, 0, 500, false, "", 0},
  };
  for (const Row& row : rows) {
    State state = testing::CentreCrackProblem(1.0, 2.0);
    state.run.outcome = 1;
    state.result.crackDepth = 1.5;
    state.run.integrator.growthCheckArmed = row.armed;
    state.run.integrator.stepCycles = row.stepCycles;
    state.mcs.sampleCounter = row.sample;
    RecordingEngineHooks hooks;
    StepGrowth growth;
    growth.daA = row.daA;
    EXPECT_EQ(EndsAfterStep(state, hooks, growth), row.ends) << row.what;
    EXPECT_EQ(state.run.outcome, row.ends ? 0 : 1) << row.what;
    EXPECT_EQ(state.run.endMark, row.mark) << row.what;
    ASSERT_EQ(hooks.scripted().asked().size(), row.messages) << row.what;
    if (row.messages == 1) {
      EXPECT_EQ(hooks.scripted().asked()[0],
                Information("The crack does not grow any more...", "Crack Growth Analysis"))
          << row.what;
    }
  }
}

// An error in a run whose loading the run exchanged (negative SIF: Smax and Smin swapped for
// the run) still puts the loading back, and the beep flag decides the beep.
TEST(EndConditions, ErrorInsideTheLoopRestoresTheLoading) {
  for (const std::int16_t beep : {std::int16_t{0}, std::int16_t{1}}) {
    FunctionSifLibrary sif;
    sif.applied1 = [](double a) {
      return a > 1.05 ? std::numeric_limits<double>::infinity() : -SqrtPiA(a);
    };
    RecordingResidualModelLibrary models;
    State state = testing::CentreCrackProblem(1.0, 2.0);
    testing::SetConstantAmplitude(state, -200.0f, 0.0f);
    testing::SetParisLaw(state, 1e-10, 3.0f);
    testing::PrepareGrowthPass(state);
    RecordingEngineHooks hooks;
    hooks.scripted().SetBeeps(beep == 1);
    IntegrateCrackGrowth(state, hooks, sif, models);
    ASSERT_EQ(hooks.scripted().asked().size(), 1u) << beep;
    EXPECT_EQ(hooks.scripted().asked()[0].text, "Overflow\r\nMust stop calculations...");
    EXPECT_EQ(hooks.scripted().beeps(), static_cast<std::size_t>(beep));
    EXPECT_EQ(state.run.outcome, 1);
    EXPECT_GT(state.result.crackDepth, 1.05);
    EXPECT_EQ(state.loading.smax, 0.0f);
    EXPECT_EQ(state.loading.smin, -200.0f);
    EXPECT_EQ(state.run.integrator.loadingSign, 1.0f);
  }
}

}  // namespace
}  // namespace kavro::engine
