/*
 * Turns one database record into the finished texts of the panel. The wording, unit and factor f
 * are settled first, and the headings, captions and scaled numbers below all draw on that one
 * choice, so they cannot disagree. The only state it changes is the elastic modulus, and only when
 * that is too small to divide by.
 */
#include "kavro/loading/loading_record_view.h"

#include <cmath>

#include "common/loadingdb/first_characters.h"
#include "kavro/loading/loading_selection.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/runtime_error.h"

namespace kavro::loading {

using common::loadingdb::FirstCharacters;
using common::loadingdb::LoadingDatabase;
using common::loadingdb::kMaxRecords;

namespace rt = platform::runtime;

namespace {
constexpr char kValueMask[] = "#####0.0##";
}  // namespace

LoadingRecordView ViewLoadingRecord(State& state, int r) {
  // Slots are numbered from 1. The check comes before the modulus is touched, so a bad index
  // throws with the state unchanged. The bound is the table size, not recordCount.
  if (r < 1 || r > kMaxRecords) throw rt::RuntimeError(9);
  const LoadingDatabase& db = state.loadingDatabase;
  const shell::DisplaySettings& display = state.display;
  // The strain conversion divides by E.
  if (state.material.elasticModulus < 2) state.material.elasticModulus = 210000.0f;
  // Read after the guard above, so a zero or negative modulus never reaches the division below.
  const float e = state.material.elasticModulus;

  // Wording, unit and display factor.
  const bool hasHistory = db.historyPoints[r] > 0;
  const bool hasLevels = db.levelCount[r] > 0;
  std::string word;
  std::string unit;
  float f = 1.0f;
  LoadingRecordView v;
  // The specimen category outranks the record's own quantity: a standard specimen shows loads even
  // for a strain record.
  if (state.geometry.category == geometry::category::kStandard) {
    word = "Load";
    f = display.loadFactor;
    unit = display.loadCaption;
  } else {
    word = FirstCharacters(db.quantity[r], 6);
    if (word + " " == "Stress ") {
      f = display.stressFactor;
      unit = display.stressCaption;
    } else {
      unit = kMicroStrain;
      // With E = 210000 the factor is about 4.762, so a stored range of 210 shows as 1000
      // micro-strain.
      f = hasHistory ? 1.0f : 1000000.0f / e;
    }
  }
  v.historyHeading = word + " History";
  v.spectrumHeading = word + " Spectrum";
  v.distributionHeading = word + " Disribution";
  v.historyCaptions = {"Number of Data Points:", "Maximum " + word + ": ",
                       "Minimum " + word + ": ", "Record Time:"};
  v.spectrumCaptions = {"Maximum " + word + " Range: ", "Minimum " + word + " Range: ",
                        "Number of Levels:", "Spectrum Volume:", "Record Time:"};
  v.unit = unit;

  // The fields.
  v.recordNumber = rt::NumberText(static_cast<std::int64_t>(r));
  v.recordCount = rt::NumberText(static_cast<std::int64_t>(db.recordCount));
  v.title = db.title[r];
  v.historyValues = {rt::NumberText(static_cast<std::int64_t>(db.historyPoints[r])),
                     rt::Format(f * db.historyMax[r], kValueMask),
                     rt::Format(f * db.historyMin[r], kValueMask),
                     rt::Format(hasHistory ? db.recordTime[r] : 0.0f, kValueMask)};
  v.spectrumValues = {rt::Format(f * db.maxRange[r], kValueMask),
                      rt::Format(f * db.minRange[r], kValueMask),
                      rt::NumberText(db.levelCount[r]),
                      rt::NumberText(static_cast<std::int64_t>(db.volume[r])),
                      rt::Format(hasLevels ? db.recordTime[r] : 0.0f, kValueMask)};

  const float type = db.distributionKind[r];
  // A record with neither points nor levels gets no type name; its kind of 0 would otherwise read
  // as Beta.
  if (hasHistory || hasLevels) {
    if (type == 0) {
      v.distributionType = "(Beta)";
    } else if (type == -1) {
      v.distributionType = "(Weibull)";
    } else if (type == -2) {
      v.distributionType = "(Log-norm)";
    }
  }
  const float dr = db.distributionR[r];
  const float range = f * db.maxRange[r];
  if (type == 0) {
    v.distributionR = rt::Format(dr, "##0.0##");
  } else if (type == -1) {
    // A stored 0.25 with a largest range of 200 and f = 1 shows as 50.0.
    v.distributionR = rt::Format(dr * db.maxRange[r] * f, "##0.0##");
  } else if (range > 0) {
    // Scaling a quantity by f shifts its logarithm by ln f, hence a sum here. A stored -1.5 with a
    // range of 100 gives -1.5 + 4.605 = 3.105.
    v.distributionR = rt::Format(dr + std::log(range), "##0.0##");
  }
  v.distributionQ = rt::Format(db.distributionQ[r], "###0.0##");

  const float su = db.ultimateStrength[r];
  // Written as a negation so that a NaN strength also counts as no material given.
  if (!(su > 1.0011f)) {
    v.remarks = "  DMSE(-)";
  } else {
    const std::string& stressUnit = display.stressCaption;
    v.remarks = "DMSE(+): Su=" + rt::Format(su * display.stressFactor, "#### ") + stressUnit +
                ", Sy=" + rt::Format(db.yieldStrength[r] * display.stressFactor, "#### ") +
                stressUnit + ", Kt=" + rt::Format(db.kt[r], "#0.0#");
  }
  return v;
}

}  // namespace kavro::loading
