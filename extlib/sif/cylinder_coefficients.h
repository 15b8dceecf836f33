#pragma once
// Influence coefficients of axial cracks in cylinders, interpolated in the built-in tables.
//
// Interpolation: cubic Lagrange through the four nearest table nodes in each direction, in
// log(t/R), log(a/c) and a/t; the arguments are held inside the tables (a/t <= 0.8,
// a/c <= 2, t/R from the smallest to the largest tabulated value). Below the smallest
// tabulated a/c = 1/32 the finite crack is blended linearly in a/c towards the infinitely long
// crack (a/c = 0) at the deepest point and towards zero at the surface point.

#include <array>

#include "extlib/sif/newman_raju.h"

namespace extlib::sif {

enum class CylinderSurface { kInside, kOutside };

// Finite semi-elliptical axial crack: G0, G1 at A (beta = 1) and B (beta = 0), with
// K = [G0 s0 + G1 s1] sqrt(pi a / Q) for the stress s0 + s1 (x/a).
CrackFactors AxialSurfaceCrackFactors(CylinderSurface surface, double tOverR, double aOverC,
                                      double aOverT);

// Infinitely long axial crack: G0..G4, K = sum G_i s_i sqrt(pi a) for sum s_i (x/a)^i.
std::array<double, 5> LongAxialCrackFactors(CylinderSurface surface, double tOverR, double aOverT);

// G_k / G0 of the long crack at the smallest tabulated t/R (the flat-plate edge crack free to
// bend), k = 0..2.
std::array<double, 3> FlatPlateEdgeCrackRatios(double aOverT);

}  // namespace extlib::sif
