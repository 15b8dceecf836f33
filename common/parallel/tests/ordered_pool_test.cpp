// The ordered pool: jobs come back in their order whatever thread ran them and however long
// they took; a run ends where prepare, take or stop says, and a worker's exception comes back
// on the calling thread when its job's turn comes.
#include "common/parallel/ordered_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace common::parallel {
namespace {

struct Job {
  std::int32_t index = 0;
  std::int64_t value = 0;
};

using Pool = OrderedPool<Job>;

// Squares the index; the even jobs take longer, so that later jobs finish first.
Pool::WorkerFactory Squares() {
  return [] {
    return [](Job& job) {
      if (job.index % 2 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      job.value = static_cast<std::int64_t>(job.index) * job.index;
    };
  };
}

struct Trace {
  Pool::Outcome outcome;
  std::vector<std::int32_t> taken;  // in the order taken
  bool valuesRight = true;
};

// Jobs 3 to 42; prepare fails at `failAt`, take ends after `endAt`, stop answers true once
// `stopAt` jobs are taken (never when negative); the workers claim up to `chunk` jobs at once.
Trace RunJobs(int threads, std::int32_t failAt, std::int32_t endAt, std::int32_t stopAt,
              int chunk = 1) {
  Pool pool(threads, Squares(), 16, chunk);
  Trace trace;
  Pool::Callbacks callbacks;
  callbacks.prepare = [&](std::int32_t index, Job& job) {
    job.index = index;
    return index != failAt;
  };
  callbacks.take = [&](std::int32_t index, Job& job) {
    trace.taken.push_back(index);
    trace.valuesRight = trace.valuesRight && job.index == index &&
                        job.value == static_cast<std::int64_t>(index) * index;
    return index != endAt;
  };
  callbacks.stop = [&] {
    return stopAt >= 0 && static_cast<std::int32_t>(trace.taken.size()) >= stopAt;
  };
  trace.outcome = pool.Run(3, 43, callbacks);
  return trace;
}

TEST(OrderedPool, TakesJobsInOrderAndEndsWhereTold) {
  struct Case {
    const char* name;
    std::int32_t failAt, endAt, stopAt;
    Pool::End end;
    std::int32_t next;  // first job not taken; jobs 3 .. next-1 are taken
  };
  const Case cases[] = {
      {"all", -1, -1, -1, Pool::End::kAll, 43},
      {"prepare fails at 20", 20, -1, -1, Pool::End::kPrepareFailed, 20},
      {"prepare fails at the first", 3, -1, -1, Pool::End::kPrepareFailed, 3},
      {"take ends after 30", -1, 30, -1, Pool::End::kTakeEnded, 31},
      {"stop after 5 taken", -1, -1, 5, Pool::End::kStopped, 8},
  };
  for (const Case& c : cases) {
    for (const int threads : {1, 4}) {
      for (const int chunk : {1, 5}) {
        SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(threads) + " in chunks of " +
                     std::to_string(chunk));
        const Trace t = RunJobs(threads, c.failAt, c.endAt, c.stopAt, chunk);
        EXPECT_EQ(t.outcome.end, c.end);
        EXPECT_EQ(t.outcome.next, c.next);
        std::vector<std::int32_t> expected;
        for (std::int32_t i = 3; i < c.next; ++i) expected.push_back(i);
        EXPECT_EQ(t.taken, expected);
        EXPECT_TRUE(t.valuesRight);
      }
    }
  }
}

// A slot keeps its job from one use to the next, so that what the job holds (here a buffer)
// is reused rather than allocated again for every job: 200 jobs through a ring of 8 slots
// allocate at most 8 buffers, whatever the chunks.
TEST(OrderedPool, ASlotsJobKeepsItsBuffersForTheNextJob) {
  struct BufferJob {
    std::int32_t index = 0;
    std::vector<std::int32_t> buffer;
    bool allocated = false;
  };
  for (const int chunk : {1, 2}) {
    SCOPED_TRACE("chunks of " + std::to_string(chunk));
    OrderedPool<BufferJob> pool(
        2,
        [] {
          return [](BufferJob& job) {
            job.allocated = job.buffer.capacity() == 0;
            job.buffer.assign(1000, job.index);
          };
        },
        4, chunk);
    int allocations = 0;
    bool buffersRight = true;
    OrderedPool<BufferJob>::Callbacks callbacks;
    callbacks.prepare = [](std::int32_t index, BufferJob& job) {
      job.index = index;
      return true;
    };
    callbacks.take = [&](std::int32_t index, BufferJob& job) {
      allocations += job.allocated ? 1 : 0;
      buffersRight = buffersRight && job.buffer.size() == 1000 && job.buffer.back() == index;
      return true;
    };
    EXPECT_EQ(pool.Run(0, 200, callbacks).end, OrderedPool<BufferJob>::End::kAll);
    EXPECT_LE(allocations, 8);
    EXPECT_TRUE(buffersRight);
  }
}

// The calling thread slower than the workers (each job takes it 300 us to prepare, the workers
// nothing): the workers run dry again and again, yet each is handed whole chunks only, never the
// few jobs prepared since it last claimed; a worker woken for less would sleep again at once,
// a wake for a few jobs. Seen through a group worker, which gets each chunk as it was claimed:
// 3 threads, chunks of 8, 16 jobs ahead a thread (the ring ends on a chunk's end), 200 jobs
// (25 chunks), every job taken in order.
TEST(OrderedPool, WorkersThatRunDryAreHandedWholeChunksWhileMoreCanBePrepared) {
  std::mutex sizesMutex;
  std::vector<int> sizes;  // of the groups, in the order they ran
  OrderedPool<Job> pool(
      OrderedPool<Job>::Grouped{}, 3,
      [&] {
        return [&](Job* const* jobs, int count) {
          for (int i = 0; i < count; ++i) {
            jobs[i]->value = static_cast<std::int64_t>(jobs[i]->index) * jobs[i]->index;
          }
          const std::lock_guard<std::mutex> lock(sizesMutex);
          sizes.push_back(count);
        };
      },
      16, 8);
  std::vector<std::int32_t> taken;
  bool valuesRight = true;
  Pool::Callbacks callbacks;
  callbacks.prepare = [](std::int32_t index, Job& job) {
    std::this_thread::sleep_for(std::chrono::microseconds(300));
    job.index = index;
    return true;
  };
  callbacks.take = [&](std::int32_t index, Job& job) {
    taken.push_back(index);
    valuesRight = valuesRight && job.value == static_cast<std::int64_t>(index) * index;
    return true;
  };
  EXPECT_EQ(pool.Run(0, 200, callbacks).end, Pool::End::kAll);
  EXPECT_EQ(taken.size(), 200u);
  EXPECT_TRUE(std::is_sorted(taken.begin(), taken.end()));
  EXPECT_TRUE(valuesRight);
  EXPECT_EQ(sizes, std::vector<int>(25, 8));
}

TEST(OrderedPool, AWorkersExceptionComesBackWithItsJob) {
  Pool pool(3, [] {
    return [](Job& job) {
      if (job.index == 7) throw std::runtime_error("job 7");
    };
  });
  std::vector<std::int32_t> taken;
  Pool::Callbacks callbacks;
  callbacks.prepare = [](std::int32_t index, Job& job) {
    job.index = index;
    return true;
  };
  callbacks.take = [&](std::int32_t index, Job&) {
    taken.push_back(index);
    return true;
  };
  EXPECT_THROW(pool.Run(0, 100, callbacks), std::runtime_error);
  EXPECT_EQ(taken, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
}

// While a job runs, idle runs on the calling thread; the run goes on after it.
TEST(OrderedPool, IdleRunsWhileTheNextJobIsNotDone) {
  Pool pool(2, [] {
    return [](Job& job) {
      if (job.index == 1) std::this_thread::sleep_for(std::chrono::milliseconds(120));
    };
  });
  int idles = 0;
  const std::thread::id caller = std::this_thread::get_id();
  bool idleOnCaller = true;
  Pool::Callbacks callbacks;
  callbacks.prepare = [](std::int32_t index, Job& job) {
    job.index = index;
    return true;
  };
  callbacks.take = [](std::int32_t, Job&) { return true; };
  callbacks.idle = [&] {
    ++idles;
    idleOnCaller = idleOnCaller && std::this_thread::get_id() == caller;
  };
  EXPECT_EQ(pool.Run(0, 4, callbacks).end, Pool::End::kAll);
  EXPECT_GE(idles, 1);
  EXPECT_TRUE(idleOnCaller);
}

}  // namespace
}  // namespace common::parallel
