/*
 * Parses the database text into a scratch copy and hands back only records that were read to their
 * end. Both public readers pass ReadDatabase a callable that makes the text reader, so a
 * RuntimeError raised while opening is handled like one raised while parsing. The first number of
 * the file decides which items ReadRecord expects, and items are consumed strictly in file order.
 * A RuntimeError leaves as a status, number and message in the result, not as an exception.
 */
#include "common/loadingdb/loading_database_file.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "common/loadingdb/first_characters.h"
#include "platform/runtime/rounding.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text_file.h"

namespace common::loadingdb {

namespace rt = platform::runtime;

namespace {

// Ends in the blank that ReadRecord appends to a quantity read from the file, so both sources give
// the same form.
constexpr char kStress[] = "Stress ";

// A count read from the file, rounded, and refused outside 0 to `limit`.
int CheckedCount(double value, int limit) {
  const std::optional<std::int32_t> count = rt::WholeWithin(value, 0, limit);
  // This number differs from the end-of-file one, so ReadDatabase reports kFailed and takes
  // nothing over.
  if (!count) throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange);
  return *count;
}

// A size of record r that the programs allocate from, rounded, and refused outside 0 to
// `limit` with a message naming it.
std::int32_t CheckedSize(double value, std::int32_t limit, const char* what, int r) {
  const std::optional<std::int32_t> size = rt::WholeWithin(value, 0, limit);
  if (!size) {
    throw rt::RuntimeError(rt::RuntimeError::kSubscriptOutOfRange,
                           std::string("The ") + what + " of record " + std::to_string(r) + " (" +
                               rt::NumberText(value) + ") is outside 0 to " +
                               std::to_string(limit) + ".");
  }
  return *size;
}

// Copies record r of every table.
void CopyRecord(const LoadingDatabase& from, LoadingDatabase& to, int r) {
  // A field that ReadRecord fills must also be listed here, or its value is lost with the scratch
  // copy.
  to.quantity[r] = from.quantity[r];
  to.recordTime[r] = from.recordTime[r];
  to.levelCount[r] = from.levelCount[r];
  to.historyPoints[r] = from.historyPoints[r];
  to.historyMax[r] = from.historyMax[r];
  to.historyMin[r] = from.historyMin[r];
  to.levelValue[r] = from.levelValue[r];
  to.levelCycles[r] = from.levelCycles[r];
  to.maxRange[r] = from.maxRange[r];
  to.minRange[r] = from.minRange[r];
  to.volume[r] = from.volume[r];
  to.distributionR[r] = from.distributionR[r];
  to.distributionQ[r] = from.distributionQ[r];
  to.ultimateStrength[r] = from.ultimateStrength[r];
  to.title[r] = from.title[r];
  to.distributionKind[r] = from.distributionKind[r];
  to.yieldStrength[r] = from.yieldStrength[r];
  to.kt[r] = from.kt[r];
  // ReadRecord does not set this name, so the copy puts back the record's own value.
  to.historyName[r] = from.historyName[r];
}

void ReadRecord(rt::TextFileReader& in, LoadingDatabase& db, int r, float first,
                bool hasQuantity) {
  db.quantity[r] = hasQuantity ? FirstCharacters(in.InputText(), 6) + " " : kStress;
  db.recordTime[r] = in.InputSingle();
  // Checked before the loop because it bounds the writes to levelValue and levelCycles; a count of
  // 2.5 rounds to 2 and reads two pairs. Slots above the count keep their old values.
  const int levels = CheckedCount(in.InputSingle(), kMaxDatabaseLevels);
  db.levelCount[r] = static_cast<float>(levels);
  db.historyPoints[r] = CheckedSize(in.InputNumber(), kMaxHistoryPoints, "history point count", r);
  db.historyMax[r] = in.InputSingle();
  db.historyMin[r] = in.InputSingle();
  for (int l = 1; l <= levels; ++l) {
    db.levelValue[r][l] = in.InputSingle();
    db.levelCycles[r][l] = in.InputSingle();
  }
  db.maxRange[r] = in.InputSingle();
  db.minRange[r] = in.InputSingle();
  db.volume[r] = CheckedSize(in.InputNumber(), kMaxBlockVolume, "block volume", r);
  db.distributionR[r] = in.InputSingle();
  db.distributionQ[r] = in.InputSingle();
  db.ultimateStrength[r] = in.InputSingle();
  db.title[r] = in.InputText();
  // The two unused numbers must still be consumed, or the kind would be taken from the wrong item.
  if (first < 0) {
    (void)in.InputSingle();
    (void)in.InputSingle();
    db.distributionKind[r] = in.InputSingle();
  }
  // A marker of -1 lands here although its kind was just read: strength and Kt are derived, not
  // read.
  if (first >= -1) {
    if (db.ultimateStrength[r] > 1) {
      db.kt[r] = 1;
      db.yieldStrength[r] = db.ultimateStrength[r];
    }
  } else {
    db.yieldStrength[r] = in.InputSingle();
    db.kt[r] = in.InputSingle();
  }
}

}  // namespace

namespace {

// The reading of ReadLoadingDatabaseFile from the reader `open` makes (which may throw).
template <class Open>
LoadingDatabaseReadResult ReadDatabase(const Open& open, LoadingDatabase& database) {
  LoadingDatabaseReadResult result;
  // Values a layout does not hold keep, in the copy, what the record held.
  auto scratch = std::make_unique<LoadingDatabase>(database);
  // Raised only after ReadRecord returns, so a record cut off partway is not counted.
  int complete = 0;
  try {
    rt::TextFileReader in = open();
    // A marker of -2.6 rounds to -3 and has quantity texts; -2.5 rounds to -2 and has none, yet
    // its records still carry Sy and Kt.
    const float first = in.InputSingle();
    // Layout -3 holds quantity texts; the marker is compared as a number, so a value beyond
    // the integer range is simply layout "-4 or less".
    const bool hasQuantity = first < -2 && rt::RoundHalfEven(first) == -3.0;
    // A positive first number is itself the count, so no further item is read before record 1.
    const int count = CheckedCount(first > 0 ? first : in.InputNumber(), kMaxRecords);
    for (int r = 1; r <= count; ++r) {
      ReadRecord(in, *scratch, r, first, hasQuantity);
      complete = r;
    }
    result.status = LoadingDatabaseReadStatus::kComplete;
  } catch (const rt::RuntimeError& error) {
    result.errorNumber = error.number();
    result.errorMessage = error.message();
    // Returns before the copy loop, which is what leaves the caller's database untouched.
    if (error.number() != rt::RuntimeError::kInputPastEndOfFile) return result;  // kFailed
    result.status = LoadingDatabaseReadStatus::kEndedEarly;
  }
  // If a file announcing 5 records ends inside the third, records 1 and 2 are copied and the count
  // becomes 2.
  for (int r = 1; r <= complete; ++r) CopyRecord(*scratch, database, r);
  database.recordCount = static_cast<std::int16_t>(complete);
  result.completeRecords = static_cast<std::int16_t>(complete);
  return result;
}

}  // namespace

LoadingDatabaseReadResult ReadLoadingDatabaseFile(const std::filesystem::path& path,
                                                  LoadingDatabase& database) {
  return ReadDatabase([&] { return rt::TextFileReader(path); }, database);
}

LoadingDatabaseReadResult ReadLoadingDatabaseText(std::string utf8, LoadingDatabase& database) {
  // The text is moved out when the callable runs, so ReadDatabase may call it only once.
  return ReadDatabase([&] { return rt::TextFileReader::FromText(std::move(utf8)); }, database);
}

std::string MissingRecordTitle(int record, const std::filesystem::path& folder) {
  return "??? Missing: record " + std::to_string(record) + " of " +
         (folder / kLoadingDatabaseFileName).string();
}

}  // namespace common::loadingdb
