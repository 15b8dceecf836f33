// The life of a central through crack (half length a) in a wide plate under a constant
// amplitude of range dS applied from zero, grown by a da/dN curve of straight segments in
// log-log coordinates, in closed form: segment i grows the crack as C_i dK^n_i (Paris and
// Erdogan 1963) for dK above its start K_i (K_1 the threshold), and with dK = dS sqrt(pi a)
// (the infinite plate) each segment's share integrates to
//   N_i = (a_hi^(1 - n_i/2) - a_lo^(1 - n_i/2)) / ((1 - n_i/2) C_i (dS sqrt(pi))^n_i)
// between the cracks where dK reaches K_i and K_(i+1), a = (K / dS)^2 / pi, within ai to af.
// In a plate of W 1000 mm and a up to 20 mm the finite-width factor (Feddersen's secant with
// Tada's correction, Tada, Paris and Irwin, The Stress Analysis of Cracks Handbook, 3rd ed.,
// 2000) stays below 1.002, which shortens the life by under 0.05 %.
#pragma once

#include <cmath>
#include <vector>

namespace kavro::batch::testing {

// C in m/cycle, dK and K in MPa sqrt(m).
struct ParisSegment {
  double c, n, k;
};

// Cycles from `aiMm` to `afMm` under the range `rangeMpa` (n != 2 in every segment).
inline double CentreCrackPiecewiseParisLife(const std::vector<ParisSegment>& segments,
                                            double rangeMpa, double aiMm, double afMm) {
  constexpr double kPi = 3.14159265358979323846;
  const double ai = aiMm / 1000, af = afMm / 1000;
  const auto crackAt = [&](double k) { return std::pow(k / rangeMpa, 2) / kPi; };  // m
  double cycles = 0;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const ParisSegment& s = segments[i];
    const double lo = std::max(ai, crackAt(s.k));
    const double hi = i + 1 < segments.size() ? std::min(af, crackAt(segments[i + 1].k)) : af;
    if (!(hi > lo)) continue;
    const double p = 1 - s.n / 2;
    cycles += (std::pow(hi, p) - std::pow(lo, p)) / (p * s.c * std::pow(rangeMpa * std::sqrt(kPi), s.n));
  }
  return cycles;
}

// The curve of examples/custom_law_centre.prs: n = 5 from Kth = 4, n = 3 from 10, n = 4 from
// 30 MPa sqrt(m), each C making the segments meet at these transitions.
inline std::vector<ParisSegment> ExampleCustomLaw() {
  return {{6.9e-14, 5, 4}, {6.9e-12, 3, 10}, {2.3e-13, 4, 30}};
}

}  // namespace kavro::batch::testing
