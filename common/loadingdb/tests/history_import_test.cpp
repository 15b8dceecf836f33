#include "common/loadingdb/history_import.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace common::loadingdb {
namespace {

using Points = std::vector<float>;

// A plain reference of the turning points: consecutive equal values dropped first, then every
// inner value kept where the slope before it and the slope after it have opposite signs; the
// first and the last value always kept.
Points ReferenceTurningPoints(const Points& signal) {
  Points distinct;
  for (const float x : signal) {
    if (distinct.empty() || distinct.back() != x) distinct.push_back(x);
  }
  if (distinct.size() < 3) return distinct;
  Points out{distinct.front()};
  for (std::size_t i = 1; i + 1 < distinct.size(); ++i) {
    const float before = distinct[i] - distinct[i - 1];
    const float after = distinct[i + 1] - distinct[i];
    if ((before > 0) != (after > 0)) out.push_back(distinct[i]);
  }
  out.push_back(distinct.back());
  return out;
}

// A plain reference of the hysteresis filter, run on the raw signal by index: the first value
// kept; the first reversal is the extreme of the signal's start that the signal first comes
// back from by the gate (searched as the shortest start whose highest and lowest values lie a
// gate apart); from each reversal on, the next one is the extreme (a peak after a valley, a
// valley after a peak) of the stretch up to the first value a gate back from it; the end is
// the extreme of the last stretch.
Points ReferenceGate(const Points& signal, double gate) {
  Points out{signal.front()};
  const auto range = [&](std::size_t from, std::size_t to, bool highest) {
    std::size_t at = from;
    for (std::size_t i = from; i <= to; ++i) {
      if (highest ? signal[i] > signal[at] : signal[i] < signal[at]) at = i;
    }
    return at;
  };
  std::size_t end = 1;
  while (end < signal.size() &&
         double{signal[range(0, end, true)]} - signal[range(0, end, false)] < gate) {
    ++end;
  }
  if (end == signal.size()) return out;
  // signal[end] is the start's new highest or lowest value: the other extreme is the reversal.
  bool peakNext = signal[end] > signal[range(0, end - 1, true)];
  const std::size_t first = range(0, end - 1, !peakNext);
  if (signal[first] != signal.front()) out.push_back(signal[first]);
  std::size_t from = first;
  for (;;) {
    // The extreme sought from `from` on, until a value a gate back from it.
    std::size_t at = from, i = from;
    while (i < signal.size() && !(std::fabs(double{signal[i]} - signal[at]) >= gate &&
                                  (peakNext ? signal[i] < signal[at] : signal[i] > signal[at]))) {
      if (peakNext ? signal[i] > signal[at] : signal[i] < signal[at]) at = i;
      ++i;
    }
    out.push_back(signal[at]);
    if (i == signal.size()) return out;
    from = at;
    peakNext = !peakNext;
  }
}

struct Counted {
  double range;
  double count;  // 1 a full cycle, 0.5 a half cycle
  bool operator==(const Counted&) const = default;
  bool operator<(const Counted& o) const {
    return range != o.range ? range < o.range : count < o.count;
  }
};

// Rainflow counting after ASTM E1049-85, 5.4.4 (three-point rule; half cycles where the range
// holds the starting point, and the residue as half cycles) of turning points, the cycles of
// at least `least` in order of range.
std::vector<Counted> RainflowOf(const Points& points, double least) {
  std::vector<Counted> cycles;
  std::vector<double> stack;
  for (const float p : points) {
    stack.push_back(p);
    while (stack.size() >= 3) {
      const std::size_t n = stack.size();
      const double x = std::fabs(stack[n - 1] - stack[n - 2]);
      const double y = std::fabs(stack[n - 2] - stack[n - 3]);
      if (x < y) break;
      if (n == 3) {
        cycles.push_back({y, 0.5});
        stack.erase(stack.begin());
      } else {
        cycles.push_back({y, 1.0});
        stack.erase(stack.end() - 3, stack.end() - 1);
      }
    }
  }
  for (std::size_t i = 1; i < stack.size(); ++i) {
    cycles.push_back({std::fabs(stack[i] - stack[i - 1]), 0.5});
  }
  std::erase_if(cycles, [&](const Counted& c) { return c.range < least; });
  std::sort(cycles.begin(), cycles.end());
  return cycles;
}

TEST(HistoryImport, TurningPointsOfHandCases) {
  struct Case {
    Points signal, expected;
  };
  const std::vector<Case> cases = {
      {{0, 5, 10, 3}, {0, 10, 3}},                     // a rise merged into its peak
      {{0, 5, 5, 10, 10, 3, 3}, {0, 10, 3}},           // plateaus merged
      {{2, 2, 2, 7, 1, 7, 7}, {2, 7, 1, 7}},           // first and last kept
      {{1, 4, 2, 3, 0}, {1, 4, 2, 3, 0}},              // already turning points
      {{4, 4}, {4}},                                   // no move at all
      {{-1, -3, -2, -2, -5, 6}, {-1, -3, -2, -5, 6}},  // negative values
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TurningPoints(c.signal), c.expected) << "signal of " << c.signal.size() << " values";
  }
}

TEST(HistoryImport, TurningPointsMatchPlainReferenceOnSeededSignals) {
  std::mt19937 rng(20261217);
  // Values on a coarse grid so that plateaus and repeated values occur.
  std::uniform_int_distribution<int> grid(-20, 20);
  for (int trial = 0; trial < 200; ++trial) {
    Points signal(static_cast<std::size_t>(1 + trial * 7 % 500));
    for (float& x : signal) x = static_cast<float>(grid(rng)) * 2.5f;
    EXPECT_EQ(TurningPoints(signal), ReferenceTurningPoints(signal)) << "trial " << trial;
  }
}

TEST(HistoryImport, GateDropsReversalsBelowItsRange) {
  struct Case {
    Points points;
    double gate;
    Points expected;
  };
  // Worked by hand: the racetrack of width `gate` follows the signal; a point is a reversal
  // when the signal comes back from it by at least the gate.
  const std::vector<Case> cases = {
      {{0, 10, 9, 20, 5, 6, 0}, 2, {0, 20, 0}},               // 10-9 and 5-6 below the gate
      {{0, 10, 9, 20, 5, 6, 0}, 1, {0, 10, 9, 20, 5, 6, 0}},  // ranges of 1 reach the gate
      {{0, 10, 9, 20, 5, 6, 0}, 0, {0, 10, 9, 20, 5, 6, 0}},  // no gate
      {{0, 1, 0.5f, 1.5f, 0}, 1, {0, 1.5f, 0}},               // small start, then a large fall
      {{0, 3, 1, 4, -4, -2, -6, 5}, 3, {0, 4, -6, 5}},
      {{0, 1, 0, 1}, 5, {0}},  // nothing reaches the gate
      // Reversals at the start, before the signal has left a band of one gate about its first
      // point, are kept as any other.
      {{200, 260, 140, 260, 140, 700, 200}, 100, {200, 260, 140, 260, 140, 700, 200}},
      {{200, 260, 140, 260, 140, 700, 200}, 130, {200, 140, 700, 200}},
      {{0, 5, -5, 20}, 10, {0, 5, -5, 20}},      // a first reversal of exactly the gate
      {{0, 4, -5, 20}, 10, {0, -5, 20}},         // 4 to -5 below it: the valley only
      {{0, 5, -4, 3, -5, 20}, 10, {0, 5, -5, 20}},  // the start's extremes, not its first turns
      {{0, -8, 2, -6, 4}, 10, {0, -8, 4}},
      {{0, 6, 0, 11}, 10, {0, 11}},              // a valley at the first point's value
      {{0, 30, 20, 40}, 10, {0, 30, 20, 40}},    // one of exactly the gate inside
      {{0, 30, 20.5f, 40}, 10, {0, 40}},         // just below it
      {{0, 30, 20, 40}, 10.0001, {0, 40}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GateReversals(c.points, c.gate), c.expected) << "gate " << c.gate;
  }
}

TEST(HistoryImport, GatedSeededSignalKeepsOnlyRangesOfTheGate) {
  std::mt19937 rng(7);
  std::normal_distribution<float> noise(0.0f, 30.0f);
  Points signal(20000);
  for (float& x : signal) x = noise(rng);
  const double gate = 40.0;
  const Points points = GateReversals(TurningPoints(signal), gate);
  ASSERT_GT(points.size(), 10u);
  // Every range between two inner reversals reaches the gate, and they alternate.
  for (std::size_t i = 1; i + 2 < points.size(); ++i) {
    EXPECT_GE(std::fabs(points[i + 1] - points[i]), gate) << "range at reversal " << i;
    EXPECT_LT((points[i + 1] - points[i]) * (points[i] - points[i - 1]), 0.0f)
        << "reversal " << i << " is not a turn";
  }
  // The signal's extremes are never filtered away.
  EXPECT_EQ(*std::max_element(points.begin(), points.end()),
            *std::max_element(signal.begin(), signal.end()));
  EXPECT_EQ(*std::min_element(points.begin(), points.end()),
            *std::min_element(signal.begin(), signal.end()));
}

// Seeded signals of every length and start, reduced and gated, against the plain reference;
// and every cycle of at least the gate that ASTM E1049 counts in the signal (full cycles and
// the residue's half cycles) is counted in the gated points too, with its range.
TEST(HistoryImport, GateMatchesPlainReferenceAndKeepsEveryCycleOfTheGate) {
  std::mt19937 rng(20261218);
  std::uniform_int_distribution<int> grid(-20, 20);
  const double gates[] = {2.5, 5, 10, 12.5, 20, 30, 45};
  int atTheStart = 0;  // signals whose first reversal lies within a gate of the first point
  for (int trial = 0; trial < 600; ++trial) {
    Points signal(static_cast<std::size_t>(2 + trial * 13 % 97));
    for (float& x : signal) x = static_cast<float>(grid(rng)) * 2.5f;
    const double gate = gates[trial % std::size(gates)];
    SCOPED_TRACE("trial " + std::to_string(trial) + ", gate " + std::to_string(gate));
    const Points gated = GateReversals(TurningPoints(signal), gate);
    EXPECT_EQ(gated, ReferenceGate(signal, gate));
    EXPECT_EQ(RainflowOf(gated, gate), RainflowOf(TurningPoints(signal), gate));
    if (gated.size() > 1 && std::fabs(double{gated[1]} - gated[0]) < gate) ++atTheStart;
  }
  EXPECT_GT(atTheStart, 100) << "too few signals with a reversal at their start";
}

TEST(HistoryImport, FilesOfGoodShapes) {
  struct Case {
    const char* name;
    std::string text;
    HistoryImportOptions options;
    Points expected;
    std::int64_t samples;
  };
  const std::vector<Case> cases = {
      {"one column", "0\n100\n-50\n80\n", {}, {0, 100, -50, 80}, 4},
      {"header and two columns, comma",
       "time,stress\n0,0\n0.1,100\n0.2,-50\n0.3,80\n",
       {},
       {0, 100, -50, 80},
       4},
      {"blanks and tabs, CRLF, blank lines",
       "t s\r\n\r\n0\t0\r\n0.1  1e2\r\n\r\n0.2 -5E1\r\n0.3 +80",
       {},
       {0, 100, -50, 80},
       4},
      {"semicolons", "0;0\n1;100\n2;-50\n3;80\n", {}, {0, 100, -50, 80}, 4},
      {"scale kN/mm2 to MPa", "0.0\n0.1\n-0.05\n0.08\n", {1000.0, 0.0}, {0, 100, -50, 80}, 4},
      {"plateaus and rises", "0\n50\n100\n100\n-50\n-50\n0\n80\n", {}, {0, 100, -50, 80}, 8},
      {"gate", "0\n100\n90\n-50\n-40\n80\n", {1.0, 20.0}, {0, 100, -50, 80}, 6},
      {"byte order mark", "\xEF\xBB\xBFvalue\n0\n100\n-50\n", {}, {0, 100, -50}, 3},
  };
  for (const Case& c : cases) {
    const HistoryImportOutcome o = ImportHistoryText(c.text, c.options);
    ASSERT_TRUE(o.ok()) << c.name << ": " << o.error;
    EXPECT_EQ(o.history.points, c.expected) << c.name;
    EXPECT_EQ(o.history.samples, c.samples) << c.name;
    EXPECT_EQ(o.history.max, 100.0f) << c.name;
    EXPECT_EQ(o.history.min, -50.0f) << c.name;
  }
}

// Files as loggers write them (comment lines, several channels, timestamps, decimal commas)
// give the points of the plain one-column file of the same values: 0, 100, -50, 80.
TEST(HistoryImport, LoggerFilesGiveThePointsOfThePlainFile) {
  const HistoryImportOutcome plain = ImportHistoryText("0\n100\n-50\n80\n", {});
  ASSERT_TRUE(plain.ok()) << plain.error;
  ASSERT_EQ(plain.history.points, (Points{0, 100, -50, 80}));
  struct Case {
    const char* name;
    std::string text;
    int column;
  };
  const std::vector<Case> cases = {
      {"three columns, comment header, decimal commas",
       "# Logger 7, channel export\n# 2024-05-01\ntime [s];strain;stress [MPa]\n"
       "0,000;0,0001;0,0\n0,001;0,0005;100,0\n# a marker\n0,002;-0,0002;-50,0\n"
       "0,003;0,0004;80\n",
       3},
      {"the same, tabs", "#x\nt\te\ts\n0,0\t1,5\t0\n0,1\t2,5\t1e2\n0,2\t3\t-5e1\n0,3\t4\t80,0\n",
       3},
      {"a middle column", "a;b;c\n9;0;7\n9;100;7\n9;-50;7\n9;80;7\n", 2},
      {"the first column", "0,5,5\n100,5,5\n-50,5,5\n80,5,5\n", 1},
      {"ISO 8601 timestamps", "2024-05-01T12:00:00.000,0\n2024-05-01T12:00:00.125,100\n"
       "2024-05-01T12:00:00.250,-50\n2024-05-01T12:00:00.375Z,80\n", 0},
      {"date and time parted by a blank, chosen column",
       "Date Time;ch1;ch2\n2024-05-01 12:00:00,000;7;0\n2024-05-01 12:00:00,125;7;100\n"
       "2024-05-01 12:00:00,250;7;-50\n2024-05-01 12:00:00,375+02:00;7;80\n", 3},
      {"times of day, decimal commas", "12:00:00,125;0\n12:00:00,250;100\n"
       "12:00:00,375;-50,0\n12:00:01;80\n", 0},
      {"times of day without seconds", "9:58 0\n9:59 100\n10:00 -50\n10:01 80\n", 0},
      {"comments between values and indented", "0\n  # pause\n100\n#\n-50\n80\n# end\n", 0},
      {"a header after comments", "# a\n# b\nstress\n0\n100\n-50\n80\n", 0},
      {"two columns chosen as the last", "0;0\n1;100\n2;-50\n3;80\n", 2},
      {"a decimal point in a semicolon file", "0;0.0\n1;100.0\n2;-50\n3;80\n", 0},
  };
  for (const Case& c : cases) {
    HistoryImportOptions options;
    options.column = c.column;
    const HistoryImportOutcome o = ImportHistoryText(c.text, options);
    EXPECT_TRUE(o.ok()) << c.name << ": " << o.error;
    if (!o.ok()) continue;
    EXPECT_EQ(o.history.points, plain.history.points) << c.name;
    EXPECT_EQ(o.history.samples, 4) << c.name;
    EXPECT_EQ(o.history.max, 100.0f) << c.name;
    EXPECT_EQ(o.history.min, -50.0f) << c.name;
  }
}

// The extremes of the imported points are the signal's own, on either side of 0: a signal
// that stays above 0 (below 0) has its smallest (largest) point above (below) 0.
TEST(HistoryImport, ExtremesOfASignalOnOneSideOfZero) {
  struct Case {
    const char* name;
    std::string text;
    HistoryImportOptions options;
    Points expected;
    float max, min;
  };
  const std::vector<Case> cases = {
      {"above 0", "120\n40\n300\n80\n250\n", {}, {120, 40, 300, 80, 250}, 300, 40},
      {"above 0, first point largest", "300\n40\n200\n60\n", {}, {300, 40, 200, 60}, 300, 40},
      {"above 0, gated", "200\n260\n140\n260\n250\n700\n200\n", {1.0, 100.0},
       {200, 260, 140, 700, 200}, 700, 140},
      {"below 0", "-120\n-40\n-300\n-80\n-250\n", {}, {-120, -40, -300, -80, -250}, -40, -300},
      {"below 0, first point smallest", "-300\n-40\n-200\n-60\n", {}, {-300, -40, -200, -60},
       -40, -300},
      {"below 0, scaled", "-0.2\n-0.05\n-0.3\n", {1000.0, 0.0}, {-200, -50, -300}, -50, -300},
  };
  for (const Case& c : cases) {
    const HistoryImportOutcome o = ImportHistoryText(c.text, c.options);
    ASSERT_TRUE(o.ok()) << c.name << ": " << o.error;
    EXPECT_EQ(o.history.points, c.expected) << c.name;
    EXPECT_EQ(o.history.max, c.max) << c.name;
    EXPECT_EQ(o.history.min, c.min) << c.name;
  }
}

TEST(HistoryImport, FilesRefusedWithTheLineAtFault) {
  struct Case {
    const char* name;
    std::string text;
    HistoryImportOptions options;
    std::string errorStart;
  };
  const std::vector<Case> cases = {
      {"a word in the data", "s\n0\n100\nabc\n-50\n", {}, "Line 4: \"abc\" is not a number"},
      {"decimal comma", "0\n100\n-50,5\n", {}, "Line 3: 2 columns where the lines before have 1"},
      {"a second header", "a\nb\n0\n", {}, "Line 2: \"b\" is not a number"},
      {"not finite", "0\n100\ninf\n-50\n", {}, "Line 3: \"inf\" is not a finite number"},
      {"nan", "0\nnan\n", {}, "Line 2: \"nan\" is not a finite number"},
      {"beyond double", "0\n1e400\n", {}, "Line 2: \"1e400\" is out of range"},
      // A first line written as a number that cannot be taken is no header naming the columns.
      {"nan on the first line", "nan\n0\n100\n-50\n", {}, "Line 1: \"nan\" is not a finite"},
      {"inf after a time", "0,-inf\n1,0\n2,100\n3,-50\n", {}, "Line 1: \"-inf\" is not a finite"},
      {"beyond double on the first line", "\n1e400\n0\n100\n-50\n", {},
       "Line 2: \"1e400\" is out of range"},
      {"beyond single when scaled", "0\n1e30\n-1\n", {1e10, 0.0}, "Line 2: the value scaled"},
      {"three columns, none chosen", "0,1,2\n", {},
       "Line 1: 3 columns: choose the column of the values (--history-column N"},
      {"four columns after a header and comments, none chosen",
       "# logger\nt;a;b;c\n# channels\n0;1;2;3\n", {}, "Line 4: 4 columns: choose"},
      {"a chosen column a line lacks", "t;a;b\n0;1;2\n1;3\n", {1.0, 0.0, 3},
       "Line 3: no column 3 (the line has 2)"},
      {"a chosen column beyond the first line", "0;1\n1;3\n", {1.0, 0.0, 3},
       "Line 1: no column 3 (the line has 2)"},
      {"a word in the chosen column", "# c\nt,a,b\n0,1,2\n1,x,3\n", {1.0, 0.0, 2},
       "Line 4: \"x\" is not a number"},
      {"a timestamp as the value", "12:00:00\n12:00:01\n", {},
       "Line 1: \"12:00:00\" is a time, not a value"},
      {"a timestamp chosen as the value", "2024-05-01T12:00:00;1\n", {1.0, 0.0, 1},
       "Line 1: \"2024-05-01T12:00:00\" is a time"},
      {"a timestamp in the value column", "0;1\n1;12:00\n", {},
       "Line 2: \"12:00\" is a time, not a value"},
      {"a timestamp that is no time", "0;1\n25:00:00;1\n", {}, "Line 2: \"25:00:00\" is not a number"},
      {"minutes beyond the hour", "0;1\n12:60;1\n", {}, "Line 2: \"12:60\" is not a number"},
      {"a date of another form", "0;1\n01.05.2024;1\n", {}, "Line 2: \"01.05.2024\" is not a"},
      {"a decimal comma in a comma file", "0,1.5\n1,2,5\n", {},
       "Line 2: 3 columns: choose"},
      {"decimal commas mixed into a semicolon file", "0;1,5\n1;2,5;3\n", {1.0, 0.0, 2},
       "Line 2: 3 columns where the lines before have 2"},
      {"a comma of thousands", "0;1,5\n1;1,234,5\n", {},
       "Line 2: \"1,234,5\" is not a number"},
      {"a bad time", "0,0\nx,100\n", {}, "Line 2: \"x\" is not a number"},
      {"trailing garbage", "0\n12abc\n", {}, "Line 2: \"12abc\" is not a number"},
      {"blank lines counted", "\n\n0\n\n5x\n", {}, "Line 5: \"5x\" is not a number"},
      {"two turning points", "0\n100\n100\n", {}, "The signal has 2 turning points"},
      {"header only", "stress\n", {}, "The signal has 0 turning points"},
      {"gated to one point", "0\n1\n0\n1\n", {1.0, 5.0}, "The signal has 1 turning point "},
  };
  for (const Case& c : cases) {
    const HistoryImportOutcome o = ImportHistoryText(c.text, c.options);
    EXPECT_EQ(o.error.substr(0, c.errorStart.size()), c.errorStart) << c.name << ": " << o.error;
    EXPECT_TRUE(o.history.points.empty()) << c.name;
  }
}

TEST(HistoryImport, MissingFileIsRefusedNamingIt) {
  const std::filesystem::path missing =
      std::filesystem::temp_directory_path() / "history_import_test_missing.csv";
  std::filesystem::remove(missing);
  const HistoryImportOutcome o = ImportHistoryFile(missing, {});
  EXPECT_NE(o.error.find(missing.string()), std::string::npos) << o.error;
  EXPECT_NE(o.error.find("no such file"), std::string::npos) << o.error;
}

TEST(HistoryImport, MillionLineFileReducesToThePlainReference) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("history_import_test_" + std::to_string(::getpid()) + ".csv");
  std::mt19937 rng(1000000);
  std::uniform_int_distribution<int> step(-400, 400);
  Points signal(1000000);
  {
    std::ofstream out(file);
    out << "time [s],stress [MPa]\n";
    int level = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
      level = std::clamp(level + step(rng), -20000, 20000);
      signal[i] = static_cast<float>(level / 100.0);  // as the file's text reads back
      out << i * 0.001 << ',' << level / 100.0 << '\n';
    }
  }
  const HistoryImportOutcome o = ImportHistoryFile(file, {});
  std::filesystem::remove(file);
  ASSERT_TRUE(o.ok()) << o.error;
  EXPECT_EQ(o.history.samples, 1000000);
  EXPECT_EQ(o.history.points, ReferenceTurningPoints(signal));
}

// A signal of more turning points than the caller keeps (keepAtMost) is read to its end and
// counted, without its points: the count and the extremes are those of the plain references
// (turning points, then the gate), and a limit of the count or more keeps every point.
TEST(HistoryImport, PointsBeyondTheKeptAreCountedNotHeld) {
  std::mt19937 rng(4242);
  std::uniform_int_distribution<int> grid(-40, 40);
  std::ostringstream text;
  text << "stress\n";
  Points signal(5000);
  for (float& x : signal) {
    const int v = grid(rng);
    x = static_cast<float>(v) * 0.5f;  // as the file's text reads back
    text << v * 0.5 << '\n';
  }
  for (const double gate : {0.0, 3.0}) {
    SCOPED_TRACE("gate " + std::to_string(gate));
    const Points plain = TurningPoints(signal);
    const Points reference = gate > 0 ? ReferenceGate(signal, gate) : ReferenceTurningPoints(signal);
    ASSERT_EQ(plain, ReferenceTurningPoints(signal));
    ASSERT_GT(reference.size(), 100u);
    const auto n = static_cast<std::int64_t>(reference.size());
    HistoryImportOptions options;
    options.gate = gate;
    for (const std::size_t keep : {std::size_t{1}, std::size_t{3}, reference.size() - 1,
                                   reference.size(), reference.size() + 1, std::size_t{0}}) {
      SCOPED_TRACE("keep at most " + std::to_string(keep));
      options.keepAtMost = keep;
      const HistoryImportOutcome o = ImportHistoryText(text.str(), options);
      ASSERT_TRUE(o.ok()) << o.error;
      EXPECT_EQ(o.history.samples, 5000);
      EXPECT_EQ(o.history.pointCount, n);
      EXPECT_EQ(o.history.max, *std::max_element(reference.begin(), reference.end()));
      EXPECT_EQ(o.history.min, *std::min_element(reference.begin(), reference.end()));
      const bool all = keep == 0 || keep >= reference.size();
      EXPECT_EQ(o.history.dropped, !all);
      EXPECT_EQ(o.history.points, all ? reference : Points{});
    }
  }
}

// A file is read in pieces of a megabyte: lines cut by a piece's end, CRLF breaks, a byte order
// mark, comment lines, a decimal comma and a last line without a break read as the same text
// read whole, and a fault far into the file is named by its own line.
TEST(HistoryImport, FileReadInPiecesReadsAsItsWholeText) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> step(-300, 300);
  std::string text = "\xEF\xBB\xBFtime;strain gauge 1;stress\r\n";
  int level = 0;
  for (int i = 0; i < 300000; ++i) {
    if (i % 997 == 0) text += "# marker " + std::to_string(i) + "\r\n";
    level = std::clamp(level + step(rng), -30000, 30000);
    text += std::to_string(i) + ";0,5;" + std::to_string(level / 100) + "," +
            std::to_string(std::abs(level % 100)) + (i + 1 < 300000 ? "\r\n" : "");
  }
  ASSERT_GT(text.size(), 3u << 20);  // several pieces
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("history_import_pieces_" + std::to_string(::getpid()) + ".csv");
  const auto write = [&](const std::string& t) {
    std::ofstream out(file, std::ios::binary);
    out << t;
  };
  HistoryImportOptions options;
  options.column = 3;
  write(text);
  const HistoryImportOutcome whole = ImportHistoryText(text, options);
  const HistoryImportOutcome pieces = ImportHistoryFile(file, options);
  ASSERT_TRUE(whole.ok()) << whole.error;
  ASSERT_TRUE(pieces.ok()) << pieces.error;
  EXPECT_EQ(pieces.history.samples, 300000);
  EXPECT_EQ(pieces.history.points, whole.history.points);
  EXPECT_EQ(pieces.history.max, whole.history.max);
  EXPECT_EQ(pieces.history.min, whole.history.min);

  // Line 250,000 of the data (the header, 251 comment lines before it) made a word.
  std::size_t at = 0;
  int line = 0;
  while (line < 250000 + 1 + 251 - 1) {
    at = text.find('\n', at) + 1;
    ++line;
  }
  const std::size_t end = text.find('\r', at);
  std::string faulty = text;
  faulty.replace(at, end - at, "1;0,5;broken");
  write(faulty);
  const HistoryImportOutcome refusedWhole = ImportHistoryText(faulty, options);
  const HistoryImportOutcome refusedPieces = ImportHistoryFile(file, options);
  std::filesystem::remove(file);
  const std::string expected = "Line " + std::to_string(line + 1) + ": \"broken\" is not a number";
  EXPECT_EQ(refusedWhole.error, expected);
  EXPECT_EQ(refusedPieces.error, expected);
}

// The record that takes an imported history describes it: its points, extremes, the name cut to
// ten characters (characters, not bytes) and no duration; the rest of the record stays.
TEST(HistoryImport, DescribedRecordTakesTheFiguresOfTheImportedHistory) {
  LoadingDatabase db;
  db.historyPoints[4] = 40;
  db.historyMax[4] = 130;
  db.historyMin[4] = -20;
  db.recordTime[4] = 90;
  db.historyName[4] = "Flight";
  db.title[4] = "kept";
  db.maxRange[4] = 150;
  db.historyPoints[5] = 7;
  ImportedHistory imported;
  imported.points = {1.5f, -2.25f, 3.0f, -0.5f};
  imported.max = 3.0f;
  imported.min = -2.25f;
  DescribeImportedHistory(db, 4, imported, "\u00e9tape-longue-du-vol.csv");
  EXPECT_EQ(db.historyPoints[4], 4);
  EXPECT_EQ(db.historyMax[4], 3.0f);
  EXPECT_EQ(db.historyMin[4], -2.25f);
  EXPECT_EQ(db.recordTime[4], 0.0f) << "an imported signal has no duration";
  EXPECT_EQ(db.historyName[4], "\u00e9tape-long") << "the first ten characters";
  EXPECT_EQ(db.title[4], "kept");
  EXPECT_EQ(db.maxRange[4], 150.0f);
  EXPECT_EQ(db.historyPoints[5], 7) << "another record changed";
}

}  // namespace
}  // namespace common::loadingdb
