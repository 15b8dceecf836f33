// dK^n of the growth laws at every cycle: the value std::pow gives, to the last bit, sooner
// for the exponent 3 (the Paris exponent of most steels and of the weld and aluminium laws of
// BS 7910 and the IIW).
//
// How: the cube is formed exactly as an unevaluated sum h + l of two doubles (Dekker's exact
// product, T. J. Dekker, "A floating-point technique for extending the available precision",
// Numer. Math. 18, 1971, 224-242; with the fused multiply-add where the processor has it) and
// rounded once, which is the correctly rounded cube. The C library's pow errs by little more
// than half an ulp (glibc's bound is under 0.55 ulp), so it returns that same double whenever
// the cube lies more than 0.05 ulp from the midpoint between two doubles; within 0.06 ulp of a
// midpoint (some 12 % of arguments), at a power of two, and outside 2^-300 to 2^300 (or for a value that is not
// finite), pow itself is called. Either way the result is pow's: the life, the a-N rows and
// every file are unchanged.
//
// The cube's two forms are also written here in line (CubeInLine), for a loop that forms it at
// every cycle among other work (the cycle lane, cycle_lane.h): a call there makes the caller
// keep its other values in memory across it. The form with the fused multiply-add is for a
// function compiled for the processor's FMA (target "fma"), chosen once a run where
// HasFusedMultiplyAdd holds; elsewhere __builtin_fma is a call of the C library's fma.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace kavro::engine {

// std::pow(x, n), to the last bit.
double RangePower(double x, double n);

namespace range_power_detail {
// x^3 as std::pow(x, 3.0) gives it, by each way of forming the exact product (for the tests:
// a processor with the fused multiply-add takes the first).
double CubeWithFusedMultiplyAdd(double x);
double CubeWithDekkerProducts(double x);
bool HasFusedMultiplyAdd();

inline constexpr double kSmallest = 0x1p-300;  // the exact products neither underflow
inline constexpr double kLargest = 0x1p300;    // nor overflow within these bounds

// The rounded cube r = h + l of the exact cube h + l (|l| below 2 ulp of h), when the library's
// pow returns it; otherwise pow's own value. d = h + l - r exactly (Fast2Sum: |h| >= |l|).
[[gnu::always_inline]] inline double RoundedOrPow(double x, double h, double l) {
  const double r = h + l;
  const double d = l - (r - h);
  std::uint64_t bits = 0;
  std::memcpy(&bits, &r, sizeof bits);
  const auto exponent = static_cast<std::uint64_t>((bits >> 52) & 0x7ff);
  // ulp(r) = 2^(exponent - 1075), built from its bits (exponent > 52 within the bounds).
  const std::uint64_t ulpBits = (exponent - 52) << 52;
  double ulp = 0;
  std::memcpy(&ulp, &ulpBits, sizeof ulp);
  // At a power of two the doubles below are closer together: pow decides there too.
  const bool powerOfTwo = (bits & 0xfffffffffffffULL) == 0;
  if (powerOfTwo || std::fabs(d) > 0.44 * ulp) [[unlikely]] return std::pow(x, 3.0);
  return r;
}

// a b = p + e exactly, by Veltkamp's split of each factor into 26-bit halves.
[[gnu::always_inline]] inline void DekkerProduct(double a, double b, double& p, double& e) {
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  p = a * b;
  const double ca = kSplit * a;
  const double ah = ca - (ca - a);
  const double al = a - ah;
  const double cb = kSplit * b;
  const double bh = cb - (cb - b);
  const double bl = b - bh;
  e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// The cube of either form, in line (kFused: by the fused multiply-add).
template <bool kFused>
[[gnu::always_inline]] inline double CubeInLine(double x) {
  const double ax = std::fabs(x);
  if (!(ax > kSmallest && ax < kLargest)) [[unlikely]] return std::pow(x, 3.0);
  if constexpr (kFused) {
    const double p = x * x;
    const double e1 = __builtin_fma(x, x, -p);  // x^2 = p + e1
    const double h = p * x;
    const double e2 = __builtin_fma(p, x, -h);  // p x = h + e2
    // x^3 = h + e2 + e1 x, e1 x + e2 in one rounding; the rounding of that sum is some
    // 2^-52 ulp of h.
    return RoundedOrPow(x, h, __builtin_fma(e1, x, e2));
  } else {
    double p = 0;
    double e1 = 0;
    DekkerProduct(x, x, p, e1);
    double h = 0;
    double e2 = 0;
    DekkerProduct(p, x, h, e2);
    return RoundedOrPow(x, h, e2 + e1 * x);
  }
}

// RangePower with the cube in line, of the form kFused.
template <bool kFused>
[[gnu::always_inline]] inline double RangePowerInLine(double x, double n) {
  if (n != 3.0) return std::pow(x, n);
  return CubeInLine<kFused>(x);
}
}  // namespace range_power_detail

}  // namespace kavro::engine
