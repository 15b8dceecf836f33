// The end tests of a growth step that the cycle-by-cycle runs rely on: the final-life mode and
// the crack shape.

#include "kavro/engine/end_of_growth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/hooks.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/function_sif_library.h"
#include "kavro/engine/tests/growth_setup.h"
#include "kavro/engine/tests/recording_sif_library.h"

namespace kavro::engine {
namespace {

using testing::FunctionSifLibrary;
using testing::RecordingResidualModelLibrary;

double SqrtPiA(double a) { return std::sqrt(3.14159265358979323846 * a / 1000.0); }

// Final-life mode: the run stops when the cycles reach the given life (test made before the
// crack of that step is advanced), or with outcome 0 and an infinite life when the crack
// reaches the largest crack first.
TEST(EndOfGrowth, FinalLifeModeStopsAtTheGivenLifeOrTheLargestCrack) {
  struct Row {
    double largest;
    std::int16_t outcome;
    std::int64_t cycles;
    float life;
  } rows[] = {
      {100.0, 1, 1000, 1000.0f / 500.0f},  // 1 -> 1000 cycles grows about 0.26 mm
      {1.1, 0, -1, kInfiniteLife},         // the largest crack comes first
  };
  for (const Row& row : rows) {
    FunctionSifLibrary sif;
    sif.applied1 = [](double a) { return SqrtPiA(a); };
    RecordingResidualModelLibrary models;
    State state = testing::CentreCrackProblem(1.0, 50.0);
    state.geometry.maxCrackSize = row.largest;
    state.problem.finalLifeMode = 1;
    state.problem.givenLife = 1000;
    testing::SetConstantAmplitude(state, 0.0f, 200.0f);
    testing::SetParisLaw(state, 1e-10, 3.0f);
    testing::PrepareGrowthPass(state);
    NullEngineHooks hooks;
    IntegrateCrackGrowth(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, row.outcome) << row.largest;
    EXPECT_EQ(state.result.life, row.life) << row.largest;
    if (row.cycles >= 0) {
      EXPECT_EQ(state.run.cycleCounter, row.cycles);
    } else {
      EXPECT_LT(state.run.cycleCounter, 1000);
      EXPECT_GE(state.result.crackDepth, row.largest);
    }
  }
}

// A surface crack whose depth grows and whose length does not reaches a/c = 2 (out of range
// for a plate, outcome -1); one whose length grows and whose depth does not falls below the
// smallest aspect ratio of the geometry (outcome -2). A cylinder crack is out of range as soon
// as a/c exceeds 1. A probabilistic run asks OK / Cancel with Cancel as default, which stops
// the simulation (break flag).
TEST(EndOfGrowth, CrackShapeOutOfRange) {
  struct Row {
    const char* what;
    std::int16_t category;
    bool depthGrows;
    std::int16_t analysisKind;
    std::int16_t outcome;
    double aspectRatioAtEnd;  // lower bound (-1) or upper bound (-2)
    std::string text;
  } rows[] = {
      {"plate, a/c rising", geometry::category::kPlate, true, analysis_kind::kDeterministic, -1,
       2.0, "Sorry, Can't continue, crack shape out of range!"},
      {"cylinder, a/c rising", geometry::category::kCylinder, true, analysis_kind::kDeterministic,
       -1, 1.0, "Sorry, Can't continue, crack shape out of range!"},
      {"plate, a/c falling", geometry::category::kPlate, false, analysis_kind::kDeterministic, -2,
       0.1, "Sorry, Can't continue, crack shape out of range!\r\na/c < 0.1"},
      {"plate, a/c falling, simulation", geometry::category::kPlate, false,
       analysis_kind::kProbabilistic, -2, 0.1, "Sorry, Can't continue, crack shape out of range!"},
  };
  for (const Row& row : rows) {
    FunctionSifLibrary sif;
    if (row.depthGrows) {
      sif.applied1 = [](double a) { return SqrtPiA(a); };
    } else {
      sif.applied2 = [](double a) { return SqrtPiA(a); };
    }
    RecordingResidualModelLibrary models;
    State state = testing::SurfaceCrackProblem(1.0, 50.0, 1.0, 100.0, 1000.0, 1.0);
    state.geometry.category = row.category;
    state.geometry.twoPointCrack = 1;
    state.geometry.maxCrackSize = 80;
    state.problem.analysisKind = row.analysisKind;
    state.mcs.neglectThreshold = 0;
    state.mcs.fastSimulation = 0;
    testing::SetConstantAmplitude(state, 0.0f, 200.0f);
    testing::SetParisLaw(state, 1e-9, 3.0f);
    testing::PrepareGrowthPass(state);
    RecordingEngineHooks hooks;
    IntegrateCrackGrowth(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, row.outcome) << row.what;
    const double ratio = state.result.aspectRatio;
    if (row.outcome == -1) {
      EXPECT_GT(ratio, row.aspectRatioAtEnd) << row.what;
    } else {
      EXPECT_LT(ratio, row.aspectRatioAtEnd) << row.what;
    }
    ASSERT_EQ(hooks.scripted().asked().size(), 1u) << row.what;
    const platform::runtime::Question& q = hooks.scripted().asked()[0];
    EXPECT_EQ(q.text, row.text) << row.what;
    EXPECT_EQ(q.title, "Crack Growth") << row.what;
    EXPECT_EQ(q.icon, platform::runtime::Icon::Information) << row.what;
    const bool simulation = row.analysisKind == analysis_kind::kProbabilistic;
    EXPECT_EQ(q.buttons,
              simulation ? platform::runtime::Buttons::OkCancel : platform::runtime::Buttons::Ok)
        << row.what;
    EXPECT_EQ(state.run.breakFlag, simulation) << row.what;
  }
}

}  // namespace
}  // namespace kavro::engine
