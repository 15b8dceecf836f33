// A history imported in the windows (history_import.h) added to the loading database as a new
// record, so that a job runs it as any history record and finds it again when reopened.
//
// The history file "zebhs.<N>" (N the new record, count + 1), in the layout the readers take
// (stress_history_file.h), Windows-1252 with CR LF line ends:
//
//   "name",n,0          the first 10 characters of the signal file's base name (without its
//                       extension), the point count, a record time of 0: the signal has no
//                       duration
//   value               n lines, one point each, printed with 9 significant digits ("%.9g")
//                       so that single precision reads back exactly
//
// "zebdt.dat" is changed at two places only: the record-count item at its start (the first
// item when above 0, else the second) is replaced by the new count, and the new record's text
// is added after the last byte of the file (behind a line end of the file's own kind when the
// file does not end with one). Every other byte stays. The record, in the file's layout
// (loading_database_file.h), one line per group of items as the readers' order of steps:
//
//   "Stress" or "Strain"               only in layout -3
//   0, 0, n, max, min                  RecordTime, LevelCount, HistoryPoints, HistoryMax/Min
//   max - min, 0, 0, 0, 0, 0, "title"  MaxRange MinRange Volume DistR DistQ Su Title
//   0, 0, 0                            only when F < 0: two unused numbers, DistributionKind
//   0, 0                               only when F < -1: Sy Kt
//
// A history alone has no spectrum (no levels, no block volume) and no range distribution
// (DistQ 0 draws none); the maximum range is the whole range of the history and the minimum 0,
// as the history records of the example databases hold them; Su, Sy and Kt 0 say no material
// is given. The title is the signal file's name.
//
// Both files are written whole to a temporary file and renamed into place (TextFileWriter),
// the history first; a failure of the database file removes the new history file again. No
// Qt: both programs' windows and the tests use it alone.
#pragma once

#include <filesystem>
#include <string>

#include "common/loadingdb/history_import.h"

namespace common::loadingdb {

struct HistoryRecordAppendOutcome {
  int record = 0;     // the new record's number (1 to 20) when appended
  std::string error;  // empty when appended; else why not (and nothing was written)
  bool ok() const { return error.empty(); }
};

// Appends `imported` as a new history record to the loading database in `folder`. `fileName`
// is the name of the signal file (its title; its base name gives the history's name);
// `quantity` is "Stress" or "Strain", kept only by a database of layout -3 (others hold
// stresses alone). Refused, with nothing written: a folder or database file that cannot be
// read, a database that is not read whole, one that holds 20 records already, a history file
// of the new record's name that exists already, a history of fewer than 3 or more than
// kMaxHistoryPoints points, a quantity other than the two, and any failure to write.
// `titleRemark`, when given, ends the record's title (how the program took the history).
HistoryRecordAppendOutcome AppendHistoryRecord(const std::filesystem::path& folder,
                                               const ImportedHistory& imported,
                                               const std::string& fileName,
                                               const std::string& quantity,
                                               const std::string& titleRemark = {});

// Whether the database in `folder` holds a quantity ("Stress"/"Strain") per record: its layout
// marker rounds to -3. False also when the file cannot be read.
bool DatabaseHoldsQuantities(const std::filesystem::path& folder);

// After an append: record `record` of the database in `folder` read into `database`, with the
// record count; the other records in memory stay as they are (the file holds them unchanged,
// and what the programs took from their history files since stays). Empty when read, else
// why not (and `database` as it was).
std::string TakeAppendedRecord(const std::filesystem::path& folder, int record,
                               LoadingDatabase& database);

}  // namespace common::loadingdb
