// The fast simulation algorithm on a crack with two front points: a later sample is scaled
// from the closed-form life of the point with the larger total maximum SIF, the surface point
// B when it is the more loaded, else the deepest point A.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "kavro/engine/crack_growth.h"
#include "kavro/engine/fast_simulation.h"
#include "kavro/engine/hooks.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/function_sif_library.h"
#include "kavro/engine/tests/growth_modes_setup.h"
#include "kavro/engine/tests/growth_setup.h"
#include "kavro/engine/tests/recording_sif_library.h"

namespace kavro::engine {
namespace {

using testing::FunctionSifLibrary;
using testing::ParisCycles;
using testing::RecordingResidualModelLibrary;
using testing::SqrtPiA;

// A semi-elliptical surface crack from 1 to 10 mm (a/c0 = 0.5) under 0 .. 200 MPa, Paris
// C = 1e-12, m = 3, sample 1 of a simulation with the fast simulation algorithm. The reference
// sample (as the run driver keeps it) lived 100 blocks with the closed form N0 of a crack
// whose governing range is 200 sqrt(pi a): N0 = ParisCycles(200), 970793 cycles.
//
// K_A = S sqrt(pi a) at the deepest point; the surface point has K_B = f S sqrt(pi a). With the
// geometry factor constant the closed form is the exact Paris integral, N proportional to
// dS^-m, so the sample's life is 100 blocks x (f_gov)^-3 where f_gov is the factor of the
// governing point:
//   f = 2    B governs: dK = 400 sqrt(pi a), life 100 / 8 = 12.5 blocks (A would give 100)
//   f = 0.5  A governs: dK = 200 sqrt(pi a), life 100 blocks (B would give 800)
//   f = 2 with a residual SIF 200 sqrt(pi a) at A: equal totals 400 sqrt(pi a), and B only
//            governs when its total is the larger: A's range 200 sqrt(pi a) (R_A = 0.5, no
//            correction with the mean stress neglected), life 100 blocks (B would give 12.5).
TEST(FastSimulationAtTwoPoints, ASampleScalesFromThePointWithTheLargerTotalSif) {
  struct Row {
    const char* what;
    double surfaceFactor;
    double residualAtA;  // residual SIF at A / sqrt(pi a)
    double life;         // blocks, worked out above
  } rows[] = {
      {"surface point B governs", 2.0, 0.0, 100.0 / 8.0},
      {"deepest point A governs", 0.5, 0.0, 100.0},
      {"equal totals: A governs", 2.0, 200.0, 100.0},
  };
  const double n0 = ParisCycles(1e-12, 3.0, 200.0, 1.0, 10.0);
  ASSERT_NEAR(n0, 970793, 1);
  for (const Row& row : rows) {
    FunctionSifLibrary sif;
    sif.applied1 = [](double a) { return SqrtPiA(a); };
    sif.applied2 = [f = row.surfaceFactor](double a) { return f * SqrtPiA(a); };
    RecordingResidualModelLibrary models;
    State state = testing::SurfaceCrackProblem(1.0, 10.0, 0.5, 20.0, 1000.0, 1.0);
    state.geometry.maxCrackSize = 16.0;
    testing::SetConstantAmplitude(state, 0.0f, 200.0f);
    testing::SetParisLaw(state, 1e-12, 3.0f);
    if (row.residualAtA != 0) {
      state.problem.residualStress = option::kAccount;
      state.tables.residualX = state.tables.crackLoadingX;
      state.tables.residualS = state.tables.crackLoadingS;
      state.tables.residualCount = 2;
      state.tables.residualCoordinateMode = crackload::mode::kRelative;
      state.tables.residualStressMode = crackload::mode::kAbsolute;
      sif.residualS = state.tables.residualS.data() + 1;
      sif.residual1 = [r = row.residualAtA](double a) { return r * SqrtPiA(a); };
    }
    testing::PrepareGrowthPass(state);
    state.problem.analysisKind = analysis_kind::kProbabilistic;
    state.mcs.fastSimulation = 1;
    state.mcs.sampleCounter = 1;
    state.mcs.referenceLife = 100.0f;
    state.mcs.fsaReferenceCycles = n0;
    NullEngineHooks hooks;
    IntegrateCrackGrowth(state, hooks, sif, models);
    EXPECT_EQ(state.run.outcome, 1) << row.what;
    EXPECT_NEAR(state.result.life / row.life, 1.0, 1e-4)
        << row.what << ": the life must scale from the closed form of the point with the larger "
        << "total maximum SIF; life " << state.result.life << " blocks";
  }
}

}  // namespace
}  // namespace kavro::engine
