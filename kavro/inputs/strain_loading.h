// A strain loading is stored as pseudo-stresses (strain x E), so a new Young's modulus of the
// analysis material changes the stored figures of the loading: the update that the E boxes of
// the two material windows make after an accepted value.
#pragma once

namespace kavro {
struct State;
}

namespace kavro::inputs {

// Only when the selected loading is a strain ("Strain "): the display factor and the
// loading-to-stress factor become 1 and E1/10^6 for a record with history points (the history
// stays in microstrain), 10^6/E1 and 1 for one without (the ranges are pseudo-stresses); the
// top-level range, the lower range and the mean are multiplied by E1/E0 and the range becomes
// the new top-level range. A stress or force loading, or an E0 of 0, changes nothing.
void UpdateStrainLoading(State& state, float modulusBefore, float modulusAfter);

}  // namespace kavro::inputs
