// The loading windows of the main window driven as a user would: typing into the value boxes of
// the spectrum, history and crack-loading windows, tabbing out, answering the refusals, and
// clicking the toggles; the selected loading, the crack-loading table and the drawings follow.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "kavro/inputs/ui/display_popup.h"
#include "kavro/inputs/ui/loading_windows.h"
#include "kavro/loading/ui/loading_database_panel_ui.h"
#include "kavro/diagrams/ui/material_windows.h"
#include "kavro/shell/ui/form_main.h"
#include "kavro/shell/ui/tests/started_form_main_test.h"
#include "kavro/state.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/testmain/test_shots.h"

namespace shots = platform::ui::testing;

namespace kavro::shell {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;

class LoadingWindowsTest : public StartedFormMainTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartWindow("kavro_loadwin_", true));
  }

  void Settle() { ::common::testing::Settle(::common::testing::kShortSettlePasses); }
  inputs::LoadingWindows& Windows() { return *window_->Panels().loadingWindows; }

  // Click into the box, replace its text, tab out.
  void Type(const std::string& name, const std::string& text) {
    auto* box = Control<ui::TextBox>(name);
    ASSERT_TRUE(box->isVisible()) << name;
    QTest::mouseClick(box, Qt::LeftButton);
    Settle();
    ::common::testing::TypeOver(box, text, Qt::Key_Tab, Qt::Key_Delete);
    Settle();
    // A window with no other box in the tab order: the user clicks on the picture instead.
    if (box->hasFocus()) {
      box->parentWidget()->setFocus(Qt::MouseFocusReason);
      Settle();
    }
  }
  void Click(const std::string& name) {
    QWidget* w = Control(name);
    ::common::testing::ClickAt(w, 3);
    Settle();
  }
  // The message of the last refusal, and forget it.
  std::string LastMessage(std::string* title = nullptr) {
    if (prompter_.asked().empty()) return "(none)";
    const rt::Question q = prompter_.asked().back();
    if (title != nullptr) *title = q.title;
    return q.text;
  }
  std::size_t Asked() const { return prompter_.asked().size(); }

};

TEST_F(LoadingWindowsTest, TopLevelRangeRefusalsAndAcceptanceRedrawTheSpectrum) {
  Windows().ShowLoadingWindow();  // start-up constant amplitude: the spectrum window
  Settle();
  ASSERT_TRUE(Control("frm_Spectr")->isVisible());
  EXPECT_EQ(Control<ui::TextBox>("SSmaxt(0)")->Text(), "50.0");

  struct Refusal {
    const char* typed;
    const char* message;
  };
  for (const Refusal& r : {Refusal{"0", "Sorry, Data Incorrect!  (SS = 0)"},
                           Refusal{"-5", "Sorry, Data Incorrect!  (SS < 0)"}}) {
    const std::size_t before = Asked();
    Type("SSmaxt(0)", r.typed);
    std::string title;
    ASSERT_EQ(Asked(), before + 1) << r.typed;
    EXPECT_EQ(LastMessage(&title), r.message);
    EXPECT_EQ(title, "Stress Amplitude");
    EXPECT_EQ(state_->loading.range, 100.0f);
  }

  // Mean 100, then an amplitude of 50: range 100, Smax 150, Smin 50, Sref 50.
  Type("SSmeant(0)", "100");
  EXPECT_EQ(state_->loading.mean, 100.0f);
  EXPECT_EQ(Control<ui::Label>("SSmean(0)")->Caption(), "Mean Stress  =  100.0  MPa");
  Windows().diagramState().spectrumInOrder = false;  // the redraw sets it again
  const std::size_t before = Asked();
  Type("SSmaxt(0)", "50");
  EXPECT_EQ(Asked(), before);
  EXPECT_EQ(state_->loading.range, 100.0f);
  EXPECT_EQ(state_->loading.smax, 150.0f);
  EXPECT_EQ(state_->loading.smin, 50.0f);
  EXPECT_EQ(state_->tables.crackLoadingSref, 50.0f);
  EXPECT_TRUE(Windows().diagramState().spectrumInOrder);
  EXPECT_EQ(Control<ui::Label>("SSmax(0)")->Caption(), "50.0  MPa");

  // The mean/minimum toggle: option 1, m = Smin, Smax and Smin unchanged.
  Click("SSmean(0)");
  EXPECT_EQ(state_->loading.rangeMode, 1);
  EXPECT_EQ(state_->loading.mean, 50.0f);
  EXPECT_EQ(state_->loading.smax, 150.0f);
  EXPECT_EQ(Control<ui::Label>("SSmean(0)")->Caption(), "Min. Stress  =  50.0  MPa");
  // The range/amplitude toggle back to option 2 keeps m.
  Click("SSrng(0)");
  EXPECT_EQ(state_->loading.rangeMode, 2);
  EXPECT_EQ(state_->loading.mean, 50.0f);
  // Down in the range box toggles mean and minimum and enters the mean box.
  auto* range = Control<ui::TextBox>("SSmaxt(0)");
  QTest::mouseClick(range, Qt::LeftButton);
  Settle();
  // Leaving the mean box read its 50 as a mean again: Smax 100, Smin 0.
  EXPECT_EQ(state_->loading.smin, 0.0f);
  QTest::keyClick(range, Qt::Key_Down);
  Settle();
  EXPECT_EQ(state_->loading.rangeMode, 1);
  EXPECT_EQ(state_->loading.mean, 0.0f);  // the minimum: Smin
  EXPECT_TRUE(Control("SSmeant(0)")->hasFocus());
}

TEST_F(LoadingWindowsTest, BlockVolumeBoundsAndHalfToEven) {
  state_->problem.growthMode = 2;  // block by block: the box is for typing
  Windows().ShowLoadingWindow();
  Settle();
  // The cycles box shows for the crack-growth target with block-by-block growth.
  ASSERT_TRUE(Control("SSNt")->isVisible());
  struct Case {
    const char* typed;
    bool refused;
    std::int32_t stored;
  };
  const Case cases[] = {{"9", true, 500},     {"1001", true, 500}, {"10", false, 10},
                        {"1000", false, 1000}, {"10.5", false, 10}, {"11.5", false, 12}};
  for (const Case& c : cases) {
    const std::size_t before = Asked();
    Type("SSNt", c.typed);
    EXPECT_EQ(Asked(), before + (c.refused ? 1 : 0)) << c.typed;
    if (c.refused) {
      std::string title;
      // The bounds as the box applies them: 10 and 1000 are accepted.
      EXPECT_EQ(LastMessage(&title), "Sorry, Data Incorrect! (10 <= n <= 1000)");
      EXPECT_EQ(title, "Block Volume");
    }
    EXPECT_EQ(state_->loading.blockCycles, c.stored) << c.typed;
  }
}

TEST_F(LoadingWindowsTest, ScalingFactorRefusalsAndNegativeFactor) {
  auto& db = state_->loadingDatabase;
  db.recordCount = 1;
  db.historyPoints[1] = 3;
  db.historyMax[1] = 5000;
  db.historyMin[1] = -100;
  state_->history.values = {0, 5000, -100, 2000, 0};
  state_->loading.record = 1;
  state_->problem.loadingKind = engine::loading_kind::kHistory;
  Windows().ShowLoadingWindow();
  Settle();
  ASSERT_TRUE(Control("frm_Hist")->isVisible());
  EXPECT_EQ(Control<ui::Label>("SHSmax")->Caption(), "Smax = 5000.0 MPa,  Smin = -100.0 MPa");
  EXPECT_FALSE(Control("SHscalt(0)")->isVisible());  // deterministic

  for (const char* typed : {"2", "0"}) {
    Click("SHSmax");  // shows the box for one edit
    const std::size_t before = Asked();
    Type("SHscalt(0)", typed);
    std::string title;
    ASSERT_EQ(Asked(), before + 1) << typed;
    EXPECT_EQ(LastMessage(&title), "Sorry, Data Incorrect! (|RSF| to big)");
    EXPECT_EQ(title, " Scaling Factor (RSF)");
    EXPECT_EQ(state_->loading.scaleFactor, 1.0f);
    QTest::keyClick(Control("SHscalt(0)"), Qt::Key_Escape);
    Control("Pic_Hist")->setFocus();
    Settle();
  }
  Click("SHSmax");
  Type("SHscalt(0)", "-1");
  EXPECT_EQ(state_->loading.scaleFactor, -1.0f);
  EXPECT_EQ(state_->loading.smax, 100.0f);
  EXPECT_EQ(state_->loading.smin, -5000.0f);
  EXPECT_EQ(Control<ui::Label>("SHSmax")->Caption(), "Smax = 100.0 MPa,  Smin = -5000.0 MPa");
  EXPECT_FALSE(Control("SHscalt(0)")->isVisible());
}

TEST_F(LoadingWindowsTest, CrackLoadingValuesBoundsAndDeferredRedraw) {
  state_->problem.target = engine::target::kKaDiagram;  // a linear loading shows Sref here
  Control("frm_CLO")->show();
  Windows().DrawCrackLoading();
  Settle();
  EXPECT_EQ(Control<ui::Frame>("frm_CLO")->Caption(), "Crack Loading");
  for (const char* n : {"CLOt(0)", "CLOt(1)", "CLOt(2)"}) EXPECT_TRUE(Control(n)->isVisible()) << n;
  Recorder().recorded.insert("crack loading");
  const auto redraws = [this] { return Recorder().calls.size(); };
  struct Case {
    const char* box;
    const char* typed;
    bool refused;
  };
  const Case cases[] = {{"CLOt(0)", "50", false},      {"CLOt(0)", "50.5", true},
                        {"CLOt(1)", "-50", false},     {"CLOt(1)", "-50.01", true},
                        {"CLOt(2)", "0.5", true},      {"CLOt(2)", "10000", true},
                        {"CLOt(2)", "-10000", false}};
  for (const Case& c : cases) {
    const std::size_t before = Asked();
    Type(c.box, c.typed);
    EXPECT_EQ(Asked(), before + (c.refused ? 1 : 0)) << c.box << " " << c.typed;
    if (c.refused) {
      std::string title;
      EXPECT_EQ(LastMessage(&title), "Sorry, Data Incorrect!");
      EXPECT_EQ(title, "Crack Loading");
      // The refusal keeps the focus in the box: leave it by hand for the next case.
      Control(c.box)->clearFocus();
      Settle();
    }
  }
  EXPECT_EQ(state_->tables.crackLoadingS[1], 50.0);
  EXPECT_EQ(state_->tables.crackLoadingS[2], -50.0);  // point count 2
  EXPECT_EQ(state_->tables.crackLoadingSref, -10000.0f);
  EXPECT_TRUE(Windows().crackLoadingChanged());
  Windows().CrackLoadingPictureClick();
  EXPECT_EQ(redraws(), 1u);
  EXPECT_FALSE(Windows().crackLoadingChanged());
  Windows().CrackLoadingPictureClick();
  EXPECT_EQ(redraws(), 1u);
}


// The block-volume box has no ready test: it is edited while a command is active. When the
// growth mode makes it meaningless it hands the focus to the spectrum picture and the entry
// ends there: no menu lock, no highlight.
TEST_F(LoadingWindowsTest, BlockVolumeEntryTakesNoReadyTestAndAPassOnEndsIt) {
  state_->problem.growthMode = 2;
  Windows().ShowLoadingWindow();
  Settle();
  auto* box = Control<ui::TextBox>("SSNt");
  ASSERT_TRUE(box->isVisible());
  ui::MenuItem* run = window_->menus().Find("mnu_main", 3);
  ui::MenuItem* printScreen = window_->menus().Find("mnu_form");
  ASSERT_NE(run, nullptr);
  ASSERT_NE(printScreen, nullptr);
  run->SetEnabled(true);
  printScreen->SetEnabled(true);
  state_->ui.ready = 0;
  QTest::mouseClick(box, Qt::LeftButton);
  Settle();
  EXPECT_EQ(prompter_.beeps(), 0u);
  EXPECT_EQ(ui::ForeColor(box), platform::draw::Rgb(255, 0, 255));  // highlighted
  EXPECT_FALSE(run->Enabled());
  EXPECT_FALSE(printScreen->Enabled());  // the full lock
  Type("SSNt", "20");
  EXPECT_EQ(state_->loading.blockCycles, 20);

  // Growth by crack-size increments: the box is handed on and nothing is locked.
  state_->ui.ready = 1;
  state_->problem.growthMode = 1;
  Windows().DrawSpectrum();
  Settle();
  ASSERT_TRUE(box->isVisible());
  Control("Pic_Spectr")->setFocus();  // out of the box the tab led to, whose exit locks printing
  Settle();
  printScreen->SetEnabled(true);
  QTest::mouseClick(box, Qt::LeftButton);
  Settle();
  EXPECT_TRUE(Control("Pic_Spectr")->hasFocus());
  EXPECT_TRUE(printScreen->Enabled());
  EXPECT_NE(ui::ForeColor(box), platform::draw::Rgb(255, 0, 255));

  // A spectrum loading: the box's exit does nothing at all, the result stays shown.
  state_->problem.loadingKind = engine::loading_kind::kSpectrum;
  QWidget* result = window_->findChild<QWidget*>("Result");
  ASSERT_NE(result, nullptr);
  result->show();
  box->setText("5");  // a value the box would refuse
  QTest::mouseClick(box, Qt::LeftButton);
  Settle();
  EXPECT_FALSE(result->isHidden());
  EXPECT_TRUE(prompter_.asked().empty());
  EXPECT_EQ(state_->loading.blockCycles, 20);
}

// The spectrum and distribution pictures offer the display pop-up under the crosshair; the mean
// label of the spectrum toggles under the up arrow.
TEST_F(LoadingWindowsTest, PicturesShowTheCrosshair) {
  Windows().ShowLoadingWindow();
  Settle();
  EXPECT_EQ(Control("Pic_Spectr")->cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(Control("SSmean(0)")->cursor().shape(), Qt::UpArrowCursor);
  EXPECT_EQ(ui::GetMousePointer(Control("SSmax(0)")), ui::MousePointer::Default);
  Windows().DrawDistribution();
  EXPECT_EQ(Control("Pic_Distr")->cursor().shape(), Qt::CrossCursor);
  state_->geometry.category = geometry::category::kWeldedJoint;
  Windows().DrawSpectrum();
  EXPECT_EQ(Control("Pic_Spectr")->cursor().shape(), Qt::ArrowCursor);
}

// A value box is wide enough for its text: the mean box showing "0.0" in the spectrum and the
// distribution windows has room for the text's advance, its frame and the 2-pixel inner margin
// of a line edit on both sides (a box of 3 x 90 twips cut it to ")0.0").
TEST_F(LoadingWindowsTest, MeanBoxShowsItsWholeText) {
  Windows().ShowLoadingWindow();
  Settle();
  Windows().DrawDistribution();
  for (const char* name : {"SSmeant(0)", "SSmeant(1)", "SSmaxt(0)", "SSmaxt(1)"}) {
    SCOPED_TRACE(name);
    auto* box = Control<ui::TextBox>(name);
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const int text = QFontMetrics(box->font()).horizontalAdvance(box->text());
    EXPECT_GE(box->width(), text + 2 * frame + 4) << box->Text();
  }
  EXPECT_EQ(Control<ui::TextBox>("SSmeant(0)")->Text(), "0.0");
  // After a typed mean the box is sized again.
  Type("SSmeant(0)", "-100");
  auto* mean = Control<ui::TextBox>("SSmeant(0)");
  const int frame = mean->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, mean);
  EXPECT_GE(mean->width(),
            QFontMetrics(mean->font()).horizontalAdvance(mean->text()) + 2 * frame + 4);
}

// In the main window the law label's pop-up writes the chosen law into the problem, redraws the
// da/dN window and the data box.
TEST_F(LoadingWindowsTest, LawLabelOfTheMainWindowChoosesTheLaw) {
  Control("frm_dN")->show();
  window_->Panels().growthRate->Redraw();
  chooser_.AddPopupItem(3);  // 2-Param
  QTest::mouseClick(Control("dN(6)"), Qt::LeftButton);
  Settle();
  ASSERT_EQ(chooser_.popupQuestions().size(), 1u);
  EXPECT_EQ(chooser_.popupQuestions()[0].items[3].caption, "2-Param");
  EXPECT_EQ(state_->problem.growthLaw, engine::growth_law::kTwoParameter);
  EXPECT_EQ(state_->material.segmentCount, 2);
  EXPECT_EQ(Control<ui::Label>("dN(6)")->Caption(), "( 2-Param ) ");
  EXPECT_TRUE(Control("dN_CGlaw(0)")->isVisible());
  EXPECT_EQ(Control<ui::Label>("dN_CGlaw(1)")->Caption(), "of  2");
  const std::string analysis = Control<ui::Label>("AnalOpt")->Caption();
  EXPECT_EQ(analysis.rfind("Analysis Option:      2-Param/", 0), 0u) << analysis;
}

// The range/amplitude toggle keeps the number of m and reads it as the minimum: with option 2
// and m = 100 a click on SSrng(0) shows the minimum 100; Smax and Smin wait for the next edit.
TEST_F(LoadingWindowsTest, RangeToggleReadsTheMeanAsTheMinimum) {
  Windows().ShowLoadingWindow();
  Settle();
  Type("SSmeant(0)", "100");
  ASSERT_EQ(state_->loading.rangeMode, 2);
  EXPECT_EQ(state_->loading.smax, 150.0f);  // range 100 about 100
  Control("Pic_Spectr")->setFocus();
  Settle();
  Click("SSrng(0)");
  EXPECT_EQ(state_->loading.rangeMode, 1);
  EXPECT_EQ(state_->loading.mean, 100.0f);
  EXPECT_EQ(state_->loading.smax, 150.0f);
  EXPECT_EQ(Control<ui::Label>("SSmean(0)")->Caption(), "Min. Stress  =  100.0  MPa");
  EXPECT_EQ(Control<ui::TextBox>("SSmeant(0)")->Text(), "100.0");
  // The top-level box now shows the range 100 (option 1 divides by 1).
  EXPECT_EQ(Control<ui::TextBox>("SSmaxt(0)")->Text(), "100.0");
}
}  // namespace
}  // namespace kavro::shell

#ifdef FS_SCREENSHOTS  // built only into the screenshot programs (tools/screenshots)
namespace kavro::shell {
namespace {
TEST_F(LoadingWindowsTest, GrabForLooking) {
  ASSERT_NE(std::getenv(shots::kKavroShots), nullptr) << "KAVRO_SHOT_DIR not set";
  Windows().ShowLoadingWindow();
  Settle();
  shots::KavroShot("spectrum_main.png", window_->grab());
  shots::KavroShot("spectrum.png", Control("frm_Spectr")->grab());
  state_->problem.growthMode = 2;
  state_->problem.analysisKind = 2;
  Windows().DrawDistribution();
  Control("frm_Spectr")->hide();
  Control("frm_Distr")->show();
  Settle();
  shots::KavroShot("distr.png", Control("frm_Distr")->grab());
  auto& db = state_->loadingDatabase;
  db.historyPoints[1] = 5;
  db.historyMax[1] = 200;
  db.historyMin[1] = -100;
  state_->history.values = {0, 0, 200, -100, 150, 0, 0};
  state_->loading.record = 1;
  state_->problem.loadingKind = engine::loading_kind::kHistory;
  Windows().ShowLoadingWindow();
  Control("frm_Distr")->hide();
  Settle();
  shots::KavroShot("hist.png", Control("frm_Hist")->grab());
  Control("frm_Hist")->hide();
  Control("frm_CLO")->show();
  Windows().DrawCrackLoading();
  Settle();
  shots::KavroShot("clo.png", Control("frm_CLO")->grab());
}
}  // namespace
}  // namespace kavro::shell
#endif  // FS_SCREENSHOTS

namespace kavro::shell {
namespace {

class DisplayPopupTest : public LoadingWindowsTest {
 protected:
  ui::MenuItem* Item(int i) { return window_->menus().Find("pop_disp1", i); }
  // Every record of a spectrum ready for the analysis, levels as given.
  void ReadySpectrum(std::vector<float> levels) {
    auto& db = state_->loadingDatabase;
    db.recordCount = 1;
    db.levelCount[1] = static_cast<float>(levels.size());
    db.maxRange[1] = 300;
    db.volume[1] = 100;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      db.levelValue[1][i + 1] = levels[i];
      db.levelCycles[1][i + 1] = 10;
    }
    state_->loading.record = 1;
    state_->problem.loadingKind = engine::loading_kind::kSpectrum;
    state_->ui.loadingReady = true;
    Windows().ShowLoadingWindow();
    Settle();
  }
};

TEST_F(DisplayPopupTest, SpectrumInOrderOffersTheDistribution) {
  ReadySpectrum({300, 200, 100});
  auto& popup = *window_->Panels().displayPopup;
  EXPECT_FALSE(popup.Prepare("Pic_Spectr", 1));  // left button: nothing
  ASSERT_TRUE(popup.Prepare("Pic_Spectr", 2));
  EXPECT_TRUE(Item(0)->Visible());
  EXPECT_EQ(Item(0)->Caption(), "Display Loading &Distribution");
  EXPECT_EQ(Item(1)->Caption(), "Display Loading &Spectrum");
  EXPECT_TRUE(Item(1)->Checked());
  EXPECT_FALSE(Item(0)->Checked());
  EXPECT_EQ(Item(2)->Caption(), "Display Crack Loading");
  EXPECT_FALSE(Item(3)->Visible());  // residual stress neglected
  popup.ItemClick(0);
  Settle();
  EXPECT_TRUE(Control("frm_Distr")->isVisible());
  EXPECT_FALSE(Control("frm_Spectr")->isVisible());
  EXPECT_EQ(Control<ui::Label>("SSrng(1)")->Caption(), "STRESS AMPLITUDE");
}

TEST_F(DisplayPopupTest, DistributionRangeEditRedrawsTheDistribution) {
  ReadySpectrum({300, 200, 100});
  ASSERT_TRUE(window_->Panels().displayPopup->Prepare("Pic_Spectr", 2));
  window_->Panels().displayPopup->ItemClick(0);
  Settle();
  ASSERT_TRUE(Control("frm_Distr")->isVisible());
  Control<ui::Label>("SSmax(1)")->SetCaption("stale");
  Type("SSmaxt(1)", "80");
  EXPECT_EQ(state_->loading.range, 160.0f);  // an amplitude of 80
  EXPECT_EQ(state_->loading.smax, 80.0f);
  EXPECT_EQ(state_->loading.smin, -80.0f);
  EXPECT_EQ(Control<ui::Label>("SSmax(1)")->Caption(), "80.0  MPa");
  EXPECT_EQ(Control<ui::TextBox>("SSmaxt(1)")->Text(), "80.0");
}

TEST_F(DisplayPopupTest, RisingLevelOffersOnlyTheLoading) {
  ReadySpectrum({200, 300});
  auto& popup = *window_->Panels().displayPopup;
  ASSERT_TRUE(popup.Prepare("Pic_Spectr", 2));
  EXPECT_FALSE(Item(0)->Visible());
  EXPECT_EQ(Item(1)->Caption(), "Display Loading");
}

TEST_F(DisplayPopupTest, KaDiagramWithResidualNeglectedHasNoPopup) {
  state_->problem.target = engine::target::kKaDiagram;
  auto& popup = *window_->Panels().displayPopup;
  EXPECT_FALSE(popup.Prepare("Pic_Spectr", 2));
  EXPECT_FALSE(popup.Prepare("Pic_CLO", 2));
  state_->problem.target = engine::target::kCriticalCrack;
  EXPECT_FALSE(popup.Prepare("Pic_Distr", 2));
  state_->problem.residualStress = engine::option::kAccount;
  state_->problem.target = engine::target::kKaDiagram;
  ASSERT_TRUE(popup.Prepare("Pic_CLO", 2));
  EXPECT_FALSE(Item(0)->Visible());
  EXPECT_FALSE(Item(1)->Visible());
  EXPECT_TRUE(Item(3)->Visible());
}

TEST_F(DisplayPopupTest, HistoryWithoutReadyLoadingShowsTheCrackLoading) {
  state_->problem.loadingKind = engine::loading_kind::kHistory;
  state_->ui.loadingReady = false;
  auto& popup = *window_->Panels().displayPopup;
  ASSERT_TRUE(popup.Prepare("Pic_Hist", 2));
  EXPECT_EQ(Item(1)->Caption(), "Display Loading");
  popup.ItemClick(1);
  Settle();
  EXPECT_TRUE(Control("frm_CLO")->isVisible());
  EXPECT_FALSE(Control("frm_Hist")->isVisible());
}

TEST_F(DisplayPopupTest, MaterialItemAlwaysSwitchesToTheOtherWindow) {
  EXPECT_FALSE(window_->Panels().displayPopup->Prepare("Pic_dN", 2));  // no KQ option
  Control("frm_Cyc")->show();
  Recorder().recorded.insert("da/dN");
  ASSERT_TRUE(window_->Panels().displayPopup->Prepare("Pic_Cyc", 2));
  EXPECT_TRUE(Item(1)->Checked());
  window_->Panels().displayPopup->ItemClick(1);  // the ticked item
  Settle();
  EXPECT_EQ(Recorder().calls, (std::vector<std::string>{"da/dN"}));
  EXPECT_TRUE(Control("frm_dN")->isVisible());
  EXPECT_FALSE(Control("frm_Cyc")->isVisible());
}

}  // namespace
}  // namespace kavro::shell

#include "kavro/diagrams/loading_diagrams.h"
#include "platform/ui/bitmap_target.h"

namespace kavro::shell {
namespace {

// The start-up constant amplitude drawn once on a real bitmap (the Print Screen to File
// picture): the block's top edge, (3600 - 600) / 1.22 above the axis at 600 in the box of
// 5000 x 4000 twips, is purple in the image.
TEST(LoadingDiagramBitmap, ConstantAmplitudeBlockOnTheBitmap) {
  State s;
  platform::ui::BitmapTarget bitmap(680, 557);  // 10200 x 8355 twips
  diagrams::LoadingWindowState w;
  diagrams::DrawLoadingSpectrum(bitmap, s, 0, w);
  const double top = 0.15 * (8355 / 2.09) + (0.75 * (8355 / 2.09)) / 1.22;
  const double x = 0.1 * 5000 + 1000;
  bool purple = false;
  for (double dy = -15; dy <= 15; dy += 5)
    if (bitmap.Point(x, top + dy) == diagrams::kLevelColour) purple = true;
  EXPECT_TRUE(purple);
  EXPECT_EQ(bitmap.Point(x, top - 300), platform::draw::kWhite);  // inside the outline: no fill
  if (const std::string kept = shots::KavroShotPath("spectrum.bmp"); !kept.empty()) {
    bitmap.Save(kept);
  }
}

}  // namespace
}  // namespace kavro::shell

namespace kavro::shell {
namespace {

// What a selection in the Loading Database panel asks of the main window: the record's title
// in the data box and the drawing of its loading window.
TEST_F(LoadingWindowsTest, SelectionPutsTheTitleAndDrawsTheLoadingWindow) {
  requests::LoadingSelection& selection = Recorder();  // as the panel asks it
  // The data box's title box, where the data box has not been built.
  if (window_->findChild<QWidget*>("Loadt") == nullptr)
    new ui::TextBox(window_->centralWidget(), "Loadt");
  state_->loading.title = "Synthetic flight history";
  selection.LoadingSelected();
  Settle();
  auto* title = window_->findChild<QWidget*>("Loadt");
  ASSERT_NE(title, nullptr);
  const QString shown = qobject_cast<QLineEdit*>(title) ? qobject_cast<QLineEdit*>(title)->text()
                                                        : qobject_cast<QLabel*>(title)->text();
  EXPECT_EQ(shown.toStdString(), "Synthetic flight history");

  auto& db = state_->loadingDatabase;
  db.historyPoints[1] = 3;
  db.historyMax[1] = 90;
  db.historyMin[1] = -20;
  state_->history.values = {0, 90, -20, 40, 0};
  state_->loading.record = 1;
  state_->problem.loadingKind = engine::loading_kind::kHistory;
  selection.DrawLoadingWindow();
  EXPECT_EQ(Control<ui::Label>("SHSmax")->Caption(), "Smax = 90.0 MPa,  Smin = -20.0 MPa");
  EXPECT_EQ(state_->loading.smax, 90.0f);
}

}  // namespace
}  // namespace kavro::shell
