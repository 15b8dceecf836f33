// A measured signal that starts between its extremes is begun at its point of largest magnitude,
// as the block a notch analysis repeats (StartAtLargestMagnitude). A repeating history has the
// same cycles wherever it is begun: the rotated block's cycles are checked against the signal's
// own, both counted by a plain rainflow count written here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/loadingdb/history_import.h"
#include "tiven/databases/notch_loading_readers.h"

namespace tiven::databases {
namespace {

using common::loadingdb::ImportedHistory;
using Cycle = std::pair<float, float>;  // (valley, peak) of a closed cycle

// The peaks and valleys of `points` (equal neighbours merged, points on the way dropped; the
// first and the last kept).
std::vector<float> Reversals(const std::vector<float>& points) {
  std::vector<float> r;
  for (float p : points) {
    if (!r.empty() && r.back() == p) continue;
    if (r.size() >= 2 && (r.back() - r[r.size() - 2]) * (p - r.back()) > 0) r.back() = p;
    else r.push_back(p);
  }
  return r;
}

// The closed cycles of a plain rainflow count (ASTM E1049-85, 5.4.4, without the half cycles:
// a range no larger than both its neighbours closes a cycle and its two points are taken out),
// over `repetitions` of `block` joined end to start; sorted.
std::vector<Cycle> ClosedCycles(const std::vector<float>& block, int repetitions) {
  std::vector<float> signal;
  for (int i = 0; i < repetitions; ++i) signal.insert(signal.end(), block.begin(), block.end());
  std::vector<float> stack;
  std::vector<Cycle> cycles;
  for (float p : Reversals(signal)) {
    stack.push_back(p);
    while (stack.size() >= 4) {
      const std::size_t n = stack.size();
      const float x = std::fabs(stack[n - 1] - stack[n - 2]);
      const float y = std::fabs(stack[n - 2] - stack[n - 3]);
      const float z = std::fabs(stack[n - 3] - stack[n - 4]);
      if (y > x || y > z) break;
      cycles.emplace_back(std::min(stack[n - 2], stack[n - 3]), std::max(stack[n - 2], stack[n - 3]));
      stack.erase(stack.end() - 3, stack.end() - 1);
    }
  }
  std::sort(cycles.begin(), cycles.end());
  return cycles;
}

// The cycles of one block of the repeating history: those the second repetition closes (the
// count over two repetitions less the count over one; the first leaves the residue the second
// closes, after which every repetition closes the same cycles).
std::vector<Cycle> CyclesPerBlock(const std::vector<float>& block) {
  std::vector<Cycle> two = ClosedCycles(block, 2);
  for (const Cycle& c : ClosedCycles(block, 1)) {
    const auto at = std::find(two.begin(), two.end(), c);
    if (at != two.end()) two.erase(at);
  }
  return two;
}

ImportedHistory History(std::vector<float> points) {
  ImportedHistory h;
  h.points = common::loadingdb::TurningPoints(points);
  h.max = *std::max_element(h.points.begin(), h.points.end());
  h.min = *std::min_element(h.points.begin(), h.points.end());
  return h;
}

std::vector<float> Seeded(int count) {
  std::mt19937 generator(20260101u);
  std::uniform_real_distribution<float> peak(20.0f, 300.0f), valley(-250.0f, 10.0f);
  std::vector<float> points{35.0f};
  for (int i = 1; i < count; ++i) {
    points.push_back(std::round((i % 2 == 1 ? peak : valley)(generator)));
  }
  return points;
}

TEST(RepeatedBlockStartTest, ARotatedBlockHasTheCyclesOfTheRepeatingSignal) {
  const struct {
    const char* what;
    std::vector<float> signal;
    std::vector<float> rotated;  // worked out by hand; empty: not written out
  } cases[] = {
      // Begun at 400: 400 -200 50 100, closed with 400; 50 and 100 lie on the way up.
      {"the import's example", {100, 400, -200, 50}, {400, -200, 400}},
      // The largest magnitude a valley: 200 -450 300 -50 as peaks and valleys; begun at -450:
      // -450 300 -50 200, closed with -450.
      {"a valley the largest", {200, -300, -450, -100, 300, -50}, {-450, 300, -50, 200, -450}},
      // The end 40 and the start 60 lie on the way from -90 to 150.
      {"the join on the way", {60, 150, -20, 90, -90, 40}, {150, -20, 90, -90, 150}},
      {"fifty seeded points", Seeded(50), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ImportedHistory h = History(c.signal);
    const std::vector<float> before = h.points;
    const std::size_t held = std::max(h.points.capacity(), h.points.size() + 1);
    float largest = 0;  // the first point of largest magnitude
    for (float p : before) {
      if (std::fabs(p) > std::fabs(largest)) largest = p;
    }
    const std::string remark = StartAtLargestMagnitude(h);
    EXPECT_FALSE(remark.empty());
    if (!c.rotated.empty()) EXPECT_EQ(h.points, c.rotated);
    ASSERT_GE(h.points.size(), 3u);
    EXPECT_EQ(h.points.front(), largest);
    EXPECT_EQ(h.points.back(), largest);
    EXPECT_EQ(Reversals(h.points), h.points) << "every point a peak or a valley";
    // Reduced where it stands: a long signal is held once, with room for its closing point.
    EXPECT_LE(h.points.capacity(), held);
    EXPECT_EQ(*std::max_element(h.points.begin(), h.points.end()), h.max);
    EXPECT_EQ(*std::min_element(h.points.begin(), h.points.end()), h.min);
    EXPECT_TRUE(StartsAtRecordExtreme(h.points.front(), h.max, h.min));
    EXPECT_TRUE(HistoryStartRefusal(h.points.front(), h.max, h.min).empty());
    // The repeated block closes the cycles the repeated signal closes.
    const std::vector<Cycle> signalCycles = CyclesPerBlock(before);
    EXPECT_FALSE(signalCycles.empty());
    EXPECT_EQ(CyclesPerBlock(h.points), signalCycles);
    // Begun and closed at its largest magnitude, one pass over the block closes them all.
    EXPECT_EQ(ClosedCycles(h.points, 1).size() + 1, signalCycles.size())
        << "one pass leaves only the largest cycle open, from the start to the end";
  }
}

TEST(RepeatedBlockStartTest, ASignalStartingAtAnExtremeOrAtZeroStaysAsItIs) {
  for (const std::vector<float>& signal : std::vector<std::vector<float>>{
           {400, -200, 50, 100}, {-200, 400, 50, 100}, {0, 400, -200, 50}}) {
    ImportedHistory h = History(signal);
    const std::vector<float> before = h.points;
    EXPECT_EQ(StartAtLargestMagnitude(h), "");
    EXPECT_EQ(h.points, before);
  }
}

TEST(RepeatedBlockStartTest, TheRemarkSaysWhereTheBlockBegins) {
  ImportedHistory h = History({100, 400, -200, 50});
  EXPECT_EQ(StartAtLargestMagnitude(h), "begun at 400, its largest magnitude, as a repeated block");
}

}  // namespace
}  // namespace tiven::databases
