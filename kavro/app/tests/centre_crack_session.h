// The composed program over a copy of the examples, with the steps of a short session on a
// centre crack: the problem defined through the windows, made probabilistic with a random
// initial crack, and the "MCS Options" of a simulation filled in.
#pragma once

#include "kavro/app/tests/wired_main_test.h"

#include <QTimer>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "kavro/run/run_simulation.h"

namespace kavro::app {

// The threads of the simulations run while it lives (KAVRO_THREADS), as before afterwards.
class ScopedSimulationThreads {
 public:
  explicit ScopedSimulationThreads(int threads) {
    if (const char* value = std::getenv("KAVRO_THREADS")) saved_ = value;
    setenv("KAVRO_THREADS", std::to_string(threads).c_str(), 1);
  }
  ~ScopedSimulationThreads() {
    if (saved_) {
      setenv("KAVRO_THREADS", saved_->c_str(), 1);
    } else {
      unsetenv("KAVRO_THREADS");
    }
  }
  ScopedSimulationThreads(const ScopedSimulationThreads&) = delete;
  ScopedSimulationThreads& operator=(const ScopedSimulationThreads&) = delete;

 private:
  std::optional<std::string> saved_;
};

// The samples a thread integrates together (run::SetSampleGroupSize) for the life of a scope.
class ScopedSampleGroup {
 public:
  explicit ScopedSampleGroup(int size) : before_(run::SampleGroupSize()) {
    run::SetSampleGroupSize(size);
  }
  ~ScopedSampleGroup() { run::SetSampleGroupSize(before_); }
  ScopedSampleGroup(const ScopedSampleGroup&) = delete;
  ScopedSampleGroup& operator=(const ScopedSampleGroup&) = delete;

 private:
  int before_;
};

class CentreCrackSession : public WiredMainTest {
 protected:
  void SetUp() override {
    WiredMainTest::SetUp();
    ::common::testing::CopyAllExamples(KAVRO_EXAMPLES_DIR, folder_);
  }

  // A centre crack in a plate 1000 mm wide grown from 2 to 4 mm under loading record 3 of the
  // examples (two levels, mean 60 MPa), Paris law of the first material set; `growth` the
  // option that sets the growth: "chk_cyc_cyc" cycle by cycle, or "chk_equ_stress" the
  // equivalent stress of the spectrum grown by crack steps ("da Increment").
  void DefineCentreCrack(const char* growth = "chk_cyc_cyc") {
    Menu("mnu_target");
    for (const char* option : {"chk_life", "chk_probabil(0)", "chk_spectrum", growth,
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

  // Data Services on the crack-loading files: "Non-linear", "Open", the example bending
  // gradient chosen in the file dialog, which opens it in the point-table editor.
  void OpenBendingGradient() {
    Menu("mnu_crack_load");
    ClickOn("chk_nonlin");
    ClickOn("chk_input");
    ui::ModalCloser closer;
    closer.Expect(ui::AcceptFile((folder_ / "bending_gradient.clo").string()));
    Press("cmd_data_do");
    EXPECT_EQ(closer.pending(), 0u);
  }

  // The problem made probabilistic, the initial crack random (normal, C.O.V. 0.1).
  void MakeInitialCrackRandom() {
    Menu("mnu_target");
    ClickOn("chk_probabil(1)");
    Press("cmd_analysis_done");
    QTest::mouseClick(Control("Crack_distr(0)"), Qt::LeftButton);
    Settle();
    shell::FormShow& panel = Main().Show();
    QWidget* normal = panel.findChild<QWidget*>("chk_distr(2)");
    ::common::testing::ClickAt(normal);
    Settle();
    QTest::mouseClick(panel.findChild<QWidget*>("cmd_ok"), Qt::LeftButton);
    Settle();
    Main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    ASSERT_EQ(S().problem.analysisKind, 2);
  }

  // Calculate: "MCS Options" with `samples` samples, a fixed start and the fast simulation
  // algorithm or not; the run is left to O&K.
  void FillMcsOptions(int samples, bool fast) {
    Menu("mnu_calculate");
    ASSERT_TRUE(Control("Frm_MCS_opt")->isVisible());
    Type("No_simult", std::to_string(samples));
    const auto tick = [this](const char* name, bool wanted) {
      auto* box = Control<ui::CheckBox>(name);
      if ((box->Value() != 0) == wanted) return;
      ::common::testing::ClickAt(box);
      Settle();
    };
    tick("chk_StartNo(0)", false);
    tick("chk_StartNo(2)", fast);
    ASSERT_EQ(S().mcs.randomStart, 0);
    ASSERT_EQ(S().mcs.fastSimulation, fast ? 1 : 0);
  }

  // Clicks `button` at the first event pass in which `ready` holds and the button is visible;
  // `seen` runs just before the click.
  void ClickAtFirstPass(const std::string& button, std::function<bool()> ready,
                        std::function<void(QWidget&)> seen = {}) {
    auto* timer = new QTimer(&Main());
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [this, timer, button, ready, seen] {
      QWidget* b = Main().findChild<QWidget*>(QString::fromStdString(button));
      if (b == nullptr || !b->isVisible() || !ready()) return;
      timer->stop();
      timer->deleteLater();
      clicked_ = true;
      if (seen) seen(*b);
      QTest::mouseClick(b, Qt::LeftButton);
    });
    timer->start();
  }

  shell::FormMain& Main() { return *main_; }
  State& S() { return *state_; }
  bool clicked_ = false;
};

}  // namespace kavro::app
