#include "kavro/geometry/geometry_commit.h"

#include <gtest/gtest.h>

namespace kavro::geometry {
namespace {

struct Records {
  ComponentGeometry g;
  crackload::PointTable tables;
  engine::ProblemDefinition problem;
  simulation::McsState mcs;
  engine::CrackSizeInputs crack;
  GeometryCommitOutcome Commit(const GeometryChoice& c) {
    return CommitGeometryChoice(c, g, tables, problem, mcs, crack);
  }
};

struct CommitCase {
  const char* what;
  GeometryChoice choice;
  std::int16_t category, crackCase, joint, side, cylinderCrack, corner, constraint, specimen;
  std::int16_t twoPoint, sifFactor;
  const char* direction;
  const char* suffix;
  double amax, committedW;  // the limits of the committed geometry with t 10, W 100
};

GeometryChoice Choice(int component, int plate = 0, int corn = 0, int edge = 0, int joint = 0,
                      int weld = 0, int side = 0, int cyl = 0, int ct = 0) {
  GeometryChoice c;
  c.component = component;
  c.plateCrack = plate;
  c.cornerOrMethod = corn;
  c.edgeConstraint = edge;
  c.joint = joint;
  c.weldCrack = weld;
  c.side = side;
  c.cylinderCrack = cyl;
  c.specimen = ct;
  return c;
}

TEST(CommitGeometryChoice, EachChoiceGivesItsCodesFlagsAndLimits) {
  // Defaults: t = 10 and W = 100 for categories 1 to 4; amax = 0.8 t or 0.8 W by category.
  // The shown joint code starts at 1 and is copied as it is by a commit of another category.
  // A cylinder's W is t over the single-precision t/Ri (0.1f at start).
  const CommitCase cases[] = {
      {"plate semi-elliptical", Choice(0, 0), 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, "DEPTH", "(x/t)", 8,
       100},
      {"plate edge, back constrained", Choice(0, 1, 0, 2), 1, 2, 1, 1, 1, 1, 2, 1, 0, 1,
       "LENGTH", "(x/W)", 80, 100},
      {"plate central", Choice(0, 2), 1, 3, 1, 1, 1, 1, 0, 1, 0, 1, "LENGTH", "(x/W)", 80, 100},
      {"plate double edge", Choice(0, 3), 1, 4, 1, 1, 1, 1, 0, 1, 0, 1, "LENGTH", "(x/W)", 80,
       100},
      {"plate corner out-of-plane", Choice(0, 4, 0), 1, 5, 1, 1, 1, 1, 0, 1, 1, 1, "DEPTH",
       "(x/t)", 8, 100},
      {"plate corner in-plane", Choice(0, 4, 1), 1, 5, 1, 1, 1, 2, 0, 1, 1, 1, "DEPTH", "(x/W)",
       8, 100},
      {"cover plate edge crack", Choice(1, 0, 0, 0, 1, 1), 2, 2, 3, 1, 1, 1, 0, 1, 0, 1, "DEPTH",
       "(x/t)", 8, 100},
      {"butt weld semi-elliptical", Choice(1, 0, 0, 0, 0, 0), 2, 1, 2, 1, 1, 1, 0, 1, 1, 1,
       "DEPTH", "(x/t)", 8, 100},
      {"cylinder external circ. S-E.", Choice(2, 0, 0, 0, 0, 0, 1, 2), 3, 1, 1, 2, 3, 1, 0, 1, 1,
       1, "DEPTH", "(x/t)", 8, 10.0 / 0.1f},
      {"round compact tension", Choice(3, 0, 0, 0, 0, 0, 0, 0, 1), 4, 1, 1, 1, 1, 1, 0, 2, 0,
       1000, "LENGTH", "(x/W)", 80, 100},
  };
  for (const CommitCase& c : cases) {
    SCOPED_TRACE(c.what);
    Records r;
    r.Commit(c.choice);
    EXPECT_EQ(r.g.category, c.category);
    EXPECT_EQ(r.g.crackCase, c.crackCase);
    EXPECT_EQ(r.g.joint, c.joint);
    EXPECT_EQ(r.g.side, c.side);
    EXPECT_EQ(r.g.cylinderCrack, c.cylinderCrack);
    EXPECT_EQ(r.g.corner, c.corner);
    EXPECT_EQ(r.g.constraint, c.constraint);
    EXPECT_EQ(r.g.specimen, c.specimen);
    EXPECT_EQ(r.g.twoPointCrack, c.twoPoint);
    EXPECT_EQ(r.g.sifFactor, c.sifFactor);
    EXPECT_EQ(r.g.crackDirectionName, c.direction);
    EXPECT_EQ(r.Commit(c.choice).relativeSuffix, c.suffix);
    EXPECT_DOUBLE_EQ(r.g.maxCrackSize, c.amax);
    EXPECT_DOUBLE_EQ(r.g.committedWidth, c.committedW);
    EXPECT_DOUBLE_EQ(r.g.committedThickness, 10);
  }
}

TEST(CommitGeometryChoice, CylinderThroughCrackHasTRiOneAndRadiusT) {
  Records r;
  r.g.tRiRatio = 0.25f;
  r.Commit(Choice(2, 0, 0, 0, 0, 0, 0, 3));  // internal circumferential through-wall
  EXPECT_FLOAT_EQ(r.g.tRiRatio, 1.0f);
  EXPECT_DOUBLE_EQ(r.g.width[3], 10.0);  // Ri = t / 1.0
  EXPECT_EQ(r.g.twoPointCrack, 0);

  Records s;
  s.g.tRiRatio = 0.25f;
  GeometryChoice c = Choice(2);  // axial semi-elliptical keeps the picked ratio
  c.tRiSelection = 1;
  s.Commit(c);
  EXPECT_DOUBLE_EQ(s.g.width[3], 40.0);  // 10 / 0.25
  EXPECT_EQ(s.g.tRiIndex, 1);
  EXPECT_EQ(s.g.cylinderCrackNames[2], "DOUBLE AXIAL");

  Records e;
  e.Commit(Choice(2, 0, 0, 0, 0, 0, 1, 0));
  EXPECT_EQ(e.g.cylinderCrackNames[2], "AXIAL");
  EXPECT_EQ(e.g.cylinderCrackTitles[2], "Axial");
}

TEST(CommitGeometryChoice, EmbeddedCrackTakesWidthFromThickness) {
  Records r;
  GeometryChoice c = Choice(4);
  r.Commit(c);
  EXPECT_EQ(r.g.category, 5);
  EXPECT_EQ(r.g.crackCase, 6);
  EXPECT_EQ(r.g.embeddedPlate, 1);
  EXPECT_EQ(r.g.twoPointCrack, 1);
  EXPECT_DOUBLE_EQ(r.g.committedWidth, 100);  // entry 5 of width := entry 5 of thickness
  EXPECT_DOUBLE_EQ(r.g.maxCrackSize, 100000);
}

TEST(CommitGeometryChoice, EdgeCrackSwitchToKTableResetsTheAppliedTable) {
  Records r;
  r.tables.crackLoadingCount = 4;
  r.tables.crackLoadingX[1] = 0.1;
  r.tables.crackLoadingS[1] = 3.0;
  r.tables.crackLoadingS[2] = 2.0;
  r.tables.loadUnsaved = 1;
  r.tables.kTableUnsaved = 1;
  GeometryCommitOutcome out = r.Commit(Choice(0, 1, 1));  // edge crack, K-table
  EXPECT_TRUE(out.kTableSwitched);
  EXPECT_EQ(r.tables.kTableFlag, 1);
  EXPECT_EQ(r.tables.crackLoadingCount, 2);
  EXPECT_DOUBLE_EQ(r.tables.crackLoadingS[1], 1.0);
  EXPECT_DOUBLE_EQ(r.tables.crackLoadingS[2], 1.0);
  EXPECT_DOUBLE_EQ(r.tables.crackLoadingX[1], 0.1);  // positions stay
  EXPECT_EQ(r.tables.loadUnsaved, 0);                 // the crack-loading table was left
  EXPECT_EQ(r.tables.kTableUnsaved, 1);

  // Committing the K-table again changes nothing; a semi-elliptical crack clears the flag.
  r.tables.crackLoadingS[1] = 5.0;
  EXPECT_FALSE(r.Commit(Choice(0, 1, 1)).kTableSwitched);
  EXPECT_DOUBLE_EQ(r.tables.crackLoadingS[1], 5.0);
  r.Commit(Choice(0, 0));
  EXPECT_EQ(r.tables.kTableFlag, 0);
}

TEST(CommitGeometryChoice, JointOrSpecimenReplacingAnotherCategoryWithResidualAsksRedefinition) {
  Records r;
  r.problem.residualStress = engine::option::kAccount;
  EXPECT_TRUE(r.Commit(Choice(1)).redefineProblem);   // plate -> welded joint
  EXPECT_FALSE(r.Commit(Choice(3)).redefineProblem);  // welded joint -> specimen
  Records n;
  EXPECT_FALSE(n.Commit(Choice(1)).redefineProblem);  // residual stress neglected
}

TEST(CommitGeometryChoice, LimitsFollowTheNewGeometryAndCrackSizesAreKeptInside) {
  Records r;
  r.g.thickness[1] = 5;
  r.crack.finalCrack = 8;
  r.mcs.nominalInitialCrack = 6;
  r.Commit(Choice(0, 0));
  EXPECT_DOUBLE_EQ(r.g.maxCrackSize, 4.0);  // 0.8 x 5
  EXPECT_DOUBLE_EQ(r.crack.finalCrack, 4.0);
  // a0 = 6 above af = 4: back to the smallest crack of the geometry.
  EXPECT_DOUBLE_EQ(r.mcs.nominalInitialCrack, r.g.minCrackSize);
}

TEST(CommitGeometryChoice, CommittedWeldJointGetsItsWeldToeParameters) {
  Records r;
  r.Commit(Choice(1, 0, 0, 0, 2));  // stiffener
  // Mk = Kt / (1 + (a/t)^p / q) of the stiffener: p 0.3602, q 0.2487.
  EXPECT_FLOAT_EQ(r.g.mkP, 0.3602f);
  EXPECT_FLOAT_EQ(r.g.mkQ, 0.2487f);
  // A plate commit leaves them as they were.
  Records plate;
  plate.Commit(Choice(0));
  EXPECT_FLOAT_EQ(plate.g.mkP, 0.0f);
}

}  // namespace
}  // namespace kavro::geometry

namespace kavro::geometry {
namespace {

TEST(CommitShownGeometry, CylinderRatioOfTheListPosition) {
  // Axial semi-elliptical, t = 10, position 1: t/Ri = 0.25, Ri = 40 mm.
  Records r;
  r.g.shownCategory = 3;
  r.g.shownCylinderCrack = 1;
  EXPECT_EQ(CommitShownGeometry(r.g, 1, r.mcs, r.crack), " (x/t)");
  EXPECT_FLOAT_EQ(r.g.tRiRatio, 0.25f);
  EXPECT_DOUBLE_EQ(r.g.committedWidth, 40);
  EXPECT_EQ(r.g.tRiIndex, 1);
  // Circumferential semi-elliptical at position 3: t/Ri = 0.6, Ri = 10 / 0.6.
  r.g.shownCylinderCrack = 3;
  CommitShownGeometry(r.g, 3, r.mcs, r.crack);
  EXPECT_FLOAT_EQ(r.g.tRiRatio, 0.6f);
  EXPECT_DOUBLE_EQ(r.g.width[3], 10 / static_cast<double>(0.6f));
  // A double axial crack leaves Ri as typed.
  r.g.width[3] = 77;
  r.g.shownCylinderCrack = 2;
  CommitShownGeometry(r.g, 0, r.mcs, r.crack);
  EXPECT_DOUBLE_EQ(r.g.width[3], 77);
  EXPECT_EQ(r.g.twoPointCrack, 0);
}

TEST(CommitShownGeometry, WordingAndMultiplierFollowTheCommittedCodes) {
  Records r;
  r.g.shownCategory = 1;
  r.g.shownCrackCase = 5;
  r.g.shownCorner = 2;
  EXPECT_EQ(CommitShownGeometry(r.g, -1, r.mcs, r.crack), " (x/W)");
  EXPECT_EQ(r.g.crackDirectionName, "DEPTH");
  r.g.shownCategory = 4;
  EXPECT_EQ(CommitShownGeometry(r.g, -1, r.mcs, r.crack), " (x/w)");
  EXPECT_EQ(r.g.sifFactor, 1000);
  EXPECT_EQ(r.g.crackDirectionName, "LENGTH");
}

TEST(ReadChoiceIntoShownCodes, ReadsOnlyTheGroupsOfTheCategory) {
  ComponentGeometry g;
  GeometryChoice c;
  c.component = 2;
  c.side = 1;
  c.cylinderCrack = 2;
  c.joint = 3;
  ReadChoiceIntoShownCodes(c, g);
  EXPECT_EQ(g.shownCategory, 3);
  EXPECT_EQ(g.shownSide, 2);
  EXPECT_EQ(g.shownCylinderCrack, 3);
  EXPECT_EQ(g.shownJoint, 1);  // not read
  EXPECT_EQ(g.cylinderCrackNames[2], "AXIAL");
  c.component = 4;
  c.embedded = 1;
  ReadChoiceIntoShownCodes(c, g);
  EXPECT_EQ(g.shownCrackCase, 6);
  EXPECT_EQ(g.embeddedPlate, 0);  // the embedded-plate choice is not read
}

}  // namespace
}  // namespace kavro::geometry

namespace kavro::geometry {
namespace {

// The relative crack coordinate of the point tables follows the committed geometry: through the
// thickness ("x / t    ") for a crack with a depth, a weld-toe and a cylinder crack; across the
// width ("x / W    ") for the through cracks of a plate, the specimens and the in-plane corner
// crack. The panel's short form has no leading blank, the picker's has one (and a lower-case w).
TEST(CommitGeometryChoice, RelativeCoordinateOfThePointTablesFollowsTheGeometry) {
  const struct {
    const char* what;
    GeometryChoice choice;
    const char* axis;
    const char* panelShort;
    const char* pickerShort;
  } cases[] = {
      {"plate semi-elliptical", Choice(0, 0), "x / t    ", "(x/t)", " (x/t)"},
      {"plate edge", Choice(0, 1), "x / W    ", "(x/W)", " (x/w)"},
      {"plate corner out-of-plane", Choice(0, 4, 0), "x / t    ", "(x/t)", " (x/t)"},
      {"plate corner in-plane", Choice(0, 4, 1), "x / W    ", "(x/W)", " (x/W)"},
      {"welded joint edge crack", Choice(1, 0, 0, 0, 1, 1), "x / t    ", "(x/t)", " (x/t)"},
      {"cylinder circumferential", Choice(2, 0, 0, 0, 0, 0, 0, 3), "x / t    ", "(x/t)",
       " (x/t)"},
      {"compact tension", Choice(3), "x / W    ", "(x/W)", " (x/w)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Records r;
    r.tables.relativeCoordinate = "old";
    r.Commit(c.choice);
    EXPECT_EQ(r.tables.relativeCoordinate, c.axis);
    EXPECT_EQ(r.tables.relativeCoordinateShort, c.panelShort);
    EXPECT_EQ(RelativeCoordinateLabel(r.g), c.axis);
    // The picker's commit of the same codes.
    EXPECT_EQ(CommitShownGeometry(r.g, -1, r.mcs, r.crack), c.pickerShort);
    EXPECT_EQ(RelativeCoordinateLabel(r.g), c.axis);
  }
}

}  // namespace
}  // namespace kavro::geometry
