/*
 * Turns the list positions picked for a component and its crack into the codes the rest of the
 * program works with. A choice first becomes the shown codes, which are then copied to the
 * committed ones. CommitGeometryChoice does both steps at once, while ReadChoiceIntoShownCodes
 * does only the first and CommitShownGeometry only the second. What depends on the geometry
 * (two-point flag, labels, committed width and thickness, crack size limits, weld-toe parameters)
 * is derived after the copy, because the helpers read the committed codes.
 */
#include "kavro/geometry/geometry_commit.h"

#include "kavro/geometry/crack_size_limits.h"
#include "kavro/geometry/weld_kt.h"

namespace kavro::geometry {

namespace {

// List positions count from 0. The offset makes them codes: position 0 with offset 1 gives code 1.
std::int16_t Code(int index, int offset) { return static_cast<std::int16_t>(index + offset); }

}  // namespace

// Reads the committed codes, so it must run after they are copied from the shown ones. Case 1
// counts for both plate and welded joint, case 5 for the plate alone: a plate with case 2 gives 0,
// a cylinder with crack 3 gives 1.
std::int16_t TwoPointCrackOf(const ComponentGeometry& g) {
  const bool two = g.category == category::kEmbedded ||
                   ((g.category == category::kPlate || g.category == category::kWeldedJoint) &&
                    g.crackCase == 1) ||
                   (g.category == category::kPlate && g.crackCase == 5) ||
                   (g.category == category::kCylinder &&
                    (g.cylinderCrack == 1 || g.cylinderCrack == 3));
  return two ? 1 : 0;
}

GeometryCommitOutcome CommitGeometryChoice(const GeometryChoice& choice, ComponentGeometry& g,
                                           crackload::PointTable& tables,
                                           const engine::ProblemDefinition& problem,
                                           simulation::McsState& mcs,
                                           engine::CrackSizeInputs& crack) {
  GeometryCommitOutcome out;
  // Kept before the reset below, since the plate edge case compares the old flag with the new one.
  // Every other geometry leaves the flag at 0.
  const std::int16_t oldKTable = tables.kTableFlag;
  tables.kTableFlag = 0;
  g.shownCategory = Code(choice.component, 1);
  // The embedded crack has a fixed case code; it is not read from the choice.
  if (g.shownCategory == category::kEmbedded) g.shownCrackCase = 6;
  g.sifFactor = 1;

  switch (g.shownCategory) {
    case category::kPlate:
      g.shownCrackCase = Code(choice.plateCrack, 1);
      if (g.shownCrackCase == 1 || g.shownCrackCase == 5) {
        // The same field of the choice carries the corner here and the method for case 2 below.
        g.shownCorner = Code(choice.cornerOrMethod, 1);
      } else if (g.shownCrackCase == 2) {
        g.shownConstraint = Code(choice.edgeConstraint, 0);
        const std::int16_t k = choice.cornerOrMethod == 1 ? 1 : 0;
        tables.kTableFlag = k;
        // Picking the same method again leaves the table and its unsaved flags alone.
        if (oldKTable != k) {
          // The table of the other method means nothing here: start from a uniform loading
          // of two points whose positions stay.
          tables.crackLoadingCount = 2;
          tables.crackLoadingS[1] = 1.0;
          tables.crackLoadingS[2] = 1.0;
          if (k == 1) {
            tables.loadUnsaved = 0;
          } else {
            tables.kTableUnsaved = 0;
          }
          out.kTableSwitched = true;
        }
      }
      break;
    case category::kWeldedJoint:
      // Joint codes start at 2, so the first list entry is the butt weld.
      g.shownJoint = Code(choice.joint, 2);
      g.shownCrackCase = Code(choice.weldCrack, 1);
      break;
    case category::kCylinder:
      g.shownSide = Code(choice.side, 1);
      g.shownCylinderCrack = Code(choice.cylinderCrack, 1);
      // These two cracks force the ratio to 1, which makes the width computed next equal to the
      // thickness. Otherwise the stored ratio holds: thickness 10 with ratio 0.25 gives width 40.
      if (g.shownCylinderCrack == 2 || g.shownCylinderCrack == 4) g.tRiRatio = 1.0f;
      g.width[category::kCylinder] = g.thickness[category::kCylinder] / g.tRiRatio;
      // A negative selection means nothing is picked, and the old index stays.
      if (choice.tRiSelection >= 0) g.tRiIndex = static_cast<std::int16_t>(choice.tRiSelection);
      break;
    case category::kStandard:
      g.shownSpecimen = Code(choice.specimen, 1);
      g.sifFactor = 1000;
      break;
    default:
      g.embeddedPlate = Code(choice.embedded, 1);
      break;
  }

  const bool jointOrSpecimen =
      g.shownCategory == category::kWeldedJoint || g.shownCategory == category::kStandard;
  const bool wasJointOrSpecimen =
      g.category == category::kWeldedJoint || g.category == category::kStandard;
  // True only on entering the welded joint or standard specimen group from outside it with
  // residual stress taken into account. It needs the previous g.category, so it must come before
  // the codes are committed below.
  out.redefineProblem =
      jointOrSpecimen && problem.residualStress == engine::option::kAccount && !wasJointOrSpecimen;

  if (g.shownSide == 1) {
    g.cylinderCrackNames[2] = "DOUBLE AXIAL";
    g.cylinderCrackTitles[2] = "Double Axial";
  } else {
    g.cylinderCrackNames[2] = "AXIAL";
    g.cylinderCrackTitles[2] = "Axial";
  }
  g.sketchMode = 1;

  g.category = g.shownCategory;
  g.side = g.shownSide;
  g.cylinderCrack = g.shownCylinderCrack;
  g.joint = g.shownJoint;
  g.crackCase = g.shownCrackCase;
  g.corner = g.shownCorner;
  g.constraint = g.shownConstraint;
  g.specimen = g.shownSpecimen;
  g.twoPointCrack = TwoPointCrackOf(g);
  // Must precede the copy to committedWidth, which would otherwise take the old width.
  if (g.category == category::kEmbedded) {
    g.width[category::kEmbedded] = g.thickness[category::kEmbedded];
  }

  const bool depth = g.twoPointCrack == 1 || g.category == category::kWeldedJoint ||
                     g.category == category::kCylinder;
  g.crackDirectionName = depth ? "DEPTH" : "LENGTH";
  out.relativeSuffix = depth ? "(x/t)" : "(x/W)";
  // A corner crack in the plane of the plate grows across the width.
  if (g.category == category::kPlate && g.crackCase == 5 && g.corner == 2) {
    out.relativeSuffix = "(x/W)";
  }
  g.crackSizeName = 'a';  // a character: "a" trips GCC 12's -Wrestrict (GCC bug 105329)
  g.crackShapeName = "a/c";
  // Needs the committed codes and twoPointCrack set above.
  tables.relativeCoordinate = RelativeCoordinateLabel(g);
  tables.relativeCoordinateShort = out.relativeSuffix;

  g.committedWidth = g.width[g.category];
  g.committedThickness = g.thickness[g.category];
  SetCrackSizeLimits(g, mcs, crack);
  // An initial crack larger than the final one falls back to the minimum size; an equal one is
  // kept.
  if (mcs.nominalInitialCrack > crack.finalCrack) mcs.nominalInitialCrack = g.minCrackSize;
  SetCommittedWeldToeParameters(g);
  return out;
}

// Changes only the shown codes and the name of crack 2, so the committed geometry stays as it was.
// For a plate, corner and constraint are both read whatever the crack case.
void ReadChoiceIntoShownCodes(const GeometryChoice& choice, ComponentGeometry& g) {
  g.shownCategory = Code(choice.component, 1);
  if (g.shownCategory == category::kEmbedded) g.shownCrackCase = 6;
  if (g.shownCategory == category::kPlate) {
    g.shownCrackCase = Code(choice.plateCrack, 1);
    g.shownCorner = Code(choice.cornerOrMethod, 1);
    g.shownConstraint = Code(choice.edgeConstraint, 0);
  } else if (g.shownCategory == category::kWeldedJoint) {
    g.shownJoint = Code(choice.joint, 2);
    g.shownCrackCase = Code(choice.weldCrack, 1);
  } else {
    g.shownSide = Code(choice.side, 1);
    g.shownSpecimen = Code(choice.specimen, 1);
    if (g.shownCategory == category::kCylinder) {
      g.shownCylinderCrack = Code(choice.cylinderCrack, 1);
    }
  }
  g.cylinderCrackNames[2] = g.shownSide == 1 ? "DOUBLE AXIAL" : "AXIAL";
}

// The ratio lists differ by crack: position 1 gives 0.25 for crack 1 but 0.2 for crack 3. Other
// cracks have no list and return nothing, so the caller keeps its ratio.
std::optional<float> TRiRatioOfPosition(std::int16_t cylinderCrack, int position) {
  static constexpr float kAxial[4] = {0.1f, 0.25f, 0.5f, 1.0f};
  static constexpr float kCircumferential[4] = {0.1f, 0.2f, 0.4f, 0.6f};
  // Any position outside 0 to 2, negative ones included, takes the last entry.
  const int i = position >= 0 && position <= 2 ? position : 3;
  if (cylinderCrack == 1) return kAxial[i];
  if (cylinderCrack == 3) return kCircumferential[i];
  return std::nullopt;
}

// Works from the committed codes and twoPointCrack, so both must be current. The two labels have
// the same length, trailing blanks included.
std::string RelativeCoordinateLabel(const ComponentGeometry& g) {
  const bool depth = g.twoPointCrack == 1 || g.category == category::kWeldedJoint ||
                     g.category == category::kCylinder;
  const bool inPlaneCorner = g.category == category::kPlate && g.crackCase == 5 && g.corner == 2;
  return depth && !inPlaneCorner ? "x / t    " : "x / W    ";
}

// Commits shown codes that are already in g and returns the suffix with a leading blank. The point
// tables are not touched here.
std::string CommitShownGeometry(ComponentGeometry& g, int tRiPosition, simulation::McsState& mcs,
                                engine::CrackSizeInputs& crack) {
  if (tRiPosition >= 0) g.tRiIndex = static_cast<std::int16_t>(tRiPosition);
  if (g.shownCategory == category::kCylinder) {
    if (std::optional<float> ratio = TRiRatioOfPosition(g.shownCylinderCrack, tRiPosition)) {
      g.tRiRatio = *ratio;
      // Thickness is held and the width follows: thickness 10, crack 1 and position 1 give ratio
      // 0.25 and width 40, which becomes committedWidth below.
      g.width[category::kCylinder] = g.thickness[category::kCylinder] / g.tRiRatio;
    }
  }
  g.sketchMode = 1;
  g.category = g.shownCategory;
  g.side = g.shownSide;
  g.cylinderCrack = g.shownCylinderCrack;
  g.joint = g.shownJoint;
  g.crackCase = g.shownCrackCase;
  g.corner = g.shownCorner;
  g.constraint = g.shownConstraint;
  g.specimen = g.shownSpecimen;
  g.twoPointCrack = TwoPointCrackOf(g);
  g.sifFactor = g.category == category::kStandard ? 1000 : 1;

  const bool depth = g.twoPointCrack == 1 || g.category == category::kWeldedJoint ||
                     g.category == category::kCylinder;
  g.crackDirectionName = depth ? "DEPTH" : "LENGTH";
  // The picker has always written the width suffix in lower case.
  std::string suffix = depth ? " (x/t)" : " (x/w)";
  // A corner crack in the plane of the plate is measured against the width although it is a
  // two-point crack.
  if (g.category == category::kPlate && g.crackCase == 5 && g.corner == 2) suffix = " (x/W)";
  g.crackSizeName = 'a';  // a character: "a" trips GCC 12's -Wrestrict (GCC bug 105329)
  g.crackShapeName = "a/c";

  g.committedWidth = g.width[g.shownCategory];
  g.committedThickness = g.thickness[g.shownCategory];
  SetCrackSizeLimits(g, mcs, crack);
  if (mcs.nominalInitialCrack > crack.finalCrack) mcs.nominalInitialCrack = g.minCrackSize;
  SetCommittedWeldToeParameters(g);
  return suffix;
}

}  // namespace kavro::geometry
