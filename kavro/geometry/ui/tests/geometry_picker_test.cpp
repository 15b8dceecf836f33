// The geometry picker driven as a user would: the main window's panel ticks a geometry, "&Show"
// opens the picker, dimensions are typed into txt_geom(i) and left with Tab, and OK commits.
#include "kavro/state.h"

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

#include "kavro/geometry/ui/geometry_panel.h"
#include "kavro/geometry/ui/geometry_picker.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/form_show.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace kavro::geometry::ui {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;
namespace rt = platform::runtime;

class GeometryPickerTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("kavro_picker_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    state_ = std::make_unique<State>();
    shell::FormMainOptions options;
    options.screenWidthTwips = 12500;
    options.screenHeightTwips = 9375;
    options.settingsFile = folder_ / "Vorozi.cfg";
    options.currentFolder = folder_.string();
    options.showWarranty = false;
    window_ = std::make_unique<shell::FormMain>(*state_, prompter_, options);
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
  void Settle() {
    for (int i = 0; i < 5; ++i) pui::DoEvents();
  }
  void Tick(const std::string& name) { Main<pui::OptionButton>(name)->SetValue(true); }
  // Opens the panel, ticks the buttons and shows the picker.
  void Pick(const std::vector<std::string>& ticks) {
    window_->menus().Find("mnu_geometry")->action()->trigger();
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
    box->selectAll();
    QTest::keyClicks(box, QString::fromStdString(text));
    QTest::keyClick(box, Qt::Key_Tab);
    Settle();
  }
  std::string Shown(int field) {
    return Picker<pui::TextBox>(pui::ControlName("txt_geom", field))->Text();
  }
  void PressOk() {
    QTest::mouseClick(Picker("cmd_ok"), Qt::LeftButton);
    Settle();
  }

  fs::path folder_;
  rt::ScriptedPrompter prompter_;
  std::unique_ptr<State> state_;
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
  QDir().mkpath("/tmp/h-28");
  window_->Show().grab().save("/tmp/h-28/picker_plate.png");

  Type(1, "5");
  EXPECT_DOUBLE_EQ(state_->geometry.thickness[1], 5);
  EXPECT_EQ(window_->Picker().dimensionChanged(), 1);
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
  window_->Picker().ListClick();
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
  window_->Show().grab().save("/tmp/h-28/picker_stiffener.png");
}

}  // namespace
}  // namespace kavro::geometry::ui

namespace kavro::geometry::ui {
namespace {

TEST_F(GeometryPickerTest, AcceptedWeldKtDistributionTagsThePickerAndLocksCancel) {
  Pick({"chk_der1(1)", "chk_der(2)"});
  shell::FormShow& show = window_->Show();
  // What the random-variable panel shows for the weld Kt (its own window code opens it).
  auto* rand = show.findChild<QWidget*>("frm_rand");
  for (int i = 0; i <= 6; ++i) new pui::OptionButton(rand, pui::ControlName("chk_distr", i), "");
  for (int i = 0; i <= 2; ++i) new pui::TextBox(rand, pui::ControlName("txt_distr", i));
  auto* caption = new pui::Label(rand, "Distr_Var", "Kt  {N 0.1}");
  (void)caption;
  show.findChild<pui::OptionButton*>("chk_distr(2)")->setChecked(true);  // Normal
  show.findChild<pui::TextBox*>("txt_distr(1)")->SetText("0.7");
  show.findChild<pui::TextBox*>("txt_distr(2)")->SetText("1.3");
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
