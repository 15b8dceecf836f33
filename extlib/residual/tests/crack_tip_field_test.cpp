#include "extlib/residual/crack_tip_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace extlib::residual {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBlock = 5e-6;  // r, m
const CyclicCurve kSteel{200000.0 / 0.91, 1100.0, 0.15};
constexpr double kSteelYield = 500.0;  // Sy', MPa

struct TipStressCase {
  double sif, x, expected;
  const char* source;
};

TEST(BluntTipStressTest, HandValues) {
  // sigma = K / sqrt(2 pi rho) (1 + r / (2 rho)), rho = x + r/2; K = 10, r = 5e-6 m.
  const TipStressCase cases[] = {
      // rho = r/2: K / sqrt(pi r) * 2 = 10 / 0.003963327 * 2
      {10.0, 0.0, 5046.265044, "tip: 2K/sqrt(pi r)"},
      // rho = r: K / sqrt(2 pi r) * 1.5 = 10 / 0.005604991 * 1.5
      {10.0, 2.5e-6, 2676.186174, "x = r/2"},
      // rho = 1.0025e-3: 10 / 0.07936382 * (1 + 0.0024938)
      {10.0, 1e-3, 126.3134379, "1 mm ahead"},
      {-4.0, 0.0, -2018.506018, "linear in K"},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(BluntTipStress(c.sif, c.x, kBlock), c.expected, 1e-6 * std::fabs(c.expected))
        << c.source;
  }
  // Far from the tip the sharp-crack field K / sqrt(2 pi x).
  const double far = 1e-1;
  EXPECT_NEAR(BluntTipStress(10.0, far, kBlock) / (10.0 / std::sqrt(2.0 * kPi * far)), 1.0, 1e-4);
}

TEST(BluntTipStressTest, DistanceInvertsTheField) {
  // At x = r/2 the stress of K = 10 is 2676.186174 (above): the level gives back x.
  EXPECT_NEAR(BluntTipDistance(10.0, 2676.186174, kBlock), 2.5e-6, 1e-14);
  for (const double level : {100.0, 1000.0, 5000.0}) {
    const double x = BluntTipDistance(10.0, level, kBlock);
    EXPECT_NEAR(BluntTipStress(10.0, x, kBlock), level, 1e-9 * level) << level;
  }
  // No distance when the tip itself stays at or below the level.
  EXPECT_EQ(BluntTipDistance(10.0, 5046.3, kBlock), 0.0);
  EXPECT_EQ(BluntTipDistance(0.0, 100.0, kBlock), 0.0);
}

// SIF of a stress over the faces of a crack of depth a, piecewise linear on n segments.
double CrackFaceSif(double (*stress)(double), double a, int segments) {
  double sif = 0.0;
  for (int i = 0; i < segments; ++i) {
    const double x0 = a * i / segments;  // from the free surface
    const double x1 = a * (i + 1) / segments;
    sif += EdgeCrackSegmentSif(a - x1, a - x0, stress(x1 / a), stress(x0 / a), a);
  }
  return sif;
}

TEST(EdgeCrackWeightFunctionTest, HalfPlaneGeometryFactors) {
  // Edge crack in a half plane under S = (x/a)^n: published G0..G3 = 1.12147, 0.68302,
  // 0.52564, 0.44112 (x from the free surface). The three-term weight function is a fit;
  // it meets them within 0.5 %.
  const double a = 2e-3;
  struct Case {
    double (*stress)(double);
    double expected;
  };
  const Case cases[] = {
      {[](double) { return 1.0; }, 1.12147},
      {[](double u) { return u; }, 0.68302},
      {[](double u) { return u * u; }, 0.52564},
      {[](double u) { return u * u * u; }, 0.44112},
  };
  for (int n = 0; n < 4; ++n) {
    const double g = CrackFaceSif(cases[n].stress, a, 4000) / std::sqrt(kPi * a);
    EXPECT_NEAR(g, cases[n].expected, 0.005 * cases[n].expected) << "G" << n;
  }
  // One segment is exact for the linear stresses.
  EXPECT_NEAR(EdgeCrackSegmentSif(0.0, a, 0.0, 100.0, a) / std::sqrt(kPi * a),
              100.0 * (1.12147 - 0.68302), 0.25);
}

TEST(EdgeCrackWeightFunctionTest, SegmentsAddUpAndClipToTheCrack) {
  const double a = 1e-3;
  const double whole = EdgeCrackSegmentSif(0.0, a, 50.0, 50.0, a);
  const double parts = EdgeCrackSegmentSif(0.0, 0.3e-3, 50.0, 50.0, a) +
                       EdgeCrackSegmentSif(0.3e-3, a, 50.0, 50.0, a);
  EXPECT_NEAR(parts, whole, 1e-12 * whole);
  // A segment reaching past the crack mouth counts up to the mouth only.
  EXPECT_NEAR(EdgeCrackSegmentSif(0.0, 2.0 * a, 50.0, 50.0, a), whole, 1e-12 * whole);
  EXPECT_EQ(EdgeCrackSegmentSif(a, 2.0 * a, 50.0, 50.0, a), 0.0);
  EXPECT_EQ(EdgeCrackSegmentSif(0.0, a, 50.0, 50.0, 0.0), 0.0);
}

TEST(ResidualFieldTest, EmptyWithoutYieldOnLoadingAndReversal) {
  ResidualField field;
  // Tip yields on loading when 2 Kmax / sqrt(pi r) > Sy': Kmax > Sy' sqrt(pi r) / 2
  // = 500 * 0.0039633 / 2 = 0.99083 MPa sqrt(m); reversed when the range is twice that.
  const double kYield = 0.9908318;
  BuildResidualField(kSteel, kSteelYield, 0.999 * kYield, -10.0, kBlock, field);
  EXPECT_TRUE(field.Empty()) << "below yield on loading, whatever the range";
  BuildResidualField(kSteel, kSteelYield, 1.99 * kYield, 0.0, kBlock, field);
  EXPECT_TRUE(field.Empty()) << "yield on loading, none on the reversal";
  BuildResidualField(kSteel, kSteelYield, 2.01 * kYield, 0.0, kBlock, field);
  EXPECT_FALSE(field.Empty());
  BuildResidualField(kSteel, kSteelYield, -5.0, -10.0, kBlock, field);
  EXPECT_TRUE(field.Empty());
  BuildResidualField(kSteel, kSteelYield, 10.0, 12.0, kBlock, field);
  EXPECT_TRUE(field.Empty()) << "no reversal";
}

TEST(ResidualFieldTest, ExtentIsTheReversedPlasticZone) {
  ResidualField field;
  // Kmax = 10, Kmin = 0: the elastic range falls to 2 Sy' = 1000 MPa (before the loading
  // stress falls to 500) where 10/sqrt(2 pi rho) (1 + r/(2 rho)) = 1000, rho = x + r/2:
  // by bisection x = 1.7617018e-5 m.
  BuildResidualField(kSteel, kSteelYield, 10.0, 0.0, kBlock, field);
  EXPECT_NEAR(field.Extent(), 1.7617018e-5, 1e-11);
  EXPECT_EQ(field.distance[0], 0.0);
  // The first elementary block is divided evenly.
  EXPECT_NEAR(field.distance[kNearPoints], kBlock, 1e-18);
  for (int i = 1; i < field.count; ++i) EXPECT_GT(field.distance[i], field.distance[i - 1]);
}

TEST(ResidualFieldTest, FullyReversedTipValueByHand) {
  // Kmax chosen so that the elastic tip stress is the hand-worked Neuber point:
  // Kmax = 4656.256036 * sqrt(pi r) / 2 = 9.2271333. With Kmin = -Kmax the tip is loaded to
  // sigma_max = 800 and the Masing range for 2 * 4656.256 is 1600, so sigma_min = -800 and
  // the residual stress = -800 - (-4656.256) = 3856.256 MPa.
  ResidualField field;
  BuildResidualField(kSteel, kSteelYield, 9.2271333, -9.2271333, kBlock, field);
  ASSERT_FALSE(field.Empty());
  EXPECT_NEAR(field.stress[0], 4656.256036 - 800.0, 1e-3);
}

TEST(ResidualFieldTest, CompressiveForPositiveLoadRatios) {
  ResidualField field;
  for (const double ratio : {0.0, 0.3, 0.6}) {
    BuildResidualField(kSteel, kSteelYield, 30.0, 30.0 * ratio, kBlock, field);
    ASSERT_FALSE(field.Empty()) << ratio;
    for (int i = 0; i < field.count; ++i) EXPECT_LT(field.stress[i], 0.0) << ratio << " " << i;
  }
}

TEST(FieldSifTest, OnlyThePartBehindTheTipCounts) {
  ResidualField field;
  BuildResidualField(kSteel, kSteelYield, 30.0, 0.0, kBlock, field);
  const double extent = field.Extent();
  const double depth = 1e-3;
  EXPECT_EQ(FieldSif(field, 0.0, depth), 0.0) << "field wholly ahead of the tip";
  EXPECT_EQ(FieldSif(field, -1e-6, depth), 0.0);
  const double quarter = FieldSif(field, 0.25 * extent, depth);
  const double whole = FieldSif(field, extent, depth);
  EXPECT_LT(quarter, 0.0);
  EXPECT_LT(whole, quarter);
  // Uniform stress check of the assembly: a field of constant -100 MPa over the whole crack
  // of a half plane gives -100 * 1.12147 sqrt(pi a) (0.5 % fit).
  ResidualField uniform;
  uniform.count = 2;
  uniform.distance[0] = 0.0;
  uniform.distance[1] = depth;
  uniform.stress[0] = uniform.stress[1] = -100.0;
  EXPECT_NEAR(FieldSif(uniform, depth, depth), -100.0 * 1.12147 * std::sqrt(kPi * depth),
              0.005 * 100.0 * 1.12147 * std::sqrt(kPi * depth));
}

}  // namespace
}  // namespace extlib::residual
