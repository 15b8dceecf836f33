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

// Q = 1 + 1.464 (a/c)^1.65 for a/c <= 1, 1 + 1.464 (c/a)^1.65 above.
double ShapeFactorQ(double aOverC);

// Semi-elliptical surface crack: boundary-correction factor F (tension) and bending factor H
// at the angle phi. cOverB is c over the half width (0 for no width correction).
double SurfaceCrackTension(double aOverC, double aOverT, double cOverB, double phi);
double SurfaceCrackBending(double aOverC, double aOverT, double phi);

// (1 - H) / (a/t) at phi, written out so that it stays exact as a/t goes to 0.
double SurfaceCrackBendingSlope(double aOverC, double aOverT, double phi);

// G0 = F and G1 from the bending factor: the bending stress S_b (1 - 2x/t) =
// S_b (1 - 2 (a/t) (x/a)) gives H G0 = G0 - 2 (a/t) G1, so G1 = G0 (1 - H) / (2 a/t).
CrackFactors SurfaceCrackFactors(double aOverC, double aOverT, double cOverB);

// Quarter-elliptical corner crack, tension; cOverB is c over the full width.
double CornerCrackTension(double aOverC, double aOverT, double cOverB, double phi);

// G0 from the corner-crack equations; G1 = G0 (G1/G0) with the ratio of the surface crack of the
// same a/c and a/t, since the equations give no bending factor of their own for this crack.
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
