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

// The records for a routine that only reads them: `const NotchRecords&` would still let it
// write through the references, this view does not. A NotchRecords converts to it.
struct NotchRecordsView {
  const NotchProblemDefinition& problem;
  const NotchData& notch;
  const NotchRunState& run;
  const NotchLifeResult& result;
  const NotchLoadSequence& sequence;
  const NotchCurveTable& table;
  const simulation::NotchRandomVariables& randomVariables;
  const simulation::NotchSimulationState& simulation;
  const databases::StrainLifeMaterialData& material;
  const databases::NotchSelectedLoading& loading;
  const common::loadingdb::LoadingDatabase& loadingDatabase;
  const shell::DisplaySettings& display;
};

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

  operator NotchRecordsView() const {  // NOLINT(google-explicit-constructor): the same records
    return {problem,         notch,      run,      result,  sequence,        table,
            randomVariables, simulation, material, loading, loadingDatabase, display};
  }
};

// The view of the engine's records in `state`.
NotchRecords NotchRecordsOf(State& state);
NotchRecordsView NotchRecordsViewOf(const State& state);

}  // namespace tiven::engine
