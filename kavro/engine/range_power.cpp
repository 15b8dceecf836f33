#include "kavro/engine/range_power.h"

namespace kavro::engine {

namespace range_power_detail {

// Compiled for the FMA: the products of the in-line form are single instructions.
__attribute__((target("fma"))) double CubeWithFusedMultiplyAdd(double x) {
  return CubeInLine<true>(x);
}

double CubeWithDekkerProducts(double x) { return CubeInLine<false>(x); }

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
