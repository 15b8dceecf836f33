#pragma once
// The semi-elliptical surface crack in a plate (SemEllPlate) of a growth run, set up once for the
// run's plate and crack-face table.
//
// A run evaluates the crack at every cycle with the same thickness, width and table. The entry
// checks these at every call and reaches the solution through the dispatch of the library's
// entries; here they are checked once, and an evaluation is the checks of a and a/c, the ratios
// held, both points (SurfaceCrackBothPoints) and K = F sqrt(pi a): the operations of SemEllPlate
// on the same values, so its outputs and return value are those of SemEllPlate bit for bit. An a
// or a/c that SemEllPlate refuses is left to the entry.

#include <cmath>
#include <cstdint>
#include <numbers>

#include "extlib/sif/crack_face.h"
#include "extlib/sif/sif.h"
#include "extlib/sif/surface_crack.h"

namespace extlib::sif {

class PreparedSurfaceCrack {
 public:
  // Evaluate's answer when the crack is not one it takes (the caller asks the trusted entry).
  static constexpr int kNotTaken = -1;

  PreparedSurfaceCrack() = default;
  // For SemEllPlate with these d3 (t), d4 (half width) and table (rows from row 1, as the entries
  // take them), which do not change while the crack is evaluated (the table is passed again at
  // each evaluation, wherever it is kept then).
  PreparedSurfaceCrack(double d3, double d4, const double* x, const double* S, std::int16_t n,
                       std::int16_t coordMode);

  // Whether d3, d4, coordMode and the table are ones SemEllPlate accepts; otherwise Evaluate
  // takes no crack.
  bool Taken() const { return taken_; }

  // SemEllPlate(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode) of the set-up values and
  // the set-up table's rows, bit for bit, outputs and return value; or kNotTaken, the outputs
  // untouched, for an a or a/c that SemEllPlate refuses, or when not Taken.
  int Evaluate(double a, double aOverC, double& K1, double& F1, double& K2, double& F2,
               const double* x, const double* S, std::int16_t n) const {
    const bool accepted =
        std::isfinite(a) && a > 0.0 && std::isfinite(aOverC) && !(aOverC < 0.0);
    if (!taken_ || !accepted) return kNotTaken;
    const SurfaceCrackPointFactors f = HeldSurfaceCrack(a, aOverC, t_, b_, {x, S, n, xScale_});
    if (!std::isfinite(f.deepest) || !std::isfinite(f.surface)) {
      K1 = F1 = K2 = F2 = 0.0;
      return kSifBadInput;
    }
    // K in MPa sqrt(m) with a in mm.
    const double root = std::sqrt(std::numbers::pi * a / 1000.0);
    F1 = f.deepest;
    K1 = f.deepest * root;
    F2 = f.surface;
    K2 = f.surface * root;
    return kSifOk;
  }

 private:
  bool taken_ = false;
  double t_ = 0.0;
  double b_ = 0.0;
  double xScale_ = 1.0;  // mm per unit of x (d3 for a relative table)
};

}  // namespace extlib::sif
