// kavro-batch run as a user runs it (common/testing/batch_process.h), by default the
// command of this build.
#pragma once

#include "common/testing/batch_process.h"

namespace kavro::batch::testing {

using common::batch::testing::BatchProcess;
using common::batch::testing::FileText;

inline BatchProcess RunBatchCommand(const std::vector<std::string>& args,
                                    const std::filesystem::path& folder, uid_t asUser = 0,
                                    const std::function<void(pid_t)>& whileRunning = {},
                                    const std::filesystem::path& exe = KAVRO_BATCH_EXE,
                                    const std::function<void()>& inChild = {}) {
  return common::batch::testing::RunBatchProcess(exe, args, folder, asUser, whileRunning,
                                                 inChild);
}

}  // namespace kavro::batch::testing
