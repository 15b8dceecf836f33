#include "common/parallel/sample_share.h"

#include <algorithm>
#include <cstddef>

namespace common::parallel {

std::vector<std::int32_t> SampleShare::OwnSamples(std::int32_t first, std::int32_t end) const {
  std::vector<std::int32_t> own;
  if (end <= first || parts < 1) return own;
  // The largest sample below end whose owner is this process, then every parts-th below it.
  std::int32_t last = end - 1 - part;
  if (last < first) return own;
  own.reserve(static_cast<std::size_t>((last - first) / parts + 1));
  for (std::int32_t s = last - (last - first) / parts * parts; s <= last; s += parts) {
    own.push_back(s);
  }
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
  // Where each process's samples begin in its list, and how many it finished.
  std::vector<std::vector<std::int32_t>> own(outcomes.size());
  for (std::size_t p = 0; p < outcomes.size(); ++p) {
    const ShareOutcome& o = outcomes[p];
    merged.stopped = merged.stopped || o.stopped;
    merged.end = std::min(merged.end, std::max(first, o.firstUnfinished));
    SampleShare of = share;
    of.part = static_cast<int>(p);
    own[p] = of.OwnSamples(first, runEnd);
    // A process cannot have finished more samples than it sent.
    const std::size_t sent = o.values.size() / static_cast<std::size_t>(words);
    if (sent < own[p].size()) merged.end = std::min(merged.end, own[p][sent]);
  }
  const auto w = static_cast<std::size_t>(words);
  merged.values.reserve(static_cast<std::size_t>(std::max(0, merged.end - first)) * w);
  for (std::int32_t s = first; s < merged.end; ++s) {
    const int p = share.OwnerOf(s, runEnd);
    // The owner's k-th sample: its samples are every parts-th from its first.
    const auto k = static_cast<std::size_t>((s - own[static_cast<std::size_t>(p)].front()) / share.parts);
    const auto& v = outcomes[static_cast<std::size_t>(p)].values;
    merged.values.insert(merged.values.end(), v.begin() + static_cast<std::ptrdiff_t>(k * w),
                         v.begin() + static_cast<std::ptrdiff_t>((k + 1) * w));
  }
  return merged;
}

}  // namespace common::parallel
