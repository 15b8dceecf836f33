// The names of the stress-history files of the loading database and the messages of their
// readers.
#pragma once

#include <cstdint>
#include <string>

namespace common::loadingdb {

inline constexpr char kStressHistoryTitle[] = "Stress History";
inline constexpr char kWrongHistoryData[] = "Sorry, Wrong History Data...";
inline constexpr std::int32_t kMinHistoryPoints = 3;

// "zebhs." followed by the record number in plain digits ("zebhs.12").
std::string StressHistoryFileName(int record);

}  // namespace common::loadingdb
