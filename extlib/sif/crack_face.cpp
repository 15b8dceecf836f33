#include "extlib/sif/crack_face.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "extlib/sif/sif.h"

namespace extlib::sif {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSqrt2 = std::numbers::sqrt2;

// Beta function B(p, k + 1) = k! / (p (p + 1) ... (p + k)): the integral of
// u^(p - 1) (1 - u)^k over 0..1.
constexpr double BetaInt(double p, int k) {
  double value = 1.0 / p;
  for (int j = 1; j <= k; ++j) value *= j / (p + j);
  return value;
}

// r^0 .. r^7 of r = sqrt(u).
std::array<double, 8> HalfPowers(double u) {
  std::array<double, 8> p{};
  p[0] = 1.0;
  p[1] = std::sqrt(u > 0.0 ? u : 0.0);
  for (int k = 2; k < 8; ++k) p[k] = p[k - 1] * p[1];
  return p;
}

}  // namespace

bool IsUsableTable(const StressTable& table) {
  if (table.x == nullptr || table.s == nullptr) return false;
  if (table.rows < 1 || table.rows > kMaxTableRows) return false;
  if (!std::isfinite(table.xScale) || table.xScale <= 0.0) return false;
  // The engine checks its table at every call, so the pass is kept short: four rows at a time,
  // each in a chain of its own, without a branch. x not decreasing from a finite first to a
  // finite last row is finite throughout (a NaN fails the comparison); 0 * S is 0 for a finite
  // S and NaN otherwise, and a NaN stays in a sum.
  const double* x = table.x;
  const double* s = table.s;
  const int n = table.rows;
  if (!std::isfinite(x[0]) || !std::isfinite(x[n - 1])) return false;
  bool rising0 = true, rising1 = true, rising2 = true, rising3 = true;
  double probe0 = 0.0, probe1 = 0.0, probe2 = 0.0, probe3 = 0.0;
  double previous = x[0];
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const double x0 = x[i], x1 = x[i + 1], x2 = x[i + 2], x3 = x[i + 3];
    rising0 &= x0 >= previous;
    rising1 &= x1 >= x0;
    rising2 &= x2 >= x1;
    rising3 &= x3 >= x2;
    previous = x3;
    probe0 += s[i] * 0.0;
    probe1 += s[i + 1] * 0.0;
    probe2 += s[i + 2] * 0.0;
    probe3 += s[i + 3] * 0.0;
  }
  for (; i < n; ++i) {
    rising0 &= x[i] >= previous;
    previous = x[i];
    probe0 += s[i] * 0.0;
  }
  return (rising0 & rising1 & rising2 & rising3) && (probe0 + probe1) + (probe2 + probe3) == 0.0;
}

// Point weight function at the crack tip in the general form of Glinka and Shen (Eng. Fract.
// Mech. 40 (1991) 1135-1146); K as the integral of the crack-face stress times the weight
// function after Bueckner (Z. Angew. Math. Mech. 50 (1970) 529-546).
double TipKernel::Integrate(double s1, double s2, double alpha, double beta) const {
  // u = 1 - x/a; stress = (alpha + beta) - beta u; dx = -a du.
  const auto p1 = HalfPowers(1.0 - s1);
  const auto p2 = HalfPowers(1.0 - s2);
  const double constant = alpha + beta;
  double sum = 0.0;
  for (int i = 0; i < terms; ++i) {
    const double lower = (p1[i + 1] - p2[i + 1]) * 2.0 / (i + 1);
    const double upper = (p1[i + 3] - p2[i + 3]) * 2.0 / (i + 3);
    sum += c[i] * (constant * lower - beta * upper);
  }
  return kSqrt2 / kPi * sum;
}

// Point weight function at the crack mouth (surface point of a semi-elliptical crack), form of
// Shen and Glinka (Theor. Appl. Fract. Mech. 15 (1991) 247-255).
double MouthKernel::Integrate(double s1, double s2, double alpha, double beta) const {
  const auto p1 = HalfPowers(s1);
  const auto p2 = HalfPowers(s2);
  double sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    const double lower = (p2[i + 1] - p1[i + 1]) * 2.0 / (i + 1);
    const double upper = (p2[i + 3] - p1[i + 3]) * 2.0 / (i + 3);
    sum += c[i] * (alpha * lower + beta * upper);
  }
  return 2.0 / kPi * sum;
}

// Exact weight function of the through crack in an infinite plate for a symmetric crack-face
// stress (Tada, Paris and Irwin, The Stress Analysis of Cracks Handbook, 3rd ed. 2000).
namespace {
// asin(1), once: the whole crack face (0..1) of the centre crack's integral below.
const double kAsinOfOne = std::asin(1.0);
}  // namespace

double CentreCrackKernel::Integrate(double s1, double s2, double alpha, double beta) const {
  if (s1 == 0.0 && s2 == 1.0) {
    // The whole face, as below with asin(0) = 0, sqrt(1 x 1) = 1 and sqrt(0 x 2) = 0: the same
    // value to the bit without the two arc sines and square roots.
    return 2.0 / kPi * (alpha * (kAsinOfOne - 0.0) + beta * (1.0 - 0.0));
  }
  const double root1 = std::sqrt((1.0 - s1) * (1.0 + s1));
  const double root2 = std::sqrt((1.0 - s2) * (1.0 + s2));
  return 2.0 / kPi * (alpha * (std::asin(s2) - std::asin(s1)) + beta * (root1 - root2));
}

// Exact point-force weight function of the circular crack in an infinite body (Tada, Paris and
// Irwin 2000), integrated across the chords: the end of the loaded diameter.
double PennyDeepestKernel::Integrate(double s1, double s2, double alpha, double beta) const {
  auto primitive = [&](double s) {
    const double minus = std::sqrt(1.0 - s);
    const double plus = std::sqrt(1.0 + s);
    const double uniform = 2.0 * kSqrt2 * (plus - minus) - 2.0 * s;
    const double linear = kSqrt2 * (-2.0 * minus + 2.0 / 3.0 * minus * minus * minus) +
                          kSqrt2 * (2.0 / 3.0 * plus * plus * plus - 2.0 * plus) - s * s;
    return alpha * uniform + beta * linear;
  };
  return (primitive(s2) - primitive(s1)) / kPi;
}

// The same circular-crack weight function at the end of the diameter at right angles.
double PennySurfaceKernel::Integrate(double s1, double s2, double alpha, double beta) const {
  auto primitive = [&](double s) {
    const double root = std::sqrt(s);
    return alpha * (2.0 * root - s) + beta * (2.0 / 3.0 * s * root - 0.5 * s * s);
  };
  return 2.0 / kPi * (primitive(s2) - primitive(s1));
}

// Deepest point of a semi-elliptical surface crack: Shen and Glinka (Theor. Appl. Fract. Mech.
// 15 (1991) 247-255), M1..M3 from the reference factors G0, G1, with M2 = 3.
TipKernel DeepestPointKernel(double g0, double g1, double q) {
  const double k = kPi / std::sqrt(2.0 * q);
  TipKernel kernel;
  kernel.terms = 4;
  kernel.c = {1.0, 2.0 * k * (3.0 * g1 - g0) - 24.0 / 5.0, 3.0,
              6.0 * k * (g0 - 2.0 * g1) + 8.0 / 5.0, 0.0};
  return kernel;
}

// Surface point of a semi-elliptical surface crack: Shen and Glinka (1991), N1..N3 from G0, G1.
MouthKernel SurfacePointKernel(double g0, double g1, double q) {
  const double k = kPi / std::sqrt(q);
  MouthKernel kernel;
  kernel.c = {1.0, 3.0 * k * (2.0 * g0 - 5.0 * g1) - 8.0, 15.0 * k * (3.0 * g1 - g0) + 15.0,
              3.0 * k * (3.0 * g0 - 10.0 * g1) - 8.0};
  return kernel;
}

// Three-term tip weight function of Glinka and Shen (1991) calibrated on three reference
// solutions, the calibration their paper describes.
TipKernel TipKernelFromThreeFactors(const std::array<double, 3>& g) {
  // Row k: sum over i = 1..3 of c[i] B((i+1)/2, k+1) = g[k] pi / sqrt(2) - B(1/2, k+1).
  double m[3][4];
  for (int k = 0; k < 3; ++k) {
    for (int i = 1; i <= 3; ++i) m[k][i - 1] = BetaInt((i + 1) / 2.0, k);
    m[k][3] = g[k] * kPi / kSqrt2 - BetaInt(0.5, k);
  }
  for (int col = 0; col < 3; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 3; ++r) {
      if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
    }
    for (int j = 0; j < 4; ++j) std::swap(m[col][j], m[pivot][j]);
    for (int r = 0; r < 3; ++r) {
      if (r == col) continue;
      const double factor = m[r][col] / m[col][col];
      for (int j = col; j < 4; ++j) m[r][j] -= factor * m[col][j];
    }
  }
  TipKernel kernel;
  kernel.terms = 4;
  kernel.c = {1.0, m[0][3] / m[0][0], m[1][3] / m[1][1], m[2][3] / m[2][2], 0.0};
  return kernel;
}

}  // namespace extlib::sif
