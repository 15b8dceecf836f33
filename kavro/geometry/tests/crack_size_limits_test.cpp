/*
 * SetCrackSizeLimits is run on hand-filled geometry to check two results: the permitted range of
 * crack size and aspect ratio, and the correction of a nominal crack lying outside it. The range
 * goes into the geometry record, while the corrections go into the Monte Carlo state and the crack
 * inputs. Two table-driven tests cover these in turn with new records for each row. The last test
 * calls the function twice on the same records, because some crack cases leave the aspect-ratio
 * range from the previous call in place.
 */
#include "kavro/geometry/crack_size_limits.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kavro::geometry {
namespace {

// A range that no rule sets, to see which rows keep the aspect-ratio range as it was.
constexpr double kKeptMin = -7.0;
constexpr double kKeptMax = 7.0;

// One row holds the committed codes and dimensions that go in and the four limits that must come
// out.
struct LimitCase {
  const char* what;
  std::int16_t category, crackCase, corner, joint;
  double t, w;
  float weldSize;
  double amax, amin, arMin, arMax;  // expected, worked out by hand from the rules
};

TEST(SetCrackSizeLimits, EveryCategoryAndCaseGetsItsLimits) {
  // The rows follow a pattern: the upper limit is mostly 0.8 of the governing dimension, t for a
  // crack with a depth and W for one running across the plate. The lower limit in the plate rows
  // is a millionth of that dimension but not under 0.0001, so t = 200 gives 0.0002 and t = 10
  // stays at 0.0001. A cruciform joint uses t / 2 + s instead: t = 20 and s = 8 give 18, hence
  // 14.4, and t = 1000 with s = 100 gives 600, hence 480 and 0.0006.
  const LimitCase cases[] = {
      {"plate semi-elliptical t 10", 1, 1, 1, 2, 10, 100, 6, 8, 0.0001, 0, 2},
      {"plate semi-elliptical t 200", 1, 1, 1, 2, 200, 1000, 6, 160, 0.0002, 0, 2},
      {"plate corner out-of-plane", 1, 5, 1, 2, 10, 100, 6, 8, 0.0001, 0.2, 1},
      {"plate corner in-plane", 1, 5, 2, 2, 10, 100, 6, 8, 0.0001, 0.2, 2},
      {"plate edge", 1, 2, 1, 2, 10, 100, 6, 80, 0.0001, kKeptMin, kKeptMax},
      {"plate central W 400", 1, 3, 1, 2, 10, 400, 6, 320, 0.0004, kKeptMin, kKeptMax},
      {"plate double edge", 1, 4, 1, 2, 10, 100, 6, 80, 0.0001, kKeptMin, kKeptMax},
      {"category 0 counts as plate", 0, 1, 1, 2, 10, 100, 6, 8, 0.0001, 0, 2},
      {"category 7 counts as plate", 7, 2, 1, 2, 10, 100, 6, 80, 0.0001, kKeptMin, kKeptMax},
      {"cruciform t 20 s 8", 2, 1, 1, 6, 20, 100, 8, 14.4, 0.0001, 0, 1},
      {"cruciform t 1000 s 100", 2, 1, 1, 6, 1000, 100, 100, 480, 0.0006, 0, 1},
      {"butt weld t 20", 2, 1, 1, 2, 20, 100, 8, 16, 0.0001, 0, 1},
      {"gusset t 20", 2, 2, 1, 5, 20, 100, 8, 16, 0.0001, 0, 1},
      {"cylinder t 10", 3, 1, 1, 2, 10, 100, 6, 8, 0.0001, 0, 1},
      {"compact tension W 50", 4, 1, 1, 2, 10, 50, 6, 40, 10, kKeptMin, kKeptMax},
      {"embedded", 5, 6, 1, 2, 10, 100, 6, 100000, 0.01, 0.1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ComponentGeometry g;
    g.category = c.category;
    g.crackCase = c.crackCase;
    g.corner = c.corner;
    g.joint = c.joint;
    // The limits come from the committed dimensions, so the per-category thickness and width
    // arrays can keep their start values.
    g.committedThickness = c.t;
    g.committedWidth = c.w;
    g.weldLeg = c.weldSize;
    // The markers must be set before the call. A row expecting -7 and 7 then proves that the range
    // was left alone, which a start value of 0 to 2 could not show.
    g.minAspectRatio = kKeptMin;
    g.maxAspectRatio = kKeptMax;
    simulation::McsState mcs;
    engine::CrackSizeInputs crack;
    SetCrackSizeLimits(g, mcs, crack);
    EXPECT_DOUBLE_EQ(g.maxCrackSize, c.amax);
    EXPECT_DOUBLE_EQ(g.minCrackSize, c.amin);
    EXPECT_EQ(g.minAspectRatio, c.arMin);
    EXPECT_EQ(g.maxAspectRatio, c.arMax);
  }
}

// The fields are the crack before and after the call. The flag tells whether the final crack was
// replaced, which is also when its saved copy is written.
struct ClampCase {
  const char* what;
  std::int16_t category, crackCase;
  double w;
  double a0, af, ar;  // before
  double a0After, afAfter, arAfter;
  bool savedCopyReset;  // the saved final crack follows af
};

TEST(SetCrackSizeLimits, BringsTheNominalCrackIntoTheLimits) {
  // Plate t = 10 (amin 0.0001, amax 8 for a semi-elliptical crack), W as given.
  const ClampCase cases[] = {
      {"initial crack below a CT minimum", 4, 1, 50, 5, 30, 1, 10, 30, 1, false},
      {"initial crack on the minimum stays", 4, 1, 50, 10, 30, 1, 10, 30, 1, false},
      {"initial crack above af is left here", 1, 1, 100, 9, 8, 1, 9, 8, 1, false},
      {"final crack below amin becomes amax", 1, 1, 100, 0.5, 0.00005, 1, 0.5, 8, 1, true},
      {"final crack above amax becomes amax", 1, 1, 100, 0.5, 9, 1, 0.5, 8, 1, true},
      {"final crack on amax stays", 1, 1, 100, 0.5, 8, 1, 0.5, 8, 1, false},
      {"final crack on amin stays", 1, 1, 100, 0.00005, 0.0001, 1, 0.0001, 0.0001, 1, false},
      {"a/c 1.5 in a cylinder becomes 1.0", 3, 1, 100, 0.5, 8, 1.5, 0.5, 8, 1.0, false},
      {"a/c 1.5 in a semi-elliptical plate crack stays", 1, 1, 100, 0.5, 8, 1.5, 0.5, 8, 1.5,
       false},
      {"a/c below the embedded minimum", 5, 6, 100, 0.5, 8, 0.05, 0.5, 8, 0.1, false},
      {"a/c above the out-of-plane corner maximum", 1, 5, 100, 0.5, 8, 2, 0.5, 8, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ComponentGeometry g;
    g.category = c.category;
    g.crackCase = c.crackCase;
    // Corner code 1 is the out-of-plane crack with an aspect ratio of at most 1, which the last
    // row relies on when 2 is cut to 1. The in-plane code would allow 2.
    g.corner = 1;
    g.committedThickness = 10;
    g.committedWidth = c.w;
    simulation::McsState mcs;
    mcs.nominalInitialCrack = c.a0;
    mcs.nominalInitialAspectRatio = c.ar;
    mcs.nominalFinalCrack = -1;  // a marker: only a reset af writes the saved copy
    engine::CrackSizeInputs crack;
    crack.finalCrack = c.af;
    SetCrackSizeLimits(g, mcs, crack);
    EXPECT_DOUBLE_EQ(mcs.nominalInitialCrack, c.a0After);
    EXPECT_DOUBLE_EQ(crack.finalCrack, c.afAfter);
    EXPECT_DOUBLE_EQ(mcs.nominalInitialAspectRatio, c.arAfter);
    // Without a reset the marker -1 must survive, even where the initial crack or the aspect ratio
    // was corrected.
    EXPECT_EQ(mcs.nominalFinalCrack, c.savedCopyReset ? c.afAfter : -1.0);
  }
}

// The first call sets the range 0 to 2 of a semi-elliptical plate crack. The second, for an edge
// crack, replaces the size limits but leaves that range, so the result depends on the order in
// which cracks were chosen.
TEST(SetCrackSizeLimits, AnEdgeCrackKeepsTheAspectRangeOfTheCrackBefore) {
  ComponentGeometry g;
  simulation::McsState mcs;
  engine::CrackSizeInputs crack;
  g.category = 1;
  g.crackCase = 1;
  SetCrackSizeLimits(g, mcs, crack);
  g.crackCase = 2;
  SetCrackSizeLimits(g, mcs, crack);
  EXPECT_EQ(g.minAspectRatio, 0.0);
  EXPECT_EQ(g.maxAspectRatio, 2.0);
  EXPECT_EQ(g.maxCrackSize, 80.0);  // 0.8 W of the start-up plate
}

}  // namespace
}  // namespace kavro::geometry
