/*
 * Binds the engine's two record views to the members of one State by reference, so a view must not
 * outlive that State.
 */
#include "tiven/engine/notch_records.h"

#include "tiven/state.h"

namespace tiven::engine {

NotchRecords NotchRecordsOf(State& state) {
  // Filled by position: keep the member order of NotchRecords.
  return {state.problem,         state.notch,           state.run,
          state.result,          state.sequence,        state.table,
          state.randomVariables, state.simulation,      state.material,
          state.loading,         state.loadingDatabase, state.display};
}

NotchRecordsView NotchRecordsViewOf(const State& state) {
  // Listed again because a const State cannot bind the mutable references of NotchRecords.
  return {state.problem,         state.notch,           state.run,
          state.result,          state.sequence,        state.table,
          state.randomVariables, state.simulation,      state.material,
          state.loading,         state.loadingDatabase, state.display};
}

}  // namespace tiven::engine
