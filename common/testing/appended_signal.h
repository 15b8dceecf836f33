// A measured signal file imported as the windows' Import History... imports it: read and reduced
// (common/loadingdb/history_import.h), then appended to the loading database of `folder` as a
// new history record (its history file and its record). The tests of both batch commands run
// such a record against the same file given with --history.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "common/loadingdb/history_import.h"
#include "common/loadingdb/loading_database_append.h"

namespace common::testing {

// Appends `signal` (a file in `folder`) as a "Stress" history record of `folder`'s database and
// checks that it took `points` turning points and became record `record`. Fails the test (the
// caller checks HasFatalFailure) when it did not.
inline void AppendSignalAsRecord(const std::filesystem::path& folder, const std::string& signal,
                                 std::size_t points, int record) {
  const loadingdb::HistoryImportOutcome imported =
      loadingdb::ImportHistoryFile(folder / signal, {});
  ASSERT_TRUE(imported.ok()) << imported.error;
  ASSERT_EQ(imported.history.points.size(), points) << "the turning points of " << signal;
  const loadingdb::HistoryRecordAppendOutcome added =
      loadingdb::AppendHistoryRecord(folder, imported.history, signal, "Stress");
  ASSERT_TRUE(added.ok()) << added.error;
  ASSERT_EQ(added.record, record) << "the record " << signal << " became";
}

}  // namespace common::testing
