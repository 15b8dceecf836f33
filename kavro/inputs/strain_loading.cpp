/*
 * Rescales the stored figures of a strain loading when Young's modulus changes, and leaves them
 * alone if either modulus is 0.
 */
#include "kavro/inputs/strain_loading.h"

#include "kavro/state.h"

namespace kavro::inputs {

void UpdateStrainLoading(State& state, float modulusBefore, float modulusAfter) {
  loading::SelectedLoading& ld = state.loading;
  if (ld.quantity != "Strain " || modulusBefore == 0.0f || modulusAfter == 0.0f) return;
  const int r = loading::RecordIndex(ld);
  if (state.loadingDatabase.historyPoints[r] > 0) {
    ld.displayFactor = 1.0f;
    ld.loadingToStressFactor = modulusAfter / 1000000.0f;
  } else {
    ld.displayFactor = 1000000.0f / modulusAfter;
    ld.loadingToStressFactor = 1.0f;
  }
  // The same strain is a pseudo-stress in proportion to E.
  const float ratio = modulusAfter / modulusBefore;
  // Going from 200000 to 210000 gives a ratio of 1.05, so a top-level range of 100 becomes 105.
  ld.rangeHigh *= ratio;
  ld.rangeLow *= ratio;
  ld.mean *= ratio;
  ld.range = ld.rangeHigh;
}

}  // namespace kavro::inputs
