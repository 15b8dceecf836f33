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
// is finished, not job by job. Each slot keeps its job from one use to the next (its buffers are
// reused rather than freed and allocated again): prepare must set every field of the job that
// the worker or take reads.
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
    claimed_ = published_ = first;
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads_));
    const Joiner joiner{*this, workers};
    for (int i = 0; i < threads_; ++i) workers.emplace_back([this] { Work(); });
    return Coordinate(first, end, callbacks);
  }

 private:
  // A slot's job is finished when `done` is set; `error` is written before it. The flag is
  // atomic so that neither side takes the mutex for a job: a worker takes it only for the job
  // the calling thread waits on, and the calling thread only when it must wait or hand over.
  struct Slot {
    Job job{};
    std::atomic<bool> done{false};
    std::exception_ptr error;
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
    bool prepareFailed = false;
    const auto ahead = static_cast<std::int32_t>(ring_.size());
    // Publishes the jobs prepared and not yet handed over (the mutex held).
    const auto publishLocked = [&] {
      if (handedOver == prepared) return;
      // One worker woken for each chunk handed over: a worker woken with no chunk left for it
      // costs a turn of the scheduler for nothing.
      const std::int32_t chunks = (prepared - handedOver + chunk_ - 1) / chunk_;
      published_ = prepared;
      handedOver = prepared;
      if (chunks >= threads_) {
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
        // The job stays as its last use left it (its buffers kept); prepare sets it.
        slot.done.store(false, std::memory_order_relaxed);
        slot.error = nullptr;
        if (!callbacks.prepare(prepared, slot.job)) {
          prepareFailed = true;
          break;
        }
        ++prepared;
        // A whole chunk is handed over at once.
        if (prepared - handedOver >= chunk_) {
          const std::lock_guard<std::mutex> lock(mutex_);
          publishLocked();
        }
      }
      if (prepareFailed && next == prepared) return {End::kPrepareFailed, next};
      // A finished job is taken without the mutex, unless the workers have run dry with jobs
      // prepared and not handed over.
      bool ready = SlotOf(next).done.load();
      if (!ready || (handedOver < prepared && claimed_.load() == published_.load())) {
        std::unique_lock<std::mutex> lock(mutex_);
        // Less than a chunk waits for more, unless the workers have run dry or the job waited
        // for is among them.
        if (claimed_ == published_ || published_ <= next) publishLocked();
        if (!ready) {
          // Set before the flag is looked at again: a worker that finishes the job after that
          // look sees it and wakes this thread (both sequentially consistent).
          awaited_.store(next);
          ready = doneCv_.wait_for(lock, std::chrono::milliseconds(25),
                                   [&] { return SlotOf(next).done.load(); });
          awaited_.store(-1);
        }
      }
      if (!ready) {
        if (callbacks.idle) callbacks.idle();
        continue;
      }
      Slot& slot = SlotOf(next);
      if (slot.error) std::rethrow_exception(slot.error);
      const bool goOn = callbacks.take(next, slot.job);
      ++next;
      if (!goOn) return {End::kTakeEnded, next};
    }
    return {End::kAll, end};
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
    for (;;) {
      std::int32_t first = 0;
      std::int32_t count = 0;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        workReady_.wait(lock, [&] { return stop_.load() || claimed_ < published_; });
        if (stop_.load()) return;
        first = claimed_;
        count = std::min(chunk_, published_ - claimed_);
        claimed_ += count;
      }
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
        for (std::int32_t index = first; index < first + count; ++index) {
          Finish(index, error, first, count);
        }
        continue;
      }
      for (std::int32_t index = first; index < first + count; ++index) {
        Slot& slot = SlotOf(index);
        std::exception_ptr error = madeBadly;
        if (!error && !stop_.load(std::memory_order_relaxed)) {
          try {
            work(slot.job);
          } catch (...) {
            error = std::current_exception();
          }
        }
        Finish(index, error, first, count);
      }
    }
  }

  // Marks job `index` finished with `error` (null: done).
  // Marks job `index` of the chunk [first, first + count) finished.
  void Finish(std::int32_t index, const std::exception_ptr& error, std::int32_t first,
              std::int32_t count) {
    Slot& slot = SlotOf(index);
    slot.error = error;
    slot.done.store(true);
    // The calling thread is woken once a chunk, when the chunk that holds the job it waits for
    // is finished: woken for that job itself, it would find the next one still running on this
    // worker and wait again, a wake a job (and each wake costs a turn of the scheduler on a busy
    // machine). The mutex, taken and let go, makes sure the calling thread is asleep in its wait
    // (or past it) before it is woken.
    const std::int32_t awaited = awaited_.load();
    if (index == first + count - 1 && awaited >= first && awaited <= index) {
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
  std::atomic<bool> stop_{false};
  // Written with the mutex held, read also without it.
  std::atomic<std::int32_t> published_{0};  // jobs prepared and handed over: [claimed_, published_)
  std::atomic<std::int32_t> claimed_{0};
  std::atomic<std::int32_t> awaited_{-1};  // the job the calling thread waits for, if any
};

}  // namespace common::parallel
