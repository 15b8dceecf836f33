#include "kavro/shell/units.h"

#include <gtest/gtest.h>

#include "kavro/shell/startup.h"
#include "kavro/state.h"

namespace kavro::shell {
namespace {

TEST(Units, UsThenSiGivesBackTheSiFactorsAndCaptions) {
  DisplaySettings d;
  SetUnitSystem(d, unit_system::kUs);
  EXPECT_EQ(d.unitSystem, unit_system::kUs);
  EXPECT_EQ(d.stressFactor, 1.0f / 6.895f);
  EXPECT_EQ(d.stressFactorCopy, d.stressFactor);
  EXPECT_EQ(d.lengthFactor, 1.0f / 25.4f);
  EXPECT_EQ(d.sifFactor, 0.9101f);
  EXPECT_EQ(d.loadFactor, 1.0f / 9.81f);
  EXPECT_EQ(d.stressCaption, "ksi");
  EXPECT_EQ(d.stressCaptionBracketed, "[ksi]");
  EXPECT_EQ(d.lengthCaption, "in");
  EXPECT_EQ(d.sifLengthCaption, "in");
  EXPECT_EQ(d.loadCaption, "T");
  EXPECT_EQ(d.loadCaptionBracketed, "[T]");
  EXPECT_EQ(d.lengthFormat, "###0.0#####");
  EXPECT_EQ(SifUnitLabel(d), "[ksiVin]");

  SetUnitSystem(d, unit_system::kSi);
  const DisplaySettings si;
  EXPECT_EQ(d.unitSystem, si.unitSystem);
  EXPECT_EQ(d.stressFactor, 1.0f);
  EXPECT_EQ(d.stressFactorCopy, 1.0f);
  EXPECT_EQ(d.lengthFactor, 1.0f);
  EXPECT_EQ(d.sifFactor, 1.0f);
  EXPECT_EQ(d.loadFactor, 1.0f);
  EXPECT_EQ(d.cFactor, 1.0f);
  EXPECT_EQ(d.stressCaption, "MPa");
  EXPECT_EQ(d.lengthCaption, "mm");
  EXPECT_EQ(d.loadCaptionBracketed, "[kN]");
  EXPECT_EQ(d.lengthFormat, "####0.0####");
  EXPECT_EQ(SifUnitLabel(d), "[MPaVm]");
}

// C in m/cycle with K in MPa sqrt(m) to in/cycle with K in ksi sqrt(in):
// 1000 / 25.4 x 0.9101^-n; n = 3 gives 52.226, n = 2 gives 47.53.
TEST(Units, GrowthConstantFactorFollowsTheExponent) {
  DisplaySettings d;
  EXPECT_EQ(GrowthConstantFactor(d, 3.0f), 1.0f);
  SetUnitSystem(d, unit_system::kUs);
  EXPECT_NEAR(GrowthConstantFactor(d, 3.0f), 52.226, 0.002);
  EXPECT_NEAR(GrowthConstantFactor(d, 2.0f), 47.531, 0.002);
}

// The loading quantity follows the component: a force for the standard specimens, microstrain
// for a strain loading in both systems, else the stress unit.
TEST(Units, LoadingQuantityUnits) {
  State s;
  ApplyStartupDefaults(s, {"/w", "/w", -1});
  SetUnitSystem(s.display, unit_system::kUs);
  ApplyUnitsToRecords(s);
  EXPECT_EQ(s.loading.unitCaption, "ksi");
  EXPECT_EQ(s.loading.displayFactor, 1.0f / 6.895f);

  s.geometry.category = 4;
  ApplyUnitsToRecords(s);
  EXPECT_EQ(s.loading.unitCaption, "T");
  EXPECT_EQ(s.loading.unitCaptionBracketed, "[T]");
  EXPECT_EQ(s.loading.displayFactor, 1.0f / 9.81f);

  s.geometry.category = 1;
  s.loading.quantity = "Strain ";
  ApplyUnitsToRecords(s);
  EXPECT_EQ(s.loading.unitCaption, "\u00B5str");
  EXPECT_EQ(s.loading.displayFactor, 1000000.0f / 210000.0f);
  EXPECT_EQ(s.loading.loadingToStressFactor, 1.0f);
}

// A record with Su given rewrites the mean-stress caption in the current stress unit.
TEST(Units, MeanStressCaptionInTheShownUnit) {
  State s;
  ApplyStartupDefaults(s, {"/w", "/w", -1});
  s.loading.record = 2;
  s.loadingDatabase.ultimateStrength[2] = 1200;
  s.loadingDatabase.yieldStrength[2] = 900;
  s.loadingDatabase.kt[2] = 2.5f;
  ApplyUnitsToRecords(s);
  EXPECT_EQ(s.loading.remark, "DMSE(+): Su=1200, Sy=900, Kt=2.5");
  SetUnitSystem(s.display, unit_system::kUs);
  ApplyUnitsToRecords(s);
  // 1200 / 6.895 = 174.04, 900 / 6.895 = 130.53
  EXPECT_EQ(s.loading.remark, "DMSE(+): Su=174, Sy=131, Kt=2.5");
}

}  // namespace
}  // namespace kavro::shell
