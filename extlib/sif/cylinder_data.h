#pragma once
// Built-in influence-coefficient tables of axial cracks in cylinders (see cylinder_data.cpp for
// their source). Plain data: the library never reads files at run time.

namespace extlib::sif::data {

// One row of a finite semi-elliptical crack table: G(beta) = sum a[k] beta^k.
struct SurfaceCrackRow {
  double tOverR;
  double aOverC;
  double aOverT;
  int coefficient;  // 0 = G0 (uniform stress), 1 = G1 (stress linear in x)
  double a[7];
};

// One row of an infinitely long crack table: G0..G4 for the stress (x/a)^0 .. (x/a)^4.
struct LongCrackRow {
  double tOverR;
  double aOverT;
  double g[5];
};

// Grid of the finite-crack tables, in the order of their rows:
// row = ((tOverR index * kSurfaceAspectCount + a/c index) * kSurfaceDepthCount
//        + a/t index) * 2 + coefficient.
inline constexpr int kSurfaceAspectCount = 7;  // a/c = 1/32, 1/16, ..., 2
inline constexpr int kSurfaceDepthCount = 5;   // a/t = 0, 0.2, ..., 0.8
// a/t = 0, 0.2, ..., 0.8 of the long-crack tables; row = tOverR index * 5 + a/t index.
inline constexpr int kLongDepthCount = 5;

inline constexpr int kAxialSurfaceInsideTOverRCount = 12;
inline constexpr int kAxialSurfaceOutsideTOverRCount = 8;
inline constexpr int kLongAxialInsideTOverRCount = 14;
inline constexpr int kLongAxialOutsideTOverRCount = 10;

extern const double kAxialSurfaceInsideTOverR[kAxialSurfaceInsideTOverRCount];
extern const SurfaceCrackRow kAxialSurfaceInside[kAxialSurfaceInsideTOverRCount *
                                                 kSurfaceAspectCount * kSurfaceDepthCount * 2];
extern const double kAxialSurfaceOutsideTOverR[kAxialSurfaceOutsideTOverRCount];
extern const SurfaceCrackRow kAxialSurfaceOutside[kAxialSurfaceOutsideTOverRCount *
                                                  kSurfaceAspectCount * kSurfaceDepthCount * 2];
extern const double kLongAxialInsideTOverR[kLongAxialInsideTOverRCount];
extern const LongCrackRow kLongAxialInside[kLongAxialInsideTOverRCount * kLongDepthCount];
extern const double kLongAxialOutsideTOverR[kLongAxialOutsideTOverRCount];
extern const LongCrackRow kLongAxialOutside[kLongAxialOutsideTOverRCount * kLongDepthCount];

}  // namespace extlib::sif::data
