// CalcK with the linked SIF library against published solutions. The library reports
// F = K / sqrt(pi a / 1000); Newman-Raju publish F_NR = K / (S sqrt(pi a / 1000 / Q)), so
// K = S F_NR sqrt(pi a / 1000 / Q) and F = F_NR / sqrt(Q).

#include <gtest/gtest.h>

#include <cmath>

#include "kavro/engine/calc_k.h"
#include "kavro/records/engine_records.h"
#include "kavro/state.h"

namespace kavro::engine {
namespace {

constexpr double kPi = 3.141592654;

struct Sif {
  double kaRes = 0, kaApp = 0, kbRes = 0, kbApp = 0, fa = 0, fb = 0;
};

Sif RunCalcK(State& state, double a) {
  Sif s;
  CalcK(state, a, s.kaRes, s.kaApp, s.kbRes, s.kbApp, s.fa, s.fb);
  return s;
}

// Newman & Raju (1981), tension, a/c = 0.2, a/t = 0.2, c/b -> 0: F_A = 1.17842, F_B = 0.58709;
// Q = 1 + 1.464 (0.2)^1.65 = 1.102859. Plate t = 10, half width W = 1e6, a = 2 mm, relative
// uniform crack loading S/Sref = 1 (the start-up table). The residual call with the same
// uniform table, relative, must give the same K.
TEST(CalcKPublished, SemiEllipticalPlateCrackMatchesNewmanRajuWithinOnePercent) {
  State state;
  state.geometry.category = geometry::category::kPlate;
  state.geometry.crackCase = 1;
  state.geometry.thickness[1] = 10;
  state.geometry.committedThickness = 10;
  state.geometry.committedWidth = 1e6;
  state.result.aspectRatio = 0.2;
  state.problem.residualStress = option::kAccount;
  state.tables.residualX = state.tables.crackLoadingX;
  state.tables.residualS = state.tables.crackLoadingS;
  state.tables.residualCount = state.tables.crackLoadingCount;
  state.tables.residualCoordinateMode = crackload::mode::kRelative;

  const double a = 2.0;
  const double q = 1.102859;
  const double root = std::sqrt(kPi * a / 1000.0 / q);
  const double kA = 1.17842 * root;  // 0.0629 MPa sqrt(m) per MPa
  const double kB = 0.58709 * root;
  const Sif s = RunCalcK(state, a);
  EXPECT_NEAR(s.kaApp, kA, 0.01 * kA);
  EXPECT_NEAR(s.kbApp, kB, 0.01 * kB);
  EXPECT_NEAR(s.fa, 1.17842 / std::sqrt(q), 0.01 * 1.17842 / std::sqrt(q));
  EXPECT_NEAR(s.fb, 0.58709 / std::sqrt(q), 0.01 * 0.58709 / std::sqrt(q));
  EXPECT_NEAR(s.kaRes, kA, 0.01 * kA);
  EXPECT_NEAR(s.kbRes, kB, 0.01 * kB);
}

// Edge crack in a wide plate (a/W -> 0): F = 1.1215 (Tada, Paris & Irwin). Centre crack in a
// wide plate: F = 1. Both under the uniform start-up table.
TEST(CalcKPublished, ThroughCracksInWidePlatesMatchTheClassicalFactors) {
  struct Case {
    std::int16_t crackCase;
    double f;
  };
  for (const Case c : {Case{2, 1.1215}, Case{3, 1.0}}) {
    SCOPED_TRACE(c.crackCase);
    State state;
    state.geometry.category = geometry::category::kPlate;
    state.geometry.crackCase = c.crackCase;
    state.geometry.constraint = 0;
    state.geometry.committedWidth = 10000;
    const double a = 1.0;
    const Sif s = RunCalcK(state, a);
    EXPECT_NEAR(s.fa, c.f, 0.01 * c.f);
    EXPECT_NEAR(s.kaApp, c.f * std::sqrt(kPi * a / 1000.0), 0.01 * c.f * 0.056);
  }
}

// ASTM E399 tabulates f(a/W = 0.5) = 9.66 for the compact specimen.
TEST(CalcKPublished, CompactSpecimenMatchesTheTabulatedFactor) {
  State state;
  state.geometry.category = geometry::category::kStandard;
  state.geometry.specimen = 1;
  state.geometry.committedThickness = 25;
  state.geometry.committedWidth = 50;
  const Sif s = RunCalcK(state, 25);
  EXPECT_NEAR(s.fa, 9.66, 0.01 * 9.66);
}

}  // namespace
}  // namespace kavro::engine
