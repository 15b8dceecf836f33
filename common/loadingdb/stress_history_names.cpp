/*
 * Forms a history file's name by appending the record number, unpadded.
 */
#include "common/loadingdb/stress_history_names.h"

namespace common::loadingdb {

std::string StressHistoryFileName(int record) { return "zebhs." + std::to_string(record); }

}  // namespace common::loadingdb
