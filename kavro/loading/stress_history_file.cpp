#include "kavro/loading/stress_history_file.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <utility>
#include <vector>

#include "common/loadingdb/first_characters.h"
#include "kavro/loading/read_loading_database.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace kavro::loading {

using common::loadingdb::FirstCharacters;
using common::loadingdb::LoadingDatabase;
using common::loadingdb::StressHistory;
using common::loadingdb::StressHistoryFileName;
using common::loadingdb::kMaxHistoryPoints;
using common::loadingdb::kMaxRecords;
using common::loadingdb::kMinHistoryPoints;
using common::loadingdb::kStressHistoryTitle;
using common::loadingdb::kWrongHistoryData;

namespace rt = platform::runtime;

namespace {

constexpr std::size_t kHistoryNameLength = 10;
// Points reserved ahead of the values: a history of the usual size needs no growing.
constexpr std::int32_t kReservedPoints = 65536;

// Reads the file; returns false after the message of a refusal or failure.
bool ReadFile(int record, LoadingDatabase& database, StressHistory& history,
              const std::string& loadingFolder, rt::Prompter& prompter) {
  const auto refuse = [&](const std::string& text, rt::Icon icon) {
    history.pointCount = 0;
    prompter.Beep();
    prompter.Message(text, kStressHistoryTitle, icon);
    return false;
  };
  if (record < 1 || record > kMaxRecords) {
    return refuse(rt::RuntimeError::StandardMessage(rt::RuntimeError::kSubscriptOutOfRange),
                  rt::Icon::Exclamation);
  }
  try {
    rt::TextFileReader in(std::filesystem::path(loadingFolder) / StressHistoryFileName(record));
    std::string name = in.InputText();
    const std::int32_t n = in.InputInt32();
    const float time = in.InputSingle();
    database.historyName[record] = name;
    database.recordTime[record] = time;
    if (n < kMinHistoryPoints) {
      database.historyPoints[record] = 0;
      return refuse(kWrongHistoryData, rt::Icon::Critical);
    }
    if (n != database.historyPoints[record] || n > kMaxHistoryPoints) {
      return refuse(kWrongHistoryData, rt::Icon::Critical);
    }
    // The table grows as the values are read: a count the file does not hold ends with the
    // file, not with a table of its size.
    std::vector<float> values;
    values.reserve(static_cast<std::size_t>(std::min(n, kReservedPoints)) + 2);
    values.push_back(0.0f);
    for (std::int32_t i = 1; i <= n; ++i) values.push_back(in.InputSingle());
    values.push_back(0.0f);
    history.values = std::move(values);
    database.historyName[record] = FirstCharacters(name, kHistoryNameLength);
    history.pointCount = n;
    return true;
  } catch (const rt::RuntimeError& error) {
    return refuse(error.message(), rt::Icon::Exclamation);
  }
}

}  // namespace

bool ReadStressHistory(int record, LoadingDatabase& database, SelectedLoading& selected,
                       StressHistory& history, const std::string& loadingFolder,
                       rt::Prompter& prompter) {
  const bool read = ReadFile(record, database, history, loadingFolder, prompter);
  CopyRecordFigures(database, selected);
  return read;
}

}  // namespace kavro::loading
