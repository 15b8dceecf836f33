#include "extlib/sif/prepared_surface_crack.h"

namespace extlib::sif {

PreparedSurfaceCrack::PreparedSurfaceCrack(double d3, double d4, const double* x, const double* S,
                                           std::int16_t n, std::int16_t coordMode)
    : t_(d3), b_(d4) {
  // What SemEllPlate checks at every call that does not change within a run: positive finite d3
  // and d4, a coordinate mode it knows and a usable table, x relative to the thickness in mode 1.
  const auto positive = [](double v) { return std::isfinite(v) && v > 0.0; };
  if (!positive(d3) || !positive(d4) || (coordMode != 0 && coordMode != 1)) return;
  if (!IsUsableStressTable(x, S, n, coordMode)) return;
  xScale_ = coordMode == 1 ? d3 : 1.0;
  taken_ = true;
}

}  // namespace extlib::sif
