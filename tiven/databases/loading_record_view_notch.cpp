/*
 * Turns one record of the loading database into the texts its panel shows. A single factor f,
 * chosen first from the record's kind and from whether it has a history, scales the extremes and
 * ranges, and with them the largest range from which R of the distribution is derived. The
 * database is only read, and no state is kept between calls.
 */
#include "tiven/databases/loading_record_view_notch.h"

#include <cmath>
#include <cstdint>

#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"

namespace tiven::databases {

namespace rt = platform::runtime;

NotchLoadingRecordView ViewLoadingRecordNotch(const common::loadingdb::LoadingDatabase& db,
                                              int r, float stressFactor,
                                              const std::string& stressUnit, float modulus) {
  NotchLoadingRecordView v;
  // Six characters and a blank, so one text serves both as the test for stress and as the opening
  // of the headings.
  const std::string kind = db.quantity[r].substr(0, 6) + " ";
  const bool stress = kind == "Stress ";
  const std::int32_t points = db.historyPoints[r];
  const float levels = db.levelCount[r];
  float f = stressFactor;
  if (stress) {
    v.unit = stressUnit;
  } else {
    v.unit = "\u00B5str";
    // With a modulus of 200000, f is 5 and a range stored as 400 shows as 2000 micro-strains.
    f = points != 0 ? 1.0f : 1e6f / modulus;
  }
  v.recordNumber = std::to_string(r);
  v.recordCount = std::to_string(db.recordCount);
  v.title = db.title[r];
  v.historyHeading = kind + "History";
  v.spectrumHeading = kind + "Spectrum";
  v.distributionHeading = kind + "Distribution";
  v.historyMaxCaption = "Maximum " + kind + ":";
  v.historyMinCaption = "Minimum " + kind + ":";
  v.rangeMaxCaption = "Maximum " + kind + "Range:";
  v.rangeMinCaption = "Minimum " + kind + "Range:";

  // Without points the extremes and the time show as 0, whatever the record's columns hold.
  const bool history = points != 0;
  v.historyValues[0] = std::to_string(points);
  v.historyValues[1] = rt::Format(f * (history ? db.historyMax[r] : 0.0f), "#####0.0#");
  v.historyValues[2] = rt::Format(f * (history ? db.historyMin[r] : 0.0f), "#####0.0#");
  v.historyValues[3] = rt::Format(history ? db.recordTime[r] : 0.0f, "#####0.0##");

  v.spectrumValues[0] = rt::Format(f * db.maxRange[r], "#####0.0#");
  v.spectrumValues[1] = rt::Format(f * db.minRange[r], "#####0.0#");
  v.spectrumValues[2] = rt::NumberText(levels);
  v.spectrumValues[3] = rt::NumberText(static_cast<std::int64_t>(db.volume[r]));
  v.spectrumValues[4] = rt::Format(levels != 0 ? db.recordTime[r] : 0.0f, "#####0.0#");

  const float type = db.distributionKind[r];
  if (type == 0) {
    v.distributionType = "(Beta)";
  } else if (type == -1) {
    v.distributionType = "(Weibull)";
  } else if (type == -2) {
    v.distributionType = "(Log-norm)";
  }
  // Kind 0 would otherwise read as Beta for a record with neither history nor levels.
  if (points == 0 && levels == 0) v.distributionType.clear();
  const float rValue = db.distributionR[r];
  const float largest = f * db.maxRange[r];
  // At a largest range of 400, R = 0.5 gives 200.0 for Weibull and R = -1 gives 4.991 for
  // log-normal (ln 400 = 5.991). The last branch also takes kinds that got no name above.
  if (type == 0) {
    v.distributionR = rt::Format(rValue, "##0.0##");
  } else if (type == -1) {
    v.distributionR = rt::Format(largest * rValue, "##0.0##");
  } else if (largest > 0) {
    v.distributionR = rt::Format(std::log(largest) + rValue, "##0.0##");
  }
  v.distributionQ = rt::Format(db.distributionQ[r], "###0.0##");

  // The strength of the material the loading was measured on, always in stress units.
  if (db.ultimateStrength[r] <= 1.0011f) {
    v.remarks = "  DMSE(-)";
  } else {
    v.remarks = "DMSE(+): Su=" + rt::Format(stressFactor * db.ultimateStrength[r], "#### ") +
                stressUnit + ", Sy=" + rt::Format(stressFactor * db.yieldStrength[r], "#### ") +
                stressUnit + ", Kt=" + rt::Format(db.kt[r], "##.0#");
  }
  return v;
}

}  // namespace tiven::databases
