// A stress history from the loading database stands for a block that repeats. A history that
// starts at its highest point and stops short of it, 200, 0, 50, -60 MPa, has its largest
// cycle, from 200 to -60 MPa, between its first point and the return to it in the next block:
// through the composed program its life is that of the same history closed back to its first
// point, 200, 0, 50, -60, 200 MPa, whose one pass counts the same two cycles (0, 50) and
// (-60, 200). At the start-up problem's notch (Kt 3, nominal stresses, Neuber, Morrow, the
// start material) the small cycle lies below the fatigue limit, so a count that left the
// largest cycle a half cycle would show no damage at all.
//
// The program starts in a work folder holding the example files, with record 2 of the loading
// database (a history) pointed at the history of each case.
#include "tiven/app/program_windows.h"
#include "tiven/app/tests/composed_tiven_test.h"
#include "tiven/app/tests/history_record_files.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/warranty/warranty_dialog.h"
#include "platform/ui/controls.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/loading_database_panel.h"
#include "tiven/state.h"

namespace tiven {
namespace {

namespace pui = platform::ui;

class RepeatedHistoryBlockTest : public app::ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_history_block_", true);
    CopyExamples();
  }

  void MakeRecord2(const std::vector<float>& points) {
    ASSERT_TRUE(app::testing::WriteHistoryRecord2(folder_, TIVEN_EXAMPLES_DIR, points));
  }

  // A fresh program, the warranty accepted, the history of record 2 selected and calculated:
  // the caption of the result label after "&Continue".
  std::string LifeOfRecord2() {
    shell::FormMainOptions options;
    options.showWarranty = true;
    StartProgram(options, false);
    common::warranty::WarrantyDialog* warranty = window().Warranty();
    EXPECT_NE(warranty, nullptr);
    if (warranty == nullptr) return {};
    Click(warranty->findChild<pui::CommandButton*>("Dialog_OKButton"), "Dialog_OKButton");
    for (const app::testing::Gesture& g : app::testing::kSelectHistoryRecord2) {
      if (g.menu) {
        Menu(g.name);
      } else {
        Click(g.name);
      }
    }
    EXPECT_EQ(state().loading.record, 2);
    EXPECT_EQ(state().loadingDatabase.historyPoints[2], state().loading.historyPointsLoaded);
    if (window().menus().Item("mnu_calculations")->Enabled()) Menu("mnu_calculations");
    Menu("mnu_calculate");
    EXPECT_TRUE(Show().isVisible());
    QWidget* cont = ShowControl("Cmd_Cont");
    if (cont == nullptr) return {};
    QTest::mouseClick(cont, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(prompter().asked().empty());
    return Control<pui::Label>("Result")->Caption();
  }

  // The number of a caption "Fatigue life:   1.234E+05 [...] "; NAN for any other.
  static double LifeOf(const std::string& caption) {
    const std::string prefix = "Fatigue life:";
    if (caption.rfind(prefix, 0) != 0) return NAN;
    char* end = nullptr;
    const double value = std::strtod(caption.c_str() + prefix.size(), &end);
    return end == caption.c_str() + prefix.size() ? NAN : value;
  }
};

TEST_F(RepeatedHistoryBlockTest, HistoryStoppingShortOfItsFirstPointCountsItsLargestCycle) {
  MakeRecord2({200, 0, 50, -60, 200});
  const std::string closed = LifeOfRecord2();
  const double closedLife = LifeOf(closed);
  ASSERT_TRUE(std::isfinite(closedLife)) << closed;

  MakeRecord2({200, 0, 50, -60});
  const std::string open = LifeOfRecord2();
  const double openLife = LifeOf(open);
  ASSERT_TRUE(std::isfinite(openLife)) << open;
  EXPECT_NEAR(openLife, closedLife, 1e-3 * closedLife) << open << " / " << closed;
}

// The example flight history of record 2 (examples/zebhs.2, -20 to 130 MPa) ends 100, 80, -20:
// 80 lies on the way down and is no reversal. Calculated from the example files as they stand,
// its life is that of the same history with the 80 struck out, whose count holds the largest
// cycle (-20, 130).
TEST_F(RepeatedHistoryBlockTest, ExampleFlightHistoryIsWalkedThroughItsReversalsOnly) {
  const std::string asRead = LifeOfRecord2();
  const double lifeAsRead = LifeOf(asRead);
  ASSERT_TRUE(std::isfinite(lifeAsRead)) << asRead;

  std::ifstream file(folder_ / "zebhs.2");
  std::string header;
  std::getline(file, header);
  std::vector<float> points;
  for (float v; file >> v;) points.push_back(v);
  ASSERT_EQ(points.size(), 40u);
  ASSERT_EQ(points[38], 80.0f);
  points.erase(points.begin() + 38);
  MakeRecord2(points);
  const std::string reversals = LifeOfRecord2();
  const double reversalsLife = LifeOf(reversals);
  ASSERT_TRUE(std::isfinite(reversalsLife)) << reversals;
  EXPECT_NEAR(lifeAsRead, reversalsLife, 1e-3 * reversalsLife) << asRead << " / " << reversals;
}

}  // namespace
}  // namespace tiven
