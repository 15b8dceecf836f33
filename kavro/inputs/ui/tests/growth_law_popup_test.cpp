// The analysis law chosen from the law pop-up: the da/dN window's labels, the mean-stress
// option button and the R box follow the choice.
#include "kavro/state.h"
#include "kavro/inputs/ui/growth_law_popup.h"
#include "kavro/requests/testing/recording_requests.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "platform/ui/controls.h"

namespace kavro::inputs {
namespace {

namespace ui = platform::ui;

TEST(GrowthLawPopup, WalkerThenParisInTheDaDnWindow) {
  auto window = std::make_unique<QWidget>();
  auto* law = new ui::Label(window.get(), "dN(6)", "( Paris )");
  auto* counter = new ui::Label(window.get(), "dN_CGlaw(0)", "2");
  auto* total = new ui::Label(window.get(), "dN_CGlaw(1)", "of  3");
  auto* neglect = new QWidget(window.get());
  neglect->setObjectName("chk_neglect");
  auto* r = new ui::TextBox(window.get(), "dNrt");
  r->SetText("0.5");
  window->show();
  State s;
  s.material.stressRatio = 0.5f;
  requests::testing::RecordingRequests hooks;

  AnalysisLawItemClick(window.get(), s, 2, hooks);
  EXPECT_EQ(law->Caption(), "( Walker )");
  EXPECT_EQ(counter->Caption(), "1");
  EXPECT_EQ(total->Caption(), "of  1");
  EXPECT_FALSE(counter->isVisible());
  EXPECT_FALSE(neglect->isEnabled());
  EXPECT_EQ(r->Text(), "0.0");
  EXPECT_EQ(s.problem.meanStressTag, "MSE(+)");
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"da/dN", "data box"}));

  r->SetText("0.3");  // a Paris choice keeps R and its box
  s.material.stressRatio = 0.3f;
  AnalysisLawItemClick(window.get(), s, 0, hooks);
  EXPECT_EQ(law->Caption(), "( Paris )");
  EXPECT_TRUE(neglect->isEnabled());
  EXPECT_EQ(r->Text(), "0.3");
  EXPECT_EQ(s.problem.growthLaw, 0);

  AnalysisLawItemClick(window.get(), s, 3, hooks);
  EXPECT_TRUE(counter->isVisible());
  EXPECT_EQ(total->Caption(), "of  2");
}

}  // namespace
}  // namespace kavro::inputs
