// The simulation with the engine's analysis pass: a probabilistic constant-amplitude run of the
// SAE 1045 steel of the pass tests (local elastic stress -200 to 400 MPa, Neuber, Morrow), whose
// deterministic life is 593766 cycles within the 1.5 % of the tabulated curve.
#include "tiven/run/simulation_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/draw/recording_target.h"
#include "tiven/engine/tests/pass_test_support.h"

namespace tiven::run {
namespace {

TEST(RunSimulationNotch, RunsBothPhasesWithTheEnginePass) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("tiven_run_simulation_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);

  State s = engine::testing::ConstantAmplitudeState(600);
  s.problem.runKind = engine::run_kind::kProbabilistic;
  s.problem.loadingKind = engine::loading_kind::kConstant;
  auto& rv = s.randomVariables;
  rv.nominalKPrime = s.material.cyclicCoefficient;
  rv.nominalKt = s.notch.kt;
  // Sf' normal with a C.O.V. of 0.05 (A 1, B 0.05), truncated at 0.8 and 1.2.
  rv.type[simulation::slot::kStrengthCoefficient] = simulation::distribution::kNormal;
  rv.a[simulation::slot::kStrengthCoefficient] = 1.0f;
  rv.b[simulation::slot::kStrengthCoefficient] = 0.05f;
  rv.cov[simulation::slot::kStrengthCoefficient] = 0.05f;
  rv.xMin[simulation::slot::kStrengthCoefficient] = 0.8f;
  rv.xMax[simulation::slot::kStrengthCoefficient] = 1.2f;
  s.simulation.samplesRequested = 100;
  s.simulation.randomStart = 0;
  s.simulation.startFolder = folder.string() + "/";
  s.run.quickPassFactor = 1.0f;

  engine::testing::PassSurfaces surfaces;
  engine::NullNotchHooks engineHooks;
  simulation::NullNotchSimulationHooks hooks;
  RunSimulationNotch(s, hooks, surfaces.plot, surfaces.panel, nullptr, engineHooks);
  ASSERT_EQ(s.simulation.sampleCounter, 1);
  EXPECT_NEAR(s.result.referenceLife, 593766.0, 0.015 * 593766.0);
  RunSimulationNotch(s, hooks, surfaces.plot, surfaces.panel, nullptr, engineHooks);

  const auto& sim = s.simulation;
  EXPECT_EQ(sim.status, 0);
  EXPECT_EQ(sim.sampleCounter, 100);
  EXPECT_EQ(sim.runSize, 100) << "every sample failed";
  EXPECT_TRUE(std::filesystem::exists(folder / "zp2pl.res"));
  // A stronger Sf' lives longer: the lives spread on both sides of the nominal one.
  EXPECT_LT(sim.lives[1], s.result.referenceLife);
  EXPECT_GT(sim.lives[100], s.result.referenceLife);
  EXPECT_GE(sim.cutOffCount, 10);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tiven::run
