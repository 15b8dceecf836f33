// tiven's readers of the loading database "zebdt.dat" and of the history files "zebhs.<r>"
// that both programs share (formats: common/loadingdb/loading_database_file.h and
// kavro/loading/stress_history_file.h), with this program's messages and effects.
#pragma once

#include "common/loadingdb/history_import.h"

#include <string>

#include "common/loadingdb/loading_database.h"
#include "platform/runtime/prompter.h"
#include "tiven/records/data_folders.h"
#include "tiven/records/notch_selected_loading.h"
#include "tiven/records/engine_records.h"

namespace tiven::databases {

inline constexpr char kLoadingDatabaseTitle[] = "Loading Database";
inline constexpr char kHistoryTitleSuffix[] = "History";

struct NotchLoadingReadOutcome {
  // The file was read, whole or up to at least one complete record; databaseFolder[0] is now
  // the data folder. The caller then enables and ticks "Browse the Database".
  bool databaseRead = false;
  bool selectionDropped = false;  // a selected loading record was forgotten
};

// Reads "zebdt.dat" of folders.dataFolder into `database` with the shared file reader.
//
// A whole file replaces the records; a file that ends early keeps the records read completely
// as the database (recordCount their number, 0 when the first is incomplete) without a
// message. Any other failure (no file, a value that is not a number, more than 20 records or 8
// levels) shows the error's text (exclamation icon, title "Loading Database") and leaves the
// database as it was. The data folder becomes databaseFolder[0] when at least one record, or
// the whole file, was read.
//
// After every reading, whatever its outcome, no loading record is selected (selected.record
// 0): the caller clears the input-complete flag and disables "&Next / Run" and "&Run".
NotchLoadingReadOutcome ReadLoadingDatabaseNotch(common::loadingdb::LoadingDatabase& database,
                                                 NotchSelectedLoading& selected,
                                                 DataFolders& folders,
                                                 platform::runtime::Prompter& prompter);

// Reads the history of record n (1 to 20) from "zebhs.<n>" in databaseFolder[0] into the point
// table `sequence.seq` (made anew with entries 0 to p + 2, the p points at 1 to p).
//
// The header (name, point count p, record time) replaces historyName[n] and recordTime[n] once
// it is read; a negative record time gives "Sorry, Wrong History Data..." (critical icon)
// before it replaces anything. p below 3 sets historyPoints[n] to 0; p below 3, above
// kMaxHistoryPoints (10^9) or other than historyPoints[n] gives "Sorry, Wrong History
// Data..." (critical icon). A missing file, one that ends early (also before the p-th value:
// the table grows as the values come) or a value that cannot be read gives the error's text
// (exclamation icon).
// Both messages are titled selected.kindText followed by "History" ("Stress History"); after
// either, selected.historyPointsLoaded is 0 and the point table is as it was.
//
// A whole history sets selected.historyPointsLoaded to p and selected.historyStartFactor to 1
// when the magnitude of the first point is above 10, else 10, and cuts historyName[n] to its
// first 10 characters. Returns true when the history was read.
bool ReadStressHistoryNotch(int n, common::loadingdb::LoadingDatabase& database,
                            NotchSelectedLoading& selected, engine::NotchLoadSequence& sequence,
                            const DataFolders& folders, platform::runtime::Prompter& prompter);

// Whether a history whose first point is `first` starts where a record of extremes `max` and
// `min` says its history starts: at one of them (within 0.1%), or at 0. The notch analysis
// starts the cyclic curve's first branch at the first point, so a history starts at a peak or
// a valley; a file that starts elsewhere is not the history its record describes (an import
// begins such a signal at its largest magnitude first, StartAtLargestMagnitude).
bool StartsAtRecordExtreme(float first, float max, float min);

// Why a measured signal that starts at `first`, with extremes `max` and `min`, cannot become a
// history (it does not start where StartsAtRecordExtreme asks), and how to start it instead;
// empty when it can. The window's import and the batch's --history refuse with this one text
// what StartAtLargestMagnitude leaves between the extremes (nothing it is given).
std::string HistoryStartRefusal(float first, float max, float min);

// A measured signal that starts between its extremes taken as the block a notch analysis
// repeats: a repeating history has the same cycles wherever it is begun (ASTM E1049-85, 5.4.4,
// rainflow counting of a repeating history), so the block is begun at its point of largest
// magnitude (the first such point), the part before that point moved to its end, and closed
// with that point again; the points are then reduced to the peaks and valleys of that order
// (common::loadingdb::TurningPoints: where the old end met the old start the signal may pass
// on without turning). The analysis then walks the block once from its largest magnitude, the
// first-loading curve to it and every later cycle of the repetition counted once. A signal
// that starts at one of its extremes or at 0 (StartsAtRecordExtreme) stays as it is. Returns
// the remark that says so ("begun at 400, its largest magnitude, as a repeated block"), empty
// when the signal stays.
std::string StartAtLargestMagnitude(common::loadingdb::ImportedHistory& history);

}  // namespace tiven::databases
