// The crack-loading, residual-stress and K-table files (*.clo, *.sif) and their reader and
// writer. The three kinds share one layout, which records neither the kind, nor the modes,
// nor the units:
//
//   NEW <CR> name <CR> count <CR LF>          count as " 5 " (sign place, digits, blank); the
//                                              name in double quotes only where it needs them
//                                              to read back whole (a comma, a line break, a
//                                              blank at either end, a leading double quote)
//   x  S <CR LF>                               one line per point, rows 1 to count:
//                                              x through "###0.0####", two blanks,
//                                              S through "###0.0###"
//
// An older layout is still read: the first item is the name (only its first three characters
// are kept) and 21 points follow without a count.
//
// Both the reader and the writer hold a table to the one rule of the layout, so that every
// file the writer makes reads back: 0 <= x1 <= x2 <= ... <= xn (equal neighbours allowed, a
// single point at x = 0 too), every value finite, at most kMaxPoints points (a table of no
// points is allowed).
#pragma once

#include <filesystem>
#include <string>

#include "kavro/records/point_table.h"
#include "platform/runtime/prompter.h"

namespace kavro::crackload {

// The Type options of the Data Services panel, which choose the table a file action takes.
enum class PointTableType { kLinear, kNonLinear, kResidual };
// The Operation options of the Data Services panel: what is done with the chosen table.
enum class FileAction { kOpen, kEdit, kSave };

// The warning of a file the reader refuses, and of a table the writer refuses to write.
inline constexpr char kDataCorruptedMessage[] = "The Data is corrupted!";

// Masks of the two columns of a point line.
inline constexpr char kXMask[] = "###0.0####";
inline constexpr char kSMask[] = "###0.0###";

// Reads the file at `path` into the editor buffer of `table` (editorName, editorCount and
// rows 1 to editorCount of editorX and editorS; the modes are not touched). A header count
// above kMaxPoints beeps (Prompter::BeepAlways) and only the first kMaxPoints points are
// read. A file that cannot be read, ends early or breaks the rule above gives the warning
// kDataCorruptedMessage (exclamation icon, titled `title`, after a beep), and the
// buffer keeps the name and the points read before the failing one. Returns true when the
// whole file was read.
bool ReadPointTable(const std::filesystem::path& path, PointTable& table,
                    platform::runtime::Prompter& prompter, const std::string& title);

// Writes one table to `path`, replacing the file only when the whole table was written. With
// the type kResidual the stored residual set, with kNonLinear the stored crack-loading set is
// first copied into the editor buffer (count, rows and name; the modes are not copied); with
// kLinear the buffer is written as it is. After a complete write the unsaved flag of the kind
// is cleared: kNonLinear clears loadUnsaved (kTableUnsaved when kTableFlag is 1) only from 1,
// kResidual sets residUnsaved to 0 from any value.
//
// A table that breaks the rule is not written: the warning kDataCorruptedMessage is shown. A
// failed write shows the error's own text. Both use the exclamation icon and `title`, beep
// first (Prompter::Beep), leave the previous file and the unsaved flags as they were, and return
// false. Returns true when the file was written.
bool WritePointTable(const std::filesystem::path& path, PointTableType type, PointTable& table,
                     platform::runtime::Prompter& prompter, const std::string& title);

}  // namespace kavro::crackload
