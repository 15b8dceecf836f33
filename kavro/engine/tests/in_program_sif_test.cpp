// The SIF of welded joints and compact specimens that CalcK works out itself. Expected values
// are worked by hand from the formulas (working in the comments), with pi = 3.141592654.

#include "kavro/engine/in_program_sif.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kavro/engine/calc_k.h"
#include "kavro/records/engine_records.h"
#include "kavro/engine/tests/recording_sif_library.h"
#include "kavro/state.h"

namespace kavro::engine {
namespace {

struct Outputs {
  double kaRes = -1, kaApp = -1, kbRes = -1, kbApp = -1, fa = -1, fb = -1;
};

Outputs RunCalcK(State& state, double a) {
  testing::RecordingSifLibrary library;
  Outputs o;
  CalcK(state, library, a, o.kaRes, o.kaApp, o.kbRes, o.kbApp, o.fa, o.fb);
  EXPECT_TRUE(library.calls.empty());
  return o;
}

State WeldedJoint(std::int16_t joint) {
  State s;
  s.geometry.category = geometry::category::kWeldedJoint;
  s.geometry.joint = joint;
  s.geometry.crackCase = 1;
  s.geometry.committedThickness = 10;
  s.problem.target = target::kCrackGrowth;
  return s;
}

bool Finite(const Outputs& o) {
  for (double v : {o.kaRes, o.kaApp, o.kbRes, o.kbApp, o.fa, o.fb}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// Cruciform with H = t = 10: h = 1, w = 15;
//   A1 = 0.528 + 3.287 - 4.361 + 3.695 - 1.874 + 0.415 = 1.690,
//   A2 = 0.281 + 2.7717 - 10.171 + 13.122 - 7.754 + 1.782 = 0.0317.
// At a = 3: lambda = 0.2, cos(0.1 pi) = 0.9510565, Y = (1.690 + 0.00634) / 3 / sqrt(0.9510565)
//   = 0.5654467 / 0.9752212 = 0.579814; K = Y sqrt(pi 3 / 1000) = 0.579814 x 0.0970813
//   = 0.0562891.
TEST(WeldedJointSif, CruciformWithFullWeldMatchesHandValueAndSetsAspectRatioOne) {
  State state = WeldedJoint(6);
  state.geometry.weldLeg = 10;
  state.result.aspectRatio = 0.3;
  const Outputs o = RunCalcK(state, 3.0);
  EXPECT_NEAR(o.fa, 0.579814, 2e-6);
  EXPECT_NEAR(o.kaApp, 0.0562891, 2e-7);
  EXPECT_EQ(state.result.aspectRatio, 1.0);
  for (double v : {o.kaRes, o.kbRes, o.kbApp, o.fb}) EXPECT_EQ(v, 0.0);
}

// Butt weld at a = t/5 = 2: Mk = (5a/t)^-p = 1 for any toe angle, and 2c = 2a gives r = 0.5:
//   shape = 1 / sqrt(1 + 4.5945 x 0.5^1.65) = 1 / sqrt(1 + 4.5945 x 0.318640) = 0.637060,
//   surface = 1 - 0.08 = 0.92,
//   B = 2.4407 e^(-0.5/0.0506) + 0.18705 = 0.187175,
//   g = 0.784327 [1 - e^-22.84 - 0.732701 (1 + (45.67952 e^-6.92034 - ...) / -31.83884)]
//     = 0.210465,
//   fw = 0.187175 x 0.04 + 0.210465 x 0.2 + (0.9893 - 0.0025) = 1.036380,
//   Y = 0.637060 x 0.92 x 1.036380 = 0.607417.
// p = ln(1 + 0.0588 Q) / 2.3: Q = 30 gives 0.442034, Q = 80 gives 0.757029.
TEST(WeldedJointSif, ButtWeldAtOneFifthOfTheThicknessHasNoMagnification) {
  for (const float angle : {30.0f, 80.0f}) {
    SCOPED_TRACE(angle);
    State state = WeldedJoint(2);
    state.geometry.weldAngle = angle;
    const Outputs o = RunCalcK(state, 2.0);
    EXPECT_NEAR(state.geometry.mkP, angle == 30.0f ? 0.442034 : 0.757029, 1e-6);
    EXPECT_NEAR(o.fa, 0.607417, 2e-6);
    EXPECT_NEAR(o.kaApp, 0.607417 * std::sqrt(3.141592654 * 2.0 / 1000.0), 2e-7);
    EXPECT_NEAR(state.result.aspectRatio, 1.0, 1e-7);  // a/c = 2r
  }
}

// Cover plate at a = 0.5: 2c = max(6.34 x 0.5 - 0.27, 1.0) = 2.9, r = 0.5 / 2.9 = 0.172414.
// With Kt = 2, p = 0.1473, q = 0.4348, t = 10:
//   Mk = 2 / (1 + 0.05^0.1473 / 0.4348) = 2 / (1 + 0.643251 / 0.4348) = 0.806665,
//   shape = 0.893468, surface = 1 - 0.16 r = 0.972414, B = 0.267905, g = 0.285084,
//   fw = 0.267905 x 0.0025 + 0.285084 x 0.05 + 0.9893 - 0.000862 = 1.003362,
//   Y = 0.893468 x 0.972414 x 1.003362 x 0.806665 = 0.703203.
TEST(WeldedJointSif, CoverPlateTakesTheLongerSurfaceLength) {
  State state = WeldedJoint(3);
  state.geometry.mkP = 0.1473f;
  state.geometry.mkQ = 0.4348f;
  state.mcs.weldKtInUse = 2.0f;
  const Outputs o = RunCalcK(state, 0.5);
  EXPECT_NEAR(o.fa, 0.703203, 3e-6);
  EXPECT_NEAR(state.result.aspectRatio, 2 * 0.172414, 1e-6);

  WeldToeInputs in;
  in.joint = 3;
  in.a = 0.5;
  in.t = 10;
  in.p = 0.1473f;
  in.q = 0.4348f;
  in.kt = 2.0f;
  const WeldToeFactors f = ComputeWeldToeFactors(in);
  EXPECT_NEAR(f.twoC, 2.9, 1e-6);
  EXPECT_NEAR(f.mk, 0.806665, 1e-6);
  // A small crack: 6.34 x 0.01 - 0.27 < 0.02, so 2c = 2a and r = 0.5.
  in.a = 0.01;
  EXPECT_NEAR(ComputeWeldToeFactors(in).twoC, 0.02, 1e-8);
  EXPECT_EQ(ComputeWeldToeFactors(in).r, 0.5f);
}

// An edge crack (plate case 2) sets 2c = 1 000 000 for every joint: r = a / 1e6 (1e-8 at
// a = 0.01), so the shape and surface terms are 1 and B = 2.4407 + 0.18705 = 2.62775.
TEST(WeldedJointSif, EdgeCrackTakesTheLimitsOfAStraightFront) {
  for (const std::int16_t joint : {2, 3, 4, 5}) {
    SCOPED_TRACE(joint);
    WeldToeInputs in;
    in.joint = joint;
    in.crackCase = 2;
    in.a = 0.01;
    in.t = 10;
    in.p = 0.3602f;
    in.q = 0.2487f;
    in.kt = 3.6f;
    const WeldToeFactors f = ComputeWeldToeFactors(in);
    EXPECT_EQ(f.twoC, 1000000.0f);
    EXPECT_NEAR(f.r, 1e-8, 1e-14);
    EXPECT_NEAR(f.shape, 1.0, 1e-6);
    EXPECT_NEAR(f.surface, 1.0, 1e-6);
    EXPECT_NEAR(f.b, 2.62775, 1e-5);
  }
}

// Outside a crack-growth run r comes from the initial aspect ratio: a/c0 = 1 gives r = 0.5
// whatever a, and a/c = 1 afterwards.
TEST(WeldedJointSif, OtherTargetsUseTheInitialAspectRatio) {
  for (const std::int16_t target : {2, 3, 4}) {
    for (const double a : {0.5, 3.0}) {
      SCOPED_TRACE(std::to_string(target) + " " + std::to_string(a));
      State state = WeldedJoint(5);
      state.problem.target = target;
      state.crack.initialAspectRatio = 1.0;
      state.geometry.mkP = 1.158f;
      state.geometry.mkQ = 0.6051f;
      state.mcs.weldKtInUse = 2.46f;
      state.result.aspectRatio = 0.2;
      RunCalcK(state, a);
      EXPECT_EQ(state.result.aspectRatio, 1.0);
    }
  }
}

// Compact specimen at alpha = 0.5 (t = 25, W = 50):
//   f = 2.5 (0.886 + 2.324 - 3.33 + 1.84 - 0.35) / 0.5 / sqrt(0.5) = 2.5 x 1.370 / 0.5 / 0.707107
//     = 9.687363,
//   K = f / (25 sqrt 50) / 10 / sqrt 10 = 9.687363 / 176.7767 / 31.62278 = 0.00173293.
// Round compact at 0.5: 0.76 + 0.5 (4.8 + 0.5 (-11.58 + 0.5 (11.43 - 2.04))) = 1.43875,
//   f = 2.5 x 1.43875 / 0.5 / 0.707107 = 10.173499.
TEST(CompactSpecimenSif, MatchesTheHandValuesAtHalfWidth) {
  struct Case {
    std::int16_t kind;
    double f;
  };
  for (const Case c : {Case{1, 9.687363}, Case{2, 10.173499}, Case{7, 10.173499}}) {
    SCOPED_TRACE(c.kind);
    State state;
    state.geometry.category = geometry::category::kStandard;
    state.geometry.specimen = c.kind;
    state.geometry.committedThickness = 25;
    state.geometry.committedWidth = 50;
    const Outputs o = RunCalcK(state, 25.0);
    EXPECT_NEAR(o.fa, c.f, 1e-5);
    EXPECT_NEAR(o.kaApp, c.f / (25 * std::sqrt(50.0)) / 10 / std::sqrt(10.0), 1e-9);
    for (double v : {o.kaRes, o.kbRes, o.kbApp, o.fb}) EXPECT_EQ(v, 0.0);
  }
  EXPECT_NEAR(9.687363 / (25 * std::sqrt(50.0)) / 10 / std::sqrt(10.0), 0.00173293, 1e-8);
}

// Where a formula has no value the result is finite: a ratio of 1 or more takes the value at
// kLargestLigamentRatio, far above any toughness, and grows no further.
TEST(InProgramSifLimits, LigamentRatioOfOneOrMoreGivesTheFiniteValueAtTheEdge) {
  const float atEdge = CompactSpecimenFactor(1, kLargestLigamentRatio * 50.0, 50);
  EXPECT_TRUE(std::isfinite(atEdge));
  // (2 + 1) x 1.334 / (1e-6)^1.5 is about 4e9.
  EXPECT_GT(atEdge, 1e9f);
  EXPECT_EQ(CompactSpecimenFactor(1, 50, 50), atEdge);
  EXPECT_EQ(CompactSpecimenFactor(1, 80, 50), atEdge);
  EXPECT_GT(atEdge, CompactSpecimenFactor(1, 49.5, 50));
  EXPECT_TRUE(std::isfinite(CompactSpecimenFactor(2, 60, 50)));

  // Cruciform: lambda = a / (H + t/2) = 1 at a = 15 for H = t = 10; cos(pi/2) = 0.
  const float cruciformEdge = CruciformFactor(15, 10, 10);
  EXPECT_TRUE(std::isfinite(cruciformEdge));
  EXPECT_GT(cruciformEdge, 100.0f);
  EXPECT_EQ(CruciformFactor(20, 10, 10), cruciformEdge);  // cos < 0 past lambda = 1
  EXPECT_GT(cruciformEdge, CruciformFactor(14.9, 10, 10));
}

// Negative bases and zero divisors of the toe formulas give finite values.
TEST(InProgramSifLimits, ToeFormulasStayFiniteAtTheirSingularPoints) {
  // Butt weld at a = 0: 2c = 0 (r is taken as its limit 0.5) and 0^-p (the base is held).
  {
    State state = WeldedJoint(2);
    const Outputs o = RunCalcK(state, 0.0);
    EXPECT_TRUE(Finite(o));
    EXPECT_EQ(o.kaApp, 0.0);
    EXPECT_GT(o.fa, 1.0);
    EXPECT_NEAR(state.result.aspectRatio, 1.0, 1e-7);
  }
  // Cover plate at a = 0 (2c = max(-0.27, 0) = 0) and a negative depth (taken as 0).
  for (const double a : {0.0, -1.0}) {
    State state = WeldedJoint(3);
    state.geometry.mkP = 0.1473f;
    state.geometry.mkQ = 0.4348f;
    state.mcs.weldKtInUse = 2.0f;
    const Outputs o = RunCalcK(state, a);
    EXPECT_TRUE(Finite(o));
    EXPECT_EQ(o.kaApp, 0.0);
  }
  // q = 0 (the parameters were never set): the decay term is left out, Mk = Kt.
  {
    WeldToeInputs in;
    in.joint = 4;
    in.a = 2;
    in.t = 10;
    in.p = 0;
    in.q = 0;
    in.kt = 2.5f;
    EXPECT_EQ(ComputeWeldToeFactors(in).mk, 2.5f);
    in.a = 0;
    EXPECT_EQ(ComputeWeldToeFactors(in).mk, 2.5f);
  }
  // A negative initial aspect ratio outside a crack-growth run: r = 0, no NaN from r^1.65.
  {
    State state = WeldedJoint(4);
    state.problem.target = target::kCriticalCrack;
    state.crack.initialAspectRatio = -0.4;
    state.geometry.mkP = 0.3602f;
    state.geometry.mkQ = 0.2487f;
    state.mcs.weldKtInUse = 3.6f;
    const Outputs o = RunCalcK(state, 2.0);
    EXPECT_TRUE(Finite(o));
    EXPECT_EQ(state.result.aspectRatio, 0.0);
  }
  // Compact specimen with a negative depth: alpha = 0, f = 2 x 0.886 = 1.772.
  EXPECT_NEAR(CompactSpecimenFactor(1, -3, 50), 1.772, 1e-6);
}

// A geometry without thickness (or a compact specimen without width) gives no SIF and changes
// nothing; joint codes below 2 are no joint.
TEST(InProgramSifLimits, MissingDimensionsOrJointComputeNothing) {
  {
    State state = WeldedJoint(6);
    state.geometry.committedThickness = 0;
    state.result.aspectRatio = 0.3;
    const Outputs o = RunCalcK(state, 2.0);
    EXPECT_EQ(o.kaApp, 0.0);
    EXPECT_EQ(o.fa, 0.0);
    EXPECT_EQ(state.result.aspectRatio, 0.3);
  }
  for (const std::int16_t joint : {0, 1}) {
    State state = WeldedJoint(joint);
    state.result.aspectRatio = 0.3;
    const Outputs o = RunCalcK(state, 2.0);
    EXPECT_EQ(o.kaApp, 0.0);
    EXPECT_EQ(state.result.aspectRatio, 0.3);
  }
  for (const double w : {0.0, 50.0}) {
    State state;
    state.geometry.category = geometry::category::kStandard;
    state.geometry.committedThickness = w == 0.0 ? 25 : 0;
    state.geometry.committedWidth = w;
    const Outputs o = RunCalcK(state, 20.0);
    EXPECT_EQ(o.kaApp, 0.0);
    EXPECT_EQ(o.fa, 0.0);
  }
}

}  // namespace
}  // namespace kavro::engine
