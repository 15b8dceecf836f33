#pragma once
// Crack-face stress tables and the weight functions they are integrated against.
//
// K = integral over the crack face of S(x) m(x, a) dx. The table's S is piecewise linear in x,
// so each table segment contributes a closed-form integral of (alpha + beta s) times the
// weight function, s = x / a. Every kernel below returns its contribution to the geometry
// factor F = K / sqrt(pi a) (K and a in consistent units), so that a uniform unit stress gives
// the usual geometry factor.

#include <array>

namespace extlib::sif {

// The stress table as the engine passes it: x[i] * xScale is the position in mm.
struct StressTable {
  const double* x = nullptr;
  const double* s = nullptr;
  int rows = 0;
  double xScale = 1.0;
};

// True when the table can be integrated: arrays present, 1..150 rows, finite values, x not
// decreasing (equal neighbours make a step in the stress).
bool IsUsableTable(const StressTable& table);

// Point weight function at the crack tip x = a (the deepest point of a surface crack, the tip of
// an edge or long crack):
//   m = 2 / sqrt(2 pi (a - x)) * sum_i c[i] (1 - x/a)^(i/2),  c[0] = 1.
struct TipKernel {
  std::array<double, 5> c{1.0, 0.0, 0.0, 0.0, 0.0};
  int terms = 4;
  double Integrate(double s1, double s2, double alpha, double beta) const;
};

// Point weight function at the crack mouth x = 0 (the surface point of a surface crack):
//   m = 2 / sqrt(pi x) * sum_i c[i] (x/a)^(i/2),  c[0] = 1.
struct MouthKernel {
  std::array<double, 4> c{1.0, 0.0, 0.0, 0.0};
  double Integrate(double s1, double s2, double alpha, double beta) const;
};

// Through crack of length 2a in an infinite plate, x from the crack centre, stress symmetric:
// m = 2 sqrt(a / pi) / sqrt(a^2 - x^2) (exact).
struct CentreCrackKernel {
  double Integrate(double s1, double s2, double alpha, double beta) const;
};

// Circular crack of radius a in an infinite body with the stress varying along one diameter
// only, symmetric about the centre, x from the centre. Integrating the exact point-force
// weight function of the circular crack across the chords at right angles to x gives
//   at the end of that diameter:   m = (1 / sqrt(pi a)) [sqrt(2a/(a-x)) + sqrt(2a/(a+x)) - 2],
//   at the end of the diameter at right angles:  m = (2 / sqrt(pi a)) [sqrt(a/x) - 1],
// both over 0 <= x <= a (the two halves of the crack folded onto one).
struct PennyDeepestKernel {
  double Integrate(double s1, double s2, double alpha, double beta) const;
};
struct PennySurfaceKernel {
  double Integrate(double s1, double s2, double alpha, double beta) const;
};

// Weight functions of a surface or corner crack built from the two reference factors of the
// crack (K = G sqrt(pi a / Q) for the stress 1 and x/a), in the three-term form of the
// fitness-for-service standards (Glinka and Shen, universal weight functions):
//   deepest point: M1 = (2 pi / sqrt(2Q)) (3 G1 - G0) - 24/5, M2 = 3,
//                  M3 = (6 pi / sqrt(2Q)) (G0 - 2 G1) + 8/5;
//   surface point: N1 = (3 pi / sqrt(Q)) (2 G0 - 5 G1) - 8,
//                  N2 = (15 pi / sqrt(Q)) (3 G1 - G0) + 15,
//                  N3 = (3 pi / sqrt(Q)) (3 G0 - 10 G1) - 8.
TipKernel DeepestPointKernel(double g0, double g1, double q);
MouthKernel SurfacePointKernel(double g0, double g1, double q);

// Tip weight function with three free terms c[1..3], calibrated so that the stresses (x/a)^k,
// k = 0..2, give exactly g[k] (K = g[k] sqrt(pi a)). A fourth free term fitted to G3 as well
// makes the system ill-conditioned (the tabulated coefficients carry four digits and the
// fitted weight functions start to oscillate); with three, the tabulated G3 and G4 of the
// long-crack tables are reproduced within 0.5% and 2%.
TipKernel TipKernelFromThreeFactors(const std::array<double, 3>& g);

// The geometry factor of the table's stress over the crack face 0 <= x <= a (mm).
template <class Kernel>
double IntegrateTable(const StressTable& table, double a, const Kernel& kernel) {
  const double toS = table.xScale / a;
  const double* x = table.x;
  const double* s = table.s;
  const int n = table.rows;
  const double first = x[0] * toS;
  if (n == 1 || first >= 1.0) return kernel.Integrate(0.0, 1.0, s[0], 0.0);
  // One stress from the crack's start to beyond its tip (two rows of one non-zero stress, the
  // first at or before the start; the default uniform table): the walk below takes the single
  // segment 0..1 with alpha = s[0] and beta = 0, and nothing else. Taken straight, with the same
  // operations on the same values, so the result is the walk's to the bit; a growth run asks
  // at every cycle.
  if (n == 2 && s[0] == s[1] && s[0] != 0.0 && x[0] <= 0.0 && x[1] * toS >= 1.0) {
    return 0.0 + kernel.Integrate(0.0, 1.0, s[0], 0.0);
  }
  double f = 0.0;
  if (first > 0.0) f += kernel.Integrate(0.0, first, s[0], 0.0);
  for (int i = 0; i + 1 < n; ++i) {
    const double sa = x[i] * toS;
    const double sb = x[i + 1] * toS;
    if (sa >= 1.0) break;
    if (sb <= 0.0 || sb <= sa) continue;
    const double lo = sa > 0.0 ? sa : 0.0;
    const double hi = sb < 1.0 ? sb : 1.0;
    if (hi <= lo) continue;
    const double slope = (s[i + 1] - s[i]) / (sb - sa);
    const double stressLo = s[i] + slope * (lo - sa);
    const double stressHi = s[i] + slope * (hi - sa);
    if (hi - lo < 1e-12) {
      f += kernel.Integrate(lo, hi, 0.5 * (stressLo + stressHi), 0.0);
      continue;
    }
    const double beta = (stressHi - stressLo) / (hi - lo);
    f += kernel.Integrate(lo, hi, stressLo - beta * lo, beta);
  }
  const double last = x[n - 1] * toS;
  if (last < 1.0) f += kernel.Integrate(last > 0.0 ? last : 0.0, 1.0, s[n - 1], 0.0);
  return f;
}

}  // namespace extlib::sif
