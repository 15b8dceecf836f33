/*
 * Interpolates tabulated geometry factors for axial cracks at the inside or outside surface of a
 * cylinder. One Lagrange routine supplies the weights for each table direction, and the lookups
 * sum table rows under the products of those weights. Finite cracks take t/R, a/c and a/t, long
 * cracks t/R and a/t; very shallow ellipses are blended linearly between the two tables.
 */
#include "extlib/sif/cylinder_coefficients.h"

#include <algorithm>
#include <cmath>

#include "extlib/sif/cylinder_data.h"

namespace extlib::sif {

namespace {

using data::kSurfaceAspectCount;
using data::kSurfaceDepthCount;

constexpr double kLargestDepth = 0.8;  // last tabulated a/t
constexpr double kSmallestAspect = 1.0 / 32.0;
constexpr double kLargestAspect = 2.0;
// Room for the logarithms in WeightsForTOverR; the count passed there must not exceed it.
constexpr int kMaxNodes = 14;

// Four-point Lagrange interpolation weights around v in nodes[0..count) (ascending); v is held
// inside the node range. Returns the index of the first of the (at most four) nodes used.
int LagrangeWeights(const double* nodes, int count, double v, int& used, double w[4]) {
  v = std::clamp(v, nodes[0], nodes[count - 1]);
  int interval = 0;
  while (interval + 2 < count && nodes[interval + 1] <= v) ++interval;
  used = count < 4 ? count : 4;
  // Puts the interval in the middle of the four nodes where the table allows, and shifts the group
  // inwards at the ends. For a/t = 0.5 the interval is 2 and first is 1, so the nodes 0.2 to 0.8
  // get the weights -0.0625, 0.5625, 0.5625, -0.0625.
  const int first = std::clamp(interval - 1, 0, count - used);
  for (int i = 0; i < used; ++i) {
    double l = 1.0;
    for (int j = 0; j < used; ++j) {
      if (j != i) l *= (v - nodes[first + j]) / (nodes[first + i] - nodes[first + j]);
    }
    w[i] = l;
  }
  return first;
}

// First node, number of nodes and their weights for one table direction; t/R and a/c use it as
// well as depth.
struct DepthWeights {
  int first = 0;
  int used = 0;
  double w[4] = {0.0, 0.0, 0.0, 0.0};
};

DepthWeights WeightsForDepth(double aOverT) {
  static constexpr double kNodes[kSurfaceDepthCount] = {0.0, 0.2, 0.4, 0.6, 0.8};
  DepthWeights d;
  d.first = LagrangeWeights(kNodes, kSurfaceDepthCount, aOverT, d.used, d.w);
  return d;
}

// Both the nodes and the value go through the logarithm, so the nodes must be positive and
// ascending. A value outside the table is held at its end node.
DepthWeights WeightsForTOverR(const double* tOverR, int count, double value) {
  double logs[kMaxNodes];
  for (int i = 0; i < count; ++i) logs[i] = std::log(tOverR[i]);
  DepthWeights d;
  d.first = LagrangeWeights(logs, count, std::log(value), d.used, d.w);
  return d;
}

// G at A and B of the finite crack at a tabulated-range a/c (1/32..2).
CrackFactors InterpolateSurfaceTable(CylinderSurface surface, double tOverR, double aOverC,
                                     double aOverT) {
  const bool inside = surface == CylinderSurface::kInside;
  const data::SurfaceCrackRow* rows =
      inside ? data::kAxialSurfaceInside : data::kAxialSurfaceOutside;
  const double* tNodes =
      inside ? data::kAxialSurfaceInsideTOverR : data::kAxialSurfaceOutsideTOverR;
  const int tCount =
      inside ? data::kAxialSurfaceInsideTOverRCount : data::kAxialSurfaceOutsideTOverRCount;
  // The first t/R row is the flat plate, t/R = 0: interpolate in log(t/R) over the others.
  const DepthWeights tw = WeightsForTOverR(tNodes + 1, tCount - 1, tOverR);
  // These are log2 of a/c: -5 is 1/32 and 1 is 2, the limits the caller keeps to.
  static constexpr double kAspectNodes[kSurfaceAspectCount] = {-5.0, -4.0, -3.0, -2.0,
                                                               -1.0, 0.0,  1.0};
  DepthWeights cw;
  cw.first = LagrangeWeights(kAspectNodes, kSurfaceAspectCount, std::log2(aOverC), cw.used, cw.w);
  const DepthWeights aw = WeightsForDepth(aOverT);

  CrackFactors f;
  for (int i = 0; i < tw.used; ++i) {
    // The + 1 steps back over the flat-plate row left out of the weights.
    const int ti = tw.first + i + 1;
    for (int j = 0; j < cw.used; ++j) {
      const int cj = cw.first + j;
      for (int k = 0; k < aw.used; ++k) {
        const int ak = aw.first + k;
        const double weight = tw.w[i] * cw.w[j] * aw.w[k];
        // Depth runs fastest, then a/c, then t/R, and each point holds a G0 row followed by a G1
        // row. With 7 aspects and 5 depths, ti = 1, cj = 2, ak = 3 gives ((7 + 2) * 5 + 3) * 2 =
        // 96.
        const int row = ((ti * kSurfaceAspectCount + cj) * kSurfaceDepthCount + ak) * 2;
        const double* g0 = rows[row].a;
        const double* g1 = rows[row + 1].a;
        double sum0 = 0.0;
        double sum1 = 0.0;
        // The sum of all seven coefficients is a polynomial's value at 1, and the first alone its
        // value at 0, so one row serves both the deepest and the surface point.
        for (int m = 0; m < 7; ++m) {
          sum0 += g0[m];
          sum1 += g1[m];
        }
        f.deepest.g0 += weight * sum0;
        f.deepest.g1 += weight * sum1;
        f.surface.g0 += weight * g0[0];
        f.surface.g1 += weight * g1[0];
      }
    }
  }
  return f;
}

}  // namespace

std::array<double, 5> LongAxialCrackFactors(CylinderSurface surface, double tOverR, double aOverT) {
  const bool inside = surface == CylinderSurface::kInside;
  const data::LongCrackRow* rows = inside ? data::kLongAxialInside : data::kLongAxialOutside;
  const double* tNodes = inside ? data::kLongAxialInsideTOverR : data::kLongAxialOutsideTOverR;
  const int tCount =
      inside ? data::kLongAxialInsideTOverRCount : data::kLongAxialOutsideTOverRCount;
  const DepthWeights tw = WeightsForTOverR(tNodes, tCount, tOverR);
  const DepthWeights aw = WeightsForDepth(aOverT);
  std::array<double, 5> g{};
  for (int i = 0; i < tw.used; ++i) {
    for (int k = 0; k < aw.used; ++k) {
      const double weight = tw.w[i] * aw.w[k];
      // The depth weights come from the surface table's a/t nodes, so the long-crack rows must be
      // stored at the same depths.
      const data::LongCrackRow& row = rows[(tw.first + i) * data::kLongDepthCount + aw.first + k];
      for (int m = 0; m < 5; ++m) g[m] += weight * row.g[m];
    }
  }
  return g;
}

std::array<double, 3> FlatPlateEdgeCrackRatios(double aOverT) {
  const DepthWeights aw = WeightsForDepth(aOverT);
  std::array<double, 3> ratio{};
  for (int k = 0; k < aw.used; ++k) {
    // Without a t/R offset this reads the first block of the inside table, the one with the
    // smallest t/R. Each row is divided by its own G0 before weighting, so ratio[0] comes out as 1
    // apart from rounding.
    const data::LongCrackRow& row = data::kLongAxialInside[aw.first + k];
    for (int m = 0; m < 3; ++m) ratio[m] += aw.w[k] * row.g[m] / row.g[0];
  }
  return ratio;
}

CrackFactors AxialSurfaceCrackFactors(CylinderSurface surface, double tOverR, double aOverC,
                                      double aOverT) {
  aOverT = std::clamp(aOverT, 0.0, kLargestDepth);
  aOverC = std::clamp(aOverC, 0.0, kLargestAspect);
  CrackFactors f;
  if (aOverC >= kSmallestAspect) {
    f = InterpolateSurfaceTable(surface, tOverR, aOverC, aOverT);
  } else {
    // Between the long crack (a/c = 0) and the shallowest tabulated ellipse.
    const CrackFactors shallow = InterpolateSurfaceTable(surface, tOverR, kSmallestAspect, aOverT);
    const std::array<double, 5> longCrack = LongAxialCrackFactors(surface, tOverR, aOverT);
    // At a/c = 1/64, w is 0.5 and the deepest factors are the mean of both solutions. At 1/32 w
    // reaches 1, so the result joins the table without a jump; the surface factors fall linearly
    // to zero at a/c = 0.
    const double w = aOverC / kSmallestAspect;
    f.deepest.g0 = w * shallow.deepest.g0 + (1.0 - w) * longCrack[0];
    f.deepest.g1 = w * shallow.deepest.g1 + (1.0 - w) * longCrack[1];
    f.surface.g0 = w * shallow.surface.g0;
    f.surface.g1 = w * shallow.surface.g1;
  }
  // Takes the clamped a/c, so Q belongs to the same crack shape as the factors above.
  f.q = ShapeFactorQ(aOverC);
  return f;
}

}  // namespace extlib::sif
