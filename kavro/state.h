// The one state object of the crack-growth program: one instance of every shared record, each
// declared in the subsystem that owns it. Routines take the records they need (or the whole
// state) by reference; the engine takes the records it computes with (engine::CrackRecords),
// on which the state is built. A default-constructed State holds the values the program starts
// with.
#pragma once

#include "common/loadingdb/loading_database.h"
#include "kavro/records/crack_records.h"
#include "kavro/records/data_box_content.h"
#include "kavro/records/data_folders.h"
#include "kavro/records/display_settings.h"
#include "kavro/records/fcg_material_database.h"
#include "kavro/records/loading_database_panel.h"
#include "kavro/records/result_file_paths.h"
#include "kavro/records/secondary_window_mode.h"
#include "kavro/records/ui_state.h"

namespace kavro {

// The engine's records (problem, run, result, crack, constants, mcs, geometry, tables,
// material, loading, history) come from engine::CrackRecords; the databases and the records of
// the windows follow.
struct State : engine::CrackRecords {
  material::FcgMaterialDatabase materialDatabase;
  common::loadingdb::LoadingDatabase loadingDatabase;
  loading::LoadingDatabasePanel loadingPanel;
  loading::DataFolders folders;
  shell::DisplaySettings display;
  shell::UiState ui;
  shell::DataBoxContent dataBox;
  shell::SecondaryWindowMode showMode;
  shell::ResultFilePaths resultFiles;
};

}  // namespace kavro
