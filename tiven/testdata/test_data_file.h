// The test-data file of a fatigue test-data set (*.lft) and the plain test-data text file
// (*.txt, the same lines without the flag lines). Items as the item writer and reader take
// them: texts in double quotes, numbers in their plain form, items of a line separated by
// commas, lines ended by CR LF.
//
//   "title"
//   "*** TEST DATA ***"
//   count,E,Sy
//   (empty line)
//   "note 2" / "note 3" / "note 4" / "note 5"      one line each
//   per point 1..count:
//     strain,stress,life                           life in reversals, a whole number
//     useElastic,usePlastic,useCyclic              0 or 1; *.lft only
//
// A set's test-data file lies in the data folder as <base name>.lft; the material database
// knows the set's test data by that base name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/prompter.h"
#include "tiven/records/fatigue_test_data.h"

namespace tiven::testdata {

inline constexpr char kFatigueTestDataTitle[] = "Fatigue Test Data";
inline constexpr char kTestDataMarker[] = "*** TEST DATA ***";
inline constexpr char kDataCorrupted[] = "The Data is corrupted!";
inline constexpr char kTestDataExtension[] = ".lft";

// The base name of a file path: the characters before its last four (a four-character
// extension such as ".lft" or ".SN1"), back to the last "/" or "\" or to the start
// ("C:\data\Steel_7.lft" gives "Steel_7").
std::string TestDataBaseName(std::string_view path);

// True when the last three characters of the path are "lft" in any mix of cases: a test-data
// file with flag lines. Anything else is read as a plain test-data text file.
bool HasFlagLines(std::string_view path);

// A name that may be joined to the data folder as a file name: not empty, not "." or "..",
// no "/" or "\" (dots inside a name, as in "a..b", stay in the folder), and no control
// character (the name stands on a line of its own in the material database file).
bool IsPlainTestDataName(std::string_view name);

// The message that refuses a name that is not plain.
std::string InvalidTestDataNameMessage(std::string_view name);

// <folder>/<name>.lft. The caller has checked the name with IsPlainTestDataName.
std::filesystem::path TestDataFilePath(const std::string& folder, const std::string& name);

// Writes `data` to `path` (a temporary file renamed over the path when complete, so an
// existing file is replaced only by a whole new one). Points 1 to PointCount(data) are written
// and the count as that number. Success sets `changed` to 0 and returns true. A failure shows
// the error's text (exclamation icon, titled `caption`, the caption of the chart frame), leaves
// any previous file and `changed` as they were and returns false.
bool WriteTestDataFile(FatigueTestData& data, const std::filesystem::path& path,
                       platform::runtime::Prompter& prompter,
                       const std::string& caption = kFatigueTestDataTitle);

// Reads the test data of `path` into `data`. The texts are cleared and the base name
// (TestDataBaseName) taken from the path before the file is opened. The file is read into a
// copy of the record, which `data` takes over when the whole file was read: texts (the title
// is the items before the marker joined without separator), base name, count, E, Sy and the
// points with their derived elastic and plastic strains. The include flags are read when
// HasFlagLines(path), else set to 1. A count above 51 gives a beep and 51 points; the items
// after them are not read. The editor state (changed, isStored, ...), the fitted constants and
// the points beyond the count are left as they were.
//
// A point whose plastic strain is not above 0 gets kNeglectedPlasticStrain without a word when
// its plastic flag is not 1; with the flag 1 the user is asked (exclamation icon, OK and
// Cancel, Cancel the default, titled `caption`) whether to neglect it: OK neglects it and
// clears its plastic and cyclic flags, Cancel shows "Please correct Data # ..." (critical icon)
// and keeps the point as read.
//
// Any failure (no file, no marker, a file that ends early, a count below 1, E of 0, a value
// out of range for its field: a negative E, Sy or life, an include flag other than 0 or 1)
// shows "The Data is corrupted!" (critical icon, title "Fatigue Test Data") and sets `count`
// to 0; the texts keep what was read of them before the failure and the base name is the
// path's (see KeepTextsAndNameOfFailedRead), so that a later store cannot go under the name of
// the set loaded before. E, Sy and the points stay as they were. Returns true when the file
// was read; the caller then ticks the chart's "Display Fatigue Curves" item.
bool ReadTestDataFile(FatigueTestData& data, const std::filesystem::path& path,
                      platform::runtime::Prompter& prompter,
                      const std::string& caption = kFatigueTestDataTitle);

// Reads the test data of a material set, <folder>/<name>.lft. A name that is not a plain file
// name is refused with InvalidTestDataNameMessage (critical icon, title "Fatigue Test Data"):
// nothing is read, the texts are cleared, the base name becomes `name` and `count` 0;
// otherwise as ReadTestDataFile.
bool ReadNamedTestData(FatigueTestData& data, const std::string& folder, const std::string& name,
                       platform::runtime::Prompter& prompter,
                       const std::string& caption = kFatigueTestDataTitle);

// What a failed read or import leaves of the record being read (`scratch`, whose texts were
// cleared and base name set before the file was opened): its texts as far as they were read
// and its base name; `count` becomes 0 and everything else of `data` stays.
void KeepTextsAndNameOfFailedRead(FatigueTestData& data, const FatigueTestData& scratch);

// The question shown for point `point` whose plastic strain is not above 0, and the message
// shown by the readers when it is answered Cancel.
std::string NegativePlasticStrainQuestion(int point);
std::string CorrectPointMessage(int point);

// Derives the elastic and plastic strain of point i from its stress and strain and, when the
// plastic strain is not above 0 and `ask` is true, asks NegativePlasticStrainQuestion: OK sets
// it to kNeglectedPlasticStrain and clears usePlastic and useCyclic; Cancel shows
// CorrectPointMessage. With `ask` false such a point gets kNeglectedPlasticStrain silently.
// Used by the file reader and the cyclic data sheet import.
void DerivePointStrains(FatigueTestData& data, int i, bool ask,
                        platform::runtime::Prompter& prompter, const std::string& caption);

}  // namespace tiven::testdata
