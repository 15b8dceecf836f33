// "Import History..." of the Loading Database panel: a measured signal (CSV or
// text, one column, time and value, or several columns and one chosen) chosen in the open panel, its options
// asked in a small dialog, read and reduced to its turning points
// (history_import.h) and appended to the loading database as a new history
// record (loading_database_append.h).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/loadingdb/history_import.h"
#include "platform/runtime/chooser.h"
#include "platform/runtime/prompter.h"

class QWidget;

namespace common::loadingdb::ui {

inline constexpr char kImportHistoryTitle[] = "Import History";
inline constexpr char kSignalFileFilter[] =
    "Signal (*.csv;*.txt;*.dat)|*.csv;*.txt;*.dat|All Files (*.*)|*.*";

struct HistoryImportChoice {
  HistoryImportOptions options;  // the unit's scale factor (1), the range gate (0: none), the
                                 // column of the values (0: the last of one or two)
  std::string quantity = "Stress";  // "Stress" or "Strain"
};

// The options dialog (objectName "historyImportDialog"): the boxes
// "importScaleBox" (the values times this factor, 1), "importGateBox"
// (reversals of a smaller range dropped, 0: none) and "importColumnBox" (the
// column of the values, from 1; empty: the last of one or two) and, when
// `withQuantity`, the options "importStressOption" and "importStrainOption"
// (Stress first); "OK" and "Cancel". Nothing when cancelled, or when a box does
// not hold a number that suits it (a finite factor other than 0, a gate of 0 or
// more, a column of 1 or more): then after a message (exclamation icon, titled
// "Import History").
std::optional<HistoryImportChoice> AskHistoryImportOptions(QWidget* parent, bool withQuantity,
                                                           platform::runtime::Prompter& prompter);

// A program's refusal of a history it cannot analyse (empty: taken).
using ImportedHistoryRefusal = std::function<std::string(const ImportedHistory&)>;
// A program's change to a history it takes otherwise than it was read (done in place), said as
// a remark (empty: taken as read). The remark ends the record's title and is shown once the
// record is appended.
using ImportedHistoryAdjustment = std::function<std::string(ImportedHistory&)>;

// The whole command over the loading database in `folder`: the file chosen
// through `chooser` (the open panel on `folder`, titled "Import History"), the
// options asked, the file read, the history changed by `adjustment` (when given; its remark
// shown after the append, information icon, titled "Import History"), offered to `refusal` and
// appended. Returns the new
// record, or 0 when the user cancelled or a step was refused; a refusal (a file
// that is not numbers: "Line N: ...", a full database, ...) shows its reason
// (exclamation icon, titled "Import History") and leaves the files as they
// were.
int ImportHistoryRecord(QWidget* parent, const std::filesystem::path& folder,
                        platform::runtime::Chooser& chooser, platform::runtime::Prompter& prompter,
                        const ImportedHistoryRefusal& refusal,
                        const ImportedHistoryAdjustment& adjustment = {});

}  // namespace common::loadingdb::ui
