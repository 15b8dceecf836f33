// The main window alone, for the tests of a panel built inside it: made and built as the
// program makes it, without the windows the program composes around it. Its requests are the
// program's (app::ProgramRequests), carried out by its panels, except that
//  - what reaches the windows around the main window (the result pages, the random-variable
//    panel, "MCS Options", the point-table editor) goes to the test's recording double `around`;
//  - a request named in `recorded` is written to `calls` and goes no further (the names are
//    those of kavro::requests::testing::RecordingRequests).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kavro/app/program_requests.h"
#include "kavro/app/program_windows.h"
#include "kavro/geometry/ui/geometry_picker.h"
#include "kavro/loading/ui/data_services_panel.h"
#include "kavro/shell/ui/run_commands.h"
#include "kavro/requests/testing/recording_requests.h"
#include "kavro/shell/ui/form_main.h"

namespace kavro::app::testing {

class MainWindowAloneRequests : public ProgramRequests {
 public:
  MainWindowAloneRequests(State& state, platform::runtime::Prompter& prompter,
                          requests::testing::RecordingRequests& around)
      : ProgramRequests(kNoWindows, state, prompter), around_(around) {
    crackLoadingFiles.Reroute([&around]() -> requests::CrackLoadingFiles* { return &around; });
    randomVariable.Reroute([&around]() -> requests::RandomVariablePage* { return &around; });
    geometryPage.Reroute([this]() -> requests::GeometryPage* { return &picker_; });
    mcsOptions.Reroute([&around]() -> requests::SimulationOptions* { return &around; });
    anResults.Reroute([&around]() -> requests::CrackGrowthResultsPage* { return &around; });
    mcsResults.Reroute([&around]() -> requests::SimulationResultsPage* { return &around; });
    calculation.Reroute([this]() -> requests::CalculationCommands* { return &calculation_; });
    dataServicesSteps.Reroute(
        [this]() -> requests::DataServicesSteps* { return &dataServicesSteps_; });
  }

  std::set<std::string> recorded;
  std::vector<std::string> calls;

  // ---- Recorded when named in `recorded`, else done as the program does them.
  void DrawCrackGeometry() override {
    if (!Take("geometry")) ProgramRequests::DrawCrackGeometry();
  }
  void DrawCrackGrowthRateCurve() override {
    if (!Take("da/dN")) ProgramRequests::DrawCrackGrowthRateCurve();
  }
  void DrawCyclicCurve() override {
    if (!Take("cyclic")) ProgramRequests::DrawCyclicCurve();
  }
  void DrawCrackLoading() override {
    if (!Take("crack loading")) ProgramRequests::DrawCrackLoading();
  }
  void DrawLoadingSpectrum() override {
    if (!Take("spectrum")) ProgramRequests::DrawLoadingSpectrum();
  }
  void RedrawLoadingWindows() override {
    if (!Take("loading windows")) ProgramRequests::RedrawLoadingWindows();
  }
  void ShowLoadingWindow() override {
    if (!Take("loading window")) ProgramRequests::ShowLoadingWindow();
  }
  void ShowDataBox() override {
    if (!Take("data box")) ProgramRequests::ShowDataBox();
  }
  void DefineProblem() override {
    if (!Take("define problem")) ProgramRequests::DefineProblem();
  }
  void UpdateWizardButtons() override {
    if (!Take("wizard buttons")) ProgramRequests::UpdateWizardButtons();
  }

  // ---- The windows around the main window: the double `around`.
  void SetRelativeCoordinate(const std::string& suffix) override {
    around_.SetRelativeCoordinate(suffix);
  }
  void RunAnalysisPass() override { around_.RunAnalysisPass(); }
  void ListSifVersusCrack() override { around_.ListSifVersusCrack(); }
  void ListMaxSifVersusCrack() override { around_.ListMaxSifVersusCrack(); }
  void ListLifeVersusCrack() override { around_.ListLifeVersusCrack(); }
  void DrawResultDiagram() override { around_.DrawResultDiagram(); }
  void OpenResultFile() override { around_.OpenResultFile(); }
  void ResultDiagramMouseDown(int button) override { around_.ResultDiagramMouseDown(button); }
  void ChooseResultDisplay(int index) override { around_.ChooseResultDisplay(index); }

  static inline const ProgramWindows kNoWindows{};

 private:
  // The geometry picker, its showing recorded when "geometry window" is named.
  class RecordedPicker : public requests::GeometryPage {
   public:
    explicit RecordedPicker(MainWindowAloneRequests& requests) : requests_(requests) {}
    void ShowGeometryWindow() override {
      if (!requests_.Take("geometry window")) requests_.Panels().Picker().ShowGeometryWindow();
    }
    int TRiListIndex() override { return requests_.Panels().Picker().TRiListIndex(); }

   private:
    MainWindowAloneRequests& requests_;
  };

  // The run commands' Check/Change Input Data and Calculate, each recorded when named.
  class RecordedCalculation : public requests::CalculationCommands {
   public:
    explicit RecordedCalculation(MainWindowAloneRequests& requests) : requests_(requests) {}
    void CheckChangeInputData() override {
      if (!requests_.Take("check input")) requests_.Panels().run->CheckChangeInputData();
    }
    void StartCalculation() override {
      if (!requests_.Take("start calculation")) requests_.Panels().run->StartCalculation();
    }

   private:
    MainWindowAloneRequests& requests_;
  };

  // Data Services' openers of the Analysis Options' Next, each recorded when named.
  class RecordedDataServicesSteps : public requests::DataServicesSteps {
   public:
    explicit RecordedDataServicesSteps(MainWindowAloneRequests& requests) : requests_(requests) {}
    void OpenLoadingDataServices() override {
      if (!requests_.Take("loading data services")) {
        requests_.Panels().dataServices->OpenLoadingDataServices();
      }
    }
    void OpenCrackLoadingServices() override {
      if (!requests_.Take("crack loading services")) {
        requests_.Panels().dataServices->OpenCrackLoadingServices();
      }
    }

   private:
    MainWindowAloneRequests& requests_;
  };

  bool Take(const std::string& name) {
    if (recorded.count(name) == 0) return false;
    calls.push_back(name);
    return true;
  }

  requests::testing::RecordingRequests& around_;
  RecordedPicker picker_{*this};
  RecordedCalculation calculation_{*this};
  RecordedDataServicesSteps dataServicesSteps_{*this};
};

// The main window over `state`, its requests answered by `requests` (bound to it at once, as
// the program binds them), with every panel behind its start screen built; not started.
inline std::unique_ptr<shell::FormMain> MakeMainWindowAlone(
    State& state, platform::runtime::Prompter& prompter, platform::runtime::Chooser& chooser,
    ProgramRequests& requests, shell::FormMainOptions options) {
  auto main = std::make_unique<shell::FormMain>(state, prompter, chooser, std::move(options),
                                                shell::FormMain::kStartScreenOnly,
                                                requests.ForMainWindow());
  requests.Bind(*main);
  main->BuildRest();
  return main;
}

}  // namespace kavro::app::testing
