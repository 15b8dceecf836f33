/*
 * Keeps the piecewise power-law curve consistent, from the meeting point of two neighbours up to
 * the checks of a whole curve. Segment i is stored at index i of five-entry tables, with index 0
 * unused, and K[i] is where segment i takes over from i - 1; K[1] holds the threshold instead.
 * Edits and the run check both get their transitions from the same function, while the continuity
 * test only reads the stored ones.
 */
#include "kavro/inputs/growth_segments.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "kavro/engine/growth_law_table.h"
#include "kavro/records/engine_records.h"

namespace kavro::inputs {

namespace rt = platform::runtime;

std::optional<float> TransitionK(double cLower, float nLower, double cUpper, float nUpper,
                                 bool twoParameterLaw) {
  if (!(cLower > 0) || !(cUpper > 0) || nLower == nUpper) return std::nullopt;
  const double slope = static_cast<double>(nLower) - static_cast<double>(nUpper);
  // Equating the two laws gives K^(nLower - nUpper) = cUpper / cLower. With C = 1E-12, n = 4 below
  // and C = 1E-10, n = 2 above, K^2 = 100 and K = 10.
  const double k = twoParameterLaw ? std::pow(cUpper / cLower, 1.0 / slope)
                                   : std::exp((std::log(cUpper) - std::log(cLower)) / slope);
  // The range is tested before the cast, since converting a double beyond the float range is
  // undefined.
  if (!std::isfinite(k) || std::fabs(k) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(k);
}

bool RecomputeTransitions(material::FcgMaterialData& m, int from, bool twoParameterLaw) {
  bool all = true;
  // Segment 1 has no lower neighbour, so the walk starts at 2 at the earliest; the limit of 4
  // keeps the index inside the tables whatever the count says.
  for (int i = std::max(from, 2); i <= m.segmentCount && i <= 4; ++i) {
    if (m.segmentC[i] == 0) break;
    const std::optional<float> k = TransitionK(m.segmentC[i - 1], m.segmentN[i - 1],
                                               m.segmentC[i], m.segmentN[i], twoParameterLaw);
    // A pair without a meeting point (equal slopes, an empty lower segment) keeps its stored
    // transition; the run check removes such a segment.
    if (k) {
      m.segmentK[i] = *k;
    } else {
      all = false;
    }
  }
  return all;
}

bool CheckGrowthSegments(std::int16_t& count, std::array<double, 5>& c, std::array<float, 5>& n,
                         std::array<float, 5>& k, std::array<float, 5>& gamma,
                         bool twoParameterLaw, rt::Prompter& prompter) {
  bool refused = false;
  const std::int16_t incoming = count;
  // Walking downwards lets a segment be removed without disturbing the pairs still to be visited,
  // which all lie below it.
  for (int i = count - 1; i >= 1; --i) {
    const int a = i + 1;
    if (c[i] == 0) break;
    if (n[i] == n[a] || n[a] == 0) {
      for (int j = a; j <= count - 1; ++j) {
        c[j] = c[j + 1];
        n[j] = n[j + 1];
        gamma[j] = gamma[j + 1];
        k[j] = k[j + 1];
      }
      c[count] = 0;
      n[count] = 0;
      gamma[count] = 0;
      k[count] = 0;
      --count;
    } else if (std::optional<float> t = TransitionK(c[i], n[i], c[a], n[a], twoParameterLaw)) {
      k[a] = *t;
    } else {
      // No meeting point although the slopes differ (an empty upper C): the curve cannot run.
      refused = true;
    }
    // The test on count skips the comparison when the top segment was just removed: with 3
    // segments and i = 2, count is now 2 and K[3] is a cleared slot.
    if (k[i] > k[a] && i < count) {
      prompter.Ask(rt::Question{
          "Check/change parameters C & n for all segments.\rNext transition Ktr should be "
          "greater than the previous Ktr (or Kth).",
          "da/dN Data", rt::Buttons::Ok, rt::Icon::Critical, 1});
      refused = true;
    }
  }
  if (count < incoming) {
    prompter.Ask(rt::Question{
        "The da/dN-curve consists of " + std::to_string(count) + " segments.", "da/dN Data",
        rt::Buttons::Ok, rt::Icon::Information, 1});
  }
  return refused;
}

bool CheckGrowthCurve(std::int16_t law, material::FcgMaterialData& m, rt::Prompter& prompter) {
  const engine::GrowthLawEntry& entry = engine::GrowthLaw(law);
  // False means not refused here, so a single-segment law passes.
  if (!entry.segmented) return false;
  return CheckGrowthSegments(m.segmentCount, m.segmentC, m.segmentN, m.segmentK, m.segmentGamma,
                             entry.transitionsComputed, prompter);
}

int CheckGrowthContinuity(std::int16_t count, const std::array<double, 5>& c,
                          const std::array<float, 5>& n, const std::array<float, 5>& k,
                          bool twoParameterLaw, rt::Prompter& prompter, int* firstReported) {
  if (twoParameterLaw) return 0;
  int reports = 0;
  for (int i = 2; i <= count && i <= 4; ++i) {
    bool continuous = false;
    if (c[i] > 0 && c[i - 1] > 0 && k[i] > 0 && k[i] != 1.0f) {
      // With the C and n pairs 1E-12, 4 and 1E-10, 2 the right side is 2. K = 8 gives 4.61 / 2.08
      // = 2.21 and passes; K = 12 gives 1.85 and is reported. A K below 1 makes the logarithm
      // negative.
      const float left = static_cast<float>(std::fabs(std::log(c[i]) - std::log(c[i - 1])) /
                                            std::log(static_cast<double>(k[i])));
      const float right = std::fabs(n[i] - n[i - 1]);
      continuous = left >= right;
    }
    if (continuous) continue;
    prompter.Ask(rt::Question{
        "The da/dN-curve is not continuous at segment No. " + std::to_string(i) + ".",
        "da/dN Data", rt::Buttons::Ok, rt::Icon::Critical, 1});
    // Nothing is written when no segment is reported, so the caller must set its variable
    // beforehand or rely on the returned count.
    if (reports == 0 && firstReported != nullptr) *firstReported = i;
    ++reports;
  }
  return reports;
}

}  // namespace kavro::inputs
