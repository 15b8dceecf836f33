/*
 * Adds a history by editing the text of the loading database instead of rebuilding it from the
 * tables. AppendHistoryRecord reads the database with the ordinary reader, finds the count item in
 * the raw bytes, splices in the new count and record, and reads the result back in memory before
 * it writes either file. The helpers ahead of it find items and print numbers in the form this
 * needs. TakeAppendedRecord then brings the new record into tables already loaded, and
 * DatabaseHoldsQuantities answers the layout question from the first item alone.
 */
#include "common/loadingdb/loading_database_append.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "common/loadingdb/first_characters.h"
#include "common/loadingdb/loading_database_file.h"
#include "common/loadingdb/stress_history_names.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace common::loadingdb {

namespace fs = std::filesystem;
namespace rt = platform::runtime;

namespace {

constexpr char kCantAppend[] = "Can't add the history to the loading database: ";

bool Blank(char c) { return c == ' ' || c == '\t'; }
// Kept apart from Blank because PastItem has to stop at a line end that NumberItemAt skips.
bool LineEnd(char c) { return c == '\r' || c == '\n'; }

// Where an item of the file's text lies: [begin, end).
struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The number item at or after `pos`, as the item reader finds it: blanks and line ends
// skipped, then up to a blank, a comma or a line end. Nothing when only blanks are left.
std::optional<Span> NumberItemAt(const std::string& text, std::size_t pos) {
  while (pos < text.size() && (Blank(text[pos]) || LineEnd(text[pos]))) ++pos;
  if (pos >= text.size()) return std::nullopt;
  std::size_t end = pos;
  while (end < text.size() && !Blank(text[end]) && !LineEnd(text[end]) && text[end] != ',') {
    ++end;
  }
  return Span{pos, end};
}

// Past the end of an item: blanks, then one comma or one line end (CR LF, LF or CR).
std::size_t PastItem(const std::string& text, std::size_t pos) {
  while (pos < text.size() && Blank(text[pos])) ++pos;
  if (pos >= text.size()) return pos;
  // In "-3, 12" the first item is [0,2), the comma at 2 gives 3, and NumberItemAt skips the blank
  // and finds the count at [4,6).
  if (text[pos] == ',' || text[pos] == '\n') return pos + 1;
  if (text[pos] == '\r') return pos + (pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1);
  // Blanks alone separated the items, so this is already the start of the next one.
  return pos;
}

// The line end the file uses (that of its first line; CR LF when it has none).
std::string LineEndOf(const std::string& text) {
  const std::size_t lf = text.find('\n');
  // LF is looked for first, so a CR before it tells CR LF from LF; a lone CR counts only when the
  // whole text has no LF.
  if (lf != std::string::npos) return lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
  return text.find('\r') != std::string::npos ? "\r" : "\r\n";
}

// A single-precision value printed so that it reads back exactly.
std::string Exact(float value) {
  char buffer[32];
  // Nine significant digits identify any single-precision value: 0.1f prints as 0.100000001. The
  // read-back check compares the largest and smallest point with ==, so fewer digits could make it
  // refuse a good record.
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  return buffer;
}

// Every field of a record except historyName, which comes from the history file and not from the
// database text. Exact comparison of the floats is right here, as both sides are read from the
// same digits. A field added to LoadingDatabase belongs here too.
bool SameRecord(const LoadingDatabase& a, const LoadingDatabase& b, int r) {
  return a.quantity[r] == b.quantity[r] && a.recordTime[r] == b.recordTime[r] &&
         a.levelCount[r] == b.levelCount[r] && a.historyPoints[r] == b.historyPoints[r] &&
         a.historyMax[r] == b.historyMax[r] && a.historyMin[r] == b.historyMin[r] &&
         a.levelValue[r] == b.levelValue[r] && a.levelCycles[r] == b.levelCycles[r] &&
         a.maxRange[r] == b.maxRange[r] && a.minRange[r] == b.minRange[r] &&
         a.volume[r] == b.volume[r] && a.distributionR[r] == b.distributionR[r] &&
         a.distributionQ[r] == b.distributionQ[r] &&
         a.ultimateStrength[r] == b.ultimateStrength[r] && a.title[r] == b.title[r] &&
         a.distributionKind[r] == b.distributionKind[r] &&
         a.yieldStrength[r] == b.yieldStrength[r] && a.kt[r] == b.kt[r];
}

HistoryRecordAppendOutcome Refused(const std::string& why) {
  HistoryRecordAppendOutcome outcome;
  // The prefix keeps the error from ever being empty, so ok() is false for each refusal, and
  // record stays 0.
  outcome.error = kCantAppend + why;
  return outcome;
}

}  // namespace

HistoryRecordAppendOutcome AppendHistoryRecord(const fs::path& folder,
                                               const ImportedHistory& imported,
                                               const std::string& fileName,
                                               const std::string& quantity,
                                               const std::string& titleRemark) {
  // Counted from the points themselves, not from pointCount: a history whose points were dropped
  // has none here and is refused.
  const std::size_t n = imported.points.size();
  if (n < kFewestImportedPoints || n > kMostImportedPoints) {
    return Refused("a history holds " + std::to_string(kFewestImportedPoints) + " to " +
                   std::to_string(kMostImportedPoints) + " points, this one " +
                   std::to_string(n) + ".");
  }
  if (quantity != "Stress" && quantity != "Strain") {
    return Refused("the quantity \"" + quantity + "\" is neither Stress nor Strain.");
  }
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return Refused("no folder " + folder.string() + ".");
  const fs::path databasePath = folder / kLoadingDatabaseFileName;

  // The database as the programs read it: whole, with room for one record more.
  auto before = std::make_unique<LoadingDatabase>();
  const LoadingDatabaseReadResult read = ReadLoadingDatabaseFile(databasePath, *before);
  if (read.status != LoadingDatabaseReadStatus::kComplete) {
    return Refused(databasePath.string() + ": " +
                   (read.status == LoadingDatabaseReadStatus::kEndedEarly
                        ? "the file ends within record " + std::to_string(read.completeRecords + 1)
                        : read.errorMessage) +
                   ".");
  }
  const int count = before->recordCount;
  if (count >= kMaxRecords) {
    return Refused("it holds " + std::to_string(count) + " records, the most it can hold.");
  }
  const int record = count + 1;
  const fs::path historyPath = folder / StressHistoryFileName(record);
  // An error while looking counts as a file in the way. Because the path was found free here, the
  // clean-up after a failed database write may delete it.
  if (fs::exists(historyPath, ec) || ec) {
    return Refused("the history file of record " + std::to_string(record) + ", " +
                   historyPath.string() + ", exists already.");
  }

  // The file's bytes, as they are on the disk (Windows-1252).
  std::string bytes;
  {
    // Binary, so that line ends arrive unchanged and the offsets of the items are offsets into the
    // file's own bytes.
    std::ifstream in(databasePath, std::ios::binary);
    if (!in) return Refused("can't read " + databasePath.string() + ".");
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return Refused("can't read " + databasePath.string() + ".");
  }

  // The layout marker F and the count item: the first item when F > 0, else the second.
  const std::optional<Span> first = NumberItemAt(bytes, 0);
  if (!first) return Refused(databasePath.string() + " is empty.");
  float marker = 0;
  try {
    marker = rt::TextFileReader::FromText(bytes.substr(first->begin, first->end - first->begin))
                 .InputSingle();
  } catch (const rt::RuntimeError& error) {
    return Refused(databasePath.string() + ": " + error.message() + ".");
  }
  // A first item of 5 is itself the count; with "-3, 5" the first item is the layout marker and
  // the count follows it.
  const std::optional<Span> countItem =
      marker > 0 ? first : NumberItemAt(bytes, PastItem(bytes, first->end));
  if (!countItem) return Refused(databasePath.string() + " has no record count.");
  // Being below -2 is not enough: a marker of -4 has no quantity line. The tests on the marker
  // further down are cumulative, so -3 gets the quantity and both closing lines, -1 only the first
  // closing line, and a positive one none.
  const bool hasQuantity = marker < -2 && rt::RoundHalfEven(marker) == -3.0;

  // The new record, in the file's layout and line ends.
  const std::string eol = LineEndOf(bytes);
  std::string added;
  // Without it the first item of the new record would run on from the last line of the old text.
  if (!bytes.empty() && !LineEnd(bytes.back())) added += eol;
  if (hasQuantity) added += rt::QuotedText(quantity) + eol;
  // Three points 0, 12.5 and -3 give "0, 0, 3, 12.5, -3" here, and the next line starts with their
  // range, 15.5.
  added += "0, 0, " + std::to_string(n) + ", " + Exact(imported.max) + ", " +
           Exact(imported.min) + eol;
  added += Exact(imported.max - imported.min) + ", 0, 0, 0, 0, 0, " + rt::QuotedText(fileName + titleRemark) +
           eol;
  if (marker < 0) added += "0, 0, 0" + eol;
  if (marker < -1) added += "0, 0" + eol;

  // Only the added text is converted, since the rest is already in the file's code page. The text
  // is built anew because the count may grow by a digit, as from 9 to 10.
  std::string written = bytes.substr(0, countItem->begin) + std::to_string(record) +
                        bytes.substr(countItem->end) + rt::Utf8ToCp1252(added);

  // What the readers will find: the old records as they were, and the new one.
  auto after = std::make_unique<LoadingDatabase>();
  const LoadingDatabaseReadResult check =
      ReadLoadingDatabaseText(rt::Cp1252ToUtf8(written), *after);
  bool same = check.status == LoadingDatabaseReadStatus::kComplete && after->recordCount == record;
  // The loop ends at the old count; the new record has no counterpart in `before` and is checked
  // against `imported` instead.
  for (int r = 1; same && r <= count; ++r) same = SameRecord(*before, *after, r);
  same = same && after->historyPoints[record] == static_cast<std::int32_t>(n) &&
         after->levelCount[record] == 0 && after->historyMax[record] == imported.max &&
         after->historyMin[record] == imported.min;
  if (!same) {
    return Refused(databasePath.string() +
                   " does not end with its last record (text follows it, or an open quote); "
                   "a record added at its end would not read back.");
  }

  // Nothing has been written up to here. The history goes first so that the database never
  // announces a history whose file could not be written.
  try {
    rt::TextFileWriter history(historyPath);
    // "spectrum_front.csv" becomes "spectrum_f": the extension goes first, then the name is cut to
    // ten characters.
    const std::string stem = fs::path(fileName).stem().string();
    history.WriteItems(
        {FirstCharacters(stem, kHistoryNameCharacters), static_cast<std::int32_t>(n), 0});
    for (const float p : imported.points) {
      history.Print(Exact(p));
      history.EndLine();
    }
    history.Close();
  } catch (const rt::RuntimeError& error) {
    return Refused(historyPath.string() + ": " + error.message() + ".");
  }
  try {
    rt::TextFileWriter database(databasePath);
    database.Print(rt::Cp1252ToUtf8(written));
    database.Close();
  } catch (const rt::RuntimeError& error) {
    // A history file left behind would make the next append, which aims at the same record number,
    // refuse. The error code overload keeps a failed removal from throwing, and the database's
    // error is the one reported.
    fs::remove(historyPath, ec);
    return Refused(databasePath.string() + ": " + error.message() + ".");
  }
  HistoryRecordAppendOutcome outcome;
  outcome.record = record;
  return outcome;
}

bool DatabaseHoldsQuantities(const fs::path& folder) {
  try {
    rt::TextFileReader in(folder / kLoadingDatabaseFileName);
    const float marker = in.InputSingle();
    // The same test as hasQuantity in AppendHistoryRecord; the two must stay in step.
    return marker < -2 && rt::RoundHalfEven(marker) == -3.0;
  } catch (const rt::RuntimeError&) {
    return false;
  }
}

std::string TakeAppendedRecord(const fs::path& folder, int record, LoadingDatabase& database) {
  // Read into a copy, so that a failed read leaves `database` untouched.
  auto read = std::make_unique<LoadingDatabase>(database);
  const LoadingDatabaseReadResult result =
      ReadLoadingDatabaseFile(folder / kLoadingDatabaseFileName, *read);
  if (result.status != LoadingDatabaseReadStatus::kComplete || read->recordCount < record ||
      record < 1) {
    // The reader may give no message, as when the file is complete but holds fewer records than
    // asked for.
    return result.errorMessage.empty() ? "The loading database does not hold record " +
                                             std::to_string(record) + "."
                                       : result.errorMessage;
  }
  // The new record and any appended after it meanwhile.
  for (int k = record; k <= read->recordCount; ++k) {
    // With 5 records in memory, `record` 6 and 7 in the file, records 6 and 7 are copied and 1 to
    // 5 keep their values in memory. Fields are copied one by one, so a new field of
    // LoadingDatabase needs a line here.
    const auto r = static_cast<std::size_t>(k);
    database.quantity[r] = read->quantity[r];
    database.recordTime[r] = read->recordTime[r];
    database.levelCount[r] = read->levelCount[r];
    database.historyPoints[r] = read->historyPoints[r];
    database.historyMax[r] = read->historyMax[r];
    database.historyMin[r] = read->historyMin[r];
    database.levelValue[r] = read->levelValue[r];
    database.levelCycles[r] = read->levelCycles[r];
    database.maxRange[r] = read->maxRange[r];
    database.minRange[r] = read->minRange[r];
    database.volume[r] = read->volume[r];
    database.distributionR[r] = read->distributionR[r];
    database.distributionQ[r] = read->distributionQ[r];
    database.ultimateStrength[r] = read->ultimateStrength[r];
    database.title[r] = read->title[r];
    database.distributionKind[r] = read->distributionKind[r];
    database.yieldStrength[r] = read->yieldStrength[r];
    database.kt[r] = read->kt[r];
    database.historyName[r] = read->historyName[r];
  }
  // The count becomes the file's, so `record` should be at most one past the records already in
  // memory; any skipped between would be counted without being filled.
  database.recordCount = read->recordCount;
  return {};
}

}  // namespace common::loadingdb
