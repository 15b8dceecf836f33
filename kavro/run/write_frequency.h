// The default write frequency of the a-N results file: the cycles between two of its rows that
// let the rows reach the end of growth. The batch command and the windows take it alike unless
// the user gave a frequency of their own (--write-frequency, the "Write frequency" box).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "kavro/engine/hooks.h"
#include "kavro/run/run_simulation.h"
#include "kavro/state.h"

namespace kavro::run {

// Hooks for the probe pass below, made over the probe's own state: they show nothing and ask
// nothing (a question takes its default), and pass on a Break of the caller's.
using ProbeHooks = std::function<std::unique_ptr<engine::EngineHooks>(State& probe)>;

// The cycles between two rows of the a-N file that let its rows reach the end of growth. The
// run's reference pass (the deterministic run, or sample 0 of a simulation: the pass that
// writes the file) is made once first, on a copy of the state, without a file and without a
// word, and its cycles are shared out over two rows less than the file's limit: a row is
// written once the cycles since the last one reach the frequency, so the run then writes at
// most cycles / frequency rows, one row short of the limit's and one to spare for the single
// precision the last row's cycles are kept in. The cost is that pass once more: one sample
// more for a simulation, the run twice for a deterministic job (cheaper guesses, such as a
// closed-form life, miss the threshold, the loading sequence and the growth mode of the run).
// 0 when the pass counted no cycles (the crack does not grow, or the pass was cut or refused):
// the frequency is then left as it is.
std::int32_t ReachingWriteFrequency(const State& state, const AnalysisPass& pass,
                                    const ProbeHooks& hooks);

}  // namespace kavro::run
