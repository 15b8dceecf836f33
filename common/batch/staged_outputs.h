// The staged outputs of a batch run: common/staging/staged_outputs.h, which the windows' runs
// share.
#pragma once

#include "common/staging/staged_outputs.h"

namespace common::batch {

using StagedOutputs = common::staging::StagedOutputs;

}  // namespace common::batch
