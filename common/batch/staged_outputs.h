// The staged outputs of a batch run: common/staging/staged_outputs.h, which the windows' runs
// share.
#pragma once

#include "common/staging/staged_outputs.h"

namespace common::batch {

using StagedOutputs = common::staging::StagedOutputs;

// The folders that a run makes for its outputs (each output folder given and any missing folder
// above it), removed again at the end, the deepest first, while the run left them empty: a job
// that is refused, or a run that fails before its first file, leaves no empty folder behind. A
// folder that was there before the run is never removed. Noted before the folders are made.
class MadeFolders {
 public:
  explicit MadeFolders(const std::vector<std::filesystem::path>& folders);
  ~MadeFolders();
  MadeFolders(const MadeFolders&) = delete;
  MadeFolders& operator=(const MadeFolders&) = delete;

 private:
  std::vector<std::vector<std::filesystem::path>> made_;  // of each folder, the deepest first
};

}  // namespace common::batch
