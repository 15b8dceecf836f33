// The surface crack in a plate set up once for its plate and table (PreparedSurfaceCrack) must
// give SemEllPlate's outputs and return value to the bit wherever it takes a crack, take every
// crack SemEllPlate accepts on a table it accepts, and leave to the entry (kNotTaken, outputs
// untouched) an a or a/c that SemEllPlate refuses and every plate or table it refuses.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "extlib/sif/prepared_surface_crack.h"
#include "extlib/sif/tests/sif_test_support.h"

namespace extlib::sif {
namespace {

using testing::Call;
using testing::Outputs;
using testing::Table;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

PreparedSurfaceCrack Prepare(double t, double b, const Table& table) {
  return PreparedSurfaceCrack(t, b, table.x.data(), table.s.data(),
                              static_cast<std::int16_t>(table.x.size()), table.mode);
}

// Prepared evaluation with outputs marked beforehand, so that untouched outputs show.
Outputs Prepared(const PreparedSurfaceCrack& p, const Table& table, double a, double aOverC) {
  Outputs o;
  o.status = p.Evaluate(a, aOverC, o.k1, o.f1, o.k2, o.f2, table.x.data(), table.s.data(),
                        static_cast<std::int16_t>(table.x.size()));
  return o;
}

bool SameOutputs(const Outputs& got, const Outputs& want) {
  return got.status == want.status && SameBits(got.k1, want.k1) && SameBits(got.f1, want.f1) &&
         SameBits(got.k2, want.k2) && SameBits(got.f2, want.f2);
}

TEST(PreparedSurfaceCrack, EveryAcceptedCrackIsSemEllPlateToTheBit) {
  struct Case {
    const char* name;
    double t;
    double b;
    Table table;
  };
  const Case cases[] = {
      {"default relative table of unit stress", 10.0, 50.0, {{0.0, 1.0}, {1.0, 1.0}, 1}},
      {"uniform 73.5 MPa in mm", 12.0, 40.0, {{0.0, 12.0}, {73.5, 73.5}, 0}},
      {"one row", 10.0, 30.0, {{4.0}, {-20.0}, 0}},
      {"bending, relative", 10.0, 500.0, {{0.0, 1.0}, {1.0, -1.0}, 1}},
      {"ends inside the deeper cracks", 10.0, 50.0, {{0.0, 3.0}, {2.0, 2.0}, 0}},
      {"narrow plate", 10.0, 6.0, {{0.0, 1.0}, {1.0, 1.0}, 1}},
  };
  const double aspects[] = {0.0, 0.1, 0.5, std::nextafter(1.0, 0.0), 1.0, 1.3, 2.0, 2.7};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PreparedSurfaceCrack p = Prepare(c.t, c.b, c.table);
    ASSERT_TRUE(p.Taken());
    // Cracks from a hundredth of a millimetre to beyond the plate, where a/t is held at 0.9.
    int compared = 0;
    for (double a = 0.01; a < 1.2 * c.t; a *= 1.031) {
      for (double aspect : aspects) {
        const Outputs got = Prepared(p, c.table, a, aspect);
        const Outputs want = Call(SemEllPlate, a, aspect, c.t, c.b, c.table);
        ASSERT_NE(got.status, PreparedSurfaceCrack::kNotTaken);
        ASSERT_TRUE(SameOutputs(got, want))
            << "a " << a << ", a/c " << aspect << ": K1 " << got.k1 << " against " << want.k1
            << ", K2 " << got.k2 << " against " << want.k2;
        ++compared;
      }
    }
    EXPECT_GT(compared, 1000);
  }
}

TEST(PreparedSurfaceCrack, RefusedCracksAreLeftToTheEntry) {
  const Table table = testing::Uniform();
  const PreparedSurfaceCrack p = Prepare(10.0, 50.0, table);
  ASSERT_TRUE(p.Taken());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const double a : {0.0, -1.0, nan, inf}) {
    SCOPED_TRACE("a = " + std::to_string(a));
    const Outputs o = Prepared(p, table, a, 0.5);
    EXPECT_EQ(o.status, PreparedSurfaceCrack::kNotTaken);
    EXPECT_EQ(o.k1, 99.0);
    EXPECT_EQ(o.f1, 99.0);
    EXPECT_EQ(o.k2, 99.0);
    EXPECT_EQ(o.f2, 99.0);
    EXPECT_EQ(Call(SemEllPlate, a, 0.5, 10.0, 50.0, table).status, kSifBadInput);
  }
  for (const double aOverC : {-0.5, nan, inf}) {
    EXPECT_EQ(Prepared(p, table, 2.0, aOverC).status, PreparedSurfaceCrack::kNotTaken);
    EXPECT_EQ(Call(SemEllPlate, 2.0, aOverC, 10.0, 50.0, table).status, kSifBadInput);
  }
}

TEST(PreparedSurfaceCrack, PlatesAndTablesTheEntryRefusesTakeNoCrack) {
  const struct {
    const char* name;
    double t;
    double b;
    Table table;
  } cases[] = {
      {"x decreasing", 10.0, 50.0, {{1.0, 0.0}, {1.0, 1.0}, 1}},
      {"a stress not finite", 10.0, 50.0, {{0.0, 1.0}, {1.0, std::nan("")}, 1}},
      {"unknown coordinate mode", 10.0, 50.0, {{0.0, 1.0}, {1.0, 1.0}, 2}},
      {"no thickness", 0.0, 50.0, {{0.0, 1.0}, {1.0, 1.0}, 1}},
      {"no width", 10.0, -1.0, {{0.0, 1.0}, {1.0, 1.0}, 1}},
      {"infinite thickness", std::numeric_limits<double>::infinity(), 50.0,
       {{0.0, 1.0}, {1.0, 1.0}, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PreparedSurfaceCrack p = Prepare(c.t, c.b, c.table);
    EXPECT_FALSE(p.Taken());
    EXPECT_EQ(Prepared(p, c.table, 2.0, 0.5).status, PreparedSurfaceCrack::kNotTaken);
    EXPECT_EQ(Call(SemEllPlate, 2.0, 0.5, c.t, c.b, c.table).status, kSifBadInput);
  }
  EXPECT_FALSE(PreparedSurfaceCrack().Taken());
}

}  // namespace
}  // namespace extlib::sif
