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
// The records first: their field names must not meet the keywords that Qt defines as macros.
#include "tiven/state.h"
#include "tiven/app/program_windows.h"
#include "tiven/app/tests/composed_tiven_test.h"

#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kavro/shell/warranty/warranty_dialog.h"
#include "platform/ui/controls.h"
#include "tiven/shell/ui/form_main.h"
#include "tiven/shell/ui/form_show.h"
#include "tiven/shell/ui/loading_database_panel.h"

namespace tiven {
namespace {

namespace pui = platform::ui;

class RepeatedHistoryBlockTest : public app::ComposedTivenTest {
 protected:
  void SetUp() override {
    MakeWorkFolder("tiven_history_block_", true);
    CopyExamples();
  }

  // Record 2 of the example loading database made the history `points`: its history file
  // written anew, and the record's point count and extremes in the example database set to
  // match.
  void MakeRecord2(const std::vector<float>& points) {
    std::ofstream history(folder_ / "zebhs.2", std::ios::trunc);
    history << "\"Block\", " << points.size() << ", 90\n";
    for (float p : points) history << p << "\n";
    history.close();
    std::ifstream in(std::filesystem::path(TIVEN_EXAMPLES_DIR) / "zebdt.dat");
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string database = text.str();
    const std::string line = " 90, 0, 40, 130, -20";
    const auto at = database.find(line);
    ASSERT_NE(at, std::string::npos);
    const auto [low, high] = std::minmax_element(points.begin(), points.end());
    std::ostringstream record;
    record << " 90, 0, " << points.size() << ", " << *high << ", " << *low;
    database.replace(at, line.size(), record.str());
    std::ofstream(folder_ / "zebdt.dat", std::ios::trunc) << database;
  }

  // A fresh program, the warranty accepted, the history of record 2 selected and calculated:
  // the caption of the result label after "&Continue".
  std::string LifeOfRecord2() {
    shell::FormMainOptions options;
    options.showWarranty = true;
    StartProgram(options, false);
    kavro::shell::WarrantyDialog* warranty = window().Warranty();
    EXPECT_NE(warranty, nullptr);
    if (warranty == nullptr) return {};
    Click(warranty->findChild<pui::CommandButton*>("Dialog_OKButton"), "Dialog_OKButton");
    Click("chk_history");
    Click("cmd_analysis_done");
    Menu("mnu_loading");
    Click("chk_Read_Dbase");
    Click("cmd_data_do");
    Click("chk_Input_Dbase");
    Click("cmd_data_do");
    Click("Cmd_Load_Db_Next");
    EXPECT_EQ(window().loadingDatabase().browsedRecord, 2);
    Click("Cmd_Load_Db_OK");
    EXPECT_EQ(state().loading.record, 2);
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

}  // namespace
}  // namespace tiven
