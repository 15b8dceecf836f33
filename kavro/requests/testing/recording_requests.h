// A recording double of the window requests for window tests: every request is written to
// `calls` under a short name; a request given an action in `actions` also runs it (a test that
// needs the real redraw of the window under test forwards to it).
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kavro/requests/window_requests.h"

namespace kavro::requests::testing {

class RecordingRequests : public InputWindows,
                          public ProblemSteps,
                          public GeometryPage,
                          public SecondaryWindowHost {
 public:
  std::vector<std::string> calls;
  std::map<std::string, std::function<void()>> actions;
  int tRiListIndex = -1;  // what TRiListIndex answers

  int Count(const std::string& name) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
  }

  void DrawCrackGeometry() override { Record("geometry"); }
  void DrawCrackGrowthRateCurve() override { Record("da/dN"); }
  void DrawCyclicCurve() override { Record("cyclic"); }
  void DrawCrackLoading() override { Record("crack loading"); }
  void DrawLoadingSpectrum() override { Record("spectrum"); }
  void RedrawLoadingWindows() override { Record("loading windows"); }
  void ShowLoadingWindow() override { Record("loading window"); }
  void ShowDataBox() override { Record("data box"); }
  void DefineProblem() override { Record("define problem"); }
  void UpdateWizardButtons() override { Record("wizard buttons"); }
  void OpenLoadingDataServices() override { Record("loading data services"); }
  void OpenCrackLoadingServices() override { Record("crack loading services"); }
  void CheckChangeInputData() override { Record("check input"); }
  void StartCalculation() override { Record("start calculation"); }
  void ShowGeometryWindow() override { Record("geometry window"); }
  int TRiListIndex() override {
    Record("t/Ri list");
    return tRiListIndex;
  }
  void HideAbout() override { Record("hide about"); }
  void ShowHelp() override { Record("help"); }

 private:
  void Record(const std::string& name) {
    calls.push_back(name);
    if (auto it = actions.find(name); it != actions.end() && it->second) it->second();
  }
};

}  // namespace kavro::requests::testing
