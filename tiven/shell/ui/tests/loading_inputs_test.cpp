// The loading inputs of tiven's main window typed as a user types them: the scaling factor of a
// history with its master-curve limits, and the range, the limits and the mean or minimum of a
// spectrum or constant-amplitude loading with the switch between minimum and mean.
#include "tiven/shell/ui/loading_inputs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/format.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/twips.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/result_commands.h"
#include "tiven/shell/ui/tests/started_form_main_test.h"
#include "tiven/state.h"

namespace tiven::shell {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace ek = engine;
namespace rc = databases::range_code;

class LoadingInputsTest : public StartedFormMainTest {
 protected:
  void SetUp() override {
    // The requests of the inputs are recorded; the rest of them are the program's.
    StartMainWindowOnly("tiven_loading_inputs_", Recorded());
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    for (const char* name : {"frm_Hist", "frm_Spectr", "frm_Distr", "frm_SN"}) {
      Control(name)->show();
    }
    // The Smax/Smin caption of the history drawn with k = 1.
    state_.loading.unscaledHistoryCaption = "Smax = 500.0 MPa";
    state_.ui.inputComplete = true;
    // Record 1: a history between -250 and 500 MPa.
    state_.loading.record = 1;
    state_.loadingDatabase.historyMax[1] = 500;
    state_.loadingDatabase.historyMin[1] = -250;
    state_.loading.inputUnit = "MPa";
    state_.loading.inputDisplayFactor = 1;
    Redraw();
  }
  void Redraw() {
    window_->Panels().loadingInputs->ShowLoadingBoxes();
    Settle();
  }
  void Leave() {
    Control("Pic_SN")->setFocus();
    Settle();
  }
  // Into the box (by a click on its label, or straight into it), type, Tab out.
  void Type(const std::string& label, const std::string& box, const std::string& text) {
    TypeInto("Pic_SN", label, box, text);
  }

  struct Case {
    const char* label;
    const char* box;
    const char* typed;
    const char* condition;  // nullptr: accepted
    float expected;         // the stored value after the entry
  };
  void RunCases(const std::vector<Case>& cases, const std::string& title,
                const std::function<float(const Case&)>& stored) {
    for (const Case& c : cases) {
      Leave();
      const float before = stored(c);
      const std::size_t asked = Asked();
      Type(c.label, c.box, c.typed);
      if (c.condition != nullptr) {
        ASSERT_EQ(Asked(), asked + 1) << c.box << " " << c.typed;
        EXPECT_EQ(prompter_.asked().back().text,
                  std::string("Sorry, Data Incorrect! ") + c.condition) << c.typed;
        EXPECT_EQ(prompter_.asked().back().title, title) << c.typed;
        EXPECT_EQ(prompter_.asked().back().icon, rt::Icon::Critical);
        EXPECT_FLOAT_EQ(stored(c), before) << c.box << " " << c.typed;
        EXPECT_TRUE(Box(c.box)->hasFocus())
            << c.typed << " focus: "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
        Leave();
      } else {
        EXPECT_EQ(Asked(), asked) << c.box << " " << c.typed;
        EXPECT_FLOAT_EQ(stored(c), c.expected) << c.box << " " << c.typed;
      }
    }
  }

  std::unique_ptr<RecordedRequests> Recorded() {
    auto r = std::make_unique<RecordedRequests>(noWindows_);
    r->clearResults = [this] { ++cleared_; };
    r->drawLoadingHistory = [this] { ++historyDrawn_; };
    r->drawLoadingSpectrum = [this] {
      ++spectrumDrawn_;
      window_->Panels().loadingInputs->ShowSpectrumBoxes();
    };
    r->showDisplayPopup = [this](const DisplayPopupItems& items) {
      ++popupsShown_;
      lastPopup_ = items;
    };
    return r;
  }

  int cleared_ = 0;
  int historyDrawn_ = 0;
  int spectrumDrawn_ = 0;
  int popupsShown_ = 0;          // the display pop-ups the inputs opened
  DisplayPopupItems lastPopup_;  // and the items of the last one
  app::ProgramWindows noWindows_;  // the windows around the main window are not in this test
};

TEST_F(LoadingInputsTest, ScalingFactorOfAHistory) {
  auto k = [this](const Case&) { return state_.loading.scale; };
  // 500 x 20 reaches 10000; 500 x 19 = 9500 does not; -250 x -41 = 10250 does.
  // A single case: the box is on show only after a click on the Smax/Smin caption.
  EXPECT_FALSE(Box("SHscalt(0)")->isVisible());
  RunCases({{"SHSmax", "SHscalt(0)", "0", "(|RSF| to big)", 0},
            {"SHSmax", "SHscalt(0)", "20", "(|RSF| to big)", 0},
            {"SHSmax", "SHscalt(0)", "-41", "(|RSF| to big)", 0},
            {"SHSmax", "SHscalt(0)", "19", nullptr, 19},
            {"SHSmax", "SHscalt(0)", "2", nullptr, 2}},
           " Scaling Factor (RSF)", k);
  EXPECT_FLOAT_EQ(state_.loading.scaleMax, 2);
  // A single case: only the caption changes, with Smax and Smin doubled; the box is hidden.
  EXPECT_EQ(Control<ui::Label>("SHSmax")->Caption(),
            "Smax = 1000.0 MPa,  Smin = -500.0 MPa");
  EXPECT_FLOAT_EQ(state_.sequence.smax, 1000);
  EXPECT_FLOAT_EQ(state_.sequence.smin, -500);
  EXPECT_FALSE(Box("SHscalt(0)")->isVisible());
  EXPECT_EQ(Box("SHscalt(0)")->Text(), "2.0");
  EXPECT_EQ(ui::ForeColor(Box("SHscalt(0)")), platform::draw::Rgb(0, 0, 192));
  // A negative factor turns the history over: the window is redrawn.
  const int drawn = historyDrawn_;
  Type("SHSmax", "SHscalt(0)", "-1");
  EXPECT_EQ(historyDrawn_, drawn + 1);
  EXPECT_FLOAT_EQ(state_.sequence.smax, 250);
  EXPECT_FLOAT_EQ(state_.sequence.smin, -500);
  // Leaving a settled box changes nothing.
  Box("SHscalt(0)")->show();
  Box("SHscalt(0)")->setFocus();
  Settle();
  const int cleared = cleared_;
  Box("SHscalt(0)")->SetText("7");
  ui::SetForeColor(Box("SHscalt(0)"), platform::draw::Rgb(0, 0, 192));
  Leave();
  EXPECT_FLOAT_EQ(state_.loading.scale, -1);
  EXPECT_EQ(cleared_, cleared);
}

TEST_F(LoadingInputsTest, ScalingLimitsOfALoadLevelMasterCurve) {
  state_.problem.caseKind = ek::case_kind::kMasterCurve;
  state_.problem.variedParameter = ek::varied_parameter::kLoadLevel;
  state_.loading.scaleMin = 0.5f;
  state_.loading.scaleMax = 2;
  Redraw();
  ASSERT_TRUE(Box("SHscalt(1)")->isVisible());
  auto limit = [this](const Case& c) {
    return std::string(c.box) == "SHscalt(1)" ? state_.loading.scaleMin : state_.loading.scaleMax;
  };
  RunCases({{"SHscal(1)", "SHscalt(1)", "3", "(RSFmax < RSFmin)", 0},
            {"SHscal(1)", "SHscalt(1)", "-2", nullptr, -2},
            {"SHscal(0)", "SHscalt(0)", "1.5", "(RSFmax < RSFmin)", 0},
            {"SHscal(0)", "SHscalt(0)", "2.5", nullptr, 2.5f},
            {"SHscal(1)", "SHscalt(1)", "0.5", nullptr, 0.5f},
            {"SHscal(0)", "SHscalt(0)", "0.4", "(RSFmax < RSFmin)", 0}},
           " Scaling Factor (RSF)", limit);
  EXPECT_FLOAT_EQ(state_.loading.scaleMax, 2.5f);
  EXPECT_EQ(Control<ui::Label>("SHscal(1)")->Caption(), "  Min.  Scaling Factor = 0.5");
  // Up and Down lead to the other box.
  Box("SHscalt(0)")->setFocus();
  Settle();
  QTest::keyClick(Box("SHscalt(0)"), Qt::Key_Down);
  Settle();
  EXPECT_TRUE(Box("SHscalt(1)")->hasFocus());
}

TEST_F(LoadingInputsTest, ProbabilisticScalingBoxShowsOne) {
  state_.problem.runKind = ek::run_kind::kProbabilistic;
  Redraw();
  Type("SHscal(0)", "SHscalt(0)", "3");
  EXPECT_FLOAT_EQ(state_.loading.scale, 3);
  EXPECT_EQ(Box("SHscalt(0)")->Text(), "1.0");
  // The label click refreshes the caption and takes box 0 into editing.
  Leave();
  QTest::mouseClick(Control("SHscal(0)"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Control<ui::Label>("SHSmax")->Caption(), "Smax = 500.0 MPa");
  EXPECT_TRUE(Box("SHscalt(0)")->hasFocus());
  EXPECT_EQ(Box("SHscalt(0)")->Text(), "3.0");
  EXPECT_FALSE(Menu("mnu_Run")->Enabled());
}

TEST_F(LoadingInputsTest, RangeAndMeanOfAConstantAmplitude) {
  auto& l = state_.loading;
  l.rangeCode = rc::kAboutMean;
  l.base = 50;
  l.kindText = "Stress ";
  Redraw();
  EXPECT_FALSE(Box("SSmaxt(1)")->isVisible());
  auto range = [this](const Case&) { return state_.loading.range; };
  // Mean mode: the box takes the amplitude.
  RunCases({{"SSmax(0)", "SSmaxt(0)", "0", " (SS <= 0)", 0},
            {"SSmax(0)", "SSmaxt(0)", "-5", " (SS <= 0)", 0},
            {"SSmax(0)", "SSmaxt(0)", "100", nullptr, 200}},
           " Stress Amplitude", range);
  EXPECT_EQ(Box("SSmaxt(0)")->Text(), "100.0");
  EXPECT_EQ(Control<ui::Label>("SSmax(0)")->Caption(), "100.0  MPa");
  EXPECT_FLOAT_EQ(state_.sequence.smax, 150);
  EXPECT_FLOAT_EQ(state_.sequence.smin, -50);
  // The mean refuses nothing; like every accepted value it disables Print Screen and Print
  // Summary, which would print the new mean beside the life of the old one.
  Menu("mnu_form")->SetEnabled(true);
  Leave();
  Menu("mnu_form")->SetEnabled(true);
  Menu("mnu_result")->SetEnabled(true);
  QTest::mouseClick(Box("SSmeant"), Qt::LeftButton);
  Box("SSmeant")->selectAll();
  QTest::keyClicks(Box("SSmeant"), "-20");
  Control("Pic_Spectr")->setFocus();
  Settle();
  EXPECT_FLOAT_EQ(l.base, -20);
  EXPECT_EQ(Control<ui::Label>("SSmean")->Caption(), "Mean Stress =  -20.0  MPa");
  EXPECT_FALSE(Menu("mnu_form")->Enabled());
  EXPECT_FALSE(Menu("mnu_result")->Enabled());
  EXPECT_FLOAT_EQ(state_.sequence.smax, 80);
  EXPECT_FLOAT_EQ(state_.sequence.smin, -120);
  // The switch to the minimum, then back to the mean.
  QTest::mouseClick(Control("SSmean"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(l.rangeCode, rc::kFromMinimum);
  EXPECT_FLOAT_EQ(l.base, -120);
  EXPECT_EQ(Box("SSmaxt(0)")->Text(), "200.0");  // the range in minimum mode
  Type("SSmax(0)", "SSmaxt(0)", "100");
  EXPECT_FLOAT_EQ(l.range, 100);
  QTest::mouseClick(Control("SSmean"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(l.rangeCode, rc::kAboutMean);
  EXPECT_FLOAT_EQ(l.base, -70);
  // No mean-stress effect: the mean becomes 0 after a switch.
  state_.problem.meanStressModel = ek::mean_stress_model::kNone;
  QTest::mouseClick(Control("SSmean"), Qt::LeftButton);
  Settle();
  EXPECT_FLOAT_EQ(l.base, 0);
}

TEST_F(LoadingInputsTest, RangeLimitsOfALoadLevelMasterCurve) {
  auto& l = state_.loading;
  l.rangeCode = rc::kFromMinimum;
  l.kindText = "Stress ";
  state_.problem.caseKind = ek::case_kind::kMasterCurve;
  state_.problem.variedParameter = ek::varied_parameter::kLoadLevel;
  l.rangeMin = 50;
  l.rangeMax = 200;
  Redraw();
  auto limit = [this](const Case& c) {
    return std::string(c.box) == "SSmaxt(1)" ? state_.loading.rangeMin : state_.loading.rangeMax;
  };
  RunCases({{"SSmax(1)", "SSmaxt(1)", "300", " (SSmax < SSmin)", 0},
            {"SSmax(0)", "SSmaxt(0)", "40", " (SSmax < SSmin)", 0},
            {"SSmax(1)", "SSmaxt(1)", "150", nullptr, 150},
            {"SSmax(0)", "SSmaxt(0)", "150", nullptr, 150}},
           " Stress Range", limit);
  EXPECT_FLOAT_EQ(l.range, 150);
  EXPECT_EQ(spectrumDrawn_, 0);  // a master curve is not redrawn
}

TEST_F(LoadingInputsTest, RangeAndMeanOfADistribution) {
  auto& l = state_.loading;
  l.rangeCode = rc::kFromMinimum;
  l.base = 0;
  l.kindText = "Strain ";
  l.inputUnit = "\u00B5str";
  Redraw();
  // A single case: the lower-limit label does nothing.
  Leave();
  QTest::mouseClick(Control("DTSmax(0)"), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(Box("DTSmaxt(0)")->hasFocus());
  auto range = [this](const Case&) { return state_.loading.range; };
  RunCases({{"DTSmax(1)", "DTSmaxt(1)", "0", "(SSmax = 0)", 0},
            {"DTSmax(1)", "DTSmaxt(1)", "-300", nullptr, -300}},
           "Strain Range", range);
  EXPECT_EQ(prompter_.asked().back().text, "Sorry, Data Incorrect! (SSmax = 0)");
  // A negative range: the box is half a character narrower ("-300.0": 5.5 x 100 twips).
  EXPECT_EQ(Box("DTSmaxt(1)")->Text(), "-300.0");
  // (Never narrower than the framed text, so that its last digit is not cut.)
  EXPECT_NEAR(Box("DTSmaxt(1)")->width(),
              std::max(ui::TwipsToPixels(550), Box("DTSmaxt(1)")->WholeTextWidth()), 1);
  EXPECT_EQ(Control<ui::Label>("DTSmax(1)")->Caption(), "-300.0   \u00B5str");
  EXPECT_FLOAT_EQ(state_.sequence.smax, 0);
  EXPECT_FLOAT_EQ(state_.sequence.smin, -300);
  // The mean label reads "Stress" also for a strain record; Run comes back whatever the input.
  state_.ui.inputComplete = false;
  Leave();
  QTest::mouseClick(Box("DTmeant"), Qt::LeftButton);
  Box("DTmeant")->selectAll();
  QTest::keyClicks(Box("DTmeant"), "25");
  Control("Pic_Distr")->setFocus();
  Settle();
  EXPECT_FLOAT_EQ(l.base, 25);
  EXPECT_EQ(Control<ui::Label>("DTmean")->Caption(), "Min Stress =  25.0  \u00B5str");
  EXPECT_TRUE(Menu("mnu_Run")->Enabled());
}

TEST_F(LoadingInputsTest, RangeLimitsOfADistributionMasterCurve) {
  auto& l = state_.loading;
  l.rangeCode = rc::kFromMinimum;
  l.kindText = "Stress ";
  state_.problem.caseKind = ek::case_kind::kMasterCurve;
  state_.problem.variedParameter = ek::varied_parameter::kLoadLevel;
  l.rangeMin = 50;
  l.rangeMax = 200;
  Redraw();
  auto limit = [this](const Case& c) {
    return std::string(c.box) == "DTSmaxt(0)" ? state_.loading.rangeMin : state_.loading.rangeMax;
  };
  RunCases({{"DTSmax(0)", "DTSmaxt(0)", "300", "(SSmax < SSmin)", 0},
            {"DTSmax(1)", "DTSmaxt(1)", "40", "(SSmax < SSmin)", 0},
            {"DTSmax(0)", "DTSmaxt(0)", "150", nullptr, 150},
            {"DTSmax(1)", "DTSmaxt(1)", "150", nullptr, 150}},
           "Stress Range", limit);
  EXPECT_FLOAT_EQ(l.range, 150);
}

// The right-button pop-ups of the loading windows: stress or strain input on a range label of
// a constant amplitude, spectrum or distribution on the two pictures.
TEST_F(LoadingInputsTest, RightClickPopupsOfTheLoadingWindows) {
  LoadingInputs& li = *window_->Panels().loadingInputs;
  const int& shown = popupsShown_;
  const DisplayPopupItems& last = lastPopup_;
  auto expectItems = [&](const char* one, bool oneTicked, const char* two, bool twoTicked) {
    EXPECT_FALSE(last[0].visible);
    EXPECT_EQ(last[1].caption, one);
    EXPECT_TRUE(last[1].visible);
    EXPECT_EQ(last[1].ticked, oneTicked) << one;
    EXPECT_EQ(last[2].caption, two);
    EXPECT_TRUE(last[2].visible);
    EXPECT_EQ(last[2].ticked, twoTicked) << two;
  };
  // Range label of a constant amplitude, stress input in MPa; then strain input.
  state_.problem.loadingKind = ek::loading_kind::kConstant;
  li.SpectrumRangeMouseDown(0, 1);  // the left button opens nothing
  ASSERT_EQ(shown, 0);
  QTest::mouseClick(Control("SSmax(0)"), Qt::RightButton);
  ASSERT_EQ(shown, 1);
  EXPECT_EQ(state_.ui.popupContext, 3);
  expectItems("Loading in [MPa]", true, "Loading in [\u00B5str]", false);
  state_.loading.inputUnit = "\u00B5str";
  li.SpectrumRangeMouseDown(1, 2);
  expectItems("Loading in [MPa]", false, "Loading in [\u00B5str]", true);
  // Not for a block spectrum.
  state_.problem.loadingKind = ek::loading_kind::kSpectrum;
  li.SpectrumRangeMouseDown(0, 2);
  EXPECT_EQ(shown, 2);

  // The spectrum picture: a block spectrum whose levels descend, with complete input.
  struct Case {
    std::int16_t kind;
    bool inOrder;
    bool complete;
    bool opens;
  } cases[] = {{ek::loading_kind::kSpectrum, true, true, true},
               {ek::loading_kind::kSpectrum, false, true, false},
               {ek::loading_kind::kSpectrum, true, false, false},
               {ek::loading_kind::kConstant, true, true, false},
               {ek::loading_kind::kHistory, true, true, false}};
  for (const Case& c : cases) {
    state_.problem.loadingKind = c.kind;
    state_.ui.spectrumInOrder = c.inOrder;
    state_.ui.inputComplete = c.complete;
    state_.ui.loadingDisplayMarker = false;
    const int before = shown;
    li.SpectrumPictureMouseDown(2);
    EXPECT_EQ(shown, before + (c.opens ? 1 : 0)) << c.kind << c.inOrder << c.complete;
    EXPECT_EQ(state_.ui.loadingDisplayMarker, c.opens);
  }
  expectItems("Display Loading &Distribution", false, "Display Loading &Spectrum", true);
  EXPECT_EQ(state_.ui.popupContext, 1);
  // The distribution picture, for the right button only.
  state_.ui.popupContext = 0;
  li.DistributionPictureMouseDown(1);
  EXPECT_EQ(state_.ui.popupContext, 0);
  li.DistributionPictureMouseDown(2);
  EXPECT_EQ(state_.ui.popupContext, 1);
  EXPECT_TRUE(state_.ui.loadingDisplayMarker);
  expectItems("Display Loading &Distribution", true, "Display Loading &Spectrum", false);
}

// The main window's pop-up takes the items as the opener set them.
TEST_F(LoadingInputsTest, DisplayPopupItemsOfTheMainWindow) {
  ui::MenuItem* popup = window_->menus().Item("pop_disp");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->action()->isVisible());  // not in the menu bar
  ui::MenuItem* first = window_->menus().Find("pop_disp1", 0);
  EXPECT_EQ(first->action()->text().toStdString(), "Display &Cyclic Curve");
  EXPECT_TRUE(first->Checked());  // ticked at start-up
  window_->Panels().resultCommands->SetDisplayPopupItems(
      {{{"", false, false},
        {"Display Loading &Distribution", true, true},
        {"Display Loading &Spectrum", true, false}}});
  EXPECT_EQ(first->action()->text().toStdString(), "Display &Cyclic Curve");
  EXPECT_FALSE(first->action()->isVisible());
  ui::MenuItem* second = window_->menus().Find("pop_disp1", 1);
  EXPECT_EQ(second->action()->text().toStdString(), "Display Loading &Distribution");
  EXPECT_TRUE(second->Checked());
  EXPECT_FALSE(window_->menus().Find("pop_disp1", 2)->Checked());
  // The choice is carried out by the results display: item 1 over a loading window shows the
  // distribution of the record in place of its spectrum.
  state_.ui.popupContext = 0;
  state_.ui.loadingDisplayMarker = true;
  Control("frm_Spectr")->show();
  Control("frm_Distr")->hide();
  second->action()->trigger();
  EXPECT_FALSE(Control("frm_Distr")->isHidden());
  EXPECT_TRUE(Control("frm_Spectr")->isHidden());
}

}  // namespace
}  // namespace tiven::shell
