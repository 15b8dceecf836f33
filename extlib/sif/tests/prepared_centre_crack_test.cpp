// The centre crack set up once for its table (PreparedCentreCrack) must give CenThrgh's outputs
// and return value to the bit wherever it takes a crack, take every crack of a table of one
// stress over the whole face, and leave to the entry (kNotTaken, outputs untouched) a crack
// whose tip passes the table's last row, an input CenThrgh refuses, and every other table. The
// handbook factors of the finite plate (Tada: 1.02448, 1.10905, 1.30274 at a/W = 0.2, 0.4, 0.6)
// come out for a uniform unit stress.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "extlib/sif/prepared_centre_crack.h"
#include "extlib/sif/tests/sif_test_support.h"

namespace extlib::sif {
namespace {

using testing::Call;
using testing::Outputs;
using testing::Table;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

PreparedCentreCrack Prepare(double w, const Table& t) {
  return PreparedCentreCrack(w, w, t.x.data(), t.s.data(), static_cast<std::int16_t>(t.x.size()),
                             t.mode);
}

// Prepared evaluation with outputs marked beforehand, so that untouched outputs show.
Outputs Prepared(const PreparedCentreCrack& p, double a, double aOverC) {
  Outputs o;
  o.status = p.Evaluate(a, aOverC, o.k1, o.f1, o.k2, o.f2);
  return o;
}

void ExpectSameBits(const Outputs& got, const Outputs& want) {
  EXPECT_EQ(got.status, want.status);
  EXPECT_TRUE(SameBits(got.k1, want.k1)) << got.k1 << " " << want.k1;
  EXPECT_TRUE(SameBits(got.f1, want.f1)) << got.f1 << " " << want.f1;
  EXPECT_TRUE(SameBits(got.k2, want.k2)) << got.k2 << " " << want.k2;
  EXPECT_TRUE(SameBits(got.f2, want.f2)) << got.f2 << " " << want.f2;
}

TEST(PreparedCentreCrack, OneStressOverTheFaceIsCenThrghToTheBit) {
  struct Case {
    const char* name;
    double w;
    Table table;
  };
  const Case cases[] = {
      {"default relative table of unit stress", 500.0, {{0.0, 1.0}, {1.0, 1.0}, 1}},
      {"uniform 73.5 MPa in mm", 40.0, {{0.0, 40.0}, {73.5, 73.5}, 0}},
      {"first row before the centre", 40.0, {{-2.0, 40.0}, {1.25, 1.25}, 0}},
      {"negative stress", 10.0, {{0.0, 1.0}, {-3.0, -3.0}, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PreparedCentreCrack p = Prepare(c.w, c.table);
    EXPECT_TRUE(p.WholeFace());
    // Cracks from a hundredth of a millimetre to beyond 0.9 W, where the factor is held.
    for (double a = 0.01; a < c.w; a *= 1.0173) {
      SCOPED_TRACE("a = " + std::to_string(a));
      const Outputs got = Prepared(p, a, 0.0);
      ASSERT_NE(got.status, PreparedCentreCrack::kNotTaken);
      ExpectSameBits(got, Call(CenThrgh, a, 0.0, c.w, c.w, c.table));
    }
  }
}

TEST(PreparedCentreCrack, HandbookFactorsOfTheFinitePlate) {
  const PreparedCentreCrack p = Prepare(40.0, testing::Uniform());
  const struct {
    double alpha, expected;
  } cases[] = {{0.2, 1.02448}, {0.4, 1.10905}, {0.6, 1.30274}};
  for (const auto& c : cases) {
    const Outputs o = Prepared(p, c.alpha * 40.0, 0.0);
    EXPECT_EQ(o.status, kSifOk);
    EXPECT_NEAR(o.f1, c.expected, 1e-3 * c.expected) << "alpha " << c.alpha;
    // K = F sqrt(pi a) with a in metres; no second point.
    EXPECT_NEAR(o.k1, o.f1 * std::sqrt(3.141592653589793 * c.alpha * 0.040), 1e-12);
    EXPECT_EQ(o.k2, 0.0);
    EXPECT_EQ(o.f2, 0.0);
  }
}

TEST(PreparedCentreCrack, CracksBeyondTheTableAndRefusedInputsAreLeftToTheEntry) {
  // The table ends at 20 mm: a crack of 20 mm is taken, a longer one is not.
  const Table t{{0.0, 20.0}, {2.0, 2.0}, 0};
  const PreparedCentreCrack p = Prepare(100.0, t);
  ASSERT_TRUE(p.WholeFace());
  ExpectSameBits(Prepared(p, 20.0, 0.0), Call(CenThrgh, 20.0, 0.0, 100.0, 100.0, t));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const double a : {std::nextafter(20.0, 30.0), 25.0, 0.0, -1.0, nan, inf}) {
    SCOPED_TRACE("a = " + std::to_string(a));
    const Outputs o = Prepared(p, a, 0.0);
    EXPECT_EQ(o.status, PreparedCentreCrack::kNotTaken);
    EXPECT_EQ(o.k1, 99.0);
    EXPECT_EQ(o.f1, 99.0);
    EXPECT_EQ(o.k2, 99.0);
    EXPECT_EQ(o.f2, 99.0);
  }
  for (const double aOverC : {-0.5, nan, inf}) {
    EXPECT_EQ(Prepared(p, 5.0, aOverC).status, PreparedCentreCrack::kNotTaken);
  }
}

// Whether the table reaches the crack tip is asked once for the largest crack it reaches; at
// every crack about that edge the answer must be that of the walk's own comparison, x of the
// last row in mm over a, against 1 (written out here), and a crack taken must be CenThrgh's.
TEST(PreparedCentreCrack, TheTablesEndIsTheWalksOwnComparisonAtEveryCrack) {
  const struct {
    const char* name;
    double w;
    Table table;
  } cases[] = {
      {"last row at 20 mm", 100.0, {{0.0, 20.0}, {2.0, 2.0}, 0}},
      {"last row at 7.3 mm", 40.0, {{-1.0, 7.3}, {1.5, 1.5}, 0}},
      {"relative, last row at 0.37 W", 61.7, {{0.0, 0.37}, {1.0, 1.0}, 1}},
      {"relative, last row at 1/3 W", 3.0, {{0.0, 1.0 / 3.0}, {-2.0, -2.0}, 1}},
      {"relative, last row at W", 500.0, {{0.0, 1.0}, {1.0, 1.0}, 1}},
      {"a tiny last row", 1e-3, {{0.0, 1e-300}, {1.0, 1.0}, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PreparedCentreCrack p = Prepare(c.w, c.table);
    ASSERT_TRUE(p.WholeFace());
    const double scale = c.table.mode == 1 ? c.w : 1.0;
    const double lastX = c.table.x[1];
    const auto walkReaches = [&](double a) { return lastX * (scale / a) >= 1.0; };
    // The last row's own crack, and 40 doubles either side of it.
    double a = lastX * scale;
    for (int k = 0; k < 40; ++k) a = std::nextafter(a, 0.0);
    for (int k = 0; k < 81; ++k, a = std::nextafter(a, 1e300)) {
      SCOPED_TRACE("a = " + std::to_string(a));
      const Outputs o = Prepared(p, a, 0.0);
      ASSERT_EQ(o.status != PreparedCentreCrack::kNotTaken, walkReaches(a));
      if (walkReaches(a)) ExpectSameBits(o, Call(CenThrgh, a, 0.0, c.w, c.w, c.table));
    }
    // The smallest and the largest cracks.
    for (const double e : {std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min(), 1e-300,
                           std::numeric_limits<double>::max()}) {
      EXPECT_EQ(Prepared(p, e, 0.0).status != PreparedCentreCrack::kNotTaken, walkReaches(e))
          << e;
    }
  }
  // A last row at or before the centre reaches no crack.
  const PreparedCentreCrack none = Prepare(10.0, {{-2.0, 0.0}, {1.0, 1.0}, 0});
  if (none.WholeFace()) {
    for (const double a : {std::numeric_limits<double>::denorm_min(), 1e-300, 1.0, 5.0}) {
      EXPECT_EQ(Prepared(none, a, 0.0).status, PreparedCentreCrack::kNotTaken) << a;
    }
  }
}

TEST(PreparedCentreCrack, OtherTablesAndRefusedDimensionsTakeNoCrack) {
  const struct {
    const char* name;
    double w;
    Table table;
  } cases[] = {
      {"a step", 10.0, {{0.0, 1.0}, {1.0, 2.0}, 1}},
      {"first row inside the crack", 10.0, {{0.5, 1.0}, {1.0, 1.0}, 1}},
      {"zero stress", 10.0, {{0.0, 1.0}, {0.0, 0.0}, 1}},
      {"three rows", 10.0, {{0.0, 0.5, 1.0}, {1.0, 1.0, 1.0}, 1}},
      {"x decreasing", 10.0, {{1.0, 0.0}, {1.0, 1.0}, 1}},
      {"unknown coordinate mode", 10.0, {{0.0, 1.0}, {1.0, 1.0}, 2}},
      {"no width", 0.0, {{0.0, 1.0}, {1.0, 1.0}, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PreparedCentreCrack p = Prepare(c.w, c.table);
    EXPECT_FALSE(p.WholeFace());
    EXPECT_EQ(Prepared(p, 2.0, 0.0).status, PreparedCentreCrack::kNotTaken);
  }
  EXPECT_FALSE(PreparedCentreCrack().WholeFace());
}

}  // namespace
}  // namespace extlib::sif
