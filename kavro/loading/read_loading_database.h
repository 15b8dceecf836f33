// The crack-growth program's reading of the loading database: the file reader shared with the
// notch program, with this program's messages and its effects on the loading selection.
#pragma once

#include <string>

#include "common/loadingdb/loading_database.h"
#include "kavro/records/selected_loading.h"
#include "platform/runtime/prompter.h"

namespace kavro::loading {

using common::loadingdb::LoadingDatabase;

inline constexpr char kLoadingDatabaseTitle[] = "Loading Database";
inline constexpr char kLoadingDatabaseCorrupted[] = "The Loading Database is corrupted!";

struct LoadingDatabaseOutcome {
  // The file was read, whole or up to a complete record; the data folder was remembered.
  bool databaseRead = false;
  bool selectionDropped = false;  // a selected record was forgotten
};

// Copies the figures of every record that the engine takes from the selected loading (history
// points, cycles per block, levels, duration) from the database into `selected`.
void CopyRecordFigures(const LoadingDatabase& database, SelectedLoading& selected);

// Reads "zebdt.dat" of `dataFolder` (joined with "/") into `database`.
//
// A whole file, or one that ends early after at least one complete record, makes `dataFolder`
// the loading-database folder (`loadingFolder`). A file that ends early shows "The Loading
// Database is corrupted!" and keeps the records read completely; any other failure shows the
// error's text and sets recordCount to 0 (the records themselves are left as they were).
// Messages have the exclamation icon and the title "Loading Database", with a beep first
// (Prompter::Beep).
//
// In every case a selected record is forgotten (selected.record := 0; the caller then clears
// the loading-ready flag and disables "&Next " of Data Services), and the record figures of
// `selected` are copied from the database again.
LoadingDatabaseOutcome ReadLoadingDatabase(LoadingDatabase& database, SelectedLoading& selected,
                                           const std::string& dataFolder,
                                           std::string& loadingFolder,
                                           platform::runtime::Prompter& prompter);

}  // namespace kavro::loading
