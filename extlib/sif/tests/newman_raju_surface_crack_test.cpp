// The semi-elliptical surface crack against Newman and Raju's empirical equation (J.C. Newman
// Jr. and I.S. Raju, Eng. Fract. Mech. 15 (1981) 185-192, and NASA TM-85793 (1984) for
// a/c > 1): each term on its own, taken apart from the factors the library uses, and the whole
// in plates of finite width up to c/b = 0.5 and a/t = 0.8, b the half width.
//
// Expected values are worked by hand from the published equations (to 13 digits) and, for the
// finite-width factor f_w = [sec(pi c/(2b) sqrt(a/t))]^(1/2), from the closed forms of the
// cosine where the angle is a simple fraction of pi. The published factors are
// K / (S sqrt(pi a / Q)); the library's F is K / (S sqrt(pi a)), the published factor over
// sqrt(Q).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "extlib/sif/sif.h"
#include "extlib/sif/surface_crack.h"
#include "extlib/sif/tests/newman_raju_reference.h"
#include "extlib/sif/tests/sif_test_support.h"

namespace extlib::sif::testing {
namespace {

constexpr double kHalfPi = std::numbers::pi / 2.0;
// The hand values carry 13 significant digits; the library reaches them to rounding.
constexpr double kClose = 1e-9;
constexpr double kWide = 1e9;  // a half width that makes c/b -> 0

std::string At(double aOverC, double aOverT = -1.0) {
  std::string s = "a/c " + std::to_string(aOverC);
  if (aOverT >= 0.0) s += ", a/t " + std::to_string(aOverT);
  return s;
}

// ---- Each term, from the factors the library uses -------------------------------------------

// The library's G0 and G1 at A (phi = pi/2) and B (phi = 0) in a plate of infinite width.
CrackFactors Wide(double aOverC, double aOverT) { return SurfaceCrackFactors(aOverC, aOverT, 0.0); }

// Q = 1 + 1.464 (a/c)^1.65, c/a for a/c > 1.
TEST(NewmanRajuTermsTest, ShapeFactorQ) {
  const struct {
    double aOverC, q;
  } cases[] = {{0.1, 1.032774877469}, {0.2, 1.102858590690},  {0.6, 1.630217763058},
               {1.0, 2.464},          {1.25, 2.013070234337}, {2.0, 1.466489189599}};
  for (const auto& c : cases) {
    EXPECT_NEAR(Wide(c.aOverC, 0.5).q, c.q, kClose) << "shape factor Q, " << At(c.aOverC);
  }
}

// At A, g = 1, so G0 = f_phi(A) [M1 + M2 (a/t)^2 + M3 (a/t)^4]: its value at a/t = 0 and the
// two coefficients from a/t = 0.4 and 0.8 give M1, M2 and M3 on their own. f_phi(A) is 1 for
// a/c <= 1 and sqrt(c/a) above, so the a/c > 1 rows hold the M's times sqrt(c/a):
//   a/c 0.2: M1 = 1.13 - 0.09 (0.2) = 1.112, M2 = -0.54 + 0.89 / 0.4 = 1.685,
//            M3 = 0.5 - 1 / 0.85 + 14 (0.8)^24 = -0.6103574574751;
//   a/c 2 (c/a 0.5): M1 sqrt(c/a) = 0.5 (1 + 0.02) = 0.51, M2 sqrt(c/a) = 0.2 (0.5)^4.5,
//            M3 sqrt(c/a) = -0.11 (0.5)^4.5.
TEST(NewmanRajuTermsTest, BoundaryCorrectionM1M2M3) {
  const struct {
    double aOverC, m1, m2, m3;
  } cases[] = {
      {0.1, 1.121, 2.426666666667, 0.2833968697429},
      {0.2, 1.112, 1.685, -0.6103574574751},
      {0.6, 1.076, 0.5725, -0.2999999960594},
      {1.0, 1.04, 0.2016666666667, -0.1060606060606},
      {1.25, 0.8256, 0.07327147548671, -0.04029931151769},
      {2.0, 0.51, 0.008838834764832, -0.004861359120658},
  };
  for (const auto& c : cases) {
    const double g0 = Wide(c.aOverC, 0.0).deepest.g0;
    const double y1 = (Wide(c.aOverC, 0.4).deepest.g0 - g0) / 0.16;  // M2 + 0.16 M3
    const double y2 = (Wide(c.aOverC, 0.8).deepest.g0 - g0) / 0.64;  // M2 + 0.64 M3
    const double m3 = (y2 - y1) / 0.48;
    const double m2 = y1 - 0.16 * m3;
    EXPECT_NEAR(g0, c.m1, kClose) << "M1 (times f_phi(A) = sqrt(c/a) for a/c > 1), "
                                  << At(c.aOverC);
    EXPECT_NEAR(m2, c.m2, kClose) << "M2 (times f_phi(A) = sqrt(c/a) for a/c > 1), "
                                  << At(c.aOverC);
    EXPECT_NEAR(m3, c.m3, kClose) << "M3 (times f_phi(A) = sqrt(c/a) for a/c > 1), "
                                  << At(c.aOverC);
  }
}

// G0(B) / G0(A) = g(B) f_phi(B) / f_phi(A), with f_phi(B) / f_phi(A) = sqrt(a/c) on both sides
// of a/c = 1 and g(B) = 1 + 0.1 + 0.35 (a/t)^2 (a/c <= 1) or 1 + 0.1 + 0.35 (c/a) (a/t)^2.
TEST(NewmanRajuTermsTest, SurfacePointFactorG) {
  const struct {
    double aOverC, aOverT, g;
  } cases[] = {
      {1.0, 0.0, 1.1},     {1.0, 0.4, 1.156},   {1.0, 0.8, 1.324},  // 0.35 (0.16), 0.35 (0.64)
      {0.2, 0.4, 1.156},   {0.2, 0.8, 1.324},                       // g does not depend on a/c
      {1.25, 0.4, 1.1448}, {1.25, 0.8, 1.2792},                     // 0.35 (0.8) = 0.28
      {2.0, 0.0, 1.1},     {2.0, 0.4, 1.128},   {2.0, 0.8, 1.212},  // 0.35 (0.5) = 0.175
  };
  for (const auto& c : cases) {
    const CrackFactors f = Wide(c.aOverC, c.aOverT);
    const double g = f.surface.g0 / f.deepest.g0 / std::sqrt(c.aOverC);
    EXPECT_NEAR(g, c.g, kClose) << "g at the surface point B, " << At(c.aOverC, c.aOverT);
  }
}

// f_phi = [(a/c)^2 cos^2 phi + sin^2 phi]^(1/4) for a/c <= 1 and
// [(c/a)^2 sin^2 phi + cos^2 phi]^(1/4) above: f_phi(B) / f_phi(A) = sqrt(a/c) either way. At a/t =
// 0, g(B) = 1.1 for every a/c, so G0(B) / G0(A) over its value at a/c = 1 (where f_phi = 1 all
// round) is that ratio alone.
TEST(NewmanRajuTermsTest, AngleFunctionFPhi) {
  const struct {
    double aOverC, ratio;
  } cases[] = {{0.1, 0.3162277660168},
               {0.2, 0.4472135954999},
               {0.6, 0.7745966692415},
               {1.25, 1.118033988750},
               {2.0, 1.414213562373}};
  const CrackFactors round = Wide(1.0, 0.0);
  const double gAlone = round.surface.g0 / round.deepest.g0;
  for (const auto& c : cases) {
    const CrackFactors f = Wide(c.aOverC, 0.0);
    EXPECT_NEAR(f.surface.g0 / f.deepest.g0 / gAlone, c.ratio, kClose)
        << "angle function f_phi(B) / f_phi(A), " << At(c.aOverC);
  }
}

// H = H1 at B and H2 at A, each 1 + (linear)(a/t) + (quadratic)(a/t)^2. The library's G1 gives
// H = 1 - 2 (a/t) G1 / G0, so its slope (1 - H)/(a/t) = 2 G1 / G0 is -(linear) at a/t = 0 and
// falls by (quadratic)(a/t) from there.
//   a/c <= 1: H1 = 1 - (0.34 + 0.11 a/c)(a/t); H2: G1 = -1.22 - 0.12 a/c,
//             G2 = 0.55 - 1.05 (a/c)^0.75 + 0.47 (a/c)^1.5.
//   a/c > 1, r = c/a: H1: -0.04 - 0.41 r, 0.55 - 1.93 r^0.75 + 1.38 r^1.5;
//                     H2: -2.11 + 0.77 r, 0.55 - 0.72 r^0.75 + 0.14 r^1.5.
TEST(NewmanRajuTermsTest, BendingFactorsH1AndH2) {
  const struct {
    double aOverC, h1Linear, h1Quadratic, h2Linear, h2Quadratic;
  } cases[] = {
      {0.1, -0.351, 0.0, -1.232, 0.3781433669487},
      {0.2, -0.362, 0.0, -1.244, 0.2780148339205},
      {0.6, -0.406, 0.0, -1.292, 0.05261805985157},
      {1.0, -0.45, 0.0, -1.34, -0.03},
      {1.25, -0.368, -0.09513361188832, -1.494, 0.04112999765023},
      {2.0, -0.245, -0.1096811869589, -1.725, 0.1713829132821},
  };
  auto slopes = [](double aOverC, double aOverT) {
    const CrackFactors f = Wide(aOverC, aOverT);
    return std::pair{2.0 * f.surface.g1 / f.surface.g0, 2.0 * f.deepest.g1 / f.deepest.g0};
  };
  for (const auto& c : cases) {
    const auto [surface0, deepest0] = slopes(c.aOverC, 0.0);
    EXPECT_NEAR(-surface0, c.h1Linear, kClose) << "H1 (B), coefficient of a/t, " << At(c.aOverC);
    EXPECT_NEAR(-deepest0, c.h2Linear, kClose) << "H2 (A), coefficient G1 of a/t, " << At(c.aOverC);
    for (double aOverT : {0.4, 0.8}) {
      const auto [surface, deepest] = slopes(c.aOverC, aOverT);
      EXPECT_NEAR((surface0 - surface) / aOverT, c.h1Quadratic, kClose)
          << "H1 (B), coefficient of (a/t)^2, " << At(c.aOverC, aOverT);
      EXPECT_NEAR((deepest0 - deepest) / aOverT, c.h2Quadratic, kClose)
          << "H2 (A), coefficient G2 of (a/t)^2, " << At(c.aOverC, aOverT);
    }
  }
}

// ---- Finite width, through the entry the engine calls --------------------------------------

// f_w = [sec(pi c / (2b) sqrt(a/t))]^(1/2), b the half width (d4 of SemEllPlate):
struct WidthCase {
  double cOverB, aOverT, fw;
  const char* angle;
};
const WidthCase kWidthCases[] = {
    {0.2, 0.25, 1.006213260590, "pi/20: 1/sqrt(cos 9 deg)"},
    {0.5, 0.25, 1.040380795811, "pi/8: cos = sqrt(2 + sqrt 2)/2"},
    {0.5, 4.0 / 9.0, 1.074569931824, "pi/6: cos = sqrt(3)/2, f_w = (2/sqrt 3)^(1/2)"},
    {0.25, 0.64, 1.025408320738, "pi/10: cos = sqrt(10 + 2 sqrt 5)/4"},
    {0.5, 0.64, 1.111785940503, "pi/5: cos = (1 + sqrt 5)/4, f_w = (4/(1 + sqrt 5))^(1/2)"},
    {0.5, 0.8, 1.144640452047, "(pi/4) sqrt(0.8) = 0.7024815 rad, cos = 0.7632324"},
};

// The plate crack through SemEllPlate: a = (a/t) t, c = a / (a/c), half width b = c / (c/b).
Outputs Plate(double aOverC, double aOverT, double cOverB, const Table& table) {
  constexpr double kThickness = 10.0;
  const double a = aOverT * kThickness;
  const double halfWidth = cOverB > 0.0 ? a / aOverC / cOverB : kWide;
  return Call(SemEllPlate, a, aOverC, kThickness, halfWidth, table);
}

TEST(SurfaceCrackFiniteWidthTest, WidthFactorIsTheSecantOfNewmanRaju) {
  for (const WidthCase& w : kWidthCases) {
    for (double aOverC : {0.2, 1.0, 2.0}) {
      const Outputs finite = Plate(aOverC, w.aOverT, w.cOverB, Uniform());
      const Outputs wide = Plate(aOverC, w.aOverT, 0.0, Uniform());
      ASSERT_EQ(finite.status, kSifOk);
      const std::string where =
          ", c/b " + std::to_string(w.cOverB) + ", " + At(aOverC, w.aOverT) + " (" + w.angle + ")";
      EXPECT_NEAR(finite.f1 / wide.f1, w.fw, kClose)
          << "finite-width factor f_w = sqrt(sec(pi c/(2b) sqrt(a/t))) at A" << where;
      EXPECT_NEAR(finite.f2 / wide.f2, w.fw, kClose)
          << "finite-width factor f_w = sqrt(sec(pi c/(2b) sqrt(a/t))) at B" << where;
    }
  }
}

// F = [M1 + M2 (a/t)^2 + M3 (a/t)^4] g f_phi f_w at A and B and H at A and B, worked by hand;
// for example a/c 0.2, a/t 0.8, c/b 0.5: M1 + 0.64 M2 + 0.4096 M3 = 1.9403976, f_w =
// 1.1446405, F_A = 2.2210576, F_B = F_A sqrt(0.2)(1.1 + 0.35 (0.64)) = 1.3151122,
// H_A = 1 - 1.244 (0.8) + 0.2780148 (0.64) = 0.1827295, H_B = 1 - 0.362 (0.8) = 0.7104.
struct FinitePlateCase {
  double aOverC, aOverT, cOverB;
  double fA, fB, hA, hB, q;
};
const FinitePlateCase kFinitePlates[] = {
    {0.2, 0.8, 0.5, 2.221057569324, 1.315112175200, 0.1827294937091, 0.7104, 1.102858590690},
    {0.2, 4.0 / 9.0, 0.5, 1.526989994766, 0.7983919500020, 0.5020276215152, 0.8391111111111,
     1.102858590690},
    {0.5, 0.64, 0.5, 1.470437554155, 1.292791475049, 0.2184161723197, 0.7472, 1.466489189599},
    {0.6, 0.64, 0.25, 1.292183012716, 1.244504708958, 0.1946723573152, 0.74016, 1.630217763058},
    {1.0, 0.25, 0.5, 1.094678131615, 1.228092028906, 0.663125, 0.8875, 2.464},
    {1.0, 0.8, 0.5, 1.288435041684, 1.705887995189, -0.0912, 0.64, 2.464},
    {2.0, 0.8, 0.5, 0.5879624721491, 1.007783456763, -0.2703149354995, 0.7338040403463,
     1.466489189599},
};

TEST(SurfaceCrackFiniteWidthTest, TensionAndBendingMatchNewmanRajuInFinitePlates) {
  const Table bending{{0.0, 10.0}, {1.0, -1.0}, 0};  // S_b (1 - 2x/t), t = 10 mm
  for (const FinitePlateCase& c : kFinitePlates) {
    const std::string where = ", c/b " + std::to_string(c.cOverB) + ", " + At(c.aOverC, c.aOverT);
    const double root = std::sqrt(c.q);
    const Outputs t = Plate(c.aOverC, c.aOverT, c.cOverB, Uniform());
    ASSERT_EQ(t.status, kSifOk);
    EXPECT_NEAR(t.f1, c.fA / root, kClose) << "tension F at A" << where;
    EXPECT_NEAR(t.f2, c.fB / root, kClose) << "tension F at B" << where;
    EXPECT_NEAR(t.k1, KFromF(c.fA / root, c.aOverT * 10.0), kClose) << "tension K at A" << where;
    const Outputs b = Plate(c.aOverC, c.aOverT, c.cOverB, bending);
    ASSERT_EQ(b.status, kSifOk);
    EXPECT_NEAR(b.f1, c.hA * c.fA / root, kClose) << "bending H F at A" << where;
    EXPECT_NEAR(b.f2, c.hB * c.fB / root, kClose) << "bending H F at B" << where;
  }
}

// The corner-crack equations give no bending factor; the library takes the surface crack's of the
// same a/c and a/t (H2 at the end of a, H1 at the end of c), so that a bending table over a
// uniform one gives that H. Hand values as above; a/c 0.5, a/t 0.25: H2 = 1 - 1.28 (0.25) +
// (0.55 - 1.05 (0.5)^0.75 + 0.47 (0.5)^1.5)(0.0625) = 0.6857398, H1 = 1 - 0.395 (0.25) = 0.90125.
TEST(CornerCrackBendingTest, TakesTheSurfaceCrackBendingFactor) {
  const struct {
    double aOverC, aOverT, hA, hB;
  } cases[] = {{0.5, 0.25, 0.6857397723877, 0.90125},
               {0.2, 0.4, 0.5468823734273, 0.8552},
               {1.5, 0.3, 0.5295499123487, 0.8949521505995}};
  constexpr double kThickness = 20.0;
  const Table bending{{0.0, kThickness}, {1.0, -1.0}, 0};
  for (const auto& c : cases) {
    const double a = c.aOverT * kThickness;
    const Outputs u = Call(CornCrackOutPlane, a, c.aOverC, kThickness, kWide, Uniform());
    const Outputs b = Call(CornCrackOutPlane, a, c.aOverC, kThickness, kWide, bending);
    EXPECT_NEAR(b.f1 / u.f1, c.hA, kClose)
        << "corner crack H at A (H2), " << At(c.aOverC, c.aOverT);
    EXPECT_NEAR(b.f2 / u.f2, c.hB, kClose)
        << "corner crack H at B (H1), " << At(c.aOverC, c.aOverT);
  }
}

// ---- The equations the tests write out ------------------------------------------------------

// newman_raju_reference.h, which the surface-crack integration test takes its factors from,
// against the values Newman and Raju print (c/b -> 0) and the hand values above.
TEST(NewmanRajuReferenceTest, ReproducesPublishedAndHandWorkedValues) {
  namespace nr = newman_raju;
  constexpr double kPrinted = 1e-5;  // five decimals printed
  const struct {
    double aOverC, aOverT, fA, fB;
  } published[] = {{0.2, 0.2, 1.17842, 0.58709},
                   {0.6, 0.5, 1.20038, 1.10415},
                   {1.0, 0.8, 1.12562, 1.49033},
                   {2.0, 0.5, 0.51191, 0.82801}};
  for (const auto& p : published) {
    EXPECT_NEAR(nr::F(p.aOverC, p.aOverT, 0.0, kHalfPi), p.fA, kPrinted) << At(p.aOverC, p.aOverT);
    EXPECT_NEAR(nr::F(p.aOverC, p.aOverT, 0.0, 0.0), p.fB, kPrinted) << At(p.aOverC, p.aOverT);
  }
  EXPECT_NEAR(nr::H(0.2, 0.2, kHalfPi), 0.76232, kPrinted) << "H at A, a/c 0.2, a/t 0.2";
  for (const FinitePlateCase& c : kFinitePlates) {
    const std::string where = ", c/b " + std::to_string(c.cOverB) + ", " + At(c.aOverC, c.aOverT);
    EXPECT_NEAR(nr::F(c.aOverC, c.aOverT, c.cOverB, kHalfPi), c.fA, kClose) << "F at A" << where;
    EXPECT_NEAR(nr::F(c.aOverC, c.aOverT, c.cOverB, 0.0), c.fB, kClose) << "F at B" << where;
    EXPECT_NEAR(nr::H(c.aOverC, c.aOverT, kHalfPi), c.hA, kClose) << "H at A" << where;
    EXPECT_NEAR(nr::H(c.aOverC, c.aOverT, 0.0), c.hB, kClose) << "H at B" << where;
    EXPECT_NEAR(nr::Q(c.aOverC), c.q, kClose) << "Q" << where;
  }
  for (const WidthCase& w : kWidthCases) {
    EXPECT_NEAR(nr::Fw(w.cOverB, w.aOverT), w.fw, kClose) << "f_w, " << w.angle;
  }
}

}  // namespace
}  // namespace extlib::sif::testing
