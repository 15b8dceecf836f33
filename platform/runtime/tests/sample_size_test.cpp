#include "platform/runtime/sample_size.h"

#include <gtest/gtest.h>

#include "platform/runtime/numbers.h"

namespace platform::runtime {
namespace {

TEST(SampleSize, WholeNumbersFromOneHundredUpAreTaken) {
  struct Case {
    const char* text;
    bool accepted;
    std::int32_t count;
    bool belowMinimum;
  };
  const Case cases[] = {
      {"150", true, 150, false},
      {"  1e3 ", true, 1000, false},
      {"1d2", true, 100, false},
      {".5e3", true, 500, false},
      {"100.5", true, 100, false},   // a half goes to the even one
      {"101.5", true, 102, false},
      {"99.5", true, 100, false},
      {"100000000", true, 100000000, false},  // the largest sample size, 10^8
      {"1e8", true, 100000000, false},
      {"100000000.4", true, 100000000, false},
      {"100000001", false, 0, false},  // one above it: refused like any bad count
      {"100000000.5", true, 100000000, false},  // a half to the even one: 10^8
      {"100000000.6", false, 0, false},
      {"2147483647", false, 0, false},
      {"99.4", false, 0, true},
      {"-5", false, 0, true},
      {"2147483648", false, 0, false},  // beyond a 32-bit count
      {"abc", false, 0, false},
      {"1.2.3", false, 0, false},
      {"12abc", false, 0, false},
      {"", false, 0, false},
      {"1e999", false, 0, false},  // beyond every number: refused, not thrown
      {"-1e999", false, 0, false},
      {"nan", false, 0, false},
  };
  for (const Case& c : cases) {
    const SampleSizeEntry e = ReadSampleSize(c.text);
    EXPECT_EQ(e.accepted, c.accepted) << '"' << c.text << '"';
    if (c.accepted) { EXPECT_EQ(e.count, c.count) << '"' << c.text << '"'; }
    EXPECT_EQ(e.belowMinimum, c.belowMinimum) << '"' << c.text << '"';
  }
}

// The results of N samples are N + 1 singles (index 0 unused); a count whose results exceed
// the physical memory is refused, any count when the memory is not known.
TEST(SampleSize, ResultsThatCannotFitInMemoryAreRefused) {
  EXPECT_EQ(SampleResultBytes(100), 404u);
  EXPECT_EQ(SampleResultBytes(10000000), 40000004u);
  EXPECT_EQ(SampleResultBytes(2147483647), 8589934592u);
  struct Case {
    std::int64_t count;
    std::uint64_t memory;
    bool fits;
  };
  const Case cases[] = {
      {10000000, 40000004u, true},  // exactly the memory
      {10000000, 40000003u, false},
      {2147483647, (8ull << 30) - 1, false},  // one byte short of 8 GiB
      {2147483647, 16ull << 30, true},
      {2147483647, 0, true},  // memory unknown
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SampleResultsFit(c.count, c.memory), c.fits) << c.count << " in " << c.memory;
  }
  EXPECT_EQ(SampleResultsTooLargeText(1000000000, 2ull << 30),
            "The results of 1000000000 samples need 3815 MB, more than the memory of this "
            "machine (2048 MB). Choose fewer samples.");
  EXPECT_GT(PhysicalMemoryBytes(), 0u);
}

// What a run of N samples holds at its end, worked out by hand from what it allocates: the
// results read back (N + 1 singles, index 0 unused) and one copy of them for a diagram: 8 bytes
// a sample; with --csv also the table's rows (104) and text (60): 172; the first process of a
// split run at the gather, four times the values a sample sends (its own, as received, as
// handed over, merged): 2 doubles 64 bytes, 3 doubles 96.
TEST(SampleSize, TheMemoryARunHoldsAtItsEnd) {
  struct Case {
    std::int64_t count;
    SampleRunHolding holding;
    std::uint64_t bytes;
  };
  const Case cases[] = {
      {100, {}, 808u},
      {100000000, {}, 800000008u},
      {100000000, {0, true}, 17200000172u},
      {100000000, {2, false}, 6400000064u},
      {100000000, {3, false}, 9600000096u},
      {100000000, {2, true}, 17200000172u},  // the table's end outweighs the gather
      {0, {}, 8u},
      {-5, {}, 8u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SampleRunBytes(c.count, c.holding), c.bytes)
        << c.count << " samples, " << c.holding.splitWords << " words, table "
        << c.holding.valuesTable;
  }
  EXPECT_EQ(SampleRunTooLargeText(100000000, 800000008u, 512ull << 20),
            "A run of 100000000 samples needs 763 MB of memory at its end, more than the 512 MB "
            "available. Choose fewer samples.");
  // 10^7 points at 24 bytes: 228.9 MB, rounded up; 10^9 bytes available: 953.7 MB, rounded down.
  EXPECT_EQ(HistoryTooLongText(10000000, 240000000u, 1000000000u, 1),
            "The history of 10000000 points needs 229 MB of memory for its analysis, more than "
            "the 953 MB available.");
  EXPECT_EQ(HistoryTooLongText(200000, 827200000u, 512ull << 20, 256),
            "The history of 200000 points needs 789 MB of memory for its analysis on 256 "
            "threads, more than the 512 MB available.");
  const std::uint64_t available = AvailableMemoryBytes();
  EXPECT_GT(available, 0u);
  EXPECT_LE(available, PhysicalMemoryBytes());
}

TEST(SampleSize, NumericTextIsOneWholeNumber) {
  for (const char* yes : {"1", " -2.5 ", "+.5", "3.", "1E+05", "2d-3"}) {
    EXPECT_TRUE(IsNumericText(yes)) << yes;
  }
  for (const char* no : {"", " ", ".", "1 2", "1e", "e5", "1,5", "--1"}) {
    EXPECT_FALSE(IsNumericText(no)) << no;
  }
}

}  // namespace
}  // namespace platform::runtime
