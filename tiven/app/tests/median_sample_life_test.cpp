// A Monte Carlo run through the program as main() composes it with only Kt random, normal with
// a C.O.V. of 0.1 chosen in the random-variable panel: the life falls as Kt grows, so with
// draws of mean 1, symmetric about it, about as many samples outlive the reference life To as
// fail before it. The count above To is binomial (N, 1/2): it lies within 4 standard
// deviations, 2 sqrt(N), of N/2. (Draws with a mean above 1, as from multipliers scaled by
// (1 + B), leave some three samples in four short of To.)
#include "tiven/app/program_windows.h"
#include "tiven/app/tests/composed_tiven_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/ui/controls.h"
#include "tiven/state.h"

namespace tiven {
namespace {

namespace pui = platform::ui;

class MedianSampleLifeTest : public app::ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_median_life_", true);
    CopyExamples();
  }

  // The last number of the results file: the reference life To, as the run wrote it.
  double ReferenceLifeOfTheFile() {
    std::ifstream in(state().simulation.resultsPath);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
      if (line.find_first_not_of(" \r") != std::string::npos) last = line;
    }
    return std::strtod(last.c_str(), nullptr);
  }
};

TEST_F(MedianSampleLifeTest, HalfTheSamplesOutliveTheReferenceWhenOnlyKtIsRandom) {
  StartOnScreen(1024, 768);
  // A probabilistic single case under a constant amplitude of 200 MPa.
  Menu("mnu_target");
  ASSERT_TRUE(Visible("frm_analysis"));
  Click("chk_single");
  Click("chk_SCF");  // "Probabilistic" in a single case
  Click("chk_constant");
  Click("cmd_analysis_done");
  if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
  TypeInDataBox("SSmax(0)", "SSmaxt(0)", "200");
  // Kt normal with a C.O.V. of 0.1, the only random variable.
  Click("SCF_distr");
  ClickShow("chk_distr(2)");
  TypeIntoBox(ShowControl<pui::TextBox>("txt_distr(0)"), "0.1");
  ClickShow("cmd_ok");
  ASSERT_TRUE(window().isVisible());
  ASSERT_EQ(state().randomVariables.type[simulation::slot::kStressConcentration],
            simulation::distribution::kNormal);
  ASSERT_FLOAT_EQ(state().randomVariables.cov[simulation::slot::kStressConcentration], 0.1f);
  for (int s = 1; s <= 8; ++s) {
    if (s == simulation::slot::kStressConcentration) continue;
    ASSERT_LE(state().randomVariables.type[s], simulation::distribution::kNone) << "slot " << s;
  }

  constexpr int kSamples = 400;
  Menu("mnu_calculate");
  ASSERT_TRUE(Visible("Frm_MCS_opt"));
  Type("No_simult", std::to_string(kSamples));
  Click("cmd_MCS_opt(0)");
  ClickShow("Cmd_Cont");
  ASSERT_EQ(state().simulation.status, 0);
  ASSERT_EQ(state().simulation.sampleCounter, kSamples);
  const auto& lives = state().simulation.lives;
  ASSERT_EQ(lives.size(), static_cast<std::size_t>(kSamples) + 1);
  const double to = ReferenceLifeOfTheFile();
  ASSERT_GT(to, 0.0);
  int above = 0;
  for (int i = 1; i <= kSamples; ++i) above += lives[static_cast<std::size_t>(i)] > to;
  EXPECT_NEAR(above, kSamples / 2.0, 4 * std::sqrt(kSamples * 0.25))
      << "samples outliving the reference life " << to;
}

}  // namespace
}  // namespace tiven
