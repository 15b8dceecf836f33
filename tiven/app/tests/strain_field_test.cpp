// A strain loading's range set by name (tiven-batch --set dS=...) is the range typed into the
// loading window's box, in the box's unit: the example strain job (a local strain of 4000
// microstrain range about a zero mean at the notch of S355) opened by File > "&Open...", its
// amplitude box (it shows the amplitude about the mean: half the range) typed over, Calculate
// and Continue; against the batch command on the same job with the range set in microstrain.
// Both lives also against the strain-life equation solved here by bisection (Basquin-Coffin-
// Manson, zero mean: eps_a = Sf'/E (2N)^b + ef' (2N)^c), which a local strain given as such
// takes without a notch rule.
#include "tiven/app/tests/composed_tiven_test.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/testing/batch_process.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/state.h"

namespace tiven::app {
namespace {

namespace fs = std::filesystem;
namespace pui = platform::ui;

// The cycles to crack initiation under the strain amplitude `ea` of the example's S355 (Sf'
// 765 MPa, b -0.087, ef' 0.59, c -0.58, E 206000 MPa), bisected on log10(2N).
double StrainLifeCycles(double ea) {
  double lo = 0, hi = 20;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    const double reversals = std::pow(10.0, mid);
    const double e = 765.0 / 206000.0 * std::pow(reversals, -0.087) +
                     0.59 * std::pow(reversals, -0.58);
    (e > ea ? lo : hi) = mid;
  }
  return std::pow(10.0, lo) / 2;
}

// The number after "Fatigue life:" in a result caption ("Fatigue life:   2.296E+5 [cyc]").
double CaptionLife(const std::string& caption) {
  const std::size_t at = caption.find("Fatigue life:");
  EXPECT_NE(at, std::string::npos) << caption;
  if (at == std::string::npos) return 0;
  return std::strtod(caption.c_str() + at + 13, nullptr);
}

class StrainFieldTest : public ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_strain_field_", true);
    CopyExamples();
  }
  // Run > Calculate and Continue: the result label's caption, without its trailing blanks.
  std::string CalculateAndContinue() {
    Menu("mnu_calculate");
    EXPECT_TRUE(Show().isVisible());
    QTest::mouseClick(ShowControl("Cmd_Cont"), Qt::LeftButton);
    Settle();
    std::string caption = Control<pui::Label>("Result")->Caption();
    caption.erase(caption.find_last_not_of(' ') + 1);
    return caption;
  }
  // The batch command's result line on the example strain job with `set`.
  std::string BatchResult(const std::string& set) {
    const ::common::batch::testing::BatchProcess run = ::common::batch::testing::RunBatchProcess(
        TIVEN_BATCH_EXE, {"notch_strain.ins", "--out", "batch", "--set", set}, folder_);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::size_t end = run.out.find('\n');
    return run.out.substr(0, end);
  }
};

TEST_F(StrainFieldTest, TheRangeSetInMicrostrainIsTheRangeTypedIntoTheBox) {
  StartOnScreen(1024, 768);
  if (Visible("frm_analysis")) Click("cmd_analysis_cancel");
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile((folder_ / "notch_strain.ins").string()));
    Menu(window().menus().Find("mnu_start", 0), "mnu_start(0)");
    EXPECT_EQ(closer.pending(), 0u);
  }
  ASSERT_EQ(state().loading.kindText, engine::kStrainInput);
  ASSERT_TRUE(Visible("frm_Spectr"));
  auto* amplitude = Control<pui::TextBox>("SSmaxt(0)");
  // The job's 4000 microstrain range about the mean, as the box shows it.
  EXPECT_EQ(amplitude->Text(), "2000.0");
  const std::string saved = CalculateAndContinue();
  EXPECT_EQ(BatchResult("dS=4000"), saved) << "the job's own range set by name";
  EXPECT_NEAR(CaptionLife(saved), StrainLifeCycles(0.002), 0.01 * StrainLifeCycles(0.002));

  // 3000 microstrain: an amplitude of 1500 typed into the box.
  Click("SSmax(0)");
  TypeIntoBox(amplitude, "1500");
  const std::string typed = CalculateAndContinue();
  EXPECT_NE(typed, saved);
  EXPECT_EQ(BatchResult("dS=3000"), typed);
  EXPECT_NEAR(CaptionLife(typed), StrainLifeCycles(0.0015), 0.01 * StrainLifeCycles(0.0015));
}

}  // namespace
}  // namespace tiven::app
