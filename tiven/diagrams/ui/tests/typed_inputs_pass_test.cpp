// Values typed into the value boxes of tiven's main window reach the records that the notch
// pass reads. For each box: the problem is shown, a value is typed as a user would (click,
// type, tab out), and the pass run on the window's records must give the life of the pass run
// on the same problem whose records were set directly, as the field's description stores the
// value (in the internal unit, with the values that follow from it). A value that did not
// reach the records leaves the life of the untouched problem, which differs.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/chooser.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/testmain/test_shots.h"
#include "tiven/app/program_windows.h"
#include "tiven/diagrams/ui/quarter_windows.h"
#include "tiven/engine/tests/pass_test_support.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/state.h"

namespace tiven::diagrams::ui {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace ek = engine;

// 50..550 MPa (range 500 about the mean 300) at Kt = 3 and Sr = -10 MPa on the nominal level,
// SAE 1045 steel, Neuber and Morrow: 1842 blocks (the pass's own tests).
State ConstantProblem() {
  State s = ek::testing::ConstantAmplitudeState(500);
  s.loading.base = 300;
  s.sequence.smax = 550;
  s.sequence.smin = 50;
  s.problem.analysisLevel = ek::analysis_level::kNominal;
  ek::SetOptionTags(s.problem);
  s.notch.kt = s.notch.ktMax = s.notch.ktMin = 3;
  s.randomVariables.nominalKt = 3;
  s.notch.residualStress = s.notch.residualStressMin = -10;
  s.simulation.neglectFatigueLimit = 0;
  s.material.source = 2;  // a keyboard material: no question before an edit
  s.ui.ready = 1;
  return s;
}

// The same cycle given as a one-level spectrum record shown as its range distribution.
State DistributionProblem() {
  State s = ConstantProblem();
  s.problem.loadingKind = ek::loading_kind::kSpectrum;
  s.loadingDatabase.distributionQ[1] = 1;
  return s;
}

// The nested local-stress history of the pass's tests (extremes +400 and -400 MPa), k = 1.
State HistoryProblem() {
  State s = ek::testing::HistoryState({400, -400, 200, -100, 100, -300, 400});
  s.loading.scale = s.loading.scaleMax = s.loading.scaleMin = 1;
  s.material.source = 2;
  s.ui.ready = 1;
  return s;
}

struct TypedCase {
  const char* what;
  State (*problem)();
  bool distributionWindow;  // the distribution window up instead of the spectrum window
  const char* click;        // the control a user clicks to edit (label or box)
  const char* box;
  const char* text;
  void (*direct)(State&);  // the records as the accepted value is stored
};

// Sy' = K' x 0.002^n', the stress at 0.2 % plastic strain, in single precision.
float CyclicYield(float k, float n) { return k * std::pow(0.002f, n); }

const TypedCase kCases[] = {
    {"E", ConstantProblem, false, "CycE", "CycEt", "210000",
     [](State& s) {
       s.material.modulus = 210000;
       // Not a strain loading: the extremes derived again, 300 -+ 500/2.
       s.sequence.smax = 550;
       s.sequence.smin = 50;
     }},
    {"K'", ConstantProblem, false, "CycK", "CycKt", "1100",
     [](State& s) {
       s.material.cyclicCoefficient = 1100;
       s.randomVariables.nominalKPrime = 1100;
       s.material.cyclicYield = CyclicYield(1100, 0.208f);
     }},
    {"n'", ConstantProblem, false, "Cycn", "Cycnt", "0.25",
     [](State& s) {
       s.material.cyclicExponent = 0.25f;
       s.material.cyclicYield = CyclicYield(1258, 0.25f);
     }},
    {"Sf'", ConstantProblem, false, "SNSf", "SNSft", "1000",
     [](State& s) {
       s.material.strengthCoefficient = 1000;
       s.randomVariables.nominalStrengthCoefficient = 1000;
     }},
    {"b", ConstantProblem, false, "SNb", "SNbt", "-0.1",
     [](State& s) {
       s.material.strengthExponent = -0.1f;  // b, and b used with it
       s.material.enteredStrengthExponent.reset();
     }},
    {"ef'", ConstantProblem, false, "SNef", "SNeft", "0.3",
     [](State& s) {
       s.material.ductilityCoefficient = 0.3f;
       s.randomVariables.nominalDuctilityCoefficient = 0.3f;
     }},
    {"c", ConstantProblem, false, "SNc", "SNct", "-0.5",
     [](State& s) { s.material.ductilityExponent = -0.5f; }},
    // About the mean the box shows the amplitude: 300 typed is a range of 600 MPa, the cycle
    // 0..600 MPa.
    {"constant amplitude", ConstantProblem, false, "SSmax(0)", "SSmaxt(0)", "300",
     [](State& s) {
       s.loading.range = s.loading.rangeMax = 600;
       s.sequence.smax = 600;
       s.sequence.smin = 0;
     }},
    {"mean", ConstantProblem, false, "SSmeant", "SSmeant", "250",
     [](State& s) {
       s.loading.base = 250;
       s.sequence.smax = 500;
       s.sequence.smin = 0;
     }},
    // A single case shows the box after a click on the Smax/Smin caption. k = 1.2 scales the
    // extremes +-400 MPa of the record to +-480 MPa.
    {"scaling factor", HistoryProblem, false, "SHSmax", "SHscalt(0)", "1.2",
     [](State& s) {
       s.loading.scale = s.loading.scaleMax = 1.2f;
       s.sequence.smax = 1.2f * 400;
       s.sequence.smin = 1.2f * -400;
     }},
    // The distribution window's amplitude, as the spectrum window's: 200 typed, range 400.
    {"distribution amplitude", DistributionProblem, true, "DTSmax(1)", "DTSmaxt(1)", "200",
     [](State& s) {
       s.loading.range = s.loading.rangeMax = 400;
       s.sequence.smax = 500;
       s.sequence.smin = 100;
     }},
};

TEST(TypedInputsReachTheNotchPass, EachFieldGivesTheLifeOfItsRecordsSetDirectly) {
  const fs::path folder =
      fs::temp_directory_path() / ("tiven_typed_pass_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  shell::FormMainOptions options;
  options.screenWidthTwips = 12500;
  options.screenHeightTwips = 9375;
  options.settingsFile = folder / "Tiven.cfg";
  options.currentFolder = folder.string();
  options.showWarranty = false;
  for (const TypedCase& c : kCases) {
    SCOPED_TRACE(c.what);
    State state;
    platform::runtime::ScriptedPrompter prompter;
    platform::runtime::ScriptedChooser chooser;
    app::Program program = app::ComposeProgram(state, prompter, chooser, options);
    app::FinishStart(program);
    shell::FormMain& window = *program.main;
    state = c.problem();
    ShowInputWindows(window, state);
    if (c.distributionWindow) {
      MainWindowControls controls(window);
      controls.SetVisible("frm_Spectr", false);
      controls.SetVisible("frm_Distr", true);
      ShowLoadingWindow(window, state);
    }
    window.show();
    QApplication::processEvents();
    const State shown = state;  // the problem as the windows show it, before the edit

    window.findChild<QWidget*>("pic_DBox")->setFocus();
    QApplication::processEvents();
    auto* target = window.findChild<QWidget*>(c.click);
    auto* box = window.findChild<pui::TextBox*>(c.box);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(target, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 1000));
    box->selectAll();
    QTest::keyClicks(box, c.text);
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(prompter.asked().empty());  // accepted without a message

    State typed = state;
    State direct = shown;
    c.direct(direct);
    State untouched = shown;
    for (State* s : {&typed, &direct, &untouched}) s->table.tableScale = 1.0f;
    const float lifeTyped = ek::testing::PassLife(typed);
    const float lifeDirect = ek::testing::PassLife(direct);
    const float lifeUntouched = ek::testing::PassLife(untouched);
    EXPECT_GT(lifeDirect, 0.0f);
    EXPECT_FLOAT_EQ(lifeTyped, lifeDirect);
    // The value matters to the life, so a value that did not arrive would be seen.
    EXPECT_GT(std::fabs(lifeDirect - lifeUntouched), 0.01f * lifeUntouched);
    pui::testing::TivenShot(QString("typed_%1.png").arg(c.box), window.grab());
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tiven::diagrams::ui
