// The loading kind of a simulation result file stays known once its header was applied: the
// printed second page of the results draws the loading of the run, not of today's problem.
#include "kavro/simulation/mcs_result_file.h"

#include <gtest/gtest.h>

#include "kavro/state.h"

namespace kavro::simulation {
namespace {

TEST(ApplyResultHeader, KeepsTheLoadingKindOfTheRun) {
  for (const std::int16_t kind : {std::int16_t{1}, std::int16_t{2}, std::int16_t{3}}) {
    SCOPED_TRACE(kind);
    McsResultHeader h;
    h.loadingKind = kind;
    State state;
    state.problem.loadingKind = kind == 1 ? 3 : 1;  // another kind committed now
    ApplyResultHeader(h, state);
    EXPECT_EQ(state.mcs.resultLoadingKind, kind);
    EXPECT_EQ(state.problem.loadingKind, kind == 1 ? 3 : 1);  // the problem stays as it is
  }
  EXPECT_EQ(State{}.mcs.resultLoadingKind, 0);  // none read at start
}

}  // namespace
}  // namespace kavro::simulation
