#include "extlib/residual/neuber.h"

#include <gtest/gtest.h>

#include <cmath>

namespace extlib::residual {
namespace {

// Steel of the crack-tip checks: E = 200000 MPa, nu = 0.3, K' = 1100 MPa, n' = 0.15, held in
// plane strain: E' = 200000 / (1 - 0.3^2) = 200000 / 0.91 = 219780.2198 MPa.
const CyclicCurve kSteel{200000.0 / 0.91, 1100.0, 0.15};

// Worked by hand, backwards from the actual stress sigma = 800 MPa on the cyclic curve:
//   elastic strain  800 / 219780.2198 = 800 * 0.91 / 200000        = 0.00364000
//   plastic strain  (800 / 1100)^(1/0.15): ln(0.7272727) = -0.3184537,
//                   x 6.6666667 = -2.1230247, exp                   = 0.1196691
//   total strain                                                   = 0.1233091
//   Neuber: sigma_e = sqrt(E' sigma eps) = sqrt(219780.2198 * 800 * 0.1233091)
//                   = sqrt(21680720.6)                             = 4656.2560 MPa
constexpr double kHandElastic = 4656.256036;
constexpr double kHandActual = 800.0;

TEST(NeuberTest, HandWorkedPointOnTheCyclicCurve) {
  EXPECT_NEAR(CyclicStrain(kSteel, kHandActual), 0.1233091, 1e-7);
  EXPECT_NEAR(NeuberStress(kSteel, kHandElastic), kHandActual, 1e-4);
  EXPECT_NEAR(NeuberStress(kSteel, -kHandElastic), -kHandActual, 1e-4);
}

TEST(NeuberTest, MasingRangeIsTheCurveScaledByTwo) {
  // dsigma * deps = dsigma_e^2 / E' with deps = dsigma/E' + 2 (dsigma / 2K')^(1/n'): for the
  // range 2 * 4656.256 the half range meets the point above, so dsigma = 2 * 800.
  EXPECT_NEAR(NeuberMasingRange(kSteel, 2.0 * kHandElastic), 2.0 * kHandActual, 2e-4);
  EXPECT_NEAR(NeuberMasingRange(kSteel, -2.0 * kHandElastic), -2.0 * kHandActual, 2e-4);
}

TEST(NeuberTest, WarmStartsFromAnySideGiveTheSameSolution) {
  const NeuberSolver solver(kSteel);
  for (const double near : {1.0, 300.0, 799.0, 801.0, 4000.0, 1e6, -800.0}) {
    EXPECT_NEAR(solver.Stress(kHandElastic, near), kHandActual, 1e-4) << "start " << near;
  }
}

TEST(NeuberTest, ElasticBelowYieldAndPlasticFarAbove) {
  // At 10 MPa the plastic strain (10/1100)^(6.667) = 2.4e-14 is nothing beside the elastic
  // 4.55e-5: the actual stress is the elastic one.
  EXPECT_NEAR(NeuberStress(kSteel, 10.0), 10.0, 1e-6);
  EXPECT_EQ(NeuberStress(kSteel, 0.0), 0.0);
  // Far above yield the plastic term governs: sigma^(1 + 1/n') = K'^(1/n') sigma_e^2 / E'
  // nearly; the solution stays finite and below the elastic stress even for huge stresses
  // and a very flat curve.
  const CyclicCurve flat{219780.0, 1100.0, 0.01};
  const double huge = NeuberStress(flat, 1e9);
  EXPECT_TRUE(std::isfinite(huge));
  EXPECT_GT(huge, 1100.0);
  EXPECT_LT(huge, 1e9);
}

TEST(NeuberTest, StrongerCurveCarriesMoreStressForTheSameElasticStress) {
  const CyclicCurve stronger{kSteel.modulus, 2200.0, 0.15};
  EXPECT_GT(NeuberStress(stronger, kHandElastic), kHandActual + 100.0);
}

}  // namespace
}  // namespace extlib::residual
