#include "tiven/shell/open_job.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "common/loadingdb/loading_database_file.h"
#include "platform/runtime/format.h"
#include "platform/runtime/rounding.h"
#include "tiven/databases/job_file.h"
#include "tiven/databases/notch_loading_readers.h"
#include "tiven/databases/strain_life_material_file.h"
#include "tiven/engine/notch_pass.h"
#include "tiven/shell/startup.h"
#include "tiven/shell/units.h"
#include "tiven/state.h"

namespace tiven::shell {

namespace rt = platform::runtime;
namespace ek = engine;

namespace {

const char* const kMicrostrain = "\u00B5str";

// The folder a job names for a database: the stored one, or for a stored empty folder the
// job's own (never the current folder of the process, which differs from run to run).
std::string DatabaseFolderOfJob(const std::string& stored, const std::filesystem::path& job) {
  if (!stored.empty()) return stored;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(job, error);
  return (error ? job : absolute).parent_path().string();
}

// The material set of the job, taken again from the database in its folder. The database in
// memory is replaced only by one read whole; a job whose batch or set the database no longer
// holds keeps the values of the file, as a keyboard material.
void RestoreMaterial(State& state, const std::filesystem::path& job, rt::Prompter& prompter,
                     OpenJobHooks& hooks) {
  databases::StrainLifeMaterialData& m = state.material;
  hooks.MarkMaterialSet(m.selectedBatch, m.selectedSet);
  // Reading the database again would drop edits not saved: asked first. Cancel keeps the
  // database in memory and the job's material values, as a keyboard material.
  if (MaterialDatabaseUnsaved(state) &&
      prompter.Ask({"Changes in Material Database will be lost.", databases::kOpeningJobTitle,
                    rt::Buttons::OkCancel, rt::Icon::Exclamation, 2}) != rt::Answer::Ok) {
    m.source = 2;
    return;
  }
  state.folders.dataFolder =
      DatabaseFolderOfJob(state.folders.databaseFolder[databases::kMaterialDatabaseFolder], job);
  const bool read =
      databases::ReadStrainLifeMaterialDatabase(state.materialDatabase, state.folders, prompter);
  const databases::StrainLifeMaterialDatabase& db = state.materialDatabase;
  const bool found = read && db.batchCount > 0 && m.selectedBatch >= 1 &&
                     m.selectedBatch <= db.batchCount && m.selectedSet >= 0 &&
                     m.selectedSet < static_cast<int>(db.batches[m.selectedBatch].setCount);
  if (!found) {
    prompter.Message(kCantRestoreMaterial, databases::kOpeningJobTitle, rt::Icon::Exclamation);
    m.source = 2;
    return;
  }
  hooks.SelectMaterialSet(state, prompter);
}

// The loading record of the job, taken again from the loading database in its folder. False
// when it could not be: a database that holds no record, or not the job's, is told ("Can't
// restore the Loading Data"); a record the selection refuses has told its own reason.
bool RestoreLoading(State& state, const std::filesystem::path& job, rt::Prompter& prompter,
                    OpenJobHooks& hooks) {
  databases::NotchSelectedLoading& l = state.loading;
  const std::int16_t record = l.record;
  state.folders.dataFolder =
      DatabaseFolderOfJob(state.folders.databaseFolder[databases::kLoadingDatabaseFolder], job);
  const bool read =
      databases::ReadLoadingDatabaseNotch(state.loadingDatabase, l, state.folders, prompter)
          .databaseRead;
  const auto& db = state.loadingDatabase;
  if (!read || db.recordCount == 0 || record < 1 || record > db.recordCount) {
    prompter.Message(kCantRestoreLoading, databases::kOpeningJobTitle, rt::Icon::Exclamation);
    return false;
  }
  // The selection brings back the record's levels and history; the range, mean and scaling the
  // job was saved with (typed after the selection) stand over the record's defaults.
  const databases::NotchSelectedLoading saved = l;
  if (!hooks.SelectLoadingRecord(state, record, prompter)) return false;
  l.range = saved.range;
  l.base = saved.base;
  l.rangeMin = saved.rangeMin;
  l.rangeMax = saved.rangeMax;
  l.scale = saved.scale;
  l.scaleMin = saved.scaleMin;
  l.scaleMax = saved.scaleMax;
  ek::NotchLoadSequence& q = state.sequence;
  const float d = l.rangeCode == databases::range_code::kAboutMean ? 2.0f : 1.0f;
  q.smax = l.range / d + l.base;
  q.smin = l.base + (l.range / d) * (1 - d);
  if (q.smax < q.smin) std::swap(q.smax, q.smin);
  return true;
}

// A record the job names that could not be taken again is not replaced by another loading (a
// constant amplitude of the file's range would give another life): the loading keeps the
// job's kind without a record, its title says what is missing, and the input is not complete.
void KeepLoadingUnrestored(State& state, int record) {
  databases::NotchSelectedLoading& l = state.loading;
  l.record = 0;
  l.title = common::loadingdb::MissingRecordTitle(record, state.folders.dataFolder);
  state.ui.loadingNotRestored = true;
}

}  // namespace

void SetLoadingInputUnits(State& state) {
  const DisplaySettings& d = state.display;
  databases::NotchSelectedLoading& l = state.loading;
  if (l.kindText == ek::kStressInput) {
    l.inputDisplayFactor = d.stressFactor;
    l.inputLabel = d.stressLabel;
    l.inputUnit = d.stressUnit;
    return;
  }
  // Histories are stored in microstrain.
  const int r = l.record;
  if (r >= 1 && r <= common::loadingdb::kMaxRecords &&
      state.loadingDatabase.historyPoints[r] != 0) {
    l.inputDisplayFactor = 1;
    l.inputConversionFactor = 1e-6f;
  } else {
    l.inputDisplayFactor = 1e6f / state.material.modulus;
    l.inputConversionFactor = 1 / state.material.modulus;
  }
  l.inputLabel = std::string("[") + kMicrostrain + "]";
  l.inputUnit = kMicrostrain;
}

void SetJobFileOptionTags(State& state) {
  ek::NotchProblemDefinition& p = state.problem;
  const bool plastic = ek::IsElasticPlasticLevel(p.analysisLevel);
  switch (p.analysisLevel) {
    case ek::analysis_level::kNominal:
      p.levelTag = p.sectionLoading == ek::section_loading::kBending ? "Bend" : "Tens";
      break;
    case ek::analysis_level::kLocalElastic:
      p.levelTag = "Loc-E";
      break;
    case ek::analysis_level::kLocalElasticPlastic:
      p.levelTag = "Loc-EPStress";
      break;
    default:
      p.levelTag = "Loc-EPStrain";
      break;
  }
  p.planeTag = plastic ? "" : (p.planeCode == ek::plane_code::kPlaneStrain ? "/PSN/" : "/PSS/");
  const std::string rule = p.localRule == ek::local_rule::kEsed ? "ESED" : "Neuber";
  p.localRuleTag = plastic ? "   " : rule;
  p.localRuleTagPrint = plastic ? "" : rule;
  // Put together in place: GCC 12 at -O3 reports "/" + std::string as an overlapping memcpy
  // (-Wrestrict, GCC bug 105651).
  p.meanStressTag.assign(1, '/').append(ek::MeanStressTag(p.meanStressModel));
}

LoadingRecordTake TakeLoadingRecord(State& state, int r, rt::Prompter& prompter) {
  const common::loadingdb::LoadingDatabase& db = state.loadingDatabase;
  if (r < 1 || r > common::loadingdb::kMaxRecords) return {};
  const std::int32_t points = db.historyPoints[r];
  const float levels = db.levelCount[r];
  const std::int16_t kind = state.problem.loadingKind;

  // The record must hold what the committed loading kind analyses.
  const bool fits = (levels > 0 && kind > ek::loading_kind::kHistory) ||
                    (points > 0 && kind == ek::loading_kind::kHistory);
  if (!fits) {
    return {false,
            "Sorry, the data is incomplete!\rSelect other Data Batch or change the Problem "
            "Definition..."};
  }

  databases::NotchSelectedLoading& l = state.loading;
  ek::NotchLoadSequence& q = state.sequence;
  if (points != 0) {
    if (!databases::ReadStressHistoryNotch(r, state.loadingDatabase, l, q, state.folders,
                                           prompter)) {
      return {};  // the reader has shown its message
    }
    // The file must be the history the record describes: its point count, and its first
    // point at one of the record's extremes (a first point of 0 needs no ratio).
    const bool matches =
        db.historyPoints[r] == points &&
        databases::StartsAtRecordExtreme(q.seq[1], db.historyMax[r], db.historyMin[r]);
    if (!matches) return {false, " Sorry, Wrong History Data!"};
    ek::SaveHistory(q, points);
  }

  l.record = static_cast<std::int16_t>(r);
  const std::int16_t levelCount = rt::CInt(levels);
  for (int i = 1; i <= levelCount && i <= databases::kMaxLoadingLevels; ++i) {
    l.levelValues[i] = db.levelValue[r][i];
    l.levelCycles[i] = db.levelCycles[r][i];
  }
  l.source = 1;
  l.title = db.title[r];

  l.range = db.maxRange[r];
  if (levels == 0) {
    // A history alone: one level of its whole range.
    l.range = db.historyMax[r] - db.historyMin[r];
    l.levelValues[1] = l.range;
    l.levelCycles[1] = 1;
  }
  // The level values are the record's own ranges: relative to its largest, so that the load
  // sequence scales them by the current range over this one (the top level at the range).
  l.referenceRange = l.range;
  const float d = l.rangeCode == databases::range_code::kAboutMean ? 2.0f : 1.0f;
  l.base = 0;
  if (points != 0) {
    l.base = d == 1 ? db.historyMin[r] : (db.historyMax[r] + db.historyMin[r]) / 2;
  }
  q.smax = l.range / d + l.base;
  q.smin = l.base + (l.range / d) * (1 - d);
  if (q.smax < q.smin) std::swap(q.smax, q.smin);
  l.rangeMin = l.range;
  l.rangeMax = l.range;
  state.result.cyclesPerBlock = db.volume[r];
  l.levelCount = levelCount;
  l.scale = 1;
  l.scaleMin = 1;
  l.scaleMax = 1;

  const DisplaySettings& display = state.display;
  l.kindText = db.quantity[r].substr(0, 6) + " ";
  SetLoadingInputUnits(state);
  if (l.kindText == ek::kStressInput) l.inputConversionFactor = 1;

  // The mean-stress remark: the strength of the material the loading was measured on.
  if (db.ultimateStrength[r] <= 1.0001f) {
    l.meanStressRemark = "DMSE(-)  ";
    l.meanStressRemarkShort = "DMSE(-)  ";
  } else {
    const std::string su = rt::Format(display.stressFactor * db.ultimateStrength[r], "####");
    const std::string sy = rt::Format(display.stressFactor * db.yieldStrength[r], "####");
    const std::string kt = rt::Format(db.kt[r], "##.0# ");
    l.meanStressRemark = "DMSE(+): Su=" + su + ", Sy=" + sy + ", Kf=" + kt;
    l.meanStressRemarkShort = "DMSE(+): " + su + "/" + sy + "/" + kt;
    l.rangeCode = databases::range_code::kAboutMean;
  }
  state.ui.inputComplete = true;
  state.ui.loadingNotRestored = false;
  return {true, {}};
}

OpenJobStatus OpenJobFile(const std::filesystem::path& path, State& state, rt::Prompter& prompter,
                          OpenJobHooks& hooks) {
  // What the job replaces, put back when the job is refused after its reading.
  const State before = state;
  try {
    databases::ReadJobFile(path, state);
  } catch (const std::exception& e) {
    // A file that cannot be read whole is refused, and every record stays as it was.
    prompter.Message(e.what(), databases::kOpeningJobTitle, rt::Icon::Exclamation);
    return OpenJobStatus::kRefused;
  }
  state.ui.loadingNotRestored = false;
  if (state.material.source == 1) RestoreMaterial(state, path, prompter, hooks);
  // The loading before its re-selection: the sweep's first range limit about a zero mean.
  state.sequence.smax = state.loading.rangeMin / 2;
  state.sequence.smin = -state.sequence.smax;
  const std::int16_t record = state.loading.record;
  hooks.BrowseLoadingRecord(record);
  // A loading from the database without a record (0) is as missing as a record the database
  // does not hold: no loading of the job to run, whatever the kind would run without one.
  if (state.loading.source == 1 && !RestoreLoading(state, path, prompter, hooks)) {
    KeepLoadingUnrestored(state, record);
  }
  // The scaling factors as the RSF box takes them on the history now taken again: the reader
  // could not know how far the scaled history reaches. A factor the box refuses refuses the
  // job, as the reader refuses a value, and every record is as it was.
  if (const int r = state.loading.record;
      state.loading.source == 1 && r >= 1 && r <= common::loadingdb::kMaxRecords) {
    if (const auto refusal = databases::HistoryScalingRefusal(
            state.loading, state.loadingDatabase.historyMax[r], state.loadingDatabase.historyMin[r])) {
      state = before;
      prompter.Message(*refusal, databases::kOpeningJobTitle, rt::Icon::Exclamation);
      return OpenJobStatus::kRefused;
    }
  }
  SetUnitSystem(state.display, state.display.lengthFactor != 1.0f);
  SetLoadingInputUnits(state);
  SetJobFileOptionTags(state);
  state.ui.inputComplete = LoadingComplete(state, state.problem.loadingKind);
  return state.ui.loadingNotRestored ? OpenJobStatus::kLoadingNotRestored
                                     : OpenJobStatus::kOpened;
}

void SettleMasterCurveLoadRange(State& state) {
  if (state.problem.caseKind != ek::case_kind::kMasterCurve ||
      state.problem.variedParameter != ek::varied_parameter::kLoadLevel) {
    return;
  }
  auto& l = state.loading;
  if (state.problem.loadingKind == ek::loading_kind::kHistory) {
    if (std::fabs(l.scaleMin) > std::fabs(l.scaleMax)) l.scaleMax = l.scaleMin;
  } else {
    if (std::fabs(l.rangeMin) > std::fabs(l.rangeMax)) l.rangeMin = l.rangeMax;
  }
}

}  // namespace tiven::shell
