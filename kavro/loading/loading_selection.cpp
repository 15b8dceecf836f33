#include "kavro/loading/loading_selection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "kavro/records/engine_records.h"
#include "common/numeric/swap_values.h"
#include "kavro/records/component_geometry.h"
#include "common/loadingdb/first_characters.h"
#include "kavro/loading/stress_history_file.h"
#include "platform/runtime/format.h"
#include "platform/runtime/rounding.h"

namespace kavro::loading {

using common::loadingdb::FirstCharacters;
using common::loadingdb::LoadingDatabase;
using common::loadingdb::StressHistory;
using common::loadingdb::kMaxDatabaseLevels;
using common::loadingdb::kMaxRecords;
using common::loadingdb::kStartHistorySize;

namespace rt = platform::runtime;

namespace {

constexpr char kStrain[] = "Strain ";
constexpr char kStress[] = "Stress ";
constexpr float kRemarkThreshold = 1.0001f;  // Su not above it: no material given

std::string QuantityWord(const std::string& quantity) { return FirstCharacters(quantity, 6) + " "; }

LoadingSelectionStatus Refuse(rt::Prompter& prompter, const char* text) {
  prompter.Beep();
  prompter.Message(text, kCurrentDataBatchStopTitle, rt::Icon::Critical);
  return LoadingSelectionStatus::kIncomplete;
}

std::vector<float> FreshTable(std::size_t size) { return std::vector<float>(size, 0.0f); }

}  // namespace

void SetLoadingUnits(SelectedLoading& loading, const shell::DisplaySettings& display,
                     std::int16_t category, float elasticModulus, bool recordHasHistory) {
  if (category == geometry::category::kStandard) {
    loading.displayFactor = display.loadFactor;
    loading.loadingToStressFactor = 1.0f;
    loading.unitCaptionBracketed = display.loadCaptionBracketed;
    loading.unitCaption = display.loadCaption;
  } else if (loading.quantity == kStress) {
    loading.displayFactor = display.stressFactor;
    loading.loadingToStressFactor = 1.0f;
    loading.unitCaptionBracketed = display.stressCaptionBracketed;
    loading.unitCaption = display.stressCaption;
  } else {
    if (recordHasHistory) {
      loading.displayFactor = 1.0f;
      loading.loadingToStressFactor = elasticModulus / 1000000.0f;
    } else {
      loading.displayFactor = 1000000.0f / elasticModulus;
      loading.loadingToStressFactor = 1.0f;
    }
    loading.unitCaptionBracketed = kMicroStrainBracketed;
    loading.unitCaption = kMicroStrain;
  }
}

LoadingSelectionStatus ApplyLoadingDbBatch(State& state, rt::Prompter& prompter) {
  LoadingDatabase& db = state.loadingDatabase;
  SelectedLoading& sel = state.loading;
  const int r = state.loadingPanel.shownRecord;
  // The panel shows only records 1 to recordCount; anything else has no data to select.
  if (r < 1 || r > std::min<int>(db.recordCount, kMaxRecords)) {
    return Refuse(prompter, kDataIncomplete);
  }

  // The record must hold what the committed loading kind needs.
  const std::int32_t notedPoints = db.historyPoints[r];
  const std::int16_t kind = state.problem.loadingKind;
  const bool hasLevels = db.levelCount[r] > 0;
  const bool suits = (hasLevels && (kind == engine::loading_kind::kSpectrum ||
                                    kind == engine::loading_kind::kConstant)) ||
                     (notedPoints > 0 && kind == engine::loading_kind::kHistory);
  if (!suits) return Refuse(prompter, kDataIncomplete);

  // Strain records become pseudo-stresses.
  if (QuantityWord(db.quantity[r]) == kStrain) {
    const rt::Answer answer = prompter.Ask(rt::Question{kStrainQuestion, kCurrentDataBatchTitle,
                                                        rt::Buttons::YesNo, rt::Icon::Question, 2});
    if (answer != rt::Answer::Yes) return LoadingSelectionStatus::kStrainDeclined;
  }

  // The history, read into a table of its own so that a refusal leaves the selected one in
  // place. Only the new points are read: the work tables of the selected loading (a block
  // expanded by a run may fill hundreds of megabytes) are not copied, and go when the new
  // history takes their place.
  StressHistory candidate;
  const bool hasHistory = notedPoints > 0;
  if (hasHistory) {
    candidate.reversalCount = state.history.reversalCount;
    const bool read = ReadStressHistory(r, db, sel, candidate, state.folders.loadingFolder,
                                        prompter);
    if (!read || candidate.pointCount == 0) return LoadingSelectionStatus::kHistoryUnreadable;
    // The file must hold the history the record describes. Where it starts does not matter: the
    // history is counted as a repeating one (rainflow counting from its point of largest
    // magnitude, engine/rainflow.h) or grown cycle by cycle from its first point, as the batch's
    // --history and an imported record (which may start anywhere) are.
    if (db.historyPoints[r] != notedPoints) {
      Refuse(prompter, kWrongHistory);
      return LoadingSelectionStatus::kWrongHistory;
    }
  }

  // The levels with cycles, converted before anything changes: a cycle count beyond the
  // 32-bit range stops the selection with the runtime's overflow error. Levels without cycles
  // are dropped; the others keep their order.
  std::array<float, kMaxLevels + 1> levelValue = sel.levelValue;
  std::array<std::int32_t, kMaxLevels + 1> levelCycles = sel.levelCycles;
  int kept = 0;
  if (hasLevels) {
    const int count =
        std::clamp(static_cast<int>(rt::RoundHalfEven(db.levelCount[r])), 0, kMaxDatabaseLevels);
    for (int level = 1; level <= count; ++level) {
      const std::int32_t cycles = rt::CLng(db.levelCycles[r][level]);
      if (cycles == 0) continue;
      ++kept;
      levelValue[kept] = db.levelValue[r][level];
      levelCycles[kept] = cycles;
    }
  }
  const std::int16_t levelCount = rt::CInt(db.levelCount[r]);

  // From here on the selection cannot fail.
  if (hasHistory) {
    const std::size_t size = static_cast<std::size_t>(candidate.pointCount) + 2;
    candidate.values.resize(std::max(candidate.values.size(), size), 0.0f);
    candidate.pristine.assign(candidate.values.begin(), candidate.values.begin() + size);
    candidate.cycleRange = FreshTable(size);
    candidate.cycleMean = FreshTable(size);
    state.history = std::move(candidate);
  }

  sel.record = static_cast<std::int16_t>(r);
  if (hasLevels) {
    sel.levelValue = levelValue;
    sel.levelCycles = levelCycles;
    sel.levelsInUse = static_cast<std::int16_t>(kept);
  }

  sel.source = 1;
  sel.title = db.title[r];

  // Reference stress, range and mean.
  sel.referenceStress = db.maxRange[r];
  if (!hasLevels) {
    sel.referenceStress = db.historyMax[r] - db.historyMin[r];
    sel.levelValue[1] = sel.referenceStress;
  }
  sel.range = sel.rangeLow = sel.rangeHigh = sel.referenceStress;
  sel.mean = 0.0f;
  if (hasHistory) {
    sel.historyPointCount = db.historyPoints[r];
    sel.mean = sel.rangeMode == range_mode::kMinimum ? db.historyMin[r]
                                                     : (db.historyMax[r] + db.historyMin[r]) / 2.0f;
  }

  // Extremes from the range, the mean and the range mode o.
  const auto o = static_cast<float>(sel.rangeMode);
  sel.smax = sel.range / o + sel.mean;
  sel.smin = sel.range / o * (1.0f - o) + sel.mean;
  if (sel.smax < sel.smin) common::numeric::SwapValues(sel.smax, sel.smin);

  // Block figures; a record without history leaves empty tables.
  sel.blockCycles = db.volume[r];
  if (state.problem.loadingKind == engine::loading_kind::kConstant) SeedConstantBlockCycles(sel);
  sel.levelCount = levelCount;
  if (!hasHistory) {
    state.history.values = FreshTable(kStartHistorySize);
    state.history.pristine = FreshTable(kStartHistorySize);
    state.history.cycleRange = FreshTable(kStartHistorySize);
    state.history.cycleMean = FreshTable(kStartHistorySize);
  }

  sel.scaleFactor = sel.scaleFactorLow = sel.scaleFactorHigh = 1.0f;

  // Remarks on the material the loading was measured on.
  const float su = db.ultimateStrength[r];
  if (!(su > kRemarkThreshold)) {
    sel.remark = sel.shortRemark = kNoMaterialRemark;
  } else {
    const float factor = state.display.stressFactor;
    const std::string suText = rt::Format(su * factor, "####");
    const std::string syText = rt::Format(db.yieldStrength[r] * factor, "####");
    const std::string ktText = rt::Format(db.kt[r], "#0.0# ");
    sel.remark = "DMSE(+): Su=" + suText + ", Sy=" + syText + ", Kf=" + ktText;
    sel.shortRemark = "DMSE(+): " + suText + "/" + syText + "/" + ktText;
  }

  // Quantity and units.
  sel.quantity = QuantityWord(db.quantity[r]);
  SetLoadingUnits(sel, state.display, state.geometry.category, state.material.elasticModulus,
                  hasHistory);

  state.ui.loadingReady = true;
  state.ui.loadingNotRestored = false;
  return LoadingSelectionStatus::kSelected;
}

}  // namespace kavro::loading
