/*
 * Readies the records for a run, checks the input against memory, range and yield limits, and
 * turns a finished life into its units. The checks only read the state and return their verdict,
 * while the preparing functions overwrite working values in it. PrepareRun sets the starting
 * values and, for a deterministic run, ends with UseNominalValues. TakeFatigueLife belongs after
 * the engine has left its life and damage in the result record.
 */
#include "tiven/run/prepare_run.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/runtime/rounding.h"
#include "platform/runtime/sample_size.h"
#include "tiven/engine/notch_hooks.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/run/menu_states.h"

namespace tiven::run {

namespace rt = platform::runtime;

// An empty string lets the run go ahead. An available size of 0 turns the check off, and a need
// exactly equal to it still passes.
std::string HistoryMemoryRefusal(const State& state, int threads, std::uint64_t available) {
  if (state.problem.loadingKind != engine::loading_kind::kHistory || available == 0) return {};
  const std::int64_t points = engine::SelectedRecord(state.loading, state.loadingDatabase)
                                  .historyPoints;
  // Only a probabilistic run multiplies the need by its threads: 8 threads count as 8 workers, 0
  // threads still as 1.
  const int workers =
      state.problem.runKind == engine::run_kind::kProbabilistic ? std::max(threads, 1) : 1;
  const std::uint64_t needed = engine::HistoryAnalysisBytes(points, workers);
  if (needed <= available) return {};
  return rt::HistoryTooLongText(points, needed, available, workers);
}

void PrepareRun(State& s) {
  s.run.failure = {};
  s.table.tableScale = 1.0f;
  s.notch.kt = s.notch.ktMax;
  s.loading.range = s.loading.rangeMax;
  s.loading.scale = s.loading.scaleMax;
  s.simulation.sampleCounter = 0;
  if (s.problem.loadingKind == engine::loading_kind::kConstant && s.loading.source != 1) {
    databases::SetTypedConstantLevel(s.loading);
  }
  // Level 1 is copied after the typed constant level is set and before the default branch below
  // overwrites its cycles with 1.
  s.sequence.firstLevelCycles = s.loading.levelCycles[1];
  s.sequence.firstLevelValue = s.loading.levelValues[1];
  const int r = s.loading.record;
  // Guards the database arrays: a record outside 1 to kMaxRecords counts as zero points, volume
  // and levels instead of being indexed.
  const bool haveRecord = r >= 1 && r <= common::loadingdb::kMaxRecords;
  switch (s.problem.loadingKind) {
    case engine::loading_kind::kHistory:
      // Two points beyond the first make one cycle: 11 points give (11 - 1) / 2 = 5.
      s.result.cyclesPerBlock = static_cast<std::int32_t>(rt::RoundHalfEven(
          haveRecord ? (s.loadingDatabase.historyPoints[r] - 1) / 2.0 : 0.0));
      break;
    case engine::loading_kind::kSpectrum:
      s.result.cyclesPerBlock = static_cast<std::int32_t>(
          rt::RoundHalfEven(haveRecord ? s.loadingDatabase.volume[r] : 0));
      s.loading.levelCount = static_cast<std::int16_t>(
          rt::RoundHalfEven(haveRecord ? s.loadingDatabase.levelCount[r] : 0.0f));
      break;
    default:
      s.result.cyclesPerBlock = 1;
      s.loading.levelCycles[1] = 1;
      s.loading.levelCount = 1;
      break;
  }
  if (s.problem.runKind == engine::run_kind::kDeterministic) UseNominalValues(s);
}

void UseNominalValues(State& s) {
  s.material.strengthCoefficient = s.randomVariables.nominalStrengthCoefficient;
  s.material.ductilityCoefficient = s.randomVariables.nominalDuctilityCoefficient;
  s.material.cyclicCoefficient = s.randomVariables.nominalKPrime;
  s.notch.residualStress = s.randomVariables.nominalResidualStress;
}

// Title and focus are filled in even when the limits pass; an empty condition is what tells
// acceptance. A case without a master curve, or an unlisted parameter, returns an empty refusal.
RangeRefusal MasterCurveRangeRefusal(const State& s,
                                     std::optional<std::pair<double, double>> shownScale) {
  if (s.problem.caseKind != engine::case_kind::kMasterCurve) return {};
  const auto& l = s.loading;
  const char* kSign = " (Values must be (+) or (-) )";
  const char* kDifferent = " (Values must be different)";
  RangeRefusal r;
  // Kt and Sr: limits that differ, the lower below the upper.
  const auto limits = [&r, kDifferent](const char* title, const char* focus, float lower,
                                       float upper, const char* reversed) {
    r.title = title;
    r.focus = focus;
    if (lower == upper) {
      r.condition = kDifferent;
    } else if (lower > upper) {
      r.condition = reversed;
    }
  };
  switch (s.problem.variedParameter) {
    case engine::varied_parameter::kLoadLevel:
      if (s.problem.loadingKind == engine::loading_kind::kHistory) {
        r.title = " Max & Min Scaling Factor";
        r.focus = "SHscalt(0)";
        const std::pair<double, double> shown = shownScale.value_or(
            std::pair<double, double>{l.scaleMin, l.scaleMax});
        // The boxes as shown: limits that differ beyond the shown digits count as equal.
        if (static_cast<double>(l.scaleMax) * l.scaleMin < 0) {
          // A negative product means opposite signs, so -1 and 2 are refused while 0 and 2 pass.
          r.condition = kSign;
        } else if (shown.first == shown.second) {
          r.condition = kDifferent;
        }
      } else {
        r.title = " Max & Min " + l.kindText + "Range";
        r.focus = "SSmaxt(0)";
        if (l.rangeMin == l.rangeMax) {
          r.condition = kDifferent;
        } else if (static_cast<double>(l.rangeMin) * l.rangeMax < 0) {
          r.condition = kSign;
        }
      }
      break;
    case engine::varied_parameter::kStressConcentration:
      limits(" Max & Min Stress Concentr. Factor", "SCFt(0)", s.notch.ktMin, s.notch.ktMax,
             " (Kt_min > Kt_max)");
      break;
    case engine::varied_parameter::kResidualStress:
      limits(" Max & Min Residual stress", "REsStrt(1)", s.notch.residualStressMin,
             s.notch.residualStressMax, " (Sr_min > Sr_max)");
      break;
    default:
      return {};
  }
  return r;
}

bool GrossYieldDue(const State& s) {
  const auto& l = s.loading;
  const int r = l.record;
  const bool haveRecord = r >= 1 && r <= common::loadingdb::kMaxRecords;
  const bool history = s.problem.loadingKind == engine::loading_kind::kHistory;
  float smax = 0, smin = 0;
  if (history) {
    // The history's extremes scaled by k, the larger first.
    smax = haveRecord ? l.scale * s.loadingDatabase.historyMax[r] : 0.0f;
    smin = haveRecord ? l.scale * s.loadingDatabase.historyMin[r] : 0.0f;
    if (smax < smin) std::swap(smax, smin);
  } else {
    // The range/amplitude option follows the minimum-or-mean choice of the loading windows.
    const float m = l.rangeCode == databases::range_code::kFromMinimum ? 1.0f : 2.0f;
    // With range 100 and base 20, m = 1 gives 120 and 20, while m = 2 gives 70 and -30.
    smax = l.range / m + l.base;
    smin = (l.range / m) * (1 - m) + l.base;
    if (smax < smin) {
      smin = smax;
      smax = l.base;
    }
  }
  const std::int32_t points = haveRecord ? s.loadingDatabase.historyPoints[r] : 0;
  // Without history points, or with a conversion factor of 1, the values are compared with the
  // yield stress whatever the input kind.
  const bool stresses =
      l.kindText == engine::kStressInput || points == 0 || l.inputConversionFactor == 1.0f;
  const float sy = s.material.cyclicYield;
  if (stresses) return std::fabs(smax) > sy || std::fabs(smin) > sy;
  // Strains are held in millionths, so 1500 becomes 0.0015; a yield stress of 400 over a modulus
  // of 200000 sets the limit at 0.002.
  const float yieldStrain = sy / s.material.modulus;
  return static_cast<float>(std::fabs(smax) / 1000000.0) > yieldStrain ||
         static_cast<float>(std::fabs(smin) / 1000000.0) > yieldStrain;
}

void OpenMcsOptions(State& s, simulation::McsOptionBoxes& boxes) {
  MenuStates(s.ui).MarkBusy();
  // Cleared before the option boxes are handed the same simulation record; the busy flag stays set
  // on return.
  if (s.problem.loadingKind == engine::loading_kind::kConstant) s.simulation.fastSimulation = 0;
  simulation::ShowMcsOptions(s.simulation, boxes);
}

void StartMcsRun(State& s) { s.run.quickPassFactor = 1.0f; }

void TakeFatigueLife(State& s) {
  s.ui.controlOutputDestination = engine::control_output::kNone;
  s.ui.secondaryMode = s.problem.caseKind == engine::case_kind::kMasterCurve ? 2 : 1;
  MenuStates(s.ui).MarkReady();
  // Comes before the conversions below, which then rest on the reference life.
  if (s.problem.runKind == engine::run_kind::kProbabilistic) s.result.life = s.result.referenceLife;
  const double life = s.result.life;
  // Damage of exactly 1 per block sets this entry to 1; otherwise a life of 200 blocks of 5 cycles
  // gives 1000.
  s.result.lifePerUnit[1] =
      s.result.damagePerBlock == 1.0f ? 1.0 : life * static_cast<double>(s.result.cyclesPerBlock);
  s.result.lifePerUnit[2] = life;
  // A life of 200 with a block duration of 90 gives 200 * 90 / 60 = 300.
  s.result.lifePerUnit[3] =
      life * engine::SelectedRecord(s.loading, s.loadingDatabase).blockDuration / 60.0;
}

}  // namespace tiven::run
