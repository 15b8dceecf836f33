// The one state object of the crack-growth program: one instance of every shared record, each
// declared in the subsystem that owns it. Routines take the records they need (or the whole
// state) by reference. A default-constructed State holds the values the program starts with.
#pragma once

#include "kavro/crackload/point_table.h"
#include "kavro/engine/records.h"
#include "kavro/geometry/component_geometry.h"
#include "kavro/loading/data_folders.h"
#include "common/loadingdb/loading_database.h"
#include "kavro/loading/loading_database_panel.h"
#include "kavro/loading/selected_loading.h"
#include "common/loadingdb/stress_history.h"
#include "kavro/material/fcg_material.h"
#include "kavro/material/fcg_material_database.h"
#include "kavro/shell/data_box_content.h"
#include "kavro/shell/display_settings.h"
#include "kavro/shell/result_file_paths.h"
#include "kavro/shell/secondary_window_mode.h"
#include "kavro/shell/ui_state.h"
#include "kavro/simulation/mcs_state.h"

namespace kavro {

struct State {
  engine::ProblemDefinition problem;
  engine::RunState run;
  engine::CrackGrowthResult result;
  engine::CrackSizeInputs crack;
  engine::WorkingGrowthConstants constants;
  simulation::McsState mcs;
  geometry::ComponentGeometry geometry;
  crackload::PointTable tables;
  material::FcgMaterialData material;
  material::FcgMaterialDatabase materialDatabase;
  common::loadingdb::LoadingDatabase loadingDatabase;
  loading::SelectedLoading loading;
  common::loadingdb::StressHistory history;
  loading::LoadingDatabasePanel loadingPanel;
  loading::DataFolders folders;
  shell::DisplaySettings display;
  shell::UiState ui;
  shell::DataBoxContent dataBox;
  shell::SecondaryWindowMode showMode;
  shell::ResultFilePaths resultFiles;
};

}  // namespace kavro
