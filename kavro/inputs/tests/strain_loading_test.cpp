// A new Young's modulus rescales a strain loading stored as pseudo-stresses.
#include "kavro/inputs/strain_loading.h"

#include <gtest/gtest.h>

#include "kavro/state.h"

namespace kavro::inputs {
namespace {

// A strain spectrum of top-level range 300, lower range 150 and mean 30 (pseudo-stresses in
// MPa) on E = 210000 MPa.
State StrainSpectrum() {
  State s;
  s.loading.quantity = "Strain ";
  s.loading.record = 1;
  s.loadingDatabase.historyPoints[1] = 0;
  s.loading.rangeHigh = 300.0f;
  s.loading.rangeLow = 150.0f;
  s.loading.range = 250.0f;
  s.loading.mean = 30.0f;
  return s;
}

TEST(UpdateStrainLoading, HalfTheModulusHalvesThePseudoStresses) {
  struct Case {
    bool history;
    float displayFactor;   // 10^6 / E1 without history, 1 with
    float toStressFactor;  // 1 without history, E1 / 10^6 with
  };
  for (const Case& c : {Case{false, 1000000.0f / 105000.0f, 1.0f}, Case{true, 1.0f, 0.105f}}) {
    SCOPED_TRACE(c.history);
    State s = StrainSpectrum();
    if (c.history) s.loadingDatabase.historyPoints[1] = 1200;
    UpdateStrainLoading(s, 210000.0f, 105000.0f);
    EXPECT_FLOAT_EQ(s.loading.displayFactor, c.displayFactor);
    EXPECT_FLOAT_EQ(s.loading.loadingToStressFactor, c.toStressFactor);
    EXPECT_EQ(s.loading.rangeHigh, 150.0f);
    EXPECT_EQ(s.loading.rangeLow, 75.0f);
    EXPECT_EQ(s.loading.mean, 15.0f);
    EXPECT_EQ(s.loading.range, 150.0f);  // the new top-level range
  }
}

TEST(UpdateStrainLoading, StressLoadingIsLeftAlone) {
  State s = StrainSpectrum();
  s.loading.quantity = "Stress ";
  s.loading.displayFactor = 1.0f;
  UpdateStrainLoading(s, 210000.0f, 105000.0f);
  EXPECT_EQ(s.loading.rangeHigh, 300.0f);
  EXPECT_EQ(s.loading.range, 250.0f);
  EXPECT_EQ(s.loading.mean, 30.0f);
  EXPECT_EQ(s.loading.displayFactor, 1.0f);
}

}  // namespace
}  // namespace kavro::inputs
