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
#pragma once

namespace kavro::engine {

// std::pow(x, n), to the last bit.
double RangePower(double x, double n);

namespace range_power_detail {
// x^3 as std::pow(x, 3.0) gives it, by each way of forming the exact product (for the tests:
// a processor with the fused multiply-add takes the first).
double CubeWithFusedMultiplyAdd(double x);
double CubeWithDekkerProducts(double x);
bool HasFusedMultiplyAdd();
}  // namespace range_power_detail

}  // namespace kavro::engine
