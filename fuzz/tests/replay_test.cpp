// Runs every seed of fuzz/corpus/<target>/ and every saved crash input of
// fuzz/crashes/<target>/ through its round-trip target, with the normal build: a reader may
// refuse an input, but must neither crash nor throw what it does not document, and what it
// takes must read back after writing.
//
// Crash inputs of reader faults not yet fixed are listed in fuzz/pending.txt (paths relative
// to fuzz/, one per line, # starts a comment) and skipped; FS_FUZZ_REPLAY_PENDING=1 runs them
// as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/targets.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kFuzzFolder = FS_FUZZ_DIR;

std::set<std::string> PendingInputs() {
  std::set<std::string> pending;
  std::ifstream in(kFuzzFolder / "pending.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) {
      line.pop_back();
    }
    if (!line.empty()) pending.insert(line);
  }
  return pending;
}

bool ReplayPending() {
  const char* value = std::getenv("FS_FUZZ_REPLAY_PENDING");
  return value != nullptr && std::string(value) == "1";
}

std::vector<fs::path> InputsOf(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, SeedsAndCrashInputsAreReadOrRefusedAndReadBack) {
  const Target* target = FindTarget(GetParam());
  ASSERT_NE(target, nullptr);
  const std::set<std::string> pending = PendingInputs();
  const std::vector<fs::path> seeds = InputsOf(kFuzzFolder / "corpus" / target->name);
  EXPECT_FALSE(seeds.empty()) << "no seed for " << target->name;
  std::vector<fs::path> inputs = seeds;
  for (const fs::path& crash : InputsOf(kFuzzFolder / "crashes" / target->name)) {
    inputs.push_back(crash);
  }
  const long roundTripsBefore = RoundTrips();
  std::size_t seedsRun = 0;
  for (const fs::path& input : inputs) {
    const std::string relative = fs::relative(input, kFuzzFolder).generic_string();
    if (pending.count(relative) != 0 && !ReplayPending()) continue;
    std::ifstream in(input, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(relative);
    try {
      target->run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    } catch (const RoundTripFailure& failure) {
      ADD_FAILURE() << failure.what();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "a reader let an exception out: " << error.what();
    }
    if (++seedsRun == seeds.size()) {
      // At least one seed is taken by the reader and so exercises the writer too.
      EXPECT_GT(RoundTrips(), roundTripsBefore) << "no seed of " << target->name << " is read";
    }
  }
}

TEST(FuzzReplay, PendingListNamesSavedCrashInputs) {
  for (const std::string& relative : PendingInputs()) {
    EXPECT_TRUE(fs::is_regular_file(kFuzzFolder / relative)) << relative;
    EXPECT_EQ(relative.rfind("crashes/", 0), 0u) << relative << " is not a crash input";
  }
}

std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  for (const Target& target : AllTargets()) names.push_back(target.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzReplay, ::testing::ValuesIn(TargetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
}  // namespace fuzz
