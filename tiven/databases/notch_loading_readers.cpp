#include "tiven/databases/notch_loading_readers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <utility>
#include <vector>

#include "common/loadingdb/first_characters.h"
#include "common/loadingdb/loading_database_file.h"
#include "common/loadingdb/stress_history_names.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace tiven::databases {

namespace rt = platform::runtime;
namespace kl = common::loadingdb;

namespace {

constexpr std::size_t kHistoryNameLength = 10;
// Points reserved ahead of the values: a history of the usual size needs no growing.
constexpr std::int32_t kReservedPoints = 65536;
constexpr float kLargeFirstPoint = 10.0f;  // a first point above it is taken as it stands

}  // namespace

NotchLoadingReadOutcome ReadLoadingDatabaseNotch(kl::LoadingDatabase& database,
                                                 NotchSelectedLoading& selected,
                                                 DataFolders& folders, rt::Prompter& prompter) {
  NotchLoadingReadOutcome outcome;
  const kl::LoadingDatabaseReadResult result = kl::ReadLoadingDatabaseFile(
      std::filesystem::path(folders.dataFolder) / kl::kLoadingDatabaseFileName, database);
  switch (result.status) {
    case kl::LoadingDatabaseReadStatus::kComplete:
      outcome.databaseRead = true;
      break;
    case kl::LoadingDatabaseReadStatus::kEndedEarly:
      outcome.databaseRead = result.completeRecords > 0;
      break;
    case kl::LoadingDatabaseReadStatus::kFailed:
      prompter.Message(result.errorMessage, kLoadingDatabaseTitle, rt::Icon::Exclamation);
      break;
  }
  if (outcome.databaseRead) {
    folders.databaseFolder[kLoadingDatabaseFolder] = folders.dataFolder;
  }
  outcome.selectionDropped = selected.record > 0;
  selected.record = 0;
  return outcome;
}

bool ReadStressHistoryNotch(int n, kl::LoadingDatabase& database, NotchSelectedLoading& selected,
                            engine::NotchLoadSequence& sequence, const DataFolders& folders,
                            rt::Prompter& prompter) {
  const std::string title = selected.kindText + kHistoryTitleSuffix;
  const auto refuse = [&](const std::string& text, rt::Icon icon) {
    selected.historyPointsLoaded = 0;
    prompter.Message(text, title, icon);
    return false;
  };
  if (n < 1 || n > kl::kMaxRecords) {
    return refuse(rt::RuntimeError::StandardMessage(rt::RuntimeError::kSubscriptOutOfRange),
                  rt::Icon::Exclamation);
  }
  try {
    rt::TextFileReader in(std::filesystem::path(folders.databaseFolder[kLoadingDatabaseFolder]) /
                          kl::StressHistoryFileName(n));
    const std::string name = in.InputText();
    const std::int32_t points = in.InputInt32();
    const float time = in.InputSingle();
    // The record time is a duration in minutes.
    if (time < 0) return refuse(kl::kWrongHistoryData, rt::Icon::Critical);
    database.historyName[n] = name;
    database.recordTime[n] = time;
    if (points < kl::kMinHistoryPoints) {
      database.historyPoints[n] = 0;
      return refuse(kl::kWrongHistoryData, rt::Icon::Critical);
    }
    if (points != database.historyPoints[n] || points > kl::kMaxHistoryPoints) {
      return refuse(kl::kWrongHistoryData, rt::Icon::Critical);
    }
    // The table grows as the values are read: a count the file does not hold ends with the
    // file, not with a table of its size.
    std::vector<float> table;
    table.reserve(static_cast<std::size_t>(std::min(points, kReservedPoints)) + 3);
    table.push_back(0.0f);
    for (std::int32_t i = 1; i <= points; ++i) table.push_back(in.InputSingle());
    table.push_back(0.0f);
    table.push_back(0.0f);
    selected.historyStartFactor = std::fabs(table[1]) > kLargeFirstPoint ? 1.0f : 10.0f;
    sequence.seq = std::move(table);
    database.historyName[n] = kl::FirstCharacters(name, kHistoryNameLength);
    selected.historyPointsLoaded = points;
    return true;
  } catch (const rt::RuntimeError& error) {
    return refuse(error.message(), rt::Icon::Exclamation);
  }
}

bool StartsAtRecordExtreme(float first, float max, float min) {
  return first == 0 || std::fabs(max / first - 1) < 0.001f || std::fabs(min / first - 1) < 0.001f;
}

std::string HistoryStartRefusal(float first, float max, float min) {
  if (StartsAtRecordExtreme(first, max, min)) return {};
  return "The history starts at " + rt::NumberText(first) + ", between its smallest and " +
         "largest values (" + rt::NumberText(min) + " and " + rt::NumberText(max) +
         "); a notch analysis takes a history that starts at one of them. Start the signal at "
         "its peak or valley (for a repeated history, move the part before it to its end) and "
         "import it again.";
}

std::string StartAtLargestMagnitude(kl::ImportedHistory& history) {
  std::vector<float>& p = history.points;
  if (p.empty() || StartsAtRecordExtreme(p.front(), history.max, history.min)) return {};
  const auto largest = std::max_element(p.begin(), p.end(), [](float a, float b) {
    return std::fabs(a) < std::fabs(b);
  });
  const float start = *largest;
  // The block begun at the point of largest magnitude and closed on it, reduced to its turning
  // points (kl::TurningPoints) where it stands: a long signal is held once, with one point
  // more for its closing point.
  std::rotate(p.begin(), largest, p.end());
  p.reserve(p.size() + 1);
  p.push_back(start);
  std::size_t kept = 0;  // p[0 .. kept) are the turning points so far
  int direction = 0;     // the way the signal last went (+1 up, -1 down, 0 not yet moved)
  for (const float x : p) {
    if (kept == 0) {
      p[kept++] = x;
      continue;
    }
    const float last = p[kept - 1];
    if (x == last) continue;  // equal consecutive values merged
    const int step = x > last ? 1 : -1;
    if (direction == 0 || step != direction) {
      p[kept++] = x;  // a turn (or the first move)
      direction = step;
    } else {
      p[kept - 1] = x;  // the run goes on: its end moves
    }
  }
  p.resize(kept);
  return "begun at " + rt::NumberText(start) + ", its largest magnitude, as a repeated block";
}

}  // namespace tiven::databases
