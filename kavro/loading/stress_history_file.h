// The history files of the loading database: "zebhs." followed by the record number, beside
// "zebdt.dat" in the loading-database folder. Items as in "zebdt.dat" (commas, blanks or line
// ends; a text optionally in double quotes):
//
//   name  n  record time (minutes)
//   n values, conventionally one per line
//
// A file is valid when 3 <= n <= kMaxHistoryPoints (10^9, loading_database.h) and n equals
// the record's historyPoints in the database.
// Items after the n-th value are not read.
#pragma once

#include <cstdint>
#include <string>

#include "common/loadingdb/loading_database.h"
#include "common/loadingdb/stress_history_names.h"
#include "kavro/records/selected_loading.h"
#include "common/loadingdb/stress_history.h"
#include "platform/runtime/prompter.h"

namespace kavro::loading {

using common::loadingdb::LoadingDatabase;
using common::loadingdb::StressHistory;

// Reads the history of `record` (1 to 20) from `loadingFolder` into `history`.
//
// Once the header is read, its name and record time replace historyName and recordTime of the
// record in `database`, also when the header is then refused. A point count below 3 sets the
// record's historyPoints to 0; a count below 3, above kMaxHistoryPoints or other than the record's
// historyPoints gives "Sorry, Wrong History Data..." (stop icon). A file that is missing, ends
// before the n-th value or cannot be read gives the error's text (exclamation icon). Both
// messages are titled "Stress History", with a beep first (Prompter::Beep), and leave
// history.pointCount 0 and history.values as they were.
//
// A valid file replaces history.values by a fresh table of n + 2 values (the points at 1 to n,
// 0 at index 0 and n + 1), cuts the record's historyName to its first 10 characters and sets
// history.pointCount to n. In every case the record figures of `selected` are copied from the
// database again (CopyRecordFigures). Returns true when the history was read.
bool ReadStressHistory(int record, LoadingDatabase& database, SelectedLoading& selected,
                       StressHistory& history, const std::string& loadingFolder,
                       platform::runtime::Prompter& prompter);

}  // namespace kavro::loading
