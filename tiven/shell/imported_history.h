// A measured signal, read and reduced to its turning points (common/loadingdb/history_import.h),
// taken as the history of the job's loading in place of its database record's: the batch
// command's --history.
#pragma once

#include <string>

#include "common/loadingdb/history_import.h"
#include "tiven/state.h"

namespace tiven::shell {

// The points of `imported` made the history of the opened job's loading, as the selection of a
// history record makes its file's points (TakeLoadingRecord, open_job.h): the record's figures
// in memory (points, largest and smallest value, the history's name: the first 10 characters of
// `name`, the file's name, which also becomes the loading's title), the point table and its
// saved copy, the range of the history as its one level, and the extremes. The job's scaling
// factor k stays, checked as the RSF box checks it on the new extremes. The database files are
// not touched; the record's other figures stay (quantity, remarks), and the values are
// taken in the record's unit (MPa for a "Stress " record, microstrain for a "Strain " one).
// The signal has no duration: the record's time becomes 0 (a life in hours is then given in
// blocks, as the analysis gives it for a record without a duration). A signal that starts
// between its extremes is begun at its largest magnitude (databases::StartAtLargestMagnitude),
// as the window's "Import History..." begins it, and the loading's title ends with the remark
// that says so.
//
// Only a history loading takes it: a constant amplitude or a spectrum would have to become a
// history with the rules of its boxes (range code, scaling factor) made up for it. An empty
// text when taken, else why not (and nothing changed).
std::string UseImportedHistory(State& state, common::loadingdb::ImportedHistory measured,
                               const std::string& name);

}  // namespace tiven::shell
