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
  bool ended = false;
};

// One RunInLockstep: the jobs started so far and the loops they handed over.
struct Lockstep {
  const std::function<void(int)>& job;
  int count = 0;
  int lanes = 0;              // the most loops running at once
  int next = 0;               // the next job to start
  bool mayHandOver = false;   // the pass of the job running now has not handed its loop over
  std::vector<HandedLoop> loops;  // reserved for every job: an element stays where it is
  std::vector<HandedLoop*> running;  // in the order they were handed over
  std::exception_ptr jobError;
  // The quiet cycles' scratch (RunRound).
  std::vector<GrowthContext*> contexts;
  std::vector<HandedLoop*> due;
  std::vector<int> rests;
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

// One round of the loops running: their quiet cycles together, through the lane (cycle_lane.h),
// then one move of each in turn (which makes the cycle after them). Loops that rest count down
// here, without a call. A loop that ends leaves the round; the others go on.
void RunRound(Lockstep& l) {
  l.contexts.clear();
  l.due.clear();
  for (HandedLoop* loop : l.running) {
    if (loop->laneRest > 0) {
      --loop->laneRest;
      continue;
    }
    l.contexts.push_back(loop->g);
    l.due.push_back(loop);
  }
  if (!l.due.empty()) {
    l.rests.assign(l.due.size(), 0);
    MakeQuietCycles(l.contexts.data(), l.rests.data(), static_cast<int>(l.due.size()));
    for (std::size_t k = 0; k < l.due.size(); ++k) l.due[k]->laneRest = l.rests[k];
  }
  for (std::size_t k = 0; k < l.running.size();) {
    if (Advance(*l.running[k])) {
      ++k;
    } else {
      l.running[k]->ended = true;
      l.running.erase(l.running.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
}

// Starts the next job; its pass may hand its loop over (HandOverCycleLoop), which then runs
// the loops until that loop has ended.
void StartNext(Lockstep& l) {
  const int i = l.next++;
  l.mayHandOver = true;
  try {
    l.job(i);
  } catch (...) {
    if (!l.jobError) l.jobError = std::current_exception();
  }
  l.mayHandOver = false;
}

// Runs the loops, starting the next jobs while fewer than `lanes` run, until `mine` has ended.
// A job started here runs on this thread's stack above this call: its pass, once its own loop
// has ended, ends and returns here, and the loops of the passes below it go on meanwhile, so a
// loop whose pass lies lower down that ends first waits only to be returned to.
void Drive(Lockstep& l, const HandedLoop& mine) {
  while (!mine.ended) {
    if (static_cast<int>(l.running.size()) < l.lanes && l.next < l.count) {
      StartNext(l);
    } else {
      RunRound(l);
    }
  }
}

// Only a run "Cyc. by Cyc." without "KQ" (see the header).
bool TakesPart(const GrowthContext& g) {
  const CrackRecords& state = g.state;
  return state.problem.growthMode == growth_mode::kCycleByCycle && state.problem.kqOption != 1;
}

}  // namespace

void RunInLockstep(int count, const std::function<void(int)>& job, int lanes) {
  Lockstep l{job, count, lanes > 0 ? lanes : count};
  l.loops.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  l.running.reserve(l.loops.capacity());
  Lockstep* const outer = tLockstep;
  struct Restore {
    Lockstep* outer;
    ~Restore() { tLockstep = outer; }
  } restore{outer};
  tLockstep = &l;
  // Each job's pass returns here once its loop, and every loop handed over after it, has
  // ended: no loop runs between two jobs started here.
  while (l.next < l.count) StartNext(l);
  if (l.jobError) std::rethrow_exception(l.jobError);
}

bool HandOverCycleLoop(GrowthContext& g) {
  Lockstep* const l = tLockstep;
  if (l == nullptr || !l->mayHandOver || !TakesPart(g)) return false;
  l->mayHandOver = false;
  const std::size_t mine = l->loops.size();
  l->loops.push_back(HandedLoop{&g, nullptr});
  l->running.push_back(&l->loops[mine]);
  Drive(*l, l->loops[mine]);
  if (l->loops[mine].error) std::rethrow_exception(l->loops[mine].error);
  return true;
}

}  // namespace kavro::engine
