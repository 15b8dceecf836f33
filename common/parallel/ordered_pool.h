// Jobs numbered first, first+1, ... run on a pool of worker threads and are taken back on the
// calling thread in their order, so that whatever the calling thread does with them (write a
// file, draw, show progress) happens as if they had run one after the other on it.
//
// The calling thread prepares each job in order (a simulation draws the job's random numbers
// there, from the same streams in the same order as on one thread), up to `ahead` jobs per
// thread beyond the one it waits for; a ring of that many slots is the reorder buffer. Each
// worker thread makes its own worker once (the factory runs on the worker thread), so the
// worker can hold its own copy of what a job changes and only read what the calling thread
// shares. While the next job is not finished, `idle` runs on the calling thread about every
// 25 ms (a window lets its events run there). When the run ends early, the jobs computed
// ahead are dropped and the workers are told through Stopping(), so that a long job may end
// at once; the calling thread returns when every worker has ended.
//
// Short jobs go in chunks: a worker claims up to `chunk` jobs at once and the calling thread
// hands them over `chunk` at a time, so that a job of some microseconds does not pay a wake-up
// of a thread of its own; the calling thread, waiting for a job, is woken when that job's chunk
// is finished, not job by job. Nothing the threads share is written a job: a worker claims a
// chunk with one atomic step (no lock), marks it finished once, on the chunk's first slot, and
// takes the lock only to sleep when there is nothing to claim (or to wake the calling thread
// when it waits on that chunk); the calling thread hands a chunk over with one store and takes
// the lock only to wake a worker that sleeps or to sleep itself. Each slot keeps its job from
// one use to the next (its buffers are reused rather than freed and allocated again), in cache
// lines of its own: prepare must set every field of the job that the worker or take reads.
//
// A pool made with a group worker hands each chunk a worker claims to it at once, as one group
// (jobs that run interleaved on one thread); the jobs of the chunk are finished together.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace common::parallel {

template <typename Job>
class OrderedPool {
 public:
  using Worker = std::function<void(Job&)>;
  using WorkerFactory = std::function<Worker()>;
  // Runs the `count` jobs of a chunk together; it should finish each (an exception out of it
  // is the error of every job of the chunk).
  using GroupWorker = std::function<void(Job* const* jobs, int count)>;
  using GroupWorkerFactory = std::function<GroupWorker()>;
  struct Grouped {};

  struct Callbacks {
    // Fills job `index` on the calling thread, in index order. False: the job cannot be made;
    // it and the jobs after it are not run (the run ends when it would be taken).
    std::function<bool(std::int32_t index, Job& job)> prepare;
    // Takes back job `index`, finished, on the calling thread in index order. False ends the
    // run after it.
    std::function<bool(std::int32_t index, Job& job)> take;
    // Runs on the calling thread while the next job is not finished; may be empty.
    std::function<void()> idle;
    // Asked before each job is waited for (and before more are prepared); true ends the run
    // there. May be empty.
    std::function<bool()> stop;
  };

  enum class End {
    kAll,            // every job was taken
    kTakeEnded,      // take returned false
    kStopped,        // stop returned true
    kPrepareFailed,  // prepare returned false for job `next`
  };
  struct Outcome {
    End end = End::kAll;
    std::int32_t next = 0;  // the first job not taken
  };

  // `chunk` (at least 1) is held to half the jobs ahead per thread, so that a worker has its
  // next chunk ready while it runs one.
  OrderedPool(int threads, WorkerFactory factory, int aheadPerThread = 4, int chunk = 1)
      : threads_(threads < 1 ? 1 : threads),
        factory_(std::move(factory)),
        ring_(static_cast<std::size_t>(threads_) * static_cast<std::size_t>(aheadPerThread < 1 ? 1 : aheadPerThread)),
        chunk_(std::clamp(chunk, 1, std::max(1, (aheadPerThread < 1 ? 1 : aheadPerThread) / 2))) {}

  // With a group worker: each chunk (up to `chunk` jobs) runs as one group.
  OrderedPool(Grouped, int threads, GroupWorkerFactory factory, int aheadPerThread, int chunk)
      : OrderedPool(threads, WorkerFactory{}, aheadPerThread, chunk) {
    groupFactory_ = std::move(factory);
  }

  OrderedPool(const OrderedPool&) = delete;
  OrderedPool& operator=(const OrderedPool&) = delete;

  // True once the run is ending: a job still running is dropped.
  const std::atomic<bool>& Stopping() const { return stop_; }

  // Runs jobs first to end - 1. Rethrows on the calling thread what a worker threw, when that
  // job's turn comes.
  Outcome Run(std::int32_t first, std::int32_t end, const Callbacks& callbacks) {
    stop_.store(false);
    claimed_.store(first);
    published_.store(first);
    sleepers_.store(0);
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads_));
    const Joiner joiner{*this, workers};
    for (int i = 0; i < threads_; ++i) workers.emplace_back([this] { Work(); });
    return Coordinate(first, end, callbacks);
  }

 private:
  // The cache line: slots, and the counters the threads write, each in lines of their own, so
  // that a worker writing its job's outputs or a counter does not take the line of another's.
  static constexpr std::size_t kLine = 64;

  // A job's slot. The first slot of a chunk says, once every job of the chunk is finished, how
  // many jobs the chunk holds (`chunkCount`, written before the flag) and that they are done
  // (`chunkDone`); the flag is atomic so that neither side takes the mutex for a chunk: a worker
  // takes it only for the chunk the calling thread waits on, and the calling thread only when it
  // must wait or wake a worker. `error` is written (before the flag) only for a job that threw.
  struct alignas(kLine) Slot {
    Job job{};
    std::exception_ptr error;
    std::int32_t chunkCount = 0;
    std::atomic<bool> chunkDone{false};
  };

  // Ends the workers when the run leaves, also by an exception.
  struct Joiner {
    OrderedPool& pool;
    std::vector<std::thread>& workers;
    ~Joiner() {
      {
        const std::lock_guard<std::mutex> lock(pool.mutex_);
        pool.stop_.store(true);
      }
      pool.workReady_.notify_all();
      for (std::thread& w : workers) w.join();
    }
  };

  Slot& SlotOf(std::int32_t index) {
    return ring_[static_cast<std::size_t>(index) % ring_.size()];
  }

  Outcome Coordinate(std::int32_t first, std::int32_t end, const Callbacks& callbacks) {
    std::int32_t prepared = first;
    std::int32_t handedOver = first;  // jobs before it are published
    // The jobs before it are in chunks that are finished (their first slot said so); `next`
    // at it is the first job of a chunk.
    std::int32_t finishedEnd = first;
    bool prepareFailed = false;
    const auto ahead = static_cast<std::int32_t>(ring_.size());
    // Publishes the jobs prepared and not yet handed over: one store, and the mutex only when
    // a worker sleeps.
    const auto publish = [&] {
      if (handedOver == prepared) return;
      const std::int32_t chunks = (prepared - handedOver + chunk_ - 1) / chunk_;
      handedOver = prepared;
      // Sequentially consistent, as the count of sleepers read after it and the worker's side
      // (Claim): a worker that the count missed sees the jobs before it sleeps.
      published_.store(prepared);
      const std::int32_t sleeping = sleepers_.load();
      if (sleeping == 0) return;
      // Taken and let go: a worker counted is asleep in its wait (or past it) when woken. One
      // worker woken for each chunk handed over: a worker woken with no chunk left for it costs
      // a turn of the scheduler for nothing.
      { const std::lock_guard<std::mutex> lock(mutex_); }
      if (chunks >= sleeping) {
        workReady_.notify_all();
      } else {
        for (std::int32_t c = 0; c < chunks; ++c) workReady_.notify_one();
      }
    };
    for (std::int32_t next = first; next < end;) {
      // Asked first: a run that ends here prepares nothing more.
      if (callbacks.stop && callbacks.stop()) return {End::kStopped, next};
      while (!prepareFailed && prepared < end && prepared < next + ahead) {
        Slot& slot = SlotOf(prepared);
        // The job stays as its last use left it (its buffers kept); prepare sets it. No worker
        // reads the slot until it is published, which orders these stores before its reads.
        slot.chunkDone.store(false, std::memory_order_relaxed);
        slot.error = nullptr;
        if (!callbacks.prepare(prepared, slot.job)) {
          prepareFailed = true;
          break;
        }
        ++prepared;
        // A whole chunk is handed over at once.
        if (prepared - handedOver >= chunk_) publish();
      }
      if (prepareFailed && next == prepared) return {End::kPrepareFailed, next};
      if (next == finishedEnd) {
        // The first job of a chunk: taken when the chunk is finished, without the mutex, unless
        // the workers have run dry with jobs prepared and not handed over.
        Slot& head = SlotOf(next);
        bool ready = head.chunkDone.load();
        // Less than a chunk is handed over when the job waited for is among them, or when the
        // workers have run dry: here the ring is full (or the jobs end), so no more can be
        // prepared before this chunk is taken. Not while a chunk is taken: each job taken lets
        // one more be prepared, the next chunk fills, and a worker woken for a few jobs would
        // sleep again at once (a wake costs more than a short job).
        if (handedOver < prepared &&
            ((!ready && handedOver <= next) || claimed_.load() == published_.load())) {
          publish();
        }
        if (!ready) {
          std::unique_lock<std::mutex> lock(mutex_);
          // Set before the flag is looked at again: a worker that finishes the chunk after that
          // look sees it and wakes this thread (both sequentially consistent).
          awaited_.store(next);
          ready = doneCv_.wait_for(lock, std::chrono::milliseconds(25),
                                   [&] { return head.chunkDone.load(); });
          awaited_.store(-1);
        }
        if (!ready) {
          if (callbacks.idle) callbacks.idle();
          continue;
        }
        finishedEnd = next + head.chunkCount;
      }
      Slot& slot = SlotOf(next);
      if (slot.error) std::rethrow_exception(slot.error);
      const bool goOn = callbacks.take(next, slot.job);
      ++next;
      if (!goOn) return {End::kTakeEnded, next};
    }
    return {End::kAll, end};
  }

  // Claims the next chunk, [first, first + count), sleeping while there is none; false when
  // the run is ending.
  bool Claim(std::int32_t& first, std::int32_t& count) {
    for (;;) {
      if (stop_.load()) return false;
      std::int32_t claimed = claimed_.load();
      const std::int32_t published = published_.load();
      if (claimed < published) {
        // Jobs are only ever published, so [claimed, published) stays open to claim until
        // another worker claims it first.
        const std::int32_t n = std::min(chunk_, published - claimed);
        if (claimed_.compare_exchange_weak(claimed, claimed + n)) {
          first = claimed;
          count = n;
          return true;
        }
        continue;
      }
      std::unique_lock<std::mutex> lock(mutex_);
      // Counted before the jobs are looked at again (see the publish of Coordinate).
      sleepers_.fetch_add(1);
      workReady_.wait(lock, [&] { return stop_.load() || claimed_.load() < published_.load(); });
      sleepers_.fetch_sub(1);
    }
  }

  void Work() {
    Worker work;
    GroupWorker group;
    std::exception_ptr madeBadly;
    try {
      if (groupFactory_) {
        group = groupFactory_();
      } else {
        work = factory_();
      }
    } catch (...) {
      madeBadly = std::current_exception();
    }
    std::vector<Job*> jobs;
    std::int32_t first = 0;
    std::int32_t count = 0;
    while (Claim(first, count)) {
      if (groupFactory_) {
        std::exception_ptr error = madeBadly;
        if (!error && !stop_.load(std::memory_order_relaxed)) {
          jobs.clear();
          for (std::int32_t index = first; index < first + count; ++index) {
            jobs.push_back(&SlotOf(index).job);
          }
          try {
            group(jobs.data(), count);
          } catch (...) {
            error = std::current_exception();
          }
        }
        if (error) {
          for (std::int32_t index = first; index < first + count; ++index) {
            SlotOf(index).error = error;
          }
        }
      } else {
        for (std::int32_t index = first; index < first + count; ++index) {
          Slot& slot = SlotOf(index);
          if (madeBadly) {
            slot.error = madeBadly;
          } else if (!stop_.load(std::memory_order_relaxed)) {
            try {
              work(slot.job);
            } catch (...) {
              slot.error = std::current_exception();
            }
          }
        }
      }
      FinishChunk(first, count);
    }
  }

  // Marks the chunk [first, first + count) finished, on its first slot.
  void FinishChunk(std::int32_t first, std::int32_t count) {
    Slot& head = SlotOf(first);
    head.chunkCount = count;
    head.chunkDone.store(true);
    // The calling thread is woken once a chunk, when it waits for this one: woken job by job,
    // it would find the next one still running on this worker and wait again (and each wake
    // costs a turn of the scheduler on a busy machine). The mutex, taken and let go, makes sure
    // the calling thread is asleep in its wait (or past it) before it is woken.
    if (awaited_.load() == first) {
      { const std::lock_guard<std::mutex> lock(mutex_); }
      doneCv_.notify_one();
    }
  }

  const int threads_;
  WorkerFactory factory_;
  GroupWorkerFactory groupFactory_;  // set: chunks run as groups
  std::vector<Slot> ring_;
  const std::int32_t chunk_;  // jobs a worker claims at once, at most
  std::mutex mutex_;
  std::condition_variable workReady_;
  std::condition_variable doneCv_;
  // Each written by one side and read by the other, in a line of its own.
  alignas(kLine) std::atomic<bool> stop_{false};
  alignas(kLine) std::atomic<std::int32_t> published_{0};  // handed over: [claimed_, published_)
  alignas(kLine) std::atomic<std::int32_t> claimed_{0};
  alignas(kLine) std::atomic<std::int32_t> sleepers_{0};  // workers asleep or going to sleep
  alignas(kLine) std::atomic<std::int32_t> awaited_{-1};  // the chunk the calling thread waits for
};

}  // namespace common::parallel
