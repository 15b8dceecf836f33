/*
 * Compile-time and run-time checks pin down a freshly constructed ComponentGeometry. The static
 * asserts fix the number types and one array length, so a change to those declarations stops the
 * build before a test runs. The two tests each construct their own object, touch nothing in it,
 * and compare its members with literal rows of name, value found and value expected. The first
 * covers the codes, dimensions and limits, the second the text tables that are indexed by those
 * codes. No state passes between the tests, so they can run in either order.
 */
#include "kavro/records/component_geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "common/testing/start_values.h"

namespace kavro::geometry {
namespace {

using common::testing::ExpectRows;
using common::testing::Num;
using common::testing::TextRow;

// Category codes are 16-bit, the same width that the limit and sketch tests use for the codes in
// their case tables, so those rows can be assigned without a narrowing cast.
static_assert(std::is_same_v<decltype(ComponentGeometry::category), std::int16_t>);
static_assert(std::is_same_v<decltype(ComponentGeometry::thickness)::value_type, double>);
// Seven elements make index 6 the last valid one. The start values below are read at 1 to 5, so
// the category code can be used as the index directly, without subtracting one.
static_assert(std::tuple_size_v<decltype(ComponentGeometry::thickness)> == 7);  // 0 to 6
// Single precision matches TRiRatioOfPosition, which returns a float. A ratio such as 0.1 has
// different nearest values in float and double, so widening only one side could break an exact
// comparison.
static_assert(std::is_same_v<decltype(ComponentGeometry::tRiRatio), float>);
static_assert(std::is_same_v<decltype(ComponentGeometry::weldAngle), float>);
// The array is indexed by joint code, and the loop in the first test reads it up to index 6, so it
// needs at least seven elements.
static_assert(std::is_same_v<decltype(ComponentGeometry::weldKt)::value_type, float>);
// The lower limit can be as small as 0.0001 beside dimensions of 100 and more. Double keeps it
// exact enough for the EXPECT_DOUBLE_EQ checks in the crack-size limit tests.
static_assert(std::is_same_v<decltype(ComponentGeometry::minCrackSize), double>);

// A default object has to be usable before any commit has run, because the sketch and limit tests
// start from it and set just the fields they vary. Changing a start value here therefore also
// shifts expected numbers there, such as " W = 100.0" in the sketch or the 80.0 limit of an edge
// crack.
TEST(ComponentGeometry, StartsAsASemiEllipticalCrackInAPlate) {
  const ComponentGeometry g;
  // The shown and the committed codes are separate sets and need not agree at the start:
  // shownJoint is 1 while joint is 2. The committed W and t equal the entries of category 1, 100
  // and 10. The upper crack limit of 8 is 0.8 times that t, but the lower limit of 0.002 is not
  // what SetCrackSizeLimits gives for this plate, which is 0.0001, so it holds just until that
  // function first runs.
  ExpectRows({
      Num("shownCategory", g.shownCategory, 1),
      Num("shownJoint", g.shownJoint, 1),
      Num("shownSide", g.shownSide, 1),
      Num("shownCylinderCrack", g.shownCylinderCrack, 1),
      Num("shownCrackCase", g.shownCrackCase, 1),
      Num("shownCorner", g.shownCorner, 1),
      Num("shownConstraint", g.shownConstraint, 0),
      Num("shownSpecimen", g.shownSpecimen, 1),
      Num("embeddedPlate", g.embeddedPlate, 0),
      Num("category", g.category, 1),
      Num("joint", g.joint, 2),
      Num("side", g.side, 1),
      Num("cylinderCrack", g.cylinderCrack, 1),
      Num("crackCase", g.crackCase, 1),
      Num("corner", g.corner, 1),
      Num("constraint", g.constraint, 0),
      Num("specimen", g.specimen, 1),
      Num("tRiIndex", g.tRiIndex, 0),
      Num("twoPointCrack", g.twoPointCrack, 1),
      Num("sketchMode", g.sketchMode, 0),
      Num("sifFactor", g.sifFactor, 1),
      Num("thickness[1]", g.thickness[1], 10),
      Num("thickness[2]", g.thickness[2], 10),
      Num("thickness[3]", g.thickness[3], 10),
      Num("thickness[4]", g.thickness[4], 10),
      Num("thickness[5]", g.thickness[5], 100),
      Num("width[1]", g.width[1], 100),
      Num("width[2]", g.width[2], 100),
      Num("width[3]", g.width[3], 100),
      Num("width[4]", g.width[4], 100),
      Num("width[5]", g.width[5], 1000000),
      Num("tRiRatio", g.tRiRatio, 0.1),
      Num("committedWidth", g.committedWidth, 100),
      Num("committedThickness", g.committedThickness, 10),
      Num("weldAngle", g.weldAngle, 30),
      Num("coverThickness", g.coverThickness, 10),
      Num("coverWeldLeg", g.coverWeldLeg, 6),
      Num("weldLeg", g.weldLeg, 6),
      Num("gussetThickness", g.gussetThickness, 10),
      Num("gussetHeight", g.gussetHeight, 50),
      Num("gussetLength", g.gussetLength, 100),
      Num("gussetRadius", g.gussetRadius, 1),
      Num("mkP", g.mkP, 0),
      Num("mkQ", g.mkQ, 0),
      Num("minCrackSize", g.minCrackSize, 0.002),
      Num("maxCrackSize", g.maxCrackSize, 8),
      Num("minAspectRatio", g.minAspectRatio, 0),
      Num("maxAspectRatio", g.maxAspectRatio, 2),
  });
  // Joint codes run from 1 to 6 here, although the name tables below are checked from 2. The
  // factor and its mark are kept in parallel arrays under the same index, so both are tested in
  // one pass.
  for (int joint = 1; joint <= 6; ++joint) {
    ExpectRows({Num("weldKt", g.weldKt[joint], 1.0)});
    // The mark is printed straight after the factor, which is how the sketch of an untouched cover
    // plate comes to read " Kt = 1.0C".
    ExpectRows({TextRow{"weldKtMark", g.weldKtMark[joint], "C"}});
  }
  // These are the crack wordings for a crack with a depth and a shape, in keeping with the
  // semi-elliptical start case.
  ExpectRows({
      TextRow{"crackSizeName", g.crackSizeName, "a"},
      TextRow{"crackShapeName", g.crackShapeName, "a/c"},
  });
}

// The tables are indexed by the codes themselves, so inserting or moving an entry would make a
// stored code name a different geometry. The upper-case names appear in the picker's title line
// and the mixed-case titles in the frame caption, so a change to either shows up in the sketch
// tests as well.
TEST(ComponentGeometry, StartsWithTheNameTables) {
  const ComponentGeometry g;
  // Blanks and spelling are part of the expected text. The side names end in a blank so that a
  // crack name can follow directly, as in "INTERNAL " and "CIRCUMF. SEMI-ELL." giving "INTERNAL
  // CIRCUMF. SEMI-ELL.". The constraint titles begin with their own dash, so "Edge" followed by a
  // blank and the title of code 2 gives "Edge - Back Edge Constrd.".
  ExpectRows({
      TextRow{"categoryNames[1]", g.categoryNames[1], "PLATE"},
      TextRow{"categoryNames[2]", g.categoryNames[2], "WELDED  JOINT"},
      TextRow{"categoryNames[3]", g.categoryNames[3], "CYLINDER"},
      TextRow{"categoryNames[4]", g.categoryNames[4], "STANDARD"},
      TextRow{"categoryNames[5]", g.categoryNames[5], "INFINITE PLATE"},
      TextRow{"jointNames[2]", g.jointNames[2], "BUTT WELD"},
      TextRow{"jointNames[3]", g.jointNames[3], "COVER PLATE"},
      TextRow{"jointNames[4]", g.jointNames[4], "STIFFENER"},
      TextRow{"jointNames[5]", g.jointNames[5], "GUSSET"},
      TextRow{"jointNames[6]", g.jointNames[6], "CRUCIFORM JOINT"},
      TextRow{"crackCaseNames[1]", g.crackCaseNames[1], "SEMI-ELLIPTICAL"},
      TextRow{"crackCaseNames[2]", g.crackCaseNames[2], "EDGE"},
      TextRow{"crackCaseNames[3]", g.crackCaseNames[3], "CENTRAL THROUGH"},
      TextRow{"crackCaseNames[4]", g.crackCaseNames[4], "DOUBLE EDGE"},
      TextRow{"crackCaseNames[5]", g.crackCaseNames[5], "CORNER"},
      TextRow{"crackCaseNames[6]", g.crackCaseNames[6], "EMBEDED PENNY-SHAPE"},
      TextRow{"cornerNames[1]", g.cornerNames[1], "OUT-OF-PLANE"},
      TextRow{"cornerNames[2]", g.cornerNames[2], "IN-PLANE"},
      TextRow{"sideNames[1]", g.sideNames[1], "INTERNAL "},
      TextRow{"sideNames[2]", g.sideNames[2], "EXTERNAL "},
      TextRow{"cylinderCrackNames[1]", g.cylinderCrackNames[1], "AXIAL SEMI-ELL."},
      TextRow{"cylinderCrackNames[2]", g.cylinderCrackNames[2], "DOUBLE AXIAL"},
      TextRow{"cylinderCrackNames[3]", g.cylinderCrackNames[3], "CIRCUMF. SEMI-ELL."},
      TextRow{"cylinderCrackNames[4]", g.cylinderCrackNames[4], "CIRCUMFERENTIAL"},
      TextRow{"cylinderCrackNames[5]", g.cylinderCrackNames[5], "AXIAL"},
      TextRow{"tRiTexts[1]", g.tRiTexts[1], " t/Ri = 0.1"},
      TextRow{"tRiTexts[2]", g.tRiTexts[2], " t/Ri = 0.25"},
      TextRow{"tRiTexts[3]", g.tRiTexts[3], " t/Ri = 0.5"},
      TextRow{"tRiTexts[4]", g.tRiTexts[4], " t/Ri = 1.0"},
      TextRow{"specimenNames[1]", g.specimenNames[1], "COMPACT TENSION"},
      TextRow{"specimenNames[2]", g.specimenNames[2], "ROUND COMPACT TENSION"},
      TextRow{"jointTitles[2]", g.jointTitles[2], "Butt Weld"},
      TextRow{"jointTitles[3]", g.jointTitles[3], "Cover Plate"},
      TextRow{"jointTitles[4]", g.jointTitles[4], "Stiffener"},
      TextRow{"jointTitles[5]", g.jointTitles[5], "Gusset"},
      TextRow{"jointTitles[6]", g.jointTitles[6], "Cruciform Joint"},
      TextRow{"crackCaseTitles[1]", g.crackCaseTitles[1], "Semi-Elliptical"},
      TextRow{"crackCaseTitles[2]", g.crackCaseTitles[2], "Edge"},
      TextRow{"crackCaseTitles[3]", g.crackCaseTitles[3], "Central Through"},
      TextRow{"crackCaseTitles[4]", g.crackCaseTitles[4], "Double Edge"},
      TextRow{"crackCaseTitles[5]", g.crackCaseTitles[5], "Corner"},
      TextRow{"cylinderCrackTitles[1]", g.cylinderCrackTitles[1], "Axial Semi-Ellipt."},
      TextRow{"cylinderCrackTitles[2]", g.cylinderCrackTitles[2], "Double Axial"},
      TextRow{"cylinderCrackTitles[3]", g.cylinderCrackTitles[3], "Circumf. Semi-Ell."},
      TextRow{"cylinderCrackTitles[4]", g.cylinderCrackTitles[4], "Circumferential"},
      TextRow{"cylinderCrackTitles[5]", g.cylinderCrackTitles[5], "Axial"},
      TextRow{"cornerTitles[1]", g.cornerTitles[1], "Out-Of-Plane"},
      TextRow{"cornerTitles[2]", g.cornerTitles[2], "In-Plane"},
      TextRow{"constraintNames[0]", g.constraintNames[0], ""},
      TextRow{"constraintNames[1]", g.constraintNames[1], "- FRONT EDGE CONSTRAINED"},
      TextRow{"constraintNames[2]", g.constraintNames[2], "- BACK EDGE CONSTRAINED"},
      TextRow{"constraintTitles[0]", g.constraintTitles[0], ""},
      TextRow{"constraintTitles[1]", g.constraintTitles[1], "- Front Edge Constrd."},
      TextRow{"constraintTitles[2]", g.constraintTitles[2], "- Back Edge Constrd."},
  });
}

}  // namespace
}  // namespace kavro::geometry
