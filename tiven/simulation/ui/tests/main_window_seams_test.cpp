// The "MCS Options" panel and the distribution tags as the windows take them: through the
// main-window requests alone (MainWindowMenus, SimulationRun, DistributionTags), answered here
// by the recording doubles (tiven/app/testing/recording_requests.h) over bare controls, with no
// main window behind them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/testing/gui/gestures.h"
#include "common/testing/gui/gui_support.h"
#include "platform/runtime/prompter.h"
#include "platform/ui/controls.h"
#include "tiven/app/testing/recording_requests.h"
#include "tiven/requests/main_window_views.h"
#include "tiven/requests/window_requests.h"
#include "tiven/simulation/ui/mcs_options_panel.h"
#include "tiven/simulation/ui/random_data_command.h"
#include "tiven/state.h"

namespace tiven::simulation::ui {
namespace {

namespace pui = platform::ui;
namespace rt = platform::runtime;
using app::testing::FakeTags;
using app::testing::RecordingMenus;
using app::testing::RecordingSimulation;
using requests::MainWindowCommand;

// The panel on a bare frame of a bare window, with the sample-size box and caption that the main
// window would hand over.
class McsOptionsSeamTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    window_->resize(600, 400);
    frame_ = new pui::Frame(window_.get(), "Frm_MCS_opt", "MCS Options");
    frame_->setGeometry(10, 10, 500, 300);
    box_ = new pui::TextBox(frame_, "No_simult");
    caption_ = new pui::Label(frame_, "No_simul", "Sample Size  =  ");
    state_.simulation.samplesRequested = 1000;
    panel_ = new McsOptionsPanel(*frame_, *box_, *caption_, state_, prompter_, menus_,
                                 simulation_);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  static void Settle() { ::common::testing::Settle(); }

  State state_;
  rt::ScriptedPrompter prompter_;
  RecordingMenus menus_;
  RecordingSimulation simulation_;
  std::unique_ptr<QWidget> window_;
  pui::Frame* frame_ = nullptr;
  pui::TextBox* box_ = nullptr;
  pui::Label* caption_ = nullptr;
  McsOptionsPanel* panel_ = nullptr;  // a child of the window
};

TEST_F(McsOptionsSeamTest, ThePanelBelongsToTheWindowOfItsFrameAndTakesTheHandedControls) {
  EXPECT_EQ(panel_->parent(), window_.get());
  EXPECT_EQ(panel_->SampleBox(), box_);
  EXPECT_EQ(box_->Text(), "1000") << "the requested count at the start";
  EXPECT_EQ(panel_->Button(0)->parentWidget(), frame_);
  EXPECT_EQ(panel_->Check(3)->parentWidget(), frame_);
}

TEST_F(McsOptionsSeamTest, TheSampleBoxSetsRunThroughTheMenus) {
  panel_->OpenMcsOptions();
  Settle();
  // The focus elsewhere first (the box, first in the frame, may have it since the window came
  // up), what it set forgotten.
  panel_->Check(0)->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel_->Check(0)->hasFocus(); }));
  Settle();
  menus_.commands.clear();
  menus_.runMenu.clear();
  state_.ui.inputComplete = true;
  state_.run.stopFlag = -1;
  box_->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return box_->hasFocus(); }));
  Settle();
  // Entering the box: "&Run" held, the stop flag cleared.
  EXPECT_TRUE(menus_.commands.empty());
  EXPECT_EQ(menus_.runMenu, std::vector<std::string>{"hold"});
  EXPECT_EQ(state_.run.stopFlag, 0);
  // A count of at least 100 taken on leaving: "&Run" back.
  ::common::testing::TypeOver(box_, "500");
  Settle();
  EXPECT_EQ(state_.simulation.samplesRequested, 500);
  EXPECT_TRUE(menus_.commands.empty());
  EXPECT_EQ(menus_.runMenu, (std::vector<std::string>{"hold", "release"}));
  EXPECT_TRUE(prompter_.asked().empty());
  EXPECT_EQ(menus_.calculateUpdates, 0);
  EXPECT_EQ(menus_.unitTicks, 0);
}

TEST_F(McsOptionsSeamTest, OkAsksForOneRunAndBreakStopsIt) {
  panel_->OpenMcsOptions();
  Settle();
  EXPECT_EQ(state_.ui.ready, 0);
  state_.run.quickPassFactor = 0.5f;
  QTest::mouseClick(panel_->Button(0), Qt::LeftButton);
  Settle();
  EXPECT_EQ(simulation_.runs, 1);
  EXPECT_EQ(state_.run.quickPassFactor, 1.0f);
  EXPECT_EQ(panel_->Button(1)->Caption(), "&Break");
  // No sample counted yet: the panel stays for "&Break".
  EXPECT_TRUE(frame_->isVisible());
  // A second OK while the run waits does nothing.
  QTest::mouseClick(panel_->Button(0), Qt::LeftButton);
  Settle();
  EXPECT_EQ(simulation_.runs, 1);
  // "&Break" ends the run after the current sample.
  QTest::mouseClick(panel_->Button(1), Qt::LeftButton);
  Settle();
  EXPECT_EQ(state_.run.stopFlag, -1);
  // (The panel is handed no way to open itself: McsOptionsPage is not among its requests.)
  EXPECT_EQ(simulation_.returned, 0);
}

TEST(DistributionTagSeamTest, TheTagsAreRenewedFromTheSlotsAndAMissingTagIsSkipped) {
  QWidget host;
  FakeTags tags;
  auto add = [&](const std::string& group, int index) {
    auto* label = new pui::Label(&host, group + std::to_string(index), "old");
    tags.labels[{group, index}] = label;
    return label;
  };
  pui::Label* sf = add("Material Data", 0);
  pui::Label* ef = add("Material Data", 1);
  pui::Label* k = add("Material Data", 2);
  pui::Label* kt = add("Component Geometry", 0);
  pui::Label* loads[3] = {add("Loading Data", 0), add("Loading Data", 1), add("Loading Data", 2)};
  // No "Residual Stress" tag: Sr's tag is skipped.
  State state;
  NotchRandomVariables& rv = state.randomVariables;
  rv.type[slot::kStrengthCoefficient] = distribution::kNormal;
  rv.cov[slot::kStrengthCoefficient] = 0.1f;
  rv.type[slot::kDuctilityCoefficient] = distribution::kLogNormal;
  rv.cov[slot::kDuctilityCoefficient] = 0.25f;
  rv.type[slot::kCyclicCoefficient] = distribution::kNone;
  rv.type[slot::kStressConcentration] = distribution::kWeibull;
  rv.cov[slot::kStressConcentration] = 0.05f;
  rv.type[slot::kResidualStress] = distribution::kUniform;
  rv.cov[slot::kResidualStress] = 0.3f;
  rv.type[slot::kLoadMultiplier] = distribution::kUniform;
  rv.cov[slot::kLoadMultiplier] = 0.2f;
  rv.correlated = 1;
  RefreshDistributionTags(tags, state);
  // The letter of the type and the C.O.V. in per cent; Sf' and ef' marked correlated.
  EXPECT_EQ(sf->Caption(), "{N10}*");
  EXPECT_EQ(ef->Caption(), "{L25}*");
  EXPECT_EQ(k->Caption(), "{-}");
  EXPECT_EQ(kt->Caption(), "{W5}");
  for (pui::Label* load : loads) EXPECT_EQ(load->Caption(), "{U20}");
}

}  // namespace
}  // namespace tiven::simulation::ui
