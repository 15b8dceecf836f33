// kavro's main window with some of its requests recorded instead of done, for the tests of a
// panel built inside it: a request named in `recorded` is written to `calls` and goes no
// further; every other request is done as the window does it. The names are those of
// kavro::requests::testing::RecordingRequests.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "kavro/shell/ui/form_main.h"

namespace kavro::shell {

class RecordingFormMain : public FormMain {
 public:
  using FormMain::FormMain;

  std::set<std::string> recorded;
  std::vector<std::string> calls;

  void DrawCrackGeometry() override {
    if (!Take("geometry")) FormMain::DrawCrackGeometry();
  }
  void DrawCrackGrowthRateCurve() override {
    if (!Take("da/dN")) FormMain::DrawCrackGrowthRateCurve();
  }
  void DrawCyclicCurve() override {
    if (!Take("cyclic")) FormMain::DrawCyclicCurve();
  }
  void DrawCrackLoading() override {
    if (!Take("crack loading")) FormMain::DrawCrackLoading();
  }
  void DrawLoadingSpectrum() override {
    if (!Take("spectrum")) FormMain::DrawLoadingSpectrum();
  }
  void RedrawLoadingWindows() override {
    if (!Take("loading windows")) FormMain::RedrawLoadingWindows();
  }
  void ShowLoadingWindow() override {
    if (!Take("loading window")) FormMain::ShowLoadingWindow();
  }
  void ShowDataBox() override {
    if (!Take("data box")) FormMain::ShowDataBox();
  }
  void DefineProblem() override {
    if (!Take("define problem")) FormMain::DefineProblem();
  }
  void UpdateWizardButtons() override {
    if (!Take("wizard buttons")) FormMain::UpdateWizardButtons();
  }
  void OpenLoadingDataServices() override {
    if (!Take("loading data services")) FormMain::OpenLoadingDataServices();
  }
  void OpenCrackLoadingServices() override {
    if (!Take("crack loading services")) FormMain::OpenCrackLoadingServices();
  }
  void CheckChangeInputData() override {
    if (!Take("check input")) FormMain::CheckChangeInputData();
  }
  void StartCalculation() override {
    if (!Take("start calculation")) FormMain::StartCalculation();
  }
  void ShowGeometryWindow() override {
    if (!Take("geometry window")) FormMain::ShowGeometryWindow();
  }

 private:
  bool Take(const std::string& name) {
    if (recorded.count(name) == 0) return false;
    calls.push_back(name);
    return true;
  }
};

}  // namespace kavro::shell
