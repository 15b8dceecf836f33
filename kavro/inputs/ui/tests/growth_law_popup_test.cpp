// The analysis law chosen from the law pop-up: the da/dN window's labels, the mean-stress
// option button and the R box follow the choice.
#include "kavro/inputs/ui/growth_law_popup.h"
#include "kavro/requests/testing/recording_requests.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "kavro/state.h"
#include "platform/ui/controls.h"

namespace kavro::inputs {
namespace {

namespace ui = platform::ui;

// The da/dN window's side of the choice on stand-in controls: its law label, stepper and R box,
// and the Analysis Options' "Neglect" that the window has enabled through the main window.
class StandInLawWindow : public AnalysisLawWindow {
 public:
  StandInLawWindow(ui::Label* law, ui::Label* counter, ui::Label* total, QWidget* neglect,
                   ui::TextBox* r)
      : law_(law), counter_(counter), total_(total), neglect_(neglect), r_(r) {}
  void ShowLawCaptions(const AnalysisLawView& view) override {
    SetShownText(law_, view.lawLabel);
    SetShownText(counter_, view.segmentCounter);
    SetShownText(total_, view.segmentTotal);
  }
  void ShowLawOptions(const AnalysisLawView& view) override {
    counter_->setVisible(view.steppersShown);
    total_->setVisible(view.steppersShown);
    neglect_->setEnabled(view.neglectEnabled);
  }
  void ResetStressRatioBox() override { SetShownText(r_, "0.0"); }

 private:
  ui::Label* law_;
  ui::Label* counter_;
  ui::Label* total_;
  QWidget* neglect_;
  ui::TextBox* r_;
};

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
  StandInLawWindow daDn(law, counter, total, neglect, r);

  AnalysisLawItemClick(daDn, s, 2, hooks);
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
  AnalysisLawItemClick(daDn, s, 0, hooks);
  EXPECT_EQ(law->Caption(), "( Paris )");
  EXPECT_TRUE(neglect->isEnabled());
  EXPECT_EQ(r->Text(), "0.3");
  EXPECT_EQ(s.problem.growthLaw, 0);

  AnalysisLawItemClick(daDn, s, 3, hooks);
  EXPECT_TRUE(counter->isVisible());
  EXPECT_EQ(total->Caption(), "of  2");
}

}  // namespace
}  // namespace kavro::inputs
