// The peak/valley sequence that the notch analyses walk: built from the levels of a block
// spectrum or a constant amplitude, and given a new start and closing point when the residual
// stress opposes the first load, so that rainflow counting with loop closure counts the
// repeated block completely.
#pragma once

#include "tiven/records/notch_selected_loading.h"
#include "tiven/records/engine_records.h"
#include "tiven/records/notch_simulation_state.h"

namespace tiven::engine {

// Builds seq(1..N), the cycles per built level, Smax, Smin and N for a spectrum (loading kind
// 2) or a constant amplitude (kind 3), last level first, each level as valley and peak scaled
// to the current range (R = Rc R(l)/R_ref; a range from the minimum B, or an amplitude about
// the mean B). A spectrum level without cycles is left out. The levels of a spectrum are
// turned round, in the order in which the block repeats them, to end with the largest (a
// record listed from its largest level down stays as built); the cycles and the range of each
// built level stay in its slot, last level first (cyc, levelRange). The start point seq(1) is the
// extreme that the sign of the residual stress selects; with it the levels may be turned to
// start at their peaks, and a second point may be inserted. The arrays grow when they are too
// short for the sequence and the three points the analysis may add.
//
// Returns false, and builds nothing, for a history (kind 1: its sequence is the history as
// read) and for a spectrum none of whose levels has cycles (then N = 0, Smax = Smin = 0).
bool BuildLoadSequence(const NotchProblemDefinition& problem, const NotchData& notch,
                       const databases::NotchSelectedLoading& loading,
                       const simulation::NotchSimulationState& simulation,
                       NotchLoadSequence& sequence);

// Gives the sequence a start point and a closing point in place. More than three points:
// Smin/k_min (Sr < 0, Smin < 0) or Smax/k_min (Sr > 0, Smax > 0) or the start slot as it
// stands goes in front, and the first point is repeated at the end. Three points (the
// sequence of the scaling pass): rotated to start at the first point at or beyond the extreme
// opposite to its first point, then closed. Two points: Smin goes in front.
void ReorderHistoryFromPeak(const NotchData& notch, const databases::NotchSelectedLoading& loading,
                            NotchLoadSequence& sequence);

}  // namespace tiven::engine
