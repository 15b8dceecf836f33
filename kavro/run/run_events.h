// What a run tells the window that started it, as it happens: the run driver (RunSimulation)
// reports its events here and issues no window command of its own for them; the window answers
// each with its own commands (the Run menu by its rule, run::RunMenuAllowed).
#pragma once

namespace kavro::run {

enum class RunEnd {
  // Refused before its first sample: the results file could not be created, or a simulation
  // has no random variable.
  kRefused,
};

class RunEvents {
 public:
  virtual ~RunEvents() = default;
  virtual void Ended(RunEnd outcome) = 0;
};

}  // namespace kavro::run
