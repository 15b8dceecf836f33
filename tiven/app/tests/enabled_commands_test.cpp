// Commands that are enabled when they can act, through the composed program: the print items of
// the Monte Carlo results page as soon as the page shows a result, before any readout is touched.
#include "tiven/state.h"
#include "tiven/app/tests/composed_tiven_test.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"

namespace tiven {
namespace {

namespace pui = platform::ui;

class EnabledCommandsTest : public app::ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_enabled_commands_", true);
    CopyExamples();
  }
};

// A probabilistic run of the start-up problem with a normal Kt: once the results page is up,
// "Print &Screen", its printer item and "Print Su&mmary" can be chosen at once, wherever the
// focus stands on the page.
TEST_F(EnabledCommandsTest, MonteCarloPrintItemsAreEnabledAsSoonAsThePageShowsAResult) {
  StartWithWarrantyAccepted();
  Click("chk_SCF");  // "Probabilistic"
  Click("cmd_analysis_done");
  if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
  Click("SCF_distr");
  ClickShow("chk_distr(2)");
  TypeIntoBox(ShowControl<pui::TextBox>("txt_distr(0)"), "0.1");
  ClickShow("cmd_ok");
  Menu("mnu_calculate");
  ASSERT_TRUE(Control("Frm_MCS_opt")->isVisible());
  Click("No_simult");
  TypeIntoBox(Control<pui::TextBox>("No_simult"), "100");
  Click("cmd_MCS_opt(0)");
  ASSERT_TRUE(Show().isVisible());
  ClickShow("Cmd_Cont");
  ASSERT_EQ(state().simulation.sampleCounter, 100);
  ASSERT_EQ(state().ui.secondaryMode, 5);
  Settle();
  pui::Menus& m = Show().menus();
  for (const char* item : {"mnu_prt", "mnu_prt_form", "mnu_prt_res"}) {
    EXPECT_TRUE(m.Item(item)->Visible()) << item;
    EXPECT_TRUE(m.Item(item)->Enabled()) << item;
  }
  // The readouts on the page take the focus without an edit: nothing is greyed by that.
  QWidget* readout = ShowControl("Res_probT(0)");
  ASSERT_TRUE(readout->isVisible());
  readout->setFocus();
  Settle();
  for (const char* item : {"mnu_prt", "mnu_prt_form", "mnu_prt_res"}) {
    EXPECT_TRUE(m.Item(item)->Enabled()) << item << " with the focus in a readout";
  }
  // A typed change stands between the page and its print until the box is left.
  QTest::keyClick(readout, Qt::Key_End);
  QTest::keyClick(readout, Qt::Key_1);
  Settle();
  EXPECT_FALSE(m.Item("mnu_prt")->Enabled());
  EXPECT_FALSE(m.Item("mnu_prt_res")->Enabled());
}

}  // namespace
}  // namespace tiven
