// The geometry picker driven as a user would: the main window's panel ticks a geometry, "&Show"
// opens the picker, dimensions are typed into txt_geom(i) and left with Tab, and OK commits.
#include "kavro/requests/testing/recording_requests.h"
#include "kavro/app/testing/main_window_alone.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "kavro/geometry/ui/geometry_panel.h"
#include "kavro/geometry/ui/geometry_picker.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"
#include "platform/runtime/chooser.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/testmain/test_shots.h"

namespace shots = platform::ui::testing;

namespace kavro::geometry::ui {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

class GeometryPickerTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::common::testing::FreshWorkFolder("kavro_picker_");
    state_ = std::make_unique<State>();
    shell::FormMainOptions options;
    options.screenWidthTwips = 12500;
    options.screenHeightTwips = 9375;
    options.settingsFile = folder_ / "Vorozi.cfg";
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    panelRequests_ = std::make_unique<app::testing::MainWindowAloneRequests>(
        *state_, prompter_, programWindows_);
    window_ =
        app::testing::MakeMainWindowAlone(*state_, prompter_, chooser_, *panelRequests_, options);
    window_->Start();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  void TearDown() override {
    window_.reset();
    fs::remove_all(folder_);
  }

  template <class T = QWidget>
  T* Main(const std::string& name) {
    T* c = window_->findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  template <class T = QWidget>
  T* Picker(const std::string& name) {
    T* c = window_->Show().findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  void Settle() { ::common::testing::Settle(::common::testing::kShortSettlePasses); }
  void Tick(const std::string& name) { Main<pui::OptionButton>(name)->SetValue(true); }
  // Opens the panel, ticks the buttons and shows the picker.
  void Pick(const std::vector<std::string>& ticks) {
    ::common::testing::Choose(window_->menus().Find("mnu_geometry"));
    Settle();
    for (const std::string& t : ticks) Tick(t);
    QTest::mouseClick(Main("cmd_geom_show"), Qt::LeftButton);
    Settle();
    shell::FormShow& show = window_->Show();
    ASSERT_TRUE(show.isVisible());
    show.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&show));
  }
  void Type(int field, const std::string& text) {
    auto* box = Picker<pui::TextBox>(pui::ControlName("txt_geom", field));
    ASSERT_TRUE(box->isVisible()) << field;
    box->setFocus();
    Settle();
    ASSERT_TRUE(box->hasFocus()) << field;
    ::common::testing::TypeOver(box, text);
    Settle();
  }
  std::string Shown(int field) {
    return Picker<pui::TextBox>(pui::ControlName("txt_geom", field))->Text();
  }
  // A fresh program for the next case: the offscreen platform does not activate a picker that
  // was hidden and shown again, so its fields could not take the focus.
  void Restart() {
    TearDown();
    SetUp();
  }
  void PressOk() {
    QTest::mouseClick(Picker("cmd_ok"), Qt::LeftButton);
    Settle();
  }
  // The picker built; the random-variable panel's answers to it come from the program, and
  // here, where the picker's own rules are tested, the test's double (programWindows_) only
  // records them.
  void StandInForTheRandomVariablePanel() { window_->Panels().Picker(); }

  fs::path folder_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  std::unique_ptr<State> state_;
  requests::testing::RecordingRequests programWindows_;  // the windows around the main window
  // The main window's requests, the windows around it answered by programWindows_.
  std::unique_ptr<app::testing::MainWindowAloneRequests> panelRequests_;
  std::unique_ptr<shell::FormMain> window_;
};

TEST_F(GeometryPickerTest, ShowsTheTickedPlateWithItsDimensionsAndCommitsTypedOnes) {
  Pick({"chk_der1(0)", "chk_szc(0)"});
  EXPECT_EQ(state_->showMode.mode, 3);
  EXPECT_EQ(Picker<pui::Label>("lab_geom(0)")->Caption(), " W = ");
  EXPECT_EQ(Shown(0), "100.0");
  EXPECT_EQ(Shown(1), "10.0");
  EXPECT_FALSE(Picker("txt_geom(2)")->isVisible());
  EXPECT_TRUE(Picker("cmd_cancel")->isEnabled());
  shots::KavroShot("picker_plate.png", window_->Show().grab());

  Type(1, "5");
  EXPECT_DOUBLE_EQ(state_->geometry.thickness[1], 5);
  EXPECT_EQ(window_->Panels().Picker().dimensionChanged(), 1);
  EXPECT_FALSE(Picker("cmd_cancel")->isEnabled());  // only OK leaves now
  PressOk();
  const ComponentGeometry& g = state_->geometry;
  EXPECT_FALSE(window_->Show().isVisible());
  EXPECT_DOUBLE_EQ(g.committedThickness, 5);
  EXPECT_DOUBLE_EQ(g.maxCrackSize, 4);  // 0.8 t
  EXPECT_EQ(Main<pui::Frame>("frm_Geom")->Caption(), "Crack:  Semi-Elliptical");
}

TEST_F(GeometryPickerTest, RefusedDimensionKeepsTheOldValue) {
  Pick({"chk_der1(0)"});
  Type(0, "0.0249");
  ASSERT_FALSE(prompter_.asked().empty());
  EXPECT_EQ(prompter_.asked().back().text, "Sorry, Data Incorrect!");
  EXPECT_EQ(prompter_.asked().back().title, "Crack geometry");
  EXPECT_DOUBLE_EQ(state_->geometry.width[1], 100);
  EXPECT_EQ(Shown(0), "0.0249");  // the field keeps the refused text
  Type(0, "0.025");
  EXPECT_DOUBLE_EQ(state_->geometry.width[1], static_cast<float>(0.025));
}

TEST_F(GeometryPickerTest, CylinderCommitsTheRatioOfItsList) {
  Pick({"chk_der1(2)", "chk_der2(0)", "chk_der3(0)"});
  auto* list = Picker<pui::ComboBox>("Comb_geom");
  ASSERT_TRUE(list->isVisible());
  ASSERT_EQ(list->ListCount(), 4);
  list->SetListIndex(1);
  window_->Panels().Picker().ListClick();
  EXPECT_EQ(Shown(0), "40.0");  // t 10 / 0.25
  PressOk();
  EXPECT_FLOAT_EQ(state_->geometry.tRiRatio, 0.25f);
  EXPECT_DOUBLE_EQ(state_->geometry.committedWidth, 40);
  EXPECT_EQ(state_->geometry.tRiIndex, 1);
}

TEST_F(GeometryPickerTest, WeldedJointUnderResidualStressAsksAndCancelKeepsThePicker) {
  state_->problem.pending.residualStress = engine::option::kAccount;
  Pick({"chk_der1(0)"});
  // The joint is ticked in the panel by a job file (no click rule), then shown.
  window_->Show().hide();
  Main<pui::OptionButton>("chk_der1(1)")->blockSignals(true);
  Main<pui::OptionButton>("chk_der1(1)")->setChecked(true);
  Main<pui::OptionButton>("chk_der1(1)")->blockSignals(false);
  QTest::mouseClick(Main("cmd_geom_show"), Qt::LeftButton);
  Settle();
  prompter_.AddAnswer(rt::Answer::Cancel);
  PressOk();
  ASSERT_FALSE(prompter_.asked().empty());
  EXPECT_EQ(prompter_.asked().back().text, "Problem Definition will be changed...");
  EXPECT_EQ(prompter_.asked().back().buttons, rt::Buttons::OkCancel);
  EXPECT_EQ(state_->geometry.category, category::kPlate);
  EXPECT_TRUE(window_->Show().isVisible());
  prompter_.AddAnswer(rt::Answer::Ok);
  PressOk();
  EXPECT_EQ(state_->geometry.category, category::kWeldedJoint);
}

TEST_F(GeometryPickerTest, EveryCaseOfTheLibraryCommitsItsCodesAndLimits) {
  struct Case {
    const char* what;
    std::vector<std::string> ticks;
    std::int16_t category, crackCase, cylinderCrack, joint, specimen;
    double amax;  // t 10, W 100
  };
  const Case cases[] = {
      {"plate semi-elliptical", {"chk_der1(0)", "chk_szc(0)"}, 1, 1, 1, 1, 1, 8},
      {"plate edge", {"chk_der1(0)", "chk_szc(1)"}, 1, 2, 1, 1, 1, 80},
      {"plate central", {"chk_der1(0)", "chk_szc(2)"}, 1, 3, 1, 1, 1, 80},
      {"plate double edge", {"chk_der1(0)", "chk_szc(3)"}, 1, 4, 1, 1, 1, 80},
      {"plate corner", {"chk_der1(0)", "chk_szc(4)"}, 1, 5, 1, 1, 1, 8},
      {"cylinder internal axial S-E", {"chk_der1(2)", "chk_der2(0)", "chk_der3(0)"}, 3, 1, 1, 1,
       1, 8},
      {"cylinder internal double axial", {"chk_der1(2)", "chk_der2(0)", "chk_der3(1)"}, 3, 1, 2,
       1, 1, 8},
      {"cylinder internal circ. S-E", {"chk_der1(2)", "chk_der2(0)", "chk_der3(2)"}, 3, 1, 3, 1,
       1, 8},
      {"cylinder internal circumferential", {"chk_der1(2)", "chk_der2(0)", "chk_der3(3)"}, 3, 1,
       4, 1, 1, 8},
      {"cylinder external axial S-E", {"chk_der1(2)", "chk_der2(1)", "chk_der3(0)"}, 3, 1, 1, 1,
       1, 8},
      {"cylinder external axial", {"chk_der1(2)", "chk_der2(1)", "chk_der3(1)"}, 3, 1, 2, 1, 1,
       8},
      {"cylinder external circ. S-E", {"chk_der1(2)", "chk_der2(1)", "chk_der3(2)"}, 3, 1, 3, 1,
       1, 8},
      {"embedded", {"chk_der1(4)"}, 5, 6, 1, 1, 1, 100000},
      {"butt weld", {"chk_der1(1)", "chk_der(0)", "chk_weld(0)"}, 2, 1, 1, 2, 1, 8},
      {"cover plate edge", {"chk_der1(1)", "chk_der(1)", "chk_weld(1)"}, 2, 2, 1, 3, 1, 8},
      {"stiffener", {"chk_der1(1)", "chk_der(2)", "chk_weld(0)"}, 2, 1, 1, 4, 1, 8},
      {"gusset", {"chk_der1(1)", "chk_der(3)", "chk_weld(0)"}, 2, 1, 1, 5, 1, 8},
      {"cruciform", {"chk_der1(1)", "chk_der(4)"}, 2, 2, 1, 6, 1, 0.8 * (5 + 6)},
      {"compact tension", {"chk_der1(3)", "chk_ct(0)"}, 4, 1, 1, 1, 1, 80},
      {"round compact tension", {"chk_der1(3)", "chk_ct(1)"}, 4, 1, 1, 1, 2, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pick(c.ticks);
    PressOk();
    const ComponentGeometry& g = state_->geometry;
    EXPECT_FALSE(window_->Show().isVisible());
    EXPECT_EQ(g.category, c.category);
    // A specimen and a cylinder read no crack case: theirs stays as the last choice left it.
    if (c.category != category::kCylinder && c.category != category::kStandard) {
      EXPECT_EQ(g.crackCase, c.crackCase);
    }
    if (c.category == category::kCylinder) { EXPECT_EQ(g.cylinderCrack, c.cylinderCrack); }
    if (c.category == category::kWeldedJoint) { EXPECT_EQ(g.joint, c.joint); }
    if (c.category == category::kStandard) { EXPECT_EQ(g.specimen, c.specimen); }
    EXPECT_NEAR(g.maxCrackSize, c.amax, 1e-9);
  }
}

TEST_F(GeometryPickerTest, CancelLeavesTheCommittedGeometry) {
  Pick({"chk_der1(3)"});
  QTest::mouseClick(Picker("cmd_cancel"), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(window_->Show().isVisible());
  EXPECT_EQ(state_->geometry.category, category::kPlate);
  EXPECT_EQ(state_->geometry.shownCategory, category::kStandard);
  window_->Activate();  // the main window back: the shown codes follow the committed ones
  EXPECT_EQ(state_->geometry.shownCategory, category::kPlate);
}

TEST_F(GeometryPickerTest, CoverPlateKtIsCalculatedWhenThePickerOpens) {
  // t = 10, tc = 10, s = 6: 5.798 - 3.539 ln(0.6)/2.3 + 0 = 6.58.
  Pick({"chk_der1(1)", "chk_der(1)"});
  EXPECT_EQ(Shown(6), "6.58");
  EXPECT_NEAR(state_->geometry.weldKt[3], 6.58, 0.005);
}

TEST_F(GeometryPickerTest, TypedKtIsMarkedArbitrary) {
  Pick({"chk_der1(1)", "chk_der(2)"});
  EXPECT_EQ(Picker<pui::Label>("lab_geom(6)")->Caption(), "Kt =");
  Type(6, "19.99");
  EXPECT_FLOAT_EQ(state_->geometry.weldKt[4], 19.99f);
  EXPECT_EQ(state_->geometry.weldKtMark[4], " (A)");
  shots::KavroShot("picker_stiffener.png", window_->Show().grab());
}

}  // namespace
}  // namespace kavro::geometry::ui

namespace kavro::geometry::ui {
namespace {

TEST_F(GeometryPickerTest, AcceptedWeldKtDistributionTagsThePickerAndLocksCancel) {
  Pick({"chk_der1(1)", "chk_der(2)"});
  StandInForTheRandomVariablePanel();
  shell::FormShow& show = window_->Show();
  // What the random-variable panel shows for the weld Kt (its own window code opens it):
  // Normal ticked (chk_distr(2)), the limits 0.7 and 1.3, the caption with its tag.
  auto* rand = show.findChild<QWidget*>("frm_rand");
  programWindows_.shownDistribution = {2, "0.7", "1.3", "Kt  {N 0.1}"};
  show.setProperty("randData", "Component Geometry");
  state_->mcs.randIndex = 6;
  state_->mcs.panelCov = 0.1f;
  show.findChild<QWidget*>("frm_geom")->hide();
  rand->show();
  QTest::mouseClick(Picker("cmd_ok"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(state_->mcs.slots[6].type, 1);
  EXPECT_FLOAT_EQ(state_->mcs.slots[6].xMin, 0.7f);
  EXPECT_FLOAT_EQ(state_->mcs.slots[6].xMax, 1.3f);
  EXPECT_EQ(Picker<pui::Label>("geom_distr")->Caption(), "{N 0.1}");
  EXPECT_TRUE(Picker("frm_geom")->isVisible());   // back in the picker
  EXPECT_FALSE(Picker("frm_rand")->isVisible());
  EXPECT_FALSE(Picker("cmd_cancel")->isEnabled());  // only OK leaves now
  EXPECT_EQ(state_->geometry.category, category::kPlate);  // nothing committed yet
}

}  // namespace
}  // namespace kavro::geometry::ui

namespace kavro::geometry::ui {
namespace {

// Every case of the library, the welded joints and the specimens with dimensions typed in the
// picker: the committed W and t, and the crack-size and aspect-ratio limits worked out by hand
// from the limit table (amax 0.8 t or 0.8 W, 0.8 (t/2 + s) for the cruciform joint, 0.2 W and
// 0.8 W for the specimens; amin = 1.25 amax / 10^6, at least 0.0001 mm).
TEST_F(GeometryPickerTest, TypedDimensionsOfEveryCaseCommitWidthThicknessAndLimits) {
  struct Typed {
    int field;
    const char* text;
  };
  struct Case {
    const char* what;
    std::vector<std::string> ticks;
    std::vector<Typed> typed;
    int tRiPosition;  // -1: the list is left alone
    double width, thickness, amin, amax;
    double minAspect, maxAspect;  // negative: not checked (left as it was)
  };
  const Case cases[] = {
      {"plate semi-elliptical", {"chk_der1(0)", "chk_szc(0)"}, {{0, "200"}, {1, "20"}}, -1,
       200, 20, 0.0001, 16, 0, 2},
      {"plate edge", {"chk_der1(0)", "chk_szc(1)"}, {{0, "50"}, {1, "5"}}, -1,
       50, 5, 0.0001, 40, -1, -1},
      {"plate central", {"chk_der1(0)", "chk_szc(2)"}, {{0, "400"}}, -1,
       400, 10, 0.0004, 320, -1, -1},
      {"plate double edge", {"chk_der1(0)", "chk_szc(3)"}, {{0, "1000"}}, -1,
       1000, 10, 0.001, 800, -1, -1},
      {"plate corner out-of-plane", {"chk_der1(0)", "chk_szc(4)", "chk_corn(0)"}, {{1, "30"}},
       -1, 100, 30, 0.0001, 24, 0.2, 1.0},
      {"plate corner in-plane", {"chk_der1(0)", "chk_szc(4)", "chk_corn(1)"}, {{1, "250"}}, -1,
       100, 250, 0.00025, 200, 0.2, 2.0},
      // t 12 at t/Ri 0.5: Ri 24.
      {"cylinder internal axial S-E", {"chk_der1(2)", "chk_der2(0)", "chk_der3(0)"},
       {{1, "12"}}, 2, 24, 12, 0.0001, 9.6, 0, 1},
      // The single ratio 1.0 of a double axial crack: Ri = t.
      {"cylinder internal double axial", {"chk_der1(2)", "chk_der2(0)", "chk_der3(1)"},
       {{1, "8"}}, -1, 8, 8, 0.0001, 6.4, 0, 1},
      // t 10 at t/Ri 0.6 (single precision): Ri 10 / 0.6f.
      {"cylinder internal circ. S-E", {"chk_der1(2)", "chk_der2(0)", "chk_der3(2)"},
       {{1, "10"}}, 3, 10 / static_cast<double>(0.6f), 10, 0.0001, 8, 0, 1},
      {"cylinder internal circumferential", {"chk_der1(2)", "chk_der2(0)", "chk_der3(3)"},
       {{1, "40"}}, -1, 40, 40, 0.0001, 32, 0, 1},
      // t 20 at t/Ri 0.1: Ri 200.
      {"cylinder external axial S-E", {"chk_der1(2)", "chk_der2(1)", "chk_der3(0)"},
       {{1, "20"}}, 0, 20 / static_cast<double>(0.1f), 20, 0.0001, 16, 0, 1},
      {"cylinder external axial", {"chk_der1(2)", "chk_der2(1)", "chk_der3(1)"}, {{1, "100"}},
       -1, 100, 100, 0.0001, 80, 0, 1},
      // t 100 at t/Ri 0.2: Ri 500; amin 1.25 x 80 / 10^6.
      {"cylinder external circ. S-E", {"chk_der1(2)", "chk_der2(1)", "chk_der3(2)"},
       {{1, "100"}}, 1, 100 / static_cast<double>(0.2f), 100, 0.0001, 80, 0, 1},
      {"embedded", {"chk_der1(4)"}, {{1, "15"}}, -1, 1000000, 15, 0.01, 100000, 0.1, 1.0},
      {"butt weld", {"chk_der1(1)", "chk_der(0)", "chk_weld(0)"},
       {{0, "120"}, {1, "16"}, {2, "45"}}, -1, 120, 16, 0.0001, 12.8, 0, 1},
      {"cover plate edge", {"chk_der1(1)", "chk_der(1)", "chk_weld(1)"},
       {{1, "10"}, {2, "8"}, {3, "6"}}, -1, 100, 10, 0.0001, 8, 0, 1},
      {"stiffener", {"chk_der1(1)", "chk_der(2)", "chk_weld(0)"}, {{1, "20"}, {2, "10"}}, -1,
       100, 20, 0.0001, 16, 0, 1},
      {"gusset", {"chk_der1(1)", "chk_der(3)", "chk_weld(0)"},
       {{0, "100"}, {1, "10"}, {2, "10"}, {3, "50"}, {4, "20"}, {5, "10"}}, -1,
       100, 10, 0.0001, 8, 0, 1},
      // t 20, s 8: 0.8 (10 + 8) = 14.4.
      {"cruciform", {"chk_der1(1)", "chk_der(4)"}, {{1, "20"}, {2, "8"}}, -1,
       100, 20, 0.0001, 14.4, 0, 1},
      {"compact tension", {"chk_der1(3)", "chk_ct(0)"}, {{0, "50"}}, -1, 50, 10, 10, 40, -1, -1},
      {"round compact tension", {"chk_der1(3)", "chk_ct(1)"}, {{0, "80"}}, -1,
       80, 10, 16, 64, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != &cases[0]) Restart();
    Pick(c.ticks);
    for (const Typed& t : c.typed) Type(t.field, t.text);
    EXPECT_TRUE(prompter_.asked().empty()) << "a typed dimension was refused";
    if (c.tRiPosition >= 0) {
      Picker<pui::ComboBox>("Comb_geom")->SetListIndex(c.tRiPosition);
      window_->Panels().Picker().ListClick();
    }
    PressOk();
    const ComponentGeometry& g = state_->geometry;
    ASSERT_FALSE(window_->Show().isVisible());
    EXPECT_NEAR(g.committedWidth, c.width, 1e-9 * c.width);
    EXPECT_NEAR(g.committedThickness, c.thickness, 1e-9 * c.thickness);
    EXPECT_NEAR(g.maxCrackSize, c.amax, 1e-9 * c.amax);
    EXPECT_NEAR(g.minCrackSize, c.amin, 1e-12);
    if (c.minAspect >= 0) {
      EXPECT_DOUBLE_EQ(g.minAspectRatio, c.minAspect);
      EXPECT_DOUBLE_EQ(g.maxAspectRatio, c.maxAspect);
    }
  }
  // The last case, a specimen W 80: an initial crack of 0.5 mm came up to amin = 16 mm.
  EXPECT_DOUBLE_EQ(state_->mcs.nominalInitialCrack, 16);
}

// The weld-toe factors of the joints with typed weld dimensions, worked out by hand
// (logarithms divided by 2.3):
//   cover plate t 10, tc 8, s 6: 5.798 - 3.539 ln 0.6 / 2.3 + 1.981 ln 0.8 / 2.3 = 6.39181;
//   stiffener t 20, s 10: 3.963 + 1.621 ln 0.5 / 2.3 = 3.47448;
//   gusset W 100, t 10, tg 10, l 50, h 20, r 10:
//     0.6801 + 0.1384 ln 2 / 2.3 + 0.537 ln 5 / 2.3 - 0 + 0.2848 x 0.1 = 1.12606.
TEST_F(GeometryPickerTest, TypedWeldDimensionsGiveTheCommittedJointItsKt) {
  const struct {
    const char* what;
    std::vector<std::string> ticks;
    std::vector<std::pair<int, const char*>> typed;
    int joint;
    double kt;
    const char* shown;
  } cases[] = {
      {"cover plate", {"chk_der1(1)", "chk_der(1)"}, {{1, "10"}, {2, "8"}, {3, "6"}}, 3,
       6.391811, "6.39"},
      {"stiffener", {"chk_der1(1)", "chk_der(2)"}, {{1, "20"}, {2, "10"}}, 4, 3.474482, "3.47"},
      {"gusset", {"chk_der1(1)", "chk_der(3)"},
       {{0, "100"}, {1, "10"}, {2, "10"}, {3, "50"}, {4, "20"}, {5, "10"}}, 5, 1.126058,
       "1.13"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (&c != &cases[0]) Restart();
    Pick(c.ticks);
    for (const auto& [field, text] : c.typed) Type(field, text);
    EXPECT_EQ(Shown(6), c.shown);
    PressOk();
    EXPECT_EQ(state_->geometry.joint, c.joint);
    EXPECT_NEAR(state_->geometry.weldKt[c.joint], c.kt, 2e-6);
    EXPECT_EQ(state_->geometry.weldKtMark[c.joint], " (C)");
  }
}

// After OK the loading quarter and the data box show the committed geometry: a standard
// specimen loads in kN, so the spectrum window of a constant loading is redrawn in that unit; a
// plate redraws its crack loading; the visible data box is filled again.
TEST_F(GeometryPickerTest, OkRedrawsTheLoadingWindowsAndTheDataBox) {
  state_->problem.loadingKind = engine::loading_kind::kConstant;
  Pick({"chk_der1(3)", "chk_ct(0)"});
  PressOk();
  ASSERT_EQ(state_->geometry.category, category::kStandard);
  const std::string caption = Main<pui::Label>("SSmax(0)")->Caption();
  ASSERT_GE(caption.size(), 2u);
  EXPECT_EQ(caption.substr(caption.size() - 2), "kN") << caption;

  Main<pui::Frame>("frm_CLO")->SetCaption("old");
  state_->dataBox.subject = "Bracket";
  Main("frm_dN")->show();
  Pick({"chk_der1(0)", "chk_szc(0)"});
  PressOk();
  EXPECT_EQ(Main<pui::Frame>("frm_CLO")->Caption(), "Crack Loading");
  EXPECT_EQ(Main<pui::TextBox>("Subjt")->Text(), "Bracket");
}

// OK sets the main window's menus: the crack loading offered for a plate and not for a specimen,
// Define Problem and the Run menu enabled, the prints of the old results disabled, and for a
// specimen the display pop-up's crack-loading items unticked.
TEST_F(GeometryPickerTest, OkSetsTheMainWindowsMenus) {
  pui::Menus& menus = window_->menus();
  const struct {
    std::vector<std::string> ticks;
    bool crackLoading;
  } cases[] = {{{"chk_der1(3)", "chk_ct(0)"}, false}, {{"chk_der1(0)", "chk_szc(0)"}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticks.front());
    menus.Find("mnu_crack_load")->SetEnabled(!c.crackLoading);
    menus.Find("mnu_target")->SetEnabled(false);
    for (const char* name : {"mnu_form", "mnu_prnsum"}) menus.Find(name)->SetEnabled(true);
    for (int i : {2, 3}) menus.Find("pop_disp1", i)->SetChecked(true);
    Pick(c.ticks);
    ASSERT_FALSE(menus.Find("mnu_main", 3)->Enabled());  // the geometry panel disabled it
    PressOk();
    EXPECT_EQ(menus.Find("mnu_crack_load")->Enabled(), c.crackLoading);
    EXPECT_TRUE(menus.Find("mnu_target")->Enabled());
    EXPECT_TRUE(menus.Find("mnu_main", 3)->Enabled());
    for (const char* name : {"mnu_form", "mnu_prnsum"}) EXPECT_FALSE(menus.Find(name)->Enabled());
    for (int i : {2, 3}) EXPECT_EQ(menus.Find("pop_disp1", i)->Checked(), c.crackLoading);
  }
}

// The pointers of the loading pictures and the tip of Pic_CLO after OK. With the residual
// stress accounted and no crack-loading pointer, only Pic_CLO is set; the others keep theirs,
// but for the spectrum picture, which OK redraws: its drawing gives the crosshair only for the
// targets below the K-a diagram and no welded joint.
TEST_F(GeometryPickerTest, OkSetsThePointersAndTheTipOfTheLoadingPictures) {
  using MP = pui::MousePointer;
  const std::string tip = "Right click to change the display";
  const struct {
    const char* what;
    std::vector<std::string> ticks;
    std::int16_t target, residual, tips;
    MP before, clo, others, spectrum;
    std::string cloTip;
  } cases[] = {
      {"plate, a-N", {"chk_der1(0)"}, 1, 1, 0, MP::Default, MP::Cross, MP::Cross, MP::Cross, tip},
      {"plate, tips hidden", {"chk_der1(0)"}, 1, 1, 1, MP::Default, MP::Cross, MP::Cross,
       MP::Cross, ""},
      {"cylinder, K-a diagram", {"chk_der1(2)"}, 4, 1, 0, MP::Cross, MP::Default, MP::Default,
       MP::Default, ""},
      {"cylinder, K-a diagram, residual stress", {"chk_der1(2)"}, 4, 2, 0, MP::Arrow, MP::Cross,
       MP::Arrow, MP::Default, tip},
      {"welded joint", {"chk_der1(1)"}, 1, 1, 0, MP::Cross, MP::Default, MP::Default,
       MP::Default, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    state_->problem.target = c.target;
    state_->problem.residualStress = c.residual;
    state_->display.tipTexts = c.tips;
    for (const char* name : {"Pic_CLO", "Pic_Distr", "Pic_Hist", "Pic_Spectr"}) {
      pui::SetMousePointer(Main(name), c.before);
    }
    pui::SetToolTipText(Main("Pic_CLO"), "stale");
    Pick(c.ticks);
    PressOk();
    EXPECT_EQ(pui::GetMousePointer(Main("Pic_CLO")), c.clo);
    for (const char* name : {"Pic_Distr", "Pic_Hist"}) {
      EXPECT_EQ(pui::GetMousePointer(Main(name)), c.others) << name;
    }
    EXPECT_EQ(pui::GetMousePointer(Main("Pic_Spectr")), c.spectrum);
    EXPECT_EQ(pui::ToolTipText(Main("Pic_CLO")), c.cloTip);
  }
}

// Opening the picker captions its print menu and names the second cylinder crack by the side:
// a double axial crack from the inside, a single axial one from the outside.
TEST_F(GeometryPickerTest, OpeningNamesThePrintMenuAndTheAxialCrackOfTheSide) {
  window_->Show().menus().Find("mnu_prt1")->SetCaption("Print Results");
  Pick({"chk_der1(2)", "chk_der2(1)"});
  EXPECT_EQ(window_->Show().menus().Find("mnu_prt1")->Caption(), "&Print");
  EXPECT_EQ(state_->geometry.cylinderCrackNames[2], "AXIAL");
  QTest::mouseClick(Picker("cmd_cancel"), Qt::LeftButton);
  Settle();
  Pick({"chk_der1(2)", "chk_der2(0)"});
  EXPECT_EQ(state_->geometry.cylinderCrackNames[2], "DOUBLE AXIAL");
}

// The tag of the weld Kt stands right of the Kt box (2 font-scale units of the sketch apart, on
// the box's top) in a probabilistic analysis, for the joints that have a Kt; a deterministic
// analysis and the butt weld hide it.
TEST_F(GeometryPickerTest, WeldKtTagStandsBesideTheKtBoxInAProbabilisticAnalysis) {
  state_->problem.analysisKind = engine::analysis_kind::kProbabilistic;
  Pick({"chk_der1(1)", "chk_der(2)"});
  auto* tag = Picker<pui::Label>("geom_distr");
  auto* kt = Picker<pui::TextBox>("txt_geom(6)");
  auto* picture = Picker<pui::PictureBox>("pic_geom");
  ASSERT_TRUE(tag->isVisible());
  EXPECT_EQ(tag->parentWidget(), kt->parentWidget());
  EXPECT_EQ(tag->y(), kt->y());
  // The sketch spans 318 units (x 2 to 320) over the picture's width.
  const double twoUnits = 2.0 * picture->width() / 318.0;
  EXPECT_NEAR(tag->x(), kt->x() + kt->width() + twoUnits, 1.5);
  shots::KavroShot("picker_stiffener_probabilistic.png", window_->Show().grab());
  QTest::mouseClick(Picker("cmd_cancel"), Qt::LeftButton);
  Settle();

  Pick({"chk_der1(1)", "chk_der(0)"});
  EXPECT_FALSE(Picker("geom_distr")->isVisible());
  QTest::mouseClick(Picker("cmd_cancel"), Qt::LeftButton);
  Settle();
  state_->problem.analysisKind = engine::analysis_kind::kDeterministic;
  Pick({"chk_der1(1)", "chk_der(2)"});
  EXPECT_FALSE(Picker("geom_distr")->isVisible());
}


// Accepting a distribution from the main window writes its tag to the label that opened the
// panel: the data box's crack tags, all four loading tags, a material tag.
TEST_F(GeometryPickerTest, AcceptedDistributionTagsTheLabelThatOpenedThePanel) {
  const struct {
    const char* group;
    int index, slot;
    std::vector<std::string> labels;
  } cases[] = {
      {"Crack Geometry", 0, 7, {"Crack_distr(0)"}},
      {"Crack Geometry", 1, 8, {"Crack_distr(1)"}},
      {"Loading Data", 0, 9, {"load_distr(0)", "load_distr(1)", "load_distr(2)", "load_distr(3)"}},
      {"Material Data", 3, 4, {"dN_distr(3)"}},
  };
  StandInForTheRandomVariablePanel();  // the OK of the secondary window
  shell::FormShow& show = window_->Show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.labels.front());
    for (const std::string& name : c.labels) Main<pui::Label>(name)->SetCaption("old");
    // What the random-variable panel shows: Weibull (chk_distr(4)), the limits 0.5 and 1.5.
    programWindows_.shownDistribution = {4, "0.5", "1.5", "a/c  {W20}"};
    show.setProperty("randData", c.group);
    show.setProperty("randIndex", c.index);
    state_->mcs.randIndex = static_cast<std::int16_t>(c.slot);
    show.findChild<QWidget*>("frm_geom")->hide();
    show.show();
    show.findChild<QWidget*>("frm_rand")->show();
    QTest::mouseClick(Picker("cmd_ok"), Qt::LeftButton);
    Settle();
    EXPECT_EQ(state_->mcs.slots[c.slot].type, 3);
    for (const std::string& name : c.labels) {
      EXPECT_EQ(Main<pui::Label>(name)->Caption(), "{W20}") << name;
    }
    EXPECT_FALSE(show.isVisible());
  }
}

// Accepting "None" for the exponent n while C depends on n makes C deterministic again: the
// material window's C is typed again and shows C, and its tag becomes the none tag. In US units
// C is shown for the exponent of the material's own C, whatever display factor of C another
// window left behind (the database grid keeps the one of the data set it showed last):
// 6.9E-12 m/cycle per (MPa sqrt m)^3 is 6.9E-12 x 1000 / 25.4 / 0.9101^3 = 6.9E-12 x 52.226 =
// 3.604E-10 in/cycle per (ksi sqrt in)^3.
TEST_F(GeometryPickerTest, AcceptingNoneForTheExponentFreesTheDependentConstant) {
  const struct {
    const char* what;
    float lengthFactor, sifFactor;
    const char* shown;
  } cases[] = {{"SI", 1.0f, 1.0f, "6.9E-12"}, {"US", 1 / 25.4f, 0.9101f, "3.604E-10"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StandInForTheRandomVariablePanel();  // the OK of the secondary window
    shell::FormShow& show = window_->Show();
    QWidget* rand = show.findChild<QWidget*>("frm_rand");
    state_->display.lengthFactor = c.lengthFactor;
    state_->display.sifFactor = c.sifFactor;
    state_->display.cFactor = 1.0f;  // as another window may leave it
    state_->mcs.slots[1].type = -1;  // C dependent on n
    state_->mcs.slots[2].type = 1;
    state_->mcs.randIndex = 2;
    state_->material.coefficient = 6.9e-12;
    state_->material.exponent = 3;
    Main<pui::TextBox>("dNCt")->SetLocked(true);
    programWindows_.shownDistribution = {1, "1", "1", "n  {N5}"};  // "None" ticked
    show.setProperty("randData", "Material Data");
    show.setProperty("randIndex", 1);
    show.findChild<QWidget*>("frm_geom")->hide();
    show.show();
    rand->show();
    QTest::mouseClick(Picker("cmd_ok"), Qt::LeftButton);
    Settle();
    EXPECT_EQ(state_->mcs.slots[2].type, 0);
    EXPECT_EQ(state_->mcs.slots[1].type, 0);
    EXPECT_EQ(Main<pui::TextBox>("dNCt")->Text(), c.shown);
    EXPECT_FALSE(Main<pui::TextBox>("dNCt")->Locked());
    EXPECT_EQ(Main<pui::Label>("dN_distr(0)")->Caption(), "{\u2013}");
  }
}

}  // namespace
}  // namespace kavro::geometry::ui

namespace kavro::geometry::ui {
namespace {

// OK writes the relative coordinate of the point tables: across the width for an edge crack.
TEST_F(GeometryPickerTest, OkSetsTheRelativeCoordinateOfThePointTables) {
  Pick({"chk_der1(0)", "chk_szc(1)"});
  PressOk();
  EXPECT_EQ(state_->tables.relativeCoordinate, "x / W    ");
  EXPECT_EQ(state_->tables.relativeCoordinateShort, " (x/w)");
}

}  // namespace
}  // namespace kavro::geometry::ui

namespace kavro::geometry::ui {
namespace {

// The picker stores back the Kt it shows, rounded to two decimals: cover plate t 10, tc 10, s 6
// gives 5.798 - 3.539 ln 0.6 / 2.3 = 6.584005, shown and kept as 6.58. A typed Kt of 19.987 is
// stored as typed and rounded to 19.99 when the picker is opened again.
TEST_F(GeometryPickerTest, ShownKtIsStoredBackRoundedToTwoDecimals) {
  Pick({"chk_der1(1)", "chk_der(1)"});
  EXPECT_EQ(Shown(6), "6.58");
  EXPECT_FLOAT_EQ(state_->geometry.weldKt[3], 6.58f);
  Type(6, "19.987");
  EXPECT_FLOAT_EQ(state_->geometry.weldKt[3], 19.987f);
  window_->Panels().Picker().ShowGeometryWindow();
  EXPECT_EQ(Shown(6), "19.99");
  EXPECT_FLOAT_EQ(state_->geometry.weldKt[3], 19.99f);
}

}  // namespace
}  // namespace kavro::geometry::ui

namespace kavro::geometry::ui {
namespace {

// A dimension field keeps the width it opened with after an accepted entry: the stiffener's
// "s" (6.0 at the start, 30 sketch units wide, the least a field takes) typed as 10 shows
// "10.0", which needs 4 x 5 = 20 units, so the field stays 30 units wide.
TEST_F(GeometryPickerTest, AnAcceptedDimensionKeepsTheFieldsWidth) {
  Pick({"chk_der1(1)", "chk_der(2)"});
  auto* s = Picker<pui::TextBox>("txt_geom(2)");
  const int opened = s->width();
  Type(2, "10");
  EXPECT_TRUE(prompter_.asked().empty());
  EXPECT_EQ(Shown(2), "10.0");
  EXPECT_EQ(s->width(), opened);
}

}  // namespace
}  // namespace kavro::geometry::ui
