// The critical and tolerable crack searches against hand solutions: the mean-stress factor
// 1 / (1.5 - R) of the tolerable crack at negative, zero and high stress ratios, and the load
// unit factor at the surface point B of a two-point crack, taken as at the deepest point A.

#include "kavro/engine/critical_crack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/function_sif_library.h"
#include "kavro/state.h"

namespace kavro::engine {
namespace {

using testing::FunctionSifLibrary;

constexpr double kPi = 3.14159265358979323846;

double SqrtPiA(double a) { return std::sqrt(kPi * a / 1000.0); }

// The crack (mm) at which g sqrt(pi a / 1000) = k.
double CrackWhere(double g, double k) { return 1000.0 / kPi * (k / g) * (k / g); }

// A through crack in a plate (point A only), K = S sqrt(pi a), mean stress "Account", Paris law,
// Kth = 6. The effective range is beta dK with beta = 1 / (1.5 - R) below R = 0.5, else 1:
//   R = -0.5 (-100 .. 200)  dK = 300 sqrt(pi a), beta = 1 / 2:   a* = CrackWhere(150, 6)
//   R = 0    (0 .. 200)     dK = 200 sqrt(pi a), beta = 1 / 1.5: a* = CrackWhere(133.3, 6)
//   R = 0.5  (100 .. 200)   dK = 100 sqrt(pi a), beta = 1:       a* = CrackWhere(100, 6)
// The search stops within 1 % above Kth: a* <= a <= 1.0201 a*. (With 1 / (1.5 + R) the crack at
// R = -0.5 would be a quarter of a*.)
TEST(TolerableCrackMeanStress, BetaIsOneOverOnePointFiveMinusR) {
  struct Row {
    const char* what;
    float smin;
    float smax;
    double effectivePerRootPiA;  // beta dK / sqrt(pi a)
  } rows[] = {
      {"R = -0.5", -100.0f, 200.0f, 300.0 / 2.0},
      {"R = 0", 0.0f, 200.0f, 200.0 / 1.5},
      {"R = 0.5", 100.0f, 200.0f, 100.0},
  };
  for (const Row& row : rows) {
    FunctionSifLibrary library;
    library.applied1 = [](double a) { return SqrtPiA(a); };
    State state;
    state.problem.target = target::kTolerableCrack;
    state.problem.meanStress = option::kAccount;
    state.problem.growthLaw = growth_law::kParis;
    state.geometry.category = geometry::category::kPlate;
    state.geometry.crackCase = 3;
    state.geometry.minCrackSize = 0.002;
    state.geometry.maxCrackSize = 10.0;
    state.geometry.sifFactor = 1;
    state.loading.smin = row.smin;
    state.loading.smax = row.smax;
    state.constants.effectiveKth = 6;
    FindCriticalCrackSize(state, library);
    const double expected = CrackWhere(row.effectivePerRootPiA, 6.0);
    const double found = state.result.criticalCrackSize;
    EXPECT_GE(found, expected * (1 - 1e-6))
        << row.what << ": tolerable crack " << found << " below the hand value " << expected
        << " (mean-stress factor too large)";
    EXPECT_LE(found, 1.0201 * expected)
        << row.what << ": tolerable crack " << found << " above the hand value " << expected
        << " (mean-stress factor too small)";
    EXPECT_EQ(state.run.criticalRelation, "=") << row.what;
    EXPECT_EQ(state.run.criticalMark, "") << row.what;
  }
  EXPECT_NEAR(CrackWhere(150.0, 6.0), 0.509296, 1e-6);
}

// A semi-elliptical surface crack (deepest point A, surface point B) whose load unit factor is
// u = 1000 (the loading in thousands of the stress unit): Smin = 0.1, Smax = 0.2 act as 100 and
// 200. K_A = 0.5 S sqrt(pi a) and K_B = S sqrt(pi a) per unit, so the surface point governs
// both searches, with u on its maximum and its minimum SIF alike (R_B = 0.5, beta 1):
//   critical, Kc = 12:  Kmax_B = 200 sqrt(pi a) reaches Kc at a* = CrackWhere(200, 12);
//   tolerable, Kth = 6: dK_B = 100 sqrt(pi a) reaches Kth at a* = CrackWhere(100, 6).
// Both give a* = 1.14592 mm. The critical search stops at the first crack below a* within its
// finest step (8 - 0.5) / 50000; the tolerable one within 1 % above Kth.
TEST(CriticalCrackPointB, SurfacePointTakesTheLoadUnitFactorAsTheDeepestPoint) {
  const double aStar = CrackWhere(200.0, 12.0);
  ASSERT_NEAR(aStar, 1.14592, 1e-5);
  for (const std::int16_t searchTarget : {target::kCriticalCrack, target::kTolerableCrack}) {
    const char* what = searchTarget == target::kCriticalCrack ? "critical" : "tolerable";
    FunctionSifLibrary library;
    library.applied1 = [](double a) { return 0.5 * SqrtPiA(a); };
    library.applied2 = [](double a) { return SqrtPiA(a); };
    State state;
    state.problem.target = searchTarget;
    state.problem.meanStress = option::kAccount;
    state.problem.growthLaw = growth_law::kParis;
    state.geometry.category = geometry::category::kPlate;
    state.geometry.crackCase = 1;
    state.geometry.minCrackSize = 0.5;
    state.geometry.maxCrackSize = 8.0;
    state.geometry.sifFactor = 1000;
    state.crack.initialAspectRatio = 0.5;
    state.loading.smin = 0.1f;
    state.loading.smax = 0.2f;
    state.constants.kc = 12;
    state.constants.effectiveKth = 6;
    FindCriticalCrackSize(state, library);
    const double found = state.result.criticalCrackSize;
    if (searchTarget == target::kCriticalCrack) {
      EXPECT_LT(found, aStar) << what << ": Kmax at the surface point without the unit factor?";
      EXPECT_GT(found, aStar - 7.5 / 50000 * 1.0001) << what;
      EXPECT_EQ(state.run.criticalMark, " (BF)") << what;
    } else {
      EXPECT_GE(found, aStar * (1 - 1e-6))
          << what << ": the surface point's range " << found
          << " mm too early: its minimum SIF without the unit factor?";
      EXPECT_LE(found, 1.0201 * aStar) << what;
      EXPECT_EQ(state.run.criticalMark, "") << what;
    }
    EXPECT_EQ(state.run.criticalRelation, "=") << what;
  }
}

}  // namespace
}  // namespace kavro::engine
