#include "tiven/shell/imported_history.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "platform/runtime/numbers.h"
#include "tiven/databases/loading_domain.h"
#include "tiven/databases/notch_loading_readers.h"
#include "tiven/engine/notch_pass.h"

namespace tiven::shell {

namespace {

constexpr float kLargeFirstPoint = 10.0f;  // as the history reader proposes its factor

}  // namespace

std::string UseImportedHistory(State& state, common::loadingdb::ImportedHistory measured,
                               const std::string& name) {
  databases::NotchSelectedLoading& l = state.loading;
  common::loadingdb::LoadingDatabase& db = state.loadingDatabase;
  const int r = l.record;
  const std::int16_t kind = state.problem.loadingKind;
  if (kind != engine::loading_kind::kHistory || l.source != 1 || r < 1 ||
      r > common::loadingdb::kMaxRecords || db.historyPoints[r] <= 0) {
    return "--history takes the place of the history of a job whose loading is a history; "
           "this job's loading is " +
           std::string(kind == engine::loading_kind::kConstant   ? "a constant amplitude"
                       : kind == engine::loading_kind::kSpectrum ? "a spectrum"
                                                                 : "not a history record") +
           " (save it with a history loading, of any record, to run a measured signal).";
  }
  // The analysis starts the cyclic curve's first branch at the first point: a signal that
  // starts between its extremes is begun at its largest magnitude as the repeated block it is,
  // as the window's import begins it, and the loading's title says so.
  common::loadingdb::ImportedHistory& imported = measured;
  const std::string remark = databases::StartAtLargestMagnitude(imported);
  const std::size_t n = imported.points.size();
  if (n < common::loadingdb::kFewestImportedPoints) return "--history: too few turning points.";
  if (std::string why = databases::HistoryStartRefusal(imported.points.front(), imported.max,
                                                       imported.min);
      !why.empty()) {
    return "--history: " + why;
  }
  for (const float k : {l.scale, l.scaleMin, l.scaleMax}) {
    if (const auto broken = databases::ScalingFactorOutside(k, imported.max, imported.min)) {
      return "--history: the job's scaling factor " + platform::runtime::NumberText(k) +
             " does not suit the imported history: Sorry, Data Incorrect! " + *broken;
    }
  }

  // The record in memory describes the imported history.
  common::loadingdb::DescribeImportedHistory(db, r, imported, name);
  // The loading's title names the file (the record's title would name another loading), and
  // how the signal was begun when it was.
  l.title = remark.empty() ? name : name + ", " + remark;

  // The point table (points 1 to n) and its saved copy, as the history reader leaves them, with
  // the room the analysis takes after the points (a closing point, a rejoin: entries up to
  // n + 4) at once, so that a long history is not moved to a larger table by the analysis.
  engine::NotchLoadSequence& q = state.sequence;
  q.seq.assign(n + 5, 0.0f);
  std::copy(imported.points.begin(), imported.points.end(), q.seq.begin() + 1);
  engine::SaveHistory(q, static_cast<std::int32_t>(n));
  l.historyPointsLoaded = static_cast<std::int32_t>(n);
  l.historyStartFactor = std::fabs(q.seq[1]) > kLargeFirstPoint ? 1.0f : 10.0f;

  // A history alone: one level of its whole range, the base by the range code.
  l.range = imported.max - imported.min;
  l.levelValues[1] = l.range;
  l.levelCycles[1] = 1;
  l.referenceRange = l.range;
  l.rangeMin = l.range;
  l.rangeMax = l.range;
  const float d = l.rangeCode == databases::range_code::kAboutMean ? 2.0f : 1.0f;
  l.base = d == 1 ? imported.min : (imported.max + imported.min) / 2;
  q.smax = l.scale * imported.max;
  q.smin = l.scale * imported.min;
  if (q.smax < q.smin) std::swap(q.smax, q.smin);
  return {};
}

}  // namespace tiven::shell
