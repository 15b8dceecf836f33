// Selecting another record does not hold the old and the new loading at once: the work tables
// of the selected loading (a spectrum block expanded by a run fills four tables of up to tens of
// millions of values) are not copied on the way to the new history. The test counts the bytes
// that the program allocates while the selection runs (this binary's operator new counts them
// while `counting` is set) and compares the largest net growth with the size of the old tables.
#include "kavro/loading/loading_selection.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "kavro/loading/stress_history_file.h"
#include "platform/runtime/prompter.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<std::int64_t> grown{0};    // bytes allocated less bytes freed since counting began
std::atomic<std::int64_t> largest{0};  // the largest value `grown` took

}  // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  if (counting) {
    const std::int64_t now = grown += static_cast<std::int64_t>(malloc_usable_size(p));
    std::int64_t seen = largest;
    while (now > seen && !largest.compare_exchange_weak(seen, now)) {
    }
  }
  return p;
}

void operator delete(void* p) noexcept {
  if (p != nullptr && counting) grown -= static_cast<std::int64_t>(malloc_usable_size(p));
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace kavro::loading {

using common::loadingdb::LoadingDatabase;
using common::loadingdb::StressHistory;
using common::loadingdb::StressHistoryFileName;
namespace {

namespace fs = std::filesystem;

TEST(SelectionMemory, AnotherRecordIsReadWithoutACopyOfTheSelectedLoading) {
  const fs::path folder = fs::temp_directory_path() /
                          ("kavro_selection_memory_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  State state;
  state.folders.loadingFolder = folder.string();
  LoadingDatabase& db = state.loadingDatabase;
  db.recordCount = 2;
  db.historyPoints[2] = 4;
  db.historyMax[2] = 120;
  db.historyMin[2] = -20;
  db.title[2] = "Gusts";
  {
    std::ofstream out(folder / StressHistoryFileName(2), std::ios::binary);
    out << "\"Gusts\", 4, 1.5\r\n0\r\n120\r\n-20\r\n120\r\n";
  }
  state.problem.loadingKind = engine::loading_kind::kHistory;
  // The selected loading as a run of a 10^6-cycle block leaves it: 2 x 10^6 + 2 reversals and
  // their saved copy (8 MB each), range and mean of 10^6 counted cycles (4 MB each): 3 x
  // 2000002 x 4 bytes = 24 MB of tables.
  constexpr std::size_t kReversals = 2'000'002;
  StressHistory& old = state.history;
  old.values.assign(kReversals, 1.0f);
  old.pristine.assign(kReversals, 1.0f);
  old.cycleRange.assign(kReversals / 2, 1.0f);
  old.cycleMean.assign(kReversals / 2, 1.0f);
  const std::int64_t oldBytes = static_cast<std::int64_t>(3 * kReversals * sizeof(float));

  state.loadingPanel.shownRecord = 2;
  platform::runtime::ScriptedPrompter prompter;
  grown = 0;
  largest = 0;
  counting = true;
  const LoadingSelectionStatus status = ApplyLoadingDbBatch(state, prompter);
  counting = false;
  fs::remove_all(folder);
  ASSERT_EQ(status, LoadingSelectionStatus::kSelected);
  EXPECT_EQ(state.history.pointCount, 4);
  // The new history needs a few hundred bytes; a copy of the old tables would need 24 MB more.
  EXPECT_LT(largest, oldBytes / 100) << "bytes held at once beyond the old loading";
  // And the old tables are gone: their storage is not kept under the new history.
  EXPECT_LT(grown, 0);
  EXPECT_LT(state.history.pristine.capacity(), 100u);
  EXPECT_LT(state.history.values.capacity(), 100u);
}

// A history file that announces 10^9 points (as its record does) but holds five ends with the
// file, and the reader never holds a table of the announced size (4 GB): it grows its table as
// the values come, from a reserve of a modest size.
TEST(SelectionMemory, AHugeAnnouncedCountIsNeverAllocated) {
  const fs::path folder = fs::temp_directory_path() /
                          ("kavro_huge_history_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / StressHistoryFileName(3), std::ios::binary)
      << "\"Huge\", 1000000000, 0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n";
  LoadingDatabase db;
  db.recordCount = 3;
  db.historyPoints[3] = 1000000000;
  SelectedLoading selected;
  StressHistory history;
  platform::runtime::ScriptedPrompter prompter;
  prompter.SetBeeps(false);
  grown = 0;
  largest = 0;
  counting = true;
  const bool read = ReadStressHistory(3, db, selected, history, folder.string(), prompter);
  counting = false;
  fs::remove_all(folder);
  EXPECT_FALSE(read);
  ASSERT_EQ(prompter.asked().size(), 1u);
  EXPECT_EQ(prompter.asked()[0].text, "Input past end of file");
  EXPECT_LT(largest, 4 << 20) << "bytes held at once while reading";
}

}  // namespace
}  // namespace kavro::loading
