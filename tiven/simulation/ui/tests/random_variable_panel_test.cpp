// The random-variable panel driven as a user drives it: a tag of the main window opens it, an
// option and the boxes set the distribution, OK writes the slot and the tag, Cancel keeps
// both. Parameters of the unit-mean distributions: normal A = 1, B = C.O.V., default limits
// 1 -/+ 4 B.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/testing/gui/gestures.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/bitmap_target.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/material_inputs.h"
#include "tiven/simulation/ui/random_variable_panel.h"
#include "platform/ui/testmain/test_shots.h"
#include "tiven/state.h"

namespace shots = platform::ui::testing;
#include "tiven/shell/ui/tests/started_form_main_test.h"

namespace tiven::simulation::ui {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

const std::string kNone = "{\u2013}";

using shell::Settle;

class RandomVariablePanelTest : public shell::StartedFormMainTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartWindow("tiven_rand_panel_", false));
    panel_ = windows_->randomVariables;
    state_.problem.runKind = engine::run_kind::kProbabilistic;
    Settle();
  }
  template <class T = QWidget>
  T* Main(const std::string& name) {
    return window_->findChild<T*>(QString::fromStdString(name));
  }
  std::string Tag(const std::string& name) { return Main<pui::Label>(name)->Caption(); }
  void ClickTag(const std::string& name) {
    Main<pui::Label>(name)->Click();
    Settle();
  }
  void Tick(int option) {
    QTest::mouseClick(panel_->Option(option), Qt::LeftButton);
    Settle();
  }
  // Types into box i and leaves it with Tab, as a user does.
  void TypeInto(int i, const std::string& text) {
    pui::TextBox* box = panel_->Box(i);
    window_->Show().activateWindow();
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
    Settle();
    ::common::testing::TypeOver(box, text);
    Settle();
  }
  void PressOk() {
    QTest::mouseClick(panel_->Ok(), Qt::LeftButton);
    Settle();
  }
  std::string Text(int i) { return panel_->Box(i)->Text(); }

  RandomVariablePanel* panel_ = nullptr;
};

// Kt starts without a distribution; Normal with C.O.V. 0.05 and a typed Xmin of 0.9 becomes
// slot 5 (A 1, B 0.05, limits 0.9 and 1 + 4 x 0.05) and the tag {N5}.
TEST_F(RandomVariablePanelTest, KtTagOpensThePanelAndOkWritesSlotAndTag) {
  ASSERT_EQ(Tag("SCF_distr"), kNone);
  ClickTag("SCF_distr");
  shell::FormShow& show = window_->Show();
  ASSERT_TRUE(panel_->IsOpen());
  EXPECT_TRUE(show.isVisible());
  EXPECT_TRUE(show.isModal());
  EXPECT_EQ(state_.ui.secondaryMode, 6);
  EXPECT_EQ(show.findChild<pui::Frame*>("frm_rand")->Caption(), "Component Geometry");
  EXPECT_EQ(panel_->Caption()->Caption(), "Variability of the Stress Conc. Factor,  Kt: " + kNone);
  // None: C.O.V. 0 shown whatever is stored (0.1 at start-up), the boxes locked.
  EXPECT_TRUE(panel_->Option(1)->Value());
  EXPECT_FALSE(panel_->Option(0)->isVisible());
  EXPECT_FALSE(panel_->Correlated()->isVisible());
  EXPECT_EQ(Text(0), "0.0");
  EXPECT_EQ(Text(1), "1.0");
  EXPECT_EQ(Text(2), "1.0");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(panel_->Box(i)->Locked()) << i;
  EXPECT_EQ(panel_->Parameter(1)->Caption(), "STDV:     B = 0.0");
  EXPECT_EQ(panel_->Parameter(2)->Caption(), "Mean:     A = 1.0");
  EXPECT_FALSE(window_->menus().Item("mnu_Run")->Enabled());
  EXPECT_TRUE(panel_->Ok()->isVisible());
  EXPECT_TRUE(panel_->Draw()->isVisible());
  EXPECT_EQ(show.menus().Item("mnu_prt1")->Caption(), "&Print");
  EXPECT_FALSE(show.menus().Item("mnu_an_show")->Visible());

  // Normal applies the stored C.O.V. 0.1 at once: limits 0.6 and 1.4.
  Tick(2);
  EXPECT_EQ(panel_->Caption()->Caption(), "Variability of the Stress Conc. Factor,  Kt: {N10}");
  EXPECT_FALSE(panel_->Box(0)->Locked());
  EXPECT_EQ(Text(1), "0.6");
  EXPECT_EQ(Text(2), "1.4");
  TypeInto(0, "0.05");
  EXPECT_EQ(panel_->Caption()->Caption(), "Variability of the Stress Conc. Factor,  Kt: {N5}");
  EXPECT_EQ(panel_->Parameter(1)->Caption(), "STDV:     B =  0.05");
  EXPECT_EQ(panel_->Parameter(2)->Caption(), "Mean:     A =  1.0");
  EXPECT_EQ(Text(1), "0.8");
  EXPECT_EQ(Text(2), "1.2");
  TypeInto(1, "0.9");
  EXPECT_EQ(Text(1), "0.9");
  shots::TivenShot("random_variable_panel_kt.png", show.grab());
  // Print Screen in this mode draws the density (purple) on the hidden picture.
  platform::ui::BitmapTarget picture(600, 400);
  show.DrawViewOf(6, picture);
  int purple = 0;
  for (int y = 0; y < picture.Image().height(); ++y) {
    for (int x = 0; x < picture.Image().width(); ++x) {
      if (picture.Image().pixel(x, y) == qRgb(0x80, 0x00, 0x80)) ++purple;
    }
  }
  EXPECT_GT(purple, 50);
  EXPECT_FALSE(panel_->Draw()->isEnabled());
  EXPECT_TRUE(panel_->IsOpen());
  PressOk();

  const NotchRandomVariables& rv = state_.randomVariables;
  const int s = slot::kStressConcentration;
  EXPECT_EQ(rv.type[s], distribution::kNormal);
  EXPECT_EQ(rv.cov[s], 0.05f);
  EXPECT_EQ(rv.xMin[s], 0.9f);
  EXPECT_EQ(rv.xMax[s], 1.2f);
  EXPECT_EQ(rv.a[s], 1.0f);
  EXPECT_EQ(rv.b[s], 0.05f);
  EXPECT_EQ(Tag("SCF_distr"), "{N5}");
  EXPECT_FALSE(panel_->IsOpen());
  EXPECT_FALSE(show.isVisible());
  EXPECT_FALSE(show.isModal());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(window_->menus().Item("mnu_Run")->Enabled());
  EXPECT_FALSE(window_->menus().Item("mnu_form")->Enabled());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(panel_->Box(i)->Locked()) << i;
}

// The five refusals with the old value put back; Xmin equal to Xmax is taken from the Xmin box
// and refused from the Xmax box; Draw applies the C.O.V. again and resets the limits.
TEST_F(RandomVariablePanelTest, EntriesAreCheckedAndDrawResetsTheLimits) {
  auto& rv = state_.randomVariables;
  const int s = slot::kResidualStress;
  state_.notch.residualStress = 50;
  rv.type[s] = distribution::kNormal;
  rv.cov[s] = 0.05f;
  rv.xMin[s] = 0.8f;
  rv.xMax[s] = 1.2f;
  ClickTag("Sr_distr");
  ASSERT_TRUE(panel_->IsOpen());
  // The type selection of the opening renews the tag with the slot's type and C.O.V.
  EXPECT_EQ(panel_->Caption()->Caption(), "Variability of the Residual Stress,  Sr: {N5}");
  EXPECT_EQ(Text(0), "0.05");
  const char* kCov = "C.O.V. out of range (0.01-1.0).";
  struct Step {
    int box;
    const char* typed;
    const char* message;  // nullptr: accepted
    const char* shown;    // the box afterwards
  } steps[] = {
      {0, "1.5", kCov, ".05"},
      {0, "0.005", kCov, ".05"},
      {0, "0.0125", nullptr, "0.013"},  // three decimals at most
      {1, "0.009", "Xmin out of range (0.01 - 3.5).", nullptr},
      {2, "3.6", "Xmax out of range (0.01 - 3.5).", nullptr},
      {2, "1.2", nullptr, "1.2"},
      {1, "1.3", "Xmin greater than Xmax.", nullptr},
      {1, "1.2", nullptr, "1.2"},
      {2, "1.2", "Xmax smaller than Xmin.", "1.2"},
      {2, "1.5", nullptr, "1.5"},
      {1, "0.01", nullptr, "0.01"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string("box ") + std::to_string(step.box) + " " + step.typed);
    const std::size_t asked = prompter_.asked().size();
    const std::string before = Text(step.box);
    TypeInto(step.box, step.typed);
    if (step.message == nullptr) {
      EXPECT_EQ(prompter_.asked().size(), asked);
    } else {
      ASSERT_EQ(prompter_.asked().size(), asked + 1);
      const rt::Question& q = prompter_.asked().back();
      EXPECT_EQ(q.text, step.message);
      EXPECT_EQ(q.title, step.box == 0 ? "Coefficienf of Variation" : "Truncate Distribution");
      EXPECT_EQ(q.icon, rt::Icon::Critical);
      EXPECT_TRUE(panel_->Box(step.box)->hasFocus());
    }
    EXPECT_EQ(Text(step.box), step.shown != nullptr ? std::string(step.shown) : before);
    if (step.message != nullptr) panel_->Box(step.box)->SetText(before);
  }
  EXPECT_EQ(rv.panelCov, 0.013f);
  EXPECT_EQ(rv.panelXMin, 0.01f);
  EXPECT_EQ(rv.panelXMax, 1.5f);
  EXPECT_EQ(panel_->Caption()->Caption(), "Variability of the Residual Stress,  Sr: {N1}");
  // Draw: back to 1 -/+ 4 x 0.013.
  panel_->DrawClick();
  Settle();
  EXPECT_NEAR(rv.panelXMin, 0.948f, 1e-6);
  EXPECT_NEAR(rv.panelXMax, 1.052f, 1e-6);
  EXPECT_EQ(Text(1), "0.948");
  EXPECT_EQ(Text(2), "1.052");
  EXPECT_FALSE(panel_->Draw()->isEnabled());
  // The slot changes only on OK.
  EXPECT_EQ(rv.cov[s], 0.05f);
}

// Sf' and ef' both random: "Correlated" couples ef' to Sf' (its type, its own C.O.V., the same
// relative truncation: 0.2 x 0.8 / 0.6 and 1.8 x 1.2 / 1.4) and marks both tags; unticked, OK
// takes the marks and the flag away.
TEST_F(RandomVariablePanelTest, CorrelatedStrengthAndDuctilityCoefficients) {
  auto& rv = state_.randomVariables;
  const int sf = slot::kStrengthCoefficient, ef = slot::kDuctilityCoefficient;
  rv.type[sf] = distribution::kNormal;
  rv.cov[sf] = 0.1f;
  rv.xMin[sf] = 0.8f;
  rv.xMax[sf] = 1.2f;
  rv.type[ef] = distribution::kLogNormal;
  rv.cov[ef] = 0.2f;
  window_->Panels().materialInputs->ScatterLabelClick(0);
  Settle();
  ASSERT_TRUE(panel_->IsOpen());
  EXPECT_EQ(window_->Show().findChild<pui::Frame*>("frm_rand")->Caption(), "Material Data");
  EXPECT_EQ(panel_->Caption()->Caption(),
            "Variability of the Fatigue Strength Coeff.,  Sf': {N10}");
  EXPECT_TRUE(panel_->Correlated()->isVisible());
  EXPECT_EQ(panel_->Correlated()->Value(), 0);
  EXPECT_TRUE(panel_->Note()->isVisible());
  EXPECT_EQ(panel_->Note()->Caption(), "   ( r = 1 )");
  EXPECT_EQ(Text(1), "0.8");
  EXPECT_EQ(Text(2), "1.2");
  QTest::mouseClick(panel_->Correlated(), Qt::LeftButton);
  Settle();
  PressOk();
  EXPECT_EQ(rv.correlated, 1);
  EXPECT_EQ(rv.type[ef], distribution::kNormal);
  EXPECT_EQ(rv.cov[ef], 0.2f);
  EXPECT_NEAR(rv.xMin[ef], 0.2f * 0.8f / 0.6f, 1e-6);
  EXPECT_NEAR(rv.xMax[ef], 1.8f * 1.2f / 1.4f, 1e-6);
  EXPECT_EQ(Tag("dN_distr(0)"), "{N10}*");
  EXPECT_EQ(Tag("dN_distr(1)"), "{N20}*");

  window_->Panels().materialInputs->ScatterLabelClick(1);
  Settle();
  // The "*" of the label goes with the tag that the opening renews.
  EXPECT_EQ(panel_->Caption()->Caption(),
            "Variability of the Fatigue Ductil. Coeff.,  ef': {N20}");
  EXPECT_EQ(panel_->Correlated()->Value(), 1);
  QTest::mouseClick(panel_->Correlated(), Qt::LeftButton);
  Settle();
  PressOk();
  EXPECT_EQ(rv.correlated, 0);
  EXPECT_EQ(Tag("dN_distr(0)"), "{N10}");
  EXPECT_EQ(Tag("dN_distr(1)"), "{N20}");
}

// K' made dependent shows Sf'/ef'^n' = 1000 / 0.234^0.2 = 1337.078, locked; Sf', the last
// random one, set to None turns K' back to None with nominal K' in the box. "Dependent" is not
// offered while neither Sf' nor ef' is random.
TEST_F(RandomVariablePanelTest, DependentCyclicCoefficientAndItsReturnToNone) {
  auto& rv = state_.randomVariables;
  auto* kBox = Main<pui::TextBox>("CycKt");
  ASSERT_NE(kBox, nullptr);
  window_->Panels().materialInputs->ScatterLabelClick(2);
  Settle();
  EXPECT_FALSE(panel_->Option(0)->isVisible());
  EXPECT_FALSE(panel_->Note()->isVisible());
  QTest::mouseClick(window_->Show().findChild<QWidget*>("cmd_cancel"), Qt::LeftButton);
  Settle();
  ASSERT_FALSE(panel_->IsOpen());

  rv.type[slot::kStrengthCoefficient] = distribution::kNormal;
  window_->Panels().materialInputs->ScatterLabelClick(2);
  Settle();
  EXPECT_EQ(panel_->Caption()->Caption(), "Variability of the Cyclic Stregth Coeff.,  K': " + kNone);
  EXPECT_TRUE(panel_->Option(0)->isVisible());
  EXPECT_EQ(panel_->Option(0)->Caption(), "Dependent");
  EXPECT_TRUE(panel_->Note()->isVisible());
  EXPECT_EQ(panel_->Note()->Caption(), "K' = Sf'/ef' ^ n'");
  Tick(0);
  EXPECT_EQ(panel_->Caption()->Caption(), "Variability of the Cyclic Stregth Coeff.,  K': {D}");
  EXPECT_TRUE(panel_->Box(0)->Locked());
  PressOk();
  EXPECT_EQ(rv.type[slot::kCyclicCoefficient], distribution::kDependent);
  EXPECT_EQ(rv.cyclicCoefficientType, distribution::kDependent);
  EXPECT_EQ(Tag("dN_distr(2)"), "{D}");
  EXPECT_EQ(kBox->Text(), "1337.1");
  EXPECT_TRUE(kBox->Locked());

  window_->Panels().materialInputs->ScatterLabelClick(0);
  Settle();
  Tick(1);
  PressOk();
  EXPECT_EQ(rv.type[slot::kStrengthCoefficient], distribution::kNone);
  // The label takes the panel's None tag (en dash).
  EXPECT_EQ(Tag("dN_distr(0)"), kNone);
  EXPECT_EQ(rv.type[slot::kCyclicCoefficient], distribution::kNone);
  EXPECT_EQ(Tag("dN_distr(2)"), kNone);
  EXPECT_EQ(kBox->Text(), "1000.0");
  EXPECT_FALSE(kBox->Locked());
}

// In US units the K' box that an OK writes shows ksi beside its "ksi" label, 1000 MPa as 145.0
// ksi (1 ksi = 6.894757 MPa), so that the box's own leave step, which divides by the same factor,
// keeps K' at 1000 MPa when the user clicks into it and leaves.
TEST_F(RandomVariablePanelTest, OkWritesTheCyclicCoefficientInTheDisplayUnit) {
  window_->menus().Item("mnu_US")->action()->trigger();
  Settle();
  ASSERT_EQ(state_.display.stressUnit, "ksi");
  auto* kBox = Main<pui::TextBox>("CycKt");
  ASSERT_NE(kBox, nullptr);
  ClickTag("SCF_distr");
  ASSERT_TRUE(panel_->IsOpen());
  Tick(2);
  PressOk();
  ASSERT_FALSE(panel_->IsOpen());
  EXPECT_EQ(kBox->Text(), "145.0");
  window_->activateWindow();
  QTest::mouseClick(kBox, Qt::LeftButton, {}, QPoint(6, kBox->height() / 2));
  Settle();
  QTest::keyClick(kBox, Qt::Key_Tab);
  Settle();
  EXPECT_NEAR(state_.material.cyclicCoefficient, 1000.0f, 0.5f);
  EXPECT_NEAR(state_.randomVariables.nominalKPrime, 1000.0f, 0.5f);
  EXPECT_EQ(kBox->Text(), "145.0");
}

// The loading tags open the panel for slot 4 (a stored Xmax of 0 opens as 1.0); Cancel keeps
// the slot and the tags, OK writes the tag into all three loading windows. Weibull names its
// parameters shape and scale.
TEST_F(RandomVariablePanelTest, LoadingTagsCancelAndOk) {
  auto& rv = state_.randomVariables;
  const int s = slot::kLoadMultiplier;
  rv.cov[s] = 0.3f;
  rv.xMin[s] = 0.5f;
  rv.xMax[s] = 0;
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Tag(pui::ControlName("load_distr", i)), kNone) << i;
  for (int pass = 0; pass < 2; ++pass) {
    // The panel puts the main window's Settings frame and the secondary window's views away.
    Main("frm_settings")->show();
    window_->Show().findChild<QWidget*>("frm_master1")->show();
    for (const char* picture : {"Pic_Hist", "Pic_Spectr", "Pic_Distr"}) {
      pui::SetMousePointer(Main(picture), pui::MousePointer::Default);
    }
    ClickTag("load_distr(1)");
    ASSERT_TRUE(panel_->IsOpen());
    EXPECT_TRUE(Main("frm_settings")->isHidden());
    EXPECT_TRUE(window_->Show().findChild<QWidget*>("frm_master1")->isHidden());
    EXPECT_EQ(window_->Show().findChild<pui::Frame*>("frm_rand")->Caption(), "Loading Data");
    EXPECT_EQ(panel_->Caption()->Caption(), "Variability of the Scaling Factor,  k: " + kNone);
    EXPECT_EQ(Text(0), "0.0");
    EXPECT_EQ(Text(1), "1.0");
    EXPECT_EQ(Text(2), "1.0");
    Tick(4);
    TypeInto(0, "0.2");
    EXPECT_EQ(panel_->Caption()->Caption(), "Variability of the Scaling Factor,  k: {W20}");
    EXPECT_EQ(panel_->Parameter(1)->Caption().rfind("Shape:    B =  ", 0), 0u)
        << panel_->Parameter(1)->Caption();
    EXPECT_EQ(panel_->Parameter(2)->Caption().rfind("Scale:     A =  ", 0), 0u)
        << panel_->Parameter(2)->Caption();
    if (pass == 0) {
      shots::TivenShot("random_variable_panel_weibull.png", window_->Show().grab());
      QTest::mouseClick(window_->Show().findChild<QWidget*>("cmd_cancel"), Qt::LeftButton);
      Settle();
      EXPECT_FALSE(panel_->IsOpen());
      EXPECT_FALSE(window_->Show().isVisible());
      EXPECT_TRUE(window_->menus().Item("mnu_Run")->Enabled());
      EXPECT_EQ(rv.type[s], distribution::kNone);
      EXPECT_EQ(rv.cov[s], 0.3f);
      EXPECT_EQ(rv.xMax[s], 0.0f);
      for (int i = 0; i < 3; ++i) EXPECT_EQ(Tag(pui::ControlName("load_distr", i)), kNone);
      // Closed with the type stored: None locks the boxes.
      EXPECT_TRUE(panel_->Box(0)->Locked());
    } else {
      // A history's Smax/Smin caption goes back to the one drawn unscaled.
      const std::int16_t kind = state_.problem.loadingKind;
      state_.problem.loadingKind = engine::loading_kind::kHistory;
      state_.loading.unscaledHistoryCaption = "Smax = 250.0  Smin = -250.0";
      PressOk();
      state_.problem.loadingKind = kind;
      EXPECT_EQ(Tag("SHSmax"), "Smax = 250.0  Smin = -250.0");
      EXPECT_EQ(rv.type[s], distribution::kWeibull);
      EXPECT_EQ(rv.cov[s], 0.2f);
      for (int i = 0; i < 3; ++i) EXPECT_EQ(Tag(pui::ControlName("load_distr", i)), "{W20}");
      // The loading pictures take the cross pointer again.
      for (const char* picture : {"Pic_Hist", "Pic_Spectr", "Pic_Distr"}) {
        EXPECT_EQ(pui::GetMousePointer(Main(picture)), pui::MousePointer::Cross) << picture;
      }
    }
  }
  // Busy: a click only beeps.
  state_.ui.ready = 0;
  const std::size_t beeps = prompter_.beeps();
  ClickTag("load_distr(0)");
  EXPECT_FALSE(panel_->IsOpen());
  EXPECT_EQ(prompter_.beeps(), beeps + 1);
}

// While the Material Database panel is shown its tags 3 to 5 edit the scratch slots 7 to 9
// under the names of Sf', ef' and K'; the material windows' tags still edit slots 1 to 3.
TEST_F(RandomVariablePanelTest, DatabaseTagsEditTheScratchSlots) {
  // The panel's frame shown with its three tags, as the database window builds them.
  QWidget* database = Main("frm_Fatigue_Dbase");
  ASSERT_NE(database, nullptr);
  for (int i = 3; i < 6; ++i) new pui::Label(database, pui::ControlName("dN_distr", i), kNone);
  database->show();
  ASSERT_TRUE(database->isVisible());
  auto& rv = state_.randomVariables;
  struct Case {
    int index;
    std::int16_t slot;
    const char* name;
  } cases[] = {{3, 7, "Fatigue Strength Coeff.,  Sf': "},
               {4, 8, "Fatigue Ductil. Coeff.,  ef': "},
               {5, 9, "Cyclic Stregth Coeff.,  K': "},
               {0, 1, "Fatigue Strength Coeff.,  Sf': "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    panel_->ShowDistributionPanel("Material Data", c.index);
    Settle();
    ASSERT_TRUE(panel_->IsOpen());
    EXPECT_EQ(rv.currentSlot, c.slot);
    EXPECT_EQ(panel_->Caption()->Caption(), std::string("Variability of the ") + c.name + kNone);
    Tick(3);
    PressOk();
    EXPECT_EQ(rv.type[c.slot], distribution::kLogNormal);
    EXPECT_EQ(Tag(pui::ControlName("dN_distr", c.index)), "{L10}");
  }
  // The scratch slots leave the analysis slots of k, Kt and Sr alone.
  for (std::int16_t s : {slot::kLoadMultiplier, slot::kStressConcentration, slot::kResidualStress}) {
    EXPECT_EQ(rv.type[s], distribution::kNone) << s;
  }
}

}  // namespace
}  // namespace tiven::simulation::ui
