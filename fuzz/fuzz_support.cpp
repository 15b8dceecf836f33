/*
 * Gives fuzz targets a scratch folder, file reading and writing, a prompter that answers with
 * defaults, a check that repeated rewriting settles, and writers that turn loading data into text.
 * Unreadable or unwritable files and a rewrite that never settles go through Fail, which throws,
 * so the code after a call to it does not run. The text writers build on ExactNumber and
 * QuotedCp1252, so finite numbers read back as equal doubles and a quote inside a string cannot
 * end its field. The scratch folder and the round-trip counter are shared by the whole process.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/runtime/codepage.h"

namespace fuzz {

namespace {

// Owns the scratch folder and removes it with everything in it when the process ends.
class Scratch {
 public:
  Scratch() {
    // The process id keeps fuzz processes running side by side out of each other's files.
    path_ = std::filesystem::temp_directory_path() / ("fs-fuzz-" + std::to_string(::getpid()));
    // Ids are reused, so a folder left by a killed process may already be here.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~Scratch() {
    // With an error code the removal does not throw on a file system error; an exception leaving a
    // destructor would terminate the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string Cp1252(std::string_view utf8) { return platform::runtime::Utf8ToCp1252(utf8); }

long g_roundTrips = 0;

}  // namespace

void Fail(const std::string& what) { throw RoundTripFailure(what); }

void NoteRoundTrip() { ++g_roundTrips; }
long RoundTrips() { return g_roundTrips; }

const std::filesystem::path& ScratchFolder() {
  // Built at the first call and destroyed at normal exit, so a run that never asks for it touches
  // no disk.
  static const Scratch scratch;
  return scratch.path();
}

// A second call with the same name deletes the files of the first, so files needed together must
// not rely on separate calls with one name.
std::filesystem::path FreshFolder(const std::string& name) {
  const std::filesystem::path folder = ScratchFolder() / name;
  // Emptied rather than made anew: the targets run many thousand times a second.
  if (std::filesystem::is_directory(folder)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::filesystem::remove_all(entry.path());
    }
  } else {
    std::filesystem::create_directories(folder);
  }
  return folder;
}

void WriteFileBytes(const std::filesystem::path& path, const std::uint8_t* data,
                    std::size_t size) {
  WriteFileBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer first, so the one test below catches a failed open, write or flush.
  out.close();
  if (!out) Fail("cannot write the scratch file " + path.string());
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read the written file " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

platform::runtime::Answer DefaultPrompter::Ask(const platform::runtime::Question& question) {
  ++questions;
  lastText = question.text;
  return platform::runtime::ScriptedPrompter::DefaultAnswer(question);
}

// Passes as soon as two successive outputs are equal. With rounds = 2, rewrite runs at most three
// times: output 2 may differ from output 1, but output 3 must equal output 2.
void ExpectFixedPoint(const std::string& what, const std::function<std::string(int)>& rewrite,
                      int rounds) {
  NoteRoundTrip();
  std::string previous = rewrite(1);
  for (int n = 2; n <= rounds + 1; ++n) {
    std::string next = rewrite(n);
    if (next == previous) return;
    if (n == rounds + 1) {
      Fail(what + ": the written file changes on every round trip, " +
           FirstDifference(previous, next));
    }
    previous = std::move(next);
  }
}

std::string FirstDifference(std::string_view a, std::string_view b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const auto lineOf = [at](std::string_view text) {
    // The search starts before the differing byte, so a newline at that byte ends the line shown
    // instead of starting it. For "ab\ncd" and "ab\nce" the result is "byte 4: [cd] then [ce]".
    const std::size_t from = text.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t start = from == std::string_view::npos || at == 0 ? 0 : from + 1;
    const std::size_t end = text.find('\n', at);
    return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
  };
  return "byte " + std::to_string(at) + ": [" + lineOf(a) + "] then [" + lineOf(b) + "]";
}

// Widened first, so the digits are those of the double: 0.1f gives 0.10000000149011612, not 0.1.
std::string ExactNumber(float value) { return ExactNumber(static_cast<double>(value)); }

std::string ExactNumber(double value) {
  if (value == 0) return "0";  // the item reader keeps no sign of a zero
  char text[40];
  // Whole numbers and the others in the shortest form that reads back to the same double.
  std::snprintf(text, sizeof text, "%.17G", value);
  // The first precision that reads back equal wins: 0.1 gives "0.1", 12 gives "12" and 100 gives
  // "1E+02". A NaN never compares equal and falls through to the 17-digit text.
  for (int digits = 1; digits <= 17; ++digits) {
    char shorter[40];
    std::snprintf(shorter, sizeof shorter, "%.*G", digits, value);
    if (std::strtod(shorter, nullptr) == value) return shorter;
  }
  return text;
}

std::string QuotedCp1252(std::string_view utf8) {
  std::string text = Cp1252(utf8);
  for (char& c : text) {
    if (c == '"') c = '\'';
  }
  return "\"" + text + "\"";
}

std::string LoadingDatabaseText(const common::loadingdb::LoadingDatabase& db) {
  std::string out = "-3\r\n" + ExactNumber(static_cast<double>(db.recordCount)) + "\r\n";
  const auto numbers = [&out](std::initializer_list<double> values) {
    bool first = true;
    for (double v : values) {
      if (!first) out += ',';
      out += ExactNumber(v);
      first = false;
    }
    out += "\r\n";
  };
  for (int r = 1; r <= db.recordCount && r <= common::loadingdb::kMaxRecords; ++r) {
    // The reader keeps the first six characters and adds a blank: the blank is not written.
    std::string_view quantity = db.quantity[r];
    if (!quantity.empty() && quantity.back() == ' ') quantity.remove_suffix(1);
    out += QuotedCp1252(quantity) + "\r\n";
    numbers({db.recordTime[r], db.levelCount[r], static_cast<double>(db.historyPoints[r]),
             db.historyMax[r], db.historyMin[r]});
    // The level count is stored as a floating-point number, so it is rounded to get a loop bound,
    // while the line above writes it unrounded.
    const int levels = static_cast<int>(std::nearbyint(db.levelCount[r]));
    for (int l = 1; l <= levels && l <= common::loadingdb::kMaxDatabaseLevels; ++l) {
      numbers({db.levelValue[r][l], db.levelCycles[r][l]});
    }
    numbers({db.maxRange[r], db.minRange[r], static_cast<double>(db.volume[r]),
             db.distributionR[r], db.distributionQ[r], db.ultimateStrength[r]});
    out += QuotedCp1252(db.title[r]) + "\r\n";
    numbers({0, 0, db.distributionKind[r]});
    numbers({db.yieldStrength[r], db.kt[r]});
  }
  return out;
}

std::string StressHistoryText(std::string_view name, std::int32_t points, float recordTime,
                              const std::vector<float>& values) {
  std::string out = QuotedCp1252(name) + "," + ExactNumber(static_cast<double>(points)) + "," +
                    ExactNumber(recordTime) + "\r\n";
  // Values are taken from index 1; element 0 is never written. With points = 5 and four elements,
  // the header says 5 and three values follow.
  for (std::int32_t i = 1; i <= points && i < static_cast<std::int32_t>(values.size()); ++i) {
    out += ExactNumber(values[i]) + "\r\n";
  }
  return out;
}

}  // namespace fuzz
