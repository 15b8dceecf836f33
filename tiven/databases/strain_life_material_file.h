// The strain-life material database file "tiven.dat" in the data folder: the reader of every
// layout, the writer of layout -2, and the removal of a batch.
//
// Layout -2, the one written (CR LF lines; numbers in their plain form with a blank before a
// number that is not negative and after every number):
//
//   -2 batchCount
//   per batch b:
//     setCount
//     per set s:
//       (empty line)
//       setName
//       E/100000 Sy K' n'                  E/100000 in double precision: 2.06 is 206000 MPa
//       Sf' b ef' c
//       description, one line per line of the text ("Description & Reference:" when empty)
//       (empty line)
//       testDataName                       "No fatigue data" when the set has none
//       type cov A B xMin xMax             of K', then of Sf', then of ef'
//     0 "batchName"
//
// The older layouts: a first value of 0 or more is the batch count, and a set is only its
// name and the two number lines; -1 is followed by the count, and a set is its name, the two
// number lines, the description lines and the test-data name (no empty lines, no random
// groups). Numbers are items separated by blanks, commas or line ends; names, description lines
// and test-data names are whole lines; the batch name is an item (in double quotes when
// written, so that a comma in it reads back).
#pragma once

#include "platform/runtime/prompter.h"
#include "tiven/records/data_folders.h"
#include "tiven/records/strain_life_material_database.h"
#include "tiven/records/fatigue_test_data.h"

namespace tiven::databases {

inline constexpr char kMaterialDatabaseFileName[] = "tiven.dat";
inline constexpr char kMaterialDatabaseTitle[] = "Material Database";
inline constexpr char kMaterialDatabaseCorrupted[] = "The Material Database is corrupted!";
inline constexpr char kOverwriteMaterialDatabase[] = "Overwrite the existing Material Database?  ";
inline constexpr char kEmptyDescriptionWritten[] = "Description & Reference:";
inline constexpr char kOlderLayoutDescription[] = "Description and/or Reference:";
inline constexpr std::int16_t kWrittenMaterialLayout = -2;

// Reads "tiven.dat" of folders.dataFolder into `database`.
//
// The file is read into a copy of the database, in which every data set first loses its name,
// its eight constants and its test-data name ("No fatigue data"); descriptions, random groups
// and batch names are kept until the file gives them. Sets of the older layouts get the
// description "Description and/or Reference:" and, in each random group, type 0 and C.O.V. 0.1.
// E is the value read times 100000. A description ends at the first non-empty line equal to
// the set's name or "No fatigue data", which becomes the test-data name; in layout -2 the empty
// line before it is not part of the description. A batch whose set count is 0 ends the reading;
// the batches before it are the database.
//
// A set count above 6 is held to 6: six sets are read, then the batch name.
//
// The database takes the copy over when the file was read, or, when the file ends early ("The
// Material Database is corrupted!", exclamation icon, title "Material Database"), the batches
// read completely: batchCount is their number and the batch being read is cleared; the batches
// after it stay as they were (an empty file clears batch 1 only). When at least one batch was
// read, or the whole file, `changed` becomes 0, databaseFolder[1] becomes the data folder and
// the result is true: the caller then enables and unticks "New" and ticks "Browse the
// Database". Any other failure (no file, a value that is not a number, a batch count above 20,
// a set count below 0, a value its field does not allow: a negative E, Sy, K', n', Sf', ef' or
// C.O.V., a distribution type that is not a whole number of -1 to 5) shows the error's text
// (exclamation icon, same title) and leaves the database and the folders as they were.
bool ReadStrainLifeMaterialDatabase(StrainLifeMaterialDatabase& database, DataFolders& folders,
                                    platform::runtime::Prompter& prompter);

// Writes `database` in layout -2 as "tiven.dat" of folders.dataFolder.
//
// A data folder other than databaseFolder[1] clears overwriteConfirmed; while it is clear and
// the file exists, "Overwrite the existing Material Database?  " is asked (OK and Cancel,
// Cancel the default, exclamation icon, title "Material Database") and any answer but OK writes
// nothing; OK sets overwriteConfirmed. An empty description is stored and written as
// "Description & Reference:", an empty test-data name as "No fatigue data". Names and test-data
// names are single lines: a line break in them is written as a blank.
//
// The previous file is replaced only by a whole new one. A failed write shows the error's text
// (exclamation icon, title "Material Database") and changes no flag or folder; the result is
// false. After a complete write, when the database folder differs from the data folder (and is
// known), the test-data file <testDataName>.lft of every set with test data is copied from the
// database folder into the data folder through `transfer` (ReadTestDataFile, then
// WriteTestDataFile, which report their own failures; a file that cannot be read is not
// written, and a test-data name that is not a plain file name is refused with a message and
// not copied). Then `changed` becomes 0, overwriteConfirmed 1 and databaseFolder[1] the data
// folder; the result is true.
bool SaveStrainLifeMaterialDatabase(StrainLifeMaterialDatabase& database, DataFolders& folders,
                                    testdata::FatigueTestData& transfer,
                                    platform::runtime::Prompter& prompter);

// Removes batch n (1 <= n <= batchCount): the later batches move down one place, the batch
// that was last is cleared (no name, set count 0, its sets cleared as ClearedMaterialSet) and
// batchCount drops by one. Neither `changed` nor the panel is touched: callers do that (and
// caption the panel's exit button "E&xit"). A batch number outside 1..batchCount changes
// nothing and returns false.
bool DeleteStrainLifeMaterialBatch(StrainLifeMaterialDatabase& database, int n);

// Clears every batch (as the removal clears the last one) and sets batchCount to 0; `changed`
// is not touched. For the "New" database, which removes every batch.
void ClearStrainLifeMaterialDatabase(StrainLifeMaterialDatabase& database);

}  // namespace tiven::databases
