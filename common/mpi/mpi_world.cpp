#include "common/mpi/mpi_world.h"

#include <cstdint>
#include <cstdlib>

#ifdef COMMON_MPI_FOUND
#include <algorithm>
#include <chrono>
#include <thread>
#include <mpi.h>
#endif

namespace common::mpi {

#ifdef COMMON_MPI_FOUND

bool BuiltWithMpi() { return true; }

bool StartedByLauncher() {
  for (const char* name : {"OMPI_COMM_WORLD_SIZE", "PMIX_RANK", "PMI_RANK", "PMI_SIZE"}) {
    if (std::getenv(name) != nullptr) return true;
  }
  return false;
}

namespace {

// Waits until every process has come here, asleep in steps of a millisecond. A process that
// finished its share early would otherwise spin in the collective that follows (Open MPI polls
// at full speed) for as long as the slowest process integrates: processor time of nothing.
void WaitForAll() {
  MPI_Request request = MPI_REQUEST_NULL;
  MPI_Ibarrier(MPI_COMM_WORLD, &request);
  int done = 0;
  for (;;) {
    MPI_Test(&request, &done, MPI_STATUS_IGNORE);
    if (done != 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Tags of the dealer's messages (the job's only point-to-point messages).
constexpr int kAskTag = 71;    // a process to process 0: 1 asks for a chunk, 0 takes no more
constexpr int kChunkTag = 72;  // process 0's answer: begin and end of the chunk, empty: none

// Waits for `request` asleep in steps of 50 microseconds (Open MPI's own wait polls at full
// speed).
void WaitFor(MPI_Request& request) {
  int done = 0;
  for (;;) {
    MPI_Test(&request, &done, MPI_STATUS_IGNORE);
    if (done != 0) return;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

// Process 0's dealer: hands the chunks out in sample order, its own asks and the others' alike.
class DealerOfFirst final : public parallel::SampleDealer {
 public:
  DealerOfFirst(int processes, std::int32_t first, std::int32_t end)
      : next_(first), end_(end), chunk_(parallel::SamplesPerChunk(first, end, processes)),
        others_(processes - 1) {}
  ~DealerOfFirst() override { DealerOfFirst::Close(); }

  parallel::SampleChunk Next() override {
    Serve();
    return closed_ ? parallel::SampleChunk{end_, end_} : Take();
  }

  void Serve() override {
    for (;;) {
      int waiting = 0;
      MPI_Status status;
      MPI_Iprobe(MPI_ANY_SOURCE, kAskTag, MPI_COMM_WORLD, &waiting, &status);
      if (waiting == 0) return;
      int ask = 0;
      MPI_Recv(&ask, 1, MPI_INT, status.MPI_SOURCE, kAskTag, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
      if (ask == 0) {  // that process takes no more
        ++ended_;
        continue;
      }
      const parallel::SampleChunk chunk = closed_ ? parallel::SampleChunk{end_, end_} : Take();
      const std::int32_t answer[2] = {chunk.begin, chunk.end};
      MPI_Send(answer, 2, MPI_INT32_T, status.MPI_SOURCE, kChunkTag, MPI_COMM_WORLD);
      if (chunk.empty()) ++ended_;  // told there is none: it asks no more
    }
  }

  void Close() override {
    closed_ = true;
    while (ended_ < others_) {
      Serve();
      if (ended_ < others_) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

 private:
  parallel::SampleChunk Take() {
    const std::int32_t begin = next_;
    next_ = static_cast<std::int32_t>(std::min<std::int64_t>(
        static_cast<std::int64_t>(next_) + chunk_, end_));
    return {begin, next_};
  }

  std::int32_t next_;
  const std::int32_t end_;
  const std::int32_t chunk_;
  const int others_;
  int ended_ = 0;  // processes that ask no more
  bool closed_ = false;
};

// The dealer of a process after the first: one ask always on its way once a chunk is handed.
class DealerOfOther final : public parallel::SampleDealer {
 public:
  ~DealerOfOther() override { DealerOfOther::Close(); }

  parallel::SampleChunk Next() override {
    if (ended_) return {};
    if (!asked_) Ask();
    WaitFor(answer_);
    asked_ = false;
    const parallel::SampleChunk chunk{received_[0], received_[1]};
    if (chunk.empty()) {
      ended_ = true;
      return {};
    }
    Ask();
    return chunk;
  }

  void Close() override {
    if (ended_) return;
    if (asked_) {
      // Answered whatever it is: a chunk not begun is not finished.
      WaitFor(answer_);
      asked_ = false;
      ended_ = received_[0] >= received_[1];
    }
    if (!ended_) {
      const int ask = 0;
      MPI_Send(&ask, 1, MPI_INT, 0, kAskTag, MPI_COMM_WORLD);
      ended_ = true;
    }
  }

 private:
  void Ask() {
    MPI_Irecv(received_, 2, MPI_INT32_T, 0, kChunkTag, MPI_COMM_WORLD, &answer_);
    const int ask = 1;
    MPI_Send(&ask, 1, MPI_INT, 0, kAskTag, MPI_COMM_WORLD);
    asked_ = true;
  }

  std::int32_t received_[2] = {0, 0};
  MPI_Request answer_ = MPI_REQUEST_NULL;
  bool asked_ = false;
  bool ended_ = false;
};

}  // namespace

World::World(int& argc, char**& argv) {
  if (!StartedByLauncher()) return;
  int provided = 0;
  MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
  active_ = true;
  MPI_Comm_rank(MPI_COMM_WORLD, &rank_);
  MPI_Comm_size(MPI_COMM_WORLD, &size_);
}

World::~World() {
  if (active_) MPI_Finalize();
}

int World::MaxOf(int value) {
  if (!active_) return value;
  int largest = value;
  WaitForAll();
  MPI_Allreduce(&value, &largest, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD);
  return largest;
}

std::vector<parallel::ShareOutcome> World::Gather(const parallel::ShareOutcome& mine) {
  if (!active_) return {mine};
  // First the head of each outcome (first unfinished, stopped, count of range bounds, count of
  // values), then the ranges, then the values, each process's after the one before it.
  constexpr int kHead = 4;
  const std::int64_t head[kHead] = {mine.firstUnfinished, mine.stopped ? 1 : 0,
                                    static_cast<std::int64_t>(mine.ranges.size()),
                                    static_cast<std::int64_t>(mine.values.size())};
  const auto n = static_cast<std::size_t>(size_);
  std::vector<std::int64_t> heads(rank_ == 0 ? n * kHead : 0);
  WaitForAll();
  MPI_Gather(head, kHead, MPI_INT64_T, heads.data(), kHead, MPI_INT64_T, 0, MPI_COMM_WORLD);
  // The counts and displacements of field `field` of the heads (process 0 only).
  const auto layout = [&](int field, std::vector<int>& counts, std::vector<int>& displacements) {
    if (rank_ != 0) return 0;
    counts.resize(n);
    displacements.resize(n);
    int total = 0;
    for (std::size_t p = 0; p < n; ++p) {
      counts[p] = static_cast<int>(heads[p * kHead + static_cast<std::size_t>(field)]);
      displacements[p] = total;
      total += counts[p];
    }
    return total;
  };
  std::vector<int> rangeCounts, rangeAt, valueCounts, valueAt;
  std::vector<std::int32_t> allRanges(static_cast<std::size_t>(layout(2, rangeCounts, rangeAt)));
  std::vector<double> all(static_cast<std::size_t>(layout(3, valueCounts, valueAt)));
  MPI_Gatherv(mine.ranges.data(), static_cast<int>(mine.ranges.size()), MPI_INT32_T,
              allRanges.data(), rangeCounts.data(), rangeAt.data(), MPI_INT32_T, 0,
              MPI_COMM_WORLD);
  MPI_Gatherv(mine.values.data(), static_cast<int>(mine.values.size()), MPI_DOUBLE, all.data(),
              valueCounts.data(), valueAt.data(), MPI_DOUBLE, 0, MPI_COMM_WORLD);
  std::vector<parallel::ShareOutcome> outcomes;
  if (rank_ != 0) return outcomes;
  outcomes.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    parallel::ShareOutcome& o = outcomes[i];
    o.firstUnfinished = static_cast<std::int32_t>(heads[i * kHead]);
    o.stopped = heads[i * kHead + 1] != 0;
    o.ranges.assign(allRanges.begin() + rangeAt[i],
                    allRanges.begin() + rangeAt[i] + rangeCounts[i]);
    o.values.assign(all.begin() + valueAt[i], all.begin() + valueAt[i] + valueCounts[i]);
  }
  return outcomes;
}

std::unique_ptr<parallel::SampleDealer> World::Deal(std::int32_t first, std::int32_t end) {
  if (!active_ || size_ < 2) return ProcessGroup::Deal(first, end);
  if (rank_ == 0) return std::make_unique<DealerOfFirst>(size_, first, end);
  return std::make_unique<DealerOfOther>();
}

void World::Abort(int status) {
  if (active_) MPI_Abort(MPI_COMM_WORLD, status);
  std::_Exit(status);
}

#else  // built without MPI: a group of one process

bool BuiltWithMpi() { return false; }
bool StartedByLauncher() { return false; }
World::World(int&, char**&) {}
World::~World() = default;
int World::MaxOf(int value) { return value; }
std::vector<parallel::ShareOutcome> World::Gather(const parallel::ShareOutcome& mine) {
  return {mine};
}
std::unique_ptr<parallel::SampleDealer> World::Deal(std::int32_t first, std::int32_t end) {
  return ProcessGroup::Deal(first, end);
}
void World::Abort(int status) { std::_Exit(status); }

#endif

}  // namespace common::mpi
