// The result record (run_result.h) as JSON: the one writer of the batch commands' --json line,
// whose tree the Python modules read too. The keys are listed in docs/json.md.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "common/results/run_result.h"

namespace common::results {

// The record as a JSON object, its keys in a fixed order ("ok":true first). Numbers to 9
// significant digits (whole numbers as integers), null for a value not known or standing for
// infinity; texts as well-formed UTF-8 (common::batch::WellFormedUtf8). The sample values
// only when `withSamples` (the command line leaves them in the results file).
nlohmann::ordered_json ResultJson(const RunResult& result, bool withSamples = false);
// Its one line, without the sample values and without a line break.
std::string ResultJsonLine(const RunResult& result);

}  // namespace common::results
