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

DealtInTurn::DealtInTurn(const SampleShare& share, std::int32_t first, std::int32_t end,
                         std::int32_t chunk)
    : first_(first), end_(end), chunk_(std::max<std::int32_t>(chunk, 1)), step_(share.parts) {
  const std::int32_t chunks = end > first ? (end - first + chunk_ - 1) / chunk_ : 0;
  const std::int32_t last = chunks - 1 - share.part;  // this process's last chunk
  next_ = last < 0 || share.parts < 1 ? chunks : last % share.parts;
  if (step_ < 1) step_ = 1;
}

SampleChunk DealtInTurn::Next() {
  const std::int64_t begin = first_ + static_cast<std::int64_t>(next_) * chunk_;
  if (begin >= end_) return {end_, end_};
  next_ += step_;
  return {static_cast<std::int32_t>(begin),
          static_cast<std::int32_t>(std::min<std::int64_t>(begin + chunk_, end_))};
}

std::int32_t NthDealt(const std::vector<SampleChunk>& dealt, std::int64_t n, std::int32_t none) {
  for (const SampleChunk& c : dealt) {
    const std::int64_t size = std::max<std::int64_t>(c.end - c.begin, 0);
    if (n < size) return static_cast<std::int32_t>(c.begin + n);
    n -= size;
  }
  return none;
}

std::optional<std::int32_t> DealtSamples::Next() {
  if (runOut_) return std::nullopt;
  if (chunks_.empty() || next_ >= chunks_.back().end) {
    const SampleChunk chunk = dealer_.Next();
    if (chunk.empty()) {
      runOut_ = true;
      return std::nullopt;
    }
    chunks_.push_back(chunk);
    next_ = chunk.begin;
  }
  return next_++;
}

std::int32_t SamplesPerChunk(std::int32_t first, std::int32_t end, int parts) {
  const std::int64_t samples = std::max<std::int64_t>(end - first, 0);
  return static_cast<std::int32_t>(
      std::max<std::int64_t>(1, samples / (64 * static_cast<std::int64_t>(std::max(parts, 1)))));
}

GatheredSamples MergeShares(const std::vector<ShareOutcome>& outcomes, const SampleShare& share,
                            std::int32_t first, std::int32_t runEnd, int words) {
  GatheredSamples merged;
  merged.end = runEnd;
  if (outcomes.size() != static_cast<std::size_t>(share.parts) || words < 1) {
    merged.end = first;
    return merged;
  }
  const auto w = static_cast<std::size_t>(words);
  // Every range finished, with where its values begin in its process's outcome; a range is
  // cut where its process sent no more values (it cannot have finished more than it sent).
  struct Range {
    std::int32_t begin;
    std::int32_t end;
    std::size_t process;
    std::size_t value;  // index of the first value of `begin`
  };
  std::vector<Range> ranges;
  for (std::size_t p = 0; p < outcomes.size(); ++p) {
    const ShareOutcome& o = outcomes[p];
    merged.stopped = merged.stopped || o.stopped;
    merged.end = std::min(merged.end, std::max(first, o.firstUnfinished));
    const std::size_t sent = o.values.size() / w;  // samples
    std::size_t at = 0;                            // samples before this range
    for (std::size_t r = 0; r + 1 < o.ranges.size() && at < sent; r += 2) {
      const std::int32_t begin = o.ranges[r];
      std::int32_t end = o.ranges[r + 1];
      if (end <= begin) continue;
      const auto count = static_cast<std::size_t>(end - begin);
      if (at + count > sent) end = begin + static_cast<std::int32_t>(sent - at);
      ranges.push_back({begin, end, p, at * w});
      at += count;
    }
  }
  std::sort(ranges.begin(), ranges.end(),
            [](const Range& a, const Range& b) { return a.begin < b.begin; });
  // In sample order, up to the first sample no range holds.
  std::int32_t next = first;
  for (const Range& r : ranges) {
    if (r.end <= next) continue;  // before `first`, or a sample held twice: the first kept
    if (r.begin > next) break;
    next = r.end;
  }
  merged.end = std::min(merged.end, next);
  merged.values.reserve(static_cast<std::size_t>(std::max(0, merged.end - first)) * w);
  next = first;
  for (const Range& r : ranges) {
    if (next >= merged.end) break;
    if (r.end <= next) continue;
    const std::int32_t upTo = std::min(r.end, merged.end);
    const auto& v = outcomes[r.process].values;
    const std::size_t from = r.value + static_cast<std::size_t>(next - r.begin) * w;
    const std::size_t to = r.value + static_cast<std::size_t>(upTo - r.begin) * w;
    merged.values.insert(merged.values.end(), v.begin() + static_cast<std::ptrdiff_t>(from),
                         v.begin() + static_cast<std::ptrdiff_t>(to));
    next = upTo;
  }
  return merged;
}

}  // namespace common::parallel
