// The records the notch engine computes with: a view of the state object without the records
// of the windows. The engine's routines take this view instead of the whole state, so that
// they neither read nor write what only the user interface keeps (readiness, pop-up context,
// window modes) and are not compiled again when those records change.
#pragma once

#include "tiven/records_fwd.h"

namespace common::loadingdb {
struct LoadingDatabase;
}  // namespace common::loadingdb

namespace tiven::engine {

// References into one state object; copy it freely, it owns nothing.
struct NotchRecords {
  NotchProblemDefinition& problem;
  NotchData& notch;
  NotchRunState& run;
  NotchLifeResult& result;
  NotchLoadSequence& sequence;
  NotchCurveTable& table;
  simulation::NotchRandomVariables& randomVariables;
  simulation::NotchSimulationState& simulation;
  databases::StrainLifeMaterialData& material;
  databases::NotchSelectedLoading& loading;
  // Read only: the recorded histories and spectra of the selected loading record, and the
  // units and layout factors the analysis window and its control output are drawn with.
  const common::loadingdb::LoadingDatabase& loadingDatabase;
  const shell::DisplaySettings& display;
};

// The view of the engine's records in `state`.
NotchRecords NotchRecordsOf(State& state);

}  // namespace tiven::engine
