// Commands that are enabled when they can act, through the composed program: the print items of
// the Monte Carlo results page as soon as the page shows a result, before any readout is touched;
// "Save the Database" of Data Services as soon as the material database was edited; the main
// window's "Save Picture" once the window draws a problem, not on the start screen.
#include "tiven/app/tests/composed_tiven_test.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tiven/app/tests/built_in_password.h"

#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/modal_closer.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/state.h"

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

// At start-up the window shows the banner (the Analysis Options over it): "Save Picture" is
// disabled with Print Screen and Print Summary, as it would save the start-up records' quarter
// windows ("???", Sf' 1000) that the window does not show. A committed problem and an opened job
// each give the quarter windows a problem to draw: it is enabled.
TEST_F(EnabledCommandsTest, SavePictureWaitsForAProblemToDraw) {
  StartWithWarrantyAccepted();
  pui::MenuItem* save = window().menus().Item("actionSavePicture");
  EXPECT_FALSE(save->Enabled()) << "with the Analysis Options over the start screen";
  EXPECT_FALSE(window().menus().Item("mnu_form")->Enabled());
  Click("cmd_analysis_cancel");
  ASSERT_FALSE(Visible("frm_analysis"));
  EXPECT_FALSE(save->Enabled()) << "on the banner";
  Menu("mnu_target");
  ASSERT_TRUE(Visible("frm_analysis"));
  Click("cmd_analysis_done");
  EXPECT_TRUE(save->Enabled()) << "after the problem was committed";

  StartWithWarrantyAccepted();
  save = window().menus().Item("actionSavePicture");
  Click("cmd_analysis_cancel");
  ASSERT_FALSE(save->Enabled());
  {
    pui::ModalCloser closer;
    closer.Expect(pui::AcceptFile((folder_ / "notch_history.ins").string()));
    Menu(window().menus().Find("mnu_start", 0), "mnu_start(0)");
    EXPECT_EQ(closer.pending(), 0u);
    EXPECT_EQ(closer.unexpected(), 0);
  }
  EXPECT_TRUE(save->Enabled()) << "after File > Open";
}

// An edit of the material database, then E&xit of its panel: Data Services offers "Save the
// Database" at once, and the save writes the edited value.
TEST_F(EnabledCommandsTest, DatabaseSaveIsEnabledAfterAnEdit) {
  StartWithWarrantyAccepted();
  Click("cmd_analysis_done");
  OpenMaterialDatabaseToEdit(app::testing::BuiltInPassword());
  ASSERT_TRUE(Visible("frm_Fatigue_Dbase"));
  Type("Text7(1)", "1510");
  ASSERT_FLOAT_EQ(state().materialDatabase.batches[1].sets[2].fatigueSf, 1510.0f);
  Click("cmd_Fatigue_Db_Cancel");
  ASSERT_FALSE(Visible("frm_Fatigue_Dbase"));
  ASSERT_TRUE(Visible("frm_data_serv"));
  EXPECT_TRUE(Control("chk_Save_Dbase")->isEnabled());
  std::filesystem::remove(folder_ / "tiven.dat");
  Click("chk_Save_Dbase");
  Click("cmd_data_do");
  std::ifstream in(folder_ / "tiven.dat");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("1510"), std::string::npos) << text;
}

}  // namespace
}  // namespace tiven
