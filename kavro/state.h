// The one state object of the crack-growth program: one instance of every shared record, each
// declared in the subsystem that owns it. Routines take the records they need (or the whole
// state) by reference. A default-constructed State holds the values the program starts with.
#pragma once

#include "common/loadingdb/loading_database.h"
#include "common/loadingdb/stress_history.h"
#include "kavro/records/component_geometry.h"
#include "kavro/records/data_box_content.h"
#include "kavro/records/data_folders.h"
#include "kavro/records/display_settings.h"
#include "kavro/records/engine_records.h"
#include "kavro/records/fcg_material.h"
#include "kavro/records/fcg_material_database.h"
#include "kavro/records/loading_database_panel.h"
#include "kavro/records/mcs_state.h"
#include "kavro/records/point_table.h"
#include "kavro/records/result_file_paths.h"
#include "kavro/records/secondary_window_mode.h"
#include "kavro/records/selected_loading.h"
#include "kavro/records/ui_state.h"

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
