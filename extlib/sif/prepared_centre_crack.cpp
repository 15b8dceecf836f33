#include "extlib/sif/prepared_centre_crack.h"

#include <bit>
#include <cstdint>
#include <limits>

#include "extlib/sif/crack_face.h"

namespace extlib::sif {

PreparedCentreCrack::PreparedCentreCrack(double d3, double d4, const double* x, const double* S,
                                         std::int16_t n, std::int16_t coordMode)
    : d3_(d3) {
  // The scalars of the run that CenThrgh checks at every call: positive finite d3 and d4, and a
  // coordinate mode it knows. The table must be usable (the entry is trusted with it).
  const auto positive = [](double v) { return std::isfinite(v) && v > 0.0; };
  if (!positive(d3) || !positive(d4) || (coordMode != 0 && coordMode != 1)) return;
  if (!IsUsableStressTable(x, S, n, coordMode)) return;
  xScale_ = coordMode == 1 ? d3 : 1.0;
  // One non-zero stress from the crack's start (IntegrateTable's straight case; the crack tip
  // within the table is asked at each evaluation). The first row at or before the centre keeps
  // the walk's other case (the whole crack before the first row) away for every crack: its x
  // over a is then never 1 or more.
  if (n != 2 || !(S[0] == S[1]) || S[0] == 0.0 || !(x[0] <= 0.0)) return;
  lastX_ = x[1];
  faceIntegral_ = 0.0 + CentreCrackKernel{}.Integrate(0.0, 1.0, S[0], 0.0);
  // The comparison does not grow with a: the rounded quotient xScale / a does not grow with a,
  // and the rounded product with lastX > 0 does not fall with the quotient (for lastX of 0 or
  // less no crack passes). So the cracks it passes are those up to one double, found once here
  // by bisection over the positive doubles in their order (that of their bit patterns), and
  // Evaluate compares with it instead of dividing at every call. An infinite crack never passes.
  const auto reaches = [this](double a) { return lastX_ * (xScale_ / a) >= 1.0; };
  std::uint64_t passes = 0;  // 0.0: below every crack (no crack passes until one is found)
  std::uint64_t fails = std::bit_cast<std::uint64_t>(std::numeric_limits<double>::infinity());
  while (fails - passes > 1) {
    const std::uint64_t mid = passes + (fails - passes) / 2;
    (reaches(std::bit_cast<double>(mid)) ? passes : fails) = mid;
  }
  largestTaken_ = std::bit_cast<double>(passes);
  wholeFace_ = true;
}

}  // namespace extlib::sif
