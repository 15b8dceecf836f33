// The end tests of a step at both crack-front points: a surface crack whose surface point B
// reaches the toughness while its deepest point A is still below it fractures there, and the
// toughness and the final crack end the growth when they are reached exactly.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/end_of_growth.h"
#include "kavro/engine/hooks.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/function_sif_library.h"
#include "kavro/engine/tests/growth_setup.h"
#include "kavro/engine/tests/recording_sif_library.h"

namespace kavro::engine {
namespace {

using testing::FunctionSifLibrary;
using testing::RecordingResidualModelLibrary;

constexpr double kPi = 3.14159265358979323846;

double SqrtPiA(double a) { return std::sqrt(kPi * a / 1000.0); }

// A semi-elliptical surface crack (ai = 1 mm, a/c0 = 0.5, af = 5 mm) under 0 .. 200 MPa with
// K_A = 0.5 S sqrt(pi a) at the deepest point and K_B = S sqrt(pi a) at the surface point,
// Paris C = 1e-10, n = 3, Kc = 12. The surface point reaches Kc at
//   a* = 1000 / pi (12 / 200)^2 = 1.14592 mm,
// where the deepest point has K_A = 6, half of Kc. The step that first sees K_B >= Kc ends the
// run; it and the step before grow a by at most 1000 C (dK_A)^3 = 2.16e-5 mm each, so the crack
// ends within a* .. a* + 4.4e-5 mm. Without the test at B the run would grow on until the
// deepest point reaches Kc, at 4 a* = 4.58 mm.
TEST(EndOfGrowthAtTwoPoints, SurfacePointReachingKcFirstEndsByFractureThere) {
  FunctionSifLibrary sif;
  sif.applied1 = [](double a) { return 0.5 * SqrtPiA(a); };
  sif.applied2 = [](double a) { return SqrtPiA(a); };
  RecordingResidualModelLibrary models;
  State state = testing::SurfaceCrackProblem(1.0, 5.0, 0.5, 10.0, 100.0, 1.0);
  testing::SetConstantAmplitude(state, 0.0f, 200.0f);
  testing::SetParisLaw(state, 1e-10, 3.0f, 2.0f, 12.0f);
  testing::PrepareGrowthPass(state);
  RecordingEngineHooks hooks;
  IntegrateCrackGrowth(state, hooks, sif, models);

  const double aStar = 1000.0 / kPi * (12.0 / 200.0) * (12.0 / 200.0);
  ASSERT_NEAR(aStar, 1.14592, 1e-5);
  EXPECT_EQ(state.run.endMark, " (BF)")
      << "the surface point reached Kc first: the run must end by fracture";
  EXPECT_EQ(state.run.outcome, 1) << "fracture is a final condition";
  EXPECT_GE(state.result.crackDepth, aStar - 1e-6)
      << "the run ended before the surface point reached Kc";
  EXPECT_LE(state.result.crackDepth, aStar + 4.4e-5)
      << "the run grew on past the fracture of the surface point";
  EXPECT_GE(static_cast<float>(state.run.integrator.pointB.ktot), 12.0f)
      << "the surface point ends the run at Kc";
  EXPECT_NEAR(state.run.integrator.pointA.ktot, 6.0, 0.01)
      << "the deepest point is at half of Kc when the surface point fractures";
  EXPECT_EQ(state.result.life, static_cast<float>(state.run.cycleCounter / 500.0))
      << "a fractured crack has the finite life of its cycles";
  EXPECT_TRUE(hooks.scripted().asked().empty()) << "fracture ends the run without a message";
}

// The tests after a step, each at its bound: the toughness test takes the total maximum SIF
// of either point in single precision, reached when equal to Kc; the final crack is reached
// when a equals af. The crack: a = 1.5 mm, c = 3 mm (a/c = 0.5, inside its range), af = 2 mm,
// Kc = 12.
TEST(EndOfGrowthAtTwoPoints, ToughnessAndFinalCrackEndTheRunWhenReachedExactly) {
  const float kc = 12.0f;
  const float below = std::nextafter(kc, 0.0f);
  struct Row {
    const char* what;
    double ktotA;
    double ktotB;
    double depth;
    bool ends;
    std::string mark;
  } rows[] = {
      {"surface point B exactly at Kc, deepest point below", 6.0, kc, 1.5, true, " (BF)"},
      {"surface point B just below Kc", 6.0, below, 1.5, false, ""},
      {"deepest point A exactly at Kc, surface point below", kc, 6.0, 1.5, true, " (BF)"},
      {"both points just below Kc", below, below, 1.5, false, ""},
      {"crack exactly at the final crack", 6.0, 6.0, 2.0, true, ""},
      {"crack just below the final crack", 6.0, 6.0, std::nextafter(2.0, 0.0), false, ""},
  };
  for (const Row& row : rows) {
    State state = testing::SurfaceCrackProblem(1.0, 2.0, 0.5, 10.0, 100.0, 1.0);
    state.constants.kc = kc;
    state.run.outcome = 1;
    state.result.crackDepth = row.depth;
    state.result.crackLength = 3.0;
    state.run.integrator.pointA.ktot = row.ktotA;
    state.run.integrator.pointB.ktot = row.ktotB;
    RecordingEngineHooks hooks;
    StepGrowth growth;
    growth.daA = 1e-5;
    growth.dcB = 1e-5;
    EXPECT_EQ(EndsAfterStep(state, hooks, growth), row.ends) << row.what;
    EXPECT_EQ(state.run.endMark, row.mark) << row.what;
    EXPECT_EQ(state.run.outcome, 1) << row.what << ": these ends leave outcome 1";
    EXPECT_TRUE(hooks.scripted().asked().empty()) << row.what;
  }
}

}  // namespace
}  // namespace kavro::engine
