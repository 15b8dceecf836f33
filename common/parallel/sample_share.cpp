#include "common/parallel/sample_share.h"

#include <algorithm>
#include <cstddef>

namespace common::parallel {

namespace {

// The first sample from `first` to end - 1 that process `part` of `parts` owns (the sample
// OwnSamples lists first), and how many it owns: worked out, not listed, as a run of millions
// of samples would make lists of millions on the first process just when a stopped run must
// be written before it is killed.
struct OwnRange {
  std::int32_t front = 0;
  std::int32_t count = 0;
};
OwnRange OwnRangeOf(int part, int parts, std::int32_t first, std::int32_t end) {
  const std::int32_t last = end - 1 - part;
  if (end <= first || parts < 1 || last < first) return {};
  const std::int32_t below = (last - first) / parts;
  return {last - below * parts, below + 1};
}

}  // namespace

std::vector<std::int32_t> SampleShare::OwnSamples(std::int32_t first, std::int32_t end) const {
  const OwnRange range = OwnRangeOf(part, parts, first, end);
  std::vector<std::int32_t> own;
  own.reserve(static_cast<std::size_t>(range.count));
  for (std::int32_t k = 0; k < range.count; ++k) own.push_back(range.front + k * parts);
  return own;
}

GatheredSamples MergeShares(const std::vector<ShareOutcome>& outcomes, const SampleShare& share,
                            std::int32_t first, std::int32_t runEnd, int words) {
  GatheredSamples merged;
  merged.end = runEnd;
  if (outcomes.size() != static_cast<std::size_t>(share.parts) || words < 1) {
    merged.end = first;
    return merged;
  }
  // Where each process's samples begin, and how many it finished.
  std::vector<OwnRange> own(outcomes.size());
  for (std::size_t p = 0; p < outcomes.size(); ++p) {
    const ShareOutcome& o = outcomes[p];
    merged.stopped = merged.stopped || o.stopped;
    merged.end = std::min(merged.end, std::max(first, o.firstUnfinished));
    own[p] = OwnRangeOf(static_cast<int>(p), share.parts, first, runEnd);
    // A process cannot have finished more samples than it sent.
    const std::size_t sent = o.values.size() / static_cast<std::size_t>(words);
    if (sent < static_cast<std::size_t>(own[p].count)) {
      const auto unsent = own[p].front + static_cast<std::int32_t>(sent) * share.parts;
      merged.end = std::min(merged.end, unsent);
    }
  }
  const auto w = static_cast<std::size_t>(words);
  merged.values.reserve(static_cast<std::size_t>(std::max(0, merged.end - first)) * w);
  for (std::int32_t s = first; s < merged.end; ++s) {
    const int p = share.OwnerOf(s, runEnd);
    // The owner's k-th sample: its samples are every parts-th from its first.
    const std::int32_t front = own[static_cast<std::size_t>(p)].front;
    const auto k = static_cast<std::size_t>((s - front) / share.parts);
    const auto& v = outcomes[static_cast<std::size_t>(p)].values;
    merged.values.insert(merged.values.end(), v.begin() + static_cast<std::ptrdiff_t>(k * w),
                         v.begin() + static_cast<std::ptrdiff_t>((k + 1) * w));
  }
  return merged;
}

}  // namespace common::parallel
