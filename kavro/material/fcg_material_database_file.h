// The material database file "kavro.dat" in the data folder: the reader of every layout and
// the writer of the current one.
//
// Layout -5, the one written (numbers in their plain form, a blank before one that is not
// negative and one after every number; texts in double quotes on a line of their own; CR LF):
//
//   -5 BatchCount
//   per batch:  "BatchName" / SetCount
//   per set:    "SetName" / R Kc / Law SegmentCount /
//               one line per segment: Kth N C Gamma /
//               "SetDescription" / K' n' E Sy' nu r /
//               five lines Type Cov A B Xmin Xmax of Kc, Kth, C, n, K'
//
// The older layouts, still read, hold (line division does not matter):
//   0   BatchCount (>= 0); per batch SetCount, the sets, a skipped number, BatchName; per set
//       SetName R Kth Kc (an unused number) law N C; the law becomes Paris
//   -1  -1 BatchCount; as 0, the law kept, and SetGamma after C
//   -2  -2 BatchCount; per batch BatchName SetCount, the sets; per set SetName SetGamma R Kc
//       Law SegmentCount and per segment Kth N C
//   -3  as -2 without SetGamma; per segment Kth N C Gamma
//   -4  as -3 and SetDescription after the segments
// A marker below -5 is read as -5. Texts may stand in double quotes or without.
#pragma once

#include <string>

#include "kavro/records/fcg_material_database.h"
#include "platform/runtime/prompter.h"

namespace kavro::material {

inline constexpr char kMaterialDatabaseFileName[] = "kavro.dat";
inline constexpr char kMaterialDatabaseTitle[] = "Material Database";
inline constexpr char kMaterialDatabaseCorrupted[] = "The Material Database is corrupted!";
inline constexpr char kOverwriteMaterialDatabase[] = "Overwrite the existing Material Database?  ";

// Reads "kavro.dat" of `dataFolder` (the folder joined with the name by "/") into `database`.
//
// The file is read into a copy of the record; the record takes it only as a whole, or, for a
// file that ends early ("The Material Database is corrupted!"), the batches read completely,
// with batchCount their number (0 when the first batch is incomplete; a file that ends before
// its batch count, such as an empty one, leaves the record as it was). Values a layout neither
// holds nor sets keep what the record held. When the file was read (whole, or ending early
// after at least one complete batch) `changed` becomes 0, `materialFolder` becomes `dataFolder`
// and the result is true; the caller then enables "New" and chooses "Browse the Data-Base".
//
// Any other failure (no file, a file that cannot be read, a value that is not a number, more
// than 20 batches, 6 sets or 4 segments, a law code outside 0 to 4) shows the error's text and
// leaves the record and `materialFolder` as they were. Messages have the exclamation icon and
// the title kMaterialDatabaseTitle, with a beep first (Prompter::Beep).
bool ReadFcgMaterialDatabase(FcgMaterialDatabase& database, const std::string& dataFolder,
                             std::string& materialFolder, platform::runtime::Prompter& prompter);

// Writes `database` in layout -5 as "kavro.dat" of `dataFolder`. A data folder other than
// `materialFolder` clears overwriteConfirmed; while it is clear and the file exists, the user
// is asked kOverwriteMaterialDatabase (OK and Cancel, Cancel the default, exclamation icon,
// title kMaterialDatabaseTitle, a beep first (Prompter::Beep)), and any answer but OK writes
// nothing. An empty set description is stored as kEmptyDescription before it is written.
//
// The previous file is replaced only by a complete new one. After a complete write `changed`
// becomes 0 and `materialFolder` becomes `dataFolder`; overwriteConfirmed is never set here. A
// failed write shows the error's text (exclamation icon, the title, a beep first (Prompter::Beep))
// and changes neither flag nor folder. Returns true when the file was written.
bool SaveFcgMaterialDatabase(FcgMaterialDatabase& database, const std::string& dataFolder,
                             std::string& materialFolder, platform::runtime::Prompter& prompter);

}  // namespace kavro::material
