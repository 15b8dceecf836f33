// The material panel of the tests that open a job without the window: it shows the job's
// batch and selects nothing, so that the material of the file stands.
#pragma once

#include "kavro/loading/job_file.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"

namespace kavro::loading {

struct BatchSwitchingPanel final : JobOpenHooks {
  void ReselectMaterial(State& state, platform::runtime::Prompter&) override {
    ++calls;
    state.materialDatabase.shownBatch = state.materialDatabase.markedBatch;
  }
  int calls = 0;
};

}  // namespace kavro::loading
