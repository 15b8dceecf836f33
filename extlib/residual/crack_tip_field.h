// The crack-tip stress field, the residual stresses a load cycle leaves in it, and their
// stress intensity factor by the edge-crack weight function.
//
// Lengths in metres, stresses in MPa, stress intensity factors in MPa*sqrt(m).
#pragma once

#include <array>

#include "extlib/residual/neuber.h"

namespace extlib::residual {

// Linear-elastic opening stress at distance `x` ahead of a crack tip blunted to the
// elementary material block size `r` (field of a blunt crack of tip radius r, origin r/2
// behind the tip: Creager and Paris, Int. J. Fract. Mech. 3 (1967) 247-252; so used for the
// two-parameter driving force of Noroozi, Glinka and Lambert, Int. J. Fatigue 27 (2005)
// 1277-1296):
//   sigma(x) = K / sqrt(2 pi rho) * (1 + r / (2 rho)),   rho = x + r/2.
// At the tip sigma(0) = 2K / sqrt(pi r); far from it the sharp-crack K / sqrt(2 pi x).
double BluntTipStress(double sif, double x, double r);

// Distance ahead of the tip where BluntTipStress(sif, x, r) falls to `stress`; 0 when the
// tip stress does not exceed it (sif, stress and r positive).
double BluntTipDistance(double sif, double stress, double r);

// Points of a residual-stress field: one fixed grid, no allocation.
inline constexpr int kFieldPoints = 48;
// Of these, the first kNearPoints + 1 divide the first elementary block evenly when the field
// is longer than one block; the rest grow geometrically to the end of the field.
inline constexpr int kNearPoints = 16;

// Residual stress after one load cycle on the crack plane ahead of the tip where the cycle was
// applied: stress[i] at distance[i] from that tip, piecewise linear between the points, zero
// beyond the last point. An empty field (count 0) is zero everywhere.
struct ResidualField {
  int count = 0;
  std::array<double, kFieldPoints> distance{};  // m, ascending from 0
  std::array<double, kFieldPoints> stress{};    // MPa

  bool Empty() const { return count == 0; }
  double Extent() const { return count == 0 ? 0.0 : distance[count - 1]; }
};

// The residual field of a cycle from Kmin up to Kmax and back (MPa*sqrt(m)) on the blunt tip
// of block size r:
// - elastic stresses of the field above at Kmax and Kmin;
// - actual maximum stress by Neuber's rule on the cyclic curve, actual range by Neuber's rule
//   on the Masing branch;
// - residual stress = actual minimum stress - elastic minimum stress,
// kept where the material yields both on loading (elastic stress above the cyclic yield
// strength Sy', the Irwin plastic zone) and on the reversal (elastic range above 2 Sy', the
// reversed plastic zone of Rice, ASTM STP 415 (1967) 247-311). The field covers that zone and
// is empty where there is none, and when Kmax <= 0 or Kmax <= Kmin.
void BuildResidualField(const CyclicCurve& curve, double yieldStrength, double kMax, double kMin,
                        double r, ResidualField& field);

// Half-plane edge crack of depth `depth`: Mode I weight function in the universal form of
// Glinka and Shen (Eng. Fract. Mech. 40 (1991) 1135-1146),
//   m(s) = 2 / sqrt(2 pi s) * [1 + M1 (s/a)^(1/2) + M2 (s/a) + M3 (s/a)^(3/2)],
// s the distance behind the tip, M1 = 0.0719768, M2 = 0.246984, M3 = 0.514465.
// Returns the SIF of a stress varying linearly from stress0 at s0 to stress1 at s1 acting on
// the crack faces over s0 <= s <= s1 (clipped to 0 <= s <= depth), integrated exactly.
double EdgeCrackSegmentSif(double s0, double s1, double stress0, double stress1, double depth);

// SIF at a crack tip lying at `tipPosition` in the field's own coordinate (the distance from
// the tip where the field was made), for a crack of depth `depth` >= tipPosition: the part of
// the field behind that tip (0 <= distance < tipPosition) acts on the crack faces.
double FieldSif(const ResidualField& field, double tipPosition, double depth);

}  // namespace extlib::residual
