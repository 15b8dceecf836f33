#include "common/mpi/mpi_world.h"

#include <cstdint>
#include <cstdlib>

#ifdef COMMON_MPI_FOUND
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
  // First the head of each outcome (first unfinished, stopped, count of values), then the
  // values, each process's after the one before it.
  const std::int64_t head[3] = {mine.firstUnfinished, mine.stopped ? 1 : 0,
                                static_cast<std::int64_t>(mine.values.size())};
  std::vector<std::int64_t> heads(rank_ == 0 ? static_cast<std::size_t>(size_) * 3 : 0);
  WaitForAll();
  MPI_Gather(head, 3, MPI_INT64_T, heads.data(), 3, MPI_INT64_T, 0, MPI_COMM_WORLD);
  std::vector<int> counts;
  std::vector<int> displacements;
  std::vector<double> all;
  if (rank_ == 0) {
    counts.resize(static_cast<std::size_t>(size_));
    displacements.resize(static_cast<std::size_t>(size_));
    int total = 0;
    for (int p = 0; p < size_; ++p) {
      counts[static_cast<std::size_t>(p)] = static_cast<int>(heads[static_cast<std::size_t>(p) * 3 + 2]);
      displacements[static_cast<std::size_t>(p)] = total;
      total += counts[static_cast<std::size_t>(p)];
    }
    all.resize(static_cast<std::size_t>(total));
  }
  MPI_Gatherv(mine.values.data(), static_cast<int>(mine.values.size()), MPI_DOUBLE, all.data(),
              counts.data(), displacements.data(), MPI_DOUBLE, 0, MPI_COMM_WORLD);
  std::vector<parallel::ShareOutcome> outcomes;
  if (rank_ != 0) return outcomes;
  outcomes.resize(static_cast<std::size_t>(size_));
  for (int p = 0; p < size_; ++p) {
    const auto i = static_cast<std::size_t>(p);
    parallel::ShareOutcome& o = outcomes[i];
    o.firstUnfinished = static_cast<std::int32_t>(heads[i * 3]);
    o.stopped = heads[i * 3 + 1] != 0;
    o.values.assign(all.begin() + displacements[i], all.begin() + displacements[i] + counts[i]);
  }
  return outcomes;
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
void World::Abort(int status) { std::_Exit(status); }

#endif

}  // namespace common::mpi
