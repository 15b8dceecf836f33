// A value the screen shows is the value computed, whatever way the user moves between the boxes
// of the main window. E is typed into its box and left by Down (which moves the focus to the
// K' box), then n' is typed into its box after a click: Run > Calculate, chosen as soon as the
// menu offers it, gives the life that the same values give when every box is left by Tab.
// The box being edited keeps its editing look and the Run menu stays off meanwhile.
#include "tiven/app/program_windows.h"
#include "tiven/app/tests/composed_tiven_test.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/state.h"

namespace tiven {
namespace {

namespace pui = platform::ui;

class EditingOrderTest : public app::ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_editing_order_", true);
    CopyExamples();
    StartWithInputWindows();
  }
  // A fresh start of the program with the start-up problem committed: the input windows are up.
  void StartWithInputWindows() {
    StartProgram(DesignScreenOptions(), true);
    Menu("mnu_target");
    Click("cmd_analysis_done");
    if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    ASSERT_TRUE(Visible("frm_Cyc"));
  }

  // A click into the box, its text replaced by `text` (nothing left behind).
  pui::TextBox* ClickAndType(const std::string& name, const std::string& text) {
    auto* box = Control<pui::TextBox>(name);
    if (box == nullptr) return nullptr;
    Click(box, name);
    box->selectAll();
    QTest::keyClicks(box, QString::fromStdString(text));
    return box;
  }
  bool RunOffered() { return window().menus().Item("mnu_Run")->action()->isEnabled(); }
  // Run > Calculate and Continue: the life shown, in cycles.
  double Calculate() {
    Menu("mnu_calculate");
    Click(ShowControl("Cmd_Cont"), "Cmd_Cont");
    const std::string caption = Control<pui::Label>("Result")->Caption();
    const std::string prefix = "Fatigue life:   ";
    EXPECT_EQ(caption.rfind(prefix, 0), 0u) << caption;
    return std::strtod(caption.c_str() + prefix.size(), nullptr);
  }
};

TEST_F(EditingOrderTest, DownAndAClickComputeWithTheValuesShown) {
  // Every box left by Tab.
  pui::TextBox* e = ClickAndType("CycEt", "210000");
  ASSERT_NE(e, nullptr);
  QTest::keyClick(e, Qt::Key_Tab);
  Settle();
  pui::TextBox* n = ClickAndType("Cycnt", "0.1");
  ASSERT_NE(n, nullptr);
  QTest::keyClick(n, Qt::Key_Tab);
  Settle();
  ASSERT_FLOAT_EQ(state().material.cyclicExponent, 0.1f);
  const double byTab = Calculate();
  ASSERT_TRUE(std::isfinite(byTab) && byTab > 0);
  ShowMenu("mnu_back");

  // A fresh start; E left by Down, n' entered by a click.
  StartWithInputWindows();
  e = ClickAndType("CycEt", "210000");
  QTest::keyClick(e, Qt::Key_Down);
  Settle();
  auto* k = Control<pui::TextBox>("CycKt");
  EXPECT_TRUE(k->hasFocus());
  EXPECT_EQ(pui::BackColor(k), 0x00FFFFFFu);
  EXPECT_EQ(pui::ForeColor(k), 0x00FF00FFu);
  EXPECT_FALSE(RunOffered());
  n = ClickAndType("Cycnt", "0.1");
  Settle();
  EXPECT_EQ(n->Text(), "0.1");
  EXPECT_EQ(pui::BackColor(n), 0x00FFFFFFu);
  EXPECT_EQ(pui::ForeColor(n), 0x00FF00FFu);
  EXPECT_FALSE(RunOffered()) << "Run is offered while n' is being edited";
  // Run > Calculate as soon as the menu offers it: at once if it does, else after leaving the
  // box as before.
  if (!RunOffered()) {
    QTest::keyClick(n, Qt::Key_Tab);
    Settle();
    ASSERT_TRUE(RunOffered());
  }
  EXPECT_EQ(Calculate(), byTab);
  EXPECT_FLOAT_EQ(state().material.modulus, 210000.0f);
  EXPECT_FLOAT_EQ(state().material.cyclicExponent, 0.1f);
}

// A click on the picture beside a box ends the box's editing, as in the classic window system
// where a picture takes the focus: the typed value is taken and Run is offered again.
TEST_F(EditingOrderTest, AClickOnThePictureEndsTheEditOfABox) {
  pui::TextBox* e = ClickAndType("CycEt", "210000");
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(RunOffered());
  QWidget* picture = Control("Pic_Cyc");
  ASSERT_NE(picture, nullptr);
  QPoint free(picture->width() - 10, picture->height() - 10);
  ASSERT_EQ(picture->childAt(free), nullptr);
  QTest::mouseClick(picture, Qt::LeftButton, {}, free);
  Settle();
  EXPECT_FALSE(e->hasFocus());
  EXPECT_FLOAT_EQ(state().material.modulus, 210000.0f);
  EXPECT_TRUE(RunOffered());
}

}  // namespace
}  // namespace tiven
