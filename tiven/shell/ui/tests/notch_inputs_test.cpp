// The notch inputs of tiven's data box typed as a user types them: Lo, Ro, Kt and Sr with their
// ranges, messages and master-curve variants, the subject, the focus order and the tags.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/runtime/format.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "platform/ui/twips.h"
#include "platform/ui/events.h"
#include "tiven/shell/settings_file.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/tests/started_form_main_test.h"
#include "tiven/shell/ui/notch_inputs.h"
#include "tiven/shell/units.h"
#include "tiven/state.h"

namespace tiven::shell {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
namespace rt = platform::runtime;
namespace ek = engine;

class NotchInputsTest : public StartedFormMainTest {
 protected:
  void SetUp() override {
    // The main window alone: the requests of the inputs are watched.
    ASSERT_NO_FATAL_FAILURE(StartMainWindowRecorded("tiven_notch_inputs_"));
    Control("frm_DBox")->show();  // the data box on screen, as after the check step
    state_.ui.inputComplete = true;
    Redraw();
  }

  void Redraw() {
    window_->Panels().notchInputs->ShowNotchBoxes();
    Settle();
  }
  // Into the box by a click on its label, type, Tab out.
  void Type(const std::string& label, const std::string& box, const std::string& text) {
    TypeInto("pic_DBox", label, box, text);
  }

};

TEST_F(NotchInputsTest, KtIsAcceptedAboveOnePointZeroOneUpToTwenty) {
  struct Case {
    const char* typed;
    const char* condition;  // nullptr: accepted
    float stored;
  } cases[] = {{"1.01", "(Kt <= 1)", 3.0f}, {"1", "(Kt <= 1)", 3.0f},
               {"abc", "(not a number)", 3.0f},  {"1.02", nullptr, 1.02f},
               {"20", nullptr, 20.0f},      {"20.01", "(Kt > 20)", 20.0f},
               {"4.5", nullptr, 4.5f}};
  for (const Case& c : cases) {
    Menu("mnu_form")->SetEnabled(true);
    const std::size_t before = Asked();
    Type("SCF(0)", "SCFt(0)", c.typed);
    EXPECT_FLOAT_EQ(state_.notch.kt, c.stored) << c.typed;
    EXPECT_FLOAT_EQ(state_.notch.ktMax, c.stored) << c.typed;
    EXPECT_FLOAT_EQ(state_.randomVariables.nominalKt, c.stored) << c.typed;
    if (c.condition != nullptr) {
      ASSERT_EQ(Asked(), before + 1) << c.typed;
      EXPECT_EQ(prompter_.asked().back().text, std::string("Sorry, Data Incorrect! ") + c.condition);
      EXPECT_EQ(prompter_.asked().back().title, "Stress Concentration Factor (Kt)");
      EXPECT_EQ(prompter_.asked().back().icon, rt::Icon::Critical);
      EXPECT_EQ(Box("SCFt(0)")->Text(), rt::Format(c.stored, "#0.0##")) << c.typed;
      EXPECT_TRUE(Box("SCFt(0)")->hasFocus()) << c.typed;
    } else {
      EXPECT_EQ(Asked(), before) << c.typed;
      EXPECT_FALSE(Menu("mnu_form")->Enabled()) << c.typed;
      EXPECT_FALSE(Menu("mnu_result")->Enabled()) << c.typed;
      EXPECT_EQ(ui::BackColor(Box("SCFt(0)")),
                static_cast<platform::draw::Color>(state_.display.miscColour));
      // Tab entered the next box, which holds the Run menu until it is left in turn.
      EXPECT_FALSE(Menu("mnu_Run")->Enabled()) << c.typed;
      Control("pic_DBox")->setFocus();
      Settle();
      EXPECT_TRUE(Menu("mnu_Run")->Enabled()) << c.typed;
    }
  }
}

TEST_F(NotchInputsTest, AnAcceptedKtRedrawsTheDataBox) {
  // The data box drawn again after the edit: the Kt row's caption of a single case is the
  // prefix padded with twelve blanks before "Kt = " and the value in "##0.0".
  Type("SCF(0)", "SCFt(0)", "2");
  EXPECT_EQ(Control<ui::Label>("SCF(0)")->Caption(),
            "Stress Concentr. Factor:" + std::string(12, ' ') + "Kt = 2.0");
  EXPECT_EQ(Box("SCFt(0)")->Text(), "2.0");
}

TEST_F(NotchInputsTest, KtMasterCurveBoxesSetTheirLimits) {
  state_.problem.caseKind = ek::case_kind::kMasterCurve;
  state_.problem.variedParameter = ek::varied_parameter::kStressConcentration;
  Redraw();
  ASSERT_TRUE(Box("SCFt(1)")->isVisible());
  Type("SCF(1)", "SCFt(1)", "2");
  Type("SCF(0)", "SCFt(0)", "5");
  EXPECT_FLOAT_EQ(state_.notch.ktMin, 2.0f);
  EXPECT_FLOAT_EQ(state_.notch.ktMax, 5.0f);
  EXPECT_FLOAT_EQ(state_.notch.kt, 5.0f);
  EXPECT_FLOAT_EQ(state_.randomVariables.nominalKt, 3.0f);  // the sweep keeps the nominal
  Type("SCF(1)", "SCFt(1)", "1");
  EXPECT_FLOAT_EQ(state_.notch.ktMin, 2.0f);
  EXPECT_EQ(Box("SCFt(1)")->Text(), "2.0");
}

TEST_F(NotchInputsTest, LoAndRoKeepRoNotAboveLo) {
  state_.problem.sectionLoading = ek::section_loading::kBending;
  Redraw();
  ASSERT_TRUE(Box("DTFft(0)")->isVisible());
  struct Case {
    const char* label;
    const char* box;
    const char* typed;
    const char* condition;
    float lo, ro;
  } cases[] = {
      {"DTFf(1)", "DTFft(1)", "10", nullptr, 10.0f, 10.0f},     // Ro = Lo accepted
      {"DTFf(0)", "DTFft(0)", "10", nullptr, 10.0f, 10.0f},     // Lo = Ro accepted
      {"DTFf(1)", "DTFft(1)", "10.5", "(Ro >Lo)", 10.0f, 10.0f},
      {"DTFf(0)", "DTFft(0)", "9", "(Ro >Lo)", 10.0f, 10.0f},
      {"DTFf(0)", "DTFft(0)", "0", "(Ro or Lo <0)", 10.0f, 10.0f},
      {"DTFf(1)", "DTFft(1)", "-1", "(Ro or Lo <0)", 10.0f, 10.0f},
      {"DTFf(1)", "DTFft(1)", "0.25", nullptr, 10.0f, 0.25f},
      {"DTFf(0)", "DTFft(0)", "20", nullptr, 20.0f, 0.25f},
  };
  for (const Case& c : cases) {
    const std::size_t before = Asked();
    Type(c.label, c.box, c.typed);
    if (std::string(c.typed) == "0.25") {
      // The box's own width on leaving it: "0.25" is 4 characters x 100 twips (to the pixel),
      // but never narrower than the framed text, so that its last digit is not cut.
      EXPECT_NEAR(Box("DTFft(1)")->width(),
                  std::max(ui::TwipsToPixels(400), Box("DTFft(1)")->WholeTextWidth()), 1);
    }
    EXPECT_FLOAT_EQ(state_.notch.neutralAxisDistance, c.lo) << c.box << c.typed;
    EXPECT_FLOAT_EQ(state_.notch.notchRadius, c.ro) << c.box << c.typed;
    if (c.condition != nullptr) {
      ASSERT_EQ(Asked(), before + 1) << c.typed;
      EXPECT_EQ(prompter_.asked().back().text, std::string("Sorry, Data Incorrect! ") + c.condition);
      EXPECT_EQ(prompter_.asked().back().title, "Notch Geometry (Ro & Lo)");
    } else {
      EXPECT_EQ(Asked(), before) << c.typed;
    }
  }
  EXPECT_EQ(Control<ui::Label>("DTFf(0)")->Caption(),
            "Dist. Neutral Axis - Notch Tip:   Lo = 20.0  mm");
  EXPECT_EQ(Control<ui::Label>("DTFf(1)")->Caption(),
            "Notch Tip Radius:                     Ro = 0.25  mm");
  // The data box drawn again sizes the Lo, Ro and Kt boxes at 110 twips per character:
  // "0.25" is then 440 twips wide (to the pixel).
  Redraw();
  EXPECT_NEAR(ui::Width(Box("DTFft(1)")), 440, 15);

  // US units: a typed length is divided by the length factor, the box shows it back.
  SetUnitSystem(state_.display, true);
  Redraw();
  Type("DTFf(0)", "DTFft(0)", "1");
  EXPECT_FLOAT_EQ(state_.notch.neutralAxisDistance, 25.4f);
  EXPECT_EQ(Box("DTFft(0)")->Text(), "1.0");
  EXPECT_EQ(Control<ui::Label>("DTFf(0)")->Caption(),
            "Dist. Neutral Axis - Notch Tip:   Lo = 1.0  in");
}

TEST_F(NotchInputsTest, ResidualStressWithinTwiceTheCyclicYieldOrTheYieldInAMasterCurve) {
  const float sy = state_.material.cyclicYield;
  ASSERT_GT(sy, 0.0f);
  const std::string ok = rt::Format(1.5f * sy, "###0.0#");
  const std::string tooBig = rt::Format(2.1f * sy, "###0.0#");
  Type("ResStr(0)", "REsStrt(0)", ok);
  EXPECT_EQ(Asked(), 0u);
  const float accepted = state_.notch.residualStress;
  EXPECT_NEAR(accepted, 1.5f * sy, 0.01f);
  EXPECT_EQ(state_.notch.residualStressMin, accepted);
  EXPECT_EQ(state_.randomVariables.nominalResidualStress, accepted);
  Type("ResStr(0)", "REsStrt(0)", tooBig);
  ASSERT_EQ(Asked(), 1u);
  EXPECT_EQ(prompter_.asked().back().text, "Sorry, Data Incorrect! (|Sr| > Sy)");
  EXPECT_EQ(prompter_.asked().back().title, "Residual Stress (Sr)");
  EXPECT_EQ(state_.notch.residualStress, accepted);
  Type("ResStr(0)", "REsStrt(0)", "10");
  ASSERT_EQ(Asked(), 1u);

  // In an Sr master curve the limit is Sy itself, for both boxes.
  state_.problem.caseKind = ek::case_kind::kMasterCurve;
  state_.problem.variedParameter = ek::varied_parameter::kResidualStress;
  Redraw();
  ASSERT_TRUE(Box("REsStrt(1)")->isVisible());
  Type("ResStr(0)", "REsStrt(0)", ok);
  EXPECT_EQ(Asked(), 2u);
  Type("ResStr(1)", "REsStrt(1)", ok);
  EXPECT_EQ(Asked(), 3u);
  EXPECT_EQ(prompter_.asked().back().text, "Sorry, Data Incorrect! (|Sr| > Sy)");
  Type("ResStr(1)", "REsStrt(1)", "-50");
  EXPECT_EQ(state_.notch.residualStressMax, -50.0f);
  // The accepted maximum redraws the data box, which sizes the maximum's box by the sign of
  // Sr and of its minimum, not by its own: with Sr = 10 above 0, "-50.0" is 5 x 100 twips
  // wide (to the pixel), no half character less.
  EXPECT_NEAR(ui::Width(Box("REsStrt(1)")), 500, 15);
  // With Sr at 0 or below both boxes lose half a character: (5 - 0.5) x 100 twips, unless
  // the text then no longer fits; the box is never narrower than its whole text.
  Type("ResStr(0)", "REsStrt(0)", "-20");
  EXPECT_EQ(state_.notch.residualStress, -20.0f);
  auto* maximum = Box("REsStrt(1)");
  EXPECT_NEAR(ui::Width(maximum), std::max(450, maximum->WholeTextWidth() * 15), 15);
}

TEST_F(NotchInputsTest, ZeroResidualStressSwitchesItsRandomVariableOff) {
  state_.problem.runKind = ek::run_kind::kProbabilistic;
  std::string opened;
  Requests().showDistributionPanel = [&](const std::string& v, int) { opened = v; };
  state_.randomVariables.type[simulation::slot::kStressConcentration] = 1;  // normal
  state_.randomVariables.cov[simulation::slot::kStressConcentration] = 0.05f;
  Redraw();
  EXPECT_TRUE(Control("SCF_distr")->isVisible());
  // Drawing the data box shows the tag as it was written (start-up: None with an en dash); only
  // the random-variable panel and the files write a new one.
  EXPECT_EQ(Control<ui::Label>("SCF_distr")->Caption(), "{\u2013}");
  Type("ResStr(0)", "REsStrt(0)", "100");
  state_.randomVariables.type[simulation::slot::kResidualStress] = 1;
  state_.randomVariables.xMax[simulation::slot::kResidualStress] = 3;
  QTest::mouseClick(Control("Sr_distr"), Qt::LeftButton);
  EXPECT_EQ(opened, "Residual Stress");
  Type("ResStr(0)", "REsStrt(0)", "0");
  EXPECT_EQ(state_.randomVariables.type[simulation::slot::kResidualStress], 0);
  EXPECT_EQ(state_.randomVariables.xMax[simulation::slot::kResidualStress], 1.0f);
  EXPECT_EQ(Control<ui::Label>("Sr_distr")->Caption(), "{\u2013}");
  opened.clear();
  const std::size_t beeps = prompter_.beeps();
  QTest::mouseClick(Control("Sr_distr"), Qt::LeftButton);
  EXPECT_EQ(opened, "");
  EXPECT_EQ(prompter_.beeps(), beeps + 1);
  // The Kt tag opens the panel when the program is ready, and beeps while it is busy.
  QTest::mouseClick(Control("SCF_distr"), Qt::LeftButton);
  EXPECT_EQ(opened, "Component Geometry");
  state_.ui.ready = 0;
  QTest::mouseClick(Control("SCF_distr"), Qt::LeftButton);
  EXPECT_EQ(prompter_.beeps(), beeps + 2);
}

TEST_F(NotchInputsTest, EditingLookRunMenuAndSilentRefusalWhileTheDataBoxIsHidden) {
  Menu("mnu_Run")->SetEnabled(true);
  Control("pic_DBox")->setFocus();
  Settle();
  QTest::mouseClick(Control("SCF(0)"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Box("SCFt(0)")->hasFocus(); }));
  EXPECT_FALSE(Menu("mnu_Run")->Enabled());
  EXPECT_EQ(ui::BackColor(Box("SCFt(0)")), 0x00FFFFFFu);
  EXPECT_EQ(ui::ForeColor(Box("SCFt(0)")), 0x00FF00FFu);
  Control("pic_DBox")->setFocus();
  Settle();
  EXPECT_TRUE(Menu("mnu_Run")->Enabled());  // the input is complete
  // Hidden data box: a refused value is dropped without a message, the typed text stays.
  Box("SCFt(0)")->setFocus();
  Settle();
  Control("frm_DBox")->hide();
  Box("SCFt(0)")->SetText("50");
  Control("Cmd_analysis_Next")->setFocus();
  Settle();
  EXPECT_EQ(Asked(), 0u);
  EXPECT_FLOAT_EQ(state_.notch.kt, 3.0f);
  EXPECT_EQ(Box("SCFt(0)")->Text(), "50");
}

TEST_F(NotchInputsTest, TitlesAreTypedOnlyWhenTheyComeFromTheKeyboard) {
  // The loading title typed at the keyboard, the material's from the database.
  state_.loading.source = 2;
  state_.material.source = 1;
  Redraw();
  Type("Load", "Loadt", "Service loads 2");
  EXPECT_EQ(state_.loading.title, "Service loads 2");
  EXPECT_EQ(Control<ui::Label>("Load")->Caption(), "Loading:              ");
  // Down from the loading title skips the database material and goes to Kt.
  Box("Loadt")->setFocus();
  Settle();
  QTest::keyClick(Box("Loadt"), Qt::Key_Down);
  Settle();
  EXPECT_TRUE(Box("SCFt(0)")->hasFocus());
  // A title from the database: its label does not enter the box, leaving the box beeps and
  // keeps the stored title.
  state_.loading.source = 1;
  Redraw();
  Control("pic_DBox")->setFocus();
  Settle();
  QTest::mouseClick(Control("Load"), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(Box("Loadt")->hasFocus());
  const std::size_t beeps = prompter_.beeps();
  Box("Loadt")->setFocus();
  Settle();
  Box("Loadt")->SetText("changed");
  Control("pic_DBox")->setFocus();
  Settle();
  EXPECT_EQ(prompter_.beeps(), beeps + 1);
  EXPECT_EQ(state_.loading.title, "Service loads 2");
  EXPECT_EQ(Box("Loadt")->Text(), "Service loads 2");
  EXPECT_TRUE(prompter_.asked().empty());
}

TEST_F(NotchInputsTest, SubjectAndFocusOrder) {
  // Both titles from the databases.
  state_.loading.source = 1;
  state_.material.source = 1;
  Redraw();
  // An empty subject beeps and the stored subject comes back.
  Control("pic_DBox")->setFocus();
  QTest::mouseClick(Control("Subj"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Box("Subjt")->hasFocus(); }));
  Box("Subjt")->selectAll();
  QTest::keyClick(Box("Subjt"), Qt::Key_Delete);
  QTest::keyClick(Box("Subjt"), Qt::Key_Tab);
  Settle();
  EXPECT_EQ(prompter_.beeps(), 1u);
  EXPECT_EQ(Box("Subjt")->Text(), "???");
  EXPECT_EQ(state_.problem.subject, "???");
  Type("Subj", "Subjt", "Bracket");
  EXPECT_EQ(state_.problem.subject, "Bracket");
  EXPECT_EQ(Control<ui::Label>("Subj")->Caption(), "SUBJECT:           ");

  // Down from the subject (database titles, tension, single case) goes to Kt, then to Sr,
  // then back to the subject; Up from the subject goes to the last Sr box.
  auto key = [&](const char* box, Qt::Key k) {
    QTest::keyClick(Box(box), k);
    Settle();
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return Box("Subjt")->hasFocus() || true; }));
  Box("Subjt")->setFocus();
  Settle();
  key("Subjt", Qt::Key_Down);
  EXPECT_TRUE(Box("SCFt(0)")->hasFocus());
  key("SCFt(0)", Qt::Key_Down);
  EXPECT_TRUE(Box("REsStrt(0)")->hasFocus());
  key("REsStrt(0)", Qt::Key_Down);
  EXPECT_TRUE(Box("Subjt")->hasFocus());
  key("Subjt", Qt::Key_Up);
  EXPECT_TRUE(Box("REsStrt(0)")->hasFocus());
  state_.problem.caseKind = ek::case_kind::kMasterCurve;
  state_.problem.variedParameter = ek::varied_parameter::kResidualStress;
  Redraw();
  Box("Subjt")->setFocus();
  Settle();
  key("Subjt", Qt::Key_Up);
  EXPECT_TRUE(Box("REsStrt(1)")->hasFocus());
  // Bending: Down from the subject to Lo, then Ro, then Kt.
  state_.problem.caseKind = ek::case_kind::kSingleCase;
  state_.problem.variedParameter = 0;
  state_.problem.sectionLoading = ek::section_loading::kBending;
  Redraw();
  Box("Subjt")->setFocus();
  Settle();
  key("Subjt", Qt::Key_Down);
  EXPECT_TRUE(Box("DTFft(0)")->hasFocus());
  key("DTFft(0)", Qt::Key_Down);
  EXPECT_TRUE(Box("DTFft(1)")->hasFocus());
  key("DTFft(1)", Qt::Key_Down);
  EXPECT_TRUE(Box("SCFt(0)")->hasFocus());
  // At a local level the Kt boxes are hidden: a move to them leaves the focus where it is.
  state_.problem.analysisLevel = ek::analysis_level::kLocalElastic;
  Redraw();
  Box("DTFft(1)")->setFocus();
  Settle();
  key("DTFft(1)", Qt::Key_Down);
  EXPECT_TRUE(Box("DTFft(1)")->hasFocus());
  EXPECT_EQ(prompter_.asked().size(), 0u);
}

}  // namespace
}  // namespace tiven::shell
