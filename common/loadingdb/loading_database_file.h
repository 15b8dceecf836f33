// The file "zebdt.dat" of the loading database, as both programs read it. The programs never
// rewrite it; they only append a record of an imported history (loading_database_append.h).
// Items in order, separated by commas, blanks or line ends; a text may stand in double quotes,
// else it runs to the next comma or line end. The line grouping below is the reader's order of
// steps; the reader does not require it.
//
//   F                      the layout marker or, when above 0, the record count
//   count                  only when F <= 0
//   per record:
//     quantity             only when F rounds to -3 (F < -2): "Stress" or "Strain"
//     RecordTime LevelCount HistoryPoints HistoryMax HistoryMin
//     LevelValue LevelCycles                          LevelCount times
//     MaxRange MinRange Volume DistR DistQ Su Title
//     (two unused numbers) DistributionKind           only when F < 0
//     Sy Kt                                           only when F < -1; otherwise, when
//                                                     Su > 1, Kt := 1 and Sy := Su
//
// This reader and its record depend on nothing of either program; each program's own reader
// builds its messages and effects on the result.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/loadingdb/loading_database.h"

namespace common::loadingdb {

inline constexpr char kLoadingDatabaseFileName[] = "zebdt.dat";

enum class LoadingDatabaseReadStatus {
  kComplete,    // every record the file announces was read
  kEndedEarly,  // the file ends before the data it announces
  kFailed,      // no file, a file that cannot be read, a value that is not a number, more than
                // 20 records or 8 levels, a history point count outside 0 to kMaxHistoryPoints
                // or a block volume outside 0 to kMaxBlockVolume (then with a message naming
                // the record, the value and the range)
};

struct LoadingDatabaseReadResult {
  LoadingDatabaseReadStatus status = LoadingDatabaseReadStatus::kFailed;
  std::int16_t completeRecords = 0;  // records read completely
  int errorNumber = 0;               // the run-time error of a failure (62 for kEndedEarly)
  std::string errorMessage;          // its text
};

// Reads the file at `path` into a copy of `database` and takes the result over as follows:
// kComplete replaces recordCount and the records 1 to recordCount; kEndedEarly replaces the
// records read completely and sets recordCount to their number; kFailed leaves `database` as
// it was. Values a layout does not hold (DistributionKind for F >= 0; Sy and Kt for F >= -1
// with Su <= 1) keep what the record held; records beyond the count keep theirs. The quantity
// is its first six characters followed by one blank ("Stress " or "Strain "), "Stress " in
// layouts without quantities. Whole-number values (count, levels, HistoryPoints, Volume) are
// rounded, halves to even, and range-checked before they are converted. The layout marker is
// compared, never converted: any F below -2 that does not round to -3 is layout "-4 or less".
LoadingDatabaseReadResult ReadLoadingDatabaseFile(const std::filesystem::path& path,
                                                  LoadingDatabase& database);

// The same over the text of a file already in memory (UTF-8), as a writer checks what it is
// about to write.
LoadingDatabaseReadResult ReadLoadingDatabaseText(std::string utf8, LoadingDatabase& database);

// The loading title of a job whose database record could not be taken again when the job was
// opened: the start-up "???" and what is missing, "??? Missing: record 2 of
// /jobs/zebdt.dat". The data box shows it while the loading waits for a record.
std::string MissingRecordTitle(int record, const std::filesystem::path& folder);

}  // namespace common::loadingdb
