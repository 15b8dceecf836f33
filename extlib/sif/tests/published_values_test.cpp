// Each case against values published for it, or worked by hand from the published equations.
// The library reports F = K / sqrt(pi a); published Newman-Raju factors are K / sqrt(pi a / Q),
// so the expected values below are the published factor divided by sqrt(Q).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "extlib/sif/newman_raju.h"
#include "extlib/sif/sif.h"
#include "extlib/sif/surface_crack.h"
#include "extlib/sif/tests/sif_test_support.h"

namespace extlib::sif::testing {
namespace {

constexpr double kWide = 1e9;  // width that makes c/b -> 0

// Relative tolerance against the published values: 0.1 %. The sources print five or more
// significant digits (four for the long-crack cylinder table), and the library, which
// integrates its weight functions exactly, reaches them to about 1e-5 where the reference
// solution is its own calibration and to better than 0.05 % elsewhere.
constexpr double kTolerance = 1e-3;

struct TwoPointCase {
  double aOverC;
  double aOverT;
  double expectedA;
  double expectedB;
  const char* source;
};

// Newman-Raju (1981/1984) surface crack, c/b -> 0, published F_A / F_B over sqrt(Q).
TEST(SemEllPlateTest, MatchesNewmanRajuTensionWithinATenthPercent) {
  const TwoPointCase cases[] = {
      {0.2, 0.2, 1.17842 / std::sqrt(1.10286), 0.58709 / std::sqrt(1.10286),
       "NR81 F 1.17842/0.58709"},
      {0.6, 0.5, 1.20038 / std::sqrt(1.63022), 1.10415 / std::sqrt(1.63022),
       "NR81 F 1.20038/1.10415"},
      {1.0, 0.8, 1.12562 / std::sqrt(2.464), 1.49033 / std::sqrt(2.464), "NR81 F 1.12562/1.49033"},
      {2.0, 0.5, 0.51191 / std::sqrt(1.46649), 0.82801 / std::sqrt(1.46649),
       "NR84 F 0.51191/0.82801"},
  };
  const double t = 10.0;
  for (const auto& c : cases) {
    const double a = c.aOverT * t;
    const Outputs o = Call(SemEllPlate, a, c.aOverC, t, kWide, Uniform());
    EXPECT_EQ(o.status, kSifOk) << c.source;
    EXPECT_NEAR(o.f1, c.expectedA, kTolerance * c.expectedA) << c.source;
    EXPECT_NEAR(o.f2, c.expectedB, kTolerance * c.expectedB) << c.source;
    EXPECT_NEAR(o.k1, KFromF(c.expectedA, a), kTolerance * KFromF(c.expectedA, a)) << c.source;
  }
}

TEST(SemEllPlateTest, ShapeAndBendingFactorsMatchPublishedValues) {
  EXPECT_NEAR(ShapeFactorQ(1.0), 2.464, 1e-9) << "Q(a/c = 1) = 1 + 1.464";
  // H at A from the factors the library uses: H G0 = G0 - 2 (a/t) G1.
  const CrackFactors f = SurfaceCrackFactors(0.2, 0.2, 0.0);
  EXPECT_NEAR(1.0 - 2.0 * 0.2 * f.deepest.g1 / f.deepest.g0, 0.76232, 5e-5) << "NR81 H at A";
}

// Bending S_b (1 - 2x/t) through a two-row linear table: K_A = H F S_b sqrt(pi a / Q).
TEST(SemEllPlateTest, LinearTableGivesNewmanRajuBendingWithinATenthPercent) {
  const double t = 10.0;
  const double a = 2.0;
  const Table bending{{0.0, t}, {1.0, -1.0}, 0};
  const Outputs o = Call(SemEllPlate, a, 0.2, t, kWide, bending);
  const double expected = 0.76232 * 1.17842 / std::sqrt(1.10286);
  EXPECT_NEAR(o.f1, expected, kTolerance * expected);
  // The same bending at a/c = 1, a/t = 0.5, worked by hand from the NR81 equations:
  // M1 = 1.04, M2 = 0.201667, M3 = -0.106061, F_A = 1.083788; H_A = H2 = 1 - 1.34 (0.5) -
  // 0.03 (0.25) = 0.3225.
  const Outputs o2 = Call(SemEllPlate, 5.0, 1.0, t, kWide, bending);
  const double expected2 = 0.3225 * 1.083788 / std::sqrt(2.464);
  EXPECT_NEAR(o2.f1, expected2, kTolerance * expected2);
}

// Newman-Raju corner crack equations, c/b -> 0, worked by hand.
TEST(CornerCrackTest, MatchesNewmanRajuCornerEquationsWithinATenthPercent) {
  const TwoPointCase cases[] = {
      {0.5, 0.25, 1.00649, 0.72190, "NR84 corner, a/c 0.5, a/t 0.25"},
      {0.2, 0.4, 1.41353, 0.65505, "NR84 corner, a/c 0.2, a/t 0.4"},
      {1.5, 0.3, 0.58960, 0.72876, "NR84 corner, a/c 1.5, a/t 0.3"},
  };
  const double t = 20.0;
  for (const auto& c : cases) {
    const Outputs o = Call(CornCrackOutPlane, c.aOverT * t, c.aOverC, t, kWide, Uniform());
    EXPECT_NEAR(o.f1, c.expectedA, kTolerance * c.expectedA) << c.source;
    EXPECT_NEAR(o.f2, c.expectedB, kTolerance * c.expectedB) << c.source;
  }
}

// Tada's single edge crack, uniform tension.
TEST(EdgeCrackTest, MatchesTadaWithinATenthPercent) {
  const struct {
    double alpha, expected;
  } cases[] = {{0.1, 1.19570}, {0.3, 1.65511}, {0.5, 2.82658}, {0.6, 4.04321}};
  const double w = 50.0;
  for (const auto& c : cases) {
    const Outputs o = Call(EdgeCrack, c.alpha * w, 0.0, w, w, Uniform());
    EXPECT_NEAR(o.f1, c.expected, kTolerance * c.expected) << "alpha " << c.alpha;
  }
}

// Edge crack in a half plane under S = (x/a)^n (Tada): G0..G3.
TEST(EdgeCrackTest, HalfPlanePowerStressesWithinATenthPercent) {
  const double expected[] = {1.12147, 0.68302, 0.52564, 0.44112};
  const double a = 1.0;
  for (int k = 0; k < 4; ++k) {
    const Table t = Sampled(a, [&](double x) { return std::pow(x / a, k); });
    const Outputs o = Call(EdgeCrack, a, 0.0, 1e6, 1e6, t);
    EXPECT_NEAR(o.f1, expected[k], kTolerance * expected[k]) << "G" << k;
  }
}

// Centre crack in an infinite plate, S = (x/a)^n, x from the centre: G0..G3 exact.
TEST(CenThrghTest, InfinitePlatePowerStressesWithinATenthPercent) {
  const double expected[] = {1.0, 2.0 / std::numbers::pi, 0.5, 4.0 / (3.0 * std::numbers::pi)};
  const double a = 1.0;
  for (int k = 0; k < 4; ++k) {
    const Table t = Sampled(a, [&](double x) { return std::pow(x / a, k); });
    const Outputs o = Call(CenThrgh, a, 0.0, 1e6, 1e6, t);
    EXPECT_NEAR(o.f1, expected[k], kTolerance * expected[k]) << "G" << k;
  }
}

// Finite width (Tada): (1 - 0.025 a^2 + 0.06 a^4) sqrt(sec(pi a / 2)), a/W with 2W the width.
TEST(CenThrghTest, FiniteWidthFactorOfTada) {
  const struct {
    double alpha, expected;
  } cases[] = {{0.2, 1.02448}, {0.4, 1.10905}, {0.6, 1.30274}};
  for (const auto& c : cases) {
    const Outputs o = Call(CenThrgh, c.alpha * 40.0, 0.0, 40.0, 40.0, Uniform());
    EXPECT_NEAR(o.f1, c.expected, kTolerance * c.expected) << "alpha " << c.alpha;
  }
}

// Double edge crack (Tada), a/W with 2W the width; the two handbook forms differ by up to 2%.
TEST(DblEdgeCrackTest, MatchesHandbookWithinATenthPercent) {
  const struct {
    double alpha, expected;
  } cases[] = {{0.2, 1.12370}, {0.4, 1.14909}, {0.6, 1.24706}};
  for (const auto& c : cases) {
    const Outputs o = Call(DblEdgeCrack, c.alpha * 40.0, 0.0, 40.0, 40.0, Uniform());
    EXPECT_NEAR(o.f1, c.expected, kTolerance * c.expected) << "alpha " << c.alpha;
  }
}

// Circular crack in an infinite body: K = (2/pi) S sqrt(pi a) all round.
TEST(EmbededTest, PennyCrackInInfiniteBody) {
  const Outputs o = Call(Embeded, 2.0, 1.0, 1e6, 1e6, Uniform());
  EXPECT_NEAR(o.f1, 2.0 / std::numbers::pi, 1e-4);
  EXPECT_NEAR(o.f2, 2.0 / std::numbers::pi, 1e-4);
  EXPECT_NEAR(o.k1, KFromF(2.0 / std::numbers::pi, 2.0), 1e-6);
}

// Elliptical crack in an infinite body, a/c = 0.5: K = S sqrt(pi a) f_phi / E(k), k^2 = 0.75,
// E = 1.2110560; f_phi = 1 at A, sqrt(0.5) at B (Irwin).
TEST(EmbededTest, EllipticalCrackInInfiniteBody) {
  const Outputs o = Call(Embeded, 1.0, 0.5, 1e6, 1e6, Uniform());
  EXPECT_NEAR(o.f1, 1.0 / 1.2110560, 1e-4);
  EXPECT_NEAR(o.f2, std::sqrt(0.5) / 1.2110560, 1e-4);
}

// Long axial crack from the bore, t/R = 0.1 (fitness-for-service tables).
TEST(DblIntAxialTest, LongCrackTableAtTOverRPointOneWithinATenthPercent) {
  const struct {
    double aOverT, expected;
  } cases[] = {{0.2, 1.3327}, {0.4, 1.9578}, {0.6, 3.2234}, {0.8, 5.5438}};
  const double t = 10.0;
  for (const auto& c : cases) {
    const Outputs o = Call(DblIntAxial, c.aOverT * t, 0.0, t, t / 0.1, Uniform());
    EXPECT_NEAR(o.f1, c.expected, kTolerance * c.expected) << "a/t " << c.aOverT;
  }
}

// Long crack: a stress (x/a)^2 must give the tabulated G2 (t/R = 1: 0.534893, 0.571186 at a/t
// 0.2, 0.4 inside; 0.560782 at 0.2 outside).
TEST(DblIntAxialTest, QuadraticStressGivesTabulatedG2) {
  const double t = 10.0;
  const struct {
    bool inside;
    double aOverT, expected;
  } cases[] = {{true, 0.2, 0.534893}, {true, 0.4, 0.571186}, {false, 0.2, 0.560782}};
  for (const auto& c : cases) {
    const double a = c.aOverT * t;
    const Table table = Sampled(a, [&](double x) { return (x / a) * (x / a); });
    const Outputs o = Call(c.inside ? DblIntAxial : ExtAxial, a, 0.0, t, t, table);
    EXPECT_NEAR(o.f1, c.expected, kTolerance * c.expected) << "a/t " << c.aOverT;
  }
}

// Finite axial cracks, t/Ri = 0.1 (index 0), at table points: F = G sqrt(1/Q) for uniform
// stress and F = G1 (a/t) / sqrt(Q) for the stress x/t; G summed from the tabulated A0..A6.
TEST(AxialSurfaceCrackTest, FiniteCrackTablesWithinATenthPercent) {
  const struct {
    bool inside;
    double aOverC, aOverT;
    double uniformA, uniformB, linearA, linearB;
  } cases[] = {
      {true, 0.25, 0.2, 1.04663, 0.58050, 0.12631, 0.01666},
      {true, 0.25, 0.6, 1.40846, 0.85253, 0.46328, 0.09463},
      {true, 0.5, 0.6, 1.01460, 0.94131, 0.37216, 0.10685},
      {true, 1.0, 0.2, 0.66503, 0.76752, 0.09268, 0.02701},
      {false, 0.25, 0.6, 1.62590, 0.90148, 0.50838, 0.10246},
      {false, 0.5, 0.2, 0.90913, 0.75398, 0.11394, 0.02502},
      {false, 1.0, 0.6, 0.71511, 0.92095, 0.29298, 0.09893},
  };
  const double t = 10.0;
  for (const auto& c : cases) {
    const auto f = c.inside ? IntAxSem : ExtAxSem;
    const double a = c.aOverT * t;
    const Outputs u = Call(f, a, c.aOverC, t, t / 0.1, Uniform(), 0);
    EXPECT_NEAR(u.f1, c.uniformA, kTolerance * c.uniformA)
        << c.inside << " " << c.aOverC << " " << c.aOverT;
    EXPECT_NEAR(u.f2, c.uniformB, kTolerance * c.uniformB)
        << c.inside << " " << c.aOverC << " " << c.aOverT;
    const Table linear{{0.0, 1.0}, {0.0, 1.0}, 1};  // S = x/t
    const Outputs l = Call(f, a, c.aOverC, t, t / 0.1, linear, 0);
    EXPECT_NEAR(l.f1, c.linearA, kTolerance * c.linearA)
        << c.inside << " " << c.aOverC << " " << c.aOverT;
    EXPECT_NEAR(l.f2, c.linearB, kTolerance * c.linearB)
        << c.inside << " " << c.aOverC << " " << c.aOverT;
  }
}

}  // namespace
}  // namespace extlib::sif::testing
