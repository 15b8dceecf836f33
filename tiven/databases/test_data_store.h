// The OK of the test-data editor, without its window: writes the test data to their file in
// the data folder and stores the name, E, Sy, the fitted constants and their scatter into the
// marked data set of the material database.
#pragma once

#include <string>

#include "platform/runtime/prompter.h"
#include "tiven/records/data_folders.h"
#include "tiven/records/strain_life_material_database.h"
#include "tiven/records/fatigue_test_data.h"
#include "tiven/testdata/test_data_file.h"

namespace tiven::databases {

inline constexpr char kDataNameInUse[] =
    "Sorry, Can't save the data...\rPlease change the Data Name";
inline constexpr char kDataNameTitle[] = "Crack Loading";
// The distribution type given to the three scatter groups: log-normal.
inline constexpr float kLogNormalType = 2;

enum class StoreTestDataOutcome {
  kStored,       // file written and data set updated
  kInvalidName,  // the name is not a plain file name; nothing written
  kNameInUse,    // another data set's test data have the name; nothing written
  kNotWritten,   // the file could not be written (reported); the data set is unchanged
};

// Stores `data` under `name` (the text of the name field) into set markedSet + 1 (markedSet the
// 0-based column, 0 to 5) of batch `batch` (1 to 20):
//   1. A name that is not a plain file name, or that is "No fatigue data", is refused with a
//      message (information icon, title "Crack Loading"). So is a name that the test data of
//      any other set of the database carry ("Sorry, Can't save the data..." CR "Please change
//      the Data Name"): the files of all sets share the data folder.
//   2. WriteTestDataFile to <data folder>/<name>.lft (failures reported there, titled
//      `caption`). When it fails nothing else changes.
//   3. The set takes setName and testDataName = name, description = the title (text 1), E, Sy,
//      K' n' Sf' b ef' c as fitted, and log-normal scatter groups with the C.O.V. sdCyclic (K'),
//      covElastic (Sf') and sdPlastic (ef'), their unit-mean parameters and plot range.
//   4. The database is marked changed; a set in the first free column adds one to setCount.
// The caller then shows the batch, captions the panel's exit button "E&xit", disables its Test
// Data button and returns to the panel; on any other outcome it keeps the editor open.
StoreTestDataOutcome StoreTestDataInMaterialSet(
    testdata::FatigueTestData& data, const std::string& name, StrainLifeMaterialDatabase& database,
    int batch, int markedSet, const DataFolders& folders, platform::runtime::Prompter& prompter,
    const std::string& caption = testdata::kFatigueTestDataTitle);

}  // namespace tiven::databases
