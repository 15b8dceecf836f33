// A measured signal read from a text file and reduced to the turning points a fatigue analysis
// counts: the loading history of a batch run, taken in place of the history of a database
// record. Its points may be as many as a history file of the database holds (3 to
// kMostImportedPoints), so that a history imported in the windows becomes a record
// (loading_database_append.h).
//
// The file: one column of values, or two (time and value: the value is the last column), or
// more with the column of the values chosen (from 1). Fields are separated by commas,
// semicolons, blanks or tabs, with a decimal point; when the first line of numbers separates
// its fields by semicolons or tabs, a comma is a decimal separator ("0;12,5") and commas
// separate nothing. The first field of two or more, the time, may be a timestamp
// ("2024-05-01T12:00:00.125", "2024-05-01 12:00:00.125", "12:00:00.125"), which is not read.
// Blank lines and comment lines (beginning "#") are skipped wherever they stand, and the first
// other line may be a header (a line that is not numbers). Each value is multiplied by the
// scale factor of the file's unit and kept in single precision, as the engines and the history
// files keep their points.
//
// No Qt: both batch commands and the tests use it alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/loadingdb/loading_database.h"

namespace common::loadingdb {

struct HistoryImportOptions {
  double scale = 1.0;  // the values times this factor (the file's unit to the job's)
  double gate = 0.0;   // reversals of a range below this are dropped (0: none)
  // The column of the values, from 1; 0: none chosen, the last of one or two (a file of three
  // or more is then refused, asking for one).
  int column = 0;
  // The most turning points held (0: as many as a history holds, kMostImportedPoints): a
  // signal of more is read to its end and counted, but none of its points are kept
  // (ImportedHistory::dropped), so that a caller can refuse it by its size without the memory.
  std::size_t keepAtMost = 0;
};

struct ImportedHistory {
  std::vector<float> points;  // the turning points, the first and the last point of the signal
  std::int64_t samples = 0;   // values read from the file
  float max = 0.0f;           // largest and smallest turning point
  float min = 0.0f;
  // The turning points found: points.size(), or when they were more than the options'
  // keepAtMost (`dropped`) their count alone, `points` empty.
  std::int64_t pointCount = 0;
  bool dropped = false;
};

struct HistoryImportOutcome {
  ImportedHistory history;
  // Empty when the file was taken; else why not. A fault of one line begins "Line N: " (N
  // counted from 1, blank and header lines included).
  std::string error;
  bool ok() const { return error.empty(); }
};

// The fewest turning points a history holds (a cycle needs three), as a history file.
inline constexpr std::size_t kFewestImportedPoints = 3;
// The most: as many as a history file holds (kMaxHistoryPoints, loading_database.h).
inline constexpr std::size_t kMostImportedPoints = kMaxHistoryPoints;

// The peaks and valleys of `signal`: equal consecutive values merged into one, and a value
// kept when the signal turns at it; the first and the last value are always kept.
std::vector<float> TurningPoints(const std::vector<float>& signal);

// The hysteresis (range) filter over a sequence of turning points: a reversal whose range is
// below `gate` is dropped with the point it reversed at, and one of at least `gate` is kept
// wherever it stands, the first ones of the signal included. The first point is kept, and the
// end is the last extreme reached. gate <= 0 leaves `points` as they are.
std::vector<float> GateReversals(const std::vector<float>& points, double gate);

// The text of a signal file read and reduced (TurningPoints, then GateReversals). A text that
// is not numbers, a line without the chosen column, a value that is not finite (or that single
// precision cannot hold once scaled), or fewer than kFewestImportedPoints (more than
// kMostImportedPoints) turning points left is refused with its reason.
HistoryImportOutcome ImportHistoryText(std::string_view text, const HistoryImportOptions& options);

// The same for a file; one that cannot be read is refused, naming it.
HistoryImportOutcome ImportHistoryFile(const std::filesystem::path& file,
                                       const HistoryImportOptions& options);

// Record `record` (1 to 20) of `database` made to describe `imported`: its point count, its
// largest and smallest point, the history's name (the first kHistoryNameCharacters characters
// of `name`) and a record time of 0 (the signal has no duration). The record's other figures
// stay. Both programs' --history take the history in memory with it.
void DescribeImportedHistory(LoadingDatabase& database, int record, const ImportedHistory& imported,
                             const std::string& name);

}  // namespace common::loadingdb
