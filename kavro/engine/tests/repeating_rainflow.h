// A plain count of the cycles of a stress history that repeats (ASTM E1049-85, 5.4.4), for the
// tests of the program's count and of lives under it, and seeded histories to count.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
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

}  // namespace kavro::engine::testing
