// What the reader round-trip targets share: the per-process scratch folder, a prompter that
// answers every question with its default button, the failure report, and writers of the two
// loading-database files (which the programs only read).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/loadingdb/loading_database.h"
#include "platform/runtime/prompter.h"

namespace fuzz {

// A broken round trip: what a reader accepted could not be written, or what was written did
// not read back (or read back as something else).
class RoundTripFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& what);

// Counts the inputs a reader took and that went through a round trip (the replay test checks
// that the seeds of each target get that far).
void NoteRoundTrip();
long RoundTrips();

// The scratch folder of this process: <temp>/fs-fuzz-<pid>, made on first use and removed when
// the process ends. Every file a target writes lies in it.
const std::filesystem::path& ScratchFolder();

// A fresh, empty sub-folder of the scratch folder.
std::filesystem::path FreshFolder(const std::string& name);

void WriteFileBytes(const std::filesystem::path& path, const std::uint8_t* data,
                    std::size_t size);
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFileBytes(const std::filesystem::path& path);

// Answers every question with its default button and keeps nothing.
class DefaultPrompter : public platform::runtime::Prompter {
 public:
  platform::runtime::Answer Ask(const platform::runtime::Question& question) override;
  int questions = 0;
  std::string lastText;  // the text of the last question

 protected:
  void Sound() override {}
};

// Writes the file again from what the reader took, reads it back and writes that, and so on:
// the written files must become equal within `rounds` generations (values written to seven
// significant digits may move once). `rewrite(n)` writes generation n and returns its bytes;
// it calls Fail when the previous generation did not read back.
void ExpectFixedPoint(const std::string& what,
                      const std::function<std::string(int)>& rewrite, int rounds = 3);

// Where two written files first differ: the line of each (for the failure message).
std::string FirstDifference(std::string_view a, std::string_view b);

// A number as the item reader takes it back exactly: 9 significant digits for a float, 17 for
// a double.
std::string ExactNumber(float value);
std::string ExactNumber(double value);

// A text as a quoted item in Windows-1252; a double quote (which such files cannot hold inside
// a quoted text) becomes a single one.
std::string QuotedCp1252(std::string_view utf8);

// "zebdt.dat" in the newest layout (-3: quantities, distribution kind, Sy and Kt) holding the
// records 1 to recordCount of `database`.
std::string LoadingDatabaseText(const common::loadingdb::LoadingDatabase& database);

// A history file "zebhs.<r>": name, point count, record time, then the points 1 to n.
std::string StressHistoryText(std::string_view name, std::int32_t points, float recordTime,
                              const std::vector<float>& values);

}  // namespace fuzz
