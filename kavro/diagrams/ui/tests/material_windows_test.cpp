// The two material windows driven as a user would: type into a box, tab out, answer the
// message, click the segment stepper; the records, the boxes and the drawing are checked. The
// drawing routines also draw once on a bitmap target.
#include "kavro/diagrams/ui/material_windows.h"
#include "kavro/inputs/ui/testing/main_menus_on.h"
#include "kavro/requests/testing/recording_requests.h"
#include "kavro/run/calculate_allowed.h"

#include <gtest/gtest.h>

#include "platform/runtime/chooser.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QFontMetrics>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <memory>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "kavro/layout/material_windows_layout.h"
#include "kavro/state.h"
#include "platform/runtime/format.h"
#include "platform/ui/bitmap_target.h"
#include "platform/ui/events.h"
#include "platform/ui/twips.h"
#include "platform/ui/testmain/test_shots.h"

namespace shots = platform::ui::testing;

namespace kavro::diagrams::ui {
namespace {

namespace pui = platform::ui;
namespace rt = platform::runtime;
namespace draw = platform::draw;

using ::common::testing::Settle;

class MaterialWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QMainWindow>();
    menus_ = std::make_unique<pui::Menus>(window_->menuBar());
    pui::MenuItem* result = menus_->Add("mnu_main", 4, "Resul&t");
    menus_->Add("mnu_form", "Print &Screen", result);
    menus_->Add("mnu_prnsum", "Print Su&mmary", result);
    pui::MenuItem* run = menus_->Add("mnu_main", 3, "&Run");
    menus_->Add("mnu_calculate", "&Calculate", run);
    mainMenus_ = std::make_unique<inputs::testing::MainMenusOn>(
        *menus_, state_, [this] { return run::RunMenuAllowed(state_, {true, false}); });
    client_ = new QWidget(window_.get());
    window_->setCentralWidget(client_);
    frmDn_ = new pui::Frame(client_, "frm_dN", "Material:  Fatigue  Data");
    picDn_ = new pui::PictureBox("Pic_dN", frmDn_);
    frmCyc_ = new pui::Frame(client_, "frm_Cyc", "Material:  Cyclic Curve");
    picCyc_ = new pui::PictureBox("Pic_Cyc", frmCyc_);
    new pui::TextBox(client_, "Materialt");
    auto* other = new pui::TextBox(client_, "Elsewhere");
    pui::Move(other, 9000, 8000, 1000, 300);
    inputs::FieldWindow w{state_, prompter_, requests_, window_.get(), menus_.get(), &requests_,
                          mainMenus_.get()};
    // A law chosen from the pop-up redraws this window, as the main window does it.
    requests_.actions["da/dN"] = [this] { dn_->Redraw(); };
    dn_ = new GrowthRateWindow(w, picDn_, requests_, chooser_);
    cyc_ = new CyclicCurveWindow(w, picCyc_);
    window_->resize(800, 640);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    Settle();
    dn_->Redraw();
    cyc_->Redraw();
  }

  template <class T = pui::TextBox>
  T* Get(const char* name) {
    T* w = window_->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  void Enter(pui::TextBox* box) {
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
    Settle();
  }
  void TypeAndLeave(pui::TextBox* box, const char* text) {
    ::common::testing::TypeOver(box, text, Qt::Key_Tab, Qt::Key_Backspace);
    Settle();
  }
  void ShowOnly(QWidget* frame) {
    frmDn_->setVisible(frame == frmDn_);
    frmCyc_->setVisible(frame == frmCyc_);
    Settle();
  }

  State state_;
  rt::ScriptedPrompter prompter_;
  rt::ScriptedChooser chooser_;
  requests::testing::RecordingRequests requests_;  // the main window's redraws
  std::unique_ptr<QMainWindow> window_;
  std::unique_ptr<pui::Menus> menus_;
  std::unique_ptr<inputs::testing::MainMenusOn> mainMenus_;  // the boxes' main-window menus
  QWidget* client_ = nullptr;
  pui::Frame* frmDn_ = nullptr;
  pui::Frame* frmCyc_ = nullptr;
  pui::PictureBox* picDn_ = nullptr;
  pui::PictureBox* picCyc_ = nullptr;
  GrowthRateWindow* dn_ = nullptr;
  CyclicCurveWindow* cyc_ = nullptr;
};

TEST_F(MaterialWindowsTest, GrowthRateRefusalsShowTheirTextAndKeepTheOldValue) {
  ShowOnly(frmDn_);
  const struct {
    const char* box;
    const char* typed;
    const char* text;
    const char* title;
    const char* restored;
    const char* focus;
  } cases[] = {
      {"dNCt", "1E-5", "Sorry, Data Incorrect!", "Crack Growth Constant", "6.9E-12", "dNCt"},
      {"dNCt", "1E-100", "Sorry, Data Incorrect!", "Crack Growth Constant", "6.9E-12", "dNCt"},
      {"dNnt", "1", "Sorry, Data Incorrect!", "Crack Growth Exponent", "3.0", "dNnt"},
      {"dNrt", "1", "Sorry, Data Incorrect!", "Stress Ratio", "0.0", "dNrt"},
      {"dNktht", "80", "Sorry, Data Incorrect! (Kth >= Kc)", "Threshold Value", "4.0", "dNCt"},
      {"dNktht", "-1", "Sorry, Data Incorrect! ", "Threshold Value", "4.0", "dNCt"},
      {"dNKct", "4", "Sorry, Data Incorrect! (Kc <= Kth)", "Fracture Toughness", "80.0",
       "dNKct"},
      {"dnEt", "9999", "Sorry, Data Incorrect! (E <10000)", " Young's Modulus (E)", "210000",
       "dnEt"},
  };
  const material::FcgMaterialData before = state_.material;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed);
    prompter_ = rt::ScriptedPrompter();
    pui::TextBox* box = Get(c.box);
    Enter(box);
    TypeAndLeave(box, c.typed);
    ASSERT_EQ(prompter_.asked().size(), 1u);
    EXPECT_EQ(prompter_.asked()[0], (rt::Question{c.text, c.title, rt::Buttons::Ok,
                                                  rt::Icon::Critical, 1}));
    EXPECT_EQ(box->Text(), c.restored);
    EXPECT_TRUE(Get(c.focus)->hasFocus());
    EXPECT_EQ(state_.material.segmentC, before.segmentC);
    EXPECT_EQ(state_.material.segmentN, before.segmentN);
    EXPECT_EQ(state_.material.segmentK, before.segmentK);
    EXPECT_EQ(state_.material.stressRatio, before.stressRatio);
    EXPECT_EQ(state_.material.toughness, before.toughness);
    EXPECT_EQ(state_.material.elasticModulus, before.elasticModulus);
  }
  // Gamma of the Walker law: 0 and 1 are refused.
  state_.material.law = state_.problem.growthLaw = engine::growth_law::kWalker;
  dn_->Redraw();
  for (const char* typed : {"0", "1"}) {
    prompter_ = rt::ScriptedPrompter();
    Enter(Get("dnGamt"));
    TypeAndLeave(Get("dnGamt"), typed);
    ASSERT_EQ(prompter_.asked().size(), 1u);
    EXPECT_EQ(prompter_.asked()[0].text, "Sorry, Data Incorrect! ");
    EXPECT_EQ(prompter_.asked()[0].title, "Gamma Parameter");
    EXPECT_EQ(state_.material.gamma, 0.5f);
  }
}

TEST_F(MaterialWindowsTest, AcceptedValuesReachTheRecordsAndRedraw) {
  ShowOnly(frmDn_);
  Enter(Get("dNCt"));
  TypeAndLeave(Get("dNCt"), "9.99E-6");
  EXPECT_TRUE(prompter_.asked().empty());
  EXPECT_EQ(state_.material.segmentC[1], 9.99e-6);
  EXPECT_EQ(state_.material.coefficient, 9.99e-6);
  EXPECT_EQ(state_.material.segmentK[2], 14.0f);  // segment 1: no transition recomputed
  Enter(Get("dNrt"));
  TypeAndLeave(Get("dNrt"), "-1");
  EXPECT_EQ(state_.material.stressRatio, -1.0f);
  Enter(Get("dNKct"));
  TypeAndLeave(Get("dNKct"), "60");
  EXPECT_EQ(state_.material.toughness, 60.0f);
  EXPECT_TRUE(prompter_.asked().empty());

  // Custom law, segment 2 of 2: C and n of segment 2 move the transition, which the Kth box
  // shows at once. C1 = 1E-11, n1 = 3; C2 = 4E-11, n2 = 2 meet at 4.
  state_.material.law = state_.problem.growthLaw = engine::growth_law::kCustom;
  state_.material.segmentCount = 2;
  state_.material.shownSegment = 2;
  state_.material.segmentC[1] = 1e-11;
  state_.material.segmentN[1] = 3;
  state_.material.segmentK[1] = 2;
  dn_->Redraw();
  EXPECT_FALSE(Get("dNktht")->isEnabled());
  EXPECT_EQ(Get<pui::Label>("dN(3)")->Caption(), "Ktr=");
  Enter(Get("dNCt"));
  TypeAndLeave(Get("dNCt"), "4E-11");
  Enter(Get("dNnt"));
  TypeAndLeave(Get("dNnt"), "2");
  EXPECT_TRUE(prompter_.asked().empty());
  EXPECT_EQ(state_.material.segmentC[2], 4e-11);
  EXPECT_EQ(state_.material.segmentN[2], 2.0f);
  EXPECT_NEAR(state_.material.segmentK[2], 4.0f, 1e-5);
  EXPECT_EQ(Get("dNktht")->Text(), "4.0");
  EXPECT_EQ(state_.material.coefficient, 1e-11);  // the redraw resets the single values
}

TEST_F(MaterialWindowsTest, UsUnitsChangeTheShownCWithN) {
  ShowOnly(frmDn_);
  state_.display.lengthFactor = 0.03937008f;
  state_.display.sifFactor = 0.9101f;
  dn_->Redraw();
  const std::string before = Get("dNCt")->Text();
  Enter(Get("dNnt"));
  TypeAndLeave(Get("dNnt"), "4");
  EXPECT_EQ(state_.material.segmentC[1], 6.9e-12);
  const double factor = static_cast<float>(1000.0 * 0.03937008f * std::pow(0.9101f, -4.0));
  EXPECT_EQ(Get("dNCt")->Text(), rt::Format(6.9e-12 * factor, "0.0##E+#0"));
  EXPECT_NE(Get("dNCt")->Text(), before);
}

// log10 C = -6.63 - 1.19 n: n = 3 gives 10^-10.2 = 6.3096E-11.
TEST_F(MaterialWindowsTest, DependentCFollowsNInAProbabilisticRun) {
  ShowOnly(frmDn_);
  state_.problem.analysisKind = 2;
  Get("dNCt")->SetLocked(true);
  Enter(Get("dNnt"));
  TypeAndLeave(Get("dNnt"), "3");
  EXPECT_EQ(Get("dNCt")->Text(), "6.31E-11");
  EXPECT_EQ(state_.material.segmentC[1], 6.9e-12);
}

TEST_F(MaterialWindowsTest, EqualSlopeOnALaterSegmentAsksForAnotherSlope) {
  ShowOnly(frmDn_);
  state_.material.law = state_.problem.growthLaw = engine::growth_law::kCustom;
  state_.material.shownSegment = 2;
  dn_->Redraw();
  Enter(Get("dNnt"));
  TypeAndLeave(Get("dNnt"), "3");
  ASSERT_EQ(prompter_.asked().size(), 1u);
  EXPECT_EQ(prompter_.asked()[0].text, "Sorry, Data Incorrect!\rYou have to change the slope.");
  EXPECT_EQ(prompter_.asked()[0].title, "Crack Growth Exponent");
  EXPECT_EQ(state_.material.segmentN[2], 3.0f);  // stored, the transition left as it was
  EXPECT_EQ(state_.material.segmentK[2], 14.0f);
  EXPECT_TRUE(Get("dNnt")->hasFocus());
}

TEST_F(MaterialWindowsTest, StepperAddsBrowsesAndCopiesSegments) {
  ShowOnly(frmDn_);
  state_.material.law = state_.problem.growthLaw = engine::growth_law::kTwoParameter;
  state_.material.segmentCount = 2;
  dn_->Redraw();
  auto* shown = Get<pui::Label>("dN_CGlaw(0)");
  auto* count = Get<pui::Label>("dN_CGlaw(1)");
  ASSERT_TRUE(shown->isVisible());
  EXPECT_EQ(count->Caption(), "of  2");
  QTest::mouseClick(count, Qt::LeftButton);
  Settle();
  EXPECT_EQ(state_.material.segmentCount, 3);
  EXPECT_EQ(count->Caption(), "of  3");
  state_.material.segmentC[3] = 0;  // never visited
  QTest::mouseClick(shown, Qt::LeftButton);
  QTest::mouseClick(shown, Qt::LeftButton);
  Settle();
  EXPECT_EQ(state_.material.shownSegment, 3);
  EXPECT_EQ(shown->Caption(), "3");
  EXPECT_EQ(state_.material.segmentC[3], state_.material.segmentC[2]);  // a copy of segment 2
  EXPECT_EQ(state_.material.segmentN[3], state_.material.segmentN[2]);
  QTest::mouseClick(shown, Qt::RightButton);
  Settle();
  EXPECT_EQ(state_.material.shownSegment, 2);
  // With a database set applied the count label does not react.
  state_.ui.materialEntry = shell::material_entry::kDatabase;
  QTest::mouseClick(count, Qt::RightButton);
  Settle();
  EXPECT_EQ(state_.material.segmentCount, 3);
}

TEST_F(MaterialWindowsTest, CyclicRefusalsAndAcceptances) {
  ShowOnly(frmCyc_);
  const struct {
    int index;
    const char* typed;
    const char* text;  // empty: no message
    const char* shownAfter;
  } refused[] = {{0, "1", "Sorry, Data Incorrect! (K' < 1)", "1000.0"},
                 {1, "0", "Sorry, Data Incorrect! (n' < 0)", "0.2"},
                 {1, "1.5", "Sorry, Data Incorrect! (n' > 1)", "0.2"},
                 {2, "9999", "Sorry, Data Incorrect! (E <10000)", "210000"},
                 {4, "0", "Sorry, Data Incorrect! (v < 0)", "0.3"},
                 {4, "0.6", "Sorry, Data Incorrect! (v > 0.5)", "0.3"},
                 {5, "0.02", "", "0.02"}};
  const material::FcgMaterialData before = state_.material;
  for (const auto& c : refused) {
    SCOPED_TRACE(c.typed);
    prompter_ = rt::ScriptedPrompter();
    pui::TextBox* box = Get(pui::ControlName("Cyc_par", c.index).c_str());
    Enter(box);
    TypeAndLeave(box, c.typed);
    ASSERT_EQ(prompter_.asked().size(), std::string(c.text).empty() ? 0u : 1u);
    if (!prompter_.asked().empty()) { EXPECT_EQ(prompter_.asked()[0].text, c.text); }
    EXPECT_EQ(prompter_.beeps(), 0u);
    EXPECT_EQ(box->Text(), c.shownAfter);
    EXPECT_NEAR(state_.material.cyclicCoefficient, before.cyclicCoefficient, 1e-7 * before.cyclicCoefficient);
    EXPECT_NEAR(state_.material.cyclicExponent, before.cyclicExponent, 1e-7 * before.cyclicExponent);
    EXPECT_EQ(state_.material.elasticModulus, before.elasticModulus);
    EXPECT_NEAR(state_.material.poissonRatio, before.poissonRatio, 1e-7 * before.poissonRatio);
    EXPECT_NEAR(state_.material.kqLength, before.kqLength, 1e-7 * before.kqLength);
    // Leaving the box re-reads its text (in single precision): give it a valid one.
    box->setText(c.index == 5 ? "0.003" : c.shownAfter);
  }
  prompter_ = rt::ScriptedPrompter();
  const struct {
    int index;
    const char* typed;
  } accepted[] = {{1, "1"}, {4, "0.5"}, {5, "0.01"}, {3, "-5"}, {0, "800"}};
  for (const auto& c : accepted) {
    pui::TextBox* box = Get(pui::ControlName("Cyc_par", c.index).c_str());
    Enter(box);
    TypeAndLeave(box, c.typed);
  }
  EXPECT_TRUE(prompter_.asked().empty());
  EXPECT_EQ(state_.material.cyclicExponent, 1.0);
  EXPECT_NEAR(state_.material.poissonRatio, 0.5, 1e-7);
  EXPECT_NEAR(state_.material.kqLength, 0.01, 1e-9);
  EXPECT_EQ(state_.material.cyclicYield, -5.0f);
  EXPECT_EQ(state_.material.cyclicCoefficient, 800);
  EXPECT_EQ(state_.material.cyclicCoefficientWork, 800);
  EXPECT_EQ(Get<pui::Label>("Cyc_lab(0)")->Caption(), "K' = 800.0  MPa");
}

// The cyclic window has no ready test: its boxes are edited while a command is active.
TEST_F(MaterialWindowsTest, CyclicBoxesTakeNoReadyTest) {
  ShowOnly(frmCyc_);
  state_.ui.ready = 0;
  Enter(Get("Cyc_par(3)"));
  TypeAndLeave(Get("Cyc_par(3)"), "250");
  EXPECT_EQ(prompter_.beeps(), 0u);
  EXPECT_EQ(state_.material.cyclicYield, 250.0f);
}

TEST_F(MaterialWindowsTest, EModulusTypedInTheCyclicWindowShowsInTheDaDnWindow) {
  ShowOnly(frmCyc_);
  Enter(Get("Cyc_par(2)"));
  TypeAndLeave(Get("Cyc_par(2)"), "70000");
  EXPECT_EQ(state_.material.elasticModulus, 70000.0f);
  ShowOnly(frmDn_);
  dn_->Redraw();
  EXPECT_EQ(Get("dnEt")->Text(), "70000");
  EXPECT_EQ(Get<pui::Label>("dN(5)")->Caption(), "E = 70000  MPa");
}

TEST_F(MaterialWindowsTest, UpAndDownFollowTheLaw) {
  ShowOnly(frmDn_);
  const struct {
    int law;
    std::vector<const char*> ring;  // Down from C round to C
  } cases[] = {{0, {"dNCt", "dNnt", "dNrt", "dNktht", "dNKct", "dNCt"}},
               {2, {"dNCt", "dNnt", "dNktht", "dNKct", "dnGamt", "dNCt"}},
               {1, {"dNCt", "dNnt", "dNktht", "dNKct", "dNCt"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.law);
    state_.material.law = state_.problem.growthLaw = static_cast<std::int16_t>(c.law);
    dn_->Redraw();
    Enter(Get(c.ring[0]));
    for (std::size_t i = 1; i < c.ring.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      Settle();
      EXPECT_EQ(QApplication::focusWidget(), Get(c.ring[i])) << c.ring[i];
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), Get(c.ring[c.ring.size() - 2]));
  }
  EXPECT_TRUE(prompter_.asked().empty());
  // Cyclic window, Down: K' n' r Sy' E v.
  ShowOnly(frmCyc_);
  Enter(Get("Cyc_par(0)"));
  for (int next : {1, 5, 3, 2, 4, 0}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), Get(pui::ControlName("Cyc_par", next).c_str()));
  }
}

TEST_F(MaterialWindowsTest, RunCheckAndContinuityOfTheSegments) {
  ShowOnly(frmDn_);
  state_.material.law = state_.problem.growthLaw = engine::growth_law::kCustom;
  // Transitions that fall: the segments meet at 10, below the threshold 12.
  state_.material.segmentCount = 2;
  state_.material.segmentC = {0, 1e-11, 1e-13, 0, 0};
  state_.material.segmentN = {0, 3, 5, 0, 0};
  state_.material.segmentK = {0, 12, 0, 0, 0};
  state_.material.toughness = 80;
  dn_->Redraw();
  Enter(Get("dNKct"));
  EXPECT_TRUE(dn_->CheckSegmentsForRun());
  Settle();
  EXPECT_EQ(prompter_.asked().size(), 1u);
  EXPECT_TRUE(Get("dNCt")->hasFocus());
  // Count 3 with segment 3 never visited: removed, the run may go on.
  prompter_ = rt::ScriptedPrompter();
  state_.material.segmentK[1] = 4;
  state_.material.segmentCount = 3;
  state_.material.shownSegment = 3;
  EXPECT_FALSE(dn_->CheckSegmentsForRun());
  EXPECT_EQ(state_.material.segmentCount, 2);
  EXPECT_EQ(state_.material.shownSegment, 2);
  // The shown segment 3 had to move: after the count's own report, the run says so.
  ASSERT_EQ(prompter_.asked().size(), 2u);
  EXPECT_EQ(prompter_.asked()[0].text, "The da/dN-curve consists of 2 segments.");
  EXPECT_EQ(prompter_.asked()[1].text, "Reuced number of segments of da/dN curve.");
  EXPECT_EQ(prompter_.asked()[1].title, "da/dN data");
  EXPECT_EQ(prompter_.asked()[1].icon, rt::Icon::Information);
  EXPECT_EQ(Get<pui::Label>("dN_CGlaw(1)")->Caption(), "of  2");
  // A stored transition off the meeting point: reported, and the window shows that segment.
  prompter_ = rt::ScriptedPrompter();
  state_.material.segmentK[2] = 20;
  state_.material.shownSegment = 1;
  EXPECT_EQ(dn_->CheckContinuity(), 1);
  EXPECT_EQ(state_.material.shownSegment, 2);
  EXPECT_EQ(Get<pui::Label>("dN_CGlaw(0)")->Caption(), "2");
}

TEST_F(MaterialWindowsTest, DrawsOnABitmapTarget) {
  // 800 x 600 pixels = 12000 x 9000 twips: box 5882.35 x 4306.22 at (12, 4500).
  pui::BitmapTarget bitmap(800, 600);
  dn_->DrawOn(bitmap);
  const double w = 12000 / 2.04, h = 9000 / 2.09;
  const double xa = 0.196 * w;  // (0.1 w + 0.88 w) / 5
  EXPECT_EQ(bitmap.Point(xa, 0.2 * h), draw::Rgb(255, 0, 0));  // on the threshold line
  EXPECT_EQ(bitmap.Point(0.1 * w, 0.5 * h), draw::kBlack);   // on the vertical axis
  pui::BitmapTarget cyclic(800, 600);
  cyc_->DrawOn(cyclic);
  // The curve ends at 95 % of the strain axis and 75 % of the stress axis.
  const double x = 0.1 * w + 0.95 * 0.8 * w, y = 0.15 * h + 0.75 * 0.75 * h;
  EXPECT_EQ(cyclic.Point(x, y), draw::Rgb(192, 0, 192));
  if (const std::string kept = shots::KavroShotPath("dn_bitmap.bmp"); !kept.empty()) {
    bitmap.Save(kept);
  }
  ShowOnly(frmDn_);
  shots::KavroShot("dn_window.png", window_->grab());
  state_.material.law = engine::growth_law::kTwoParameter;
  state_.material.lawName = "2-Param";
  state_.material.shownSegment = 2;
  dn_->Redraw();
  shots::KavroShot("dn_window_2param.png", window_->grab());
  ShowOnly(frmCyc_);
  cyc_->Redraw();
  shots::KavroShot("cyc_window.png", window_->grab());
}


// An accepted E rescales a strain loading, stored as pseudo-stresses, by E1/E0: from either E
// box. 210000 -> 105000 halves the top-level range 300, the lower range 150 and the mean 30.
TEST_F(MaterialWindowsTest, AcceptedModulusRescalesAStrainLoading) {
  for (const char* boxName : {"dnEt", "Cyc_par(2)"}) {
    SCOPED_TRACE(boxName);
    state_.material.elasticModulus = 210000.0f;
    state_.loading.quantity = "Strain ";
    state_.loading.record = 1;
    state_.loadingDatabase.historyPoints[1] = 0;
    state_.loading.rangeHigh = 300.0f;
    state_.loading.rangeLow = 150.0f;
    state_.loading.range = 300.0f;
    state_.loading.mean = 30.0f;
    ShowOnly(std::string(boxName) == "dnEt" ? frmDn_ : frmCyc_);
    dn_->Redraw();
    cyc_->Redraw();
    Enter(Get(boxName));
    TypeAndLeave(Get(boxName), "105000");
    EXPECT_TRUE(prompter_.asked().empty());
    EXPECT_EQ(state_.material.elasticModulus, 105000.0f);
    EXPECT_EQ(state_.loading.rangeHigh, 150.0f);
    EXPECT_EQ(state_.loading.rangeLow, 75.0f);
    EXPECT_EQ(state_.loading.range, 150.0f);
    EXPECT_EQ(state_.loading.mean, 15.0f);
    EXPECT_FLOAT_EQ(state_.loading.displayFactor, 1000000.0f / 105000.0f);  // microstrain shown
  }
  // A stress loading keeps its figures.
  state_.loading.quantity = "Stress ";
  state_.loading.displayFactor = 1.0f;
  ShowOnly(frmDn_);
  Enter(Get("dnEt"));
  TypeAndLeave(Get("dnEt"), "210000");
  EXPECT_EQ(state_.loading.rangeHigh, 150.0f);
  EXPECT_EQ(state_.loading.displayFactor, 1.0f);
}

// The yield warning: a positive Sy' below the largest stress of a stress loading asks first;
// Yes keeps the typed value, No shows the stored one again and keeps the focus in the box.
TEST_F(MaterialWindowsTest, CyclicYieldBelowTheLargestStressAsksFirst) {
  ShowOnly(frmCyc_);
  state_.loading.smax = 400.0f;
  state_.loading.smin = -100.0f;
  const rt::Question warning{"Attention, |Smax| > Sy ! \rDo you want to continue?  ",
                             " Yield strength ", rt::Buttons::YesNo, rt::Icon::Exclamation, 1};
  const struct {
    const char* typed;
    bool asked;
    rt::Answer answer;
    float stored;
    const char* shown;
  } cases[] = {{"300", true, rt::Answer::No, 300.0f, "300.0"},  // start-up Sy' is 300
               {"350", true, rt::Answer::Yes, 350.0f, "350.0"},
               {"450", false, rt::Answer::Ok, 450.0f, "450.0"},
               {"0", false, rt::Answer::Ok, 0.0f, "0.0"}};  // no yield strength given
  state_.material.cyclicYield = 300.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    prompter_ = rt::ScriptedPrompter();
    if (c.asked) prompter_.AddAnswer(c.answer);
    pui::TextBox* box = Get("Cyc_par(3)");
    Enter(box);
    TypeAndLeave(box, c.typed);
    ASSERT_EQ(prompter_.asked().size(), c.asked ? 1u : 0u);
    if (c.asked) { EXPECT_EQ(prompter_.asked()[0], warning); }
    EXPECT_EQ(state_.material.cyclicYield, c.stored);
    EXPECT_EQ(box->Text(), c.shown);
    if (c.asked && c.answer == rt::Answer::No) {
      EXPECT_TRUE(box->hasFocus());
      box->setText("300");  // leave it with the stored value
      Get("Cyc_par(0)")->setFocus();
      Settle();
    }
  }
}

// A press on the law label opens the law pop-up with the five laws, the committed one ticked;
// the chosen item becomes the law of the analysis.
TEST_F(MaterialWindowsTest, LawLabelOpensTheLawPopup) {
  ShowOnly(frmDn_);
  state_.material.stressRatio = 0.5f;
  dn_->Redraw();
  const auto dataBox = [this] { return requests_.Count("data box"); };
  chooser_.AddPopupItem(2);  // Walker
  QTest::mouseClick(Get<pui::Label>("dN(6)"), Qt::LeftButton);
  Settle();
  ASSERT_EQ(chooser_.popupQuestions().size(), 1u);
  const rt::PopupQuestion& offered = chooser_.popupQuestions()[0];
  EXPECT_EQ(offered.menu, "pop_res");
  std::vector<std::string> captions;
  int ticked = -1;
  for (std::size_t i = 0; i < offered.items.size(); ++i) {
    captions.push_back(offered.items[i].caption);
    if (offered.items[i].checked) ticked = static_cast<int>(i);
  }
  ASSERT_EQ(offered.items.size(), 5u);
  const bool itemThreeShown = offered.items[3].shown;
  EXPECT_EQ(captions, (std::vector<std::string>{"Paris", "Forman", "Walker", "2-Param", "Custom"}));
  EXPECT_EQ(ticked, 0);  // Paris at start-up
  EXPECT_TRUE(itemThreeShown);
  EXPECT_EQ(state_.problem.growthLaw, engine::growth_law::kWalker);
  EXPECT_EQ(state_.material.stressRatio, 0.0f);
  EXPECT_EQ(Get<pui::Label>("dN(6)")->Caption(), "( Walker ) ");
  EXPECT_EQ(Get("dNrt")->Text(), "0.0");
  EXPECT_TRUE(Get("dnGamt")->isVisible());  // the redraw shows gamma for Walker
  EXPECT_EQ(dataBox(), 1);
  // Walker accounts for the mean stress: the Analysis Options cannot neglect it.
  EXPECT_EQ(requests_.Count("disable neglect"), 1);
  EXPECT_FALSE(Get<pui::Label>("dN_CGlaw(0)")->isVisible());

  // The tolerable-crack-size target opens it too; the critical crack does not.
  state_.problem.target = 3;
  captions.clear();
  QTest::mouseClick(Get<pui::Label>("dN(6)"), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(captions.empty());
}

// The boxes and labels of both windows take their design size and font from the layout model.
TEST_F(MaterialWindowsTest, BoxesTakeTheirDesignSizeFromTheLayout) {
  ShowOnly(frmDn_);
  const platform::runtime::LayoutModel design = layout::MaterialWindowsDesign();
  for (const char* name : {"dNCt", "dNnt", "dNrt", "dNktht", "dNKct", "Cyc_par(1)"}) {
    SCOPED_TRACE(name);
    const auto& g = design[name];
    QWidget* box = Get(name);
    EXPECT_EQ(box->height(), pui::TwipsToPixels(g.height));
    EXPECT_DOUBLE_EQ(pui::FontSize(box), g.fontSize);
  }
  EXPECT_EQ(Get("dNCt")->width(), pui::TwipsToPixels(design["dNCt"].width));
  EXPECT_DOUBLE_EQ(pui::FontSize(Get<pui::Label>("dN(0)")), design["dN(0)"].fontSize);
}


// An accepted R hides the tolerable crack sizes when that target accounts for the mean stress;
// otherwise they stay.
TEST_F(MaterialWindowsTest, AcceptedStressRatioHidesTheTolerableCrackSizes) {
  ShowOnly(frmDn_);
  auto* a0 = new pui::Label(client_, "CrackACR(0)", "2.0");
  auto* a1 = new pui::Label(client_, "CrackACR(1)", "3.0");
  // The data box's sizes, hidden by the main window when the window asks it to.
  requests_.actions["hide tolerable crack sizes"] = [a0, a1] {
    a0->hide();
    a1->hide();
  };
  struct Case {
    std::int16_t target;
    std::int16_t meanStress;
    const char* typed;
    bool hidden;
  };
  for (const Case& c : {Case{1, 2, "0.1", false}, Case{2, 1, "0.2", false},
                        Case{2, 2, "0.3", true}}) {
    SCOPED_TRACE(c.typed);
    state_.problem.target = c.target;
    state_.problem.meanStress = c.meanStress;
    picDn_->setFocus();  // out of the box the tab led to: its own exit hides the sizes
    Settle();
    a0->show();
    a1->show();
    Enter(Get("dNrt"));
    TypeAndLeave(Get("dNrt"), c.typed);
    EXPECT_EQ(state_.material.stressRatio, std::stof(c.typed));
    EXPECT_EQ(a0->isHidden(), c.hidden);
    EXPECT_EQ(a1->isHidden(), c.hidden);
  }
}


// The cyclic boxes and the E box, sized by their characters, still show their whole text.
TEST_F(MaterialWindowsTest, ValueBoxesShowTheirWholeText) {
  ShowOnly(frmCyc_);
  cyc_->Redraw();
  auto roomy = [](pui::TextBox* box) {
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    return box->width() >= QFontMetrics(box->font()).horizontalAdvance(box->text()) + 2 * frame + 4;
  };
  for (int i = 0; i < 6; ++i) {
    pui::TextBox* box = Get(pui::ControlName("Cyc_par", i).c_str());
    EXPECT_TRUE(roomy(box)) << i << " " << box->Text();
  }
  Enter(Get("Cyc_par(1)"));
  TypeAndLeave(Get("Cyc_par(1)"), "0.1");  // accepted: width by characters again
  EXPECT_TRUE(roomy(Get("Cyc_par(1)"))) << Get("Cyc_par(1)")->Text();
  ShowOnly(frmDn_);
  dn_->Redraw();
  EXPECT_TRUE(roomy(Get("dnEt")));
}

}  // namespace
}  // namespace kavro::diagrams::ui
