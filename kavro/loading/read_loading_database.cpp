/*
 * Loads the loading database and brings the selection back in line with it. The shared reader
 * fills the database in place, a failure is reported, and only then are the folder, the selected
 * record and the copied figures settled from what the database now holds.
 */
#include "kavro/loading/read_loading_database.h"

#include <filesystem>

#include "common/loadingdb/loading_database_file.h"

namespace kavro::loading {

using common::loadingdb::LoadingDatabase;
using common::loadingdb::LoadingDatabaseReadResult;
using common::loadingdb::LoadingDatabaseReadStatus;
using common::loadingdb::ReadLoadingDatabaseFile;
using common::loadingdb::kLoadingDatabaseFileName;
using common::loadingdb::kMaxRecords;

namespace rt = platform::runtime;

// Copies all slots up to kMaxRecords, not just those up to recordCount, so both tables agree slot
// for slot.
void CopyRecordFigures(const LoadingDatabase& database, SelectedLoading& selected) {
  for (int r = 1; r <= kMaxRecords; ++r) {
    selected.recordPoints[r] = database.historyPoints[r];
    selected.recordVolume[r] = database.volume[r];
    selected.recordLevels[r] = database.levelCount[r];
    selected.recordTime[r] = database.recordTime[r];
  }
}

LoadingDatabaseOutcome ReadLoadingDatabase(LoadingDatabase& database, SelectedLoading& selected,
                                           const std::string& dataFolder,
                                           std::string& loadingFolder, rt::Prompter& prompter) {
  const LoadingDatabaseReadResult result = ReadLoadingDatabaseFile(
      std::filesystem::path(dataFolder) / kLoadingDatabaseFileName, database);
  LoadingDatabaseOutcome outcome;
  if (result.status != LoadingDatabaseReadStatus::kComplete) {
    prompter.Beep();
    const bool endedEarly = result.status == LoadingDatabaseReadStatus::kEndedEarly;
    prompter.Message(endedEarly ? kLoadingDatabaseCorrupted : result.errorMessage,
                     kLoadingDatabaseTitle, rt::Icon::Exclamation);
    // Must precede the test below, which would otherwise take the count of an earlier load for a
    // successful read.
    if (!endedEarly) database.recordCount = 0;
  }
  // A complete file counts as read even with no records.
  outcome.databaseRead =
      database.recordCount > 0 || result.status == LoadingDatabaseReadStatus::kComplete;
  if (outcome.databaseRead) loadingFolder = dataFolder;
  // The number pointed into the previous contents and may now name a different record.
  if (selected.record > 0) {
    selected.record = 0;
    outcome.selectionDropped = true;
  }
  CopyRecordFigures(database, selected);
  return outcome;
}

}  // namespace kavro::loading
