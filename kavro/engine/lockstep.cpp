#include "kavro/engine/lockstep.h"

#include <cstddef>
#include <exception>
#include <vector>

#include "kavro/engine/cycle_by_cycle.h"
#include "kavro/engine/cycle_lane.h"
#include "kavro/records/engine_records.h"

namespace kavro::engine {

namespace {

// A loop handed over, and the exception that ended it, if any.
struct HandedLoop {
  GrowthContext* g = nullptr;
  std::exception_ptr error;
  int laneRest = 0;  // MakeQuietCycles
};

// One RunInLockstep: the jobs started so far and the loops they handed over.
struct Lockstep {
  const std::function<void(int)>& job;
  int count = 0;
  int next = 0;               // the next job to start
  bool mayHandOver = false;   // the pass of the job running now has not handed its loop over
  std::vector<HandedLoop> loops;  // reserved for every job: an element stays where it is
  std::exception_ptr jobError;
};

thread_local Lockstep* tLockstep = nullptr;

// One move of a loop; false when it has ended (an exception of its step is kept for its pass).
inline bool Advance(HandedLoop& loop) {
  try {
    return AdvanceCycleByCycle(*loop.g);
  } catch (...) {
    loop.error = std::current_exception();
    return false;
  }
}

// The loops handed over, one move of each in turn, until each has ended. A loop that ends
// leaves the group; the others go on.
void RunLoops(Lockstep& l) {
  std::vector<HandedLoop*> running;
  running.reserve(l.loops.size());
  for (HandedLoop& loop : l.loops) running.push_back(&loop);
  std::vector<GrowthContext*> contexts;
  std::vector<HandedLoop*> due;
  std::vector<int> rests;
  // The quiet cycles of the loops together, through the lane (cycle_lane.h): a move of a loop
  // in turn makes the cycle after them. Loops that rest count down here, without a call.
  const auto quietCycles = [&] {
    contexts.clear();
    due.clear();
    for (HandedLoop* loop : running) {
      if (loop->laneRest > 0) {
        --loop->laneRest;
        continue;
      }
      contexts.push_back(loop->g);
      due.push_back(loop);
    }
    if (due.empty()) return;
    rests.assign(due.size(), 0);
    MakeQuietCycles(contexts.data(), rests.data(), static_cast<int>(due.size()));
    for (std::size_t k = 0; k < due.size(); ++k) due[k]->laneRest = rests[k];
  };
  while (running.size() >= 2) {
    quietCycles();
    for (std::size_t k = 0; k < running.size();) {
      if (Advance(*running[k])) {
        ++k;
      } else {
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));
      }
    }
  }
  if (!running.empty()) {
    HandedLoop& last = *running.front();
    do {
      quietCycles();
    } while (Advance(last));
  }
}

// Starts the jobs not yet started; the last of them (or the hand-over of a job) runs the loops.
void Continue(Lockstep& l) {
  while (l.next < l.count) {
    const int i = l.next++;
    const std::size_t handed = l.loops.size();
    l.mayHandOver = true;
    try {
      l.job(i);
    } catch (...) {
      if (!l.jobError) l.jobError = std::current_exception();
    }
    l.mayHandOver = false;
    // Its pass handed its loop over, and the hand-over ran the jobs after it and the loops.
    if (l.loops.size() > handed) return;
  }
  RunLoops(l);
}

// Only a run "Cyc. by Cyc." without "KQ" (see the header).
bool TakesPart(const GrowthContext& g) {
  const CrackRecords& state = g.state;
  return state.problem.growthMode == growth_mode::kCycleByCycle && state.problem.kqOption != 1;
}

}  // namespace

void RunInLockstep(int count, const std::function<void(int)>& job) {
  Lockstep l{job, count, 0, false, {}, nullptr};
  l.loops.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  Lockstep* const outer = tLockstep;
  struct Restore {
    Lockstep* outer;
    ~Restore() { tLockstep = outer; }
  } restore{outer};
  tLockstep = &l;
  Continue(l);
  if (l.jobError) std::rethrow_exception(l.jobError);
}

bool HandOverCycleLoop(GrowthContext& g) {
  Lockstep* const l = tLockstep;
  if (l == nullptr || !l->mayHandOver || !TakesPart(g)) return false;
  l->mayHandOver = false;
  const std::size_t mine = l->loops.size();
  l->loops.push_back(HandedLoop{&g, nullptr});
  Continue(*l);
  if (l->loops[mine].error) std::rethrow_exception(l->loops[mine].error);
  return true;
}

}  // namespace kavro::engine
