// Pause, Continue and Break of a crack-growth run: what the two buttons of the run display do
// ("&Pause", which then reads "&Continue", and "&Break"). The buttons only set the flags of
// RunState while the integrator lets pending events run after a step; the integrator reads
// them at fixed points of the step (end_of_growth.h). A paused run has returned from
// IntegrateCrackGrowth with everything it needs kept in RunState::integrator; Continue calls
// the integrator again, which resumes with the next step, and then the completion step of the
// analysis pass.
//
// States of a run: running (pause flag clear), pause asked (flag set, the integrator has not
// yet returned), paused (flag set, RunState::integrator.paused), ended.
#pragma once

#include <functional>

#include "kavro/engine/hooks.h"
#include "kavro/engine/sif_library.h"
#include "kavro/records_fwd.h"

namespace kavro::engine {

inline constexpr const char* kPauseCaption = "&Pause";
inline constexpr const char* kContinueCaption = "&Continue";
inline constexpr const char* kBreakCaption = "&Break";

// The caption of the Pause / Continue button: "&Continue" while the pause flag is set, else
// "&Pause".
const char* PauseButtonCaption(const RunState& run);

// True while a run waits for Continue.
bool CrackGrowthPaused(const RunState& run);

// What follows the integrator when a paused run is continued: the completion step of the
// analysis pass (FinishCrackGrowthRun), which restores the loading and shows the result unless
// the run paused again.
using GrowthCompletion = std::function<void(CrackRecords&, EngineHooks&)>;

// Pause: sets the pause flag. The integrator returns after the results-file row of the step it
// is in.
void PauseCrackGrowth(RunState& run);

// Continue. A paused run: the hourglass pointer, the integrator called with the pause flag set
// (it resumes with the next step), then `complete` (which puts the default pointer back). A
// pause that was asked for but has not yet taken effect (the integrator is still inside the
// step) is taken back: the flag is cleared and the run goes on. Without a pause nothing
// happens.
void ContinueCrackGrowth(CrackRecords& state, EngineHooks& hooks, const SifLibrary& sif,
                         ResidualModelLibrary& models, const GrowthCompletion& complete);

// Break: sets the break flag; the running integrator ends the run at the break test of its
// current or next step. A paused run is continued, so that it ends at once (after the one step
// that a resumed run makes before its break test).
void BreakCrackGrowth(CrackRecords& state, EngineHooks& hooks, const SifLibrary& sif,
                      ResidualModelLibrary& models, const GrowthCompletion& complete);

// The click of the Pause / Continue button: Pause (with the default pointer) while the pause
// flag is clear, else Continue.
void PauseOrContinueCrackGrowth(CrackRecords& state, EngineHooks& hooks, const SifLibrary& sif,
                                ResidualModelLibrary& models, const GrowthCompletion& complete);

// The same with the linked libraries and the analysis pass's FinishCrackGrowthRun: what the
// program's buttons call.
void ContinueCrackGrowth(CrackRecords& state, EngineHooks& hooks);
void BreakCrackGrowth(CrackRecords& state, EngineHooks& hooks);
void PauseOrContinueCrackGrowth(CrackRecords& state, EngineHooks& hooks);

}  // namespace kavro::engine
