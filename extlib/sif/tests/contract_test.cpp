// The call contract every case keeps: linearity in the stress, relative and absolute tables,
// held end values, the order and number of the output points, finite outputs over the whole
// domain, and refusal of unusable input.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "extlib/sif/sif.h"
#include "extlib/sif/tests/sif_test_support.h"

namespace extlib::sif::testing {
namespace {

// A case with its geometry: d3, d4, the length of its relative coordinate, the largest crack.
struct Case {
  std::string name;
  TwelveArgs twelve = nullptr;
  ThirteenArgs thirteen = nullptr;
  double d3 = 10.0;
  double d4 = 100.0;
  double relativeLength = 10.0;
  bool twoPoints = true;
  double largestAspect = 2.0;
  Solution solution = Solution::kSemEllPlate;

  Outputs Run(double a, double aOverC, const Table& t, std::int16_t index = 1) const {
    return twelve ? Call(twelve, a, aOverC, d3, d4, t)
                  : Call(thirteen, a, aOverC, d3, d4, t, index);
  }
  double LargestCrack() const { return 0.8 * relativeLength; }
};

std::vector<Case> AllCases() {
  return {
      {"SemEllPlate", SemEllPlate, nullptr, 10.0, 100.0, 10.0, true, 2.0, Solution::kSemEllPlate},
      {"EdgeCrack", EdgeCrack, nullptr, 50.0, 50.0, 50.0, false, 2.0, Solution::kEdgeCrack},
      {"CenThrgh", CenThrgh, nullptr, 50.0, 50.0, 50.0, false, 2.0, Solution::kCenThrgh},
      {"DblEdgeCrack", DblEdgeCrack, nullptr, 50.0, 50.0, 50.0, false, 2.0, Solution::kDblEdgeCrack},
      {"CornCrackOutPlane", CornCrackOutPlane, nullptr, 10.0, 100.0, 10.0, true, 2.0,
       Solution::kCornCrackOutPlane},
      {"CornCrackInPlane", CornCrackInPlane, nullptr, 10.0, 100.0, 100.0, true, 2.0,
       Solution::kCornCrackInPlane},
      {"Embeded", Embeded, nullptr, 100.0, 100.0, 100.0, true, 2.0, Solution::kEmbeded},
      {"DblIntAxial", DblIntAxial, nullptr, 10.0, 10.0, 10.0, false, 1.0, Solution::kDblIntAxial},
      {"ExtAxial", ExtAxial, nullptr, 10.0, 10.0, 10.0, false, 1.0, Solution::kExtAxial},
      {"IntCircumf", IntCircumf, nullptr, 10.0, 10.0, 10.0, false, 1.0, Solution::kIntCircumf},
      {"IntAxSem", nullptr, IntAxSem, 10.0, 40.0, 10.0, true, 1.0, Solution::kIntAxSem},
      {"ExtAxSem", nullptr, ExtAxSem, 10.0, 40.0, 10.0, true, 1.0, Solution::kExtAxSem},
      {"IntCircSem", nullptr, IntCircSem, 10.0, 50.0, 10.0, true, 1.0, Solution::kIntCircSem},
      {"ExtCircSem", nullptr, ExtCircSem, 10.0, 50.0, 10.0, true, 1.0, Solution::kExtCircSem},
  };
}

// A rough stress profile: steep near the surface, a sign change, a step, then flat.
Table Rough(double length) {
  Table t;
  t.mode = 0;
  const double xs[] = {0.0, 0.05, 0.1, 0.2, 0.2, 0.35, 0.5, 0.7, 1.0};
  const double ss[] = {300.0, 180.0, 120.0, 40.0, -60.0, -90.0, 10.0, 25.0, 20.0};
  for (int i = 0; i < 9; ++i) {
    t.x.push_back(xs[i] * length);
    t.s.push_back(ss[i]);
  }
  return t;
}

class ContractTest : public ::testing::TestWithParam<Case> {};

TEST_P(ContractTest, DoublingTheStressDoublesK) {
  const Case& c = GetParam();
  const double a = 0.3 * c.LargestCrack();
  Table t = Rough(c.relativeLength);
  const Outputs once = c.Run(a, 0.5, t);
  for (double& s : t.s) s *= 2.0;
  const Outputs twice = c.Run(a, 0.5, t);
  ASSERT_EQ(once.status, kSifOk);
  EXPECT_NE(once.k1, 0.0);
  EXPECT_NEAR(twice.k1, 2.0 * once.k1, 1e-12 * std::fabs(once.k1) + 1e-15);
  EXPECT_NEAR(twice.k2, 2.0 * once.k2, 1e-12 * std::fabs(once.k2) + 1e-15);
  EXPECT_NEAR(twice.f1, 2.0 * once.f1, 1e-12 * std::fabs(once.f1) + 1e-15);
}

TEST_P(ContractTest, RelativeAndAbsoluteTablesAgree) {
  const Case& c = GetParam();
  const double a = 0.4 * c.LargestCrack();
  const Table absolute = Rough(c.relativeLength);
  Table relative = Rough(1.0);
  relative.mode = 1;
  const Outputs abs = c.Run(a, 0.4, absolute);
  const Outputs rel = c.Run(a, 0.4, relative);
  EXPECT_NEAR(rel.k1, abs.k1, 1e-10 * std::fabs(abs.k1));
  EXPECT_NEAR(rel.k2, abs.k2, 1e-10 * std::fabs(abs.k2) + 1e-15);
}

TEST_P(ContractTest, KAndFAreTiedBySqrtPiA) {
  const Case& c = GetParam();
  const double a = 0.25 * c.LargestCrack();
  const Outputs o = c.Run(a, 0.6, Rough(c.relativeLength));
  EXPECT_NEAR(o.k1, KFromF(o.f1, a), 1e-12 * std::fabs(o.k1));
  EXPECT_NEAR(o.k2, KFromF(o.f2, a), 1e-12 * std::fabs(o.k2) + 1e-15);
}

TEST_P(ContractTest, OnePointCasesWriteZeroSecondPoint) {
  const Case& c = GetParam();
  const Outputs o = c.Run(0.3 * c.LargestCrack(), 0.5, Uniform());
  EXPECT_GT(o.f1, 0.0);
  if (c.twoPoints) {
    EXPECT_GT(o.f2, 0.0);
  } else {
    EXPECT_EQ(o.k2, 0.0);
    EXPECT_EQ(o.f2, 0.0);
  }
}

// Outside the table the stress is held at the end values: a table that stops short of the
// crack, a table that starts beyond it, and a single row all act as their end stress.
TEST_P(ContractTest, StressIsHeldOutsideTheTable) {
  const Case& c = GetParam();
  const double a = 0.5 * c.LargestCrack();
  const Outputs uniform = c.Run(a, 0.5, Uniform(7.0));
  const Table shortTable{{0.0, 0.05 * a}, {7.0, 7.0}, 0};
  const Table lateTable{{2.0 * a, 3.0 * a}, {7.0, -50.0}, 0};
  const Table single{{0.3}, {7.0}, 1};
  for (const Table* t : {&shortTable, &lateTable, &single}) {
    const Outputs o = c.Run(a, 0.5, *t);
    EXPECT_NEAR(o.k1, uniform.k1, 1e-10 * std::fabs(uniform.k1));
    EXPECT_NEAR(o.k2, uniform.k2, 1e-10 * std::fabs(uniform.k2) + 1e-15);
  }
}

// Every crack size from the smallest to 0.8 of the wall or width, every aspect ratio of the
// geometry, with a two-row and a 150-row table: finite outputs and a success status.
TEST_P(ContractTest, FiniteOverTheWholeDomain) {
  const Case& c = GetParam();
  const Table rough = Rough(c.relativeLength);
  const Table fine = Sampled(c.relativeLength, [&](double x) {
    return 100.0 * std::cos(6.0 * x / c.relativeLength) - 20.0;
  });
  std::vector<double> aspects{0.0, 0.1, 0.2, 0.5, 1.0};
  if (c.largestAspect > 1.0) {
    aspects.push_back(1.5);
    aspects.push_back(2.0);
  }
  for (const Table* t : {&rough, &fine}) {
    for (double a = 0.002; a <= c.LargestCrack() * 1.0001; a *= 1.6) {
      for (double ac : aspects) {
        for (std::int16_t index = 0; index < 4; ++index) {
          const Outputs o = c.Run(a, ac, *t, index);
          ASSERT_EQ(o.status, kSifOk) << c.name << " a " << a << " a/c " << ac;
          ASSERT_TRUE(std::isfinite(o.k1) && std::isfinite(o.f1) && std::isfinite(o.k2) &&
                      std::isfinite(o.f2))
              << c.name << " a " << a << " a/c " << ac;
          if (c.twelve) break;
        }
      }
    }
    const Outputs last = c.Run(c.LargestCrack(), 1.0, *t);
    EXPECT_TRUE(std::isfinite(last.k1) && std::isfinite(last.k2)) << c.name;
  }
}

TEST_P(ContractTest, RefusesUnusableInputWithZeros) {
  const Case& c = GetParam();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double a = 0.3 * c.LargestCrack();
  const Table good = Uniform();
  constexpr std::int16_t kTableRows = -1000;  // pass the table's own row count
  struct Bad {
    const char* what;
    double a, aOverC, d3, d4;
    Table table;
    std::int16_t rowsOverride;
  };
  Table decreasing{{0.0, 0.5, 0.4}, {1.0, 1.0, 1.0}, 1};
  Table nanStress{{0.0, 1.0}, {1.0, nan}, 1};
  Table badMode{{0.0, 1.0}, {1.0, 1.0}, 2};
  const Bad bad[] = {
      {"a = 0", 0.0, 0.5, c.d3, c.d4, good, kTableRows},
      {"a < 0", -1.0, 0.5, c.d3, c.d4, good, kTableRows},
      {"a NaN", nan, 0.5, c.d3, c.d4, good, kTableRows},
      {"a/c NaN", a, nan, c.d3, c.d4, good, kTableRows},
      {"a/c < 0", a, -0.1, c.d3, c.d4, good, kTableRows},
      {"d3 = 0", a, 0.5, 0.0, c.d4, good, kTableRows},
      {"d4 < 0", a, 0.5, c.d3, -5.0, good, kTableRows},
      {"d3 infinite", a, 0.5, std::numeric_limits<double>::infinity(), c.d4, good, kTableRows},
      {"x decreasing", a, 0.5, c.d3, c.d4, decreasing, kTableRows},
      {"S NaN", a, 0.5, c.d3, c.d4, nanStress, kTableRows},
      {"mode 2", a, 0.5, c.d3, c.d4, badMode, kTableRows},
      {"n = 0", a, 0.5, c.d3, c.d4, good, 0},
      {"n = -3", a, 0.5, c.d3, c.d4, good, -3},
      {"n = 151", a, 0.5, c.d3, c.d4, good, 151},
  };
  for (const Bad& b : bad) {
    Outputs o;
    const std::int16_t rows = b.rowsOverride >= 0 || b.rowsOverride == -3
                                  ? b.rowsOverride
                                  : static_cast<std::int16_t>(b.table.x.size());
    if (c.twelve) {
      o.status = c.twelve(b.a, b.aOverC, b.d3, b.d4, o.k1, o.f1, o.k2, o.f2, b.table.x.data(),
                          b.table.s.data(), rows, b.table.mode);
    } else {
      o.status = c.thirteen(b.a, b.aOverC, b.d3, b.d4, o.k1, o.f1, o.k2, o.f2, b.table.x.data(),
                            b.table.s.data(), rows, b.table.mode, 0);
    }
    EXPECT_NE(o.status, kSifOk) << c.name << ": " << b.what;
    EXPECT_EQ(o.k1, 0.0) << c.name << ": " << b.what;
    EXPECT_EQ(o.f1, 0.0) << c.name << ": " << b.what;
    EXPECT_EQ(o.k2, 0.0) << c.name << ": " << b.what;
    EXPECT_EQ(o.f2, 0.0) << c.name << ": " << b.what;
  }
  // Missing arrays.
  Outputs o;
  o.status =
      c.twelve ? c.twelve(a, 0.5, c.d3, c.d4, o.k1, o.f1, o.k2, o.f2, nullptr, nullptr, 2, 1)
               : c.thirteen(a, 0.5, c.d3, c.d4, o.k1, o.f1, o.k2, o.f2, nullptr, nullptr, 2, 1, 0);
  EXPECT_NE(o.status, kSifOk) << c.name;
  EXPECT_EQ(o.k1, 0.0) << c.name;
  // The t/Ri index of the four cylinder cases.
  if (c.thirteen) {
    for (std::int16_t index : {std::int16_t{-1}, std::int16_t{4}}) {
      const Outputs r = c.Run(a, 0.5, good, index);
      EXPECT_NE(r.status, kSifOk) << c.name << " index " << index;
      EXPECT_EQ(r.k1, 0.0) << c.name << " index " << index;
      EXPECT_EQ(r.f2, 0.0) << c.name << " index " << index;
    }
  }
}

// The trusted entry of a case, for a table checked once: the checked entry's outputs and status
// bit for bit on every accepted table, at crack sizes from shallow to beyond the held range, over
// the aspect ratios and t/Ri indexes; bad scalars are still refused with zeros.
TEST_P(ContractTest, TrustedEntryGivesTheCheckedEntrysResultsExactly) {
  const Case& c = GetParam();
  const TrustedEntry trusted = TrustedEntryOf(c.solution);
  ASSERT_NE(trusted, nullptr) << c.name;
  Table relativeRough = Rough(1.0);
  relativeRough.mode = 1;
  const Table tables[] = {Uniform(), Table{{0.0, 1.0}, {1.0, 0.2}, 1}, Rough(c.relativeLength),
                          relativeRough, Table{{0.3 * c.relativeLength}, {70.0}, 0},
                          Sampled(c.relativeLength, [&](double x) {
                            return 200.0 * std::exp(-8.0 * x / c.relativeLength) - 40.0;
                          })};
  const std::int16_t indexes[] = {0, 1, 2, 3};
  const int indexCount = c.thirteen ? 4 : 1;
  for (const Table& t : tables) {
    const auto n = static_cast<std::int16_t>(t.x.size());
    ASSERT_TRUE(IsUsableStressTable(t.x.data(), t.s.data(), n, t.mode)) << c.name;
    for (double share : {0.01, 0.2, 0.5, 0.8, 0.95, 1.2}) {
      const double a = share * c.LargestCrack();
      for (double aspect : {0.0, 0.1, 0.6, 1.0, 1.8, 2.5}) {
        for (int i = 0; i < indexCount; ++i) {
          const Outputs checked = c.Run(a, aspect, t, indexes[i]);
          Outputs o;
          o.status = trusted(a, aspect, c.d3, c.d4, o.k1, o.f1, o.k2, o.f2, t.x.data(),
                             t.s.data(), n, t.mode, indexes[i]);
          const std::string where = c.name + " rows=" + std::to_string(n) +
                                    " a=" + std::to_string(a) + " a/c=" + std::to_string(aspect) +
                                    " index=" + std::to_string(i);
          EXPECT_EQ(o.status, checked.status) << where;
          EXPECT_EQ(o.k1, checked.k1) << where;
          EXPECT_EQ(o.f1, checked.f1) << where;
          EXPECT_EQ(o.k2, checked.k2) << where;
          EXPECT_EQ(o.f2, checked.f2) << where;
        }
      }
    }
  }
  const Table good = Uniform();
  struct Bad {
    const char* what;
    double a, d3;
    std::int16_t mode, index;
  };
  const double a = 0.3 * c.LargestCrack();
  for (const Bad& b : {Bad{"a = 0", 0.0, c.d3, 1, 0}, Bad{"d3 = 0", a, 0.0, 1, 0},
                       Bad{"mode 2", a, c.d3, 2, 0}}) {
    Outputs o;
    o.status = trusted(b.a, 0.5, b.d3, c.d4, o.k1, o.f1, o.k2, o.f2, good.x.data(),
                       good.s.data(), 2, b.mode, b.index);
    EXPECT_EQ(o.status, kSifBadInput) << c.name << ": " << b.what;
    EXPECT_EQ(o.k1, 0.0) << c.name << ": " << b.what;
    EXPECT_EQ(o.f2, 0.0) << c.name << ": " << b.what;
  }
  if (c.thirteen) {
    Outputs o;
    o.status = trusted(a, 0.5, c.d3, c.d4, o.k1, o.f1, o.k2, o.f2, good.x.data(), good.s.data(),
                       2, 1, 4);
    EXPECT_EQ(o.status, kSifBadInput) << c.name;
    EXPECT_EQ(o.k1, 0.0) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(AllCases, ContractTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.name; });

// The in-plane corner crack is the out-of-plane one with the sides exchanged, and reports the
// tip at the end of c (B) first.
TEST(CornCrackInPlaneTest, ReportsTheSurfacePointFirst) {
  const double t = 12.0;
  const double w = 30.0;
  const double a = 6.0;
  const Outputs in = Call(CornCrackInPlane, a, 0.3, t, w, Uniform());
  const Outputs out = Call(CornCrackOutPlane, a, 0.3, w, t, Uniform());
  EXPECT_DOUBLE_EQ(in.f1, out.f2);
  EXPECT_DOUBLE_EQ(in.f2, out.f1);
  // a/c = 0.3: the tip at the end of the long axis c has the smaller factor (f_phi =
  // sqrt(a/c) there).
  EXPECT_LT(in.f1, in.f2);
  // NR84 corner crack, a/c 0.2, a/t 0.4, c/b -> 0, worked by hand: F_A 1.41353, F_B 0.65505
  // over sqrt(Q).
  const Outputs hand = Call(CornCrackInPlane, 4.0, 0.2, 1e9, 10.0, Uniform());
  EXPECT_NEAR(hand.f1, 0.65505, 0.0066);
  EXPECT_NEAR(hand.f2, 1.41353, 0.0141);
}

// A crack with no length (a/c = 0) has no surface point.
TEST(SurfaceCrackTest, LongCrackHasNoSurfacePoint) {
  const Table rough{{0.0, 5.0, 10.0}, {100.0, -20.0, 30.0}, 0};
  for (auto f : {SemEllPlate}) {
    const Outputs o = Call(f, 3.0, 0.0, 10.0, 50.0, rough);
    EXPECT_NE(o.k1, 0.0);
    EXPECT_EQ(o.k2, 0.0);
    EXPECT_EQ(o.f2, 0.0);
  }
  const Outputs cyl = Call(IntAxSem, 3.0, 0.0, 10.0, 40.0, rough, 2);
  EXPECT_NE(cyl.k1, 0.0);
  EXPECT_EQ(cyl.k2, 0.0);
}

// The long surface crack in a plate is close to the edge crack through the same thickness
// (Tada 1.65511 at a/t = 0.3; the surface-crack equations give 1.13 + 3.91 (0.09) +
// 12.96 (0.0081) = 1.5870 at a/c = 0).
TEST(SurfaceCrackTest, LongCrackApproachesTheEdgeCrack) {
  const Outputs surface = Call(SemEllPlate, 3.0, 0.0, 10.0, 50.0, Uniform());
  EXPECT_NEAR(surface.f1, 1.5870, 0.002);
  EXPECT_NEAR(surface.f1, 1.65511, 0.05 * 1.65511);
}

// Approaching a/c = 0 the finite axial cylinder crack meets the long crack of the same tables.
TEST(AxialSurfaceCrackTest, ShallowCracksMeetTheLongCrack) {
  const double t = 10.0;
  const Outputs longCrack = Call(IntAxSem, 4.0, 0.0, t, t / 0.1, Uniform(), 0);
  EXPECT_NEAR(longCrack.f1, 1.95776, 0.02 * 1.95776);  // long crack G0, t/R 0.1, a/t 0.4
  const Outputs nearlyLong = Call(IntAxSem, 4.0, 1e-4, t, t / 0.1, Uniform(), 0);
  EXPECT_NEAR(nearlyLong.f1, longCrack.f1, 0.01 * longCrack.f1);
}

// The t/Ri index picks the table: a thicker wall (t/Ri 1.0) has a smaller deepest-point factor
// than a thin one (0.1) for the same deep inside crack (tabulated G0 at A 1.368 against 1.510).
TEST(AxialSurfaceCrackTest, IndexSelectsTheWallRatio) {
  const double t = 10.0;
  const Outputs thin = Call(IntAxSem, 6.0, 0.25, t, 100.0, Uniform(), 0);
  const Outputs thick = Call(IntAxSem, 6.0, 0.25, t, 100.0, Uniform(), 3);
  EXPECT_NEAR(thin.f1, 1.40846, 0.02 * 1.40846);
  EXPECT_LT(thick.f1, thin.f1);
}

}  // namespace
}  // namespace extlib::sif::testing
