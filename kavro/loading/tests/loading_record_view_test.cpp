#include "kavro/loading/loading_record_view.h"
#include "kavro/state.h"

#include <gtest/gtest.h>

#include <string>

namespace kavro::loading {

using common::loadingdb::LoadingDatabase;
namespace {

// One record of each kind the panel words differently, filled by hand.
State StateWithRecords() {
  State s;
  LoadingDatabase& db = s.loadingDatabase;
  db.recordCount = 4;
  // 1: a stress history with remarks of the material.
  db.quantity[1] = "Stress";
  db.title[1] = "Flight";
  db.historyPoints[1] = 40;
  db.historyMax[1] = 130;
  db.historyMin[1] = -20;
  db.recordTime[1] = 90;
  db.distributionKind[1] = 0;
  db.distributionR[1] = 2.5f;
  db.distributionQ[1] = 4;
  db.ultimateStrength[1] = 800;
  db.yieldStrength[1] = 510;
  db.kt[1] = 2.5f;
  // 2: a strain history (micro-strain, shown unscaled).
  db.quantity[2] = "Strain gauge";
  db.historyPoints[2] = 10;
  db.historyMax[2] = 1500;
  db.historyMin[2] = -300;
  db.ultimateStrength[2] = 1.0011f;
  // 3: a strain spectrum without history (stored as pseudo-stress).
  db.quantity[3] = "Strain";
  db.levelCount[3] = 2;
  db.maxRange[3] = 200;
  db.minRange[3] = 50;
  db.volume[3] = 1000;
  db.recordTime[3] = 12.5f;
  db.distributionKind[3] = -1;
  db.distributionR[3] = 0.5f;
  db.distributionQ[3] = 2;
  // 4: a log-normal spectrum.
  db.quantity[4] = "Stress";
  db.levelCount[4] = 1;
  db.maxRange[4] = 100;
  db.volume[4] = 20;
  db.distributionKind[4] = -2;
  db.distributionR[4] = 1;
  db.distributionQ[4] = 0.25f;
  return s;
}

TEST(LoadingRecordView, StressHistoryInMegapascalWithRemarks) {
  State s = StateWithRecords();
  const LoadingRecordView v = ViewLoadingRecord(s, 1);
  EXPECT_EQ(v.recordNumber, "1");
  EXPECT_EQ(v.recordCount, "4");
  EXPECT_EQ(v.title, "Flight");
  EXPECT_EQ(v.historyHeading, "Stress History");
  EXPECT_EQ(v.spectrumHeading, "Stress Spectrum");
  EXPECT_EQ(v.distributionHeading, "Stress Disribution");
  EXPECT_EQ(v.historyCaptions[1], "Maximum Stress: ");
  EXPECT_EQ(v.spectrumCaptions[1], "Minimum Stress Range: ");
  EXPECT_EQ(v.historyValues[0], "40");
  EXPECT_EQ(v.historyValues[1], "130.0");
  EXPECT_EQ(v.historyValues[2], "-20.0");
  EXPECT_EQ(v.historyValues[3], "90.0");
  EXPECT_EQ(v.spectrumValues[4], "0.0");  // no levels: no record time of a spectrum
  EXPECT_EQ(v.unit, "MPa");
  EXPECT_EQ(v.distributionType, "(Beta)");
  EXPECT_EQ(v.distributionR, "2.5");
  EXPECT_EQ(v.distributionQ, "4.0");
  EXPECT_EQ(v.remarks, "DMSE(+): Su=800 MPa, Sy=510 MPa, Kt=2.5");
}

TEST(LoadingRecordView, UnitsAndFactorsByWording) {
  const struct {
    int record;
    std::int16_t category;
    std::int16_t unitSystem;  // 2: ksi and tonnes
    std::string heading, caption, unit, maxValue, remarks;
  } cases[] = {
      // A strain history is shown as stored, in micro-strain; Su = 1.0011 is no remark.
      {2, 1, 1, "Strain History", "Maximum Strain: ", "\u00B5str", "1500.0", "  DMSE(-)"},
      // A strain record without history: stored pseudo-stress times 1e6 / E (E = 200000).
      {3, 1, 1, "Strain Spectrum", "Maximum Strain Range: ", "\u00B5str", "1000.0", "  DMSE(-)"},
      // A standard specimen words every record as a load, with the load factor (1 / 9.81 T).
      {1, 4, 2, "Load History", "Maximum Load: ", "T", "13.252",
       "DMSE(+): Su=116 ksi, Sy=74 ksi, Kt=2.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    State s = StateWithRecords();
    s.material.elasticModulus = 200000;
    s.geometry.category = c.category;
    if (c.unitSystem == 2) {
      s.display.stressFactor = 1 / 6.895f;
      s.display.stressCaption = "ksi";
      s.display.loadFactor = 1 / 9.81f;
      s.display.loadCaption = "T";
    }
    const LoadingRecordView v = ViewLoadingRecord(s, c.record);
    EXPECT_EQ(c.record == 3 ? v.spectrumHeading : v.historyHeading, c.heading);
    EXPECT_EQ(c.record == 3 ? v.spectrumCaptions[0] : v.historyCaptions[1], c.caption);
    EXPECT_EQ(v.unit, c.unit);
    EXPECT_EQ(c.record == 3 ? v.spectrumValues[0] : v.historyValues[1], c.maxValue);
    EXPECT_EQ(v.remarks, c.remarks);
  }
}

TEST(LoadingRecordView, DistributionParameterByType) {
  State s = StateWithRecords();
  s.material.elasticModulus = 200000;
  // Weibull: R times the largest range in the display unit: 0.5 * 200 * 5 = 500.
  LoadingRecordView v = ViewLoadingRecord(s, 3);
  EXPECT_EQ(v.distributionType, "(Weibull)");
  EXPECT_EQ(v.distributionR, "500.0");
  EXPECT_EQ(v.spectrumValues[2], "2");
  EXPECT_EQ(v.spectrumValues[3], "1000");
  EXPECT_EQ(v.spectrumValues[4], "12.5");
  EXPECT_EQ(v.historyValues[3], "0.0");  // no history: no record time of a history
  // Log-normal: R + ln(100) = 5.60517.
  v = ViewLoadingRecord(s, 4);
  EXPECT_EQ(v.distributionType, "(Log-norm)");
  EXPECT_EQ(v.distributionR, "5.605");
  EXPECT_EQ(v.distributionQ, "0.25");
  // A log-normal record without a positive largest range has no logarithm: the field is empty.
  s.loadingDatabase.maxRange[4] = 0;
  EXPECT_EQ(ViewLoadingRecord(s, 4).distributionR, "");
  // A record with neither history nor levels shows no type.
  s.loadingDatabase.levelCount[4] = 0;
  EXPECT_EQ(ViewLoadingRecord(s, 4).distributionType, "");
}

TEST(LoadingRecordView, YoungsModulusBelowTwoBecomes210000) {
  State s = StateWithRecords();
  s.material.elasticModulus = 1;
  const LoadingRecordView v = ViewLoadingRecord(s, 3);
  EXPECT_EQ(s.material.elasticModulus, 210000.0f);
  // 200 * 1e6 / 210000 = 952.381
  EXPECT_EQ(v.spectrumValues[0], "952.381");
}

}  // namespace
}  // namespace kavro::loading
