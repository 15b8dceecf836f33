// Counters and options of a tiven simulation as far as the notch engine and the shared results
// pop-up read them.
#pragma once

#include <cstdint>

namespace tiven::simulation {

struct NotchSimulationState {
  std::int32_t sampleCounter = 0;  // 0 in a deterministic run and for the reference sample
  std::int32_t samplesRequested = 10000;
  std::int16_t fastSimulation = 1;  // "Fast Simulation Algorithm", 1 on
  // "Neglect the Fatigue Limit", 1 on: the strain-life solution then never gives a run-out
  // from the fatigue limit. Ticked at start-up.
  std::int16_t neglectFatigueLimit = 1;
  // For the MouseDown of the results label: the pop-up's menu mode (0 life units, 1 fit
  // choice), fit type (1 none, 2 log-normal, 3 Weibull), life unit (1 cycles, 2 blocks,
  // 3 hours), and the loading kind and block duration of the result file.
  std::int16_t menuMode = 0;
  std::int16_t fitType = 1;
  std::int16_t lifeUnit = 3;
  std::int16_t loadingKind = 3;
  float blockDuration = 0;
};

}  // namespace tiven::simulation
