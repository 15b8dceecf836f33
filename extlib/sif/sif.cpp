#include "extlib/sif/sif.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "extlib/sif/crack_face.h"
#include "extlib/sif/cylinder_coefficients.h"
#include "extlib/sif/newman_raju.h"
#include "extlib/sif/plate_solutions.h"
#include "extlib/sif/surface_crack.h"

namespace extlib::sif {

namespace {

constexpr double kPi = std::numbers::pi;

// Relative crack depths beyond these are held: the closed-form solutions are evaluated at most
// at 0.9 of the wall or width (the engine stops at 0.8), the embedded-crack equations at 0.8 of
// the half thickness, the cylinder tables at their last row (0.8, inside their lookup).
constexpr double kLargestDepth = 0.9;
constexpr double kLargestEmbeddedDepth = 0.8;
constexpr double kLargestTableDepth = 0.8;
// Aspect-ratio ranges of the equations: surface and embedded cracks 0..2, corner cracks 0.2..2.
constexpr double kLargestAspect = 2.0;
constexpr double kSmallestCornerAspect = 0.2;
// A crack cannot be longer than the plate is wide: c/b is held at 1 in the width corrections.
constexpr double kLargestLengthOverWidth = 1.0;
// Long cracks in cylinders: the tabulated t/R range.
constexpr double kSmallestTOverR = 0.001;
constexpr double kLargestTOverRInside = 3.0;
constexpr double kLargestTOverROutside = 1.0;

constexpr double kAxialTOverRi[4] = {0.1, 0.25, 0.5, 1.0};
constexpr double kCircumferentialTOverRi[4] = {0.1, 0.2, 0.4, 0.6};

// Geometry factors F = K / sqrt(pi a) at the library's first and second crack-front point.
struct PointPair {
  double first = 0.0;
  double second = 0.0;
};

int Reject(double& K1, double& F1, double& K2, double& F2) {
  K1 = F1 = K2 = F2 = 0.0;
  return kSifBadInput;
}

bool PositiveLength(double v) { return std::isfinite(v) && v > 0.0; }

// Checks the scalars (a, a/c, d3, d4, coordMode) and builds the table with the case's
// normalising length, without looking at the table's rows.
bool AcceptScalars(double a, double aOverC, double d3, double d4, const double* x, const double* S,
                   std::int16_t n, std::int16_t coordMode, double relativeLength,
                   StressTable& table) {
  if (!PositiveLength(a) || !PositiveLength(d3) || !PositiveLength(d4)) return false;
  if (!std::isfinite(aOverC) || aOverC < 0.0) return false;
  if (coordMode != 0 && coordMode != 1) return false;
  table = StressTable{x, S, n, coordMode == 1 ? relativeLength : 1.0};
  return true;
}

int Finish(double a, PointPair f, double& K1, double& F1, double& K2, double& F2) {
  if (!std::isfinite(f.first) || !std::isfinite(f.second)) return Reject(K1, F1, K2, F2);
  // K in MPa sqrt(m) with a in mm.
  const double root = std::sqrt(kPi * a / 1000.0);
  F1 = f.first;
  K1 = f.first * root;
  F2 = f.second;
  K2 = f.second * root;
  return kSifOk;
}

// Semi-elliptical surface crack of depth a in a plate of thickness t and half width b
// (Newman-Raju 1981 tension and bending factors with the point weight functions of Shen and
// Glinka 1991), both crack-front points in one evaluation, its ratios held as HeldSurfaceCrack
// holds them (kLargestAspect, kLargestDepth, kLargestLengthOverWidth).
PointPair SurfaceCrack(double a, double aOverC, double t, double b, const StressTable& table) {
  const SurfaceCrackPointFactors f = HeldSurfaceCrack(a, aOverC, t, b, table);
  return {f.deepest, f.surface};
}

// Quarter-elliptical corner crack (Newman-Raju 1984 corner-crack equations with the point
// weight functions of Shen and Glinka 1991): a along the side of length depthSide, c along the side of
// length lengthSide; first the tip at the end of a, then the tip at the end of c.
PointPair CornerCrack(double a, double aOverC, double depthSide, double lengthSide,
                      const StressTable& table) {
  const double aspect = std::clamp(aOverC, kSmallestCornerAspect, kLargestAspect);
  const double depth = std::min(a / depthSide, kLargestDepth);
  const double lengthOverWidth = std::min(a / aspect / lengthSide, kLargestLengthOverWidth);
  const CrackFactors f = CornerCrackFactors(aspect, depth, lengthOverWidth);
  PointPair r;
  r.first = IntegrateTable(table, a, DeepestPointKernel(f.deepest.g0, f.deepest.g1, f.q));
  r.second = IntegrateTable(table, a, SurfacePointKernel(f.surface.g0, f.surface.g1, f.q));
  return r;
}

// Single edge crack in a plate of width w free to bend (also the 360-degree crack through a
// cylinder wall): Tada-Paris-Irwin handbook factor with the Glinka-Shen weight function.
PointPair EdgeCrackIn(double a, double w, const StressTable& table) {
  const double alpha = std::min(a / w, kLargestDepth);
  return {IntegrateTable(table, a, EdgeCrackKernel(alpha)), 0.0};
}

PointPair LongAxialCrack(CylinderSurface surface, double a, double t, double ri,
                         const StressTable& table) {
  const double largest =
      surface == CylinderSurface::kInside ? kLargestTOverRInside : kLargestTOverROutside;
  const double tOverR = std::clamp(t / ri, kSmallestTOverR, largest);
  const auto g = LongAxialCrackFactors(surface, tOverR, std::min(a / t, kLargestTableDepth));
  return {IntegrateTable(table, a, TipKernelFromThreeFactors({g[0], g[1], g[2]})), 0.0};
}

PointPair AxialSurfaceCrack(CylinderSurface surface, double a, double aOverC, double t,
                            double tOverR, const StressTable& table) {
  const CrackFactors f = AxialSurfaceCrackFactors(surface, tOverR, aOverC, a / t);
  PointPair r;
  r.first = IntegrateTable(table, a, DeepestPointKernel(f.deepest.g0, f.deepest.g1, f.q));
  if (aOverC > 0.0) {
    r.second = IntegrateTable(table, a, SurfacePointKernel(f.surface.g0, f.surface.g1, f.q));
  }
  return r;
}

// Circumferential semi-elliptical crack in a cylinder, approximated by the surface crack in a
// flat plate of the wall thickness. No published influence coefficients for this crack are
// built in; the flat-plate crack differs from the cylinder one by the wall curvature along the
// crack front, which is small for the t/Ri range offered (0.1 to 0.6) while the crack is short
// against the circumference. The width correction takes the half mean circumference
// pi (Ri + t/2) as the half width: a flat strip that wide has the cross-section area of the
// tube wall, so the loss of section as the crack lengthens is accounted. Inside and outside
// cracks get the same values.
PointPair CircumferentialSurfaceCrack(double a, double aOverC, double t, double tOverRi,
                                      const StressTable& table) {
  const double ri = t / tOverRi;
  return SurfaceCrack(a, aOverC, t, kPi * (ri + 0.5 * t), table);
}

// One solution once its inputs are accepted: the geometry factors at its two points.
struct Inputs {
  double a;
  double aOverC;
  double d3;
  double d4;
  std::int16_t tRiIndex;  // 0..3 for the cylinder cases that take it
};

PointPair SurfaceCrackInPlate(const Inputs& in, const StressTable& table) {
  return SurfaceCrack(in.a, in.aOverC, in.d3, in.d4, table);
}

PointPair EdgeCrackInPlate(const Inputs& in, const StressTable& table) {
  return EdgeCrackIn(in.a, in.d3, table);
}

// Centre crack 2a in a plate 2W wide: the exact weight function of the infinite plate times the
// finite-width factor of the uniformly loaded plate (both Tada-Paris-Irwin handbook).
PointPair CentreCrack(const Inputs& in, const StressTable& table) {
  const double alpha = std::min(in.a / in.d3, kLargestDepth);
  const double f = CentreCrackWidthFactor(alpha) * IntegrateTable(table, in.a, CentreCrackKernel{});
  return {f, 0.0};
}

// Double edge crack, cracks a in a plate 2W wide: the edge crack's half-plane weight function
// (Glinka-Shen 1991), scaled by the ratio of the double-edge factor (Tada-Paris-Irwin
// handbook) to the half-plane factor for uniform stress.
PointPair DoubleEdgeCrack(const Inputs& in, const StressTable& table) {
  const double alpha = std::min(in.a / in.d3, kLargestDepth);
  const double scale = DoubleEdgeCrackTension(alpha) / EdgeCrackTension(0.0);
  const double f = scale * IntegrateTable(table, in.a, EdgeCrackKernel(0.0));
  return {f, 0.0};
}

PointPair CornerCrackOutOfPlane(const Inputs& in, const StressTable& table) {
  return CornerCrack(in.a, in.aOverC, in.d3, in.d4, table);
}

// In-plane corner crack: a grows along the width W, c along the thickness t; the same corner
// crack with the two sides exchanged. The first output pair is the tip at the end of c (B).
PointPair CornerCrackInPlane(const Inputs& in, const StressTable& table) {
  const PointPair r = CornerCrack(in.a, in.aOverC, in.d4, in.d3, table);
  return {r.second, r.first};
}

// Embedded elliptical crack, x from the crack centre along a, stress symmetric about the
// centre. The uniform-stress factors are Newman-Raju's (1984) with t* as the half thickness. The
// stress distribution enters through the exact weight functions of the circular crack
// (a/c = 1); at A the weight function is blended linearly in a/c towards the through crack of
// the infinite plate (a/c = 0), both normalised to their uniform-stress value. This is exact
// for a circular crack and for uniform stress, and an approximation for other shapes under a
// stress gradient.
PointPair EmbeddedCrack(const Inputs& in, const StressTable& table) {
  const double a = in.a;
  const double aspect = std::min(in.aOverC, kLargestAspect);
  const EmbeddedFactors uniform =
      EmbeddedCrackTension(aspect, std::min(a / in.d3, kLargestEmbeddedDepth));
  const double pennyUniform = 2.0 / kPi;
  const double w = std::min(aspect, 1.0);
  double shapeA = w * IntegrateTable(table, a, PennyDeepestKernel{}) / pennyUniform;
  if (w < 1.0) shapeA += (1.0 - w) * IntegrateTable(table, a, CentreCrackKernel{});
  const double shapeB = IntegrateTable(table, a, PennySurfaceKernel{}) / pennyUniform;
  return {uniform.deepest * shapeA, uniform.surface * shapeB};
}

// Two diametrically opposite long cracks from the bore. The single-crack coefficients are used:
// the cracks are half a circumference apart, and their interaction is small while they are
// shallow; it raises K as they deepen (the ring is cut twice), so these values become
// unconservative towards a/t = 0.8.
PointPair TwoLongAxialCracksInside(const Inputs& in, const StressTable& table) {
  return LongAxialCrack(CylinderSurface::kInside, in.a, in.d3, in.d4, table);
}

PointPair LongAxialCrackOutside(const Inputs& in, const StressTable& table) {
  return LongAxialCrack(CylinderSurface::kOutside, in.a, in.d3, in.d4, table);
}

// 360-degree internal circumferential crack, approximated by the edge crack through the wall
// of a flat plate free to bend. No published coefficients for this crack are built in. The
// closed tube restrains the rotation of the cracked wall, which lowers K; the plate free to
// bend is the limit of a thin tube and an upper bound, so the values are conservative, the
// more so for thick walls and deep cracks.
PointPair InternalCircumferentialCrack(const Inputs& in, const StressTable& table) {
  return EdgeCrackIn(in.a, in.d3, table);
}

PointPair AxialSurfaceCrackInside(const Inputs& in, const StressTable& table) {
  return AxialSurfaceCrack(CylinderSurface::kInside, in.a, in.aOverC, in.d3,
                           kAxialTOverRi[in.tRiIndex], table);
}

PointPair AxialSurfaceCrackOutside(const Inputs& in, const StressTable& table) {
  return AxialSurfaceCrack(CylinderSurface::kOutside, in.a, in.aOverC, in.d3,
                           kAxialTOverRi[in.tRiIndex], table);
}

PointPair CircumferentialSurfaceCrackOf(const Inputs& in, const StressTable& table) {
  return CircumferentialSurfaceCrack(in.a, in.aOverC, in.d3,
                                     kCircumferentialTOverRi[in.tRiIndex], table);
}

using Solver = PointPair (*)(const Inputs&, const StressTable&);

// How an entry accepts its inputs: which dimension normalises the relative coordinate (d3, or
// d4 for the in-plane corner crack) and whether it takes the t/Ri index.
enum class Rule { kPlain, kRelativeToD4, kWithTRiIndex };

// Every entry: the inputs checked (the table's rows only when kCheckRows), then the solution.
// A refused input gives all four outputs 0 and kSifBadInput.
template <Solver solve, Rule rule, bool kCheckRows>
int Evaluate(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
             double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode,
             std::int16_t tRiIndex) {
  if constexpr (rule == Rule::kWithTRiIndex) {
    if (tRiIndex < 0 || tRiIndex > 3) return Reject(K1, F1, K2, F2);
  }
  StressTable table;
  const double relativeLength = rule == Rule::kRelativeToD4 ? d4 : d3;
  if (!AcceptScalars(a, aOverC, d3, d4, x, S, n, coordMode, relativeLength, table)) {
    return Reject(K1, F1, K2, F2);
  }
  if constexpr (kCheckRows) {
    if (!IsUsableTable(table)) return Reject(K1, F1, K2, F2);
  }
  return Finish(a, solve({a, aOverC, d3, d4, tRiIndex}, table), K1, F1, K2, F2);
}

template <Solver solve, Rule rule = Rule::kPlain>
int Checked(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
            double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode,
            std::int16_t tRiIndex = 0) {
  return Evaluate<solve, rule, true>(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode,
                                     tRiIndex);
}

template <Solver solve, Rule rule = Rule::kPlain>
constexpr TrustedEntry kTrusted = &Evaluate<solve, rule, false>;

}  // namespace

int SemEllPlate(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
                double& F2, const double* x, const double* S, std::int16_t n,
                std::int16_t coordMode) {
  return Checked<SurfaceCrackInPlate>(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

bool IsUsableStressTable(const double* x, const double* S, std::int16_t n,
                         std::int16_t coordMode) {
  if (coordMode != 0 && coordMode != 1) return false;
  // The normalising length only scales x; any positive one checks the same rows.
  return IsUsableTable(StressTable{x, S, n, 1.0});
}

int SemEllPlateTrusted(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                       double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                       std::int16_t coordMode) {
  return kTrusted<SurfaceCrackInPlate>(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode, 0);
}

TrustedEntry TrustedEntryOf(Solution solution) {
  switch (solution) {
    case Solution::kSemEllPlate:
      return kTrusted<SurfaceCrackInPlate>;
    case Solution::kEdgeCrack:
      return kTrusted<EdgeCrackInPlate>;
    case Solution::kCenThrgh:
      return kTrusted<CentreCrack>;
    case Solution::kDblEdgeCrack:
      return kTrusted<DoubleEdgeCrack>;
    case Solution::kCornCrackOutPlane:
      return kTrusted<CornerCrackOutOfPlane>;
    case Solution::kCornCrackInPlane:
      return kTrusted<CornerCrackInPlane, Rule::kRelativeToD4>;
    case Solution::kEmbeded:
      return kTrusted<EmbeddedCrack>;
    case Solution::kDblIntAxial:
      return kTrusted<TwoLongAxialCracksInside>;
    case Solution::kExtAxial:
      return kTrusted<LongAxialCrackOutside>;
    case Solution::kIntCircumf:
      return kTrusted<InternalCircumferentialCrack>;
    case Solution::kIntAxSem:
      return kTrusted<AxialSurfaceCrackInside, Rule::kWithTRiIndex>;
    case Solution::kExtAxSem:
      return kTrusted<AxialSurfaceCrackOutside, Rule::kWithTRiIndex>;
    case Solution::kIntCircSem:
    case Solution::kExtCircSem:
      return kTrusted<CircumferentialSurfaceCrackOf, Rule::kWithTRiIndex>;
  }
  return nullptr;
}

int EdgeCrack(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
              double& F2, const double* x, const double* S, std::int16_t n,
              std::int16_t coordMode) {
  return Checked<EdgeCrackInPlate>(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

int CenThrgh(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
             double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode) {
  return Checked<CentreCrack>(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

int DblEdgeCrack(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
                 double& F2, const double* x, const double* S, std::int16_t n,
                 std::int16_t coordMode) {
  return Checked<DoubleEdgeCrack>(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

int CornCrackOutPlane(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                      double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                      std::int16_t coordMode) {
  return Checked<CornerCrackOutOfPlane>(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

int CornCrackInPlane(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                     double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                     std::int16_t coordMode) {
  return Checked<CornerCrackInPlane, Rule::kRelativeToD4>(a, aOverC, d3, d4, K1, F1, K2, F2, x, S,
                                                          n, coordMode);
}

int Embeded(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
            double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode) {
  return Checked<EmbeddedCrack>(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

int DblIntAxial(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
                double& F2, const double* x, const double* S, std::int16_t n,
                std::int16_t coordMode) {
  return Checked<TwoLongAxialCracksInside>(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

int ExtAxial(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
             double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode) {
  return Checked<LongAxialCrackOutside>(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode);
}

int IntCircumf(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
               double& F2, const double* x, const double* S, std::int16_t n,
               std::int16_t coordMode) {
  return Checked<InternalCircumferentialCrack>(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n,
                                               coordMode);
}

int IntAxSem(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
             double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode,
             std::int16_t tRiIndex) {
  return Checked<AxialSurfaceCrackInside, Rule::kWithTRiIndex>(a, aOverC, d3, d4, K1, F1, K2, F2,
                                                               x, S, n, coordMode, tRiIndex);
}

int ExtAxSem(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
             double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode,
             std::int16_t tRiIndex) {
  return Checked<AxialSurfaceCrackOutside, Rule::kWithTRiIndex>(a, aOverC, d3, d4, K1, F1, K2, F2,
                                                                x, S, n, coordMode, tRiIndex);
}

int IntCircSem(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
               double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode,
               std::int16_t tRiIndex) {
  return Checked<CircumferentialSurfaceCrackOf, Rule::kWithTRiIndex>(
      a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode, tRiIndex);
}

int ExtCircSem(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
               double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode,
               std::int16_t tRiIndex) {
  return Checked<CircumferentialSurfaceCrackOf, Rule::kWithTRiIndex>(
      a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode, tRiIndex);
}

}  // namespace extlib::sif
