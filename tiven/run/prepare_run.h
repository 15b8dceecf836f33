// The preparation of a run that Calculate makes before the engine starts, without a window:
// the window's Calculate (tiven/shell/ui/run_commands.cpp) calls it, and so can a run started
// without one.
//
// PrepareRun: no failure of an earlier run (RunFailure); the stress-step multiplier of the
// table 1; Kt, range and scaling factor at their largest values; no sample counted; a typed
// constant amplitude as its one level of one cycle at the reference range; level 1 of the
// loading kept in the load sequence, to be put back after every pass; the cycles per block of
// the loading kind (a history: (points - 1) / 2 of the selected record, halves to even; a
// spectrum: its block volume with its levels in use; a constant amplitude: one cycle of one
// level).
//
// The checks of Calculate before the preparation: the range of the parameter a master curve
// varies (MasterCurveRangeRefusal) and gross yielding at the nominal level (GrossYieldDue).
//
// UseNominalValues, which PrepareRun calls for a deterministic run: the deterministic road
// starts from the nominal Sf', ef', K' and Sr (a simulation leaves its last sample's values in
// the working records, while the data box shows the ones entered).
//
// PrepareRun is the one place that works these out: Calculate (tiven/shell/ui/run_commands.cpp)
// calls it, and the simulation and its results file take the cycles per block from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/runtime/prompter.h"
#include "tiven/simulation/mcs_options.h"
#include "tiven/state.h"

namespace tiven::run {

void PrepareRun(State& state);

void UseNominalValues(State& state);

// Why Calculate refuses the range of the parameter a master curve varies: the title and the
// condition of its message ("Sorry, Data Incorrect!  " + condition) and the box the focus goes
// to (for the range of a spectrum or constant amplitude, the spectrum window's; the
// distribution window's is "DTSmaxt(1)"). Empty when the range is usable or no master curve is
// asked for. `shownScale`: the history's scaling limits (lower, upper) as their boxes show
// them, which Calculate compares; without boxes, the limits themselves.
struct RangeRefusal {
  std::string title;
  std::string condition;
  std::string focus;
  bool refused() const { return !condition.empty(); }
};
RangeRefusal MasterCurveRangeRefusal(
    const State& state, std::optional<std::pair<double, double>> shownScale = std::nullopt);

// Whether the nominal loading goes beyond the cyclic yield strength (|Smax| or |Smin| above
// Sy, or their strains above Sy / E for a strain loading): Calculate then warns of gross
// yielding (kGrossYieldQuestion) and runs only on OK.
bool GrossYieldDue(const State& state);
inline const platform::runtime::Question kGrossYieldQuestion{
    "Attention, \r|Smax| > Sy  or  |Smin| > Sy ! \rLow accuracy!", " Gross yielding may occur ... ",
    platform::runtime::Buttons::OkCancel, platform::runtime::Icon::Exclamation, 2};

// Why Calculate refuses a history too long for the memory `available` (bytes; 0: not known,
// nothing refused): its analysis on `threads` threads (those of a Monte Carlo run; 1 for a
// single run) needs more (engine::HistoryAnalysisBytes), said as tiven-batch says it
// (platform::runtime::HistoryTooLongText). Empty when it fits or the loading is no history.
std::string HistoryMemoryRefusal(const State& state, int threads, std::uint64_t available);
inline constexpr const char* kHistoryMemoryTitle = " Stress-Strain Analysis";

// Calculate opening "MCS Options" for a Monte Carlo run: not ready; a constant amplitude runs
// without the Fast Simulation Algorithm; the boxes (`boxes`: as they show now) show the options
// again (simulation::ShowMcsOptions).
void OpenMcsOptions(State& state, simulation::McsOptionBoxes& boxes);
// "O&K" of "MCS Options": the run starts at the load factor 1 of its quick pass.
void StartMcsRun(State& state);

// The end of a deterministic run, as its life is shown: no control output any more, ready,
// the secondary window in its analysis (or master-curve) view, and the life per unit the
// reports read (cycles, blocks, hours; for a simulation's reference run To).
void TakeFatigueLife(State& state);

}  // namespace tiven::run
