// Import of a cyclic data sheet (*.SN1): a text file of another layout that holds the points
// of a test-data set in fixed columns.
//
//   title                                  the first item that is not empty
//   header lines                           each non-empty one joins the title after a CR; a
//                                          number above 0 in characters 21 to 30 is Sy
//   *** CYCLIC DATA ***
//   three lines                            their first 30 characters: notes 3 to 5
//   table rows, one item each              characters 1-10 strain amplitude, 11-20 stress
//                                          amplitude (MPa), 21-30 life in reversals
//   a line whose leading number is not above 0 ends the table (at most 50 rows)
//   ... "Elastic Modulus ..." items        E in characters 46 to 53 (the last one counts)
//   "Elastic Strain ..." and the next two items: the omit marks of the elastic, plastic and
//                                          cyclic fits, one character per point at the end
//                                          of the line ("1" omits the point from that fit)
//
// An item ends at a comma or a line end, without its leading and trailing blanks; columns are
// counted from the item's first character. Numbers are read leniently (Val).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/prompter.h"
#include "tiven/records/fatigue_test_data.h"
#include "tiven/testdata/test_data_file.h"

namespace tiven::testdata {

inline constexpr char kCyclicDataMarker[] = "*** CYCLIC DATA ***";
inline constexpr int kMaxSheetRows = kMaxTestPoints - 1;  // the slot after the last row is used

// True for a file name whose last three characters are "SN1" or "sn1": the editor's Open
// imports such a file as a cyclic data sheet and reads any other as a test-data file.
bool IsCyclicDataSheetName(std::string_view name);

// Imports the sheet at `path` into `data` in place of the current set. The texts are cleared
// and the base name taken from the path before the sheet is opened. The sheet is read into a
// copy of the record, which `data` takes over when the sheet was read to its third mark line:
// texts (title, note 2 the marker, notes 3 to 5), base name (TestDataBaseName), count, the
// points with their include flags and derived strains; E and Sy only where the sheet gives
// them. The line that ends the table is stored in the point slot after the last row, with its
// flags 1. `changed`, `isStored`, the fitted constants and `chartChoice` are not touched.
//
// A point whose plastic strain is not above 0 is asked about as by ReadTestDataFile, whatever
// its marks said. Trailing blanks of a mark line are not part of it.
//
// A sheet that cannot be read so (no file, no marker line or "Elastic Strain" item, no row or
// more than 50 rows, E of 0 with points, a mark line shorter than the count, a number out of
// range for its field, a negative E or life) shows "The Data is corrupted!" (critical icon, title
// "Fatigue Test Data") and sets `count` to 0. As the texts were cleared and the base name
// taken from the path before the sheet was opened, the texts keep what was read of them and
// the base name is the sheet's (KeepTextsAndNameOfFailedRead); the rest of `data` stays. Returns
// true when the sheet was read; the caller then ticks the chart's "Display Fatigue Curves" item.
bool ImportCyclicDataSheet(FatigueTestData& data, const std::filesystem::path& path,
                           platform::runtime::Prompter& prompter,
                           const std::string& caption = kFatigueTestDataTitle);

}  // namespace tiven::testdata
