#pragma once
// The semi-elliptical surface crack in a plate: Newman and Raju's empirical equations for
// tension and bending (Eng. Fract. Mech. 15 (1981) 185-192; NASA TM-85793 (1984) for a/c > 1)
// at the deepest point A (phi = pi/2) and the surface point B (phi = 0), the only two points
// the library asks for, and both points evaluated over a stress table at once.
//
// Notation: a the depth, c the half length, t the thickness, b the half width of the plate,
// K = S F sqrt(pi a / Q) with F = [M1 + M2 (a/t)^2 + M3 (a/t)^4] g f_phi f_w for tension and
// H F for bending.

#include <algorithm>

#include "extlib/sif/crack_face.h"
#include "extlib/sif/newman_raju.h"

namespace extlib::sif {

// The bending slope (1 - H) / (a/t) at A (from H2) and at B (from H1), written so that it
// stays exact as a/t goes to 0.
struct BendingSlopes {
  double deepest = 0.0;
  double surface = 0.0;
};
BendingSlopes SurfaceCrackBendingSlopes(double aOverC, double aOverT);

// The reference factors of the weight functions: G0 = F (uniform tension) and G1 (the stress
// x/a) at A and B, and Q. The bending stress S_b (1 - 2x/t) = S_b (1 - 2 (a/t) (x/a)) gives
// H G0 = G0 - 2 (a/t) G1, so G1 = G0 (1 - H) / (2 a/t). cOverB is c over the half width (0 for
// no width correction). aOverC in 0..2, aOverT in 0..0.9, cOverB in 0..1.
CrackFactors SurfaceCrackFactors(double aOverC, double aOverT, double cOverB);

// The crack evaluated over a stress table with the point weight functions of A and B
// (DeepestPointKernel and SurfacePointKernel on SurfaceCrackFactors, Shen and Glinka 1991),
// written for the crack-growth engine, which asks for it at every cycle: one walk along the
// table serves both points with the half powers of every table node taken once. The results
// agree with IntegrateTable of each kernel on its own to rounding.
struct SurfaceCrackPointFactors {
  double deepest = 0.0;  // F at A
  double surface = 0.0;  // F at B; 0 for the long crack (a/c = 0)
};

// aOverC in 0..2, aOverT in 0..0.9 and cOverB in 0..1 (the caller holds them there), a in mm,
// the table already checked with IsUsableTable.
SurfaceCrackPointFactors SurfaceCrackBothPoints(double a, double aOverC, double aOverT,
                                                double cOverB, const StressTable& table);

// The crack of depth a (mm) and aspect ratio a/c (finite, not negative) in a plate of thickness t
// and half width b (positive, finite): a/c held at 2, a/t at 0.9 (the engine stops at 0.8) and
// c/b at 1 (a crack cannot be longer than the plate is wide), then both points as above. a/c = 0
// is the long crack: no width correction, and no surface point.
inline SurfaceCrackPointFactors HeldSurfaceCrack(double a, double aOverC, double t, double b,
                                                 const StressTable& table) {
  const double aspect = std::min(aOverC, 2.0);
  const double depth = std::min(a / t, 0.9);
  const double lengthOverWidth = aspect > 0.0 ? std::min(a / aspect / b, 1.0) : 0.0;
  return SurfaceCrackBothPoints(a, aspect, depth, lengthOverWidth, table);
}

}  // namespace extlib::sif
