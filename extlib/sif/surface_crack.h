#pragma once
// The semi-elliptical surface crack in a plate, evaluated at both crack-front points at once.
//
// The same solution as SurfaceCrackFactors (Newman-Raju 1981 tension and bending factors at the
// deepest point A, phi = pi/2, and the surface point B, phi = 0) with DeepestPointKernel and
// SurfacePointKernel integrated over the stress table by IntegrateTable (Shen and Glinka 1991),
// written for the crack-growth engine, which asks for it at every cycle: the angle functions at
// the two fixed angles are folded into constants, the factors common to A and B are worked out
// once, and one walk along the table serves both points with the half powers of every table
// node taken once. The results agree with the separate evaluation to rounding.

#include "extlib/sif/crack_face.h"

namespace extlib::sif {

struct SurfaceCrackPointFactors {
  double deepest = 0.0;  // F at A
  double surface = 0.0;  // F at B; 0 for the long crack (a/c = 0)
};

// aOverC in 0..2, aOverT in 0..0.9 and cOverB in 0..1 (the caller holds them there), a in mm,
// the table already checked with IsUsableTable.
SurfaceCrackPointFactors SurfaceCrackBothPoints(double a, double aOverC, double aOverT,
                                                double cOverB, const StressTable& table);

}  // namespace extlib::sif
