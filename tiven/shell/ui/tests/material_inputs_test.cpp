// The material inputs of tiven's main window typed as a user types them: the cyclic-curve boxes
// (E, K', n', Sy', v) and the strain-life boxes (Sf', b, ef', c, 2No) with their refusals, the
// question that guards a database material, the loading that follows E, the dependent K' and
// the switch of the modified strain-life curve.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/runtime/format.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "tiven/shell/settings_file.h"
#include "tiven/records/strain_life_material_database.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/tests/started_form_main_test.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/material_inputs.h"
#include "tiven/simulation/distribution_tag_notch.h"
#include "tiven/shell/units.h"
#include "tiven/state.h"

namespace tiven::shell {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace ek = engine;

class MaterialInputsTest : public StartedFormMainTest {
 protected:
  void SetUp() override {
    // The main window alone: the requests of the inputs are watched.
    ASSERT_NO_FATAL_FAILURE(StartMainWindowRecorded("tiven_material_inputs_"));
    for (const char* name : {"frm_SN", "frm_Cyc", "frm_DBox"}) Control(name)->show();
    Requests().clearResults = [this] { ++cleared_; };
    state_.ui.inputComplete = true;
    Redraw();
  }

  void Redraw() {
    window_->Panels().materialInputs->ShowMaterialBoxes();
    Settle();
  }
  // Into the box by a click on its label, type, Tab out.
  void Type(const std::string& label, const std::string& box, const std::string& text) {
    TypeInto("Pic_SN", label, box, text);
  }

  struct Case {
    const char* label;
    const char* box;
    const char* typed;
    const char* condition;  // nullptr: accepted
    const char* title;
    std::function<float()> stored;
    float expected;  // the stored value after the entry, MPa for stresses
  };
  // Types each case and checks the message, the stored value and, for a refusal, the box
  // showing the value before the entry again with the focus in it.
  void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      // Out of the box the last case tabbed into, before anything is counted.
      Control("Pic_SN")->setFocus();
      Settle();
      const float before = c.stored();
      const std::string shownBefore = Box(c.box)->Text();
      Menu("mnu_form")->SetEnabled(true);
      const std::size_t asked = Asked();
      const int cleared = cleared_;
      Type(c.label, c.box, c.typed);
      if (c.condition != nullptr) {
        ASSERT_EQ(Asked(), asked + 1) << c.box << " " << c.typed;
        EXPECT_EQ(prompter_.asked().back().text,
                  std::string("Sorry, Data Incorrect! ") + c.condition) << c.typed;
        EXPECT_EQ(prompter_.asked().back().title, c.title) << c.typed;
        EXPECT_EQ(prompter_.asked().back().icon, rt::Icon::Critical);
        EXPECT_FLOAT_EQ(c.stored(), before) << c.box << " " << c.typed;
        EXPECT_EQ(Box(c.box)->Text(), shownBefore) << c.typed;
        EXPECT_TRUE(Box(c.box)->hasFocus()) << c.typed;
        Control("Pic_SN")->setFocus();  // leaves again with the old value, accepted
        Settle();
      } else {
        EXPECT_EQ(Asked(), asked) << c.box << " " << c.typed;
        EXPECT_NEAR(c.stored(), c.expected, std::fabs(c.expected) * 1e-6) << c.typed;
        EXPECT_GT(cleared_, cleared) << c.typed;
        EXPECT_FALSE(Menu("mnu_form")->Enabled()) << c.typed;
        EXPECT_FALSE(Menu("mnu_result")->Enabled()) << c.typed;
        // Tab may have entered the next box, which holds the Run menu until it is left in
        // turn.
        Control("Pic_SN")->setFocus();
        Settle();
        EXPECT_TRUE(Menu("mnu_Run")->Enabled()) << c.typed;
      }
    }
  }

  int cleared_ = 0;
};

TEST_F(MaterialInputsTest, CyclicCurveBoxesRefuseOutOfRangeValues) {
  state_.problem.planeCode = ek::plane_code::kPlaneStrain;
  Redraw();
  auto& m = state_.material;
  const char* tE = " Young's Modulus (E)";
  const char* tK = " Cyclic Strength Coefficient (K')";
  const char* tN = " Cyclic Strain Hardening Exponent (n')";
  const char* tV = " Poisson's Ratio (v)";
  auto e = [&] { return m.modulus; };
  auto k = [&] { return m.cyclicCoefficient; };
  auto n = [&] { return m.cyclicExponent; };
  auto v = [&] { return m.poissonRatio; };
  RunCases({
      {"CycE", "CycEt", "9999", "(E <10000)", tE, e, 0},
      // Letters are no number: refused as such, not as the 0 that gave "(E <10000)".
      {"CycE", "CycEt", "abc", "(not a number)", tE, e, 0},
      {"CycE", "CycEt", "1e400", "(number too large)", tE, e, 0},
      {"CycE", "CycEt", "10000", nullptr, tE, e, 10000},
      {"CycE", "CycEt", "210000", nullptr, tE, e, 210000},
      {"CycK", "CycKt", "1", "(K' < 1)", tK, k, 0},
      {"CycK", "CycKt", "1.01", nullptr, tK, k, 1.01f},
      {"CycK", "CycKt", "1000", nullptr, tK, k, 1000},
      {"Cycn", "Cycnt", "0", "(n' < 0)", tN, n, 0},
      {"Cycn", "Cycnt", "1.0001", "(n' > 1)", tN, n, 0},
      {"Cycn", "Cycnt", "1", nullptr, tN, n, 1},
      {"Cycn", "Cycnt", "0.2", nullptr, tN, n, 0.2f},
      {"Cycni", "Cycnit", "0", "(v < 0)", tV, v, 0},
      {"Cycni", "Cycnit", "0.51", "(v > 0.5)", tV, v, 0},
      {"Cycni", "Cycnit", "0.5", nullptr, tV, v, 0.5f},
  });
  EXPECT_FLOAT_EQ(state_.randomVariables.nominalKPrime, 1000.0f);
  // Sy' = K' x 0.002^n' = 1000 x 0.002^0.2 = 288.54 MPa (288.5 once the box, tabbed through,
  // stores its shown value again).
  EXPECT_NEAR(m.cyclicYield, 288.54f, 0.05f);
  EXPECT_EQ(Box("CycSyt")->Text(), "288.5");
  EXPECT_EQ(Control<ui::Label>("CycE")->Caption(), "E = 210000  MPa");
  EXPECT_EQ(Control<ui::Label>("CycK")->Caption(), "K' = 1000.0  MPa");
  EXPECT_EQ(Control<ui::Label>("Cycn")->Caption(), "n' =  0.2");
  EXPECT_EQ(Control<ui::Label>("Cycni")->Caption(), "v =  0.5");
  EXPECT_EQ(ui::BackColor(Box("CycEt")),
            static_cast<platform::draw::Color>(state_.display.cyclicColour));
  // "210000": 6 characters x 110 twips (to the pixel).
  EXPECT_NEAR(ui::Width(Box("CycEt")), 660, 15);
}

TEST_F(MaterialInputsTest, StressBoxesTakeDisplayUnits) {
  SetUnitSystem(state_.display, true);
  Redraw();
  const char* tE = " Young's Modulus (E)";
  auto e = [&] { return state_.material.modulus; };
  auto sf = [&] { return state_.material.strengthCoefficient; };
  // 1450 ksi is 9997.75 MPa, below 10000; 1451 ksi is 10004.6 MPa.
  RunCases({{"CycE", "CycEt", "1450", "(E <10000)", tE, e, 0},
            {"CycE", "CycEt", "1451", nullptr, tE, e, 1451 * 6.895f},
            {"SNSf", "SNSft", "145", nullptr, "", sf, 145 * 6.895f}});
  EXPECT_EQ(Control<ui::Label>("CycE")->Caption(), "E = 1451  ksi");
  EXPECT_FLOAT_EQ(state_.randomVariables.nominalStrengthCoefficient,
                  state_.material.strengthCoefficient);
}

TEST_F(MaterialInputsTest, StrainLifeBoxesRefuseOutOfRangeValues) {
  auto& m = state_.material;
  m.ductilityExponent = -0.5f;
  Redraw();
  const char* tSf = " Fatigue Strength Coefficient (Sf')";
  const char* tB = " Fatigue Strength Exponent (b)";
  const char* tEf = "Fatigue Ductility Coefficient (ef')";
  const char* tC = "Fatigue Ductility Exponent (c)";
  const char* tNo = " Fatigue Limit Life (2No)";
  auto sf = [&] { return m.strengthCoefficient; };
  auto b = [&] { return m.enteredStrengthExponent.value_or(m.strengthExponent); };
  auto ef = [&] { return m.ductilityCoefficient; };
  auto c = [&] { return m.ductilityExponent; };
  auto no = [&] { return static_cast<float>(m.reversalsAtFatigueLimit); };
  RunCases({
      {"SNSf", "SNSft", "1", "(Sf' < 1)", tSf, sf, 0},
      {"SNSf", "SNSft", "1200", nullptr, tSf, sf, 1200},
      // c = -0.5: b must lie above -0.25 and below 0.
      {"SNb", "SNbt", "-0.25", "(b < 0.5*c)", tB, b, 0},
      {"SNb", "SNbt", "0", "(b > 0)", tB, b, 0},
      {"SNb", "SNbt", "-0.24", nullptr, tB, b, -0.24f},
      {"SNb", "SNbt", "-0.1", nullptr, tB, b, -0.1f},
      // b = -0.1: c must lie below -0.2.
      {"SNc", "SNct", "-0.2", "(c > 2*b)", tC, c, 0},
      {"SNc", "SNct", "-0.21", nullptr, tC, c, -0.21f},
      {"SNef", "SNeft", "0", "(ef' < 0)", tEf, ef, 0},
      {"SNef", "SNeft", "x", "(not a number)", tEf, ef, 0},
      {"SNef", "SNeft", "0.0001", nullptr, tEf, ef, 0.0001f},
      {"SNNo", "SNNot", "9E+04", "(2No < 1E+5)", tNo, no, 0},
      {"SNNo", "SNNot", "2E+38", "(2No >= 1E+38)", tNo, no, 0},
      {"SNNo", "SNNot", "xyz", "(not a number)", tNo, no, 0},
      {"SNNo", "SNNot", "1E+", "(2No < 1E+5)", tNo, no, 0},
      {"SNNo", "SNNot", "-2E+09", "(2No < 1E+5)", tNo, no, 0},
      {"SNNo", "SNNot", "1E+05", nullptr, tNo, no, 100000},
      {"SNNo", "SNNot", "2E+37", nullptr, tNo, no, 2e37f},
      {"SNNo", "SNNot", "2E+09", nullptr, tNo, no, 2e9f},
  });
  EXPECT_FLOAT_EQ(m.strengthExponent, -0.1f);  // b used follows b
  EXPECT_FLOAT_EQ(state_.randomVariables.nominalStrengthCoefficient, 1200.0f);
  EXPECT_FLOAT_EQ(state_.randomVariables.nominalDuctilityCoefficient, 0.0001f);
  EXPECT_EQ(m.reversalsAtFatigueLimit, 2e9);
  EXPECT_EQ(Control<ui::Label>("SNNo")->Caption(), "2No = 2E+9");  // the mask "0E+0#"
  EXPECT_EQ(Control<ui::Label>("SNSf")->Caption(), "Sf' = 1200.0  MPa");
  EXPECT_EQ(ui::BackColor(Box("SNct")),
            static_cast<platform::draw::Color>(state_.display.fatigueColour));
}

// A plain number is a count of reversals, not an exponent: 7 is seven reversals, far below the
// box's lower limit of 1E+5 (the exponent 5 of "1E+05"), and 300000 is 3E+5 reversals.
TEST_F(MaterialInputsTest, TwoNoBoxReadsAPlainNumberAsReversals) {
  auto& m = state_.material;
  const char* tNo = " Fatigue Limit Life (2No)";
  auto no = [&] { return static_cast<float>(m.reversalsAtFatigueLimit); };
  const char* low = "(2No < 1E+5)";
  const char* high = "(2No >= 1E+38)";
  RunCases({
      {"SNNo", "SNNot", "7", low, tNo, no, 0},
      {"SNNo", "SNNot", "1234", low, tNo, no, 0},
      {"SNNo", "SNNot", "99999", low, tNo, no, 0},
      {"SNNo", "SNNot", "0", low, tNo, no, 0},
      {"SNNo", "SNNot", "-300000", low, tNo, no, 0},
      {"SNNo", "SNNot", "2E-3", low, tNo, no, 0},
      // The exponent form stays as it was: the exponent decides, a lone "E+9" names no value
      // and is refused as no number.
      {"SNNo", "SNNot", "E+9", "(not a number)", tNo, no, 0},
      {"SNNo", "SNNot", "9E+04", low, tNo, no, 0},
      // A mantissa below 1 brings the count under the limit although the exponent is 5.
      {"SNNo", "SNNot", "0.5E+05", low, tNo, no, 0},
      // 1E+38 written out (a 1 and 38 zeros) is past the exponent 37.
      {"SNNo", "SNNot", "100000000000000000000000000000000000000", high, tNo, no, 0},
      {"SNNo", "SNNot", "100000", nullptr, tNo, no, 1e5f},
      {"SNNo", "SNNot", "300000", nullptr, tNo, no, 3e5f},
      {"SNNo", "SNNot", "2e9", nullptr, tNo, no, 2e9f},
      {"SNNo", "SNNot", "2E+9", nullptr, tNo, no, 2e9f},
      // The count decides, however the mantissa is written: 20E+04 is 2E+5 reversals.
      {"SNNo", "SNNot", "20E+04", nullptr, tNo, no, 2e5f},
      {"SNNo", "SNNot", "20000000", nullptr, tNo, no, 2e7f},
  });
  EXPECT_EQ(m.reversalsAtFatigueLimit, 2e7);
  EXPECT_EQ(Control<ui::Label>("SNNo")->Caption(), "2No = 2E+7");
}

// The box and its caption show the count stored, not the count rounded to one digit: each text
// read back gives the stored count, and a count of one significant digit keeps the mask's
// short form.
TEST_F(MaterialInputsTest, TwoNoBoxShowsTheStoredCount) {
  const struct {
    const char* typed;
    double stored;
    const char* shown;
  } cases[] = {{"150000", 150000, "1.5E+5"},   {"1.5E+05", 150000, "1.5E+5"},
               {"123456", 123456, "1.23456E+5"}, {"2E+09", 2e9, "2E+9"},
               {"199999", 199999, "1.99999E+5"}, {"100000", 100000, "1E+5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Type("SNNo", "SNNot", c.typed);
    EXPECT_EQ(state_.material.reversalsAtFatigueLimit, static_cast<double>(static_cast<float>(c.stored)));
    EXPECT_EQ(Box("SNNot")->Text(), c.shown);
    EXPECT_EQ(Control<ui::Label>("SNNo")->Caption(), std::string("2No = ") + c.shown);
    EXPECT_FLOAT_EQ(std::stof(Box("SNNot")->Text()), static_cast<float>(c.stored));
  }
}

TEST_F(MaterialInputsTest, TypedWidthOfBAndEf) {
  // b and ef' measure the typed text: "-0.10000" is 8 characters x 105 twips.
  Type("SNb", "SNbt", "-0.10000");
  EXPECT_EQ(Box("SNbt")->Text(), "-0.1");
  EXPECT_NEAR(ui::Width(Box("SNbt")), 840, 15);
  // c measures the rewritten text: "-0.3" is 4 x 105.
  Type("SNc", "SNct", "-0.30000");
  EXPECT_NEAR(ui::Width(Box("SNct")), 420, 15);
}

TEST_F(MaterialInputsTest, FocusOrderOfTheArrowKeys) {
  struct Case {
    int plane;
    const char* from;
    Qt::Key key;
    const char* to;
  } cases[] = {
      {1, "CycEt", Qt::Key_Up, "Cycnt"},   {2, "CycEt", Qt::Key_Up, "Cycnit"},
      {1, "CycEt", Qt::Key_Down, "CycKt"}, {1, "CycKt", Qt::Key_Down, "Cycnt"},
      {1, "Cycnt", Qt::Key_Down, "CycEt"}, {2, "Cycnt", Qt::Key_Down, "Cycnit"},
      {2, "Cycnit", Qt::Key_Down, "CycEt"}, {2, "Cycnit", Qt::Key_Up, "Cycnt"},
      {1, "SNSft", Qt::Key_Down, "SNeft"}, {1, "SNeft", Qt::Key_Down, "SNNot"},
      {1, "SNNot", Qt::Key_Down, "SNct"},  {1, "SNct", Qt::Key_Down, "SNbt"},
      {1, "SNbt", Qt::Key_Down, "SNSft"},  {1, "SNSft", Qt::Key_Up, "SNbt"},
      {1, "SNNot", Qt::Key_Up, "SNeft"},
  };
  for (const Case& c : cases) {
    state_.problem.planeCode = static_cast<std::int16_t>(c.plane);
    Redraw();
    Box(c.from)->setFocus();
    Settle();
    QTest::keyClick(Box(c.from), c.key);
    Settle();
    EXPECT_TRUE(Box(c.to)->hasFocus()) << c.from << " -> " << c.to;
  }
}

TEST_F(MaterialInputsTest, DatabaseMaterialAsksBeforeItsConstantsAreEdited) {
  auto& m = state_.material;
  m.source = 1;
  m.selectedBatch = 3;
  m.name = "SAE 1045";
  // A label click does nothing.
  Control("Pic_SN")->setFocus();
  Settle();
  QTest::mouseClick(Control("CycE"), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(Box("CycEt")->hasFocus());
  EXPECT_EQ(Asked(), 0u);
  // Clicking into the box asks; No sends the focus to the strain-life picture.
  prompter_.AddAnswer(rt::Answer::No);
  QTest::mouseClick(Box("CycEt"), Qt::LeftButton);
  Settle();
  ASSERT_EQ(Asked(), 1u);
  EXPECT_EQ(prompter_.asked()[0].text,
            "Would you like to abandon the data batch\rand input arbitrary parameters through "
            "the keyboard?");
  EXPECT_EQ(prompter_.asked()[0].title, " Fatigue Data");
  EXPECT_EQ(prompter_.asked()[0].icon, rt::Icon::Question);
  EXPECT_EQ(prompter_.asked()[0].buttons, rt::Buttons::YesNo);
  EXPECT_TRUE(Control("Pic_SN")->hasFocus());
  EXPECT_EQ(m.source, 1);
  EXPECT_EQ(m.selectedBatch, 3);
  EXPECT_EQ(m.name, "SAE 1045");
  // Yes makes it a keyboard material.
  prompter_.AddAnswer(rt::Answer::Yes);
  QTest::mouseClick(Box("SNct"), Qt::LeftButton);
  Settle();
  ASSERT_EQ(Asked(), 2u);
  EXPECT_TRUE(Box("SNct")->hasFocus());
  EXPECT_EQ(m.source, 2);
  EXPECT_EQ(m.selectedBatch, 0);
  EXPECT_EQ(m.name, "SAE 1045 + Kbd");
  EXPECT_EQ(Box("Materialt")->Text(), "SAE 1045 + Kbd");
  // v and 2No never ask.
  m.source = 1;
  QTest::mouseClick(Box("SNNot"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Asked(), 2u);
  EXPECT_TRUE(Box("SNNot")->hasFocus());
}

TEST_F(MaterialInputsTest, ModulusKeepsAStrainLoadingAndDerivesTheConstantLoading) {
  auto& l = state_.loading;
  Type("CycE", "CycEt", "200000");
  l.kindText = "Strain ";
  l.record = 1;
  state_.loadingDatabase.historyPoints[1] = 0;  // a spectrum record
  l.rangeMin = 100;
  l.rangeMax = 400;
  l.range = 300;
  l.base = 50;
  l.rangeCode = databases::range_code::kAboutMean;
  Type("CycE", "CycEt", "210000");
  EXPECT_FLOAT_EQ(l.inputDisplayFactor, 1e6f / 210000);
  EXPECT_FLOAT_EQ(l.inputConversionFactor, 1.0f / 210000);
  EXPECT_FLOAT_EQ(l.rangeMin, 105);
  EXPECT_FLOAT_EQ(l.rangeMax, 420);
  EXPECT_FLOAT_EQ(l.range, 420);
  EXPECT_FLOAT_EQ(l.base, 52.5f);
  // About the mean: 52.5 +- 210.
  EXPECT_FLOAT_EQ(state_.sequence.smax, 262.5f);
  EXPECT_FLOAT_EQ(state_.sequence.smin, -157.5f);
  // From the minimum with a negative range: the two are exchanged.
  l.kindText = "Stress ";
  l.rangeCode = databases::range_code::kFromMinimum;
  l.range = -100;
  l.base = 20;
  Type("CycE", "CycEt", "205000");
  EXPECT_FLOAT_EQ(state_.sequence.smax, 20);
  EXPECT_FLOAT_EQ(state_.sequence.smin, -80);
  EXPECT_FLOAT_EQ(l.range, -100);  // a stress loading keeps its range
  // A strain history record: factors of microstrain.
  l.kindText = "Strain ";
  state_.loadingDatabase.historyPoints[1] = 10;
  Type("CycE", "CycEt", "200000");
  EXPECT_FLOAT_EQ(l.inputDisplayFactor, 1.0f);
  EXPECT_FLOAT_EQ(l.inputConversionFactor, 1e-6f);
}

TEST_F(MaterialInputsTest, DependentKFollowsSfAndEf) {
  state_.problem.runKind = ek::run_kind::kProbabilistic;
  state_.randomVariables.type[simulation::slot::kCyclicCoefficient] = -1;
  state_.material.cyclicExponent = 0.2f;
  state_.randomVariables.nominalDuctilityCoefficient = 0.234f;
  const float storedK = state_.material.cyclicCoefficient;
  Type("SNSf", "SNSft", "1200");
  // 1200 / 0.234^0.2 = 1200 / 0.74791 = 1604.5
  EXPECT_EQ(Box("CycKt")->Text(), rt::Format(1200 / std::pow(0.234, 0.2), "###0.0"));
  EXPECT_EQ(Box("CycKt")->Text(), "1604.5");
  EXPECT_FLOAT_EQ(state_.material.cyclicCoefficient, storedK);
}

TEST_F(MaterialInputsTest, ModifiedCurveSwitchTurnsTheElasticLine) {
  auto& m = state_.material;
  ASSERT_FLOAT_EQ(m.enteredStrengthExponent.value_or(m.strengthExponent), -0.096f);
  auto* sw = Control<ui::Label>("End_limit_mod");
  ASSERT_NE(sw, nullptr);
  EXPECT_EQ(sw->Caption(), "Modified Strain-Life Curve:       No");
  int drawn = 0;
  Requests().drawStrainLifeCurve = [&] { ++drawn; };
  state_.display.tipTextChoice = 0;
  // A life on show: the switch clears it with Print Screen and Print Summary, which would
  // print the other curve beside the old life.
  for (const char* name : {"mnu_form", "mnu_result"}) window_->menus().Item(name)->SetEnabled(true);
  const int cleared = cleared_;
  QTest::mouseClick(sw, Qt::LeftButton);
  Settle();
  EXPECT_EQ(sw->Caption(), "Modified Strain-Life Curve:       Yes");
  EXPECT_EQ(cleared_, cleared + 1);
  for (const char* name : {"mnu_form", "mnu_result"}) {
    EXPECT_FALSE(window_->menus().Item(name)->Enabled()) << name;
  }
  // ln(2/3)/ln(4e6) = -0.405465/15.201805 = -0.026672
  EXPECT_NEAR(m.strengthExponent, -0.096 - 0.0266724, 2e-6);
  EXPECT_EQ(sw->toolTip().toStdString(), "Endurance Limit @4E+6 reduced by 1/3rd");
  EXPECT_EQ(drawn, 1);
  QTest::mouseClick(sw, Qt::LeftButton);
  Settle();
  EXPECT_EQ(sw->Caption(), "Modified Strain-Life Curve:       No");
  EXPECT_FLOAT_EQ(m.strengthExponent, -0.096f);
  EXPECT_EQ(sw->toolTip().toStdString(), "Click to modify strain-life curve");
  // On again, then a typed b turns it off; hidden tips leave the tooltip empty.
  state_.display.tipTextChoice = 1;
  QTest::mouseClick(sw, Qt::LeftButton);
  Settle();
  EXPECT_TRUE(sw->toolTip().isEmpty());
  Type("SNb", "SNbt", "-0.1");
  EXPECT_FLOAT_EQ(m.strengthExponent, -0.1f);
  EXPECT_FLOAT_EQ(m.enteredStrengthExponent.value_or(m.strengthExponent), -0.1f);
}

TEST_F(MaterialInputsTest, LeavingSyStoresTheShownValueAndClearsResults) {
  state_.material.cyclicYield = 288.5432f;
  Redraw();
  const int cleared = cleared_;
  QTest::mouseClick(Box("CycSyt"), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(Box("CycSyt")->hasFocus());
  EXPECT_FLOAT_EQ(state_.material.cyclicYield, 288.5f);
  EXPECT_GT(cleared_, cleared);
}

TEST_F(MaterialInputsTest, ScatterLabelsOpenTheRandomVariablePanel) {
  MaterialInputs& mi = *window_->Panels().materialInputs;
  std::vector<int> opened;
  Requests().showDistributionPanel = [&](const std::string& title, int index) {
    EXPECT_EQ(title, "Material Data");
    opened.push_back(index);
  };
  databases::StrainLifeMaterialSet set;
  Requests().materialSet = [&set] { return &set; };
  auto* cancel = window_->Show().findChild<ui::CommandButton*>("cmd_cancel");
  // The OK of the random-variable panel comes with that panel.
  QWidget* ok = window_->Show().findChild<QWidget*>("cmd_ok");
  if (ok == nullptr) ok = new ui::CommandButton(&window_->Show(), "cmd_ok", "&OK");
  Requests().enableDistributionOk = [ok](bool enabled) { ok->setEnabled(enabled); };
  ASSERT_NE(cancel, nullptr);
  // During a run a click only beeps (when beeping is on).
  state_.ui.ready = 0;
  mi.ScatterLabelClick(0);
  prompter_.SetBeeps(false);
  mi.ScatterLabelClick(0);
  EXPECT_EQ(prompter_.beeps(), 1u);
  EXPECT_TRUE(opened.empty());
  state_.ui.ready = 1;
  prompter_.SetBeeps(true);
  struct Case {
    std::int16_t source;
    float sfType;  // scatter of Sf' in the database set
    int label;
    bool readOnly;
  } cases[] = {{2, 0, 0, false}, {2, 1, 1, false}, {1, 0, 2, false},
               {1, 1, 0, true},  {1, 1, 1, true},  {1, 1, 2, true}};
  for (const Case& c : cases) {
    state_.material.source = c.source;
    set.randomSf.distributionType = c.sfType;
    opened.clear();
    mi.ScatterLabelClick(c.label);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], c.label);
    EXPECT_EQ(cancel->Caption(), c.readOnly ? "E&xit" : "&Cancel") << c.label;
    EXPECT_EQ(ok->isEnabled(), !c.readOnly) << c.label;
  }
  // After Yes to the abandon question the material is a keyboard material: editable.
  prompter_.AddAnswer(rt::Answer::Yes);
  mi.AskAbandonMaterialBatch();
  mi.ScatterLabelClick(0);
  EXPECT_EQ(cancel->Caption(), "&Cancel");
}

// The scatter labels of the Material Database panel: the scatter of the browsed or edited set
// opens in scratch slots 7 to 9 and, in edit mode for a set without test data, goes back into
// the set with the label's tag, and the database counts as changed.
TEST_F(MaterialInputsTest, DatabaseScatterLabelsDescribeTheSet) {
  MaterialInputs& mi = *window_->Panels().materialInputs;
  QWidget* panel = Control("frm_Fatigue_Dbase");
  ASSERT_NE(panel, nullptr);
  // The labels, the mode choices of Data Services and the OK of the random-variable panel come
  // with those panels.
  for (int i = 3; i < 6; ++i) {
    auto* label = new ui::Label(panel, ui::ControlName("dN_distr", i), "");
    label->Click = [&mi, i] { mi.ScatterLabelClick(i); };
  }
  auto* browse = new ui::OptionButton(panel, "chk_Input_Dbase", "Browse the Database");
  auto* edit = new ui::OptionButton(panel, "chk_Edit_Dbase", "Edit the Database");
  Requests().databaseBrowsing = [browse] { return browse->isChecked(); };
  Requests().databaseEditing = [edit] { return edit->isChecked(); };
  QWidget* ok = window_->Show().findChild<QWidget*>("cmd_ok");
  if (ok == nullptr) ok = new ui::CommandButton(&window_->Show(), "cmd_ok", "&OK");
  Requests().enableDistributionOk = [ok](bool enabled) { ok->setEnabled(enabled); };
  auto* cancel = window_->Show().findChild<ui::CommandButton*>("cmd_cancel");
  state_.materialDatabase.batchCount = 2;
  databases::StrainLifeMaterialSet& set = state_.materialDatabase.batches[2].sets[3];
  std::string kText = "";
  Requests().databaseBatch = [] { return 2; };
  Requests().databaseMarkedColumn = [] { return 2; };   // set 3
  Requests().databaseCurrentColumn = [] { return 2; };  // set 3
  Requests().databaseValueText = [&kText](const std::string& box) {
    return box == "Text5" ? kText : std::string("0");
  };
  std::vector<int> opened;
  simulation::NotchRandomVariables& rv = state_.randomVariables;
  // The panel's OK: a normal distribution with a C.O.V. of 0.08 in the slot it shows.
  Requests().showDistributionPanel = [&](const std::string& title, int index) {
    EXPECT_EQ(title, "Material Data");
    opened.push_back(index);
    rv.type[index + 4] = 1;
    rv.cov[index + 4] = 0.08f;
    mi.DistributionPanelClosed();  // the panel has closed
  };
  panel->show();
  Settle();

  // Browse mode, set with an Sf' scatter (Weibull, 0.12): read-only, the set unchanged.
  browse->setChecked(true);
  set.randomSf = {2, 0.12f, 1.5f, 2.5f, 0.4f, 1.6f};
  mi.ScatterLabelClick(3);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], 3);
  EXPECT_EQ(rv.type[7], 1);  // as the panel left it; the set's group was copied in first
  EXPECT_EQ(cancel->Caption(), "E&xit");
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_FLOAT_EQ(set.randomSf.cov, 0.12f);
  EXPECT_EQ(state_.materialDatabase.changed, 0);
  // The K' box empty and no K' scatter: nothing opens.
  mi.ScatterLabelClick(5);
  EXPECT_EQ(opened.size(), 1u);

  // Edit mode, set without test data: K' with a value opens with a C.O.V. of 0.1 and the
  // panel's choice goes back into the set.
  edit->setChecked(true);
  kText = "1200";
  bool covWasSet = false;
  Requests().showDistributionPanel = [&](const std::string&, int index) {
    opened.push_back(index);
    covWasSet = rv.cov[9] == 0.1f;
    rv.type[9] = 1;
    rv.cov[9] = 0.08f;
    mi.DistributionPanelClosed();
  };
  mi.ScatterLabelClick(5);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_TRUE(covWasSet);
  EXPECT_EQ(cancel->Caption(), "&Cancel");
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_FLOAT_EQ(set.randomK.distributionType, 1);
  EXPECT_FLOAT_EQ(set.randomK.cov, 0.08f);
  EXPECT_EQ(Control<ui::Label>("dN_distr(5)")->Caption(),
            simulation::DistributionTagNotch(1, 0.08f));
  EXPECT_EQ(state_.materialDatabase.changed, 1);

  // A set with test data stays read-only in edit mode, and is not marked changed.
  state_.materialDatabase.changed = 0;
  set.testDataName = "S355-UML";
  mi.ScatterLabelClick(3);
  EXPECT_EQ(cancel->Caption(), "E&xit");
  EXPECT_FLOAT_EQ(set.randomSf.cov, 0.12f);
  EXPECT_EQ(state_.materialDatabase.changed, 0);
}

TEST_F(MaterialInputsTest, CyclicCurvePopupAfterARun) {
  MaterialInputs& mi = *window_->Panels().materialInputs;
  int shown = 0;
  std::array<MaterialInputs::PopupItem, 3> last;
  Requests().showDisplayPopup = [&](const std::array<MaterialInputs::PopupItem, 3>& items) {
    ++shown;
    last = items;
  };
  // Before any run (no fatigue-life label on show) nothing opens.
  auto* result = new ui::Label(Control("form_main_client"), "Result", "Life");
  result->hide();
  mi.CyclicPictureMouseDown(2);
  EXPECT_EQ(shown, 0);
  result->show();
  Settle();
  mi.CyclicPictureMouseDown(1);  // the left button opens nothing
  state_.result.infiniteFlag = 1;
  mi.CyclicPictureMouseDown(2);  // nor does an infinite life
  EXPECT_EQ(shown, 0);
  state_.result.infiniteFlag = 0;
  state_.ui.popupContext = 3;
  state_.ui.loadingDisplayMarker = true;
  state_.problem.loadingKind = ek::loading_kind::kHistory;
  mi.CyclicPictureMouseDown(2);
  ASSERT_EQ(shown, 1);
  EXPECT_EQ(state_.ui.popupContext, 0);
  EXPECT_FALSE(state_.ui.loadingDisplayMarker);
  EXPECT_EQ(last[0].caption, "Display &Cyclic Curve");
  EXPECT_TRUE(last[0].ticked);
  EXPECT_EQ(last[1].caption, "Display &Damage");
  EXPECT_FALSE(last[1].ticked);
  EXPECT_EQ(last[2].caption, "Display &Cumulative Damage");
  EXPECT_TRUE(last[2].visible);
  // A constant amplitude offers two entries and clears the damage choice.
  state_.problem.loadingKind = ek::loading_kind::kConstant;
  state_.ui.damageDisplay = 1;
  mi.CyclicPictureMouseDown(2);
  EXPECT_FALSE(last[2].visible);
  EXPECT_EQ(state_.ui.damageDisplay, -1);
}

}  // namespace
}  // namespace tiven::shell
