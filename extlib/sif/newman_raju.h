#pragma once
// Newman and Raju's empirical stress-intensity equations for three-dimensional cracks in plates
// under tension and bending: "An empirical stress-intensity factor equation for the surface
// crack" (Eng. Fract. Mech. 15, 1981) and "Stress-intensity factor equations for cracks in
// three-dimensional finite bodies subjected to tension and bending loads" (NASA TM-85793, 1984).
//
// Notation: a the crack depth, c the half length, t the thickness in the direction of a, b the
// width in the direction of c (half width for surface cracks, full width for corner cracks),
// phi the parametric angle of the crack front (pi/2 at the deepest point A, 0 at the surface
// point B). K = S F sqrt(pi a / Q).

#include <cmath>

namespace extlib::sif {

// Reference factors of one crack-front point: K = [g0 s0 + g1 s1] sqrt(pi a / Q) for the crack-
// face stress s0 + s1 (x/a), x from the crack mouth.
struct PointFactors {
  double g0 = 0.0;
  double g1 = 0.0;
};

struct CrackFactors {
  PointFactors deepest;  // A, phi = pi/2
  PointFactors surface;  // B, phi = 0
  double q = 1.0;        // shape factor Q
};

// Shape factor Q = 1 + 1.464 (a/c)^1.65, the approximation of the squared elliptic integral
// used by Newman-Raju (1981), with c/a for a/c > 1 (Newman-Raju 1984).
inline double ShapeFactorQ(double aOverC) {
  const double r = aOverC <= 1.0 ? aOverC : 1.0 / aOverC;
  return 1.0 + 1.464 * std::pow(r, 1.65);
}

// The semi-elliptical surface crack is in surface_crack.h.

// Quarter-elliptical corner crack, tension; cOverB is c over the full width.
double CornerCrackTension(double aOverC, double aOverT, double cOverB, double phi);

// G0 from the corner-crack equations; G1 = G0 (G1/G0) with the ratio of the surface crack of the
// same a/c and a/t (SurfaceCrackBendingSlopes), since the equations give no bending factor of
// their own for this crack.
CrackFactors CornerCrackFactors(double aOverC, double aOverT, double cOverB);

// Embedded elliptical crack in a plate of half thickness t, uniform tension: the geometry factor
// K / (S sqrt(pi a)) at A and B. The infinite-body part uses the exact complete elliptic
// integral E(k) in place of sqrt(Q), so that a/t -> 0 gives K = S sqrt(pi a) f_phi / E(k).
struct EmbeddedFactors {
  double deepest = 0.0;
  double surface = 0.0;
};
EmbeddedFactors EmbeddedCrackTension(double aOverC, double aOverT);

// Complete elliptic integral of the second kind E(k), modulus k in [0, 1].
double EllipticE(double k);

}  // namespace extlib::sif
