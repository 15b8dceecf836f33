/*
 * Works out the range of crack size and aspect ratio the current component allows, then brings the
 * stored crack inputs into line with it. The limits follow from the category and the committed
 * thickness and width, so those must be set before the call. The checks after the switch read the
 * limits it has just stored and must stay behind it.
 */
#include "kavro/geometry/crack_size_limits.h"

namespace kavro::geometry {

namespace {

constexpr std::int16_t kCruciformJoint = 6;
constexpr std::int16_t kSemiEllipticalCrack = 1;
constexpr std::int16_t kCornerCrack = 5;
constexpr std::int16_t kOutOfPlaneCorner = 1;

// The smallest crack of plates, welded joints and cylinders.
double SmallestCrack(double largest) {
  // The floor of 0.0001 holds until the largest crack passes 80: a largest of 8 gives 0.00001 and
  // is raised to 0.0001, while 800 gives 0.001.
  const double smallest = 1.25 * largest / 1000000.0;
  return smallest < 0.0001 ? 0.0001 : smallest;
}

}  // namespace

void SetCrackSizeLimits(ComponentGeometry& geometry, simulation::McsState& mcs,
                        engine::CrackSizeInputs& crack) {
  const double t = geometry.committedThickness;
  const double w = geometry.committedWidth;
  ComponentGeometry& g = geometry;
  switch (g.category) {
    case category::kWeldedJoint:
      // The cruciform joint counts half the thickness plus the weld leg: t = 10 and a leg of 7
      // give 0.8 * 12 = 9.6, against 8 for the other joints.
      g.maxCrackSize = g.joint == kCruciformJoint ? 0.8 * (t / 2.0 + g.weldLeg) : 0.8 * t;
      g.minCrackSize = SmallestCrack(g.maxCrackSize);
      g.minAspectRatio = 0.0;
      g.maxAspectRatio = 1.0;
      break;
    case category::kCylinder:
      g.maxCrackSize = 0.8 * t;
      g.minCrackSize = SmallestCrack(g.maxCrackSize);
      g.minAspectRatio = 0.0;
      g.maxAspectRatio = 1.0;
      break;
    case category::kStandard:
      // The aspect-ratio limits keep their earlier values here, and the last two checks still
      // apply them.
      g.maxCrackSize = 0.8 * w;
      g.minCrackSize = 0.2 * w;
      break;
    case category::kEmbedded:
      g.maxCrackSize = 100000.0;
      g.minCrackSize = 0.01;
      g.minAspectRatio = 0.1;
      g.maxAspectRatio = 1.0;
      break;
    default:  // the plate, and any category code outside 2 to 5
      if (g.crackCase == kSemiEllipticalCrack) {
        g.maxCrackSize = 0.8 * t;
        g.minAspectRatio = 0.0;
        g.maxAspectRatio = 2.0;
      } else if (g.crackCase == kCornerCrack) {
        g.maxCrackSize = 0.8 * t;
        g.minAspectRatio = 0.2;
        g.maxAspectRatio = g.corner == kOutOfPlaneCorner ? 1.0 : 2.0;
      } else {
        g.maxCrackSize = 0.8 * w;  // edge, central and double-edge cracks keep their a/c range
      }
      g.minCrackSize = SmallestCrack(g.maxCrackSize);
      break;
  }

  if (mcs.nominalInitialCrack < g.minCrackSize) mcs.nominalInitialCrack = g.minCrackSize;
  // A final crack outside the range on either side goes to the maximum, not to the nearer limit,
  // and the nominal value is set with it so that the two agree.
  if (crack.finalCrack > g.maxCrackSize || crack.finalCrack < g.minCrackSize) {
    crack.finalCrack = g.maxCrackSize;
    mcs.nominalFinalCrack = g.maxCrackSize;
  }
  if (mcs.nominalInitialAspectRatio > g.maxAspectRatio) {
    mcs.nominalInitialAspectRatio = g.maxAspectRatio;
  }
  if (mcs.nominalInitialAspectRatio < g.minAspectRatio) {
    mcs.nominalInitialAspectRatio = g.minAspectRatio;
  }
}

}  // namespace kavro::geometry
