// The surface crack evaluated at both crack-front points together against the two points
// evaluated one by one: the Newman-Raju factors as published (newman_raju_reference.h, at
// phi = pi/2 and 0) with the Shen-Glinka kernels, each integrated over the table on its own. The
// two are the same formulas arranged differently, so they must agree to rounding over the whole
// range of the solution.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "extlib/sif/crack_face.h"
#include "extlib/sif/sif.h"
#include "extlib/sif/tests/newman_raju_reference.h"
#include "extlib/sif/tests/sif_test_support.h"

namespace extlib::sif::testing {
namespace {

constexpr double kAgreement = 1e-12;

struct Reference {
  double fA = 0.0;
  double fB = 0.0;
};

// The point-by-point evaluation, with the limits the library holds its inputs to: a/c at most
// 2, a/t at most 0.9, c over the half width at most 1, no surface point for a/c = 0.
Reference PointByPoint(double a, double aOverC, double t, double halfWidth, const Table& rows) {
  const double aspect = std::min(aOverC, 2.0);
  const double depth = std::min(a / t, 0.9);
  const double cOverB = aspect > 0.0 ? std::min(a / aspect / halfWidth, 1.0) : 0.0;
  // G0 = F and, from H G0 = G0 - 2 (a/t) G1 for the bending stress 1 - 2x/t, G1 = G0 (1 - H) /
  // (2 a/t), at A (phi = pi/2) and B (phi = 0).
  constexpr double kA = std::numbers::pi / 2.0;
  const double g0A = newman_raju::F(aspect, depth, cOverB, kA);
  const double g1A = g0A * (1.0 - newman_raju::H(aspect, depth, kA)) / (2.0 * depth);
  const double g0B = newman_raju::F(aspect, depth, cOverB, 0.0);
  const double g1B = g0B * (1.0 - newman_raju::H(aspect, depth, 0.0)) / (2.0 * depth);
  const double q = newman_raju::Q(aspect);
  const StressTable table{rows.x.data(), rows.s.data(), static_cast<int>(rows.x.size()),
                          rows.mode == 1 ? t : 1.0};
  Reference r;
  r.fA = IntegrateTable(table, a, DeepestPointKernel(g0A, g1A, q));
  if (aspect > 0.0) {
    r.fB = IntegrateTable(table, a, SurfacePointKernel(g0B, g1B, q));
  }
  return r;
}

struct NamedTable {
  std::string name;
  Table table;
};

// Tables that reach every branch of the table walk, for a plate 10 mm thick.
std::vector<NamedTable> Tables() {
  std::vector<NamedTable> tables;
  tables.push_back({"one row", Table{{2.0}, {130.0}, 0}});
  tables.push_back({"linear, relative", Table{{0.0, 1.0}, {1.0, 0.5}, 1}});
  Table decaying = Sampled(10.0, [](double x) {
    const double rel = x / 10.0;
    return 200.0 * std::exp(-8.0 * rel) - 40.0 * rel;
  });
  tables.push_back({"150 rows, absolute", decaying});
  // Starts inside the crack, has a step (equal neighbours) and ends inside the deeper cracks.
  tables.push_back(
      {"inside with a step",
       Table{{0.3, 0.5, 0.5, 0.9, 1.4, 4.0}, {80.0, 60.0, -20.0, 10.0, 35.0, 5.0}, 0}});
  tables.push_back({"beyond every crack", Table{{20.0, 30.0}, {7.0, 9.0}, 0}});
  // A segment shorter than the integration takes as a segment of its own.
  tables.push_back(
      {"hair-thin segment", Table{{0.0, 0.1, 0.1 + 1e-14, 1.0}, {1.0, 3.0, -2.0, 0.5}, 1}});
  tables.push_back({"negative x first", Table{{-1.0, 2.0, 6.0}, {-50.0, 100.0, 20.0}, 0}});
  return tables;
}

double Scale(const Table& table) {
  double largest = 0.0;
  for (double s : table.s) largest = std::max(largest, std::fabs(s));
  return largest;
}

TEST(SurfaceCrackBothPointsTest, AgreesWithThePointByPointEvaluation) {
  constexpr double kThickness = 10.0;
  const double aspects[] = {0.0, 0.05, 0.2, 0.5, 0.8, 0.999, 1.0, 1.25, 2.0, 3.0};
  const double depths[] = {0.005, 0.1, 0.3, 0.6, 0.85, 1.2};
  const double halfWidths[] = {1e4, 25.0, 2.0};
  int compared = 0;
  for (const NamedTable& named : Tables()) {
    const double tolerance = kAgreement * Scale(named.table);
    for (double aspect : aspects) {
      for (double depth : depths) {
        for (double halfWidth : halfWidths) {
          const double a = depth * kThickness;
          const Outputs o = Call(SemEllPlate, a, aspect, kThickness, halfWidth, named.table);
          const Reference r = PointByPoint(a, aspect, kThickness, halfWidth, named.table);
          SCOPED_TRACE(named.name + ", a/c " + std::to_string(aspect) + ", a/t " +
                       std::to_string(depth) + ", b " + std::to_string(halfWidth));
          ASSERT_EQ(o.status, kSifOk);
          EXPECT_NEAR(o.f1, r.fA, tolerance);
          EXPECT_NEAR(o.f2, r.fB, tolerance);
          EXPECT_NEAR(o.k1, KFromF(r.fA, a), tolerance);
          EXPECT_NEAR(o.k2, KFromF(r.fB, a), tolerance);
          ++compared;
        }
      }
    }
  }
  EXPECT_EQ(compared, 7 * 10 * 6 * 3);
}

// The circumferential cracks in a cylinder take the plate crack with the half mean circumference
// as the half width.
TEST(SurfaceCrackBothPointsTest, CylinderCircumferentialCracksAgreeToo) {
  constexpr double kWall = 10.0;
  constexpr double kTOverRi[4] = {0.1, 0.2, 0.4, 0.6};
  const Table table = Tables()[2].table;
  const double tolerance = kAgreement * Scale(table);
  for (std::int16_t index = 0; index < 4; ++index) {
    const double halfWidth = std::numbers::pi * (kWall / kTOverRi[index] + 0.5 * kWall);
    for (double aspect : {0.1, 0.6, 1.5}) {
      for (double depth : {0.05, 0.4, 0.8}) {
        const double a = depth * kWall;
        const Reference r = PointByPoint(a, aspect, kWall, halfWidth, table);
        for (auto entry : {IntCircSem, ExtCircSem}) {
          const Outputs o = Call(entry, a, aspect, kWall, 50.0, table, index);
          ASSERT_EQ(o.status, kSifOk);
          EXPECT_NEAR(o.f1, r.fA, tolerance) << index << " " << aspect << " " << depth;
          EXPECT_NEAR(o.f2, r.fB, tolerance) << index << " " << aspect << " " << depth;
        }
      }
    }
  }
}

// The table is checked at every call in one pass over four rows at a time: a defect in any row,
// inside a block of four or in the rows after the last block, refuses the call.
TEST(SurfaceCrackBothPointsTest, TableCheckFindsADefectInAnyRow) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (int rows : {1, 2, 3, 4, 5, 7, 8, 150}) {
    Table good;
    for (int i = 0; i < rows; ++i) {
      good.x.push_back(0.05 * i);
      good.s.push_back(100.0 - i);
    }
    ASSERT_EQ(Call(SemEllPlate, 2.0, 0.5, 10.0, 100.0, good).status, kSifOk) << rows;
    for (int row = 0; row < rows; ++row) {
      struct Defect {
        const char* what;
        bool inX;
        double value;
      };
      std::vector<Defect> defects = {{"x NaN", true, nan},   {"x +inf", true, inf},
                                     {"x -inf", true, -inf}, {"S NaN", false, nan},
                                     {"S +inf", false, inf}, {"S -inf", false, -inf}};
      // A row below the one before it.
      if (row > 0) defects.push_back({"x falls", true, good.x[row - 1] - 0.01});
      for (const Defect& d : defects) {
        Table bad = good;
        (d.inX ? bad.x : bad.s)[row] = d.value;
        // -inf in the first row and +inf in the last keep x rising: still refused.
        const Outputs o = Call(SemEllPlate, 2.0, 0.5, 10.0, 100.0, bad);
        EXPECT_EQ(o.status, kSifBadInput) << d.what << " in row " << row << " of " << rows;
        EXPECT_EQ(o.k1, 0.0);
      }
    }
  }
}


// A table checked once and trusted afterwards: the trusted entry gives what the checked entry
// gives, bit for bit, on every table the check accepts, and still refuses bad scalars.
TEST(SurfaceCrackTrustedTableTest, TrustedEntryMatchesTheCheckedEntryExactly) {
  for (const NamedTable& named : Tables()) {
    const Table& rows = named.table;
    const auto n = static_cast<std::int16_t>(rows.x.size());
    ASSERT_TRUE(IsUsableStressTable(rows.x.data(), rows.s.data(), n, rows.mode)) << named.name;
    for (double a : {0.05, 0.5, 2.0, 6.0, 9.5}) {
      for (double aspect : {0.0, 0.2, 1.0, 1.7, 2.5}) {
        const Outputs checked = Call(SemEllPlate, a, aspect, 10.0, 40.0, rows);
        const Outputs trusted = Call(SemEllPlateTrusted, a, aspect, 10.0, 40.0, rows);
        EXPECT_EQ(trusted.status, checked.status) << named.name;
        EXPECT_EQ(trusted.k1, checked.k1) << named.name << " a=" << a << " a/c=" << aspect;
        EXPECT_EQ(trusted.f1, checked.f1) << named.name << " a=" << a << " a/c=" << aspect;
        EXPECT_EQ(trusted.k2, checked.k2) << named.name << " a=" << a << " a/c=" << aspect;
        EXPECT_EQ(trusted.f2, checked.f2) << named.name << " a=" << a << " a/c=" << aspect;
      }
    }
  }
  const Table linear = Uniform();
  struct Scalars {
    const char* what;
    double a, aOverC, t, b;
    std::int16_t mode;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Scalars& s : {Scalars{"a = 0", 0.0, 0.5, 10.0, 100.0, 1},
                           Scalars{"a/c < 0", 1.0, -0.1, 10.0, 100.0, 1},
                           Scalars{"t NaN", 1.0, 0.5, nan, 100.0, 1},
                           Scalars{"b = 0", 1.0, 0.5, 10.0, 0.0, 1},
                           Scalars{"coordMode 2", 1.0, 0.5, 10.0, 100.0, 2}}) {
    Table rows = linear;
    rows.mode = s.mode;
    const Outputs o = Call(SemEllPlateTrusted, s.a, s.aOverC, s.t, s.b, rows);
    EXPECT_EQ(o.status, kSifBadInput) << s.what;
    EXPECT_EQ(o.k1, 0.0) << s.what;
    EXPECT_EQ(o.f2, 0.0) << s.what;
  }
}

// The check a caller makes once refuses exactly the tables the checked entries refuse.
TEST(SurfaceCrackTrustedTableTest, TableCheckRefusesWhatTheEntriesRefuse) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  Table good;
  for (int i = 0; i < 9; ++i) {
    good.x.push_back(0.5 * i);
    good.s.push_back(100.0 - 3.0 * i);
  }
  auto usable = [](const Table& t, std::int16_t n) {
    return IsUsableStressTable(t.x.data(), t.s.data(), n, t.mode);
  };
  auto entryAccepts = [](const Table& t, std::int16_t n) {
    double k1, f1, k2, f2;
    return SemEllPlate(2.0, 0.5, 10.0, 100.0, k1, f1, k2, f2, t.x.data(), t.s.data(), n,
                       t.mode) == kSifOk;
  };
  EXPECT_TRUE(usable(good, 9));
  EXPECT_FALSE(usable(good, 0));
  EXPECT_FALSE(IsUsableStressTable(good.x.data(), good.s.data(), 151, 0));
  EXPECT_FALSE(IsUsableStressTable(nullptr, good.s.data(), 9, 0));
  EXPECT_FALSE(IsUsableStressTable(good.x.data(), nullptr, 9, 0));
  EXPECT_FALSE(IsUsableStressTable(good.x.data(), good.s.data(), 9, 2));
  EXPECT_FALSE(IsUsableStressTable(good.x.data(), good.s.data(), 9, -1));
  for (int row = 0; row < 9; ++row) {
    for (double value : {nan, inf, -inf}) {
      for (bool inX : {true, false}) {
        Table bad = good;
        (inX ? bad.x : bad.s)[row] = value;
        EXPECT_FALSE(usable(bad, 9)) << row << (inX ? " x " : " S ") << value;
        EXPECT_FALSE(entryAccepts(bad, 9));
      }
    }
    if (row > 0) {
      Table falling = good;
      falling.x[row] = good.x[row - 1] - 0.01;
      EXPECT_FALSE(usable(falling, 9)) << row;
      EXPECT_FALSE(entryAccepts(falling, 9));
    }
  }
}

}  // namespace
}  // namespace extlib::sif::testing
