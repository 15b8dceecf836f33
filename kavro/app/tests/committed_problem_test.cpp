// The problem the user sees is the problem that is computed, through the composed program:
// the weld Kt follows the weld dimensions from the start, opening a job leaves no panel that
// rewrites it, a cancelled geometry panel commits nothing, the t/Ri entry chosen in the picker
// is committed with its radius, a switch to US units redraws the input windows, crack sizes
// typed during a pause are not stored, Print Screen carries a typed mean stress, the
// distribution tags can be clicked from a fresh start and a database Select gives the Run menu
// back.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <vector>
#include <string>

#include "kavro/app/tests/wired_main_test.h"
#include "kavro/shell/startup.h"
#include "kavro/shell/ui/form_show.h"
#include "kavro/state.h"
#include "platform/draw/recording_target.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_closer.h"
#include "platform/ui/twips.h"

namespace kavro::app {
namespace {

class CommittedProblemTest : public WiredMainTest {
 protected:
  bool RunMenuEnabled() { return main_->menus().Find("mnu_main", 3)->action()->isEnabled(); }
  // "Define Problem" with the given options ticked, then OK.
  void DefineProblem(std::initializer_list<const char*> options) {
    Menu("mnu_target");
    ASSERT_TRUE(Control("frm_analysis")->isVisible());
    for (const char* option : options) ClickOn(option);
    Press("cmd_analysis_done");
  }
  // The geometry panel with the given buttons clicked, then `button` (OK, Cancel or Show).
  void Geometry(std::initializer_list<const char*> options, const char* button) {
    Menu("mnu_geometry");
    ASSERT_TRUE(Control("frm_geometry")->isVisible());
    for (const char* option : options) ClickOn(option);
    Press(button);
  }
  // Loading Data: the database of the start folder read, then record `record` selected.
  void SelectLoadingRecord(int record) {
    Menu("mnu_loading");
    Press("cmd_data_do");  // Open
    Press("cmd_data_do");  // Browse
    ASSERT_TRUE(Control("frm_Load_Dbase")->isVisible());
    Type("txt_Load_Db", std::to_string(record));
    Press("Cmd_Load_Db_OK");
  }
  // A life of the start-up plate under a block spectrum: the example loading (record 3, a
  // two-level block) and material (Paris) selected, the input windows shown.
  void LifeProblemWithInputWindows(const char* analysis = "chk_probabil(0)") {
    DefineProblem({"chk_life", analysis, "chk_spectrum", "chk_cyc_cyc", "chk_law(0)",
                   "chk_neglect", "chk_resid_negl"});
    SelectLoadingRecord(3);
    SelectFirstMaterial();
    ExpectNoQuestion();
    Menu("mnu_calculations");
    ASSERT_TRUE(Control("frm_dN")->isVisible());
  }
};

// The weld Kt of a stiffener is computed from its weld from the start: after the start-up the
// marks of the cover plate, stiffener and gusset say " (C)", so a stiffener t 10, s 6 committed
// from the geometry panel carries Kt = 3.963 + 1.621 ln(s/t) / 2.3 = 3.963 - 1.621 x 0.510826
// / 2.3 = 3.6030, not the 1.0 of an uncomputed Kt.
TEST_F(CommittedProblemTest, AWeldedJointCarriesItsComputedKtFromTheStart) {
  for (int joint = 3; joint <= 5; ++joint) {
    EXPECT_EQ(state_->geometry.weldKtMark[joint], " (C)") << joint;
  }
  DefineProblem({"chk_life"});
  Geometry({"chk_der1(1)", "chk_der(2)"}, "cmd_geom_done");
  ASSERT_EQ(state_->geometry.category, 2);
  ASSERT_EQ(state_->geometry.joint, 4);
  ASSERT_EQ(state_->geometry.thickness[2], 10.0);
  ASSERT_EQ(state_->geometry.weldLeg, 6.0f);
  EXPECT_NEAR(state_->geometry.weldKt[4], 3.6030, 0.0005);
}

// A welded-joint job opened while the Analysis Options panel is up: the geometry of the job
// ticks "Welded joint", whose rule ticks "Critical Crack" in the panel and neglects the mean
// stress; the panel is put away, so neither its OK nor its default button can turn the job into
// another problem, and the job keeps the mean-stress option it was saved with.
TEST_F(CommittedProblemTest, OpeningAJobLeavesNoPanelThatRewritesIt) {
  DefineProblem({"chk_life", "chk_probabil(0)"});
  Geometry({"chk_der1(1)", "chk_der(2)"}, "cmd_geom_done");
  DefineProblem({"chk_account"});  // the joint's mean stress accounted after all
  const engine::ProblemDefinition saved = state_->problem;
  ASSERT_EQ(saved.meanStress, engine::option::kAccount);
  ASSERT_EQ(saved.target, engine::target::kCrackGrowth);
  const fs::path job = folder_ / "stiffener.prs";
  ThroughFileDialog(main_->menus().Find("mnu_start", 1), job);
  ASSERT_TRUE(fs::exists(job));
  // The plate ticked and the panel cancelled; then the Analysis Options opened.
  Geometry({"chk_der1(0)"}, "cmd_geom_cancel");
  Menu("mnu_target");
  ASSERT_TRUE(Control("frm_analysis")->isVisible());

  ThroughFileDialog(main_->menus().Find("mnu_start", 0), job);
  ExpectNoQuestion();
  EXPECT_FALSE(Control("frm_analysis")->isVisible());
  EXPECT_FALSE(Control("frm_geometry")->isVisible());
  EXPECT_EQ(state_->geometry.category, 2);
  EXPECT_EQ(state_->problem.meanStress, engine::option::kAccount);
  EXPECT_EQ(state_->problem.meanStressTag, "MSE(+)");
  // Opened again, the panel shows the job's problem, and OK keeps it.
  Menu("mnu_target");
  EXPECT_TRUE(Control<ui::OptionButton>("chk_life")->Value());
  Press("cmd_analysis_done");
  EXPECT_EQ(state_->problem.target, saved.target);
  EXPECT_EQ(state_->problem.growthLaw, saved.growthLaw);
  EXPECT_EQ(state_->problem.loadingKind, saved.loadingKind);
  EXPECT_EQ(state_->problem.growthMode, saved.growthMode);
  EXPECT_EQ(state_->problem.meanStress, engine::option::kAccount);
}

// A welded joint neglects the mean stress, and the tag that the data box, the summary and the
// results files show says so; a geometry panel left with Cancel commits nothing, whatever was
// clicked in it.
TEST_F(CommittedProblemTest, TheMeanStressTagFollowsTheCommittedCategoryAndCancelCommitsNothing) {
  DefineProblem({"chk_life", "chk_account"});
  ASSERT_EQ(state_->problem.meanStress, engine::option::kAccount);
  ASSERT_EQ(state_->problem.meanStressTag, "MSE(+)");
  struct Case {
    const char* what;
    std::initializer_list<const char*> clicks;
    const char* button;
    std::int16_t meanStress;
    const char* tag;
    std::int16_t category;
  };
  const Case cases[] = {
      {"plate, welded joint, plate, Cancel", {"chk_der1(1)", "chk_der1(0)"}, "cmd_geom_cancel",
       engine::option::kAccount, "MSE(+)", 1},
      {"welded joint, Cancel", {"chk_der1(1)"}, "cmd_geom_cancel", engine::option::kAccount,
       "MSE(+)", 1},
      {"welded joint, OK", {"chk_der1(1)"}, "cmd_geom_done", engine::option::kNeglect, "MSE(-)",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Geometry(c.clicks, c.button);
    EXPECT_EQ(state_->geometry.category, c.category);
    EXPECT_EQ(state_->problem.meanStress, c.meanStress);
    EXPECT_EQ(state_->problem.meanStressTag, c.tag);
  }
  // The residual stress of the welded joint is neglected with it.
  EXPECT_EQ(state_->problem.residualStress, engine::option::kNeglect);
}

// The t/Ri entry chosen in the picker's list is committed by the panel's OK together with the
// inner radius that follows from it: t/Ri = 0.25 of an axial surface crack, t = 10 mm, gives
// Ri = 40 mm and the list position 1.
TEST_F(CommittedProblemTest, ThePanelsOkCommitsTheTRiEntryOfThePicker) {
  DefineProblem({"chk_life"});
  Geometry({"chk_der1(2)", "chk_der2(0)", "chk_der3(0)"}, "cmd_geom_show");
  shell::FormShow& show = main_->Show();
  ASSERT_TRUE(show.isVisible());
  auto* list = ShowControl<ui::ComboBox>("Comb_geom");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isVisible());
  ASSERT_EQ(list->ListIndex(), 0);
  show.activateWindow();
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  Settle();
  ASSERT_EQ(list->Text(), "t/Ri = 0.25");
  // Back to the panel through the picker's Cancel, then the panel's OK.
  QTest::mouseClick(ShowControl("cmd_cancel"), Qt::LeftButton);
  Settle();
  ASSERT_TRUE(Control("frm_geometry")->isVisible());
  Press("cmd_geom_done");
  EXPECT_EQ(state_->geometry.category, 3);
  EXPECT_EQ(state_->geometry.committedWidth, 40.0);
  EXPECT_EQ(state_->geometry.tRiIndex, 1);
}

// Crack sizes typed into the data box while a run is paused are not stored: the run goes on
// from the sizes it started with, and the boxes show them again.
TEST_F(CommittedProblemTest, CrackSizesTypedInAPauseAreNotStored) {
  LifeProblemWithInputWindows();
  Type("SSmeant(0)", "60");
  Type("Crack_aT(0)", "2");
  Type("Crack_aT(1)", "6");
  ExpectNoQuestion();
  ASSERT_EQ(state_->mcs.nominalInitialCrack, 2.0);
  ASSERT_EQ(state_->crack.finalCrack, 6.0);
  // Pause clicked at the run's first look at the window events once it is under way.
  auto* pause = Control<ui::CommandButton>("cmd_CRpause");
  QTimer watcher;
  watcher.setInterval(0);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (state_->ui.ready != 0 || !pause->isVisible()) return;
    watcher.stop();
    QTest::mouseClick(pause, Qt::LeftButton);
  });
  watcher.start();
  Menu("mnu_calculate");
  watcher.stop();
  ASSERT_EQ(state_->ui.ready, 0) << "the run did not pause";
  const struct {
    const char* box;
    const char* typed;
    const char* shown;
  } cases[] = {{"Crack_aT(0)", "4", "2.0"}, {"Crack_aT(1)", "5", "6.0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    Type(c.box, c.typed);
    EXPECT_EQ(Control<ui::TextBox>(c.box)->Text(), c.shown);
  }
  EXPECT_EQ(state_->mcs.nominalInitialCrack, 2.0);
  EXPECT_EQ(state_->crack.initialCrack, 2.0);
  EXPECT_EQ(state_->crack.finalCrack, 6.0);
  EXPECT_EQ(state_->mcs.nominalFinalCrack, 6.0);
  // Nor can the end of growth or the growth law be switched under the paused run: the
  // final-crack caption's right click and the law label only beep, and open no choice.
  {
    const std::size_t beeps = prompter_.beeps();
    ui::ModalCloser closer;
    QWidget* finalCaption = Control("Crack_a(1)");
    QTest::mouseClick(finalCaption, Qt::RightButton, {}, QPoint(6, finalCaption->height() / 2));
    Settle();
    QWidget* law = Control("dN(6)");
    ASSERT_TRUE(law->isVisible());
    QTest::mouseClick(law, Qt::LeftButton, {}, QPoint(6, law->height() / 2));
    Settle();
    EXPECT_EQ(closer.unexpected(), 0);
    EXPECT_TRUE(chooser_.popupQuestions().empty());  // the law pop-up was not offered
    EXPECT_EQ(prompter_.beeps(), beeps + 2);
  }
  EXPECT_EQ(state_->problem.finalLifeMode, 0);
  // Continue: the run ends at the final crack it started with.
  Press("cmd_CRpause");
  ASSERT_EQ(state_->ui.ready, 1);
  EXPECT_EQ(state_->run.outcome, 1);
  EXPECT_NEAR(state_->result.crackDepth, 6.0, 0.2);
}

// Print Screen draws the spectrum window with the mean stress typed into it.
TEST_F(CommittedProblemTest, PrintScreenShowsTheTypedMeanStress) {
  LifeProblemWithInputWindows();
  ASSERT_TRUE(Control("frm_Spectr")->isVisible());
  Type("SSmeant(0)", "60");
  ExpectNoQuestion();
  ASSERT_EQ(state_->loading.mean, 60.0f);
  for (auto kind : {platform::draw::TargetKind::PrinterPage, platform::draw::TargetKind::Bitmap}) {
    platform::draw::RecordingTarget page(kind, 16838, 11906);
    windows_->print->DrawMainComposition(page, 2);
    int found = 0;
    for (const auto& t : page.texts()) {
      if (t.text.rfind("Mean Stress", 0) != 0) continue;
      EXPECT_EQ(t.text, "Mean Stress  =  60.0  MPa");
      ++found;
    }
    EXPECT_EQ(found, 1);
  }
}

// From a fresh start, a probabilistic problem shows every distribution tag with its "no
// distribution" caption, and a click on one opens the random-variable panel.
TEST_F(CommittedProblemTest, DistributionTagsCanBeClickedFromAFreshStart) {
  LifeProblemWithInputWindows("chk_probabil(1)");
  ASSERT_EQ(state_->problem.analysisKind, engine::analysis_kind::kProbabilistic);
  for (const char* name : {"Crack_distr(0)", "load_distr(1)"}) {
    SCOPED_TRACE(name);
    auto* tag = Control<ui::Label>(name);
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(tag->isVisible());
    EXPECT_EQ(tag->Caption(), shell::kNoDistributionTag);
    EXPECT_GT(tag->width(), 0);
  }
  for (int i = 0; i < 4; ++i) {
    auto* tag = Control<ui::Label>(ui::ControlName("dN_distr", i));
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(tag->isVisible()) << i;
    EXPECT_FALSE(tag->Caption().empty()) << i;
  }
  ClickOn("Crack_distr(0)");
  EXPECT_TRUE(ShowControl("frm_rand")->isVisible());
}

// A material set chosen in the database marks the constants of the analysis: marks 0 to 3 are
// the tags of C, n, Kc and Kth in the fatigue-data window, mark 4 the tag of K' in the
// cyclic-curve window.
TEST_F(CommittedProblemTest, AnalysisMarksReachTheTagsOfTheMaterialWindows) {
  LifeProblemWithInputWindows("chk_probabil(1)");
  requests::MaterialSelection& selection = *requests_;
  for (int i = 0; i <= 4; ++i) selection.SetAnalysisMark(i, "{m" + std::to_string(i) + "}");
  for (int i = 0; i <= 4; ++i) {
    auto* tag = Control<ui::Label>(ui::ControlName("dN_distr", i));
    ASSERT_NE(tag, nullptr) << i;
    EXPECT_EQ(tag->Caption(), "{m" + std::to_string(i) + "}");
  }
  const QWidget* cyclic = Control("Pic_Cyc");
  EXPECT_TRUE(cyclic->isAncestorOf(Control("dN_distr(4)")));
  EXPECT_FALSE(cyclic->isAncestorOf(Control("dN_distr(0)")));
}

// On a screen larger than the design the value boxes of the fatigue-data window grow with the
// horizontal factor; the distribution tags of C, n, Kc and Kth stand right of their boxes, where
// they can be read and clicked, also after a job was opened.
TEST_F(CommittedProblemTest, MaterialTagsStandRightOfTheirBoxesOnALargeScreen) {
  StartOnScreen(18750, 14062);  // 1.5 times the design screen
  LifeProblemWithInputWindows("chk_probabil(1)");
  const fs::path job = folder_ / "probabilistic.prs";
  ThroughFileDialog(main_->menus().Find("mnu_start", 1), job);
  ThroughFileDialog(main_->menus().Find("mnu_start", 0), job);
  ExpectNoQuestion();
  if (!Control("frm_dN")->isVisible()) Menu("mnu_calculations");
  ASSERT_TRUE(Control("frm_dN")->isVisible());
  const char* const boxes[] = {"dNCt", "dNnt", "dNKct", "dNktht"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(boxes[i]);
    QWidget* box = Control(boxes[i]);
    auto* tag = Control<ui::Label>(ui::ControlName("dN_distr", i));
    ASSERT_TRUE(box != nullptr && tag != nullptr);
    EXPECT_GT(box->width(), ui::TwipsToPixels(870));  // widened with the screen
    EXPECT_TRUE(tag->isVisible());
    EXPECT_FALSE(tag->Caption().empty());
    EXPECT_GE(tag->x(), box->x() + box->width());
    EXPECT_EQ(tag->y(), box->y());
  }
}

// A loading record, then a material set, selected while the input windows are hidden: each
// Select gives the Run menu back, with "Check/Change Input Data..." in it.
TEST_F(CommittedProblemTest, ADatabaseSelectGivesTheRunMenuBack) {
  DefineProblem({"chk_life", "chk_probabil(0)", "chk_spectrum", "chk_cyc_cyc", "chk_law(0)",
                 "chk_neglect", "chk_resid_negl"});
  ASSERT_FALSE(Control("frm_dN")->isVisible());
  SelectLoadingRecord(3);
  ExpectNoQuestion();
  ASSERT_TRUE(state_->ui.loadingReady);
  EXPECT_TRUE(RunMenuEnabled());
  EXPECT_TRUE(main_->menus().Item("mnu_calculations")->action()->isEnabled());
  SelectFirstMaterial();
  ExpectNoQuestion();
  EXPECT_FALSE(Control("frm_data_serv")->isVisible());
  EXPECT_TRUE(RunMenuEnabled());
  EXPECT_TRUE(main_->menus().Item("mnu_calculations")->action()->isEnabled());
  // The menu leads on to the input windows.
  Menu("mnu_calculations");
  EXPECT_TRUE(Control("frm_dN")->isVisible());
}

// A switch to US units redraws the input windows: the toughness, the crack size and the
// loading show in ksi sqrt(in), in and ksi, the units the fields now read. The program's
// factors: 1 ksi = 6.895 MPa, 1 in = 25.4 mm, 1 MPa sqrt(m) = 0.9101 ksi sqrt(in) (from
// 6.894757 MPa per ksi and sqrt(0.0254 m per in): 1 / (6.894757 x 0.159374) = 0.91005).
TEST_F(CommittedProblemTest, ASwitchToUsUnitsRedrawsTheInputWindows) {
  LifeProblemWithInputWindows();
  Type("Crack_aT(0)", "3");
  const double kc = state_->material.toughness;
  ASSERT_GT(kc, 0);
  Trigger(main_->menus().Find("mnu_UN", 1));
  ExpectNoQuestion();
  EXPECT_NEAR(rt::Val(Control<ui::TextBox>("dNKct")->Text()), kc * 0.9101, 0.01);
  EXPECT_NEAR(rt::Val(Control<ui::TextBox>("Crack_aT(0)")->Text()), 3.0 / 25.4, 0.001);
  const std::string mean = Control<ui::Label>("SSmean(0)")->Caption();
  EXPECT_NE(mean.find("ksi"), std::string::npos) << mean;
  // 60 typed under "ksi" is 60 x 6.895 = 413.70 MPa.
  Type("SSmeant(0)", "60");
  EXPECT_NEAR(state_->loading.mean, 413.70, 0.005);
  EXPECT_NE(Control<ui::Label>("SSmean(0)")->Caption().find("60.0"), std::string::npos);
}

// From box to box in the da/dN window, by Down and by a click: the box being edited keeps its
// editing look (white, magenta text) and the Run menu stays off, although the exit of the box
// left, which runs first, redraws the window and gives the Run menu back.
TEST_F(CommittedProblemTest, MovingFromBoxToBoxKeepsTheEditLookAndTheRunMenuOff) {
  LifeProblemWithInputWindows();
  ASSERT_TRUE(RunMenuEnabled());
  const auto expectEdited = [this](const char* name) {
    auto* box = Control<ui::TextBox>(name);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->hasFocus()) << name;
    EXPECT_EQ(ui::BackColor(box), 0x00FFFFFFu) << name;
    EXPECT_EQ(ui::ForeColor(box), 0x00FF00FFu) << name;
    EXPECT_FALSE(RunMenuEnabled()) << name;
  };
  auto* c = Control<ui::TextBox>("dNCt");
  ASSERT_NE(c, nullptr);
  QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
  Settle();
  expectEdited("dNCt");
  c->selectAll();
  QTest::keyClicks(c, c->Text().c_str());
  QTest::keyClick(c, Qt::Key_Down);  // Paris: C, then n
  Settle();
  expectEdited("dNnt");
  auto* kth = Control<ui::TextBox>("dNktht");
  ASSERT_NE(kth, nullptr);
  QTest::mouseClick(kth, Qt::LeftButton, {}, QPoint(6, kth->height() / 2));
  Settle();
  expectEdited("dNktht");
  ExpectNoQuestion();
}

// Enter in a readout of the Monte Carlo results page moves the focus to the diagram, also after
// the random-variable panel was used: the panel's Cancel, the window's default button, is then
// hidden with the panel and takes Enter no more. Enter in the panel's own box still presses that
// Cancel.
TEST_F(CommittedProblemTest, EnterInAResultsReadoutAfterTheRandomVariablePanelMovesOn) {
  LifeProblemWithInputWindows("chk_probabil(1)");
  ClickOn("Crack_distr(0)");
  ASSERT_TRUE(ShowControl("frm_rand")->isVisible());
  ClickOn(ShowControl("chk_distr(2)"));  // normal: the box of its C.O.V. comes
  auto* cov = ShowControl<ui::TextBox>("txt_distr(0)");
  ASSERT_TRUE(cov != nullptr && cov->isVisible());
  main_->Show().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main_->Show()));
  ClickOn(cov);
  ASSERT_TRUE(cov->hasFocus());
  cov->selectAll();
  QTest::keyClicks(cov, "0.2");
  QTest::keyClick(cov, Qt::Key_Return);
  Settle();
  EXPECT_FALSE(ShowControl("frm_rand")->isVisible()) << "Enter did not press the panel's Cancel";

  const fs::path results = folder_ / "run.res";
  fs::copy_file(fs::path(KAVRO_SIMULATION_DATA_DIR) / "mcs_v6.res", results);
  ThroughFileDialog(main_->menus().Find("mnu_MCSres_LO", 1), results);
  ASSERT_EQ(state_->showMode.mode, shell::show_mode::kMcsResults);
  shell::FormShow& page = main_->Show();
  ASSERT_TRUE(page.isVisible());
  int readouts = 0;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto* readout = ShowControl<ui::TextBox>(ui::ControlName("Res_probT", i));
    ASSERT_NE(readout, nullptr);
    if (!readout->isVisible()) continue;
    ++readouts;
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    QTest::mouseClick(readout, Qt::LeftButton, {}, QPoint(4, readout->height() / 2));
    Settle();
    ASSERT_TRUE(readout->hasFocus());
    QTest::keyClick(readout, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(ShowControl("pic_diag")->hasFocus());
  }
  EXPECT_GT(readouts, 0);
}

}  // namespace
}  // namespace kavro::app

namespace kavro::app {
namespace {

// A constant amplitude taken after a history record: the record gives no block volume, so the
// cycles per block come from its history, 40 points or (40 - 1) / 2 = 19.5 cycles, 20 rounded
// half to even. The box refuses 2000 naming the bounds it applies and keeps the typed text for
// correction; 10 and 1000 are accepted.
TEST_F(CommittedProblemTest, AConstantAmplitudeAfterAHistoryRecordHasItsCyclesPerBlock) {
  DefineProblem({"chk_life", "chk_probabil(0)", "chk_history", "chk_rev_rev", "chk_blk_rep",
                 "chk_neglect", "chk_resid_negl"});
  SelectLoadingRecord(2);
  ExpectNoQuestion();
  ASSERT_EQ(state_->loading.record, 2);
  DefineProblem({"chk_constant", "chk_blk_rep"});
  ExpectNoQuestion();
  ASSERT_EQ(state_->problem.loadingKind, engine::loading_kind::kConstant);
  Menu("mnu_calculations");
  ASSERT_TRUE(Control("Pic_Spectr")->isVisible());
  auto* box = Control<ui::TextBox>("SSNt");
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(state_->loading.blockCycles, 20);
  EXPECT_EQ(box->Text(), "20");

  Type("SSNt", "2000");
  ASSERT_EQ(prompter_.asked().size(), acknowledged_ + 1);
  EXPECT_EQ(prompter_.asked().back().text, "Sorry, Data Incorrect! (10 <= n <= 1000)");
  EXPECT_EQ(prompter_.asked().back().title, "Block Volume");
  acknowledged_ = prompter_.asked().size();
  EXPECT_EQ(state_->loading.blockCycles, 20);
  for (const char* bound : {"1000", "10"}) {
    Type("SSNt", bound);
    ExpectNoQuestion();
    EXPECT_EQ(state_->loading.blockCycles, std::stoi(bound));
    EXPECT_EQ(box->Text(), bound);
  }
}

}  // namespace
}  // namespace kavro::app

namespace kavro::app {
namespace {

// The geometry panel shows the crack groups of the ticked category alone: with Plate ticked no
// group of the welded joint, cylinder, specimen or embedded crack stands in the panel (the
// welded joint's "Semi-Ellipt." / "Edge" group is larger than the plate's variant frames and
// stood out around them); the plate's variant frames follow its crack.
TEST_F(CommittedProblemTest, TheGeometryPanelShowsTheCrackGroupsOfTheTickedCategoryAlone) {
  Menu("mnu_geometry");
  ASSERT_TRUE(Control("frm_geometry")->isVisible());
  const char* const frames[] = {"frm_plate", "frm_weld", "frm_weld1",    "frm_cyl",
                                "frm_cyl1",  "frm_stand", "frm_embed", "frm_corner(0)",
                                "frm_corner(1)"};
  struct Case {
    std::vector<const char*> clicks;
    std::set<std::string> shown;
  };
  const Case cases[] = {
      {{"chk_der1(0)", "chk_szc(0)"}, {"frm_plate"}},
      {{"chk_der1(1)"}, {"frm_weld", "frm_weld1"}},
      {{"chk_der1(0)", "chk_szc(1)", "chk_corn(0)"}, {"frm_plate", "frm_corner(0)", "frm_corner(1)"}},
      {{"chk_der1(2)"}, {"frm_cyl", "frm_cyl1"}},
      {{"chk_der1(0)"}, {"frm_plate", "frm_corner(0)", "frm_corner(1)"}},
      {{"chk_szc(4)"}, {"frm_plate", "frm_corner(0)"}},
      {{"chk_der1(3)"}, {"frm_stand"}},
      {{"chk_der1(4)"}, {"frm_embed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks.front());
    for (const char* option : c.clicks) ClickOn(option);
    for (const char* frame : frames) {
      EXPECT_EQ(Control(frame)->isVisible(), c.shown.count(frame) == 1) << frame;
    }
  }
  EXPECT_FALSE(Control("chk_weld(0)")->isVisible());
  Press("cmd_geom_cancel");
}

}  // namespace
}  // namespace kavro::app

namespace kavro::app {
namespace {

// The picker opened by the geometry panel's Show and left by its Cancel returns to the open
// panel: the Run menu stays disabled until the panel is closed, and OK gives it back.
TEST_F(CommittedProblemTest, ThePickersCancelKeepsTheRunMenuDisabledWhileThePanelIsOpen) {
  DefineProblem({"chk_life"});
  ASSERT_TRUE(RunMenuEnabled());
  Geometry({"chk_der1(0)"}, "cmd_geom_show");
  ASSERT_TRUE(main_->Show().isVisible());
  EXPECT_FALSE(RunMenuEnabled());
  QTest::mouseClick(ShowControl("cmd_cancel"), Qt::LeftButton);
  Settle();
  ASSERT_TRUE(Control("frm_geometry")->isVisible());
  EXPECT_FALSE(RunMenuEnabled());
  Press("cmd_geom_done");
  EXPECT_TRUE(RunMenuEnabled());
}

}  // namespace
}  // namespace kavro::app
