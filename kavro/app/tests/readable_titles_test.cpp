// The title boxes of the data box in the program as main() composes it, on screens of
// 1920 x 1080 and 1024 x 768 pixels: a subject longer than its box, typed into it, shows its
// start and ends in "..." once the box is left (an edit shows the end of a text it was given,
// which cut the first letter from sight), beside the MCS Options of a Monte Carlo job; the
// whole subject is kept. The MCS Options show the simulation flags of the opened job, which
// the run uses (they showed the start's ticks: a random start and the fast algorithm).
#include <gtest/gtest.h>

#include <string>

#include "common/testing/gui/value_box_geometry.h"
#include "kavro/app/tests/wired_main_test.h"
#include "kavro/state.h"

namespace kavro::app {
namespace {

class ReadableTitlesTest : public WiredMainTest {};

TEST_F(ReadableTitlesTest, ALongSubjectShowsItsStartEndingInDots) {
  const std::string subject =
      "Welded cover plate on the lower flange of a crane runway girder, toe crack under the "
      "Gaussian spectrum of 10^6 cycles";
  const struct {
    const char* what;
    double width, height;  // twips
  } screens[] = {{"1920 x 1080", 28800, 16200}, {"1024 x 768", 15360, 11520}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.what);
    StartOnScreen(screen.width, screen.height);
    main_->show();
    fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack_mcs.prs",
                  folder_ / "plate_surface_crack_mcs.prs", fs::copy_options::overwrite_existing);
    ThroughFileDialog(main_->menus().Find("mnu_start", 0),
                      folder_ / "plate_surface_crack_mcs.prs");
    Menu("mnu_calculate");
    ASSERT_TRUE(Control("Frm_MCS_opt")->isVisible());
    auto* box = Control<ui::TextBox>("Subjt");
    ASSERT_TRUE(box->isVisible());
    Type("Subjt", subject);
    ASSERT_FALSE(box->hasFocus());
    EXPECT_EQ(state_->dataBox.subject, subject);
    EXPECT_EQ(box->Text(), subject);

    const QString shown = box->ShownText();
    EXPECT_TRUE(shown.endsWith("...")) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("Welded")) << shown.toStdString();
    int checked = 0;
    for (const std::string& fault : ::common::testing::TextBoxFitFaults(
             *main_, checked, {"Subjt", "Loadt", "Materialt"})) {
      ADD_FAILURE() << fault;
    }
    // The titles that hold a text and are not being edited (Tab took the focus on).
    EXPECT_GE(checked, 2);
  }
}

TEST_F(ReadableTitlesTest, TheMcsOptionsShowTheFlagsOfTheOpenedJob) {
  fs::copy_file(fs::path(KAVRO_EXAMPLES_DIR) / "plate_surface_crack_mcs.prs",
                folder_ / "plate_surface_crack_mcs.prs");
  ThroughFileDialog(main_->menus().Find("mnu_start", 0), folder_ / "plate_surface_crack_mcs.prs");
  // The job: a fixed start and the standard algorithm.
  ASSERT_EQ(state_->mcs.randomStart, 0);
  ASSERT_EQ(state_->mcs.fastSimulation, 0);
  Menu("mnu_calculate");
  ASSERT_TRUE(Control("Frm_MCS_opt")->isVisible());
  const std::int16_t flags[] = {state_->mcs.randomStart, state_->mcs.neglectThreshold,
                                state_->mcs.fastSimulation, state_->mcs.neglectToughness};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Control<ui::CheckBox>(ui::ControlName("chk_StartNo", i))->Value(), flags[i]) << i;
  }
  // A tick the user gives still sets its flag.
  ClickOn("chk_StartNo(0)");
  EXPECT_EQ(state_->mcs.randomStart, 1);
}

}  // namespace
}  // namespace kavro::app
