// The requests of kavro's main-window panels with some of them recorded instead of done, for the
// tests of a panel built inside the main window: a request named in `recorded` is written to
// `calls` and goes no further; every other request is done as the panels do it. The names are
// those of kavro::requests::testing::RecordingRequests.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "kavro/shell/ui/panel_requests.h"

namespace kavro::shell {

class RecordingPanelRequests : public PanelRequests {
 public:
  using PanelRequests::PanelRequests;

  std::set<std::string> recorded;
  std::vector<std::string> calls;

  void DrawCrackGeometry() override {
    if (!Take("geometry")) PanelRequests::DrawCrackGeometry();
  }
  void DrawCrackGrowthRateCurve() override {
    if (!Take("da/dN")) PanelRequests::DrawCrackGrowthRateCurve();
  }
  void DrawCyclicCurve() override {
    if (!Take("cyclic")) PanelRequests::DrawCyclicCurve();
  }
  void DrawCrackLoading() override {
    if (!Take("crack loading")) PanelRequests::DrawCrackLoading();
  }
  void DrawLoadingSpectrum() override {
    if (!Take("spectrum")) PanelRequests::DrawLoadingSpectrum();
  }
  void RedrawLoadingWindows() override {
    if (!Take("loading windows")) PanelRequests::RedrawLoadingWindows();
  }
  void ShowLoadingWindow() override {
    if (!Take("loading window")) PanelRequests::ShowLoadingWindow();
  }
  void ShowDataBox() override {
    if (!Take("data box")) PanelRequests::ShowDataBox();
  }
  void DefineProblem() override {
    if (!Take("define problem")) PanelRequests::DefineProblem();
  }
  void UpdateWizardButtons() override {
    if (!Take("wizard buttons")) PanelRequests::UpdateWizardButtons();
  }
  void OpenLoadingDataServices() override {
    if (!Take("loading data services")) PanelRequests::OpenLoadingDataServices();
  }
  void OpenCrackLoadingServices() override {
    if (!Take("crack loading services")) PanelRequests::OpenCrackLoadingServices();
  }
  void CheckChangeInputData() override {
    if (!Take("check input")) PanelRequests::CheckChangeInputData();
  }
  void StartCalculation() override {
    if (!Take("start calculation")) PanelRequests::StartCalculation();
  }
  void ShowGeometryWindow() override {
    if (!Take("geometry window")) PanelRequests::ShowGeometryWindow();
  }

 private:
  bool Take(const std::string& name) {
    if (recorded.count(name) == 0) return false;
    calls.push_back(name);
    return true;
  }
};

}  // namespace kavro::shell
