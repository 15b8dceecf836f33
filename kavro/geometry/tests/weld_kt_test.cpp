/*
 * Checks that UpdateWeldToeFactors derives weldKt, mkP and mkQ from the dimensions of the shown
 * joint, and that SetCommittedWeldToeParameters sets only mkP and mkQ, from the committed joint.
 * The two read different fields, the shown ones and the committed ones, so one geometry can
 * describe both joints at once. Joints 3, 4 and 5 have their own parameters; the others leave the
 * pair as the last joint set it.
 */
#include "kavro/geometry/weld_kt.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime_error.h"

// Expected Kt values were worked out by hand (natural logarithms, divisor 2.3, single-precision
// dimensions, result rounded to single). With ln 10 as the divisor the cover-plate value would
// be 6.58312, so the tolerances below tell the two apart.

namespace kavro::geometry {
namespace {

ComponentGeometry WeldedJoint(std::int16_t joint) {
  ComponentGeometry g;
  g.shownCategory = category::kWeldedJoint;
  g.shownJoint = joint;
  // Without this mark weldKt would be left as it is and the derivation would not run.
  g.weldKtMark[static_cast<std::size_t>(joint)] = kCalculatedKtMark;
  return g;
}

TEST(WeldKt, DerivedFromTheDimensionsOfEachJoint) {
  struct Row {
    const char* name;
    std::int16_t joint;
    double t;
    double w;
    float coverThickness, coverWeldLeg, weldLeg;
    float gussetThickness, gussetHeight, gussetLength, gussetRadius;
    float kt;
    float p;
    float q;
  };
  const Row rows[] = {
      {"cover plate t10 tc10 s6", 3, 10, 100, 10, 6, 6, 10, 50, 100, 1, 6.5840054f, 0.1473f,
       0.4348f},
      {"cover plate t10 tc5 s3", 3, 10, 100, 5, 3, 6, 10, 50, 100, 1, 7.0535369f, 0.1473f,
       0.4348f},
      {"stiffener t10 s6", 4, 10, 100, 10, 6, 6, 10, 50, 100, 1, 3.6029789f, 0.3602f, 0.2487f},
      {"stiffener t20 s2", 4, 20, 100, 10, 6, 2, 10, 50, 100, 1, 2.3401780f, 0.3602f, 0.2487f},
      {"gusset t10 W100 tg10 h50 l100 r1", 5, 10, 100, 10, 6, 6, 10, 50, 100, 1, 2.4592829f,
       1.158f, 0.6051f},
      {"gusset t12 W80 tg8 h40 l30 r2.5", 5, 12, 80, 10, 6, 6, 8, 40, 30, 2.5f, 1.7553995f, 1.158f,
       0.6051f},
  };
  for (const Row& r : rows) {
    ComponentGeometry g = WeldedJoint(r.joint);
    // The joints take their thickness and width from entry 2 of these arrays, the number of the
    // welded category.
    g.thickness[2] = r.t;
    g.width[2] = r.w;
    g.coverThickness = r.coverThickness;
    g.coverWeldLeg = r.coverWeldLeg;
    g.weldLeg = r.weldLeg;
    g.gussetThickness = r.gussetThickness;
    g.gussetHeight = r.gussetHeight;
    g.gussetLength = r.gussetLength;
    g.gussetRadius = r.gussetRadius;
    UpdateWeldToeFactors(g);
    // The relative tolerance allows about 1.3e-5 on 6.5840, far less than the 0.0009 by which the
    // ln 10 divisor would shift it.
    EXPECT_NEAR(g.weldKt[static_cast<std::size_t>(r.joint)], r.kt, 2e-6f * r.kt) << r.name;
    EXPECT_EQ(g.mkP, r.p) << r.name;
    EXPECT_EQ(g.mkQ, r.q) << r.name;
  }
}

TEST(WeldKt, OnlyTheCalculatedMarkDerivesKtButPAndQAreAlwaysSet) {
  // The near misses, without the leading space or with one behind, show that the mark is matched
  // as a whole and not trimmed.
  for (const char* mark : {" (A)", "C", "(C)", " (C) "}) {
    ComponentGeometry g = WeldedJoint(4);
    g.weldKt[4] = 2.75f;
    g.weldKtMark[4] = mark;
    UpdateWeldToeFactors(g);
    EXPECT_EQ(g.weldKt[4], 2.75f) << "mark '" << mark << "'";
    EXPECT_EQ(g.mkP, 0.3602f);
    EXPECT_EQ(g.mkQ, 0.2487f);
  }
}

TEST(WeldKt, ButtWeldAndCruciformLeaveTheLastJointsParameters) {
  ComponentGeometry g = WeldedJoint(5);
  // Leaves the gusset's pair in place, which the joints below must not overwrite.
  UpdateWeldToeFactors(g);
  for (std::int16_t joint : {std::int16_t{1}, std::int16_t{2}, std::int16_t{6}}) {
    g.shownJoint = joint;
    g.weldKtMark[static_cast<std::size_t>(joint)] = kCalculatedKtMark;
    UpdateWeldToeFactors(g);
    EXPECT_EQ(g.mkP, 1.158f) << "joint " << joint;
    EXPECT_EQ(g.mkQ, 0.6051f) << "joint " << joint;
    EXPECT_EQ(g.weldKt[static_cast<std::size_t>(joint)], 1.0f) << "joint " << joint;
  }
}

TEST(WeldKt, BadDimensionsKeepKtAndRaiseTheError) {
  struct Row {
    const char* name;
    std::int16_t joint;
    double t;
    double w;
    float dimension;  // the weld size (cover plate, stiffener) or the radius (gusset)
    // Rows with a zero thickness or width raise 11, those with a zero or negative weld size or
    // radius raise 5.
    int error;
    bool pqSet;  // the gusset sets p and q before its Kt
  };
  const Row rows[] = {
      {"cover plate t = 0", 3, 0, 100, 6, 11, false},
      {"cover plate s = 0", 3, 10, 100, 0, 5, false},
      {"stiffener s < 0", 4, 10, 100, -1, 5, false},
      {"gusset r = 0", 5, 10, 100, 0, 5, true},
      {"gusset W = 0", 5, 10, 0, 1, 11, true},
  };
  for (const Row& r : rows) {
    ComponentGeometry g = WeldedJoint(r.joint);
    g.thickness[2] = r.t;
    g.width[2] = r.w;
    // The same value goes into each joint's size field; only the one that the shown joint uses
    // matters.
    g.coverWeldLeg = r.dimension;
    g.weldLeg = r.dimension;
    g.gussetRadius = r.dimension;
    g.weldKt[static_cast<std::size_t>(r.joint)] = 3.25f;
    try {
      UpdateWeldToeFactors(g);
      ADD_FAILURE() << r.name << ": no error";
    } catch (const platform::runtime::RuntimeError& e) {
      EXPECT_EQ(e.number(), r.error) << r.name;
    }
    // Kt is written only after its calculation has succeeded, so a failure leaves the earlier
    // 3.25.
    EXPECT_EQ(g.weldKt[static_cast<std::size_t>(r.joint)], 3.25f) << r.name;
    // A fresh geometry has mkP at 0, so a value other than 0 means that the pair was set before
    // the error.
    EXPECT_EQ(g.mkP != 0, r.pqSet) << r.name;
  }
}

TEST(WeldKt, RunStartTakesPAndQOfTheCommittedJoint) {
  // The picker last sketched a gusset; the committed joint is a cover plate.
  ComponentGeometry g = WeldedJoint(5);
  UpdateWeldToeFactors(g);
  g.category = category::kWeldedJoint;
  g.joint = 3;
  g.weldKt[3] = 4.5f;
  EXPECT_TRUE(SetCommittedWeldToeParameters(g));
  EXPECT_EQ(g.mkP, 0.1473f);
  EXPECT_EQ(g.mkQ, 0.4348f);
  EXPECT_EQ(g.weldKt[3], 4.5f);  // Kt is the committed joint's own, not recomputed

  // A butt weld or another category keeps what is there.
  g.joint = 2;
  EXPECT_FALSE(SetCommittedWeldToeParameters(g));
  EXPECT_EQ(g.mkP, 0.1473f);
  g.joint = 4;
  g.category = category::kPlate;
  EXPECT_FALSE(SetCommittedWeldToeParameters(g));
  EXPECT_EQ(g.mkP, 0.1473f);
}

}  // namespace
}  // namespace kavro::geometry
