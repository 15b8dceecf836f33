#include "extlib/sif/surface_crack.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace extlib::sif {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2.0;
constexpr double kSqrt2 = std::numbers::sqrt2;

// The Newman-Raju terms of the surface crack at its two crack-front points (Newman and Raju,
// Eng. Fract. Mech. 15 (1981) 185-192, and NASA TM-85793 (1984) for a/c > 1), without the
// finite-width factor. At phi = pi/2 the angle function f_phi is 1 (a/c <= 1) or sqrt(c/a),
// g = 1 and sin^p(phi) = 1; at phi = 0 f_phi is sqrt(a/c) (a/c <= 1) or 1,
// g = 1 + (0.1 + 0.35 (a/t)^2) (with c/a for a/c > 1) and sin^p(phi) = 0. The bending slope
// (1 - H)/(a/t) is then that of H2 at A and of H1 at B.
struct Terms {
  double boundary;  // M1 + M2 (a/t)^2 + M3 (a/t)^4
  double gB;        // g at B
  double angleA;    // f_phi at A
  double angleB;    // f_phi at B
  BendingSlopes slope;
};

[[gnu::always_inline]] inline Terms NewmanRajuTerms(double aOverC, double aOverT) {
  const double at2 = aOverT * aOverT;
  double m1, m2, m3;
  Terms t;
  if (aOverC <= 1.0) {
    const double rootAspect = std::sqrt(aOverC);
    const double mouth = 1.0 - aOverC;
    const double mouth3 = mouth * mouth * mouth;
    const double mouth6 = mouth3 * mouth3;
    const double mouth12 = mouth6 * mouth6;
    // M1, M2, M3 (1981).
    m1 = 1.13 - 0.09 * aOverC;
    m2 = -0.54 + 0.89 / (0.2 + aOverC);
    m3 = 0.5 - 1.0 / (0.65 + aOverC) + 14.0 * (mouth12 * mouth12);
    t.gB = 1.0 + (0.1 + 0.35 * at2);
    t.angleA = 1.0;
    t.angleB = rootAspect;
    // H1 = 1 - (0.34 + 0.11 a/c)(a/t); H2 = 1 + G1 (a/t) + G2 (a/t)^2 with
    // G1 = -1.22 - 0.12 a/c, G2 = 0.55 - 1.05 (a/c)^0.75 + 0.47 (a/c)^1.5 (1981).
    const double power15 = aOverC * rootAspect;  // (a/c)^1.5
    const double power075 = std::sqrt(power15);  // (a/c)^0.75
    t.slope.surface = 0.34 + 0.11 * aOverC;
    const double g1 = -1.22 - 0.12 * aOverC;
    const double g2 = 0.55 - 1.05 * power075 + 0.47 * power15;
    t.slope.deepest = -(g1 + g2 * aOverT);
  } else {
    const double r = 1.0 / aOverC;
    const double rootR = std::sqrt(r);
    const double r2 = r * r;
    const double r4 = r2 * r2;
    // M1, M2, M3 with r = c/a (1984).
    m1 = rootR * (1.0 + 0.04 * r);
    m2 = 0.2 * r4;
    m3 = -0.11 * r4;
    t.gB = 1.0 + (0.1 + 0.35 * r * at2);
    t.angleA = rootR;
    t.angleB = 1.0;
    // H1 = 1 + (-0.04 - 0.41 r)(a/t) + (0.55 - 1.93 r^0.75 + 1.38 r^1.5)(a/t)^2,
    // H2 = 1 + (-2.11 + 0.77 r)(a/t) + (0.55 - 0.72 r^0.75 + 0.14 r^1.5)(a/t)^2 (1984).
    const double power15 = r * rootR;
    const double power075 = std::sqrt(power15);
    t.slope.surface = -((-0.04 - 0.41 * r) + (0.55 - 1.93 * power075 + 1.38 * power15) * aOverT);
    t.slope.deepest = -((-2.11 + 0.77 * r) + (0.55 - 0.72 * power075 + 0.14 * power15) * aOverT);
  }
  t.boundary = m1 + m2 * at2 + m3 * at2 * at2;
  return t;
}

// G0, G1 of A and B and Q. Both kept inline in the table walk, which the engine calls at every
// cycle, as in one function.
[[gnu::always_inline]] inline CrackFactors Factors(double aOverC, double aOverT, double cOverB) {
  CrackFactors f;
  // Q first: its power is asked before the cosine below, so that the processor works on both
  // calls at once (each value is the same in either order).
  f.q = ShapeFactorQ(aOverC);
  // Finite-width correction f_w = sqrt(sec(pi c / (2b) sqrt(a/t))), b the half width (1981);
  // the same at both points.
  const double fw = 1.0 / std::sqrt(std::cos(kHalfPi * cOverB * std::sqrt(aOverT)));
  const Terms t = NewmanRajuTerms(aOverC, aOverT);
  const double boundary = t.boundary * fw;
  f.deepest.g0 = boundary * t.angleA;
  f.deepest.g1 = 0.5 * f.deepest.g0 * t.slope.deepest;
  f.surface.g0 = boundary * t.gB * t.angleB;
  f.surface.g1 = 0.5 * f.surface.g0 * t.slope.surface;
  return f;
}

// The coefficients c_i of the tip kernel at A and of the mouth kernel at B (crack_face.cpp) for
// the factors of a crack; c_0 = 1 and, at A, c_2 = 3.
struct KernelCoefficients {
  double tip[4];
  double mouth[4];
};

[[gnu::always_inline]] inline KernelCoefficients CoefficientsOf(const CrackFactors& f) {
  const double kA = kPi / std::sqrt(2.0 * f.q);
  const double kB = kPi / std::sqrt(f.q);
  return {{1.0, 2.0 * kA * (3.0 * f.deepest.g1 - f.deepest.g0) - 24.0 / 5.0, 3.0,
           6.0 * kA * (f.deepest.g0 - 2.0 * f.deepest.g1) + 8.0 / 5.0},
          {1.0, 3.0 * kB * (2.0 * f.surface.g0 - 5.0 * f.surface.g1) - 8.0,
           15.0 * kB * (3.0 * f.surface.g1 - f.surface.g0) + 15.0,
           3.0 * kB * (3.0 * f.surface.g0 - 10.0 * f.surface.g1) - 8.0}};
}

// Two lanes of doubles, one per crack-front point (lane 0 the deepest point A with the tip
// kernel, lane 1 the surface point B with the mouth kernel). Both kernels have the same
// polynomial form, so a node's sums are taken for both points in the same instructions; each
// lane rounds exactly as the scalar expression would.
typedef double Lanes __attribute__((vector_size(16)));

// A table node in the crack-depth coordinate s = x/a with its share of both integrals.
struct Node {
  double s = -1.0;
  Lanes lower = {0.0, 0.0};  // A in powers of sqrt(1 - s), B in powers of sqrt(s)
  Lanes upper = {0.0, 0.0};
};

// The tip kernel at A and the mouth kernel at B (crack_face.cpp) integrated against the stress
// alpha + beta s over the table segments. With r = sqrt(u), each kernel's integral over a segment
// is the difference between its ends of two sums, sum c_i 2/(i+1) r^(i+1) (weighted by the
// stress at u = 0 at A, by alpha at B) and sum c_i 2/(i+3) r^(i+3) (weighted by -beta at A, by
// beta at B); the sums are taken once per node. The constant factors sqrt(2)/pi and 2/pi are
// applied at the end.
class BothPointIntegral {
 public:
  BothPointIntegral(const KernelCoefficients& k, bool withMouth) : withMouth_(withMouth) {
    const double* tip = k.tip;
    const double* mouth = k.mouth;
    // Unrolled, so that the divisors are constants: the division by 1 drops out and those by 2
    // and 4 become exact multiplications, where a rolled loop converted i and divided at every
    // evaluation. The same values either way.
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
      lower_[i] = Lanes{tip[i] * 2.0 / (i + 1), mouth[i] * 2.0 / (i + 1)};
      upper_[i] = Lanes{tip[i] * 2.0 / (i + 3), mouth[i] * 2.0 / (i + 3)};
    }
    // x - x is 0 for a finite x and NaN for an infinite or NaN one.
    Lanes probe = {0.0, 0.0};
#pragma GCC unroll 3
    for (int i = 1; i < 4; ++i) probe += (lower_[i] - lower_[i]) + (upper_[i] - upper_[i]);
    finite_ = probe[0] == 0.0 && probe[1] == 0.0;
  }

  // Sets `node` to s unless it is there already.
  void Place(Node& node, double s) const {
    if (node.s == s) return;
    node.s = s;
    if ((s == 0.0 || s == 1.0) && finite_) {
      PlaceEnd(node, s == 0.0 ? 0 : 1);
      return;
    }
    // u = 1 - s for the tip kernel, u = s for the mouth kernel, held at 0 from below.
    const double uA = 1.0 - s;
    const Lanes r = {std::sqrt(uA > 0.0 ? uA : 0.0), std::sqrt(s > 0.0 ? s : 0.0)};
    // Horner's scheme: lower = sum_k l_k r^(k+1), upper = sum_k u_k r^(k+3).
    const Lanes r3 = r * r * r;
    node.lower = r * (lower_[0] + r * (lower_[1] + r * (lower_[2] + r * lower_[3])));
    node.upper = r3 * (upper_[0] + r * (upper_[1] + r * (upper_[2] + r * upper_[3])));
  }

  // Place at the crack mouth (s = 0) or the crack tip (s = 1) with finite coefficients, where r
  // is {1, 0} or {0, 1}: the sums of Place come out exactly as below without their products.
  // In the lane of r = 1 every product by r or r^3 is the factor itself, so the sum is
  // c0 + (c1 + (c2 + c3)); in the lane of r = 0 each product is a zero, the constant first
  // coefficient (2 below, 2/3 above) absorbs it, and the last product makes +0. The two ends are
  // on every walk, and the products in a row would otherwise lengthen each evaluation.
  void PlaceEnd(Node& node, int unitLane) const {
    const Lanes lower = lower_[0] + (lower_[1] + (lower_[2] + lower_[3]));
    const Lanes upper = upper_[0] + (upper_[1] + (upper_[2] + upper_[3]));
    node.lower = unitLane == 0 ? Lanes{lower[0], 0.0} : Lanes{0.0, lower[1]};
    node.upper = unitLane == 0 ? Lanes{upper[0], 0.0} : Lanes{0.0, upper[1]};
  }

  // The stress alpha + beta s over lo.s .. hi.s.
  void Add(const Node& lo, const Node& hi, double alpha, double beta) {
    // At A, u = 1 - s: the stress is (alpha + beta) - beta u, and u falls from lo to hi; at B,
    // u = s rises from lo to hi.
    const Lanes dLower = lo.lower - hi.lower;
    const Lanes dUpper = lo.upper - hi.upper;
    const Lanes part = Lanes{alpha + beta, -alpha} * dLower + Lanes{-beta, -beta} * dUpper;
    tip_ += part[0];
    mouth_ += part[1];
  }

  double Deepest() const { return kSqrt2 / kPi * tip_; }
  double Surface() const { return withMouth_ ? 2.0 / kPi * mouth_ : 0.0; }

 private:
  bool withMouth_;
  bool finite_ = false;  // every coefficient finite (PlaceEnd)
  Lanes lower_[4], upper_[4];
  double tip_ = 0.0;
  double mouth_ = 0.0;
};

// One stress over the whole crack face, the table of most growth runs (a uniform stress, or a
// linear table whose first two rows hold the same stress and span the crack): the walk below
// then makes one segment from the mouth (s = 0) to the tip (s = 1) with the stress `alpha` and
// the slope beta = +0, and nothing else. True with that stress when it does; false for any
// other table, which the walk takes.
//
// How the walk goes for such a table: with one row, or a first row at or beyond the tip, it adds
// the segment 0..1 with the first row's stress and the slope 0. Else, with the first row at or
// before the mouth (sa <= 0, finite) and the second at or beyond the tip (sb >= 1), the first
// segment is clipped to 0..1 with the slope (S1 - S0) / (sb - sa) = +0 for S1 = S0 (finite), its
// stress at the mouth S0 + 0 (from - sa) = S0, alpha = S0 - 0 from = S0 (a stress of -0 comes
// out +0, which changes no sum below); the next segment starts at or beyond the tip, which ends
// the loop, and the last row at or beyond the tip adds no segment after it.
[[gnu::always_inline]] inline bool OneStressOverFace(const StressTable& table, double toS,
                                                     double& alpha) {
  const double* x = table.x;
  const double* s = table.s;
  const int n = table.rows;
  alpha = s[0];
  if (!(std::fabs(alpha) <= std::numeric_limits<double>::max())) return false;
  const double first = x[0] * toS;
  if (n == 1 || first >= 1.0) return true;
  if (!(first <= 0.0 && first >= -std::numeric_limits<double>::max())) return false;
  return s[1] == alpha && x[1] * toS >= 1.0 && x[n - 1] * toS >= 1.0;
}

// The factors of A and B for the one stress `alpha` over the whole face (OneStressOverFace):
// BothPointIntegral's values, bit for bit, for coefficients below 2^1000 in size, which every
// input the solution accepts gives (those of the walk are of order 10 at most). Then every sum is
// finite, both nodes are placed by PlaceEnd, and the one segment adds
//   tip   (alpha + 0) (L_A - 0) + (-0) (U_A - 0),
//   mouth (-alpha) (0 - L_B) + (-0) (0 - U_B),
// with L and U the sums of PlaceEnd's lower and upper coefficients. A product by -0 of a finite
// value is a zero, which leaves any other sum as it is; where the other product is a zero too,
// the sum is a zero that the running total's start 0 + z makes +0 either way. So the upper
// coefficients, their divisions by 3, 5 and 6 among them, are not formed, and the lower sums
// are formed once for both ends. False, with nothing set, for coefficients that are not below
// 2^1000 (or not numbers): the walk takes those.
[[gnu::always_inline]] inline bool WholeFace(const KernelCoefficients& k, double alpha,
                                             bool withMouth, SurfaceCrackPointFactors& out) {
  constexpr double kBound = 0x1p1000;
  const bool bounded = std::fabs(k.tip[1]) < kBound && std::fabs(k.tip[3]) < kBound &&
                       std::fabs(k.mouth[1]) < kBound && std::fabs(k.mouth[2]) < kBound &&
                       std::fabs(k.mouth[3]) < kBound;
  if (!bounded) return false;
  // BothPointIntegral's lower coefficients, each by its own expression, and PlaceEnd's sums.
  const Lanes l0 = {k.tip[0] * 2.0 / 1, k.mouth[0] * 2.0 / 1};
  const Lanes l1 = {k.tip[1] * 2.0 / 2, k.mouth[1] * 2.0 / 2};
  const Lanes l2 = {k.tip[2] * 2.0 / 3, k.mouth[2] * 2.0 / 3};
  const Lanes l3 = {k.tip[3] * 2.0 / 4, k.mouth[3] * 2.0 / 4};
  const Lanes lower = l0 + (l1 + (l2 + l3));
  const double tip = 0.0 + alpha * lower[0];
  const double mouth = 0.0 + (-alpha) * (0.0 - lower[1]);
  out.deepest = kSqrt2 / kPi * tip;
  out.surface = withMouth ? 2.0 / kPi * mouth : 0.0;
  return true;
}

}  // namespace

BendingSlopes SurfaceCrackBendingSlopes(double aOverC, double aOverT) {
  return NewmanRajuTerms(aOverC, aOverT).slope;
}

CrackFactors SurfaceCrackFactors(double aOverC, double aOverT, double cOverB) {
  return Factors(aOverC, aOverT, cOverB);
}

SurfaceCrackPointFactors SurfaceCrackBothPoints(double a, double aOverC, double aOverT,
                                                double cOverB, const StressTable& table) {
  const bool withMouth = aOverC > 0.0;
  const KernelCoefficients k = CoefficientsOf(Factors(aOverC, aOverT, cOverB));
  const double toS = table.xScale / a;
  double alpha = 0.0;
  SurfaceCrackPointFactors whole;
  if (OneStressOverFace(table, toS, alpha) && WholeFace(k, alpha, withMouth, whole)) return whole;
  BothPointIntegral sum(k, withMouth);

  // The walk of IntegrateTable, with the nodes shared by neighbouring segments kept.
  const double* x = table.x;
  const double* s = table.s;
  const int n = table.rows;
  Node nodes[2];
  Node* lo = &nodes[0];
  Node* hi = &nodes[1];
  auto node = [&](Node* target, double at) { sum.Place(*target, at); };
  const double first = x[0] * toS;
  if (n == 1 || first >= 1.0) {
    node(lo, 0.0);
    node(hi, 1.0);
    sum.Add(*lo, *hi, s[0], 0.0);
  } else {
    if (first > 0.0) {
      node(lo, 0.0);
      node(hi, first);
      sum.Add(*lo, *hi, s[0], 0.0);
    }
    for (int i = 0; i + 1 < n; ++i) {
      const double sa = x[i] * toS;
      const double sb = x[i + 1] * toS;
      if (sa >= 1.0) break;
      if (sb <= 0.0 || sb <= sa) continue;
      const double from = sa > 0.0 ? sa : 0.0;
      const double to = sb < 1.0 ? sb : 1.0;
      if (to <= from) continue;
      const double slope = (s[i + 1] - s[i]) / (sb - sa);
      const double stressLo = s[i] + slope * (from - sa);
      const double stressHi = s[i] + slope * (to - sa);
      // The end node of the last segment is the start node of this one.
      if (hi->s == from) std::swap(lo, hi);
      node(lo, from);
      node(hi, to);
      if (to - from < 1e-12) {
        sum.Add(*lo, *hi, 0.5 * (stressLo + stressHi), 0.0);
        continue;
      }
      // Over the clipped part the stress keeps the segment's slope.
      sum.Add(*lo, *hi, stressLo - slope * from, slope);
    }
    const double last = x[n - 1] * toS;
    if (last < 1.0) {
      const double from = last > 0.0 ? last : 0.0;
      if (hi->s == from) std::swap(lo, hi);
      node(lo, from);
      node(hi, 1.0);
      sum.Add(*lo, *hi, s[n - 1], 0.0);
    }
  }
  return {sum.Deepest(), sum.Surface()};
}

}  // namespace extlib::sif
