// The window as a test stands it in for the run driver's events: each event written down in
// order ("started sweep", "point 3 of 21 busy", "ended life shown, unit 2", ...), with whether
// the program was busy (ui.ready 0) when the window heard it, and every wait label placement.
#pragma once

#include <string>
#include <vector>

#include "tiven/records/ui_state.h"
#include "tiven/run/run_events.h"

namespace tiven::run {

class RecordingRunEvents final : public RunEvents {
 public:
  RecordingRunEvents() = default;
  // Notes whether the program is busy when the window hears a point or the output stopping.
  explicit RecordingRunEvents(const shell::UiState& ui) : ui_(&ui) {}

  void OutputStopped(const engine::WaitLabelPlacement& wait) override {
    waitLabels.push_back(wait);
    events.push_back("output stopped" + Busy());
  }
  void SecondPhaseDue() override { events.push_back("second phase"); }
  void Started(const ContinueStarted& started) override {
    if (started.masterCurve) waitLabels.push_back(started.wait);
    events.push_back(started.masterCurve ? "started sweep" : "started single case");
  }
  void PointDone(int point, int points) override {
    events.push_back("point " + std::to_string(point) + " of " + std::to_string(points) +
                     Busy());
  }
  void Ended(const ContinueEnded& ended) override {
    events.push_back("ended " + OutcomeText(ended.outcome) + ", unit " +
                     std::to_string(ended.lifeUnit));
  }

  static std::string OutcomeText(engine::ContinueOutcome outcome) {
    switch (outcome) {
      case engine::ContinueOutcome::kSimulationDue: return "simulation due";
      case engine::ContinueOutcome::kRefused: return "refused";
      case engine::ContinueOutcome::kIgnored: return "ignored";
      case engine::ContinueOutcome::kOutputStopped: return "output stopped";
      case engine::ContinueOutcome::kLifeShown: return "life shown";
      case engine::ContinueOutcome::kMasterCurveSwept: return "master curve swept";
    }
    return "?";
  }

  std::vector<std::string> events;
  std::vector<engine::WaitLabelPlacement> waitLabels;

 private:
  std::string Busy() const {
    if (ui_ == nullptr) return "";
    return ui_->ready == 0 ? " busy" : " ready";
  }
  const shell::UiState* ui_ = nullptr;
};

}  // namespace tiven::run
