#include "tiven/engine/notch_pass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstddef>
#include <string>

#include "common/loadingdb/loading_database.h"
#include "common/numeric/swap_values.h"
#include "platform/runtime/rounding.h"
#include "tiven/engine/cyclic_curve.h"
#include "tiven/engine/load_sequence.h"
#include "tiven/engine/notch_records.h"
#include "tiven/engine/stress_strain_window.h"
#include "tiven/records/display_settings.h"
#include "tiven/records/engine_records.h"
#include "tiven/records/notch_random_variables.h"
#include "tiven/records/notch_selected_loading.h"
#include "tiven/records/notch_simulation_state.h"
#include "tiven/records/strain_life_material.h"

namespace tiven::engine {
namespace {

using platform::draw::DrawTarget;

constexpr const char* kAnalysisTitle = " Stress-Strain Analysis";

bool SpectrumOrConstant(std::int16_t kind) {
  return kind == loading_kind::kSpectrum || kind == loading_kind::kConstant;
}

// The local states a history's analysis holds at the start: the live part of its walk grows
// beyond them only with loops that stay open.
constexpr std::int32_t kLocalStatesAtStart = 1001;

// The work arrays of the run, sized anew on sample 0 (their contents start at zero).
void SizeWorkArrays(NotchRecords state, const SelectedRecordFacts& record) {
  auto& sq = state.sequence;
  const std::int32_t c = record.historyPoints;
  const std::int16_t kind = state.problem.loadingKind;
  auto sized = [](std::int32_t last) { return static_cast<std::size_t>(std::max(last, 0)) + 1; };
  if (kind == loading_kind::kConstant) {
    sq.cyc.assign(sized(2), 0);
  } else if (kind == loading_kind::kHistory) {
    // A history's cycles take no level's cycle count (LevelCycles reads 0 beyond the slots),
    // and its local states are held for the loops still open only (NotchRun::HoldLocalState):
    // neither is sized by its points.
    sq.cyc.assign(sized(2), 0);
    sq.sig.assign(sized(std::min(c + 2, kLocalStatesAtStart)), 0.0);
    sq.eps.assign(sized(std::min(c + 2, kLocalStatesAtStart)), 0.0);
  } else if (c > 0) {
    sq.cyc.assign(sized(platform::runtime::CLng(c / 2.0 + 2)), 0);
    sq.sig.assign(sized(c + 2), 0.0);
    sq.eps.assign(sized(c + 2), 0.0);
  } else {
    sq.cyc.assign(sized(9), 0);
  }
  if (kind == loading_kind::kHistory && c > 0) {
    // As large as the analysis takes it (NotchRun::SetUp: an entry for every two of the points
    // and the room after them) at once: a long history's damage is not moved to a larger array
    // halfway, with both held for a moment.
    sq.dmg.assign(sized(std::max(platform::runtime::CLng((c + 3) / 2.0), (c + 4) / 2 + 2)), 0.0f);
  } else if (c != 0) {
    sq.dmg.assign(sized(platform::runtime::CLng((c + 3) / 2.0)), 0.0f);
  } else {
    sq.seq.assign(sized(1001), 0.0f);
    sq.sig.assign(sized(1001), 0.0);
    sq.eps.assign(sized(1001), 0.0);
    sq.dmg.assign(sized(501), 0.0f);
  }
}

// The wait box of the data box: a red band with "Please wait ..." in white, at fractions of
// the picture measured from its top-left corner whatever its scale.
void DrawWaitBox(DrawTarget& box, float fontFactor) {
  const double W = box.ScaleWidth();
  const double H = box.ScaleHeight();
  const double left = box.ScaleLeft();
  const double top = box.ScaleTop();
  box.Line(left + 0.33 * W, top + 0.86 * H, left + 0.67 * W, top + 0.93 * H,
           platform::draw::Rgb(255, 0, 0), platform::draw::LineKind::FilledBox);
  box.SetForeColor(platform::draw::kWhite);
  box.SetFontBold(true);
  box.SetFontSize(9.0 * fontFactor);
  box.MoveTo(left + 0.4 * W, top + 0.865 * H);
  box.Print("Please wait ...");
}

// The value of the largest level of a spectrum that has cycles (level 1 when none has).
float LargestLevelValue(const databases::NotchSelectedLoading& loading) {
  const int levels = std::clamp<int>(loading.levelCount, 1, databases::kMaxLoadingLevels);
  float largest = loading.levelValues[1];
  bool found = false;
  for (int l = 1; l <= levels; ++l) {
    if (!(loading.levelCycles[l] > 0)) continue;
    if (!found || std::fabs(loading.levelValues[l]) > std::fabs(largest)) {
      largest = loading.levelValues[l];
      found = true;
    }
  }
  return largest;
}

// The quick constant-amplitude pass of the Fast Simulation Algorithm and the scaling of the
// sample's life by it.
NotchAnalysisStatus QuickPass(NotchRecords state, DrawTarget& plot,
                              platform::runtime::PrintLine* controlOutput, NotchHooks& hooks) {
  auto& problem = state.problem;
  auto& loading = state.loading;
  auto& sq = state.sequence;
  auto& result = state.result;
  const std::int16_t savedKind = problem.loadingKind;
  const std::int16_t savedLevels = sq.levelsInUse;
  const float savedScale = loading.scale;
  const float savedFirstLevel = loading.levelValues[1];

  problem.loadingKind = loading_kind::kConstant;
  state.run.runMode = run_mode::kQuickPass;
  state.run.quickPassFactor = 0.9f;
  if (savedKind == loading_kind::kHistory) {
    // One cycle over 0.9 of the history's range about 0.9 of its mean. A spectrum keeps its
    // range: one cycle at its largest level, the first of a record listed from the largest
    // level down, whatever the order of its levels (a level below the fatigue limit would
    // give the quick reference no life to scale by).
    loading.range = (sq.smax - sq.smin) * 0.9f;
    loading.base = (sq.smax + sq.smin) * 0.9f / 2;
    loading.rangeCode = databases::range_code::kAboutMean;
    loading.scale = 1.0f;
  } else if (savedKind == loading_kind::kSpectrum) {
    loading.levelValues[1] = LargestLevelValue(loading);
  }
  BuildLoadSequence(problem, state.notch, loading, state.simulation, sq);
  const NotchAnalysisStatus status = AnalyseSelectedSequence(state, plot, controlOutput, hooks);

  if (state.simulation.sampleCounter >= 1) {
    if (result.life < kInfiniteLife) {
      result.life = static_cast<float>(static_cast<double>(result.life) * 0.95 *
                                       result.fullReferenceLife / result.quickReferenceLife);
    }
  } else {
    result.quickReferenceLife = result.life;
    result.referenceLife = result.fullReferenceLife;
  }

  problem.loadingKind = savedKind;
  sq.levelsInUse = savedLevels;
  loading.scale = savedScale;
  loading.levelValues[1] = savedFirstLevel;
  return status;
}

}  // namespace

SelectedRecordFacts SelectedRecord(NotchRecordsView state) {
  return SelectedRecord(state.loading, state.loadingDatabase);
}

SelectedRecordFacts SelectedRecord(const databases::NotchSelectedLoading& loading,
                                   const common::loadingdb::LoadingDatabase& db) {
  const int r = loading.record;
  if (r < 1 || r > common::loadingdb::kMaxRecords) return {};
  SelectedRecordFacts facts;
  facts.historyPoints = db.historyPoints[r];
  facts.historyMax = db.historyMax[r];
  facts.historyMin = db.historyMin[r];
  facts.levels = db.levelCount[r];
  facts.blockDuration = db.recordTime[r];
  return facts;
}

std::uint64_t HistoryAnalysisBytes(std::int64_t points, int workers) {
  constexpr std::uint64_t kOnce = 10;
  constexpr std::uint64_t kEachCopy = 10;
  const auto n = static_cast<std::uint64_t>(std::max<std::int64_t>(points, 0));
  const std::uint64_t copies = workers > 1 ? static_cast<std::uint64_t>(workers) + 1 : 0;
  const std::uint64_t perPoint = kOnce + kEachCopy * copies;
  // (At most 10^9 points and 2^31 threads: a product past 2^64 is said as the largest count.)
  if (n != 0 && perPoint > std::numeric_limits<std::uint64_t>::max() / n) {
    return std::numeric_limits<std::uint64_t>::max();
  }
  return n * perPoint;
}

std::int32_t CopySavedHistory(NotchLoadSequence& sequence, std::int32_t count) {
  if (count < 1) return 0;
  auto& seq = sequence.seq;
  const auto& saved = sequence.savedHistory;
  if (static_cast<std::int32_t>(seq.size()) < count + 1) {
    seq.resize(static_cast<std::size_t>(count) + 1);
  }
  // The copy holds entries 0..size-1; only those it has are taken.
  const std::int32_t available = static_cast<std::int32_t>(saved.size()) - 1;
  const std::int32_t last = std::min(count, available);
  for (std::int32_t i = 1; i <= last; ++i) seq[i] = saved[i];
  return std::max(last, 0);
}

void SaveHistory(NotchLoadSequence& sequence, std::int32_t points) {
  auto& saved = sequence.savedHistory;
  if (points < 1) return;
  if (points > kSavedHistoryPoints) {
    saved.assign(sequence.seq.begin(), sequence.seq.begin() + kSavedHistoryPoints + 1);
    saved[0] = 0.0f;
    return;
  }
  saved.assign(static_cast<std::size_t>(points) + 3, 0.0f);
  for (std::int32_t i = 1; i <= points; ++i) saved[i] = sequence.seq[i];
}

bool StressDrivenAnalysis(const NotchProblemDefinition& problem) {
  return problem.analysisLevel < analysis_level::kLocalElasticPlastic ||
         (problem.analysisLevel == analysis_level::kLocalElasticPlastic &&
          problem.inputKind == kStressInput);
}

NotchAnalysisStatus AnalyseSelectedSequence(NotchRecords state, DrawTarget& surface,
                                            platform::runtime::PrintLine* controlOutput,
                                            NotchHooks& hooks) {
  return StressDrivenAnalysis(state.problem)
             ? AnalyseStressHistory(state, surface, controlOutput, hooks)
             : AnalyseLocalStrainHistory(state, surface, controlOutput, hooks);
}

ControlOutputCaptions ControlOutputColumnCaptions(const std::string& inputKind,
                                                  const shell::DisplaySettings& display) {
  const std::string& u = display.stressLabel;
  const bool strain = inputKind == kStrainInput;
  if (display.horizontalFactor >= 1) {
    return {strain ? "          Input Strain          Local Stress         Local Strain "
                   : "          Input Stress          Local Stress         Local Strain ",
            strain ? " Point      S [µstr]           Sig " + u + "                 Eps"
                   : " Point      S " + u + "            Sig " + u + "                 Eps",
            "          Result  of  Rainflow  Counting ",
            " Cycle     Sig1          Sig2          DEps            Damage"};
  }
  return {strain ? "        Input Strain      Local Stress      Local Strain "
                 : "        Input Stress      Local Stress      Local Strain ",
          strain ? " Point     S [µstr]     Sig " + u + "            Eps"
                 : " Point     S " + u + "      Sig " + u + "            Eps",
          "          Result  of  Rainflow  Counting ",
          " Cycle    Sig1       Sig2        DEps         Damage"};
}

NotchAnalysisStatus RunNotchAnalysis(NotchRecords state, DrawTarget& plot, DrawTarget& panel,
                                     platform::runtime::PrintLine* controlOutput,
                                     NotchHooks& hooks) {
  auto& problem = state.problem;
  auto& loading = state.loading;
  auto& sq = state.sequence;
  auto& result = state.result;
  const auto& simulation = state.simulation;
  const SelectedRecordFacts record = SelectedRecord(state);
  const bool sample0 = simulation.sampleCounter == 0;
  const bool fastSimulation = simulation.fastSimulation != 0;
  const bool probabilistic = problem.runKind == run_kind::kProbabilistic;
  const bool history = problem.loadingKind == loading_kind::kHistory;

  if (sample0) SizeWorkArrays(state, record);
  if (history) {
    sq.smax = loading.scale * record.historyMax;
    sq.smin = loading.scale * record.historyMin;
    if (sq.smax < sq.smin) common::numeric::SwapValues(sq.smax, sq.smin);
  }
  hooks.SetPrintScreenEnabled(false);
  result.life = 0;
  if (sample0) {
    if (DrawTarget* box = hooks.DataBoxPicture()) DrawWaitBox(*box, state.display.fontFactor);
    hooks.SetBusyPointer(true);
    hooks.Yield();
  }
  if (SpectrumOrConstant(problem.loadingKind)) loading.scale = 1.0f;

  NotchAnalysisStatus status = NotchAnalysisStatus::kCompleted;
  const std::string invalid = InvalidNotchInputMessage(state);
  const CurveTableStatus table =
      invalid.empty() ? BuildCyclicCurveTable(problem, state.material, state.notch, state.table)
                      : CurveTableStatus::kBuilt;
  if (!invalid.empty()) {
    // Nothing is analysed with an input the analysis cannot compute with.
    hooks.prompter().Message(invalid, kAnalysisTitle, platform::runtime::Icon::Exclamation);
    state.run.failure.Set(RunFailure::Kind::kRefused, invalid);
    status = NotchAnalysisStatus::kInvalidInput;
  } else if (table != CurveTableStatus::kBuilt) {
    // Without a table of this material no analysis may run (an earlier table would be used).
    const std::string message = CurveTableMessage(table, state.material);
    hooks.prompter().Message(message, kAnalysisTitle, platform::runtime::Icon::Exclamation);
    state.run.failure.Set(RunFailure::Kind::kRefused, message);
    status = NotchAnalysisStatus::kTableFailed;
  }

  if (status == NotchAnalysisStatus::kCompleted) {
    if ((SpectrumOrConstant(problem.loadingKind) && (sample0 || !fastSimulation)) ||
        (problem.loadingKind == loading_kind::kConstant && fastSimulation)) {
      BuildLoadSequence(problem, state.notch, loading, simulation, sq);
    }

    if (sample0) {
      state.run.runMode = run_mode::kScalingPass;
      state.run.quickPassFactor = 1.0f;
      DrawAnalysisInputPanel(state, plot, panel, hooks);
      status = ScaleStressStrainPlot(state, plot, hooks);
      if (status == NotchAnalysisStatus::kCompleted &&
          hooks.ControlOutputDestination() == control_output::kScreen) {
        hooks.ShowScreenControlOutput(
            ControlOutputColumnCaptions(problem.inputKind, state.display));
        hooks.Yield();
      }
    }
  }

  if (status == NotchAnalysisStatus::kCompleted) {
    state.run.runMode = run_mode::kNormal;
    if (!(probabilistic && fastSimulation && !sample0)) {
      status = AnalyseSelectedSequence(state, plot, controlOutput, hooks);
      result.fullReferenceLife = result.life;
    }
    if (status == NotchAnalysisStatus::kCompleted && probabilistic && fastSimulation) {
      status = QuickPass(state, plot, controlOutput, hooks);
    }
  }

  // The sequence as the next pass expects it.
  if (history) {
    if (simulation.sampleCounter + 1 == simulation.samplesRequested || sample0 || !fastSimulation) {
      // The analysis may have given the history a start and a closing point: the restored
      // history has its own point count again.
      if (CopySavedHistory(sq, record.historyPoints) > 0) {
        sq.pointCount = static_cast<float>(record.historyPoints);
      }
    }
  } else {
    // The rebuilt sequence does not depend on this; the copy holds the last history selected.
    CopySavedHistory(sq, 2 * static_cast<std::int32_t>(record.levels) + 3);
  }
  loading.levelValues[1] = sq.firstLevelValue;
  loading.levelCycles[1] = sq.firstLevelCycles;

  if (problem.loadingKind == loading_kind::kConstant) {
    result.lifeUnit = life_unit::kCycles;
  } else if (record.blockDuration == 0 && result.lifeUnit == life_unit::kHours) {
    result.lifeUnit = life_unit::kBlocks;
  }
  hooks.SetPrintScreenEnabled(true);
  return status;
}

void NextControlOutputPage(NotchRecords state) { state.run.stepFlag = true; }

void ShowLifeUnitsPopup(NotchRecords state, std::int16_t button, NotchHooks& hooks) {
  if (button != 2 || state.problem.loadingKind == loading_kind::kConstant) return;
  LifeUnitsMenu menu;
  menu.captions = {"Life in &Cycles", "Life in &Blocks", "Life in &Hours"};
  const bool hours = SelectedRecord(state).blockDuration > 0;
  for (int i = 0; i < 3; ++i) {
    menu.checked[i] = state.result.lifeUnit == i + 1;
    menu.visible[i] = i < 2 || hours;
  }
  hooks.PopUpLifeUnits(menu);
}

}  // namespace tiven::engine
