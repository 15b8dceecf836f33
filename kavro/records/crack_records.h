// The records the crack-growth engine computes with: the state object without the records of
// the windows (data box, display, readiness, window modes, panels, folders) and without the
// databases. The engine's routines take these records instead of the whole state, so that they
// neither read nor write what only the user interface keeps and are not compiled again when
// those records change. The state object is built on them (kavro/state.h), so a State is
// passed wherever the engine takes its records.
#pragma once

#include "common/loadingdb/stress_history.h"
#include "kavro/records/component_geometry.h"
#include "kavro/records/engine_records.h"
#include "kavro/records/fcg_material.h"
#include "kavro/records/mcs_state.h"
#include "kavro/records/point_table.h"
#include "kavro/records/selected_loading.h"

namespace kavro::engine {

struct CrackRecords {
  ProblemDefinition problem;
  RunState run;
  CrackGrowthResult result;
  CrackSizeInputs crack;
  WorkingGrowthConstants constants;
  simulation::McsState mcs;
  geometry::ComponentGeometry geometry;
  crackload::PointTable tables;
  material::FcgMaterialData material;
  loading::SelectedLoading loading;
  common::loadingdb::StressHistory history;
};

}  // namespace kavro::engine
