// The one state object of the notch-initiation program: one instance of every shared record,
// each declared in the subsystem that owns it. Routines take the records they need (or the
// whole state) by reference. A default-constructed State holds the values the program starts
// with.
#pragma once

#include "common/loadingdb/loading_database.h"
#include "tiven/records/data_folders.h"
#include "tiven/records/database_lock.h"
#include "tiven/records/display_settings.h"
#include "tiven/records/engine_records.h"
#include "tiven/records/fatigue_test_data.h"
#include "tiven/records/notch_random_variables.h"
#include "tiven/records/notch_selected_loading.h"
#include "tiven/records/notch_simulation_state.h"
#include "tiven/records/strain_life_material.h"
#include "tiven/records/strain_life_material_database.h"
#include "tiven/records/ui_state.h"

namespace tiven {

struct State {
  engine::NotchProblemDefinition problem;
  engine::NotchData notch;
  engine::NotchRunState run;
  engine::NotchLifeResult result;
  engine::NotchLoadSequence sequence;
  engine::NotchCurveTable table;
  simulation::NotchRandomVariables randomVariables;
  simulation::NotchSimulationState simulation;
  databases::StrainLifeMaterialData material;
  databases::NotchSelectedLoading loading;
  // The loading database records, one record type for both programs.
  common::loadingdb::LoadingDatabase loadingDatabase;
  // The strain-life material database, the data folders and the one fatigue test-data set.
  databases::StrainLifeMaterialDatabase materialDatabase;
  databases::DataFolders folders;
  testdata::FatigueTestData testData;
  // The editing lock of the material database: locked at start-up, with the password of the
  // setting file TivenPassword.cfg of the start folder (or the built-in one).
  databases::DatabaseLock databaseLock;
  // The unit system and layout factors of the display, and the shared states of the windows.
  shell::DisplaySettings display;
  shell::UiState ui;
};

}  // namespace tiven
