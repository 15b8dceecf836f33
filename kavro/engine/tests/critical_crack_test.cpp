// The critical-crack and tolerable-crack searches: the compact specimen against an independent
// solution of K(a) = Kc, the ends of the walk, and the effective range of the two-parameter law.

#include "kavro/engine/critical_crack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/function_sif_library.h"
#include "kavro/state.h"
#include "platform/draw/tests/op_log_target.h"

namespace kavro::engine {
namespace {

using testing::FunctionSifLibrary;
namespace draw = platform::draw;

constexpr double kPi = 3.14159265358979323846;

// K = S sqrt(pi a) per unit stress, a in mm.
double SqrtPiA(double a) { return std::sqrt(kPi * a / 1000.0); }

// A through crack in a plate (point A only) with amin and amax, loaded from smin to smax.
State PlateState(std::int16_t searchTarget, double amin, double amax, float smin, float smax) {
  State state;
  state.problem.target = searchTarget;
  state.geometry.category = geometry::category::kPlate;
  state.geometry.crackCase = 3;
  state.geometry.minCrackSize = amin;
  state.geometry.maxCrackSize = amax;
  state.geometry.sifFactor = 1;
  state.loading.smax = smax;
  state.loading.smin = smin;
  state.crack.initialAspectRatio = 0;
  return state;
}

void ExpectVerdict(const State& state, double crack, const std::string& relation,
                   const std::string& mark, const char* what) {
  EXPECT_DOUBLE_EQ(state.result.criticalCrackSize, crack) << what;
  EXPECT_EQ(state.run.criticalRelation, relation) << what;
  EXPECT_EQ(state.run.criticalMark, mark) << what;
}

// Compact specimen C(T), W = 50 mm, B = 12.5 mm, P = 10 kN, Kc = 60 MPa sqrt(m):
//   K = P / (B sqrt(W)) f(a/W),  f(x) = (2 + x) (0.886 + 4.648 x - 13.32 x^2 + 14.72 x^3
//   - 5.6 x^4) / (1 - x)^1.5 (ASTM E399; the program keeps the linear coefficient 4.648 where
//   the standard prints 4.64), P in N, B and W in mm, K in MPa sqrt(mm) / sqrt(1000).
// The root of K = Kc, found here by bisection, is a = 32.39973 mm. The search walks from 10 mm
// in steps of (40 - 10) / 100, a tenth of that within 10 % of Kc, and back at a fiftieth of
// that past Kc: the first crack below Kc lies less than 30 / 50000 mm below the root.
TEST(CriticalCrack, CompactSpecimenReachesKcWithinTheFinalStep) {
  State state;
  state.problem.target = target::kCriticalCrack;
  state.geometry.category = geometry::category::kStandard;
  state.geometry.specimen = 1;
  state.geometry.committedThickness = 12.5;
  state.geometry.committedWidth = 50;
  state.geometry.sifFactor = 1000;  // the loading is in kN
  state.geometry.minCrackSize = 10;
  state.geometry.maxCrackSize = 40;
  state.loading.smax = 10;
  state.loading.smin = 1;
  state.constants.kc = 60;

  const auto handK = [](double a) {
    const double x = a / 50.0;
    const double f = (2 + x) *
                     (0.886 + 4.648 * x - 13.32 * x * x + 14.72 * x * x * x - 5.6 * x * x * x * x) /
                     std::pow(1 - x, 1.5);
    return 10.0 * 1000.0 / (12.5 * std::sqrt(50.0)) * f / std::sqrt(1000.0);
  };
  double lo = 10, hi = 40;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (handK(mid) < 60.0 ? lo : hi) = mid;
  }
  ASSERT_NEAR(lo, 32.39973, 1e-5);

  FindCriticalCrackSize(state);
  const double found = state.result.criticalCrackSize;
  EXPECT_LT(found, lo);
  EXPECT_LE(lo - found, 30.0 / 50000.0 * 1.0001);
  EXPECT_LT(handK(found), 60.0);
  EXPECT_EQ(state.run.criticalRelation, "=");
  EXPECT_EQ(state.run.criticalMark, " (BF)");
  // The search leaves the last crack tried and the initial aspect ratio.
  EXPECT_EQ(state.result.crackDepth, found);
  EXPECT_EQ(state.result.aspectRatio, state.crack.initialAspectRatio);
}

TEST(CriticalCrack, EndsOfTheWalk) {
  FunctionSifLibrary library;
  library.applied1 = [](double a) { return SqrtPiA(a); };

  // Kmax = 100 sqrt(pi a / 1000) is 2.5 at 0.2 mm and 7.9 at 2 mm.
  State above = PlateState(target::kCriticalCrack, 2.0, 8.0, 0.0f, 100.0f);
  above.constants.kc = 5;
  FindCriticalCrackSize(above, library);
  ExpectVerdict(above, 2.0, "<", " (AL)", "Kc reached at the smallest crack");

  State below = PlateState(target::kCriticalCrack, 0.002, 0.2, 0.0f, 100.0f);
  below.constants.kc = 5;
  FindCriticalCrackSize(below, library);
  ExpectVerdict(below, 0.2, ">", " (AL)", "Kc not reached up to the largest crack");

  State noToughness = PlateState(target::kCriticalCrack, 0.5, 8.0, 0.0f, 100.0f);
  noToughness.constants.kc = 0;
  FindCriticalCrackSize(noToughness, library);
  ExpectVerdict(noToughness, 0.5, "<", " (AL)", "no toughness");
}

// A SIF that jumps past Kc: the step reverses at (1/10) / 50 of the first step, whether or not
// the 10 % band was seen first, and the first crack below the jump is the result.
TEST(CriticalCrack, ReversesAtAFiveHundredthOfTheStepPastKc) {
  FunctionSifLibrary library;
  library.applied1 = [](double a) { return a < 3.333 ? 40.0 : 200.0; };
  State state = PlateState(target::kCriticalCrack, 0.0, 10.0, 0.0f, 1.0f);
  state.constants.kc = 80;
  FindCriticalCrackSize(state, library);
  const double found = state.result.criticalCrackSize;
  EXPECT_LT(found, 3.333);
  EXPECT_GT(found, 3.333 - 0.1 / 500 * 1.0001);
  EXPECT_EQ(state.run.criticalRelation, "=");
  EXPECT_EQ(state.run.criticalMark, " (BF)");
  // The walk: 0, 0.1, ..., 3.4 (past Kc), then down by 0.0002.
  ASSERT_GE(library.depths.size(), 37u);
  EXPECT_NEAR(library.depths[34], 3.4, 1e-9);
  EXPECT_NEAR(library.depths[35], 3.4 - 0.0002, 1e-9);
}

TEST(CriticalCrack, EmbeddedCrackStepsAHundredthOfTheWayTo100mm) {
  FunctionSifLibrary library;
  library.applied1 = [](double a) { return SqrtPiA(a); };
  State state = PlateState(target::kCriticalCrack, 1.0, 5.0, 0.0f, 100.0f);
  state.geometry.category = geometry::category::kEmbedded;
  state.geometry.thickness[5] = 100;
  state.crack.initialAspectRatio = 1;
  state.constants.kc = 1000;  // not reached below 5 mm
  FindCriticalCrackSize(state, library);
  ASSERT_GE(library.depths.size(), 2u);
  EXPECT_DOUBLE_EQ(library.depths[0], 1.0);
  EXPECT_DOUBLE_EQ(library.depths[1], 1.0 + 0.99);
  ExpectVerdict(state, 5.0, ">", " (AL)", "embedded");
}

// With a negative applied SIF the loading's extremes are exchanged (and stay so), so that the
// larger compressive stress gives the maximum SIF: Kmax = 100 |K| = 100 sqrt(pi a).
TEST(CriticalCrack, NegativeSifExchangesTheLoadingExtremes) {
  FunctionSifLibrary library;
  library.applied1 = [](double a) { return -SqrtPiA(a); };
  State state = PlateState(target::kCriticalCrack, 0.002, 10.0, -100.0f, -10.0f);
  state.constants.kc = 10;
  FindCriticalCrackSize(state, library);
  EXPECT_EQ(state.loading.smax, -100.0f);
  EXPECT_EQ(state.loading.smin, -10.0f);
  const double root = 1000.0 / kPi * (10.0 / 100.0) * (10.0 / 100.0);  // 3.183 mm
  EXPECT_LT(state.result.criticalCrackSize, root);
  EXPECT_GT(state.result.criticalCrackSize, root - 10.0 / 50000 * 1.0001);
  EXPECT_EQ(state.run.criticalRelation, "=");
}

// A surface crack (two front points) in bending: the crack-face stress opens the surface point
// and closes the deepest one. The loading closes the crack only where it closes every front
// point, so the extremes are exchanged only when the surface point's SIF is not positive
// either. Open surface: K_B = 20 sqrt(pi a / 1000) reaches 1.9 (as Kc and as Kth, mean stress
// neglected so beta = 1) at a* = 1000 / pi (1.9 / 20)^2 = 2.87275 mm; the critical search stops
// at the first crack below a* (within the refined reversal step, 7.5 / 5000 mm), the tolerable
// one within 1 % of Kth above it (a* <= a <= 1.0201 a*). Both points closed (K_A = -sqrt(pi a),
// K_B = -sqrt(pi a) / 2, loading -100..-10): the exchange gives Kmax = 100 sqrt(pi a / 1000) at
// the deepest point, Kc = 10 at 1000 / pi (10 / 100)^2 = 3.18310 mm.
TEST(CriticalCrack, TwoPointCrackExchangesTheExtremesOnlyWhereEveryPointIsClosed) {
  struct Case {
    const char* what;
    std::int16_t target;
    double kB;  // K_B / sqrt(pi a / 1000)
    float smin, smax, limit;
    double root;
    bool exchanged;
  };
  const double openRoot = 1000.0 / kPi * (1.9 / 20.0) * (1.9 / 20.0);
  const double closedRoot = 1000.0 / kPi * (10.0 / 100.0) * (10.0 / 100.0);
  ASSERT_NEAR(openRoot, 2.87275, 1e-5);
  const Case cases[] = {
      {"critical, surface open", target::kCriticalCrack, 1.0, 0.0f, 20.0f, 1.9f, openRoot, false},
      {"tolerable, surface open", target::kTolerableCrack, 1.0, 0.0f, 20.0f, 1.9f, openRoot, false},
      {"critical, both closed", target::kCriticalCrack, -0.5, -100.0f, -10.0f, 10.0f, closedRoot,
       true},
  };
  for (const Case& c : cases) {
    FunctionSifLibrary library;
    library.applied1 = [](double a) { return -SqrtPiA(a); };
    library.applied2 = [kB = c.kB](double a) { return kB * SqrtPiA(a); };
    State state = PlateState(c.target, 0.5, 8.0, c.smin, c.smax);
    state.geometry.crackCase = 1;  // surface crack: deepest point A, surface point B
    state.crack.initialAspectRatio = 0.5;
    state.problem.meanStress = option::kNeglect;
    state.constants.kc = c.limit;
    state.constants.effectiveKth = c.limit;
    FindCriticalCrackSize(state, library);
    const double found = state.result.criticalCrackSize;
    EXPECT_EQ(state.run.criticalRelation, "=") << c.what;
    if (c.target == target::kCriticalCrack) {
      EXPECT_LT(found, c.root) << c.what;
      EXPECT_GT(found, c.root - 7.5 / 5000 * 1.0001) << c.what;
    } else {
      EXPECT_GE(found, c.root * (1 - 1e-6)) << c.what;
      EXPECT_LE(found, 1.0201 * c.root) << c.what;
    }
    EXPECT_EQ(state.loading.smax, c.exchanged ? c.smin : c.smax) << c.what;
    EXPECT_EQ(state.loading.smin, c.exchanged ? c.smax : c.smin) << c.what;
  }
}

TEST(TolerableCrack, EndsOfTheWalk) {
  FunctionSifLibrary library;
  library.applied1 = [](double a) { return SqrtPiA(a); };

  State zero = PlateState(target::kTolerableCrack, 0.5, 8.0, 0.0f, 100.0f);
  zero.constants.effectiveKth = 0;
  FindCriticalCrackSize(zero, library);
  ExpectVerdict(zero, 0.5, "<", " (AL)", "effective Kth 0");

  // dK = 200 sqrt(pi a / 1000) is 7.9 at 0.5 mm.
  State above = PlateState(target::kTolerableCrack, 0.5, 8.0, 0.0f, 200.0f);
  above.constants.effectiveKth = 4;
  FindCriticalCrackSize(above, library);
  ExpectVerdict(above, 0.5, "<", " (AL)", "above Kth at the smallest crack");
}

// Below Kth up to the largest crack. The sum of a hundred steps need not land on the largest
// crack exactly (0.1 + 100 x 0.006 is 0.7000000000000005, 0.002 + 100 x 0.07998 falls short of
// 8); the walk still ends there, having tried the largest crack last.
TEST(TolerableCrack, BelowKthUpToTheLargestCrackEndsThere) {
  FunctionSifLibrary library;
  library.applied1 = [](double) { return 0.001; };
  for (const auto& [amin, amax] : {std::pair{0.1, 0.7}, std::pair{0.002, 8.0}}) {
    State state = PlateState(target::kTolerableCrack, amin, amax, 0.0f, 100.0f);
    state.constants.effectiveKth = 4;
    library.depths.clear();
    FindCriticalCrackSize(state, library);
    ExpectVerdict(state, amax, ">", " (AL)", "below Kth everywhere");
    ASSERT_FALSE(library.depths.empty());
    EXPECT_EQ(library.depths.back(), amax);
    EXPECT_LE(library.depths.size(), 102u) << amax;
  }
}

// The two-parameter law drives growth by dK^(1-p) Kmax^p. With R = 0.5 (dK = Kmax / 2),
// p = 0.3 and Kmax = 200 sqrt(pi a): dK_eff = 200 x 0.5^0.7 sqrt(pi a) = Kth at
// a* = 1000 / pi (Kth / (200 x 0.5^0.7))^2 = 0.75602 mm for Kth = 6. The search stops within
// 1 % above Kth, so a* <= a <= 1.0201 a*. (With the exponents the other way round it would stop
// near 0.434 mm.)
TEST(TolerableCrack, TwoParameterLawTakesTheGrowthLawsDrivingForce) {
  FunctionSifLibrary library;
  library.applied1 = [](double a) { return SqrtPiA(a); };
  State state = PlateState(target::kTolerableCrack, 0.002, 10.0, 100.0f, 200.0f);
  state.problem.growthLaw = growth_law::kTwoParameter;
  state.material.gamma = 0.3f;
  state.constants.effectiveKth = 6;
  FindCriticalCrackSize(state, library);
  const double expected = 1000.0 / kPi * std::pow(6.0 / (200.0 * std::pow(0.5, 0.7)), 2.0);
  ASSERT_NEAR(expected, 0.75602, 1e-5);
  EXPECT_GE(state.result.criticalCrackSize, expected * (1 - 1e-6));
  EXPECT_LE(state.result.criticalCrackSize, 1.0201 * expected);
  EXPECT_EQ(state.run.criticalRelation, "=");
  EXPECT_EQ(state.run.criticalMark, "");
}

// Every search as it ended when the search was one routine: critical and tolerable cracks of
// several components with the program's own SIF solutions, under tension, compression and
// reversed loading, each growth law, with and without the KQ factor and the mean stress, kept
// as the fingerprint of the crack found, its relation and mark and what the walk left in the
// records (see platform/draw/tests/op_log_target.h).
const std::vector<platform::draw::testing::RecordedDrawing> kRecordedSearches = {
#include "kavro/engine/tests/data/critical_crack_recorded.inc"
};

TEST(CriticalCrack, EverySearchEndsAsRecorded) {
  const struct {
    const char* name;
    std::int16_t category, crackCase, twoPoint;
    double amin, amax;
  } components[] = {{"plate-semi", geometry::category::kPlate, 1, 1, 0.5, 20},
                    {"plate-edge", geometry::category::kPlate, 2, 0, 1, 40},
                    {"plate-centre", geometry::category::kPlate, 3, 0, 1, 60},
                    {"cylinder", geometry::category::kCylinder, 1, 1, 0.5, 15},
                    {"embedded", geometry::category::kEmbedded, 1, 1, 0.2, 10}};
  const struct {
    float smin, smax;
  } loadings[] = {{0, 200}, {-150, 150}, {-300, -20}, {80, 260}};
  draw::testing::DrawingBook book;
  for (const auto& c : components) {
    for (const auto& l : loadings) {
      for (const std::int16_t searchTarget : {target::kCriticalCrack, target::kTolerableCrack}) {
        for (const std::int16_t law : {growth_law::kParis, growth_law::kForman, growth_law::kWalker,
                                       growth_law::kTwoParameter}) {
          for (const int variant : {0, 1}) {
            State state;
            state.problem.target = searchTarget;
            state.problem.growthLaw = law;
            state.problem.kqOption = static_cast<std::int16_t>(variant);
            state.problem.meanStress = variant == 1 ? option::kNeglect : option::kAccount;
            state.geometry.category = c.category;
            state.geometry.crackCase = c.crackCase;
            state.geometry.twoPointCrack = c.twoPoint;
            state.geometry.minCrackSize = c.amin;
            state.geometry.maxCrackSize = c.amax;
            state.crack.initialAspectRatio = 0.6;
            state.loading.smin = l.smin;
            state.loading.smax = l.smax;
            state.material.kqLength = 0.5f;
            state.material.gamma = 0.4f;
            state.constants.kc = variant == 1 ? 45.0f : 110.0f;
            state.constants.effectiveKth = variant == 1 ? 3.0f : 9.5f;
            FindCriticalCrackSize(state);
            char text[400];
            std::snprintf(text, sizeof text, "%.17g %s%s %.17g %.17g %.9g %.9g %.17g %.17g\n",
                          state.result.criticalCrackSize, state.run.criticalRelation.c_str(),
                          state.run.criticalMark.c_str(), static_cast<double>(state.loading.smax),
                          static_cast<double>(state.loading.smin),
                          static_cast<double>(state.run.integrator.cycleMax),
                          static_cast<double>(state.run.integrator.cycleMin),
                          state.result.crackDepth, state.result.aspectRatio);
            book.Add(std::string(c.name) + " " + std::to_string(l.smin) + " " +
                         std::to_string(searchTarget) + std::to_string(law) +
                         std::to_string(variant),
                     text);
          }
        }
      }
    }
  }
  book.ExpectAsRecorded(kRecordedSearches);
}

}  // namespace
}  // namespace kavro::engine
