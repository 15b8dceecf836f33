// What a run tells the window that started it, as it happens: the run driver (RunSimulation)
// reports its events here and issues no window command of its own; the window answers each
// with its own commands (the pointer, the data box, "MCS Options", the results page, the Run
// menu by its rule, run::RunMenuAllowed).
//
// Every run reports Started first and Ended once, last but for ResultsEvaluated:
//   Started, [SampleDone | ReferenceTaken]..., [SamplesEnded], Ended(outcome),
//   [ResultsEvaluated]
// A deterministic run reports Started and Ended only; a simulation refused before its first
// sample Started and Ended(kRefused); ResultsEvaluated follows Ended(kCompleted) of a
// simulation alone.
#pragma once

#include <cstdint>
#include <string>

namespace kavro::run {

enum class RunEnd {
  // A deterministic pass ran to its end; every sample of a simulation ran and its results
  // file was written (its evaluation follows: ResultsEvaluated).
  kCompleted,
  // Break (the flag set by "&Brake", the data box's Break or the program's close), or a pass
  // cut short by it, ended the run before its end.
  kStopped,
  // A pass, a draw of a random variable or a write of the results file failed (it said why),
  // or the results of the run are not kept: the run has no results to show.
  kFailed,
  // Refused before its first sample: the results file could not be created, or a simulation
  // has no random variable.
  kRefused,
  // A deterministic pass waits for Continue (or Break), which the engine takes from there.
  kPaused,
};

// The reference result of a simulation's sample 0, as the data box shows it.
struct ReferenceResult {
  // A crack-growth life (not a final crack, not a crack size): the result label is shown and
  // the data-box picture cleared before the caption.
  bool life = false;
  // "Reference Life:   To = 1.234E+05 [blk] ", "Reference Crack:   afo = 1.234 [mm]".
  std::string caption;
};

class RunEvents {
 public:
  virtual ~RunEvents() = default;
  // The run starts: the window shows it busy and clears what the last run left (the crack
  // sizes of the data box, the fit of the results page).
  virtual void Started() = 0;
  // A sample of a simulation is done; `remaining` samples are still to go. Reported every
  // sample (every thousandth of a run of more than 2000 fast samples).
  virtual void SampleDone(std::int32_t remaining) = 0;
  // Sample 0 gave the reference result; the simulation's Break is offered from here on.
  virtual void ReferenceTaken(const ReferenceResult& reference) = 0;
  // The samples of a simulation are over (however it ends, after its sample 0): its Break goes.
  virtual void SamplesEnded() = 0;
  // The run ended with `outcome`; a simulation's sample count goes back to the one requested.
  virtual void Ended(RunEnd outcome) = 0;
  // A simulation that completed was evaluated: `shown`, its results are ready to be shown;
  // else the evaluation found none (it said why).
  virtual void ResultsEvaluated(bool shown) = 0;
};

// The events of a run that no window watches (the batch command, the Python module, probes).
class NoRunEvents final : public RunEvents {
 public:
  void Started() override {}
  void SampleDone(std::int32_t) override {}
  void ReferenceTaken(const ReferenceResult&) override {}
  void SamplesEnded() override {}
  void Ended(RunEnd) override {}
  void ResultsEvaluated(bool) override {}
};

}  // namespace kavro::run
