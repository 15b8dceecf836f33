// A plain count of the cycles of a stress history that repeats (ASTM E1049-85, 5.4.4), for the
// tests of the program's count and of lives under it, and seeded histories to count.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

namespace kavro::engine::testing {

// One full cycle: its range and its mean.
struct Cycle {
  float range;
  float mean;
  bool operator==(const Cycle&) const = default;
};

inline void PrintTo(const Cycle& c, std::ostream* os) {
  *os << "{" << c.range << ", " << c.mean << "}";
}

// The cycles of one block of a history that repeats, counted by the rainflow method of ASTM
// E1049-85 (5.4.4), written out plainly: the peaks and valleys of the repeating history (equal
// neighbours merged, then every point kept that the history turns at, its neighbours taken
// round the block), begun at the one of largest magnitude and closed with it, and counted by
// the three-point rule: read the next point; while three or more points are held, X the newest
// range and Y the one before it, if X >= Y count Y as one cycle and drop both its points.
// Ranges are compared in single precision, as the program compares them; range and mean are
// those of the points times `scale`.
inline std::vector<Cycle> RepeatingHistoryCycles(const std::vector<float>& history,
                                                 float scale = 1.0f) {
  std::vector<float> v;
  for (const float x : history) {
    if (v.empty() || x != v.back()) v.push_back(x);
  }
  while (v.size() > 1 && v.front() == v.back()) v.pop_back();
  const std::size_t n = v.size();
  std::vector<float> turning;
  for (std::size_t i = 0; i < n && n > 1; ++i) {
    const double before = static_cast<double>(v[i]) - v[(i + n - 1) % n];
    const double after = static_cast<double>(v[(i + 1) % n]) - v[i];
    if (before * after < 0) turning.push_back(v[i]);
  }
  if (turning.size() < 2) return {};
  const auto largest = std::max_element(turning.begin(), turning.end(), [](float a, float b) {
    return std::fabs(a) < std::fabs(b);
  });
  std::rotate(turning.begin(), largest, turning.end());
  turning.push_back(turning.front());
  std::vector<float> held;
  std::vector<Cycle> cycles;
  for (const float point : turning) {
    held.push_back(point);
    while (held.size() >= 3) {
      const std::size_t k = held.size();
      const float x = std::fabs(held[k - 1] - held[k - 2]);
      const float y = std::fabs(held[k - 2] - held[k - 3]);
      if (x < y) break;
      cycles.push_back({std::fabs((held[k - 3] - held[k - 2]) * scale),
                        (held[k - 3] + held[k - 2]) * scale / 2.0f});
      held.erase(held.begin() + static_cast<std::ptrdiff_t>(k - 3),
                 held.begin() + static_cast<std::ptrdiff_t>(k - 1));
    }
  }
  return cycles;
}

// A seeded history of 1 to `most` points drawn from `draw`, with up to three points on the way
// from each point to the next (or the point again); `grid` rounds them to whole numbers.
template <typename Draw>
std::vector<float> SeededHistory(std::mt19937& random, int most, bool grid, Draw&& draw) {
  std::uniform_int_distribution<int> length(1, most);
  std::uniform_int_distribution<int> extra(0, 3);
  std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
  std::vector<float> h;
  const int points = length(random);
  for (int i = 0; i < points; ++i) {
    const float next = draw();
    if (!h.empty()) {
      const float last = h.back();
      for (int j = extra(random); j > 0; --j) {
        float between = last + fraction(random) * (next - last);
        if (grid) between = std::round(between);
        h.push_back(std::clamp(between, std::min(last, next), std::max(last, next)));
      }
    }
    h.push_back(next);
  }
  return h;
}

// The points of the rainflow benchmark (bench/rainflow_bench.cpp): peaks and valleys of a random
// load, each 1 to 200 from the one before, with a point half-way between some of them; n points.
inline std::vector<float> PointsWithSomeOnTheWay(std::int32_t n, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<float> step(1.0f, 200.0f);
  std::uniform_int_distribution<int> onTheWay(0, 7);
  std::vector<float> h;
  h.reserve(static_cast<std::size_t>(n));
  float value = 0.0f;
  for (std::int32_t i = 0; static_cast<std::int32_t>(h.size()) < n; ++i) {
    const float next = value + (i % 2 == 0 ? 1.0f : -1.0f) * step(generator);
    if (onTheWay(generator) == 0 && static_cast<std::int32_t>(h.size()) + 1 < n) {
      h.push_back(value + 0.5f * (next - value));
    }
    value = next;
    h.push_back(value);
  }
  return h;
}

// A plain rainflow counter of a repeating history as a fatigue library counts one (ASTM
// E1049-85, the four-point form of the rainflow rule over a stack, Amzallag et al. 1994): the
// points reduced to peaks and valleys into a buffer of its own and counted through a stack, which
// keeps the first point (a range holding it is no full cycle of the history taken once); what is
// left, the residue, then followed by itself, its end joined to its start as peaks and valleys
// again (a point on the way dropped, equal neighbours merged), and counted once more: the cycles
// that close only where the history follows itself. Buffers are kept between counts, as a library
// object counting again keeps them. The anchor of the rainflow benchmark.
class PlainRainflowCounter {
 public:
  std::int32_t Count(const float* x, std::int32_t n) {
    turning_.clear();
    for (std::int32_t i = 0; i < n; ++i) KeepTurning(x[i], turning_);
    stack_.clear();
    cycles_ = 0;
    range_.clear();
    mean_.clear();
    for (const float p : turning_) Push(p);
    // The residue followed by itself, counted from an empty stack: its first copy closes
    // nothing (it is what the rule left), the second closes its cycles across the joint.
    joined_.clear();
    for (int copy = 0; copy < 2; ++copy) {
      for (const float p : stack_) KeepTurning(p, joined_);
    }
    stack_.clear();
    for (const float p : joined_) Push(p);
    return cycles_;
  }

  // The cycles of the last count, in the order they closed.
  const std::vector<float>& ranges() const { return range_; }
  const std::vector<float>& means() const { return mean_; }

 private:
  // Appends p to the peaks and valleys in `kept`: merged with an equal last point, or moving
  // the last point on when that lay on the way to p.
  static void KeepTurning(float p, std::vector<float>& kept) {
    const std::size_t k = kept.size();
    if (k > 0 && p == kept[k - 1]) return;
    if (k >= 2 && (static_cast<double>(kept[k - 1]) - kept[k - 2]) *
                          (static_cast<double>(p) - kept[k - 1]) > 0) {
      kept[k - 1] = p;
    } else {
      kept.push_back(p);
    }
  }

  // Four points A B C D on top of the stack: B-C is a cycle when its range is not larger than
  // A-B nor C-D; B and C leave.
  void Push(float p) {
    stack_.push_back(p);
    while (stack_.size() >= 4) {
      const std::size_t t = stack_.size();
      const float after = std::fabs(stack_[t - 1] - stack_[t - 2]);
      const float range = std::fabs(stack_[t - 2] - stack_[t - 3]);
      const float before = std::fabs(stack_[t - 3] - stack_[t - 4]);
      if (range > after || range > before) break;
      range_.push_back(range);
      mean_.push_back((stack_[t - 2] + stack_[t - 3]) / 2.0f);
      ++cycles_;
      stack_[t - 3] = stack_[t - 1];
      stack_.resize(t - 2);
    }
  }

  std::vector<float> turning_, stack_, joined_, range_, mean_;
  std::int32_t cycles_ = 0;
};

}  // namespace kavro::engine::testing
