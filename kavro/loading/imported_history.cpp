#include "kavro/loading/imported_history.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "kavro/loading/read_loading_database.h"

namespace kavro::loading {

std::string UseImportedHistory(State& state, const common::loadingdb::ImportedHistory& imported,
                               const std::string& name) {
  SelectedLoading& l = state.loading;
  const int r = RecordIndex(l);
  if (state.problem.loadingKind != engine::loading_kind::kHistory || l.source != 1 || r < 1 ||
      l.recordPoints[static_cast<std::size_t>(r)] <= 0) {
    return "--history takes the place of the history of a job whose loading is a history; "
           "this job's loading is " +
           std::string(state.problem.loadingKind == engine::loading_kind::kConstant
                           ? "a constant amplitude"
                       : state.problem.loadingKind == engine::loading_kind::kSpectrum
                           ? "a spectrum"
                           : "not a history record") +
           " (save it with a history loading, of any record, to run a measured signal).";
  }
  const std::size_t n = imported.points.size();
  if (n < common::loadingdb::kFewestImportedPoints) return "--history: too few turning points.";

  // The record in memory describes the imported history.
  common::loadingdb::LoadingDatabase& db = state.loadingDatabase;
  common::loadingdb::DescribeImportedHistory(db, r, imported, name);
  // The loading's title names the file (the record's title would name another loading).
  l.title = name;
  CopyRecordFigures(db, l);
  l.historyPointCount = static_cast<std::int32_t>(n);

  // The history as read (points 1 to n, 0 ahead and behind), its saved copy and fresh tables.
  common::loadingdb::StressHistory history;
  history.values.assign(n + 2, 0.0f);
  std::copy(imported.points.begin(), imported.points.end(), history.values.begin() + 1);
  history.pointCount = static_cast<std::int32_t>(n);
  history.reversalCount = state.history.reversalCount;
  history.pristine = history.values;
  history.cycleRange.assign(n + 2, 0.0f);
  history.cycleMean.assign(n + 2, 0.0f);
  state.history = std::move(history);

  // The reference stress of a history is its whole range; its extremes are the points' scaled
  // by k (as the job's reopening takes them, job_file.cpp).
  l.referenceStress = imported.max - imported.min;
  l.levelValue[1] = l.referenceStress;
  const float k = l.scaleFactorHigh;
  l.smax = k * imported.max;
  l.smin = k * imported.min;
  if (k < 0) std::swap(l.smax, l.smin);
  if (state.dataBox.lifeUnit == engine::life_unit::kHours) {
    state.dataBox.lifeUnit = engine::life_unit::kBlocks;
  }
  return {};
}

}  // namespace kavro::loading
