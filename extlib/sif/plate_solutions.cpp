#include "extlib/sif/plate_solutions.h"

#include <cmath>
#include <numbers>

#include "extlib/sif/cylinder_coefficients.h"

namespace extlib::sif {

namespace {
constexpr double kHalfPi = std::numbers::pi / 2.0;
}  // namespace

// Tada, Paris and Irwin, The Stress Analysis of Cracks Handbook (3rd ed. 2000), single edge
// crack in tension, plate free to bend (Tada's 1973 fit, 0.5 % for any a/W).
double EdgeCrackTension(double alpha) {
  const double x = kHalfPi * alpha;
  const double tanOverX = x < 1e-4 ? 1.0 + x * x / 3.0 : std::tan(x) / x;
  const double ligament = 1.0 - std::sin(x);
  return std::sqrt(tanOverX) * (0.752 + 2.02 * alpha + 0.37 * ligament * ligament * ligament) /
         std::cos(x);
}

// Tada, Paris and Irwin (2000), symmetric double edge crack in tension (the polynomial over
// sqrt(1 - a/W), 0.5 % for any a/W).
double DoubleEdgeCrackTension(double alpha) {
  return (1.122 - 0.561 * alpha - 0.205 * alpha * alpha + 0.471 * std::pow(alpha, 3.0) -
          0.190 * std::pow(alpha, 4.0)) /
         std::sqrt(1.0 - alpha);
}

std::array<double, 3> EdgeCrackFactors(double alpha) {
  const double g0 = EdgeCrackTension(alpha);
  const std::array<double, 3> ratio = FlatPlateEdgeCrackRatios(alpha);
  return {g0, g0 * ratio[1], g0 * ratio[2]};
}

// Weight function of the edge crack (Bueckner, Z. Angew. Math. Mech. 50 (1970) 529-546) in the
// three-term form of Glinka and Shen (Eng. Fract. Mech. 40 (1991) 1135-1146), its terms fitted to
// the three reference factors.
TipKernel EdgeCrackKernel(double alpha) {
  return TipKernelFromThreeFactors(EdgeCrackFactors(alpha));
}

}  // namespace extlib::sif
