#pragma once
// Stress intensity factors of the fourteen crack cases the crack-growth engine asks for.
//
// Every entry takes the crack depth a (mm, the size that grows), the aspect ratio a/c, two
// dimensions d3 and d4 (mm), four outputs, and the crack-face stress table: x and S from row 1
// (n consecutive doubles each, 1 <= n <= 150), with x absolute in mm (coordMode 0) or relative
// to the case's normalising length (coordMode 1). The four cylinder cases with a t/Ri choice
// take its index 0..3 as a thirteenth argument.
//
// Outputs: K1, F1 at the library's first crack-front point, K2, F2 at the second. The first
// point is the deepest point A and the second the surface point B, except for
// CornCrackInPlane, whose first point is B. K is in MPa*sqrt(m) for S in MPa (per unit of S for
// a relative stress table); F = K / sqrt(pi a / 1000) with a in mm. Cases with one crack-front
// point write K2 = F2 = 0. The stress is piecewise linear between rows and held at the end
// values outside the table.
//
// Return value: 0 when the outputs were computed; nonzero for unusable input (a <= 0, a/c < 0,
// d3 or d4 <= 0, a value that is not finite, n outside 1..150, a missing array, x decreasing,
// coordMode other than 0 or 1, t/Ri index outside 0..3), and then all four outputs are 0.
// Geometry ratios beyond the range of a solution are held at the end of its range, so the
// outputs are finite for every accepted input. No state is kept between calls and nothing is
// allocated.
//
// Dimensions and normalising length of the relative coordinate, per case:
//   SemEllPlate        d3 = t, d4 = W (half width of a plate 2W wide); x from the surface, x/t
//   EdgeCrack          d3 = d4 = W (plate width); x from the edge, x/W
//   CenThrgh           d3 = d4 = W (half width of a plate 2W wide); x from the centre, x/W
//   DblEdgeCrack       d3 = d4 = W (half width of a plate 2W wide); x from each edge, x/W
//   CornCrackOutPlane  d3 = t, d4 = W; a along t, c along W; x from the corner along t, x/t
//   CornCrackInPlane   d3 = t, d4 = W; a along W, c along t; x from the corner along W, x/W
//   Embeded            d3 = d4 = t* (half thickness); x from the crack centre, x/t*
//   IntAxSem, ExtAxSem, DblIntAxial, ExtAxial, IntCircSem, ExtCircSem, IntCircumf:
//                      d3 = t (wall), d4 = Ri (inner radius); x from the cracked surface, x/t

#include <cstdint>

namespace extlib::sif {

inline constexpr int kSifOk = 0;
inline constexpr int kSifBadInput = 1;

// Largest number of rows of a stress table.
inline constexpr int kMaxTableRows = 150;

int SemEllPlate(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
                double& F2, const double* x, const double* S, std::int16_t n,
                std::int16_t coordMode);

// A stress table checked once and trusted afterwards. Every entry above checks its table at
// each call, which on a 150-row table costs about a quarter of a surface-crack evaluation; a
// caller that evaluates one table over and over (the crack-growth engine, at every cycle of a
// run) checks it once with IsUsableStressTable and then calls the trusted entry.
//
// IsUsableStressTable: true exactly when the table check of the entries above accepts x, S, n
// and coordMode (arrays present, 1 <= n <= 150, finite values, x not decreasing, coordMode 0
// or 1); the entries refuse a table for which it is false.
//
// SemEllPlateTrusted: SemEllPlate for a table IsUsableStressTable accepted and that has not
// changed since; its outputs and return value are those of SemEllPlate, bit for bit. a, a/c,
// d3 and d4 are still checked at each call. For a table not checked, or that failed the
// check, the result is undefined: call SemEllPlate instead.
bool IsUsableStressTable(const double* x, const double* S, std::int16_t n, std::int16_t coordMode);
int SemEllPlateTrusted(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                       double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                       std::int16_t coordMode);

// The trusted entry of every solution, for a caller that sets up one crack once and evaluates it
// over and over (the crack-growth engine, at every cycle of a run): a plain function with the
// thirteen arguments of the cylinder entries (the t/Ri index is ignored by the solutions that
// do not take it). For a table IsUsableStressTable accepted and that has not changed since, its
// outputs and return value are those of the checked entry of the same name, bit for bit; the
// scalars (a, a/c, d3, d4, coordMode, t/Ri index) are still checked at each call.
enum class Solution : std::int16_t {
  kSemEllPlate,
  kEdgeCrack,
  kCenThrgh,
  kDblEdgeCrack,
  kCornCrackOutPlane,
  kCornCrackInPlane,
  kEmbeded,
  kDblIntAxial,
  kExtAxial,
  kIntCircumf,
  kIntAxSem,
  kExtAxSem,
  kIntCircSem,
  kExtCircSem,
};
using TrustedEntry = int (*)(double a, double aOverC, double d3, double d4, double& K1,
                             double& F1, double& K2, double& F2, const double* x, const double* S,
                             std::int16_t n, std::int16_t coordMode, std::int16_t tRiIndex);
TrustedEntry TrustedEntryOf(Solution solution);

int EdgeCrack(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
              double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode);
int CenThrgh(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
             double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode);
int DblEdgeCrack(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
                 double& F2, const double* x, const double* S, std::int16_t n,
                 std::int16_t coordMode);
int CornCrackOutPlane(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                      double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                      std::int16_t coordMode);
int CornCrackInPlane(double a, double aOverC, double d3, double d4, double& K1, double& F1,
                     double& K2, double& F2, const double* x, const double* S, std::int16_t n,
                     std::int16_t coordMode);
int Embeded(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
            double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode);
int DblIntAxial(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
                double& F2, const double* x, const double* S, std::int16_t n,
                std::int16_t coordMode);
int ExtAxial(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
             double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode);
int IntCircumf(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
               double& F2, const double* x, const double* S, std::int16_t n,
               std::int16_t coordMode);

int IntAxSem(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
             double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode,
             std::int16_t tRiIndex);
int ExtAxSem(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
             double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode,
             std::int16_t tRiIndex);
int IntCircSem(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
               double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode,
               std::int16_t tRiIndex);
int ExtCircSem(double a, double aOverC, double d3, double d4, double& K1, double& F1, double& K2,
               double& F2, const double* x, const double* S, std::int16_t n, std::int16_t coordMode,
               std::int16_t tRiIndex);

}  // namespace extlib::sif
