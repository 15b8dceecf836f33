// The two point-table readings: the K-table lookup of an edge crack and the crack-face SIF at
// a crack-front position. Expected values worked by hand, pi = 3.141592654.

#include "kavro/engine/point_table_sif.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kavro/records/engine_records.h"
#include "kavro/state.h"

namespace kavro::engine {
namespace {

constexpr double kPi = 3.141592654;
constexpr double kUnset = -999;

struct Lookup {
  double ka = kUnset, fa = kUnset, kb = kUnset, fb = kUnset;
};

Lookup RunLookup(double a, double w, const TableColumn& x, const TableColumn& S, std::int16_t n,
                 std::int16_t mode) {
  Lookup out;
  InterpolateKTable(a, 0.5, w, w, out.ka, out.fa, out.kb, out.fb, x, S, n, mode);
  return out;
}

// Absolute table: x = 0 | 1, 2, 4 (element 0, then rows 1 to 3), F = 1 | 2, 3, 5.
TEST(InterpolateKTable, BracketsFromElementZeroToTheLastRowExclusive) {
  const TableColumn x{0, 1, 2, 4};
  const TableColumn S{1, 2, 3, 5};
  struct Case {
    double a;
    bool writes;
    double f;
  };
  const Case cases[] = {
      {-0.1, false, 0},                       // below e x[0]
      {0.0, true, 1.0},                       // at e x[0]: first segment
      {0.5, true, 1.5},                       // 1 + 0.5 (2 - 1) / 1
      {1.0, true, 2.0},                       // at e x[1]: the segment that starts there
      {3.0, true, 4.0},                       // 3 + 1 x (5 - 3) / 2
      {3.999, true, 4.999}, {4.0, false, 0},  // at e x[n]: nothing
      {9.0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    const Lookup out = RunLookup(c.a, 100, x, S, 3, crackload::mode::kAbsolute);
    if (c.writes) {
      EXPECT_NEAR(out.fa, c.f, 1e-6);
      EXPECT_NEAR(out.ka, std::sqrt(kPi * c.a / 1000) * c.f, 1e-7);
    } else {
      EXPECT_EQ(out.fa, kUnset);
      EXPECT_EQ(out.ka, kUnset);
    }
    EXPECT_EQ(out.kb, kUnset);  // never written
    EXPECT_EQ(out.fb, kUnset);
  }
}

// Relative table (a/W) with W = 50 and x = 0, 0.2, 0.4, i.e. 0, 10, 20 mm: a = 15 lies in the
// second segment, F = 1.1 + (15 - 10) (1.3 - 1.1) / 0.2 / 50 = 1.2, K = sqrt(pi 15 / 1000) 1.2
// = 0.217080 x 1.2 = 0.260496.
TEST(InterpolateKTable, RelativeTableIsScaledByTheWidth) {
  const TableColumn x{0, 0.2, 0.4};
  const TableColumn S{1.0, 1.1, 1.3};
  const Lookup out = RunLookup(15, 50, x, S, 2, crackload::mode::kRelative);
  EXPECT_NEAR(out.fa, 1.2, 1e-6);
  EXPECT_NEAR(out.ka, 0.260496, 1e-6);
  // The same table read as absolute: a = 15 mm lies beyond x[2] = 0.4 mm, nothing written.
  EXPECT_EQ(RunLookup(15, 50, x, S, 2, crackload::mode::kAbsolute).fa, kUnset);
}

// A count beyond the arrays never reads past them.
TEST(InterpolateKTable, CountBeyondTheArraysStopsAtTheirEnd) {
  TableColumn x{};
  TableColumn S{};
  for (int i = 0; i < crackload::kTableSize; ++i) {
    x[i] = i;
    S[i] = 1;
  }
  EXPECT_EQ(RunLookup(500, 1, x, S, 3000, crackload::mode::kAbsolute).fa, kUnset);
  EXPECT_NEAR(RunLookup(150.5, 1, x, S, 3000, crackload::mode::kAbsolute).fa, 1.0, 1e-9);
}

// ---- SifFromCrackTipStress ----

// A semi-elliptical plate crack in t = 20 mm, KQ length r = 0.04 mm:
// sqrt(pi r / 1000) = sqrt(1.2566371e-4) = 0.011209982.
constexpr double kRootPiR = 0.011209982;

State PlateState() {
  State s;
  s.geometry.category = geometry::category::kPlate;
  s.geometry.crackCase = 1;
  s.geometry.thickness[1] = 20;
  s.geometry.width[1] = 40;
  s.material.kqLength = 0.04;
  s.problem.residualStress = option::kNeglect;
  s.tables.kTableFlag = 0;
  // Applied: relative, S[0] = 2 below row 1 at x' = 0, rows (0.5, 3) and (1.0, 4).
  s.tables.crackLoadingX = {0, 0.5, 1.0};
  s.tables.crackLoadingS = {2, 3, 4};
  s.tables.crackLoadingCount = 2;
  s.tables.crackLoadingCoordinateMode = crackload::mode::kRelative;
  return s;
}

double Tip(const State& s, float position, float applied, float residual, double k = 0) {
  SifFromCrackTipStress(s, position, 10, applied, residual, k);
  return k;
}

// Position 0 brackets row 1 and gives the stress of element 0: K = 2 x 1.5 x 2 x 0.011209982.
// The residual table is not read with the option Neglect (it holds NaN here).
TEST(SifFromCrackTipStress, PositionZeroTakesTheStressBelowRowOne) {
  State s = PlateState();
  s.tables.residualCount = 2;
  s.tables.residualX = {0, 0.5, 1};
  s.tables.residualS.fill(std::numeric_limits<double>::quiet_NaN());
  EXPECT_NEAR(Tip(s, 0, 2, 1), 2 * 1.5 * 2 * kRootPiR, 1e-8);
  // Position 5 of L = 20: f = 0.25, s = 3 - (0.5 - 0.25)(3 - 2) / 0.5 = 2.5.
  EXPECT_NEAR(Tip(s, 5, 2, 1), 2 * 1.5 * 2.5 * kRootPiR, 1e-8);
}

// Absolute coordinates are divided by L = 20 mm: the row at x = 10 mm compares as 0.5.
// Rows (10, 100) and (20, 200), S[0] = 0. Position 10: f = 0.5 is not below 0.5, so row 2
// brackets it: s = 200 - (1 - 0.5)(200 - 100) / (1 - 0.5) = 100. Position 5: f = 0.25, row 1:
// s = 100 - (0.5 - 0.25)(100 - 0) / 0.5 = 50.
TEST(SifFromCrackTipStress, AbsoluteCoordinatesAreScaledByTheNormalisingLength) {
  State s = PlateState();
  s.tables.crackLoadingX = {0, 10, 20};
  s.tables.crackLoadingS = {0, 100, 200};
  s.tables.crackLoadingCoordinateMode = crackload::mode::kAbsolute;
  EXPECT_NEAR(Tip(s, 10, 1, 1), 1.5 * 100 * kRootPiR, 1e-7);
  EXPECT_NEAR(Tip(s, 5, 1, 1), 1.5 * 50 * kRootPiR, 1e-7);
}

// Residual accounted: the residual term is added, each table read with its own coordinate
// mode. Residual in mm: rows (4, 60), (20, 20), S[0] = 100. At position 10 (f = 0.5 of L = 20,
// i.e. 10 mm): row 2, s_res = 20 - (1 - 0.5)(20 - 60) / (1 - 0.2) = 45. Applied at f = 0.5:
// row 2 of the relative table, s = 4 - 0.5 x 1 / 0.5 = 3.
// K = 2 x 1.5 x 3 x 0.011209982 + 0.5 x 1.5 x 45 x 0.011209982.
TEST(SifFromCrackTipStress, ResidualTableIsReadWithItsOwnCoordinateMode) {
  State s = PlateState();
  s.problem.residualStress = option::kAccount;
  s.tables.residualX = {0, 4, 20};
  s.tables.residualS = {100, 60, 20};
  s.tables.residualCount = 2;
  s.tables.residualCoordinateMode = crackload::mode::kAbsolute;
  EXPECT_NEAR(Tip(s, 10, 2, 0.5), (2 * 1.5 * 3 + 0.5 * 1.5 * 45) * kRootPiR, 1e-7);
  // No residual rows: the residual term is 0.
  s.tables.residualCount = 0;
  EXPECT_NEAR(Tip(s, 10, 2, 0.5), 2 * 1.5 * 3 * kRootPiR, 1e-7);
}

// Past the last row the table's end value holds; rows past 50 are searched like the others.
TEST(SifFromCrackTipStress, PositionsPastTheRowsTakeTheEndValue) {
  State s = PlateState();
  EXPECT_NEAR(Tip(s, 20, 1, 1), 1.5 * 4 * kRootPiR, 1e-8);   // f = 1.0 = last row
  EXPECT_NEAR(Tip(s, 400, 1, 1), 1.5 * 4 * kRootPiR, 1e-8);  // f = 20

  // 100 rows: x[h] = h / 100, S[h] = h. Position 11 of L = 20 is f = 0.55, row 55 brackets it:
  // s = 55 - (0.55 - 0.55) ... = 55 exactly at the row; position 11.1: f = 0.555, s = 55.5.
  for (int h = 0; h <= 100; ++h) {
    s.tables.crackLoadingX[h] = h / 100.0;
    s.tables.crackLoadingS[h] = h;
  }
  s.tables.crackLoadingCount = 100;
  EXPECT_NEAR(Tip(s, 11.1f, 1, 1), 1.5 * 55.5 * kRootPiR, 1e-5);
  EXPECT_NEAR(Tip(s, 30, 1, 1), 1.5 * 100 * kRootPiR, 1e-7);
}

// A step in the table (two rows at the same coordinate) is never an interval: the first row
// past the position brackets it. Rows (0.5, 3), (0.5, 10), (1.0, 12): at f = 0.5 row 3,
// s = 12 - 0.5 (12 - 10) / 0.5 = 10. A negative position counts as 0.
TEST(SifFromCrackTipStress, StepsAndNegativePositionsStayFinite) {
  State s = PlateState();
  s.tables.crackLoadingX = {0, 0.5, 0.5, 1.0};
  s.tables.crackLoadingS = {2, 3, 10, 12};
  s.tables.crackLoadingCount = 3;
  EXPECT_NEAR(Tip(s, 10, 1, 1), 1.5 * 10 * kRootPiR, 1e-7);
  s.tables.crackLoadingX = {0, 0, 1.0};  // x[1] = 0: a position below it would divide by 0
  s.tables.crackLoadingS = {2, 3, 4};
  s.tables.crackLoadingCount = 2;
  const double k = Tip(s, -5, 1, 1);
  EXPECT_TRUE(std::isfinite(k));
  EXPECT_NEAR(k, Tip(s, 0, 1, 1), 1e-12);
  EXPECT_NEAR(k, 1.5 * 3 * kRootPiR, 1e-8);  // f = 0 on row 2: 4 - 1 x (4 - 3) / 1
}

// K-table: K := 1.5 K / s sqrt(r / a). Edge crack, W = 40, a = 4 (the position for point A),
// relative K-table rows (0, 1.0), (0.2, 1.5): f = 0.1, s = 1.5 - 0.1 x 0.5 / 0.2 = 1.25;
// K = 1.5 x -2 / 1.25 x sqrt(0.04 / 4) = -0.24. A zero s or a = 0 keeps the incoming K.
TEST(SifFromCrackTipStress, KTableRescalesTheIncomingSif) {
  State s = PlateState();
  s.geometry.crackCase = 2;
  s.tables.kTableFlag = 1;
  s.tables.crackLoadingX = {0, 0, 0.2};
  s.tables.crackLoadingS = {0, 1.0, 1.5};
  s.result.crackDepth = 4;
  EXPECT_NEAR(Tip(s, 4, 7, 1, -2.0), -0.24, 1e-7);

  s.tables.crackLoadingS = {0, 0, 0};
  EXPECT_EQ(Tip(s, 4, 7, 1, -2.0), -2.0);
  s.tables.crackLoadingS = {0, 1.0, 1.5};
  s.result.crackDepth = 0;
  EXPECT_EQ(Tip(s, 4, 7, 1, -2.0), -2.0);
}

// The normalising length by geometry (thickness[c] = 10 c, width[c] = 100 c, H = 3).
TEST(SifFromCrackTipStress, NormalisingLengthFollowsTheGeometry) {
  struct Case {
    std::int16_t category, crackCase, corner, joint;
    double length;
  };
  const Case cases[] = {
      {1, 1, 1, 2, 10},  {1, 2, 1, 2, 100}, {1, 3, 1, 2, 100}, {1, 4, 1, 2, 100}, {1, 5, 1, 2, 10},
      {1, 5, 2, 2, 100}, {1, 6, 1, 2, 7.5}, {2, 1, 1, 5, 20},  {2, 1, 1, 6, 3},   {3, 1, 1, 2, 30},
      {4, 1, 1, 2, 400}, {5, 6, 1, 2, 500}, {0, 1, 1, 2, 7.5}, {9, 1, 1, 2, 7.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.crackCase));
    geometry::ComponentGeometry g;
    g.thickness = {0, 10, 20, 30, 40, 50, 60};
    g.width = {0, 100, 200, 300, 400, 500, 600};
    g.weldLeg = 3;
    g.category = c.category;
    g.crackCase = c.crackCase;
    g.corner = c.corner;
    g.joint = c.joint;
    EXPECT_DOUBLE_EQ(CrackTipNormalisingLength(g, 7.5f), c.length);
  }
  geometry::ComponentGeometry zero;
  zero.thickness[1] = 0;  // no thickness: the default length
  EXPECT_EQ(CrackTipNormalisingLength(zero, 7.5f), 7.5);
  EXPECT_EQ(CrackTipNormalisingLength(zero, 0.0f), 1.0);
}

}  // namespace
}  // namespace kavro::engine
