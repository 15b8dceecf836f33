// A Break clicked as soon as a run starts is not lost: the simulation's "&Brake", clicked at the
// run's first look at the window events, ends the run after the sample in progress, and the
// deterministic run's "&Break", clicked at its first look, ends it before the final crack.

#include "kavro/app/tests/wired_main_test.h"

#include <QTimer>

#include <functional>
#include <string>

namespace kavro::app {
namespace {

class EarlyBreakTest : public WiredMainTest {
 protected:
  void SetUp() override {
    WiredMainTest::SetUp();
    for (const auto& entry : fs::directory_iterator(KAVRO_EXAMPLES_DIR)) {
      const fs::path target = folder_ / entry.path().filename();
      if (entry.is_regular_file() && !fs::exists(target)) fs::copy_file(entry.path(), target);
    }
  }

  // A centre crack in a plate 1000 mm wide grown cycle by cycle from 2 to 4 mm under loading
  // record 3 of the examples (two levels, mean 60 MPa), Paris law of the first material set.
  void DefineCentreCrack() {
    Menu("mnu_target");
    for (const char* option : {"chk_life", "chk_probabil(0)", "chk_spectrum", "chk_cyc_cyc",
                               "chk_law(0)", "chk_neglect", "chk_resid_negl"}) {
      ClickOn(option);
    }
    Press("cmd_analysis_done");
    Menu("mnu_geometry");
    ClickOn("chk_der1(0)");
    ClickOn("chk_szc(2)");
    Press("cmd_geom_show");
    shell::FormShow& show = Main().Show();
    show.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&show));
    Type(&show, show.findChild<ui::TextBox*>("txt_geom(0)"), "1000");
    QTest::mouseClick(show.findChild<QWidget*>("cmd_ok"), Qt::LeftButton);
    Settle();
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    SelectFirstMaterial();
    Menu("mnu_loading");
    Press("cmd_data_do");
    Press("cmd_data_do");
    Type("txt_Load_Db", "3");
    Press("Cmd_Load_Db_OK");
    Menu("mnu_calculations");
    Type("SSmeant(0)", "60");
    Type("Crack_aT(0)", "2");
    Type("Crack_aT(1)", "4");
    ASSERT_EQ(S().loading.record, 3);
    ASSERT_EQ(S().crack.finalCrack, 4.0);
    ExpectNoQuestion();
  }

  // Clicks `button` at the first event pass in which `ready` holds and the button is visible.
  void ClickAtFirstPass(const std::string& button, std::function<bool()> ready) {
    auto* timer = new QTimer(&Main());
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [this, timer, button, ready] {
      QWidget* b = Main().findChild<QWidget*>(QString::fromStdString(button));
      if (b == nullptr || !b->isVisible() || !ready()) return;
      timer->stop();
      timer->deleteLater();
      clicked_ = true;
      QTest::mouseClick(b, Qt::LeftButton);
    });
    timer->start();
  }

  shell::FormMain& Main() { return *main_; }
  State& S() { return *state_; }
  bool clicked_ = false;
};

TEST_F(EarlyBreakTest, BrakeAtTheSimulationsFirstEventPassEndsItAfterTheSampleInProgress) {
  DefineCentreCrack();
  // Probabilistic: the initial crack random (normal, C.O.V. 0.1), 100 samples, a fixed start.
  Menu("mnu_target");
  ClickOn("chk_probabil(1)");
  Press("cmd_analysis_done");
  QTest::mouseClick(Control("Crack_distr(0)"), Qt::LeftButton);
  Settle();
  shell::FormShow& panel = Main().Show();
  QWidget* normal = panel.findChild<QWidget*>("chk_distr(2)");
  QTest::mouseClick(normal, Qt::LeftButton, {}, QPoint(6, normal->height() / 2));
  Settle();
  QTest::mouseClick(panel.findChild<QWidget*>("cmd_ok"), Qt::LeftButton);
  Settle();
  Main().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
  Menu("mnu_calculate");
  ASSERT_TRUE(Control("Frm_MCS_opt")->isVisible());
  Type("No_simult", "100");
  QWidget* fixedStart = Control("chk_StartNo(0)");
  QTest::mouseClick(fixedStart, Qt::LeftButton, {}, QPoint(6, fixedStart->height() / 2));
  Settle();
  ASSERT_EQ(S().problem.analysisKind, 2);

  // The Cancel button reads "&Brake" once the run has started.
  auto* cancel = Control<ui::CommandButton>("cmd_MCS_opt(1)");
  ClickAtFirstPass("cmd_MCS_opt(1)", [cancel] { return cancel->Caption() == "&Brake"; });
  QTest::mouseClick(Control("cmd_MCS_opt(0)"), Qt::LeftButton);
  Settle();
  ASSERT_TRUE(clicked_);
  EXPECT_EQ(S().ui.ready, 1);
  EXPECT_GE(S().mcs.sampleCounter, 1);
  EXPECT_LE(S().mcs.sampleCounter, 2) << "the Brake click was lost";
}

TEST_F(EarlyBreakTest, BreakAtTheRunsFirstEventPassEndsItBeforeTheFinalCrack) {
  DefineCentreCrack();
  ClickAtFirstPass("cmd_CRbreak", [] { return true; });
  Menu("mnu_calculate");
  ASSERT_TRUE(clicked_);
  EXPECT_EQ(S().ui.ready, 1);
  EXPECT_FALSE(S().run.pauseFlag);
  EXPECT_LT(S().result.crackDepth, 4.0) << "the Break click was lost";
}

}  // namespace
}  // namespace kavro::app
