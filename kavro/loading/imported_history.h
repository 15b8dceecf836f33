// A measured signal, read and reduced to its turning points (common/loadingdb/history_import.h),
// taken as the history of the job's loading in place of its database record's: the batch
// command's --history.
#pragma once

#include <string>

#include "common/loadingdb/history_import.h"
#include "kavro/state.h"

namespace kavro::loading {

// The points of `imported` made the history of the opened job's loading, as the selection of a
// history record makes its file's points (loading_selection.h): the record's figures in memory
// (points, largest and smallest value, the history's name: the first 10 characters of `name`,
// the file's name, which also becomes the loading's title) and the loading's copies of them,
// the saved history with fresh work tables, the reference stress and the extremes under the
// job's scaling factor k. The database files are not touched; the record's other figures stay
// (its quantity and remarks), and the values are taken in the record's unit (MPa for a
// "Stress " record, microstrain for a "Strain " one, the load unit for a standard specimen).
// The signal has no duration: the record's time becomes 0, and a life in hours is given in
// blocks, as for a spectrum without a duration.
//
// Only a history loading takes it: a constant amplitude or a spectrum would have to become a
// history with the rules of its boxes (range mode, scaling, block volume) made up for it. An
// empty text when taken, else why not (and nothing changed).
std::string UseImportedHistory(State& state, const common::loadingdb::ImportedHistory& imported,
                               const std::string& name);

}  // namespace kavro::loading
