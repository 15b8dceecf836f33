#pragma once
// The centre crack (CenThrgh) of a growth run, set up once for the run's crack-face table.
//
// CenThrgh is the width factor of the plate times the integral of the table's stress against the
// exact weight function of the infinite plate. When the table is one stress over the whole crack
// face (two rows of one non-zero stress, the first at or before the centre, the last at or beyond
// the crack tip: the default uniform table), the integral is that stress times the whole face's
// integral, which depends on the stress alone. A run evaluates the crack at every cycle with the
// same table, so the integral is taken here once; an evaluation is then the width factor, the
// product and sqrt(pi a): the operations of CenThrgh on the same values, so its outputs and
// return value are those of CenThrgh bit for bit. A crack whose tip passes the last row, an input
// CenThrgh refuses, or a table of any other shape is left to the trusted entry.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "extlib/sif/plate_solutions.h"
#include "extlib/sif/sif.h"

namespace extlib::sif {

class PreparedCentreCrack {
 public:
  // Evaluate's answer when the crack is not one it takes (the caller asks the trusted entry).
  static constexpr int kNotTaken = -1;

  PreparedCentreCrack() = default;
  // For CenThrgh with these d3, d4 and table (rows from row 1, as the entries take them), which
  // IsUsableStressTable accepted and which do not change while the crack is evaluated.
  PreparedCentreCrack(double d3, double d4, const double* x, const double* S, std::int16_t n,
                      std::int16_t coordMode);

  // Whether the table is one stress over the whole face of the crack (see above), d3, d4 and
  // coordMode being ones CenThrgh accepts; otherwise Evaluate takes no crack.
  bool WholeFace() const { return wholeFace_; }

  // CenThrgh(a, aOverC, d3, d4, K1, F1, K2, F2, x, S, n, coordMode) of the set-up values, bit
  // for bit, outputs and return value; or kNotTaken, the outputs untouched, for a crack whose
  // tip lies beyond the table's last row, an input CenThrgh refuses, or a table not WholeFace.
  int Evaluate(double a, double aOverC, double& K1, double& F1, double& K2, double& F2) const {
    double alpha = 0.0;
    if (!Takes(a, aOverC, alpha)) return kNotTaken;
    return EvaluateWithCosine(a, alpha, std::cos(CentreCrackWidthAngle(alpha)), K1, F1, K2, F2);
  }

  // Evaluate in two halves, for a caller that evaluates several cracks and takes their cosines
  // one after another: Takes is false where Evaluate gives kNotTaken, else it gives the relative
  // crack alpha of the width factor; EvaluateWithCosine, given alpha and
  // std::cos(CentreCrackWidthAngle(alpha)), returns and writes what Evaluate does.
  bool Takes(double a, double aOverC, double& alpha) const {
    // The scalars CenThrgh checks at every call that change within a run (d3, d4 and coordMode
    // were checked once), and whether the table still reaches the crack tip (largestTaken_).
    const bool accepted =
        std::isfinite(a) && a > 0.0 && std::isfinite(aOverC) && !(aOverC < 0.0);
    if (!wholeFace_ || !accepted || !(a <= largestTaken_)) return false;
    // The relative crack held at 0.9 of the half width, as CenThrgh holds it.
    alpha = std::min(a / d3_, 0.9);
    return true;
  }
  int EvaluateWithCosine(double a, double alpha, double cosine, double& K1, double& F1,
                         double& K2, double& F2) const {
    const double f = CentreCrackWidthFactorOfCosine(alpha, cosine) * faceIntegral_;
    if (!std::isfinite(f)) {
      K1 = F1 = K2 = F2 = 0.0;
      return kSifBadInput;
    }
    // K in MPa sqrt(m) with a in mm; the second point has no factor.
    const double root = std::sqrt(std::numbers::pi * a / 1000.0);
    F1 = f;
    K1 = f * root;
    F2 = 0.0;
    K2 = 0.0 * root;
    return kSifOk;
  }

 private:
  bool wholeFace_ = false;
  double d3_ = 0.0;
  double xScale_ = 1.0;        // mm per unit of x (d3 for a relative table)
  double lastX_ = 0.0;         // x of the table's second (last) row
  double faceIntegral_ = 0.0;  // the table's stress over the whole face, as the walk sums it
  // The largest crack whose tip the table reaches by the walk's own comparison (x of the last
  // row in mm over a, against 1: lastX_ * (xScale_ / a) >= 1.0), 0 when none does.
  double largestTaken_ = 0.0;
};

}  // namespace extlib::sif
