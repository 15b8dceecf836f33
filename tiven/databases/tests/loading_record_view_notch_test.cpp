// What the Loading Database panel shows of one record: stress and micro-strain wording, the
// display factor of each kind, the distribution word and parameter R of each type, and the
// remarks with the strength of the material the loading was measured on.
#include "tiven/databases/loading_record_view_notch.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace tiven::databases {
namespace {

using common::loadingdb::LoadingDatabase;

TEST(LoadingRecordViewNotch, StressAndStrainRecordsInTheirUnits) {
  LoadingDatabase db;
  db.recordCount = 4;
  // 1: a strain history, shown unscaled in micro-strain.
  db.quantity[1] = "Strain";
  db.title[1] = "Strain gauge";
  db.historyPoints[1] = 100;
  db.historyMax[1] = 1500;
  db.historyMin[1] = -500;
  db.recordTime[1] = 12.5f;
  db.distributionKind[1] = 0;
  db.distributionR[1] = 0.25f;
  db.distributionQ[1] = 3;
  // 2: a strain spectrum without history: x 1e6 / E = 5 for E = 200000 MPa.
  db.quantity[2] = "Strain";
  db.levelCount[2] = 3;
  db.maxRange[2] = 200;
  db.minRange[2] = 50;
  db.volume[2] = 1500;
  db.recordTime[2] = 7;
  db.distributionKind[2] = -1;
  db.distributionR[2] = 0.5f;
  db.distributionQ[2] = 2;
  // 3: a stress spectrum in US units (689.5 MPa = 100 ksi), log-normal, strength given.
  db.quantity[3] = "Stress";
  db.levelCount[3] = 2;
  db.maxRange[3] = 689.5f;
  db.minRange[3] = 344.75f;
  db.volume[3] = 10;
  db.distributionKind[3] = -2;
  db.distributionR[3] = 1;
  db.distributionQ[3] = 0.5f;
  db.ultimateStrength[3] = 510;
  db.yieldStrength[3] = 355;
  db.kt[3] = 2.5f;
  // 4: neither history nor levels: no distribution word whatever the type; Su at 1.0005
  // counts as none given.
  db.quantity[4] = "Stress";
  db.distributionKind[4] = -2;
  db.maxRange[4] = 0;
  db.ultimateStrength[4] = 1.0005f;

  const float us = 1.0f / 6.895f;
  struct Case {
    int record;
    float stressFactor;
    const char* stressUnit;
    const char* unit;
    const char* heading;
    const char* maxCaption;
    const char* rangeCaption;
    std::array<const char*, 4> history;
    std::array<const char*, 5> spectrum;
    const char* type;
    const char* r;
    const char* q;
    const char* remarks;
  } cases[] = {
      {1, 1, "MPa", "\u00B5str", "Strain History", "Maximum Strain :", "Maximum Strain Range:",
       {"100", "1500.0", "-500.0", "12.5"}, {"0.0", "0.0", "0", "0", "0.0"}, "(Beta)", "0.25",
       "3.0", "  DMSE(-)"},
      // Weibull R = 5 x 0.5 x 200 = 500.
      {2, 1, "MPa", "\u00B5str", "Strain History", "Maximum Strain :", "Maximum Strain Range:",
       {"0", "0.0", "0.0", "0.0"}, {"1000.0", "250.0", "3", "1500", "7.0"}, "(Weibull)", "500.0",
       "2.0", "  DMSE(-)"},
      // Log-normal R = ln(100) + 1 = 5.60517; Su 510 MPa = 73.97 ksi, Sy 355 MPa = 51.49 ksi.
      {3, us, "ksi", "ksi", "Stress History", "Maximum Stress :", "Maximum Stress Range:",
       {"0", "0.0", "0.0", "0.0"}, {"100.0", "50.0", "2", "10", "0.0"}, "(Log-norm)", "5.605",
       "0.5", "DMSE(+): Su=74 ksi, Sy=51 ksi, Kt=2.5"},
      {4, 1, "MPa", "MPa", "Stress History", "Maximum Stress :", "Maximum Stress Range:",
       {"0", "0.0", "0.0", "0.0"}, {"0.0", "0.0", "0", "0", "0.0"}, "", "", "0.0", "  DMSE(-)"},
  };
  for (const Case& c : cases) {
    const NotchLoadingRecordView v = ViewLoadingRecordNotch(db, c.record, c.stressFactor,
                                                            c.stressUnit, 200000.0f);
    EXPECT_EQ(v.recordNumber, std::to_string(c.record));
    EXPECT_EQ(v.recordCount, "4");
    EXPECT_EQ(v.unit, c.unit) << c.record;
    EXPECT_EQ(v.historyHeading, c.heading) << c.record;
    EXPECT_EQ(v.historyMaxCaption, c.maxCaption) << c.record;
    EXPECT_EQ(v.rangeMaxCaption, c.rangeCaption) << c.record;
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(v.historyValues[i], c.history[i]) << c.record;
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(v.spectrumValues[i], c.spectrum[i]) << c.record << " " << i;
    }
    EXPECT_EQ(v.distributionType, c.type) << c.record;
    EXPECT_EQ(v.distributionR, c.r) << c.record;
    EXPECT_EQ(v.distributionQ, c.q) << c.record;
    EXPECT_EQ(v.remarks, c.remarks) << c.record;
  }
  const NotchLoadingRecordView strain = ViewLoadingRecordNotch(db, 1, 1, "MPa", 200000.0f);
  EXPECT_EQ(strain.title, "Strain gauge");
  EXPECT_EQ(strain.spectrumHeading, "Strain Spectrum");
  EXPECT_EQ(strain.distributionHeading, "Strain Distribution");
  EXPECT_EQ(strain.historyMinCaption, "Minimum Strain :");
  EXPECT_EQ(strain.rangeMinCaption, "Minimum Strain Range:");
}

}  // namespace
}  // namespace tiven::databases
