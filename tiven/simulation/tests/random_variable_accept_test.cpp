// OK of the random-variable panel beyond the edited slot: the correlated Sf'/ef' partner and the
// K' box. Limits are the unit-mean default ranges: normal 1 -/+ 4 C.O.V.
#include "tiven/simulation/random_variable_accept.h"

#include <gtest/gtest.h>

namespace tiven::simulation {
namespace {

// Sf' normal (C.O.V. 0.1, limits typed 0.8 and 1.2 within its default 0.6 to 1.4) coupled to
// ef' (C.O.V. 0.2, default 0.2 to 1.8): ef' gets the same relative truncation,
// 0.2 x 0.8 / 0.6 and 1.8 x 1.2 / 1.4. With Sf' at C.O.V. 0.25 the default lower limit is
// 1 - 4 x 0.25 = 0 exactly: ef' (C.O.V. 0.1, default 0.6 to 1.4) keeps its own lower limit
// and its upper is 1.4 x 1.8 / 2.0.
TEST(CoupleCorrelatedPartner, PartnerKeepsItsCovAndTheEditedSlotsRelativeTruncation) {
  struct Case {
    float editedCov, editedMin, editedMax, partnerCov;
    std::int16_t partnerTypeBefore;
    float partnerMin, partnerMax, partnerB;
  } cases[] = {
      {0.1f, 0.8f, 1.2f, 0.2f, distribution::kLogNormal, 0.2f * 0.8f / 0.6f, 1.8f * 1.2f / 1.4f,
       0.2f},
      {0.25f, 0.3f, 1.8f, 0.1f, distribution::kNone, 0.6f, 1.4f * 1.8f / 2.0f, 0.1f},
  };
  for (const Case& c : cases) {
    NotchRandomVariables rv;
    const std::int16_t sf = slot::kStrengthCoefficient, ef = slot::kDuctilityCoefficient;
    rv.type[sf] = distribution::kNormal;
    rv.cov[sf] = c.editedCov;
    rv.xMin[sf] = c.editedMin;
    rv.xMax[sf] = c.editedMax;
    rv.type[ef] = c.partnerTypeBefore;
    rv.cov[ef] = c.partnerCov;
    CoupleCorrelatedPartner(rv, sf, ef);
    EXPECT_EQ(rv.type[ef], distribution::kNormal) << c.editedCov;
    EXPECT_EQ(rv.cov[ef], c.partnerCov);
    EXPECT_NEAR(rv.a[ef], 1.0f, 1e-7);
    EXPECT_NEAR(rv.b[ef], c.partnerB, 1e-7);
    EXPECT_NEAR(rv.xMin[ef], c.partnerMin, 1e-6) << c.editedCov;
    EXPECT_NEAR(rv.xMax[ef], c.partnerMax, 1e-6) << c.editedCov;
    // The edited slot is left as it was accepted.
    EXPECT_EQ(rv.xMin[sf], c.editedMin);
    EXPECT_EQ(rv.xMax[sf], c.editedMax);
  }
}

// K' = Sf'/ef'^n' = 1000 / 0.234^0.2 = 1337.078 MPa for the start-up material; in ksi
// (1 ksi = 6.894757 MPa) 1000 MPa is 145.04 and 1337.078 MPa is 193.93.
TEST(AcceptedCyclicCoefficient, DependentNoneLeftAndOtherwise) {
  const float ksi = 1.0f / 6.894757f;
  struct Case {
    const char* what;
    std::int16_t current, panelType, sf, ef, k;
    float stressFactor;
    bool change;
    const char* text;
    bool locked, reset;
    std::int16_t kAfter;
  } cases[] = {
      {"K' made dependent", 3, -1, 1, 0, -1, 1, true, "1337.1", true, false, -1},
      {"K' made dependent, US units", 3, -1, 1, 0, -1, ksi, true, "193.9", true, false, -1},
      {"Sf' set to None, ef' None, K' dependent", 1, 0, 0, 0, -1, 1, true, "1000.0", false, true,
       0},
      {"ef' set to None, Sf' None, K' normal", 2, 0, 0, 0, 1, 1, true, "1000.0", false, false, 1},
      {"ef' set to None, Sf' still random, K' dependent", 2, 0, 1, 0, -1, 1, false, "", false,
       false, -1},
      {"Kt edited, K' dependent", 5, 1, 1, 1, -1, 1, false, "", false, false, -1},
      {"Kt edited, K' none", 5, 1, 0, 0, 0, 1, true, "1000.0", false, false, 0},
      // The box shows ksi beside its "ksi" label: its leave step divides by the same factor.
      {"Kt edited, K' none, US units", 5, 1, 0, 0, 0, ksi, true, "145.0", false, false, 0},
  };
  for (const Case& c : cases) {
    NotchRandomVariables rv;
    rv.nominalStrengthCoefficient = 1000.0f;
    rv.nominalDuctilityCoefficient = 0.234f;
    rv.nominalKPrime = 1000.0f;
    rv.currentSlot = c.current;
    rv.panelType = c.panelType;
    rv.type[slot::kStrengthCoefficient] = c.sf;
    rv.type[slot::kDuctilityCoefficient] = c.ef;
    rv.type[slot::kCyclicCoefficient] = c.k;
    const CyclicCoefficientBox box = AcceptedCyclicCoefficient(rv, 0.2f, c.stressFactor);
    EXPECT_EQ(box.change, c.change) << c.what;
    if (c.change) {
      EXPECT_EQ(box.text, c.text) << c.what;
      EXPECT_EQ(box.locked, c.locked) << c.what;
    }
    EXPECT_EQ(box.resetDependent, c.reset) << c.what;
    EXPECT_EQ(rv.type[slot::kCyclicCoefficient], c.kAfter) << c.what;
  }
}

}  // namespace
}  // namespace tiven::simulation
