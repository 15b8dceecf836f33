#include "kavro/engine/range_power.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace kavro::engine {

namespace range_power_detail {

namespace {

constexpr double kSmallest = 0x1p-300;  // the exact products neither underflow
constexpr double kLargest = 0x1p300;    // nor overflow within these bounds

// The rounded cube r = h + l of the exact cube h + l (|l| below 2 ulp of h), when the library's
// pow returns it; otherwise pow's own value. d = h + l - r exactly (Fast2Sum: |h| >= |l|).
inline double RoundedOrPow(double x, double h, double l) {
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
  if (powerOfTwo || std::fabs(d) > 0.44 * ulp) return std::pow(x, 3.0);
  return r;
}

// a b = p + e exactly, by Veltkamp's split of each factor into 26-bit halves.
inline void DekkerProduct(double a, double b, double& p, double& e) {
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

}  // namespace

__attribute__((target("fma"))) double CubeWithFusedMultiplyAdd(double x) {
  const double ax = std::fabs(x);
  if (!(ax > kSmallest && ax < kLargest)) return std::pow(x, 3.0);
  const double p = x * x;
  const double e1 = __builtin_fma(x, x, -p);  // x^2 = p + e1
  const double h = p * x;
  const double e2 = __builtin_fma(p, x, -h);  // p x = h + e2
  // x^3 = h + e2 + e1 x; the rounding of e1 x and of the sum is some 2^-52 ulp of h.
  return RoundedOrPow(x, h, e2 + e1 * x);
}

double CubeWithDekkerProducts(double x) {
  const double ax = std::fabs(x);
  if (!(ax > kSmallest && ax < kLargest)) return std::pow(x, 3.0);
  double p = 0;
  double e1 = 0;
  DekkerProduct(x, x, p, e1);
  double h = 0;
  double e2 = 0;
  DekkerProduct(p, x, h, e2);
  return RoundedOrPow(x, h, e2 + e1 * x);
}

bool HasFusedMultiplyAdd() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("fma") != 0;
  }();
  return has;
}

}  // namespace range_power_detail

double RangePower(double x, double n) {
  if (n != 3.0) return std::pow(x, n);
  return range_power_detail::HasFusedMultiplyAdd()
             ? range_power_detail::CubeWithFusedMultiplyAdd(x)
             : range_power_detail::CubeWithDekkerProducts(x);
}

}  // namespace kavro::engine
